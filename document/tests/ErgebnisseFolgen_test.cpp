// SPDX-License-Identifier: GPL-3.0-or-later
// Every result window and every report picture follows the project's inputs:
// an input is changed as its page saves it, and each window's display and
// each picture's figures, taken from the same open document, are those that a
// document opened anew over the saved data computes, and have moved where the
// figures count that input.
#include "core/Optionen.h"
#include "document/AuswertErgebnisse.h"
#include "document/DokumentKosten.h"
#include "document/DokumentReport.h"
#include "document/DokumentVDI4650.h"
#include "document/HausErgebnisse.h"
#include "document/IReportUmgebung.h"
#include "document/KostenGrafikAnzeige.h"
#include "document/OrbentaDoc.h"
#include "document/PvErtragAnzeige.h"
#include "document/testing/fenster_testing.h"
#include "document/tests/projektweg_testing.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ErgebnisseFolgen_test {

namespace {

using namespace projektweg_testing;
using dokument_testing::FensterAufzeichnung;
using testing_support::messages;
using Zahlen = std::vector<double>;

// The figures of each display, as the window or the picture gets them.
Zahlen ZahlenVon(const CAuswertDaten& d)
{
    // Every value of the result record, from index 1 through kAnzahl inclusive, goes in index
    // order, so two records give equal lists only when each value matches.
    Zahlen z;
    for (int w = 1; w <= CAuswertDaten::kAnzahl; ++w)
        z.push_back(d.Wert(w));
    return z;
}

// Appends each element of any iterable of numbers, widened to double, so float, int and unsigned
// arrays can share one flat list in the container's own order.
template <class TArray> void Anhaengen(Zahlen& z, const TArray& werte)
{
    for (const auto w : werte)
        z.push_back(static_cast<double>(w));
}

// The seven yearly energy totals come first, then the heating-power series and the
// flow-temperature series, always in this order, so the list from the house window and the one
// from a house picture compare element by element.
Zahlen ZahlenVon(const CHausErgebnisWerte& w)
{
    Zahlen z{w.waermeWPHeizungKWh, w.waermeWPWWKWh, w.zusatzHeizungKWh, w.zusatzWWKWh,
             w.solarHeizungKWh,    w.solarWWKWh,    w.solarErdreichKWh};
    Anhaengen(z, w.heizleistungKW);
    Anhaengen(z, w.vorlaufC);
    return z;
}

// Both heat sources are flattened in the same order, first then second: each gives its three
// temperature series, then its yearly mean, winter mean and Reynolds number; the display's cooling
// and heating power series come last.
Zahlen ZahlenVon(const CQuellenErgebnisAnzeige& a)
{
    Zahlen z;
    for (const CQuellenErgebnis* q : {&a.erste, &a.zweite}) {
        Anhaengen(z, q->ungestoertC);
        Anhaengen(z, q->geladenC);
        Anhaengen(z, q->soleC);
        z.insert(z.end(), {q->jahresMittelC, q->winterMittelC, static_cast<double>(q->reynolds)});
    }
    Anhaengen(z, a.kaelteLeistungKW);
    Anhaengen(z, a.heizLeistungKW);
    return z;
}

// The four series come first, then start, end and the hot-water extra as doubles, so a change in
// any field changes the list.
Zahlen ZahlenVon(const TEnergiedeckungDaten& d)
{
    Zahlen z;
    Anhaengen(z, d.bedarf);
    Anhaengen(z, d.leistung);
    Anhaengen(z, d.cop);
    Anhaengen(z, d.gewinne);
    z.insert(z.end(),
             {static_cast<double>(d.start), static_cast<double>(d.ende), static_cast<double>(d.wwZusatz)});
    return z;
}

// The values are followed by the shown flags, so a system that is hidden or shown anew changes the
// list even where its value stays the same.
Zahlen ZahlenVon(const TCo2VergleichDaten& d)
{
    Zahlen z;
    Anhaengen(z, d.werte);
    Anhaengen(z, d.systeme);
    return z;
}

// The scalar zusatz sits between the chart series and the three cost series, keeping a fixed
// position for every field.
Zahlen ZahlenVon(const TKostenGrafikDaten& d)
{
    Zahlen z;
    Anhaengen(z, d.werte);
    Anhaengen(z, d.systeme);
    z.push_back(d.zusatz);
    Anhaengen(z, d.betrieb);
    Anhaengen(z, d.invest);
    Anhaengen(z, d.wartung);
    return z;
}

// Six scalars in a fixed order; the integer fields are widened to double so they join the list of
// doubles.
Zahlen ZahlenVon(const THeizkostenVergleichDaten& d)
{
    return {static_cast<double>(d.waermeKWh),
            static_cast<double>(d.betriebsKosten),
            static_cast<double>(d.kostenZweiterET),
            d.zweiterETWaerme,
            d.solarWaerme20,
            d.solarWaerme21};
}

// All sixteen fields of the VDI 4650 display, the integer ones widened, so a change in any of them
// shows.
Zahlen ZahlenVon(const CVDI4650Anzeige& a)
{
    return {a.cop1,
            a.cop2,
            a.cop3,
            a.dTPruefK,
            a.dTBetriebK,
            a.quellTempC,
            a.vorlaufC,
            static_cast<double>(a.heizgrenzeC),
            a.heizleistungKW,
            a.bivalenzC,
            static_cast<double>(a.natC),
            static_cast<double>(a.heizAnteilProzent),
            a.leistungOhneKorrKW,
            a.normWaermeBedarfKW,
            a.wwJanuarKWh,
            a.sperrStunden};
}

// Every field of the expenditure-factor display, in the order it declares them.
Zahlen ZahlenVon(const CAufwandszahlAnzeige& a)
{
    return {a.referenzHeizwaermeKWh,
            a.jaz1,
            a.referenzWWBedarfKWh,
            a.jaz2,
            a.referenzSolarKWh,
            a.nutzflaecheM2,
            a.wwVerlusteKWh,
            a.wert16,
            a.heizPumpeKWh,
            a.auslegungVorlaufC,
            a.auslegungRuecklaufC,
            a.jazBericht,
            a.jazVDI4650,
            a.stromHeizungKWh,
            a.stromWarmwasserKWh};
}

// Yield, household, heat-pump and remaining series, one after the other.
Zahlen ZahlenVon(const CPvErtragAnzeige& a)
{
    Zahlen z;
    Anhaengen(z, a.ertragKWh);
    Anhaengen(z, a.haushaltKWh);
    Anhaengen(z, a.waermepumpeKWh);
    Anhaengen(z, a.restKWh);
    return z;
}

// The report's side: the pictures' figures as each picture's chart is handed
// them (the house picture reads the document, as its window does).
class BildReport : public IReportUmgebung
{
public:
    // The report is always available and every setting, answer, save and show is dropped, and the
    // wait dialog is never visible or cancelled, so report values are computed with no user
    // interface in the way.
    bool ReportVerfuegbar() override { return true; }
    void SetzeReportEinstellung(unsigned int, const CKVXVariant&) override {}
    // One id gets the output path and every other id gets the template name.
    CKVXString GetReportDaten(unsigned int id) override
    {
        return id == 153 ? CKVXString(u"/tmp/bericht/raport.htm") : CKVXString(u"vorlage.htm");
    }
    void InitReport(unsigned long, unsigned long, unsigned long, unsigned long, unsigned long) override {}
    void DoReport() override {}
    void BeantworteReportWert(unsigned int, const CKVXVariant&) override {}
    void SaveReport() override {}
    void ShowReport(const CKVXString&, unsigned long) override {}
    void ZeigeWarteDlg() override {}
    void BeendeWarteDlg() override {}
    bool IstWarteDlgSichtbar() override { return false; }
    bool WarteDlgAbgebrochen() override { return false; }
    // Fixed strings for system values, the project name and user data, so report values that read
    // them do not depend on the environment.
    CKVXVariant GetSystemWert(unsigned int) override { return CKVXVariant(CKVXString(u"System")); }
    CKVXString GetAktuellerProjektName() override { return CKVXString(u"Luft WW"); }
    CKVXString GetBenutzerDatum(unsigned int) override { return CKVXString(u"Instalator"); }
    unsigned int GetWaehrungTextId(unsigned int) override { return 6200; }
    // Called when the report writes a picture: the data are tried against each known display type
    // in turn, their figures are stored under the picture's id, and a file name built from that id
    // is returned with true, so the report takes the picture as written.
    bool SchreibeBild(COrbentaDoc& doc, unsigned int id, const CKVXString&, const CReportBildDaten& daten,
                      CKVXString& name, temporary_files::ReplacementGroup&) override
    {
        Zahlen z;
        // A picture without data is a house picture; its figures are computed from the document by
        // the same call the house window's row uses, so window and picture give lists of the same
        // shape.
        if (daten.Als<CReportBildOhneDaten>()) {
            CHausErgebnisWerte w;
            BerechneHausErgebnisse(doc, w);
            z = ZahlenVon(w);
        } else if (const auto* quelle = daten.Als<CQuellenErgebnisAnzeige>())
            z = ZahlenVon(*quelle);
        else if (const auto* deckung = daten.Als<CEnergiedeckungAnzeige>())
            z = ZahlenVon(deckung->daten);
        else if (const auto* co2 = daten.Als<CCo2VergleichAnzeige>())
            z = ZahlenVon(co2->daten);
        else if (const auto* kosten = daten.Als<CKostenGrafikAnzeige>())
            z = ZahlenVon(kosten->daten);
        else if (const auto* pv = daten.Als<CPvErtragAnzeige>())
            z = ZahlenVon(*pv);
        else
            ADD_FAILURE() << "picture " << id << " of a display the test does not read";
        // Assignment replaces figures from an earlier writing of the same id, so only the latest
        // picture is kept.
        bilder[id] = z;
        name = CKVXString(platform::fromUtf8("bild" + std::to_string(id) + ".bmp"));
        return true;
    }

