// SPDX-License-Identifier: GPL-3.0-or-later
// The solar-thermal page on its shipped template over a project document with
// a solar plant and a user database on disk: what it shows, the feed-in
// table's editing, what it refuses, and what reaches the cached values and the
// data file after typing, saving, "No", the wizard and a failed save.
#include "pages/SolarPage.h"

#include "document/testing/dokument_testing.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "model/ProjektKontext.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/grid_control.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_186.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableWidgetSelectionRange>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace SolarPage_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
using testing_support::text;
using testing_support::UiDriver;
namespace msg = platform::msg;

// A number as the data file holds it.
double Zahl(const std::u16string& text)
{
    // Compares through a parse, so the file may write the area as "9.5" or "9.50" and still match
    // 9.5; text that is not a number gives 0.0, which makes the comparison fail instead of passing
    // by chance.
    return QString::fromStdU16String(text).toDouble();
}

// The plant's values as the solar plug-in's plant keeps them: a record that
// shares the data provider's cached values.
class AnlagenSatz : public IDatenConsumer
{
public:
    // The provider fills the record by plant name. A new record is built for every query, so Wert
    // reads what the provider caches at that moment, not a copy taken when the page opened.
    explicit AnlagenSatz(const CKVXString& name) { CKVXdatenProvider::get().fill(*this, name); }
    void getDatenIDs(std::vector<std::uint16_t>& ids) override
    {
        // Only these five values are requested, so Wert can read nothing else; the area, tilt,
        // orientation and the buffer's volume and temperature are what the tests check in memory.
        ids = {idKFlaeche, idKNeigung, idKAusrichtung, idPufferVolumen, idPufferUeTemp};
    }
    // Keeps the list the provider hands in; the tests rely on it reflecting the provider's cached
    // values.
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    // Reads one value and converts it to a number with AlsZahl.
    double Wert(TOrbentaDatenID id) { return AlsZahl(m_WerteListe.get(id)); }
};

// The two parts of the test data that a test may vary. The defaults give the plain plant name and
// medium type 0, which the tests treat as brine/water. Tests change one field with a designated
// initialiser, as in {.medienTyp = ...}.
struct SDaten
{
    // The plant's name appears in the plant list, as its own section and as the project's Solar
    // key, so a different name here changes all three.
    std::u16string anlage = u"Anlage S";
    // Replaces the first "MedienTyp=0" in the generated data; "MedienTyp=1" is treated as
    // air/water.
    std::u16string medienTyp = u"MedienTyp=0";
};

// A project "Mit Solar" with house "Dom S" whose levels feed heating first,
// then hot water, then nothing; the plant "Anlage S" of 8.5 m².
class SolarPageTest : public dokument_testing::DokumentTest
{
protected:
    // The shipped templates and the solar plug-in flag are set before NeueDateien, so the document
    // opens with both already in place.
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        m_plugins.solar = true;
        NeueDateien({});
    }
    // The sheet holds pointers to the page and the document, and the page belongs to the document,
    // so they are destroyed sheet first, then page, then document, before the base class removes
    // the files.
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }
    // Writes the user database again and reopens the project. Any open sheet and page are dropped
    // first, because they point into the document that is replaced here.
    void NeueDateien(const SDaten& d)
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_anlage = d.anlage;
        // Each SolarWohin line holds twelve month codes, each ended by "#": level 1 is code 2 in
        // every month, level 2 is code 1 and level 3 is code 0. The plant has area 8.5, tilt 45,
        // orientation -10, buffer 500 and buffer temperature 10; the project's solar pump is 60.
        std::u16string daten = dokument_testing::benutzerDaten(
            u"[Dom S]\nKlimaort=Teststadt\nNormwaermeBedarf=10.0\nWWSollTemp=48\nProjMitSolar=1\n"
            u"SolarWohin1=2#2#2#2#2#2#2#2#2#2#2#2#\nSolarWohin2=1#1#1#1#1#1#1#1#1#1#1#1#\n"
            u"SolarWohin3=0#0#0#0#0#0#0#0#0#0#0#0#\n"
            u"[SolarAnlagen]\nSolar1=" +
            d.anlage + u"\n[" + d.anlage +
            u"]\nKFlaeche=8.5\nKNeigung=45\nKAusrichtung=-10\nPufferVolumen=500\nPufferUeTemp=10\n"
            u"[Mit Solar]\nHaus=Dom S\nWPumpe=Pompa A\nWQuelle=Quelle B\nTarif=Tarif A\nAnzahlWP=1\n"
            u"HeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\nSolar=" +
            d.anlage + u"\nSolarPumpe=60\n");
        // Adds "Dom S" as the third house right after the existing "Haus2=Dom Zimny\n" line, which
        // is 16 characters long. If that line were missing, find would return npos and replace
        // would throw std::out_of_range.
        daten.replace(daten.find(u"Haus2=Dom Zimny\n"), 16, u"Haus2=Dom Zimny\nHaus3=Dom S\n");
        // "MedienTyp=0" is 11 characters long, so the replace below swaps exactly that entry for
        // the chosen one; the ASSERT stops the setup if the base data lacks it.
        const std::size_t medium = daten.find(u"MedienTyp=0");
        ASSERT_NE(medium, std::u16string::npos);
        daten.replace(medium, 11, d.medienTyp);
        // The files must be on disk before the document opens, because OnOpenDocument reads the
        // project "Mit Solar" from them.
        oeffne(daten, dokument_testing::kBibliothek);
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Mit Solar"));
        // Clears what opening showed, so each test counts only its own messages; every later
        // question gets its default answer unless a test queues another.
        messages().reset();
        messages().answerAllWithDefault();
    }
    // A non-zero wizard argument puts the sheet into wizard mode before the page is added. The
    // page receives m_gewinneDialog when it is built, so a test sets the dialog before calling
    // Oeffne.
    UiDriver Oeffne(int wizard = 0)
    {
        m_seite.emplace(wizard, m_gewinneDialog);
        m_sheet.emplace();
        m_sheet->SetDokument(&*m_doc);
        if (wizard)
            m_sheet->setWizardMode();
        m_sheet->AddDatenPage(&*m_seite);
        // The page loads the project's house and the named plant here; an empty plant name throws,
        // as InitWithoutAPlantNameFails checks.
        m_seite->ZeigeKomponente(S(u"Mit Solar"), CKVXString(m_anlage));
        // create builds the widgets; the driver returned below works on the page's widget.
        EXPECT_TRUE(m_sheet->create());
        return UiDriver(m_seite->widget());
    }
    // The whole user database as text, so one comparison shows that no key anywhere was written.
    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    // Reads one key from the file on disk, not from the provider's cache.
    std::u16string Platte(std::u16string_view section, std::u16string_view key) const
    {
        return m_files->readFromDisk(section, key);
    }
    // Empty by default: a page built without a dialog keeps the gains button disabled.
    CSolarPage::GewinneDialog m_gewinneDialog;
    // Goes through the provider's cache, so it shows what a save has committed to memory even when
    // the file is unchanged.
    double AnlageImSpeicher(TOrbentaDatenID id) const { return AnlagenSatz(CKVXString(m_anlage)).Wert(id); }
    // Selects the cells of rows and columns and gives the popup's code.
    void Waehle(int ersteZeile, int letzteZeile, int ersteSpalte, int letzteSpalte, unsigned int code)
    {
        // The range below is top, left, bottom, right, so rows and columns change places from the
        // order of Waehle's parameters. For example, Waehle(0, 1, 1, 2, code) selects rows 0–1 of
        // columns 1–2, which are four cells.
        ui::CGridCtrl* grid = m_seite->GetGrid();
        ASSERT_NE(grid, nullptr);
        // Without the clear, an earlier selection would also receive the code.
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(ersteZeile, ersteSpalte, letzteZeile, letzteSpalte),
                               true);
        // Applies the code to the selected cells the way a pick from the popup does; selections
        // that touch the month column are ignored (see
        // ASelectionOutsideTheLevelsOrCancelChangesNothing).
        m_seite->SetWohinAuswahl(code);
    }
    // Column 0 holds the month names and columns 1 to 3 hold levels 1 to 3; rows 0 to 11 are the
    // months.
    QString Zelle(int zeile, int spalte) const { return m_seite->GetGrid()->GetItemText(zeile, spalte); }

    // The current plant name, set by NeueDateien and used by Oeffne and AnlageImSpeicher.
    std::u16string m_anlage;
    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CSolarPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    // Members are built in the order they are declared, so the fake page environment exists before
    // it is installed, and it is uninstalled before it is destroyed.
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

