// SPDX-License-Identifier: GPL-3.0-or-later
// The data sheet and the data-page base, over small test pages offscreen:
// finding pages by type, resolving unsaved changes, closing by hiding,
// passing hints and notices on, captions, help and the main window's closing.
#include "pages/OBTDatenSheet.h"

#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "document/DokumentKaelte.h"
#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenPage.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/property_sheet.h"
#include "ui/testing/recording_help.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace OBTDatenSheet_test {

namespace {

using datensheet_testing::AbgeleiteteTestPage;
using datensheet_testing::FakeSeitenUmgebung;
using datensheet_testing::TestDatenPage;
using testing_support::meldungsIds;
using testing_support::messages;
namespace msg = platform::msg;

// Builds a QString from a null-terminated UTF-16 literal, so expected captions and tab texts can
// be compared with the strings that Qt returns.
QString Q(const char16_t* text)
{
    return QString::fromStdU16String(text);
}

// Members are built in declaration order and destroyed in reverse. m_umgebung is therefore built
// before m_umgebungInstalliert, which is given its address, and it is still alive when that object
// is destroyed.
class DatenSheetTest : public ::testing::Test
{
protected:
    // Held for the whole test, because expectations look texts up by id, as in CKVXString(3150,
    // nullptr).
    testing_support::ShippedTexts m_texte;
    datensheet_testing::TestSeitenVorlagen m_vorlagen;
    // A fake of the program's surroundings. The tests read the changes it records in aenderungen
    // and set its schliessend flag to simulate a closing main window.
    FakeSeitenUmgebung m_umgebung;
    CSetzeDatenSeitenUmgebung m_umgebungInstalliert{&m_umgebung};
};

// ------------------------------------------------------------ page types

TEST_F(DatenSheetTest, GetPageByIDFindsTheFirstPageOfTheTypeOtherThanTheSkippedOne)
{
    // Two pages share kPageWP2 so that skipping can be tested both ways. d is of a derived class,
    // and e carries kKeinPageTyp, which no lookup may find.
    TestDatenPage a(kPageWP2, u"a"), b(kPageTarif, u"b"), c(kPageWP2, u"c"), e(kKeinPageTyp, u"e");
    AbgeleiteteTestPage d(kPageWP1, u"d");
    COBTDatenSheet sheet;
    // The order of adding is the search order, because the first matching page in the sheet wins:
    // for kPageWP2 that is a, before c.
    for (COBTDatenPage* p : std::initializer_list<COBTDatenPage*>{&a, &b, &c, &d, &e})
        sheet.AddDatenPage(p);

    // ausser is the page the search skips (nullptr skips none), erwartet is the expected result or
    // nullptr, and meldungen lists the message ids expected in order.
    struct Fall
    {
        const char* name;
        int typ;
        const COBTDatenPage* ausser;
        const COBTDatenPage* erwartet;
        std::vector<unsigned int> meldungen;
    };
    // A valid type without a page, or whose only page is skipped, gives nullptr with no message.
    // The invalid types 6, 7, 11, 13, 16 and kKeinPageTyp each give nullptr after the two messages
    // 3162 and 3252.
    const Fall faelle[] = {
        {"the first of two pages of a type", kPageWP2, nullptr, &a, {}},
        {"the second when the first is skipped", kPageWP2, &a, &c, {}},
        {"the first again when the second is skipped", kPageWP2, &c, &a, {}},
        {"a page of a class derived from a typed page", kPageWP1, nullptr, &d, {}},
        {"the only page of a type", kPageTarif, nullptr, &b, {}},
        {"no page of a valid type", kPageDim, nullptr, nullptr, {}},
        {"the only page of the type skipped", kPageTarif, &b, nullptr, {}},
        {"type 6 is invalid", 6, nullptr, nullptr, {3162, 3252}},
        {"type 7 is invalid", 7, nullptr, nullptr, {3162, 3252}},
        {"type 11 is invalid", 11, nullptr, nullptr, {3162, 3252}},
        {"type 13 is invalid", 13, nullptr, nullptr, {3162, 3252}},
        {"types above 15 are invalid", 16, nullptr, nullptr, {3162, 3252}},
        {"the page without type is never found", kKeinPageTyp, nullptr, nullptr, {3162, 3252}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Resetting per case means meldungsIds sees only the messages of the current lookup.
        // Scripted answers are queued only for the cases that expect messages.
        messages().reset();
        if (!fall.meldungen.empty())
            messages().answerAllWithDefault();
        EXPECT_EQ(sheet.GetPageByID(fall.typ, fall.ausser), fall.erwartet);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        // Every message recorded must name GetPageByID as its location, so the messages come from
        // the lookup itself and not from a page.
        for (const auto& record : messages().records())
            EXPECT_EQ(record.location, u"COBTDatenSheet::GetPageByID");
    }
}

// A plain ui::PropertyPage is added with addPage and is not a COBTDatenPage. The sheet's loops
// over its pages fail on it with message 0, which the tests elsewhere call the internal error.
TEST_F(DatenSheetTest, APageThatIsNoDataPageIsAnInternalError)
{
    ui::PropertyPage fremd(datensheet_testing::kVorlageOhneKnoepfe);
    TestDatenPage wp(kPageWP2, u"wp");
    // wp is modified so that the false answer of IstAnderePageGeaendert below can only come from
    // the failure: a sheet with a modified page and no exclusion otherwise answers true.
    wp.setModified();
    COBTDatenSheet sheet;
    sheet.addPage(&fremd);
    sheet.AddDatenPage(&wp);
    messages().answerAllWithDefault();

    // wp has the searched type, but the foreign page added before it makes the lookup fail with 0
    // and then 3252 before wp is reached.
    EXPECT_EQ(sheet.GetPageByID(kPageWP2), nullptr);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 3252}));
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_FALSE(sheet.IstAnderePageGeaendert(nullptr)) << "a failure answers no changes";
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{0});
    messages().reset();
    messages().answerAllWithDefault();
    // On this failure UpdatePageDaten2 returns 0 and adds 3379. Its location is spelled without
    // the class prefix C.
    EXPECT_EQ(sheet.UpdatePageDaten2(1), 0);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 3379}));
    EXPECT_EQ(messages().records().back().location, u"OBTDatenSheet::UpdatePageDaten2");
}

