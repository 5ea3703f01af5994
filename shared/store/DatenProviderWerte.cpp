// SPDX-License-Identifier: GPL-3.0-or-later
// The master-data values of the data provider (places, soil types, materials,
// antifreeze media, the links of a project and the data texts of collectors
// and modules) and its answers about countries, cooling and solar factors.
#include "shared/store/DatenProvider.h"

#include "platform/os/text.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <string_view>

namespace {

// Where a master-data value lives. A master-data section takes the record name
// plus a suffix as key; otherwise the record's own section holds the key.
struct WertOrt
{
    // The id this row answers for; findeWertOrt returns the first row that carries it.
    TOrbentaDatenID id;
    const CKVXString* section; // null: the section is the record name
    const char16_t* key;       // null: the key is the record name plus suffix
    const CKVXString* suffix;  // with a master-data section: null for the bare name
    bool speicherbar;          // saveWert accepts it
};

// The project's heat source names the combined source whose sub-sources these are.
constexpr auto idProjektKQuelle1 = static_cast<TOrbentaDatenID>(492);
constexpr auto idProjektKQuelle2 = static_cast<TOrbentaDatenID>(493);

// Searches the table front to back. The table is built on the first call, so the returned pointer
// stays valid for the rest of the program. Ids that are not in the table get null, and that
// includes the two project ids above.
const WertOrt* findeWertOrt(TOrbentaDatenID id)
{
    // Every row without a section has a key and every row with a section has none, which is the
    // split sectionUndKey relies on.
    static const WertOrt table[] = {
        {idSonnenStunden, &kstrSonnendaten, nullptr, nullptr, true},
        {iddaten, nullptr, u"daten", nullptr, false},
        {idNAT, &kstrKlimadaten, nullptr, &kstrNat, true},
        {idKlimaTemperaturen, &kstrKlimadaten, nullptr, nullptr, true},
        {idWetterTage, &kstrWetterdaten, nullptr, nullptr, true},
        {idKuehlDaten, &kstrKuehldaten, nullptr, nullptr, true},
        {idWLF, &kstrKlimadaten, nullptr, &kstrWlf, true},
        {idSNK, &kstrKlimadaten, nullptr, &kstrSnk, true},
        {idKuehlMonate, &kstrKuehlmonate, nullptr, nullptr, true},
        {idQuellMediumIdx, nullptr, u"QuellMediumIdx", nullptr, false},
        {idWaermeleitzahl, nullptr, u"Wärmeleitzahl", nullptr, true},
        {idWaermeleitAbs, nullptr, u"WärmeleitAbs", nullptr, false},
        {idSpezWaerme, nullptr, u"SpezWärme", nullptr, true},
        {idDichte, nullptr, u"Dichte", nullptr, true},
        {idFSMKonz, nullptr, u"FSMKonz", nullptr, false},
        {idKQuelle1, nullptr, u"KQuelle1", nullptr, false},
        {idBodenTemperaturen, &kstrBodendaten, nullptr, nullptr, true},
        {idKQuelle2, nullptr, u"KQuelle2", nullptr, false},
        {idHaus, nullptr, u"Haus", nullptr, false},
        {idWQuelle, nullptr, u"WQuelle", nullptr, false},
        {idWPMan, nullptr, u"WPMan", nullptr, false},
        {idKlimaortAnzeige, &kstrKlimadaten, nullptr, &kstrAnz, true},
        {idWetterortAnzeige, &kstrWetterdaten, nullptr, &kstrAnz, true},
        {idBodenortAnzeige, &kstrBodendaten, nullptr, &kstrAnz, true},
        {idSonnenortAnzeige, &kstrSonnendaten, nullptr, &kstrAnz, true},
        {idKlimaWetterort, &kstrKlimadaten, nullptr, &kstrWort, true},
        {idKlimaBodenort, &kstrKlimadaten, nullptr, &kstrBort, true},
        {idKlimaSonnenort, &kstrKlimadaten, nullptr, &kstrSort, true},
        {iddatenpv, nullptr, u"datenpv", nullptr, false},
    };
    for (const WertOrt& ort : table) {
        if (ort.id == id)
            return &ort;
    }
    return nullptr;
}

// Turns a table row and a record name into the section and key that the database is read or
// written under.
void sectionUndKey(const WertOrt& ort, const CKVXString& name, CKVXString& section, CKVXString& key)
{
    if (ort.section) {
        section = *ort.section;
        // For example, idNAT for record R gives section kstrKlimadaten with key R followed by
        // kstrNat, while idKlimaTemperaturen gives the bare key R.
        key = ort.suffix ? name + *ort.suffix : name;
    } else {
        // For example, idDichte for record R reads key "Dichte" inside section R.
        section = name;
        key = CKVXString(ort.key);
    }
}

// The country codes of the ids 1 to 37, in id order.
constexpr std::array<const char16_t*, 37> kLandKuerzel = {
    u"D",  u"CH",  u"A",  u"EST", u"LV",  u"LT", u"FIN", u"I",  u"E",  u"P",  u"GR",  u"NL",  u"H",
    u"SK", u"IRL", u"B",  u"F",   u"DK",  u"S",  u"N",   u"HR", u"PL", u"GB", u"UA",  u"RUS", u"BIH",
    u"BG", u"MK",  u"RO", u"SRB", u"SLO", u"CZ", u"TR",  u"CY", u"L",  u"M",  u"MNE",
};

// Uses the fixed table, not the loaded country list, so every id outside 1 to 37 (0 and 99
// included) gives "XXX".
CKVXString festesKuerzel(std::uint32_t countryId)
{
    if (countryId >= 1 && countryId <= kLandKuerzel.size())
        return CKVXString(kLandKuerzel[countryId - 1]);
    return CKVXString(u"XXX");
}

// The text after the first "#"; the whole text when there is none.
std::u16string nachTrenner(const std::u16string& text)
{
    // Without a separator the whole text comes back, so applying this twice to a text with one "#"
    // yields the text after that "#".
    const auto pos = text.find(kstrWerteTrenner.m_str);
    return pos == std::u16string::npos ? text : text.substr(pos + kstrWerteTrenner.m_str.size());
}

// The reference cooling site: 968 hours above 18 °C at 27.6 °C.
constexpr float kRefKuehlTempC = 27.6f;
constexpr unsigned int kRefKuehlStunden = 968;
constexpr float kKuehlGrenzTempC = 18.0f;
// Temperatures below 22 °C are raised to it, which keeps the divisor tempC minus 18 at 4 K or
// more.
constexpr float kMinKuehlTempC = 22.0f;
// The annual cooling hours at the reference site; getJahresKuehlStunden scales them by the site
// factor.
constexpr float kJahresKuehlStunden = 500.0f;

// Danish cooling data give the solar value relative to this reference.
constexpr float kSolarBezug = 3.05f;

} // namespace

