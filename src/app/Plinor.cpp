// Wertal: a dictionary of Polish idioms.

#include "Application.h"
#include "ApplicationService.h"
#include "DesktopSearch.h"
#include "DisplayCheck.h"
#include "FMainForm.h"
#include "InformationOptions.h"
#include "SearchProviders.h"
#include "StartOptions.h"
#include "WindowHost.h"
#include "cli/CommandLine.h"
#include "data/TSession.h"
#include "widgets/PasswordDialog.h"

#include <memory>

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

    std::unique_ptr<TMainForm> MainForm;
    WindowHost host([&MainForm]() -> TMainForm& {
        if (!MainForm)
            MainForm = std::make_unique<TMainForm>();
        return *MainForm;
    });
    // One window in the desktop session: a Wertal that runs already takes this start over.
    // Without a session bus the window is this process's own. The desktop's search fields
    // find the providers before the name.
    DesktopSearch desktopSearch;
    auto* service = new ApplicationService(&host);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    RegisterSearchProviders(bus, desktopSearch, host);
    if (!service->Register(bus) && bus.isConnected() &&
        (request->service || HandToRunningWindow(bus, request->HandedSearch())))
        return 0;

    if (!request->service) {
        host.Window().show();
        // Once the window is up, as if the user had typed the text and pressed Enter.
        if (request->Searches())
            host.Search(request->search.Text(), request->search.wordsMode);
    }
    return application.exec();
}
