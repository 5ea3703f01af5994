// SPDX-License-Identifier: GPL-3.0-or-later
// The VDI 4650 dialogs driven offscreen over the shipped text table and
// templates: the seasonal-performance dialog with a project's values, the
// correction factors with their marks, and the design suggestions.
#include "results/VDI4650Dlg.h"
#include "results/VDI4650bDlg.h"
#include "results/VDIoptDlg.h"

#include "document/testing/dokument_testing.h"
#include "engine/VDI4650.h"
#include "platform/os/testing/scripted_messages.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_258.h"
#include "ui_ids/vorlage_296.h"
#include "ui_ids/vorlage_5025.h"

#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace VDI4650Dlg_test {
namespace {

namespace {

using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

QString Text(unsigned int id)
{
    return QString::fromStdU16String(CKVXString(id, nullptr).m_str);
}

// A project's values: a brine heat pump of 8 kW, monovalent, hot water by
// the heat pump.
CVDI4650Anzeige Projekt()
{
    CVDI4650Anzeige a;
    a.cop2 = 4.5f;
    a.dTPruefK = 5.0f;
    a.dTBetriebK = 7.0f;
    a.quellTempC = 1.0f;
    a.vorlaufC = 35.0f;
    a.heizgrenzeC = 15;
    a.typ = kVDI4650Sole;
    a.betrWeise = 1;
    a.wwMitWP = 1;
    a.natC = -12;
    a.heizleistungKW = 8.0f;
    a.bivalenzC = -5.0f;
    a.anzahl = 1;
    a.heizAnteilProzent = 85;
    a.solePumpeW = 150;
    a.leistungOhneKorrKW = 8.0f;
    a.kunde = CKVXString(u"Jan Kowalski");
    a.wpName = CKVXString(u"Pompa A");
    return a;
}

class VDI4650DlgTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        VDI4650::SetBerechnungsModus(false, false);
        VDI4650::SetMitZwischenWT(false);
        messages().reset();
        messages().answerAllWithDefault();
    }
    void TearDown() override
    {
        messages().reset();
        DokumentTest::TearDown();
    }

    // Runs the opener with the script as the user of the dialog; whether a
    // dialog came.
    static bool Zeige(const CVDI4650Anzeige& a, const std::function<void(UiDriver&)>& skript,
                      VDI4650KlimaortWahl wahl = {})
    {
        bool gezeigt = false;
        {
            ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
                gezeigt = true;
                UiDriver d(&dialog);
                skript(d);
            });
            ZeigeVDI4650Dialog(&a, nullptr, {}, {}, std::move(wahl));
        }
        return gezeigt;
    }
};