// Finds where the value lives, builds an empty value of the matching type through the factory,
// lets the database fill it and returns a copy.
CKVXwert CKVXdatenProvider::getWert(const CKVXString& name, TOrbentaDatenID id) const
{
    CKVXString section;
    CKVXString key;
    TOrbentaDatenID wertId = id;
    // The two project ids have no table row: their section is the name stored under WQuelle in the
    // record's own section, and the key is KQuelle1 or KQuelle2.
    if (id == idProjektKQuelle1 || id == idProjektKQuelle2) {
        // Recursive read through the WQuelle row, so the record's own section and key "WQuelle"
        // are read first.
        section = getWert(name, idWQuelle).GetStringVal();
        wertId = id == idProjektKQuelle1 ? idKQuelle1 : idKQuelle2;
        key = CKVXString(id == idProjektKQuelle1 ? u"KQuelle1" : u"KQuelle2");
    } else {
        const WertOrt* ort = findeWertOrt(id);
        // Ids without a row throw error 3162 with this function as context, so sectionUndKey never
        // gets a null row.
        if (!ort)
            ThrowFehlerMeldung(3162, u"CKVXdatenProvider::getWert");
        sectionUndKey(*ort, name, section, key);
    }
    // The type comes from wertId, so the project ids are read as KQuelle values. The unique_ptr
    // deletes the factory's object when getWert returns; the caller gets the copy made below.
    std::unique_ptr<CKVXwert> value(&CKVXwertFabrik::createWert(wertId));
    m_KVXdb.readWert(section, key, *value);
    return CKVXwert(*value);
}

void CKVXdatenProvider::saveWert(const CKVXString& name, TOrbentaDatenID id, CKVXwert& value) const
{
    // Unknown ids, the two project ids and rows marked not speicherbar are all refused with 3162
    // before anything is written.
    const WertOrt* ort = findeWertOrt(id);
    if (!ort || !ort->speicherbar)
        ThrowFehlerMeldung(3162, u"CKVXdatenProvider::saveWert");
    CKVXString section;
    CKVXString key;
    sectionUndKey(*ort, name, section, key);
    // A refused write (a library record's new section) saved nothing.
    if (m_KVXdb.writeWert(section, key, value, 1))
        value.change();
}

CKVXString CKVXdatenProvider::getLandKuerzel(std::uint32_t countryId) const
{
    // The two special ids are answered before the country list is read; every other id unknown to
    // the list gives an empty text.
    if (countryId == 99)
        return kstrAlle;
    if (countryId == 0)
        return kstrSonst;
    CKVXStringArray names;
    std::vector<std::uint32_t> ids;
    CKVXStringArray codes;
    // The whole country list is read again on each call.
    getKlimaLaender(names, ids, codes, nullptr);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == countryId)
            return codes.GetAt(static_cast<int>(i));
    }
    return CKVXString();
}

