// SPDX-License-Identifier: GPL-3.0-or-later
// The tariff page on its shipped template over a user database on disk: on
// the master-data sheet without a project, and as the tariff step of the
// dimensioning wizard, where nothing may be written before the wizard ends.
#include "pages/TarifPage.h"

#include "core/Fehler.h"
#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/data_exchange.h"
#include "ui/read_only_look.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_140.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TarifPage_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
namespace msg = platform::msg;

// "Tarif B" is named by no project; "Tarif A" by the project "Voll"; the
// library holds "Taryfa G11_(bib)"; "Tarif §#" has a name that cannot travel
// to a plug-in.
const std::u16string kTarife = u"[Tarife]\n"
                               u"Tarif1=Tarif A\n"
                               u"Tarif2=Tarif B\n"
                               u"[Tarif B]\n"
                               u"Tarif1=1\n"
                               u"Von1=6\n"
                               u"Bis1=22\n"
                               u"Preis1=0.300\n"
                               u"Tarif2=1\n"
                               u"Von2=22\n"
                               u"Bis2=6\n"
                               u"Preis2=0.200\n"
                               u"SperrZ1=2.0\n"
                               u"SperrZ2=1.0\n"
                               u"SZWoEnde=1\n"
                               u"P3wieWP=1\n"
                               u"Preis3=0.400\n"
                               u"P4wieWP=0\n"
                               u"Preis4=0.450\n"
                               u"P5wieWP=1\n"
                               u"Preis5=0.500\n"
                               u"P6wieWP=0\n"
                               u"Preis6=0.250\n"
                               u"[Tarif §#]\n"
                               u"Von1=6\n";
const std::u16string kBibTarif = u"[Taryfa G11_(bib)]\n"
                                 u"Von1=0\n"
                                 u"Bis1=0\n"
                                 u"Tarif2=0\n";

// Each test starts from a user database written from kTarife and a library that ends with
// kBibTarif. The page, its sheet and the project document sit in optionals, so one test can build,
// drop and rebuild them in a loop; TearDown drops them before the base class tears down the files.
class TarifPageTest : public dokument_testing::DokumentTest
{
protected:
    // The order matters. The base SetUp comes first so oeffne has files to write. The
    // application's tariff list is then set, and its three names become the combo box entries in
    // this order. Messages are reset last, so nothing from setup counts as asked.
    void SetUp() override
    {
        DokumentTest::SetUp();
        // Writes the user database from kTarife and appends the library tariff to the shipped
        // library text; the loops below call this again to start each case from the same disk.
        oeffne(dokument_testing::benutzerDaten(kTarife), dokument_testing::kBibliothek + kBibTarif);
        m_anwendung.tarife = {u"Tarif A", u"Tarif B", u"Taryfa G11_(bib)"};
        m_vorlagen.emplace(ShippedTemplates());
        messages().reset();
    }
    // The sheet is reset before the page and the page before the document, because the sheet holds
    // raw pointers to both (AddDatenPage, SetDokument). The check then requires every scripted
    // answer to have been taken by a question.
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        EXPECT_FALSE(messages().hasUnusedAnswers()) << "a scripted answer was not asked for";
        DokumentTest::TearDown();
    }

    // The page on the master-data sheet: no document, no wizard.
    testing_support::UiDriver OeffneStammdaten(const char16_t* tarif)
    {
        // The first argument is 0 here and 1 in OeffneWizard. The empty MonateWahl leaves the page
        // without a months chooser, which hides the months button
        // (WithoutAChooserTheMonthsButtonIsHidden).
        m_seite.emplace(0, CTarifPage::MonateWahl{});
        m_sheet.emplace();
        m_sheet->AddDatenPage(&*m_seite);
        // An empty project string shows the tariff by its name alone; the wizard passes "Voll"
        // instead.
        m_seite->ZeigeKomponente(S(tarif), CKVXString());
        // create builds the widgets, so it must follow AddDatenPage and ZeigeKomponente; the
        // driver returned next reads the page's widget, which lives only as long as m_seite.
        EXPECT_TRUE(m_sheet->create());
        return testing_support::UiDriver(m_seite->widget());
    }

    // The page as the wizard's tariff step of project "Voll".
    testing_support::UiDriver OeffneWizard()
    {
        // Opening "Voll" gives a project whose tariff is "Tarif A"; the reset after it keeps the
        // document's own messages out of the test's counts.
        m_doc.emplace(m_fenster, m_umgebung);
        EXPECT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        messages().reset();
        // Every member is rebuilt here even if OeffneStammdaten ran before, so the page gets the
        // wizard's first argument 1.
        m_seite.emplace(1, CTarifPage::MonateWahl{});
        m_sheet.emplace();
        // Wizard mode is set before create. In this mode the page shows NeuerTarif and no save
        // button, and it collects values in the wizard's collection instead of writing them.
        m_sheet->setWizardMode();
        m_sheet->SetDokument(&*m_doc);
        m_sheet->AddDatenPage(&*m_seite);
        // Passing the project name lets the page know which project's tariff it shows, here "Tarif
        // A" of "Voll".
        m_seite->ZeigeKomponente(S(u"Tarif A"), S(u"Voll"));
        EXPECT_TRUE(m_sheet->create());
        return testing_support::UiDriver(m_seite->widget());
    }

    // The whole user database as text on disk; tests compare it before and after an action to show
    // that nothing at all was written.
    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    // The value of the key in the section as the data file on disk holds it.
    std::u16string AufPlatte(std::u16string_view section, std::u16string_view key) const
    {
        // For a key the file lacks this returns "<missing>", as the months test expects before any
        // save.
        return m_files->readFromDisk(section, key);
    }
    // Reads the provider's cached value rather than the page's copy. A typed edit leaves this
    // unchanged until a save succeeds, so a test can tell page, memory and disk apart.
    static float ImSpeicher(const char16_t* tarif, TOrbentaDatenID id)
    {
        return CKVXdatenProvider::get().getWerte(S(tarif)).get(id).GetFloatVal();
    }
    // The project's tariff as the document's memory holds it.
    std::u16string ProjektTarifImSpeicher() const
    {
        // The project's tariff name in the provider's memory; in the wizard it stays "Tarif A"
        // until the wizard finishes.
        return CKVXdatenProvider::get().getWerte(S(u"Voll")).get(idTarif).GetStringVal().m_str;
    }

    testing_support::ShippedTexts m_texte;
    // Held in an optional so TearDown can drop the templates before the base class tears down.
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CTarifPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    // The fake records each change notice (aenderungen), the requests for new master data
    // (neueStammdaten) and the name it hands back for a new tariff (neuerTarif).
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    // Declared after the fake, so the installer is built after it and destroyed before it; the
    // fake stays installed for the fixture's whole life.
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

