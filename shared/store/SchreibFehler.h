// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/user_exception.h"

// A data file that could not be written (a full disk, an I/O error, a file
// that another program holds or changed). The store has shown the one
// message of the failure: which file, why, and that its changes were not
// saved. As a reported failure it passes every catcher on the way up as
// itself, and the message functions show nothing for it (see
// platform::ReportedFailure); like every user exception it ends the user's
// action silently.
class MULDREXGLOB_API CSchreibFehler : public platform::ReportedFailure
{
public:
    const char* what() const noexcept override;
};
