// SPDX-License-Identifier: GPL-3.0-or-later
// What the heat pump's evaporator takes from a heat source (its cooling
// capacity), estimated from the design point and the house's monthly
// demands; the correction of the yearly values of hybrid units; and the
// solar plant's share of the house's heating energy.
#include "document/DokumentKaelte.h"

#include "document/DokumentAuslegungswerte.h"
#include "document/HybridKorrektur.h"
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"

#include <cmath>
#include <exception>

namespace {

// Hours of a 30-day month, in which momentary powers become energies.
constexpr float kMonatsStunden = 720.0f;
// A brine-to-water heat pump's evaporator works this far below the
// undisturbed source temperature (K).
constexpr float kSoleAbstandK = 4.0f;

} // namespace

// ------------------------------------------------------- cooling capacities

void CDokumentKaelte::CirkaKaelteLeistungen(float& leistungKW, float& energieKWh, CWPumpe2* wpumpe,
                                            float kreisVorlaufC, float kreisRuecklaufC, float vorlaufC,
                                            float quellTempC, CWQuelle2* quelle, float dimLeistungKW,
                                            bool korrektur, const CKVXString& ort)
{
    // Every error raised by this method reports this context, apart from the final 3122, which
    // names its own.
    constexpr const char16_t* kKontext = u"COrbentaDoc::CirkaKaelteLeistungen";
    // The outputs are reset first. A failure after the first Leistung call leaves leistungKW as
    // that call set it, because the catch below only throws 3122 again.
    leistungKW = 0.0f;
    energieKWh = 0.0f;
    // Any std::exception raised inside, including the 3105 checks below, reaches the caller as
    // error 3122.
    try {
        // A null wpumpe means the document's own heat pump is used.
        CWPumpe2& wp = wpumpe ? *wpumpe : m_WPumpe;
        if (!quelle)
            ThrowFehler(3105, kKontext);
        const float abluft = m_Haus.GetAbluftVolumenstrom();
        // Leistung with selector 0 at the design point gives leistungKW. The monthly loop below
        // reads the same selector into quellKW.
        wp.Leistung(0, quellTempC, vorlaufC, kreisVorlaufC, kreisRuecklaufC, leistungKW, abluft,
                    dimLeistungKW);
        // The COP at the design point also weights the hot water of every month. A negative or
        // non-finite value is refused before it can reach the division by cop + 1.
        const float cop =
            wp.GetLeistungszahl(quellTempC, vorlaufC, kreisVorlaufC, kreisRuecklaufC, abluft, dimLeistungKW);
        // The hot-water term divides by COP + 1.
        if (!std::isfinite(cop) || cop < 0.0f)
            ThrowFehler(3105, kKontext);

        // The hot-water demands stay zero unless the heat pump heats the water and the storage
        // kind is not 3. In that case the loop adds no hot-water term.
        float wwKWh[12] = {};
        if (UIntWert(m_Haus.get(idWWmitWP)) == 1 && GetSpTyp(UIntWert(m_Haus.get(idWWSpTyp))) != 3)
            m_doc.MonatlicherWWbedarf(wwKWh);

        // The source's undisturbed temperatures; the design temperature cut
        // to whole degrees stands for the room of an exhaust-air source.
        float quellTempsC[12] = {};
        // The design temperature is truncated toward zero before GesaettigtUInt converts it. For
        // example, 7.9 °C is handed on as 7.
        quelle->GetQuellenTempsU(quellTempsC, GesaettigtUInt(std::trunc(static_cast<double>(quellTempC))), -1,
                                 true, ort, m_doc);
        // For brine heat pumps, every month's temperature is lowered by 4 K. For example, 10 °C
        // becomes 6 °C.
        if (wp.IstSoleWasserWP())
            for (float& t : quellTempsC)
                t -= kSoleAbstandK;

        // The sum collects each month's mean source power in kW, so one multiplication by 720 h at
        // the end gives kWh. Example: demand 6 kW, heating output 10 kW and source power 7.5 kW
        // give 4.5 kW. Then 300 kWh of hot water at COP 3 adds 225/720 = 0.3125 kW, and the month
        // yields 4.8125 × 720 = 3465 kWh.
        double summe = 0.0;
        for (int i = 0; i < 12; ++i) {
            const auto monat = static_cast<std::uint16_t>(i);
            float monatsVorlaufC = 0.0f;
            m_doc.MomentaneVorlaufTemp(monat, monatsVorlaufC);
            float quellKW = 0.0f;
            float heizKW = 0.0f;
            wp.Leistung(0, quellTempsC[i], monatsVorlaufC, kreisVorlaufC, kreisRuecklaufC, quellKW, abluft,
                        dimLeistungKW);
            wp.Leistung(1, quellTempsC[i], monatsVorlaufC, kreisVorlaufC, kreisRuecklaufC, heizKW, abluft,
                        dimLeistungKW);
            float bedarfKW = 0.0f;
            // The monthly heat demand is computed at that month's source temperature for the heat
            // pump in use.
            m_doc.MomentanerHeizbedarf(monat, bedarfKW, true, quellTempsC[i], &wp);
            // A month without heating output takes only its hot water from the source.
            if (heizKW > 0.0f)
                summe += static_cast<double>(bedarfKW) / heizKW * quellKW;
            summe += static_cast<double>(cop) * wwKWh[i] / (cop + 1.0f) / kMonatsStunden;
        }
        // This multiplication by 720 is the counterpart of the division inside the hot-water term.
        energieKWh = static_cast<float>(summe * kMonatsStunden);
        if (!std::isfinite(energieKWh))
            ThrowFehler(3105, kKontext);

        // With the correction, the estimated energy is replaced by the yearly evaluation's values.
        // leistungKW stays the design-point power.
        if (korrektur) {
            COrbentaErgebnisse ergebnisse;
            CAuswertDaten daten;
            float stromKWh[12] = {};
            m_doc.GetJahresErgebnisse(ergebnisse, daten, stromKWh, 0, 0.0f);
            // Positions count from 1: the source energies of heating and hot
            // water, less the solar heat fed into the ground.
            energieKWh = daten.Wert(1) + daten.Wert(2) - daten.Wert(22) - daten.Wert(23) - daten.Wert(24);
        }
    } catch (const std::exception&) {
        ThrowFehler(3122, u"OrbentaDoc::CirkaKaelteLeistungen");
    }
}

