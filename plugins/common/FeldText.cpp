// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/common/FeldText.h"

#include "shared/values/ZahlLesen.h"

#include <cmath>
#include <limits>

namespace feldtext {

CKVXString Feld(const CKVXString& text, long n)
{
    std::u16string_view rest = text.m_str;
    std::u16string_view feld;
    if (n < 1)
        throw CFeldFehlt{n, CKVXString(rest)};
    for (long i = 0; i < n; ++i) {
        const std::size_t pos = rest.find(kTrenner);
        if (pos == std::u16string_view::npos)
            throw CFeldFehlt{n, CKVXString(rest)};
        feld = rest.substr(0, pos);
        rest = rest.substr(pos + kTrenner.size());
    }
    return CKVXString(feld);
}

bool AlsFloat(const CKVXString& feld, float& wert)
{
    const auto gelesen = LeseFloat(feld.m_str);
    wert = gelesen.wert;
    return gelesen.imBereich;
}

bool AlsULong(const CKVXString& feld, unsigned long& wert)
{
    const auto gelesen = LeseUInt(feld.m_str);
    wert = gelesen.wert;
    return gelesen.imBereich;
}

float FeldFloat(const CKVXString& text, long n)
{
    float wert = 0.0f;
    if (!AlsFloat(Feld(text, n), wert))
        throw CFeldFehlt{n, text};
    return wert;
}

unsigned long FeldULong(const CKVXString& text, long n)
{
    unsigned long wert = 0;
    if (!AlsULong(Feld(text, n), wert))
        throw CFeldFehlt{n, text};
    return wert;
}

long FeldLong(const CKVXString& text, long n)
{
    const auto gelesen = LeseInt(Feld(text, n).m_str);
    if (!gelesen.imBereich)
        throw CFeldFehlt{n, text};
    return gelesen.wert;
}

bool SchneideFeld(CKVXString& text, CKVXString& feld, std::u16string_view trenner)
{
    if (trenner.empty())
        return false;
    const std::size_t pos = text.m_str.find(trenner);
    if (pos == std::u16string::npos)
        return false;
    feld.m_str = text.m_str.substr(0, pos);
    text.m_str.erase(0, pos + trenner.size());
    return true;
}

void Anhaengen(CKVXString& text, std::u16string_view feld)
{
    text.m_str.append(feld);
    text.m_str.append(kTrenner);
}

void AnhaengenFloat(CKVXString& text, float wert, const CKVXString& format)
{
    CKVXString feld;
    feld.Format(format.m_str.c_str(), static_cast<double>(wert));
    Anhaengen(text, feld.m_str);
}

void AnhaengenULong(CKVXString& text, unsigned long wert)
{
    CKVXString feld;
    feld.Format(u"%lu", wert);
    Anhaengen(text, feld.m_str);
}

void AnhaengenInt(CKVXString& text, int wert)
{
    CKVXString feld;
    feld.Format(u"%i", wert);
    Anhaengen(text, feld.m_str);
}

bool IstFeldTauglich(std::u16string_view feld)
{
    // A text ending in "§" still reads back; it is refused all the same, so
    // that the rule for names stays one that a user can be told.
    if (!feld.empty() && feld.back() == kTrenner.front())
        return false;
    std::u16string probe(feld);
    probe.append(kTrenner);
    return probe.find(kTrenner) == feld.size();
}

} // namespace feldtext
