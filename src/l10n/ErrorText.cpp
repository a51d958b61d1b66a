#include "ErrorText.h"

#include "paradox/Error.h"

#include <QCoreApplication>

#include <new>
#include <utility>

namespace {
using paradox::Fault;

constexpr const char* kContext = "ErrorText";

// "%1" stands for the fault's subject, the file or the field.
constexpr std::pair<Fault, const char*> kFaultTexts[] = {
    {Fault::NoFile, QT_TRANSLATE_NOOP("ErrorText", "The table file \"%1\" does not exist.")},
    {Fault::Unreadable, QT_TRANSLATE_NOOP("ErrorText", "The table file \"%1\" cannot be read.")},
    {Fault::NotAFile, QT_TRANSLATE_NOOP("ErrorText", "\"%1\" is not a regular file.")},
    {Fault::NotATable, QT_TRANSLATE_NOOP("ErrorText", "The file is not a Paradox table.")},
    {Fault::Unsupported, QT_TRANSLATE_NOOP("ErrorText", "This program does not read tables of this kind.")},
    {Fault::Damaged, QT_TRANSLATE_NOOP("ErrorText", "The table file is damaged.")},
    {Fault::CutShort,
     QT_TRANSLATE_NOOP("ErrorText", "The table file was cut short while it was being read.")},
    {Fault::Changed, QT_TRANSLATE_NOOP("ErrorText", "The table file was changed after it was opened.")},
    {Fault::WrongPassword, QT_TRANSLATE_NOOP("ErrorText", "The password does not open the table.")},
    {Fault::NoSuchField, QT_TRANSLATE_NOOP("ErrorText", "The table has no field %1.")},
    {Fault::NotATextField, QT_TRANSLATE_NOOP("ErrorText", "The field %1 of the table does not hold text.")},
    {Fault::BadDefinition, QT_TRANSLATE_NOOP("ErrorText", "The table's definition is not valid.")},
    {Fault::TooManyRecords, QT_TRANSLATE_NOOP("ErrorText", "There are too many entries for one table.")},
    {Fault::ValueTooLong, QT_TRANSLATE_NOOP("ErrorText", "A value is too long for the field %1.")},
    {Fault::CannotWrite, QT_TRANSLATE_NOOP("ErrorText", "The file \"%1\" cannot be written.")},
};

QString FaultText(const paradox::Error& error)
{
    for (const auto& [fault, text] : kFaultTexts) {
        if (fault != error.fault())
            continue;
        const QString translated = QCoreApplication::translate(kContext, text);
        return translated.contains(QLatin1String("%1"))
                   ? translated.arg(QString::fromStdString(error.subject()))
                   : translated;
    }
    return QString::fromUtf8(error.what());
}
} // namespace

QString ErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const paradox::Error& e) {
        return FaultText(e);
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("ErrorText", "There is not enough memory.");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("ErrorText", "An unknown error occurred.");
    }
}
