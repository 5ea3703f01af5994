// SPDX-License-Identifier: GPL-3.0-or-later
// A plug-in posts its messages to the program's main window through the shared
// library: the functions are exported, and the plug-in's calls reach the one
// registry of the process that the program's window is attached to.
#include "platform/os/paths.h"
#include "platform/os/window_messages.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string_view>
#include <vector>

namespace window_messages_export_test {

namespace {

class Receiver : public platform::MessageReceiver
{
public:
    void receive(unsigned int message, platform::MessageWParam wParam,
                 platform::MessageLParam lParam) override
    {
        received.push_back({message, wParam, lParam});
    }
    struct Message
    {
        unsigned int number;
        platform::MessageWParam wParam;
        platform::MessageLParam lParam;
    };
    std::vector<Message> received;
};

TEST(WindowMessageExports, APluginRegistersTheSameNumberAndPostsToTheProgramsWindow)
{
    const auto file = platform::programFolder() / "libmuldrexglob.so";
    void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Register = unsigned int (*)(std::u16string_view);
    using Post =
        bool (*)(platform::WindowHandle, unsigned int, platform::MessageWParam, platform::MessageLParam);
    // platform::registerWindowMessage(std::u16string_view) and
    // platform::postWindowMessage(unsigned long, unsigned int, unsigned long, long)
    auto* registerMessage = reinterpret_cast<Register>(
        dlsym(lib, "_ZN8platform21registerWindowMessageESt17basic_string_viewIDsSt11char_traitsIDsEE"));
    auto* post = reinterpret_cast<Post>(dlsym(lib, "_ZN8platform17postWindowMessageEmjml"));
    ASSERT_NE(registerMessage, nullptr) << "registerWindowMessage is not exported";
    ASSERT_NE(post, nullptr) << "postWindowMessage is not exported";

    Receiver window;
    const platform::WindowHandle handle = platform::reserveWindowHandle();
    ASSERT_TRUE(platform::attachMessageReceiver(handle, &window));
    const unsigned int number = platform::registerWindowMessage(u"WindowMessageExports.Report");
    EXPECT_EQ(registerMessage(u"WindowMessageExports.Report"), number);
    EXPECT_TRUE(post(handle, number, 0, 10));
    platform::releaseWindowHandle(handle);
    EXPECT_FALSE(post(handle, number, 0, 11));

    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].number, number);
    EXPECT_EQ(window.received[0].wParam, 0u);
    EXPECT_EQ(window.received[0].lParam, 10);
    dlclose(lib);
}

} // namespace

} // namespace window_messages_export_test
