#include "Application.h"

#include "data/ErrorReport.h"
#include "widgets/Resources.h"

#include <QMessageBox>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The version only: the program sets no title of its own, so the toolkit's default (the
    // executable's name) captions the error box.
    setApplicationVersion(QStringLiteral(WERTAL_FILE_VERSION));
    // Names the menu entry the window belongs to, for the desktop's taskbar and its icon.
    setDesktopFileName(QStringLiteral(WERTAL_APP_ID));
    setWindowIcon(ApplicationIcon());
    SetErrorReporter(&TApplication::ShowException);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return true;
    }
}

void TApplication::ShowException(const std::string& message)
{
    QMessageBox::critical(activeWindow(), applicationName(), QString::fromStdString(message));
}
