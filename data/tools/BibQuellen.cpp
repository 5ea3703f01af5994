// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tools/BibQuellen.h"

#include "model/MedienTyp.h"
#include "platform/os/text.h"
#include "shared/values/KVXwertDefinitionen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace bibgen {

namespace {

// Strips blanks, tabs and carriage returns from both ends; text made only of these, or empty text,
// gives an empty string. Dropping '\r' matters because the files are read in binary mode, so a
// line ending in CR LF still carries its '\r' after std::getline.
std::string trimme(const std::string& s)
{
    // Example: "  a b\r" gives anfang 2 and ende 4, so substr(2, 3) returns "a b"; blanks inside
    // the text stay.
    const auto anfang = s.find_first_not_of(" \t\r");
    if (anfang == std::string::npos)
        return {};
    const auto ende = s.find_last_not_of(" \t\r");
    return s.substr(anfang, ende - anfang + 1);
}

// Splits a line at every ';' and trims each cell. Empty cells are kept, so "a;;b" gives {"a", "",
// "b"}, a trailing ';' adds a final empty cell, and a line without ';' gives one cell. There is no
// quoting: a ';' always ends a cell.
std::vector<std::string> zerlege(const std::string& zeile)
{
    std::vector<std::string> zellen;
    std::size_t start = 0;
    while (true) {
        const auto trenner = zeile.find(';', start);
        // When no ';' is left, trenner is npos and npos - start is far larger than the rest, so
        // substr takes everything up to the end of the line.
        zellen.push_back(trimme(zeile.substr(start, trenner - start)));
        if (trenner == std::string::npos)
            break;
        start = trenner + 1;
    }
    return zellen;
}

// Turns the 0-based month index into the 1-based column name: ("t", 0) gives "t1" and ("h", 11)
// gives "h12". These names are what the patterns "t*" and "h*" of kWertebereiche match.
std::string monatsSpalte(const char* vorsilbe, int monat)
{
    return vorsilbe + std::to_string(monat + 1);
}

// The plausible ranges, family by family (see Wertebereich). The limits take
// in every real product, place and plant, with room to spare; a value outside
// them is a typo or a wrong unit.
constexpr Wertebereich kWertebereiche[] = {
    {"klimaorte", "nat", -40.0, 10.0, "design outdoor temperatures of European places, in °C"},
    {"klimaorte", "t*", -30.0, 35.0, "monthly mean air temperatures of European places, in °C"},
    {"sonnenstunden", "h*", 0.0, 744.0, "a month has at most 744 hours"},
    {"bodenarten", "Wärmeleitzahl", 0.1, 10.0, "soils and rocks conduct about 0.2 to 8 W/(m·K)"},
    {"bodenarten", "SpezWärme", 0.5, 5.0, "soils and rocks hold about 1 to 4 MJ/(m³·K), water 4.2"},
    {"bodenarten", "Dichte", 200.0, 3500.0, "from dry peat to dense rock, in kg/m³"},
    {"frostschutzmittel", "FSMKonz", 10.0, 60.0, "brines are mixed at about 20 to 50 % by volume"},
    {"rohrmaterialien", "WärmeleitAbs", 0.1, 500.0,
     "from plastics (about 0.2 W/(m·K)) to copper (about 400)"},
    {"waermepumpen", "max_vorlauf", 40.0, 95.0, "heat pumps reach 45 to 65 °C, high-temperature units 90 °C"},
    {"waermepumpen", "min_luft", -35.0, 10.0, "air units stop between about -30 and +5 °C"},
    {"waermepumpen", "vol_strom", 0.0, 50000.0,
     "source-side flows in m³/h: brine or water about 0.5 to 50, the air of air units up to some 20,000"},
    {"waermepumpen", "quellpumpe", 0.0, 5000.0, "source pumps and fans draw tens of watts to a few kW, in W"},
    {"leistungsdaten", "stufe", 0.0, 20.0, "a modulating unit's table has a few steps"},
    {"leistungsdaten", "quelle", -30.0, 40.0, "from outdoor air of -30 °C to warm exhaust air"},
    {"leistungsdaten", "vorlauf2", 35.0, 95.0, "flow temperatures of heat pumps, in °C"},
    {"leistungsdaten", "max_vorlauf", 35.0, 95.0, "flow temperatures of heat pumps, in °C"},
    {"leistungsdaten", "heiz*", 0.2, 1500.0,
     "from exhaust-air units under 1 kW to large units of 1 MW, in kW"},
    {"leistungsdaten", "el*", 0.02, 1000.0, "a heating output over a COP of 1.5 to 8, in kW"},
    {"tarife", "Preis*", 0.0, 1000.0, "a kWh costs at most a few złoty, in grosz"},
    {"kollektoren", "neigung", 0.0, 90.0, "a tilt in degrees"},
    {"kollektoren", "eta0", 0.3, 0.9, "optical efficiencies of collectors"},
    {"kollektoren", "a1", 0.0, 10.0, "heat-loss coefficients of collectors, in W/(m²·K)"},
    {"kollektoren", "a2", 0.0, 0.1, "heat-loss coefficients of collectors, in W/(m²·K²)"},
    {"pvmodule", "leistung", 10.0, 1000.0, "rated powers of PV modules, in W"},
    {"pvmodule", "pr", 0.5, 0.95, "performance ratios of PV plants"},
    {"pvmodule", "neigung", 0.0, 90.0, "a tilt in degrees"},
    {"solarbezug", "breite", 35.0, 70.0, "latitudes of European places, in degrees north"},
    {"optionen", "BKostenDaten#1", 0.0, 1000.0, "a kWh of final energy costs at most a few złoty, in grosz"},
    {"optionen", "BKostenDaten#2", 30.0, 100.0,
     "yearly efficiencies of heating systems, in %; the program takes no more than 100"},
    {"optionen", "Wirtschaft#1", 0.0, 1000000.0, "the investment in a building's heating, in zł"},
    {"optionen", "Wirtschaft#2", 1.0, 100.0, "a service life in years"},
    {"optionen", "WKosten*", 0.0, 100000.0, "a heating system's yearly maintenance, in zł"},
    {"optionen", "DefKLand", 1.0, 37.0, "an id of the program's fixed country table"},
    {"optionen", "GeldInEuro", 0.0, 1.0, "a switch: 1 amounts in euro, 0 in the national currency"},
    {"optionen", "RMW", 0.0, 1.0,
     "a switch: with no report viewer chosen, 0 the desktop's program for HTML, 1 the .doc program"},
    {"optionen", "CAS", 0.0, 2.0, "electricity emits up to about 1.2 kg CO2 per kWh (lignite)"},
    {"optionen", "CAG", 0.0, 2.0, "a fuel emits about 0.2 to 0.4 kg CO2 per kWh"},
    {"optionen", "CAO", 0.0, 2.0, "a fuel emits about 0.2 to 0.4 kg CO2 per kWh"},
    // The library projects: the values of houses, heat sources, projects and PV plants.
    {"bibprojekt", "NormwaermeBedarf", 0.5, 2000.0,
     "design heat loads from a flat to a large building, in kW"},
    {"bibprojekt", "HeizVorlauf", 25.0, 90.0, "from floor heating to old radiators, in °C"},
    {"bibprojekt", "HeizRuecklauf", 20.0, 80.0, "from floor heating to old radiators, in °C"},
    {"bibprojekt", "MittlRaumTemp", 10.0, 30.0, "heated rooms, in °C"},
    {"bibprojekt", "HeizGrenzTemp", 5.0, 25.0, "buildings stop heating at about 10 to 20 °C"},
    {"bibprojekt", "GewinnIntern", 0.0, 1000000.0, "a building's gains over a year, in kWh"},
    {"bibprojekt", "GewinnSolar", 0.0, 1000000.0, "a building's gains over a year, in kWh"},
    {"bibprojekt", "NAT", -40.0, 10.0, "design outdoor temperatures of European places, in °C"},
    {"bibprojekt", "WWproTag", 0.0, 100000.0, "from no hot water to a hotel's, in litres a day"},
    {"bibprojekt", "WWmitWP", 0.0, 3.0, "the hot-water modes of a house"},
    {"bibprojekt", "QuellMediumIdx", 0.0, 6.0, "the kinds of heat source"},
    {"bibprojekt", "BetrWeiseIdx", 0.0, 8.0, "the operating modes of a heat source"},
    {"bibprojekt", "QIG", 0.0, 2.0, "the input modes of the ground data"},
    {"bibprojekt", "QES", 10.0, 120.0, "probes extract about 20 to 80 W/m"},
    {"bibprojekt", "QEF", 5.0, 60.0, "horizontal collectors extract about 10 to 40 W/m²"},
    {"bibprojekt", "DimPunktTemp", -35.0, 20.0, "bivalence points of heat pumps, in °C"},
    {"bibprojekt", "WQuelleLänge", 1.0, 5000.0, "probes reach 400 m, collector pipes a few km, in m"},
    {"bibprojekt", "SoleKreise", 1.0, 200.0, "the brine circuits of a probe field"},
    {"bibprojekt", "RohrAussen", 10.0, 160.0, "absorber pipes of 20 to 63 mm, supply pipes up to 160 mm"},
    {"bibprojekt", "RohrInnen", 5.0, 160.0, "absorber pipes of 20 to 63 mm, supply pipes up to 160 mm"},
    {"bibprojekt", "FSMKonz", 10.0, 60.0, "brines are mixed at about 20 to 50 % by volume"},
    {"bibprojekt", "VolStrom", 0.1, 200.0, "brine and water flows of heat sources, in m³/h"},
    {"bibprojekt", "TempDiffVerdampf2", 1.0, 10.0, "a brine cools by about 3 to 5 K in the evaporator"},
    {"bibprojekt", "LeistungSP2", 0.0, 50000.0, "source pumps draw up to a few kW, in W"},
    {"bibprojekt", "LeistungHUP2", 0.0, 50000.0, "circulating pumps draw up to a few kW, in W"},
    {"bibprojekt", "LaufzeitHUP", 0.0, 8760.0, "the hours of a year"},
    {"bibprojekt", "ZusPumpen", 0.0, 50000.0, "further pumps draw up to a few kW, in W"},
    {"bibprojekt", "TAnteil*", 0.0, 100.0, "a tariff's share of the energy, in %"},
    {"bibprojekt", "PVLeistung", 0.1, 1000.0, "from a balcony plant to a large roof, in kWp"},
    {"bibprojekt", "PVNeigung", 0.0, 90.0, "a tilt in degrees"},
    {"bibprojekt", "PVAusrichtung", -180.0, 180.0, "an azimuth in degrees from south"},
    {"bibprojekt", "SVHaushalt", 0.0, 1000000.0, "a household's or building's yearly use, in kWh"},
};

// A number as the table gives it: fixed notation, as few digits as read back the same.
std::string zahlText(double wert)
{
    // std::to_chars with only a format and no precision writes the shortest fixed text that reads
    // back to the same double, so 0.1 gives "0.1", -40.0 gives "-40" and 50000.0 gives "50000".
    char puffer[400];
    const auto [ende, fehlerCode] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    // Should the text not fit the buffer, std::to_string is the fallback; it always writes six
    // decimals.
    return fehlerCode == std::errc() ? std::string(puffer, ende) : std::to_string(wert);
}

// Writes a code point as at least four uppercase hex digits for "U+" messages; 0x09 gives "0009".
// Only control characters reach it here, so the result always has four digits.
std::string hex4(char32_t zeichen)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%04X", static_cast<unsigned int>(zeichen));
    return puffer;
}