// The house's data sets level 1 to code 2, which is shown as text 3517, level 2 to code 1 (text
// 3516) and level 3 to code 0 (text 3515). Rows 0 and 11 check the first and last month names.
TEST_F(SolarPageTest, ShowsThePlantTheHousesOrderAndStartsUnmodified)
{
    auto d = Oeffne();
    EXPECT_TRUE(d.control<QCheckBox>(vorlage186::MitSolar)->isChecked());
    EXPECT_EQ(d.text(vorlage186::Flaeche), QStringLiteral("8.5"));
    EXPECT_EQ(d.text(vorlage186::Neigung), QStringLiteral("45"));
    EXPECT_EQ(d.text(vorlage186::Ausrichtung), QStringLiteral("-10"));
    EXPECT_EQ(d.text(vorlage186::Pumpe), QStringLiteral("60"));
    EXPECT_EQ(d.text(vorlage186::PufferVolumen), QStringLiteral("500"));
    EXPECT_EQ(d.text(vorlage186::PufferUeTemp), QStringLiteral("10"));
    ASSERT_NE(m_seite->GetGrid(), nullptr);
    // One row for each month, with a month column and three level columns.
    EXPECT_EQ(m_seite->GetGrid()->rowCount(), 12);
    EXPECT_EQ(m_seite->GetGrid()->columnCount(), 4);
    EXPECT_EQ(Zelle(0, 0), text(3444));
    EXPECT_EQ(Zelle(11, 0), text(3455));
    EXPECT_EQ(Zelle(0, 1), text(3517)) << "level 1: heating";
    EXPECT_EQ(Zelle(5, 2), text(3516)) << "level 2: hot water";
    EXPECT_EQ(Zelle(11, 3), text(3515)) << "level 3: no feed-in";
    for (const int id : std::initializer_list<int>{
             vorlage186::Flaeche, vorlage186::Neigung, vorlage186::Ausrichtung, vorlage186::Pumpe,
             vorlage186::PufferVolumen, vorlage186::PufferUeTemp, vorlage186::Aendern})
        EXPECT_TRUE(d.isEnabled(id)) << id;
    // Only "Zmień" is shown outside table editing; the table's own save, cancel and hint appear
    // only after it is clicked.
    EXPECT_TRUE(d.isVisible(vorlage186::Aendern));
    EXPECT_FALSE(d.isVisible(vorlage186::Speichern));
    EXPECT_FALSE(d.isVisible(vorlage186::Abbrechen));
    EXPECT_FALSE(d.isVisible(vorlage186::EditHinweis));
    EXPECT_FALSE(d.isVisible(vorlage186::SonnenStd));
    EXPECT_FALSE(d.isVisible(vorlage186::Ort));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(d.isEnabled(ui::kIdOk)) << "the save button waits for a change";
    EXPECT_TRUE(messages().records().empty());
}

// The gains dialog is offered while the plant is switched on and the program
// hands one in; the calculation and the optimisation while the plant is on.
TEST_F(SolarPageTest, TheGainsDialogTheCalculationAndTheOptimisationAreOfferedWithThePlant)
{
    {
        // The scope ends this driver before the next Oeffne replaces the page it works on.
        auto ohne = Oeffne();
        EXPECT_FALSE(ohne.isEnabled(vorlage186::Gewinne)) << "no dialog handed in";
    }
    // Any dialog at all enables the button; this one cancels and ignores its arguments.
    m_gewinneDialog = [](const CKVXString&, int, QWidget*) { return ui::kEndCancel; };
    auto d = Oeffne();
    EXPECT_TRUE(d.isEnabled(vorlage186::Gewinne));
    EXPECT_TRUE(d.isEnabled(vorlage186::Berechnen));
    EXPECT_TRUE(d.isEnabled(vorlage186::Optimieren));
    d.type(vorlage186::Flaeche, QStringLiteral("9.0"));
    // A saved change leaves all three enabled; only the calculation itself later rests its button
    // (see TheCalculationStoresTheGainsOnceWithThePagesLevels).
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_TRUE(d.isEnabled(vorlage186::Gewinne));
    EXPECT_TRUE(d.isEnabled(vorlage186::Berechnen));
    EXPECT_TRUE(d.isEnabled(vorlage186::Optimieren));
    d.click(vorlage186::MitSolar);
    EXPECT_FALSE(d.isEnabled(vorlage186::Gewinne)) << "plant switched off";
    EXPECT_FALSE(d.isEnabled(vorlage186::Berechnen)) << "plant switched off";
    EXPECT_FALSE(d.isEnabled(vorlage186::Optimieren)) << "plant switched off";
}

