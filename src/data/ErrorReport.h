#pragma once

#include <exception>
#include <functional>
#include <string>

// The application's general error report: what escapes an event handler, or the record
// filter, is shown through it and the program goes on. The reporter gets the error itself,
// so that it can tell it in the user's language.
using ErrorReporter = std::function<void(std::exception_ptr error)>;

void SetErrorReporter(ErrorReporter reporter);

// Reports the exception in flight; call only inside a catch block. Without a reporter, its
// message goes to standard error.
void ReportCurrentException();

// The error's own message, in English.
std::string ErrorMessage(std::exception_ptr error);
