#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class DesktopSearch;
class WindowHost;

// The desktop's own search fields, answered from a DesktopSearch; choosing a result shows it
// in the window, searched for as a phrase.

// GNOME Shell's overview: org.gnome.Shell.SearchProvider2, as the .ini installed under
// share/gnome-shell/search-providers names it.
class GnomeSearchProvider : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
public:
    static const QString kObjectPath;

    GnomeSearchProvider(QObject* object, DesktopSearch& search, WindowHost& host);

public slots:
    QStringList GetInitialResultSet(const QStringList& terms);
    QStringList GetSubsearchResultSet(const QStringList& previous_results, const QStringList& terms);
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    DesktopSearch& search_;
    WindowHost& host_;
};

// KRunner's D-Bus runner, org.kde.krunner1, as the .desktop file installed under
// share/krunner/dbusplugins names it.
struct RunnerMatch
{
    QString id;
    QString text;
    QString iconName;
    int type = 0; // KRunner's match type
    double relevance = 0;
    QVariantMap properties; // "subtext": the line under the text
};
using RunnerMatches = QList<RunnerMatch>;
struct RunnerAction
{
    QString id;
    QString text;
    QString iconName;
};
using RunnerActions = QList<RunnerAction>;
QDBusArgument& operator<<(QDBusArgument& argument, const RunnerMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerMatch& match);
QDBusArgument& operator<<(QDBusArgument& argument, const RunnerAction& action);
const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerAction& action);

class KRunnerProvider : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")
public:
    static const QString kObjectPath;
    static constexpr int kPossibleMatch = 30;

    KRunnerProvider(QObject* object, DesktopSearch& search, WindowHost& host);

public slots:
    RunnerActions Actions();
    RunnerMatches Match(const QString& query);
    void Run(const QString& matchId, const QString& actionId);

private:
    DesktopSearch& search_;
    WindowHost& host_;
};

// Puts both on `bus`, at their paths, answering from `search` into `host`'s window; before
// the bus name is claimed, so that a desktop that started the program finds them. Whether
// both could be put there.
bool RegisterSearchProviders(QDBusConnection bus, DesktopSearch& search, WindowHost& host);

Q_DECLARE_METATYPE(RunnerMatch)
Q_DECLARE_METATYPE(RunnerAction)
