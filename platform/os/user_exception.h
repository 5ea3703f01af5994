// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <exception>

namespace platform {

// The error has already been shown to the user: whoever catches this unwinds
// silently, without a second message.
class MULDREXGLOB_API UserException : public std::exception
{
public:
    const char* what() const noexcept override;
};

[[noreturn]] MULDREXGLOB_API void throwUserException();

} // namespace platform
