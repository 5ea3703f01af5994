// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KVXdatenProvider2.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Numerik.h"
#include "model/KomponentenHilfen.h"
#include "model/OrtWerteStellen.h"
#include "model/WPLeistDaten.h"
#include "platform/os/hooks.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

// Created by get on first use and deleted by remove; a get after remove creates a new instance.
CKVXdatenProvider2* CKVXdatenProvider2::s_instanz = nullptr;

namespace {

// What the open CStandortPuffer scopes keep (see there).
struct StandortPuffer
{
    // Counts the open CStandortPuffer scopes. The cache is consulted and filled only while the
    // count is above 0, and it is emptied when the last scope closes.
    int tiefe = 0;
    // Monthly climate temperatures, keyed by the place name exactly as given.
    std::map<std::u16string, std::array<float, 12>> klimaTemps;
    // Keyed by weather place and climate place together, because a computed weather place takes
    // its days from the climate place.
    std::map<std::pair<std::u16string, std::u16string>, std::array<float, 63>> wetterTage;

    void vergiss()
    {
        klimaTemps.clear();
        wetterTage.clear();
    }
};

// The rows read from their stored texts, kept by the text: the candidate
// search fills every heat pump of the list anew, and reading a row's numbers
// was most of that. A row depends on its text alone, so a kept row is what
// reading the text again gives; what is kept is bounded and thrown away whole
// when full.
class GeleseneLeistDaten
{
public:
    // Under the lock, a text not yet kept is parsed and kept; reaching 8192 rows empties the whole
    // map before the new row goes in. Each call returns its own heap copy, so GetWPLeistDaten can
    // set defaults on it without changing the kept row.
    std::unique_ptr<CWPLeistDaten> lies(const std::u16string& gespeichert)
    {
        std::lock_guard<std::mutex> sperre(m_sperre);
        auto it = m_zeilen.find(gespeichert);
        if (it == m_zeilen.end()) {
            CWPLeistDaten zeile{CKVXString(gespeichert)};
            if (m_zeilen.size() >= kHoechstens)
                m_zeilen.clear();
            it = m_zeilen.emplace(gespeichert, zeile).first;
        }
        return std::make_unique<CWPLeistDaten>(it->second);
    }

private:
    static constexpr std::size_t kHoechstens = 8192;
    std::mutex m_sperre;
    std::unordered_map<std::u16string, CWPLeistDaten> m_zeilen;
};

// A function-local static, built on first use.
GeleseneLeistDaten& geleseneLeistDaten()
{
    static GeleseneLeistDaten gelesen;
    return gelesen;
}

StandortPuffer& puffer()
{
    static StandortPuffer p;
    return p;
}

// Any write of place data makes what was kept stale.
void vergissGepuffertes()
{
    puffer().vergiss();
}

constexpr int kAnzahlWetterKlassen = 63;
constexpr int kAnzahlMonate = 12;
constexpr int kAnzahlLeistDaten = 12;
constexpr const char16_t* kLeistDatenKey = u"LeistDaten";
// A row without a second flow temperature is taken as measured at 50 °C.
constexpr float kStdVorlaufTemp2C = 50.0f;
// Site values at or above this mark are "not set".
constexpr float kNichtGesetztGrenze = 999.0f;
// Written for site values below kMinStandortWert; because it is above kNichtGesetztGrenze, it
// reads back as 0.
constexpr float kNichtGesetzt = 1000.0f;
constexpr float kMinStandortWert = 0.1f;

// The coding of library places: the value at position i is stored as
// value + 12.4 + 3.7 * ((5 * i) mod 11). The offsets have one decimal, so a
// value written with one or two decimals is read back exactly once the
// decoded value is rounded to two decimals. The coded text holds only digits,
// "-", "." and "#": no line break, "=" or "[".
float ortOffset(int position)
{
    // For example, position 3 gives (15 mod 11) = 4, so the offset is 12.4 + 3.7 * 4 = 27.2, and
    // 5.0 is stored as 32.2.
    return 12.4f + 3.7f * static_cast<float>((5 * position) % 11);
}

bool gleichOhneCase(const CKVXString& a, const CKVXString& b)
{
    // Case-insensitive equality through OBTcompareNoCase.
    return OBTcompareNoCase(a, b) == 0;
}

// Reads up to maxFelder "#"-separated numbers into out (a final field without
// a separator counts as well); the library coding is undone by position.
// Returns the number of fields read.
int leseFelder(const std::u16string& gespeichert, float* out, int maxFelder, bool kodiert)
{
    const std::u16string& trenner = kstrWerteTrenner.m_str;
    int anzahl = 0;
    std::size_t start = 0;
    while (anzahl < maxFelder && start < gespeichert.size()) {
        std::size_t ende = gespeichert.find(trenner, start);
        if (ende == std::u16string::npos)
            ende = gespeichert.size();
        // A field that does not read as a number counts as 0 and still takes its position.
        const float wert = LeseFloat(std::u16string_view(gespeichert).substr(start, ende - start)).oder(0.0f);
        out[anzahl] = kodiert ? CKVXdatenProvider2::DekodiereOrtWert(wert, anzahl) : wert;
        ++anzahl;
        // A text that ends in the separator stops here with start at the end, so "1#2#" gives two
        // fields, not three.
        start = ende + trenner.size();
    }
    return anzahl;
}

// Each value (coded for a library place) with the format, followed by "#".
CKVXString schreibeFelder(const float* werte, int anzahl, bool kodiert, int nachkommastellen)
{
    CKVXString ergebnis;
    for (int i = 0; i < anzahl; ++i) {
        CKVXString feld;
        // Every field, including the last, ends with the separator, so leseFelder reads back
        // exactly anzahl values.
        feld.Format(u"%.*f%s", nachkommastellen,
                    kodiert ? CKVXdatenProvider2::KodiereOrtWert(werte[i], i) : werte[i], kstrWerteTrenner);
        ergebnis.m_str += feld.m_str;
    }
    return ergebnis;
}

// The text id serves as the format, with the place name as its argument.
CKVXString formatiert(unsigned int formatTextId, const CKVXString& ort)
{
    CKVXString kontext;
    kontext.Format(formatTextId, ort);
    return kontext;
}

// Reads a twelve-value text of a place; an empty text raises 3105 with the
// place's "not available" text as context.
void leseMonatsWerte(const CKVXString& ort, TOrbentaDatenID id, unsigned int fehlendTextId,
                     std::array<float, 12>& werte)
{
    const CKVXString gespeichert = CKVXdatenProvider::get().getWert(ort, id).GetStringVal();
    if (gespeichert.m_str.empty())
        ThrowFehler(3105, formatiert(fehlendTextId, ort).m_str.c_str());
    // The text is split on kstrMonatsTrenner into werte.
    StringToFloats(gespeichert, kstrMonatsTrenner, werte);
}

void speichereMonatsWerte(const CKVXString& ort, TOrbentaDatenID id, const std::array<float, 12>& werte,
                          const char16_t* kontext)
{
    // All twelve values must be finite before the text is written.
    PruefeEndlich(werte, kontext);
    CKVXString gespeichert;
    FloatsToString(werte, kstrMonatsTrenner, gespeichert, kMonatsWertNachkommastellen);
    CKVXwert wert(gespeichert);
    CKVXdatenProvider::get().saveWert(ort, id, wert);
}

void speichereFloat(const CKVXString& ort, TOrbentaDatenID id, float zahl, const char16_t* kontext)
{
    if (!std::isfinite(zahl))
        ThrowFehler(3105, kontext);
    CKVXwert wert(zahl);
    CKVXdatenProvider::get().saveWert(ort, id, wert);
}

void pruefeKlimaort(const CKVXString& ort)
{
    if (!IstOrtGewaehlt(ort))
        ThrowFehler(3380, nullptr);
}

// A site value: a stored value above 999 (or one that is not a number) is
// "not set" and answers 0.
CKVXwert leseStandortWert(const CKVXString& ort, TOrbentaDatenID id)
{
    pruefeKlimaort(ort);
    CKVXwert wert = CKVXdatenProvider::get().getWert(ort, id);
    const float zahl = wert.GetFloatVal();
    // Written in negated form so that NaN also turns into 0.
    if (!(zahl <= kNichtGesetztGrenze) || !std::isfinite(zahl))
        wert = 0.0f;
    return wert;
}

// "LeistDaten" followed by the row number; written with "%s%i", read with "%s%hu".
CKVXString leistDatenKeySchreiben(int n)
{
    CKVXString key;
    key.Format(u"%s%i", CKVXString(kLeistDatenKey), n);
    return key;
}

// The keys of the rows a record is read with, in row order, made once: a
// candidate search reads every row key of every heat pump of the list.
const std::array<CKVXString, kAnzahlLeistDaten>& leistDatenKeysLesen()
{
    // The lambda runs once, at the first call; C++ makes that initialisation happen only once,
    // even with several threads.
    static const std::array<CKVXString, kAnzahlLeistDaten> keys = [] {
        std::array<CKVXString, kAnzahlLeistDaten> alle;
        for (int n = 0; n < kAnzahlLeistDaten; ++n)
            alle[static_cast<std::size_t>(n)].Format(u"%s%hu", CKVXString(kLeistDatenKey),
                                                     static_cast<unsigned short>(n));
        return alle;
    }();
    return keys;
}

} // namespace

