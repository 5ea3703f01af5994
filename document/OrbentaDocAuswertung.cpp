// SPDX-License-Identifier: GPL-3.0-or-later
// The document's yearly evaluation: the evaluation manager run on the open
// project's components, the yearly values with the auxiliary energies of the
// pumps, the defrosting and the intermediate circuit, and the result commands.
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentQuellen.h"
#include "document/DokumentTarifAnteile.h"
#include "document/HausErgebnisAnzeige.h"
#include "document/HybridKorrektur.h"
#include "document/JahresErgebnisAnzeige.h"
#include "document/JahresWerte.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "model/MedienTyp.h"
#include "model/ModellHooks.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"

#include <exception>

namespace {

// W x h to kWh.
constexpr float kKilo = 0.001f;
// Hours of a 30-day month, in which momentary powers become energies.
constexpr float kMonatsStunden = 720.0f;
// Share of the heat-pump heat that defrosting an air heat pump costs.
constexpr float kAbtauAnteil = 0.025f;
// A water heat pump behind an intermediate exchanger whose pump power is not
// given is charged this pump (W).
constexpr unsigned int kZwkPumpeStandardW = 50;

// Option looked up for the running-hours limit in ZeigeJahresErgebnisse; without it, the limit is
// 2000 h.
constexpr std::uint16_t kOptionWPLaufzeit = 1314;

// Returns standard when there is no options manager or the option is not set. wert starts at
// standard, so standard is also returned if GetUIntOption leaves it untouched.
unsigned int UIntOption(std::uint16_t id, unsigned int standard)
{
    COptionsManager* opt = OptionenOderNull();
    if (!opt || !opt->GetOption(id))
        return standard;
    unsigned int wert = standard;
    opt->GetUIntOption(id, wert);
    return wert;
}

// Any nonzero number, negative ones included, counts as yes.
bool JaNein(const CKVXVariant& wert)
{
    return AlsZahl(wert) != 0.0;
}

} // namespace

// --------------------------------------------------------- evaluation state

unsigned int COrbentaDoc::BerechneStromAbtauen()
{
    // Runs the yearly evaluation with flags 0 and no hot-water amount, then returns value 25 of
    // the record rounded; for example, 312.4 becomes 312 and 312.5 becomes 313. It returns 0 when
    // the project check fails or on any error, with a message only for errors that are not
    // UserException.
    try {
        int quelleOK = 1;
        if (!CheckProjektDaten(quelleOK, false, false))
            return 0;
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        // Rounded to the nearest kWh by adding 0.5 and cutting.
        return GesaettigtUInt(static_cast<double>(daten.Wert(25)) + 0.5);
    } catch (const platform::UserException&) {
        return 0;
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
        return 0;
    }
}

// ------------------------------------------------------ yearly evaluation

void COrbentaDoc::GetAuswertErgebnisse(COrbentaErgebnisse& ergebnisse, std::uint16_t flags, float wwMengeKWh)
{
    // Without a heat pump, ergebnisse is left as it was.
    if (!HatWPumpe())
        return;
    // The evaluation is kept per flags value and is run again only when the manager has none for
    // these flags.
    if (!m_AuswertManager.IstAusgewertet(flags)) {
        // The summer correction of a probe field asks whether the source
        // passes its design test: the quiet central check of this project.
        m_AuswertManager.SetQuellenTest([this] {
            int quelleOK = 1;
            CheckProjektDaten(quelleOK, false, true);
            return quelleOK != 0;
        });
        // Must run before DoAuswertung, which evaluates what InitAuswertung set up.
        m_AuswertManager.InitAuswertung(flags, GetKomponenten(), wwMengeKWh);
        m_AuswertManager.DoAuswertung();
        // If the run still leaves no evaluation for these flags, error 3397 is thrown.
        if (!m_AuswertManager.IstAusgewertet(flags))
            ThrowFehler(3397, nullptr);
    }
    TMonatsErgebnisse block{};
    m_AuswertManager.GetErgebnisse(block);
    COrbentaErgebnisse::TBlock kopie{};
    // Indexes block with kopie's positions, so kopie must not be longer than block.
    for (std::size_t a = 0; a < kopie.size(); ++a)
        kopie[a] = block[a];
    ergebnisse.Uebernehmen(kopie);
    // Not silent, so every call may show the running-time message.
    CheckWPLaufzeit(ergebnisse, false);
}

