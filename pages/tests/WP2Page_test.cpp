// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-pump performance-data page on its shipped template over a user
// database on disk, on the master-data sheet without a project: the fields,
// the performance table with its edit mode, and what each save writes.
#include "pages/WP2Page.h"

#include "document/testing/dokument_testing.h"
#include "model/KVXdatenProvider2.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/ListIDs.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/data_exchange.h"
#include "ui/grid_control.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_142.h"
#include "windows/WPLeistungsTabelle.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace WP2Page_test {
namespace {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
namespace msg = platform::msg;

// The one heat pump that may be changed (text 4147), brine/water with rows at
// 0 and 7 °C; a library heat pump; an inverter air heat pump.
// Stored row: COP35/COP2/source/heat35/heat2/el35/el2/cool35/cool2/flow2/maxflow/step.
const std::u16string kEigene = u"Moja pompa ciepła";
// Builds the user database's section for kEigene: brine (MedienTyp=0), no inverter (PHI=0), and
// two stored rows at source temperatures 0 and 7 °C. Row 0 reads as COP 4 and 2.9, source 0,
// heating 8 and 7 kW, electric 2 and 2.4 kW, cooling 6 and 4.6 kW, second flow 50 °C, maximum flow
// 60 °C and step 0. Row 1 holds 9 kW for 2 kW at 35 °C and 8 kW for 2.5 kW at the second flow
// temperature.
std::u16string Benutzer()
{
    return dokument_testing::wpAbschnitt(kEigene,
                                         u"MedienTyp=0\nLeistungSP=120\nLeistungUP=60\nMaxVorlaufTemp=60\n"
                                         u"VolStromSole=1.5\nMinLuftTemp=-15\nPHI=0\n",
                                         {u"4.000/2.900/0/8.000/7.000/2.000/2.400/6.000/4.600/50/60/0/",
                                          u"4.500/3.200/7/9.000/8.000/2.000/2.500/7.000/5.500/50/60/0/"});
}
// The library text followed by one air heat pump (MedienTyp=1, shown as "Powietrze/woda") with a
// single row at source 2 °C. Its section lives in the library database, and the page treats it as
// read-only, as ALibraryHeatPumpIsShownAndCannotBeChanged checks.
std::u16string Bibliothek()
{
    return dokument_testing::kBibliothek +
           dokument_testing::wpAbschnitt(u"Pompa B_(bib)", u"MedienTyp=1\nLeistungSP=80\n",
                                         {u"3.000/2.000/2/6.000/5.000/2.000/2.500/4.000/2.500/50/55/0/"});
}

// Fixture: both databases are opened from the texts above, the shipped templates are loaded, and a
// fake page environment records the change notices (aenderungen) and new names (neueNamen) the
// page reports. Each test builds its page and sheet through Oeffne. The loop tests reopen the
// databases for each case, so every case starts from the unedited file.
class WP2PageTest : public dokument_testing::DokumentTest
{
protected:
    // Data comes before templates, and the message log is reset last so that nothing said while
    // loading counts as a message of the test.
    void SetUp() override
    {
        DokumentTest::SetUp();
        OeffneDaten();
        m_vorlagen.emplace(ShippedTemplates());
        messages().reset();
    }
    void TearDown() override
    {
        // The sheet goes before the page, since AddDatenPage gave it the page's address; the
        // templates go after both. A scripted answer left unasked means a test expected a message
        // that never came.
        m_sheet.reset();
        m_seite.reset();
        m_vorlagen.reset();
        EXPECT_FALSE(messages().hasUnusedAnswers()) << "a scripted answer was not asked for";
        DokumentTest::TearDown();
    }
    void OeffneDaten()
    {
        // Reopens both databases from the texts, dropping anything an earlier case wrote. "Pompa
        // A" is offered in the list although neither database has a section for it, and
        // AHeatPumpAddedToTheListIsToldToTheProjectsViews relies on it being listed already.
        oeffne(dokument_testing::benutzerDaten(Benutzer()), Bibliothek());
        m_anwendung.pumpen = {u"Pompa A", kEigene, u"Pompa B_(bib)"};
    }

    // Replaces any earlier sheet and page, sheet first as in TearDown. It registers the new page
    // with the new sheet before showing the named heat pump, and only then creates the sheet's
    // widgets. The returned driver reaches the page's controls by their template ids.
    testing_support::UiDriver Oeffne(std::u16string_view name)
    {
        m_sheet.reset();
        m_seite.reset();
        m_seite.emplace();
        m_sheet.emplace();
        m_sheet->AddDatenPage(&*m_seite);
        m_seite->ZeigeKomponente(S(name), CKVXString());
        EXPECT_TRUE(m_sheet->create());
        return testing_support::UiDriver(m_seite->widget());
    }

    // Dereferenced without a check, so it may only be called between Oeffne and the reset of
    // m_seite.
    ui::CGridCtrl& Grid() const { return *m_seite->GetGrid(); }
    // Data rows count from 0 below the kKopfZeilen header rows: Zelle(0, 1) is grid row
    // kKopfZeilen, while Grid().item(0, 1) is a header cell such as the "35" above the heating
    // column.
    QString Zelle(int zeile, int spalte) const
    {
        return Grid().item(CWP2Page::kKopfZeilen + zeile, spalte)->text();
    }
    // What an edit of the cell leaves in it.
    void Tippe(int zeile, int spalte, const QString& text)
    {
        // Typed text stays in the grid. The page's own rows change only when OnTabelleSpeichern
        // accepts the table, as the refusal tests check with QuellTempsDerSeite.
        Grid().item(CWP2Page::kKopfZeilen + zeile, spalte)->setText(text);
    }
    // Enters edit mode with one OK scripted for a message it may show. The reset after the call
    // clears what was recorded, so later meldungsIds() checks see only the messages of the save
    // that follows.
    void TabelleAendern()
    {
        messages().answer(msg::AnswerOk);
        m_seite->OnTabelleAendern();
        messages().reset();
    }
    // Reads the rows the page itself holds and skips empty slots, so {0, 7} means the page still
    // has exactly the two rows of Benutzer().
    std::vector<float> QuellTempsDerSeite() const
    {
        std::vector<float> temps;
        for (const CWPLeistDaten* z : m_seite->GetZeilen())
            if (z)
                temps.push_back(z->GetQuellTemp());
        return temps;
    }
    // Asks the data provider, not the file, for the user's pump in kZeilen slots. DeleteAll
    // releases the filled rows once their temperatures are copied out. Set beside
    // QuellTempsDerSeite, it tells whether the page and the store's memory agree.
    std::vector<float> QuellTempsGespeichert() const
    {
        CWPDatenArray zeilen;
        zeilen.SetSize(CWP2Page::kZeilen);
        CKVXdatenProvider2::get().GetWPLeistDaten(S(kEigene), zeilen, 60);
        std::vector<float> temps;
        for (const CWPLeistDaten* z : zeilen)
            if (z)
                temps.push_back(z->GetQuellTemp());
        zeilen.DeleteAll();
        return temps;
    }

