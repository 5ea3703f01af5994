// SPDX-License-Identifier: GPL-3.0-or-later
// Property sheets and wizards: pages built at their first activation, pages
// that refuse to be entered or left, Apply and the modified state, pages added
// and removed while the sheet is shown, a modeless sheet that is only hidden.
#include "ui/property_sheet.h"

#include "ui/modal.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/control_lookup.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace property_sheet_test {

namespace {

using ui::DataExchange;
using ui::PropertyPage;
using ui::PropertySheet;

// A page on template 64002 or 64003 with one whole number (field 1001, 0 to
// 10); typing marks it modified. Every step it runs is counted.
class CountPage : public PropertyPage
{
public:
    // Template 64002 is the default; the tests also build pages on 64001, 64003 and 64004, so the
    // pages of one sheet can differ in their templates.
    explicit CountPage(std::uint32_t templateId = 64002) : PropertyPage(templateId) {}

    // Exchanged with field 1001; it starts at 5, which is why a freshly built page shows "5". The
    // data exchange keeps it between 0 and 10.
    int value = 5;
    // Counts onInitDialog calls; the tests use it to prove that a page is built once, no matter
    // how often it is entered or how often the sheet is shown.
    int inits = 0;
    // Counted on every entry, including the ones the page refuses and the re-entry of the page the
    // sheet falls back to.
    int activations = 0;
    int applies = 0;
    int cancels = 0;
    int helps = 0;
    // With this flag cleared, onSetActive refuses entry, so a test can make a page refuse to be
    // entered.
    bool allowActivate = true;
    bool allowLeave = true;
    bool allowFinish = true;
    // onWizardNext returns this. kWizardDefault follows the page order, kWizardStay keeps the
    // wizard on the page, and a template id jumps to the page built on it, as the wizard test
    // shows.
    int next = ui::kWizardDefault;