// The first source's estimate follows. Monoenergetic and bivalent sources use their own
// design-point temperature, and all others use the house's norm outdoor temperature. GetDimWerte
// then supplies the source temperature, flow temperature and design power.
void CDokumentKaelte::CirkaKaelteLeistungenWQ1(float& leistungKW, float& energieKWh, bool korrektur)
{
    leistungKW = 0.0f;
    energieKWh = 0.0f;
    // GetWQuelle(true) is dereferenced without a null check, so a first source must exist.
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    const bool mitDimPunkt = quelle.IstMonoEnergetisch() || quelle.IstBiValent();
    const int dimTempC = mitDimPunkt ? IntWert(quelle.get(idDimPunktTemp))
                                     : Ganzzahl<int>(AlsZahl(m_Haus.GetNormAussenTemp()));
    float quellTempC = 0.0f;
    float vorlaufC = 0.0f;
    float dimLeistungKW = 0.0f;
    float wwAnteilKW = 0.0f;
    CDokumentAuslegungswerte(m_doc).GetDimWerte(IntWert(quelle.get(idQuellMediumIdx)), dimTempC,
                                                quelle.IstMonoBiParallel(), quelle.IstMonoBiAlternativ(),
                                                m_WPumpe.GetAnzahl(), quellTempC, vorlaufC, dimLeistungKW,
                                                false, quelle, wwAnteilKW, 0);
    // The house's design flow temperature serves both as the circuit's flow and as the heat pump's
    // flow temperature.
    const float auslegungVorlaufC = FloatWert(m_Haus.get(idAuslegungVorlauf));
    CirkaKaelteLeistungen(leistungKW, energieKWh, nullptr, auslegungVorlaufC,
                          FloatWert(m_Haus.get(idAuslegungRuecklauf)), auslegungVorlaufC, quellTempC, &quelle,
                          dimLeistungKW, korrektur, m_Haus.get(idKlimaort).GetStringVal());
}

