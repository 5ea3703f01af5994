// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AbsorberDim.h"

#include "core/Fehler.h"
#include "core/Numerik.h"
#include "engine/DimAuswahl.h"
#include "engine/DimDokument.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes a ground absorber for one heat pump in two passes on the first heat source, vertical
// probes first and then a flat collector, and supplies the metre conversions and depth warnings
// the selection page uses. DimensioniereAbsorber reads the heat pump's master record, asks the
// document for design values and cooling output, and passes them to the heat source, which returns
// area and length through out-parameters. The source's active dimensioning data is set before each
// pass. Failures raise text 3105 or 3240; kDoborCaption is the caption of the unknown-medium
// message.
constexpr unsigned int kDoborCaption = 3193;

// Truncates a metre value toward zero: 84.9 gives 84. NaN, infinity, negatives and values from
// 2^32 on, which unsigned int cannot hold, raise 3105 with the caller's context.
unsigned int ganzeMeter(double wert, const char16_t* kontext)
{
    if (!std::isfinite(wert) || wert < 0.0 || wert >= 4294967296.0)
        ThrowFehler(3105, kontext);
    return static_cast<unsigned int>(wert);
}

void warneTiefe(unsigned int tiefeM, unsigned int grenzTiefeM)
{
    // A depth equal to the limit passes silently; only a deeper one shows text 3528, formatted
    // with the limit.
    if (tiefeM <= grenzTiefeM)
        return;
    CKVXString text;
    text.Format(3528, grenzTiefeM);
    MsgBoxCaptionID(text, kProgrammName, platform::msg::IconExclamation);
}

// The leading whole number of a text, 0 when it starts with none.
int ganzeZahl(const CKVXString& text)
{
    long long wert = 0;
    std::size_t i = 0;
    const std::u16string& s = text.m_str;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negativ = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negativ = s[i++] == u'-';
    // Reading stops once the value reaches 1000000, which keeps the result within int range. For
    // example, "  -32mm" gives -32 and "DN32" gives 0.
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && wert < 1000000)
        wert = wert * 10 + (s[i++] - u'0');
    return static_cast<int>(negativ ? -wert : wert);
}

} // namespace

unsigned int SondenGesamtTiefe(float sondenLaengeM)
{
    const double laenge = sondenLaengeM;
    // The negated comparison also rejects NaN. Infinity passes this check and is rejected later by
    // ganzeMeter.
    if (!(laenge >= 0.0))
        ThrowFehler(3105, u"CDimPage::DimensioniereAbsorber");
    // Example: 150.5 m gives an allowance of max(0.7525, 1) = 1, so 151.5, truncated to 151; 400 m
    // gives an allowance of 2 and 402.
    return ganzeMeter(laenge + std::max(laenge / 200.0, 1.0), u"CDimPage::DimensioniereAbsorber");
}

CSondenVerteilung VerteileSonden(unsigned int gesamtTiefeM, unsigned int grenzTiefeM)
{
    // Depth per probe for n probes, truncated after adding 1: 250 m over 3 probes is 83.33 + 1, so
    // 84.
    const auto tiefe = [&](unsigned int n) {
        return static_cast<unsigned int>(static_cast<double>(gesamtTiefeM) / n + 1.0);
    };
    CSondenVerteilung v;
    v.anzahl = 100;
    bool gefunden = false;
    // Tries 1 to 20 probes, then 30 to 100 in steps of 10, and stops at the first count whose
    // depth is strictly below the limit: 250 m with a limit of 100 gives 3 probes of 84 m.
    for (unsigned int n = 1; n <= 20 && !gefunden; ++n)
        if (tiefe(n) < grenzTiefeM) {
            v.anzahl = n;
            gefunden = true;
        }
    for (unsigned int n = 30; n <= 100 && !gefunden; n += 10)
        if (tiefe(n) < grenzTiefeM) {
            v.anzahl = n;
            gefunden = true;
        }
    // When no count qualifies, the count stays 100 and its depth is returned even if it is above
    // the limit, after the warning.
    v.tiefeM = tiefe(v.anzahl);
    warneTiefe(v.tiefeM, grenzTiefeM);
    return v;
}

