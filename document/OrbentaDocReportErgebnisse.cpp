// SPDX-License-Identifier: GPL-3.0-or-later
// The report's answers of the yearly results (ids 556 to 656): energies,
// costs, seasonal performance factors and design values, each from one
// yearly result record of the project.
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/Aufwandszahl.h"
#include "document/AuswertErgebnisse.h"
#include "document/JahresArbeitszahl.h"
#include "engine/DimRegeln.h"
#include "model/KomponentenHilfen.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

constexpr std::uint16_t kOptNameZET = 1300;
constexpr float kSolarPumpeStunden = 2000.0f;

// A min(100, x) that keeps x when x is not greater than 100; a share of
// nothing is 0.
float Prozent(float teil, float ganzes)
{
    if (ganzes == 0.0f)
        return 0.0f;
    return std::min(100.0f, 100.0f * teil / ganzes);
}

CKVXString EigenerZweiterName()
{
    CKVXString name;
    if (IAnwendung* app = GetAnwendung(); app && app->GetOptionsManager().HasOption(kOptNameZET))
        app->GetOptionsManager().GetStringWert(kOptNameZET, name);
    return name;
}

float AlsFloat(const CKVXVariant& wert)
{
    return static_cast<float>(AlsZahl(wert));
}

} // namespace

