// SPDX-License-Identifier: GPL-3.0-or-later
// The heat source's absorber page over a user database on disk: what it
// shows, that edits stay in the page until Save and then reach the disk in
// one step, that a refused check writes nothing, that the first source's page
// hands the shared values to the second source, and that the second source's
// automatic brine flow follows the document's rule and waits for Save.
#include "pages/WQ2Page.h"

#include "document/testing/dokument_testing.h"
#include "model/Projekt2.h"
#include "model/WQuelle2.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "ui/testing/ui_driver.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::UiDriver;
namespace msg = platform::msg;

constexpr int kFrostschutz = 1116;
constexpr int kKonz = 1117;
constexpr int kInnen = 1110;
constexpr int kAussen = 1111;
constexpr int kMaterial = 1112;
constexpr int kVolStrom = 1312;
constexpr int kBetrWeise = 1073;
constexpr int kDimPunkt = 1181;
constexpr int kZweiterET = 1074;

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

std::vector<unsigned int> meldungsIds()
{
    std::vector<unsigned int> ids;
    for (const auto& record : messages().records())
        ids.push_back(record.textId);
    return ids;
}

class WQ2PageTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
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
    EXPECT_EQ(blatt.feld(kInnen).toStdString(), "26.2");
    EXPECT_EQ(blatt.feld(kAussen).toStdString(), "32.0");
    EXPECT_EQ(blatt.feld(kVolStrom).toStdString(), "2.5");
    EXPECT_EQ(blatt.feld(kKonz).toStdString(), "30.0");
    EXPECT_EQ(blatt.seite.control<QComboBox>(kFrostschutz)->currentText().toStdString(), "Glikol etylenowy");
    EXPECT_EQ(blatt.seite.control<QComboBox>(kMaterial)->currentText().toStdString(), "PE");
    EXPECT_EQ(blatt.seite.control<QComboBox>(kBetrWeise)->count(), 7);
    EXPECT_EQ(blatt.seite.control<QComboBox>(kBetrWeise)->currentIndex(), 1);
    EXPECT_EQ(blatt.seite.control<QComboBox>(kZweiterET)->count(), 5);
    EXPECT_GE(blatt.seite.control<QComboBox>(kFrostschutz)->count(), 2);
    EXPECT_GE(blatt.seite.control<QComboBox>(kMaterial)->count(), 2);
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
        EXPECT_EQ(f.isVisible(kBetrWeise), fall.erste);
        EXPECT_EQ(f.isReadOnly(kVolStrom), !fall.erste);
        EXPECT_EQ(blatt.seite.IstErsteWQuelle(), fall.erste ? 1 : 0);
    }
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
        SetUp();
        Blatt blatt(true, kZweite);
        ASSERT_TRUE(blatt.zeige());
        blatt.fahrer().type(kInnen, QStringLiteral("20.0"));
        fall.schritte(blatt);
        EXPECT_EQ(platte(kErste, u"RohrInnen").substr(0, fall.erwartet.innen.size()), fall.erwartet.innen);
        EXPECT_EQ(QString::number(m_erste.get(idRohrInnen).GetFloatVal()).toStdString(), fall.erwartet.innen);
        EXPECT_EQ(blatt.feld(kInnen).toStdString(), fall.erwartet.feld);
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
        SetUp();
        Blatt blatt(true);
        ASSERT_TRUE(blatt.zeige());
        blatt.fahrer().type(kInnen, QString::fromUtf8(fall.innen));
        blatt.fahrer().type(kAussen, QString::fromUtf8(fall.aussen));
        messages().answer(msg::AnswerOk);
        EXPECT_EQ(blatt.seite.SaveModifiedData(), 0);
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{fall.meldung});
        EXPECT_EQ(platte(kErste, u"RohrInnen"), "26.2");
        EXPECT_NEAR(m_erste.get(idRohrInnen).GetFloatVal(), 26.2f, 1e-4);
        EXPECT_TRUE(blatt.seite.IstGeaendert());
        EXPECT_EQ(blatt.feld(kInnen).toStdString(), fall.innen);
    }
}

