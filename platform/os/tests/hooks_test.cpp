// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/hooks.h"
#include "platform/os/testing/hook_check.h"
#include "platform/os/testing/scripted_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hooks_test {

namespace {

using ::testing::Contains;
using ::testing::Not;

// Only the address of a Service is installed and compared; id just tells the two apart.
struct Service
{
    int id = 0;
};

// True when hooksSet lists a hook under exactly this name, that is, when it currently holds a
// service.
bool isSet(const std::string& name)
{
    const auto set = platform::hooksSet();
    return std::find(set.begin(), set.end(), name) != set.end();
}

TEST(ScopedHook, InstallsForItsLifetimeAndRestoresThePrevious)
{
    // A new hook holds nothing until a ScopedHook installs into it; its name is what hooksSet and
    // leftoverHooks report.
    platform::Hook<Service> hook{"test service"};
    Service first{1};
    Service second{2};
    EXPECT_EQ(hook.get(), nullptr);
    EXPECT_FALSE(isSet("test service"));
    {
        // Each ScopedHook remembers what the hook held and puts it back when destroyed, so nested
        // installers unwind in reverse order.
        const platform::ScopedHook<Service> outer(hook, &first);
        EXPECT_EQ(hook.get(), &first);
        EXPECT_TRUE(isSet("test service"));
        {
            const platform::ScopedHook<Service> inner(hook, &second);
            EXPECT_EQ(hook.get(), &second);
        }
        EXPECT_EQ(hook.get(), &first) << "the inner installer puts the outer one's service back";
        {
            // Installing nothing takes the service away for a while.
            const platform::ScopedHook<Service> none(hook, nullptr);
            EXPECT_EQ(hook.get(), nullptr);
            // A hook holding null is not listed as set, even inside an installer.
            EXPECT_FALSE(isSet("test service"));
        }
        EXPECT_EQ(hook.get(), &first);
        EXPECT_TRUE(isSet("test service"));
    }
    EXPECT_EQ(hook.get(), nullptr);
    EXPECT_FALSE(isSet("test service"));
}

TEST(ScopedHook, PlatformInstallersRestoreThePrevious)
{
    // Empty libraries are enough, since only their identity is compared.
    const auto library = platform::ResourceLibrary::fromEntries({});
    const auto other = platform::ResourceLibrary::fromEntries({});
    // The test depends on no library being current at its start.
    ASSERT_EQ(platform::currentResourceLibrary(), nullptr);
    {
        const platform::ScopedResourceLibrary outer(library.get());
        {
            const platform::ScopedResourceLibrary inner(other.get());
            EXPECT_EQ(platform::currentResourceLibrary(), other.get());
        }
        EXPECT_EQ(platform::currentResourceLibrary(), library.get());
    }
    EXPECT_EQ(platform::currentResourceLibrary(), nullptr);

    platform::ConsoleMessageService console;
    {
        // PlatformHooks installs a message service and a resource library together and restores
        // both at its end.
        const platform::PlatformHooks wired({&console, library.get()});
        EXPECT_EQ(&platform::messageService(), &console);
        EXPECT_EQ(platform::currentResourceLibrary(), library.get());
    }
    // Afterwards the scripted service of the test main is back, not a console.
    EXPECT_EQ(&platform::messageService(), &testing_support::messages());
    EXPECT_EQ(platform::currentResourceLibrary(), nullptr);
}

TEST(ResourceLibraryHandle, NamesOnlyTheCurrentLibrary)
{
    // 0 stands for no library, in both directions.
    EXPECT_EQ(platform::currentResourceLibraryHandle(), 0u) << "no library, no handle";
    EXPECT_EQ(platform::resourceLibraryFromHandle(0), nullptr);

    const auto library = platform::ResourceLibrary::fromEntries({});
    const auto other = platform::ResourceLibrary::fromEntries({});
    std::uint32_t handle = 0;
    {
        const platform::ScopedResourceLibrary current(library.get());
        handle = platform::currentResourceLibraryHandle();
        EXPECT_NE(handle, 0u);
        EXPECT_EQ(platform::currentResourceLibraryHandle(), handle) << "a library keeps its number";
        EXPECT_EQ(platform::resourceLibraryFromHandle(handle), library.get());
        // A number that was never handed out resolves to nothing.
        EXPECT_EQ(platform::resourceLibraryFromHandle(handle + 1000), nullptr);
        {
            const platform::ScopedResourceLibrary inner(other.get());
            EXPECT_NE(platform::currentResourceLibraryHandle(), handle);
            // A handle resolves only while its library is current; once the outer library is
            // current again, the same number works again.
            EXPECT_EQ(platform::resourceLibraryFromHandle(handle), nullptr)
                << "a library no longer current is not handed out";
        }
        EXPECT_EQ(platform::resourceLibraryFromHandle(handle), library.get());
    }
    EXPECT_EQ(platform::resourceLibraryFromHandle(handle), nullptr);
}

// The check that the test main runs after every test.
TEST(LeftoverHooks, NamesWhatATestLeavesSet)
{
    // leftoverHooks names every hook set at this moment apart from the scripted message service of
    // the test main.
    EXPECT_TRUE(testing_support::leftoverHooks().empty()) << "a clean test leaves nothing";

    platform::Hook<Service> hook{"test service"};
    Service service;
    {
        const platform::ScopedHook<Service> installed(hook, &service);
        EXPECT_THAT(testing_support::leftoverHooks(), Contains("test service"));
    }
    EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains("test service")));

    // A singleton reports by name, without a hook object.
    platform::noteHookState("test singleton", true);
    EXPECT_THAT(testing_support::leftoverHooks(), Contains("test singleton"));
    platform::noteHookState("test singleton", false);
    EXPECT_TRUE(testing_support::leftoverHooks().empty());

    const auto library = platform::ResourceLibrary::fromEntries({});
    // Set by hand rather than through an installer, so the call with nullptr is what clears it.
    platform::setCurrentResourceLibrary(library.get());
    EXPECT_THAT(testing_support::leftoverHooks(), Contains("current resource library"));
    platform::setCurrentResourceLibrary(nullptr);
    EXPECT_TRUE(testing_support::leftoverHooks().empty());
}

TEST(LeftoverHooks, TheScriptedServiceIsExemptButNoOtherService)
{
    ASSERT_EQ(&platform::messageService(), &testing_support::messages());
    EXPECT_TRUE(testing_support::leftoverHooks().empty()) << "the test main's scripted service stays";

    platform::ConsoleMessageService console;
    {
        const platform::ScopedMessageService installed(&console);
        // Any other service counts as a leftover, under the single name message service.
        EXPECT_EQ(testing_support::leftoverHooks(), std::vector<std::string>{"message service"});
    }
    {
        const platform::ScopedMessageService none(nullptr);
        EXPECT_EQ(testing_support::leftoverHooks(), std::vector<std::string>{"message service"})
            << "taking the scripted service away is reported too";
    }
    EXPECT_TRUE(testing_support::leftoverHooks().empty());
}

} // namespace

} // namespace hooks_test