// The button hands the plant and the heat pump's medium type to the dialog
// and leaves the page's own values and the data file to the dialog.
TEST_F(SolarPageTest, TheGainsButtonOpensTheDialogForThePlantAndTheHeatPumpsMedium)
{
    // Each row pairs a medium entry in the data with the number the dialog must receive.
    const struct
    {
        const char* name;
        std::u16string medienTyp;
        int erwartet;
    } rows[] = {
        {"brine/water", u"MedienTyp=0", 0},
        {"air/water", u"MedienTyp=1", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SDaten daten;
        daten.medienTyp = row.medienTyp;
        // NeueDateien reopens the project, so each row starts from its own medium type.
        NeueDateien(daten);
        std::vector<std::pair<std::u16string, int>> aufrufe;
        // Records each call and returns OK; even on OK the page must neither mark itself changed
        // nor write the file, because storing is left to the dialog.
        m_gewinneDialog = [&aufrufe](const CKVXString& anlage, int medienTyp, QWidget* parent) {
            EXPECT_NE(parent, nullptr);
            aufrufe.emplace_back(anlage.m_str, medienTyp);
            return ui::kEndOk;
        };
        auto d = Oeffne();
        const std::u16string vorher = AufPlatte();
        d.click(vorlage186::Gewinne);
        ASSERT_EQ(aufrufe.size(), 1u);
        EXPECT_EQ(aufrufe[0].first, u"Anlage S");
        EXPECT_EQ(aufrufe[0].second, row.erwartet);
        EXPECT_FALSE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        // Cleared so that the next row's page is not built with a dialog that captures this row's
        // vector.
        m_gewinneDialog = nullptr;
    }
}

TEST_F(SolarPageTest, TheWizardOffersNoCalculationAndNoGainsDialog)
{
    m_gewinneDialog = [](const CKVXString&, int, QWidget*) { return ui::kEndOk; };
    // Wizard mode disables all three even though a dialog is handed in.
    auto d = Oeffne(1);
    EXPECT_FALSE(d.isEnabled(vorlage186::Gewinne)) << "the dialog stores at once";
    EXPECT_FALSE(d.isEnabled(vorlage186::Berechnen));
    EXPECT_FALSE(d.isEnabled(vorlage186::Optimieren));
}

TEST_F(SolarPageTest, TypingChangesOnlyThePageUntilSaveWritesAllAtOnce)
{
    auto d = Oeffne();
    const std::u16string vorher = AufPlatte();
    // Four fields are typed before any save: the area, tilt and orientation belong to the plant,
    // and the pump value belongs to the project.
    d.type(vorlage186::Flaeche, QStringLiteral("9.5"));
    d.type(vorlage186::Neigung, QStringLiteral("30"));
    d.type(vorlage186::Ausrichtung, QStringLiteral("15"));
    d.type(vorlage186::Pumpe, QStringLiteral("80"));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(d.isEnabled(ui::kIdOk));
    // 8.5 is exactly representable as a double, so exact equality is safe here.
    EXPECT_EQ(AnlageImSpeicher(idKFlaeche), 8.5);
    EXPECT_EQ(AufPlatte(), vorher);

    // One OK writes the plant's section and the project's key together; the cache and the file
    // then agree.
    d.click(ui::kIdOk);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << "saved without a message";
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(d.isEnabled(ui::kIdOk));
    EXPECT_EQ(AnlageImSpeicher(idKFlaeche), 9.5);
    // Only the area is compared as a number, since its text form in the file may carry decimals;
    // the whole numbers are compared as text.
    EXPECT_EQ(Zahl(Platte(u"Anlage S", u"KFlaeche")), 9.5);
    EXPECT_EQ(Platte(u"Anlage S", u"KNeigung"), u"30");
    EXPECT_EQ(Platte(u"Anlage S", u"KAusrichtung"), u"15");
    EXPECT_EQ(Platte(u"Mit Solar", u"SolarPumpe"), u"80");
    EXPECT_FALSE(m_fenster.viewHints.empty()) << "the document heard of the changed plant";
}

// Both a typed buffer volume and an unsaved table edit are pending when the question is asked;
// "No" drops both.
TEST_F(SolarPageTest, NoToTheQuestionLeavesMemoryAndDiskAsBefore)
{
    auto d = Oeffne();
    const std::u16string vorher = AufPlatte();
    d.type(vorlage186::PufferVolumen, QStringLiteral("800"));
    d.click(vorlage186::Aendern);
    Waehle(0, 2, 1, 1, CHaus2::kSolarWarmwasser);
    // Records are cleared first, so the question 3484 is the only message counted; "No" answers
    // that first question and any later one gets its default.
    messages().reset();
    messages().answer(msg::AnswerNo);
    messages().answerAllWithDefault();
    // The call returns 1 even though the user said "No": the changes are dropped, and nothing is
    // refused.
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3484});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(m_seite->IstWohinImEdit());
    EXPECT_EQ(AnlageImSpeicher(idPufferVolumen), 500.0);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(d.text(vorlage186::PufferVolumen), QStringLiteral("500"));
    EXPECT_EQ(Zelle(0, 1), text(3517));
    // GetStufe takes the level from 1 and returns its twelve month codes; month 0 of level 1 is
    // heating again.
    EXPECT_EQ(m_seite->GetStufe(1)[0], CHaus2::kSolarHeizung);
}

// Editing the table changes the page's levels; its own "Zapisz" ends the
// editing with note 5825, and the page's save writes the levels with the house.
TEST_F(SolarPageTest, TheEditedOrderIsWrittenByThePagesSave)
{
    auto d = Oeffne();
    const std::u16string vorher = AufPlatte();
    d.click(vorlage186::Aendern);
    // Entering edit mode marks the page changed at once, before any cell changes.
    EXPECT_TRUE(m_seite->IstWohinImEdit());
    EXPECT_TRUE(d.isVisible(vorlage186::Speichern));
    EXPECT_TRUE(d.isVisible(vorlage186::Abbrechen));
    EXPECT_TRUE(d.isVisible(vorlage186::EditHinweis));
    EXPECT_FALSE(d.isVisible(ui::kIdOk)) << "no page save while the table is edited";
    EXPECT_TRUE(m_seite->IstGeaendert());
    // Rows 0–1 of levels 1–2 become hot water; row 2 stays as it was.
    Waehle(0, 1, 1, 2, CHaus2::kSolarWarmwasser);
    EXPECT_EQ(Zelle(0, 1), text(3516));
    EXPECT_EQ(Zelle(1, 2), text(3516));
    EXPECT_EQ(Zelle(2, 1), text(3517)) << "a row outside the selection keeps its code";

    messages().reset();
    messages().answerAllWithDefault();
    // The page's save refuses while the table is open, shows 5816 and writes nothing.
    EXPECT_EQ(m_seite->SaveModifiedData(), 0) << "refused while the table is edited";
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5816});
    EXPECT_EQ(AufPlatte(), vorher);

    messages().reset();
    messages().answerAllWithDefault();
    // The table's own save closes the editing and shows 5825; the new order stays only in the
    // page, which remains changed.
    d.click(vorlage186::Speichern);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5825});
    EXPECT_FALSE(m_seite->IstWohinImEdit());
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_EQ(AufPlatte(), vorher) << "the table's save keeps the order in the page";

    messages().reset();
    messages().answerAllWithDefault();
    // Months 0 and 1 of level 1 turn from 2 to 1, so the line begins "1#1#2#". Level 2 was already
    // 1 in every month, so its line is unchanged.
    d.click(ui::kIdOk);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
    EXPECT_EQ(Platte(u"Dom S", u"SolarWohin1"), u"1#1#2#2#2#2#2#2#2#2#2#2#");
    EXPECT_EQ(Platte(u"Dom S", u"SolarWohin2"), u"1#1#1#1#1#1#1#1#1#1#1#1#");
    // The two-argument GetSolarWohin takes the month and then the level: month 0 of level 1 was
    // selected, while month 2 of level 1 was not.
    EXPECT_EQ(m_doc->GetHaus().GetSolarWohin(0, 1), CHaus2::kSolarWarmwasser)
        << "the house in memory follows";
    EXPECT_EQ(m_doc->GetHaus().GetSolarWohin(2, 1), CHaus2::kSolarHeizung);
}

