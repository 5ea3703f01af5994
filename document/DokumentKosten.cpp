// SPDX-License-Identifier: GPL-3.0-or-later
// The figures behind the heating-cost comparison, the running-cost report
// values and the energy-coverage and CO2 charts. Each takes the result records of a yearly evaluation that
// the caller ran after the central check.
#include "document/DokumentKosten.h"
#include "document/DokumentTarifAnteile.h"

#include "document/OrbentaDoc.h"
#include "shared/values/GlobMeldung.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "core/Optionen.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/KostenGrafikAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "model/MedienTyp.h"
#include "model/ModellHooks.h"
#include "platform/os/message_service.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace {

// The option ids that may hold the CO2 factors for electricity, gas and oil. Co2Faktor reads an id
// only when the options manager has it.
constexpr std::uint16_t kOptionCo2Strom = 1357;
constexpr std::uint16_t kOptionCo2Gas = 1358;
constexpr std::uint16_t kOptionCo2Oel = 1359;

// Reads a stored value as a number and rounds it with Ganzzahl. The index, type and temperature
// fields of the source, heat pump and house are read this way.
int IntWert(const CKVXwert& wert)
{
    return Ganzzahl<int>(AlsZahl(wert));
}

// Reads a value the same way as IntWert, narrowed to float, for temperatures, outputs and factors.
float FloatWert(const CKVXwert& wert)
{
    return static_cast<float>(AlsZahl(wert));
}

// A CO2 factor of the program options, or its default without options.
float Co2Faktor(std::uint16_t id, float standard)
{
    // Starts from the caller's default, so without an application, or without the option, the
    // default is returned unchanged.
    float faktor = standard;
    if (IAnwendung* anwendung = GetAnwendung()) {
        if (anwendung->GetOptionsManager().HasOption(id))
            anwendung->GetOptionsManager().GetFloatWert(id, faktor);
    }
    return faktor;
}

} // namespace

void CDokumentKosten::GetHeizkostenVergleichDaten(const CAuswertDaten& daten, THeizkostenVergleichDaten& v)
{
    // Resets every field first, so fields not set below never keep values from an earlier call.
    v = THeizkostenVergleichDaten{};
    TTarifPreise preise;
    m_Tarif.GetPreisDaten(preise);
    // The day and night tariff shares come from a CDokumentTarifAnteile made for this call. They
    // are cut to int for the cost function.
    const STarifAnteile anteile = CDokumentTarifAnteile(m_doc).GetTarifAnteile();
    CWQuelle2* quelle = m_doc.GetWQuelle(true);
    v.betrWeise = IntWert(quelle->get(idBetrWeiseIdx));
    v.zweiterET = IntWert(quelle->get(idZweiterETIdx));
    v.medienTyp = IntWert(m_WPumpe.get(idMedienTyp));
    v.direktVerdampfer = m_WPumpe.IstDirektVerdampferWP();
    TBKostenListe kosten;
    m_Projekt.GetBKostenDaten(kosten);
    // Stays 0 unless the project is a solar project. Otherwise it is the solar pump value times
    // 2000 / 1000; for example, 0.05 gives 0.1.
    float solarPumpe = 0.0f;
    if (m_doc.IstSolarProjekt())
        solarPumpe = FloatWert(m_Projekt.get(idSolarPumpe)) * 2000.0f / 1000.0f;

    v.projektName = m_doc.GetProjektName();
    v.waermeKWh = SummeZusatzKosten(&daten);
    // The running costs take the prices, both tariff shares, the operating mode, the second
    // generator, the cost list, a fixed 0 and the solar pump figure. The second generator's own
    // cost comes back through kostenZweiterET.
    v.betriebsKosten =
        GetBetriebsKostenWP(daten, preise, static_cast<int>(anteile.tag), static_cast<int>(anteile.nacht),
                            v.betrWeise, v.zweiterET, kosten, 0, solarPumpe, v.kostenZweiterET);
    // Solar, exhaust air and cooling each count only when both the project's plant and the house's
    // switch are present.
    v.solar = m_Projekt.HatSolarAnlage() && m_Haus.ProjMitSolar();
    v.abluft = m_Projekt.HatLueftAnlage() && m_Haus.ProjMitAbluft();
    // Records 8 and 10 decide hot water, and records 7 and 9 decide heating. A record counts only
    // when it is above 0.1, so 0.1 itself means absent.
    v.warmwasser = daten.Wert(8) > 0.1f || daten.Wert(10) > 0.1f;
    v.kuehlung = m_Projekt.HatKuehlAnlage() && m_Haus.ProjMitKuehl();
    v.heizung = daten.Wert(7) > 0.1f || daten.Wert(9) > 0.1f;
    v.wert17 = Ganzzahl<int>(daten.Wert(17));
    // The same records 9 and 10 that are tested above are summed into the second generator's heat.
    v.zweiterETWaerme = daten.Wert(9) + daten.Wert(10);
    v.solarWaerme20 = daten.Wert(20);
    v.solarWaerme21 = daten.Wert(21);
}

