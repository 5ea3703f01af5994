// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-source results of the yearly evaluation, and the house's heat
// below a limit temperature that the heat-pump selection weighs.
#include "document/DokumentQuellen.h"

#include "document/DokumentAuslegungswerte.h"
#include "document/OrbentaDoc.h"
#include "document/QuellenErgebnisAnzeige.h"

#include "core/Fehler.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WQBerechnung.h"
#include "model/WQuelle2.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/KVXDatenIDs.h"

#include <algorithm>
#include <exception>

namespace {

// The caption of the inlet temperature whose means the dialog shows, and
// whether they are the loaded source's (direct evaporation: the ground's)
// rather than the brine's.
void WaehleMittel(int art, bool direkt, const char16_t* kontext, unsigned int& textId, bool& geladen)
{
    geladen = false;
    switch (art) {
    case kArtLuft:
    case kArtAbluft:
        textId = 3312;
        break;
    case kArtWasser:
        textId = 3313;
        break;
    default:
        // Kinds outside 0 to kArtErdreich6 raise 3162 with the caller's context; any other kind in
        // that range is treated as a ground source.
        if (art < 0 || art > kArtErdreich6)
            ThrowFehler(3162, kontext);
        // Only a ground source under a direct-evaporation pump takes its means from the loaded
        // ground temperatures; every other case uses the brine series.
        geladen = direkt;
        textId = direkt ? 3674 : 3311;
        break;
    }
}

// The yearly mean and the mean of the heating season from October to April.
void Mittel(const std::array<float, 12>& tempsC, float& jahrC, float& winterC)
{
    float summe = 0.0f;
    for (const float t : tempsC)
        summe += t;
    // Example: twelve months summing to 72 °C give a yearly mean of 6 °C.
    jahrC = summe / 12.0f;
    float winter = 0.0f;
    // Months are zero-based, so 9, 10 and 11 are October to December and 0 to 3 are January to
    // April: seven months, hence the divisor 7.
    for (const std::size_t m : {9u, 10u, 11u, 0u, 1u, 2u, 3u})
        winter += tempsC[m];
    winterC = winter / 7.0f;
}

} // namespace

