#pragma once

#include <stdexcept>
#include <string>

namespace paradox {

// What went wrong, for the program's edge to tell the user in the user's language; the
// message of the error says it in English, with the details.
enum class Fault {
    NoFile,         // the file does not exist; the subject is its path
    Unreadable,     // the system refuses to open, read or map the file; the subject is its path
    NotAFile,       // a folder, a device or a pipe; the subject is its path
    NotATable,      // not a Paradox data table at all
    Unsupported,    // a Paradox table of a version, code page or field type not read here
    Damaged,        // malformed, or shorter than its header says
    CutShort,       // the file shrank while it was being read
    Changed,        // the file was written over or replaced since it was opened
    WrongPassword,  // no password given opens the table
    NoSuchField,    // the subject is the field's name or number
    NotATextField,  // the subject is the field's name
    BadDefinition,  // the writer was given fields, options or records that do not make a table
    TooManyRecords, // more records than one table holds
    ValueTooLong,   // a value longer than its field; the subject is the field's name
    CannotWrite,    // the subject is the path of the table to write
};

// Every fault of the engine: a missing or unreadable file, a malformed table, a wrong password.
class Error : public std::runtime_error
{
public:
    Error(Fault fault, const std::string& message, std::string subject = {})
        : std::runtime_error(message), fault_(fault), subject_(std::move(subject))
    {
    }

    Fault fault() const { return fault_; }
    // The file or field the fault is about, where it has one.
    const std::string& subject() const { return subject_; }

private:
    Fault fault_;
    std::string subject_;
};

} // namespace paradox
