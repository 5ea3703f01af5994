// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/user_exception.h"

// A data file that could not be written (a full disk, an I/O error, a file
// that another program holds or changed). The store has shown the one
// message of the failure: which file, why, and that its changes were not
// saved. Whoever catches it on the way up adds no message of its own; like
// every user exception it ends the user's action silently.
class MULDREXGLOB_API CSchreibFehler : public platform::UserException
{
public:
    const char* what() const noexcept override;
};
