// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-pump selection page on its shipped template over a user database
// on disk, on the master-data sheet beside a stand-in for the performance
// page: both must always show the same heat pump.
#include "pages/WP1Page.h"

#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/ListIDs.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_212.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace WP1Page_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
namespace msg = platform::msg;

// The one heat pump the user may change (text 4147) with its carried values,
// and a heat pump whose name cannot travel to a plug-in.
const std::u16string kWPumpen = u"[Moja pompa ciepła]\n"
                                u"MedienTyp=0\n"
                                u"TempDiffVerdampf=5.0\n"
                                u"TempDiffVerfluess=7.0\n"
                                u"MinInterpolTempVL=25\n"
                                u"MaxInterpolTempSO=15\n"
                                u"WPident=A-100\n"
                                u"WPdatei=pompa.jpg\n"
                                u"WPpreis=9000\n"
                                u"PGS=Certyfikat 1\n"
                                u"Auslegung=1\n"
                                u"WaWaSommer=50\n"
                                u"PNO=Uwaga\n"
                                u"[Pompa §#]\n"
                                u"MedienTyp=0\n"
                                u"TempDiffVerdampf=4.0\n";
// Library heat pump appended to the library text in Oeffne; its name's "_(bib)" is expected in the
// combo box with a blank in place of the underscore, and its values are shown but may not be
// changed.
const std::u16string kBibWPumpe = u"[Pompa B_(bib)]\n"
                                  u"MedienTyp=1\n"
                                  u"TempDiffVerdampf=6.0\n"
                                  u"MinInterpolTempVL=30\n";

// Section name of the one editable heat pump; it matches the first section of kWPumpen, and
// IstAenderbar accepts it in any letter case but not with extra words.
const std::u16string kEigene = u"Moja pompa ciepła";

// Stands in for the performance-data page: it records what it was asked and
// which heat pump it shows.
class WP2Vertreter : public datensheet_testing::TestDatenPage
{
public:
    WP2Vertreter() : TestDatenPage(kPageWP2, u"wp2", 0, 140) {}
    int ChangeWPumpe(const CKVXString& name, int vomSheet) override
    {
        const int ergebnis = TestDatenPage::ChangeWPumpe(name, vomSheet);
        if (ergebnis)
            gezeigt = name.m_str;
        return ergebnis;
    }
    // Seeded by OeffneStammdaten with the page's first heat pump, so both pages agree before any
    // change is tried.
    std::u16string gezeigt;
};

// Each test starts from a document over a user database written from kWPumpen, with the page and
// its sheet built fresh by OeffneStammdaten.
class WP1PageTest : public dokument_testing::DokumentTest
{
protected:
    // The base document set-up must run before Oeffne writes the databases; the templates are
    // created after the document is open.
    void SetUp() override
    {
        DokumentTest::SetUp();
        Oeffne();
        m_vorlagen.emplace(ShippedTemplates());
    }
    // Pages and sheet go first, then the templates they were built from; any scripted answer left
    // unasked fails the test.
    void TearDown() override
    {
        Schliesse();
        m_vorlagen.reset();
        EXPECT_FALSE(messages().hasUnusedAnswers()) << "a scripted answer was not asked for";
        DokumentTest::TearDown();
    }
    // Loop tests call this again for every case, so each case starts from the same disk contents
    // and an empty message record.
    void Oeffne()
    {
        // The user database holds the editable heat pump and the one with § and #, while the
        // library gets kBibWPumpe added to its shipped text.
        oeffne(dokument_testing::benutzerDaten(kWPumpen), dokument_testing::kBibliothek + kBibWPumpe);
        // The application's list also names "Pompa A", which is in neither database text above.
        m_anwendung.pumpen = {u"Pompa A", kEigene, u"Pompa B_(bib)", u"Pompa §#"};
        // Drops the messages of opening, so meldungsIds() only holds what a test causes.
        messages().reset();
    }
    // The sheet is released first because it holds raw pointers to both pages given by
    // AddDatenPage.
    void Schliesse()
    {
        m_sheet.reset();
        m_seite.reset();
        m_wp2.reset();
    }