// Skipped (true) when silent or while the wait dialog is shown. With 2 blocked hours the limit is
// 22 × 365 = 8030 h, so 8100 h of heating plus hot-water running time shows message 5690 and
// returns false.
bool COrbentaDoc::CheckWPLaufzeit(const COrbentaErgebnisse& ergebnisse, bool silent)
{
    if (silent || IstWarteDlgSichtbar())
        return true;
    const float laufzeitH =
        ergebnisse.Summe(COrbentaErgebnisse::HeizLaufzeit) + ergebnisse.Summe(COrbentaErgebnisse::WWLaufzeit);
    if (laufzeitH > (24.0f - CDokumentAuslegungswerte(*this).GetSperrstunden()) * 365.0f) {
        MsgBoxTextID(5690, kProgrammName, platform::msg::IconInformation);
        return false;
    }
    return true;
}

// Builds the yearly record in order: it sums twelve months, applies the optional hybrid
// correction, adds the auxiliary electricity, and writes the record. Any std::exception is
// rethrown as error 3122/3522.
void COrbentaDoc::GetJahresErgebnisse(COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten,
                                      float (&stromKWh)[12], std::uint16_t flags, float wwMengeKWh)
{
    try {
        daten.Clear();
        // The two flags keep their cleared values during dimensioning or without a heat pump.
        if (HatWPumpe() && !IstDimensionierungAktiv()) {
            daten.m_bAVE = JaNein(m_WPumpe.get(idAVE));
            daten.m_bVSE = JaNein(m_WPumpe.get(idVSE));
        }
        NullMonatsWerte(stromKWh);

        GetAuswertErgebnisse(ergebnisse, flags, wwMengeKWh);

        const bool direkt = HatWPumpe() && m_WPumpe.IstDirektVerdampferWP();
        // With direct evaporation there is no brine pump.
        const float solePumpeW = direkt ? 0.0f : static_cast<float>(UIntWert(m_Projekt.get(idLeistungSP2)));
        const float heizPumpeW = static_cast<float>(UIntWert(m_Projekt.get(idLeistungHUP2)));
        const float pufferPumpeW = static_cast<float>(UIntWert(m_Projekt.get(idPEP)));

        // The record's values are counted from 1: value v of the yearly list
        // is position v + 1; W names them (document/JahresWerte.h).
        float w[CAuswertDaten::kAnzahl] = {};
        const auto W = [&w](EJahresWert wert) -> float& { return w[static_cast<int>(wert) - 1]; };
        using J = EJahresWert;
        using E = COrbentaErgebnisse;
        for (int i = 0; i < 12; ++i) {
            // Power times 720 h; with 8 kW demand and 6.5 kW from the heat pump, the month adds
            // 1.5 × 720 = 1080 kWh.
            W(J::ZusatzHeizung) +=
                (ergebnisse.Wert(E::HeizBedarf, i) - ergebnisse.Wert(E::HeizBedarfWP, i)) * kMonatsStunden;
            W(J::ZusatzWW) += ergebnisse.Wert(E::WWZusatz, i);
            // Written as a negation, so a missing (NaN) power throws as well; any month at or
            // below 0.001 throws 3256.
            if (!(ergebnisse.Wert(E::HeizLeistung, i) > 0.001f))
                ThrowFehler(3256, u"");
            W(J::LaufzeitHeizung) += ergebnisse.Wert(E::HeizLaufzeit, i);
            W(J::LaufzeitWW) += ergebnisse.Wert(E::WWLaufzeit, i);
            W(J::QuellEnergieHeizung) += ergebnisse.Wert(E::HeizQuellEnergie, i);
            W(J::QuellEnergieWW) += ergebnisse.Wert(E::WWQuellEnergie, i);
            W(J::StromHeizung) += ergebnisse.Wert(E::HeizStrom, i);
            W(J::StromWW) += ergebnisse.Wert(E::WWStrom, i);
            // The monthly list holds only heating and hot-water electricity, without any pump.
            stromKWh[i] = ergebnisse.Wert(E::HeizStrom, i) + ergebnisse.Wert(E::WWStrom, i);
            W(J::WaermeHeizung) += ergebnisse.Wert(E::HeizBedarfWP, i) * kMonatsStunden;
            W(J::WaermeWW) += ergebnisse.Wert(E::WWEnergie, i) - ergebnisse.Wert(E::WWZusatz, i);
            // Pump W × hours × 0.001: 100 W over 1500 h gives 150 kWh.
            W(J::StromQuelle) += solePumpeW *
                                 (ergebnisse.Wert(E::HeizLaufzeit, i) + ergebnisse.Wert(E::WWLaufzeit, i)) *
                                 kKilo;
            W(J::SolarHeizung) += ergebnisse.Wert(E::SolarHeizGenutzt, i);
            W(J::SolarWW) += ergebnisse.Wert(E::SolarWWGenutzt, i);
            W(J::SolarErdreich) +=
                ergebnisse.Wert(E::SolarErdreich1, i) + ergebnisse.Wert(E::SolarErdreich2, i);
            W(J::SolarWP) += ergebnisse.Wert(E::SolarWPGenutzt, i);
            W(J::Reserve1) += ergebnisse.Wert(E::Reserve1, i);
            W(J::Reserve2) += ergebnisse.Wert(E::Reserve2, i);
        }

        CKVXString solar;
        GetProjektString(idSolar, solar);

        // A hybrid unit whose floor and wall heating covers only part of the
        // house: its electricity, source energy and running hours follow
        // from a working figure of the uncorrected year.
        const unsigned int hybrid = UIntWert(m_Projekt.get(idHYA));
        const float deckungFBWH = m_Haus.GetDeckungFBWH();
        // Below 99.5 %, so rounded full coverage skips the correction.
        if (hybrid == 2 && deckungFBWH < 99.5f) {
            // The source pump counts only when m_bVSE is not set, and a negative sum is clipped to
            // 0.
            float strom = W(J::StromHeizung) + W(J::StromWW);
            if (!daten.m_bVSE)
                strom += W(J::StromQuelle);
            if (strom < 0.0f)
                strom = 0.0f;
            // The defrost electricity as it is formed below.
            float abtauen = 0.0f;
            // Uses the same two ways as for medium type Luft below, here for medium type 1 and
            // only without m_bAVE.
            if (!daten.m_bAVE && HatWPumpe() && Ganzzahl<int>(AlsZahl(m_WPumpe.get(idMedienTyp))) == 1)
                abtauen = JaNein(m_Projekt.get(idBerechAT))
                              ? (W(J::WaermeHeizung) + W(J::WaermeWW)) * kAbtauAnteil
                              : static_cast<float>(UIntWert(m_Projekt.get(idStromAbtauen)));
            const bool solarNutzen = IstSolarProjekt() && (m_Haus.HatSolarWohin(CHaus2::kSolarHeizung) ||
                                                           m_Haus.HatSolarWohin(CHaus2::kSolarWarmwasser));
            // Solar heat enters the working figure only when a solar project sends heat to heating
            // or hot water.
            const float jaz = BerechneArbeitszahl(W(J::WaermeHeizung) + W(J::WaermeWW), strom + abtauen,
                                                  solarNutzen ? W(J::SolarHeizung) + W(J::SolarWW) : 0.0f);
            // A round trip through 1-based positions: korrigiereHybrid2ZS changes the copy, which
            // replaces w. Coverage goes in as a fraction, for example 80 % becomes 0.8.
            CAuswertDaten hybridDaten;
            for (int v = 0; v < CAuswertDaten::kAnzahl; ++v)
                hybridDaten.SetWert(v + 1, w[v]);
            korrigiereHybrid2ZS(static_cast<int>(hybrid), UIntWert(m_WPumpe.get(idMedienTyp)),
                                deckungFBWH / 100.0f, jaz, hybridDaten);
            for (int v = 0; v < CAuswertDaten::kAnzahl; ++v)
                w[v] = hybridDaten.Wert(v + 1);
        }

        // Added after the hybrid step, so its working figure never includes these brine-pump
        // hours.
        W(J::StromQuelle) += solePumpeW * m_Haus.GetSolarErdeStunden(solar) * kKilo;
        // Always 2.5 % of the heat, so 20000 kWh gives 500 kWh, whatever the medium.
        W(J::AbtauenBerechnet) = (W(J::WaermeHeizung) + W(J::WaermeWW)) * kAbtauAnteil;

        const float laufzeitHUP = static_cast<float>(UIntWert(m_Projekt.get(idLaufzeitHUP)));
        // When idHPS is 0, the heating pump runs laufzeitHUP hours and there is no buffer pump.
        // Otherwise the heating pump follows the heat pump's hours and the buffer pump takes
        // laufzeitHUP.
        if (UIntWert(m_Haus.get(idHPS)) == 0) {
            W(J::StromHeizpumpe) = heizPumpeW * laufzeitHUP * kKilo;
            W(J::StromPufferpumpe) = 0.0f;
        } else {
            W(J::StromHeizpumpe) = heizPumpeW * (W(J::LaufzeitHeizung) + W(J::LaufzeitWW)) * kKilo;
            W(J::StromPufferpumpe) = pufferPumpeW * laufzeitHUP * kKilo;
        }
        W(J::StromZirkulation) = 0.0f;
        // Adds to the value left by the hybrid step, or to 0.
        W(J::StromZusatzpumpen) +=
            laufzeitHUP * static_cast<float>(UIntWert(m_Projekt.get(idZusPumpen))) * kKilo;

        const int medienTyp = HatWPumpe() ? Ganzzahl<int>(AlsZahl(m_WPumpe.get(idMedienTyp))) : -1;
        // Pump power per unit times the number of units; for example, 2 × 40 W over 2000 h gives
        // 160 kWh. A total of 0 falls back to 50 W.
        if (HatWQuelle() && JaNein(GetWQuelle(true)->get(idZwkWt)) && medienTyp == Zahl(TMedienTyp::Wasser)) {
            unsigned int pumpeW = UIntWert(m_WPumpe.get(idZKWTpumpe)) * m_WPumpe.GetAnzahl();
            if (pumpeW == 0)
                pumpeW = kZwkPumpeStandardW;
            W(J::StromZwischenkreis) =
                static_cast<float>(pumpeW) * (W(J::LaufzeitHeizung) + W(J::LaufzeitWW)) * kKilo;
        }

        // Without a heat pump the medium is -1, so there is no defrost electricity.
        if (medienTyp == Zahl(TMedienTyp::Luft))
            W(J::StromAbtauen) = JaNein(m_Projekt.get(idBerechAT))
                                     ? W(J::AbtauenBerechnet)
                                     : static_cast<float>(UIntWert(m_Projekt.get(idStromAbtauen)));
        else
            W(J::StromAbtauen) = 0.0f;
        if (!m_Haus.ProjMitAbluft())
            W(J::StromAbluft) = 0.0f;

        // Written back in 1-based positions.
        for (int v = 0; v < CAuswertDaten::kAnzahl; ++v)
            daten.SetWert(v + 1, w[v]);
    } catch (const std::exception&) {
        ThrowFehler2(3122, 3522);
    }
}