// A design outdoor temperature that no entry of the market's list holds is
// refused with the text that names the air table's range and the
// temperature (for other types the range), not a bare "Exception"; the
// Polish market's list holds the colder places, and the dialog opens on them.
TEST_F(VDI4650DlgTest, ADesignTemperatureOutsideTheListIsRefusedWithItsRangeAndTheListsPlacesOpen)
{
    struct Fall
    {
        const char* name;
        bool polen;
        int typ;
        int nat;
        bool angenommen;
        int natDanach;
        unsigned int text;
    };
    const Fall faelle[] = {
        {"German list, air at -18 °C", false, kVDI4650Luft, -18, false, 0, 7465},
        {"German list, air at -30 °C", false, kVDI4650Luft, -30, false, 0, 7465},
        {"German list, brine at -20 °C", false, kVDI4650Sole, -20, false, 0, 6495},
        {"German list, air at -15 °C goes to -16 °C", false, kVDI4650Luft, -15, true, -16, 0},
        {"German list, air at -8 °C goes to -10 °C", false, kVDI4650Luft, -8, true, -10, 0},
        {"Polish list, air at -18 °C", true, kVDI4650Luft, -18, true, -18, 0},
        {"Polish list, air at -30 °C goes to -24 °C", true, kVDI4650Luft, -30, true, -24, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_anwendung.sprachCode = f.polen ? 13 : 7;
        messages().reset();
        messages().answerAllWithDefault();
        CVDI4650Anzeige a = Projekt();
        a.typ = f.typ;
        a.natC = f.nat;
        CDlgVDI4650 dialog(0, true);
        EXPECT_EQ(dialog.SetDaten(a), f.angenommen);
        if (f.angenommen) {
            EXPECT_EQ(dialog.Werte().natC, f.natDanach);
            EXPECT_TRUE(messages().records().empty());
            continue;
        }
        ASSERT_EQ(messages().records().size(), 1u);
        CKVXString erwartet;
        if (f.text == 7465)
            erwartet.Format(7465u, VDI4650::kTabelle4NatMin, VDI4650::kTabelle4NatMax,
                            static_cast<double>(f.nat));
        else
            erwartet = CKVXString(f.text, nullptr);
        EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
    }

    // The opener shows no dialog for a refused temperature.
    m_anwendung.sprachCode = 7;
    CVDI4650Anzeige kalt = Projekt();
    kalt.typ = kVDI4650Luft;
    kalt.natC = -18;
    EXPECT_FALSE(Zeige(kalt, [](UiDriver&) {}));

    // In the Polish market the project's -18 °C is the list's Polish entry.
    m_anwendung.sprachCode = 13;
    CVDI4650Anzeige polen = Projekt();
    polen.natC = -18;
    QString liste, gesamt;
    EXPECT_TRUE(Zeige(polen, [&](UiDriver& d) {
        liste = d.text(vorlage258::Nat);
        gesamt = d.text(vorlage258::JazGesamt);
    }));
    EXPECT_EQ(liste, "-18 (PL)");
    EXPECT_FALSE(gesamt.isEmpty());
}

// A Polish place's -16 °C opens on the list's Polish entry, which the air
// table reads at -10 °C; a German place's on the German entry, read at
// -16 °C. The heating factor shown is the guideline's at that row.
TEST_F(VDI4650DlgTest, APolishPlacesDesignTemperatureOpensOnThePolishEntry)
{
    const struct
    {
        const char* name;
        bool polnisch;
        const char* liste;
        float tabelleC;
    } faelle[] = {
        {"a Polish place", true, "-16 (PL)", -10.0f},
        {"a German place", false, "-16 (D)", -16.0f},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CVDI4650Anzeige a = Projekt();
        a.typ = kVDI4650Luft;
        a.wwMitWP = 0;
        a.natC = -16;
        a.natPolnisch = fall.polnisch;
        QString liste, heizung, cop1, cop2, cop3, pruef, betrieb, vorlauf;
        ASSERT_TRUE(Zeige(a, [&](UiDriver& d) {
            liste = d.text(vorlage258::Nat);
            heizung = d.text(vorlage258::JazHeizung);
            cop1 = d.text(vorlage258::Cop1);
            cop2 = d.text(vorlage258::Cop2);
            cop3 = d.text(vorlage258::Cop3);
            pruef = d.text(vorlage258::DTPruef);
            betrieb = d.text(vorlage258::DTBetrieb);
            vorlauf = d.text(vorlage258::Vorlauf);
            d.click(vorlage258::Schliessen);
        }));
        EXPECT_EQ(liste, fall.liste);
        const float erwartet = VDI4650::BerechneJAZHeizungLuft(
            cop1.toFloat(), cop2.toFloat(), cop3.toFloat(), 15, pruef.toFloat(), betrieb.toFloat(),
            vorlauf.toFloat(), fall.tabelleC, VDI4650Modus{});
        EXPECT_EQ(heizung, QString::number(static_cast<double>(erwartet), 'f', 2));
    }
}

// The design-temperature button takes a place's temperature from the place
// chooser the program gives the dialog: preset with the options' default
// place, the chosen place's -12 °C replaces the project's -16 °C and the
// factors are computed again; a cancelled chooser changes nothing, and
// without a chooser the button stays disabled.
TEST_F(VDI4650DlgTest, TheDesignTemperatureButtonTakesTheChosenPlacesTemperature)
{
    struct Fall
    {
        const char* name;
        bool mitWahl;
        std::optional<CKVXString> ort;
        bool knopf;
        QString liste;
    };
    const Fall faelle[] = {
        {"a place chosen", true, CKVXString(u"Teststadt"), true, "-12"},
        {"the chooser cancelled", true, std::nullopt, true, "-16"},
        {"no chooser", false, std::nullopt, false, "-16"},
    };
    m_anwendung.optionen.AddStringOption(1261, CKVXString(u"DefKlimaort"), CKVXString(u"Zimnowo"), 1);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::vector<std::u16string> vorgaben;
        VDI4650KlimaortWahl wahl;
        if (fall.mitWahl) {
            wahl = [&](const CKVXString& vorgabe, QWidget*) {
                vorgaben.push_back(vorgabe.m_str);
                return fall.ort;
            };
        }
        CVDI4650Anzeige a = Projekt();
        a.natC = -16;
        bool knopf = false;
        QString liste, gesamt;
        EXPECT_TRUE(Zeige(
            a,
            [&](UiDriver& d) {
                knopf = d.isEnabled(vorlage258::NatKnopf);
                if (knopf)
                    d.click(vorlage258::NatKnopf);
                liste = d.text(vorlage258::Nat);
                gesamt = d.text(vorlage258::JazGesamt);
                d.click(vorlage258::Schliessen);
            },
            wahl));
        EXPECT_EQ(knopf, fall.knopf);
        EXPECT_TRUE(liste.startsWith(fall.liste)) << liste.toStdString();
        EXPECT_FALSE(gesamt.isEmpty()) << "the factors are shown";
        EXPECT_EQ(vorgaben.size(), fall.knopf ? 1u : 0u);
        if (!vorgaben.empty()) {
            EXPECT_EQ(vorgaben.front(), u"Zimnowo") << "preset with the default place";
        }
    }
}