unsigned int SondenTiefeVonHand(float sondenLaengeM, int anzahl, unsigned int grenzTiefeM)
{
    // Zero or negative counts are rejected before the division.
    if (anzahl <= 0)
        ThrowFehler(3105, u"CDimPage::OnSondenAnzahlChanged");
    const unsigned int tiefeM =
        ganzeMeter(static_cast<double>(sondenLaengeM) / anzahl + 1.0, u"CDimPage::OnSondenAnzahlChanged");
    warneTiefe(tiefeM, grenzTiefeM);
    return tiefeM;
}

unsigned int BerechneKollektorLaenge(unsigned int flaecheM2, float rohrDurchmesserMM, bool direktVerdampfer,
                                     const CKVXString& landKennung)
{
    // Takes TeileDurchRohrFaktor's result, adds 1 and truncates, so 123.4 m becomes 124 m.
    const float laenge =
        TeileDurchRohrFaktor(static_cast<float>(flaecheM2), rohrDurchmesserMM, direktVerdampfer, landKennung);
    return ganzeMeter(static_cast<double>(laenge) + 1.0, u"CDimPage::BerechneKollektorLaenge");
}

void PruefeSchichtTiefe(int absorber, int qig, unsigned int bohrtiefeM, unsigned int maxSchichtTiefeM)
{
    // Only absorber 0 with QIG 1 is checked, and only a depth strictly below the deepest layer
    // warns.
    if (absorber == 0 && qig == 1 && bohrtiefeM > maxSchichtTiefeM)
        MsgBoxTextID(3427, kProgrammName, platform::msg::IconExclamation);
}

