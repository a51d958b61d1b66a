#include "SearchProviders.h"

#include "ApplicationService.h"
#include "DesktopSearch.h"
#include "WindowHost.h"

#include <QDBusMetaType>

const QString GnomeSearchProvider::kObjectPath =
    ApplicationService::kObjectPath + QStringLiteral("/SearchProvider");
const QString KRunnerProvider::kObjectPath = ApplicationService::kObjectPath + QStringLiteral("/Runner");

namespace {
QStringList Ids(const std::vector<DesktopSearch::Result>& results)
{
    QStringList ids;
    for (const DesktopSearch::Result& result : results)
        ids << result.Id();
    return ids;
}

// The chosen entry in the window: its idiom searched for as a phrase.
void Show(WindowHost& host, const QString& id)
{
    host.Raise();
    host.Search(DesktopSearch::Result::FromId(id).idiom, false);
}
} // namespace

GnomeSearchProvider::GnomeSearchProvider(QObject* object, DesktopSearch& search, WindowHost& host)
    : QDBusAbstractAdaptor(object), search_(search), host_(host)
{
}

QStringList GnomeSearchProvider::GetInitialResultSet(const QStringList& terms)
{
    return Ids(search_.Find(terms.join(QLatin1Char(' '))));
}

// The terms have grown: searched afresh, since a word that grows may match other entries.
QStringList GnomeSearchProvider::GetSubsearchResultSet(const QStringList&, const QStringList& terms)
{
    return GetInitialResultSet(terms);
}

QList<QVariantMap> GnomeSearchProvider::GetResultMetas(const QStringList& identifiers)
{
    QList<QVariantMap> metas;
    for (const QString& id : identifiers) {
        const DesktopSearch::Result result = DesktopSearch::Result::FromId(id);
        metas << QVariantMap{{QStringLiteral("id"), id},
                             {QStringLiteral("name"), result.idiom},
                             {QStringLiteral("description"), result.meaning}};
    }
    return metas;
}

void GnomeSearchProvider::ActivateResult(const QString& identifier, const QStringList&, uint)
{
    Show(host_, identifier);
}

void GnomeSearchProvider::LaunchSearch(const QStringList& terms, uint)
{
    host_.Raise();
    host_.Search(terms.join(QLatin1Char(' ')), true);
}

QDBusArgument& operator<<(QDBusArgument& argument, const RunnerMatch& match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerMatch& match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >> match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const RunnerAction& action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerAction& action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

KRunnerProvider::KRunnerProvider(QObject* object, DesktopSearch& search, WindowHost& host)
    : QDBusAbstractAdaptor(object), search_(search), host_(host)
{
}

RunnerActions KRunnerProvider::Actions()
{
    return {};
}

RunnerMatches KRunnerProvider::Match(const QString& query)
{
    RunnerMatches matches;
    const std::vector<DesktopSearch::Result> results = search_.Find(query);
    // In table order, as the window lists them.
    double relevance = 1.0;
    for (const DesktopSearch::Result& result : results) {
        matches << RunnerMatch{
            result.Id(),    result.idiom, QStringLiteral(WERTAL_APP_ID),
            kPossibleMatch, relevance,    QVariantMap{{QStringLiteral("subtext"), result.meaning}}};
        relevance -= 0.05;
    }
    return matches;
}

void KRunnerProvider::Run(const QString& matchId, const QString&)
{
    Show(host_, matchId);
}

bool RegisterSearchProviders(QDBusConnection bus, DesktopSearch& search, WindowHost& host)
{
    qDBusRegisterMetaType<QList<QVariantMap>>();
    qDBusRegisterMetaType<RunnerMatch>();
    qDBusRegisterMetaType<RunnerMatches>();
    qDBusRegisterMetaType<RunnerAction>();
    qDBusRegisterMetaType<RunnerActions>();
    auto* gnome = new QObject(&host);
    new GnomeSearchProvider(gnome, search, host);
    auto* krunner = new QObject(&host);
    new KRunnerProvider(krunner, search, host);
    return bus.registerObject(GnomeSearchProvider::kObjectPath, gnome, QDBusConnection::ExportAdaptors) &&
           bus.registerObject(KRunnerProvider::kObjectPath, krunner, QDBusConnection::ExportAdaptors);
}