// With a project: its values on the grid, the first calculation without
// the check, the message that changes stay out of the simulation, and the
// results cleared by a typed value until they are updated.
TEST_F(VDI4650DlgTest, TheProjectsValuesAreComputedAndATypedValueClearsTheResults)
{
    CVDI4650Anzeige a = Projekt();
    a.dTBetriebK = 12.0f;
    a.vorlaufC = 60.0f;
    a.heizgrenzeC = 13;
    a.bivalenzC = -12.0f;
    QString heizung, gesamt, nachEingabe, nachAktualisieren, spreizung, bivalenzAktiv, cop, pruef, leistung;
    bool aktualisierenVorher = true, aktualisierenNachEingabe = false;
    bool bivalenzFrei = true;
    const bool gezeigt = Zeige(a, [&](UiDriver& d) {
        heizung = d.text(vorlage258::JazHeizung);
        gesamt = d.text(vorlage258::JazGesamt);
        spreizung = d.text(vorlage258::DTBetrieb);
        cop = d.text(vorlage258::Cop2);
        pruef = d.text(vorlage258::DTPruef);
        leistung = d.text(vorlage258::Leistung);
        aktualisierenVorher = d.isEnabled(vorlage258::Aktualisieren);
        bivalenzFrei = d.isEnabled(vorlage258::Bivalenz);
        bivalenzAktiv = d.text(vorlage258::Bivalenz);
        // The project's own values are read-only; the flow is the user's.
        EXPECT_TRUE(d.isReadOnly(vorlage258::DTBetrieb));
        d.type(vorlage258::Vorlauf, "45");
        nachEingabe = d.text(vorlage258::JazGesamt);
        aktualisierenNachEingabe = d.isEnabled(vorlage258::Aktualisieren);
        d.click(vorlage258::Aktualisieren);
        nachAktualisieren = d.text(vorlage258::JazGesamt);
        d.click(vorlage258::Schliessen);
    });
    ASSERT_TRUE(gezeigt);
    // Operating spread 12 K and flow 60 °C lie outside the tables: 10 K and 40 °C.
    CVDI4650Werte w;
    w.typ = kVDI4650Sole;
    // The heat pump's own COP at B0/W35, output and test spread.
    w.cop2 = cop.toFloat();
    w.dTPruef = pruef.toFloat();
    w.heizleistungKW = leistung.toFloat();
    EXPECT_FLOAT_EQ(w.cop2, 5.0f);
    w.dTBetrieb = 10.0f;
    w.quellTempC = 1.0f;
    w.vorlaufC = 40.0f;
    w.ww = 1;
    w.betrieb = 1;
    w.bivalenzC = -10;
    w.heizAnteilProzent = 85;
    w.pumpenfaktor = VDI4650Dialog::Pumpenfaktor(w);
    const CVDI4650Faktoren f = VDI4650Dialog::Berechne(w);
    EXPECT_EQ(spreizung, "10");
    EXPECT_EQ(heizung, QString::number(static_cast<double>(f.jazHeizung), 'f', 2));
    EXPECT_EQ(gesamt, QString::number(static_cast<double>(f.jazGesamt), 'f', 2));
    EXPECT_FALSE(aktualisierenVorher);
    // Monovalent: no bivalence point to choose; -12 °C stands at -10 °C.
    EXPECT_FALSE(bivalenzFrei);
    EXPECT_EQ(bivalenzAktiv, "-10");
    EXPECT_TRUE(nachEingabe.isEmpty());
    EXPECT_TRUE(aktualisierenNachEingabe);
    w.vorlaufC = 45.0f;
    EXPECT_EQ(nachAktualisieren,
              QString::number(static_cast<double>(VDI4650Dialog::Berechne(w).jazGesamt), 'f', 2));
    bool hinweis = false;
    for (const auto& m : messages().records())
        hinweis = hinweis || m.text == CKVXString(5896, nullptr).m_str;
    EXPECT_TRUE(hinweis);
}

