#include "ApplicationService.h"

#include "SelectedText.h"
#include "WindowHost.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>

const QString ApplicationService::kServiceName = QStringLiteral(WERTAL_APP_ID);
const QString ApplicationService::kObjectPath =
    QLatin1Char('/') + QStringLiteral(WERTAL_APP_ID).replace(QLatin1Char('.'), QLatin1Char('/'));

const QString ApplicationService::kSearchSelection = QStringLiteral("search-selection");

namespace {
const QString kInterface = QStringLiteral("org.freedesktop.Application");

// The desktop's leave to take the focus: Wayland's token, or X11's startup id.
QString ActivationToken(const QVariantMap& platformData)
{
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    return token.isEmpty() ? platformData.value(QStringLiteral("desktop-startup-id")).toString() : token;
}
} // namespace

ApplicationService::ApplicationService(WindowHost* host) : QDBusAbstractAdaptor(host), host_(host) {}

bool ApplicationService::Register(QDBusConnection bus)
{
    if (!bus.isConnected() || !bus.registerObject(kObjectPath, host_, QDBusConnection::ExportAdaptors))
        return false;
    if (bus.registerService(kServiceName))
        return true;
    bus.unregisterObject(kObjectPath);
    return false;
}

void ApplicationService::Activate(const QVariantMap& platform_data)
{
    host_->Raise(ActivationToken(platform_data));
}

// Wertal opens no files: of what it is given, it searches for the last search URI, and is
// raised all the same.
void ApplicationService::Open(const QStringList& uris, const QVariantMap& platform_data)
{
    std::optional<SearchUri> search;
    for (const QString& uri : uris)
        if (auto parsed = SearchUri::Parse(uri))
            search = std::move(parsed);
    host_->Raise(ActivationToken(platform_data));
    if (search)
        host_->Search(search->text, search->wordsMode);
}

// "Wyszukaj zaznaczony tekst", as plinor --selection; any other action only raises the window.
void ApplicationService::ActivateAction(const QString& action_name, const QVariantList&,
                                        const QVariantMap& platform_data)
{
    host_->Raise(ActivationToken(platform_data));
    if (action_name == kSearchSelection)
        host_->Search(SelectedText(), true);
}

bool HandToRunningWindow(QDBusConnection bus, const std::optional<SearchUri>& search)
{
    // The desktop's leave to take the focus, given to this process, passes to the window.
    QVariantMap platformData;
    for (const auto& [key, variable] : {std::pair{"activation-token", "XDG_ACTIVATION_TOKEN"},
                                        std::pair{"desktop-startup-id", "DESKTOP_STARTUP_ID"}})
        if (qEnvironmentVariableIsSet(variable))
            platformData.insert(QString::fromLatin1(key), qEnvironmentVariable(variable));

    QDBusMessage call = QDBusMessage::createMethodCall(
        ApplicationService::kServiceName, ApplicationService::kObjectPath, kInterface,
        search ? QStringLiteral("Open") : QStringLiteral("Activate"));
    if (search)
        call << QStringList{search->ToString()};
    call << platformData;
    // The running window answers at once; one that hangs is given up on, and this one starts.
    constexpr int kTimeoutMs = 5000;
    return bus.call(call, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage;
}