// "Zmień" and "Anuluj" leave the feed-in table where it is, each cell in its
// place on the page, so that a click after "Zmień" selects the month and level
// that were under the pointer before it.
TEST_F(SolarPageTest, TheTableKeepsItsCellsInPlaceWhileItIsEdited)
{
    // Records every cell's place before and after the mode changes, so any shift caused by showing
    // or hiding the edit controls would show up as a mismatch.
    auto d = Oeffne();
    ui::CGridCtrl* grid = m_seite->GetGrid();
    ASSERT_NE(grid, nullptr);
    QWidget* seite = m_seite->widget();
    // Each cell's place on the page, "row,column: x,y wxh".
    const auto zellen = [grid, seite] {
        // Pending layout events are handled first, so the geometry is measured after the change
        // has been laid out.
        QCoreApplication::processEvents();
        std::vector<std::string> orte;
        for (int zeile = 0; zeile < grid->rowCount(); ++zeile)
            for (int spalte = 0; spalte < grid->columnCount(); ++spalte) {
                const QRect ort = grid->visualItemRect(grid->item(zeile, spalte));
                // Cells are placed in page coordinates, so both a shifted table and a scrolled
                // viewport change the result.
                const QPoint links = grid->viewport()->mapTo(seite, ort.topLeft());
                orte.push_back(QStringLiteral("%1,%2: %3,%4 %5x%6")
                                   .arg(zeile)
                                   .arg(spalte)
                                   .arg(links.x())
                                   .arg(links.y())
                                   .arg(ort.width())
                                   .arg(ort.height())
                                   .toStdString());
            }
        return orte;
    };
    const std::vector<std::string> vorher = zellen();
    // The pointer rests on May's second level.
    const QRect mai = grid->visualItemRect(grid->item(4, 2));
    const QPoint zeiger = grid->viewport()->mapTo(seite, mai.center());

    d.click(vorlage186::Aendern);
    EXPECT_EQ(zellen(), vorher) << "after \"Zmień\"";

    // The same page point is mapped back into the viewport after "Zmień"; if the table had moved,
    // it would land on a different cell.
    const QPoint imFeld = grid->viewport()->mapFrom(seite, zeiger);
    // The press carries the left button both as the cause and as held, while the release holds no
    // button, as Qt expects for a click; sendEvent delivers each event at once, without the event
    // loop.
    QMouseEvent druecken(QEvent::MouseButtonPress, QPointF(imFeld),
                         QPointF(grid->viewport()->mapToGlobal(imFeld)), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &druecken);
    QMouseEvent loslassen(QEvent::MouseButtonRelease, QPointF(imFeld),
                          QPointF(grid->viewport()->mapToGlobal(imFeld)), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &loslassen);
    EXPECT_EQ(grid->currentRow(), 4) << "the month under the pointer";
    EXPECT_EQ(grid->currentColumn(), 2) << "the level under the pointer";

    d.click(vorlage186::Abbrechen);
    // Leaving edit mode through "Anuluj" must also leave every cell where it was.
    EXPECT_EQ(zellen(), vorher) << "after \"Anuluj\"";
}

TEST_F(SolarPageTest, ASelectionOutsideTheLevelsOrCancelChangesNothing)
{
    struct Fall
    {
        const char* name;
        int ersteSpalte;
        int letzteSpalte;
    };
    // Both selections include column 0, so the code must be dropped even when a level column is
    // also selected.
    const Fall faelle[] = {
        {"the month column alone", 0, 0},
        {"the month column with a level", 0, 1},
    };
    auto d = Oeffne();
    d.click(vorlage186::Aendern);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Waehle(0, 3, fall.ersteSpalte, fall.letzteSpalte, CHaus2::kSolarWarmwasser);
        EXPECT_EQ(m_seite->GetStufe(1)[0], CHaus2::kSolarHeizung);
        EXPECT_EQ(Zelle(0, 0), text(3444));
        EXPECT_EQ(Zelle(0, 1), text(3517));
    }
    // Row 0 of level 3 is the only cell selected here, so the change touches level 3 alone.
    Waehle(0, 0, 3, 3, CHaus2::kSolarHeizung);
    EXPECT_EQ(m_seite->GetStufe(3)[0], CHaus2::kSolarHeizung);
    // Cancelling takes back the change and also the changed mark that "Zmień" set.
    d.click(vorlage186::Abbrechen);
    EXPECT_FALSE(m_seite->IstWohinImEdit());
    EXPECT_EQ(m_seite->GetStufe(3)[0], CHaus2::kSolarKeinZiel) << "cancel takes the levels back";
    EXPECT_EQ(Zelle(0, 3), text(3515));
    EXPECT_FALSE(m_seite->IstGeaendert());
}

// Feeding the heat pump or ground needs a brine/water heat pump: otherwise
// the save is refused and nothing is written.
TEST_F(SolarPageTest, GroundFeedInWithAnAirHeatPumpIsRefused)
{
    struct Fall
    {
        const char* name;
        std::u16string medienTyp;
        int ergebnis;
        std::vector<unsigned int> meldungen;
    };
    // Message 5825 comes from the table's save. Only air/water adds 6578, and the page's save then
    // returns 0.
    const Fall faelle[] = {
        {"brine/water", u"MedienTyp=0", 1, {5825}},
        {"air/water", u"MedienTyp=1", 0, {5825, 6578}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Reopens with the case's medium type and keeps the default plant name.
        NeueDateien({.medienTyp = fall.medienTyp});
        auto d = Oeffne();
        const std::u16string vorher = AufPlatte();
        d.click(vorlage186::Aendern);
        // Row 5 of level 3 is the sixth month, so with brine/water the sixth code of SolarWohin3
        // becomes 3.
        Waehle(5, 5, 3, 3, CHaus2::kSolarErdreich);
        d.click(vorlage186::Speichern);
        EXPECT_EQ(m_seite->SaveModifiedData(), fall.ergebnis);
        // Messages are not cleared between the table's save and the page's save, so both appear in
        // order.
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        if (fall.ergebnis == 0) {
            EXPECT_EQ(AufPlatte(), vorher);
            // The refused change stays pending, so the user can still correct it.
            EXPECT_TRUE(m_seite->IstGeaendert());
        } else {
            EXPECT_EQ(Platte(u"Dom S", u"SolarWohin3"), u"0#0#0#0#0#3#0#0#0#0#0#0#");
        }
    }
}

// The note 5819 follows a save that changed a buffer value, and it is shown only once per change.
TEST_F(SolarPageTest, AChangedBufferIsNotedOnceAfterTheSave)
{
    auto d = Oeffne();
    d.type(vorlage186::PufferUeTemp, QStringLiteral("12"));
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5819});
    EXPECT_EQ(Platte(u"Anlage S", u"PufferUeTemp"), u"12");
    d.type(vorlage186::Flaeche, QStringLiteral("7.0"));
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    // The second save changed only the area, so no note is shown.
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << "said once";

    // A buffer change dropped with "No" is not noted at a later save.
    d.type(vorlage186::PufferVolumen, QStringLiteral("700"));
    messages().reset();
    messages().answer(msg::AnswerNo);
    messages().answerAllWithDefault();
    // "No" drops the buffer change, so the next save has no buffer change to report.
    ASSERT_EQ(m_seite->CancelModifiedData(true), 1);
    d.type(vorlage186::Neigung, QStringLiteral("40"));
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
}

