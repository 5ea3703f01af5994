// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstdint>
#include <exception>

namespace platform {

// The error has already been shown to the user: whoever catches this unwinds
// silently, without a second message.
class MULDREXGLOB_API UserException : public std::exception
{
public:
    const char* what() const noexcept override;
};

// A failure whose one message the user has seen (a data file that could not
// be written, with which file and why) and which reaches the end of the
// user's action as itself. While one is being handled, the program's message
// functions show no notice (their reports of what was being done when it
// happened would be further boxes for the same failure) and
// throwUserException throws it on: a catcher that reports and ends the
// action, or raises an error of its own, passes it up unchanged, whatever it
// was written to catch.
class MULDREXGLOB_API ReportedFailure : public UserException
{
public:
    ReportedFailure();
    ReportedFailure(const ReportedFailure& other);
    ReportedFailure& operator=(const ReportedFailure&) = default;
    const char* what() const noexcept override;
};

// Whether the exception being handled here (in a catch block, or a function
// it calls) is a ReportedFailure.
MULDREXGLOB_API bool handlingReportedFailure();

// How many reported failures this thread has raised so far. A call across a
// boundary that carries no exception (a plug-in answers 0) ended in one when
// the count changed during the call.
MULDREXGLOB_API std::uint64_t reportedFailuresRaised();

// Throws a new user exception; inside the handling of a reported failure, that
// failure instead.
[[noreturn]] MULDREXGLOB_API void throwUserException();

} // namespace platform
