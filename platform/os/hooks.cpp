// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/hooks.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

// Maps each reported name to whether it is set now; std::less<> lets find take the string_view
// directly, without building a std::string for each lookup.
struct Registry
{
    std::mutex lock;
    std::map<std::string, bool, std::less<>> states;
};

Registry& registry()
{
    // A function-local static is built on its first use, so a hook changed while another file's
    // static objects are still being built still finds the registry ready.
    static Registry r;
    return r;
}

Hook<const ResourceLibrary> g_currentLibrary{"current resource library"};

} // namespace

void noteHookState(std::string_view name, bool set)
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    // A name keeps its single entry once seen: clearing it stores false rather than erasing it,
    // and hooksSet skips those entries.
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
    // The map is ordered by name, so the names come out sorted without a separate sort.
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

namespace {
// Numbers handed out for resource libraries, by address. A library freed and
// another made at the same address share a number; that is harmless because a
// handle only ever resolves to the library current at the time.
struct ResourceHandles
{
    std::mutex lock;
    std::map<const ResourceLibrary*, std::uint32_t> numbers;
};

ResourceHandles& resourceHandles()
{
    static ResourceHandles handles;
    return handles;
}

std::uint32_t handleOf(const ResourceLibrary* library)
{
    if (!library)
        return 0;
    ResourceHandles& h = resourceHandles();
    const std::lock_guard guard(h.lock);
    // emplace leaves an address already present with its number, and entries are never removed, so
    // numbers run 1, 2, 3, … in order of first sight; 0 is kept for a null library.
    const auto [it, added] = h.numbers.emplace(library, static_cast<std::uint32_t>(h.numbers.size() + 1));
    return it->second;
}
} // namespace

std::uint32_t currentResourceLibraryHandle()
{
    return handleOf(currentResourceLibrary());
}

const ResourceLibrary* resourceLibraryFromHandle(std::uint32_t handle)
{
    const ResourceLibrary* current = currentResourceLibrary();
    if (handle == 0 || !current)
        return nullptr;
    // A handle resolves only to the current library. For example, if library B got 2 earlier and
    // A, now current, has 1, handle 2 gives null.
    return handleOf(current) == handle ? current : nullptr;
}

ScopedResourceLibrary::ScopedResourceLibrary(const ResourceLibrary* library)
    : ScopedHook(g_currentLibrary, library)
{}

PlatformHooks::PlatformHooks(const PlatformWiring& wiring)
    : m_messages(wiring.messages), m_resources(wiring.resources)
{}

} // namespace platform
