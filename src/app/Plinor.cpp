// Wertal: a dictionary of Polish idioms.

#include "Application.h"
#include "DisplayCheck.h"
#include "FMainForm.h"
#include "InformationOptions.h"
#include "StartOptions.h"
#include "cli/CommandLine.h"
#include "data/TSession.h"
#include "widgets/PasswordDialog.h"

int main(int argc, char** argv)
{
    AnswerInformationOptions(argc, argv);
    RequireDisplay(argc, argv);
    TApplication application(argc, argv);
    const std::optional<StartRequest> request = ReadStartRequest(QCoreApplication::arguments());
    if (!request)
        return cli::kError;
    // The default session asks in a dialog when no registered password opens the table.
    Session.SetPasswordPrompt(&PasswordDialog::Ask);
    TMainForm MainForm;
    MainForm.show();
    // Once the window is up, as if the user had typed the text and pressed Enter.
    if (request->Searches())
        QMetaObject::invokeMethod(
            &MainForm, [&] { MainForm.SearchFor(request->search.Text(), request->search.wordsMode); },
            Qt::QueuedConnection);
    return application.exec();
}