    // The rows of the user's heat pump as the data file on disk holds them.
    std::vector<CWPLeistDaten> ZeilenGespeichert() const
    {
        // Reads LeistDaten0 up to LeistDaten<kZeilen - 1> from the file and parses each key that
        // is present. "<missing>" marks an absent key, so the size is the number of rows the file
        // holds, for example 3 after a three-row table was stored over cleared slots.
        std::vector<CWPLeistDaten> zeilen;
        for (int n = 0; n < CWP2Page::kZeilen; ++n) {
            const std::u16string text =
                AufPlatte(kEigene, u"LeistDaten" + QString::number(n).toStdU16String());
            if (text != u"<missing>")
                zeilen.emplace_back(CKVXString(text));
        }
        return zeilen;
    }

    std::u16string AufPlatte() const
    {
        // The whole user database file as text. Tests compare it before and after a save to show
        // that a refused save wrote nothing.
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    std::u16string AufPlatte(std::u16string_view section, std::u16string_view key) const
    {
        // One key of one section as the file holds it, or "<missing>" when the key is absent.
        return m_files->readFromDisk(section, key);
    }

    testing_support::ShippedTexts m_texte;
    // Optional so the templates load after the databases in SetUp and are destroyed after the page
    // in TearDown.
    std::optional<testing_support::TestTemplates> m_vorlagen;
    // Optional, like the sheet, so Oeffne can rebuild both and the loop tests can drop them
    // between cases, sheet before page.
    std::optional<CWP2Page> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    // Records what the page tells its surroundings; tests read aenderungen and neueNamen from it.
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    // Declared after the fake, so it is constructed after it and destroyed before it, keeping the
    // fake installed for exactly the fixture's life.
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

TEST_F(WP2PageTest, ShowsTheHeatPumpsFieldsAndRowsUnmodified)
{
    // Row 0 is LeistDaten0 of Benutzer(). Heating 8.000, electric 2.000 and COP 4.000 appear with
    // two decimals in columns 1, 2 and 4, the flow temperature 50 as a whole number in column 5,
    // and the step 0 as "b.d." in column 11. Slot 2 has no stored row and stays blank.
    auto fahrer = Oeffne(kEigene);
    EXPECT_EQ(fahrer.text(vorlage142::Typ), QStringLiteral("Solanka/woda"));
    EXPECT_EQ(fahrer.text(vorlage142::LeistungSP), QStringLiteral("120"));
    EXPECT_EQ(fahrer.text(vorlage142::LeistungUP), QStringLiteral("60"));
    EXPECT_EQ(fahrer.text(vorlage142::Auswahl), QString::fromStdU16String(kEigene));
    EXPECT_EQ(fahrer.text(vorlage142::PumpeLabel), QStringLiteral("Pobór mocy pompy solanki [W]"));
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("0"));
    EXPECT_EQ(Zelle(0, 1), QStringLiteral("8.00"));
    EXPECT_EQ(Zelle(0, 2), QStringLiteral("2.00"));
    EXPECT_EQ(Zelle(0, 4), QStringLiteral("4.00"));
    EXPECT_EQ(Zelle(0, 5), QStringLiteral("50"));
    EXPECT_EQ(Zelle(0, 11), QStringLiteral("b.d.")) << "no step value";
    EXPECT_EQ(Zelle(1, 0), QStringLiteral("7"));
    EXPECT_EQ(Zelle(2, 0), QString()) << "an empty slot";
    EXPECT_EQ(Grid().item(1, 1)->text(), QStringLiteral("Moc grzewcza [kW]"));
    EXPECT_EQ(Grid().item(0, 1)->text(), QStringLiteral("35"));
    // Opening the page is not a change: there is nothing to save, no edit mode, and the table's
    // change button is shown instead of its save button.
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(m_seite->IstTabelleImEditModus());
    EXPECT_TRUE(fahrer.isVisible(vorlage142::Aendern));
    EXPECT_FALSE(fahrer.isVisible(vorlage142::Speichern));
    EXPECT_FALSE(fahrer.isEnabled(ui::kIdOk)) << "the save button waits for a change";
    EXPECT_TRUE(meldungsIds().empty());
}

TEST_F(WP2PageTest, TheRatingRowOfBrineIsTheLastRowAtZeroDegrees)
{
    // Brine's rating row is the last row at 0 °C. With a single 0 °C row that is data row 0, whose
    // cells are green while those of the 7 °C row are not.
    Oeffne(kEigene);
    const QColor nenn = Grid().item(CWP2Page::kKopfZeilen, 1)->background().color();
    EXPECT_EQ(nenn, QColor(0, 255, 0));
    EXPECT_EQ(Grid().item(CWP2Page::kKopfZeilen, 2)->background().color(), nenn);
    EXPECT_NE(Grid().item(CWP2Page::kKopfZeilen + 1, 1)->background().color(), nenn) << "the 7 °C row";
}

// The source-temperature cell as typed, and what the store makes of it.
struct QuellFall
{
    // One case for the source-temperature text typed into the third slot: whether the store
    // accepts it, and the sorted source temperatures stored when it does.
    const char* name;
    QString text;
    bool gespeichert;
    std::vector<float> temps; // stored, when saved
};

TEST_F(WP2PageTest, ASourceTemperatureIsReadWithTheProgramsNumberReader)
{
    // The accepted texts show that a sign or a leading blank is allowed. "+0" and " 0" store 0,
    // giving {0, 0, 7} after sorting, and "-5" gives {-5, 0, 7}. Fractions, letters, trailing
    // letters, 61 and -21 are refused.
    const QuellFall faelle[] = {
        {"plus zero is zero", QStringLiteral("+0"), true, {0, 0, 7}},
        {"a blank before zero is zero", QStringLiteral(" 0"), true, {0, 0, 7}},
        {"the digit zero", QStringLiteral("0"), true, {0, 0, 7}},
        {"a negative whole number", QStringLiteral("-5"), true, {-5, 0, 7}},
        {"minus one half is no whole number", QStringLiteral("-0.5"), false, {}},
        {"2.7 is no whole number", QStringLiteral("2.7"), false, {}},
        {"letters", QStringLiteral("abc"), false, {}},
        {"a number with letters after it", QStringLiteral("3x"), false, {}},
        {"61 lies above 60", QStringLiteral("61"), false, {}},
        {"-21 lies below -20", QStringLiteral("-21"), false, {}},
    };
    // Every case reopens the databases and the page, so each starts from Benutzer()'s two rows and
    // an unedited file.
    for (const QuellFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OeffneDaten();
        Oeffne(kEigene);
        TabelleAendern();
        const std::u16string vorher = AufPlatte();
        Tippe(2, 0, fall.text);
        // The heating and electric cells are filled so the new row has values; only the source
        // text decides the outcome.
        Tippe(2, 1, QStringLiteral("7.5"));
        Tippe(2, 2, QStringLiteral("1.9"));
        // A refused store shows two messages, and each is answered OK.
        if (!fall.gespeichert)
            messages().answer(msg::AnswerOk, 2);
        EXPECT_EQ(m_seite->OnTabelleSpeichern(), fall.gespeichert);
        if (fall.gespeichert) {
            EXPECT_TRUE(meldungsIds().empty());
            // After an accepted store the page, the provider and the file all agree, and edit mode
            // has ended.
            EXPECT_EQ(QuellTempsDerSeite(), fall.temps);
            EXPECT_EQ(QuellTempsGespeichert(), fall.temps);
            EXPECT_NE(AufPlatte(), vorher) << "the rows are on disk";
            EXPECT_FALSE(m_seite->IstTabelleImEditModus());
        } else {
            EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3105, 3094}));
            ASSERT_FALSE(messages().records().empty());
            // For the out-of-range texts only the ids are checked. The other refusals must name
            // row 3, which is slot 2 counted from 1, and quote the typed text.
            if (fall.text != QStringLiteral("61") && fall.text != QStringLiteral("-21")) {
                EXPECT_NE(messages().records()[0].text.find(u"wiersz 3"), std::u16string::npos)
                    << "the message names the row";
                EXPECT_NE(messages().records()[0].text.find(fall.text.toStdU16String()), std::u16string::npos)
                    << "and the text typed";
            }
            EXPECT_EQ(QuellTempsDerSeite(), (std::vector<float>{0, 7})) << "the page's rows as they were";
            EXPECT_EQ(AufPlatte(), vorher);
            EXPECT_TRUE(m_seite->IstTabelleImEditModus()) << "the typed cells stay";
            EXPECT_EQ(Zelle(2, 0), fall.text);
        }
        // Closing the sheet and page here lets the next case's Oeffne start fresh.
        messages().reset();
        m_sheet.reset();
        m_seite.reset();
    }
}