void CDokumentKaelte::RealeKaelteLeistungen(float& leistungKW, float& energieKWh)
{
    constexpr const char16_t* kKontext = u"OrbentaDoc::RealeKaelteLeistungen";
    leistungKW = 0.0f;
    energieKWh = 0.0f;
    // A second source is refused before the try block, so this 3122 reaches the caller directly.
    if (m_KombiWQuelle.HatZweiteWQuelle())
        ThrowFehler(3122, kKontext);
    try {
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float stromKWh[12] = {};
        m_doc.GetJahresErgebnisse(ergebnisse, daten, stromKWh, 0, 0.0f);

        // The brine of the heating season, October to April.
        using E = COrbentaErgebnisse;
        // The mean brine temperature is taken over months 0–3 and 9–11, which is seven months,
        // hence the division by 7.
        float soleC = 0.0f;
        for (int m : {0, 1, 2, 3, 9, 10, 11})
            soleC += ergebnisse.Wert(E::SoleTemp, m);
        soleC /= 7.0f;
        double heizKWh = 0.0;
        double entzugKWh = 0.0;
        for (int m = 0; m < 12; ++m) {
            // HeizBedarf is a power in kW and becomes kWh through 720 h, while WWEnergie is added
            // as it stands. The resulting year's heat is handed to Leistung as its last argument.
            heizKWh += static_cast<double>(ergebnisse.Wert(E::HeizBedarf, m)) * kMonatsStunden +
                       ergebnisse.Wert(E::WWEnergie, m);
            entzugKWh += static_cast<double>(ergebnisse.Wert(E::HeizQuellEnergie, m)) +
                         ergebnisse.Wert(E::WWQuellEnergie, m);
        }
        const float vorlaufC = FloatWert(m_Haus.get(idAuslegungVorlauf));
        m_WPumpe.Leistung(0, soleC, vorlaufC, vorlaufC, FloatWert(m_Haus.get(idAuslegungRuecklauf)),
                          leistungKW, m_Haus.GetAbluftVolumenstrom(), static_cast<float>(heizKWh));
        energieKWh = static_cast<float>(entzugKWh);

        CWQuelle2& quelle = *m_doc.GetWQuelle(true);
        const int art = IntWert(quelle.get(idQuellMediumIdx));
        const unsigned int kreise = UIntWert(quelle.get(idSoleKreise));
        unsigned int laengeM = UIntWert(quelle.get(idWQuelleLaenge));
        unsigned int flaecheM2 = 1;
        // For probes, the length is multiplied by the circuits; for example, 100 m × 2 circuits
        // gives 200 m. A flat collector takes its area, and other kinds keep the area of 1.
        switch (art) {
        case kArtSonde:
            laengeM *= kreise;
            break;
        case kArtFlachKollektor:
            flaecheM2 = UIntWert(quelle.get(idWQuelleFlaeche));
            break;
        case kArtLuft:
        case kArtWasser:
        case kArtErdreich6:
            // Air, water and kind 6 return here without a message. The outputs then hold the
            // unscaled power and energy from above.
            return;
        default:
            ThrowFehler(3162, kKontext);
        }
        const bool direkt = m_WPumpe.IstDirektVerdampferWP();
        // Power and energy are scaled to this source's share before the specific extraction is
        // computed from them.
        const float anteil = CAuswertManager::GetQuellenAnteil(&m_KombiWQuelle, &quelle, &m_Haus, direkt);
        leistungKW *= anteil;
        energieKWh *= anteil;

        const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
        const float rohrMM = FloatWert(quelle.get(idRohrAussen));
        const int bodenLage = IntWert(quelle.get(idAbsLageBodenIdx));
        const int richtung = IntWert(quelle.get(idAbsRichtungIdx));
        const float waermeleitzahl = FloatWert(quelle.get(idWaermeleitzahl));
        // The specific momentary extraction (MSE) and yearly extraction (EJE) are each computed
        // next to their limit. The message shows both values and both limits.
        const float mse = quelle.GetMSE(art, leistungKW, laengeM, flaecheM2, ort, rohrMM, direkt);
        const float mseGrenze = quelle.GetMSEGrenze(art, waermeleitzahl, bodenLage, richtung, ort, rohrMM,
                                                    direkt, IntWert(quelle.get(idSondenart)));
        const float eje = quelle.GetEJE(art, energieKWh, laengeM, flaecheM2);
        const float ejeGrenze = quelle.GetEJEGrenze(art, waermeleitzahl, bodenLage, richtung);

        CKVXString text;
        // soleC fills both the brine line and the first operating-point figure, which is why it is
        // passed twice.
        text.Format(u"SoleTemp (Okt-Apr): %.1f / KälteleistWP (%.1f/%.1f): %.1f\nMomEntzug: %.1f (%.1f)\n"
                    u"JahrEntzug: %.1f (%.1f)",
                    static_cast<double>(soleC), static_cast<double>(soleC), static_cast<double>(vorlaufC),
                    static_cast<double>(leistungKW), static_cast<double>(mse), static_cast<double>(mseGrenze),
                    static_cast<double>(eje), static_cast<double>(ejeGrenze));
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
    } catch (const std::exception&) {
        ThrowFehler(3122, kKontext);
    }
}

// ------------------------------------------- exhaust-air electricity saving