TEST_F(DatenSheetTest, SetActivePageByIDActivatesThePageOfTheType)
{
    // create builds the window and activates the first page added. An unknown type in
    // SetActivePageByID returns false and leaves the active page as it was, without a message.
    TestDatenPage haus(kPageHaus, u"haus"), tarif(kPageTarif, u"tarif");
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&haus);
    sheet.AddDatenPage(&tarif);
    ASSERT_TRUE(sheet.create());
    EXPECT_EQ(sheet.activePage(), &haus);
    EXPECT_TRUE(sheet.SetActivePageByID(kPageTarif));
    EXPECT_EQ(sheet.activePage(), &tarif);
    EXPECT_FALSE(sheet.SetActivePageByID(kPageSolar));
    EXPECT_EQ(sheet.activePage(), &tarif);
    EXPECT_TRUE(messages().records().empty());
}

// ------------------------------------------------------------ adding pages

TEST_F(DatenSheetTest, InsertDatenPagePutsThePageAtTheIndexAndKeepsTheOthersInOrder)
{
    // index is passed to InsertDatenPage, and reihenfolge is the expected order of the component
    // names after the insertion.
    struct Fall
    {
        const char* name;
        int index;
        std::vector<std::u16string> reihenfolge;
    };
    // On a sheet of three pages, index 3 and index 7 both append the new page.
    const Fall faelle[] = {
        {"at index 1 of three", 1, {u"0", u"neu", u"1", u"2"}},
        {"at the front", 0, {u"neu", u"0", u"1", u"2"}},
        {"at the end it adds", 3, {u"0", u"1", u"2", u"neu"}},
        {"beyond the end it adds", 7, {u"0", u"1", u"2", u"neu"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case runs twice, once before and once after the sheet's window exists. Inserting
        // into a shown sheet must keep the active page and the windows that are already built.
        for (const bool mitFenster : {false, true}) {
            SCOPED_TRACE(mitFenster ? "with the sheet's window" : "before the window");
            // The pages are built anew in each pass, so every pass starts from the same three
            // pages and a detached neu.
            TestDatenPage p0(kPageHaus, u"0"), p1(kPageWW, u"1"), p2(kPageTarif, u"2"),
                neu(kPageSolar, u"neu");
            COBTDatenSheet sheet;
            sheet.AddDatenPage(&p0);
            sheet.AddDatenPage(&p1);
            sheet.AddDatenPage(&p2);
            if (mitFenster) {
                ASSERT_TRUE(sheet.create());
                // p2 is made active so that it owns a window, and an insertion before it shifts
                // its index.
                ASSERT_TRUE(sheet.setActivePage(&p2));
            }
            sheet.InsertDatenPage(&neu, fall.index);
            std::vector<std::u16string> reihenfolge;
            for (int i = 0; i < sheet.pageCount(); ++i)
                reihenfolge.push_back(sheet.GetDatenPage(i)->GetKomponentenName().m_str);
            EXPECT_EQ(reihenfolge, fall.reihenfolge);
            // The inserted page must also point back to the sheet that now holds it.
            EXPECT_EQ(neu.sheet(), &sheet);
            if (mitFenster) {
                EXPECT_EQ(sheet.activePage(), &p2) << "the active page stays active";
                EXPECT_NE(p2.widget(), nullptr) << "the pages behind keep their windows";
            }
        }
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DatenSheetTest, NoPageOrANegativeIndexIsAnInternalError)
{
    // Default-constructed pages are enough here, because only the argument checks are tested.
    TestDatenPage p0, neu;
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&p0);
    messages().answerAllWithDefault();
    // A null page or a negative index each throw platform::UserException after message 0, and the
    // sheet and neu are left as they were.
    EXPECT_THROW(sheet.AddDatenPage(nullptr), platform::UserException);
    EXPECT_THROW(sheet.InsertDatenPage(nullptr, 0), platform::UserException);
    EXPECT_THROW(sheet.InsertDatenPage(&neu, -1), platform::UserException);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 0, 0}));
    EXPECT_EQ(sheet.pageCount(), 1);
    EXPECT_EQ(neu.sheet(), nullptr);
}

// ------------------------------------------------- resolving unsaved changes