// A number of the text: all of it, finite.
bool alsZahl(const std::string& text, double& wert)
{
    // std::from_chars must consume the whole text: "12.5" passes, "12,5" stops at the comma and
    // fails, and a leading '+' or blank is refused.
    const char* ende = text.data() + text.size();
    const auto [rest, fehlerCode] = std::from_chars(text.data(), ende, wert);
    // An empty text, a value out of double's range (error code set), trailing characters, and
    // "inf" or "nan" (parsed but not finite) all give false; wert holds the parsed value only when
    // true is returned.
    return !text.empty() && fehlerCode == std::errc() && rest == ende && std::isfinite(wert);
}

// Linear search over allWertDefinitionen for a definition that is stored, has a key and whose key
// equals schluessel; the first match wins and nullptr means the program reads no such stored
// value.
const KVXwertDefinition* definitionVon(const std::u16string& schluessel)
{
    for (const KVXwertDefinition& def : allWertDefinitionen())
        if (def.stored && def.key && schluessel == def.key)
            return &def;
    return nullptr;
}

} // namespace

// Decodes UTF-8 by hand and returns an empty string for valid text free of control characters;
// otherwise a message fragment naming the 1-based byte where the bad sequence starts, or the
// control character's code point. Tabs count as control characters, so only the tabs that trimming
// removes at the ends of a cell are allowed.
std::string ZeichenFehler(const std::string& text)
{
    // Byte positions in messages are 1-based, so a fault at the first byte reads "byte 1".
    const auto keinUtf8 = [](std::size_t stelle) {
        return "is not UTF-8 (byte " + std::to_string(stelle + 1) + ")";
    };
    // i always points at the lead byte of the next character; it advances by the length of a
    // complete, checked sequence.
    std::size_t i = 0;
    while (i < text.size()) {
        // Lead bytes 0xC0 and 0xC1 can only start overlong two-byte forms, 0xF5 to 0xFF would lie
        // beyond U+10FFFF, and 0x80 to 0xBF are continuation bytes without a lead; all of them
        // fall into the final else.
        const auto erstes = static_cast<unsigned char>(text[i]);
        char32_t zeichen = 0;
        std::size_t laenge = 1;
        if (erstes < 0x80) {
            zeichen = erstes;
        } else if (erstes >= 0xC2 && erstes <= 0xDF) {
            zeichen = erstes & 0x1Fu;
            laenge = 2;
        } else if (erstes >= 0xE0 && erstes <= 0xEF) {
            zeichen = erstes & 0x0Fu;
            laenge = 3;
        } else if (erstes >= 0xF0 && erstes <= 0xF4) {
            zeichen = erstes & 0x07u;
            laenge = 4;
        } else {
            return keinUtf8(i);
        }
        // A sequence cut off by the end of the text: a text ending in 0xE2 0x82 has laenge 3 but
        // only 2 bytes left, so the error names the 0xE2 byte.
        if (laenge > text.size() - i)
            return keinUtf8(i);
        // Each continuation byte must be 10xxxxxx and adds six bits; for "é" (C3 A9) zeichen
        // starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        for (std::size_t k = 1; k < laenge; ++k) {
            const auto folge = static_cast<unsigned char>(text[i + k]);
            if ((folge & 0xC0u) != 0x80u)
                return keinUtf8(i);
            // Two-byte overlong forms need no check below, because the lead bytes 0xC0 and 0xC1
            // were already refused; E0 80 80, a three-byte form of 0, decodes to 0 < 0x800 and is
            // refused below.
            zeichen = (zeichen << 6) | (folge & 0x3Fu);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        if ((laenge == 3 && zeichen < 0x800) || (laenge == 4 && (zeichen < 0x10000 || zeichen > 0x10FFFF)) ||
            (zeichen >= 0xD800 && zeichen <= 0xDFFF))
            return keinUtf8(i);
        // The check runs on the decoded code point, so C0 controls, DEL and the C1 controls U+0080
        // to U+009F (bytes C2 80 to C2 9F) are caught alike; a tab gives "holds the control
        // character U+0009".
        if (zeichen < 0x20 || (zeichen >= 0x7F && zeichen <= 0x9F))
            return "holds the control character U+" + hex4(zeichen);
        // Only reached after every check passed, so the loop ends exactly at the text's end or
        // returns early with the first fault.
        i += laenge;
    }
    return {};
}

