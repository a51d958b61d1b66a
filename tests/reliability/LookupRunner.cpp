#include "LookupRunner.h"

#include <QProcessEnvironment>

QString LookupProgram()
{
    return QStringLiteral(PLINOR_LOOKUP);
}

QString LookupRun::Describe() const
{
    return QStringLiteral("started %1, %2, exit code %3\nstdout: %4\nstderr: %5")
        .arg(started)
        .arg(exitStatus == QProcess::NormalExit ? "normal exit" : "crashed")
        .arg(exitCode)
        .arg(QString::fromUtf8(out), QString::fromUtf8(err));
}

LookupRun RunLookup(const QStringList& arguments, const QString& configHome, const QStringList& wrapper)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), configHome);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setInputChannelMode(QProcess::ManagedInputChannel);
    QStringList command = wrapper;
    command << LookupProgram() << arguments;
    process.start(command.takeFirst(), command);

    LookupRun run;
    run.started = process.waitForStarted();
    if (!run.started)
        return run;
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
