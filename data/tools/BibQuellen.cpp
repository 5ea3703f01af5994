// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tools/BibQuellen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace bibgen {

namespace {

std::string trimme(const std::string& s)
{
    const auto anfang = s.find_first_not_of(" \t\r");
    if (anfang == std::string::npos)
        return {};
    const auto ende = s.find_last_not_of(" \t\r");
    return s.substr(anfang, ende - anfang + 1);
}

std::vector<std::string> zerlege(const std::string& zeile)
{
    std::vector<std::string> zellen;
    std::size_t start = 0;
    while (true) {
        const auto trenner = zeile.find(';', start);
        zellen.push_back(trimme(zeile.substr(start, trenner - start)));
        if (trenner == std::string::npos)
            break;
        start = trenner + 1;
    }
    return zellen;
}

std::string monatsSpalte(const char* vorsilbe, int monat)
{
    return vorsilbe + std::to_string(monat + 1);
}

} // namespace

QuellFehler::QuellFehler(const std::filesystem::path& datei, int zeile, const std::string& ursache)
    : std::runtime_error(datei.string() + ":" + std::to_string(zeile) + ": " + ursache)
{}

CQuellTabelle CQuellTabelle::lese(const std::filesystem::path& datei, const std::vector<std::string>& spalten)
{
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        throw QuellFehler(datei, 0, "the file cannot be read");
    CQuellTabelle tabelle;
    tabelle.m_datei = datei;
    std::string zeile;
    int nummer = 0;
    int kopfZeile = 0;
    while (std::getline(ein, zeile)) {
        ++nummer;
        // A byte-order mark that an editor put before the first line.
        if (nummer == 1 && zeile.rfind("\xEF\xBB\xBF", 0) == 0)
            zeile.erase(0, 3);
        const std::string inhalt = trimme(zeile);
        if (inhalt.empty() || inhalt[0] == '#')
            continue;
        if (tabelle.m_kopf.empty()) {
            tabelle.m_kopf = zerlege(inhalt);
            kopfZeile = nummer;
            std::set<std::string> doppelt;
            for (const std::string& name : tabelle.m_kopf)
                if (!doppelt.insert(name).second)
                    throw QuellFehler(datei, nummer, "column '" + name + "' is named twice");
            continue;
        }
        Satz satz{nummer, zerlege(inhalt)};
        if (satz.zellen.size() < tabelle.m_kopf.size())
            throw QuellFehler(datei, nummer,
                              "column '" + tabelle.m_kopf[satz.zellen.size()] + "' is missing in this line");
        if (satz.zellen.size() > tabelle.m_kopf.size())
            throw QuellFehler(datei, nummer, "more cells than the header names columns");
        tabelle.m_saetze.push_back(std::move(satz));
    }
    if (tabelle.m_kopf.empty())
        throw QuellFehler(datei, nummer, "the table has no header line");
    for (const std::string& spalte : spalten)
        if (std::find(tabelle.m_kopf.begin(), tabelle.m_kopf.end(), spalte) == tabelle.m_kopf.end())
            throw QuellFehler(datei, kopfZeile, "column '" + spalte + "' is missing in the header");
    return tabelle;
}

std::size_t CQuellTabelle::index(const std::string& spalte) const
{
    const auto it = std::find(m_kopf.begin(), m_kopf.end(), spalte);
    if (it == m_kopf.end())
        throw QuellFehler(m_datei, 0, "column '" + spalte + "' is missing in the header");
    return static_cast<std::size_t>(it - m_kopf.begin());
}

void CQuellTabelle::fehler(const Satz& satz, const std::string& ursache) const
{
    throw QuellFehler(m_datei, satz.zeile, ursache);
}

std::string CQuellTabelle::textOderLeer(const Satz& satz, const std::string& spalte) const
{
    return satz.zellen[index(spalte)];
}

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

