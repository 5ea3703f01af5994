// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly results dialog over a hand-worked record, driven offscreen.
#include "results/AuswertDlg.h"

#include "core/Befehle.h"
#include "document/testing/dokument_testing.h"
#include "platform/os/message_service.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/read_only_look.h"
#include "ui/testing/layout_checks.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_157.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace AuswertDlg_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::text;
using testing_support::UiDriver;

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A name of the text table as a list inside running text writes it: with a
// small first letter.
QString klein(unsigned int textId)
{
    QString name = text(textId);
    name[0] = name[0].toLower();
    return name;
}

// Monovalent, hot water by the heat pump, brine/water: 16,000 and 3,000 kWh
// of heat from 4,000 and 1,000 kWh of electricity, a 300 kWh brine pump, 200
// kWh of circulation pumps billed like the heat pump, tariffs 20 and 15 at
// 60 and 40 %, 100 kWh of the hot-water heater at 25, 1,800 and 200 hours.
CJahresErgebnisAnzeige Handfall()
{
    CJahresErgebnisAnzeige a;
    const std::pair<int, float> werte[] = {{1, 12000.0f}, {2, 2000.0f}, {3, 1800.0f},  {4, 200.0f},
                                           {5, 4000.0f},  {6, 1000.0f}, {7, 16000.0f}, {8, 3000.0f},
                                           {10, 100.0f},  {11, 300.0f}, {12, 200.0f}};
    for (const auto& [position, wert] : werte)
        a.daten.SetWert(position, wert);
    a.preise.Preis1 = 20.0f;
    a.preise.Preis2 = 15.0f;
    a.preise.Preis4 = 25.0f;
    a.preise.P6wieWP = 1;
    a.tAnteil1 = 60;
    a.tAnteil2 = 40;
    a.betrWeiseIdx = 1;
    a.wwMitWP = 1;
    a.medienTyp = 0;
    a.projektName = CKVXString(u"Dom Kowalskich");
    return a;
}

class AuswertDlgTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // The user's own second generator, as the program's options name it.
        m_anwendung.GetOptionsManager().AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(u"Kominek"),
                                                        0);
    }

    // Opens the dialog modelessly, shown offscreen.
    UiDriver oeffne(const CJahresErgebnisAnzeige& anzeige)
    {
        m_dialog = std::make_unique<CAuswertDlg>(anzeige, umgebung());
        EXPECT_TRUE(m_dialog->create());
        QApplication::processEvents();
        return UiDriver(m_dialog->widget());
    }

    CAuswertDlgUmgebung umgebung()
    {
        CAuswertDlgUmgebung u;
        u.marktVariante = m_markt;
        u.reportVerfuegbar = m_report;
        u.befehl = [this](EBefehl befehl) { m_befehle.push_back(befehl); };
        u.befehlAktiv = [](EBefehl) { return true; };
        return u;
    }

    int m_markt = 13;
    bool m_report = true;
    std::vector<EBefehl> m_befehle;
    std::unique_ptr<CAuswertDlg> m_dialog;
};