// Switching the plant off marks the page and disables the plant's fields;
// it is saved with the page. While the table is edited it cannot be switched.
TEST_F(SolarPageTest, TheSwitchOfThePlant)
{
    auto d = Oeffne();
    // Switching off marks the page changed and disables the plant's fields, but writes nothing
    // yet.
    d.click(vorlage186::MitSolar);
    EXPECT_FALSE(d.control<QCheckBox>(vorlage186::MitSolar)->isChecked());
    EXPECT_TRUE(m_seite->IstGeaendert());
    for (const int id : std::initializer_list<int>{vorlage186::Flaeche, vorlage186::Pumpe,
                                                   vorlage186::PufferVolumen, vorlage186::Aendern})
        EXPECT_FALSE(d.isEnabled(id)) << id;
    EXPECT_EQ(Platte(u"Dom S", u"ProjMitSolar"), u"1") << "nothing written before the save";
    d.click(ui::kIdOk);
    EXPECT_EQ(Platte(u"Dom S", u"ProjMitSolar"), u"0");
    EXPECT_FALSE(m_doc->GetHaus().ProjMitSolar());

    // Switching on again enables editing of the table.
    d.click(vorlage186::MitSolar);
    EXPECT_TRUE(d.isEnabled(vorlage186::Aendern));
    d.click(vorlage186::Aendern);
    messages().reset();
    messages().answerAllWithDefault();
    // The switch is refused while the table is edited, with the same 5816 as the refused save, and
    // the box returns to its old state.
    d.click(vorlage186::MitSolar);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5816});
    EXPECT_TRUE(d.control<QCheckBox>(vorlage186::MitSolar)->isChecked()) << "the old state again";
}

// In the wizard a save hands the values to the wizard's collection: nothing
// is written until the wizard finishes, and its cancel leaves all as before.
TEST_F(SolarPageTest, TheWizardWritesNothingBeforeItFinishes)
{
    // Each pass reopens fresh files, so the cancelled pass cannot leave values for the finished
    // one.
    for (const bool abschliessen : {false, true}) {
        SCOPED_TRACE(abschliessen ? "finished" : "cancelled");
        NeueDateien({});
        const std::u16string vorher = AufPlatte();
        auto d = Oeffne(1);
        d.type(vorlage186::Flaeche, QStringLiteral("12.0"));
        d.click(vorlage186::Aendern);
        Waehle(0, 0, 1, 1, CHaus2::kSolarWarmwasser);
        d.click(vorlage186::Speichern);
        // In the wizard, the save succeeds but fills only the wizard's collection: the file, the
        // provider's cache and the house all stay as opened.
        ASSERT_EQ(m_seite->SaveModifiedData(), 1);
        EXPECT_EQ(AufPlatte(), vorher);
        EXPECT_EQ(AnlageImSpeicher(idKFlaeche), 8.5);
        EXPECT_EQ(m_doc->GetHaus().GetSolarWohin(0, 1), CHaus2::kSolarHeizung);
        if (abschliessen) {
            // Finishing writes the collected area and the edited order; month 0 of level 1 became
            // hot water, so the line begins "1#".
            ASSERT_TRUE(m_sheet->GetWizardWerte().Abschliessen());
            EXPECT_EQ(Zahl(Platte(u"Anlage S", u"KFlaeche")), 12.0);
            EXPECT_EQ(Platte(u"Dom S", u"SolarWohin1").substr(0, 2), u"1#");
        } else {
            m_sheet->GetWizardWerte().Verwerfen();
            EXPECT_EQ(AufPlatte(), vorher);
            EXPECT_EQ(AnlageImSpeicher(idKFlaeche), 8.5);
        }
    }
}

// A collector area the data file would not give back as typed refuses the
// save with the message that names the decimals the file keeps, one beyond
// any building's plant with the range message; nothing is written and the
// edit stays.
TEST_F(SolarPageTest, AnAreaTheFileCannotKeepIsRefused)
{
    // Allowed areas run from 0 to 1000. 1e-30 lies in that range but needs more than the six
    // decimals the file keeps, so it gets the decimals message; the other three lie outside and
    // get the range message.
    const QString bereich = ui::exchange_text::numberRange(0.0, 1000.0);
    const std::pair<const char*, QString> faelle[] = {
        {"1e-30", ui::exchange_text::numberDecimals(0.0, 1000.0, 6)},
        {"1e38", bereich},
        {"1000.5", bereich},
        {"-1", bereich}};
    for (const auto& [text, meldung] : faelle) {
        SCOPED_TRACE(text);
        auto d = Oeffne();
        const std::u16string vorher = AufPlatte();
        messages().reset();
        messages().answerAllWithDefault();
        d.type(vorlage186::Flaeche, QString::fromLatin1(text));
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        ASSERT_FALSE(messages().records().empty());
        // Only the first message is compared, and it is compared against the exchange layer's own
        // text.
        EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text), meldung);
        EXPECT_TRUE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        EXPECT_EQ(AnlageImSpeicher(idKFlaeche), 8.5);
        // Dropped at the end of each case, so the next Oeffne builds a new page and sheet over the
        // same document.
        m_sheet.reset();
        m_seite.reset();
    }
}

// A plant whose name the plug-in host would not pass on is refused with the
// host's message before anything is written.
TEST_F(SolarPageTest, APlantNameWithTheFieldSeparatorIsRefused)
{
    // The name holds "§" and "#"; "#" is also the character that ends each month code in the
    // SolarWohin values.
    NeueDateien({.anlage = u"Anlage§#"});
    auto d = Oeffne();
    const std::u16string vorher = AufPlatte();
    d.type(vorlage186::Neigung, QStringLiteral("35"));
    messages().reset();
    messages().answerAllWithDefault();
    // The save is refused with exactly one message, which quotes the name in „…” quotes.
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_NE(messages().records()[0].text.find(u"„Anlage§#”"), std::u16string::npos)
        << "the host's message with the name";
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(SolarPageTest, InitWithoutAPlantNameFails)
{
    // Built without a dialog and not in wizard mode; ZeigeKomponente must throw on an empty plant
    // name before the sheet creates anything.
    m_seite.emplace(0);
    m_sheet.emplace();
    m_sheet->SetDokument(&*m_doc);
    m_sheet->AddDatenPage(&*m_seite);
    EXPECT_ANY_THROW(m_seite->ZeigeKomponente(S(u"Mit Solar"), CKVXString()));
}

TEST_F(SolarPageTest, HelpOpensItsTopic)
{
    // The recorder collects the help topics requested while it exists, so it is created before the
    // page.
    const testing_support::RecordingHelp hilfe;
    auto d = Oeffne();
    d.click(ui::kIdHelp);
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"datensol"});
}

// ------------------------------------------------ calculation and optimisation

