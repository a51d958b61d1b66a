#include "LookupOptions.h"

std::optional<LookupOptions> ParseLookupOptions(const QStringList& arguments, QString& error)
{
    LookupOptions options;
    bool haveText = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(arg);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == QLatin1String("--words")) {
            options.wordsMode = true;
        } else if (arg == QLatin1String("--phrase")) {
            options.wordsMode = false;
        } else if (arg == QLatin1String("--table") || arg == QLatin1String("--password-file")) {
            auto v = value();
            if (!v)
                return std::nullopt;
            (arg == QLatin1String("--table") ? options.table : options.passwordFile) = *v;
        } else if (arg == QLatin1String("--") && i + 2 == arguments.size() && !haveText) {
            options.text = arguments[++i];
            haveText = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1").arg(arg);
            return std::nullopt;
        } else if (!haveText) {
            options.text = arg;
            haveText = true;
        } else {
            error = QStringLiteral("give the search text as one argument");
            return std::nullopt;
        }
    }
    if (!haveText) {
        error = QStringLiteral("no search text given");
        return std::nullopt;
    }
    return options;
}
