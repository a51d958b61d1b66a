// Wertal: a dictionary of Polish idioms.

#include "Application.h"
#include "FMainForm.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TMainForm MainForm;
    MainForm.show();
    return application.exec();
}