    // Picture id to the figures of its latest writing; Bild erases an id before asking for it so
    // stale figures cannot pass as new.
    std::map<unsigned int, Zahlen> bilder;
};

// What both projects add to their own lines: oil, gas and the heat pump are
// compared, with investment entries of 20 years each, and the project has a
// PV plant.
const std::u16string kVergleichUndPv = u"HeizsystemJN=111000\n"
                                       u"BKostenDaten=25.0#100#8.0#85#6.0#90#9.0#95#15.0#100#25.0#100#\n"
                                       u"Wirtschaft=10000#20#8000#20#6000#20#9000#20#5000#20#4000#20#"
                                       u"1000#20#500#20#400#20#300#20#200#20#100#20#50#20#10#20#\n"
                                       u"VergleichJahre=20\n"
                                       u"Photo=Anlage PV\n"
                                       u"PVBez=Modul X\n";
// The hot-water storage and circulation losses of the house (kWh a year),
// without which the expenditure factor is not computed.
const std::u16string kWWVerluste = u"GSV=600\nZIV=300\n";
// The module named by the PVBez line of kVergleichUndPv; both projects append it so their PV plant
// finds its module.
const std::u16string kPvModul = u"[Modul X]\n"
                                u"datenpv=1000#\n";

// An air heat pump with hot water, behind blocked hours and mono-energetic
// below its design point. Its defrost electricity is the project's own
// (800 kWh, not computed), which its heat pump's data do not contain.
std::u16string luftProjekt()
{
    // House with its hot-water losses, combination, air source, a project on a tariff with blocked
    // hours, the pumps, a defrost electricity of 800 kWh that is not computed, the comparison and
    // PV lines, the heat pump with five data lines, and the PV module.
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kWWVerluste + kombi(u"Luft A", false) +
           quelle(u"Luft A_(1)", 2, 3, u"") +
           projekt(u"Luft WW", u"Haus WW", u"Luft A", u"WP Luft G", u"Tarif Sperre") + kPumpen +
           u"StromAbtauen=800\n"
           u"BerechAT=0\n" +
           kVergleichUndPv +
           wpAbschnitt(u"WP Luft G", u"MedienTyp=1\nMinLuftTemp=-20\n",
                       {u"2.000/1.500/-15/6.000/5.200/3.000/3.400/3.000/1.800/55/50/0/",
                        u"2.500/1.800/-7/8.000/7.000/3.200/3.800/4.800/3.200/55/55/0/",
                        u"3.500/2.500/2/11.200/10.000/3.200/4.000/8.000/6.000/55/58/0/",
                        u"4.500/3.000/7/14.400/12.600/3.200/4.200/11.200/8.400/55/60/0/",
                        u"5.000/3.500/20/16.000/14.000/3.200/4.000/12.800/10.000/55/60/0/"}) +
           kPvModul;
}

// A brine heat pump on a probe field of 200 m with hot water: its brine
// follows what the house takes from the ground.
std::u16string soleProjekt()
{
    // Built like the air project but with a probe source of 200 m and two brine circuits, a tariff
    // without blocked hours and the brine heat pump from soleWP().
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kWWVerluste + kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=200\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Sole WW", u"Haus WW", u"Sonde A", u"WP Sole G", u"Tarif Frei") + kPumpen +
           kVergleichUndPv + soleWP() + kPvModul;
}

// The name under which SetUp registers the PV values; it must match the Photo line of
// kVergleichUndPv, or the plant would find no values.
const CKVXString kPvAnlage(u"Anlage PV");

// What changes when an input changes; the rows name the displays.
enum class EEingabe
{
    // Each value names one entry of kAenderungen; a display lists in zaehlt the values whose
    // change must move its figures, and every other change must leave them as they were.
    Abtauen,
    Heizlast,
    // The heat load of a house over a probe field, whose brine follows it.
    HeizlastSonde,
    Investition,
};

// One result display: name labels failures, zahlen reads its figures from the open document,
// zaehlt holds the inputs it depends on.
struct SAnzeige
{
    const char* name;
    // The figures as the open document gives them.
    std::function<Zahlen(COrbentaDoc&, FensterAufzeichnung&, BildReport&)> zahlen;
    // The inputs the figures count.
    std::set<EEingabe> zaehlt;
};

// Asking the report for the picture's value makes it write the picture through SchreibeBild; an
// empty string value means nothing was written. With no recorded figures an empty list is
// returned, which the check on the figures before the change rejects.
Zahlen Bild(COrbentaDoc& doc, BildReport& report, unsigned int id)
{
    report.bilder.erase(id);
    const CKVXVariant wert = doc.GetReport().GetReportWert(id);
    EXPECT_FALSE(wert.GetStringVal().m_str.empty()) << "picture " << id << " was not written";
    const auto it = report.bilder.find(id);
    return it == report.bilder.end() ? Zahlen{} : it->second;
}

// Returns the last display a window recording holds; when nothing was shown it records a failure
// and hands back a default object, so the caller can still read fields.
template <class T> const T& Letzte(const std::vector<T>& gezeigt, const char* was)
{
    // Static, so the reference returned for an empty recording stays valid after the call returns.
    static const T leer{};
    EXPECT_FALSE(gezeigt.empty()) << was << " was not shown";
    return gezeigt.empty() ? leer : gezeigt.back();
}

const std::vector<SAnzeige>& Anzeigen()
{
    using E = EEingabe;
    // Built once and returned by reference; Sammle and the checking loop walk it in the same
    // order, so the lists before, after and from the reopened document line up by row.
    static const std::vector<SAnzeige> anzeigen = {
        {"yearly results window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             // Beside the window's raw values, the derived yearly performance factor and three
             // costs are added, so a change that moves only these derived figures is still seen.
             doc.ZeigeJahresErgebnisse();
             const CJahresErgebnisAnzeige& a = Letzte(f.jahresErgebnisse, "the yearly results");
             Zahlen z = ZahlenVon(a.daten);
             const CAuswertWerte w = BerechneAuswertWerte(a, true, CKVXString(u"Własny"));
             z.insert(z.end(), {w.jaz, static_cast<double>(w.kosten.waermepumpe),
                                static_cast<double>(w.kosten.gesamt), static_cast<double>(w.kosten.abtauen)});
             return z;
         },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"yearly results of the report",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport&) {
             Zahlen z;
             // Report values read by id and converted to numbers, in a fixed order of ids.
             for (const unsigned int id :
                  {556u, 560u, 561u, 563u, 566u, 569u, 570u, 571u, 572u, 573u, 608u, 616u})
                 z.push_back(AlsZahl(doc.GetReport().GetReportWert(id)));
             return z;
         },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"house results window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             // The recording only tells that the house window was shown; its figures are computed
             // directly from the document.
             doc.OnHausErgebnisse();
             EXPECT_GT(f.hausErgebnisse, 0) << "the house results were not shown";
             CHausErgebnisWerte w;
             BerechneHausErgebnisse(doc, w);
             return ZahlenVon(w);
         },
         {E::Heizlast, E::HeizlastSonde}},
        {"house picture 667",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 667); },
         {E::Heizlast, E::HeizlastSonde}},
        {"house picture 668",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 668); },
         {E::Heizlast, E::HeizlastSonde}},
        {"heat-source results window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             doc.OnQuellenErgebnisse();
             return ZahlenVon(Letzte(f.quellen, "the heat-source results"));
         },
         {E::HeizlastSonde}},
        {"heat-source picture 669",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 669); },
         {E::HeizlastSonde}},
        {"running-cost comparison window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             // A fresh CDokumentKosten over the document opens the comparison; the recorded
             // display's data hold the figures.
             CDokumentKosten(doc).OnHeizkostenVergleich();
             return ZahlenVon(Letzte(f.heizkosten, "the cost comparison").daten);
         },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"running-cost picture 671",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 671); },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"economy picture 672",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 672); },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde, E::Investition}},
        {"investment picture 685",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 685); },
         {E::Investition}},
        {"energy-coverage window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             CDokumentKosten(doc).OnEnergiedeckung();
             // The second part of the recorded pair carries the coverage data.
             return ZahlenVon(Letzte(f.energiedeckung, "the energy coverage").second);
         },
         {E::Heizlast, E::HeizlastSonde}},
        {"energy-coverage picture 695",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 695); },
         {E::Heizlast, E::HeizlastSonde}},
        {"CO2 emissions window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             CDokumentKosten(doc).ZeigeCo2Vergleich(kCo2Absolut);
             // The first part of the recorded pair holds the chart data; the savings row below
             // reads the same recording after the savings call.
             return ZahlenVon(Letzte(f.co2, "the CO2 emissions").first);
         },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"CO2 savings window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             CDokumentKosten(doc).ZeigeCo2Vergleich(kCo2Einsparung);
             return ZahlenVon(Letzte(f.co2, "the CO2 savings").first);
         },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"CO2 emissions picture 696",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 696); },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"CO2 savings picture 697",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 697); },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"VDI 4650 window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             // The dialog is opened on a fresh CDokumentVDI4650 and its last recorded display is
             // read.
             CDokumentVDI4650(doc).ZeigeVDI4650(0);
             return ZahlenVon(Letzte(f.vdi4650, "the VDI 4650 dialog"));
         },
         {E::Heizlast, E::HeizlastSonde}},
        {"expenditure factor window",
         [](COrbentaDoc& doc, FensterAufzeichnung& f, BildReport&) {
             CDokumentVDI4650(doc).OnAufwandszahl();
             return ZahlenVon(Letzte(f.aufwandszahl, "the expenditure factor"));
         },
         {E::Abtauen, E::Heizlast, E::HeizlastSonde}},
        {"PV picture 700",
         [](COrbentaDoc& doc, FensterAufzeichnung&, BildReport& r) { return Bild(doc, r, 700); },
         {E::Heizlast, E::HeizlastSonde}},
    };
    return anzeigen;
}

