// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/user_exception.h"

namespace platform {

namespace {

thread_local std::uint64_t t_reportedFailures = 0;

} // namespace

const char* UserException::what() const noexcept
{
    return "operation ended after a reported error";
}

ReportedFailure::ReportedFailure()
{
    ++t_reportedFailures;
}

// A copy made while the failure travels counts as well: the count only has
// to change.
ReportedFailure::ReportedFailure(const ReportedFailure& other) : UserException(other)
{
    ++t_reportedFailures;
}

const char* ReportedFailure::what() const noexcept
{
    return "operation ended after a reported failure";
}

bool handlingReportedFailure()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return false;
    try {
        std::rethrow_exception(current);
    } catch (const ReportedFailure&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::uint64_t reportedFailuresRaised()
{
    return t_reportedFailures;
}

void throwUserException()
{
    if (handlingReportedFailure())
        throw;
    throw UserException();
}

} // namespace platform
