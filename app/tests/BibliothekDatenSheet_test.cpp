// SPDX-License-Identifier: GPL-3.0-or-later
// The data sheet of the shipped library's first project in the running
// program: every page shows the project's values, opening and activating
// them leaves both data files byte for byte, and a change typed on any page
// is refused on Save with a message and writes nothing.
#include "app/DokumentUmgebung.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"

#include "document/OrbentaDoc.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_153.h"
#include "ui_ids/vorlage_174.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace BibliothekDatenSheet_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::UiDriver;
namespace msg = platform::msg;

// The texts by which a page refuses a library component or project:
// COBTDatenPage::PruefeBiboName 4328, ChangeBiboKomponente 5368 (4295 for a
// library project), COrbentaDoc::IstProjektAenderbar 4295.
const std::set<unsigned int> kBiboMeldungen = {4295, 4328, 5368};

std::string bytesOf(const CKVXString& datei)
{
    return platform::readWholeFile(std::filesystem::path(datei.m_str)).value_or("<missing>");
}

// The program started over the shipped library, with the library's first
// project open and both data files' bytes as they were before it opened.
class BibliothekDatenSheetTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
        for (const std::u16string& name : namen.items())
            if (!m_projektName && IGlobal::IstBiboName(CKVXString(name)))
                m_projektName = name;
        ASSERT_TRUE(m_projektName.has_value()) << "the shipped library holds a project";
        m_benutzerDatei = m_app->GetDatenDatei();
        IGlobal::GetBiboDateiname(m_biboDatei);
        m_benutzer = bytesOf(m_benutzerDatei);
        m_bibo = bytesOf(m_biboDatei);
        ASSERT_NE(m_bibo, "<missing>");

        m_umgebung->OeffneProjekt(CKVXString(*m_projektName));
        warte();
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
        m_projekt = m_umgebung->GetProjekte().front().get();
        ASSERT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    }

    // Neither data file changed since before the project was opened.
    void erwarteUnveraendert(const char* wann) const
    {
        EXPECT_EQ(bytesOf(m_benutzerDatei), m_benutzer) << "the user database was written " << wann;
        EXPECT_EQ(bytesOf(m_biboDatei), m_bibo) << "the library was written " << wann;
    }

    // Opens the project's data sheet with its first page, as the project data
    // command does.
    COBTDatenSheet& oeffneSheet()
    {
        m_projekt->GetDocument().OnProjektDaten();
        warte();
        COBTDatenSheet* sheet = m_projekt->sheet();
        EXPECT_NE(sheet, nullptr);
        EXPECT_TRUE(m_projekt->IstSheetSichtbar());
        return *sheet;
    }

    std::optional<std::u16string> m_projektName;
    CKVXString m_benutzerDatei;
    CKVXString m_biboDatei;
    std::string m_benutzer;
    std::string m_bibo;
    CProjektFenster* m_projekt = nullptr;
};

// The pages this sheet has for the project: the project, the house and the
// first heat source's two pages (the second source's, when the project has
// one, are walked as well).
struct Seite
{
    const char* name;
    EDatenSeite slot;
    // An entry field the page saves, and a text to type into it that the
    // page's checks before the library rule accept.
    int feld;
    const char* text;
};
const Seite kSeiten[] = {
    {"project page", EDatenSeite::Projekt, vorlage174::LaufzeitHUP, "2345"},
    {"house page", EDatenSeite::Haus, vorlage130::NormwaermeBedarf, "9.9"},
    {"first heat source's medium page", EDatenSeite::WQ1, vorlage147::Laenge, "77"},
    {"first heat source's absorber page", EDatenSeite::WQ2, vorlage153::Innen, "26.0"},
};

TEST_F(BibliothekDatenSheetTest, OpeningAndActivatingEveryPageWritesNothing)
{
    COBTDatenSheet& sheet = oeffneSheet();
    ASSERT_FALSE(HasFatalFailure());
    for (const Seite& seite : kSeiten)
        EXPECT_NE(m_projekt->seite(seite.slot), nullptr) << seite.name << " is on the sheet";
    erwarteUnveraendert("by opening the sheet");
    for (int i = 0; i < sheet.pageCount(); ++i) {
        SCOPED_TRACE(sheet.page(i)->caption().toStdString());
        ASSERT_TRUE(sheet.setActivePage(i));
        warte();
        erwarteUnveraendert("by activating a page");
        EXPECT_FALSE(dynamic_cast<COBTDatenPage&>(*sheet.page(i)).IstGeaendert()) << "modified by opening";
    }
    // Back to the first page, each one activated a second time.
    for (int i = sheet.pageCount() - 1; i >= 0; --i)
        ASSERT_TRUE(sheet.setActivePage(i));
    erwarteUnveraendert("by switching back");
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    m_projekt->fenster()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    warte();
    EXPECT_TRUE(m_umgebung->GetProjekte().empty());
    erwarteUnveraendert("by closing the project");
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(BibliothekDatenSheetTest, AChangeTypedOnAnyPageIsRefusedOnSaveAndWritesNothing)
{
    COBTDatenSheet& sheet = oeffneSheet();
    ASSERT_FALSE(HasFatalFailure());
    for (const Seite& seite : kSeiten) {
        SCOPED_TRACE(seite.name);
        COBTDatenPage* page = m_projekt->seite(seite.slot);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(sheet.setActivePage(page));
        warte();
        UiDriver d(page->widget());
        ASSERT_TRUE(d.isEnabled(seite.feld));
        const std::string vorher = d.text(seite.feld).toStdString();
        ASSERT_FALSE(vorher.empty()) << "the page shows the project's value";
        ASSERT_NE(vorher, seite.text) << "the case needs another value than the stored one";
        d.type(seite.feld, QString::fromUtf8(seite.text));
        EXPECT_TRUE(page->IstGeaendert());
        ASSERT_TRUE(d.isEnabled(ui::kIdOk)) << "the change can be saved";

        messages().reset();
        messages().answerAllWithDefault();
        d.click(ui::kIdOk);
        warte();
        ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(kBiboMeldungen.count(messages().records().front().textId), 1u)
            << "not refused as a library project's: " << platform::toUtf8(alleMeldungen());
        EXPECT_TRUE(page->IstGeaendert()) << "the page keeps the change it refused";
        EXPECT_EQ(d.text(seite.feld).toStdString(), seite.text);
        erwarteUnveraendert("by a refused Save");

        // "No" to the unsaved-changes question drops the change.
        messages().reset();
        messages().answer(msg::AnswerNo);
        EXPECT_EQ(page->CancelModifiedData(true), 1);
        EXPECT_FALSE(page->IstGeaendert());
        EXPECT_EQ(d.text(seite.feld).toStdString(), vorher);
        erwarteUnveraendert("by dropping the change");
        messages().reset();
    }
}

} // namespace

} // namespace BibliothekDatenSheet_test
