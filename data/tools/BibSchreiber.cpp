// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tools/BibSchreiber.h"

#include "data/tools/BibKlima.h"
#include "data/tools/BibSolar.h"
#include "model/KVXdatenProvider2.h"
#include "model/WPLeistDaten.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXKonstanten.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <set>
#include <system_error>
#include <tuple>

namespace bibgen {

namespace {

// Builds the store's string from UTF-16 text; S, U and utf8 bridge the UTF-8 strings of the source
// tables and the UTF-16 strings the store takes.
CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

// Converts UTF-8 text read from the tables (names, keys, values) to the store's UTF-16 string.
CKVXString U(const std::string& utf8)
{
    return CKVXString(platform::fromUtf8(utf8));
}

// Converts back to UTF-8, used here only to build the texts of thrown errors.
std::string utf8(const CKVXString& text)
{
    return platform::toUtf8(text.m_str);
}

// A refusal by the store becomes an exception, so SchreibeBibliothek's catch removes the
// half-written file instead of flushing it.
void schreibe(const CKVXString& abschnitt, const CKVXString& schluessel, const CKVXString& wert)
{
    if (!IGlobal::WriteIniString(abschnitt, schluessel, wert, 0))
        throw std::runtime_error("the store refused [" + utf8(abschnitt) + "] " + utf8(schluessel));
}

void schreibe(const CKVXString& abschnitt, const CKVXString& schluessel, const char16_t* format, double wert)
{
    CKVXString text;
    text.Format(format, wert);
    schreibe(abschnitt, schluessel, text);
}

// A list entry as the system adds one (the store writes list sections bare).
void liste(TOrbentaListID id, const CKVXString& name)
{
    // The list id resolves to the list's section and key prefix, and the entry is added under that
    // prefix.
    CKVXString abschnitt, vorsilbe, nutzung;
    GetSectionAndKeys(id, abschnitt, vorsilbe, nutzung);
    if (!IGlobal::AddValueToSection(abschnitt, vorsilbe, name, 0))
        throw std::runtime_error("the store refused the list entry " + utf8(name));
}

// Joins two store strings; used to build keys such as a place name followed by kstrAnz.
CKVXString plus(const CKVXString& a, const CKVXString& b)
{
    return CKVXString(a.m_str + b.m_str);
}

// Values each followed by "#", coded by position for a library place when kodiert.
CKVXString reihe(const double* werte, std::size_t anzahl, const char16_t* format, bool kodiert)
{
    // Concatenates one formatted field per value; for example {1.5, -2.0} with "%.1f%s" and no
    // coding gives "1.5#-2.0#".
    CKVXString text;
    for (std::size_t i = 0; i < anzahl; ++i) {
        // Each value is narrowed to float before it is coded or formatted, so the text carries
        // only float precision; the index i is the position that KodiereOrtWert is given.
        const auto wert = static_cast<float>(werte[i]);
        CKVXString feld;
        feld.Format(format, kodiert ? CKVXdatenProvider2::KodiereOrtWert(wert, static_cast<int>(i)) : wert,
                    kstrWerteTrenner);
        text.m_str += feld.m_str;
    }
    return text;
}

// Each country becomes one list entry of id, name and abbreviation; for example id 7, "Land" and
// "LD" give "7#Land#LD".
void schreibeLaender(const std::vector<Land>& laender)
{
    for (const Land& land : laender) {
        CKVXString eintrag;
        eintrag.Format(u"%i#%s#%s", land.id, U(land.name), U(land.kuerzel));
        liste(lidLaender, eintrag);
    }
}

// The standard weather and ground places (texts 3610 and 3611, "_", the
// marker) stand for the values the program computes from the climate place:
// they are listed and shown, and hold no data of their own.
void schreibeStandardorte()
{
    // Pairs each standard-place text with its list and its data section; besides the list entry,
    // only the count key is written, with value 1.
    for (const auto& [text, id, abschnitt] : {std::tuple{3610u, lidWetterorte, &kstrWetterdaten},
                                              std::tuple{3611u, lidBodenorte, &kstrBodendaten}}) {
        CKVXString basis;
        basis.LoadStringW(text);
        // An empty text means the loaded text table lacks that id, and the name would be only "_"
        // and the marker.
        if (basis.m_str.empty())
            throw std::runtime_error("the text table gives no name of the standard place " +
                                     std::to_string(text));
        // For example the text "Standard" and the marker "M" give "Standard_M".
        const CKVXString name(basis.m_str + u"_" + Bibliotheksmarke());
        liste(id, name);
        schreibe(*abschnitt, plus(name, kstrAnz), S(u"1"));
    }
}

// For each climate place, writes its climate record; its companion name then serves as weather,
// ground and sunshine place at once, each in its own list and section, each with a count of 1.
void schreibeKlimaorte(const std::vector<Klimaort>& orte)
{
    for (const Klimaort& ort : orte) {
        // The two names differ only in the joiner before the marker: city "Ort", postcode
        // "12-345", country "PL" and marker "M" give "Ort 12-345 (PL) M" and "Ort 12-345 (PL)_M".
        const CKVXString name(KlimaortName(ort));
        const CKVXString neben(NebenortName(ort));
        liste(lidKlimaorte, name);
        // Twelve monthly temperatures, one decimal each, written uncoded.
        schreibe(kstrKlimadaten, name, reihe(ort.monatsTempsC.data(), 12, u"%.1f%s", false));
        schreibe(kstrKlimadaten, plus(name, kstrNat), u"%f", ort.normAussenTempC);
        // The site values are not set (1000), as the place editor stores them
        // when the user gives none.
        schreibe(kstrKlimadaten, plus(name, kstrWlf), u"%f", 1000.0);
        schreibe(kstrKlimadaten, plus(name, kstrSnk), u"%f", 1000.0);
        // The climate record names its weather, ground and sunshine places by the companion name,
        // so all three resolve to the records written just below.
        schreibe(kstrKlimadaten, plus(name, kstrWort), neben);
        schreibe(kstrKlimadaten, plus(name, kstrBort), neben);
        schreibe(kstrKlimadaten, plus(name, kstrSort), neben);
        schreibe(kstrKlimadaten, plus(name, kstrAnz), S(u"1"));

        liste(lidWetterorte, neben);
        // The weather-day and ground rows are derived from the monthly temperatures and written
        // coded by position, with two and one decimals; their lengths come from the arrays
        // returned, not from a fixed 12.
        const auto tage = WetterTage(ort.monatsTempsC);
        schreibe(kstrWetterdaten, neben, reihe(tage.data(), tage.size(), u"%.2f%s", true));
        schreibe(kstrWetterdaten, plus(neben, kstrAnz), S(u"1"));

        liste(lidBodenorte, neben);
        const auto boden = BodenTemps(ort.monatsTempsC);
        schreibe(kstrBodendaten, neben, reihe(boden.data(), boden.size(), u"%.1f%s", true));
        schreibe(kstrBodendaten, plus(neben, kstrAnz), S(u"1"));

        liste(lidSonnenorte, neben);
        // Sunshine hours are written uncoded, twelve values of one decimal.
        schreibe(kstrSonnendaten, neben, reihe(ort.sonnenStunden.data(), 12, u"%.1f%s", false));
        schreibe(kstrSonnendaten, plus(neben, kstrAnz), S(u"1"));
    }
}

// Per heat pump: a list entry, the scalar keys in a section named after the pump, then the
// performance table saved through the data provider.
void schreibeWaermepumpen(const std::vector<Waermepumpe>& pumpen)
{
    for (const Waermepumpe& wp : pumpen) {
        // The sample record is named as the selection that skips it expects:
        // text 3612, "_" and the marker.
        CKVXString muster;
        // The sample name decides both the joiner in the record name and whether the pump gets the
        // "Auslegung" key.
        muster.LoadStringW(3612);
        const CKVXString name(WaermepumpenName(wp.name, muster.m_str));
        liste(lidWPumpen, name);
        schreibe(name, S(u"MedienTyp"), u"%.0f", wp.medienTyp);
        // The inverter flag is stored as the text "1" or "0".
        schreibe(name, S(u"PHI"), S(wp.inverter ? u"1" : u"0"));
        schreibe(name, S(u"MaxVorlaufTemp"), u"%.0f", wp.maxVorlaufC);
        schreibe(name, S(u"MinLuftTemp"), u"%.0f", wp.minLuftTempC);
        schreibe(name, S(u"VolStromSole"), u"%f", wp.volStromM3h);
        // The source pump's power is written only when the table gives one; otherwise the key is
        // absent.
        if (wp.quellPumpeW)
            schreibe(name, S(u"LeistungSP"), u"%.0f", *wp.quellPumpeW);
        // The sample record is not released for design: no list that offers
        // heat pumps for a project shows it.
        if (platform::fromUtf8(wp.name) == muster.m_str)
            schreibe(name, S(u"Auslegung"), S(u"0"));
        // zeilen holds raw pointers while besitz owns the row objects, so the rows stay alive
        // until SaveWPLeistDaten has run; both are destroyed at the end of this pump's iteration.
        CWPDatenArray zeilen;
        std::vector<std::unique_ptr<CWPLeistDaten>> besitz;
        for (const Leistungszeile& z : wp.zeilen) {
            const auto f = [](double v) { return static_cast<float>(v); };
            // Besides the table's columns, each row gets the difference of heating and electric
            // power and their ratio at both rating points; for example 10 kW heat and 2.5 kW
            // electric give 7.5 and 4.0.
            besitz.push_back(std::make_unique<CWPLeistDaten>(
                f(z.quellTempC), f(z.heiz35KW), f(z.heiz2KW), f(z.el35KW), f(z.el2KW),
                f(z.heiz35KW - z.el35KW), f(z.heiz2KW - z.el2KW), f(z.vorlauf2C), f(z.maxVorlaufC),
                f(z.heiz35KW / z.el35KW), f(z.heiz2KW / z.el2KW), f(z.stufe)));
            zeilen.Add(besitz.back().get());
        }
        CKVXdatenProvider2::get().SaveWPLeistDaten(name, zeilen, 0);
    }
}

// Soils, media and materials: names joined with "_", every key and value copied as text.
void schreibeWertesaetze(TOrbentaListID id, const std::vector<Wertesatz>& saetze)
{
    for (const Wertesatz& satz : saetze) {
        const CKVXString name(SatzName(satz.name, u"_"));
        liste(id, name);
        for (const auto& [schluessel, wert] : satz.werte)
            schreibe(name, U(schluessel), U(wert));
    }
}

// A number of a checked table (the reader has refused any other text).
double zahl(const std::string& text)
{
    // from_chars reads independently of the process locale, so "12.5" parses with its point in any
    // locale.
    double wert = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    return wert;
}

// A tariff's values as the record writes them: prices and blocking hours as
// floats ("%f": the blocking hours must hold a decimal point, or the tariff
// takes them for the older form of blocking periods), switches and hours as
// whole numbers, the tariff-1 months as stored.
void schreibeTarife(const std::vector<Wertesatz>& tarife)
{
    for (const Wertesatz& tarif : tarife) {
        // Tariff names are joined to the marker with a blank.
        const CKVXString name(SatzName(tarif.name, u" "));
        liste(lidTarife, name);
        for (const auto& [schluessel, wert] : tarif.werte) {
            // The tariff-1 months are copied as text, unformatted.
            if (schluessel == "Tarif1Monate")
                schreibe(name, U(schluessel), U(wert));
            else if (schluessel.rfind("Preis", 0) == 0 || schluessel.rfind("SperrZ", 0) == 0)
                schreibe(name, U(schluessel), u"%f", zahl(wert));
            else
                schreibe(name, U(schluessel), u"%.0f", zahl(wert));
        }
    }
}

// Projects, houses, heat sources and PV plants get a list entry; for any other kind, such as
// "Teilquelle 1", mitListe is false and the caller ignores the returned id.
TOrbentaListID listeDerArt(const std::string& art, bool& mitListe)
{
    mitListe = true;
    if (art == "Projekt")
        return lidProjekte;
    if (art == "Haus")
        return lidHaeuser;
    if (art == "Wärmequelle")
        return lidWQuellen;
    if (art == "PV-Anlage")
        return lidPvAnlagen;
    mitListe = false;
    return lidWQuellen;
}

// For example the name "Quelle" of kind "Teilquelle 1" with marker "M" gives "Quelle M_(1)".
std::u16string datensatzName(const Datensatz& satz)
{
    // The standard PV plant is named as the program builds its name: a text,
    // "_" and the marker.
    std::u16string name = SatzName(satz.name, satz.art == "PV-Anlage" ? u"_" : u" ");
    if (satz.art == "Teilquelle 1")
        name += u"_(1)";
    else if (satz.art == "Teilquelle 2")
        name += u"_(2)";
    return name;
}

std::u16string mitMarke(const std::string& wert)
{
    // Every "{bib}" is replaced by the marker; for example "Haus {bib}" with marker "M" becomes
    // "Haus M".
    std::u16string text = platform::fromUtf8(wert);
    const std::u16string platzhalter = u"{bib}";
    for (auto stelle = text.find(platzhalter); stelle != std::u16string::npos;
         stelle = text.find(platzhalter, stelle))
        text.replace(stelle, platzhalter.size(), Bibliotheksmarke());
    return text;
}

// Every name of a record that the library will hold.
std::set<std::u16string> alleNamen(const Bibliothek& bib)
{
    // Builds the names the same way as the writers below, so it must follow any change to their
    // naming, or pruefeVerweise refuses references to records that are written.
    std::set<std::u16string> namen;
    for (const Klimaort& ort : bib.klimaorte) {
        namen.insert(KlimaortName(ort));
        namen.insert(NebenortName(ort));
    }
    CKVXString muster;
    // The same sample text as in schreibeWaermepumpen, so the sample pump's "_" name matches.
    muster.LoadStringW(3612);
    for (const Waermepumpe& wp : bib.waermepumpen)
        namen.insert(WaermepumpenName(wp.name, muster.m_str));
    for (const auto* familie : {&bib.bodenarten, &bib.frostschutzmittel, &bib.rohrmaterialien})
        for (const Wertesatz& w : *familie)
            namen.insert(SatzName(w.name, u"_"));
    for (const Wertesatz& w : bib.tarife)
        namen.insert(SatzName(w.name, u" "));
    for (const Datensatz& satz : bib.projektdaten)
        namen.insert(datensatzName(satz));
    for (const Kollektor& k : bib.kollektoren)
        namen.insert(SatzName(k.name, u"_"));
    for (const PvModul& m : bib.pvModule)
        namen.insert(SatzName(m.name, u"_"));
    return namen;
}

// The keys by which a record names another one.
const std::set<std::string> kVerweise{"PvKollBez", "SolKollBez", "KollBezSol", "KollBezPv",   "Haus",
                                      "WQuelle",   "WPumpe",     "Tarif",      "Klimaort",    "Wetterort",
                                      "Sonnenort", "WQuelleOrt", "FSMittel",   "AbsMaterial", "Boden1",
                                      "Boden2",    "Boden3",     "Boden4",     "KQuelle1",    "KQuelle2"};

// Refuses a project record that names a record the library will not hold.
void pruefeVerweise(const Bibliothek& bib)
{
    // Runs before SetDatenDatei, so a bad reference throws before any file is created and ziel
    // stays as it was.
    const std::set<std::u16string> namen = alleNamen(bib);
    for (const Datensatz& satz : bib.projektdaten)
        for (const auto& [schluessel, wert] : satz.werte) {
            // The marker is substituted first, so any brace still left belongs to some other
            // placeholder, such as "{x}".
            const std::u16string text = mitMarke(wert);
            if (text.find(u'{') != std::u16string::npos || text.find(u'}') != std::u16string::npos)
                throw QuellFehler(bib.projektDatei, satz.zeile,
                                  "'" + satz.name + "': " + schluessel + ": only {bib} may stand in braces");
            // Only the keys in kVerweise are checked; for example "Tarif" = "Tarif A {bib}" passes
            // only if a tariff "Tarif A" exists, since its record is named "Tarif A M".
            if (kVerweise.count(schluessel) && !namen.count(text))
                throw QuellFehler(bib.projektDatei, satz.zeile,
                                  "'" + satz.name + "': " + schluessel + " names '" + platform::toUtf8(text) +
                                      "', which the library lacks");
        }
}

void schreibeDatensaetze(const std::vector<Datensatz>& saetze)
{
    for (const Datensatz& satz : saetze) {
        const CKVXString name(datensatzName(satz));
        bool mitListe = false;
        const TOrbentaListID id = listeDerArt(satz.art, mitListe);
        if (mitListe)
            liste(id, name);
        // Values are written with the marker substituted, exactly as pruefeVerweise checked them.
        for (const auto& [schluessel, wert] : satz.werte)
            schreibe(name, U(schluessel), CKVXString(mitMarke(wert)));
    }
}

// Matches the place by city, postcode and country, and the first match wins; callers reach this
// only when they have collectors or modules.
const Klimaort& bezugsOrt(const Bibliothek& bib)
{
    for (const Klimaort& ort : bib.klimaorte)
        if (ort.stadt == bib.solarBezug.stadt && ort.plz == bib.solarBezug.plz &&
            ort.land == bib.solarBezug.land)
            return ort;
    throw std::runtime_error("the reference place of the solar yields is missing");
}

// Collectors with their yield rows "KollErtrag0" ...: the mean temperature,
// "#", and the twelve monthly yields in kWh/m², each followed by "#".
void schreibeKollektoren(const Bibliothek& bib)
{
    // Returning early means a library without collectors needs no reference place.
    if (bib.kollektoren.empty())
        return;
    const Klimaort& ort = bezugsOrt(bib);
    for (const Kollektor& k : bib.kollektoren) {
        const CKVXString name(SatzName(k.name, u"_"));
        liste(lidSolarKollektoren, name);
        // Each collector is entered in two lists, lidSolarKollektoren and lidKollektorenSolar.
        liste(lidKollektorenSolar, name);
        schreibe(name, S(u"KollektorTyp"), u"%.0f", k.typ);
        schreibe(name, S(u"DatenKNeigung"), u"%.0f", k.neigungGrad);
        schreibe(name, S(u"DatenKAusrichtung"), u"%.0f", k.ausrichtungGrad);
        // Irradiation and operating hours use the reference latitude and the reference place's
        // sunshine; the place also gives the air temperatures for the losses.
        const auto einstrahlung = Einstrahlung(bib.solarBezug.breiteGrad, k.neigungGrad, ort.sonnenStunden);
        const auto betrieb = Betriebsstunden(bib.solarBezug.breiteGrad, ort.sonnenStunden);
        int n = 0;
        // One row for each of the six temperatures; for example 40 °C, the third, gives the key
        // "KollErtrag2" and a row "40#" followed by twelve yields.
        for (const int temp : kKollektorTemperaturen) {
            const auto ertrag =
                KollektorErtrag({k.eta0, k.a1, k.a2}, temp, einstrahlung, ort.monatsTempsC, betrieb);
            CKVXString zeile;
            zeile.Format(u"%i#", temp);
            zeile.m_str += reihe(ertrag.data(), ertrag.size(), u"%.1f%s", false).m_str;
            CKVXString key;
            key.Format(u"KollErtrag%i", n++);
            schreibe(name, key, zeile);
        }
    }
}

// PV modules: "datenpv" holds the yearly yield per kWp of a plant of them at
// the reference place and the module's power in W, each followed by "#".
void schreibePvModule(const Bibliothek& bib)
{
    if (bib.pvModule.empty())
        return;
    const Klimaort& ort = bezugsOrt(bib);
    for (const PvModul& m : bib.pvModule) {
        const CKVXString name(SatzName(m.name, u"_"));
        liste(lidKollektorenPv, name);
        const auto einstrahlung = Einstrahlung(bib.solarBezug.breiteGrad, m.neigungGrad, ort.sonnenStunden);
        // The year's irradiation on the module plane (kWh/m²) times the performance ratio is the
        // yield per kWp; for example 1100 and 0.8 with a 400 W module give "880#400#".
        double jahr = 0.0;
        for (double e : einstrahlung)
            jahr += e;
        CKVXString daten;
        daten.Format(u"%.0f#%i#", jahr * m.performanceRatio, m.leistungW);
        schreibe(name, S(u"datenpv"), daten);
    }
}

} // namespace

// Loads text 3621 on each call; it is empty when the table lacks it, which SchreibeBibliothek
// checks first.
std::u16string Bibliotheksmarke()
{
    CKVXString marke;
    marke.LoadStringW(3621);
    return marke.m_str;
}

std::u16string KlimaortName(const Klimaort& ort)
{
    std::string basis = ort.stadt;
    if (!ort.plz.empty())
        basis += " " + ort.plz;
    return platform::fromUtf8(basis + " (" + ort.land + ") ") + Bibliotheksmarke();
}

std::u16string NebenortName(const Klimaort& ort)
{
    std::string basis = ort.stadt;
    if (!ort.plz.empty())
        basis += " " + ort.plz;
    return platform::fromUtf8(basis + " (" + ort.land + ")_") + Bibliotheksmarke();
}

// A name ending in "_VDI4650" and longer than it keeps the suffix after the marker: "WP10_VDI4650"
// with marker "M" gives "WP10 M_VDI4650"; the name "_VDI4650" alone takes the general branch.
std::u16string WaermepumpenName(const std::string& name, const std::u16string& muster)
{
    const std::string zwilling = "_VDI4650";
    if (name.size() > zwilling.size() &&
        name.compare(name.size() - zwilling.size(), zwilling.size(), zwilling) == 0)
        return SatzName(name.substr(0, name.size() - zwilling.size()), u" ") + u"_VDI4650";
    return SatzName(name, platform::fromUtf8(name) == muster ? u"_" : u" ");
}

std::u16string SatzName(const std::string& name, const char16_t* verbinder)
{
    return platform::fromUtf8(name) + verbinder + Bibliotheksmarke();
}

void SchreibeBibliothek(const Bibliothek& bib, const std::filesystem::path& ziel)
{
    // Every record name ends with the marker, so an empty marker is refused before anything is
    // written.
    if (Bibliotheksmarke().empty())
        throw std::runtime_error("the text table gives no library marker (text 3621)");
    pruefeVerweise(bib);
    // The new file is ziel's full name with ".neu" appended; for example "lib.dat" gives
    // "lib.dat.neu".
    const std::filesystem::path neu = ziel.string() + ".neu";
    std::error_code ignoriert;
    // A file left from an earlier run is removed; the error when there is none is ignored.
    std::filesystem::remove(neu, ignoriert);
    try {
        // Points the store at the new file; every write that follows goes there.
        IGlobal::SetDatenDatei(CKVXString(std::u16string_view(neu.u16string())));
        schreibe(S(u"BiboInfo"), S(u"Version"), U(bib.version));
        schreibeLaender(bib.laender);
        schreibeKlimaorte(bib.klimaorte);
        schreibeStandardorte();
        schreibeWaermepumpen(bib.waermepumpen);
        schreibeWertesaetze(lidBodenArten, bib.bodenarten);
        schreibeWertesaetze(lidFrostschutzMittel, bib.frostschutzmittel);
        schreibeWertesaetze(lidMaterialienAbs, bib.rohrmaterialien);
        schreibeTarife(bib.tarife);
        schreibeKollektoren(bib);
        schreibePvModule(bib);
        schreibeDatensaetze(bib.projektdaten);
        for (const auto& [schluessel, wert] : bib.optionen)
            schreibe(S(u"Optionen"), U(schluessel), U(wert));
        // The flush writes everything to the new file, and only then does the rename replace ziel,
        // so ziel holds either the old library or the complete new one.
        IGlobal::WriteIniValues();
        std::filesystem::rename(neu, ziel);
    } catch (...) {
        // Any exception removes the partial new file and is rethrown for Generiere to report.
        std::filesystem::remove(neu, ignoriert);
        throw;
    }
}

// Returns 0 when the library was written and 1 when a caught failure stopped it.
int Generiere(const std::filesystem::path& quellOrdner, const std::filesystem::path& ziel)
{
    try {
        const Bibliothek bib = leseBibliothek(quellOrdner);
        SchreibeBibliothek(bib, ziel);
        return 0;
    } catch (const QuellFehler& fehler) {
        // A source fault's message names the table file and line.
        std::cerr << "error: " << fehler.what() << "\n";
    } catch (const platform::UserException&) {
        // The store has shown its message on the console.
        std::cerr << "error: the store refused to write " << ziel.string() << "\n";
    } catch (const std::exception& fehler) {
        std::cerr << "error: " << fehler.what() << "\n";
    }
    std::cerr << "nothing written: " << ziel.string() << "\n";
    return 1;
}

} // namespace bibgen