TEST_F(DatenSheetTest, CancelModifiedDataAsksWithThePagesTextsAndFollowsTheAnswer)
{
    // wizard is the third page-constructor argument, fragen is the argument to CancelModifiedData,
    // and gespeichert and gefuellt are the counts of save and refill calls the test page records.
    // nochGeaendert is the modified state expected afterwards.
    struct Fall
    {
        const char* name;
        bool geaendert;
        int wizard;
        bool fragen;
        std::optional<int> antwort; // none: no question
        bool speichernGelingt;
        int ergebnis;
        int gespeichert;
        int gefuellt;
        bool nochGeaendert;
        std::vector<unsigned int> meldungen;
    };
    // An unmodified page returns 1 without a question. A modified page asks 3232: Yes saves and
    // returns whether the save succeeded, No refills from the stored data, and Cancel returns 0
    // and keeps the changes. A wizard page is left unasked unless fragen is set. An answer of Ok,
    // which no button gives, adds 3162 and returns 0.
    const Fall faelle[] = {
        {"no changes: no question", false, 0, false, std::nullopt, true, 1, 0, 0, false, {}},
        {"no changes, asked: no question", false, 0, true, std::nullopt, true, 1, 0, 0, false, {}},
        {"Yes saves", true, 0, false, msg::AnswerYes, true, 1, 1, 0, false, {3232}},
        {"Yes with a refused save stays", true, 0, false, msg::AnswerYes, false, 0, 1, 0, true, {3232}},
        {"No reloads and drops the changes", true, 0, false, msg::AnswerNo, true, 1, 0, 1, false, {3232}},
        {"Cancel keeps the changes", true, 0, false, msg::AnswerCancel, true, 0, 0, 0, true, {3232}},
        {"a wizard page is left without question", true, 1, false, std::nullopt, true, 1, 0, 0, true, {}},
        {"a wizard page asked asks", true, 1, true, msg::AnswerNo, true, 1, 0, 1, false, {3232}},
        {"an answer that no button gives", true, 0, false, msg::AnswerOk, true, 0, 0, 0, true, {3232, 3162}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        TestDatenPage page(kPageTarif, u"Taryfa", fall.wizard);
        page.speichernGelingt = fall.speichernGelingt;
        page.setModified(fall.geaendert);
        // The answers are consumed in order: first the reply to the question, then an Ok for the
        // second message in the one case that expects two.
        if (fall.antwort)
            messages().answer(*fall.antwort);
        if (fall.meldungen.size() > 1)
            messages().answer(msg::AnswerOk);

        // The return value is 1 when the page may be left and 0 when it must stay.
        EXPECT_EQ(page.CancelModifiedData(fall.fragen), fall.ergebnis);
        EXPECT_EQ(page.gespeichert, fall.gespeichert);
        EXPECT_EQ(page.gefuellt, fall.gefuellt);
        if (fall.gefuellt > 0) {
            // A refill reloads with the argument 1, and the page's save-button state is expected
            // to be 1 afterwards.
            EXPECT_EQ(page.letztesFill, 1) << "the stored data are loaded anew";
            EXPECT_EQ(page.saveButton, 1);
        }
        EXPECT_EQ(page.IstGeaendert(), fall.nochGeaendert);
        // ASSERT, so that records().front() and records()[1] below are read only when the expected
        // messages exist.
        ASSERT_EQ(meldungsIds(), fall.meldungen);
        if (!fall.meldungen.empty()) {
            const auto& frage = messages().records().front();
            // Only the button and icon bits are compared, so other style flags do not matter. The
            // question must offer Yes, No and Cancel with the question icon.
            EXPECT_EQ(frage.style & (msg::ButtonsMask | msg::IconMask),
                      msg::ButtonsYesNoCancel | msg::IconQuestion);
            EXPECT_EQ(frage.caption, CKVXString(3150, nullptr).m_str) << "the page's caption id";
        }
        if (fall.meldungen.size() > 1) {
            EXPECT_EQ(messages().records()[1].location, u"COBTDatenPage::CancelModifiedData");
        }
    }
}

// Covers two kinds of empty sheet: one that never had a window, and one whose window stays shown
// after its last page is removed.
TEST_F(DatenSheetTest, ASheetWithoutPagesClosesAndAnswersWithoutChanges)
{
    COBTDatenSheet sheet;
    EXPECT_TRUE(sheet.ClosePages());
    // Shown with a page that then goes.
    TestDatenPage page;
    sheet.AddDatenPage(&page);
    ASSERT_TRUE(sheet.create());
    sheet.removePage(&page);
    ASSERT_EQ(sheet.pageCount(), 0);
    // Removing the only page does not hide the window by itself, so the hiding checked below comes
    // from ClosePages.
    EXPECT_TRUE(sheet.widget()->isVisible());
    EXPECT_TRUE(sheet.ClosePages());
    ASSERT_NE(sheet.widget(), nullptr) << "hidden, not destroyed";
    EXPECT_FALSE(sheet.widget()->isVisible());
    // With no pages, every query gives its neutral answer (false or 0) and no message is shown.
    EXPECT_FALSE(sheet.IstAnderePageGeaendert(nullptr));
    EXPECT_EQ(sheet.UpdatePageDaten2(3), 0);
    EXPECT_EQ(sheet.SendPageHinweis(49), 0);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DatenSheetTest, ClosePagesStopsAtThePageThatKeepsItsChangesAndShowsIt)
{
    // Shared by all three pages, so the entries "name:Action" show the order of calls across the
    // pages.
    std::vector<std::u16string> protokoll;
    TestDatenPage erste(kPageHaus, u"erste"), zweite(kPageWW, u"zweite"), dritte(kPageTarif, u"dritte");
    COBTDatenSheet sheet;
    for (TestDatenPage* p : {&erste, &zweite, &dritte}) {
        p->protokoll = &protokoll;
        p->setModified();
        sheet.AddDatenPage(p);
    }
    ASSERT_TRUE(sheet.create());
    // The first page answers No and is refilled. The second page answers Cancel, so ClosePages
    // stops there, returns false, activates that page and leaves the sheet visible.
    messages().answer(msg::AnswerNo);
    messages().answer(msg::AnswerCancel);

    EXPECT_FALSE(sheet.ClosePages());
    EXPECT_EQ(protokoll, (std::vector<std::u16string>{u"erste:Cancel", u"erste:Fill", u"zweite:Cancel"}))
        << "the third page is not asked";
    EXPECT_FALSE(erste.IstGeaendert()) << "the first page was resolved";
    EXPECT_TRUE(zweite.IstGeaendert());
    EXPECT_TRUE(dritte.IstGeaendert());
    EXPECT_EQ(sheet.activePage(), &zweite);
    EXPECT_TRUE(sheet.widget()->isVisible());

    // Everything resolved: the sheet is hidden and keeps its pages.
    messages().reset();
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerNo);
    EXPECT_TRUE(sheet.ClosePages());
    EXPECT_FALSE(zweite.IstGeaendert());
    EXPECT_FALSE(dritte.IstGeaendert());
    ASSERT_NE(sheet.widget(), nullptr);
    EXPECT_FALSE(sheet.widget()->isVisible());
    EXPECT_EQ(sheet.pageCount(), 3);
}