void DimensioniereAbsorber(IDimDokument& dokument, CWQuelle2& ersteQuelle, const CAbsorberEingaben& e,
                           CAbsorberErgebnis& ergebnis)
{
    // The name and the flag are set before the try, so a failure handled by the catch below still
    // leaves a defined result with dimensioniert false.
    ergebnis.wpName = e.wpName;
    ergebnis.dimensioniert = false;
    try {
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, e.wpName);
        wp.SetAnzahl(e.anzahl);
        // Brine flow per unit from the master record, multiplied by the number of units.
        ergebnis.volStromM3h = wp.get(idVolStromSole).GetFloatVal() * static_cast<float>(e.anzahl);

        // Media types 1 and 2 end here as a success without absorber sizing, and 0 and 3 continue.
        // Any other type shows 3239 under kDoborCaption and raises 3240.
        switch (wp.get(idMedienTyp).GetIntVal()) {
        case 0:
            ergebnis.wpTypText.LoadStringW(3194);
            break;
        case 1:
            ergebnis.wpTypText.LoadStringW(3195);
            ergebnis.dimensioniert = true;
            return;
        case 2:
            ergebnis.wpTypText.LoadStringW(3196);
            ergebnis.dimensioniert = true;
            return;
        case 3:
            ergebnis.wpTypText.LoadStringW(3197);
            break;
        default: {
            CKVXString text;
            text.Format(3239, e.wpName);
            MsgBoxCaptionID(text, kDoborCaption, platform::msg::ButtonsOk);
            ThrowFehler(3240, nullptr);
        }
        }

        const int dimTempC = CDimAuswahl::DimTemperatur(e.betriebsweise, e.dimPunktTempC, e.normAussenTempC);
        float quellTempC = 0.0f;
        float vorlaufTempC = 0.0f;
        float leistungKW = 0.0f;
        // Fills the source temperature, the flow temperature and the design output through the
        // last out-parameters, for all e.anzahl units.
        dokument.GetDimWerte(CDimAuswahl::getIdxQME(e.wpTyp), dimTempC,
                             CDimAuswahl::IstMonoBiParallel(e.betriebsweise),
                             CDimAuswahl::IstMonoBiAlternativ(e.betriebsweise), e.anzahl, quellTempC,
                             vorlaufTempC, leistungKW, false);
        // The user sets the design source temperature of brine and
        // direct-evaporation heat pumps; for the others the computed one is shown.
        ergebnis.quellTempC = e.quellTempC;
        // A computed source temperature is range-checked before the cast to int, because a
        // non-finite or huge float cannot be converted.
        if (e.wpTyp == 0 || e.wpTyp == 3) {
            quellTempC = static_cast<float>(e.quellTempC);
        } else {
            if (!std::isfinite(quellTempC) || std::fabs(quellTempC) > 1.0e6f)
                ThrowFehler(3105, u"CDimPage::DimensioniereAbsorber");
            ergebnis.quellTempC = static_cast<int>(std::trunc(quellTempC));
        }
        const float ruecklaufC = e.auslegungsRuecklaufC;
        // The flow temperature used from here on never exceeds the house's design flow
        // temperature.
        vorlaufTempC = std::min(vorlaufTempC, e.auslegungsVorlaufC);

        const bool direkt = wp.IstDirektVerdampferWP();
        ergebnis.kollRohr = e.kollRohr;
        ergebnis.sondenRohr = e.sondenRohr;
        // An empty diameter falls back to "15" for a direct-evaporation unit and otherwise to the
        // option text.
        if (ergebnis.kollRohr.m_str.empty())
            ergebnis.kollRohr = direkt ? CKVXString(u"15") : e.optionRDF;
        if (ergebnis.sondenRohr.m_str.empty())
            ergebnis.sondenRohr = direkt ? CKVXString(u"15") : e.optionRDV;
        // A text such as "32" gives 32 mm; a text starting without a digit gives 0 mm.
        const float kollRohrMM = static_cast<float>(ganzeZahl(ergebnis.kollRohr));
        const float sondenRohrMM = static_cast<float>(ganzeZahl(ergebnis.sondenRohr));

        float kaelteKW = 0.0f;
        float entzugKWh = 0.0f;
        float flaecheM2 = 0.0f;
        float laengeM = 0.0f;

        // Probes: the depth limit is the probe depth the soil values are taken to.
        ersteQuelle.SetActiveDimData(dokument.GetProjekt(), 0, e.betriebsweise, e.dimPunktTempC,
                                     e.grenzTiefeM);
        // The probe pass runs in this order: set the active data with the depth limit, let the
        // document compute the cooling output and extracted energy, then let the source size the
        // probes. The collector pass below overwrites kaelteKW, entzugKWh, flaecheM2 and laengeM.
        dokument.CirkaKaelteLeistungen(wp, vorlaufTempC, ruecklaufC, vorlaufTempC, quellTempC, ersteQuelle,
                                       leistungKW, e.ort, kaelteKW, entzugKWh);
        ersteQuelle.DimensioniereWQuelle(0, kaelteKW, entzugKWh, sondenRohrMM, direkt, e.ort,
                                         static_cast<int>(e.sondenTyp), flaecheM2, laengeM);
        ergebnis.sondenLaengeM = laengeM;
        // Only the length is kept from the probe pass; the collector pass replaces the area it
        // returns.
        ergebnis.bohrtiefeM = SondenGesamtTiefe(laengeM);
        // The probe count always starts as "1" here; neither VerteileSonden nor SondenTiefeVonHand
        // is called in this function.
        ergebnis.sondenAnzahl = CKVXString(u"1");

        // Collector.
        ersteQuelle.SetActiveDimData(dokument.GetProjekt(), 1, e.betriebsweise, e.dimPunktTempC, 0);
        dokument.CirkaKaelteLeistungen(wp, vorlaufTempC, ruecklaufC, vorlaufTempC, quellTempC, ersteQuelle,
                                       leistungKW, e.ort, kaelteKW, entzugKWh);
        ersteQuelle.DimensioniereWQuelle(1, kaelteKW, entzugKWh, kollRohrMM, direkt, e.ort,
                                         static_cast<int>(e.sondenTyp), flaecheM2, laengeM);
        // Both collector values are rounded up by adding 1 and truncating: 80.2 m² gives 81, and
        // an exact 80.0 also gives 81.
        ergebnis.flaecheM2 =
            ganzeMeter(static_cast<double>(flaecheM2) + 1.0, u"CDimPage::DimensioniereAbsorber");
        ergebnis.kollektorLaengeM =
            ganzeMeter(static_cast<double>(laengeM) + 1.0, u"CDimPage::DimensioniereAbsorber");
        ergebnis.dimensioniert = true;
    } catch (const platform::UserException&) {
        ergebnis.wpName.LoadStringW(3240, u"Dobór nie jest możliwy!");
        ergebnis.wpTypText = CKVXString();
        ergebnis.bohrtiefeM = 0;
        ergebnis.kollektorLaengeM = 0;
        ergebnis.volStromM3h = 0.0f;
    }
}