// Creates the instance on the first call and returns that same instance until remove is called.
CKVXdatenProvider2& CKVXdatenProvider2::get()
{
    if (!s_instanz) {
        s_instanz = new CKVXdatenProvider2();
        // noteHookState records that the instance exists; remove records the opposite.
        platform::noteHookState("CKVXdatenProvider2", true);
    }
    return *s_instanz;
}

// delete of nullptr does nothing, so remove also works before any get.
void CKVXdatenProvider2::remove()
{
    delete s_instanz;
    s_instanz = nullptr;
    platform::noteHookState("CKVXdatenProvider2", false);
}

float CKVXdatenProvider2::KodiereOrtWert(float wert, int position)
{
    return wert + ortOffset(position);
}

// For example, 32.2 stored at position 3 gives 32.2 - 27.2 = 5.0.
float CKVXdatenProvider2::DekodiereOrtWert(float wert, int position)
{
    // Rounded to the two decimals of the stored text, so that 0 stays 0 and
    // not -0.0000001.
    const double dekodiert = static_cast<double>(wert) - static_cast<double>(ortOffset(position));
    return static_cast<float>(std::round(dekodiert * 100.0) / 100.0);
}

void CKVXdatenProvider2::getKlimaMonatsTemps(const CKVXString& ort, std::array<float, 12>& tempsC) const
{
    // Inside a CStandortPuffer scope, a place read once is answered from the cache; outside a
    // scope, every call reads the store.
    StandortPuffer& p = puffer();
    if (p.tiefe > 0) {
        if (const auto it = p.klimaTemps.find(ort.m_str); it != p.klimaTemps.end()) {
            tempsC = it->second;
            return;
        }
    }
    tempsC.fill(0.0f);
    // Any std::exception from checking or reading becomes 3122, and the throw skips the caching
    // below, so a failed read is never cached.
    try {
        pruefeKlimaort(ort);
        leseMonatsWerte(ort, idKlimaTemperaturen, 3342, tempsC);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::KlimaMonatsTemps");
    }
    if (p.tiefe > 0)
        p.klimaTemps.emplace(ort.m_str, tempsC);
}