TEST_F(DatenSheetTest, AModifiedWizardPageIsLeftByClosePagesWithoutAQuestion)
{
    // The third argument 1 makes this a wizard page. ClosePages leaves it unasked and still
    // modified, which matches CancelModifiedData without fragen.
    TestDatenPage wizard(kPageDim, u"dim", 1);
    wizard.setModified();
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&wizard);
    EXPECT_TRUE(sheet.ClosePages());
    EXPECT_TRUE(messages().records().empty());
    EXPECT_TRUE(wizard.IstGeaendert());
}

TEST_F(DatenSheetTest, ClosingTheWindowOrEscapeAsksThePagesAndOnlyHidesTheSheet)
{
    TestDatenPage page(kPageTarif, u"Taryfa");
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&page);
    ASSERT_TRUE(sheet.create());
    // The page is modified only after create, so building the window does not clear the change.
    page.setModified();

    messages().answer(msg::AnswerCancel);
    // Closing the window goes through the same question as ClosePages. After Cancel the window
    // must stay shown.
    sheet.widget()->close();
    EXPECT_TRUE(sheet.widget()->isVisible()) << "the page kept its changes";
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3232});

    messages().reset();
    messages().answer(msg::AnswerNo);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape asks the same question. The answer No resolves the change, and the sheet is hidden
    // but its window object is kept.
    QApplication::sendEvent(sheet.widget(), &escape);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3232});
    ASSERT_NE(sheet.widget(), nullptr);
    EXPECT_FALSE(sheet.widget()->isVisible());
    EXPECT_FALSE(page.IstGeaendert());
}

// The argument is the page to leave out, and nullptr leaves out none.
TEST_F(DatenSheetTest, IstAnderePageGeaendertLooksAtTheOtherPagesOnly)
{
    TestDatenPage geaendert(kPageHaus, u"a"), sauber(kPageWW, u"b");
    geaendert.setModified();
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&geaendert);
    sheet.AddDatenPage(&sauber);
    // Once the only modified page is excluded, just the clean page is left, so the answer is
    // false.
    EXPECT_FALSE(sheet.IstAnderePageGeaendert(&geaendert));
    EXPECT_TRUE(sheet.IstAnderePageGeaendert(&sauber));
    EXPECT_TRUE(sheet.IstAnderePageGeaendert(nullptr));
}

TEST_F(DatenSheetTest, CloseSheetClosesTheOwningSheetAndReportsAFailure)
{
    TestDatenPage page(kPageHaus);
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&page);
    ASSERT_TRUE(sheet.create());
    // CloseSheet hides the sheet that holds the page.
    page.CloseSheet();
    EXPECT_FALSE(sheet.widget()->isVisible());

    // A page in a sheet that is no data sheet.
    TestDatenPage fremd(kPageHaus);
    ui::PropertySheet anderes;
    anderes.addPage(&fremd);
    // In a plain ui::PropertySheet, CloseSheet reports 0 and then 3250 instead of closing.
    messages().answerAllWithDefault();
    fremd.CloseSheet();
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 3250}));
}

// ------------------------------------------------- hints, notices, changes

TEST_F(DatenSheetTest, HintsAndNoticesReachThePagesInOrder)
{
    TestDatenPage a(kPageHaus, u"a"), b(kPageWW, u"b"), c(kPageTarif, u"c");
    // The results are distinct, so the value returned by UpdatePageDaten2 shows which page's
    // result it passes on.
    a.ergebnis2 = 4;
    b.ergebnis2 = 5;
    c.ergebnis2 = 6;
    COBTDatenSheet sheet;
    for (TestDatenPage* p : {&a, &b, &c})
        sheet.AddDatenPage(p);

    // The page passed as sender gets no hint, and with nullptr every page gets it, so b ends with
    // 20 only.
    sheet.UpdatePageDaten(22, &b);
    EXPECT_EQ(a.hints, std::vector<int>{22});
    EXPECT_TRUE(b.hints.empty()) << "the sender is left out";
    EXPECT_EQ(c.hints, std::vector<int>{22});
    sheet.UpdatePageDaten(20, nullptr);
    EXPECT_EQ(b.hints, std::vector<int>{20});

    // Every page gets the value once, and the sheet returns the result of the page it calls last.
    EXPECT_EQ(sheet.UpdatePageDaten2(7), 6) << "the last page's result";
    for (TestDatenPage* p : {&a, &b, &c})
        EXPECT_EQ(p->werte2, std::vector<int>{7});

    // With three pages, each receiving the notice once, the result is 3; on a sheet without pages
    // it is 0.
    EXPECT_EQ(sheet.SendPageHinweis(51), 3);
    for (TestDatenPage* p : {&a, &b, &c})
        EXPECT_EQ(p->hinweise, std::vector<int>{51});
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DatenSheetTest, ZeigeDimPageCommitsTheOtherPagesAndActivatesTheDimensioningPage)
{
    TestDatenPage haus(kPageHaus, u"haus"), dim(kPageDim, u"dim"), tarif(kPageTarif, u"tarif");
    COBTDatenSheet sheet;
    for (TestDatenPage* p : {&haus, &dim, &tarif})
        sheet.AddDatenPage(p);
    ASSERT_TRUE(sheet.create());
    // Both other pages are expected to get one OnOK call each, including tarif, which was never
    // active. The dimensioning page gets no call and is then activated.
    sheet.ZeigeDimPage();
    EXPECT_EQ(haus.oks, 1);
    EXPECT_EQ(tarif.oks, 1);
    EXPECT_EQ(dim.oks, 0);
    EXPECT_EQ(sheet.activePage(), &dim);
}

