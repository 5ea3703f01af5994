// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly destinations of solar heat on the house's three levels and the
// plug-in's gains per destination.
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "model/ProjektKontext.h"
#include "platform/os/user_exception.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <cmath>

namespace {

// This is passed to Format as a text id, so each code is written as a decimal number that leseCode
// reads back.
constexpr unsigned int kFormatCode = 3359; // "%u"
// GetSolareGewinne multiplies the per-m² gains by the value it gets with this key.
constexpr unsigned int kKFlaeche = 20;     // the solar plant's collector area, m²
// Solar heat fed into the ground counts 40 hours in each month from May to September.
constexpr int kErsterErdeMonat = 4;
constexpr int kLetzterErdeMonat = 8;
constexpr float kErdeStundenProMonat = 40.0f;
// A month routed to the ground counts only with a gain above 0.05. All five months routed with
// gains give 200 hours.
constexpr float kMinErdeGewinn = 0.05f;

// A stored field read as an unsigned decimal number: its leading digits, 0
// without any. A code the house does not know stays "none".
unsigned int leseCode(std::u16string_view feld)
{
    const GeleseneZahl<std::uint32_t> code = LeseUInt(feld);
    return code.imBereich && code.wert <= CHaus2::kSolarErdreich ? code.wert : CHaus2::kSolarKeinZiel;
}

} // namespace

// Levels 1 to 3 map to the three member vectors, and any other level raises 3105. The public
// callers check the level first, with their own context.
std::vector<unsigned int>& CHaus2::GetSolarWohinArray(int stufe)
{
    switch (stufe) {
    case 1:
        return m_SolarWohin1;
    case 2:
        return m_SolarWohin2;
    case 3:
        return m_SolarWohin3;
    default:
        ThrowFehler(3105, u"CHaus2::GetSolarWohinArray");
    }
}

// pruefeInit runs before the checks, and the month then indexes the level's vector.
unsigned int CHaus2::GetSolarWohin(int monat, int stufe)
{
    pruefeInit(u"CHaus2::GetSolarWohin(us)");
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CHaus2::GetSolarWohin(us)");
    if (stufe < 1 || stufe > 3)
        ThrowFehler(3105, u"CHaus2::GetSolarWohin2(us)");
    return GetSolarWohinArray(stufe)[static_cast<std::size_t>(monat)];
}

const std::vector<unsigned int>& CHaus2::GetSolarWohin(int stufe)
{
    pruefeInit(u"CHaus2::GetSolarWohin()");
    if (stufe < 1 || stufe > 3)
        ThrowFehler(3105, u"CHaus2::GetSolarWohin()");
    return GetSolarWohinArray(stufe);
}

// Every code is checked before anything changes, so a refused call leaves the level as it was.
// Only the first 12 entries are used, and the codes are then stored as text under the level's
// field, with flush passed on.
void CHaus2::SetSolarWohin(const std::vector<unsigned int>& codes, int stufe, int flush)
{
    constexpr const char16_t* kKontext = u"CHaus2::SetSolarWohin()";
    try {
        pruefeInit(kKontext);
        if (codes.size() < 12 || stufe < 1 || stufe > 3)
            ThrowFehler(3105, kKontext);
        for (std::size_t m = 0; m < 12; ++m) {
            if (codes[m] > kSolarErdreich)
                ThrowFehler(3105, kKontext);
        }
        MeldeDatenGeaendert();
        std::vector<unsigned int>& ziel = GetSolarWohinArray(stufe);
        std::copy(codes.begin(), codes.begin() + 12, ziel.begin());
        CKVXString text;
        for (const unsigned int code : ziel) {
            CKVXString feld;
            feld.Format(kFormatCode, code);
            // Every code, including the last, is followed by the separator, which the text reader
            // needs in order to take a field.
            text.m_str += feld.m_str + kstrSolarTrenner.m_str;
        }
        const TOrbentaDatenID id = stufe == 1 ? idSolarWohin1 : (stufe == 2 ? idSolarWohin2 : idSolarWohin3);
        set(id, CKVXVariant(text), flush);
    } catch (const platform::UserException&) {
        ThrowFehler(3103, u"Haus2::SetSolarWohin");
    }
}