// Fills the C array from the std::array overload, so caching and errors behave the same.
void CKVXdatenProvider2::getKlimaMonatsTemps(const CKVXString& ort, float (&tempsC)[12]) const
{
    std::array<float, 12> werte{};
    // The out values are zeros when the read fails.
    for (float& t : tempsC)
        t = 0.0f;
    getKlimaMonatsTemps(ort, werte);
    for (int i = 0; i < kAnzahlMonate; ++i)
        tempsC[i] = werte[static_cast<std::size_t>(i)];
}

// A month above 11 raises; all twelve values are read to return one.
float CKVXdatenProvider2::getKlimaMonatsTemp(const CKVXString& ort, unsigned int monat) const
{
    if (monat > 11)
        ThrowFehler(3105, u"KVXdatenProvider2::getKlimaMonatsTemp");
    std::array<float, 12> tempsC{};
    getKlimaMonatsTemps(ort, tempsC);
    return tempsC[monat];
}

// A chosen place whose stored value is not a finite number raises, and, like every failure here,
// this becomes 3122.
CKVXwert CKVXdatenProvider2::getNormAussenTemp(const CKVXString& ort) const
{
    try {
        pruefeKlimaort(ort);
        CKVXwert wert = CKVXdatenProvider::get().getWert(ort, idNAT);
        if (!std::isfinite(wert.GetFloatVal()))
            ThrowFehler(3105, u"KVXdatenProvider2::getNormAussenTemp");
        return wert;
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::getNormAussenTemp");
    }
}

