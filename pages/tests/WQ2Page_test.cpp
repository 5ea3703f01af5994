// SPDX-License-Identifier: GPL-3.0-or-later
// The heat source's absorber page over a user database on disk: what it
// shows, that edits stay in the page until Save and then reach the disk in
// one step, that a refused check writes nothing, that the first source's page
// hands the shared values to the second source, and that the second source's
// automatic brine flow follows the document's rule and waits for Save.
#include "pages/WQ2Page.h"

#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentWQTest.h"
#include "document/WQTestAnzeige.h"
#include "document/testing/dokument_testing.h"
#include "document/testing/fenster_testing.h"
#include "model/Projekt2.h"
#include "model/WQuelle2.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "ui/data_exchange.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_153.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WQ2Page_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::dateiBytes;
using testing_support::meldungsIds;
using testing_support::messages;
using testing_support::UiDriver;
namespace msg = platform::msg;

const std::u16string kWeitere = u"[FrostschutzMittel]\n"
                                u"FSMittel1=Glikol etylenowy\n"
                                u"FSMittel2=Etanol\n"
                                u"[MaterialienAbs]\n"
                                u"MaterialAbs1=PE\n"
                                u"MaterialAbs2=Miedź\n"
                                u"[Absorber E]\n"
                                u"QuellMediumIdx=0\n"
                                u"BetrWeiseIdx=1\n"
                                u"DimPunktTemp=-5\n"
                                u"ZweiterETIdx=0\n"
                                u"FSMittel=Glikol etylenowy\n"
                                u"FSMKonz=30\n"
                                u"RohrInnen=26.2\n"
                                u"RohrAussen=32.0\n"
                                u"AbsMaterial=PE\n"
                                u"WärmeleitAbs=0.4\n"
                                u"VolStrom=2.5\n"
                                u"[Absorber Z]\n"
                                u"QuellMediumIdx=1\n"
                                u"BetrWeiseIdx=1\n"
                                u"DimPunktTemp=-5\n"
                                u"ZweiterETIdx=0\n"
                                u"FSMittel=Glikol etylenowy\n"
                                u"FSMKonz=30\n"
                                u"RohrInnen=26.2\n"
                                u"RohrAussen=32.0\n"
                                u"AbsMaterial=PE\n"
                                u"WärmeleitAbs=0.4\n"
                                u"VolStrom=1.5\n";

const CKVXString kErste(u"Absorber E");
const CKVXString kZweite(u"Absorber Z");

std::string U8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

class WQ2PageTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        vonVorn();
    }
    // The user's second generator, the data files and both sources as at the
    // start, and no message yet.
    void vonVorn()
    {
        m_anwendung.optionen.AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(u"Pellet"), 1);
        oeffne(dokument_testing::benutzerDaten(kWeitere), dokument_testing::kBibliothek);
        CKVXdatenProvider::get().fill(m_erste, kErste);
        CKVXdatenProvider::get().fill(m_zweite, kZweite);
        messages().reset();
    }

    std::string platte(const CKVXString& section, const char16_t* key) const
    {
        return U8(m_files->readFromDisk(section.m_str, key));
    }

    // The first source's page (with the second as its partner) or the second
    // source's, alone on a data sheet with a second page to switch to.
    struct Blatt
    {
        explicit Blatt(bool erste, const CKVXString& partner = CKVXString(), COrbentaDoc* doc = nullptr)
            : seite(erste ? 1u : 0u), andere(erste ? 0u : 1u)
        {
            seite.ZeigeKomponente(erste ? kErste : kZweite, CKVXString(u"Projekt"), partner);
            andere.ZeigeKomponente(erste ? kZweite : kErste, CKVXString(u"Projekt"), CKVXString());
            sheet.SetDokument(doc);
            sheet.AddDatenPage(&seite);
            sheet.AddDatenPage(&andere);
        }
        bool zeige() { return sheet.create(); }
        void wechsle()
        {
            ASSERT_TRUE(sheet.setActivePage(&andere));
            ASSERT_TRUE(sheet.setActivePage(&seite));
        }
        QString feld(int id) const { return seite.control<QLineEdit>(id)->text(); }
        UiDriver fahrer() { return UiDriver(seite.widget()); }

        CWQ2Page seite;
        // The page of the other source, to switch tabs to.
        CWQ2Page andere;
        COBTDatenSheet sheet;
    };

    CWQuelle2 m_erste;
    CWQuelle2 m_zweite;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

TEST_F(WQ2PageTest, ShowsTheStoredSourceWithItsListsFilled)
{
    Blatt blatt(true, kZweite);
    ASSERT_TRUE(blatt.zeige());
    EXPECT_EQ(blatt.feld(vorlage153::Innen).toStdString(), "26.2");
    EXPECT_EQ(blatt.feld(vorlage153::Aussen).toStdString(), "32.0");
    EXPECT_EQ(blatt.feld(vorlage153::VolStrom).toStdString(), "2.5");
    EXPECT_EQ(blatt.feld(vorlage153::Konz).toStdString(), "30.0");
    EXPECT_EQ(blatt.seite.control<QComboBox>(vorlage153::Frostschutz)->currentText().toStdString(),
              "Glikol etylenowy");
    EXPECT_EQ(blatt.seite.control<QComboBox>(vorlage153::Material)->currentText().toStdString(), "PE");
    EXPECT_EQ(blatt.seite.control<QComboBox>(vorlage153::BetrWeise)->count(), 7);
    EXPECT_EQ(blatt.seite.control<QComboBox>(vorlage153::BetrWeise)->currentIndex(), 1);
    EXPECT_EQ(blatt.seite.control<QComboBox>(vorlage153::ZweiterET)->count(), 5);
    EXPECT_GE(blatt.seite.control<QComboBox>(vorlage153::Frostschutz)->count(), 2);
    EXPECT_GE(blatt.seite.control<QComboBox>(vorlage153::Material)->count(), 2);
    EXPECT_FALSE(blatt.seite.IstGeaendert());
    EXPECT_TRUE(meldungsIds().empty());
}

// The operating mode and the design point are the first source's; the flow
// is typed only there.
TEST_F(WQ2PageTest, OnlyTheFirstSourcesPageOffersTheModeAndATypedFlow)
{
    struct Fall
    {
        const char* name;
        bool erste;
    };
    for (const Fall fall : {Fall{"first source", true}, Fall{"second source", false}}) {
        SCOPED_TRACE(fall.name);
        Blatt blatt(fall.erste);
        ASSERT_TRUE(blatt.zeige());
        UiDriver f = blatt.fahrer();
        EXPECT_EQ(f.isVisible(vorlage153::BetrWeise), fall.erste);
        EXPECT_EQ(f.isReadOnly(vorlage153::VolStrom), !fall.erste);
        EXPECT_EQ(blatt.seite.IstErsteWQuelle(), fall.erste ? 1 : 0);
    }
}