// erste becomes active through create and dritte through setActivePage, so only these two own
// windows. zweite is never shown.
TEST_F(DatenSheetTest, ApplyAndOkSaveThePagesThatHaveAWindowThroughOnOK)
{
    TestDatenPage erste(kPageHaus, u"erste"), zweite(kPageWW, u"zweite"), dritte(kPageTarif, u"dritte");
    // With okSpeichert false the third page's OnOK runs but leaves the page modified, and
    // pressApply still returns true.
    dritte.okSpeichert = false;
    COBTDatenSheet sheet;
    for (TestDatenPage* p : {&erste, &zweite, &dritte})
        sheet.AddDatenPage(p);
    ASSERT_TRUE(sheet.create());
    ASSERT_TRUE(sheet.setActivePage(&dritte));
    dritte.setModified();

    EXPECT_TRUE(sheet.pressApply());
    EXPECT_EQ(erste.oks, 1);
    EXPECT_EQ(zweite.oks, 0) << "no window, nothing to save";
    EXPECT_EQ(dritte.oks, 1);
    EXPECT_TRUE(dritte.IstGeaendert()) << "the page itself decides whether it saved";

    // pressOk calls OnOK again on the pages that have windows and hides the sheet.
    EXPECT_TRUE(sheet.pressOk());
    EXPECT_EQ(dritte.oks, 2);
    EXPECT_FALSE(sheet.widget()->isVisible());
}

TEST_F(DatenSheetTest, ChangeWPumpeReachesThePageOfTheTypeWithItsWindowAndKeepsTheActivePage)
{
    TestDatenPage haus(kPageHaus, u"haus"), wp1(kPageWP1, u"wp1");
    // 7 is the value the test page returns from ChangeWPumpe, which the sheet is expected to pass
    // through.
    wp1.changeErgebnis = 7;
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&haus);
    sheet.AddDatenPage(&wp1);
    ASSERT_TRUE(sheet.create());
    // haus is active after create, so wp1 has no window yet. The sheet must build one before
    // passing the pump name on.
    ASSERT_EQ(wp1.widget(), nullptr);

    EXPECT_EQ(sheet.ChangeWPumpe(kPageWP1, CKVXString(u"Pompa B")), 7);
    EXPECT_EQ(wp1.wpumpen, std::vector<std::u16string>{u"Pompa B"});
    EXPECT_EQ(wp1.letztesVomSheet, 1);
    EXPECT_TRUE(wp1.fensterBeiChangeWPumpe) << "the page got its window first";
    EXPECT_EQ(sheet.activePage(), &haus) << "the page active before is active again";

    // A type without page: 0, nothing shown.
    EXPECT_EQ(sheet.ChangeWPumpe(kPageWP2, CKVXString(u"Pompa B")), 0);
    EXPECT_TRUE(messages().records().empty());

    // An empty name: 3105, then 3710.
    messages().answerAllWithDefault();
    // An empty name gives 3105 and then 3710 and returns 0. The page is not called, so its list of
    // pumps keeps one entry.
    EXPECT_EQ(sheet.ChangeWPumpe(kPageWP1, CKVXString()), 0);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3105, 3710}));
    EXPECT_EQ(messages().records()[0].location, u"COBTDatenSheet::ChangeWPumpe");
    EXPECT_EQ(wp1.wpumpen.size(), 1u);
}

TEST_F(DatenSheetTest, ASheetWithoutDocumentPassesChangedComponentsToTheProgram)
{
    // No SetDokument is called, so the sheet works without a document.
    TestDatenPage tarif(kPageTarif);
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&tarif);
    // Without a document, the change goes to the installed surroundings, which record its kind (2)
    // and the component name.
    tarif.KomponenteGeaendert(2, CKVXString(u"Taryfa G12"));
    ASSERT_EQ(m_umgebung.aenderungen.size(), 1u);
    EXPECT_EQ(m_umgebung.aenderungen[0].art, 2u);
    EXPECT_EQ(m_umgebung.aenderungen[0].name, u"Taryfa G12");

    // A recalculation needs the document: an internal error, then 3379.
    messages().answerAllWithDefault();
    // Recalculation needs a document. Here it reports 0 and then 3379, and the page receives no
    // share.
    sheet.RecalcTarifVerteilung(kPageTarif);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 3379}));
    EXPECT_EQ(messages().records().back().location, u"OBTDatenSheet::RecalcTarifVerteilung");
    EXPECT_TRUE(tarif.anteile.empty());
    messages().reset();
    // A type with no page in the sheet returns without a message.
    sheet.RecalcTarifVerteilung(kPageProjekt);
    EXPECT_TRUE(messages().records().empty()) << "no page of the type: nothing";
}

TEST_F(DatenSheetTest, WithoutTheProgramsSurroundingsAChangeReachesNobody)
{
    // A local CSetzeDatenSeitenUmgebung installs nullptr over the fixture's fake, so the change
    // below is recorded nowhere and shows no message.
    const CSetzeDatenSeitenUmgebung keine(nullptr);
    TestDatenPage tarif(kPageTarif);
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&tarif);
    tarif.KomponenteGeaendert(2, CKVXString(u"Taryfa G12"));
    EXPECT_TRUE(m_umgebung.aenderungen.empty());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DatenSheetTest, APageWithoutSheetOrDocumentIsAnInternalError)
{
    TestDatenPage page;
    messages().answerAllWithDefault();
    // GetDatenSheet throws while the page belongs to no sheet, and works once AddDatenPage has
    // attached it.
    EXPECT_THROW(page.GetDatenSheet(), platform::UserException);
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&page);
    EXPECT_EQ(&page.GetDatenSheet(), &sheet);
    // Without SetDokument, GetDocument throws. IstErsteWQuelle throws on the base implementation
    // that the test page keeps.
    EXPECT_THROW(page.GetDocument(), platform::UserException);
    EXPECT_THROW(page.IstErsteWQuelle(), platform::UserException) << "only heat-source pages answer";
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 0, 0}));
}