CKVXString CKVXdatenProvider::getLandKuerzel(const CKVXString& place) const
{
    CKVXStringArray names;
    std::vector<std::uint32_t> ids;
    CKVXStringArray codes;
    getKlimaLaender(names, ids, codes, nullptr);
    // getLandVonOrt gives an index into codes, or a negative number when no code matches, which
    // maps to kstrSonst.
    const int index = IGlobal::getLandVonOrt(place, codes);
    return index >= 0 ? codes.GetAt(index) : kstrSonst;
}

bool CKVXdatenProvider::isInThisCountry(const CKVXString& place, std::uint32_t countryId) const
{
    // Compares the fixed code of the id with the place's code from the loaded list.
    return festesKuerzel(countryId) == getLandKuerzel(place);
}

bool CKVXdatenProvider::isNordicCountry(const CKVXString& place) const
{
    // Sweden, Norway, Finland, Estonia, Latvia, Lithuania, Denmark.
    for (const std::uint32_t countryId : {19u, 20u, 7u, 4u, 5u, 6u, 18u}) {
        // Each of the seven ids reads the country list again through getLandKuerzel.
        if (isInThisCountry(place, countryId))
            return true;
    }
    return false;
}

bool CKVXdatenProvider::isCoolingCountry(const CKVXString&) const
{
    // Every place counts as a cooling country.
    return true;
}

CKVXString CKVXdatenProvider::getKuehlortLand(const CKVXString& place) const
{
    const CKVXString code = getLandKuerzel(place);
    // Only the 37 fixed codes name a library record, e.g. "D" gives "StandardK_(D)_(Bib)". Any
    // other code, kstrSonst included, is returned unchanged.
    for (const char16_t* known : kLandKuerzel) {
        if (code.m_str == known)
            return CKVXString(u"StandardK_(" + code.m_str + u")_(Bib)");
    }
    return code;
}

void CKVXdatenProvider::getKuehlDaten(const CKVXString&, float& tempC, unsigned int& stunden) const
{
    // The place is not used; every site gets the reference values.
    tempC = kRefKuehlTempC;
    stunden = kRefKuehlStunden;
}

bool CKVXdatenProvider::getKuehlMonatsdaten(const CKVXString&, float (&values)[12]) const
{
    // All twelve months are zeroed, and false tells the caller there are no monthly data.
    for (float& v : values)
        v = 0.0f;
    return false;
}

float CKVXdatenProvider::getKuehlKorrekturStandort(const CKVXString& place)
{
    float tempC = 0.0f;
    unsigned int stunden = 0;
    getKuehlDaten(place, tempC, stunden);
    // The negated comparison also catches NaN, which is raised to 22 °C as well.
    if (!(tempC >= kMinKuehlTempC))
        tempC = kMinKuehlTempC;
    // Hours per kelvin above 18 °C compared with the reference. The reference itself gives 968 /
    // 9.6 ≈ 100.8, so the factor is 1. 1200 hours at 30 °C would give 100, a factor of about 0.99.
    const double proKelvin = static_cast<double>(stunden) / static_cast<double>(tempC - kKuehlGrenzTempC);
    const double refProKelvin =
        static_cast<double>(kRefKuehlStunden) / static_cast<double>(kRefKuehlTempC - kKuehlGrenzTempC);
    return static_cast<float>(proKelvin / refProKelvin);
}

float CKVXdatenProvider::getJahresKuehlStunden(const CKVXString& place)
{
    // For example, a factor of 1 gives 500 hours.
    return kJahresKuehlStunden * getKuehlKorrekturStandort(place);
}