// The captions are the text table's: the note under the brine says at which
// temperature its properties are given, in the brine's group, and no caption
// speaks of two sources on a project that has one.
TEST_F(WQ2PageTest, TheCaptionsAreTheTextTables)
{
    struct Zeile
    {
        const char* name;
        int control;
        const char* text;
    };
    const Zeile zeilen[] = {
        {"the note on the brine's properties", vorlage153::SoleHinweis,
         "Właściwości solanki podano dla temperatury 0 °C."},
        {"the heat pump's group", vorlage153::WPGruppe, " Praca pompy ciepła "},
        {"the operating mode", vorlage153::BetrWeiseLabel, "&Tryb pracy"},
        {"the design point", vorlage153::DimPunktLabel, "Temperatura biwalentna [°C]"},
        {"the flow in the collector", vorlage153::VolStromLabel, "Natężenie przepływu w kolektorze [m³/h]"},
        {"the brine's group", vorlage153::SoleGruppe, " Solanka "},
    };
    Blatt blatt(true);
    ASSERT_TRUE(blatt.zeige());
    UiDriver f = blatt.fahrer();
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        EXPECT_EQ(f.text(zeile.control).toStdString(), zeile.text);
    }
    // The mode's label marks its key letter for the list, not an "&" to read.
    EXPECT_EQ(blatt.seite.control<QLabel>(vorlage153::BetrWeiseLabel)->buddy(),
              blatt.seite.control(vorlage153::BetrWeise));
    const QWidget* sole = blatt.seite.control(vorlage153::SoleGruppe);
    EXPECT_TRUE(sole->isAncestorOf(blatt.seite.control(vorlage153::SoleHinweis)));
    for (QLabel* label : blatt.seite.widget()->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral("obu"))) << label->text().toStdString();
}

struct Stand
{
    std::string innen; // inner diameter on disk and in the cached values
    std::string feld;  // the field
    bool geaendert;    // the page holds unsaved edits
};

TEST_F(WQ2PageTest, EditsStayInThePageUntilSave)
{
    struct Fall
    {
        const char* name;
        std::function<void(Blatt&)> schritte;
        Stand erwartet;
    };
    const Fall faelle[] = {
        {"typing", [](Blatt&) {}, {"26.2", "20.0", true}},
        {"a tab switch keeps the edit", [](Blatt& b) { b.wechsle(); }, {"26.2", "20.0", true}},
        {"save", [](Blatt& b) { EXPECT_TRUE(b.sheet.pressApply()); }, {"20", "20.0", false}},
        {"save, then a tab switch",
         [](Blatt& b) {
             EXPECT_TRUE(b.sheet.pressApply());
             b.wechsle();
         },
         {"20", "20.0", false}},
        {"no to the unsaved-changes question",
         [](Blatt& b) {
             messages().answer(msg::AnswerNo);
             EXPECT_EQ(b.seite.CancelModifiedData(true), 1);
         },
         {"26.2", "26.2", false}},
        {"cancel of the unsaved-changes question",
         [](Blatt& b) {
             messages().answer(msg::AnswerCancel);
             EXPECT_EQ(b.seite.CancelModifiedData(true), 0);
         },
         {"26.2", "20.0", true}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        vonVorn();
        Blatt blatt(true, kZweite);
        ASSERT_TRUE(blatt.zeige());
        blatt.fahrer().type(vorlage153::Innen, QStringLiteral("20.0"));
        fall.schritte(blatt);
        EXPECT_EQ(platte(kErste, u"RohrInnen").substr(0, fall.erwartet.innen.size()), fall.erwartet.innen);
        EXPECT_EQ(QString::number(m_erste.get(idRohrInnen).GetFloatVal()).toStdString(), fall.erwartet.innen);
        EXPECT_EQ(blatt.feld(vorlage153::Innen).toStdString(), fall.erwartet.feld);
        EXPECT_EQ(blatt.seite.IstGeaendert(), fall.erwartet.geaendert);
        // Nothing else of the source was written.
        EXPECT_EQ(platte(kErste, u"RohrAussen").substr(0, 2), "32");
    }
}

TEST_F(WQ2PageTest, ARefusedCheckWritesNothingAndKeepsTheEdits)
{
    struct Fall
    {
        const char* name;
        const char* innen;
        const char* aussen;
        unsigned int meldung;
    };
    const Fall faelle[] = {
        {"inner diameter not below the outer", "32", "32", 3050},
        {"inner diameter below 1 mm", "0.5", "32", 3348},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        vonVorn();
        Blatt blatt(true);
        ASSERT_TRUE(blatt.zeige());
        blatt.fahrer().type(vorlage153::Innen, QString::fromUtf8(fall.innen));
        blatt.fahrer().type(vorlage153::Aussen, QString::fromUtf8(fall.aussen));
        messages().answer(msg::AnswerOk);
        EXPECT_EQ(blatt.seite.SaveModifiedData(), 0);
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{fall.meldung});
        EXPECT_EQ(platte(kErste, u"RohrInnen"), "26.2");
        EXPECT_NEAR(m_erste.get(idRohrInnen).GetFloatVal(), 26.2f, 1e-4);
        EXPECT_TRUE(blatt.seite.IstGeaendert());
        EXPECT_EQ(blatt.feld(vorlage153::Innen).toStdString(), fall.innen);
    }
}

// A mono-energetic plant may have its design point at 12 °C at the most.
TEST_F(WQ2PageTest, AMonoEnergeticDesignPointAbove12IsRefused)
{
    Blatt blatt(true);
    ASSERT_TRUE(blatt.zeige());
    blatt.fahrer().choose(vorlage153::BetrWeise, 0);
    EXPECT_TRUE(blatt.fahrer().isVisible(vorlage153::DimPunkt));
    blatt.fahrer().type(vorlage153::DimPunkt, QStringLiteral("13"));
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(blatt.seite.SaveModifiedData(), 0);
    // Text 3374 formatted with the highest design point.
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(U8(messages().records()[0].text), "Maksymalna temperatura projektowa\r\nwynosi 12 °C");
    EXPECT_EQ(platte(kErste, u"BetrWeiseIdx"), "1");
    EXPECT_EQ(platte(kErste, u"DimPunktTemp"), "-5");
}

TEST_F(WQ2PageTest, TheFirstSourcesSaveHandsTheSharedValuesToTheSecondSourceInOneStep)
{
    Blatt blatt(true, kZweite);
    ASSERT_TRUE(blatt.zeige());
    blatt.fahrer().choose(vorlage153::BetrWeise, 2);
    blatt.fahrer().type(vorlage153::DimPunkt, QStringLiteral("-3"));
    blatt.fahrer().choose(vorlage153::ZweiterET, 1);
    // Nothing reaches either source before Save.
    EXPECT_EQ(platte(kZweite, u"BetrWeiseIdx"), "1");
    EXPECT_EQ(m_zweite.get(idBetrWeiseIdx).GetIntVal(), 1);
    ASSERT_EQ(blatt.seite.SaveModifiedData(), 1);
    EXPECT_TRUE(meldungsIds().empty());
    for (const CKVXString& section : {kErste, kZweite}) {
        SCOPED_TRACE(U8(section.m_str));
        EXPECT_EQ(platte(section, u"BetrWeiseIdx"), "2");
        EXPECT_EQ(platte(section, u"DimPunktTemp"), "-3");
        EXPECT_EQ(platte(section, u"ZweiterETIdx"), "1");
    }
    EXPECT_EQ(m_zweite.get(idBetrWeiseIdx).GetIntVal(), 2);
    EXPECT_FALSE(blatt.seite.IstGeaendert());
}

TEST_F(WQ2PageTest, AConcentrationIsStoredInWholePercent)
{
    Blatt blatt(true);
    ASSERT_TRUE(blatt.zeige());
    blatt.fahrer().type(vorlage153::Konz, QStringLiteral("25.7"));
    ASSERT_EQ(blatt.seite.SaveModifiedData(), 1);
    EXPECT_EQ(platte(kErste, u"FSMKonz"), "25");
}