// ------------------------------------------------------------- captions

TEST_F(DatenSheetTest, TheMasterDataSheetsCaptionIsTheComponentsName)
{
    TestDatenPage tarif(kPageTarif, u"Taryfa G12"), wizard(kPageWP1, u"Pompa", 1);
    // The title passed to the constructor is replaced. The caption becomes the component name of
    // the first page, a non-wizard page.
    COBTDatenSheet sheet(Q(u"Dane"), nullptr);
    sheet.AddDatenPage(&tarif);
    sheet.AddDatenPage(&wizard);
    ASSERT_TRUE(sheet.create());
    EXPECT_EQ(sheet.caption(), Q(u"Taryfa G12"));
    EXPECT_EQ(sheet.widget()->windowTitle(), Q(u"Taryfa G12"));
    // Activating the wizard page leaves the caption as it was.
    ASSERT_TRUE(sheet.setActivePage(&wizard));
    EXPECT_EQ(sheet.caption(), Q(u"Taryfa G12")) << "a wizard page leaves the caption";
}

TEST_F(DatenSheetTest, APageInAnotherSheetIsActivatedWithoutCaption)
{
    TestDatenPage page(kPageTarif, u"Taryfa G12");
    // A data page inside a plain sheet is still activated, and the sheet keeps the title it was
    // given.
    ui::PropertySheet anderes(Q(u"Inne"));
    anderes.addPage(&page);
    messages().answerAllWithDefault();
    ASSERT_TRUE(anderes.create());
    EXPECT_EQ(anderes.activePage(), &page);
    EXPECT_EQ(anderes.caption(), Q(u"Inne"));
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{0}) << "the internal error, nothing more";
}

TEST_F(DatenSheetTest, SetPageTitelNamesTheTabOrTheWizardStep)
{
    // The fourth argument is the page template and the fifth the caption text id, for both the
    // normal page and the wizard page.
    TestDatenPage normal(kPageTarif, u"Taryfa", 0, datensheet_testing::kVorlageMitKnoepfen, 3150);
    TestDatenPage wizard(kPageWP1, u"Pompa", 1, datensheet_testing::kVorlageMitKnoepfen, 3150);
    wizard.seitenName = u"Wybór pompy";
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&normal);
    ASSERT_TRUE(sheet.create());
    auto* tabs = sheet.widget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), Q(u"<Seite 64201>")) << "the template's title before";

    // For a normal page the argument is not used: the caption and the tab text both become text
    // 3150.
    normal.SetPageTitel(CKVXString(u"egal"));
    const QString titel = QString::fromStdU16String(CKVXString(3150, nullptr).m_str);
    EXPECT_EQ(normal.caption(), titel);
    EXPECT_EQ(tabs->tabText(0), titel) << "the tab follows at once";

    // A wizard page builds its caption as the argument, then " - Proces doboru - ", then its
    // seitenName.
    wizard.SetPageTitel(CKVXString(u"Dom Kowalskich"));
    EXPECT_EQ(wizard.caption(), Q(u"Dom Kowalskich - Proces doboru - Wybór pompy"));
}

// -------------------------------------------------------- the base's rules