// The house page's design heat load, from 10 to 11 kW.
void AendereHeizlast(COrbentaDoc& doc)
{
    // Set, save, mark the document changed, then announce the changed component under the house's
    // name, in the order the house page does when it saves.
    doc.GetHaus().set(idNormwaermeBedarf, CKVXVariant(11.0f), 0);
    doc.GetHaus().SaveDaten();
    doc.DatenGeaendert();
    doc.KomponenteGeaendert(1, doc.GetHaus().GetName());
}

struct SAenderung
{
    const char* name;
    EEingabe eingabe;
    // Builds the project data the change starts from.
    std::u16string (*daten)();
    // Name of the project opened from that data, both before and after the change.
    const char16_t* projekt;
    // Changes the input as its page saves it.
    std::function<void(COrbentaDoc&)> aendere;
};

// The two heat-load rows change the same input in two projects: only in the probe project does the
// brine, and so the heat-source displays, depend on the heat load.
const SAenderung kAenderungen[] = {
    {"the project page's defrost electricity, 800 -> 387 kWh", EEingabe::Abtauen, luftProjekt, u"Luft WW",
     [](COrbentaDoc& doc) {
         // The new defrost value is saved in the project data and announced as two components
         // under the project's name.
         doc.GetProjekt().set(idStromAbtauen, CKVXVariant(387u), 0);
         doc.GetProjekt().SaveDaten();
         doc.DatenGeaendert();
         doc.KomponenteGeaendert(8, doc.GetProjektName());
         doc.KomponenteGeaendert(7, doc.GetProjektName());
     }},
    {"the design heat load of the house with the air heat pump", EEingabe::Heizlast, luftProjekt, u"Luft WW",
     AendereHeizlast},
    {"the design heat load of the house over the probe field", EEingabe::HeizlastSonde, soleProjekt,
     u"Sole WW", AendereHeizlast},
    {"the economy page's investment in the heat pump, 10000 -> 14000", EEingabe::Investition, luftProjekt,
     u"Luft WW",
     [](COrbentaDoc& doc) {
         // Reads the investment entries, raises the first one's cost from 10000 to 14000 and
         // writes all entries back before announcing the change.
         TInvestKosten posten;
         doc.GetProjekt().GetInvestKosten(posten);
         posten[0].Kosten = 14000;
         doc.GetProjekt().SetInvestKosten(posten);
         doc.DatenGeaendert();
         doc.KomponenteGeaendert(62, doc.GetProjektName());
     }},
};