    // The page on the master-data sheet, with the stand-in for the
    // performance page unless `mitWP2` is false.
    testing_support::UiDriver OeffneStammdaten(std::u16string_view wpumpe, bool mitWP2 = true)
    {
        // Emplacing replaces any page from before; loop tests call Schliesse first, so the sheet
        // never points to a destroyed page.
        m_seite.emplace();
        m_wp2.emplace();
        m_wp2->gezeigt = std::u16string(wpumpe);
        m_sheet.emplace();
        m_sheet->AddDatenPage(&*m_seite);
        if (mitWP2)
            m_sheet->AddDatenPage(&*m_wp2);
        // The heat pump is set before create, so the controls are filled with its values when the
        // widget is built.
        m_seite->ZeigeKomponente(S(std::u16string(wpumpe).c_str()), CKVXString());
        EXPECT_TRUE(m_sheet->create());
        return testing_support::UiDriver(m_seite->widget());
    }

    // Whole text of the user database file; tests compare it before and after to prove that
    // nothing was written.
    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    // One value as stored on disk, e.g. TempDiffVerdampf after typing 6.5 reads "6.500000".
    std::u16string AufPlatte(std::u16string_view section, std::u16string_view key) const
    {
        return m_files->readFromDisk(section, key);
    }
    // Value the data provider holds in memory for a heat pump, which lets tests tell the cache
    // apart from the disk.
    static float ImSpeicher(const std::u16string& wpumpe, TOrbentaDatenID id)
    {
        return CKVXdatenProvider::get().getWerte(S(wpumpe.c_str())).get(id).GetFloatVal();
    }