// A mono-energetic plant may have its design point at 12 °C at the most.
TEST_F(WQ2PageTest, AMonoEnergeticDesignPointAbove12IsRefused)
{
    Blatt blatt(true);
    ASSERT_TRUE(blatt.zeige());
    blatt.fahrer().choose(kBetrWeise, 0);
    EXPECT_TRUE(blatt.fahrer().isVisible(kDimPunkt));
    blatt.fahrer().type(kDimPunkt, QStringLiteral("13"));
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
    blatt.fahrer().choose(kBetrWeise, 2);
    blatt.fahrer().type(kDimPunkt, QStringLiteral("-3"));
    blatt.fahrer().choose(kZweiterET, 1);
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
    blatt.fahrer().type(kKonz, QStringLiteral("25.7"));
    ASSERT_EQ(blatt.seite.SaveModifiedData(), 1);
    EXPECT_EQ(platte(kErste, u"FSMKonz"), "25");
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
        SetUp();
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
        const float dichte = QString(seite.control<QLineEdit>(1119)->text()).toFloat();
        const float waerme = QString(seite.control<QLineEdit>(1118)->text()).toFloat();
        const float dokument = doc.GetMinVolStromSoleGerundet(false, dichte, waerme);
        const float erwartet = fall.fest.value_or(dokument);
        if (!fall.fest) {
            EXPECT_GT(dokument, 0.15f);
        }
        const QString feld = seite.control<QLineEdit>(kVolStrom)->text();
        EXPECT_NEAR(feld.toFloat(), erwartet, 1e-4);
        // Nothing is written before Save: neither the disk nor the source.
        EXPECT_EQ(platte(zweite, u"VolStrom"), vorher);
        EXPECT_EQ(doc.GetWQuelle(false)->get(idVolStrom).GetFloatVal(), gespeichert);
        EXPECT_TRUE(seite.IstGeaendert());

        UiDriver f(seite.widget());
        f.type(kInnen, QStringLiteral("26.2"));
        f.type(kAussen, QStringLiteral("32"));
        if (seite.control<QComboBox>(kMaterial)->currentIndex() < 0) {
            messages().answer(msg::AnswerNo);
            f.choose(kMaterial, QStringLiteral("PE"));
        }
        if (seite.control<QComboBox>(kFrostschutz)->currentIndex() < 0)
            f.choose(kFrostschutz, QStringLiteral("Etanol"));
        ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
        EXPECT_NEAR(QString::fromStdU16String(m_files->readFromDisk(zweite.m_str, u"VolStrom")).toFloat(),
                    seite.control<QLineEdit>(kVolStrom)->text().toFloat(), 1e-4);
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
    // The second page's automatic flow waits for its own Save.
    const QString strom = andere.control<QLineEdit>(kVolStrom)->text();
    ASSERT_TRUE(andere.IstGeaendert());

    UiDriver f(seite.widget());
    f.choose(kBetrWeise, 0);
    f.type(kDimPunkt, QStringLiteral("5"));
    EXPECT_TRUE(f.isEnabled(kDimPunkt));
    f.choose(kBetrWeise, 1);
    // Teststadt's norm outdoor temperature, -12 °C.
    EXPECT_EQ(seite.control<QLineEdit>(kDimPunkt)->text().toStdString(), "-12");
    EXPECT_FALSE(f.isEnabled(kDimPunkt));
    EXPECT_FALSE(f.isVisible(kDimPunkt));

    f.choose(kBetrWeise, 3);
    f.type(kDimPunkt, QStringLiteral("-7"));
    f.type(kInnen, QStringLiteral("26.2"));
    f.type(kAussen, QStringLiteral("32"));
    if (seite.control<QComboBox>(kMaterial)->currentIndex() < 0) {
        messages().answer(msg::AnswerNo);
        f.choose(kMaterial, QStringLiteral("PE"));
    }
    if (seite.control<QComboBox>(kFrostschutz)->currentIndex() < 0)
        f.choose(kFrostschutz, QStringLiteral("Etanol"));
    ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
    EXPECT_EQ(platte(zweite, u"BetrWeiseIdx"), "3");
    EXPECT_EQ(andere.control<QComboBox>(kBetrWeise)->currentIndex(), 3);
    EXPECT_EQ(andere.control<QLineEdit>(kDimPunkt)->text().toStdString(), "-7");
    // and keeps its own pending flow.
    EXPECT_EQ(andere.control<QLineEdit>(kVolStrom)->text(), strom);
    EXPECT_TRUE(andere.IstGeaendert());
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
    f.type(kInnen, QStringLiteral("26.2"));
    f.type(kAussen, QStringLiteral("32"));
    if (seite.control<QComboBox>(kMaterial)->currentIndex() < 0) {
        messages().answer(msg::AnswerNo);
        f.choose(kMaterial, QStringLiteral("PE"));
    }
    if (seite.control<QComboBox>(kFrostschutz)->currentIndex() < 0)
        f.choose(kFrostschutz, QStringLiteral("Etanol"));
    f.choose(kBetrWeise, 2);
    f.type(kDimPunkt, QStringLiteral("-3"));
    f.choose(kZweiterET, 1);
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
    f.type(kDimPunkt, QStringLiteral("-4"));
    ASSERT_EQ(seite.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
    EXPECT_EQ(aufPlatte()[13].Kosten, 1234u);
    EXPECT_EQ(aufPlatte()[3].Kosten, 999u);
    EXPECT_EQ(platte(erste, u"DimPunktTemp"), "-4");
}

} // namespace