TEST_F(AuswertDlgTest, ShowsTheHandWorkedCostsAndFactorAndTheBoxRecomputesIt)
{
    UiDriver d = oeffne(Handfall());
    EXPECT_TRUE(d.isChecked(vorlage157::AlleHilfsenergien));
    const struct
    {
        int id;
        const char* erwartet;
    } felder[] = {{vorlage157::EntzugHeizung, "12000"},
                  {vorlage157::EntzugWW, "2000"},
                  {vorlage157::LaufzeitHeizung, "1800"},
                  {vorlage157::LaufzeitWW, "200"},
                  {vorlage157::StromHeizung, "4000"},
                  {vorlage157::StromWW, "1000"},
                  {vorlage157::Quelle, "300"},
                  {vorlage157::Pumpen, "200"},
                  {vorlage157::Abtauen, "0"},
                  {vorlage157::ZusatzWW, "100"},
                  {vorlage157::KostenGesamt, "1015"},
                  {vorlage157::KostenWP, "990"},
                  {vorlage157::KostenHeizung, "768"},
                  {vorlage157::KostenWW, "211"},
                  {vorlage157::KostenPumpen, "36"},
                  {vorlage157::KostenZweiterET, "25"},
                  {vorlage157::KostenAbtauen, "0"},
                  {vorlage157::JAZ, "3.54"},
                  {vorlage157::Regenerativ, "3.54"}};
    for (const auto& f : felder) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(d.text(f.id), Q(f.erwartet));
    }
    EXPECT_EQ(m_dialog->widget()->windowTitle(), text(4023).replace(Q("%s"), Q("Dom Kowalskich")));
    // Checked, the factor counts the heater on both sides and the brine pump
    // with the heat pump, not the circulation pumps, and names what it
    // counts: 19,100 / (5,300 + 100).
    EXPECT_EQ(d.text(vorlage157::AlleHilfsenergien),
              text(5586).replace(Q("%s"), Q("(") + klein(3457) + Q(", ") + klein(3212) + Q(")")));
    EXPECT_EQ(d.text(vorlage157::ZweiterETKosten), Q("+ ") + text(3520));
    EXPECT_TRUE(d.text(vorlage157::KostenBox).contains(text(6199)))
        << d.text(vorlage157::KostenBox).toStdString();

    // Unchecked: the electric heater leaves heat and electricity alike; the
    // costs stay.
    d.click(vorlage157::AlleHilfsenergien);
    EXPECT_FALSE(d.isChecked(vorlage157::AlleHilfsenergien));
    EXPECT_EQ(d.text(vorlage157::JAZ), Q("3.58"));
    EXPECT_EQ(d.text(vorlage157::KostenGesamt), Q("1015"));
    d.click(vorlage157::AlleHilfsenergien);
    EXPECT_EQ(d.text(vorlage157::JAZ), Q("3.54"));
    EXPECT_TRUE(messages().records().empty());
}

// The figures are results: every field is read-only and looks so.
TEST_F(AuswertDlgTest, TheFiguresLookReadOnly)
{
    oeffne(Handfall());
    const QList<QLineEdit*> felder = m_dialog->widget()->findChildren<QLineEdit*>();
    ASSERT_FALSE(felder.isEmpty());
    for (const QLineEdit* feld : felder) {
        SCOPED_TRACE(feld->objectName().toStdString());
        EXPECT_TRUE(feld->isReadOnly());
        EXPECT_TRUE(ui::showsReadOnlyLook(feld));
    }
}