// Returns the first entry of kWertebereiche in table order whose family equals familie and whose
// column equals spalte, or whose pattern ends in '*' and is a prefix of spalte; nullptr when none
// fits. Within a family an exact entry listed before a pattern wins over it.
const Wertebereich* BereichVon(const std::string& familie, const std::string& spalte)
{
    for (const Wertebereich& bereich : kWertebereiche) {
        if (familie != bereich.familie)
            continue;
        const std::string_view muster(bereich.spalte);
        if (muster == spalte)
            return &bereich;
        // Example: "t*" matches "t1" to "t12", "heiz*" matches "heiz35" and "heiz2", and
        // "WKosten*" matches "WKostenGas".
        if (muster.ends_with('*') && spalte.starts_with(muster.substr(0, muster.size() - 1)))
            return &bereich;
    }
    return nullptr;
}

// Checks wert against the inclusive limits and returns an empty string inside them; the message
// quotes the cell as written, not the parsed number. Example: eta0 limits 0.3 to 0.9 and text
// "0.95" give "'0.95' lies outside 0.3 to 0.9 (optical efficiencies of collectors)".
std::string BereichsFehler(const Wertebereich& bereich, double wert, const std::string& text)
{
    // A NaN fails both comparisons and so would be reported as outside; the callers parse with
    // finiteness checks first.
    if (wert >= bereich.von && wert <= bereich.bis)
        return {};
    return "'" + text + "' lies outside " + zahlText(bereich.von) + " to " + zahlText(bereich.bis) + " (" +
           bereich.grund + ")";
}

// Finds the key of a value id for use as a column name; unlike definitionVon it does not ask for
// the stored flag. The first definition with this id and a key wins, converted to UTF-8.
std::string Schluessel(TOrbentaDatenID id)
{
    for (const KVXwertDefinition& def : allWertDefinitionen())
        if (def.id == id && def.key)
            return platform::toUtf8(def.key);
    // A logic_error and not a QuellFehler: an id without a key is a fault of the generator's own
    // family lists, not of a source file.
    throw std::logic_error("value " + std::to_string(id) + " has no key");
}

QuellFehler::QuellFehler(const std::filesystem::path& datei, int zeile, const std::string& ursache)
    : std::runtime_error(datei.string() + ":" + std::to_string(zeile) + ": " + ursache)
{}

// Reads a semicolon table: blank lines and lines starting with '#' are skipped, the first other
// line is the header and every later line is a record kept with its physical line number. The
// header must name each column of spalten once and no other, in any order, and each record must
// have exactly as many cells as the header. Every cell and header name must pass ZeichenFehler.
CQuellTabelle CQuellTabelle::lese(const std::filesystem::path& datei, const std::vector<std::string>& spalten)
{
    // Binary mode keeps the bytes as written; a '\r' left by CR LF endings is removed by trimme.
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        throw QuellFehler(datei, 0, "the file cannot be read");
    CQuellTabelle tabelle;
    tabelle.m_datei = datei;
    std::string zeile;
    int nummer = 0;
    // Lines are counted before anything is skipped, so the numbers in messages match the physical
    // lines an editor shows, comments and blank lines included.
    while (std::getline(ein, zeile)) {
        ++nummer;
        // A byte-order mark that an editor put before the first line.
        if (nummer == 1 && zeile.rfind("\xEF\xBB\xBF", 0) == 0)
            zeile.erase(0, 3);
        const std::string inhalt = trimme(zeile);
        // A comment must start with '#' as its first non-blank character; a '#' later in a line is
        // part of a cell.
        if (inhalt.empty() || inhalt[0] == '#')
            continue;
        // The first content line always yields at least one cell, so once m_kopf is filled every
        // later line is taken as a record.
        if (tabelle.m_kopf.empty()) {
            tabelle.m_kopf = zerlege(inhalt);
            for (std::size_t i = 0; i < tabelle.m_kopf.size(); ++i) {
                const std::string zeichen = ZeichenFehler(tabelle.m_kopf[i]);
                if (!zeichen.empty())
                    throw QuellFehler(datei, nummer,
                                      "the header's column " + std::to_string(i + 1) + " " + zeichen);
            }
            tabelle.m_kopfZeile = nummer;
            // std::set::insert reports false for a name already present, which marks the second
            // occurrence.
            std::set<std::string> doppelt;
            for (const std::string& name : tabelle.m_kopf)
                if (!doppelt.insert(name).second)
                    throw QuellFehler(datei, nummer, "column '" + name + "' is named twice");
            // A column the program never reads is a misspelt or invented name.
            for (const std::string& name : tabelle.m_kopf)
                if (std::find(spalten.begin(), spalten.end(), name) == spalten.end()) {
                    // The message lists every expected column, joined by ", ", so a misspelt name
                    // can be compared with the right one.
                    std::string liste;
                    for (const std::string& spalte : spalten)
                        liste += (liste.empty() ? "" : ", ") + spalte;
                    throw QuellFehler(datei, nummer,
                                      "column '" + name +
                                          "' is no value the program reads (columns: " + liste + ")");
                }
            // The header line is not stored as a record.
            continue;
        }
        // Satz keeps the physical line so that later checks by the family readers point at the
        // right line.
        Satz satz{nummer, zerlege(inhalt)};
        // Names the first missing column: with a header of five columns and a line of three cells
        // the message names m_kopf[3], the fourth column.
        if (satz.zellen.size() < tabelle.m_kopf.size())
            throw QuellFehler(datei, nummer,
                              "column '" + tabelle.m_kopf[satz.zellen.size()] + "' is missing in this line");
        if (satz.zellen.size() > tabelle.m_kopf.size())
            throw QuellFehler(datei, nummer, "more cells than the header names columns");
        // The character check runs only after the cell count matched, so every index into m_kopf
        // is valid.
        for (std::size_t i = 0; i < satz.zellen.size(); ++i) {
            const std::string zeichen = ZeichenFehler(satz.zellen[i]);
            if (!zeichen.empty())
                throw QuellFehler(datei, nummer, "column '" + tabelle.m_kopf[i] + "': " + zeichen);
        }
        tabelle.m_saetze.push_back(std::move(satz));
    }
    // A file that is empty or holds only comments and blank lines; nummer then is the count of its
    // lines.
    if (tabelle.m_kopf.empty())
        throw QuellFehler(datei, nummer, "the table has no header line");
    // Together with the check on the header, this makes the header's set of names equal to
    // spalten; the fault is reported at the header's line.
    for (const std::string& spalte : spalten)
        if (std::find(tabelle.m_kopf.begin(), tabelle.m_kopf.end(), spalte) == tabelle.m_kopf.end())
            throw QuellFehler(datei, tabelle.m_kopfZeile, "column '" + spalte + "' is missing in the header");
    return tabelle;
}

// Linear search for a column's position in the header. After lese the header holds every name of
// spalten, so this throws only for a name that was not in the list passed to lese.
std::size_t CQuellTabelle::index(const std::string& spalte) const
{
    const auto it = std::find(m_kopf.begin(), m_kopf.end(), spalte);
    if (it == m_kopf.end())
        throw QuellFehler(m_datei, m_kopfZeile, "column '" + spalte + "' is missing in the header");
    return static_cast<std::size_t>(it - m_kopf.begin());
}

// Always throws; callers go on as if the check held, e.g. leseKlimaorte uses the found entry right
// after a failed lookup is reported.
void CQuellTabelle::fehler(const Satz& satz, const std::string& ursache) const
{
    throw QuellFehler(m_datei, satz.zeile, ursache);
}

// The trimmed cell as written, possibly empty; the index is valid for every record because each
// has exactly the header's cell count.
std::string CQuellTabelle::textOderLeer(const Satz& satz, const std::string& spalte) const
{
    return satz.zellen[index(spalte)];
}