    testing_support::ShippedTexts m_texte;
    // Optional so that TearDown can release the templates after the pages built from them.
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<CWP1Page> m_seite;
    std::optional<WP2Vertreter> m_wp2;
    std::optional<COBTDatenSheet> m_sheet;
    // Records the hints the page sends: neueNamen for a first save of a heat pump, aenderungen for
    // each saved change.
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    // Declared after the fake so that, destroyed in reverse order, the installation ends before
    // the fake it points to.
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

// Values keep their stored form on screen: TempDiffVerdampf 5.0 shows "5.0", while
// TempDiffVerfluess 7.0 shows "7".
TEST_F(WP1PageTest, ShowsTheHeatPumpsValuesInPolish)
{
    auto fahrer = OeffneStammdaten(kEigene);
    EXPECT_EQ(fahrer.text(vorlage212::Verdampf), QStringLiteral("5.0"));
    EXPECT_EQ(fahrer.text(vorlage212::Verfluess), QStringLiteral("7"))
        << "the condenser difference without decimals";
    EXPECT_EQ(fahrer.text(vorlage212::MinVL), QStringLiteral("25"));
    EXPECT_EQ(fahrer.text(vorlage212::MaxSO), QStringLiteral("15"));
    EXPECT_EQ(fahrer.text(vorlage212::Auswahl), QString::fromStdU16String(kEigene));
    EXPECT_EQ(fahrer.entries(vorlage212::Auswahl),
              (QStringList{QStringLiteral("Moja pompa ciepła"), QStringLiteral("Pompa §#"),
                           QStringLiteral("Pompa A"), QStringLiteral("Pompa B (bib)")}))
        << "sorted as the Polish alphabet orders them (signs before letters), the library's heat pump shown "
           "with a blank for the joint of its name";
    EXPECT_EQ(fahrer.text(vorlage212::AuswahlLabel), QStringLiteral("Wybierz pompę ciepła:"));
    EXPECT_EQ(fahrer.text(vorlage212::WaermetauscherGruppe), QStringLiteral(" Parownik i skraplacz "));
    EXPECT_EQ(fahrer.text(vorlage212::InterpolGruppe), QStringLiteral(" Granice interpolacji "));
    EXPECT_EQ(fahrer.text(vorlage212::VerdampfLabel), QStringLiteral("Różnica temperatur w parowniku [K]:"));
    EXPECT_EQ(fahrer.text(ui::kIdOk), QStringLiteral("&Zapisz"));
    EXPECT_EQ(m_seite->widget()->windowTitle(), QStringLiteral("Pompa ciepła"));
    // The controls for article data, sizing, two-stage and extra heating are hidden on this page
    // although the template has them.
    for (const int id : std::initializer_list<int>{
             vorlage212::Ident, vorlage212::Datei, vorlage212::Preis, vorlage212::PGS, vorlage212::IdentLabel,
             vorlage212::DateiLabel, vorlage212::PreisLabel, vorlage212::ArtikelGruppe,
             vorlage212::AuslegungGruppe, vorlage212::Auslegung, vorlage212::ZweistufigGruppe,
             vorlage212::ZusatzGruppe, vorlage212::Zusatz, vorlage212::Notiz})
        EXPECT_FALSE(fahrer.isVisible(id)) << id;
    // PGS stays read-only even while hidden.
    EXPECT_TRUE(fahrer.isReadOnly(vorlage212::PGS));
    auto* erklaerung = fahrer.control<QLabel>(vorlage212::VerdampfErklaerung);
    ASSERT_NE(erklaerung, nullptr);
    // The explanation label's text and background colours are checked exactly.
    EXPECT_EQ(erklaerung->palette().color(QPalette::WindowText), QColor(0x15, 0x3B, 0x63));
    EXPECT_EQ(erklaerung->palette().color(QPalette::Window), QColor(0xDF, 0xE9, 0xF4));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_TRUE(fahrer.isVisible(ui::kIdOk));
    EXPECT_FALSE(fahrer.isEnabled(ui::kIdOk)) << "the save button waits for a change";
    // The component name joins the master-data prefix with the heat pump's name.
    EXPECT_EQ(m_seite->GetKomponentenName().m_str, u"Dane podstawowe - Moja pompa ciepła");
    EXPECT_TRUE(meldungsIds().empty());
}

// The list offers the heat pumps of the program without the records that are
// no heat pump to choose, always the user's own heat pump (text 4147), also
// before it was first saved, and reads a series by size in the Polish
// alphabet; a name the sheet adds goes to its place.
TEST_F(WP1PageTest, TheListOffersTheOwnHeatPumpAndNoInternalRecordInSeriesOrder)
{
    // "_VDI4650" and "demo_heat_pump_(bib)" are records not to be offered; the editable heat pump
    // is absent here yet must be listed.
    m_anwendung.pumpen = {u"SW 10 (bib)",
                          u"SW 5 (bib)",
                          u"LWi 10 (bib)_VDI4650",
                          u"LWi 10 (bib)",
                          u"demo_heat_pump_(bib)",
                          u"Pompa M",
                          u"Pompa Ł",
                          u"Pompa A"};
    auto fahrer = OeffneStammdaten(u"Pompa A");
    // "SW 5" precedes "SW 10" because the numbers compare by size, and "Pompa Ł" falls between A
    // and M as in the Polish alphabet.
    EXPECT_EQ(fahrer.entries(vorlage212::Auswahl),
              (QStringList{QStringLiteral("LWi 10 (bib)"), QStringLiteral("Moja pompa ciepła"),
                           QStringLiteral("Pompa A"), QStringLiteral("Pompa Ł"), QStringLiteral("Pompa M"),
                           QStringLiteral("SW 5 (bib)"), QStringLiteral("SW 10 (bib)")}));
    // The new name goes to its sorted place; mid(5) skips LWi, Moja, Pompa A, Pompa Ł and Pompa M
    // to show the SW series.
    m_seite->AddWPumpe(S(u"SW 8 (bib)"));
    EXPECT_EQ(fahrer.entries(vorlage212::Auswahl).mid(5),
              (QStringList{QStringLiteral("SW 5 (bib)"), QStringLiteral("SW 8 (bib)"),
                           QStringLiteral("SW 10 (bib)")}));
    EXPECT_TRUE(meldungsIds().empty());
}

// A new user's database lists no heat pump of its own: the one the user may
// enter from a maker's data sheet is chosen from the list, and its first save
// enters it into the user database's list of heat pumps (once), where the
// program's lists and projects find it; the open project hears of it.
TEST_F(WP1PageTest, TheOwnHeatPumpEntersTheUserDatabasesListAtItsFirstSave)
{
    // Reads the provider's heat-pump list anew on each call, so it shows the state after each
    // save.
    const auto eingetragen = [] {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidWPumpen, 0, nullptr, 0);
        return namen.items();
    };
    // The application's list lacks the editable heat pump, although the user database file still
    // has its section.
    m_anwendung.pumpen = {u"Pompa A", u"Pompa B_(bib)"};
    auto fahrer = OeffneStammdaten(u"Pompa A");
    ASSERT_TRUE(eingetragen().empty());
    fahrer.choose(vorlage212::Auswahl, QString::fromStdU16String(kEigene));
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene);
    EXPECT_EQ(m_wp2->gezeigt, kEigene) << "both pages show it";
    EXPECT_TRUE(fahrer.isVisible(ui::kIdOk)) << "it may be changed";
    EXPECT_TRUE(eingetragen().empty()) << "choosing it writes nothing";

    fahrer.type(vorlage212::Verdampf, QStringLiteral("6.5"));
    fahrer.click(ui::kIdOk);
    EXPECT_TRUE(meldungsIds().empty());
    EXPECT_EQ(AufPlatte(kEigene, u"TempDiffVerdampf"), u"6.500000");
    EXPECT_EQ(eingetragen(), std::vector<std::u16string>{kEigene});
    ASSERT_EQ(m_seitenUmgebung.neueNamen.size(), 1u);
    EXPECT_EQ(m_seitenUmgebung.neueNamen[0].art, 40u) << "the hint of a new heat pump";
    EXPECT_EQ(m_seitenUmgebung.neueNamen[0].name, kEigene);

    // A second save of the same heat pump keeps the list at one entry and sends no second new-name
    // hint.
    fahrer.type(vorlage212::Verdampf, QStringLiteral("7.0"));
    fahrer.click(ui::kIdOk);
    EXPECT_EQ(eingetragen(), std::vector<std::u16string>{kEigene}) << "listed once";
    EXPECT_EQ(m_seitenUmgebung.neueNamen.size(), 1u);
}