TEST_F(WP2PageTest, RowsAreSortedBySourceTemperatureKeepingTheTableOrderOfEqualOnes)
{
    // Slots 0 and 1 are cleared in every column first, so only the five typed rows exist. The
    // store sorts them by source temperature as -5, 0, 0, 2, 10, and the two 0 °C rows keep the
    // order they were typed in (7.1 before 7.2). The table is then refilled in that order.
    Oeffne(kEigene);
    TabelleAendern();
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < CWP2Page::kSpalten; ++s)
            Tippe(z, s, QString());
    const std::pair<QString, QString> zeilen[] = {{QStringLiteral("10"), QStringLiteral("9.1")},
                                                  {QStringLiteral("-5"), QStringLiteral("6.1")},
                                                  {QStringLiteral("0"), QStringLiteral("7.1")},
                                                  {QStringLiteral("0"), QStringLiteral("7.2")},
                                                  {QStringLiteral("2"), QStringLiteral("8.1")}};
    for (int z = 0; z < 5; ++z) {
        Tippe(z, 0, zeilen[z].first);
        Tippe(z, 1, zeilen[z].second);
        Tippe(z, 2, QStringLiteral("2"));
    }
    EXPECT_TRUE(m_seite->OnTabelleSpeichern());
    EXPECT_EQ(QuellTempsGespeichert(), (std::vector<float>{-5, 0, 0, 2, 10}));
    EXPECT_NE(AufPlatte(kEigene, u"LeistDaten4"), u"<missing>") << "the fifth row is on disk";
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("-5"));
    EXPECT_EQ(Zelle(1, 1), QStringLiteral("7.10"));
    EXPECT_EQ(Zelle(2, 1), QStringLiteral("7.20")) << "two rows at 0 °C keep their order";
    EXPECT_EQ(Zelle(4, 0), QStringLiteral("10"));
    // One store gives exactly one change notice to the sheet, of kind 4.
    ASSERT_EQ(m_seitenUmgebung.aenderungen.size(), 1u);
    EXPECT_EQ(m_seitenUmgebung.aenderungen[0].art, 4u);
}

// The user's own heat pump takes a data sheet's rows at -5, 0 and 5 °C,
// heating output and electric power at 35 °C and at 55 °C, and the first
// store completes their COPs and cooling outputs. Then the electric power at
// 35 °C of the three rows is raised to 2 kW, nothing else typed: the COP and
// the cooling output of each row follow the new power, the heating outputs
// and the 55 °C values stay.
TEST_F(WP2PageTest, ARaisedElectricPowerDerivesTheCopAndCoolingOutputOfItsRowAgain)
{
    Oeffne(kEigene);
    TabelleAendern();
    // All kZeilen slots are cleared so only the three typed rows are stored, which
    // ZeilenGespeichert then counts.
    for (int z = 0; z < CWP2Page::kZeilen; ++z)
        for (int s = 0; s < CWP2Page::kSpalten; ++s)
            Tippe(z, s, QString());
    // Source, heating 35, electric 35, flow 2, heating 55, electric 55.
    const char* blatt[][6] = {{"-5", "5.2", "1.5", "55", "4.6", "1.9"},
                              {"0", "6", "1.5", "55", "5.4", "1.95"},
                              {"5", "7", "1.55", "55", "6.3", "2"}};
    // The grid columns of the six values: 0 source, 1 heating at 35 °C, 2 electric at 35 °C, 5
    // second flow temperature, 6 heating and 7 electric at that flow. The COP (4) and cooling (3)
    // cells stay blank for the store to derive.
    const int spalten[] = {0, 1, 2, 5, 6, 7};
    for (int z = 0; z < 3; ++z)
        for (int i = 0; i < 6; ++i)
            Tippe(z, spalten[i], QString::fromLatin1(blatt[z][i]));
    ASSERT_TRUE(m_seite->OnTabelleSpeichern());
    ASSERT_TRUE(meldungsIds().empty());
    // The first completion: 5.2 / 1.5 = 3.467, 5.2 - 0.96 x 1.5 = 3.76 and so on.
    {
        const std::vector<CWPLeistDaten> zuerst = ZeilenGespeichert();
        ASSERT_EQ(zuerst.size(), 3u);
        // Row 1: 6 / 1.5 = 4 and 6 - 0.96 x 1.5 = 4.56. Row 2: 7 / 1.55 = 4.516 and 7 - 1.488 =
        // 5.512.
        const float cop[] = {3.467f, 4.0f, 4.516f};
        const float kaelte[] = {3.76f, 4.56f, 5.512f};
        for (std::size_t z = 0; z < 3; ++z) {
            EXPECT_NEAR(zuerst[z].GetLeistungszahl35(), cop[z], 0.0005);
            EXPECT_NEAR(zuerst[z].GetKaelteLeistung35(), kaelte[z], 0.0005);
        }
    }

    // Second edit: only the electric power at 35 °C is typed. The COP and cooling cells still show
    // the first store's values, yet the store derives both anew from 2 kW rather than refusing the
    // row as a contradiction.
    TabelleAendern();
    for (int z = 0; z < 3; ++z)
        Tippe(z, 2, QStringLiteral("2.00"));
    ASSERT_TRUE(m_seite->OnTabelleSpeichern());
    EXPECT_TRUE(meldungsIds().empty());
    const std::vector<CWPLeistDaten> danach = ZeilenGespeichert();
    ASSERT_EQ(danach.size(), 3u);
    struct Soll
    {
        float quell, heiz, cop, kaelte, heiz55, el55, kaelte55;
    };
    // COP = heating / 2; cooling = heating - 0.96 x 2; at 55 °C as completed
    // first: 4.6 - 0.96 x 1.9 = 2.776, 5.4 - 1.872 = 3.528, 6.3 - 1.92 = 4.38.
    const Soll soll[] = {{-5, 5.2f, 2.6f, 3.28f, 4.6f, 1.9f, 2.776f},
                         {0, 6.0f, 3.0f, 4.08f, 5.4f, 1.95f, 3.528f},
                         {5, 7.0f, 3.5f, 5.08f, 6.3f, 2.0f, 4.38f}};
    const QString copText[] = {QStringLiteral("2.60"), QStringLiteral("3.00"), QStringLiteral("3.50")};
    const QString kaelteText[] = {QStringLiteral("3.28"), QStringLiteral("4.08"), QStringLiteral("5.08")};
    for (std::size_t z = 0; z < 3; ++z) {
        SCOPED_TRACE(z);
        const CWPLeistDaten& r = danach[z];
        EXPECT_EQ(r.GetQuellTemp(), soll[z].quell);
        EXPECT_NEAR(r.GetHeizLeistung35(), soll[z].heiz, 0.0005);
        EXPECT_NEAR(r.GetElLeistung35(), 2.0f, 0.0005);
        EXPECT_NEAR(r.GetLeistungszahl35(), soll[z].cop, 0.0005);
        EXPECT_NEAR(r.GetKaelteLeistung35(), soll[z].kaelte, 0.0005);
        EXPECT_NEAR(r.GetHeizLeistung2(), soll[z].heiz55, 0.0005);
        EXPECT_NEAR(r.GetElLeistung2(), soll[z].el55, 0.0005);
        EXPECT_NEAR(r.GetKaelteLeistung2(), soll[z].kaelte55, 0.0005);
        const int zeile = static_cast<int>(z);
        // Row 0: 5.2 / 2 = 2.6 shows as "2.60", and 5.2 - 1.92 = 3.28 shows as "3.28".
        EXPECT_EQ(Zelle(zeile, 4), copText[z]) << "the table shows the new COP";
        EXPECT_EQ(Zelle(zeile, 3), kaelteText[z]) << "and the new cooling output";
    }
}