// The concentrate fills every pipe of every probe: two probes of 89 m with
// two U-tubes each (four pipes a probe) of 26.2 mm hold 0.262² · 0.785398 ·
// 89 · 8 · 10 = 383 l of brine, 126 l of it concentrate at 33 %; the maker's
// standard probe has one U-tube.
TEST_F(WQ2PageTest, TheConcentrateFillsEveryPipeOfEveryProbe)
{
    const struct
    {
        const char* name;
        unsigned int laengeM;
        unsigned int sonden;
        int sondenart;
        const char* konzentrat;
    } zeilen[] = {
        {"two probes with two U-tubes", 89, 2, 0, "126"},
        {"two probes of the maker's standard, one U-tube", 89, 2, 1, "63"},
        {"one probe with two U-tubes", 89, 1, 0, "63"},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_erste.set(idWQuelleLaenge, CKVXVariant(zeile.laengeM), 0);
        m_erste.set(idSoleKreise, CKVXVariant(zeile.sonden), 0);
        m_erste.set(idSondenart, CKVXVariant(zeile.sondenart), 0);
        m_erste.set(idFSMKonz, CKVXVariant(33u), 0);
        Blatt blatt(true);
        ASSERT_TRUE(blatt.zeige());
        EXPECT_EQ(blatt.feld(vorlage153::Konzentrat), QString::fromLatin1(zeile.konzentrat));
    }
}

// The page's Reynolds number is the source's, the figure the first page and
// the central check show: the flow in one absorber pipe. For one probe with
// two U-tubes of 26.2 mm, 2.5 m³/h and ethylene glycol at 30 % (4.3 mm²/s at
// 0 °C) the section is 2 · π · 26.2² / 4 = 1078.3 mm², the velocity
// 2.5 / 3600 / 1078.3e-6 = 0.644 m/s and Re = 0.644 · 26.2 / 4.3e-3 = 3924.
TEST_F(WQ2PageTest, TheReynoldsNumberIsTheSourcesFlowInOnePipe)
{
    const struct
    {
        const char* name;
        int art;
        unsigned int kreise;
        unsigned int reihe;
        int sondenart;
        const char* vonHand; // none: the source's own figure only
    } zeilen[] = {
        {"one probe with two U-tubes", 0, 1, 1, 0, "3924"},
        {"one probe of one U-tube", 0, 1, 1, 1, "7848"},
        {"three probes with two U-tubes side by side", 0, 3, 1, 0, nullptr},
        {"three probes with two U-tubes in series", 0, 3, 3, 0, nullptr},
        {"a collector of two circuits", 1, 2, 1, 0, nullptr},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_erste.set(idQuellMediumIdx, CKVXVariant(zeile.art), 0);
        m_erste.set(idSoleKreise, CKVXVariant(zeile.kreise), 0);
        m_erste.set(idSondenReihe, CKVXVariant(zeile.reihe), 0);
        m_erste.set(idSondenart, CKVXVariant(zeile.sondenart), 0);
        const QString quelle = QString::number(static_cast<unsigned int>(m_erste.GetReynolds()));
        ASSERT_NE(quelle, QStringLiteral("0"));
        Blatt blatt(true);
        ASSERT_TRUE(blatt.zeige());
        EXPECT_EQ(blatt.feld(vorlage153::Reynolds), quelle);
        if (zeile.vonHand) {
            EXPECT_EQ(blatt.feld(vorlage153::Reynolds), QString::fromLatin1(zeile.vonHand));
        }
        // A typed flow counts at once: a fifth of it, a fifth of the figure.
        blatt.fahrer().type(vorlage153::VolStrom, QStringLiteral("0.5"));
        EXPECT_NEAR(blatt.feld(vorlage153::Reynolds).toDouble(), quelle.toDouble() / 5.0, 1.0);
    }
    EXPECT_TRUE(meldungsIds().empty());
}