// One case of the editable check: a trace label, the heat pump shown and whether it may be edited.
struct AenderbarFall
{
    const char* name;
    const char16_t* wpumpe;
    bool aenderbar;
};

TEST_F(WP1PageTest, OnlyTheOwnHeatPumpCanBeEdited)
{
    const AenderbarFall faelle[] = {
        {"the heat pump of text 4147", u"Moja pompa ciepła", true},
        {"text 4147 in capitals, the Polish letter too", u"MOJA POMPA CIEPŁA", true},
        {"text 4147 with another word", u"Moja pompa ciepła 2", false},
        {"a heat pump of the user database", u"Pompa A", false},
        {"a library heat pump", u"Pompa B_(bib)", false},
    };
    for (const AenderbarFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Fresh document and disk per case; Schliesse at the end lets the next case build new
        // pages.
        Oeffne();
        auto fahrer = OeffneStammdaten(fall.wpumpe);
        EXPECT_EQ(m_seite->IstAenderbar(), fall.aenderbar);
        EXPECT_EQ(fahrer.isVisible(ui::kIdOk), fall.aenderbar) << "the save button";
        // The four value fields are read-only exactly when the heat pump may not be edited.
        for (const int id :
             {vorlage212::Verdampf, vorlage212::Verfluess, vorlage212::MinVL, vorlage212::MaxSO})
            EXPECT_EQ(fahrer.isReadOnly(id), !fall.aenderbar) << id;
        Schliesse();
    }
}