// Checks the project data (second argument true) before evaluating. Returns false if the check
// fails, or with message 3125 if an error occurs.
bool COrbentaDoc::BerechneJahresErgebnisse(COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten,
                                           float (&stromKWh)[12], std::uint16_t flags, float wwMengeKWh)
{
    try {
        int quelleOK = 1;
        if (!CheckProjektDaten(quelleOK, true, false))
            return false;
        GetJahresErgebnisse(ergebnisse, daten, stromKWh, flags, wwMengeKWh);
        return true;
    } catch (const std::exception&) {
        ZeigeFehler(3125, nullptr);
        return false;
    }
}

// Calculates the year and fills the display with tariff shares, component indices, costs and solar
// destinations. A failure anywhere shows message 3125 and shows nothing.
void COrbentaDoc::ZeigeJahresErgebnisse()
{
    try {
        COrbentaErgebnisse ergebnisse;
        CJahresErgebnisAnzeige anzeige;
        float strom[12] = {};
        if (!BerechneJahresErgebnisse(ergebnisse, anzeige.daten, strom, 0, 0.0f))
            return;
        m_Tarif.GetPreisDaten(anzeige.preise);
        const STarifAnteile anteile = CDokumentTarifAnteile(*this).GetTarifAnteile();
        anzeige.tAnteil1 = anteile.tag;
        anzeige.tAnteil2 = anteile.nacht;
        anzeige.medienTyp = Ganzzahl<int>(AlsZahl(m_WPumpe.get(idMedienTyp)));
        anzeige.direktVerdampfer = m_WPumpe.IstDirektVerdampferWP();
        CWQuelle2& quelle = *GetWQuelle(true);
        anzeige.betrWeiseIdx = Ganzzahl<int>(AlsZahl(quelle.get(idBetrWeiseIdx)));
        anzeige.zweiterETIdx = Ganzzahl<int>(AlsZahl(quelle.get(idZweiterETIdx)));
        anzeige.wwMitWP = Ganzzahl<int>(AlsZahl(m_Haus.get(idWWmitWP)));
        anzeige.speicherTyp = GetSpTyp(UIntWert(m_Haus.get(idWWSpTyp)));
        m_Projekt.GetBKostenDaten(anzeige.bkosten);

        const unsigned int grenzeH = UIntOption(kOptionWPLaufzeit, 2000);
        // Values 3 and 4 of the record are compared with the limit, and only an information box is
        // shown; the window still opens.
        if (anzeige.daten.Wert(3) + anzeige.daten.Wert(4) > static_cast<float>(grenzeH)) {
            CKVXString text;
            text.Format(3174u, static_cast<long>(grenzeH));
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
        }

        anzeige.solarProjekt = IstSolarProjekt();
        anzeige.pvProjekt = IstPvProjekt();
        anzeige.solarPumpe = UIntWert(m_Projekt.get(idSolarPumpe));
        anzeige.projektName = GetProjektName();
        // Solar destinations are filled only for solar projects; otherwise the display keeps its
        // own defaults.
        if (anzeige.solarProjekt) {
            anzeige.solarHeizung = m_Haus.HatSolarWohin(2);
            anzeige.solarWW = m_Haus.HatSolarWohin(1);
            anzeige.solarErdreich = m_Haus.HatSolarWohin(3);
        }
        m_fenster.ZeigeFenster(anzeige);
    } catch (const std::exception&) {
        ZeigeFehler(3125, nullptr);
    }
}

