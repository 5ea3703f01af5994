// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/testing/hook_check.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ModellHooks_test {

namespace {

using ::testing::Contains;
using ::testing::Not;
using testing_support::messages;

// Each CSetzeDatenAenderung installs its listener for its own scope and puts back the one it
// replaced when destroyed, so nested scopes unwind last-in, first-out.
TEST(ModellHooks, DataChangeListenersNestAndRestoreThePrevious)
{
    testing_support::FakeDatenAenderung erste;
    testing_support::FakeDatenAenderung zweite;
    // Precondition: nothing is installed when the test starts, which is what lets the last check
    // prove the stack unwinds back to empty.
    ASSERT_EQ(GetDatenAenderung(), nullptr);
    {
        const CSetzeDatenAenderung aussen(&erste);
        // leftoverHooks reports live hooks by interface name, so a listener still installed after
        // a scope would show up here.
        EXPECT_THAT(testing_support::leftoverHooks(), Contains("IDatenAenderung"));
        {
            const CSetzeDatenAenderung innen(&zweite);
            EXPECT_EQ(GetDatenAenderung(), &zweite);
            {
                // Installing nullptr clears the hook for this scope rather than being ignored, and
                // the outer listener comes back afterwards.
                const CSetzeDatenAenderung keine(nullptr);
                EXPECT_EQ(GetDatenAenderung(), nullptr);
            }
            EXPECT_EQ(GetDatenAenderung(), &zweite);
        }
        EXPECT_EQ(GetDatenAenderung(), &erste);
    }
    EXPECT_EQ(GetDatenAenderung(), nullptr);
    EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains("IDatenAenderung")));
}

TEST(ModellHooks, PlugInInstallersNestAndRestoreThePrevious)
{
    testing_support::FakePlugins erste;
    testing_support::FakePlugins zweite;
    {
        const CSetzePluginDienste aussen(&erste);
        {
            const CSetzePluginDienste innen(&zweite);
            EXPECT_EQ(GetPluginDienste(), &zweite);
            {
                const CSetzePluginDienste keine(nullptr);
                EXPECT_EQ(GetPluginDienste(), nullptr);
                // While nullptr is installed, the plug-in hook is not reported as left over, even
                // though outer installers are still live.
                EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains("IPluginDienste")));
            }
            EXPECT_EQ(GetPluginDienste(), &zweite);
        }
        EXPECT_EQ(GetPluginDienste(), &erste);
        EXPECT_THAT(testing_support::leftoverHooks(), Contains("IPluginDienste"));
    }
    EXPECT_EQ(GetPluginDienste(), nullptr);
}

TEST(ModellHooks, StartUpWiresTheModelsInOneObject)
{
    testing_support::FakeDatenAenderung aenderung;
    testing_support::FakePlugins plugins;
    {
        // One object installs both hooks; its destruction removes both, leaving no hook of any
        // kind reported.
        const CModellHooks modell({&aenderung, &plugins});
        EXPECT_EQ(GetDatenAenderung(), &aenderung);
        EXPECT_EQ(GetPluginDienste(), &plugins);
    }
    EXPECT_EQ(GetDatenAenderung(), nullptr);
    EXPECT_EQ(GetPluginDienste(), nullptr);
    EXPECT_TRUE(testing_support::leftoverHooks().empty());
}

TEST(ModellHooks, TheDataFacadeReportsWhenMadeAndRemoved)
{
    // Creating the data facade registers it as a hook and remove() unregisters it, so a test that
    // creates it must remove it again.
    CKVXdatenProvider2::get();
    EXPECT_THAT(testing_support::leftoverHooks(), Contains("CKVXdatenProvider2"));
    CKVXdatenProvider2::remove();
    EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains("CKVXdatenProvider2")));
}

} // namespace

} // namespace ModellHooks_test
