#include "ErrorReport.h"

#include <iostream>

namespace {
ErrorReporter& Reporter()
{
    static ErrorReporter reporter;
    return reporter;
}
} // namespace

void SetErrorReporter(ErrorReporter reporter)
{
    Reporter() = std::move(reporter);
}

void ReportError(const std::string& message)
{
    if (Reporter())
        Reporter()(message);
    else
        std::cerr << message << '\n';
}

void ReportCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("Unknown error");
    }
}