// With a project the type and the exchanger are the document's; without
// one the heat pump's own type with its COP.
TEST_F(VDI4650DlgTest, AProjectKeepsTheDocumentsTypeAndTakesTheHeatPumpsCops)
{
    CVDI4650Anzeige a = Projekt();
    a.typ = kVDI4650Wasser;
    QString typ, cop2;
    ASSERT_TRUE(Zeige(a, [&](UiDriver& d) {
        typ = d.text(vorlage258::Typ);
        cop2 = d.text(vorlage258::Cop2);
    }));
    EXPECT_EQ(typ, Text(5300));
    // Not the brine heat pump's B0/W35 COP of 5.0.
    EXPECT_NE(cop2, "5.00");

    // Without a project the heat pump's own type: brine, with its B0/W35 COP.
    CDlgVDI4650 ohne(0, false);
    QString typOhne, cop2Ohne;
    const ModalAnswer antwort([&](UiDriver& d) {
        typOhne = d.text(vorlage258::Typ);
        cop2Ohne = d.text(vorlage258::Cop2);
        d.click(vorlage258::Schliessen);
    });
    ohne.exec();
    EXPECT_EQ(typOhne, Text(4449));
    EXPECT_EQ(cop2Ohne, "5.00");
}

// Choosing an alternative or partly parallel mode says that the guideline
// then takes the bivalence point, and clears the results.
TEST_F(VDI4650DlgTest, AnAlternativeModeSaysThatTheBivalencePointCountsAndClearsTheResults)
{
    QString gesamt;
    bool bivalenzFrei = false;
    ASSERT_TRUE(Zeige(Projekt(), [&](UiDriver& d) {
        messages().reset();
        messages().answerAllWithDefault();
        d.choose(vorlage258::Betrieb, 3);
        gesamt = d.text(vorlage258::JazGesamt);
        bivalenzFrei = d.isEnabled(vorlage258::Bivalenz);
    }));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, CKVXString(5891, nullptr).m_str);
    EXPECT_TRUE(gesamt.isEmpty());
    EXPECT_TRUE(bivalenzFrei);
}

