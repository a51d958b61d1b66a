#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of plinor-lookup with its input closed, so that it can never wait for a typed
// password, and with its own empty configuration folders, so that no user's settings count.
struct LookupRun
{
    bool started = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    // Whether it ended on its own with `code`.
    bool ExitedWith(int code) const
    {
        return started && exitStatus == QProcess::NormalExit && exitCode == code;
    }
    QString Describe() const;
};

QString LookupProgram();

// `configHome` becomes XDG_CONFIG_HOME. `wrapper`, when not empty, is a command that runs
// the tool (for another user, say).
LookupRun RunLookup(const QStringList& arguments, const QString& configHome, const QStringList& wrapper = {});