// The second source's flow is the document's: what the first source's flow
// leaves of the minimum brine flow, in tenths, at least one tenth (never a
// full cubic metre an hour when the first already covers the need). It is the
// page's value until Save, like a typed one.
TEST_F(WQ2PageTest, TheSecondSourcesFlowFollowsTheDocumentsRuleAndWaitsForSave)
{
    const CKVXString erste(u"Quelle Zwei_(1)");
    const CKVXString zweite(u"Quelle Zwei_(2)");
    struct Fall
    {
        const char* name;
        float ersteM3h;
        // The flow the page must show; none: the document's own figure,
        // which must then be more than the least flow.
        std::optional<float> fest;
    };
    const Fall faelle[] = {
        {"the first source covers far more than needed", 50.0f, 0.1f},
        {"the first source covers a part", 0.5f, std::nullopt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        vonVorn();
        COrbentaDoc doc(m_fenster, m_umgebung);
        ASSERT_TRUE(doc.OnOpenDocument(u"Zwei Quellen"));
        ASSERT_TRUE(doc.HatZweiWQuellen());
        ASSERT_EQ(U8(doc.GetWQuelle(false)->GetName().m_str), "Quelle Zwei_(2)");
        const std::string vorher = platte(zweite, u"VolStrom");
        const float gespeichert = doc.GetWQuelle(false)->get(idVolStrom).GetFloatVal();
        doc.GetWQuelle(true)->set(idVolStrom, CKVXVariant(fall.ersteM3h), 0);
        messages().reset();

        CWQ2Page seite(0);
        CWQ2Page andere(1);
        seite.ZeigeKomponente(zweite, CKVXString(u"Zwei Quellen"), CKVXString());
        andere.ZeigeKomponente(erste, CKVXString(u"Zwei Quellen"), zweite);
        COBTDatenSheet sheet;
        sheet.SetDokument(&doc);
        sheet.AddDatenPage(&seite);
        sheet.AddDatenPage(&andere);
        ASSERT_TRUE(sheet.create());

        // The document's figure for the brine the page shows.
        const float dichte = QString(seite.control<QLineEdit>(vorlage153::Dichte)->text()).toFloat();
        const float waerme = QString(seite.control<QLineEdit>(vorlage153::SpezW)->text()).toFloat();
        const float dokument =
            CDokumentAuslegungswerte(doc).GetMinVolStromSoleGerundet(false, dichte, waerme);
        const float erwartet = fall.fest.value_or(dokument);
        if (!fall.fest) {
            EXPECT_GT(dokument, 0.15f);
        }
        const QString feld = seite.control<QLineEdit>(vorlage153::VolStrom)->text();
        EXPECT_NEAR(feld.toFloat(), erwartet, 1e-4);
        // Nothing is written before Save: neither the disk nor the source.
        EXPECT_EQ(platte(zweite, u"VolStrom"), vorher);
        EXPECT_EQ(doc.GetWQuelle(false)->get(idVolStrom).GetFloatVal(), gespeichert);
        // The flow the page computed is no edit of the user's: nothing to ask
        // about on closing; the page's next save writes it.
        EXPECT_FALSE(seite.IstGeaendert());

        UiDriver f(seite.widget());
        f.type(vorlage153::Innen, QStringLiteral("26.2"));
        f.type(vorlage153::Aussen, QStringLiteral("32"));
        if (seite.control<QComboBox>(vorlage153::Material)->currentIndex() < 0) {
            messages().answer(msg::AnswerNo);
            f.choose(vorlage153::Material, QStringLiteral("PE"));
        }
        if (seite.control<QComboBox>(vorlage153::Frostschutz)->currentIndex() < 0)
            f.choose(vorlage153::Frostschutz, QStringLiteral("Etanol"));
        ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
        EXPECT_NEAR(QString::fromStdU16String(m_files->readFromDisk(zweite.m_str, u"VolStrom")).toFloat(),
                    seite.control<QLineEdit>(vorlage153::VolStrom)->text().toFloat(), 1e-4);
    }
}

// Monovalent: the design point is the house's norm outdoor temperature and
// cannot be typed; the second source's page, untouched, shows the shared
// values the first source's page saved.
TEST_F(WQ2PageTest, MonovalentTakesTheNormOutdoorTemperatureAndTheSecondPageFollowsASave)
{
    const CKVXString erste(u"Quelle Zwei_(1)");
    const CKVXString zweite(u"Quelle Zwei_(2)");
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Zwei Quellen"));
    messages().reset();
    CWQ2Page seite(1);
    CWQ2Page andere(0);
    seite.ZeigeKomponente(erste, CKVXString(u"Zwei Quellen"), zweite);
    andere.ZeigeKomponente(zweite, CKVXString(u"Zwei Quellen"), CKVXString());
    COBTDatenSheet sheet;
    sheet.SetDokument(&doc);
    sheet.AddDatenPage(&seite);
    sheet.AddDatenPage(&andere);
    ASSERT_TRUE(sheet.create());
    ASSERT_TRUE(sheet.setActivePage(&andere));
    ASSERT_TRUE(sheet.setActivePage(&seite));
    // The second page's automatic flow waits for its own Save, without
    // counting as the user's edit.
    const QString strom = andere.control<QLineEdit>(vorlage153::VolStrom)->text();
    ASSERT_FALSE(andere.IstGeaendert());

    UiDriver f(seite.widget());
    f.choose(vorlage153::BetrWeise, 0);
    f.type(vorlage153::DimPunkt, QStringLiteral("5"));
    EXPECT_TRUE(f.isEnabled(vorlage153::DimPunkt));
    f.choose(vorlage153::BetrWeise, 1);
    // Teststadt's norm outdoor temperature, -12 °C.
    EXPECT_EQ(seite.control<QLineEdit>(vorlage153::DimPunkt)->text().toStdString(), "-12");
    EXPECT_FALSE(f.isEnabled(vorlage153::DimPunkt));
    EXPECT_FALSE(f.isVisible(vorlage153::DimPunkt));

    f.choose(vorlage153::BetrWeise, 3);
    f.type(vorlage153::DimPunkt, QStringLiteral("-7"));
    f.type(vorlage153::Innen, QStringLiteral("26.2"));
    f.type(vorlage153::Aussen, QStringLiteral("32"));
    if (seite.control<QComboBox>(vorlage153::Material)->currentIndex() < 0) {
        messages().answer(msg::AnswerNo);
        f.choose(vorlage153::Material, QStringLiteral("PE"));
    }
    if (seite.control<QComboBox>(vorlage153::Frostschutz)->currentIndex() < 0)
        f.choose(vorlage153::Frostschutz, QStringLiteral("Etanol"));
    ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
    EXPECT_EQ(platte(zweite, u"BetrWeiseIdx"), "3");
    EXPECT_EQ(andere.control<QComboBox>(vorlage153::BetrWeise)->currentIndex(), 3);
    EXPECT_EQ(andere.control<QLineEdit>(vorlage153::DimPunkt)->text().toStdString(), "-7");
    // and keeps its own pending flow.
    EXPECT_EQ(andere.control<QLineEdit>(vorlage153::VolStrom)->text(), strom);
    EXPECT_FALSE(andere.IstGeaendert());
}

// A new second energy carrier takes its investment-cost entry into entry 13
// with the page's save; a save without a new carrier copies nothing.
TEST_F(WQ2PageTest, ANewSecondEnergyCarrierTakesItsInvestmentCostEntry)
{
    const CKVXString erste(u"Quelle Zwei_(1)");
    const CKVXString zweite(u"Quelle Zwei_(2)");
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Zwei Quellen"));
    TInvestKosten kosten{};
    kosten[3] = {1234, 20}; // oil
    kosten[5] = {555, 15};  // gas
    doc.SetInvestKosten(kosten);
    messages().reset();

    CWQ2Page seite(1);
    CWQ2Page andere(0);
    seite.ZeigeKomponente(erste, CKVXString(u"Zwei Quellen"), zweite);
    andere.ZeigeKomponente(zweite, CKVXString(u"Zwei Quellen"), CKVXString());
    COBTDatenSheet sheet;
    sheet.SetDokument(&doc);
    sheet.AddDatenPage(&seite);
    sheet.AddDatenPage(&andere);
    ASSERT_TRUE(sheet.create());

    const auto aufPlatte = [this] {
        TInvestKosten k{};
        CProjekt2::ParseInvestKosten(CKVXString(m_files->readFromDisk(u"Zwei Quellen", u"Wirtschaft")), k);
        return k;
    };
    UiDriver f(seite.widget());
    f.type(vorlage153::Innen, QStringLiteral("26.2"));
    f.type(vorlage153::Aussen, QStringLiteral("32"));
    if (seite.control<QComboBox>(vorlage153::Material)->currentIndex() < 0) {
        messages().answer(msg::AnswerNo);
        f.choose(vorlage153::Material, QStringLiteral("PE"));
    }
    if (seite.control<QComboBox>(vorlage153::Frostschutz)->currentIndex() < 0)
        f.choose(vorlage153::Frostschutz, QStringLiteral("Etanol"));
    f.choose(vorlage153::BetrWeise, 2);
    f.type(vorlage153::DimPunkt, QStringLiteral("-3"));
    f.choose(vorlage153::ZweiterET, 1);
    // Nothing before Save.
    EXPECT_EQ(aufPlatte()[13].Kosten, 0u);
    ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
    EXPECT_EQ(aufPlatte()[13].Kosten, 1234u);
    EXPECT_EQ(aufPlatte()[13].LebensdauerJahre, 20u);
    EXPECT_EQ(platte(erste, u"ZweiterETIdx"), "1");

    // The oil entry changes; a save that keeps the carrier copies nothing.
    kosten = aufPlatte();
    kosten[3] = {999, 10};
    doc.SetInvestKosten(kosten);
    f.type(vorlage153::DimPunkt, QStringLiteral("-4"));
    ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
    EXPECT_EQ(aufPlatte()[13].Kosten, 1234u);
    EXPECT_EQ(aufPlatte()[3].Kosten, 999u);
    EXPECT_EQ(platte(erste, u"DimPunktTemp"), "-4");
}

// ------------------------------------------------- with a project document

// The rows of Pompa A under other medium types and brine flows.
std::u16string pompe(std::u16string_view name, std::u16string_view werte)
{
    return dokument_testing::wpAbschnitt(name, werte,
                                         {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
                                          u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"});
}

// A project over Dom A and Tarif A.
std::u16string projekt(std::u16string_view name, std::u16string_view pumpe, std::u16string_view quelle,
                       std::u16string_view anzahl = u"1")
{
    return u"[" + std::u16string(name) + u"]\nHaus=Dom A\nWPumpe=" + std::u16string(pumpe) + u"\nWQuelle=" +
           std::u16string(quelle) + u"\nTarif=Tarif A\nAnzahlWP=" + std::u16string(anzahl) +
           u"\nHeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\n";
}

// A heat source of one partial source with its absorber values.
std::u16string quelle(std::u16string_view name, std::u16string_view werte)
{
    const std::u16string teil = std::u16string(name) + u"_(1)";
    return u"[" + std::u16string(name) + u"]\nKQuelle1=" + teil + u"\n[" + teil + u"]\n" +
           std::u16string(werte);
}

// A probe field of 2.5 m3/h of 30 % glycol (its density stored) in PE pipes
// 32 x 26.2 mm.
const std::u16string kSonde = u"QuellMediumIdx=0\nBetrWeiseIdx=1\nDimPunktTemp=-5\nZweiterETIdx=0\n"
                              u"FSMittel=Glikol etylenowy\nFSMKonz=30\nRohrInnen=26.2\nRohrAussen=32.0\n"
                              u"AbsMaterial=PE\nWärmeleitAbs=0.4\nVolStrom=2.5\n"
                              u"WQuelleLänge=100\nSoleKreise=2\nFSMDichte=1051.3\n"
                              u"AbsLageBodenIdx=1\nAbsRichtungIdx=0\nWärmeleitzahl=2.0\n";

// Heat pumps: "Pompa D" direct evaporation, "Pompa L" air/water, "Pompa S"
// brine/water; each asks for 3 m3/h of brine per unit.
const std::u16string kDokumentDaten =
    // The ground temperatures of Teststadt's soil place, month by month.
    u"[Bodendaten]\nGrunt Teststadt=4.0#4.0#5.0#7.0#9.0#11.0#12.0#12.0#11.0#9.0#7.0#5.0#\n"
    u"[FrostschutzMittel]\nFSMittel1=Glikol etylenowy\nFSMittel2=Etanol\n"
    u"[MaterialienAbs]\nMaterialAbs1=PE\nMaterialAbs2=Miedź\n" +
    pompe(u"Pompa D", u"MedienTyp=3\nVolStromSole=3.0\n") +
    pompe(u"Pompa L", u"MedienTyp=1\nVolStromSole=3.0\n") +
    pompe(u"Pompa S", u"MedienTyp=0\nVolStromSole=3.0\n") +
    // A direct-evaporation collector: no antifreeze, no flow.
    quelle(u"Quelle D", u"QuellMediumIdx=1\nBetrWeiseIdx=1\nDimPunktTemp=-5\nZweiterETIdx=0\n"
                        u"RohrInnen=10.0\nRohrAussen=12.0\nAbsMaterial=Miedź\nWärmeleitAbs=380\n"
                        u"VolStrom=0\nWQuelleLänge=300\nWQuelleFläche=200\n") +
    // The second collector kind, stored without pipe diameters.
    quelle(u"Quelle V", u"QuellMediumIdx=4\nBetrWeiseIdx=1\nDimPunktTemp=-5\nZweiterETIdx=0\n"
                        u"FSMittel=Glikol etylenowy\nFSMKonz=30\nAbsMaterial=PE\nWärmeleitAbs=0.4\n"
                        u"VolStrom=2.0\nWQuelleLänge=100\nSoleKreise=2\nWQuelleFläche=150\n") +
    quelle(u"Quelle S", kSonde) +
    // Outdoor air, with no material conductivity stored.
    quelle(u"Quelle L",
           u"QuellMediumIdx=2\nBetrWeiseIdx=1\nDimPunktTemp=-5\nZweiterETIdx=0\nWärmeleitAbs=0\n") +
    projekt(u"Luft L", u"Pompa L", u"Quelle L") + projekt(u"Direkt", u"Pompa D", u"Quelle D") +
    projekt(u"Direkt Vier", u"Pompa D", u"Quelle V") + projekt(u"Vier", u"Pompa A", u"Quelle V") +
    projekt(u"Luft", u"Pompa L", u"Quelle S") + projekt(u"Strom", u"Pompa S", u"Quelle S", u"2") +
    projekt(u"Strom Zwei", u"Pompa S", u"Quelle Zwei", u"2") +
    // A user project whose second partial source comes from the library.
    u"[Quelle Mix]\nKQuelle1=Quelle Mix_(1)\nKQuelle2=Quelle Mix_(2)_(bib)\n[Quelle Mix_(1)]\n" + kSonde +
    projekt(u"Mix", u"Pompa A", u"Quelle Mix");

// The library's project over a library heat source.
const std::u16string kBiboProjekt = u"Wzór (bib)";
const std::u16string kBiboDaten = u"[WQuellen]\nWQuelle1=Sondy (bib)\n" + quelle(u"Sondy (bib)", kSonde) +
                                  u"[Quelle Mix_(2)_(bib)]\n" + kSonde +
                                  projekt(kBiboProjekt, u"Pompa A", u"Sondy (bib)");

// The test's application, whose active document is the test's document.
class DokumentAnwendung : public dokument_testing::DokumentAnwendung
{
public:
    IProjektDokument& GetAktuellesDokument(bool silent) override
    {
        if (doc)
            return *doc;
        return dokument_testing::DokumentAnwendung::GetAktuellesDokument(silent);
    }
    COrbentaDoc* doc = nullptr;
};

// The document's windows, whose absorber page is the test's page: the design
// test reads the second page's values from it and the first page's from the
// stored source (the first page is not the test's).
class QuellenFenster : public dokument_testing::FakeFenster
{
public:
    CKVXVariant GetSeitenWert(EDatenSeite seite, unsigned int id) override
    {
        if (seite == EDatenSeite::WQ2 && absorber)
            return absorber->GetSeitenEingabe(id);
        if (seite == EDatenSeite::WQ1 && quelle)
            return quelle->get(static_cast<TOrbentaDatenID>(id));
        return FakeFenster::GetSeitenWert(seite, id);
    }
    COBTDatenPage* absorber = nullptr;
    CWQuelle2* quelle = nullptr;
};

// A message as shown: its text id, or its text when it was formatted.
bool zeigt(const testing_support::ScriptedMessageService::Record& record, const std::string& erwartet)
{
    return std::to_string(record.textId) == erwartet || U8(record.text).find(erwartet) != std::string::npos;
}

class WQ2PageDokumentTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_mitDokument.optionen.AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(u"Pellet"), 1);
        // No warning of a source temperature beyond the heat pump's table.
        m_mitDokument.optionen.AddLongOption(1265, CKVXString(u"WarnQTemp1"), 0, 1);
        m_anwendungInstalliert.reset();
        m_anwendungInstalliert.emplace(&m_mitDokument);
        m_mitDokument.pumpen = {u"Pompa A", u"Pompa D", u"Pompa L", u"Pompa S"};
        std::u16string daten = dokument_testing::benutzerDaten(kDokumentDaten);
        const std::u16string liste = u"WQuelle5=Quelle Alt\n";
        daten.replace(daten.find(liste), liste.size(),
                      liste + u"WQuelle6=Quelle D\nWQuelle7=Quelle V\nWQuelle8=Quelle S\nWQuelle9=Quelle "
                              u"Mix\nWQuelle10=Quelle L\n");
        oeffne(daten, dokument_testing::kBibliothek + kBiboDaten);
        messages().reset();
    }
    void TearDown() override
    {
        m_quellenFenster.absorber = nullptr;
        m_seite.reset();
        m_sheet.reset();
        m_mitDokument.doc = nullptr;
        m_doc.reset();
        DokumentTest::TearDown();
    }

    // Opens the project and shows the page of its first or second source
    // on a data sheet of the document, beside a page of the other source
    // to switch tabs to.
    CWQ2Page& zeige(std::u16string_view projektName, bool erste = true)
    {
        m_seite.reset();
        m_andere.reset();
        m_sheet.reset();
        m_mitDokument.doc = nullptr;
        m_doc.reset();
        m_quellenFenster.absorber = nullptr;
        m_doc.emplace(m_quellenFenster, m_umgebung);
        EXPECT_TRUE(m_doc->OnOpenDocument(std::u16string(projektName).c_str()));
        m_mitDokument.doc = &*m_doc;
        const bool zwei = m_doc->HatZweiWQuellen();
        const CKVXString eigene = m_doc->GetWQuelle(erste)->GetName();
        const CKVXString zweite = zwei ? m_doc->GetWQuelle(false)->GetName() : CKVXString();
        const CKVXString name(projektName);
        m_seite = std::make_unique<CWQ2Page>(erste ? 1u : 0u);
        m_seite->ZeigeKomponente(eigene, name, erste ? zweite : CKVXString());
        m_andere = std::make_unique<CWQ2Page>(erste ? 0u : 1u);
        if (zwei)
            m_andere->ZeigeKomponente(erste ? zweite : m_doc->GetWQuelle(true)->GetName(), name,
                                      erste ? CKVXString() : zweite);
        m_sheet = std::make_unique<COBTDatenSheet>();
        m_sheet->SetDokument(&*m_doc);
        m_sheet->AddDatenPage(m_seite.get());
        if (zwei)
            m_sheet->AddDatenPage(m_andere.get());
        EXPECT_TRUE(m_sheet->create());
        messages().reset();
        return *m_seite;
    }

    std::string platte(std::u16string_view section, const char16_t* key) const
    {
        return U8(m_files->readFromDisk(section, key));
    }
    std::string eigeneSection() const { return U8(m_seite->GetSection().m_str); }
    UiDriver fahrer() { return UiDriver(m_seite->widget()); }
    QString feld(int id) const { return m_seite->control<QLineEdit>(id)->text(); }

    // The messages shown, each as its text id or a part of its text.
    void erwarteMeldungen(const std::vector<std::string>& erwartet) const
    {
        const auto& records = messages().records();
        ASSERT_EQ(records.size(), erwartet.size()) << ::testing::PrintToString(meldungsIds());
        for (std::size_t i = 0; i < erwartet.size(); ++i)
            EXPECT_TRUE(zeigt(records[i], erwartet[i])) << i << ": " << U8(records[i].text);
    }

    DokumentAnwendung m_mitDokument;
    QuellenFenster m_quellenFenster;
    dokument_testing::FensterAufzeichnung m_anzeigen{m_quellenFenster};
    std::optional<COrbentaDoc> m_doc;
    std::unique_ptr<CWQ2Page> m_seite;
    std::unique_ptr<CWQ2Page> m_andere;
    std::unique_ptr<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

// The save's checks in their order: the heat pump's medium first (refusing),
// then the flow warning (the save goes on), then the source's own checks
// (refusing). A refusal writes nothing and keeps the edits.
TEST_F(WQ2PageDokumentTest, TheSaveChecksTheHeatPumpsMediumThenWarnsOfTooLittleFlow)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        const char* innen; // typed inner diameter
        const char* strom; // typed flow, or null
        int ergebnis;
        std::vector<std::string> meldungen;
    };
    const Fall faelle[] = {
        // The air heat pump's brine flow would warn as well: the medium
        // check comes first and ends the save.
        {"an air heat pump on a probe field", u"Luft", "25.0", nullptr, 0, {"3124"}},
        // 2 units of 3 m3/h: 6 m3/h; the page has 2.5.
        {"too little flow for the heat pump", u"Strom", "25.0", nullptr, 1, {"zaleca 6.0 m³/h"}},
        {"too little flow, then a refused diameter", u"Strom", "32", nullptr, 0, {"zaleca 6.0 m³/h", "3050"}},
        {"enough flow", u"Strom", "25.0", "6.5", 1, {}},
        {"two partial sources share the heat pump's flow", u"Strom Zwei", "25.0", nullptr, 1, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CWQ2Page& seite = zeige(fall.projekt);
        const std::string section = eigeneSection();
        const std::string vorher = platte(QString::fromStdString(section).toStdU16String(), u"RohrInnen");
        const float imSpeicher = m_doc->GetWQuelle(true)->get(idRohrInnen).GetFloatVal();
        fahrer().type(vorlage153::Innen, QString::fromUtf8(fall.innen));
        if (fall.strom)
            fahrer().type(vorlage153::VolStrom, QString::fromUtf8(fall.strom));
        if (!fall.meldungen.empty())
            messages().answer(msg::AnswerOk, static_cast<int>(fall.meldungen.size()));
        EXPECT_EQ(seite.SaveModifiedData(), fall.ergebnis);
        erwarteMeldungen(fall.meldungen);
        const std::string aufPlatte = platte(QString::fromStdString(section).toStdU16String(), u"RohrInnen");
        if (fall.ergebnis == 1) {
            EXPECT_EQ(QString::fromStdString(aufPlatte).toFloat(), QString::fromUtf8(fall.innen).toFloat());
            EXPECT_FALSE(seite.IstGeaendert());
            EXPECT_EQ(m_umgebung.datenGeaendert, 1);
        } else {
            EXPECT_EQ(aufPlatte, vorher);
            EXPECT_EQ(m_doc->GetWQuelle(true)->get(idRohrInnen).GetFloatVal(), imSpeicher);
            EXPECT_EQ(feld(vorlage153::Innen).toStdString(), fall.innen);
            EXPECT_TRUE(seite.IstGeaendert());
            EXPECT_EQ(m_umgebung.datenGeaendert, 0);
        }
        m_umgebung.datenGeaendert = 0;
        messages().reset();
    }
}