// Returns a cell that must be non-empty; an empty cell or one holding = [ ] # ends the read with
// the record's line.
std::string CQuellTabelle::text(const Satz& satz, const std::string& spalte) const
{
    std::string wert = textOderLeer(satz, spalte);
    if (wert.empty())
        fehler(satz, "column '" + spalte + "' is empty");
    // These characters would change the data file's structure.
    if (wert.find_first_of("=[]#") != std::string::npos)
        fehler(satz, "column '" + spalte + "': '" + wert + "' holds one of = [ ] #");
    return wert;
}

// Parses the cell with alsZahl; an empty cell is refused as well, with the message "'' is not a
// number".
double CQuellTabelle::zahl(const Satz& satz, const std::string& spalte) const
{
    const std::string wert = textOderLeer(satz, spalte);
    double ergebnis = 0.0;
    if (!alsZahl(wert, ergebnis))
        fehler(satz, "column '" + spalte + "': '" + wert + "' is not a number");
    return ergebnis;
}

// Parses the cell, then checks it against the range of familie and spalte. A column without a
// range is a logic_error of the generator; an out-of-range value is a QuellFehler on the record's
// line, quoting the cell as written.
double CQuellTabelle::zahlImBereich(const Satz& satz, const std::string& familie,
                                    const std::string& spalte) const
{
    const double wert = zahl(satz, spalte);
    const Wertebereich* bereich = BereichVon(familie, spalte);
    if (!bereich)
        throw std::logic_error("the generator has no plausible range of " + familie + " '" + spalte + "'");
    // textOderLeer re-reads the cell so the message shows its text, e.g. "1e3" rather than "1000".
    const std::string ausserhalb = BereichsFehler(*bereich, wert, textOderLeer(satz, spalte));
    if (!ausserhalb.empty())
        fehler(satz, "column '" + spalte + "': " + ausserhalb);
    return wert;
}

// Accepts a number with no fractional part and a magnitude of at most one million, which keeps the
// int cast in range: "12", "12.0" and "-3" pass, "12.5" fails. Many callers run zahlImBereich
// first, so a range fault is reported before a whole-number fault.
int CQuellTabelle::ganzzahl(const Satz& satz, const std::string& spalte) const
{
    const double wert = zahl(satz, spalte);
    if (wert != std::trunc(wert) || std::fabs(wert) > 1.0e6)
        fehler(satz, "column '" + spalte + "': '" + textOderLeer(satz, spalte) + "' is not a whole number");
    return static_cast<int>(wert);
}

// gesehen maps a key to the line of its first record; emplace leaves an existing entry unchanged,
// so a duplicate's message cites the first line, not the latest.
void CQuellTabelle::pruefeEindeutig(const Satz& satz, const std::string& schluessel,
                                    std::map<std::string, int>& gesehen) const
{
    const auto [it, neu] = gesehen.emplace(schluessel, satz.zeile);
    if (!neu)
        fehler(satz,
               "duplicate name '" + schluessel + "' (first in line " + std::to_string(it->second) + ")");
}

// ------------------------------------------------------------------ families

std::vector<Land> leseLaender(const std::filesystem::path& datei)
{
    // Countries need a whole id of 1 or more, a unique id and a unique code; names may repeat.
    const auto tabelle = CQuellTabelle::lese(datei, {"id", "name", "kuerzel"});
    std::vector<Land> laender;
    std::map<std::string, int> ids, kuerzel;
    for (const auto& satz : tabelle.saetze()) {
        // The braced initialiser is evaluated left to right, so faults are reported in the order
        // id, name, kuerzel.
        Land land{tabelle.ganzzahl(satz, "id"), tabelle.text(satz, "name"), tabelle.text(satz, "kuerzel")};
        if (land.id < 1)
            tabelle.fehler(satz, "column 'id': a country id is 1 or more");
        tabelle.pruefeEindeutig(satz, std::to_string(land.id), ids);
        tabelle.pruefeEindeutig(satz, land.kuerzel, kuerzel);
        laender.push_back(std::move(land));
    }
    return laender;
}

std::vector<Klimaort> leseKlimaorte(const std::filesystem::path& klimaDatei,
                                    const std::filesystem::path& sonnenDatei)
{
    // The climate file has stadt, plz, land, nat and t1 to t12; the sunshine file has the same
    // place columns with h1 to h12 instead.
    std::vector<std::string> klimaSpalten{"stadt", "plz", "land", "nat"};
    std::vector<std::string> sonnenSpalten{"stadt", "plz", "land"};
    for (int m = 0; m < 12; ++m) {
        klimaSpalten.push_back(monatsSpalte("t", m));
        sonnenSpalten.push_back(monatsSpalte("h", m));
    }
    const auto klima = CQuellTabelle::lese(klimaDatei, klimaSpalten);
    const auto sonne = CQuellTabelle::lese(sonnenDatei, sonnenSpalten);
    // The key that links both files: stadt, a blank and plz when plz is given, then land in
    // parentheses; stadt "A", plz "1000", land "L" give "A 1000 (L)" and an empty plz gives "A
    // (L)".
    const auto schluessel = [](const CQuellTabelle& t, const CQuellTabelle::Satz& s) {
        const std::string plz = t.textOderLeer(s, "plz");
        return t.text(s, "stadt") + (plz.empty() ? "" : " " + plz) + " (" + t.text(s, "land") + ")";
    };

    // Sunshine hours are read first and kept by place key, so each climate place can take its row
    // regardless of the order of the two files.
    std::map<std::string, std::array<double, 12>> stunden;
    std::map<std::string, int> gesehen;
    for (const auto& satz : sonne.saetze()) {
        const std::string name = schluessel(sonne, satz);
        sonne.pruefeEindeutig(satz, name, gesehen);
        std::array<double, 12> h{};
        for (int m = 0; m < 12; ++m)
            h[static_cast<std::size_t>(m)] = sonne.zahlImBereich(satz, "sonnenstunden", monatsSpalte("h", m));
        stunden[name] = h;
    }

    std::vector<Klimaort> orte;
    // gesehen is reused for the climate file's own duplicate check.
    gesehen.clear();
    for (const auto& satz : klima.saetze()) {
        Klimaort ort;
        ort.zeile = satz.zeile;
        ort.stadt = klima.text(satz, "stadt");
        ort.plz = klima.textOderLeer(satz, "plz");
        ort.land = klima.text(satz, "land");
        const std::string name = schluessel(klima, satz);
        klima.pruefeEindeutig(satz, name, gesehen);
        // The postcode is the text from the name's first digit to the next blank.
        if (!ort.plz.empty() && (ort.plz.find_first_not_of("0123456789x") != std::string::npos ||
                                 !std::isdigit(static_cast<unsigned char>(ort.plz[0]))))
            klima.fehler(satz, "column 'plz': '" + ort.plz + "' is not digits followed by x");
        // The place name may not hold a digit or '_', since the text from the first digit on is
        // read as the postcode.
        if (ort.stadt.find_first_of("0123456789_") != std::string::npos)
            klima.fehler(satz, "column 'stadt': a digit or \"_\" would be taken for the postcode");
        // The twelve monthly means feed WetterTage, HeizTage and BodenTemps, whose ranges of days
        // and temperatures assume these limits.
        ort.normAussenTempC = klima.zahlImBereich(satz, "klimaorte", "nat");
        for (int m = 0; m < 12; ++m)
            ort.monatsTempsC[static_cast<std::size_t>(m)] =
                klima.zahlImBereich(satz, "klimaorte", monatsSpalte("t", m));
        // The duplicate check above runs before this lookup, so a second climate row for one place
        // is reported as a duplicate rather than as missing hours after the first took them.
        const auto h = stunden.find(name);
        if (h == stunden.end())
            klima.fehler(satz, "no sunshine hours for '" + name + "' in " + sonnenDatei.filename().string());
        ort.sonnenStunden = h->second;
        // Erasing the taken entry leaves in stunden only the sunshine rows that no climate place
        // used.
        stunden.erase(h);
        orte.push_back(std::move(ort));
    }
    // Walks the sunshine file in order and reports the first of its rows whose key is still
    // unused, at that row's line.
    for (const auto& satz : sonne.saetze())
        if (stunden.count(schluessel(sonne, satz)))
            sonne.fehler(satz,
                         "no climate place for these sunshine hours in " + klimaDatei.filename().string());
    return orte;
}