// Rebuilds a level from its stored text. All 12 months are first reset to kSolarKeinZiel, and only
// fields ended by the separator are read. So three terminated fields fill months 0 to 2, and
// months 3 to 11 stay at none. Errors are shown with ZeigeFehler rather than thrown.
void CHaus2::SetSolarWohin(const CKVXString& text, int stufe)
{
    try {
        if (stufe < 1 || stufe > 3)
            ThrowFehler(3105, u"CHaus2::SetSolarWohin(s)");
        std::vector<unsigned int>& ziel = GetSolarWohinArray(stufe);
        if (ziel.size() < 12)
            ThrowFehler(3105, u"SetSolarWohin(static)");
        std::fill(ziel.begin(), ziel.begin() + 12, kSolarKeinZiel);
        const std::u16string_view gespeichert(text.m_str);
        const std::u16string_view trenner(kstrSolarTrenner.m_str);
        std::size_t pos = 0;
        for (std::size_t monat = 0; monat < 12; ++monat) {
            const std::size_t ende = gespeichert.find(trenner, pos);
            if (ende == std::u16string_view::npos)
                break;
            ziel[monat] = leseCode(gespeichert.substr(pos, ende - pos));
            pos = ende + trenner.size();
        }
    } catch (const platform::UserException&) {
        ZeigeFehler(3122, u"Haus2::SetSolarWohin(s)");
    }
}

// True when any month of any level uses the code.
bool CHaus2::HatSolarWohin(unsigned int code) const
{
    for (const std::vector<unsigned int>* stufe : {&m_SolarWohin1, &m_SolarWohin2, &m_SolarWohin3}) {
        for (const unsigned int c : *stufe) {
            if (c == code)
                return true;
        }
    }
    return false;
}

// A project without a solar plant passes. The ground check and the hot-water check can each show
// their notice. wwModus 1 skips the hot-water check, and a negative wwModus is read from
// idWWmitWP.
bool CHaus2::CheckSolarWohin(const CKVXString& solarAnlage, int ohneErdreich, int wwModus, int /*unbenutzt*/)
{
    if (wwModus < 0)
        wwModus = HoleInt(idWWmitWP);
    if (!IstSolarProjekt(solarAnlage))
        return true;
    const std::vector<unsigned int>* stufen[] = {&m_SolarWohin1, &m_SolarWohin2, &m_SolarWohin3};
    // Tells whether any level routes any month to the code.
    auto monatMit = [&](unsigned int code) {
        for (std::size_t monat = 0; monat < 12; ++monat) {
            for (const std::vector<unsigned int>* stufe : stufen) {
                if ((*stufe)[monat] == code)
                    return true;
            }
        }
        return false;
    };
    bool ergebnis = true;
    // With ohneErdreich set, a ground month makes the result false, but the hot-water check still
    // runs.
    if (ohneErdreich != 0 && monatMit(kSolarErdreich)) {
        ZeigeHinweis(3264);
        ergebnis = false;
    }
    if (wwModus == 1)
        return ergebnis;
    if (monatMit(kSolarWarmwasser)) {
        ZeigeHinweis(3262);
        return false;
    }
    return ergebnis;
}

void CHaus2::HoleSolareGewinne(const CKVXString& solarAnlage, int art, CSolareGewinne& gewinne)
{
    IPluginDienste* plugins = GetPluginDienste();
    // A solar project exists only while the plug-in is there.
    if (!plugins)
        ThrowFehler(0, nullptr);
    plugins->GetSolareGewinne(solarAnlage, art, gewinne);
}