class ErgebnisseFolgen : public ProjektwegTest
{
protected:
    // The report stub is linked into the environment so report values reach SchreibeBild;
    // additional and maintenance cost options are set to zero so the cost comparison follows only
    // the project's own entries.
    void SetUp() override
    {
        ProjektwegTest::SetUp();
        m_umgebung.report = &m_report;
        // The cost options of the comparison: no additional and no maintenance costs.
        COptionsManager& optionen = m_anwendung.optionen;
        // Each additional-cost option gets a list of zeros, one entry for each compared system.
        const std::pair<std::uint16_t, const char16_t*> zusatz[] = {
            {1277, u"ZKostenElektrisch"}, {1278, u"ZKostenGas"}, {1279, u"ZKostenNSpeicher"},
            {1280, u"ZKostenOel"},        {1281, u"ZKostenWP"},  {1299, u"ZKostenZET"}};
        for (const auto& [id, schluessel] : zusatz)
            optionen.AddStringOption(id, CKVXString(schluessel), CKVXString(u"0#0#0#0#0#0#0#"), 1);
        const std::pair<std::uint16_t, const char16_t*> wartung[] = {
            {1331, u"WKostenElektrisch"}, {1332, u"WKostenGas"}, {1333, u"WKostenNSpeicher"},
            {1334, u"WKostenOel"},        {1335, u"WKostenWP"},  {1336, u"WKostenZET"}};
        // Each maintenance-cost option is a single number, zero.
        for (const auto& [id, schluessel] : wartung)
            optionen.AddLongOption(id, CKVXString(schluessel), 0, 1);
        optionen.AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(u"Własny"), 1);
        // 10 kWp over a household of 4000 kWh a year.
        for (const auto& [id, wert] :
             std::initializer_list<std::pair<unsigned int, CKVXVariant>>{{idPVLeistung, CKVXVariant(10.0f)},
                                                                         {idPVNeigung, CKVXVariant(30.0f)},
                                                                         {idPVAusrichtung, CKVXVariant(0)},
                                                                         {idSVHaushalt, CKVXVariant(4000u)},
                                                                         {idDAE2, CKVXVariant(25)}})
            m_umgebung.pvWerte[{kPvAnlage.m_str, id}] = wert;
    }

    // The figures of every display of the open document, by its row.
    std::vector<Zahlen> Sammle(COrbentaDoc& doc)
    {
        // One recording of shown windows for the whole collection; each display reads only the
        // last entry it added.
        FensterAufzeichnung aufzeichnung(m_fenster);
        std::vector<Zahlen> alle;
        for (const SAnzeige& a : Anzeigen()) {
            SCOPED_TRACE(a.name);
            // Rows are pushed in table order, so index i always belongs to Anzeigen()[i].
            alle.push_back(a.zahlen(doc, aufzeichnung, m_report));
        }
        return alle;
    }

    BildReport m_report;
};