TEST_F(DatenSheetTest, PruefeBiboNameRefusesLibraryComponentsOutsideTheLibraryMode)
{
    // FakeAnwendung, installed for this test only, supplies the biboModus flag that PruefeBiboName
    // reads.
    testing_support::FakeAnwendung anwendung;
    const CSetzeAnwendung installiert(&anwendung);
    TestDatenPage page;
    struct Fall
    {
        const char* name;
        std::u16string komponente;
        bool still;
        bool biboModus;
        bool erwartet;
        bool meldung;
    };
    // The first two cases differ only in the " (bib)" suffix, which marks the library component.
    // still suppresses the message, and the library mode accepts the component.
    const Fall faelle[] = {
        {"a user component", u"Taryfa G12", false, false, true, false},
        {"a library component", u"Taryfa G12 (bib)", false, false, false, true},
        {"a library component, silent", u"Taryfa G12 (bib)", true, false, false, false},
        {"a library component in the library mode", u"Taryfa G12 (bib)", false, true, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        anwendung.biboModus = fall.biboModus;
        // Only a refusal that is not silent shows a message, so an answer is queued only for that
        // case.
        if (fall.meldung)
            messages().answer(msg::AnswerOk);
        EXPECT_EQ(page.PruefeBiboName(CKVXString(fall.komponente), fall.still), fall.erwartet);
        if (fall.meldung) {
            ASSERT_EQ(meldungsIds(), std::vector<unsigned int>{4328});
            // The refusal is shown as information (message 4328) and not as a question.
            EXPECT_EQ(messages().records()[0].style & (msg::ButtonsMask | msg::IconMask),
                      msg::IconInformation);
        } else {
            EXPECT_TRUE(messages().records().empty());
        }
    }
}

TEST_F(DatenSheetTest, TheBaseAnswersOfTheVirtualOperations)
{
    TestDatenPage dummy;
    // The base class's own answers, reached past the test page's overrides.
    COBTDatenPage& page = dummy;
    CKVXString name;
    // A qualified call skips virtual dispatch and reaches the base's own answers: "?" for the
    // names and 0 for the numeric operations.
    page.COBTDatenPage::GetPageName(name);
    EXPECT_EQ(name.m_str, u"?");
    EXPECT_EQ(page.COBTDatenPage::GetKomponentenName().m_str, u"?");
    EXPECT_EQ(page.COBTDatenPage::ChangeWPumpe(CKVXString(u"P"), 1), 0);
    EXPECT_EQ(page.GetDatenConsumer(), nullptr);
    EXPECT_EQ(page.KannBerechnen(), 0);
    EXPECT_EQ(page.COBTDatenPage::UpdatePageDaten2(3), 0);
    // A new page has m_bAuswahl set to 1 and m_bGefuellt set to 0.
    EXPECT_EQ(page.m_bAuswahl, 1) << "the selection is on after construction";
    EXPECT_EQ(page.m_bGefuellt, 0);
    EXPECT_FALSE(page.IstGeaendert());
    page.setModified();
    // setModified changes the state that the base's IstGeaendert reads.
    EXPECT_TRUE(page.COBTDatenPage::IstGeaendert());
}

TEST_F(DatenSheetTest, HideAndShowOkCancelWorkOnThePagesOwnButtons)
{
    TestDatenPage normal(kPageHaus, u"n"), wizard(kPageWW, u"w", 1),
        ohne(kPageTarif, u"o", 0, datensheet_testing::kVorlageOhneKnoepfe);
    COBTDatenSheet sheet;
    for (TestDatenPage* p : {&normal, &wizard, &ohne})
        sheet.AddDatenPage(p);
    ASSERT_TRUE(sheet.create());
    // Each page is activated once so that each owns a window and control(id) can find its buttons.
    // normal is active again at the end.
    ASSERT_TRUE(sheet.setActivePage(&wizard));
    ASSERT_TRUE(sheet.setActivePage(&ohne));
    ASSERT_TRUE(sheet.setActivePage(&normal));
    const int knoepfe[] = {ui::kIdOk, ui::kIdCancel, datensheet_testing::kSpeichernKnopf};

    // The argument names one more control to hide together with OK and Cancel. Help is left as it
    // is.
    normal.HideOkCancel(datensheet_testing::kSpeichernKnopf);
    for (const int id : knoepfe)
        EXPECT_TRUE(normal.control(id)->isHidden()) << id;
    EXPECT_FALSE(normal.control(ui::kIdHelp)->isHidden()) << "other controls stay";
    normal.ShowOkCancel(datensheet_testing::kSpeichernKnopf);
    for (const int id : knoepfe)
        EXPECT_FALSE(normal.control(id)->isHidden()) << id;

    // 0 names no control, so only OK and Cancel are hidden.
    normal.HideOkCancel(0);
    EXPECT_FALSE(normal.control(datensheet_testing::kSpeichernKnopf)->isHidden()) << "0 names no control";

    // On a wizard page ShowOkCancel hides the buttons instead of showing them.
    wizard.ShowOkCancel(datensheet_testing::kSpeichernKnopf);
    for (const int id : knoepfe)
        EXPECT_TRUE(wizard.control(id)->isHidden()) << "a wizard page hides them: " << id;

    // A page without OK and Cancel hides what it has.
    ohne.HideOkCancel(datensheet_testing::kSpeichernKnopf);
    EXPECT_TRUE(ohne.control(datensheet_testing::kSpeichernKnopf)->isHidden());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DatenSheetTest, WizardStepsSaveFirstAndStayWhileChangesRemain)
{
    struct Fall
    {
        const char* name;
        bool okSpeichert;
        bool weiter;
    };
    const Fall faelle[] = {
        {"saved: the wizard moves on", true, true},
        {"changes kept: the wizard stays", false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TestDatenPage erste(kPageHaus, u"1", 1), zweite(kPageWW, u"2", 1);
        COBTDatenSheet sheet;
        // Wizard mode is set before the pages are added and before the window exists.
        sheet.setWizardMode();
        sheet.AddDatenPage(&erste);
        sheet.AddDatenPage(&zweite);
        ASSERT_TRUE(sheet.create());
        erste.setModified();
        erste.okSpeichert = fall.okSpeichert;
        // pressNext first calls OnOK on the modified page and moves on only if that left the page
        // unmodified.
        EXPECT_EQ(sheet.pressNext(), fall.weiter);
        EXPECT_EQ(erste.oks, 1);
        EXPECT_EQ(sheet.activePage(), fall.weiter ? &zweite : &erste);
        if (fall.weiter) {
            zweite.setModified();
            zweite.okSpeichert = fall.okSpeichert;
            // pressBack follows the same rule from the second page.
            EXPECT_TRUE(sheet.pressBack());
            EXPECT_EQ(zweite.oks, 1);
            EXPECT_EQ(sheet.activePage(), &erste);
        } else {
            // While the first page is still modified, its own onWizardBack also answers
            // kWizardStay.
            EXPECT_EQ(erste.onWizardBack(), ui::kWizardStay);
        }
    }
}

// The sheet's help, its help key and the page's own help button open the
// active page's topic; a page without one opens the help's start page.
TEST_F(DatenSheetTest, HelpButtonAndHelpKeyOpenTheActivePagesHelp)
{
    // Records every help topic opened, in order. An empty topic stands for the help's start page.
    testing_support::RecordingHelp hilfe;
    TestDatenPage eigene(kPageHaus, u"eigene"), basis(kPageWW, u"basis");
    eigene.setHelpTopic(u"datenhaus");
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&eigene);
    sheet.AddDatenPage(&basis);
    ASSERT_TRUE(sheet.create());

    sheet.pressHelp();
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"datenhaus"});
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(sheet.widget(), &f1);
    eigene.control<QPushButton>(ui::kIdHelp)->click();
    // The sheet's help, F1 on the sheet and the page's own help button each open the same topic
    // once, so three entries are expected.
    EXPECT_EQ(hilfe.topics, (std::vector<std::u16string>(3, u"datenhaus")));

    hilfe.topics.clear();
    ASSERT_TRUE(sheet.setActivePage(&basis));
    EXPECT_TRUE(sheet.OnHelp());
    // basis was given no topic, so OnHelp opens the start page.
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u""}) << "the base opens the start page";
    EXPECT_TRUE(basis.OnHelpInfo());
    // OnHelpInfo on the page opens the help once more.
    EXPECT_EQ(hilfe.topics.size(), 2u);
}