// Typed values of a row that cannot belong together refuse the store with
// the row, the flow temperature and the columns named; nothing is written
// and the typed cells stay for the user to correct.
TEST_F(WP2PageTest, ARowWhoseTypedValuesContradictEachOtherIsRefused)
{
    struct Fall
    {
        const char* name;
        std::vector<std::pair<int, QString>> zellen; // row 2 (7 °C): column, text
        // Parts that the first message's text must contain.
        std::vector<std::u16string> imText;
    };
    // The 7 °C row holds 9 kW for 2 kW at 35 °C and 8 kW for 2.5 kW at 50 °C.
    const Fall faelle[] = {
        // 9 / 2 is 4.5, not 4.
        {"heating output, electric power and COP",
         {{1, QStringLiteral("9")}, {2, QStringLiteral("2")}, {4, QStringLiteral("4")}},
         {u"wiersz 2", u"zasilania 35 °C", u"„Moc grzewcza [kW]”, „Pobór mocy [kW]”, „COP”", u"nie pasują"}},
        // 9 - 0.96 x 10 is below 0.
        {"an electric power above the heating output",
         {{2, QStringLiteral("10")}},
         {u"wiersz 2", u"zasilania 35 °C", u"„Pobór mocy [kW]”", u"w kolumnie „Moc chł. [kW]”"}},
        {"the second flow temperature",
         {{6, QStringLiteral("8")}, {7, QStringLiteral("2")}, {9, QStringLiteral("3")}},
         {u"wiersz 2", u"zasilania 50 °C", u"nie pasują"}},
    };
    // Each case reopens the data. The third case types 8 kW for 2 kW with a COP of 3 in column 9,
    // the COP at the second flow temperature, where 8 / 2 is 4, so the message names the 50 °C
    // flow.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OeffneDaten();
        Oeffne(kEigene);
        TabelleAendern();
        const std::u16string vorher = AufPlatte();
        for (const auto& [spalte, text] : fall.zellen)
            Tippe(1, spalte, text);
        // Two OKs for the two messages of a refused store.
        messages().answer(msg::AnswerOk, 2);
        EXPECT_FALSE(m_seite->OnTabelleSpeichern());
        EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3105, 3094}));
        ASSERT_FALSE(messages().records().empty());
        const std::u16string text = messages().records()[0].text;
        for (const std::u16string& teil : fall.imText)
            EXPECT_NE(text.find(teil), std::u16string::npos)
                << platform::toUtf8(teil) << " in " << platform::toUtf8(text);
        EXPECT_EQ(AufPlatte(), vorher) << "nothing written";
        EXPECT_TRUE(m_seite->IstTabelleImEditModus());
        EXPECT_EQ(Zelle(1, fall.zellen[0].first), fall.zellen[0].second) << "the typed cells stay";
        EXPECT_EQ(QuellTempsDerSeite(), (std::vector<float>{0, 7}));
        messages().reset();
        m_sheet.reset();
        m_seite.reset();
    }
}

// A row the edit did not touch keeps its stored values to the last decimal
// the file holds, not the two decimals the table shows of them.
TEST_F(WP2PageTest, ARowTheEditLeftAloneIsStoredAsItWas)
{
    Oeffne(kEigene);
    TabelleAendern();
    // Three decimals, which the table's two-decimal display cannot show.
    Tippe(0, 1, QStringLiteral("8.126"));
    ASSERT_TRUE(m_seite->OnTabelleSpeichern());
    // The stored text of row 0 after the first store, kept to compare byte for byte after a second
    // edit that leaves row 0 alone.
    const std::u16string ersteZeile = AufPlatte(kEigene, u"LeistDaten0");
    EXPECT_EQ(Zelle(0, 1), QStringLiteral("8.13")) << "shown with two decimals";

    TabelleAendern();
    // Only row 1's electric power changes. Row 0 still shows "8.13", but the store must not read
    // it back from that text.
    Tippe(1, 2, QStringLiteral("2.5"));
    ASSERT_TRUE(m_seite->OnTabelleSpeichern());
    EXPECT_TRUE(meldungsIds().empty());
    EXPECT_EQ(AufPlatte(kEigene, u"LeistDaten0"), ersteZeile);
    const std::vector<CWPLeistDaten> zeilen = ZeilenGespeichert();
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_FLOAT_EQ(zeilen[0].GetHeizLeistung35(), 8.126f);
    // 8.126 / 2 = 4.063, stored with three decimals.
    EXPECT_NEAR(zeilen[0].GetLeistungszahl35(), 4.063f, 0.0005);
    // The edited row: 9 / 2.5 = 3.6; 9 - 0.96 x 2.5 = 6.6.
    EXPECT_NEAR(zeilen[1].GetLeistungszahl35(), 3.6f, 0.0005);
    EXPECT_NEAR(zeilen[1].GetKaelteLeistung35(), 6.6f, 0.0005);
}

