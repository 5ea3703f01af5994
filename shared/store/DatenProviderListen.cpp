// SPDX-License-Identifier: GPL-3.0-or-later
// The master-data lists of the data provider: the names of a list from the two
// data files, narrowed to shown places, a country, a first digit or a postcode.
#include "shared/store/DatenProvider.h"

#include "platform/os/format.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <exception>

namespace {

// The display flag of each place list; other lists have none.
bool anzeigeID(TOrbentaListID id, TOrbentaDatenID& flag)
{
    switch (id) {
    case lidKlimaorte:
        flag = idKlimaortAnzeige;
        return true;
    case lidBodenorte:
        flag = idBodenortAnzeige;
        return true;
    case lidWetterorte:
        flag = idWetterortAnzeige;
        return true;
    case lidSonnenorte:
        flag = idSonnenortAnzeige;
        return true;
    default:
        return false;
    }
}

bool istOrtsListe(TOrbentaListID id)
{
    TOrbentaDatenID unused{};
    return anzeigeID(id, unused);
}

// The country code as place names carry it. The form is that of text 5354,
// "(%s)", fixed here as in IGlobal::getLandVonOrt so that a missing text table
// cannot turn every place into a foreign one.
std::u16string klammerKuerzel(const CKVXString& code)
{
    return platform::format(u"(%s)", code.m_str);
}

// A postcode as it is compared: Polish postcodes are written with a dash
// after the second digit (32-020), which the comparison leaves out, so that a
// place named with its postcode is found by it typed either way.
std::u16string ohneTrennstrich(std::u16string_view postcode)
{
    std::u16string ziffern;
    for (const char16_t c : postcode)
        if (c != u'-')
            ziffern.push_back(c);
    return ziffern;
}

} // namespace

void CKVXdatenProvider::getListe(CKVXStringArray& out, TOrbentaListID id, int withLibrary,
                                 const CKVXStringArray* allowed, int displayOnly) const
{
    try {
        out.RemoveAll();
        CKVXStringArray userDatabase;
        CKVXStringArray both;
        IGlobal::GetStringListe(id, userDatabase, both, allowed);
        out = withLibrary != 0 ? both : userDatabase;

        TOrbentaDatenID flag{};
        if (displayOnly != 0 && anzeigeID(id, flag)) {
            CKVXStringArray shown;
            for (const auto& name : out.items()) {
                const CKVXString place{std::u16string_view(name)};
                if (getWert(place, flag).GetBoolVal())
                    shown.Add(place);
            }
            out = shown;
        }
    } catch (const std::exception&) {
        ThrowFehlerMeldung2(3112, 3412);
    }
}

void CKVXdatenProvider::getListe(CKVXStringArray& out, TOrbentaListID id, const CKVXString& country,
                                 int digit, int withLibrary, const CKVXStringArray* allowed,
                                 int displayOnly) const
{
    getListe(out, id, withLibrary, allowed, displayOnly);
    if (!istOrtsListe(id))
        return;

    if (!(country == kstrAlle)) {
        CKVXStringArray codes;
        if (country == kstrSonst) {
            CKVXStringArray names;
            std::vector<std::uint32_t> ids;
            getKlimaLaender(names, ids, codes, nullptr);
        }
        const std::u16string marked = klammerKuerzel(country);
        for (int i = out.GetUpperBound(); i >= 0; --i) {
            const CKVXString place = out.GetAt(i);
            const bool keep = country == kstrSonst ? IGlobal::getLandVonOrt(place, codes) < 0
                                                   : place.m_str.find(marked) != std::u16string::npos;
            if (!keep)
                out.RemoveAt(i);
        }
    }

    if (digit >= 0 && digit <= 9) {
        for (int i = out.GetUpperBound(); i >= 0; --i) {
            if (ErsteZiffer(out.GetAt(i)) != digit)
                out.RemoveAt(i);
        }
    }
}

void CKVXdatenProvider::getListe(CKVXStringArray& out, TOrbentaListID id, const CKVXString& country,
                                 const CKVXString& postcode, int withLibrary, const CKVXStringArray* allowed,
                                 int displayOnly) const
{
    // The first character alone decides the digit filter; a letter gives 0, as
    // the C library reads a text without digits.
    const int digit =
        postcode.m_str.empty() ? 10 : LeseInt(std::u16string_view(postcode.m_str).substr(0, 1)).wert;
    getListe(out, id, country, digit, withLibrary, allowed, displayOnly);
    if (postcode.m_str.empty())
        return;

    const std::u16string wanted = ohneTrennstrich(postcode.m_str);
    for (int i = out.GetUpperBound(); i >= 0; --i) {
        CKVXString placeCode;
        const bool found = getPLZvonOrt(out.GetAt(i), placeCode);
        placeCode.m_str = ohneTrennstrich(placeCode.m_str);
        bool keep = found && placeCode.m_str.size() > 3;
        if (keep && !wanted.empty() && !placeCode.m_str.starts_with(wanted)) {
            // Master data may cover a range with "x" for trailing digits (12xxx):
            // widen the wanted code one place at a time from its end.
            keep = false;
            std::u16string widened = wanted;
            for (std::size_t pos = widened.size(); pos-- > 1 && !keep;) {
                widened[pos] = u'x';
                keep = placeCode.m_str.starts_with(widened);
            }
        }
        if (!keep)
            out.RemoveAt(i);
    }
}

void CKVXdatenProvider::addToListe(TOrbentaListID id, const CKVXString& name) const
{
    XAssert(!name.m_str.empty());
    CKVXString section;
    CKVXString prefix;
    CKVXString useKey;
    GetSectionAndKeys(id, section, prefix, useKey);
    IGlobal::AddValueToSection(section, prefix, name, 1);
}

void CKVXdatenProvider::getKlimaLaender(CKVXStringArray& names, std::vector<std::uint32_t>& ids,
                                        CKVXStringArray& codes, const CKVXStringArray* allowed) const
{
    names.RemoveAll();
    ids.clear();
    codes.RemoveAll();
    CKVXStringArray entries;
    getListe(entries, lidLaender, 1, allowed, 1);
    for (const auto& entry : entries.items()) {
        std::uint32_t id = 0;
        CKVXString name;
        CKVXString code;
        ZerlegeLandEintrag(CKVXString(std::u16string_view(entry)), id, name, code);
        ids.push_back(id);
        codes.Add(code);
        names.Add(name);
    }
}
