// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a test left behind: the names of the hooks and process-wide objects
// still set (see platform/os/hooks.h), apart from what the test program sets
// for its whole run, and "message service" when another service than the
// scripted one is installed. Empty when the test cleaned up. The test main
// fails every test after which this is not empty.
std::vector<std::string> leftoverHooks();

} // namespace testing_support
