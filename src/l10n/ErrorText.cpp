#include "ErrorText.h"

#include "Translations.h"
#include "paradox/Error.h"

#include <QCoreApplication>

#include <new>

namespace {
using paradox::Fault;

constexpr const char* kContext = "ErrorText";

struct FaultText
{
    Fault fault;
    const char* text; // "%1" stands for the fault's subject, the file or the field
    bool detailed;    // whether the engine's message adds what the user needs to know
};

constexpr FaultText kFaultTexts[] = {
    {Fault::NoFile, QT_TRANSLATE_NOOP("ErrorText", "The table file \"%1\" does not exist."), false},
    {Fault::Unreadable, QT_TRANSLATE_NOOP("ErrorText", "The table file \"%1\" cannot be read."), true},
    {Fault::NotAFile, QT_TRANSLATE_NOOP("ErrorText", "\"%1\" is not a regular file."), false},
    {Fault::NotATable, QT_TRANSLATE_NOOP("ErrorText", "The file is not a Paradox table."), true},
    {Fault::Unsupported, QT_TRANSLATE_NOOP("ErrorText", "This program does not read tables of this kind."),
     true},
    {Fault::Damaged, QT_TRANSLATE_NOOP("ErrorText", "The table file is damaged."), true},
    {Fault::CutShort, QT_TRANSLATE_NOOP("ErrorText", "The table file was cut short while it was being read."),
     false},
    {Fault::Changed, QT_TRANSLATE_NOOP("ErrorText", "The table file was changed after it was opened."),
     false},
    {Fault::WrongPassword, QT_TRANSLATE_NOOP("ErrorText", "The password does not open the table."), true},
    {Fault::NoSuchField, QT_TRANSLATE_NOOP("ErrorText", "The table has no field %1."), false},
    {Fault::NotATextField, QT_TRANSLATE_NOOP("ErrorText", "The field %1 of the table does not hold text."),
     false},
    {Fault::BadDefinition, QT_TRANSLATE_NOOP("ErrorText", "The table's definition is not valid."), true},
    {Fault::TooManyRecords, QT_TRANSLATE_NOOP("ErrorText", "There are too many entries for one table."),
     true},
    {Fault::ValueTooLong, QT_TRANSLATE_NOOP("ErrorText", "A value is too long for the field %1."), true},
    {Fault::CannotWrite, QT_TRANSLATE_NOOP("ErrorText", "The file \"%1\" cannot be written."), true},
};

QString Told(const paradox::Error& error)
{
    for (const FaultText& row : kFaultTexts) {
        if (row.fault != error.fault())
            continue;
        QString told = QCoreApplication::translate(kContext, row.text);
        if (told.contains(QLatin1String("%1")))
            told = told.arg(QString::fromStdString(error.subject()));
        if (row.detailed && !l10n::SpeaksPolish()) {
            told.chop(1); // the full stop
            told += QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
        return told;
    }
    return QString::fromUtf8(error.what());
}
} // namespace

QString ErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const paradox::Error& e) {
        return Told(e);
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("ErrorText", "There is not enough memory.");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("ErrorText", "An unknown error occurred.");
    }
}
