#pragma once

#include <QApplication>

#include <exception>

// The application object, speaking Polish. What escapes an event handler is shown in the
// general error report, a critical message box, and the message loop goes on.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void ShowException(std::exception_ptr error);
};