double CQuellTabelle::zahl(const Satz& satz, const std::string& spalte) const
{
    const std::string wert = textOderLeer(satz, spalte);
    double ergebnis = 0.0;
    const char* ende = wert.data() + wert.size();
    const auto [rest, fehlerCode] = std::from_chars(wert.data(), ende, ergebnis);
    if (wert.empty() || fehlerCode != std::errc() || rest != ende || !std::isfinite(ergebnis))
        fehler(satz, "column '" + spalte + "': '" + wert + "' is not a number");
    return ergebnis;
}

int CQuellTabelle::ganzzahl(const Satz& satz, const std::string& spalte) const
{
    const double wert = zahl(satz, spalte);
    if (wert != std::trunc(wert) || std::fabs(wert) > 1.0e6)
        fehler(satz, "column '" + spalte + "': '" + textOderLeer(satz, spalte) + "' is not a whole number");
    return static_cast<int>(wert);
}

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
    const auto tabelle = CQuellTabelle::lese(datei, {"id", "name", "kuerzel"});
    std::vector<Land> laender;
    std::map<std::string, int> ids, kuerzel;
    for (const auto& satz : tabelle.saetze()) {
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
    std::vector<std::string> klimaSpalten{"stadt", "plz", "land", "nat"};
    std::vector<std::string> sonnenSpalten{"stadt", "plz", "land"};
    for (int m = 0; m < 12; ++m) {
        klimaSpalten.push_back(monatsSpalte("t", m));
        sonnenSpalten.push_back(monatsSpalte("h", m));
    }
    const auto klima = CQuellTabelle::lese(klimaDatei, klimaSpalten);
    const auto sonne = CQuellTabelle::lese(sonnenDatei, sonnenSpalten);
    const auto schluessel = [](const CQuellTabelle& t, const CQuellTabelle::Satz& s) {
        const std::string plz = t.textOderLeer(s, "plz");
        return t.text(s, "stadt") + (plz.empty() ? "" : " " + plz) + " (" + t.text(s, "land") + ")";
    };

    std::map<std::string, std::array<double, 12>> stunden;
    std::map<std::string, int> gesehen;
    for (const auto& satz : sonne.saetze()) {
        const std::string name = schluessel(sonne, satz);
        sonne.pruefeEindeutig(satz, name, gesehen);
        std::array<double, 12> h{};
        for (int m = 0; m < 12; ++m) {
            h[static_cast<std::size_t>(m)] = sonne.zahl(satz, monatsSpalte("h", m));
            // More than 24 hours a day is impossible.
            if (h[static_cast<std::size_t>(m)] < 0.0 || h[static_cast<std::size_t>(m)] > 744.0)
                sonne.fehler(satz, "column '" + monatsSpalte("h", m) + "': sunshine hours lie in 0 to 744");
        }
        stunden[name] = h;
    }

    std::vector<Klimaort> orte;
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
        if (ort.stadt.find_first_of("0123456789_") != std::string::npos)
            klima.fehler(satz, "column 'stadt': a digit or \"_\" would be taken for the postcode");
        ort.normAussenTempC = klima.zahl(satz, "nat");
        if (ort.normAussenTempC < -40.0 || ort.normAussenTempC > 10.0)
            klima.fehler(satz, "column 'nat': the design temperature lies in -40 to 10 °C");
        for (int m = 0; m < 12; ++m) {
            const double t = klima.zahl(satz, monatsSpalte("t", m));
            if (t < -30.0 || t > 35.0)
                klima.fehler(satz,
                             "column '" + monatsSpalte("t", m) + "': a monthly mean lies in -30 to 35 °C");
            ort.monatsTempsC[static_cast<std::size_t>(m)] = t;
        }
        const auto h = stunden.find(name);
        if (h == stunden.end())
            klima.fehler(satz, "no sunshine hours for '" + name + "' in " + sonnenDatei.filename().string());
        ort.sonnenStunden = h->second;
        stunden.erase(h);
        orte.push_back(std::move(ort));
    }
    for (const auto& satz : sonne.saetze())
        if (stunden.count(schluessel(sonne, satz)))
            sonne.fehler(satz,
                         "no climate place for these sunshine hours in " + klimaDatei.filename().string());
    return orte;
}

