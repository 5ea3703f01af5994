// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AuslegungsTemp.h"

#include "core/Fehler.h"
#include "engine/DimDokument.h"
#include "engine/WPKandidaten.h"
#include "model/WPumpe2.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Computes the numbers behind the design-point dialog. These are the yearly heating and hot-water
// demand from monthly values, the lowest outdoor temperature that meets a wanted coverage, the
// heat pump's share in kWh and percent, the limit temperatures of one heat pump, and the list of
// heat pumps offered. BerechneDimPunkt and WPDeckung take the energy below a limit temperature
// from the document and add hot water in proportion through mitWarmwasser. BerechneGrenzTemps
// combines the document's design values with the heat pump's output model. Every temperature loop
// stops at 12 °C.
constexpr int kHoechsterDimPunktC = 12;

unsigned int ganzeKWh(double summe, const char16_t* kontext)
{
    // Truncates a kWh sum after rejecting NaN, infinity, negatives and values from 2^32 on, which
    // unsigned int cannot hold.
    if (!std::isfinite(summe) || summe < 0.0 || summe >= 4294967296.0)
        ThrowFehler(3105, kontext);
    return static_cast<unsigned int>(summe);
}

// The hot water below a limit temperature in the same proportion to the
// heating below it as over the year. Without heating demand there is no such
// proportion.
float mitWarmwasser(float heizEnergieKWh, float heizBedarfKWh, float wwBedarfKWh, const char16_t* kontext)
{
    // Rejects zero, negative and NaN heating demand, because the division below needs a positive
    // divisor.
    if (!(heizBedarfKWh > 0.0f) || !std::isfinite(heizEnergieKWh))
        ThrowFehler(3105, kontext);
    // Example: 2000 kWh below the limit in a year of 10000 kWh heating and 3000 kWh hot water
    // gives 2000 + 0.2 × 3000 = 2600.
    const float summe = heizEnergieKWh + heizEnergieKWh / heizBedarfKWh * wwBedarfKWh;
    if (!std::isfinite(summe))
        ThrowFehler(3105, kontext);
    return summe;
}

} // namespace

CJahresBedarf BerechneJahresBedarf(const float (&monatsHeizbedarfKW)[12],
                                   const float (&monatsWWbedarfKWh)[12], int wwMitWP)
{
    double heizung = 0.0;
    double warmwasser = 0.0;
    for (int monat = 0; monat < 12; ++monat) {
        // Each monthly mean in kW counts for 720 hours: 5 kW gives 3600 kWh.
        heizung += static_cast<double>(monatsHeizbedarfKW[monat]) * 720.0;
        warmwasser += monatsWWbedarfKWh[monat];
    }
    CJahresBedarf bedarf;
    bedarf.heizKWh = ganzeKWh(heizung, u"CDlgCalcDPT::OnInitDialog");
    // When the heat pump does not make the hot water, wwKWh stays 0.
    if (wwMitWP == 1)
        bedarf.wwKWh = ganzeKWh(warmwasser, u"CDlgCalcDPT::OnInitDialog");
    // summe() adds two unsigned ints, so the total is checked here to stay below 2^32.
    if (bedarf.heizKWh > std::numeric_limits<unsigned int>::max() - bedarf.wwKWh)
        ThrowFehler(3105, u"CDlgCalcDPT::OnInitDialog");
    return bedarf;
}

std::optional<int> BerechneDimPunkt(const CJahresBedarf& bedarf, const CDeckungsVorgabe& vorgabe,
                                    int startTempC, bool parallel, IDimDokument& dokument)
{
    const double jahr = bedarf.summe();
    double ziel = 0.0;
    if (vorgabe.vorgabe == 0) {
        // A wanted energy above the yearly sum ends with message 3650 and no result.
        if (vorgabe.kWh > bedarf.summe()) {
            MsgBoxTextID(3650, kProgrammName, platform::msg::IconInformation);
            return std::nullopt;
        }
        ziel = vorgabe.kWh;
    } else {
        // Example: 20000 kWh at 75 % gives a target of 15000 kWh.
        ziel = jahr * vorgabe.prozent / 100.0;
    }
    // Returns the first d at which the target plus the energy missing below d, truncated, reaches
    // the year. With 20000 and 15000, that is the first d with at least 5000 kWh below it. If
    // startTempC is above 12, the loop is skipped.
    for (int d = startTempC; d <= kHoechsterDimPunktC; ++d) {
        // 60 °C is passed as the maximum flow temperature.
        const float unter = dokument.EnergieUnterGrenzTemp(d, parallel, 60.0f, -1.0f);
        const float fehlt = mitWarmwasser(unter, static_cast<float>(bedarf.heizKWh),
                                          static_cast<float>(bedarf.wwKWh), u"CDlgCalcDPT::BerechneDimPunkt");
        // The wanted energy and what the heat pump leaves below d, in whole kWh.
        if (std::trunc(ziel + fehlt) >= jahr)
            return d;
    }
    // No temperature up to 12 °C reached the target, so message 3651 is shown and 12 is returned
    // anyway.
    CKVXString text;
    text.Format(3651, kHoechsterDimPunktC, kHoechsterDimPunktC);
    MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
    return kHoechsterDimPunktC;
}