TEST_F(WP2PageTest, ARowWithValuesButNoSourceTemperatureIsRefused)
{
    // Slot 3 gets a heating output but no source temperature, so the store is refused and the
    // message names row 4.
    Oeffne(kEigene);
    TabelleAendern();
    const std::u16string vorher = AufPlatte();
    Tippe(3, 1, QStringLiteral("5"));
    messages().answer(msg::AnswerOk, 2);
    EXPECT_FALSE(m_seite->OnTabelleSpeichern());
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3105, 3094}));
    EXPECT_NE(messages().records()[0].text.find(u"wiersz 4"), std::u16string::npos);
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WP2PageTest, AnOutputThatIsNoNumberIsRefusedNamingItsColumn)
{
    // The decimal comma and the unit make "2,5kW" no number. The message quotes the title of the
    // electric-power column, and the page's rows stay as they were.
    Oeffne(kEigene);
    TabelleAendern();
    const std::u16string vorher = AufPlatte();
    Tippe(0, 2, QStringLiteral("2,5kW"));
    messages().answer(msg::AnswerOk, 2);
    EXPECT_FALSE(m_seite->OnTabelleSpeichern());
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3105, 3094}));
    EXPECT_NE(messages().records()[0].text.find(u"„Pobór mocy [kW]”"), std::u16string::npos);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(QuellTempsDerSeite(), (std::vector<float>{0, 7}));
}

TEST_F(WP2PageTest, AnInverterHeatPumpNeedsTwoRowsPerSourceTemperature)
{
    struct Fall
    {
        const char* name;
        bool inverter;
        std::vector<QString> temps;
        bool gespeichert;
    };
    const Fall faelle[] = {
        {"inverter, one row at 7 °C", true, {QStringLiteral("7")}, false},
        {"inverter, two rows at 7 °C", true, {QStringLiteral("7"), QStringLiteral("7")}, true},
        {"no inverter, one row at 7 °C", false, {QStringLiteral("7")}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OeffneDaten();
        auto fahrer = Oeffne(kEigene);
        // Benutzer() stores PHI=0, so the box is clicked only for the inverter cases. The click
        // happens before edit mode, and the page's phi field must still follow it afterwards.
        if (fall.inverter != fahrer.isChecked(vorlage142::Phi))
            fahrer.click(vorlage142::Phi);
        TabelleAendern();
        ASSERT_EQ(m_seite->GetFelder().phi, fall.inverter ? 1 : 0);
        // Slots 0 and 1 are cleared so only the typed rows count; column 11 gets the step 50.
        for (int z = 0; z < 2; ++z)
            for (int s = 0; s < CWP2Page::kSpalten; ++s)
                Tippe(z, s, QString());
        for (std::size_t z = 0; z < fall.temps.size(); ++z) {
            Tippe(static_cast<int>(z), 0, fall.temps[z]);
            Tippe(static_cast<int>(z), 1, QStringLiteral("6"));
            Tippe(static_cast<int>(z), 2, QStringLiteral("1.5"));
            Tippe(static_cast<int>(z), 11, QStringLiteral("50"));
        }
        if (!fall.gespeichert)
            messages().answer(msg::AnswerOk, 2);
        EXPECT_EQ(m_seite->OnTabelleSpeichern(), fall.gespeichert);
        if (!fall.gespeichert) {
            EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3105, 3094}));
            EXPECT_NE(messages().records()[0].text.find(u"7 °C"), std::u16string::npos);
        }
        messages().reset();
        m_sheet.reset();
        m_seite.reset();
    }
}

TEST_F(WP2PageTest, CancellingTheTableShowsThePagesRowsAgain)
{
    // Edit mode alone counts as a change. Cancelling drops the typed "3" and shows row 0's stored
    // source 0 again, leaving nothing to save.
    auto fahrer = Oeffne(kEigene);
    TabelleAendern();
    EXPECT_TRUE(m_seite->IstGeaendert()) << "the table in edit mode counts as a change";
    EXPECT_TRUE(fahrer.isVisible(vorlage142::Speichern));
    EXPECT_FALSE(fahrer.isVisible(vorlage142::Aendern));
    Tippe(0, 0, QStringLiteral("3"));
    m_seite->OnTabelleAbbrechen();
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("0"));
    EXPECT_FALSE(m_seite->IstTabelleImEditModus());
    EXPECT_FALSE(m_seite->IstGeaendert());
}

TEST_F(WP2PageTest, SavingTheFieldsWhileTheTableIsEditedIsRefused)
{
    // With the table in edit mode, saving the fields is refused with a single message and returns
    // 0, even though a field was typed before; the file stays as it was.
    auto fahrer = Oeffne(kEigene);
    fahrer.type(vorlage142::LeistungSP, QStringLiteral("150"));
    TabelleAendern();
    const std::u16string vorher = AufPlatte();
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3176});
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WP2PageTest, SavingTheFieldsWritesThemToDiskInOneStep)
{
    // Typing only marks the page as changed. Clicking OK writes both fields to their keys in one
    // save, after which the page holds no change.
    auto fahrer = Oeffne(kEigene);
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage142::LeistungSP, QStringLiteral("150"));
    fahrer.type(vorlage142::LeistungUP, QStringLiteral("75"));
    EXPECT_TRUE(fahrer.isEnabled(ui::kIdOk));
    EXPECT_EQ(AufPlatte(), vorher) << "typing writes nothing";
    fahrer.click(ui::kIdOk);
    EXPECT_TRUE(meldungsIds().empty());
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(kEigene, u"LeistungSP"), u"150");
    EXPECT_EQ(AufPlatte(kEigene, u"LeistungUP"), u"75");
}

TEST_F(WP2PageTest, NoToTheQuestionDropsTheTypedFieldsAndCells)
{
    // Answering No to the question that CancelModifiedData(true) asks drops both the typed field
    // and the edited cell. The call returns 1, edit mode ends, and the file is untouched.
    auto fahrer = Oeffne(kEigene);
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage142::LeistungSP, QStringLiteral("999"));
    TabelleAendern();
    Tippe(0, 0, QStringLiteral("4"));
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3177});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(m_seite->IstTabelleImEditModus());
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("0"));
    EXPECT_EQ(fahrer.text(vorlage142::LeistungSP), QStringLiteral("120"));
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WP2PageTest, AMediumTypeMustBeChosen)
{
    // A typed field gives the page something to save. The medium combo box, found by its object
    // name, is then left with no selection, and the save is refused with one message.
    auto fahrer = Oeffne(kEigene);
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage142::LeistungUP, QStringLiteral("70"));
    m_seite->widget()->findChild<QComboBox*>(QStringLiteral("id1093"))->setCurrentIndex(-1);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3178});
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WP2PageTest, AnOutdoorTemperatureOutOfRangeIsRefused)
{
    // Air is chosen so the minimum-air-temperature field is shown, and 25 there is refused. The
    // test does not count the messages, so each is answered with its default.
    auto fahrer = Oeffne(kEigene);
    fahrer.choose(vorlage142::Typ, 1);
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage142::MinLuft, QStringLiteral("25"));
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_FALSE(messages().records().empty());
    EXPECT_EQ(AufPlatte(), vorher);
}