// Errors become 3122, and an unset value reads as 0.
CKVXwert CKVXdatenProvider2::getStandortWLF(const CKVXString& ort) const
{
    try {
        return leseStandortWert(ort, idWLF);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::getStandortWLF");
    }
}

CKVXwert CKVXdatenProvider2::getStandortSNK(const CKVXString& ort) const
{
    try {
        return leseStandortWert(ort, idSNK);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::getStandortSNK");
    }
}

CKVXwert CKVXdatenProvider2::getKlimaortDaten(const CKVXString& ort, TOrbentaDatenID id) const
{
    try {
        pruefeKlimaort(ort);
        return CKVXdatenProvider::get().getWert(ort, id);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::getKlimaortDaten");
    }
}

// The place must be chosen (3697), and an empty text raises with text 3698 as its context. Every
// failure becomes 3122.
void CKVXdatenProvider2::getSonnenMonatsStd(const CKVXString& ort, std::array<float, 12>& stunden) const
{
    stunden.fill(0.0f);
    try {
        if (!IstOrtGewaehlt(ort))
            ThrowFehler(3697, nullptr);
        leseMonatsWerte(ort, idSonnenStunden, 3698, stunden);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::getSonnenMonatsStd");
    }
}

// A month above 11 raises; all twelve hours are read to return one.
float CKVXdatenProvider2::getSonnenMonatsStd(const CKVXString& ort, unsigned short monat) const
{
    if (monat > 11)
        ThrowFehler(3105, u"CKVXdatenProvider2::getSonnenMonatsStd(us)");
    std::array<float, 12> stunden{};
    getSonnenMonatsStd(ort, stunden);
    return stunden[monat];
}

// The cache is emptied before the write, so even a refused save leaves no stale values. Failures
// become 3103.
void CKVXdatenProvider2::saveKlimaMonatsTemps(const CKVXString& ort,
                                              const std::array<float, 12>& tempsC) const
{
    vergissGepuffertes();
    try {
        pruefeKlimaort(ort);
        speichereMonatsWerte(ort, idKlimaTemperaturen, tempsC, u"KVXdatenProvider2::KlimaMonatsTemps");
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::KlimaMonatsTemps");
    }
}

// As in the other saves, the cache is emptied first; speichereFloat refuses a non-finite
// temperature.
void CKVXdatenProvider2::saveNormAussenTemp(const CKVXString& ort, float tempC) const
{
    vergissGepuffertes();
    try {
        pruefeKlimaort(ort);
        speichereFloat(ort, idNAT, tempC, u"KVXdatenProvider2::NormAussenTemp");
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::NormAussenTemp");
    }
}

void CKVXdatenProvider2::saveStandortWLF(const CKVXString& ort, float wert) const
{
    vergissGepuffertes();
    try {
        pruefeKlimaort(ort);
        // Values below 0.1, including NaN, are stored as kNichtGesetzt, which reads back as 0.
        // Only positive infinity reaches the finite check, where it is refused.
        speichereFloat(ort, idWLF, wert >= kMinStandortWert ? wert : kNichtGesetzt,
                       u"KVXdatenProvider2::StandortWLF");
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::StandortWLF");
    }
}

void CKVXdatenProvider2::saveStandortSNK(const CKVXString& ort, float wert) const
{
    vergissGepuffertes();
    try {
        pruefeKlimaort(ort);
        speichereFloat(ort, idSNK, wert >= kMinStandortWert ? wert : kNichtGesetzt,
                       u"KVXdatenProvider2::StandortSNK");
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::StandortSNK");
    }
}

void CKVXdatenProvider2::saveKlimaortDaten(const CKVXString& ort, TOrbentaDatenID id,
                                           const CKVXString& wertText) const
{
    // The text is stored as given, without any format check.
    vergissGepuffertes();
    try {
        pruefeKlimaort(ort);
        CKVXwert wert(wertText);
        CKVXdatenProvider::get().saveWert(ort, id, wert);
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::saveKlimaortDaten");
    }
}