TEST_F(WP1PageTest, SaveWritesTheFieldsToDiskAndKeepsTheCarriedValues)
{
    auto fahrer = OeffneStammdaten(kEigene);
    // Snapshot before typing, to show that edits reach neither the provider's cache nor the disk
    // until Save.
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage212::Verdampf, QStringLiteral("6.5"));
    fahrer.type(vorlage212::MinVL, QStringLiteral("30"));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(fahrer.isEnabled(ui::kIdOk));
    EXPECT_FLOAT_EQ(ImSpeicher(kEigene, idTempDiffVerdampf), 5.0f) << "the cached value waits for Save";
    EXPECT_EQ(AufPlatte(), vorher);

    fahrer.click(ui::kIdOk);
    EXPECT_TRUE(meldungsIds().empty());
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(fahrer.isEnabled(ui::kIdOk));
    EXPECT_FLOAT_EQ(ImSpeicher(kEigene, idTempDiffVerdampf), 6.5f);
    EXPECT_EQ(AufPlatte(kEigene, u"TempDiffVerdampf"), u"6.500000") << "the save reaches the disk";
    EXPECT_EQ(AufPlatte(kEigene, u"MinInterpolTempVL"), u"30");
    // Keys the page shows no field for, or hides; a save must write them back unchanged,
    // MaxInterpolTempSO included because it was not typed.
    const std::pair<std::u16string_view, std::u16string_view> getragen[] = {
        {u"WPident", u"A-100"},    {u"WPdatei", u"pompa.jpg"},   {u"WPpreis", u"9000"},
        {u"PGS", u"Certyfikat 1"}, {u"Auslegung", u"1"},         {u"WaWaSommer", u"50"},
        {u"PNO", u"Uwaga"},        {u"MaxInterpolTempSO", u"15"}};
    for (const auto& [key, wert] : getragen)
        EXPECT_EQ(AufPlatte(kEigene, key), wert) << std::string(key.begin(), key.end());
    // One saved change gives one change hint of kind 4 naming the heat pump.
    ASSERT_EQ(m_seitenUmgebung.aenderungen.size(), 1u) << "every open project hears of the heat pump";
    EXPECT_EQ(m_seitenUmgebung.aenderungen[0].art, 4u);
    EXPECT_EQ(m_seitenUmgebung.aenderungen[0].name, kEigene);
}

TEST_F(WP1PageTest, NoToTheQuestionLeavesMemoryAndDiskAsBefore)
{
    auto fahrer = OeffneStammdaten(kEigene);
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage212::MaxSO, QStringLiteral("40"));
    // Scripted answer to question 3177, which CancelModifiedData(true) asks; No drops the edit and
    // restores 15 in the field.
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3177});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(fahrer.text(vorlage212::MaxSO), QStringLiteral("15"));
}

// One range case: the control typed, its text, and whether the save goes through.
struct BereichFall
{
    int control;
    const char* text;
    bool gespeichert;
};

TEST_F(WP1PageTest, ValuesOutOfRangeRefuseTheSave)
{
    // Bounds traced by the cases: TempDiffVerdampf 30 passes and 30.5 fails, MinInterpolTempVL
    // fails at 9 and 51 but passes at 10, and a non-number fails.
    const BereichFall faelle[] = {
        {vorlage212::Verdampf, "30.5", false}, {vorlage212::Verdampf, "30", true},
        {vorlage212::Verfluess, "31", false},  {vorlage212::Verfluess, "0", true},
        {vorlage212::MinVL, "9", false},       {vorlage212::MinVL, "10", true},
        {vorlage212::MinVL, "51", false},      {vorlage212::MaxSO, "51", false},
        {vorlage212::MaxSO, "0", true},        {vorlage212::MaxSO, "x", false},
    };
    for (const BereichFall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.control) + " = " + fall.text);
        Oeffne();
        auto fahrer = OeffneStammdaten(kEigene);
        const std::u16string vorher = AufPlatte();
        fahrer.type(fall.control, QString::fromLatin1(fall.text));
        // A refused save shows a range message that waits for OK; scripting it for an accepted
        // case would leave an unused answer for TearDown.
        if (!fall.gespeichert)
            messages().answer(msg::AnswerOk);
        EXPECT_EQ(m_seite->SaveModifiedData(), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(messages().records().size(), fall.gespeichert ? 0u : 1u) << "the field's range message";
        EXPECT_EQ(m_seite->IstGeaendert(), !fall.gespeichert);
        // An accepted save changes the file text; a refused one leaves it byte for byte.
        if (fall.gespeichert)
            EXPECT_NE(AufPlatte(), vorher);
        else
            EXPECT_EQ(AufPlatte(), vorher);
        Schliesse();
    }
}