void CKVXdatenProvider::getSolarDaten(const CKVXString& place, float& factor) const
{
    factor = 1.0f;
    // Only places whose name contains "(DK)" are looked up; all others keep the factor 1.
    if (place.m_str.find(u"(DK)") == std::u16string::npos)
        return;
    try {
        std::u16string daten = getWert(place, idKuehlDaten).GetStringVal().m_str;
        // With no cooling data of its own, the place falls back to the weather place of its
        // climate record. If that is empty too, it uses text 5218, and then that record's cooling
        // data.
        if (daten.empty()) {
            CKVXString wetterort = getWert(place, idKlimaWetterort).GetStringVal();
            if (wetterort.m_str.empty())
                wetterort = CKVXString(5218, nullptr);
            daten = getWert(wetterort, idKuehlDaten).GetStringVal().m_str;
            if (daten.empty()) {
                // A place coded "D" without any cooling data keeps the factor 1 instead of raising
                // an error.
                if (getLandKuerzel(place).m_str == u"D")
                    return;
                CKVXString location;
                location.Format(6285u, place, wetterort);
                ThrowFehlerMeldung(3105, location.m_str.c_str());
            }
        }
        // Temperature, hours and solar value, each followed by "#". An entry
        // without a readable, positive solar value is wrong data: a silent
        // factor of 1 would pass for a measured one.
        const std::u16string solar = nachTrenner(nachTrenner(daten));
        // The third field ends at the next "#"; without one the field is taken as empty.
        const auto end = solar.find(kstrWerteTrenner.m_str);
        const std::u16string_view feld =
            std::u16string_view(solar).substr(0, end == std::u16string::npos ? 0 : end);
        const GeleseneZahl<float> wert = LeseFloat(feld);
        if (!wert.istGanzerText(feld) || !(wert.wert > 0.0f)) {
            CKVXString location;
            location.Format(u"KVXdatenProvider::SolarDaten: %s", place);
            ThrowFehlerMeldung(3105, location.m_str.c_str());
        }
        // For example, "24.1#1200#3.66#" gives 3.66 / 3.05 = 1.2.
        factor = wert.wert / kSolarBezug;
    } catch (const std::exception&) {
        ThrowFehlerMeldung(3122, u"KVXdatenProvider::SolarDaten");
    }
}

void CKVXdatenProvider::getPvDaten(const CKVXString&, float& factor) const
{
    // The place is not used; the factor is always 1.
    factor = 1.0f;
}

void CKVXdatenProvider::getKollektorDaten(const CKVXString& name, structKollDaten& daten) const
{
    // Reset first, so a field that does not parse keeps its default.
    daten = structKollDaten();
    try {
        // Error 3582 is raised when there is no collector name.
        if (name.m_str.empty())
            ThrowFehlerMeldung(3582, nullptr);
        const std::u16string text = getWert(name, iddaten).GetStringVal().m_str;
        CKVXString location;
        if (text.empty()) {
            location.Format(6421u, name);
            ThrowFehlerMeldung(3105, location.m_str.c_str());
        }
        // The data text needs at least one kstrKollErtragTrenner; without it, error 3105 is raised
        // with the record name as context.
        const auto first = text.find(kstrKollErtragTrenner.m_str);
        if (first == std::u16string::npos) {
            location.Format(6422u, name);
            ThrowFehlerMeldung(3105, location.m_str.c_str());
        }
        // An empty first field keeps the default value 1; an unreadable one falls back to it
        // through oder.
        if (first > 0)
            daten.fKollWert1 = LeseFloat(std::u16string_view(text).substr(0, first)).oder(daten.fKollWert1);
        const std::u16string rest = text.substr(first + kstrKollErtragTrenner.m_str.size());
        // The second field runs up to the next separator, or to the end when there is none.
        const std::u16string second = rest.substr(0, rest.find(kstrKollErtragTrenner.m_str));
        if (!second.empty())
            daten.fKollWert2 = LeseFloat(second).oder(daten.fKollWert2);
    } catch (const std::exception&) {
        ThrowFehlerMeldung(3122, u"KVXdatenProvider::KollektorDaten");
    }
}

void CKVXdatenProvider::getKollektorDatenPv(const CKVXString& name, structKollDaten& daten) const
{
    // Reset first, so fields that are missing or unreadable keep their defaults.
    daten = structKollDaten();
    try {
        if (name.m_str.empty())
            ThrowFehlerMeldung(6520, nullptr);
        const std::u16string text = getWert(name, iddatenpv).GetStringVal().m_str;
        if (text.empty()) {
            CKVXString location;
            location.Format(6421u, name);
            ThrowFehlerMeldung(3105, location.m_str.c_str());
        }
        const std::u16string& trenner = kstrWerteTrenner.m_str;
        const auto first = text.find(trenner);
        // substr up to npos takes the whole text when there is no "#". For example, "950#12#7"
        // gives a yield of 950.
        const std::u16string ertrag = text.substr(0, first);
        if (!ertrag.empty())
            daten.fPvErtragKWhProKWp = LeseFloat(ertrag).oder(daten.fPvErtragKWhProKWp);
        const std::u16string rest =
            first == std::u16string::npos ? std::u16string() : text.substr(first + trenner.size());
        // The second field: for "950#12#7" that is 12. A text without "#" leaves uiPvWert at its
        // default.
        const std::u16string vierter = rest.substr(0, rest.find(trenner));
        if (!vierter.empty())
            daten.uiPvWert = LeseUInt(vierter).oder(daten.uiPvWert);
    } catch (const std::exception&) {
        ThrowFehlerMeldung(3122, u"KVXdatenProvider::KollektorDatenPv");
    }
}

bool CKVXdatenProvider::getPLZvonOrt(const CKVXString& place, CKVXString& postcode) const
{
    return TrennePLZ(place, postcode);
}