std::vector<Waermepumpe> leseWaermepumpen(const std::filesystem::path& pumpenDatei,
                                          const std::filesystem::path& leistungsDatei)
{
    const auto pumpen =
        CQuellTabelle::lese(pumpenDatei, {"name", "medium", "inverter", "max_vorlauf", "min_luft"});
    const auto leistung =
        CQuellTabelle::lese(leistungsDatei, {"name", "stufe", "quelle", "vorlauf2", "max_vorlauf", "heiz35",
                                             "el35", "heiz2", "el2"});

    std::vector<Waermepumpe> liste;
    std::map<std::string, std::size_t> index;
    std::map<std::string, int> gesehen;
    for (const auto& satz : pumpen.saetze()) {
        Waermepumpe wp;
        wp.name = pumpen.text(satz, "name");
        pumpen.pruefeEindeutig(satz, wp.name, gesehen);
        wp.medienTyp = pumpen.ganzzahl(satz, "medium");
        if (wp.medienTyp < 0 || wp.medienTyp > 4)
            pumpen.fehler(satz, "column 'medium': the kind is 0 to 4");
        const int inverter = pumpen.ganzzahl(satz, "inverter");
        if (inverter != 0 && inverter != 1)
            pumpen.fehler(satz, "column 'inverter': 0 or 1");
        wp.inverter = inverter == 1;
        wp.maxVorlaufC = pumpen.ganzzahl(satz, "max_vorlauf");
        wp.minLuftTempC = pumpen.ganzzahl(satz, "min_luft");
        index[wp.name] = liste.size();
        liste.push_back(std::move(wp));
    }

    for (const auto& satz : leistung.saetze()) {
        const std::string name = leistung.text(satz, "name");
        const auto it = index.find(name);
        if (it == index.end())
            leistung.fehler(satz, "no heat pump '" + name + "' in " + pumpenDatei.filename().string());
        Waermepumpe& wp = liste[it->second];
        Leistungszeile z;
        z.zeile = satz.zeile;
        z.stufe = leistung.ganzzahl(satz, "stufe");
        z.quellTempC = leistung.ganzzahl(satz, "quelle");
        z.vorlauf2C = leistung.ganzzahl(satz, "vorlauf2");
        z.maxVorlaufC = leistung.ganzzahl(satz, "max_vorlauf");
        z.heiz35KW = leistung.zahl(satz, "heiz35");
        z.el35KW = leistung.zahl(satz, "el35");
        z.heiz2KW = leistung.zahl(satz, "heiz2");
        z.el2KW = leistung.zahl(satz, "el2");
        for (const auto& [spalte, wert] : {std::pair{"heiz35", z.heiz35KW}, std::pair{"el35", z.el35KW},
                                           std::pair{"heiz2", z.heiz2KW}, std::pair{"el2", z.el2KW}})
            if (!(wert > 0.0))
                leistung.fehler(satz, std::string("column '") + spalte + "': a power is above 0");
        if (!(z.vorlauf2C > 35.0) || z.maxVorlaufC < z.vorlauf2C)
            leistung.fehler(satz, "flow temperatures: 35 < vorlauf2 <= max_vorlauf");
        if (wp.inverter != (z.stufe > 0))
            leistung.fehler(satz, wp.inverter
                                      ? "column 'stufe': a modulating unit's rows name their step (1 or more)"
                                      : "column 'stufe': a fixed-speed unit's rows have step 0");
        for (const auto& [spalte, cop] :
             {std::pair{"heiz35/el35", z.heiz35KW / z.el35KW}, std::pair{"heiz2/el2", z.heiz2KW / z.el2KW}})
            if (cop < kMinCOP || cop > kMaxCOP)
                leistung.fehler(satz, std::string("implausible COP ") + std::to_string(cop) + " (" + spalte +
                                          "); a COP lies in 1.5 to 8");
        if (!(z.heiz2KW / z.el2KW < z.heiz35KW / z.el35KW))
            leistung.fehler(satz, "the COP does not fall from flow 35 °C to the second flow temperature");
        if (!wp.zeilen.empty()) {
            const Leistungszeile& vorige = wp.zeilen.back();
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
        if (wp.zeilen.size() == kMaxLeistungszeilen)
            leistung.fehler(satz, "more than 12 performance rows for '" + name + "'");
        wp.zeilen.push_back(z);
    }
    for (const auto& satz : pumpen.saetze())
        if (liste[index[pumpen.text(satz, "name")]].zeilen.empty())
            pumpen.fehler(satz, "no performance rows in " + leistungsDatei.filename().string());
    return liste;
}

std::vector<Wertesatz> leseWertesaetze(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"name"});
    std::vector<Wertesatz> saetze;
    std::map<std::string, int> gesehen;
    for (const auto& satz : tabelle.saetze()) {
        Wertesatz w;
        w.name = tabelle.text(satz, "name");
        tabelle.pruefeEindeutig(satz, w.name, gesehen);
        for (const std::string& spalte : tabelle.kopf()) {
            if (spalte == "name")
                continue;
            tabelle.zahl(satz, spalte);
            w.werte.emplace_back(spalte, tabelle.textOderLeer(satz, spalte));
        }
        saetze.push_back(std::move(w));
    }
    return saetze;
}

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
        if (!tarif1 && !tarif2)
            tabelle.fehler(satz, "neither tariff window is used");
        if (sperr1 < 0.0 || (tarif1 && sperr1 >= stunden1) || (!tarif1 && sperr1 != 0.0))
            tabelle.fehler(satz, "column 'SperrZ1': blocking hours lie within the tariff-1 window");
        if (sperr2 < 0.0 || (tarif2 && sperr2 >= stunden2) || (!tarif2 && sperr2 != 0.0))
            tabelle.fehler(satz, "column 'SperrZ2': blocking hours lie within the tariff-2 window");
        schalter("SZWoEnde");
        for (const char* spalte : {"P3wieWP", "P4wieWP", "P5wieWP", "P6wieWP"})
            schalter(spalte);
        for (const char* spalte :
             {"Preis1", "Preis2", "Preis3", "Preis4", "Preis5", "Preis6", "Preis7", "Preis8"})
            if (tabelle.zahl(satz, spalte) < 0.0)
                tabelle.fehler(satz, std::string("column '") + spalte + "': a price is 0 or more");
        const std::string monate = tabelle.textOderLeer(satz, "Tarif1Monate");
        if (monate.size() != 12 || monate.find_first_not_of("01") != std::string::npos)
            tabelle.fehler(satz, "column 'Tarif1Monate': twelve digits 0 or 1");
        if (tarif1 && monate.find('1') == std::string::npos)
            tabelle.fehler(satz, "column 'Tarif1Monate': tariff 1 applies in no month");
        for (const std::string& spalte : spalten) {
            if (spalte == "name")
                continue;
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
    const char* schluessel;
    int anzahl;
    bool ganz;
};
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
    {"CAS", 1, false},
    {"CAG", 1, false},
    {"CAO", 1, false},
};

} // namespace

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
        std::istringstream zahlen(tabelle.textOderLeer(satz, "wert"));
        std::vector<std::string> werte;
        for (std::string zahl; zahlen >> zahl;)
            werte.push_back(zahl);
        if (static_cast<int>(werte.size()) != art->anzahl)
            tabelle.fehler(satz, "column 'wert': '" + key + "' holds " + std::to_string(art->anzahl) +
                                     " numbers, not " + std::to_string(werte.size()));
        std::string gespeichert;
        for (const std::string& zahl : werte) {
            double wert = 0.0;
            const auto [rest, fehlerCode] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
            if (fehlerCode != std::errc() || rest != zahl.data() + zahl.size() || !std::isfinite(wert) ||
                wert < 0.0 || (art->ganz && wert != std::trunc(wert)))
                tabelle.fehler(satz, "column 'wert': '" + zahl + "' is not a " +
                                         (art->ganz ? "whole number of 0 or more" : "number of 0 or more"));
            gespeichert += art->anzahl > 1 ? zahl + "#" : zahl;
        }
        optionen.emplace_back(key, gespeichert);
    }
    return optionen;
}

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
        k.neigungGrad = tabelle.ganzzahl(satz, "neigung");
        if (k.neigungGrad < 0 || k.neigungGrad > 90)
            tabelle.fehler(satz, "column 'neigung': a tilt of 0 to 90 degrees");
        k.ausrichtungGrad = tabelle.ganzzahl(satz, "ausrichtung");
        // The yields are computed for a plane facing south only.
        if (k.ausrichtungGrad != 0)
            tabelle.fehler(satz, "column 'ausrichtung': the yields are computed for azimuth 0 (south) only");
        k.eta0 = tabelle.zahl(satz, "eta0");
        k.a1 = tabelle.zahl(satz, "a1");
        k.a2 = tabelle.zahl(satz, "a2");
        if (k.eta0 < 0.3 || k.eta0 > 0.9)
            tabelle.fehler(satz, "column 'eta0': an optical efficiency of 0.3 to 0.9");
        if (k.a1 < 0.0 || k.a1 > 10.0 || k.a2 < 0.0 || k.a2 > 0.1)
            tabelle.fehler(satz, "columns 'a1', 'a2': loss coefficients of 0 to 10 and 0 to 0.1");
        liste.push_back(std::move(k));
    }
    return liste;
}

