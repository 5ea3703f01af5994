// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NamenImText.h"

#include <string_view>

namespace {

// The small letter of a capital of the Polish alphabet (the data files' case
// rule leaves the Polish capitals as they are, so it is of no use here).
char16_t KleinPolnisch(char16_t c)
{
    switch (c) {
    case u'Ą':
        return u'ą';
    case u'Ć':
        return u'ć';
    case u'Ę':
        return u'ę';
    case u'Ł':
        return u'ł';
    case u'Ń':
        return u'ń';
    case u'Ó':
        return u'ó';
    case u'Ś':
        return u'ś';
    case u'Ź':
        return u'ź';
    case u'Ż':
        return u'ż';
    default:
        return KleinBuchstabe(c);
    }
}

bool IstGross(char16_t c)
{
    return KleinPolnisch(c) != c;
}

// The name starting at pos, its first letter made small unless an
// abbreviation starts there.
void KleinAm(std::u16string& text, std::size_t pos)
{
    if (pos >= text.size())
        return;
    if (pos + 1 < text.size() && IstGross(text[pos + 1]))
        return;
    text[pos] = KleinPolnisch(text[pos]);
}

} // namespace

CKVXString NameImText(const CKVXString& name)
{
    CKVXString text(name);
    KleinAm(text.m_str, 0);
    return text;
}

CKVXString NamenImText(const CKVXString& liste)
{
    constexpr std::u16string_view kTrenner = u", ";
    CKVXString text(liste);
    KleinAm(text.m_str, 0);
    for (std::size_t pos = text.m_str.find(kTrenner); pos != std::u16string::npos;
         pos = text.m_str.find(kTrenner, pos + kTrenner.size()))
        KleinAm(text.m_str, pos + kTrenner.size());
    return text;
}
