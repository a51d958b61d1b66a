#pragma once

#include <exception>
#include <functional>
#include <string>

// The application's general error report: what escapes an event handler, or the record
// filter, is shown through it and the program goes on.
using ErrorReporter = std::function<void(const std::string& message)>;

void SetErrorReporter(ErrorReporter reporter);
void ReportError(const std::string& message);

// Reports the exception in flight; call only inside a catch block.
void ReportCurrentException();
