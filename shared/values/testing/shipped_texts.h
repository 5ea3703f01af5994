// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/hooks.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "shared/values/ResManager.h"

#include <memory>
#include <stdexcept>
#include <string>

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

} // namespace testing_support
