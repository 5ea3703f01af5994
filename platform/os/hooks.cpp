// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/hooks.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct Registry
{
    std::mutex lock;
    std::map<std::string, bool, std::less<>> states;
};

Registry& registry()
{
    static Registry r;
    return r;
}

Hook<const ResourceLibrary> g_currentLibrary{"current resource library"};

} // namespace

void noteHookState(std::string_view name, bool set)
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const auto it = r.states.find(name);
    if (it != r.states.end())
        it->second = set;
    else
        r.states.emplace(std::string(name), set);
}

std::vector<std::string> hooksSet()
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    std::vector<std::string> names;
    for (const auto& [name, set] : r.states)
        if (set)
            names.push_back(name);
    return names;
}

void setCurrentResourceLibrary(const ResourceLibrary* library)
{
    g_currentLibrary.exchange(library);
}

const ResourceLibrary* currentResourceLibrary()
{
    return g_currentLibrary.get();
}

ScopedResourceLibrary::ScopedResourceLibrary(const ResourceLibrary* library)
    : ScopedHook(g_currentLibrary, library)
{}

PlatformHooks::PlatformHooks(const PlatformWiring& wiring)
    : m_messages(wiring.messages), m_resources(wiring.resources)
{}

} // namespace platform