// The warning names the heat pump's brine flow with the page's title as caption.
TEST_F(WQ2PageDokumentTest, TheFlowWarningIsAnInformationUnderThePagesTitle)
{
    CWQ2Page& seite = zeige(u"Strom");
    fahrer().type(vorlage153::Innen, QStringLiteral("25.0"));
    messages().answer(msg::AnswerOk);
    ASSERT_EQ(seite.SaveModifiedData(), 1);
    ASSERT_EQ(messages().records().size(), 1u);
    const auto& meldung = messages().records()[0];
    EXPECT_EQ(U8(meldung.caption), U8(CKVXString(3185u, nullptr).m_str));
    EXPECT_EQ(meldung.style & msg::IconInformation, static_cast<unsigned int>(msg::IconInformation));
}

// A direct-evaporation heat pump: the page shows no brine and no flow, and a
// save needs neither an antifreeze nor a flow, nor warns of one.
TEST_F(WQ2PageDokumentTest, DirectEvaporationShowsAndNeedsNoBrine)
{
    CWQ2Page& seite = zeige(u"Direkt");
    UiDriver f = fahrer();
    for (const int id : std::initializer_list<int>{vorlage153::Frostschutz, vorlage153::Konz})
        EXPECT_FALSE(f.isEnabled(id)) << id;
    EXPECT_FALSE(f.isVisible(vorlage153::VolStrom));
    EXPECT_FALSE(f.isVisible(vorlage153::Reynolds));
    for (const int id :
         std::initializer_list<int>{vorlage153::Innen, vorlage153::Aussen, vorlage153::Material})
        EXPECT_TRUE(f.isEnabled(id)) << id;
    EXPECT_EQ(feld(vorlage153::Innen).toStdString(), "10.0");
    EXPECT_FALSE(seite.IstGeaendert());

    f.type(vorlage153::Aussen, QStringLiteral("14"));
    ASSERT_EQ(seite.SaveModifiedData(), 1);
    EXPECT_TRUE(messages().records().empty()) << ::testing::PrintToString(meldungsIds());
    EXPECT_EQ(QString::fromStdString(platte(u"Quelle D_(1)", u"RohrAussen")).toFloat(), 14.0f);
    EXPECT_EQ(platte(u"Quelle D_(1)", u"QuellMediumIdx"), "1");
    EXPECT_EQ(platte(u"Quelle D_(1)", u"FSMittel"), "<missing>");
    EXPECT_EQ(platte(u"Quelle D_(1)", u"VolStrom"), "0");
}

