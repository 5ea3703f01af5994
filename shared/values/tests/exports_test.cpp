// SPDX-License-Identifier: GPL-3.0-or-later
// The shared library's interface as other deliverables bind it: the classes and
// functions are exported by name, everything else stays hidden.
#include "platform/os/paths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(Exports, InterfaceIsVisibleAndInternalsAreHidden)
{
    const auto file = platform::programFolder() / "libmuldrexglob.so";
    void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr) << dlerror();
    const char* exported[] = {
        "_ZN10CKVXString11LoadStringWEj",                           // CKVXString::LoadStringW(unsigned)
        "_ZN10CKVXString6EnCodeERKS_",                              // CKVXString::EnCode
        "_ZNK15CKVXStringArray5GetAtEi",                            // CKVXStringArray::GetAt
        "_ZN11CKVXVariantaSERKS_",                                  // CKVXVariant::operator=
        "_ZNK11CKVXVariant8toStringEj",                             // CKVXVariant::toString
        "_ZN8CKVXwert10setDefaultERK11CKVXVariant",                 // CKVXwert::setDefault
        "_ZNK14CKVXwerteListe3getE15TOrbentaDatenIDb",              // CKVXwerteListe::get
        "_ZN14CKVXwerteListe6getKeyE15TOrbentaDatenID",             // CKVXwerteListe::getKey
        "_ZN14CKVXwertFabrik10createWertE15TOrbentaDatenID",        // CKVXwertFabrik::createWert
        "_ZN11CResManager11getLangTextEt",                          // CResManager::getLangText
        "_ZN11CResManager7setLangEj",                               // CResManager::setLang(unsigned)
        "_Z13NameEnthaltenRK15CKVXStringArrayRK10CKVXString",       // NameEnthalten
        "_Z16OBTcompareNoCaseRK10CKVXStringS1_",                    // OBTcompareNoCase
        "_Z15MakeStringLowerR10CKVXString",                         // MakeStringLower
        "_Z7XAsserti",                                              // XAssert
        "_Z14XAssertOrThrowijPKDs",                                 // XAssertOrThrow
        "_Z13FehlerMeldungjPKDs",                                   // FehlerMeldung
        "_Z16getVersionStringm",                                    // getVersionString
        "_Z9LeseFloatSt17basic_string_viewIDsSt11char_traitsIDsEE", // LeseFloat(u16string_view)
        "_Z8LeseUIntSt17basic_string_viewIcSt11char_traitsIcEE",    // LeseUInt(string_view)
        "kstrFeldTrenner",                                          // header constants: one copy
    };
    for (const char* symbol : exported)
        EXPECT_NE(dlsym(lib, symbol), nullptr) << symbol << " is not exported";
    // Internals of the library are not part of its interface.
    EXPECT_EQ(dlsym(lib, "_Z18findWertDefinitiont"), nullptr);
    dlclose(lib);
}

} // namespace