// "Tarif B" in kTarife ticks both windows (Tarif1=1, Tarif2=1), sets hours 6 to 22 and 22 to 6,
// and keeps SZWoEnde=1, which shows as OhneWochenende ticked.
TEST_F(TarifPageTest, ShowsTheTariffsValuesAndStartsUnmodified)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    EXPECT_TRUE(fahrer.isChecked(vorlage140::Tag));
    EXPECT_EQ(fahrer.text(vorlage140::Von1), QStringLiteral("6"));
    EXPECT_EQ(fahrer.text(vorlage140::Bis1), QStringLiteral("22"));
    EXPECT_EQ(fahrer.text(vorlage140::Preis1), QStringLiteral("0.300"));
    EXPECT_TRUE(fahrer.isChecked(vorlage140::Nacht));
    EXPECT_EQ(fahrer.text(vorlage140::Von2), QStringLiteral("22"));
    EXPECT_EQ(fahrer.text(vorlage140::Bis2), QStringLiteral("6"));
    EXPECT_EQ(fahrer.text(vorlage140::Preis2), QStringLiteral("0.200"));
    EXPECT_EQ(fahrer.text(vorlage140::SperrZ1), QStringLiteral("2.0"));
    EXPECT_EQ(fahrer.text(vorlage140::SperrZ2), QStringLiteral("1.0"));
    EXPECT_FALSE(fahrer.isChecked(vorlage140::MitWochenende));
    EXPECT_TRUE(fahrer.isChecked(vorlage140::OhneWochenende)) << "weekends without blocking";
    // Each pair is the button expected ticked, then its partner. The order follows Preis3 to
    // Preis6: P3wieWP=1 picks MonoWieWP, P4wieWP=0 WaWaEigener, P5wieWP=1 AbtauenWieWP and
    // P6wieWP=0 PumpenEigener.
    const std::pair<int, int> wahl[] = {{vorlage140::MonoWieWP, vorlage140::MonoEigener},
                                        {vorlage140::WaWaEigener, vorlage140::WaWaWieWP},
                                        {vorlage140::AbtauenWieWP, vorlage140::AbtauenEigener},
                                        {vorlage140::PumpenEigener, vorlage140::PumpenWieWP}};
    for (const auto& [gewaehlt, nicht] : wahl) {
        EXPECT_TRUE(fahrer.isChecked(gewaehlt)) << gewaehlt;
        EXPECT_FALSE(fahrer.isChecked(nicht)) << nicht;
    }
    // Only the own prices are compared: hot water is Preis4 and the pumps Preis6, both shown with
    // the three decimals of the file.
    EXPECT_EQ(fahrer.text(vorlage140::WaWaPreis), QStringLiteral("0.450"));
    EXPECT_EQ(fahrer.text(vorlage140::PumpenPreis), QStringLiteral("0.250"));
    EXPECT_EQ(fahrer.text(vorlage140::Auswahl), QStringLiteral("Tarif B"));
    // The library's tariff shown with a blank for the joint of its name.
    EXPECT_EQ(fahrer.entries(vorlage140::Auswahl),
              (QStringList{QStringLiteral("Tarif A"), QStringLiteral("Tarif B"),
                           QStringLiteral("Taryfa G11 (bib)")}));
    // A freshly shown tariff is unmodified, keeps the OK button off and has asked nothing.
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(fahrer.isEnabled(ui::kIdOk)) << "the save button waits for a change";
    EXPECT_TRUE(meldungsIds().empty());
}

// Every unit label shows the Polish unit. After the application's language code changes, the
// page's notice 50 makes it show another unit, as the check after it shows.
TEST_F(TarifPageTest, ShowsPolishTextsAndTheMarketsPriceUnit)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    EXPECT_EQ(fahrer.text(vorlage140::Tag), QStringLiteral("Dzień"));
    EXPECT_EQ(fahrer.text(vorlage140::Nacht), QStringLiteral("Noc"));
    EXPECT_EQ(fahrer.text(vorlage140::MitWochenende), QStringLiteral("obowiązują także w weekend"));
    for (const int id : {vorlage140::Einheit1, vorlage140::Einheit2, vorlage140::Einheit3,
                         vorlage140::Einheit4, vorlage140::Einheit5, vorlage140::Einheit6})
        EXPECT_EQ(fahrer.text(id), QStringLiteral("gr/kWh")) << id;
    m_anwendung.sprachCode = 3;
    // Only Einheit1 is checked after the notice; the window title is checked last, after the
    // change.
    m_seite->OnSheetHinweis(50);
    EXPECT_EQ(fahrer.text(vorlage140::Einheit1), QStringLiteral("ct/kWh"))
        << "another market's unit after the options changed";
    EXPECT_EQ(m_seite->widget()->windowTitle(), QStringLiteral("Taryfy i czasy blokady"));
}

