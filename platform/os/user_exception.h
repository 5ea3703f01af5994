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
//
// Whoever writes a catch block that can handle one: nothing that the block
// tries to show reaches the user, and that holds for everything it calls. A
// second failure there (say, a write that puts something back and fails in
// turn) is silent; so do in such a block nothing whose failure the user must
// hear of, and make the work one step instead (one change of the store), so
// that there is nothing to put back.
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
// boundary that carries no exception (a plug-in, or one of the store's
// exported functions, answers 0) ended in one when the count changed during
// the call: the one way both tell a failed write of a data file.
MULDREXGLOB_API std::uint64_t reportedFailuresRaised();

// Throws a new user exception; inside the handling of a reported failure, that
// failure instead.
[[noreturn]] MULDREXGLOB_API void throwUserException();

} // namespace platform
