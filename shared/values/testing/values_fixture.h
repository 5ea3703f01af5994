// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <memory>

// Loads the shipped language library's text table for each test and empties
// the table again afterwards.
class ShippedTextTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_library = platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
    }
    static void TearDownTestSuite() { s_library.reset(); }

    void SetUp() override
    {
        ASSERT_NE(s_library, nullptr) << "muldrexrespol.so is missing from " << platform::programFolder();
        platform::setCurrentResourceLibrary(s_library.get());
        CResManager::setLang(2319);
    }
    void TearDown() override
    {
        CResManager::freeRes();
        platform::setCurrentResourceLibrary(nullptr);
    }

    static testing_support::ScriptedMessageService& messages() { return testing_support::messages(); }

    inline static std::unique_ptr<platform::ResourceLibrary> s_library;
};

// Runs a call that must report an error and end with the user exception, and
// returns the one message it showed.
template <typename Call> testing_support::ScriptedMessageService::Record expectReportedError(Call&& call)
{
    auto& m = testing_support::messages();
    const std::size_t before = m.records().size();
    m.answer(1);
    bool threw = false;
    try {
        call();
    } catch (const platform::UserException&) {
        threw = true;
    }
    EXPECT_TRUE(threw) << "no user exception";
    EXPECT_EQ(m.records().size(), before + 1) << "expected exactly one message";
    if (m.records().size() <= before)
        return {};
    return m.records().back();
}
