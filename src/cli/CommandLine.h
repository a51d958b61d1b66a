#pragma once

// What the programs have in common on their command line and their standard streams: --help
// (-h) and --version (-V) print to standard output and end the program with 0 (the window's
// too); for the terminal tools, every message on standard error begins with the program's
// name, and a usage error prints its message and "Try 'NAME --help'." and ends the program
// with 2, as does any other error. The texts are in the language of the translation the
// program has installed (l10n::UseLocaleLanguage).

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

inline constexpr int kError = 2;

// Writes "NAME: message" and a line break on standard error.
void Report(const QString& message);

// Reports a usage error and the hint to --help; returns kError.
int UsageError(const QString& message);

// Adds --help and --version to `parser`, and sets the version that --version prints.
void AddInformationOptions(QCommandLineParser& parser);
// Answers --help, or else --version, when the parser has read it, ending the program as
// ShowHelp does; returns when neither was given.
void AnswerInformationOptions(QCommandLineParser& parser);

// Flushes standard output; when what was written there could not all be written, reports it
// and returns false.
bool FlushOutput();

// Prints the help of `parser`, its usage line naming the program, and ends the program: with 0,
// or with kError when the help could not be written.
[[noreturn]] void ShowHelp(const QCommandLineParser& parser);

// Adds the help and version options to `parser` and parses the program's arguments. Answers
// --help and --version itself, ending the program; returns false after a usage error, which
// it has reported.
bool Parse(QCommandLineParser& parser);

// Whether each argument that reads as one of `arguments` came in `argv` as valid UTF-8:
// arguments are decoded as UTF-8, and bytes of another encoding arrive as replacement characters.
bool CameAsUtf8(const QStringList& arguments, int argc, char** argv);

// The first line of a file, or of standard input for "-", without its line break.
std::optional<QByteArray> ReadFirstLine(const QString& path);

} // namespace cli