float WPDeckung(IDimDokument& dokument, int grenzTempC, int maxVorlaufTempC, float heizBedarfKWh,
                float wwBedarfKWh, bool parallel)
{
    float unter =
        dokument.EnergieUnterGrenzTemp(grenzTempC, parallel, static_cast<float>(maxVorlaufTempC), -1.0f);
    // The energy below the limit is capped at the heating demand before hot water is added. With
    // 10000 kWh heating, 3000 kWh hot water and 2000 kWh below, the share is 13000 − 2600 = 10400
    // kWh.
    unter = std::min(unter, heizBedarfKWh);
    unter = mitWarmwasser(unter, heizBedarfKWh, wwBedarfKWh, u"CDlgCalcDPT::WPDeckung");
    return heizBedarfKWh + wwBedarfKWh - unter;
}

unsigned int DeckungProzent(float deckungKWh, unsigned int jahresBedarfKWh)
{
    if (jahresBedarfKWh == 0 || !std::isfinite(deckungKWh))
        ThrowFehler(3105, u"CDlgCalcDPT::OnWPChanged");
    // Rounded half up, then clamped: 10400 of 13000 gives 80.0 + 0.5, so 80; a negative share
    // gives 0.
    const double prozent = std::trunc(100.0 * deckungKWh / jahresBedarfKWh + 0.5);
    return static_cast<unsigned int>(std::clamp(prozent, 0.0, 100.0));
}

CGrenzTemps BerechneGrenzTemps(IDimDokument& dokument, const CKVXString& wpName, unsigned int anzahl,
                               int startTempC)
{
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, wpName);
    CGrenzTemps grenzen;
    // For medium type 1, temperatures below the unit's lowest air temperature are skipped in the
    // loop.
    grenzen.wpTyp = wp.get(idMedienTyp).GetIntVal();
    wp.SetAnzahl(anzahl);
    const int minLuftTempC = wp.get(idMinLuftTemp).GetIntVal();
    const int quellenArt = wp.getQuellenMediumIdx();
    for (int t = startTempC; t <= kHoechsterDimPunktC; ++t) {
        // Stops once both limits are found; a limit that is never found keeps its default of 13.
        if (grenzen.monoGefunden && grenzen.vorlaufGefunden)
            break;
        if (grenzen.wpTyp == 1 && t < minLuftTempC)
            continue;
        float quellTempC = 0.0f;
        float vorlaufTempC = 0.0f;
        float leistungKW = 0.0f;
        // One unit: the design output of the whole installation.
        dokument.GetDimWerte(quellenArt, t, false, true, 1, quellTempC, vorlaufTempC, leistungKW, false);
        float heizKW = 0.0f;
        wp.LeistungOhneKorr(wlaHeizLeistung, quellTempC, vorlaufTempC, heizKW, 0.0f, -1000.0f);
        // A temperature at which the maximum flow temperature for that source temperature is below
        // the required flow counts for neither limit.
        if (wp.getMVT(quellTempC) < vorlaufTempC)
            continue;
        if (!grenzen.vorlaufGefunden) {
            grenzen.vorlaufGefunden = true;
            grenzen.vorlaufTempC = t;
        }
        // The monovalent limit is the first temperature that passes the flow check and gives a
        // heating output above 99 % of the design output.
        if (!grenzen.monoGefunden && heizKW > 0.99f * leistungKW) {
            grenzen.monoGefunden = true;
            grenzen.monoTempC = t;
        }
    }
    return grenzen;
}

std::vector<CKVXString> AuslegungsWPListe(const CKVXStringArray& wpNamen, IKandidatenFortschritt& fortschritt)
{
    std::vector<CKVXString> liste;
    // The bar is sized for all names, excluded ones included, although only the tested names step
    // it.
    fortschritt.Beginne(wpNamen.items().size());
    for (const std::u16string& text : wpNamen.items()) {
        if (IstKeinKandidat(CKVXString(text)))
            continue;
        // When Schritt returns false, the list ends with the names found so far, and Beende is
        // still called.
        if (!fortschritt.Schritt())
            break;
        CWPumpe2 wp;
        const CKVXString name(text);
        CKVXdatenProvider::get().fill(wp, name);
        // Only records whose idAuslegung value is true are offered.
        if (wp.get(idAuslegung).GetBoolVal())
            liste.push_back(name);
    }
    fortschritt.Beende();
    return liste;
}