// For every month of every level routed somewhere, the plug-in must have a gain entered for that
// destination, and for the ground a temperature as well. The first gap returns false, with its
// notice only when meldungen is set. A chosen sun place is required before any of this.
bool CHaus2::SolarDatenOK(const CKVXString& solarAnlage, bool meldungen)
{
    pruefeInit(u"CHaus2::SolarDatenOK");
    if (!IstSolarProjekt(solarAnlage))
        return true;
    if (!IstOrtGewaehlt(HoleString(idSonnenort))) {
        ZeigeHinweis(3697);
        return false;
    }
    // The three sets are fetched once, before the 36 month checks.
    CSolareGewinne warmwasser(1);
    CSolareGewinne heizung(1);
    CSolareGewinne erdreich(1);
    HoleSolareGewinne(solarAnlage, kSolarWarmwasser, warmwasser);
    HoleSolareGewinne(solarAnlage, kSolarHeizung, heizung);
    HoleSolareGewinne(solarAnlage, kSolarErdreich, erdreich);
    for (int stufe = 1; stufe <= 3; ++stufe) {
        const std::vector<unsigned int>& codes = GetSolarWohinArray(stufe);
        for (std::uint16_t monat = 0; monat < 12; ++monat) {
            unsigned int fehlerText = 0;
            switch (codes[monat]) {
            case kSolarKeinZiel:
                break;
            case kSolarWarmwasser:
                if (!warmwasser.IstGewinnEingetragen(monat))
                    fehlerText = 5821;
                break;
            case kSolarHeizung:
                if (!heizung.IstGewinnEingetragen(monat))
                    fehlerText = 5822;
                break;
            case kSolarErdreich:
                if (!erdreich.IstGewinnEingetragen(monat) || !erdreich.IstTempEingetragen(monat))
                    fehlerText = 5824;
                break;
            default:
                // A code other than the four known ones raises 3162 instead of returning false.
                ThrowFehler(3162, u"CHaus2::SolarDatenOK");
            }
            if (fehlerText != 0) {
                if (meldungen)
                    ZeigeHinweis(fehlerText);
                return false;
            }
        }
    }
    return true;
}

// Months not routed to art stay 0. A month routed to art on several levels still gets the gain
// only once, because the value is assigned, not added. Unless proQm is set, the per-m² gains are
// scaled by the collector area.
void CHaus2::GetSolareGewinne(const CKVXString& solarAnlage, int art, float (&werte)[12], bool proQm)
{
    pruefeInit(u"CHaus2::GetSolareGewinne");
    for (float& wert : werte)
        wert = 0.0f;
    if (!IstSolarProjekt(solarAnlage))
        return;
    CSolareGewinne gewinne(1);
    HoleSolareGewinne(solarAnlage, art, gewinne);
    for (int stufe = 1; stufe <= 3; ++stufe) {
        const std::vector<unsigned int>& codes = GetSolarWohinArray(stufe);
        for (std::uint16_t monat = 0; monat < 12; ++monat) {
            if (static_cast<int>(codes[monat]) == art)
                werte[monat] = gewinne.GetGewinnWert(monat);
        }
    }
    if (proQm)
        return;
    // HoleSolareGewinne above has already raised if the plug-in services were missing. An area of
    // another type stays 0 and makes every value 0. For example, 2.5 kWh/m² with 20 m² gives 50
    // kWh.
    const CKVXVariant flaeche = GetPluginDienste()->GetSolarWert(solarAnlage, kKFlaeche, true);
    float flaecheM2 = 0.0f;
    if (flaeche.GetKVXType() == dtFloat)
        flaecheM2 = flaeche.GetFloatVal();
    else if (flaeche.GetKVXType() == dtUInt)
        flaecheM2 = static_cast<float>(flaeche.GetUIntVal());
    else if (flaeche.GetKVXType() == dtInt)
        flaecheM2 = static_cast<float>(flaeche.GetIntVal());
    if (!std::isfinite(flaecheM2) || flaecheM2 < 0.0f)
        ThrowFehler(3105, u"CHaus2::GetSolareGewinne");
    for (float& wert : werte)
        wert *= flaecheM2;
}

// Without a solar project the result is 0. A month counts once, even when several levels route it
// to the ground.
float CHaus2::GetSolarErdeStunden(const CKVXString& solarAnlage)
{
    if (!IstSolarProjekt(solarAnlage))
        return 0.0f;
    CSolareGewinne erdreich(1);
    HoleSolareGewinne(solarAnlage, kSolarErdreich, erdreich);
    float stunden = 0.0f;
    for (int monat = kErsterErdeMonat; monat <= kLetzterErdeMonat; ++monat) {
        const bool zumErdreich = m_SolarWohin1[static_cast<std::size_t>(monat)] == kSolarErdreich ||
                                 m_SolarWohin2[static_cast<std::size_t>(monat)] == kSolarErdreich ||
                                 m_SolarWohin3[static_cast<std::size_t>(monat)] == kSolarErdreich;
        if (zumErdreich && erdreich.GetGewinnWert(static_cast<std::uint16_t>(monat)) > kMinErdeGewinn)
            stunden += kErdeStundenProMonat;
    }
    return stunden;
}
