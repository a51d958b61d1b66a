#pragma once

// What the desktop and a second plinor do to a running window, for tests on a private session
// bus whose window (MainFormHarness) is served on the bus by this process:
//
//   const QDBusMessage reply = desktop::Call(ApplicationService::kObjectPath,
//                                            "org.freedesktop.Application", "Activate", {QVariantMap{}});
//   QCOMPARE(desktop::RunPlinor({"--phrase", "kot"}), 0);

#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantList>

class MainFormHarness;

namespace desktop {

// Calls a method of the running Wertal over a connection of its own, as a client of the
// desktop does, and waits for the answer while this process's event loop serves the call.
QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments);

// Runs the built plinor as a second start would, while this process serves the first window;
// its exit status, or -1 when it did not end on its own.
int RunPlinor(const QStringList& arguments);

// The rows that typing `text` into the window's box and Enter give in `mode`.
QStringList RowsOfEnter(MainFormHarness& harness, const QString& text, int mode);

} // namespace desktop