void CDokumentKosten::GetBKostenReportDaten(unsigned int id, const CAuswertDaten& daten, CKVXVariant* out)
{
    // A null output raises error 0 before anything is read. Otherwise out is cleared first, so it
    // stays empty if a later step throws.
    if (out == nullptr)
        ThrowFehler(0, u"COrbentaDoc::GetBKostenReportDaten");
    *out = CKVXVariant();
    TBKostenReportEingaben e;
    e.daten = &daten;
    m_Tarif.GetPreisDaten(e.preise);
    // wert only serves as GetProjektWert's output argument. The return values are what the inputs
    // keep.
    unsigned int wert = 0;
    const STarifAnteile anteile = CDokumentTarifAnteile(m_doc).GetTarifAnteile();
    e.tAnteil1 = static_cast<int>(anteile.tag);
    e.tAnteil2 = static_cast<int>(anteile.nacht);
    CWQuelle2* quelle = m_doc.GetWQuelle(true);
    e.betrWeise = IntWert(quelle->get(idBetrWeiseIdx));
    e.zweiterET = IntWert(quelle->get(idZweiterETIdx));
    e.biValent = m_KombiWQuelle.IstBiValent();
    m_Projekt.GetBKostenDaten(e.kosten);
    // One pass per heating system fills its extra costs and whether it is chosen, in index order.
    for (int s = 0; s < CProjekt2::kAnzahlHeizsysteme; ++s) {
        m_Projekt.GetZusatzKosten(s, e.zusatz[static_cast<std::size_t>(s)]);
        e.gewaehlt[static_cast<std::size_t>(s)] = m_Projekt.GetHeizsystemJN(s);
    }
    if (m_doc.IstSolarProjekt())
        e.solarPumpeKWh = FloatWert(m_Projekt.get(idSolarPumpe)) * 2000.0f / 1000.0f;
    e.vergleichJahre = m_doc.GetProjektWert(idVergleichJahre, wert);
    // The six price increases are read from consecutive ids starting at idWIP1, so they end at
    // idWIP1 + 5.
    for (int i = 0; i < 6; ++i)
        e.steigerung[static_cast<std::size_t>(i)] =
            FloatWert(m_Projekt.get(static_cast<TOrbentaDatenID>(idWIP1 + i)));
    e.leistHUPk = m_doc.GetProjektWert(idLeistHUPk, wert);
    e.laufHUPk = m_doc.GetProjektWert(idLaufHUPk, wert);
    *out = GetBKostenReportWert(id, e);
}

unsigned int CDokumentKosten::GetEnergiedeckungTitelId()
{
    // Chosen by the house's solar switch: 6038 with solar, 6017 without.
    return m_Haus.ProjMitSolar() ? 6038u : 6017u;
}

