// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test program: pins the environment so that no test touches
// the user's real folders or depends on the locale, installs the scripted
// message service for every test, and fails a test that leaves a hook or a
// process-wide object set, so that the tests of a suite can share one process.
#include "platform/os/hooks.h"
#include "platform/os/testing/hook_check.h"
#include "platform/os/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class MessageScriptListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { testing_support::messages().reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (testing_support::messages().hasUnusedAnswers())
            ADD_FAILURE() << "scripted answers were left unused: an expected message did not appear";
    }
};

// A test that leaves a fake installed or a singleton alive changes the tests
// after it, which then pass or fail by their order.
class HookListener : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const std::string& name : testing_support::leftoverHooks())
            ADD_FAILURE() << "the test left " << name << " set: install it with its scoped installer or "
                          << "tear it down in the fixture";
    }
};

} // namespace

int main(int argc, char** argv)
{
    const auto home =
        std::filesystem::temp_directory_path() / ("muldrex-test-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / ".config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("LC_ALL", "C", 1);
    std::setlocale(LC_ALL, "C");

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new MessageScriptListener);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HookListener);
    int result = 0;
    {
        const platform::ScopedMessageService scripted(&testing_support::messages());
        result = RUN_ALL_TESTS();
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    // CTest runs a whole suite as one process and names the exit code by which
    // it tells a suite whose every test was skipped from one that passed.
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (const char* code = std::getenv("MULDREX_TEST_ALL_SKIPPED_EXIT");
        code && result == 0 && run.test_to_run_count() > 0 &&
        run.skipped_test_count() == run.test_to_run_count())
        return std::atoi(code);
    return result;
}