// A recommended flow that the data file would keep as 0 gets the message that
// names the decimals the file keeps, one beyond any heat pump the range
// message; nothing is written.
TEST_F(WP2PageTest, AFlowTheFileCannotKeepIsRefused)
{
    // 1e-30 would be kept as 0 with six decimals, so it gets the decimals message. 1e38 and
    // 100000.5 lie above 100,000 and get the range message for 0 to 100,000.
    const QString bereich = ui::exchange_text::numberRange(0.0, 100000.0);
    const std::pair<const char*, QString> faelle[] = {
        {"1e-30", ui::exchange_text::numberDecimals(0.0, 100000.0, 6)},
        {"1e38", bereich},
        {"100000.5", bereich}};
    // Only the page is rebuilt for each case, because a refused save writes nothing. Exactly one
    // message must be shown, and the typed value stays as a change.
    for (const auto& [text, meldung] : faelle) {
        SCOPED_TRACE(text);
        auto fahrer = Oeffne(kEigene);
        const std::u16string vorher = AufPlatte();
        messages().reset();
        messages().answerAllWithDefault();
        fahrer.type(vorlage142::VolStrom, QString::fromLatin1(text));
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text), meldung);
        EXPECT_EQ(AufPlatte(), vorher);
        EXPECT_TRUE(m_seite->IstGeaendert());
    }
}

// A performance value outside what a heat pump of a building has, or one the
// row's stored text would not give back (outputs and COPs keep three
// decimals, flow temperatures and the step none), is refused naming its row
// and column; the rows stay as they were. Values at the limits are kept.
TEST_F(WP2PageTest, APerformanceValueTheFileCannotKeepIsRefused)
{
    // Around the 1000 kW limit, "1000" and "999.999" are kept. "999.9996" is refused because three
    // decimals would store it as 1000.000, which is not the value typed. "1000.0004" and
    // "1000.00001" are refused as above 1000, although the first rounds to 1000 and the second
    // fits a float as 1000.
    const struct
    {
        const char* name;
        int spalte;
        const char* text;
        bool gespeichert;
    } faelle[] = {
        {"an output stored as 0", 1, "1e-30", false},
        {"an output with a fourth decimal", 1, "7.0005", false},
        {"an output beyond 1000 kW", 1, "1e38", false},
        {"an output of 1000 kW", 1, "1000", true},
        {"an output of 999.999 kW", 1, "999.999", true},
        {"an output stored as 1000 kW", 1, "999.9996", false},
        {"an output a fraction above 1000 kW", 1, "1000.0004", false},
        {"an output beyond 1000 kW that a float holds as 1000", 1, "1000.00001", false},
        {"an input beyond 1000 kW", 2, "1000.5", false},
        {"a negative cooling output", 3, "-1", false},
        {"a COP above 30", 4, "31", false},
        {"a flow temperature with a fraction", 5, "35.5", false},
        {"a flow temperature above 100 °C", 5, "101", false},
        {"a whole flow temperature", 5, "55", true},
        {"a flow temperature a fraction above 100 °C", 5, "100.0004", false},
        {"a maximum flow temperature above 100 °C", 10, "100.4", false},
        {"a step with a fraction", 11, "50.5", false},
        {"a step above 100,000", 11, "100001", false},
    };
    // Each case reopens the data and the page and types one cell of data row 0, which the messages
    // call row 1.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OeffneDaten();
        Oeffne(kEigene);
        TabelleAendern();
        const std::u16string vorher = AufPlatte();
        Tippe(0, fall.spalte, QString::fromLatin1(fall.text));
        if (!fall.gespeichert)
            messages().answer(msg::AnswerOk, 2);
        EXPECT_EQ(m_seite->OnTabelleSpeichern(), fall.gespeichert);
        // An accepted value is written, so the file differs from before.
        if (fall.gespeichert) {
            EXPECT_TRUE(meldungsIds().empty());
            EXPECT_NE(AufPlatte(), vorher);
        } else {
            EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3105, 3094}));
            ASSERT_FALSE(messages().records().empty());
            const std::u16string text = messages().records()[0].text;
            EXPECT_NE(text.find(u"wiersz 1"), std::u16string::npos) << "the message names the row";
            EXPECT_NE(text.find(QString::fromLatin1(fall.text).toStdU16String()), std::u16string::npos)
                << "and the text typed";
            EXPECT_EQ(AufPlatte(), vorher);
            EXPECT_TRUE(m_seite->IstTabelleImEditModus()) << "the typed cells stay";
        }
        messages().reset();
        m_sheet.reset();
        m_seite.reset();
    }
}

TEST_F(WP2PageTest, TheMediumTypeLaysOutTheTableAndTheFields)
{
    // Brine hides the air fields and, without an inverter, paints the step column's header in its
    // own background colour.
    auto fahrer = Oeffne(kEigene);
    EXPECT_FALSE(fahrer.isVisible(vorlage142::MinLuft)) << "brine: no minimum air temperature";
    EXPECT_FALSE(fahrer.isVisible(vorlage142::Ave));
    EXPECT_EQ(Grid().item(1, 11)->foreground().color(), Grid().item(1, 11)->background().color())
        << "no step column without inverter";

    // Switching to air shows the air fields, titles column 11 in Hz, and locks the cooling columns
    // in grey. It also renames the labels of the pump and the flow.
    fahrer.choose(vorlage142::Typ, 1);
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(fahrer.isVisible(vorlage142::MinLuft));
    EXPECT_TRUE(fahrer.isVisible(vorlage142::Ave));
    EXPECT_TRUE(fahrer.isVisible(vorlage142::Vse));
    EXPECT_EQ(Grid().item(1, 11)->text(), QStringLiteral("Częstotliwość [Hz]"));
    const QTableWidgetItem* kuehl = Grid().item(CWP2Page::kKopfZeilen, 3);
    EXPECT_FALSE(kuehl->flags() & Qt::ItemIsEditable) << "cooling columns locked for air";
    EXPECT_EQ(kuehl->background().color(), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(fahrer.text(vorlage142::PumpeLabel), QStringLiteral("Pobór mocy wentylatora [W]"));
    EXPECT_EQ(fahrer.text(vorlage142::VolStromLabel), QStringLiteral("Zalecany przepływ powietrza [m³/h]:"));

    // Type 3 hides the source-pump, flow and inverter fields and sets the source-pump power to 0.
    // Type 2 then shows the intermediate heat exchanger's fields.
    fahrer.choose(vorlage142::Typ, 3);
    EXPECT_FALSE(fahrer.isVisible(vorlage142::LeistungSP)) << "direct evaporation: no source pump";
    EXPECT_FALSE(fahrer.isVisible(vorlage142::VolStrom));
    EXPECT_FALSE(fahrer.isVisible(vorlage142::Phi));
    EXPECT_EQ(fahrer.text(vorlage142::LeistungSP), QStringLiteral("0"));

    fahrer.choose(vorlage142::Typ, 2);
    EXPECT_TRUE(fahrer.isVisible(vorlage142::ZkwtVerlust)) << "water: the intermediate heat exchanger";
    EXPECT_TRUE(fahrer.isVisible(vorlage142::ZkwtPumpe));
}

TEST_F(WP2PageTest, ALibraryHeatPumpIsShownAndCannotBeChanged)
{
    // A library pump shows its fields but offers neither the table button nor OK. Calling the
    // table handlers directly still gives message 4328 each time, with no edit mode and no write.
    auto fahrer = Oeffne(u"Pompa B_(bib)");
    const std::u16string vorher = AufPlatte();
    EXPECT_EQ(fahrer.text(vorlage142::Typ), QStringLiteral("Powietrze/woda"));
    EXPECT_FALSE(fahrer.isVisible(vorlage142::Aendern)) << "no table button";
    EXPECT_FALSE(fahrer.isVisible(ui::kIdOk));
    messages().answer(msg::AnswerOk);
    m_seite->OnTabelleAendern();
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4328});
    EXPECT_FALSE(m_seite->IstTabelleImEditModus());
    messages().reset();
    messages().answer(msg::AnswerOk);
    EXPECT_FALSE(m_seite->OnTabelleSpeichern());
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4328});
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WP2PageTest, ChoosingAnotherHeatPumpShowsItsRows)
{
    auto fahrer = Oeffne(kEigene);
    // Choosing the library pump in the list makes it the page's pump and refills the table with
    // its one row at 2 °C, followed by an empty slot.
    fahrer.choose(vorlage142::Auswahl, QStringLiteral("Pompa B_(bib)"));
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, u"Pompa B_(bib)");
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("2"));
    EXPECT_EQ(Zelle(1, 0), QString());
    EXPECT_TRUE(meldungsIds().empty());
}

