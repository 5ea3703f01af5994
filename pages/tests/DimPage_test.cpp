// SPDX-License-Identifier: GPL-3.0-or-later
// The dimensioning wizard's result page on its shipped template, as the last
// step of the wizard of project "Voll" over a user database on disk. The
// candidate search is stood in for by the test.
#include "pages/DimPage.h"

#include "pages/DimKandidaten.h"

#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenSheet.h"
#include "pages/tests/dim_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using dokument_testing::messages;
using dokument_testing::S;

std::filesystem::path ShippedTemplates()
{
    return std::filesystem::path(MULDREX_UI_TEST_TEMPLATES) / ".." / ".." / ".." / "resources" / "ui";
}

std::vector<unsigned int> meldungsIds()
{
    std::vector<unsigned int> ids;
    for (const auto& record : messages().records())
        ids.push_back(record.textId);
    return ids;
}

// The candidate search: the names it is told, for every kind; the kind it
// was asked for is remembered.
class FakeKandidaten : public IDimKandidaten
{
public:
    std::vector<CKVXString> SucheWaermepumpen(CDimPage& page) override
    {
        gefragteTypen.push_back(page.GetWPTyp());
        page.SetDimLeistung(8.0f);
        return namen;
    }
    DimPunkt BerechneDimPunkt(CDimPage&) override { return punkt; }

    std::vector<CKVXString> namen{S(u"Pompa A")};
    std::vector<int> gefragteTypen;
    DimPunkt punkt;
};

class DimPageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // Choosing a heat pump sizes its ground absorber on the house's ground.
        oeffne(dokument_testing::benutzerDaten(), dim_testing::bibliothek());
        dim_testing::ergaenzeOptionen(m_anwendung);
        m_vorlagen.emplace(ShippedTemplates());
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        messages().reset();
    }
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    // Runs the wizard command; the page is built as its last step and the
    // script drives it. The script's result is the wizard's.
    void Wizard(const std::function<bool(testing_support::UiDriver&)>& script)
    {
        m_fenster.wizardLauf = [&] {
            m_seite.emplace();
            m_seite->SetKandidaten(m_quelle);
            m_sheet.emplace();
            m_sheet->setWizardMode();
            m_sheet->SetDokument(&*m_doc);
            m_sheet->AddDatenPage(&*m_seite);
            m_seite->SetPageTitel(S(u"Voll"));
            EXPECT_TRUE(m_sheet->create());
            testing_support::UiDriver fahrer(m_seite->widget());
            const bool fertig = script(fahrer);
            m_sheet.reset();
            m_seite.reset();
            return fertig;
        };
        m_doc->OnProjektDimensionieren();
    }

    std::string dateiBytes() const
    {
        std::ifstream datei(std::filesystem::path(m_files->userDatabasePath().m_str), std::ios::binary);
        return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    }
    std::u16string vonPlatte(std::u16string_view sektion, std::u16string_view key) const
    {
        return m_files->readFromDisk(sektion, key);
    }

    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CDimPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    FakeKandidaten m_kandidaten;
    IDimKandidaten* m_quelle = &m_kandidaten;
};

// The operating modes' tests, one row per entry of combo 1073.
TEST(DimPageModes, TheOperatingModesAsTheTableGivesThem)
{
    struct Zeile
    {
        int index;
        bool mono, bi, alternativ, parallel, voll, dimPunkt;
    };
    const Zeile zeilen[] = {
        {0, true, false, false, true, true, true},  {1, false, false, false, false, false, false},
        {2, false, true, false, true, true, true},  {3, true, false, true, false, false, true},
        {4, false, true, true, false, false, true}, {5, true, false, false, true, false, true},
        {6, false, true, false, true, false, true},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.index);
        EXPECT_EQ(CDimPage::IstMonoEnergetisch(z.index), z.mono);
        EXPECT_EQ(CDimPage::IstBiValent(z.index), z.bi);
        EXPECT_EQ(CDimPage::IstMonoBiAlternativ(z.index), z.alternativ);
        EXPECT_EQ(CDimPage::IstMonoBiParallel(z.index), z.parallel);
        EXPECT_EQ(CDimPage::IstVollParallel(z.index), z.voll);
        EXPECT_EQ(CDimPage::HatDimPunkt(z.index), z.dimPunkt);
    }
}

// The source kind handed to the document for each heat-pump kind; any other
// kind is an internal error (text 3162).
TEST(DimPageModes, TheSourceKindOfEachHeatPumpKind)
{
    const std::pair<int, int> arten[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 5}};
    for (const auto& [typ, art] : arten)
        EXPECT_EQ(CDimPage::QuellenArt(typ), art) << typ;
    for (const int falsch : {-1, 5}) {
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(CDimPage::QuellenArt(falsch), platform::UserException) << falsch;
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3162});
    }
}