TEST_F(TarifPageTest, EnabledStatesFollowTheTicksAndTheOptionGroups)
{
    // The months button and NeuerTarif are hidden on the master-data sheet without a chooser.
    // Switching Mono to its own price enables its field, and unticking the night greys only the
    // night's hour and price fields.
    auto fahrer = OeffneStammdaten(u"Tarif B");
    EXPECT_FALSE(fahrer.isVisible(vorlage140::Monate)) << "the months of the day tariff are not edited here";
    EXPECT_FALSE(fahrer.isVisible(vorlage140::NeuerTarif)) << "a new tariff only in the wizard";
    EXPECT_FALSE(fahrer.isEnabled(vorlage140::MonoPreis))
        << "monoenergetic operation at the heat pump's price";
    EXPECT_TRUE(fahrer.isEnabled(vorlage140::WaWaPreis)) << "own price of hot-water reheating";
    // A click on an option button counts as an edit: the page becomes modified without any typing.
    fahrer.click(vorlage140::MonoEigener);
    EXPECT_TRUE(fahrer.isEnabled(vorlage140::MonoPreis));
    EXPECT_TRUE(m_seite->IstGeaendert());
    fahrer.click(vorlage140::Nacht);
    EXPECT_FALSE(fahrer.isChecked(vorlage140::Nacht));
    for (const int id : {vorlage140::Von2, vorlage140::Bis2, vorlage140::Preis2})
        EXPECT_FALSE(fahrer.isEnabled(id)) << id;
    for (const int id : {vorlage140::Von1, vorlage140::Bis1, vorlage140::Preis1})
        EXPECT_TRUE(fahrer.isEnabled(id)) << id;
    EXPECT_TRUE(meldungsIds().empty());
}

// With only the day ticked, unticking it too raises message 3249 and ticks both windows again, so
// the night fields come back into use.
TEST_F(TarifPageTest, UntickingTheOnlyTariffTicksBothAgain)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    fahrer.click(vorlage140::Nacht);
    // The answer is queued before the click that asks for it; the scripted service hands queued
    // answers out in order.
    messages().answer(msg::AnswerOk);
    fahrer.click(vorlage140::Tag);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3249});
    EXPECT_TRUE(fahrer.isChecked(vorlage140::Tag));
    EXPECT_TRUE(fahrer.isChecked(vorlage140::Nacht));
    EXPECT_TRUE(fahrer.isEnabled(vorlage140::Von2)) << "the night window is in use again";
}

TEST_F(TarifPageTest, TheUpDownControlsStepTheHours)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    // The scroll bar next to Von1 steps its hour. ASSERT stops the test if the control is missing,
    // since the steps below dereference it.
    auto* regler = fahrer.control<QScrollBar>(vorlage140::Von1Regler);
    ASSERT_NE(regler, nullptr);
    // The sub step raises the hour, 6 to 7, and at 23 the sub step and at 0 the add step leave the
    // hour where it is.
    regler->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(fahrer.text(vorlage140::Von1), QStringLiteral("7")) << "the upper arrow raises the hour";
    EXPECT_TRUE(m_seite->IstGeaendert());
    // The hour is typed back to the limit before each step, so the step tests the clamp and not
    // the previous step.
    fahrer.type(vorlage140::Von1, QStringLiteral("23"));
    regler->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(fahrer.text(vorlage140::Von1), QStringLiteral("23")) << "23 is the last hour";
    fahrer.type(vorlage140::Von1, QStringLiteral("0"));
    regler->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(fahrer.text(vorlage140::Von1), QStringLiteral("0")) << "0 is the first hour";
}

// Edits stay in the page until OK. On OK the page saves without a question, and prices reach disk
// with six decimals: 0.355 becomes "0.355000" and MonoPreis becomes Preis3 with P3wieWP 0.
TEST_F(TarifPageTest, TypingChangesOnlyThePageUntilSave)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.355"));
    fahrer.click(vorlage140::MonoEigener);
    fahrer.type(vorlage140::MonoPreis, QStringLiteral("0.412"));
    EXPECT_TRUE(fahrer.isEnabled(ui::kIdOk));
    EXPECT_FLOAT_EQ(ImSpeicher(u"Tarif B", idPreis1), 0.3f) << "the cached value waits for Save";
    EXPECT_EQ(AufPlatte(), vorher);

    fahrer.click(ui::kIdOk);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << "saved without a question";
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(fahrer.isEnabled(ui::kIdOk));
    EXPECT_FLOAT_EQ(ImSpeicher(u"Tarif B", idPreis1), 0.355f);
    EXPECT_EQ(AufPlatte(u"Tarif B", u"Preis1"), u"0.355000");
    EXPECT_EQ(AufPlatte(u"Tarif B", u"P3wieWP"), u"0");
    EXPECT_EQ(AufPlatte(u"Tarif B", u"Preis3"), u"0.412000");
    // A save sends one change notice through the page environment, of kind 2 and carrying the
    // tariff's name.
    ASSERT_EQ(m_seitenUmgebung.aenderungen.size(), 1u) << "every open project hears of the tariff";
    EXPECT_EQ(m_seitenUmgebung.aenderungen[0].art, 2u);
    EXPECT_EQ(m_seitenUmgebung.aenderungen[0].name, u"Tarif B");
}

// CancelModifiedData(true) asks 3232. No returns 1, drops the typed 0.999 and shows the stored
// 0.300 again, and both the provider and the disk keep their values.
TEST_F(TarifPageTest, NoToTheQuestionLeavesMemoryAndDiskAsBefore)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.999"));
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3232});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(ImSpeicher(u"Tarif B", idPreis1), 0.3f);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(fahrer.text(vorlage140::Preis1), QStringLiteral("0.300"));
}

// The checks of the save in their order; a refusal writes nothing and keeps
// the page modified.
struct PruefFall
{
    // Shown by SCOPED_TRACE, so a failing row names itself.
    const char* name;
    std::vector<int> klicks; // check boxes clicked first
    // The field ids and texts typed, after the clicks and in this order.
    std::vector<std::pair<int, QString>> felder;
    std::vector<int> antworten; // to the questions, in order
    // The message ids expected, in the order the save raises them.
    std::vector<unsigned int> meldungen;
    // Whether SaveModifiedData returns 1, the page ends unmodified and the disk text differs;
    // otherwise it returns 0, the page stays modified and the disk is unchanged.
    bool gespeichert;
};