std::vector<PvModul> lesePvModule(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"name", "leistung", "pr", "neigung"});
    std::vector<PvModul> liste;
    std::map<std::string, int> gesehen;
    for (const auto& satz : tabelle.saetze()) {
        PvModul m;
        m.name = tabelle.text(satz, "name");
        tabelle.pruefeEindeutig(satz, m.name, gesehen);
        m.leistungW = tabelle.ganzzahl(satz, "leistung");
        if (m.leistungW < 10 || m.leistungW > 1000)
            tabelle.fehler(satz, "column 'leistung': a module of 10 to 1000 W");
        m.performanceRatio = tabelle.zahl(satz, "pr");
        if (m.performanceRatio < 0.5 || m.performanceRatio > 0.95)
            tabelle.fehler(satz, "column 'pr': a performance ratio of 0.5 to 0.95");
        m.neigungGrad = tabelle.ganzzahl(satz, "neigung");
        if (m.neigungGrad < 0 || m.neigungGrad > 90)
            tabelle.fehler(satz, "column 'neigung': a tilt of 0 to 90 degrees");
        liste.push_back(std::move(m));
    }
    return liste;
}

SolarBezug leseSolarBezug(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"stadt", "plz", "land", "breite"});
    if (tabelle.saetze().size() != 1)
        throw QuellFehler(datei, 0, "exactly one reference place is expected");
    const auto& satz = tabelle.saetze().front();
    SolarBezug bezug{satz.zeile, tabelle.text(satz, "stadt"), tabelle.textOderLeer(satz, "plz"),
                     tabelle.text(satz, "land"), tabelle.zahl(satz, "breite")};
    if (bezug.breiteGrad < 35.0 || bezug.breiteGrad > 70.0)
        tabelle.fehler(satz, "column 'breite': a latitude of 35 to 70 degrees north");
    return bezug;
}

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
        if (nummer == 1 && zeile.rfind("\xEF\xBB\xBF", 0) == 0)
            zeile.erase(0, 3);
        const std::string inhalt = trimme(zeile);
        if (inhalt.empty() || inhalt[0] == '#')
            continue;
        if (inhalt[0] == '[') {
            const auto doppelpunkt = inhalt.find(':');
            if (inhalt.back() != ']' || doppelpunkt == std::string::npos)
                throw QuellFehler(datei, nummer, "a header reads [<kind>: <name>]");
            Datensatz satz;
            satz.zeile = nummer;
            satz.art = trimme(inhalt.substr(1, doppelpunkt - 1));
            satz.name = trimme(inhalt.substr(doppelpunkt + 1, inhalt.size() - doppelpunkt - 2));
            if (std::find(kDatensatzArten.begin(), kDatensatzArten.end(), satz.art) == kDatensatzArten.end())
                throw QuellFehler(datei, nummer, "unknown kind '" + satz.art + "'");
            if (satz.name.empty() || satz.name.find_first_of("=[]#{}") != std::string::npos)
                throw QuellFehler(datei, nummer, "the name is empty or holds one of = [ ] # { }");
            const std::string eindeutig =
                satz.art.rfind("Teilquelle", 0) == 0 ? satz.art + satz.name : satz.name;
            const auto [it, neu] = gesehen.emplace(eindeutig, nummer);
            if (!neu)
                throw QuellFehler(datei, nummer,
                                  "duplicate name '" + satz.name + "' (first in line " +
                                      std::to_string(it->second) + ")");
            schluessel.clear();
            saetze.push_back(std::move(satz));
            continue;
        }
        if (saetze.empty())
            throw QuellFehler(datei, nummer, "a value before the first header");
        const auto gleich = inhalt.find('=');
        if (gleich == std::string::npos || gleich == 0)
            throw QuellFehler(datei, nummer, "a line reads key=value");
        const std::string key = trimme(inhalt.substr(0, gleich));
        std::string wert = trimme(inhalt.substr(gleich + 1));
        const auto [it, neu] = schluessel.emplace(key, nummer);
        if (!neu)
            throw QuellFehler(datei, nummer,
                              "key '" + key + "' given twice (first in line " + std::to_string(it->second) +
                                  ")");
        if (wert.empty())
            throw QuellFehler(datei, nummer, "key '" + key + "' has no value");
        saetze.back().werte.emplace_back(key, wert);
    }
    return saetze;
}