// Every label shows its text whole, the pumps' note (which names every pump
// the project runs) on as many lines as it needs, whatever the project.
TEST_F(AuswertDlgTest, EveryLabelIsShownWhole)
{
    const struct
    {
        const char* name;
        int medienTyp;
        int betrWeiseIdx;
    } faelle[] = {
        {"brine, monovalent", 0, 1},
        {"brine, monoenergetic", 0, 3},
        {"air, monoenergetic", 1, 3},
        {"water, monovalent", 2, 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CJahresErgebnisAnzeige a = Handfall();
        a.medienTyp = fall.medienTyp;
        a.betrWeiseIdx = fall.betrWeiseIdx;
        UiDriver d = oeffne(a);
        for (const QLabel* label : m_dialog->widget()->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(m_dialog->widget()) || label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            else
                EXPECT_GE(label->width(), label->minimumSizeHint().width());
        }
        m_dialog.reset();
    }
}

// Every figure is shown whole, with the widest values a project gives: a
// field cut to its last digits ("948" of 2948 zł) is a wrong figure. Neither
// the second generator's name nor the factor's label may squeeze the field
// beside it, and no label runs into its field.
TEST_F(AuswertDlgTest, EveryFigureIsShownWholeWithTheWidestValues)
{
    struct Fall
    {
        const char* name;
        std::function<void(CJahresErgebnisAnzeige&)> aendere;
        // The digits of the yearly total.
        qsizetype stellen;
    };
    const Fall faelle[] = {
        {"hot water by the electric heater, four-digit costs",
         [](CJahresErgebnisAnzeige& a) {
             for (const int position : {1, 2, 5, 6, 7, 8, 10, 11, 12})
                 a.daten.SetWert(position, a.daten.Wert(position) * 3.0f);
         },
         4},
        {"bivalent with the customer's gas boiler and solar gains",
         [](CJahresErgebnisAnzeige& a) {
             a.betrWeiseIdx = 2;
             a.zweiterETIdx = 0;
             a.medienTyp = 1;
             a.bkosten[2] = {35.0f, 92};
             a.daten.SetWert(9, 4000.0f);
             a.daten.SetWert(14, 800.0f);
             a.solarProjekt = true;
             a.solarWW = true;
             a.daten.SetWert(21, 1500.0f);
         },
         4},
        {"six-digit energies and seven-digit costs",
         [](CJahresErgebnisAnzeige& a) {
             for (const int position : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 14, 20, 21, 22, 26})
                 a.daten.SetWert(position, 888888.0f);
             a.daten.SetWert(3, 8760.0f);
             a.daten.SetWert(4, 8760.0f);
             a.betrWeiseIdx = 2;
             a.zweiterETIdx = 1;
             a.bkosten[1] = {88.0f, 50};
             a.preise.Preis1 = 88.0f;
             a.preise.Preis2 = 88.0f;
             a.preise.Preis4 = 88.0f;
             a.preise.Preis6 = 88.0f;
             a.solarProjekt = true;
             a.solarHeizung = true;
         },
         7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CJahresErgebnisAnzeige a = Handfall();
        f.aendere(a);
        UiDriver d = oeffne(a);
        EXPECT_EQ(d.text(vorlage157::KostenGesamt).size(), f.stellen)
            << d.text(vorlage157::KostenGesamt).toStdString();
        const QStringList fehler = testing_support::layoutFaults(m_dialog->widget());
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("\n")).toStdString();
        m_dialog.reset();
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(AuswertDlgTest, WhatIsShownFollowsTheProjectsKind)
{
    struct Fall
    {
        const char* name;
        std::function<void(CJahresErgebnisAnzeige&)> aendere;
        std::function<void(UiDriver&)> pruefe;
    };
    const Fall faelle[] = {
        {"without solar part the regenerative factor is hidden", [](CJahresErgebnisAnzeige&) {},
         [](UiDriver& d) {
             EXPECT_FALSE(d.isVisible(vorlage157::Regenerativ));
             EXPECT_FALSE(d.isVisible(vorlage157::RegenerativBox));
         }},
        {"a solar project shows the factor with the solar gains",
         [](CJahresErgebnisAnzeige& a) {
             a.solarProjekt = true;
             a.solarHeizung = true;
             a.daten.SetWert(20, 2000.0f);
             a.daten.SetWert(22, 300.0f);
             a.daten.SetWert(26, 500.0f);
         },
         [](UiDriver& d) {
             EXPECT_TRUE(d.isVisible(vorlage157::Regenerativ));
             // (19,100 − 2,000) / 5,400 and 19,100 / 5,400.
             EXPECT_EQ(d.text(vorlage157::JAZ), Q("3.17"));
             EXPECT_EQ(d.text(vorlage157::Regenerativ), Q("3.54"));
             EXPECT_EQ(d.text(vorlage157::SolarHeizung), Q("2000"));
             // The ground's solar heat and, apart, what the heat pump took
             // straight from the plant.
             EXPECT_EQ(d.text(vorlage157::SolarErdreich), Q("300"));
             EXPECT_EQ(d.text(vorlage157::SolarWP), Q("500"));
             EXPECT_EQ(d.text(vorlage157::SolarWPLabel), text(4065));
         }},
        {"direct evaporation shows no brine pump", [](CJahresErgebnisAnzeige& a) { a.medienTyp = 3; },
         [](UiDriver& d) {
             EXPECT_EQ(d.text(vorlage157::Quelle), Q("0"));
             EXPECT_EQ(d.text(vorlage157::QuelleLabel), text(3212));
         }},
        {"the fan in the heat pump's data replaces its figure by a note",
         [](CJahresErgebnisAnzeige& a) {
             a.medienTyp = 1;
             a.daten.m_bVSE = true;
         },
         [](UiDriver& d) {
             EXPECT_FALSE(d.isVisible(vorlage157::Quelle));
             EXPECT_FALSE(d.isVisible(vorlage157::QuelleLabel));
             EXPECT_TRUE(d.isVisible(vorlage157::LuefterHinweis));
             EXPECT_EQ(d.text(vorlage157::LuefterHinweis), text(6030));
             EXPECT_TRUE(d.isVisible(vorlage157::AbtauHinweis));
         }},
        {"a flow-through storage has no hot-water run time",
         [](CJahresErgebnisAnzeige& a) { a.speicherTyp = 3; },
         [](UiDriver& d) {
             EXPECT_FALSE(d.isVisible(vorlage157::LaufzeitWW));
             EXPECT_FALSE(d.isVisible(vorlage157::LaufzeitWWLabel));
             EXPECT_TRUE(d.isVisible(vorlage157::LaufzeitHeizung));
         }},
        {"bivalent with oil names the oil boiler",
         [](CJahresErgebnisAnzeige& a) {
             a.betrWeiseIdx = 2;
             a.zweiterETIdx = 1;
             a.bkosten[1] = {8.0f, 80};
             a.daten.SetWert(9, 2000.0f);
         },
         [](UiDriver& d) {
             EXPECT_EQ(d.text(vorlage157::ZweiterETKosten), Q("+ ") + text(3511));
             EXPECT_EQ(d.text(vorlage157::KostenZweiterET), Q("210"));
             EXPECT_EQ(d.text(vorlage157::KostenGesamt), Q("1200"));
         }},
        {"bivalent with the user's own generator takes its name from the options",
         [](CJahresErgebnisAnzeige& a) {
             a.betrWeiseIdx = 4;
             a.zweiterETIdx = 4;
             a.bkosten[3] = {10.0f, 100};
         },
         [](UiDriver& d) { EXPECT_EQ(d.text(vorlage157::ZweiterETKosten), Q("+ Kominek")); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CJahresErgebnisAnzeige a = Handfall();
        f.aendere(a);
        UiDriver d = oeffne(a);
        f.pruefe(d);
    }
    EXPECT_TRUE(messages().records().empty());
}

// The heat pump's cost line says what it includes, its pumps, its source
// drive and its defrosting; the second generator's cost is the line below
// it, and the two add up to the total: the heat pump's line does not name
// the second generator.
TEST_F(AuswertDlgTest, TheHeatPumpsCostLineNamesWhatItIncludesAndNotTheSecondGenerator)
{
    const struct
    {
        const char* name;
        int medienTyp;
        int betrWeiseIdx;
        unsigned int quelle;
    } faelle[] = {
        {"air with a gas boiler", 1, 2, 3462},
        {"brine with its heating rod", 0, 3, 3212},
        {"water, monovalent", 2, 1, 3213},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CJahresErgebnisAnzeige a = Handfall();
        a.medienTyp = fall.medienTyp;
        a.betrWeiseIdx = fall.betrWeiseIdx;
        a.zweiterETIdx = 0;
        a.bkosten[2] = {7.0f, 95};
        a.daten.SetWert(9, 1500.0f);
        UiDriver d = oeffne(a);
        EXPECT_EQ(d.text(vorlage157::PumpenText),
                  text(3366).replace(Q("%s"), klein(3519) + Q(", ") + klein(fall.quelle)));
        const QString zweiter = d.text(vorlage157::ZweiterETKosten).mid(2);
        ASSERT_FALSE(zweiter.isEmpty());
        EXPECT_FALSE(d.text(vorlage157::PumpenText).contains(zweiter))
            << d.text(vorlage157::PumpenText).toStdString();
        EXPECT_GT(d.text(vorlage157::KostenZweiterET).toInt(), 0);
        EXPECT_EQ(d.text(vorlage157::KostenWP).toInt() + d.text(vorlage157::KostenZweiterET).toInt(),
                  d.text(vorlage157::KostenGesamt).toInt());
        m_dialog.reset();
    }
    EXPECT_TRUE(messages().records().empty());
}

// The Finnish market has no solar rows at all, the heat pump's row included.
TEST_F(AuswertDlgTest, TheFinnishMarketHidesEverySolarRow)
{
    m_markt = 14;
    UiDriver d = oeffne(Handfall());
    for (const int id : std::initializer_list<int>{
             vorlage157::SolarBox, vorlage157::SolarHeizungLabel, vorlage157::SolarWWLabel,
             vorlage157::SolarErdreichLabel, vorlage157::SolarWPLabel, vorlage157::SolarHeizung,
             vorlage157::SolarWW, vorlage157::SolarErdreich, vorlage157::SolarWP}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(d.isVisible(id));
    }
    EXPECT_TRUE(d.isVisible(vorlage157::EntzugHeizung));
}

TEST_F(AuswertDlgTest, TheButtonsRunTheReportAndHelpAndTheVDIButtonIsOnlyGerman)
{
    {
        const testing_support::RecordingHelp hilfe;
        UiDriver d = oeffne(Handfall());
        EXPECT_FALSE(d.isVisible(vorlage157::VDI4650)) << "the Polish market";
        EXPECT_TRUE(d.isEnabled(BefehlsId(EBefehl::ReportErstellen)));
        d.click(BefehlsId(EBefehl::ReportErstellen));
        EXPECT_EQ(m_befehle, std::vector<EBefehl>{EBefehl::ReportErstellen});
        d.click(ui::kIdHelp);
        d.press(0, Qt::Key_F1);
        EXPECT_EQ(hilfe.topics, (std::vector<std::u16string>{u"jahresergs", u"jahresergs"}));
    }
    m_markt = 0;
    m_report = false;
    m_befehle.clear();
    UiDriver d = oeffne(Handfall());
    EXPECT_TRUE(d.isVisible(vorlage157::VDI4650));
    EXPECT_FALSE(d.isEnabled(BefehlsId(EBefehl::ReportErstellen))) << "without the report plug-in";
    d.click(vorlage157::VDI4650);
    EXPECT_EQ(m_befehle, std::vector<EBefehl>{EBefehl::JazVDI4650});
}

TEST_F(AuswertDlgTest, TheTotalAndTheFactorAreBlackOnGreen)
{
    UiDriver d = oeffne(Handfall());
    for (const int id : {vorlage157::GesamtBox, vorlage157::JAZBox}) {
        SCOPED_TRACE(id);
        const QWidget* box = d.control(id);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->autoFillBackground());
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0, 0xC0, 0));
    }
}

// A medium the program does not know: the message, and the dialog still
// opens with what it has.
TEST_F(AuswertDlgTest, AnUnknownMediumShowsItsMessageAndTheDialogStillOpens)
{
    CJahresErgebnisAnzeige a = Handfall();
    a.medienTyp = 7;
    messages().answerAllWithDefault();
    UiDriver d = oeffne(a);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].location, u"CAuswertDlg::OnInitDialog");
    EXPECT_TRUE(m_dialog->widget()->isVisible());
    EXPECT_TRUE(d.isVisible(1));
    messages().reset();
}

// The running cost carries the currency a year of the edition's market; the
// currency texts of both market kinds are in the text table, so no cost is
// ever shown with a stand-in for a missing text.
TEST(AuswertDlgTexte, TheCurrencyTextsAreInTheTextTable)
{
    const testing_support::ShippedTexts texte;
    struct Fall
    {
        unsigned int id;
        const char16_t* text;
    };
    // Prices per kWh are stored in hundredths of the currency: grosz, cents.
    const Fall faelle[] = {{6199, u"zł/rok"},  {6200, u"zł"},  {6198, u"gr/kWh"}, {6201, u"złoty"},
                           {3458, u"EUR/rok"}, {3460, u"EUR"}, {3088, u"ct/kWh"}, {6168, u"euro"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(CKVXString(f.id, nullptr).m_str, f.text);
    }
}

} // namespace

} // namespace AuswertDlg_test
