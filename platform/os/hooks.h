// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calls that the code below the user interface makes upward, and how the
// program plugs itself in. A lower layer declares a small interface and keeps
// one pointer to it (a hook); the higher layer installs its implementation with
// a scoped installer, which puts the previous one back when it goes. This layer
// has three: the message service, the main window's type (which the user
// interface implements) and the current resource library.
//
// Every hook and every process-wide object that a test could leave behind (the
// data provider, the text table, ...) reports here when it is set and cleared,
// so that the test main can check after each test that nothing was left set,
// without knowing the layers above.

#include "platform/os/export.h"
#include "platform/os/message_service.h"
#include "platform/os/resource_library.h"
#include "platform/os/window.h"

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Notes that the named hook or process-wide object is now set (or cleared).
MULDREXGLOB_API void noteHookState(std::string_view name, bool set);
// The names of everything currently set, sorted.
MULDREXGLOB_API std::vector<std::string> hooksSet();

// One upward hook: a pointer to an implementation the higher layer owns.
// Defined in the file of the layer that calls through it, so that only that
// file's installer can change it.
template <class T> class Hook
{
public:
    explicit constexpr Hook(const char* name) : m_name(name) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    T* get() const { return m_current.load(); }
    const char* name() const { return m_name; }

    // Sets the hook and returns the previous value.
    T* exchange(T* value)
    {
        T* previous = m_current.exchange(value);
        noteHookState(m_name, value != nullptr);
        return previous;
    }

private:
    std::atomic<T*> m_current{nullptr};
    const char* m_name;
};

// Installs an implementation for as long as it lives and then restores the
// previous one, so installers nest and a test cannot leave its fake behind.
template <class T> class ScopedHook
{
public:
    ScopedHook(Hook<T>& hook, T* value) : m_hook(hook), m_previous(hook.exchange(value)) {}
    ~ScopedHook() { m_hook.exchange(m_previous); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Hook<T>& m_hook;
    T* m_previous;
};

// The message service (null: the console) for the installer's lifetime.
class MULDREXGLOB_API ScopedMessageService : public ScopedHook<MessageService>
{
public:
    explicit ScopedMessageService(MessageService* service);
};

// The library in which resources are looked up, for the installer's lifetime.
class MULDREXGLOB_API ScopedResourceLibrary : public ScopedHook<const ResourceLibrary>
{
public:
    explicit ScopedResourceLibrary(const ResourceLibrary* library);
};

// What the program's start-up plugs into this layer.
struct PlatformWiring
{
    MessageService* messages = nullptr;
    const ResourceLibrary* resources = nullptr;
};

// The platform layer's hooks, installed together for the program's run.
class MULDREXGLOB_API PlatformHooks
{
public:
    explicit PlatformHooks(const PlatformWiring& wiring);

private:
    ScopedMessageService m_messages;
    ScopedResourceLibrary m_resources;
};

} // namespace platform