TEST_F(WP1PageTest, ALibraryHeatPumpIsShownAndCannotBeChanged)
{
    auto fahrer = OeffneStammdaten(u"Pompa B_(bib)");
    const std::u16string vorher = AufPlatte();
    EXPECT_EQ(fahrer.text(vorlage212::Verdampf), QStringLiteral("6.0"));
    // Message 4328 answers a change on a library heat pump, and the page stays unmodified.
    messages().answer(msg::AnswerOk);
    m_seite->OnEingabeGeaendert();
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4328});
    EXPECT_FALSE(m_seite->IstGeaendert());

    // Forcing the modified flag reaches the save path; it shows 4328 again and reports success
    // without writing.
    m_seite->setModified(true);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(m_seite->SaveModifiedData(), 1) << "nothing to save for a library heat pump";
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{4328, 4328}));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WP1PageTest, ANameWithThePluginSeparatorIsRefusedBeforeTheSave)
{
    OeffneStammdaten(u"Pompa §#");
    const std::u16string vorher = AufPlatte();
    // Forced modified so that SaveModifiedData checks the name; the § and # name is refused before
    // any write or change hint, and the edit is kept.
    m_seite->setModified(true);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_NE(messages().records()[0].text.find(u"„Pompa §#”"), std::u16string::npos)
        << "the host's message names the heat pump";
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_TRUE(m_seitenUmgebung.aenderungen.empty());
}

// A choice of another heat pump in the combo box: what this page and the
// performance page show afterwards, and what was asked and written.
struct WahlFall
{
    const char* name;
    const char16_t* typ1126; // typed first; null: no change
    int antwort;             // to question 3177; 0: none asked
    int wp2Ergebnis;         // the performance page's answer to the change
    const char16_t* gewaehlt;
    // Message ids expected in order; a 0 stands for the range message, whose id the comparison
    // below ignores.
    std::vector<unsigned int> meldungen;
    bool wp2Gefragt;
    const char16_t* danach; // what both pages show afterwards
    bool geaendert;         // this page still holds the edit
    // TempDiffVerdampf on disk afterwards: "5.0" as in kWPumpen while unwritten, "8.500000" after
    // a save of 8.5.
    const char16_t* aufPlatte1126;
};

TEST_F(WP1PageTest, BothPagesAlwaysShowTheSameHeatPump)
{
    const int ja = msg::AnswerYes;
    const int nein = msg::AnswerNo;
    const int abbruch = msg::AnswerCancel;
    // For "Yes but the save is refused", 30.5 is out of range, so the save fails after question
    // 3177, the edit stays and the performance page is never asked.
    const WahlFall faelle[] = {
        {"unchanged: both switch", nullptr, 0, 1, u"Pompa A", {}, true, u"Pompa A", false, u"5.0"},
        {"the performance page refuses: both stay",
         nullptr,
         0,
         0,
         u"Pompa A",
         {},
         true,
         kEigene.c_str(),
         false,
         u"5.0"},
        {"the same heat pump again: nothing happens",
         nullptr,
         0,
         1,
         kEigene.c_str(),
         {},
         false,
         kEigene.c_str(),
         false,
         u"5.0"},
        {"unsaved, Cancel: both stay, the performance page is not asked",
         u"8.5",
         abbruch,
         1,
         u"Pompa A",
         {3177},
         false,
         kEigene.c_str(),
         true,
         u"5.0"},
        {"unsaved, No: dropped, both switch",
         u"8.5",
         nein,
         1,
         u"Pompa A",
         {3177},
         true,
         u"Pompa A",
         false,
         u"5.0"},
        {"unsaved, Yes: saved, both switch",
         u"8.5",
         ja,
         1,
         u"Pompa A",
         {3177},
         true,
         u"Pompa A",
         false,
         u"8.500000"},
        {"unsaved, Yes but the save is refused: both stay",
         u"30.5",
         ja,
         1,
         u"Pompa A",
         {3177, 0},
         false,
         kEigene.c_str(),
         true,
         u"5.0"},
        {"saved, the performance page refuses: both stay on the saved one",
         u"8.5",
         ja,
         0,
         u"Pompa A",
         {3177},
         true,
         kEigene.c_str(),
         false,
         u"8.500000"},
    };
    for (const WahlFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Oeffne();
        auto fahrer = OeffneStammdaten(kEigene);
        m_wp2->changeErgebnis = fall.wp2Ergebnis;
        if (fall.typ1126)
            fahrer.type(vorlage212::Verdampf, QString::fromStdU16String(fall.typ1126));
        // Answers are scripted before choose because question 3177 is asked inside it.
        if (fall.antwort)
            messages().answer(fall.antwort);
        // A second expected message is the range message of a refused save, which needs its own
        // OK.
        if (fall.meldungen.size() > 1)
            messages().answer(msg::AnswerOk);
        fahrer.choose(vorlage212::Auswahl, QString::fromStdU16String(fall.gewaehlt));

        std::vector<unsigned int> erwartet = fall.meldungen;
        std::vector<unsigned int> gezeigt = meldungsIds();
        // The range message of a refused save comes from the data exchange.
        if (erwartet.size() > 1 && gezeigt.size() > 1)
            gezeigt[1] = erwartet[1] = 0;
        EXPECT_EQ(gezeigt, erwartet);
        EXPECT_EQ(!m_wp2->wpumpen.empty(), fall.wp2Gefragt) << "whether the performance page was asked";
        if (fall.wp2Gefragt) {
            EXPECT_EQ(m_wp2->wpumpen, std::vector<std::u16string>{fall.gewaehlt});
            // The sheet passes 1 as vomSheet when it forwards the choice.
            EXPECT_EQ(m_wp2->letztesVomSheet, 1);
        }
        EXPECT_EQ(m_wp2->gezeigt, fall.danach) << "the performance page";
        EXPECT_EQ(m_seite->GetWPumpenName().m_str, fall.danach) << "this page";
        EXPECT_EQ(fahrer.text(vorlage212::Auswahl), QString::fromStdU16String(fall.danach))
            << "the combo box";
        EXPECT_EQ(m_seite->IstGeaendert(), fall.geaendert);
        EXPECT_EQ(AufPlatte(kEigene, u"TempDiffVerdampf"), fall.aufPlatte1126);
        Schliesse();
    }
}

