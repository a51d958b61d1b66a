#include "Application.h"

#include "data/ErrorReport.h"
#include "l10n/ErrorText.h"
#include "l10n/Translations.h"
#include "widgets/Resources.h"

#include <QMessageBox>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    l10n::UsePolish();
    // The version only: the program sets no title of its own, and the toolkit's default (the
    // executable's name) names it in the taskbar.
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

void TApplication::ShowException(std::exception_ptr error)
{
    QMessageBox::critical(activeWindow(), tr("Error"), ErrorText(error));
}