// Reads the heat pumps and then their performance rows from a second file, attaching each row to
// its pump by name. A pump's rows may be spread over the file but must come in strictly rising
// (stufe, quelle) order, and every pump needs at least one row.
std::vector<Waermepumpe> leseWaermepumpen(const std::filesystem::path& pumpenDatei,
                                          const std::filesystem::path& leistungsDatei)
{
    const auto pumpen = CQuellTabelle::lese(
        pumpenDatei, {"name", "medium", "inverter", "max_vorlauf", "min_luft", "vol_strom", "quellpumpe"});
    const auto leistung =
        CQuellTabelle::lese(leistungsDatei, {"name", "stufe", "quelle", "vorlauf2", "max_vorlauf", "heiz35",
                                             "el35", "heiz2", "el2"});

    std::vector<Waermepumpe> liste;
    // Positions, not references, link names to pumps, because liste may reallocate while it grows.
    std::map<std::string, std::size_t> index;
    std::map<std::string, int> gesehen;
    for (const auto& satz : pumpen.saetze()) {
        Waermepumpe wp;
        wp.name = pumpen.text(satz, "name");
        pumpen.pruefeEindeutig(satz, wp.name, gesehen);
        wp.medienTyp = pumpen.ganzzahl(satz, "medium");
        // A number that AlsMedienTyp does not map, or a kind that MedienTypGeplant refuses, ends
        // the read; *typ is reached only for a valid kind because fehler throws.
        const auto typ = AlsMedienTyp(wp.medienTyp);
        if (!typ)
            pumpen.fehler(satz, "column 'medium': the kind is 0 to 4");
        if (!MedienTypGeplant(*typ))
            pumpen.fehler(satz, "column 'medium': no project of the program can take an exhaust-air unit "
                                "(4): exhaust-air projects are switched off");
        const int inverter = pumpen.ganzzahl(satz, "inverter");
        if (inverter != 0 && inverter != 1)
            pumpen.fehler(satz, "column 'inverter': 0 or 1");
        wp.inverter = inverter == 1;
        // The range check runs on the parsed double and its result is dropped; ganzzahl then takes
        // the whole number.
        pumpen.zahlImBereich(satz, "waermepumpen", "max_vorlauf");
        wp.maxVorlaufC = pumpen.ganzzahl(satz, "max_vorlauf");
        pumpen.zahlImBereich(satz, "waermepumpen", "min_luft");
        wp.minLuftTempC = pumpen.ganzzahl(satz, "min_luft");
        wp.volStromM3h = pumpen.zahlImBereich(satz, "waermepumpen", "vol_strom");
        // An empty quellpumpe cell leaves quellPumpeW at the value a Waermepumpe starts with; a
        // filled cell must be in range and whole.
        if (!pumpen.textOderLeer(satz, "quellpumpe").empty()) {
            pumpen.zahlImBereich(satz, "waermepumpen", "quellpumpe");
            wp.quellPumpeW = pumpen.ganzzahl(satz, "quellpumpe");
        }
        index[wp.name] = liste.size();
        liste.push_back(std::move(wp));
    }

    for (const auto& satz : leistung.saetze()) {
        const std::string name = leistung.text(satz, "name");
        const auto it = index.find(name);
        if (it == index.end())
            leistung.fehler(satz, "no heat pump '" + name + "' in " + pumpenDatei.filename().string());
        // The reference stays valid because liste no longer grows in this loop.
        Waermepumpe& wp = liste[it->second];
        Leistungszeile z;
        z.zeile = satz.zeile;
        // Checks a column's range first, then returns it as a whole number.
        const auto ganz = [&](const char* spalte) {
            leistung.zahlImBereich(satz, "leistungsdaten", spalte);
            return leistung.ganzzahl(satz, spalte);
        };
        z.stufe = ganz("stufe");
        z.quellTempC = ganz("quelle");
        z.vorlauf2C = ganz("vorlauf2");
        z.maxVorlaufC = ganz("max_vorlauf");
        z.heiz35KW = leistung.zahlImBereich(satz, "leistungsdaten", "heiz35");
        z.el35KW = leistung.zahlImBereich(satz, "leistungsdaten", "el35");
        z.heiz2KW = leistung.zahlImBereich(satz, "leistungsdaten", "heiz2");
        z.el2KW = leistung.zahlImBereich(satz, "leistungsdaten", "el2");
        // Both flow temperatures are whole numbers: vorlauf2 55 with max_vorlauf 60 passes, while
        // vorlauf2 35, or 65 with max_vorlauf 60, fails.
        if (!(z.vorlauf2C > 35.0) || z.maxVorlaufC < z.vorlauf2C)
            leistung.fehler(satz, "flow temperatures: 35 < vorlauf2 <= max_vorlauf");
        // A modulating unit numbers its steps from 1; a fixed-speed unit has only step 0.
        if (wp.inverter != (z.stufe > 0))
            leistung.fehler(satz, wp.inverter
                                      ? "column 'stufe': a modulating unit's rows name their step (1 or more)"
                                      : "column 'stufe': a fixed-speed unit's rows have step 0");
        // The COP is heating output over electric input, e.g. 10 kW / 2.5 kW = 4; el35 and el2 are
        // at least 0.02 by their range, so neither division is by zero.
        for (const auto& [spalte, cop] :
             {std::pair{"heiz35/el35", z.heiz35KW / z.el35KW}, std::pair{"heiz2/el2", z.heiz2KW / z.el2KW}})
            if (cop < kMinCOP || cop > kMaxCOP)
                leistung.fehler(satz, std::string("implausible COP ") + std::to_string(cop) + " (" + spalte +
                                          "); a COP lies in 1.5 to 8");
        // A hotter flow must give a strictly lower COP than flow 35 °C at the same source
        // temperature.
        if (!(z.heiz2KW / z.el2KW < z.heiz35KW / z.el35KW))
            leistung.fehler(satz, "the COP does not fall from flow 35 °C to the second flow temperature");
        // The first row of a pump has nothing to compare with; each later row is compared with the
        // last row stored for the same pump.
        if (!wp.zeilen.empty()) {
            const Leistungszeile& vorige = wp.zeilen.back();
            // Tuples compare lexicographically: (1, -7) after (1, 2) is unsorted, while (2, -7)
            // after (1, 2) is fine because the step rose.
            const auto ordnung = [](const Leistungszeile& r) { return std::tuple(r.stufe, r.quellTempC); };
            if (ordnung(z) == ordnung(vorige))
                leistung.fehler(satz, "duplicate performance row of '" + name + "' (same as line " +
                                          std::to_string(vorige.zeile) + ")");
            if (ordnung(z) < ordnung(vorige))
                leistung.fehler(satz, "performance rows of '" + name +
                                          "' are not sorted by step and source temperature (line " +
                                          std::to_string(vorige.zeile) + ")");
            // Within a step a warmer source gives a higher COP at flow 35 °C.
            if (z.stufe == vorige.stufe && !(z.heiz35KW / z.el35KW > vorige.heiz35KW / vorige.el35KW))
                leistung.fehler(satz,
                                "the COP at flow 35 °C does not rise with the source temperature (line " +
                                    std::to_string(vorige.zeile) + ")");
        }
        // Checked before the push, so a pump holds at most kMaxLeistungszeilen rows.
        if (wp.zeilen.size() == kMaxLeistungszeilen)
            leistung.fehler(satz, "more than 12 performance rows for '" + name + "'");
        wp.zeilen.push_back(z);
    }
    // Every pump name is in index, so operator[] only reads here and adds no entry.
    for (const auto& satz : pumpen.saetze())
        if (liste[index[pumpen.text(satz, "name")]].zeilen.empty())
            pumpen.fehler(satz, "no performance rows in " + leistungsDatei.filename().string());
    return liste;
}