TEST_F(WP1PageTest, WithoutAPerformancePageASelectionReturnsToTheOldName)
{
    auto fahrer = OeffneStammdaten(kEigene, false);
    fahrer.choose(vorlage212::Auswahl, QStringLiteral("Pompa A"));
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene);
    EXPECT_EQ(fahrer.text(vorlage212::Auswahl), QString::fromStdU16String(kEigene));
    EXPECT_TRUE(meldungsIds().empty());
}

TEST_F(WP1PageTest, TheSheetsChangeFollowsOrKeepsTheEdits)
{
    auto fahrer = OeffneStammdaten(kEigene);
    // Asking for the heat pump already shown succeeds at once and asks no question.
    EXPECT_EQ(m_seite->ChangeWPumpe(S(kEigene.c_str()), 1), 1) << "already shown";

    fahrer.type(vorlage212::Verfluess, QStringLiteral("9"));
    // Cancel to question 3177 keeps the unsaved 9 and refuses the change with 0.
    messages().answer(msg::AnswerCancel);
    EXPECT_EQ(m_seite->ChangeWPumpe(S(u"Pompa A"), 1), 0) << "the user keeps the edits";
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene);
    EXPECT_EQ(fahrer.text(vorlage212::Verfluess), QStringLiteral("9"));
    EXPECT_TRUE(m_seite->IstGeaendert());

    // No drops the edit; a name the list lacks is added and shown, so question 3177 has now been
    // asked twice.
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->ChangeWPumpe(S(u"Pompa Nowa"), 1), 1);
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, u"Pompa Nowa");
    EXPECT_TRUE(fahrer.entries(vorlage212::Auswahl).contains(QStringLiteral("Pompa Nowa")))
        << "a name from the sheet is added";
    EXPECT_EQ(fahrer.text(vorlage212::Auswahl), QStringLiteral("Pompa Nowa"));
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3177, 3177}));
}

