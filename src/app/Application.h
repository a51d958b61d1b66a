#pragma once

#include <QApplication>

// The application object. What escapes an event handler is shown in the general error
// report, a critical message box, and the message loop goes on.
class TApplication : public QApplication
{
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void ShowException(const std::string& message);
};
