// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shipped library database from the source tables:
//     muldrex-bibgen <source folder> <library file> <language library>
// The language library gives the text table (the library marker and the
// store's messages), as at the program's start.
#include "data/tools/BibSchreiber.h"

#include "model/KVXdatenProvider2.h"
#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/values/ResManager.h"

#include <iostream>
#include <memory>

namespace {

// The Polish text table of the language library.
constexpr unsigned int kTextTabelle = 2319;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: muldrex-bibgen <source folder> <library file> <language library>\n";
        return 2;
    }
    const auto sprache = platform::ResourceLibrary::open(argv[3]);
    if (!sprache) {
        std::cerr << "error: cannot open the language library " << argv[3] << "\n";
        return 1;
    }
    platform::ScopedResourceLibrary aktuell(sprache.get());
    CResManager::setLang(kTextTabelle);
    int ergebnis = 1;
    if (CKVXglobApp::get().Init(sprache.get(), nullptr, 0, 1, 0, 1, 0, 0, 1) == 1)
        ergebnis = bibgen::Generiere(argv[1], argv[2]);
    CKVXdatenProvider2::remove();
    CKVXdatenProvider::remove();
    CKVXglobApp::get().reset();
    CResManager::freeRes();
    return ergebnis;
}
