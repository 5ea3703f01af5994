// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/testing/hook_check.h"

#include "platform/os/hooks.h"
#include "platform/os/testing/scripted_messages.h"

#include <algorithm>
#include <iterator>

namespace testing_support {

namespace {

// What the test program sets once for all its tests, and why.
// - The message service: the test main installs the scripted service before
//   the first test and keeps it to the end, so that no test ever reaches the
//   console. A test that installs another service is caught below by asking
//   which service is installed.
const char* const kForTheWholeRun[] = {"message service"};

} // namespace

std::vector<std::string> leftoverHooks()
{
    std::vector<std::string> left;
    for (std::string& name : platform::hooksSet())
        if (std::find(std::begin(kForTheWholeRun), std::end(kForTheWholeRun), name) ==
            std::end(kForTheWholeRun))
            left.push_back(std::move(name));
    if (&platform::messageService() != &messages())
        left.push_back("message service");
    return left;
}

} // namespace testing_support