// Stored kind 4 is shown as the area collector the evaluation treats it as:
// no pipe diameters and no coating to edit, none checked; it is saved as 4.
// A direct-evaporation heat pump does not fit it.
TEST_F(WQ2PageDokumentTest, StoredKind4IsShownAsTheAreaCollectorAndKeptOnSave)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        int ergebnis;
        std::vector<std::string> meldungen;
    };
    const Fall faelle[] = {
        {"with a direct-evaporation heat pump", u"Direkt Vier", 0, {"3124"}},
        {"with a brine heat pump", u"Vier", 1, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CWQ2Page& seite = zeige(fall.projekt);
        UiDriver f = fahrer();
        EXPECT_EQ(f.text(vorlage153::QuellMedium),
                  QString::fromStdU16String(CKVXString(3601u, nullptr).m_str));
        for (const int id : std::initializer_list<int>{vorlage153::Innen, vorlage153::Aussen,
                                                       vorlage153::Umhuellung, vorlage153::UmhDurchm})
            EXPECT_FALSE(f.isEnabled(id)) << id;
        EXPECT_TRUE(f.isEnabled(vorlage153::Material));
        EXPECT_TRUE(messages().records().empty()) << ::testing::PrintToString(meldungsIds());
        EXPECT_FALSE(seite.IstGeaendert());

        // The material's conductivity, which every ground kind shows.
        f.type(vorlage153::MatLeit, QStringLiteral("0.5"));
        if (!fall.meldungen.empty())
            messages().answer(msg::AnswerOk);
        EXPECT_EQ(seite.SaveModifiedData(), fall.ergebnis);
        erwarteMeldungen(fall.meldungen);
        EXPECT_EQ(QString::fromStdString(platte(u"Quelle V_(1)", u"WärmeleitAbs")).toFloat(),
                  fall.ergebnis ? 0.5f : 0.4f);
        EXPECT_EQ(platte(u"Quelle V_(1)", u"QuellMediumIdx"), "4");
        EXPECT_EQ(seite.IstGeaendert(), fall.ergebnis == 0);
    }
}