void CKVXdatenProvider2::saveSonnenMonatsStd(const CKVXString& ort,
                                             const std::array<float, 12>& stunden) const
{
    vergissGepuffertes();
    try {
        speichereMonatsWerte(ort, idSonnenStunden, stunden, u"KVXdatenProvider2::SonnenMonatsStd");
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::SonnenMonatsStd");
    }
}

void CKVXdatenProvider2::getWetterTage(const CKVXString& wetterOrt, std::array<float, 63>& tage,
                                       const CKVXString& klimaOrt) const
{
    // Inside a CStandortPuffer scope the answer comes from the cache; otherwise the values are
    // read and, inside a scope, kept.
    StandortPuffer& p = puffer();
    if (p.tiefe > 0) {
        if (const auto it = p.wetterTage.find({wetterOrt.m_str, klimaOrt.m_str}); it != p.wetterTage.end()) {
            tage = it->second;
            return;
        }
    }
    leseWetterTage(wetterOrt, tage, klimaOrt);
    if (p.tiefe > 0)
        p.wetterTage.emplace(std::make_pair(wetterOrt.m_str, klimaOrt.m_str), tage);
}

// Reads the 63 values of a weather place: it computes them for the two names below and reads the
// stored text otherwise. Every failure becomes 3122.
void CKVXdatenProvider2::leseWetterTage(const CKVXString& wetterOrt, std::array<float, 63>& tage,
                                        const CKVXString& klimaOrt) const
{
    tage.fill(0.0f);
    try {
        // A weather place equal, ignoring case, to BiboName(3610) or LadeText(5218) is computed
        // from the climate place's monthly temperatures and norm outdoor temperature rather than
        // read.
        if (gleichOhneCase(wetterOrt, BiboName(3610)) || gleichOhneCase(wetterOrt, LadeText(5218))) {
            std::array<float, 12> tempsC{};
            getKlimaMonatsTemps(klimaOrt, tempsC);
            const float normAussenTempC = getNormAussenTemp(klimaOrt).GetFloatVal();
            BerechneWetterTage(tempsC, tage, normAussenTempC);
            return;
        }
        if (!IstOrtGewaehlt(wetterOrt))
            ThrowFehler(3381, nullptr);
        const CKVXString gespeichert =
            CKVXdatenProvider::get().getWert(wetterOrt, idWetterTage).GetStringVal();
        if (gespeichert.m_str.empty())
            ThrowFehler(3105, formatiert(3341, wetterOrt).m_str.c_str());
        std::array<float, 63> gelesen{};
        // Library places are stored in coded form and are decoded by position while reading.
        const int anzahl = leseFelder(gespeichert.m_str, gelesen.data(), kAnzahlWetterKlassen,
                                      IGlobal::IstBiboName(wetterOrt) != 0);
        // A short list fills the warmest classes: its values go to the end.
        const int versatz = kAnzahlWetterKlassen - anzahl;
        // With 60 fields read, versatz is 3, so classes 0 to 2 stay at 0.
        for (int i = 0; i < anzahl; ++i)
            tage[static_cast<std::size_t>(versatz + i)] = gelesen[static_cast<std::size_t>(i)];
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::WetterTage");
    }
}

void CKVXdatenProvider2::saveWetterTage(const CKVXString& wetterOrt, const std::array<float, 63>& tage) const
{
    vergissGepuffertes();
    try {
        if (!IstOrtGewaehlt(wetterOrt))
            ThrowFehler(3381, nullptr);
        PruefeEndlich(tage, u"KVXdatenProvider2::WetterTage");
        // Written with kWetterTageNachkommastellen decimals and coded for a library place; all 63
        // values are first checked to be finite.
        CKVXwert wert(schreibeFelder(tage.data(), kAnzahlWetterKlassen, IGlobal::IstBiboName(wetterOrt) != 0,
                                     kWetterTageNachkommastellen));
        CKVXdatenProvider::get().saveWert(wetterOrt, idWetterTage, wert);
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::WetterTage");
    }
}

