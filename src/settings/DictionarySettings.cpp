#include "DictionarySettings.h"

#include "Settings.h"
#include "cli/CommandLine.h"
#include "data/TSession.h"
#include "search/IdiomDictionary.h"

void SetUpFromSettings(IdiomDictionary& dictionary, TSession& session)
{
    const PasswordSetting setting = ReadTablePassword();
    if (!setting.problem.isEmpty())
        cli::Report(setting.problem);
    session.AddPassword(setting.password);
    dictionary.UseFormsDictionary(FormsDictionary());
}