// A library project's page shows its values; opening and switching tabs
// writes nothing and leaves the page unchanged; a change is refused on Save
// with the message of the library check and writes nothing: 4295 for the
// library project, 5368 for a library source of the user's project.
TEST_F(WQ2PageDokumentTest, ALibraryPageShowsItsValuesAndRefusesAChange)
{
    struct Fall
    {
        const char* name;
        std::u16string projekt;
        bool erste;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"the library project", kBiboProjekt, true, "4295"},
        {"a library second source of the user's project", u"Mix", false,
         "To jest Dolne źródło ciepła z bazy"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string benutzer = dateiBytes(m_files->userDatabasePath());
        const std::string bibliothek = dateiBytes(m_files->libraryPath());
        CWQ2Page& seite = zeige(fall.projekt, fall.erste);
        EXPECT_NE(eigeneSection().find("(bib)"), std::string::npos);
        EXPECT_EQ(feld(vorlage153::Innen).toStdString(), "26.2");
        EXPECT_EQ(feld(vorlage153::VolStrom).toStdString(), "2.5");
        EXPECT_EQ(seite.control<QComboBox>(vorlage153::Frostschutz)->currentText().toStdString(),
                  "Glikol etylenowy");
        ASSERT_TRUE(m_sheet->setActivePage(&seite));
        EXPECT_FALSE(seite.IstGeaendert());
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);

        fahrer().type(vorlage153::Innen, QStringLiteral("20"));
        messages().answer(msg::AnswerOk);
        EXPECT_EQ(seite.SaveModifiedData(), 0);
        erwarteMeldungen({fall.meldung});
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);
        EXPECT_NEAR(m_doc->GetWQuelle(fall.erste)->get(idRohrInnen).GetFloatVal(), 26.2f, 1e-4);
        EXPECT_EQ(feld(vorlage153::Innen).toStdString(), "20");
        EXPECT_TRUE(seite.IstGeaendert());
    }
}

// A number field the kind shows that cannot be read or lies outside its
// range refuses the save with the standard message; nothing is written and
// the edit stays. A field the kind hides is not checked.
TEST_F(WQ2PageDokumentTest, ANumberFieldOutsideItsRangeRefusesTheSave)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        int feld;
        const char* text;
        QString meldung; // none: the save goes through
    };
    const Fall faelle[] = {
        {"a concentration above 100 %", u"Strom", vorlage153::Konz, "120",
         ui::exchange_text::numberRange(0.0, 100.0)},
        {"a material conductivity below 0.1", u"Strom", vorlage153::MatLeit, "0.05",
         ui::exchange_text::numberRange(0.1, 500.0)},
        {"an inner diameter that is no number", u"Strom", vorlage153::Innen, "abc",
         ui::exchange_text::enterNumber()},
        // Values the data file would not give back as typed.
        {"an inner diameter stored as 0", u"Strom", vorlage153::Innen, "1e-30",
         ui::exchange_text::numberDecimals(0.0, 1000.0, 6)},
        {"an outer diameter beyond any pipe", u"Strom", vorlage153::Aussen, "1e38",
         ui::exchange_text::numberRange(0.0, 1000.0)},
        {"a volume flow stored as 0", u"Strom", vorlage153::VolStrom, "1e-30",
         ui::exchange_text::numberDecimals(0.0, 300.0, 6)},
        {"a volume flow beyond any heat pump", u"Strom", vorlage153::VolStrom, "301",
         ui::exchange_text::numberRange(0.0, 300.0)},
        {"a design point that is no whole number", u"Strom", vorlage153::DimPunkt, "-3.5",
         ui::exchange_text::enterWholeNumber()},
        {"outdoor air: the hidden conductivity of 0 is not checked", u"Luft L", vorlage153::DimPunkt, "-7",
         QString()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CWQ2Page& seite = zeige(fall.projekt);
        const std::string section = eigeneSection();
        const std::u16string s16 = QString::fromStdString(section).toStdU16String();
        const std::string dimVorher = platte(s16, u"DimPunktTemp");
        const std::string innenVorher = platte(s16, u"RohrInnen");
        // A mode with a design point, so that its field is shown.
        fahrer().choose(vorlage153::BetrWeise, 0);
        fahrer().type(fall.feld, QString::fromUtf8(fall.text));
        if (!fall.meldung.isEmpty())
            messages().answer(msg::AnswerOk);
        if (fall.meldung.isEmpty()) {
            EXPECT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
            EXPECT_EQ(platte(s16, u"DimPunktTemp"), fall.text);
            EXPECT_TRUE(messages().records().empty());
            continue;
        }
        EXPECT_EQ(seite.SaveModifiedData(), 0);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text), fall.meldung);
        EXPECT_EQ(platte(s16, u"DimPunktTemp"), dimVorher);
        EXPECT_EQ(platte(s16, u"RohrInnen"), innenVorher);
        EXPECT_EQ(platte(s16, u"BetrWeiseIdx"), "1");
        EXPECT_EQ(feld(fall.feld).toStdString(), fall.text);
        EXPECT_TRUE(seite.IstGeaendert());
    }
}

