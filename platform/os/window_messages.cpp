// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/window_messages.h"

#include "platform/os/hooks.h"

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

struct Registry
{
    std::mutex lock;
    std::unordered_map<std::u16string, unsigned int> names;
    unsigned int nextMessage = kFirstRegisteredMessage;
    // Every reserved handle, with its receiver or null.
    std::map<WindowHandle, MessageReceiver*> windows;
    WindowHandle nextHandle = 1;
    // How many handles have a receiver: one left attached is a window that
    // outlives what created it, which the tests' check after each test finds.
    int attached = 0;

    void countAttached(int change)
    {
        attached += change;
        noteHookState("window message receiver", attached > 0);
    }
};

// Created on first use and never destroyed: a plug-in's thread may still
// post while the process ends, and finds the registry in place.
Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
}

} // namespace

MessageReceiver::~MessageReceiver() = default;

unsigned int registerWindowMessage(std::u16string_view name)
{
    if (name.empty())
        return 0;
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const auto found = r.names.find(std::u16string(name));
    if (found != r.names.end())
        return found->second;
    if (r.nextMessage > kLastRegisteredMessage)
        return 0;
    const unsigned int number = r.nextMessage++;
    r.names.emplace(std::u16string(name), number);
    return number;
}

WindowHandle reserveWindowHandle()
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const WindowHandle handle = r.nextHandle++;
    r.windows.emplace(handle, nullptr);
    return handle;
}

bool attachMessageReceiver(WindowHandle handle, MessageReceiver* receiver)
{
    if (!receiver)
        return false;
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const auto found = r.windows.find(handle);
    if (found == r.windows.end() || found->second)
        return false;
    found->second = receiver;
    r.countAttached(1);
    return true;
}

void detachMessageReceiver(WindowHandle handle, MessageReceiver* receiver)
{
    Registry& r = registry();
    // A post in progress holds the lock while it calls the receiver: once the
    // lock is ours, no call into the receiver is running or can start.
    const std::lock_guard guard(r.lock);
    const auto found = r.windows.find(handle);
    if (found != r.windows.end() && found->second == receiver) {
        found->second = nullptr;
        r.countAttached(-1);
    }
}

void releaseWindowHandle(WindowHandle handle)
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const auto found = r.windows.find(handle);
    if (found == r.windows.end())
        return;
    if (found->second)
        r.countAttached(-1);
    r.windows.erase(found);
}

bool postWindowMessage(WindowHandle handle, unsigned int message, MessageWParam wParam, MessageLParam lParam)
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const auto found = r.windows.find(handle);
    if (found == r.windows.end() || !found->second)
        return false;
    found->second->receive(message, wParam, lParam);
    return true;
}

} // namespace platform