TEST_F(TarifPageTest, TheSavesChecksRefuseAndWriteNothing)
{
    const int nein = msg::AnswerNo;
    const int ja = msg::AnswerYes;
    const int ok = msg::AnswerOk;
    const PruefFall faelle[] = {
        {"day 6-22 and night 22-6 save without a question", {}, {{vorlage140::Preis1, "0.31"}}, {}, {}, true},
        {"a night of 7 h asks 3245, No refuses",
         {},
         {{vorlage140::Bis1, "23"}, {vorlage140::Von2, "23"}},
         {nein},
         {3245},
         false},
        {"a night of 7 h asks 3245, Yes saves",
         {},
         {{vorlage140::Bis1, "23"}, {vorlage140::Von2, "23"}},
         {ja},
         {3245},
         true},
        {"a night 21-6 (9 h) leaves a gap: 3246", {}, {{vorlage140::Von2, "21"}}, {ok}, {3246}, false},
        {"day alone 6-22 does not cover the day: 3246", {vorlage140::Nacht}, {}, {ok}, {3246}, false},
        {"day alone 0-0 is the whole day",
         {vorlage140::Nacht},
         {{vorlage140::Von1, "0"}, {vorlage140::Bis1, "0"}},
         {},
         {},
         true},
        {"blocking 3.5 and 3.0 ask 3243, No refuses",
         {},
         {{vorlage140::SperrZ1, "3.5"}, {vorlage140::SperrZ2, "3.0"}},
         {nein},
         {3243},
         false},
        {"blocking 3.0 and 3.0 ask nothing",
         {},
         {{vorlage140::SperrZ1, "3.0"}, {vorlage140::SperrZ2, "3.0"}},
         {},
         {},
         true},
        {"the window question comes before the coverage",
         {},
         {{vorlage140::Von1, "6"}, {vorlage140::Bis1, "10"}},
         {ja, ok},
         {3244, 3246},
         false},
    };
    // Each row reopens the files, so a row that saved does not leak into the next. At the end of a
    // row the sheet is reset before the page, since the sheet still points at the page.
    for (const PruefFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffne(dokument_testing::benutzerDaten(kTarife), dokument_testing::kBibliothek + kBibTarif);
        auto fahrer = OeffneStammdaten(u"Tarif B");
        // Reset after opening, so only the save's messages are compared against the row.
        messages().reset();
        const std::u16string vorher = AufPlatte();
        for (const int id : fall.klicks)
            fahrer.click(id);
        for (const auto& [id, text] : fall.felder)
            fahrer.type(id, text);
        // All answers are queued before the save and taken in the order of its questions; an
        // answer left over fails TearDown.
        for (const int antwort : fall.antworten)
            messages().answer(antwort);
        // SaveModifiedData reports 1 for a save and 0 for a refusal.
        EXPECT_EQ(m_seite->SaveModifiedData(), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        EXPECT_EQ(m_seite->IstGeaendert(), !fall.gespeichert);
        if (fall.gespeichert)
            EXPECT_NE(AufPlatte(), vorher);
        else
            EXPECT_EQ(AufPlatte(), vorher);
        m_sheet.reset();
        m_seite.reset();
    }
}

// Each row types one value outside its field's range: a blocking time of 10.5, hour 24, hour -1,
// or a text that is no number. The save shows exactly one message, answered OK, and writes
// nothing.
TEST_F(TarifPageTest, HoursAndBlockingTimesOutOfRangeAreRefused)
{
    const std::pair<int, QString> faelle[] = {{vorlage140::SperrZ1, "10.5"},
                                              {vorlage140::Von1, "24"},
                                              {vorlage140::Bis2, "-1"},
                                              {vorlage140::SperrZ2, "x"}};
    for (const auto& [id, text] : faelle) {
        SCOPED_TRACE(text.toStdString());
        oeffne(dokument_testing::benutzerDaten(kTarife), dokument_testing::kBibliothek + kBibTarif);
        auto fahrer = OeffneStammdaten(u"Tarif B");
        messages().reset();
        const std::u16string vorher = AufPlatte();
        fahrer.type(id, text);
        messages().answer(msg::AnswerOk);
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        EXPECT_EQ(messages().records().size(), 1u) << "the field's range message";
        EXPECT_TRUE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        m_sheet.reset();
        m_seite.reset();
    }
}

// Every price of the tariff takes the range of the options' running-cost
// prices, 0 to 10000 hundredths a kWh: a price outside it is refused with the
// range message, the field selected, the page still modified, and nothing is
// written.
TEST_F(TarifPageTest, APriceOutsideTheOptionsPriceRangeIsRefused)
{
    // The expected text comes from the same exchange helper the page uses, with the limits 0 and
    // 10000; the next line pins its Polish wording.
    const QString bereich = ui::exchange_text::numberRange(0.0, 10000.0);
    EXPECT_EQ(bereich, QStringLiteral("Wprowadź liczbę z zakresu od 0 do 10000."));
    // Each row may first click an own-price button, then types one price outside 0 to 10000.
    const struct
    {
        const char* name;
        int eigener; // the own-price button clicked first; 0: none
        int feld;
        QString eingabe;
    } faelle[] = {
        {"day price -50", 0, vorlage140::Preis1, QStringLiteral("-50")},
        {"night price -50", 0, vorlage140::Preis2, QStringLiteral("-50")},
        {"monoenergetic price -50", vorlage140::MonoEigener, vorlage140::MonoPreis, QStringLiteral("-50")},
        {"hot-water price -50", 0, vorlage140::WaWaPreis, QStringLiteral("-50")},
        {"defrosting price -50", vorlage140::AbtauenEigener, vorlage140::AbtauenPreis, QStringLiteral("-50")},
        {"pump price -50", 0, vorlage140::PumpenPreis, QStringLiteral("-50")},
        {"day price a thousandth below 0", 0, vorlage140::Preis1, QStringLiteral("-0.001")},
        {"day price above 10000", 0, vorlage140::Preis1, QStringLiteral("10000.5")},
        {"night price huge", 0, vorlage140::Preis2, QStringLiteral("1e38")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne(dokument_testing::benutzerDaten(kTarife), dokument_testing::kBibliothek + kBibTarif);
        auto fahrer = OeffneStammdaten(u"Tarif B");
        messages().reset();
        const std::u16string vorher = AufPlatte();
        // Mono and defrosting start greyed in "Tarif B" because they take the heat pump's price,
        // so their own button must be clicked before their field can be typed.
        if (f.eigener != 0)
            fahrer.click(f.eigener);
        fahrer.type(f.feld, f.eingabe);
        messages().answer(msg::AnswerOk);
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(QString::fromStdU16String(messages().records().front().text), bereich);
        EXPECT_TRUE(fahrer.hasFocus(f.feld)) << "the refused field has the focus";
        // Focus alone is not enough: the whole refused text must be selected, so typing replaces
        // it.
        EXPECT_EQ(fahrer.control<QLineEdit>(f.feld)->selectedText(), f.eingabe) << "and its text is selected";
        EXPECT_TRUE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        // The day price in memory stays 0.3 whatever field was refused, showing that no part of
        // the save reached the provider.
        EXPECT_FLOAT_EQ(ImSpeicher(u"Tarif B", idPreis1), 0.3f);
        m_sheet.reset();
        m_seite.reset();
    }
}

// The limits are inclusive: 0, 10000 and 0.001 save with no message. Each is written with six
// decimals under the key of its field: day Preis1, night Preis2, defrosting Preis5, pumps Preis6.
TEST_F(TarifPageTest, ThePriceRangesLimitsAreStoredAsTyped)
{
    const struct
    {
        const char* name;
        int eigener;
        int feld;
        QString eingabe;
        const char16_t* key;
        std::u16string gespeichert;
    } faelle[] = {
        {"day price 0", 0, vorlage140::Preis1, QStringLiteral("0"), u"Preis1", u"0.000000"},
        {"night price 10000", 0, vorlage140::Preis2, QStringLiteral("10000"), u"Preis2", u"10000.000000"},
        {"defrosting price 10000", vorlage140::AbtauenEigener, vorlage140::AbtauenPreis,
         QStringLiteral("10000"), u"Preis5", u"10000.000000"},
        {"pump price 0.001", 0, vorlage140::PumpenPreis, QStringLiteral("0.001"), u"Preis6", u"0.001000"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne(dokument_testing::benutzerDaten(kTarife), dokument_testing::kBibliothek + kBibTarif);
        auto fahrer = OeffneStammdaten(u"Tarif B");
        messages().reset();
        if (f.eigener != 0)
            fahrer.click(f.eigener);
        fahrer.type(f.feld, f.eingabe);
        EXPECT_EQ(m_seite->SaveModifiedData(), 1);
        // No question at all, since "Tarif B" is named by no project.
        EXPECT_TRUE(messages().records().empty());
        EXPECT_EQ(AufPlatte(u"Tarif B", f.key), f.gespeichert);
        m_sheet.reset();
        m_seite.reset();
    }
}

// A price the page greys out (the heat pump's price chosen for the heating
// rod, the night window not ticked) cannot be typed: one stored outside the
// range by an earlier version stays as it is and does not stop the save of
// another change.
TEST_F(TarifPageTest, AGreyedPriceOutsideTheRangeIsCarriedThrough)
{
    std::u16string tarife = kTarife;
    // "Preis3=0.400" and "Preis3=-50.0" both have 12 characters, so the replaced length fits and
    // the rest of the text stays in place.
    tarife.replace(tarife.find(u"Preis3=0.400"), 12, u"Preis3=-50.0");
    oeffne(dokument_testing::benutzerDaten(tarife), dokument_testing::kBibliothek + kBibTarif);
    auto fahrer = OeffneStammdaten(u"Tarif B");
    ASSERT_FALSE(fahrer.isEnabled(vorlage140::MonoPreis));
    messages().reset();
    // Unticking the night greys Preis2. Bis1 of 6 then makes the day 6 to 6, which saves without a
    // question, as the 0-to-0 row above does.
    fahrer.click(vorlage140::Nacht);
    ASSERT_FALSE(fahrer.isEnabled(vorlage140::Preis2));
    fahrer.type(vorlage140::Bis1, QStringLiteral("6"));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
    // The stored text is compared as written, "-50.0" and not "-50.000000", so the greyed price
    // was not rewritten. The unticked night is written as Tarif2 0.
    EXPECT_EQ(AufPlatte(u"Tarif B", u"Preis3"), u"-50.0") << "left as stored";
    EXPECT_EQ(AufPlatte(u"Tarif B", u"Tarif2"), u"0");
}

// As the tariff step of the wizard the page refuses such a price the same
// way, and the wizard's collection takes nothing.
TEST_F(TarifPageTest, InTheWizardAPriceOutsideTheRangeIsRefusedToo)
{
    // The page in the wizard shows "Tarif A", which project "Voll" uses, so a save asks 3818
    // before any range check.
    auto fahrer = OeffneWizard();
    messages().reset();
    const std::u16string vorher = AufPlatte();
    // Read before typing, so the check at the end compares against the value the wizard started
    // with.
    const float preisVorher = ImSpeicher(u"Tarif A", idPreis1);
    fahrer.type(vorlage140::Preis1, QStringLiteral("-50"));
    // The project's tariff: first the question whether to change a tariff
    // that projects use.
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    // Two records in order: the question as an id, then the range message compared by its text.
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3818u);
    EXPECT_EQ(QString::fromStdU16String(messages().records()[1].text),
              ui::exchange_text::numberRange(0.0, 10000.0));
    EXPECT_TRUE(fahrer.hasFocus(vorlage140::Preis1));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(ImSpeicher(u"Tarif A", idPreis1), preisVorher);
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(TarifPageTest, ATariffThatProjectsUseAsksFirst)
{
    // "Tarif A" is named by project "Voll", so each save asks 3818 again. No returns 0 and keeps
    // the edit; the second save takes the queued Yes and writes "0.500000".
    auto fahrer = OeffneStammdaten(u"Tarif A");
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.5"));
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3818});
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(), vorher);

    messages().answer(msg::AnswerYes);
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(AufPlatte(u"Tarif A", u"Preis1"), u"0.500000");
}

