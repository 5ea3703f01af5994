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

namespace {

// The text from field n on: what the n - 1 cuts before it leave.
CKVXString AbFeld(const CKVXString& text, long n)
{
    std::u16string_view rest = text.m_str;
    for (long i = 1; i < n; ++i) {
        const std::size_t pos = rest.find(kTrenner);
        if (pos == std::u16string_view::npos)
            break;
        rest.remove_prefix(pos + kTrenner.size());
    }
    return CKVXString(rest);
}

template <typename Zahl>
Zahl NurZahl(const CKVXString& text, long n, GeleseneZahl<Zahl> (*lese)(std::u16string_view))
{
    const CKVXString feld = Feld(text, n);
    const GeleseneZahl<Zahl> zahl = lese(feld.m_str);
    if (!zahl.istGanzerText(feld.m_str))
        throw CFeldFehlt{n, AbFeld(text, n)};
    return zahl.wert;
}

} // namespace

float FeldNurFloat(const CKVXString& text, long n)
{
    return NurZahl<float>(text, n, &LeseFloat);
}

unsigned long FeldNurULong(const CKVXString& text, long n, unsigned long max)
{
    const unsigned long wert = NurZahl<std::uint32_t>(text, n, &LeseUInt);
    if (wert > max)
        throw CFeldFehlt{n, AbFeld(text, n)};
    return wert;
}

long FeldNurLong(const CKVXString& text, long n)
{
    return NurZahl<std::int32_t>(text, n, &LeseInt);
}

bool IstNurULong(const CKVXString& feld, unsigned long max, unsigned long& wert)
{
    const auto zahl = LeseUInt(feld.m_str);
    wert = zahl.wert;
    return zahl.istGanzerText(feld.m_str) && wert <= max;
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
        throw CFeldFehlt{n, AbFeld(text, n)};
    return wert;
}

unsigned long FeldULong(const CKVXString& text, long n)
{
    unsigned long wert = 0;
    if (!AlsULong(Feld(text, n), wert))
        throw CFeldFehlt{n, AbFeld(text, n)};
    return wert;
}

long FeldLong(const CKVXString& text, long n)
{
    const auto gelesen = LeseInt(Feld(text, n).m_str);
    if (!gelesen.imBereich)
        throw CFeldFehlt{n, AbFeld(text, n)};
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

} // namespace feldtext