TEST_F(ErgebnisseFolgen, EveryResultWindowAndReportPictureFollowsAChangedInput)
{
    for (const SAenderung& aenderung : kAenderungen) {
        SCOPED_TRACE(aenderung.name);
        // Each change starts from its own freshly opened project, so earlier changes cannot carry
        // over.
        auto doc = oeffne(aenderung.daten(), aenderung.projekt);
        ASSERT_TRUE(doc);
        // Messages are cleared and answered with their defaults, so dialogs do not stop the run
        // and only this change's messages are checked at the end.
        messages().reset();
        messages().answerAllWithDefault();
        const std::vector<Zahlen> vorher = Sammle(*doc);
        aenderung.aendere(*doc);
        const std::vector<Zahlen> nachher = Sammle(*doc);
        // The first document is closed before reopening, so the new one can only see the saved
        // data.
        doc.reset();
        // The saved data, read by a document of their own.
        auto neu = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        // A new document over the same windows and environment opens the saved project by name.
        ASSERT_TRUE(neu->OnOpenDocument(aenderung.projekt));
        const std::vector<Zahlen> frisch = Sammle(*neu);

        for (std::size_t i = 0; i < Anzeigen().size(); ++i) {
            const SAnzeige& a = Anzeigen()[i];
            SCOPED_TRACE(a.name);
            // An empty list would mean a display gave nothing, which would make the equality
            // checks pass without comparing any figures.
            ASSERT_FALSE(vorher[i].empty());
            EXPECT_EQ(nachher[i], frisch[i]) << "the open document's figures are not those of the saved data";
            // A display's figures must move exactly when its zaehlt set holds the changed input;
            // otherwise they must stay as they were.
            if (a.zaehlt.count(aenderung.eingabe) != 0)
                EXPECT_NE(nachher[i], vorher[i]) << "the figures do not count the changed input";
            else
                EXPECT_EQ(nachher[i], vorher[i]) << "the figures moved with an input they do not count";
        }
        // The VDI 4650 calculation may say that it takes the brine at 5 °C;
        // nothing else is said.
        for (const auto& meldung : messages().records())
            EXPECT_NE(meldung.text.find(u"5..-3"), std::u16string::npos) << platform::toUtf8(meldung.text);
    }
}

} // namespace

} // namespace ErgebnisseFolgen_test