void CKVXdatenProvider2::getBodenMonatsTemps(const CKVXString& bodenOrt, std::array<float, 12>& tempsC,
                                             const CKVXString& klimaOrt) const
{
    tempsC.fill(0.0f);
    try {
        // As with the weather days, these two names are not read: their values are computed from
        // the climate place's air temperatures by BerechneMonatsWerteSinus.
        if (gleichOhneCase(bodenOrt, BiboName(3611)) || gleichOhneCase(bodenOrt, LadeText(5218))) {
            std::array<float, 12> luftTempsC{};
            getKlimaMonatsTemps(klimaOrt, luftTempsC);
            BerechneMonatsWerteSinus(luftTempsC, tempsC);
            return;
        }
        if (!IstOrtGewaehlt(bodenOrt))
            ThrowFehler(3770, nullptr);
        const CKVXString gespeichert =
            CKVXdatenProvider::get().getWert(bodenOrt, idBodenTemperaturen).GetStringVal();
        if (gespeichert.m_str.empty())
            ThrowFehler(3105, formatiert(3771, bodenOrt).m_str.c_str());
        // Unlike the weather days, a short text fills the first months and leaves the rest at 0.
        leseFelder(gespeichert.m_str, tempsC.data(), kAnzahlMonate, IGlobal::IstBiboName(bodenOrt) != 0);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"KVXdatenProvider2::BodenMonatsTemps");
    }
}

// Library soil places are stored in coded form, with kMonatsWertNachkommastellen decimals; the
// cache is emptied first.
void CKVXdatenProvider2::saveBodenMonatsTemps(const CKVXString& bodenOrt,
                                              const std::array<float, 12>& tempsC) const
{
    vergissGepuffertes();
    try {
        if (!IstOrtGewaehlt(bodenOrt))
            ThrowFehler(3770, nullptr);
        PruefeEndlich(tempsC, u"KVXdatenProvider2::BodenMonatsTemps");
        CKVXwert wert(schreibeFelder(tempsC.data(), kAnzahlMonate, IGlobal::IstBiboName(bodenOrt) != 0,
                                     kMonatsWertNachkommastellen));
        CKVXdatenProvider::get().saveWert(bodenOrt, idBodenTemperaturen, wert);
    } catch (const std::exception&) {
        ThrowFehler(3103, u"KVXdatenProvider2::BodenMonatsTemps");
    }
}

// Only the three soil ids are accepted, and every failure becomes ThrowFehler2(3112, 3413).
float CKVXdatenProvider2::GetBodenDaten(TOrbentaDatenID id, const CKVXString& bodenArt) const
{
    try {
        if (bodenArt.m_str.empty())
            ThrowFehler(3105, u"CKVXdatenProvider2::GetBodenDaten");
        if (id != idWaermeleitzahl && id != idSpezWaerme && id != idDichte)
            ThrowFehler(3162, u"CKVXdatenProvider2::GetBodenDaten");
        const float wert = CKVXdatenProvider::get().getWert(bodenArt, id).GetFloatVal();
        // The three properties divide each other in the source models: only a
        // positive finite number is a usable soil property.
        if (!std::isfinite(wert) || !(wert > 0.0f))
            ThrowFehler(3105, u"CKVXdatenProvider2::GetBodenDaten");
        return wert;
    } catch (const std::exception&) {
        ThrowFehler2(3112, 3413);
    }
}

void CKVXdatenProvider2::SaveBodenDaten(const CKVXString& bodenArt, float waermeleitzahl, float spezWaerme,
                                        float dichte) const
{
    vergissGepuffertes();
    try {
        if (bodenArt.m_str.empty())
            ThrowFehler(3105, u"CKVXdatenProvider2::SaveBodenDaten");
        // All three are checked before the first is written, so that a refused
        // save leaves the soil type as it was.
        const float werte[] = {waermeleitzahl, spezWaerme, dichte};
        PruefeEndlich(werte, u"CKVXdatenProvider2::BodenDaten");
        speichereFloat(bodenArt, idWaermeleitzahl, waermeleitzahl, u"CKVXdatenProvider2::BodenDaten");
        speichereFloat(bodenArt, idSpezWaerme, spezWaerme, u"CKVXdatenProvider2::BodenDaten");
        speichereFloat(bodenArt, idDichte, dichte, u"CKVXdatenProvider2::BodenDaten");
    } catch (const std::exception&) {
        ThrowFehler(3103, u"CKVXdatenProvider2::BodenDaten");
    }
}

// An empty stored name falls back to the standard weather place; the soil and sun methods below do
// the same with their own standard places.
CKVXString CKVXdatenProvider2::GetWetterort(const CKVXString& klimaOrt) const
{
    const CKVXString ort = getKlimaortDaten(klimaOrt, idKlimaWetterort).GetStringVal();
    return ort.m_str.empty() ? GetStdWetterOrt() : ort;
}

