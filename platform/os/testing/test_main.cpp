// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test program: pins the environment so that no test touches
// the user's real folders or depends on the locale, and installs the scripted
// message service for every test.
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

    platform::setMessageService(&testing_support::messages());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new MessageScriptListener);
    const int result = RUN_ALL_TESTS();
    platform::setMessageService(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}
