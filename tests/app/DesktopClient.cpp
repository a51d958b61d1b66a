#include "DesktopClient.h"

#include "MainFormHarness.h"
#include "app/ApplicationService.h"
#include "widgets/TRadioGroup.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QSignalSpy>

namespace desktop {
namespace {
// Long enough for a loaded machine; a test waits for the event, never for this.
constexpr int kTimeoutMs = 60000;
} // namespace

QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments)
{
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "desktop");
    QDBusMessage call =
        QDBusMessage::createMethodCall(ApplicationService::kServiceName, path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCallWatcher watcher(client.asyncCall(call, kTimeoutMs));
    QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
    if (!watcher.isFinished())
        answered.wait(kTimeoutMs);
    return watcher.reply();
}

int RunPlinor(const QStringList& arguments)
{
    QProcess plinor;
    plinor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QSignalSpy finished(&plinor, &QProcess::finished);
    plinor.start(QStringLiteral(PLINOR), arguments);
    if (!plinor.waitForStarted() || !finished.wait(kTimeoutMs)) {
        plinor.kill();
        plinor.waitForFinished();
        return -1;
    }
    return plinor.exitStatus() == QProcess::NormalExit ? plinor.exitCode() : -1;
}

QStringList RowsOfEnter(MainFormHarness& harness, const QString& text, int mode)
{
    harness.Form()->OpcjeBox->SetItemIndex(mode);
    harness.Search(text);
    return harness.GridIdioms();
}

} // namespace desktop