TEST_F(WP2PageTest, WhileTheTableIsEditedAChangeOfHeatPumpIsIgnored)
{
    Oeffne(kEigene);
    TabelleAendern();
    // While the table is edited, ChangeWPumpe returns 1 without switching, so the typed cells
    // still belong to the user's pump.
    EXPECT_EQ(m_seite->ChangeWPumpe(S(u"Pompa B_(bib)"), 1), 1);
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene);
    EXPECT_TRUE(m_seite->IstTabelleImEditModus());
}

// The report's picture of a heat pump's table is drawn from its data
// without the page, and shows what the page's grid shows, pixel for pixel.
TEST_F(WP2PageTest, TheReportPictureOfAHeatPumpIsThePagesGrid)
{
    const std::u16string pumpen[] = {kEigene, u"Pompa B_(bib)"};
    for (const std::u16string& wpumpe : pumpen) {
        SCOPED_TRACE(platform::toUtf8(wpumpe));
        Oeffne(wpumpe);
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        // Starts with another value so the test sees the function replace it with the picture's
        // file name.
        CKVXString datei(u"alt");
        const CKVXString report(
            std::u16string_view(ordner.filePath(QStringLiteral("bericht.htm")).toStdU16String()));
        // The picture is written beside the report as <report name>_picP.bmp, and datei receives
        // that name without its folder.
        EXPECT_TRUE(SchreibeWPLeistungsBild(S(wpumpe), report, datei));
        EXPECT_EQ(datei.m_str, u"bericht_picP.bmp");
        const QImage bild(ordner.filePath(QStringLiteral("bericht_picP.bmp")), "BMP");
        ASSERT_FALSE(bild.isNull());
        // The page's grid for the same pump is written to a bitmap so the two images can be
        // compared pixel for pixel.
        Grid().CopyToFile(ordner.filePath(QStringLiteral("seite.bmp")));
        const QImage seite(ordner.filePath(QStringLiteral("seite.bmp")), "BMP");
        ASSERT_EQ(bild.size(), seite.size());
        EXPECT_TRUE(bild == seite) << "the picture differs from the page's grid";
        EXPECT_TRUE(meldungsIds().empty());
    }
}

TEST_F(WP2PageTest, AFailedWriteLeavesThePagesRowsAndTheStoredRowsAsTheyWere)
{
    Oeffne(kEigene);
    TabelleAendern();
    // The typed cells in slot 2 make a valid third row; the file is then rewritten before the
    // store runs.
    Tippe(2, 0, QStringLiteral("12"));
    Tippe(2, 1, QStringLiteral("10"));
    Tippe(2, 2, QStringLiteral("2"));
    // Another program rewrites the data file, which the store then refuses
    // to overwrite.
    const std::u16string fremd = AufPlatte() + u"[Fremd]\nX=1\n";
    {
        std::ofstream datei(std::filesystem::path(m_files->userDatabasePath().m_str),
                            std::ios::binary | std::ios::trunc);
        datei << testing_support::storedText(fremd);
    }
    // Whatever the store asks is answered with its default.
    messages().answerAllWithDefault();
    EXPECT_FALSE(m_seite->OnTabelleSpeichern());
    // The store's notice says which file, why, and that nothing was saved:
    // the page adds no box of its own.
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{7011});
    // The page's rows, the provider's rows and the file all keep the state from before the save,
    // while edit mode and the typed cells remain for another try.
    EXPECT_EQ(QuellTempsDerSeite(), (std::vector<float>{0, 7}));
    EXPECT_EQ(QuellTempsGespeichert(), (std::vector<float>{0, 7})) << "memory holds the old rows again";
    EXPECT_EQ(AufPlatte(), fremd);
    EXPECT_TRUE(m_seite->IstTabelleImEditModus());
    EXPECT_EQ(Zelle(2, 0), QStringLiteral("12")) << "the typed cells stay";
}

TEST_F(WP2PageTest, ANameThatCannotReachAPluginIsRefusedBeforeAnySave)
{
    // A name containing "§#" gets a section with a medium type and no rows. Both the field save
    // and the table store are refused with one message quoting the name, and the file stays
    // unchanged.
    const std::u16string name = u"Pompa §#";
    oeffne(dokument_testing::benutzerDaten(Benutzer() +
                                           dokument_testing::wpAbschnitt(name, u"MedienTyp=0\n", {})),
           Bibliothek());
    Oeffne(name);
    const std::u16string vorher = AufPlatte();
    // A change that reached the page's copies (the fields of a heat pump
    // other than the user's own are read-only).
    m_seite->m_SeitenWerte.Wert(S(name), idLeistungUP) = 70u;
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_NE(messages().records()[0].text.find(u"„Pompa §#”"), std::u16string::npos);
    messages().reset();
    // Edit mode is still entered for this name, but storing the table shows one message and
    // returns false.
    TabelleAendern();
    Tippe(0, 0, QStringLiteral("3"));
    messages().answer(msg::AnswerOk);
    EXPECT_FALSE(m_seite->OnTabelleSpeichern());
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_NE(messages().records()[0].text.find(u"„Pompa §#”"), std::u16string::npos);
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WP2PageTest, TheCopColumnsAreNarrowOnlyInMarket14)
{
    // With sprachCode 14, the two COP columns, 4 and 9, are narrowed to 30. With 13, column 4 is
    // as wide as the heating column, within one pixel, and at least 50.
    for (const int markt : {13, 14}) {
        SCOPED_TRACE(markt);
        m_anwendung.sprachCode = markt;
        Oeffne(kEigene);
        if (markt == 14) {
            EXPECT_EQ(Grid().columnWidth(4), 30);
            EXPECT_EQ(Grid().columnWidth(9), 30);
        } else {
            EXPECT_NEAR(Grid().columnWidth(4), Grid().columnWidth(1), 1) << "all columns share the width";
            EXPECT_GE(Grid().columnWidth(4), 50);
        }
    }
}