// The correction factors: greyed rows by type, hot water and mode; a factor
// read outside its table red with the note, a greyed one never.
TEST_F(VDI4650DlgTest, AFactorOutsideItsTableIsMarkedRedUnlessItsRowIsGreyedOut)
{
    struct Fall
    {
        const char* name;
        int typ;
        int ww;
        int betrieb;
        CVDI4650Bereiche bereiche;
        std::vector<int> markiert;
    };
    const CVDI4650Bereiche alle;
    CVDI4650Bereiche wasser = alle;
    wasser.wasserHeizung = false;
    wasser.wasserWW = false;
    CVDI4650Bereiche tabelle8 = alle;
    tabelle8.tabelle8 = false;
    CVDI4650Bereiche luft = alle;
    luft.luftHeizung = false;
    const Fall faelle[] = {
        {"all inside", kVDI4650Sole, 1, 1, alle, {}},
        {"water heat pump with cold water",
         kVDI4650Wasser,
         1,
         1,
         wasser,
         {vorlage5025::WasserHeizung, vorlage5025::WasserWW}},
        {"water factors of a brine heat pump are greyed", kVDI4650Sole, 1, 1, wasser, {}},
        {"the hot-water factor without hot water is greyed",
         kVDI4650Wasser,
         0,
         1,
         wasser,
         {vorlage5025::WasserHeizung}},
        {"table 8 in monovalent operation is greyed", kVDI4650Sole, 1, 1, tabelle8, {}},
        {"table 8 in parallel operation", kVDI4650Sole, 1, 0, tabelle8, {vorlage5025::WPAnteil}},
        {"the air table's three weights",
         kVDI4650Luft,
         1,
         1,
         luft,
         {vorlage5025::GewichtW1, vorlage5025::GewichtW2, vorlage5025::GewichtW3}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDI4650Werte w;
        w.typ = f.typ;
        w.ww = f.ww;
        w.betrieb = f.betrieb;
        CDlgVDI4650b dialog(f.bereiche);
        dialog.SetDaten(w, CVDI4650Faktoren());
        bool hinweis = false, tabelle8Frei = true, wwFrei = true;
        const ModalAnswer antwort([&](UiDriver& d) {
            hinweis = d.isVisible(vorlage5025::Hinweis);
            tabelle8Frei = d.isEnabled(vorlage5025::WPAnteil);
            wwFrei = d.isEnabled(vorlage5025::DeltaTWW);
            d.click(ui::kIdOk);
        });
        dialog.exec();
        std::vector<int> markiert;
        for (const int id :
             {vorlage5025::DeltaTHeizung, vorlage5025::SoleHeizung, vorlage5025::WasserHeizung,
              vorlage5025::GewichtW1, vorlage5025::GewichtW2, vorlage5025::GewichtW3, vorlage5025::DeltaTWW,
              vorlage5025::SoleWW, vorlage5025::WasserWW, vorlage5025::WwWP, vorlage5025::WPAnteil})
            if (dialog.IstMarkiert(id))
                markiert.push_back(id);
        EXPECT_EQ(markiert, f.markiert);
        EXPECT_EQ(hinweis, !f.markiert.empty());
        EXPECT_EQ(tabelle8Frei, f.betrieb != 1);
        EXPECT_EQ(wwFrei, f.ww != 0);
    }
}

// The suggestions: topics greyed by type and exchanger, the collector kind
// of a brine heat pump, the pump hint and the mode hint.
TEST_F(VDI4650DlgTest, TheSuggestionsShowTheirTopicsByTypeAndTheirHints)
{
    struct Fall
    {
        const char* name;
        int typ;
        bool zwt;
        bool nat;
        bool quelle;
        bool pumpe;
        bool radio;
    };
    const Fall faelle[] = {
        {"air", kVDI4650Luft, false, true, false, false, false},
        {"brine", kVDI4650Sole, false, false, true, true, true},
        {"brine on an exchanger", kVDI4650Sole, true, false, false, false, true},
        {"water", kVDI4650Wasser, false, false, true, true, false},
        {"direct evaporation", kVDI4650Direktverdampfung, false, false, false, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDIoptAnzeige a;
        a.typ = f.typ;
        a.zwischenWT = f.zwt;
        CDlgVDIopt dialog(a);
        bool nat = false, quelle = false, pumpe = false, radio = false, tabelle8 = true;
        const ModalAnswer antwort([&](UiDriver& d) {
            nat = d.isEnabled(vorlage296::NatHinweis);
            quelle = d.isEnabled(vorlage296::Empfohlen);
            pumpe = d.isEnabled(vorlage296::NormFaktor);
            radio = d.isVisible(vorlage296::Sonde);
            tabelle8 = d.isEnabled(vorlage296::Anteil);
            d.click(ui::kIdOk);
        });
        dialog.exec();
        EXPECT_EQ(nat, f.nat);
        EXPECT_EQ(quelle, f.quelle);
        EXPECT_EQ(pumpe, f.pumpe);
        EXPECT_EQ(radio, f.radio);
        EXPECT_FALSE(tabelle8) << "no project: the share topic is greyed";
    }

    // A brine probe recommends 2 °C, a flat collector 0 °C; the pump in use
    // worse than the standard without the preliminary box; monovalent mode.
    CVDIoptAnzeige a;
    a.typ = kVDI4650Sole;
    a.vorplanung = false;
    a.normPumpenfaktor = 1.075f;
    a.projektPumpenfaktor = 1.233f;
    a.betrieb = 1;
    a.tabelle8 = true;
    a.anteilProzent = 80.4f;
    a.bivalenzVorschlagC = -6;
    a.bivalenzAktuellC = -2;
    CDlgVDIopt dialog(a);
    QString sonde, flach, pumpe, modus, anteil, niedriger;
    bool niedrigerSichtbar = false;
    const ModalAnswer antwort([&](UiDriver& d) {
        sonde = d.text(vorlage296::Empfohlen);
        d.click(vorlage296::Flach);
        flach = d.text(vorlage296::Empfohlen);
        pumpe = d.text(vorlage296::PumpenHinweis);
        modus = d.text(vorlage296::ModusHinweis);
        anteil = d.text(vorlage296::Anteil);
        niedrigerSichtbar = d.isVisible(vorlage296::Niedriger);
        d.click(ui::kIdOk);
    });
    dialog.exec();
    EXPECT_EQ(sonde, "2");
    EXPECT_EQ(flach, "0");
    EXPECT_EQ(pumpe, Text(5869) + " " + Text(5892));
    QStringList zeilen = modus.split('\n');
    for (QString& z : zeilen)
        z.remove('\r');
    EXPECT_EQ(zeilen, (QStringList{Text(5877), Text(5890)}));
    EXPECT_EQ(anteil, "80");
    EXPECT_TRUE(niedrigerSichtbar);
}

// The source pump's factors: the project's as the guideline's three
// decimals, and no figure and no comparison where the heat pump has no
// source pump.
TEST_F(VDI4650DlgTest, TheSuggestionsShowTheProjectsPumpFactorOrNoDataWithoutASourcePump)
{
    const struct
    {
        const char* name;
        int typ;
        float projekt;
        QString erwartet;
        QString hinweis;
    } faelle[] = {
        {"brine with its pump", kVDI4650Sole, 1.233f, QStringLiteral("1.233"), Text(5869) + " " + Text(5897)},
        {"air: no source pump", kVDI4650Luft, -1.0f, Text(3456), Text(5869)},
        {"direct evaporation: no source pump", kVDI4650Direktverdampfung, -1.0f, Text(3456), Text(5869)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDIoptAnzeige a;
        a.typ = f.typ;
        a.normPumpenfaktor = 1.075f;
        a.projektPumpenfaktor = f.projekt;
        CDlgVDIopt dialog(a);
        QString projekt, norm, hinweis;
        const ModalAnswer antwort([&](UiDriver& d) {
            projekt = d.text(vorlage296::ProjektFaktor);
            norm = d.text(vorlage296::NormFaktor);
            hinweis = d.text(vorlage296::PumpenHinweis);
            d.click(ui::kIdOk);
        });
        dialog.exec();
        EXPECT_EQ(projekt, f.erwartet);
        EXPECT_EQ(hinweis, f.hinweis);
        EXPECT_EQ(norm, QStringLiteral("1.075"));
    }
}

// The report button: disabled without a report to start; with one, it hands
// the calculation over, and the factor it hands over is the one the dialog
// shows, in the template that the type and the hot-water preparation choose.
TEST_F(VDI4650DlgTest, TheReportButtonHandsOverTheFactorTheDialogShows)
{
    bool ohneReportFrei = true;
    ASSERT_TRUE(Zeige(Projekt(), [&](UiDriver& d) {
        ohneReportFrei = d.isEnabled(vorlage258::Report);
        d.click(vorlage258::Schliessen);
    }));
    EXPECT_FALSE(ohneReportFrei);

    CVDI4650Anzeige a = Projekt();
    a.kunde = CKVXString(u"Jan Kowalski\r\nul. Długa 5 & <Syn>\r\n00-001 Warszawa");
    std::vector<CVDI4650Report> reports;
    std::vector<CVDI4650Werte> gespeichert;
    QString gesamt, heizung, ww;
    {
        ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            UiDriver d(&dialog);
            EXPECT_TRUE(d.isEnabled(vorlage258::Report));
            d.type(vorlage258::Vorlauf, "45");
            // The report computes first: the cleared results come back.
            d.click(vorlage258::Report);
            gesamt = d.text(vorlage258::JazGesamt);
            heizung = d.text(vorlage258::JazHeizung);
            ww = d.text(vorlage258::JazWW);
            d.click(vorlage258::Schliessen);
        });
        ZeigeVDI4650Dialog(
            &a, nullptr, [&](const CVDI4650Werte& w) { gespeichert.push_back(w); },
            [&](const CVDI4650Report& r) { reports.push_back(r); }, {});
    }
    ASSERT_EQ(reports.size(), 1u);
    const CVDI4650Report& r = reports[0];
    ASSERT_FALSE(gesamt.isEmpty());
    const auto wert = [&r](unsigned int id) {
        const CKVXwert* w = r.Wert(id);
        return w ? QString::fromStdU16String(w->IsString() ? w->GetStringVal().m_str : w->toString(0).m_str)
                 : QString("<none>");
    };
    EXPECT_EQ(wert(1189), gesamt);
    EXPECT_EQ(wert(1196), heizung);
    EXPECT_EQ(wert(1197), ww);
    EXPECT_EQ(wert(1179), "45.000000") << "the flow the user typed, as the plug-in's float";
    EXPECT_EQ(r.vorlage, 280u) << "brine, hot water by the heat pump";
    EXPECT_EQ(wert(1201), "--") << "monovalent";
    EXPECT_EQ(wert(1203), "Pompa A");
    EXPECT_EQ(wert(1204), QString::fromStdU16String(a.kunde.m_str));
    EXPECT_EQ(r.werte.size(), 36u);
    // The project's values are written back before the report, as on closing.
    ASSERT_GE(gespeichert.size(), 1u);
    EXPECT_FLOAT_EQ(gespeichert[0].vorlaufC, 45.0f);
}

// A failing input check shows its message and starts no report.
TEST_F(VDI4650DlgTest, AFailingCheckStartsNoReport)
{
    int reports = 0;
    {
        ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            UiDriver d(&dialog);
            d.type(vorlage258::Vorlauf, "80");
            messages().reset();
            messages().answerAllWithDefault();
            d.click(vorlage258::Report);
            d.click(vorlage258::Schliessen);
        });
        ZeigeVDI4650Dialog(nullptr, nullptr, {}, [&](const CVDI4650Report&) { ++reports; }, {});
    }
    EXPECT_EQ(reports, 0);
}

} // namespace

} // namespace
} // namespace VDI4650Dlg_test