TEST_F(TarifPageTest, ALibraryTariffIsShownAndCannotBeChanged)
{
    // The library tariff shows its night unticked and its own Mono price. Every click is refused
    // with 4328, which takes one OK each, and the buttons go back to their stored state without
    // making the page modified.
    auto fahrer = OeffneStammdaten(u"Taryfa G11_(bib)");
    const std::u16string vorher = AufPlatte();
    EXPECT_FALSE(fahrer.isChecked(vorlage140::Nacht));
    EXPECT_TRUE(fahrer.isChecked(vorlage140::MonoEigener)) << "the library tariff's own price";
    messages().answer(msg::AnswerOk);
    fahrer.click(vorlage140::MonoWieWP);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4328});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_TRUE(fahrer.isChecked(vorlage140::MonoEigener)) << "the choice is shown as stored";
    EXPECT_FALSE(fahrer.isChecked(vorlage140::MonoWieWP));
    messages().answer(msg::AnswerOk);
    fahrer.click(vorlage140::Tag);
    EXPECT_TRUE(fahrer.isChecked(vorlage140::Tag)) << "the tick is shown as stored";
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(), vorher);
}

// A library tariff looks as read-only as it is: its edits take no typing and
// show the window's background, its hour controls stand still; a tariff of
// the user's own is writable. The refusal of a click keeps the page in front:
// its message box belongs to the page.
TEST_F(TarifPageTest, ALibraryTariffLooksReadOnly)
{
    // The twelve price, hour and blocking edits of the template, checked first on the library
    // tariff and then on "Tarif B".
    const int edits[] = {vorlage140::Von1,      vorlage140::Von2,      vorlage140::Bis1,
                         vorlage140::Preis1,    vorlage140::Bis2,      vorlage140::Preis2,
                         vorlage140::SperrZ1,   vorlage140::SperrZ2,   vorlage140::AbtauenPreis,
                         vorlage140::MonoPreis, vorlage140::WaWaPreis, vorlage140::PumpenPreis};
    {
        // The block ends the driver's life before the sheet and page it drives are reset below.
        auto fahrer = OeffneStammdaten(u"Taryfa G11_(bib)");
        for (const int id : edits) {
            SCOPED_TRACE(id);
            auto* feld = fahrer.control<QLineEdit>(id);
            ASSERT_NE(feld, nullptr);
            EXPECT_TRUE(feld->isReadOnly());
            EXPECT_TRUE(ui::showsReadOnlyLook(feld));
            EXPECT_EQ(feld->palette().color(QPalette::Base), feld->palette().color(QPalette::Window));
            // The grabbed pixel near the right edge, halfway down, shows that the painted
            // background, not only the palette, is the window colour.
            const QImage bild = feld->grab().toImage();
            EXPECT_EQ(QColor(bild.pixel(bild.width() - 4, bild.height() / 2)),
                      feld->palette().color(QPalette::Window));
        }
        for (const int regler :
             {vorlage140::Von1Regler, vorlage140::Bis1Regler, vorlage140::Von2Regler, vorlage140::Bis2Regler})
            EXPECT_FALSE(fahrer.control(regler)->isEnabled()) << regler;
        // One refused click is enough to read the record's parent flag.
        messages().answer(msg::AnswerOk);
        fahrer.click(vorlage140::MonoWieWP);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_TRUE(messages().records()[0].hasParent) << "the message belongs to the page";
    }
    // Sheet before page, as in TearDown, before the writable tariff is opened on fresh objects.
    m_sheet.reset();
    m_seite.reset();
    auto fahrer = OeffneStammdaten(u"Tarif B");
    for (const int id : edits) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(fahrer.control<QLineEdit>(id)->isReadOnly());
        EXPECT_FALSE(ui::showsReadOnlyLook(fahrer.control(id)));
    }
    EXPECT_TRUE(fahrer.control(vorlage140::Von1Regler)->isEnabled()) << "the day tariff is ticked";
}