    bool onInitDialog() override
    {
        ++inits;
        // Only edits made through textEdited mark the page modified, which is what enables the
        // sheet's Apply button; setting the text from code does not mark it.
        connect(control<QLineEdit>(1001), &QLineEdit::textEdited, this, [this] { setModified(); });
        return PropertyPage::onInitDialog();
    }
    bool onSetActive() override
    {
        ++activations;
        // The counter goes up before the answer, so a refused entry is still counted.
        return allowActivate;
    }
    // allowLeave is checked first, so when leaving is refused the base onKillActive is never
    // called.
    bool onKillActive() override { return allowLeave && PropertyPage::onKillActive(); }
    bool onApply() override
    {
        ++applies;
        // The call is counted before the base step runs, so a call whose base step fails still
        // counts.
        return PropertyPage::onApply();
    }
    void onCancel() override { ++cancels; }
    void onHelp() override { ++helps; }
    int onWizardNext() override { return next; }
    // As with leaving, a refused finish skips the base onWizardFinish entirely.
    bool onWizardFinish() override { return allowFinish && PropertyPage::onWizardFinish(); }

protected:
    void doDataExchange(DataExchange& dx) override
    {
        dx.number(1001, value);
        // The range check follows the conversion: "11", "12" and "-1" fail the 0-to-10 range,
        // while "x" is not a whole number at all.
        dx.range(1001, value, 0, 10);
    }
};

void type(QWidget* page, const QString& text)
{
    // The ASSERT inside this void helper only returns from the helper; the calling test goes on,
    // but its failure is recorded.
    auto* edit = ui::findControl<QLineEdit>(page, 1001);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    // The old text is selected and deleted first, so the typed characters replace it rather than
    // add to it.
    edit->del();
    for (const QChar ch : text) {
        // Each character is sent as a key press whose key code is 0 and which carries only the
        // text, so QLineEdit inserts it through its own key handling, as a user's typing would.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

QTabBar* tabsOf(const PropertySheet& sheet)
{
    // Takes the first QTabBar below the sheet's widget; the tests rely on the sheet having exactly
    // one.
    return sheet.widget()->findChild<QTabBar*>();
}

// Every test gets the shipped texts and the test templates for its whole run; the templates are
// read from the path given by MULDREX_UI_TEST_TEMPLATES.
class PropertySheetTest : public ::testing::Test
{
protected:
    testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
};

TEST_F(PropertySheetTest, PagesAreBuiltAtTheirFirstActivationOnly)
{
    // create builds only the active page, here the first; the second has no widget until it is
    // entered.
    CountPage first, second(64003);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    ASSERT_TRUE(sheet.create());
    EXPECT_NE(first.widget(), nullptr);
    EXPECT_EQ(second.widget(), nullptr);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(tabsOf(sheet)->count(), 2);
    // The tab shows the template's title until the page sets its own.
    EXPECT_EQ(tabsOf(sheet)->tabText(0), QStringLiteral("<Seite 64002>"));
    EXPECT_EQ(tabsOf(sheet)->tabText(1), QStringLiteral("<Seite 64003>")) << "named before it is built";

    // Changing the tab bar's index goes through the same page switch as setActivePage, so it
    // builds the second page on the spot.
    tabsOf(sheet)->setCurrentIndex(1);
    EXPECT_EQ(sheet.activeIndex(), 1);
    ASSERT_NE(second.widget(), nullptr);
    // The freshly built page shows the default value 5, so the data exchange filled the field
    // while the page was built.
    EXPECT_EQ(ui::widgetText(second.control(1001)), QStringLiteral("5"));
    ASSERT_TRUE(sheet.setActivePage(0));
    ASSERT_TRUE(sheet.setActivePage(1));
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(second.inits, 1);
    // The second page was entered twice, once by the tab click and once by setActivePage(1), but
    // was built only once.
    EXPECT_EQ(second.activations, 2);
    second.setCaption(QStringLiteral("Taryfa"));
    // A caption set by the page replaces the template's title on its tab at once.
    EXPECT_EQ(tabsOf(sheet)->tabText(1), QStringLiteral("Taryfa"));
}

TEST_F(PropertySheetTest, APageLooksUpItsControlsOnceBuiltAndAnIdItsTemplateLacksThrows)
{
    // Exactly two lookup errors are expected: the unknown id 4711 and field 1001 asked for as a
    // QComboBox.
    testing_support::expectControlLookupErrors(2);
    CountPage first, second(64003);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    ASSERT_TRUE(sheet.create());
    // The second page is not built yet: nothing to look up in.
    EXPECT_EQ(second.control(4711), nullptr);
    ASSERT_NE(first.control<QLineEdit>(1001), nullptr);
    // optionalControl answers null for an id the template lacks, without throwing and without
    // counting as a lookup error.
    EXPECT_EQ(first.optionalControl(4711), nullptr);
    try {
        first.control(4711);
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& fehler) {
        EXPECT_NE(std::string(fehler.what()).find("template 64002 has no control 4711"), std::string::npos)
            << fehler.what();
    }
    // A control that exists but has another type throws too.
    EXPECT_THROW(first.control<QComboBox>(1001), std::logic_error);
}

TEST_F(PropertySheetTest, ABadPageIsNotLeftAndShowsTheMessageOfItsField)
{
    CountPage first, second(64003);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    ASSERT_TRUE(sheet.create());
    // 11 lies outside 0 to 10, so leaving the page must fail its range check.
    type(first.widget(), QStringLiteral("11"));
    // The message that the failed check shows is answered with OK in advance, so no box waits for
    // a click.
    testing_support::messages().answer(platform::msg::AnswerOk);
    tabsOf(sheet)->setCurrentIndex(1);
    // The tab switch is undone: the sheet stays on the first page, the tab bar is set back, the
    // second page is never built, and the focus goes back to the bad field.
    EXPECT_EQ(sheet.activeIndex(), 0);
    EXPECT_EQ(tabsOf(sheet)->currentIndex(), 0);
    EXPECT_EQ(second.widget(), nullptr);
    EXPECT_EQ(sheet.widget()->focusWidget(), first.control(1001));
    ASSERT_EQ(testing_support::messages().records().size(), 1u);
    // One message was shown, and its caption is "Muldrex".
    EXPECT_EQ(testing_support::messages().records()[0].caption, u"Muldrex");

    type(first.widget(), QStringLiteral("7"));
    tabsOf(sheet)->setCurrentIndex(1);
    EXPECT_EQ(sheet.activeIndex(), 1);
    // With a good value, the switch goes through, and leaving the page stores the typed 7 into
    // value.
    EXPECT_EQ(first.value, 7);
}

TEST_F(PropertySheetTest, APageMayRefuseToBeEnteredOrLeft)
{
    {
        SCOPED_TRACE("refused activation");
        CountPage first, second(64003);
        second.allowActivate = false;
        PropertySheet sheet(QStringLiteral("Dane"));
        sheet.addPage(&first);
        sheet.addPage(&second);
        ASSERT_TRUE(sheet.create());
        // The refused page leaves the sheet on page 0, and the tab bar is set back to it.
        EXPECT_FALSE(sheet.setActivePage(1));
        EXPECT_EQ(sheet.activeIndex(), 0);
        EXPECT_EQ(tabsOf(sheet)->currentIndex(), 0);
        // The page it came from was entered again.
        EXPECT_EQ(first.activations, 2);
    }
    {
        SCOPED_TRACE("refused leaving");
        CountPage first, second(64003);
        first.allowLeave = false;
        PropertySheet sheet(QStringLiteral("Dane"));
        sheet.addPage(&first);
        sheet.addPage(&second);
        ASSERT_TRUE(sheet.create());
        tabsOf(sheet)->setCurrentIndex(1);
        EXPECT_EQ(sheet.activeIndex(), 0);
        // Refused leaving means the second page is never asked to be entered: its activation count
        // stays 0.
        EXPECT_EQ(second.activations, 0);
    }
}

TEST_F(PropertySheetTest, ApplyFollowsTheModifiedStateAndAppliesEveryBuiltPage)
{
    CountPage first, second(64003), third;
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    sheet.addPage(&third);
    ASSERT_TRUE(sheet.create());
    // Apply starts disabled because no page is modified yet.
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    ASSERT_TRUE(sheet.setActivePage(1));
    type(second.widget(), QStringLiteral("9"));
    EXPECT_TRUE(second.isModified());
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
    sheet.applyButton()->click();
    EXPECT_EQ(second.value, 9);
    EXPECT_FALSE(second.isModified());
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    // The first page is applied although it was never edited: every page that has been built is
    // applied, not only modified ones.
    EXPECT_EQ(first.applies, 1);
    EXPECT_EQ(second.applies, 1);
    EXPECT_EQ(third.applies, 0) << "a page never shown has nothing to apply";
    // Apply with a bad active page applies nothing.
    type(second.widget(), QStringLiteral("x"));
    testing_support::messages().answer(platform::msg::AnswerOk);
    // pressApply reports failure, the first page's apply count stays 1, and Apply stays enabled
    // because the page is still modified.
    EXPECT_FALSE(sheet.pressApply());
    EXPECT_EQ(first.applies, 1);
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
}

TEST_F(PropertySheetTest, PagesComeAndGoWhileTheSheetIsShown)
{
    CountPage first, second(64003), added;
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    ASSERT_TRUE(sheet.create());
    ASSERT_TRUE(sheet.setActivePage(1));
    // Inserting at 0, in front of the active page, moves the active page from index 1 to 2 without
    // switching pages, and the inserted page stays unbuilt.
    sheet.insertPage(0, &added);
    EXPECT_EQ(sheet.pageCount(), 3);
    EXPECT_EQ(tabsOf(sheet)->count(), 3);
    EXPECT_EQ(sheet.activePage(), &second);
    EXPECT_EQ(tabsOf(sheet)->currentIndex(), 2);
    EXPECT_EQ(added.widget(), nullptr);

    // Removing the active page destroys its widget and clears its sheet, and the sheet moves to
    // the first page, now at index 1 behind the inserted page.
    sheet.removePage(&second);
    EXPECT_EQ(sheet.pageCount(), 2);
    EXPECT_EQ(tabsOf(sheet)->count(), 2);
    EXPECT_EQ(second.widget(), nullptr);
    EXPECT_EQ(second.sheet(), nullptr);
    EXPECT_EQ(sheet.activePage(), &first);
    EXPECT_EQ(tabsOf(sheet)->currentIndex(), 1);
    // setActivePage also takes a page pointer, and entering the inserted page builds it.
    ASSERT_TRUE(sheet.setActivePage(&added));
    EXPECT_NE(added.widget(), nullptr);
}

TEST_F(PropertySheetTest, TheSheetHasOneSizeWhicheverPageItOpensAtAndWhicheverPagesWereBuilt)
{
    // Page 64004 asks for much more room than 64002; neither is built when
    // the sheet first shows.
    const auto sizeAt = [](int startPage, bool visitOther) {
        // The lambda checks with EXPECT rather than ASSERT, because an ASSERT could not return
        // from a function that must give back a QSize.
        CountPage small, large(64004);
        // The third constructor argument picks the page the sheet opens at, 0 or 1 here.
        PropertySheet sheet(QStringLiteral("Dane"), nullptr, startPage);
        sheet.addPage(&small);
        sheet.addPage(&large);
        EXPECT_TRUE(sheet.create());
        sheet.widget()->adjustSize();
        const QSize shown = sheet.widget()->size();
        if (visitOther) {
            EXPECT_TRUE(sheet.setActivePage(1 - startPage));
            sheet.widget()->adjustSize();
            // After visiting the other page, which builds it, the size measured at first must stay
            // the same.
            EXPECT_EQ(sheet.widget()->size(), shown) << "switching pages changes the sheet's size";
        }
        return shown;
    };
    const QSize atSmall = sizeAt(0, true);
    const QSize atLarge = sizeAt(1, true);
    // Opening at either page gives the same size, and it is at least 520×380 both times, so the
    // sheet made room for the larger template before building it.
    EXPECT_EQ(atSmall, atLarge);
    EXPECT_GE(atSmall.width(), 520);
    EXPECT_GE(atSmall.height(), 380);

    // A page added while the sheet is shown makes room for itself at once.
    CountPage first, added(64004);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    ASSERT_TRUE(sheet.create());
    // The 64004 page is inserted after create and is still unbuilt, yet the sheet is already at
    // least 520 wide before the page is entered.
    sheet.insertPage(1, &added);
    sheet.widget()->adjustSize();
    const QSize before = sheet.widget()->size();
    EXPECT_GE(before.width(), 520);
    ASSERT_TRUE(sheet.setActivePage(&added));
    sheet.widget()->adjustSize();
    EXPECT_EQ(sheet.widget()->size(), before);
}

// A wizard keeps one size, the largest step's, from its first step on: its
// buttons stay where they are from step to step, so the second click on
// "Dalej >" lands where the first one did, and a window that grew after it
// was placed cannot push its buttons off the screen.
TEST_F(PropertySheetTest, AWizardKeepsTheLargestStepsSizeAndItsButtonsInPlace)
{
    CountPage small, large(64004), last;
    PropertySheet wizard(QStringLiteral("Dobór"));
    wizard.setWizardMode();
    wizard.addPage(&small);
    wizard.addPage(&large);
    wizard.addPage(&last);
    ASSERT_TRUE(wizard.create());
    // processEvents lets the shown window settle its layout before its size and button positions
    // are measured.
    QApplication::processEvents();
    const QSize size = wizard.widget()->size();
    EXPECT_GE(size.width(), 520);
    EXPECT_GE(size.height(), 380) << "the first step is shown in a window for the largest";
    const QPoint next = wizard.nextButton()->mapTo(wizard.widget(), QPoint(0, 0));
    const QPoint back = wizard.backButton()->mapTo(wizard.widget(), QPoint(0, 0));
    // Steps 1 and 2 press Next twice, reaching the third page; the size and the Back button's
    // position must not change at either step.
    for (int step = 1; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(wizard.pressNext());
        QApplication::processEvents();
        EXPECT_EQ(wizard.widget()->size(), size);
        EXPECT_EQ(wizard.backButton()->mapTo(wizard.widget(), QPoint(0, 0)), back);
    }
    // Next's position was recorded on the first step, so on the last step Finish must stand
    // exactly where Next stood.
    EXPECT_EQ(wizard.finishButton()->mapTo(wizard.widget(), QPoint(0, 0)), next)
        << "Finish stands where Next stood";
    // Going back to the first step keeps the size as well.
    ASSERT_TRUE(wizard.setActivePage(0));
    QApplication::processEvents();
    EXPECT_EQ(wizard.widget()->size(), size);
}

// A control that a choice hides after the page showed keeps its room: the
// controls below it stay where they are, so that a second click lands on what
// the first one saw there.
TEST_F(PropertySheetTest, AControlHiddenByAChoiceLeavesTheOthersInPlace)
{
    CountPage page(64004);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&page);
    ASSERT_TRUE(sheet.create());
    QApplication::processEvents();
    const QWidget* below = ui::findControl(page.widget(), 1002);
    const QPoint before = below->mapTo(sheet.widget(), QPoint(0, 0));
    // Hiding field 1001 after the page was shown must not move field 1002 up into its room.
    ui::findControl(page.widget(), 1001)->hide();
    QApplication::processEvents();
    EXPECT_EQ(below->mapTo(sheet.widget(), QPoint(0, 0)), before);
}

TEST_F(PropertySheetTest, AClosedModelessSheetIsHiddenAndKeptWithItsPages)
{
    CountPage first, second(64003);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    ASSERT_TRUE(sheet.create());
    ASSERT_TRUE(sheet.setActivePage(1));
    type(second.widget(), QStringLiteral("3"));
    QWidget* const pageWindow = second.widget();
    // Closing a modeless sheet only hides it: the sheet ends with kEndCancel, and the active page
    // gets onCancel once.
    sheet.widget()->close();
    EXPECT_FALSE(sheet.widget()->isVisible());
    EXPECT_EQ(sheet.result(), ui::kEndCancel);
    EXPECT_EQ(second.cancels, 1);
    // create shows the same widgets again: the typed "3" is still in the field, the second page
    // stays active, and it was built once.
    ASSERT_TRUE(sheet.create());
    EXPECT_TRUE(sheet.widget()->isVisible());
    EXPECT_EQ(second.widget(), pageWindow);
    EXPECT_EQ(sheet.activePage(), &second);
    EXPECT_EQ(ui::widgetText(second.control(1001)), QStringLiteral("3"));
    EXPECT_EQ(second.inits, 1);
}

// A modeless sheet shown again after it was hidden or closed stands exactly
// where it stood: it is not centred over its parent again, nor moved on.
TEST_F(PropertySheetTest, AModelessSheetShownAgainKeepsItsPlace)
{
    QWidget hauptfenster;
    hauptfenster.setGeometry(100, 100, 900, 700);
    hauptfenster.show();
    CountPage first;
    PropertySheet sheet(QStringLiteral("Dane"), &hauptfenster);
    sheet.addPage(&first);
    ASSERT_TRUE(sheet.create());
    QApplication::processEvents();
    const struct
    {
        const char* name;
        std::function<void()> verstecke;
    } wege[] = {
        {"hidden", [&] { sheet.widget()->hide(); }},
        {"closed", [&] { sheet.widget()->close(); }},
    };
    // Both cases run on the same sheet, one after the other; each one compares against the
    // geometry that the previous case left.
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.name);
        const QRect vorher = sheet.widget()->geometry();
        weg.verstecke();
        ASSERT_FALSE(sheet.widget()->isVisible());
        // The main window moved meanwhile.
        hauptfenster.move(hauptfenster.pos() + QPoint(30, 40));
        ASSERT_TRUE(sheet.create());
        QApplication::processEvents();
        EXPECT_EQ(sheet.widget()->geometry(), vorher);
    }
}