void COrbentaDoc::GetReportDatenErgebnisse(unsigned int id, CKVXVariant* out)
{
    out->Clear();
    // Id 656 always answers with the cleared, empty value. Any id that reaches no branch below
    // also stays cleared, for example 655.
    if (id == 656)
        return;
    // These ids never get a number here. They get the dash when no heating system is chosen for
    // the id. They get the not-applicable text when IstReportWertRelevant rejects them for the
    // project's cooling string. Otherwise they stay empty.
    if ((id >= 588 && id <= 599) || id == 643 || id == 644) {
        if (!IstHeizsystemGewaehlt(id)) {
            *out = GetStrichText();
            return;
        }
        CKVXString kuehlung;
        GetProjektString(idKuehl, kuehlung);
        if (!IstReportWertRelevant(id, kuehlung))
            *out = GetNichtZutreffendText();
        return;
    }
    // Each id in 624..629 is the difference b - a. For 624..626, b is a monthly answer of
    // kB[id-624] and a is the monthly answer 959. For 627..629, both come from the investment-cost
    // answers, and a is 1051. For example, 627 takes kB[3] = 1054.
    if (id >= 624 && id <= 629) {
        if (!IstHeizsystemGewaehlt(id)) {
            *out = GetStrichText();
            return;
        }
        static constexpr unsigned int kB[] = {967, 969, 974, 1054, 1056, 1059};
        const bool betrieb = id <= 626;
        CKVXVariant a;
        CKVXVariant b;
        if (betrieb) {
            GetReportDatenMonatlich(959, &a);
            GetReportDatenMonatlich(kB[id - 624], &b);
        } else {
            GetInvestKostenReportDaten(1051, &a);
            GetInvestKostenReportDaten(kB[id - 624], &b);
        }
        // Both sides must be unsigned numbers, or the answer is the dash. The subtraction runs in
        // long long, so a smaller b gives a negative result instead of wrapping: a = 500 and b =
        // 300 give -200.
        if ((a.IsUInt() || a.IsULong()) && (b.IsUInt() || b.IsULong()))
            *out = static_cast<int>(static_cast<long long>(b.GetUIntVal()) -
                                    static_cast<long long>(a.GetUIntVal()));
        else
            *out = GetStrichText();
        return;
    }

    // The yearly results are computed once for every remaining id. Each teil call below re-enters
    // this method and so computes them again.
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten d;
    float strom[12] = {};
    GetJahresErgebnisse(ergebnisse, d, strom, 0, 0.0f);
    const auto R = [&d](int n) { return d.Wert(n); };
    CWQuelle2& quelle = *GetWQuelle(true);
    const int betrWeise = IntWert(quelle.get(idBetrWeiseIdx));
    const int zweiterET = IntWert(quelle.get(idZweiterETIdx));
    const unsigned int solarPumpe = UIntWert(m_Projekt.get(idSolarPumpe));
    const int wwMitWP = IntWert(m_Haus.get(idWWmitWP));
    const int medienTyp = IntWert(m_WPumpe.get(idMedienTyp));
    bool s1 = false;
    bool s2 = false;
    bool s3 = false;
    // Without solar in the project, all three solar flags stay false for every JAZ,
    // auxiliary-energy and environment-share call below.
    if (m_Haus.ProjMitSolar()) {
        s1 = m_Haus.HatSolarWohin(1);
        s2 = m_Haus.HatSolarWohin(2);
        s3 = m_Haus.HatSolarWohin(3);
    }

    // The answers of the other ids that some answers add up.
    const std::function<float(unsigned int)> teil = [this](unsigned int andere) {
        CKVXVariant wert;
        GetReportDatenErgebnisse(andere, &wert);
        return AlsFloat(wert);
    };
    // The seven flags and k are handed to BerechneJAZ in its fixed argument positions. The
    // explanation text is copied out only when a target is given, which only 622 does.
    const auto jaz = [&](bool a, bool b, bool c, unsigned int k, bool h, bool w, bool p, CKVXString* text) {
        CKVXString erklaerung;
        const float wert = BerechneJAZ(d, a, b, betrWeise, s2, s1, s3, c, wwMitWP, 0, erklaerung, k, h, w, p);
        if (text)
            *text = erklaerung;
        return wert;
    };
    // Returns {source temperature, flow temperature, power} for one heat pump at the given design
    // temperature. 631 and 634 multiply the power by the number of heat pumps.
    const auto dimLeistung = [&](int dimTempC) {
        float quellTempC = 0.0f;
        float vorlaufC = 0.0f;
        float leistungKW = 0.0f;
        float wwAnteilKW = 0.0f;
        GetDimWerte(IntWert(quelle.get(static_cast<TOrbentaDatenID>(261))), dimTempC,
                    quelle.IstMonoBiParallel(), quelle.IstMonoBiAlternativ(), m_WPumpe.GetAnzahl(),
                    quellTempC, vorlaufC, leistungKW, false, quelle, wwAnteilKW, 0);
        return std::array<float, 3>{quellTempC, vorlaufC, leistungKW};
    };
    // The twelve monthly brine temperatures with half the evaporator spread.
    const auto soleTemps = [&] {
        std::array<float, 12> t{};
        const float spreizung =
            m_WPumpe.IstSoleWasserWP() ? FloatWert(m_Projekt.get(idTempDiffVerdampf2)) : 0.0f;
        for (int m = 0; m < 12; ++m) {
            float temp = ergebnisse.Wert(COrbentaErgebnisse::SoleTemp, m) + spreizung / 2.0f;
            const float quellTemp = ergebnisse.Wert(COrbentaErgebnisse::QuellTemp1, m);
            // The cap applies only with a spread. For example, brine -2 with spread 4 gives 0, and
            // a source at 0.5 lowers it to -0.5. So the value is min(brine + spread/2, source -
            // 1).
            if (spreizung > 0.0f && temp > quellTemp - 1.0f)
                temp = quellTemp - 1.0f;
            t[static_cast<std::size_t>(m)] = temp;
        }
        return t;
    };

    switch (id) {
    case 556:
        *out = R(3);
        return;
    case 557:
        *out = R(4);
        return;
    case 558:
        *out = R(1);
        return;
    case 559:
        *out = R(2);
        return;
    case 560:
        *out = R(5);
        return;
    case 561:
        *out = R(6);
        return;
    case 562:
        *out = R(11);
        return;
    case 564:
        *out = R(9);
        return;
    case 565:
        *out = R(10);
        return;
    case 572:
        *out = R(14);
        return;
    case 563:
        *out = R(12) + R(17) + R(13);
        return;
    case 573:
        *out = R(7) - R(20);
        return;
    case 574:
        *out = R(8) - R(21);
        return;
    case 575:
        *out = R(7);
        return;
    case 576:
        *out = R(8);
        return;
    case 577:
        *out = R(20);
        return;
    case 578:
        *out = R(21);
        return;
    case 579:
        *out = R(22);
        return;
    case 601:
        *out = R(18);
        return;
    case 605:
        *out = R(19);
        return;
    case 603:
        *out = R(16) + R(15);
        return;
    case 608:
    case 613:
        *out = R(5) + R(6);
        return;
    case 610:
        *out = R(20) + R(21) + R(22);
        return;
    case 612:
        *out = R(7) + R(8) + R(18) + R(19);
        return;
    case 614:
        *out = R(11) + R(12) + R(17) + R(16) + R(15) + R(13);
        return;
    case 615:
        *out = R(9) + R(10);
        return;
    case 616:
        *out = R(5) + R(6) + R(17) + R(12) + R(16) + R(13) + R(9) + R(10) + R(15) + (d.m_bVSE ? 0.0f : R(11));
        return;
    case 647:
        *out = R(1) + R(2);
        return;
    case 611:
    case 609: {
        // The twelve monthly savings are summed. 611 answers with that sum. 609 subtracts it,
        // together with R(5)+R(6) and R(20)+R(21)+R(22), from R(7)+R(8).
        float einsparung[12] = {};
        GetAbluftStromEinsparung(einsparung);
        float s = 0.0f;
        for (float e : einsparung)
            s += e;
        if (id == 611)
            *out = s;
        else
            *out = (R(7) + R(8)) - (R(20) + R(21) + R(22)) - s - (R(5) + R(6));
        return;
    }
    case 623:
        *out = GetNameZwErzeuger(betrWeise, wwMitWP, zweiterET, EigenerZweiterName());
        return;
    // Both ids are always the unsigned zero.
    case 602:
    case 604:
        *out = 0u;
        return;
    case 569:
        *out = jaz(false, false, false, 0, false, false, false, nullptr);
        return;
    case 570:
        *out = jaz(true, false, false, 0, false, false, false, nullptr);
        return;
    case 571:
        *out = jaz(true, true, false, 0, false, false, false, nullptr);
        return;
    case 606:
        *out = jaz(false, true, false, 0, false, false, false, nullptr);
        return;
    case 617:
        *out = jaz(true, true, false, 0, true, false, false, nullptr);
        return;
    case 618:
        *out = jaz(true, true, false, 0, false, true, false, nullptr);
        return;
    case 621:
        *out = jaz(true, false, false, 0, true, true, false, nullptr);
        return;
    case 622: {
        CKVXString text;
        jaz(true, false, false, 0, true, true, false, &text);
        *out = text;
        return;
    }
    case 651:
        *out = jaz(true, false, true, UIntWert(m_Projekt.get(idPKA)), true, true, true, nullptr);
        return;
    case 585:
        *out = jaz(false, false, true, 0, false, false, false, nullptr);
        return;
    case 586:
        *out = jaz(true, false, true, 0, false, false, false, nullptr);
        return;
    case 587:
        *out = jaz(true, true, true, 0, false, false, false, nullptr);
        return;
    case 607:
        *out = jaz(false, true, true, 0, false, false, false, nullptr);
        return;
    case 619:
        *out = GetHilfsenergieHeizung(d, betrWeise, s2, s1, s3, solarPumpe);
        return;
    case 620:
        *out = GetHilfsenergieWarmwasser(d, betrWeise, s2, s1, s3, solarPumpe, wwMitWP);
        return;
    case 630:
        *out = 100.0f * GetUmweltenergieAnteil(d, s2, s1, s3);
        return;
    case 631:
        *out = static_cast<float>(m_WPumpe.GetAnzahl()) * dimLeistung(IntWert(quelle.get(idDimPunktTemp)))[2];
        // The same design power is scaled by the number of heat pumps. 631 reads it at the
        // source's design-point temperature, 634 at the house's idNAT temperature.
        return;
    case 634:
        *out = static_cast<float>(m_WPumpe.GetAnzahl()) * dimLeistung(IntWert(m_Haus.get(idNAT)))[2];
        return;
    case 632: {
        const auto dim = dimLeistung(IntWert(quelle.get(idDimPunktTemp)));
        float leistung = 0.0f;
        // Leistung works from the design point's source and flow temperatures and the house's flow
        // and return temperatures. Its result replaces the preset 0.
        m_WPumpe.Leistung(1, dim[0], dim[1], FloatWert(m_Haus.get(idHeizVorlauf)),
                          FloatWert(m_Haus.get(idHeizRuecklauf)), leistung, m_Haus.GetAbluftVolumenstrom(),
                          dim[2]);
        *out = leistung;
        return;
    }
    case 633:
        *out = Prozent(teil(632), teil(634));
        return;
    case 635: {
        const auto t = soleTemps();
        float summe = 0.0f;
        for (float temp : t)
            summe += temp;
        *out = summe / 12.0f;
        return;
    }
    case 636: {
        // 99 is only the starting value of the minimum. Any month below it replaces it.
        float kleinste = 99.0f;
        for (float temp : soleTemps())
            kleinste = std::min(kleinste, temp);
        *out = kleinste;
        return;
    }
    case 637: {
        float temps[12] = {};
        m_Haus.GetKlimaMonatsTemps(temps);
        float summe = 0.0f;
        for (float temp : temps)
            summe += temp;
        *out = summe / 12.0f;
        return;
    }
    case 638:
        *out = teil(564) + teil(565) + teil(573) + teil(574);
        return;
    case 639:
        *out = teil(573) + teil(574);
        return;
    case 640:
        *out = Prozent(teil(639), teil(638));
        return;
    case 641: {
        float bedarf[12] = {};
        MonatlicherWWbedarf(bedarf);
        *out = CDimensionierung::GetDimLeistungWWAnteil(wwMitWP, bedarf[0] / 30.0f, GetSperrstunden());
        return;
    }
    case 642:
        *out = teil(634) + teil(641);
        return;
    case 645:
        *out = teil(608) + teil(614);
        return;
    case 646:
        *out = teil(564) + teil(565) + teil(645);
        return;
    case 648:
        *out = teil(558) + teil(577);
        return;
    case 649:
        *out = teil(559) + teil(578);
        return;
    case 650:
        *out = teil(648) + teil(649);
        return;
    case 652:
        *out = Prozent(teil(639), teil(653));
        return;
    case 653:
        *out = teil(615) + teil(575) + teil(576);
        return;
    case 584:
    case 654: {
        unsigned int textId = 0;
        // The first matching case chooses the text. A bivalent combined source gives 3670. Hot
        // water without the heat pump gives 5640. A failed hot-water loss check gives 5641. Only
        // past these three is a factor computed.
        if (m_KombiWQuelle.IstBiValent())
            *out = CKVXString(3670, nullptr);
        else if (wwMitWP == 0)
            *out = CKVXString(5640, nullptr);
        else if (!PruefeWWVerluste(textId))
            *out = CKVXString(5641, nullptr);
        else {
            // Computed from the project as the expenditure-factor dialog
            // opens with it; the dash where the dialog shows one.
            TAufwandszahlErgebnis a;
            // 584 needs mitFaktor and shows faktor.ep. 654 needs mitZweitemFaktor and shows
            // zweiterFaktor.
            const bool gueltig = GetAufwandszahlErgebnis(a) && (id == 584 ? a.mitFaktor : a.mitZweitemFaktor);
            if (gueltig)
                *out = id == 584 ? a.faktor.ep : a.zweiterFaktor;
            else
                *out = GetStrichText();
        }
        return;
    }
    default:
        break;
    }

    // Cost ids without a tariff answer with the unsigned zero. With a tariff, all costs come from
    // one BerechneEnergiekosten call.
    if ((id >= 566 && id <= 568) || (id >= 580 && id <= 583) || id == 600) {
        if (!HatTarif()) {
            *out = 0u;
            return;
        }
        TEnergiekostenEingaben e;
        m_Tarif.GetPreisDaten(e.preise);
        e.pumpenKWh = R(12) + R(17) + R(13);
        e.stromHeizungKWh = R(5);
        e.stromWWKWh = R(6);
        e.quelleKWh = R(11);
        // Pump energy = pump value × 2000 / 1000, for example 50 gives 100. It is 0 outside a
        // solar project.
        e.solarPumpeKWh =
            IstSolarProjekt() ? static_cast<float>(solarPumpe) * kSolarPumpeStunden / 1000.0f : 0.0f;
        e.zusatzStromKWh = R(18);
        e.anteil1 = UIntWert(m_Projekt.get(idTAnteil1));
        e.anteil2 = UIntWert(m_Projekt.get(idTAnteil2));
        e.zusatzPumpenKWh = R(15);
        e.abtauenKWh = R(14);
        e.betrWeise = betrWeise;
        e.zweiterET = zweiterET;
        e.zweiterETHeizungKWh = R(9);
        e.zweiterETWWKWh = R(10);
        e.laufzeitHeizungH = R(3);
        e.laufzeitWWH = R(4);
        m_Projekt.GetBKostenDaten(e.bkosten);
        e.ave = d.m_bAVE;
        e.vse = d.m_bVSE;
        e.wwMitWP = wwMitWP;
        e.medienTyp = medienTyp;
        const TEnergiekosten k = BerechneEnergiekosten(e);
        switch (id) {
        case 566:
            *out = k.tarif1 + k.tarif2 + (d.m_bAVE ? 0u : k.abtauen);
            break;
        case 567:
            *out = k.zweiterET;
            break;
        case 568:
            *out = k.gesamt;
            break;
        case 580:
            *out = k.heizung;
            break;
        case 581:
            *out = k.warmwasser;
            break;
        case 582:
            *out = k.abtauen;
            break;
        case 583:
            *out = k.pumpen;
            break;
        // Only 600 reaches this default.
        default:
            *out = k.waermepumpe;
            break;
        }
    }
}