// Reads a family of named value sets whose columns are "name" plus the key of each of the family's
// value ids. Every other column must be a number in the family's range, and a whole number when
// its definition is an integer type. The values are stored as written, in the header order of the
// file rather than the order of familie.werte.
std::vector<Wertesatz> leseWertesaetze(const std::filesystem::path& datei, const Wertefamilie& familie)
{
    std::vector<std::string> spalten{"name"};
    for (const TOrbentaDatenID id : familie.werte)
        spalten.push_back(Schluessel(id));
    const auto tabelle = CQuellTabelle::lese(datei, spalten);
    std::vector<Wertesatz> saetze;
    std::map<std::string, int> gesehen;
    for (const auto& satz : tabelle.saetze()) {
        Wertesatz w;
        w.name = tabelle.text(satz, "name");
        tabelle.pruefeEindeutig(satz, w.name, gesehen);
        for (const std::string& spalte : tabelle.kopf()) {
            if (spalte == "name")
                continue;
            const double wert = tabelle.zahlImBereich(satz, familie.familie, spalte);
            // A column whose stored definition is not found is not held to whole numbers.
            const KVXwertDefinition* def = definitionVon(platform::fromUtf8(spalte));
            const bool ganz = def && (def->type == dtUInt || def->type == dtInt);
            if (ganz && wert != std::trunc(wert))
                tabelle.fehler(satz, "column '" + spalte + "': '" + tabelle.textOderLeer(satz, spalte) +
                                         "' is not a whole number");
            // The cell's text is stored rather than the parsed double, so the output keeps the
            // file's spelling of the number.
            w.werte.emplace_back(spalte, tabelle.textOderLeer(satz, spalte));
        }
        saetze.push_back(std::move(w));
    }
    return saetze;
}

// Reads the electricity tariffs: two time windows with switches, hours and blocking hours, eight
// prices, four switches and the months of tariff 1. Everything is checked, but the stored values
// are the cells as written, in the order of spalten.
std::vector<Wertesatz> leseTarife(const std::filesystem::path& datei)
{
    const std::vector<std::string> spalten{
        "name",   "Tarif1",  "Von1",    "Bis1",     "Preis1",  "Tarif2",  "Von2",        "Bis2",
        "Preis2", "SperrZ1", "SperrZ2", "SZWoEnde", "Preis3",  "Preis4",  "Preis5",      "Preis6",
        "Preis7", "Preis8",  "P3wieWP", "P4wieWP",  "P5wieWP", "P6wieWP", "Tarif1Monate"};
    const auto tabelle = CQuellTabelle::lese(datei, spalten);
    std::vector<Wertesatz> saetze;
    std::map<std::string, int> gesehen;
    for (const auto& satz : tabelle.saetze()) {
        Wertesatz w;
        w.name = tabelle.text(satz, "name");
        tabelle.pruefeEindeutig(satz, w.name, gesehen);
        // A switch column holds exactly 0 or 1; other whole numbers are refused.
        const auto schalter = [&](const std::string& spalte) {
            const int wert = tabelle.ganzzahl(satz, spalte);
            if (wert != 0 && wert != 1)
                tabelle.fehler(satz, "column '" + spalte + "': 0 or 1");
            return wert == 1;
        };
        const auto stunde = [&](const std::string& spalte) {
            const int wert = tabelle.ganzzahl(satz, spalte);
            if (wert < 0 || wert > 23)
                tabelle.fehler(satz, "column '" + spalte + "': an hour of the day, 0 to 23");
            return wert;
        };
        // Hours of a window from von to bis; equal hours are the whole day.
        const auto fenster = [](int von, int bis) { return bis - von < 1 ? bis - von + 24 : bis - von; };
        const bool tarif1 = schalter("Tarif1");
        const bool tarif2 = schalter("Tarif2");
        const int stunden1 = fenster(stunde("Von1"), stunde("Bis1"));
        const int stunden2 = fenster(stunde("Von2"), stunde("Bis2"));
        const double sperr1 = tabelle.zahl(satz, "SperrZ1");
        const double sperr2 = tabelle.zahl(satz, "SperrZ2");
        // At least one of the two windows must be switched on.
        if (!tarif1 && !tarif2)
            tabelle.fehler(satz, "neither tariff window is used");
        // Blocking hours must be fewer than the hours of a used window and exactly 0 for an unused
        // one; with an 8-hour window, 2 passes and 8 fails. They need not be whole numbers.
        if (sperr1 < 0.0 || (tarif1 && sperr1 >= stunden1) || (!tarif1 && sperr1 != 0.0))
            tabelle.fehler(satz, "column 'SperrZ1': blocking hours lie within the tariff-1 window");
        if (sperr2 < 0.0 || (tarif2 && sperr2 >= stunden2) || (!tarif2 && sperr2 != 0.0))
            tabelle.fehler(satz, "column 'SperrZ2': blocking hours lie within the tariff-2 window");
        // These switches are only checked; their text is stored with the others below.
        schalter("SZWoEnde");
        for (const char* spalte : {"P3wieWP", "P4wieWP", "P5wieWP", "P6wieWP"})
            schalter(spalte);
        for (const char* spalte :
             {"Preis1", "Preis2", "Preis3", "Preis4", "Preis5", "Preis6", "Preis7", "Preis8"})
            tabelle.zahlImBereich(satz, "tarife", spalte);
        const std::string monate = tabelle.textOderLeer(satz, "Tarif1Monate");
        // One digit per month, January first; the column must be complete even when tariff 1 is
        // off.
        if (monate.size() != 12 || monate.find_first_not_of("01") != std::string::npos)
            tabelle.fehler(satz, "column 'Tarif1Monate': twelve digits 0 or 1");
        if (tarif1 && monate.find('1') == std::string::npos)
            tabelle.fehler(satz, "column 'Tarif1Monate': tariff 1 applies in no month");
        for (const std::string& spalte : spalten) {
            if (spalte == "name")
                continue;
            // Each month's digit is followed by '#', so "110000000011" is stored as
            // "1#1#0#0#0#0#0#0#0#0#1#1#".
            if (spalte == "Tarif1Monate") {
                std::string gespeichert;
                for (char c : monate)
                    gespeichert += std::string(1, c) + "#";
                w.werte.emplace_back(spalte, gespeichert);
            } else {
                w.werte.emplace_back(spalte, tabelle.textOderLeer(satz, spalte));
            }
        }
        saetze.push_back(std::move(w));
    }
    return saetze;
}

namespace {

// The option keys the library may set and how many numbers each holds:
// running costs (6 pairs of price and efficiency), investment costs (13 pairs
// of cost and service life), whole numbers and the CO2 factors (floats).
struct OptionsArt
{
    // The option's key as it appears in the file's option column.
    const char* schluessel;
    // How many numbers the value holds; counts above 1 are even, read as pairs.
    int anzahl;
    // Whether every number must be whole.
    bool ganz;
};
// Only these keys are accepted; the order plays no part, as lookups search by key.
constexpr OptionsArt kOptionen[] = {
    {"BKostenDaten", 12, true},
    {"Wirtschaft", 26, true},
    {"WKostenElektrisch", 1, true},
    {"WKostenGas", 1, true},
    {"WKostenNSpeicher", 1, true},
    {"WKostenOel", 1, true},
    {"WKostenWP", 1, true},
    {"WKostenZET", 1, true},
    {"DefKLand", 1, true},
    {"GeldInEuro", 1, true},
    {"RMW", 1, true},
    {"CAS", 1, false},
    {"CAG", 1, false},
    {"CAO", 1, false},
};

} // namespace

