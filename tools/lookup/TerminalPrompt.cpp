#include "TerminalPrompt.h"

#include "text/QtCp1250.h"

#include <QString>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

std::optional<std::string> AskPasswordOnTerminal(const std::string& tableName)
{
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    std::fprintf(tty, "Enter password for %s: ", text::ToUnicode(tableName).toUtf8().constData());
    std::fflush(tty);

    termios saved{};
    const bool canHideEcho = tcgetattr(fileno(tty), &saved) == 0;
    if (canHideEcho) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fileno(tty), TCSAFLUSH, &quiet);
    }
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
        tcsetattr(fileno(tty), TCSAFLUSH, &saved);
    std::fputc('\n', tty);
    std::fclose(tty);
    if (ended)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Typed text is UTF-8; the table's passwords are Windows-1250 bytes.
    return text::ToCp1250(QString::fromUtf8(line)).value_or(line);
}
