// Wertal: a dictionary of Polish idioms.

#include "Application.h"
#include "DisplayCheck.h"
#include "FMainForm.h"
#include "InformationOptions.h"
#include "data/TSession.h"
#include "widgets/PasswordDialog.h"

int main(int argc, char** argv)
{
    AnswerInformationOptions(argc, argv);
    RequireDisplay(argc, argv);
    TApplication application(argc, argv);
    // The default session asks in a dialog when no registered password opens the table.
    Session.SetPasswordPrompt(&PasswordDialog::Ask);
    TMainForm MainForm;
    MainForm.show();
    return application.exec();
}
