// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/SchreibFehler.h"

const char* CSchreibFehler::what() const noexcept
{
    return "data file not written; the failure has been reported";
}