// The brine follows the concentration and the inner diameter when their
// field is left (or the page saved before), never while typing; leaving a
// field without a change changes nothing.
TEST_F(WQ2PageDokumentTest, TheBrineFollowsWhenItsFieldIsLeft)
{
    struct Fall
    {
        const char* name;
        std::function<void(UiDriver&)> schritte;
        const char* dichte; // the density field afterwards
        bool geaendert;
    };
    const Fall faelle[] = {
        {"leaving the concentration unchanged", [](UiDriver& f) { f.leave(vorlage153::Konz); }, "1051.3",
         false},
        {"typing 40 %", [](UiDriver& f) { f.type(vorlage153::Konz, QStringLiteral("40")); }, "1051.3", true},
        {"typing 40 % and leaving the field",
         [](UiDriver& f) {
             f.type(vorlage153::Konz, QStringLiteral("40"));
             f.leave(vorlage153::Konz);
         },
         "1068.3", true},
        {"typing 30.6 %, the same whole percent, and leaving",
         [](UiDriver& f) {
             f.type(vorlage153::Konz, QStringLiteral("30.6"));
             f.leave(vorlage153::Konz);
         },
         "1051.3", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CWQ2Page& seite = zeige(u"Strom");
        UiDriver f = fahrer();
        fall.schritte(f);
        EXPECT_EQ(feld(vorlage153::Dichte).toStdString(), fall.dichte);
        EXPECT_EQ(seite.IstGeaendert(), fall.geaendert);
        // Nothing of it reaches the source before Save.
        EXPECT_EQ(platte(u"Quelle S_(1)", u"FSMDichte"), "1051.3");
        EXPECT_EQ(platte(u"Quelle S_(1)", u"FSMKonz"), "30");
    }
}

// A concentration typed and saved at once: the saved brine is that of the
// saved concentration.
TEST_F(WQ2PageDokumentTest, ASaveTakesTheBrineOfTheTypedConcentration)
{
    CWQ2Page& seite = zeige(u"Strom");
    fahrer().type(vorlage153::Konz, QStringLiteral("40"));
    fahrer().type(vorlage153::VolStrom, QStringLiteral("6.5"));
    ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
    EXPECT_EQ(platte(u"Quelle S_(1)", u"FSMKonz"), "40");
    EXPECT_NEAR(QString::fromStdString(platte(u"Quelle S_(1)", u"FSMDichte")).toFloat(), 1068.3f, 0.01f);
    EXPECT_EQ(feld(vorlage153::Dichte).toStdString(), "1068.3");
}

// The design test asks the page for what it shows, saved or not.
TEST_F(WQ2PageDokumentTest, TheDesignTestGetsTheTypedValues)
{
    CWQ2Page& seite = zeige(u"Strom");
    UiDriver f = fahrer();
    f.choose(vorlage153::BetrWeise, 2);
    f.type(vorlage153::DimPunkt, QStringLiteral("-3"));
    f.type(vorlage153::Aussen, QStringLiteral("40"));
    EXPECT_EQ(seite.GetSeitenEingabe(idBetrWeiseIdx).GetIntVal(), 2);
    EXPECT_EQ(seite.GetSeitenEingabe(idDimPunktTemp).GetIntVal(), -3);
    EXPECT_FLOAT_EQ(seite.GetSeitenEingabe(idRohrAussen).GetFloatVal(), 40.0f);
    EXPECT_TRUE(messages().records().empty());
    // Asking writes nothing and leaves the page as it was.
    EXPECT_EQ(platte(u"Quelle S_(1)", u"RohrAussen"), "32.0");
    EXPECT_EQ(platte(u"Quelle S_(1)", u"BetrWeiseIdx"), "1");
    EXPECT_TRUE(seite.IstGeaendert());
    // A value the page does not answer is a program error.
    for (const TOrbentaDatenID id : {idRohrInnen, idQuellMediumIdx}) {
        messages().reset();
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(seite.GetSeitenEingabe(id), std::exception) << id;
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3162});
    }
}

// The document's design test runs on the page's typed operating mode, design
// point and outer diameter, unsaved: exactly what it gives for those values
// entered, and not what it gives for the stored ones.
TEST_F(WQ2PageDokumentTest, TheDocumentsDesignTestRunsOnThePagesTypedValues)
{
    CWQ2Page& seite = zeige(u"Strom");
    m_quellenFenster.quelle = m_doc->GetWQuelle(true);
    m_quellenFenster.absorber = &seite;
    CDokumentWQTest(*m_doc).DoAuslegungTestWQ(EDatenSeite::WQ1, EDatenSeite::WQ2);
    UiDriver f = fahrer();
    f.choose(vorlage153::BetrWeise, 2);
    f.type(vorlage153::DimPunkt, QStringLiteral("-3"));
    f.type(vorlage153::Aussen, QStringLiteral("40"));
    CDokumentWQTest(*m_doc).DoAuslegungTestWQ(EDatenSeite::WQ1, EDatenSeite::WQ2);
    // The same values entered without the page.
    m_quellenFenster.absorber = nullptr;
    m_quellenFenster.seitenWerte[{EDatenSeite::WQ2, idBetrWeiseIdx}] = CKVXVariant(2);
    m_quellenFenster.seitenWerte[{EDatenSeite::WQ2, idDimPunktTemp}] = CKVXVariant(-3);
    m_quellenFenster.seitenWerte[{EDatenSeite::WQ2, idRohrAussen}] = CKVXVariant(40.0f);
    CDokumentWQTest(*m_doc).DoAuslegungTestWQ(EDatenSeite::WQ1, EDatenSeite::WQ2);
    ASSERT_EQ(m_anzeigen.wqTests.size(), 3u) << ::testing::PrintToString(meldungsIds());
    EXPECT_TRUE(messages().records().empty()) << ::testing::PrintToString(meldungsIds());

    const CWQTestAnzeige& gespeichert = m_anzeigen.wqTests[0];
    const CWQTestAnzeige& getippt = m_anzeigen.wqTests[1];
    const CWQTestAnzeige& eingegeben = m_anzeigen.wqTests[2];
    EXPECT_EQ(getippt.art, 0);
    EXPECT_NE(getippt.mse, gespeichert.mse);
    EXPECT_EQ(getippt.ausreichend, eingegeben.ausreichend);
    EXPECT_EQ(getippt.mse, eingegeben.mse);
    EXPECT_EQ(getippt.mseGrenze, eingegeben.mseGrenze);
    EXPECT_EQ(getippt.eje, eingegeben.eje);
    EXPECT_EQ(getippt.ejeKorr, eingegeben.ejeKorr);
    // Nothing of it was saved.
    EXPECT_EQ(platte(u"Quelle S_(1)", u"BetrWeiseIdx"), "1");
    EXPECT_EQ(platte(u"Quelle S_(1)", u"RohrAussen"), "32.0");
    EXPECT_TRUE(seite.IstGeaendert());
}

} // namespace

} // namespace WQ2Page_test
