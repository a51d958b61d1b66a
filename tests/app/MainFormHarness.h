#pragma once

// The program's main window over a small dictionary, for tests that drive it:
//
//   MainFormHarness harness;
//   harness.Start();            // in init(): a temporary working folder, settings, the window
//   harness.Search("kota");     // typed into the search box, then Enter
//   harness.GridIdioms();       // {"Kupować kota w worku"}
//   harness.Stop();             // in cleanup()

#include "Fixtures.h"
#include "app/FMainForm.h"

#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace harness {

inline constexpr const char* kPassword = "abcdefghijk";

// Five entries, Polish letters, an "&" and a 100-byte meaning among them.
std::vector<fixtures::Record> Dictionary();

struct Shown
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers every message box that opens with OK, recording what it showed, for as long as
// the returned list is held. `inspect` sees each box before it is answered.
std::shared_ptr<std::vector<Shown>> AnswerMessageBoxes(std::function<void(QMessageBox*)> inspect = {});

} // namespace harness

class MainFormHarness
{
public:
    // Makes the working folder, its settings with the table's password (and `moreSettings`,
    // lines of its [General] section) and Dictionary() as Plinor.db, then shows the window and
    // waits until it is active. Failures are recorded by QtTest; check QTest::currentTestFailed().
    void Start(const QByteArray& moreSettings = {});
    void Stop();
    // Closes the window and shows a new one, as the next start of the program does.
    void Restart();
    QString SettingsPath() const { return dir_.filePath("config/Wertal/Wertal.ini"); }

    TMainForm* Form() const { return form_.get(); }
    // The window's session, new for every Start(): no password prompt unless a test sets one.
    TSession& Session() const { return *session_; }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    void WriteDictionary(const paradox::WriterOptions& options, const std::vector<fixtures::Record>& records);

    // Types `text` into the search box as a user would and presses Enter.
    void Search(const QString& text);
    QStringList GridIdioms() const;

private:
    void Show();

    QTemporaryDir dir_;
    QString previousDir_;
    std::unique_ptr<TSession> session_;
    std::unique_ptr<TMainForm> form_;
};