void CDokumentQuellen::GetQuellenErgebnisse(CQuellenErgebnisAnzeige& a)
{
    using E = COrbentaErgebnisse::EArray;
    try {
        // Without both a heat pump and a heat source there are no results to show.
        if (!m_doc.HatWPumpe() || !m_doc.HatWQuelle())
            ThrowFehler(0, nullptr);
        COrbentaErgebnisse ergebnisse;
        m_doc.GetAuswertErgebnisse(ergebnisse, 0, 0.0f);
        // The display is reset only after the evaluation has run, so a failing evaluation leaves
        // the caller's display as it was.
        a = CQuellenErgebnisAnzeige();
        a.projektName = m_doc.GetProjektName();
        a.zweiQuellen = m_doc.HatZweiWQuellen();
        for (std::size_t m = 0; m < 12; ++m) {
            const int monat = static_cast<int>(m);
            a.erste.ungestoertC[m] = ergebnisse.Wert(E::QuellTempU1, monat);
            a.erste.geladenC[m] = ergebnisse.Wert(E::QuellTemp1, monat);
            a.erste.soleC[m] = ergebnisse.Wert(E::SoleTemp, monat);
            a.zweite.ungestoertC[m] = ergebnisse.Wert(E::QuellTempU2, monat);
            a.zweite.geladenC[m] = ergebnisse.Wert(E::QuellTemp2, monat);
            a.kaelteLeistungKW[m] = ergebnisse.Wert(E::QuellLeistung, monat);
            a.heizLeistungKW[m] = ergebnisse.Wert(E::HeizLeistung, monat);
        }

        // The brine enters the evaporator half its spread above its mean, but
        // never warmer than 1 K below the ground it comes from.
        const float spreizungK =
            m_WPumpe.IstSoleWasserWP() ? FloatWert(m_Projekt.get(idTempDiffVerdampf2)) : 0.0f;
        for (std::size_t m = 0; m < 12; ++m) {
            // Example: a brine mean of 2 °C and a spread of 3 K give 3.5 °C; with the loaded
            // ground at 4 °C, the cap of 3 °C wins.
            float soleC = a.erste.soleC[m] + spreizungK / 2.0f;
            // Without a spread (not a brine pump) the brine values are kept as evaluated and not
            // capped.
            if (spreizungK > 0.0f) {
                soleC = std::min(soleC, a.erste.geladenC[m] - 1.0f);
                if (a.zweiQuellen)
                    soleC = std::min(soleC, a.zweite.geladenC[m] - 1.0f);
            }
            a.erste.soleC[m] = soleC;
        }
        // Both sources show the one brine series adjusted above.
        a.zweite.soleC = a.erste.soleC;

        CWQuelle2& erste = *m_doc.GetWQuelle(true);
        // Only a water source with a nonzero intermediate-exchanger entry loses the exchanger's
        // loss; for example, 10 °C with a loss of 3 becomes 7 °C.
        if (AlsZahl(erste.get(idZwkWt)) != 0.0 && erste.IstWasserQuelle()) {
            const float verlustK = static_cast<float>(UIntWert(m_WPumpe.get(idZKWTverlust)));
            for (float& t : a.erste.ungestoertC)
                t -= verlustK;
        }

        const bool direkt = m_WPumpe.IstDirektVerdampferWP();
        bool geladen = false;
        WaehleMittel(IntWert(erste.get(idQuellMediumIdx)), direkt, u"COrbentaDoc::GetQuellenErgebnisse",
                     a.erste.mittelTextId, geladen);
        // This must run after the brine loop, because the means of a non-direct source come from
        // the raised and capped brine values.
        Mittel(geladen ? a.erste.geladenC : a.erste.soleC, a.erste.jahresMittelC, a.erste.winterMittelC);
        const bool erdreich1 = erste.IstErdreichQuelle();
        a.erste.geladenSichtbar = erdreich1;
        // A direct-evaporation pump has no brine, so the brine row stays hidden even for a ground
        // source.
        a.erste.soleSichtbar = erdreich1 && !direkt;

        // Reynolds numbers are only computed for a brine pump without direct evaporation;
        // otherwise they keep their reset values.
        a.reynoldsSichtbar = m_WPumpe.IstSoleWasserWP() && !direkt;
        if (a.reynoldsSichtbar)
            a.erste.reynolds = Ganzzahl<unsigned int>(CDokumentAuslegungswerte(m_doc).GetReynoldsZahl(true));

        if (a.zweiQuellen) {
            CWQuelle2& zweite = *m_doc.GetWQuelle(false);
            // The flag from the first source is reused here; WaehleMittel clears it before
            // deciding.
            WaehleMittel(IntWert(zweite.get(idQuellMediumIdx)), direkt,
                         u"COrbentaDoc::GetQuellenErgebnisse(2)", a.zweite.mittelTextId, geladen);
            Mittel(geladen ? a.zweite.geladenC : a.zweite.soleC, a.zweite.jahresMittelC,
                   a.zweite.winterMittelC);
            const bool erdreich2 = zweite.IstErdreichQuelle();
            // The second source's loaded row is also shown when the first source is an air source.
            a.zweite.geladenSichtbar = erdreich2 || erste.IstLuftQuelle();
            a.zweite.soleSichtbar = erdreich2 && !direkt;
            if (a.reynoldsSichtbar)
                a.zweite.reynolds =
                    Ganzzahl<unsigned int>(CDokumentAuslegungswerte(m_doc).GetReynoldsZahl(false));
        }
    } catch (const std::exception&) {
        // Any std::exception from the evaluation or the source reads is turned into 3122 with
        // 3522.
        ThrowFehler2(3122, 3522);
    }
}

// ------------------------------------------------ the heat-pump selection

float CDokumentQuellen::EnergieUnterGrenzTemp(int grenzTempC, bool vorlaufTest, int maxVorlaufC,
                                              float leistungKW)
{
    // The number of days is filled in by the call but not returned; only the energy is.
    float tage = 0.0f;
    float energieKWh = 0.0f;
    ::EnergieUnterGrenzTemp(m_Haus, grenzTempC, vorlaufTest, m_Tarif, maxVorlaufC, tage, energieKWh,
                            leistungKW);
    return energieKWh;
}

// ------------------------------------------------ the soil-type editor

CKVXString CDokumentQuellen::ErsteBodenart()
{
    try {
        // If there is no first source, or reading its values throws, the empty string at the end
        // is returned.
        if (CWQuelle2* quelle = m_doc.GetWQuelle(true))
            return CKVXdatenProvider::get().getWerte(quelle->GetName()).get(idBoden1).GetStringVal();
    } catch (const std::exception&) {
        // No soil layer to preset: the editor opens on the first type.
    }
    return CKVXString();
}