CKVXString CKVXdatenProvider2::GetBodenort(const CKVXString& klimaOrt) const
{
    const CKVXString ort = getKlimaortDaten(klimaOrt, idKlimaBodenort).GetStringVal();
    return ort.m_str.empty() ? GetStdBodenOrt() : ort;
}

CKVXString CKVXdatenProvider2::GetSonnenort(const CKVXString& klimaOrt) const
{
    const CKVXString ort = getKlimaortDaten(klimaOrt, idKlimaSonnenort).GetStringVal();
    return ort.m_str.empty() ? GetStdSonnenOrt() : ort;
}

// Writes all twelve row keys, and a missing or empty row deletes its key, so rows from a longer
// earlier record do not remain. The file is written only with flush, and errors become 3103 with
// the heat pump's name as context.
void CKVXdatenProvider2::SaveWPLeistDaten(const CKVXString& wpName, const CWPDatenArray& zeilen,
                                          int flush) const
{
    vergissGepuffertes();
    try {
        if (wpName.m_str.empty())
            ThrowFehler(0, nullptr);
        for (int n = 0; n < kAnzahlLeistDaten; ++n) {
            const CKVXString key = leistDatenKeySchreiben(n);
            CKVXString gespeichert;
            if (const CWPLeistDaten* zeile = zeilen.GetAt(n))
                zeile->GetDatenString(gespeichert);
            if (gespeichert.m_str.empty())
                IGlobal::DeleteKeyInSection(key, wpName, 0);
            else
                IGlobal::WriteIniString(wpName, key, gespeichert, 0);
        }
        if (flush)
            CKVXdatenProvider::get().persist();
    } catch (const std::exception&) {
        ThrowFehler(3103, wpName.m_str.c_str());
    }
}

// Rows are read into their own slots. A row without a maximum flow temperature gets
// maxVorlaufTempC.
void CKVXdatenProvider2::GetWPLeistDaten(const CKVXString& wpName, CWPDatenArray& zeilen,
                                         unsigned int maxVorlaufTempC) const
{
    try {
        if (wpName.m_str.empty())
            ThrowFehler(3105, u"CKVXdatenProvider2::GetWPLeistDaten");
        // An array larger than the twelve rows raises error 0 before anything is cleared.
        if (zeilen.GetSize() > kAnzahlLeistDaten)
            ThrowFehler(0, nullptr);
        zeilen.DeleteRows();
        // All row keys at once: the record's section is searched once.
        std::array<CKVXString, kAnzahlLeistDaten> texte;
        IGlobal::ReadIniStrings(wpName, leistDatenKeysLesen(), texte);
        for (int n = 0; n < kAnzahlLeistDaten; ++n) {
            const CKVXString& gespeichert = texte[static_cast<std::size_t>(n)];
            if (gespeichert.m_str.empty())
                continue;
            // Each distinct text is parsed only once through the kept rows; the copy returned here
            // is the one that gets changed and handed to the array.
            std::unique_ptr<CWPLeistDaten> zeile = geleseneLeistDaten().lies(gespeichert.m_str);
            // A value below 1 counts as not given.
            if (zeile->GetVorlaufTemp2() < 1.0f)
                zeile->SetVorlaufTemp2(kStdVorlaufTemp2C);
            if (zeile->GetMaxVorlaufTemp() < 1.0f)
                zeile->SetMaxVorlaufTemp(static_cast<float>(maxVorlaufTempC));
            // Grows a short array with empty slots, so that row n always lands
            // in slot n even when earlier keys are missing.
            zeilen.SetAtGrow(n, zeile.release());
        }
    } catch (const std::exception&) {
        ThrowFehler(3122, u"CKVXdatenProvider2::WPLeistDaten");
    }
}

// Nested scopes share one cache, and only the end of the outermost scope empties it. So values
// read inside stay valid for the whole outer scope, unless a save clears them.
CStandortPuffer::CStandortPuffer()
{
    ++puffer().tiefe;
}

// The depth is counted down first, and reaching 0 empties both maps.
CStandortPuffer::~CStandortPuffer()
{
    StandortPuffer& p = puffer();
    if (--p.tiefe == 0)
        p.vergiss();
}