bool CDokumentKosten::getEnergiedeckungDaten(const COrbentaErgebnisse& ergebnisse, const CAuswertDaten& daten,
                                             const std::function<float(int)>& auslegungsLeistung,
                                             TEnergiedeckungDaten& d)
{
    try {
        // idNAT is the first temperature of the range and also feeds the brine temperature. The
        // range ends at the heating limit, capped at 12.
        const float nat = FloatWert(m_Haus.get(idNAT));
        d.start = Ganzzahl<int>(nat);
        d.ende = std::min(IntWert(m_Haus.get(idHeizGrenzTemp)), 12);
        const float anzahl = static_cast<float>(m_WPumpe.GetAnzahl());
        const int minLuftTemp = IntWert(m_WPumpe.get(idMinLuftTemp));
        const float kreisVorlauf = FloatWert(m_Haus.get(idAuslegungVorlauf));
        const float kreisRuecklauf = FloatWert(m_Haus.get(idAuslegungRuecklauf));
        // The hybrid unit's switch-over temperature; -100 when it is not set.
        int tvt = -100;
        // The value is optional. A failed read is swallowed, and an empty value keeps -100. The
        // loop never starts below -50, so with -100 the hybrid branch is never taken.
        try {
            const CKVXwert& wert = m_Projekt.get(idTVT, true);
            if (wert.GetKVXType() != dtEmpty)
                tvt = IntWert(wert);
        } catch (const std::exception&) {
        }
        const bool hybrid = IstHybridWP(m_WPumpe.GetName());
        // All three arrays are zeroed, so temperatures outside the range, and temperatures where
        // the pump does not run, show 0.
        d.bedarf.fill(0.0f);
        d.leistung.fill(0.0f);
        d.cop.fill(0.0f);
        // The range is kept in locals while d.start, d.ende and wwZusatz stay 0 until the end. A
        // throw therefore leaves d with an empty range.
        const int start = d.start;
        const int ende = d.ende;
        d.start = 0;
        d.ende = 0;
        d.wwZusatz = 0;

        const int medienTyp = IntWert(m_WPumpe.get(idMedienTyp));
        CWQuelle2* quelle = m_doc.GetWQuelle(true);
        // Gives the source temperature at outdoor temperature t according to the pump's medium.
        // Brine and direct expansion use the monthly brine temperatures, air uses t itself, water
        // uses the source's fixed value, and exhaust air uses 20. An unknown medium raises 3162,
        // which the outer catch turns into false.
        auto quellTemp = [&](int t) -> float {
            const auto typ = AlsMedienTyp(medienTyp);
            if (!typ)
                ThrowFehler(3162, u"getEnergiedeckungDaten");
            switch (*typ) {
            case TMedienTyp::Sole:
            case TMedienTyp::Direktverdampfung:
                return EnergiedeckungQuellTemp(ergebnisse.Monate(COrbentaErgebnisse::SoleTemp), nat, start,
                                               ende, t);
            case TMedienTyp::Luft:
                return static_cast<float>(t);
            case TMedienTyp::Wasser:
                return FloatWert(quelle->get(idWasserTemp));
            case TMedienTyp::Abluft:
                break;
            }
            return 20.0f;
        };
        const int k = IntWert(quelle->get(idBetrWeiseIdx));
        const int dimPunkt = IntWert(quelle->get(idDimPunktTemp));
        const float abluft = m_Haus.GetAbluftVolumenstrom();
        const float gewinne = m_Haus.GetGewinnLeistung();
        // The array index is t + 50, and start is clamped at -50, so the index is never negative.
        // For example, a range of -15 to 12 fills indexes 35 to 62.
        for (int t = std::max(start, -50); t <= ende; ++t) {
            const std::size_t i = static_cast<std::size_t>(t + 50);
            const float q = auslegungsLeistung(t);
            // The demand is the per-unit design output times the unit count; for example, 2 units
            // at 4.5 kW give 9 kW.
            d.bedarf[i] = anzahl * q;
            d.gewinne[i] = gewinne;
            const float tq = quellTemp(t);
            float vl = 0.0f;
            m_Haus.MomentaneVorlaufTemp(static_cast<float>(t), 1.0f, vl, false);
            // With mode 1 the output equals the demand. Otherwise the pump's Leistung computes it.
            // The COP is computed in both cases.
            auto rechne = [&] {
                if (k == 1) {
                    d.leistung[i] = d.bedarf[i];
                } else {
                    m_WPumpe.Leistung(1, tq, vl, kreisVorlauf, kreisRuecklauf, d.leistung[i], abluft, q);
                }
                d.cop[i] = m_WPumpe.GetLeistungszahl(tq, vl, kreisVorlauf, kreisRuecklauf, abluft, q);
            };
            // Modes 0 to 2 compute at every temperature. The other modes compute at or above both
            // the design point and the pump's minimum air temperature, and below that the branches
            // decide.
            if (k == 0 || k == 1 || k == 2 || (t >= dimPunkt && t >= minLuftTemp)) {
                rechne();
            } else if (t < tvt && hybrid) {
                // The hybrid unit's other generator takes over below its limit.
            } else if (k == 3 || k == 4) {
                // Below the design point the second generator heats alone.
            } else if (k >= 5 && k <= 8) {
                // Modes 5 to 8 still run below the design point while the flow temperature does
                // not exceed getMVT at the source temperature and t is not below the minimum air
                // temperature.
                const bool zuHeiss = vl > m_WPumpe.getMVT(tq);
                if (!zuHeiss && t >= minLuftTemp)
                    rechne();
            } else {
                // Any other mode raises 3162, so the function returns false.
                ThrowFehler(3162, u"getEnergiedeckungDaten-2");
            }
        }
        d.start = start;
        d.ende = ende;
        // The hot-water supplement from record 10 is set only after the whole range has succeeded.
        d.wwZusatz = Ganzzahl<int>(daten.Wert(10));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CDokumentKosten::GetCo2VergleichDaten(const CAuswertDaten& daten, TCo2VergleichDaten& d,
                                           unsigned int modus)
{
    try {
        TCo2Eingaben e;
        // Each factor starts from TCo2Eingaben's default, and an option replaces it only when
        // present.
        e.faktorStrom = Co2Faktor(kOptionCo2Strom, e.faktorStrom);
        e.faktorGas = Co2Faktor(kOptionCo2Gas, e.faktorGas);
        e.faktorOel = Co2Faktor(kOptionCo2Oel, e.faktorOel);
        CWQuelle2* quelle = m_doc.GetWQuelle(true);
        e.biValent = quelle->IstBiValent();
        e.zweiterET = IntWert(quelle->get(idZweiterETIdx));
        m_Projekt.GetBKostenDaten(e.kosten);
        m_Projekt.GetHeizsystemJN(e.gewaehlt);
        BerechneCo2Vergleich(daten, e, modus, d);
        return true;
    } catch (const std::exception&) {
        // Shows text 6134 for the absolute mode and 6146 for any other mode.
        ZeigeFehler(modus == kCo2Absolut ? 6134 : 6146, nullptr);
        return false;
    }
}

// ---------------------------------------------------------- result commands

namespace {

// The central check as the result commands run it: sheets hidden, with its
// messages.
bool ProjektPruefen(COrbentaDoc& doc)
{
    // quelleOK is only an in/out argument; its value after the check is not used.
    int quelleOK = 1;
    return doc.CheckProjektDaten(quelleOK, true, false);
}

// Whether a picture mode of the heating-cost comparison shows a chart alone
// on the screen: -1 the running costs, -2 the economy.
bool IstFensterModus(int modus)
{
    return modus == -1 || modus == -2;
}

// The report picture of a picture mode written into a file: 1 the running
// costs (671), 2 the economy's total yearly costs (672), 3 the economy's
// investment costs (685); 0 for any other mode.
unsigned int BildIdDesModus(int modus)
{
    switch (modus) {
    case kKostenGrafikBetrieb:
        return 671;
    case kKostenGrafikWirtschaft:
        return 672;
    case kKostenGrafikInvest:
        return 685;
    default:
        return 0;
    }
}

} // namespace

void CDokumentKosten::OnHeizkostenVergleich()
{
    CKVXString ausgabe;
    // An empty picture name leads to the sheet on the running-cost page; the output name is
    // discarded.
    ZeigeHeizkostenVergleich(CKVXString(), ausgabe, 1);
}

void CDokumentKosten::ZeigeHeizkostenVergleich(const CKVXString& bild, CKVXString& ausgabe, int modus,
                                               temporary_files::ReplacementGroup* bilder)
{
    try {
        if (!ProjektPruefen(m_doc))
            return;
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        // strom is filled by the evaluation but not used here.
        m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        THeizkostenVergleichDaten vergleich;
        GetHeizkostenVergleichDaten(daten, vergleich);
        // Modes -1 and -2 go to the window even when a picture name is given.
        if (!bild.m_str.empty() && !IstFensterModus(modus)) {
            // A picture beside the report bild, drawn from the figures the
            // page would show; a mode that names no chart writes nothing.
            const unsigned int bildId = BildIdDesModus(modus);
            IReportUmgebung* report = m_doc.GetUmgebung().Report();
            // Without a chart id, a report or a group, nothing is written and ausgabe keeps its
            // value.
            if (bildId == 0 || report == nullptr || bilder == nullptr)
                return;
            bool negativ = false;
            const CKostenGrafikAnzeige grafik{modus,
                                              BerechneKostenGrafik(vergleich, m_Projekt, modus, negativ)};
            // The info text 6404 is shown when BerechneKostenGrafik reports negative values; the
            // picture is still written.
            if (negativ)
                MsgBoxTextID(6404, kProgrammName, platform::msg::IconInformation);
            CKVXString datei;
            // ausgabe changes only when the report writes the file.
            if (report->SchreibeBild(m_doc, bildId, bild, grafik, datei, *bilder))
                ausgabe = datei;
            return;
        }
        const CKVXString geschrieben =
            m_doc.GetFenster().ZeigeFenster(CHeizkostenVergleichAnzeige{vergleich, bild, modus});
        // An empty name from the window leaves ausgabe unchanged.
        if (!geschrieben.m_str.empty())
            ausgabe = geschrieben;
    } catch (const std::exception&) {
        // Any exception after the check, including from the evaluation, shows text 3430.
        ZeigeFehler(3430, nullptr);
    }
}

bool CDokumentKosten::GetEnergiedeckung(TEnergiedeckungDaten& d)
{
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float strom[12] = {};
    // GetEnergiedeckung runs no central check, and an exception from this evaluation reaches the
    // caller; OnEnergiedeckung catches it.
    m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
    // The design output per heat-pump unit at each outdoor temperature, with
    // the full design (not only the flow temperature).
    auto auslegung = [this](int aussenTempC) {
        float quellTempC = 0.0f;
        float vorlaufC = 0.0f;
        float leistungKW = 0.0f;
        // Only the output is used; the source and flow temperatures are discarded.
        CDokumentAuslegungswerte(m_doc).GetDimWerteWQ1(aussenTempC, quellTempC, vorlaufC, leistungKW, false,
                                                       0);
        return leistungKW;
    };
    return getEnergiedeckungDaten(ergebnisse, daten, auslegung, d);
}

void CDokumentKosten::OnEnergiedeckung()
{
    try {
        if (!ProjektPruefen(m_doc))
            return;
        const unsigned int titelId = GetEnergiedeckungTitelId();
        TEnergiedeckungDaten d;
        // A false result shows no window.
        if (GetEnergiedeckung(d))
            m_doc.GetFenster().ZeigeFenster(CEnergiedeckungAnzeige{titelId, d});
    } catch (const std::exception&) {
        // The failing step has shown its message.
    }
}

void CDokumentKosten::OnCo2Vergleich()
{
    // The command always shows the absolute mode.
    ZeigeCo2Vergleich(kCo2Absolut);
}

void CDokumentKosten::ZeigeCo2Vergleich(unsigned int modus)
{
    try {
        if (!ProjektPruefen(m_doc))
            return;
        // daten is declared outside the inner try so it survives for the calculation. ergebnisse
        // is only needed by the evaluation.
        CAuswertDaten daten;
        try {
            COrbentaErgebnisse ergebnisse;
            float strom[12] = {};
            m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        } catch (const std::exception&) {
            // The same texts as GetCo2VergleichDaten, chosen by the same mode test.
            ZeigeFehler(modus == kCo2Absolut ? 6134 : 6146, nullptr);
            return;
        }
        TCo2VergleichDaten d;
        if (GetCo2VergleichDaten(daten, d, modus))
            m_doc.GetFenster().ZeigeFenster(CCo2VergleichAnzeige{d, modus});
    } catch (const std::exception&) {
        // The failing step has shown its message.
    }
}
