// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide objects of the shared library report when they are set and
// cleared, so that the test main can fail a test that leaves one behind.
#include "platform/os/resource_library.h"
#include "platform/os/testing/hook_check.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/ResManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Einzelobjekte_test {

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

TEST(Einzelobjekte, ReportWhenSetAndCleared)
{
    const auto leer = platform::ResourceLibrary::fromEntries({});
    struct Row
    {
        const char* name;
        const char* reported;
        std::function<void()> set;
        std::function<void()> clear;
    };
    const Row rows[] = {
        {"data provider", "CKVXdatenProvider", [] { CKVXdatenProvider::get(); },
         [] { CKVXdatenProvider::remove(); }},
        {"initialised shared library", "CKVXglobApp",
         [&] { ASSERT_EQ(CKVXglobApp::get().Init(leer.get(), nullptr, 0, 1, 0, 1, 0, 0, 1), 1); },
         [] {
             CKVXglobApp::get().reset();
             platform::setCurrentResourceLibrary(nullptr);
         }},
        {"loaded text table", "CResManager text table",
         [] { CResManager::setLang(testing_support::ShippedTexts::kPolnisch); },
         [] { CResManager::freeRes(); }},
        {"text set by hand", "CResManager text table", [] { CResManager::setEntry(4221, CKVXString(u"X")); },
         [] { CResManager::freeRes(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(testing_support::leftoverHooks().empty());
        row.set();
        EXPECT_THAT(testing_support::leftoverHooks(), Contains(row.reported));
        row.clear();
        EXPECT_TRUE(testing_support::leftoverHooks().empty());
    }
}

// The shared set-up of the tests takes down everything it set up.
TEST(Einzelobjekte, TheSharedSetUpLeavesNothingBehind)
{
    {
        const testing_support::DataFiles dateien(u"[Haus]\nA=1\n", u"");
        CKVXdatenProvider::get();
        EXPECT_EQ(platform::currentResourceLibrary(), &testing_support::shippedLanguageLibrary());
        EXPECT_THAT(testing_support::leftoverHooks(),
                    IsSupersetOf({"CKVXdatenProvider", "CKVXglobApp", "CResManager text table",
                                  "current resource library"}));
    }
    EXPECT_TRUE(testing_support::leftoverHooks().empty());
    EXPECT_EQ(platform::currentResourceLibrary(), nullptr);

    // Started anew, the library forgets its data provider but stays initialised.
    testing_support::SharedLibrary bibliothek;
    CKVXdatenProvider::get();
    bibliothek.restart();
    EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains("CKVXdatenProvider")));
    EXPECT_THAT(testing_support::leftoverHooks(), Contains("CKVXglobApp"));
    EXPECT_EQ(CKVXglobApp::get().IstInitialisiert(), 1);
}

} // namespace

} // namespace Einzelobjekte_test
