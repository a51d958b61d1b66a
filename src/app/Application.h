#pragma once

#include <QApplication>

#include <exception>

// The application object, speaking Polish. Its general error report shows an error in a
// critical message box, and the message loop goes on. The program's handlers hand it what they
// raise themselves; notify catches only what slips past them, as a last guard, since Qt leaves
// undefined what an exception does on its way through the toolkit.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void ShowException(std::exception_ptr error);
};