// The order chosen for a month from the totals of A, B, C and D: the smallest
// wins, ties go to B, then A, then C, then D; codes with W = 1 and G = 3
// unless a row says otherwise.
TEST(SolarReihenfolgeTest, TheSmallestTotalWinsAndTiesGoToBThenAThenC)
{
    // Each row gives the four totals, the two allowed targets and the expected codes for levels 1
    // to 3. For "C smallest" (3, 2, 1, 4) the order is ground, heating, hot water, which is {3, 2,
    // 1}; a target that is not allowed becomes 0 in its place, as in "C without the ground": {0,
    // 2, 1}.
    struct Fall
    {
        const char* name;
        float a, b, c, d;
        bool warmwasser, erdreich;
        std::array<std::uint16_t, 3> codes;
    };
    const Fall faelle[] = {
        {"A smallest", 1, 2, 3, 4, true, true, {2, 1, 3}},
        {"B smallest", 2, 1, 3, 4, true, true, {1, 2, 3}},
        {"C smallest", 3, 2, 1, 4, true, true, {3, 2, 1}},
        {"D smallest", 4, 3, 2, 1, true, true, {3, 1, 2}},
        {"all equal: B", 5, 5, 5, 5, true, true, {1, 2, 3}},
        {"A and B tie: B", 1, 1, 3, 4, true, true, {1, 2, 3}},
        {"A and C tie below B: A", 1, 2, 1, 4, true, true, {2, 1, 3}},
        {"C and D tie: C", 4, 3, 1, 1, true, true, {3, 2, 1}},
        {"A and D tie: A", 1, 3, 2, 1, true, true, {2, 1, 3}},
        {"B without hot water", 2, 1, 3, 4, false, true, {0, 2, 3}},
        {"D without hot water", 4, 3, 2, 1, false, true, {3, 0, 2}},
        {"C without the ground", 3, 2, 1, 4, true, false, {0, 2, 1}},
        {"A with neither", 1, 2, 3, 4, false, false, {2, 0, 0}},
        {"negative totals", -1, -2, 0, 0, true, true, {1, 2, 3}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(
            CSolarPage::WaehleReihenfolge(fall.a, fall.b, fall.c, fall.d, fall.warmwasser, fall.erdreich),
            fall.codes);
    }
}

// The progress of the optimisation as a test sees it: counts the steps and
// answers each with what the test says (false: cancel; it may throw).
struct SFortschritt
{
    // The number of steps announced by Beginne.
    int beginn = 0;
    // Counts the calls to Schritt, starting from 1.
    int schritte = 0;
    bool beendet = false;
    // Gets the step's number; a missing callback lets every step continue.
    std::function<bool(int)> beiSchritt;
};

class TestFortschritt : public ISolarFortschritt
{
public:
    explicit TestFortschritt(SFortschritt& zustand) : m_zustand(zustand) {}
    void Beginne(int schritte) override { m_zustand.beginn = schritte; }
    bool Schritt() override
    {
        // The count is raised before the callback, so the first call sees 1; anything the callback
        // throws passes out of Schritt into the page.
        ++m_zustand.schritte;
        return m_zustand.beiSchritt ? m_zustand.beiSchritt(m_zustand.schritte) : true;
    }
    void Beende() override { m_zustand.beendet = true; }

private:
    SFortschritt& m_zustand;
};

// A collector that yields more in summer and less at higher temperatures, so
// that the orders differ.
float Ertrag(unsigned int tempC, int monat)
{
    // Months numbered 3 to 8 yield twice as much. For example, 30 °C in month 5 gives 2 × (80 −
    // 30) = 100, and 90 °C gives a negative value, which is clipped to 0.
    const float sommer = (monat >= 3 && monat <= 8) ? 2.0f : 1.0f;
    const float ertrag = sommer * (80.0f - static_cast<float>(tempC));
    return ertrag > 0.0f ? ertrag : 0.0f;
}

class SolarBerechnungTest : public SolarPageTest
{
protected:
    void SetUp() override
    {
        SolarPageTest::SetUp();
        // The yield curve and area that the plug-in fake reports; the area matches the plant's 8.5
        // in the data.
        m_plugins.kollektorErtrag = Ertrag;
        m_plugins.flaecheM2 = 8.5f;
    }
    UiDriver OeffneMitFortschritt()
    {
        auto d = Oeffne();
        // The page asks the factory for a progress window; each window reports into the fixture's
        // m_fortschritt, so the counts add up until a test resets them.
        m_seite->SetFortschritt([this](QWidget*) -> std::unique_ptr<ISolarFortschritt> {
            return std::make_unique<TestFortschritt>(m_fortschritt);
        });
        // Drops the messages from opening, so the button's question comes first in meldungsIds.
        messages().reset();
        return d;
    }
    // The house's levels as the data file holds them.
    std::vector<std::u16string> StufenAufPlatte() const
    {
        return {Platte(u"Dom S", u"SolarWohin1"), Platte(u"Dom S", u"SolarWohin2"),
                Platte(u"Dom S", u"SolarWohin3")};
    }
    // The house's levels in memory.
    TSolarStufen StufenImHaus()
    {
        // The one-argument GetSolarWohin takes the level from 1 to 3 and returns its twelve month
        // codes, stored at index s - 1.
        TSolarStufen stufen;
        for (int s = 1; s <= 3; ++s)
            stufen[static_cast<std::size_t>(s - 1)] = m_doc->GetHaus().GetSolarWohin(s);
        return stufen;
    }
    // The given answer goes to the first question only; any later question gets its default
    // answer.
    void Beantworte(int antwort)
    {
        messages().reset();
        messages().answer(antwort);
        messages().answerAllWithDefault();
    }
    SFortschritt m_fortschritt;
};

// How often the message was shown.
long Anzahl(unsigned int textId)
{
    // Several messages may share an id, so they are counted instead of matched in order.
    const std::vector<unsigned int> ids = meldungsIds();
    return std::count(ids.begin(), ids.end(), textId);
}

// How often error 3122 was shown with the context.
long AnzahlFehler(std::u16string_view kontext)
{
    // Counts error 3122 only when its location names this operation, so an error from another step
    // is not counted.
    long anzahl = 0;
    for (const auto& record : messages().records())
        if (record.textId == 3122 && record.location == kontext)
            ++anzahl;
    return anzahl;
}

std::u16string StufenText(const std::vector<unsigned int>& codes)
{
    std::u16string text;
    for (const unsigned int code : codes)
        text += std::u16string(1, static_cast<char16_t>(u'0' + code)) + u"#";
    return text;
}

TEST_F(SolarBerechnungTest, NoToTheQuestionLeavesEverythingUntouched)
{
    // For both buttons, "No" to question 5828 must stop everything before any progress step or
    // plug-in call.
    for (const int knopf : {vorlage186::Berechnen, vorlage186::Optimieren}) {
        SCOPED_TRACE(knopf);
        auto d = OeffneMitFortschritt();
        const std::u16string vorher = AufPlatte();
        Beantworte(msg::AnswerNo);
        d.click(knopf);
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5828});
        EXPECT_EQ(AufPlatte(), vorher);
        EXPECT_TRUE(m_umgebung.solarGewinneAufrufe.empty());
        EXPECT_EQ(m_fortschritt.schritte, 0);
    }
}