TEST_F(DatenSheetTest, WhileTheMainWindowClosesNoPageIsActivatedOrInitialised)
{
    TestDatenPage erste(kPageHaus, u"erste"), zweite(kPageWW, u"zweite"), dritte(kPageTarif, u"dritte");
    COBTDatenSheet sheet;
    for (TestDatenPage* p : {&erste, &zweite, &dritte})
        sheet.AddDatenPage(p);
    ASSERT_TRUE(sheet.create());
    // zweite has been active once and dritte never, so the checks below cover a page that is only
    // activated and one that would first be initialised.
    ASSERT_TRUE(sheet.setActivePage(&zweite));
    ASSERT_TRUE(sheet.setActivePage(&erste));

    // The fake's schliessend flag simulates a closing main window. Both activations throw and the
    // active page stays erste.
    m_umgebung.schliessend = true;
    EXPECT_THROW(sheet.setActivePage(&zweite), platform::UserException) << "activation";
    EXPECT_THROW(sheet.setActivePage(&dritte), platform::UserException) << "initialisation";
    EXPECT_EQ(sheet.activePage(), &erste);

    m_umgebung.schliessend = false;
    // With the flag cleared, activation works again and no message was shown.
    EXPECT_TRUE(sheet.setActivePage(&zweite));
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DatenSheetTest, ErzeugeVerborgenBuildsTheWindowWithItsFirstPageWithoutShowingIt)
{
    TestDatenPage erste(kPageWP2, u"erste"), zweite(kPageTarif, u"zweite");
    COBTDatenSheet sheet;
    sheet.AddDatenPage(&erste);
    sheet.AddDatenPage(&zweite);
    QWidget hauptfenster;
    // ErzeugeVerborgen builds the window without showing it. The window is a child of the main
    // window yet a top-level window of its own, and its first page is active with a window built.
    ASSERT_TRUE(sheet.ErzeugeVerborgen(&hauptfenster));
    ASSERT_NE(sheet.widget(), nullptr);
    EXPECT_FALSE(sheet.widget()->isVisible());
    EXPECT_EQ(sheet.widget()->parentWidget(), &hauptfenster);
    EXPECT_TRUE(sheet.widget()->isWindow());
    EXPECT_EQ(sheet.activePage(), &erste);
    EXPECT_NE(erste.widget(), nullptr);
    // When the window already exists, the call returns true and ignores the parent.
    EXPECT_TRUE(sheet.ErzeugeVerborgen(nullptr)) << "a window that exists";

    // A first page whose template does not exist: no window.
    TestDatenPage ohneVorlage(kPageTarif, u"x", 0, 64299);
    COBTDatenSheet leer;
    EXPECT_FALSE(leer.ErzeugeVerborgen(nullptr)) << "no pages";
    leer.AddDatenPage(&ohneVorlage);
    // Without pages, or when the first page cannot be built, ErzeugeVerborgen returns false,
    // leaves no window and shows no message.
    EXPECT_FALSE(leer.ErzeugeVerborgen(nullptr));
    EXPECT_EQ(leer.widget(), nullptr);
    EXPECT_TRUE(messages().records().empty());
}

// ------------------------------------------------- with a project document

class DatenSheetDokumentTest : public dokument_testing::DokumentTest
{
protected:
    // The base's set-up opens the data files first. The document is then built on the fixture's
    // window and surroundings and opens "Voll", and resetting the messages keeps the messages from
    // opening out of the tests.
    void SetUp() override
    {
        DokumentTest::SetUp();
        // After the data files: their set-up makes a library current of its own.
        m_vorlagen.emplace();
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        messages().reset();
    }
    void TearDown() override
    {
        // The document is torn down first and the templates next, in reverse order of set-up,
        // before the base's own tear-down.
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    testing_support::ShippedTexts m_texte;
    // Both are optional so that SetUp and TearDown decide when they are built and destroyed,
    // instead of member order.
    std::optional<datensheet_testing::TestSeitenVorlagen> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
};

TEST_F(DatenSheetDokumentTest, TheCaptionNamesTheProjectAndTheComponent)
{
    TestDatenPage haus(kPageHaus, u"Dom A");
    COBTDatenSheet sheet;
    // With a document set, the caption is the document's name, then " - ", then the first page's
    // component name.
    sheet.SetDokument(&*m_doc);
    sheet.AddDatenPage(&haus);
    ASSERT_TRUE(sheet.create());
    EXPECT_EQ(sheet.caption(), Q(u"Voll - Dom A"));
    EXPECT_EQ(&haus.GetDocument(), &*m_doc);
}

TEST_F(DatenSheetDokumentTest, TheDocumentHearsOfChangedComponentsAndGivesTheSolarShare)
{
    TestDatenPage projekt(kPageProjekt, u"Voll"), wp(kPageWP1, u"Pompa A");
    COBTDatenSheet sheet;
    sheet.SetDokument(&*m_doc);
    sheet.AddDatenPage(&projekt);
    sheet.AddDatenPage(&wp);

    // With a document, the change reaches the document instead of the surroundings, and the
    // document updates its views with hint 4, recorded by m_fenster.
    wp.KomponenteGeaendert(4, CKVXString(u"Pompa A"));
    EXPECT_EQ(m_fenster.viewHints, std::vector<unsigned int>{4}) << "the document updated its views";

    // Only the project page gets a share, and it must equal the solar heating share that
    // CDokumentKaelte computes for the same document. The pump page gets none.
    sheet.RecalcTarifVerteilung(kPageProjekt);
    ASSERT_EQ(projekt.anteile.size(), 1u);
    EXPECT_FLOAT_EQ(projekt.anteile[0], CDokumentKaelte(*m_doc).SolarenHeizanteil());
    EXPECT_TRUE(wp.anteile.empty());
}

} // namespace

} // namespace OBTDatenSheet_test
