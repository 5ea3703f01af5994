// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/hooks.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "shared/values/KVXString.h"
#include "shared/values/ResManager.h"
#include "shared/values/ZahlLesen.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// The language library that the build puts into the program folder, opened
// once for the whole test program (reading its section costs more than a test
// should). It is only made current by ShippedTexts, for one test at a time.
inline const platform::ResourceLibrary& shippedLanguageLibrary()
{
    static const std::unique_ptr<platform::ResourceLibrary> library =
        platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
    if (!library)
        throw std::runtime_error("muldrexrespol.so is missing from " + platform::programFolder().string());
    return *library;
}

// The Polish text table of the shipped language library, as the program loads
// it at start-up, for as long as the object lives: the library is current and
// its table (resource 2319) loaded. Afterwards the table is empty again and
// the previous library current.
class ShippedTexts
{
public:
    static constexpr unsigned int kPolnisch = 2319;

    ShippedTexts() : m_library(&shippedLanguageLibrary()) { CResManager::setLang(kPolnisch); }
    ~ShippedTexts() { CResManager::freeRes(); }
    ShippedTexts(const ShippedTexts&) = delete;
    ShippedTexts& operator=(const ShippedTexts&) = delete;

    const platform::ResourceLibrary& library() const { return shippedLanguageLibrary(); }

private:
    platform::ScopedResourceLibrary m_library;
};

// The edition's heat-pump model list as the start-up reads it from the
// current resource library's string table: entry 7200 the first id, 7430 the
// last, the names of the ids between that exist.
inline std::vector<std::u16string> modellListe()
{
    CKVXString erste;
    CKVXString letzte;
    if (!erste.LoadStringMFC(7200) || !letzte.LoadStringMFC(7430))
        return {};
    const std::uint32_t von = LeseUInt(erste.m_str).wert;
    const std::uint32_t bis = LeseUInt(letzte.m_str).wert;
    std::vector<std::u16string> namen;
    for (std::uint32_t id = von; id > 0 && id <= bis; ++id) {
        CKVXString name;
        if (name.LoadStringMFC(id))
            namen.push_back(name.m_str);
    }
    return namen;
}

} // namespace testing_support