TEST_F(TarifPageTest, SavingALibraryTariffDropsTheChangesAndSucceeds)
{
    auto fahrer = OeffneStammdaten(u"Taryfa G11_(bib)");
    const std::u16string vorher = AufPlatte();
    // A change that reached the page's copies without its handlers.
    m_seite->m_SeitenWerte.Wert(S(u"Taryfa G11_(bib)"), idPreis1) = 0.77f;
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4328});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(fahrer.text(vorlage140::Preis1), QStringLiteral("11.000")) << "the stored value is shown again";
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(TarifPageTest, ANameThatCannotReachAPluginIsRefusedBeforeTheSave)
{
    // Added to the application's list like the three names set in SetUp, so the page can show this
    // tariff.
    m_anwendung.tarife.push_back(u"Tarif §#");
    auto fahrer = OeffneStammdaten(u"Tarif §#");
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.1"));
    messages().answer(msg::AnswerOk);
    // The refusal comes before anything is written: one message, quoting the name in „ ”, and the
    // page stays modified.
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_NE(messages().records()[0].text.find(u"„Tarif §#”"), std::u16string::npos)
        << "the host's message names the tariff";
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(), vorher);
}

// Choosing another tariff over edits asks 3232. Cancel keeps both the old tariff and the typed
// 0.333. No drops the edit and loads "Tarif A", which starts at hour 5, while the provider keeps
// 0.3 for "Tarif B".
TEST_F(TarifPageTest, ChoosingAnotherTariffAsksForTheOldOnesChanges)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.333"));
    messages().answer(msg::AnswerCancel);
    fahrer.choose(vorlage140::Auswahl, QStringLiteral("Tarif A"));
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3232});
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif B") << "Cancel keeps the old tariff";
    EXPECT_EQ(fahrer.text(vorlage140::Auswahl), QStringLiteral("Tarif B"));
    EXPECT_EQ(fahrer.text(vorlage140::Preis1), QStringLiteral("0.333")) << "and its edits";

    messages().answer(msg::AnswerNo);
    fahrer.choose(vorlage140::Auswahl, QStringLiteral("Tarif A"));
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif A");
    EXPECT_EQ(fahrer.text(vorlage140::Von1), QStringLiteral("5"));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(ImSpeicher(u"Tarif B", idPreis1), 0.3f) << "No dropped the edit";
}

