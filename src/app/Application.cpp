#include "Application.h"

#include "data/ErrorReport.h"
#include "widgets/Resources.h"

#include <QMessageBox>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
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