// Reads the library's options: each row names an option of kOptionen and gives its numbers
// separated by blanks. The count must match, every number must be finite and 0 or more, whole
// where required, and inside the range of its position. The numbers are stored as written, each
// followed by '#' for list options and alone for single ones.
std::vector<std::pair<std::string, std::string>> leseOptionen(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"option", "wert"});
    std::vector<std::pair<std::string, std::string>> optionen;
    std::map<std::string, int> gesehen;
    for (const auto& satz : tabelle.saetze()) {
        const std::string key = tabelle.text(satz, "option");
        tabelle.pruefeEindeutig(satz, key, gesehen);
        const auto art = std::find_if(std::begin(kOptionen), std::end(kOptionen),
                                      [&](const OptionsArt& a) { return key == a.schluessel; });
        if (art == std::end(kOptionen))
            tabelle.fehler(satz, "column 'option': '" + key + "' is no option the library sets");
        // std::istringstream splits the value at any run of white space, so "30  90" holds two
        // numbers.
        std::istringstream zahlen(tabelle.textOderLeer(satz, "wert"));
        std::vector<std::string> werte;
        for (std::string zahl; zahlen >> zahl;)
            werte.push_back(zahl);
        if (static_cast<int>(werte.size()) != art->anzahl)
            tabelle.fehler(satz, "column 'wert': '" + key + "' holds " + std::to_string(art->anzahl) +
                                     " numbers, not " + std::to_string(werte.size()));
        std::string gespeichert;
        for (std::size_t stelle = 0; stelle < werte.size(); ++stelle) {
            const std::string& zahl = werte[stelle];
            double wert = 0.0;
            // The same full-text parse as alsZahl, with negatives and, for whole options,
            // fractions refused as well.
            const auto [rest, fehlerCode] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
            if (fehlerCode != std::errc() || rest != zahl.data() + zahl.size() || !std::isfinite(wert) ||
                wert < 0.0 || (art->ganz && wert != std::trunc(wert)))
                tabelle.fehler(satz, "column 'wert': '" + zahl + "' is not a " +
                                         (art->ganz ? "whole number of 0 or more" : "number of 0 or more"));
            // A list option holds pairs: "#1" is the first number of each, "#2" the second.
            const std::string name = art->anzahl > 1 ? key + (stelle % 2 == 0 ? "#1" : "#2") : key;
            // Example: for BKostenDaten the 1st, 3rd, … number is checked as "BKostenDaten#1" (0
            // to 1000) and the 2nd, 4th, … as "BKostenDaten#2" (30 to 100); "CAS" is checked under
            // its own name.
            const Wertebereich* bereich = BereichVon("optionen", name);
            if (!bereich)
                throw std::logic_error("the generator has no plausible range of option '" + name + "'");
            const std::string ausserhalb = BereichsFehler(*bereich, wert, zahl);
            if (!ausserhalb.empty())
                tabelle.fehler(satz, "column 'wert': " + key + ": " + ausserhalb);
            // Example: BKostenDaten "30 90 …" is stored as "30#90#…#", a single CAS value "0.4" as
            // "0.4".
            gespeichert += art->anzahl > 1 ? zahl + "#" : zahl;
        }
        optionen.emplace_back(key, gespeichert);
    }
    return optionen;
}

// Reads the solar collectors: a kind 0 to 3, a whole tilt in range, an azimuth that must be 0, and
// the efficiency figures eta0, a1 and a2 in their ranges.
std::vector<Kollektor> leseKollektoren(const std::filesystem::path& datei)
{
    const auto tabelle =
        CQuellTabelle::lese(datei, {"name", "typ", "neigung", "ausrichtung", "eta0", "a1", "a2"});
    std::vector<Kollektor> liste;
    std::map<std::string, int> gesehen;
    for (const auto& satz : tabelle.saetze()) {
        Kollektor k;
        k.name = tabelle.text(satz, "name");
        tabelle.pruefeEindeutig(satz, k.name, gesehen);
        k.typ = tabelle.ganzzahl(satz, "typ");
        if (k.typ < 0 || k.typ > 3)
            tabelle.fehler(satz, "column 'typ': the kind is 0 to 3");
        tabelle.zahlImBereich(satz, "kollektoren", "neigung");
        k.neigungGrad = tabelle.ganzzahl(satz, "neigung");
        // Only whole-number parsing here; the azimuth needs no range, as the next check allows 0
        // alone.
        k.ausrichtungGrad = tabelle.ganzzahl(satz, "ausrichtung");
        // The yields are computed for a plane facing south only.
        if (k.ausrichtungGrad != 0)
            tabelle.fehler(satz, "column 'ausrichtung': the yields are computed for azimuth 0 (south) only");
        k.eta0 = tabelle.zahlImBereich(satz, "kollektoren", "eta0");
        k.a1 = tabelle.zahlImBereich(satz, "kollektoren", "a1");
        k.a2 = tabelle.zahlImBereich(satz, "kollektoren", "a2");
        liste.push_back(std::move(k));
    }
    return liste;
}

// Reads the PV modules: a whole rated power and tilt, each range-checked first, and a performance
// ratio kept as a double.
std::vector<PvModul> lesePvModule(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"name", "leistung", "pr", "neigung"});
    std::vector<PvModul> liste;
    std::map<std::string, int> gesehen;
    for (const auto& satz : tabelle.saetze()) {
        PvModul m;
        m.name = tabelle.text(satz, "name");
        tabelle.pruefeEindeutig(satz, m.name, gesehen);
        tabelle.zahlImBereich(satz, "pvmodule", "leistung");
        m.leistungW = tabelle.ganzzahl(satz, "leistung");
        m.performanceRatio = tabelle.zahlImBereich(satz, "pvmodule", "pr");
        tabelle.zahlImBereich(satz, "pvmodule", "neigung");
        m.neigungGrad = tabelle.ganzzahl(satz, "neigung");
        liste.push_back(std::move(m));
    }
    return liste;
}

namespace {

// Where a table of one record goes wrong: its second record, or its header
// when it has none.
int ueberzaehligeZeile(const CQuellTabelle& tabelle)
{
    // With no record the header's line is used, otherwise the second record's line, as the first
    // surplus one.
    return tabelle.saetze().size() > 1 ? tabelle.saetze()[1].zeile : tabelle.kopfZeile();
}

// Refuses a project value that the program does not read, or that is no
// number of its kind in its range.
void pruefeProjektwert(const std::filesystem::path& datei, int nummer, const std::string& key,
                       const std::string& wert)
{
    // A text value needs only the character checks its caller did; a flag must be exactly "0" or
    // "1".
    const KVXwertDefinition* def = definitionVon(platform::fromUtf8(key));
    if (!def)
        throw QuellFehler(datei, nummer, "key '" + key + "' is no value the program reads");
    if (def->type == dtString)
        return;
    if (def->type == dtBool) {
        if (wert != "0" && wert != "1")
            throw QuellFehler(datei, nummer, "key '" + key + "': 0 or 1");
        return;
    }
    double zahl = 0.0;
    // Every other type is a number in the "bibprojekt" range of its key; unless the definition is
    // dtFloat it must also be whole. The range is checked first, so 2.5 for an integer value
    // outside its range reports the range.
    if (!alsZahl(wert, zahl))
        throw QuellFehler(datei, nummer, "key '" + key + "': '" + wert + "' is not a number");
    const Wertebereich* bereich = BereichVon("bibprojekt", key);
    // Unlike zahlImBereich this is a QuellFehler at the value's line, since the project file, not
    // a fixed column list, chose the key.
    if (!bereich)
        throw QuellFehler(datei, nummer,
                          "key '" + key + "': the generator has no plausible range of this value yet");
    const std::string ausserhalb = BereichsFehler(*bereich, zahl, wert);
    if (!ausserhalb.empty())
        throw QuellFehler(datei, nummer, "key '" + key + "': " + ausserhalb);
    if (def->type != dtFloat && zahl != std::trunc(zahl))
        throw QuellFehler(datei, nummer, "key '" + key + "': '" + wert + "' is not a whole number");
}

} // namespace

// Reads the single place that the solar reference applies to; leseBibliothek then checks that it
// is one of the climate places.
SolarBezug leseSolarBezug(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"stadt", "plz", "land", "breite"});
    if (tabelle.saetze().size() != 1)
        throw QuellFehler(datei, ueberzaehligeZeile(tabelle), "exactly one reference place is expected");
    const auto& satz = tabelle.saetze().front();
    return SolarBezug{satz.zeile, tabelle.text(satz, "stadt"), tabelle.textOderLeer(satz, "plz"),
                      tabelle.text(satz, "land"), tabelle.zahlImBereich(satz, "solarbezug", "breite")};
}