// Showing a modeless sheet again puts it in front of the main window and
// makes it the window the user types into, wherever it was: hidden, shown but
// behind the main window, or minimised.
TEST_F(PropertySheetTest, AModelessSheetShownAgainIsInFrontAndActive)
{
    QWidget hauptfenster;
    hauptfenster.setGeometry(100, 100, 900, 700);
    hauptfenster.show();
    CountPage first;
    PropertySheet sheet(QStringLiteral("Dane"), &hauptfenster);
    sheet.addPage(&first);
    ASSERT_TRUE(sheet.create());
    QApplication::processEvents();
    // Each way away leaves the main window active, as the desktop does.
    const struct
    {
        const char* name;
        std::function<void()> wegraeumen;
    } wege[] = {
        {"hidden", [&] { sheet.widget()->hide(); }},
        {"behind the main window", [&] { hauptfenster.raise(); }},
        {"minimised", [&] { sheet.widget()->showMinimized(); }},
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.name);
        weg.wegraeumen();
        // The main window is activated and checked, so the check that the sheet is active
        // afterwards proves that create activated it.
        hauptfenster.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &hauptfenster);
        ASSERT_TRUE(sheet.create());
        QApplication::processEvents();
        EXPECT_TRUE(sheet.widget()->isVisible());
        // create must restore a minimised sheet, not only show it.
        EXPECT_FALSE(sheet.widget()->isMinimized());
        EXPECT_EQ(QApplication::activeWindow(), sheet.widget());
        EXPECT_EQ(sheet.activePage(), &first);
    }
}