TEST_F(SolarBerechnungTest, TheCalculationStoresTheGainsOnceWithThePagesLevels)
{
    auto d = OeffneMitFortschritt();
    const std::vector<std::u16string> stufenVorher = StufenAufPlatte();
    Beantworte(msg::AnswerYes);
    d.click(vorlage186::Berechnen);
    ASSERT_FALSE(meldungsIds().empty());
    EXPECT_EQ(meldungsIds().front(), 5828u);
    EXPECT_EQ(AnzahlFehler(u"Solardaten-Berechnung"), 0);
    EXPECT_EQ(AnzahlFehler(u"DoSolarEinspeisung"), 0);
    // Gains kind 1 is hot water, 2 is heating and 3 is ground, matching the order used in
    // TheOptimisationWritesOnlyTheKeptResultOnce; the calculation writes heating, then hot water,
    // then ground, once each.
    EXPECT_EQ(m_umgebung.solarGewinneAufrufe, (std::vector<int>{2, 1, 3})) << "each kind written once";
    // The calculation uses the page's current levels and does not change them on disk or in the
    // house.
    EXPECT_EQ(StufenAufPlatte(), stufenVorher);
    EXPECT_EQ(m_doc->GetHaus().GetSolarWohin(0, 1), CHaus2::kSolarHeizung);
    EXPECT_FALSE(d.isEnabled(vorlage186::Berechnen)) << "rests until the page changes";
    EXPECT_TRUE(d.isEnabled(vorlage186::Optimieren));
}

TEST_F(SolarBerechnungTest, AModifiedPageIsSavedByTheButtonButRefusedByTheOptimisation)
{
    auto d = OeffneMitFortschritt();
    d.type(vorlage186::Flaeche, QStringLiteral("9.0"));
    Beantworte(msg::AnswerYes);
    // The optimisation refuses a changed page with 3167 after the question, and saves and computes
    // nothing.
    d.click(vorlage186::Optimieren);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{5828, 3167}));
    EXPECT_EQ(Platte(u"Anlage S", u"KFlaeche"), u"8.5") << "the optimisation does not save";
    EXPECT_TRUE(m_umgebung.solarGewinneAufrufe.empty());

    Beantworte(msg::AnswerYes);
    // The calculation button saves the pending area first and then writes the three kinds of
    // gains.
    d.click(vorlage186::Berechnen);
    EXPECT_EQ(Zahl(Platte(u"Anlage S", u"KFlaeche")), 9.0) << "the button saves first";
    EXPECT_EQ(m_umgebung.solarGewinneAufrufe, (std::vector<int>{2, 1, 3}));
}

TEST_F(SolarBerechnungTest, SwitchingThePlantOnAsksBeforeItCalculates)
{
    for (const int antwort : std::initializer_list<int>{msg::AnswerNo, msg::AnswerYes}) {
        SCOPED_TRACE(antwort == msg::AnswerYes ? "yes" : "no");
        NeueDateien({});
        m_umgebung.solarGewinneAufrufe.clear();
        auto d = OeffneMitFortschritt();
        // Default answers cover the switch-off and its save; the next Beantworte queues this
        // pass's answer for the switch-on.
        messages().answerAllWithDefault();
        d.click(vorlage186::MitSolar);
        d.click(ui::kIdOk);
        ASSERT_EQ(Platte(u"Dom S", u"ProjMitSolar"), u"0");
        Beantworte(antwort);
        // Switching on asks 5828 first. "No" leaves the stored gains and keeps the plant off on
        // disk; "Yes" calculates and saves the switch-on.
        d.click(vorlage186::MitSolar);
        ASSERT_FALSE(meldungsIds().empty());
        EXPECT_EQ(meldungsIds().front(), 5828u) << "asked before anything happens";
        if (antwort == msg::AnswerNo) {
            EXPECT_TRUE(m_umgebung.solarGewinneAufrufe.empty()) << "hand-entered gains stay";
            EXPECT_EQ(Platte(u"Dom S", u"ProjMitSolar"), u"0");
        } else {
            EXPECT_EQ(m_umgebung.solarGewinneAufrufe, (std::vector<int>{2, 1, 3}));
            EXPECT_EQ(Platte(u"Dom S", u"ProjMitSolar"), u"1");
        }
    }
}

// The optimisation's four runs compute on a copy: while they run neither the
// data file, nor the house's levels, nor the plug-in see a trial; at the end
// the kept result is written once, as the document's optimisation computes it.
TEST_F(SolarBerechnungTest, TheOptimisationWritesOnlyTheKeptResultOnce)
{
    auto d = OeffneMitFortschritt();
    const std::u16string vorher = AufPlatte();
    const TSolarStufen stufenVorher = StufenImHaus();

    // The reference: the same optimisation on the document.
    TSolarStufen erwartet;
    // For each kind and month, the reference temperature and gain, or nothing when no temperature
    // is entered; the stored gains must have exactly the same months filled.
    std::array<std::array<std::optional<std::pair<float, float>>, 12>, 3> erwarteteGewinne{};
    {
        messages().answerAllWithDefault();
        // The reference runs the same steps on the document and then chooses a result. The block
        // ends it before the checks, which must show that running it left the house and the file
        // as they were.
        CSolarOptimierung optimierung(*m_doc, CKVXString(m_anlage));
        for (int r = 0; r < CSolarOptimierung::kReihenfolgen; ++r)
            optimierung.Schritt(r);
        optimierung.Waehle();
        erwartet = optimierung.GetStufen();
        const CSolareGewinne* gewinne[3] = {&optimierung.GetWarmwasser(), &optimierung.GetHeizung(),
                                            &optimierung.GetErdreich()};
        for (std::size_t a = 0; a < 3; ++a)
            for (std::uint16_t m = 0; m < 12; ++m)
                if (gewinne[a]->IstTempEingetragen(m))
                    erwarteteGewinne[a][m] =
                        std::make_pair(gewinne[a]->GetGewinnTemp(m), gewinne[a]->GetGewinnWert(m));
    }
    ASSERT_EQ(StufenImHaus(), stufenVorher) << "the reference's trial left the house as it was";
    ASSERT_EQ(AufPlatte(), vorher);

    std::vector<TSolarStufen> stufenWaehrend;
    // Every step checks that the file and the plug-in are still untouched, then continues.
    m_fortschritt.beiSchritt = [&](int) {
        EXPECT_EQ(AufPlatte(), vorher) << "a trial reached the file";
        EXPECT_TRUE(m_umgebung.solarGewinneAufrufe.empty()) << "a trial reached the plug-in";
        return true;
    };
    Beantworte(msg::AnswerYes);
    d.click(vorlage186::Optimieren);
    // Four steps are announced and four are run, and the window is closed at the end.
    EXPECT_EQ(m_fortschritt.beginn, 4);
    EXPECT_EQ(m_fortschritt.schritte, 4);
    EXPECT_TRUE(m_fortschritt.beendet);
    EXPECT_EQ(AnzahlFehler(u"Solardaten-Optimierung"), 0);
    EXPECT_EQ(m_umgebung.solarGewinneAufrufe, (std::vector<int>{2, 1, 3})) << "each kind written once";
    EXPECT_EQ(StufenImHaus(), erwartet);
    EXPECT_EQ(StufenAufPlatte(),
              (std::vector<std::u16string>{StufenText(erwartet[0]), StufenText(erwartet[1]),
                                           StufenText(erwartet[2])}));
    for (int art = 1; art <= 3; ++art) {
        SCOPED_TRACE(art);
        // The gains that the plug-in fake stored for this plant and kind, one optional temperature
        // and gain pair per month.
        const auto& gespeichert = m_umgebung.solarGewinne[{m_anlage, art}];
        const auto& soll = erwarteteGewinne[static_cast<std::size_t>(art - 1)];
        for (std::size_t m = 0; m < 12; ++m) {
            ASSERT_EQ(gespeichert[m].has_value(), soll[m].has_value()) << m;
            if (soll[m]) {
                // EXPECT_FLOAT_EQ allows the small rounding differences between the two
                // computations.
                EXPECT_FLOAT_EQ(gespeichert[m]->first, soll[m]->first) << m;
                EXPECT_FLOAT_EQ(gespeichert[m]->second, soll[m]->second) << m;
            }
        }
    }
    for (int s = 0; s < 3; ++s)
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(m_seite->GetStufe(s + 1)[static_cast<std::size_t>(m)],
                      erwartet[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)])
                << "the page shows the stored levels";
}