// After the project check, shows the source results window. Errors are swallowed here.
void COrbentaDoc::OnQuellenErgebnisse()
{
    try {
        int quelleOK = 1;
        if (!CheckProjektDaten(quelleOK, true, false))
            return;
        CQuellenErgebnisAnzeige anzeige;
        CDokumentQuellen(*this).GetQuellenErgebnisse(anzeige);
        m_fenster.ZeigeFenster(anzeige);
    } catch (const std::exception&) {
        // The failing step has shown its message.
    }
}

// Shows the house results window only when the project check passes.
void COrbentaDoc::OnHausErgebnisse()
{
    try {
        int quelleOK = 1;
        if (CheckProjektDaten(quelleOK, true, false))
            m_fenster.ZeigeFenster(CHausErgebnisAnzeige{});
    } catch (const std::exception&) {
        // The failing step has shown its message.
    }
}

// Without nurWP, this is the house's monthly demand. With it, the demand is replaced by the part
// the heat pump covers, using the given heat pump or, if it is null, the document's own.
void COrbentaDoc::MomentanerHeizbedarf(std::uint16_t monat, float& heizbedarfKW, bool nurWP, float quellTempC,
                                       CWPumpe2* wpumpe)
{
    m_Haus.MonatsHeizbedarf(monat, heizbedarfKW, 1);
    if (!nurWP)
        return;
    CMomHeizbedarf wp;
    CAuswertManager::MomHeizbedarfDurchWP(monat, heizbedarfKW, wpumpe ? *wpumpe : m_WPumpe, m_KombiWQuelle,
                                          m_Haus, m_Tarif, &m_Projekt, quellTempC, 0.0f, wp);
    heizbedarfKW = wp.heizbedarfWP;
}

void COrbentaDoc::MomentaneVorlaufTemp(std::uint16_t monat, float& vorlaufC)
{
    CAuswertManager::MomentaneVorlaufTemp(monat, vorlaufC, m_Haus, m_Tarif);
}

// True when any one of the nine listed data pages exists.
bool COrbentaDoc::HatDatenSeiten() const
{
    const auto seite = [this](EDatenSeite s) { return HatDatenSeite(s); };
    return seite(EDatenSeite::Projekt) || seite(EDatenSeite::Haus) || seite(EDatenSeite::WW) ||
           seite(EDatenSeite::Solar) || seite(EDatenSeite::Pv) || seite(EDatenSeite::WQ1) ||
           seite(EDatenSeite::WQ2) || seite(EDatenSeite::WQ3) || seite(EDatenSeite::WQ4);
}