TEST_F(WP1PageTest, ADeletedHeatPumpLeavesTheListAndTheFirstIsShownOnBothPages)
{
    auto fahrer = OeffneStammdaten(u"Pompa A");
    // Deleting the shown heat pump switches both pages to the first entry of the sorted list.
    m_seite->DeleteWPumpe(S(u"Pompa A"));
    EXPECT_FALSE(fahrer.entries(vorlage212::Auswahl).contains(QStringLiteral("Pompa A")));
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene) << "the first entry of the sorted list";
    EXPECT_EQ(m_wp2->gezeigt, kEigene);

    m_seite->AddWPumpe(S(u"Pompa 0"));
    // A second add of the same name is ignored, leaving a single entry.
    m_seite->AddWPumpe(S(u"Pompa 0"));
    EXPECT_EQ(fahrer.entries(vorlage212::Auswahl).count(QStringLiteral("Pompa 0")), 1);
    m_seite->DeleteWPumpe(S(u"Pompa §#"));
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene) << "deleting another one shows the first again";

    // Each round resets the messages, so only message 3105 for the empty name counts, and the page
    // throws after the scripted OK.
    for (const bool hinzu : {true, false}) {
        messages().reset();
        messages().answer(msg::AnswerOk);
        if (hinzu)
            EXPECT_THROW(m_seite->AddWPumpe(CKVXString()), std::exception);
        else
            EXPECT_THROW(m_seite->DeleteWPumpe(CKVXString()), std::exception);
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3105});
    }
}

TEST_F(WP1PageTest, SetKomponenteSelectsOnBothPages)
{
    auto fahrer = OeffneStammdaten(kEigene);
    m_seite->SetKomponente(S(u"Pompa A"));
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, u"Pompa A");
    EXPECT_EQ(m_wp2->gezeigt, u"Pompa A");
    EXPECT_EQ(fahrer.text(vorlage212::Auswahl), QStringLiteral("Pompa A"));
    m_seite->SetKomponente(CKVXString());
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, u"Pompa A") << "an empty name does nothing";
}

// The application whose active project is the document of the test.
class ProjektAnwendung : public dokument_testing::DokumentAnwendung
{
public:
    // Returns the project set in aktiv, else the base answer, so onSetActive sees the test's
    // project.
    IProjektDokument& GetAktuellesDokument(bool silent) override
    {
        if (aktiv)
            return *aktiv;
        return DokumentAnwendung::GetAktuellesDokument(silent);
    }
    // Not owned; the test clears it before the project it points to is destroyed.
    COrbentaDoc* aktiv = nullptr;
};

TEST_F(WP1PageTest, WithoutSelectionThePageFollowsTheOpenProject)
{
    // Replaces the fixture's application while installiert lives, with the same heat-pump list.
    ProjektAnwendung anwendung;
    anwendung.pumpen = m_anwendung.pumpen;
    CSetzeAnwendung installiert(&anwendung);
    std::optional<COrbentaDoc> doc;
    // Declared after installiert, so the project is destroyed while this application is still
    // installed.
    doc.emplace(m_fenster, m_umgebung);
    ASSERT_TRUE(doc->OnOpenDocument(u"Voll"));
    // Drops the messages of opening the project.
    messages().reset();
    auto fahrer = OeffneStammdaten(kEigene);
    // Set only after the page is built, so onSetActive is the first to meet the project.
    anwendung.aktiv = &*doc;

    // With m_bAuswahl set the page keeps its own choice and leaves the combo box enabled.
    m_seite->m_bAuswahl = 1;
    EXPECT_TRUE(m_seite->onSetActive());
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene) << "with selection the page keeps its heat pump";
    EXPECT_TRUE(fahrer.isEnabled(vorlage212::Auswahl));

    // With m_bAuswahl cleared the page takes the project's heat pump, "Pompa A" in this project.
    m_seite->m_bAuswahl = 0;
    EXPECT_TRUE(m_seite->onSetActive());
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, u"Pompa A") << "the project's heat pump";
    EXPECT_FALSE(fahrer.isEnabled(vorlage212::Auswahl)) << "without selection the combo box is off";
    EXPECT_FALSE(fahrer.isVisible(ui::kIdOk)) << "the project's heat pump is not the editable one";
    // Pages go while the project and pointer are still valid; aktiv is cleared before doc leaves
    // scope.
    Schliesse();
    anwendung.aktiv = nullptr;
}

TEST_F(WP1PageTest, HelpOpensItsTopic)
{
    // Records the topics asked for while it lives; OnHelpInfo must ask only for "datenwp2".
    const testing_support::RecordingHelp hilfe;
    OeffneStammdaten(kEigene);
    m_seite->OnHelpInfo();
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"datenwp2"});
}

} // namespace

} // namespace WP1Page_test