// Reads the project file: a line "[kind: name]" opens a record and each later "key=value" line
// adds a value to the latest record. Kinds must be in kDatensatzArten, names unique in the file,
// keys unique within a record and each value valid for its definition. Records and values keep the
// file's order.
std::vector<Datensatz> leseDatensaetze(const std::filesystem::path& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        throw QuellFehler(datei, 0, "the file cannot be read");
    std::vector<Datensatz> saetze;
    std::map<std::string, int> gesehen;
    std::map<std::string, int> schluessel;
    std::string zeile;
    int nummer = 0;
    while (std::getline(ein, zeile)) {
        ++nummer;
        // A byte-order mark is only looked for at the start of the first line, as in
        // CQuellTabelle::lese.
        if (nummer == 1 && zeile.rfind("\xEF\xBB\xBF", 0) == 0)
            zeile.erase(0, 3);
        const std::string inhalt = trimme(zeile);
        if (inhalt.empty() || inhalt[0] == '#')
            continue;
        // Blanks and tabs around the parts are trimmed; within them only text.
        const auto pruefeZeichen = [&](const std::string& teil, const std::string& was) {
            const std::string zeichen = ZeichenFehler(teil);
            if (!zeichen.empty())
                throw QuellFehler(datei, nummer, was + " " + zeichen);
        };
        if (inhalt[0] == '[') {
            // The first ':' splits kind from name, so a kind cannot hold ':' while a name may:
            // "[K: A: B]" gives kind "K" and name "A: B".
            const auto doppelpunkt = inhalt.find(':');
            if (inhalt.back() != ']' || doppelpunkt == std::string::npos)
                throw QuellFehler(datei, nummer, "a header reads [<kind>: <name>]");
            Datensatz satz;
            satz.zeile = nummer;
            satz.art = trimme(inhalt.substr(1, doppelpunkt - 1));
            // Takes the text after the colon up to the closing bracket: for "[K: N]" (size 6,
            // colon at 2) substr(3, 2) is " N", trimmed to "N".
            satz.name = trimme(inhalt.substr(doppelpunkt + 1, inhalt.size() - doppelpunkt - 2));
            pruefeZeichen(satz.art, "the kind");
            pruefeZeichen(satz.name, "the name");
            if (std::find(kDatensatzArten.begin(), kDatensatzArten.end(), satz.art) == kDatensatzArten.end())
                throw QuellFehler(datei, nummer, "unknown kind '" + satz.art + "'");
            // An empty name, e.g. from "[K:]", is refused here, as is any name holding = [ ] # {
            // }.
            if (satz.name.empty() || satz.name.find_first_of("=[]#{}") != std::string::npos)
                throw QuellFehler(datei, nummer, "the name is empty or holds one of = [ ] # { }");
            // Records whose kind begins with "Teilquelle" are unique by kind plus name, so such a
            // record may share a name with a record of another kind; all other names are unique
            // across the whole file.
            const std::string eindeutig =
                satz.art.rfind("Teilquelle", 0) == 0 ? satz.art + satz.name : satz.name;
            const auto [it, neu] = gesehen.emplace(eindeutig, nummer);
            if (!neu)
                throw QuellFehler(datei, nummer,
                                  "duplicate name '" + satz.name + "' (first in line " +
                                      std::to_string(it->second) + ")");
            // Key uniqueness starts afresh for every record.
            schluessel.clear();
            saetze.push_back(std::move(satz));
            continue;
        }
        // Values need a record to belong to.
        if (saetze.empty())
            throw QuellFehler(datei, nummer, "a value before the first header");
        // The first '=' splits key from value, so a value may hold further '=' signs; a line
        // starting with '=' has no key and is refused.
        const auto gleich = inhalt.find('=');
        if (gleich == std::string::npos || gleich == 0)
            throw QuellFehler(datei, nummer, "a line reads key=value");
        const std::string key = trimme(inhalt.substr(0, gleich));
        std::string wert = trimme(inhalt.substr(gleich + 1));
        pruefeZeichen(key, "the key");
        pruefeZeichen(wert, "key '" + key + "': the value");
        // A repeated key is reported before an empty value, so two "k=" lines report the
        // repetition.
        const auto [it, neu] = schluessel.emplace(key, nummer);
        if (!neu)
            throw QuellFehler(datei, nummer,
                              "key '" + key + "' given twice (first in line " + std::to_string(it->second) +
                                  ")");
        if (wert.empty())
            throw QuellFehler(datei, nummer, "key '" + key + "' has no value");
        pruefeProjektwert(datei, nummer, key, wert);
        saetze.back().werte.emplace_back(key, wert);
    }
    return saetze;
}

// The version must parse fully as a number but is returned as written: "3.2" passes, while "3.2.1"
// stops at the second '.' and is refused.
std::string leseVersion(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"version"});
    if (tabelle.saetze().size() != 1)
        throw QuellFehler(datei, ueberzaehligeZeile(tabelle), "exactly one version line is expected");
    const auto& satz = tabelle.saetze().front();
    tabelle.zahl(satz, "version");
    return tabelle.text(satz, "version");
}

// Reads every source file of a library folder under fixed names, in a fixed order; the first fault
// throws and ends the read. Then it checks what no single file can: each climate place names a
// listed country code, and the solar reference place is one of the climate places.
Bibliothek leseBibliothek(const std::filesystem::path& ordner)
{
    Bibliothek bib;
    bib.version = leseVersion(ordner / "version.csv");
    bib.laender = leseLaender(ordner / "laender.csv");
    bib.klimaorte = leseKlimaorte(ordner / "klimaorte.csv", ordner / "sonnenstunden.csv");
    bib.waermepumpen = leseWaermepumpen(ordner / "waermepumpen.csv", ordner / "leistungsdaten.csv");
    bib.bodenarten = leseWertesaetze(ordner / "bodenarten.csv", kBodenarten);
    bib.frostschutzmittel = leseWertesaetze(ordner / "frostschutzmittel.csv", kFrostschutzmittel);
    bib.rohrmaterialien = leseWertesaetze(ordner / "rohrmaterialien.csv", kRohrmaterialien);
    bib.tarife = leseTarife(ordner / "tarife.csv");
    bib.optionen = leseOptionen(ordner / "optionen.csv");
    bib.solarBezug = leseSolarBezug(ordner / "solarbezug.csv");
    bib.kollektoren = leseKollektoren(ordner / "kollektoren.csv");
    bib.pvModule = lesePvModule(ordner / "pvmodule.csv");
    bib.projektDatei = ordner / "bibprojekt.txt";
    bib.projektdaten = leseDatensaetze(bib.projektDatei);

    // Every climate place names a country of the list.
    std::set<std::string> kuerzel;
    // Codes are unique by leseLaender, so the set holds one entry per country.
    for (const Land& land : bib.laender)
        kuerzel.insert(land.kuerzel);
    for (const Klimaort& ort : bib.klimaorte)
        if (!kuerzel.count(ort.land))
            throw QuellFehler(ordner / "klimaorte.csv", ort.zeile,
                              "'" + ort.stadt + "': country code '" + ort.land + "' is not in laender.csv");
    // stadt, plz and land must all match; a reference place without a postcode matches only a
    // climate place without one.
    const auto bezug = std::find_if(bib.klimaorte.begin(), bib.klimaorte.end(), [&](const Klimaort& ort) {
        return ort.stadt == bib.solarBezug.stadt && ort.plz == bib.solarBezug.plz &&
               ort.land == bib.solarBezug.land;
    });
    if (bezug == bib.klimaorte.end())
        throw QuellFehler(ordner / "solarbezug.csv", bib.solarBezug.zeile,
                          "the reference place is not in klimaorte.csv");
    return bib;
}

} // namespace bibgen
