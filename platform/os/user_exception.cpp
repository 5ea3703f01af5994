// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/user_exception.h"

namespace platform {

const char* UserException::what() const noexcept
{
    return "operation ended after a reported error";
}

void throwUserException()
{
    throw UserException();
}

} // namespace platform
