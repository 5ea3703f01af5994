// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class Window;
}

// The texts of the months' names, January first.
inline constexpr std::array<unsigned int, 12> kTexteMonatsnamen = {3592, 3593, 3654, 3655, 3827, 3828,
                                                                   3882, 3883, 3884, 3885, 3907, 3908};

// The component kinds of the program: one numbering for the creation of new
// entries, the library rule and the component registry.
enum TKomponentenArt : unsigned int
{
    kaHaus = 0,
    kaWPumpe = 1,
    kaWQuelle = 2,
    kaTarif = 3,
    kaBodenort = 4,
    kaKlimaort = 5,
    kaWetterort = 6,
    kaProjekt = 7,
    kaBodenart = 8,
    kaSolarAnlage = 9,
    kaSolarKollektor = 10,
    kaSonnenort = 11,
    kaKuehlAnlage = 12,
    kaAbluftAnlage = 13,
    kaPvAnlage = 16,
};

// The display texts loaded once at start-up; text 3303 and the user exception
// when one of them is empty.
void InitGlobaleTexte();
const CKVXString& GetKeinOrtText();
const CKVXString& GetStdBodenOrt();
const CKVXString& GetStdWetterOrt();
const CKVXString& GetStdKlimaOrt();
const CKVXString& GetStdSonnenOrt();
const CKVXString& GetRohrMaterialKupfer();
const CKVXString& GetRohrMaterialPE();
const CKVXString& GetNichtZutreffendText();
const CKVXString& GetStrichText();

// True when a location is chosen: a name that is not empty and is not the
// "no location" text (compared exactly).
bool IstOrtGewaehlt(const CKVXString& ort);
void SetKeinOrtText(CKVXString& text);
// Adds a new named entry of a component kind, asking for the name when it is
// empty. True when the entry was created; otherwise the name is the kind's text.
bool AddNeuesObjekt(unsigned int art, CKVXString& name);
// The same with the question the name dialog asks in place of "Podaj nazwę
// (<kind>):", for a caller that knows more of the new entry (the copy of a
// project names the project it copies).
bool AddNeuesObjekt(unsigned int art, CKVXString& name, const CKVXString& prompt);
// Why a name that the user gives a new entry may not be taken: it holds the
// library marker (text 3621) somewhere, in any letter case. The program would
// take such an entry for one of the library's: shown protected, its values
// stored as the library's are, and never offered for deletion. The message
// names the marker as the name holds it; nothing for a name without the
// marker, or while the program edits the library itself.
std::optional<CKVXString> BiboKennungsFehler(const CKVXString& name);
// True when the component may be changed (library components only in the
// library-edit mode, or as part of a changeable project).
bool ChangeBiboKomponente(unsigned int art, const CKVXString& name);
bool DateiExistiert(const CKVXString& path);
// Cuts the folder off a path.
void GetDateiNameOhnePfad(CKVXString& path);
// The chosen folder, empty when none.
CKVXString WaehleOrdner(platform::Window* parent, const CKVXString& startFolder, const CKVXString& title);
// The path shortened to fit the window's width.
CKVXString CompactPathToWnd(const CKVXString& path, platform::Window* window);
CKVXString GetDateiVersionString(const CKVXString& path);
// The language id of the first file matching folder + pattern, by the last
// three letters of its title; 0 for none.
std::uint16_t GetSprachIDAusDatei(const CKVXString& folder, const CKVXString& pattern);
void GetKlimaLaender(CKVXStringArray& names, std::vector<std::uint32_t>& ids, CKVXStringArray& codes);
unsigned int GetSpTyp(unsigned int speicherArt);
bool IstHybridWP(const CKVXString& name);