TEST_F(PropertySheetTest, HelpGoesToTheActivePage)
{
    CountPage first, second(64003);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    ASSERT_TRUE(sheet.create());
    ASSERT_TRUE(sheet.setActivePage(1));
    sheet.helpButton()->click();
    EXPECT_EQ(first.helps, 0);
    // Only the active second page receives the help call.
    EXPECT_EQ(second.helps, 1);
}

// A sheet that answers F1 as its Help when told to.
class HelpKeySheet : public PropertySheet
{
public:
    // The help-key choice is made in the constructor, before any page is added or the sheet is
    // created.
    explicit HelpKeySheet(bool helpKey) : PropertySheet(QStringLiteral("Dane")) { setHelpKey(helpKey); }
};

// A page's help topic opens by the page's own help button (the form 64001
// has one) and by the sheet's Help, and by F1 where the sheet answers it;
// a page without a topic opens nothing.
TEST_F(PropertySheetTest, APagesHelpTopicOpensByItsButtonTheSheetsHelpAndTheHelpKey)
{
    const struct
    {
        const char* name;
        bool helpKey;
        std::function<void(PropertySheet&, PropertyPage&)> ask;
        bool opens;
    } rows[] = {
        {"the page's help button", false,
         [](PropertySheet&, PropertyPage& page) {
             auto* button = ui::findControl<QPushButton>(page.widget(), ui::kIdHelp);
             ASSERT_NE(button, nullptr);
             button->click();
         },
         true},
        {"the sheet's Help", false, [](PropertySheet& sheet, PropertyPage&) { sheet.helpButton()->click(); },
         true},
        {"F1 in a field of a sheet with the help key", true,
         [](PropertySheet&, PropertyPage& page) {
             QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
             QApplication::sendEvent(ui::findControl(page.widget(), 1001), &f1);
         },
         true},
        {"F1 in a field of a sheet without it", false,
         [](PropertySheet&, PropertyPage& page) {
             QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
             QApplication::sendEvent(ui::findControl(page.widget(), 1001), &f1);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each way of asking runs once with topic "opts1" and once with an empty topic; the other
        // page carries "opts2", so a topic taken from the wrong page would show.
        for (const std::u16string& topic : {std::u16string(u"opts1"), std::u16string()}) {
            const testing_support::RecordingHelp help;
            // Template 64001 carries its own help button, which the first row clicks.
            PropertyPage other(64002), page(64001);
            other.setHelpTopic(u"opts2");
            page.setHelpTopic(topic);
            HelpKeySheet sheet(row.helpKey);
            sheet.addPage(&other);
            sheet.addPage(&page);
            ASSERT_TRUE(sheet.create());
            ASSERT_TRUE(sheet.setActivePage(&page));
            row.ask(sheet, page);
            // Asking for help must never close the sheet.
            EXPECT_TRUE(sheet.widget()->isVisible()) << "help ended the sheet";
            // The recorder must hold exactly the page's topic when this way of asking opens help
            // and the topic is not empty, and nothing otherwise.
            EXPECT_EQ(help.topics,
                      row.opens && !topic.empty() ? std::vector{topic} : std::vector<std::u16string>{});
        }
    }
}

TEST_F(PropertySheetTest, EscapeOnAPageDrawnAsADialogCancelsTheSheet)
{
    CountPage page(64001);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&page);
    ASSERT_TRUE(sheet.create());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent to a field of a page on template 64001, which is drawn as a dialog.
    QApplication::sendEvent(page.control(1001), &escape);
    EXPECT_EQ(sheet.result(), ui::kEndCancel);
    EXPECT_FALSE(sheet.widget()->isVisible());
    // The sheet ends with kEndCancel and hides, but the page widget itself is not hidden, and the
    // page got onCancel once.
    EXPECT_FALSE(page.widget()->isHidden()) << "the page closed itself inside the sheet";
    EXPECT_EQ(page.cancels, 1);
}

TEST_F(PropertySheetTest, ModalSheetEndsWithOkOnlyWhenEveryPageIsGood)
{
    CountPage first, second(64003);
    PropertySheet sheet(QStringLiteral("Dane"));
    sheet.addPage(&first);
    sheet.addPage(&second);
    testing_support::messages().answer(platform::msg::AnswerOk);
    bool openAfterBadOk = false;
    // The driver runs this body while exec's dialog is open, so the clicks happen inside the modal
    // loop.
    const ui::ScopedModalDriver driver([&](QDialog&) {
        type(first.widget(), QStringLiteral("-1"));
        // -1 is below the range, so OK must fail and leave the sheet open.
        sheet.okButton()->click();
        openAfterBadOk = sheet.widget()->isVisible();
        type(first.widget(), QStringLiteral("4"));
        sheet.okButton()->click();
    });
    // The second OK, with a good 4, ends exec with kEndOk and stores 4 into value.
    EXPECT_EQ(sheet.exec(), ui::kEndOk);
    EXPECT_TRUE(openAfterBadOk);
    EXPECT_EQ(first.value, 4);
    // The button texts come from the shipped texts; Apply's is compared with whatever
    // sheet_text::apply() returns.
    EXPECT_EQ(sheet.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(sheet.cancelButton()->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(sheet.helpButton()->text(), QStringLiteral("Pomoc"));
    EXPECT_EQ(sheet.applyButton()->text(), ui::sheet_text::apply());
}

TEST_F(PropertySheetTest, OnlyAModalSheetShowsButtonsOfItsOwn)
{
    // A modeless sheet's pages carry their own save, close and help buttons:
    // the sheet's would stand beside them as a second set.
    CountPage page;
    PropertySheet modeless(QStringLiteral("Dane"));
    modeless.addPage(&page);
    ASSERT_TRUE(modeless.create());
    for (QPushButton* button :
         {modeless.okButton(), modeless.cancelButton(), modeless.applyButton(), modeless.helpButton()})
        EXPECT_FALSE(button->isVisible()) << button->text().toStdString();
    // The modeless sheet is hidden before the modal one is run.
    modeless.widget()->hide();

    CountPage other;
    PropertySheet modal(QStringLiteral("Dane"));
    modal.addPage(&other);
    std::vector<bool> shown;
    const ui::ScopedModalDriver driver([&](QDialog&) {
        for (QPushButton* button :
             {modal.okButton(), modal.cancelButton(), modal.applyButton(), modal.helpButton()})
            shown.push_back(button->isVisible());
        modal.cancelButton()->click();
    });
    EXPECT_EQ(modal.exec(), ui::kEndCancel);
    EXPECT_EQ(shown, std::vector<bool>(4, true));
}

TEST_F(PropertySheetTest, WizardStepsThroughItsPagesAndMayRefuseToFinish)
{
    CountPage house, water(64003), tariff(64001);
    PropertySheet wizard(QStringLiteral("Dobór"));
    wizard.setWizardMode();
    wizard.addPage(&house);
    wizard.addPage(&water);
    wizard.addPage(&tariff);
    tariff.allowFinish = false;
    int refusedResult = -1;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        // A wizard hides its tabs, starts with Back disabled, and shows Next but neither Finish
        // nor OK.
        EXPECT_FALSE(tabsOf(wizard)->isVisible());
        EXPECT_FALSE(wizard.backButton()->isEnabled());
        EXPECT_TRUE(wizard.nextButton()->isVisible());
        EXPECT_FALSE(wizard.finishButton()->isVisible());
        EXPECT_FALSE(wizard.okButton()->isVisible());

        // A bad field keeps the wizard on its page.
        testing_support::messages().answer(platform::msg::AnswerOk);
        // 12 is out of range, so Next keeps the wizard on the first page until a good 2 is typed.
        type(house.widget(), QStringLiteral("12"));
        wizard.nextButton()->click();
        EXPECT_EQ(wizard.activePage(), &house);
        type(house.widget(), QStringLiteral("2"));
        wizard.nextButton()->click();
        EXPECT_EQ(wizard.activePage(), &water);
        EXPECT_TRUE(wizard.backButton()->isEnabled());
        wizard.backButton()->click();
        EXPECT_EQ(wizard.activePage(), &house);
        // A page may send the wizard to a page of its choice by template id.
        house.next = ui::kWizardStay;
        // kWizardStay makes pressNext report failure and stay on the page.
        EXPECT_FALSE(wizard.pressNext());
        EXPECT_EQ(wizard.activePage(), &house);
        const int waterSeen = water.activations;
        // A template id returned from onWizardNext jumps straight to that page, so the page in
        // between is never entered.
        house.next = static_cast<int>(tariff.templateId());
        wizard.nextButton()->click();
        EXPECT_EQ(wizard.activePage(), &tariff);
        EXPECT_EQ(water.activations, waterSeen) << "the page in between was jumped over";
        // On the last page Finish takes Next's place and is enabled.
        EXPECT_FALSE(wizard.nextButton()->isVisible());
        EXPECT_TRUE(wizard.finishButton()->isVisible());
        EXPECT_TRUE(wizard.finishButton()->isEnabled());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Test"));

        wizard.finishButton()->click();
        // A refused finish leaves the dialog open, and the result stays 0.
        EXPECT_TRUE(d.isVisible());
        refusedResult = wizard.result();
        tariff.allowFinish = true;
        wizard.finishButton()->click();
    });
    // Once finish is allowed, exec ends with kEndWizardFinish, and the value typed on the first
    // page was kept.
    EXPECT_EQ(wizard.exec(), ui::kEndWizardFinish);
    EXPECT_EQ(refusedResult, 0);
    EXPECT_EQ(house.value, 2);
}

TEST_F(PropertySheetTest, WizardPageSetsItsOwnButtons)
{
    class LastButOne : public CountPage
    {
    public:
        LastButOne() : CountPage(64003) {}
        bool onSetActive() override
        {
            // The page sets its own buttons each time it is entered, before the base entry step
            // runs: Back, and a Finish that shows but cannot be used.
            sheet()->setWizardButtons(PropertySheet::Back | PropertySheet::DisabledFinish);
            return CountPage::onSetActive();
        }
    };
    CountPage first;
    LastButOne second;
    PropertySheet wizard(QStringLiteral("Dobór"));
    wizard.setWizardMode();
    wizard.addPage(&first);
    wizard.addPage(&second);
    ASSERT_TRUE(wizard.create());
    ASSERT_TRUE(wizard.pressNext());
    EXPECT_TRUE(wizard.finishButton()->isVisible());
    EXPECT_FALSE(wizard.finishButton()->isEnabled());
    // pressFinish on the disabled Finish reports failure and leaves the result at 0.
    EXPECT_FALSE(wizard.pressFinish());
    EXPECT_EQ(wizard.result(), 0);
}

} // namespace

} // namespace property_sheet_test
