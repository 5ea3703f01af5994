// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GallivorKlimadaten.h"

#include "core/Anwendung.h"
#include "model/KomponentenHilfen.h"
#include "shared/values/ZahlLesen.h"

#include <fstream>
#include <string>

namespace {

// Days per month without a leap day. Twenty-four times their sum gives the 8760 lines that are
// read.
constexpr unsigned int kTageProMonat[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char16_t* kKlimaOrdner = u"gallivorklima/";

} // namespace

CGallivorKlimadaten::CGallivorKlimadaten() = default;

CGallivorKlimadaten::~CGallivorKlimadaten() = default;

bool CGallivorKlimadaten::LadeStundenwerte(const CKVXString& dateiName)
{
    // The file is looked for under the program path, followed by the folder and then the given
    // name.
    const CKVXString pfad = GetProgrammPfad() + CKVXString(kKlimaOrdner) + dateiName;
    return LadeDatei(std::filesystem::path(pfad.m_str));
}

bool CGallivorKlimadaten::LadeDatei(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::in);
    if (!datei.is_open())
        return false;
    std::string zeile;
    // Lines are read in month order. Each month fills only its first 24 × days slots, so February
    // uses 672 of its 744.
    for (std::size_t monat = 0; monat < m_fWerte.size(); ++monat) {
        const unsigned int stunden = kTageProMonat[monat] * 24;
        for (unsigned int stunde = 0; stunde < stunden; ++stunde) {
            if (!std::getline(datei, zeile))
                return false;
            // A line that LeseFloat cannot read stores 0, and the load goes on.
            m_fWerte[monat][stunde] = LeseFloat(zeile).oder(0.0f);
        }
    }
    return true;
}

float CGallivorKlimadaten::GetStundenwert(unsigned int monat, unsigned int stunde) const
{
    // Hours past the end of a short month, but inside its block, give the 0 the array starts with.
    if (monat > 11 || stunde >= kStundenProBlock)
        return 0.0f;
    return m_fWerte[monat][stunde];
}