// Adding a name twice leaves one entry. Deleting the shown tariff shows the first remaining entry.
// An empty name raises 3105, answered OK, and then throws.
TEST_F(TarifPageTest, TheMasterDataSheetAddsAndDeletesNames)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    m_seite->AddTarif(S(u"Tarif Nowy"));
    m_seite->AddTarif(S(u"Tarif Nowy"));
    EXPECT_EQ(fahrer.entries(vorlage140::Auswahl).count(QStringLiteral("Tarif Nowy")), 1);
    m_seite->DeleteTarif(S(u"Tarif B"));
    EXPECT_FALSE(fahrer.entries(vorlage140::Auswahl).contains(QStringLiteral("Tarif B")));
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif A") << "the first entry is shown";
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(m_seite->AddTarif(CKVXString()), std::exception);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3105});
}

// The application whose active project is the document of the test.
class ProjektAnwendung : public dokument_testing::DokumentAnwendung
{
public:
    // Hands back the test's document while one is set, otherwise whatever the base application
    // returns.
    IProjektDokument& GetAktuellesDokument(bool silent) override
    {
        if (aktiv)
            return *aktiv;
        return DokumentAnwendung::GetAktuellesDokument(silent);
    }
    // Not owned; the test sets and clears it.
    COrbentaDoc* aktiv = nullptr;
};

TEST_F(TarifPageTest, WithoutSelectionThePageFollowsTheOpenProject)
{
    ProjektAnwendung anwendung;
    anwendung.tarife = m_anwendung.tarife;
    // Installs the local application for the test body only. Declared after it, the installer is
    // destroyed first.
    CSetzeAnwendung installiert(&anwendung);
    m_doc.emplace(m_fenster, m_umgebung);
    ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
    messages().reset();
    auto fahrer = OeffneStammdaten(u"Tarif B");

    // With m_bAuswahl 1 an activation keeps the shown tariff and leaves the combo box on, even
    // with a project active.
    m_seite->m_bAuswahl = 1;
    anwendung.aktiv = &*m_doc;
    EXPECT_TRUE(m_seite->onSetActive());
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif B") << "with selection the page keeps its tariff";
    EXPECT_TRUE(fahrer.isEnabled(vorlage140::Auswahl));

    // With m_bAuswahl 0 an activation turns to the project's tariff, but not while the page is
    // modified. Only after the edit is dropped with No does it show "Tarif A" (hour 5) and switch
    // the combo box off.
    m_seite->m_bAuswahl = 0;
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.301"));
    EXPECT_TRUE(m_seite->onSetActive());
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif B") << "an activation never refills over edits";
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);

    EXPECT_TRUE(m_seite->onSetActive());
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif A") << "the project's tariff";
    EXPECT_EQ(fahrer.text(vorlage140::Von1), QStringLiteral("5"));
    EXPECT_FALSE(fahrer.isEnabled(vorlage140::Auswahl)) << "without selection the combo box is off";

    // With no active document and selection allowed again, the combo box is back on.
    anwendung.aktiv = nullptr;
    m_seite->m_bAuswahl = 1;
    EXPECT_TRUE(m_seite->onSetActive());
    EXPECT_TRUE(fahrer.isEnabled(vorlage140::Auswahl));
}

// The months of the day tariff come from the application's chooser: without
// one the button is hidden; the chosen months are an edit of the page that
// only Save writes, and a chooser left without a change changes nothing.
TEST_F(TarifPageTest, TheMonthsButtonTakesTheChosenMonthsIntoThePageUntilSave)
{
    using Monate = std::array<float, 12>;
    // The day tariff only in January to March; 1 marks a month as inside it.
    const Monate bisMaerz = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Monate alle;
    alle.fill(1.0f);
    const struct
    {
        const char* name;
        bool ok;
        Monate gewaehlt;
        int antwort; // to the unsaved-changes question; 0: saved with the button
        bool geaendert;
        std::u16string aufPlatte;
    } rows[] = {
        {"chosen, then No", true, bisMaerz, msg::AnswerNo, true, u"<missing>"},
        {"chooser cancelled", false, bisMaerz, -1, false, u"<missing>"},
        {"chooser left as it was", true, alle, -1, false, u"<missing>"},
        // Last: it writes the disk that the rows before read.
        {"chosen and saved", true, bisMaerz, 0, true, u"1#1#1#0#0#0#0#0#0#0#0#0#"},
    };
    // Each row builds its own page with a chooser that records the months it was shown and, when
    // it reports ok, hands back the row's months.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_sheet.reset();
        m_seite.reset();
        messages().reset();
        std::vector<Monate> gezeigt;
        // The lambda captures the row and gezeigt by reference; both outlive the page, which is
        // reset at the start of the next row or in TearDown.
        m_seite.emplace(0, [&](Monate& monate, QWidget*) {
            gezeigt.push_back(monate);
            if (row.ok)
                monate = row.gewaehlt;
            return row.ok;
        });
        m_sheet.emplace();
        m_sheet->AddDatenPage(&*m_seite);
        m_seite->ZeigeKomponente(S(u"Tarif B"), CKVXString());
        ASSERT_TRUE(m_sheet->create());
        testing_support::UiDriver fahrer(m_seite->widget());
        ASSERT_TRUE(fahrer.isVisible(vorlage140::Monate));
        fahrer.click(vorlage140::Monate);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0], alle) << "a tariff without stored months has the day tariff all year";
        // Choosing the same twelve months as shown, or cancelling the chooser, leaves the page
        // unmodified.
        EXPECT_EQ(m_seite->IstGeaendert(), row.geaendert);
        EXPECT_EQ(AufPlatte(u"Tarif B", u"Tarif1Monate"), u"<missing>") << "nothing before Save";
        // 0 saves with the OK button, a positive answer drops the edit through the question, and
        // -1 does neither, since nothing changed.
        if (row.antwort == 0) {
            fahrer.click(ui::kIdOk);
        } else if (row.antwort > 0) {
            messages().answer(row.antwort);
            EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
        }
        EXPECT_FALSE(m_seite->IstGeaendert());
        // Saved months are written as each month's value followed by "#"; the rows that did not
        // save still read "<missing>".
        EXPECT_EQ(AufPlatte(u"Tarif B", u"Tarif1Monate"), row.aufPlatte);
    }
}