std::string leseVersion(const std::filesystem::path& datei)
{
    const auto tabelle = CQuellTabelle::lese(datei, {"version"});
    if (tabelle.saetze().size() != 1)
        throw QuellFehler(datei, 0, "exactly one version line is expected");
    const auto& satz = tabelle.saetze().front();
    tabelle.zahl(satz, "version");
    return tabelle.text(satz, "version");
}

Bibliothek leseBibliothek(const std::filesystem::path& ordner)
{
    Bibliothek bib;
    bib.version = leseVersion(ordner / "version.csv");
    bib.laender = leseLaender(ordner / "laender.csv");
    bib.klimaorte = leseKlimaorte(ordner / "klimaorte.csv", ordner / "sonnenstunden.csv");
    bib.waermepumpen = leseWaermepumpen(ordner / "waermepumpen.csv", ordner / "leistungsdaten.csv");
    bib.bodenarten = leseWertesaetze(ordner / "bodenarten.csv");
    bib.frostschutzmittel = leseWertesaetze(ordner / "frostschutzmittel.csv");
    bib.rohrmaterialien = leseWertesaetze(ordner / "rohrmaterialien.csv");
    bib.tarife = leseTarife(ordner / "tarife.csv");
    bib.optionen = leseOptionen(ordner / "optionen.csv");
    bib.solarBezug = leseSolarBezug(ordner / "solarbezug.csv");
    bib.kollektoren = leseKollektoren(ordner / "kollektoren.csv");
    bib.pvModule = lesePvModule(ordner / "pvmodule.csv");
    bib.projektDatei = ordner / "bibprojekt.txt";
    bib.projektdaten = leseDatensaetze(bib.projektDatei);

    // Every climate place names a country of the list.
    std::set<std::string> kuerzel;
    for (const Land& land : bib.laender)
        kuerzel.insert(land.kuerzel);
    for (const Klimaort& ort : bib.klimaorte)
        if (!kuerzel.count(ort.land))
            throw QuellFehler(ordner / "klimaorte.csv", ort.zeile,
                              "'" + ort.stadt + "': country code '" + ort.land + "' is not in laender.csv");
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
