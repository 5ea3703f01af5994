// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <vector>

// Starts an outside program that an option names (the building-calculation
// program, the report viewer, the solar simulation) with its parameters as a
// list, never through a shell. A program that is missing or not executable is
// not started: the user gets the reason with the path, and the result is false.
bool StarteProgramm(const CKVXString& programm, const std::vector<CKVXString>& parameter);