TEST_F(TarifPageTest, WithoutAChooserTheMonthsButtonIsHidden)
{
    auto fahrer = OeffneStammdaten(u"Tarif B");
    EXPECT_FALSE(fahrer.isVisible(vorlage140::Monate));
}

// For a library tariff the months button is refused with 4328 before the chooser is called, and
// the page stays unmodified.
TEST_F(TarifPageTest, TheMonthsOfALibraryTariffCannotBeChosen)
{
    bool gefragt = false;
    m_seite.emplace(0, [&](std::array<float, 12>&, QWidget*) {
        gefragt = true;
        return true;
    });
    m_sheet.emplace();
    m_sheet->AddDatenPage(&*m_seite);
    m_seite->ZeigeKomponente(S(u"Taryfa G11_(bib)"), CKVXString());
    ASSERT_TRUE(m_sheet->create());
    testing_support::UiDriver fahrer(m_seite->widget());
    messages().answer(msg::AnswerOk);
    fahrer.click(vorlage140::Monate);
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4328});
    EXPECT_FALSE(m_seite->IstGeaendert());
}

TEST_F(TarifPageTest, HelpOpensItsTopic)
{
    // Created before the page so it records the topic the page opens; its life ends with the test.
    const testing_support::RecordingHelp hilfe;
    OeffneStammdaten(u"Tarif B");
    m_seite->OnHelpInfo();
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"datentrf"});
}

// ---------------------------------------------------------------- wizard

TEST_F(TarifPageTest, InTheWizardChoosingATariffWritesNothing)
{
    // In the wizard, choosing "Tarif B" shows its values (hour 6) and asks nothing. The disk and
    // the project's memory keep "Tarif A", and the choice waits in the wizard's collection under
    // the project "Voll" and idTarif.
    auto fahrer = OeffneWizard();
    EXPECT_TRUE(fahrer.isVisible(vorlage140::NeuerTarif)) << "a new tariff in the wizard";
    EXPECT_FALSE(fahrer.isVisible(ui::kIdOk)) << "no save button in the wizard";
    const std::u16string vorher = AufPlatte();
    fahrer.choose(vorlage140::Auswahl, QStringLiteral("Tarif B"));
    EXPECT_TRUE(meldungsIds().empty());
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif B");
    EXPECT_EQ(fahrer.text(vorlage140::Von1), QStringLiteral("6"));
    EXPECT_EQ(AufPlatte(), vorher) << "nothing is written before the wizard finishes";
    EXPECT_EQ(ProjektTarifImSpeicher(), u"Tarif A") << "the project's memory is as before";
    const CKVXwert* vorgemerkt = m_sheet->GetWizardWerte().FindeWert(S(u"Voll"), idTarif);
    ASSERT_NE(vorgemerkt, nullptr) << "the project's new tariff waits in the wizard's collection";
    EXPECT_EQ(vorgemerkt->GetStringVal().m_str, u"Tarif B");
}

TEST_F(TarifPageTest, CancellingTheWizardLeavesDiskAndMemoryAsBefore)
{
    // In the wizard, SaveModifiedData returns 1 without writing. Cancel then empties the
    // collection and leaves the disk, the project's tariff and the price in memory as they were.
    auto fahrer = OeffneWizard();
    const std::u16string vorher = AufPlatte();
    fahrer.choose(vorlage140::Auswahl, QStringLiteral("Tarif B"));
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.123"));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(AufPlatte(), vorher);
    m_sheet->pressCancel();
    EXPECT_TRUE(m_sheet->GetWizardWerte().IstLeer());
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(ProjektTarifImSpeicher(), u"Tarif A");
    EXPECT_FLOAT_EQ(ImSpeicher(u"Tarif B", idPreis1), 0.3f);
}

TEST_F(TarifPageTest, FinishingTheWizardWritesTheChoiceInOneStep)
{
    // Finish writes the project's new tariff and the tariff's price, "0.123000", with no message,
    // and the project's memory then names "Tarif B".
    auto fahrer = OeffneWizard();
    fahrer.choose(vorlage140::Auswahl, QStringLiteral("Tarif B"));
    fahrer.type(vorlage140::Preis1, QStringLiteral("0.123"));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_TRUE(m_sheet->pressFinish());
    EXPECT_TRUE(meldungsIds().empty());
    EXPECT_EQ(AufPlatte(u"Voll", u"Tarif"), u"Tarif B");
    EXPECT_EQ(AufPlatte(u"Tarif B", u"Preis1"), u"0.123000");
    EXPECT_EQ(ProjektTarifImSpeicher(), u"Tarif B");
}

TEST_F(TarifPageTest, InTheWizardANewTariffBecomesTheProjectsWithoutWritingTheProject)
{
    // The fake hands back "Tarif B" as the new tariff and records a request with the value 3. The
    // page then shows it, the project on disk still names "Tarif A", and the collection holds
    // "Tarif B".
    auto fahrer = OeffneWizard();
    m_seitenUmgebung.neuerTarif = u"Tarif B";
    fahrer.click(vorlage140::NeuerTarif);
    EXPECT_EQ(m_seitenUmgebung.neueStammdaten, std::vector<unsigned int>{3});
    EXPECT_EQ(m_seite->GetTarifName().m_str, u"Tarif B");
    EXPECT_EQ(AufPlatte(u"Voll", u"Tarif"), u"Tarif A");
    const CKVXwert* vorgemerkt = m_sheet->GetWizardWerte().FindeWert(S(u"Voll"), idTarif);
    ASSERT_NE(vorgemerkt, nullptr);
    EXPECT_EQ(vorgemerkt->GetStringVal().m_str, u"Tarif B");
}

} // namespace

} // namespace TarifPage_test
