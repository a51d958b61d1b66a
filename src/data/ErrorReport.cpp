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

void ReportCurrentException()
{
    const std::exception_ptr error = std::current_exception();
    if (Reporter())
        Reporter()(error);
    else
        std::cerr << ErrorMessage(error) << '\n';
}

std::string ErrorMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}