// A failure in the middle of the runs, a cancel, or a failing write of the
// kept result: the data file is byte-identical, the house's levels and the
// plug-in's gains are as before, and the user is told.
TEST_F(SolarBerechnungTest, AFailureOrACancelLeavesEverythingAsBefore)
{
    // beiSchritt controls the runs, fehlerBeiArt names the gains kind whose write throws (0 means
    // none), and kontext names the error context expected.
    struct Fall
    {
        const char* name;
        std::function<bool(int)> beiSchritt;
        int fehlerBeiArt;
        // What the user is told: error 3122 with this context, or (empty)
        // the message of the cancel.
        std::u16string_view kontext;
    };
    const Fall faelle[] = {
        {"failure in the second run",
         [](int schritt) -> bool {
             if (schritt == 2)
                 throw std::runtime_error("forced");
             return true;
         },
         0, u"Solardaten-Optimierung"},
        {"cancel after the second run", [](int schritt) { return schritt < 2; }, 0, u""},
        {"the hot-water gains cannot be written", nullptr, 1, u"Solardaten-Optimierung"},
        {"the ground gains cannot be written", nullptr, 3, u"Solardaten-Optimierung"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeueDateien({});
        m_umgebung.solarGewinneAufrufe.clear();
        m_umgebung.solarGewinne.clear();
        // Reset so that the steps and the closed flag of one case do not carry into the next.
        m_fortschritt = {};
        auto d = OeffneMitFortschritt();
        const std::filesystem::path datei(m_files->userDatabasePath().m_str);
        // The raw bytes are read before the click, so even a rewrite with equal content but
        // different formatting would fail the comparison below.
        std::ifstream vorherStrom(datei, std::ios::binary);
        const std::string vorher((std::istreambuf_iterator<char>(vorherStrom)),
                                 std::istreambuf_iterator<char>());
        const TSolarStufen stufenVorher = StufenImHaus();
        // The raw texts of the three level values, so a change that reads back as the same levels
        // would still be caught.
        const std::vector<std::u16string> werteVorher = {
            std::u16string(m_doc->GetHaus().get(idSolarWohin1).GetStringVal().m_str),
            std::u16string(m_doc->GetHaus().get(idSolarWohin2).GetStringVal().m_str),
            std::u16string(m_doc->GetHaus().get(idSolarWohin3).GetStringVal().m_str)};
        m_fortschritt.beiSchritt = fall.beiSchritt;
        const int fehlerBeiArt = fall.fehlerBeiArt;
        // Throws only for the chosen kind; with 0, no kind matches. It is cleared after the click
        // so the checks below can read gains.
        m_umgebung.solarGewinneFehler = [fehlerBeiArt](int art) {
            if (art == fehlerBeiArt)
                throw std::runtime_error("forced");
        };
        Beantworte(msg::AnswerYes);
        d.click(vorlage186::Optimieren);
        m_umgebung.solarGewinneFehler = nullptr;

        std::ifstream nachherStrom(datei, std::ios::binary);
        const std::string nachher((std::istreambuf_iterator<char>(nachherStrom)),
                                  std::istreambuf_iterator<char>());
        // After a write failure the file may have been rewritten, so only the levels are compared,
        // against the values written by NeueDateien.
        if (fall.fehlerBeiArt == 0) {
            EXPECT_EQ(nachher, vorher) << "the data file is byte-identical";
        } else {
            // The plug-in may have written the file before the failure: it
            // is written back with the values it held.
            EXPECT_EQ(StufenAufPlatte(),
                      (std::vector<std::u16string>{u"2#2#2#2#2#2#2#2#2#2#2#2#", u"1#1#1#1#1#1#1#1#1#1#1#1#",
                                                   u"0#0#0#0#0#0#0#0#0#0#0#0#"}));
        }
        EXPECT_EQ(StufenImHaus(), stufenVorher);
        EXPECT_EQ(m_doc->GetHaus().get(idSolarWohin1).GetStringVal().m_str, werteVorher[0]);
        EXPECT_EQ(m_doc->GetHaus().get(idSolarWohin2).GetStringVal().m_str, werteVorher[1]);
        EXPECT_EQ(m_doc->GetHaus().get(idSolarWohin3).GetStringVal().m_str, werteVorher[2]);
        if (fall.kontext.empty()) {
            // A cancel shows 7726 once, and each failure shows error 3122 with its context once.
            EXPECT_EQ(Anzahl(7726), 1);
        } else {
            EXPECT_EQ(AnzahlFehler(fall.kontext), 1);
        }
        // After a write failure all four runs have finished, so the window must have been closed;
        // the cases that stop during the runs do not check this.
        EXPECT_TRUE(m_fortschritt.beendet || fall.fehlerBeiArt == 0) << "the progress window was closed";
        if (fall.fehlerBeiArt == 0) {
            // When the runs stop early, the plug-in must not have been called; a write failure may
            // follow earlier successful writes of other kinds.
            EXPECT_TRUE(m_umgebung.solarGewinneAufrufe.empty()) << "no trial reached the plug-in";
        }
        CSolareGewinne erdreich(1);
        // Reads the ground gains once from the fake plug-in directly and once through the plug-in
        // services the program uses; their temperatures must agree month by month.
        m_plugins.GetSolareGewinne(CKVXString(m_anlage), 3, erdreich);
        CSolareGewinne gelesen(1);
        ASSERT_NE(GetPluginDienste(), nullptr);
        GetPluginDienste()->GetSolareGewinne(CKVXString(m_anlage), 3, gelesen);
        for (std::uint16_t m = 0; m < 12; ++m)
            EXPECT_EQ(gelesen.GetGewinnTemp(m), erdreich.GetGewinnTemp(m)) << "no trial overlay is left";
    }
}

} // namespace

} // namespace SolarPage_test