TEST_F(WP2PageTest, ChangedOptionsGiveTheTableItsNewColours)
{
    Oeffne(kEigene);
    // The options are added with their defaults and then set. Notice 50 leaves the grid's colours
    // alone, while notice 49 reapplies them: the 7 °C row gets the new background and the rating
    // row the new rating colour.
    m_anwendung.optionen.AddLongOption(1289, S(u"ColorBkgndWPD"), 0xFFFFFF, 0);
    m_anwendung.optionen.AddLongOption(1290, S(u"ColorStdWWPD"), 65280, 0);
    m_anwendung.optionen.SetLongWert(1289, 0x00E0FFFF); // light yellow as 0x00BBGGRR
    m_anwendung.optionen.SetLongWert(1290, 0x000000FF); // red
    m_seite->OnSheetHinweis(50);
    EXPECT_EQ(Grid().item(CWP2Page::kKopfZeilen + 1, 1)->background().color(), QColor(Qt::white))
        << "another notice changes nothing";
    m_seite->OnSheetHinweis(49);
    EXPECT_EQ(Grid().item(CWP2Page::kKopfZeilen + 1, 1)->background().color(), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(Grid().item(CWP2Page::kKopfZeilen, 1)->background().color(), QColor(0xFF, 0, 0))
        << "the rating row in the new rating colour";
}

TEST_F(WP2PageTest, HelpOpensItsTopic)
{
    // RecordingHelp records the topics asked for; the page asks for exactly one, "datenwp".
    const testing_support::RecordingHelp hilfe;
    Oeffne(kEigene);
    m_seite->ZeigeHilfe();
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"datenwp"});
}

} // namespace

namespace {

// A heat pump added to the list is told to the open project's views with
// hint 40 and its name; a name the list holds already is nothing new.
TEST_F(WP2PageTest, AHeatPumpAddedToTheListIsToldToTheProjectsViews)
{
    auto fahrer = Oeffne(kEigene);
    m_seite->AddWPumpe(S(u"Nowa pompa"));
    EXPECT_TRUE(fahrer.entries(vorlage142::Auswahl).contains(QStringLiteral("Nowa pompa")));
    ASSERT_EQ(m_seitenUmgebung.neueNamen.size(), 1u);
    EXPECT_EQ(m_seitenUmgebung.neueNamen[0].art, 40u);
    EXPECT_EQ(m_seitenUmgebung.neueNamen[0].name, u"Nowa pompa");

    // A name already in the list is neither added twice nor reported again.
    m_seite->AddWPumpe(S(u"Pompa A"));
    EXPECT_EQ(m_seitenUmgebung.neueNamen.size(), 1u);
    EXPECT_TRUE(meldungsIds().empty());
}

// The list offers neither the sample record nor a VDI 4650 reference record,
// always the user's own heat pump, in the order of a series by size; a name
// the sheet adds goes to its place.
TEST_F(WP2PageTest, TheListOffersTheOwnHeatPumpAndNoInternalRecordInSeriesOrder)
{
    // The demo record and the _VDI4650 record are left out, and the user's pump is added although
    // it is not listed. Names order by the numbers in them, SW 5 before SW 10, with LWi before the
    // user's pump before SW.
    m_anwendung.pumpen = {u"SW 10 (bib)", u"demo_heat_pump_(bib)", u"SW 5 (bib)", u"LWi 10 (bib)_VDI4650",
                          u"LWi 10 (bib)"};
    auto fahrer = Oeffne(u"SW 5 (bib)");
    EXPECT_EQ(fahrer.entries(vorlage142::Auswahl),
              (QStringList{QStringLiteral("LWi 10 (bib)"), QStringLiteral("Moja pompa ciepła"),
                           QStringLiteral("SW 5 (bib)"), QStringLiteral("SW 10 (bib)")}));
    // AddWPumpe and SetKomponente both insert their names in series order; mid(2) skips LWi 10 and
    // the user's pump.
    m_seite->AddWPumpe(S(u"SW 8 (bib)"));
    m_seite->SetKomponente(S(u"SW 17 (bib)"));
    EXPECT_EQ(fahrer.entries(vorlage142::Auswahl).mid(2),
              (QStringList{QStringLiteral("SW 5 (bib)"), QStringLiteral("SW 8 (bib)"),
                           QStringLiteral("SW 10 (bib)"), QStringLiteral("SW 17 (bib)")}));
}

// The user's own heat pump, not yet in the user database's list: storing its
// first performance table enters it there, so that projects can take it.
TEST_F(WP2PageTest, TheOwnHeatPumpsFirstTableEntersTheUserDatabasesList)
{
    // The names that the user database's heat-pump list holds, read through the provider.
    const auto eingetragen = [] {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidWPumpen, 0, nullptr, 0);
        return namen.items();
    };
    // Only "Pompa A" is offered and the provider's list starts empty, so the first store must
    // enter the user's pump there.
    m_anwendung.pumpen = {u"Pompa A"};
    Oeffne(kEigene);
    ASSERT_TRUE(eingetragen().empty());
    TabelleAendern();
    Tippe(2, 0, QStringLiteral("5"));
    Tippe(2, 1, QStringLiteral("9.5"));
    Tippe(2, 2, QStringLiteral("2"));
    EXPECT_TRUE(m_seite->OnTabelleSpeichern());
    EXPECT_TRUE(meldungsIds().empty());
    EXPECT_EQ(eingetragen(), std::vector<std::u16string>{kEigene});
    // The sheet is told of the new name once, with kind 40.
    ASSERT_EQ(m_seitenUmgebung.neueNamen.size(), 1u);
    EXPECT_EQ(m_seitenUmgebung.neueNamen[0].art, 40u);
    EXPECT_EQ(m_seitenUmgebung.neueNamen[0].name, kEigene);
}

// The list shows another heat pump than the page holds (a change that did
// not go through) and the medium type was switched: editing the table first
// brings the list, the medium type and the rows back to the page's heat pump.
TEST_F(WP2PageTest, EditingTheTableFirstShowsThePagesHeatPumpAndMediumAgain)
{
    auto fahrer = Oeffne(kEigene);
    ASSERT_EQ(fahrer.value(vorlage142::Typ), 0);
    {
        // Signals are blocked so the page does not notice the list showing the library pump or the
        // medium switched to air; its own fields still hold the user's pump and brine.
        auto* auswahl = fahrer.control<QComboBox>(vorlage142::Auswahl);
        const QSignalBlocker stillAuswahl(auswahl);
        auswahl->setCurrentIndex(auswahl->findText(QStringLiteral("Pompa B_(bib)")));
        auto* typ = fahrer.control<QComboBox>(vorlage142::Typ);
        const QSignalBlocker stillTyp(typ);
        typ->setCurrentIndex(1);
    }
    // Entering edit mode puts the list, the medium type and the rows back to the page's pump
    // before editing starts.
    TabelleAendern();
    EXPECT_EQ(fahrer.text(vorlage142::Auswahl), QString::fromStdU16String(kEigene));
    EXPECT_EQ(fahrer.value(vorlage142::Typ), 0);
    EXPECT_EQ(m_seite->GetFelder().medienTyp, 0);
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, kEigene);
    EXPECT_TRUE(m_seite->IstTabelleImEditModus());
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("0"));
    EXPECT_EQ(Zelle(1, 0), QStringLiteral("7"));
}

} // namespace

} // namespace
} // namespace WP2Page_test
