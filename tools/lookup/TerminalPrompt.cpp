#include "TerminalPrompt.h"

#include "text/QtCp1250.h"

#include <QString>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

std::optional<std::string> TerminalPrompt::operator()(const std::string& tableName)
{
    if (asked_ == kTries || !isatty(STDIN_FILENO))
        return std::nullopt;
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    // Echo goes off before the question shows, so that nothing typed after it is echoed.
    termios saved{};
    const bool canHideEcho = tcgetattr(fileno(tty), &saved) == 0;
    if (canHideEcho) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fileno(tty), TCSANOW, &quiet);
    }
    const QString table = text::ToUnicode(tableName);
    if (asked_ > 0)
        std::fprintf(tty, "%s\n", tr("Wrong password for %1.").arg(table).toUtf8().constData());
    ++asked_;
    std::fprintf(tty, "%s", tr("Enter password for %1: ").arg(table).toUtf8().constData());
    std::fflush(tty);

    std::string line;
    int c;
    bool ended = false;
    while ((c = std::fgetc(tty)) != '\n') {
        if (c == EOF) {
            ended = true;
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (canHideEcho)
        tcsetattr(fileno(tty), TCSANOW, &saved);
    std::fputc('\n', tty);
    std::fclose(tty);
    if (ended)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return TypedPassword(line);
}

std::string TypedPassword(std::string_view utf8)
{
    const QString typed = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return text::ToCp1250(typed).value_or(std::string(utf8));
}
