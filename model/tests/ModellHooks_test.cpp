// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/testing/hook_check.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::Not;
using testing_support::messages;

TEST(ModellHooks, ProjectContextInstallersNestAndRestoreThePrevious)
{
    testing_support::FakeKontext erster;
    testing_support::FakeKontext zweiter;
    ASSERT_EQ(FindeProjektKontext(), nullptr);
    {
        const CSetzeProjektKontext aussen(&erster);
        EXPECT_EQ(&GetProjektKontext(false), &erster);
        EXPECT_THAT(testing_support::leftoverHooks(), Contains("IProjektKontext"));
        {
            const CSetzeProjektKontext innen(&zweiter);
            EXPECT_EQ(&GetProjektKontext(true), &zweiter);
            {
                const CSetzeProjektKontext keiner(nullptr);
                EXPECT_THROW(GetProjektKontext(true), platform::UserException) << "silent: no message";
                EXPECT_TRUE(messages().records().empty());
            }
            EXPECT_EQ(FindeProjektKontext(), &zweiter);
        }
        EXPECT_EQ(FindeProjektKontext(), &erster);
    }
    EXPECT_EQ(FindeProjektKontext(), nullptr);
    EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains("IProjektKontext")));

    messages().answer(platform::msg::AnswerOk);
    EXPECT_THROW(GetProjektKontext(false), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3091u);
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
    testing_support::FakeKontext kontext;
    testing_support::FakePlugins plugins;
    {
        const CModellHooks modell({&kontext, &plugins});
        EXPECT_EQ(FindeProjektKontext(), &kontext);
        EXPECT_EQ(GetPluginDienste(), &plugins);
    }
    EXPECT_EQ(FindeProjektKontext(), nullptr);
    EXPECT_EQ(GetPluginDienste(), nullptr);
    EXPECT_TRUE(testing_support::leftoverHooks().empty());
}

TEST(ModellHooks, TheDataFacadeReportsWhenMadeAndRemoved)
{
    CKVXdatenProvider2::get();
    EXPECT_THAT(testing_support::leftoverHooks(), Contains("CKVXdatenProvider2"));
    CKVXdatenProvider2::remove();
    EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains("CKVXdatenProvider2")));
}

} // namespace
