#include "DisplayCheck.h"

#include "cli/CommandLine.h"
#include "l10n/Translations.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {
bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}
} // namespace

void RequireDisplay(int argc, char** argv)
{
    const bool platformChosen = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument) == "-platform" || std::string_view(argument) == "--platform";
    });
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") || platformChosen)
        return;
    QCoreApplication application(argc, argv);
    l10n::UseLocaleLanguage();
    cli::Report(QCoreApplication::translate("RequireDisplay",
                                            "no graphical display (DISPLAY or WAYLAND_DISPLAY is not set)"));
    std::exit(cli::kError);
}