// The page shows its Polish captions, the seven operating modes (the
// source's mode chosen) and the three hybrid kinds; the candidates of a
// chosen kind fill the list.
TEST_F(DimPageTest, ChoosingAKindListsItsCandidates)
{
    Wizard([&](testing_support::UiDriver& fahrer) {
        EXPECT_EQ(fahrer.text(1239).toStdString(), "Pokaż pompy ciepła typu solanka/woda");
        EXPECT_EQ(fahrer.entries(1073).size(), 7);
        EXPECT_EQ(fahrer.text(1073).toStdString(), "monoenergetyczny (równoległy)");
        EXPECT_EQ(fahrer.entries(1075).size(), 3);
        EXPECT_EQ(fahrer.entries(1319).size(), 9);
        EXPECT_EQ(fahrer.entries(1245).size(), 28);
        EXPECT_TRUE(fahrer.entries(1201).isEmpty()) << "no kind chosen yet";
        fahrer.click(1240);
        EXPECT_EQ(m_kandidaten.gefragteTypen, std::vector<int>{1});
        EXPECT_EQ(fahrer.entries(1201), QStringList{"Pompa A"});
        // Another mode throws the candidates away.
        fahrer.choose(1073, 1);
        EXPECT_TRUE(fahrer.entries(1201).isEmpty());
        EXPECT_FALSE(fahrer.isVisible(1181)) << "no design point when monovalent";
        return false;
    });
}

// The store's checks, each with its message; the wizard stays on the page
// and nothing is written.
TEST_F(DimPageTest, TheFinishIsRefusedUntilTheResultIsComplete)
{
    const std::string vorher = dateiBytes();
    messages().answer(1, 2);
    Wizard([&](testing_support::UiDriver& fahrer) {
        EXPECT_FALSE(m_seite->onWizardFinish()) << "no heat pump chosen";
        fahrer.click(1239);
        fahrer.choose(1201, 0);
        EXPECT_FALSE(m_seite->onWizardFinish()) << "no collector variant";
        EXPECT_EQ(dateiBytes(), vorher);
        return false;
    });
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{4107, 3230}));
    EXPECT_EQ(dateiBytes(), vorher) << "the cancelled wizard wrote nothing";
}

// A complete result is handed over in one step when the wizard finishes:
// the heat pump, the operating mode and the source kind are on disk.
TEST_F(DimPageTest, FinishingHandsTheWholeResultOver)
{
    messages().answer(1);
    bool fertig = false;
    Wizard([&](testing_support::UiDriver& fahrer) {
        fahrer.choose(1073, 2);
        fahrer.click(1239);
        fahrer.choose(1201, 0);
        fahrer.click(1237);
        fertig = m_seite->onWizardFinish();
        return fertig;
    });
    EXPECT_TRUE(fertig);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3649});
    EXPECT_EQ(vonPlatte(u"Voll", u"WPumpe"), u"Pompa A");
    EXPECT_EQ(vonPlatte(u"Quelle A_(1)", u"BetrWeiseIdx"), u"2");
    EXPECT_EQ(vonPlatte(u"Quelle A_(1)", u"QuellMediumIdx"), u"0");
}

// A hand-over that fails (a heat pump the user database does not hold)
// keeps the wizard open with the error shown and writes nothing.
TEST_F(DimPageTest, AFailedHandOverKeepsTheWizardOpenAndWritesNothing)
{
    m_kandidaten.namen = {S(u"Pompa X")};
    const std::string vorher = dateiBytes();
    // Its absorber cannot be sized (3130, 3122, 3122), then the hand-over
    // fails (3130, 3110).
    messages().answer(1, 5);
    bool fertig = true;
    Wizard([&](testing_support::UiDriver& fahrer) {
        fahrer.click(1239);
        fahrer.choose(1201, 0);
        fahrer.click(1237);
        fertig = m_seite->onWizardFinish();
        EXPECT_EQ(dateiBytes(), vorher);
        EXPECT_EQ(fahrer.text(1201).toStdString(), "Pompa X") << "the page keeps its result";
        return fertig;
    });
    EXPECT_FALSE(fertig);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3110u);
    EXPECT_EQ(dateiBytes(), vorher);
    EXPECT_EQ(vonPlatte(u"Voll", u"WPumpe"), u"Pompa A");
}

// The program's own candidate search: the heat pumps of the program's list
// that meet the design point of two heat pumps, over the project's house and
// first source; the one chosen is the project's after the finish.
TEST_F(DimPageTest, TheProgramsSearchListsTheHeatPumpsThatMeetTheDesignPoint)
{
    CProgrammKandidaten programm;
    m_quelle = &programm;
    messages().answer(1);
    Wizard([&](testing_support::UiDriver& fahrer) {
        // Two heat pumps share the house's demand.
        fahrer.choose(1319, 1);
        fahrer.click(1239);
        EXPECT_EQ(fahrer.entries(1201), QStringList{"Pompa A"});
        fahrer.choose(1201, 0);
        fahrer.click(1237);
        return m_seite->onWizardFinish();
    });
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3649});
    EXPECT_EQ(vonPlatte(u"Voll", u"AnzahlWP"), u"2");
}

} // namespace