void CDokumentKaelte::GetAbluftStromEinsparung(float (&einsparungKWh)[12])
{
    // The result starts at zero in every month.
    for (float& e : einsparungKWh)
        e = 0.0f;
    COrbentaErgebnisse alle;
    COrbentaErgebnisse ohneAbluft;
    CAuswertDaten daten;
    float stromKWh[12] = {};
    // The same year is evaluated twice, once with everything and once with kOhneAbluft.
    // ResetAuswertung follows each run so that the two variants are computed separately.
    m_doc.GetJahresErgebnisse(alle, daten, stromKWh, 0, 0.0f);
    m_doc.ResetAuswertung();
    m_doc.GetJahresErgebnisse(ohneAbluft, daten, stromKWh, CAuswertManager::kOhneAbluft, 0.0f);
    m_doc.ResetAuswertung();
    using E = COrbentaErgebnisse;
    // A month's electricity is the electric power times the heating runtime, plus the hot-water
    // electricity.
    const auto strom = [](const COrbentaErgebnisse& e, int m) {
        return e.Wert(E::ElLeistung, m) * e.Wert(E::HeizLaufzeit, m) + e.Wert(E::WWStrom, m);
    };
    for (int m = 0; m < 12; ++m) {
        const float einsparung = strom(ohneAbluft, m) - strom(alle, m);
        // Savings below 1 kWh, negative ones included, count as 0.
        einsparungKWh[m] = einsparung < 1.0f ? 0.0f : einsparung;
    }
}

// ------------------------------------------------------- hybrid correction

void korrigiereHybrid2ZS(int hybridModus, unsigned int medienTyp, float anteil, float jaz,
                         CAuswertDaten& daten)
{
    constexpr const char16_t* kKontext = u"korrigiereHybrid2ZS";
    // Only hybrid mode 2 is accepted; every other mode throws 3122.
    if (hybridModus != 2)
        ThrowFehler(3122, kKontext);
    float f = 0.0f;
    // The medium type selects the factor f, and an unknown type throws 3162.
    switch (medienTyp) {
    case 0:
    case 3:
        f = 0.8f;
        break;
    case 1:
    case 4:
    case 5:
        f = 0.75f;
        break;
    case 2:
        f = 1.3f;
        break;
    default:
        ThrowFehler(3162, kKontext);
    }
    // Example: with anteil 0.5, f 0.8 and jaz 3.6, g becomes 0.4 + 3.6 = 4.0.
    const float g = anteil * f + jaz;
    // Without floor heating and with a working figure of 0 there is nothing
    // to divide the heat by.
    if (!(g > 0.0f) || !std::isfinite(g))
        ThrowFehler(3105, kKontext);

    // Positions count from 1: value v of the yearly list is position v + 1.
    const float waermeHeizung = daten.Wert(7);
    // Both heat positions are read before positions 5, 6, 1 and 2 are overwritten.
    const float waermeWW = daten.Wert(8);
    // Example: with g = 4, 12000 kWh of heating heat gives 3000 kWh of electricity at position 5.
    // Position 1 then becomes 12000 − 3000 = 9000 kWh.
    const float stromHeizung = waermeHeizung / g;
    const float stromWW = waermeWW / g;
    daten.SetWert(5, stromHeizung);
    daten.SetWert(6, stromWW);
    daten.SetWert(1, waermeHeizung - stromHeizung);
    daten.SetWert(2, waermeWW - stromWW);
    // Positions 3 and 4 are scaled by jaz/g. With the example values this is 3.6/4 = 0.9.
    daten.SetWert(3, daten.Wert(3) * jaz / g);
    daten.SetWert(4, daten.Wert(4) * jaz / g);
}

// ------------------------------------------------------ solar heating share

float CDokumentKaelte::SolarenHeizanteil()
{
    // A user exception yields 0 silently. Any other exception shows message 3122 first and then
    // also yields 0.
    try {
        double heizKWh = 0.0;
        for (std::uint16_t m = 0; m < 12; ++m) {
            float bedarfKW = 0.0f;
            // The demand is computed without a source temperature or a heat pump.
            m_doc.MomentanerHeizbedarf(m, bedarfKW, false, 0.0f, nullptr);
            heizKWh += static_cast<double>(bedarfKW) * kMonatsStunden;
        }
        const double solarKWh = UIntWert(m_Haus.get(idGewinnSolar));
        // A house that needs no heat and gains none has no solar share.
        if (!(solarKWh + heizKWh > 0.0))
            return 0.0f;
        // The share is a percentage. For example, 2000 kWh of solar gain against 8000 kWh of heat
        // demand gives 20.
        return static_cast<float>(solarKWh / (solarKWh + heizKWh) * 100.0);
    } catch (const platform::UserException&) {
        return 0.0f;
    } catch (const std::exception&) {
        ZeigeFehler(3122, u"OrbentaDoc::SolarenHeizanteil");
        return 0.0f;
    }
}
