// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KVXcompManager.h"

#include "core/Fehler.h"
#include "shared/store/DatenProvider.h"

#include <array>

namespace {

// Each entry pairs a component kind with its master-data list.
struct ArtListe
{
    unsigned int art;
    TOrbentaListID liste;
};

// Kinds 14, 15 and any above 16 have no entry, so GetListe answers false for them.
constexpr std::array<ArtListe, 15> kArtListen = {{
    {0, lidHaeuser},
    {1, lidWPumpen},
    {2, lidWQuellen},
    {3, lidTarife},
    {4, lidBodenorte},
    {5, lidKlimaorte},
    {6, lidWetterorte},
    {7, lidProjekte},
    {8, lidBodenArten},
    {9, lidSolarAnlagen},
    {10, lidSolarKollektoren},
    {11, lidSonnenorte},
    {12, lidKuehlAnlagen},
    {13, lidAbluftAnlagen},
    {16, lidPvAnlagen},
}};

} // namespace

CKVXcompManager::CKVXcompManager() = default;

CKVXcompManager::~CKVXcompManager() = default;

// A linear search; liste is left unchanged when no entry matches.
bool CKVXcompManager::GetListe(unsigned int komponentenArt, TOrbentaListID& liste)
{
    for (const ArtListe& eintrag : kArtListen) {
        if (eintrag.art == komponentenArt) {
            liste = eintrag.liste;
            return true;
        }
    }
    return false;
}

void CKVXcompManager::add(unsigned int komponentenArt, const CKVXString& name)
{
    // The start value is never used, because an unknown kind raises before the list is used.
    TOrbentaListID liste = lidProjekte;
    if (!GetListe(komponentenArt, liste))
        ThrowFehler(3162, u"CKVXcompManager::add()");
    CKVXdatenProvider::get().addToListe(liste, name);
}

// Plain concatenation, with no separator between name and suffix.
CKVXString CKVXcompManager::KomponentenName(const CKVXString& projektName, const CKVXString& suffix)
{
    return projektName + suffix;
}
