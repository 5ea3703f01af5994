// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include "ui/dialog_template.h"

#include "shared/values/KVXString.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/tests/command_testing.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace main_window_test {

namespace {

using testing_support::RecordingTarget;
using ui::MainWindow;

constexpr int kPolnisch = 13;
constexpr int kEditData = 40007;
constexpr int kNewProject = 57600;
constexpr int kDimension = 40021;
constexpr int kHouseResults = 40015;
constexpr int kVdi4650 = 32860;
constexpr int kCopy = 57634;

QString text(unsigned int textId)
{
    CKVXString s;
    s.LoadStringW(textId);
    return QString::fromStdU16String(s.m_str);
}

QStringList menuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// A main window with the shipped menus, an application and a document that
// handle what the tests send, shown and active so that its keys work.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_texts.emplace();
        m_window = std::make_unique<MainWindow>();
        ui::ResourceError error;
        ASSERT_TRUE(m_window->loadMenus(128, 129, 128, kPolnisch, &error)) << error.reason.toStdString();
        m_window->setApplication(&m_application);
        m_window->resize(800, 600);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    void TearDown() override
    {
        m_window.reset();
        m_texts.reset();
    }

    QMdiSubWindow* openDocument()
    {
        QMdiSubWindow* window =
            m_window->addDocumentWindow(new QLabel(QStringLiteral("project")), &m_document);
        QApplication::setActiveWindow(m_window.get());
        return window;
    }

    QAction* action(int command) const
    {
        QMenu* menu = testing_support::menuHolding(m_window->menuBar(), command);
        return menu ? testing_support::findCommand(menu, command) : nullptr;
    }

    std::optional<testing_support::ShippedTexts> m_texts;
    RecordingTarget m_application{{kNewProject, kVdi4650, 57601}};
    RecordingTarget m_document{{kEditData, kVdi4650, kDimension, kHouseResults}};
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, MenusSwitchWithTheActiveDocumentWindow)
{
    const QStringList noProject = {text(4488), text(4493), text(4441), text(4500), text(4510)};
    const QStringList project = {text(5299), text(4522), text(4533), text(4543),
                                 text(4500), text(4549), text(4510)};
    EXPECT_EQ(m_window->currentMenuId(), 128u);
    EXPECT_EQ(menuTitles(m_window->menuBar()), noProject);

    QMdiSubWindow* first = openDocument();
    EXPECT_EQ(m_window->currentMenuId(), 129u);
    EXPECT_EQ(menuTitles(m_window->menuBar()), project);
    EXPECT_EQ(m_window->activeDocument(), &m_document);

    // A second project window keeps the project menu; closing both restores
    // the no-project menu.
    RecordingTarget second{{kEditData}};
    QMdiSubWindow* other = m_window->addDocumentWindow(new QLabel(QStringLiteral("second")), &second);
    EXPECT_EQ(m_window->activeDocument(), &second);
    EXPECT_EQ(menuTitles(m_window->menuBar()), project);
    other->close();
    QApplication::processEvents();
    EXPECT_EQ(m_window->activeDocument(), &m_document);
    EXPECT_EQ(menuTitles(m_window->menuBar()), project);
    delete first;
    EXPECT_EQ(m_window->activeDocument(), nullptr);
    EXPECT_EQ(m_window->currentMenuId(), 128u);
    EXPECT_EQ(menuTitles(m_window->menuBar()), noProject);
}

TEST_F(MainWindowTest, TheEditDataKeyWorksOnlyWithAProjectWindow)
{
    QTest::keyClick(m_window.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(m_document.executed.empty()) << "the no-project table has no Ctrl+B";
    EXPECT_TRUE(m_application.executed.empty());

    openDocument();
    QTest::keyClick(m_window.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(m_document.executed, std::vector<int>{kEditData});
}

TEST_F(MainWindowTest, KeysReachTheWindowFromInsideADocumentButLeaveEditKeysToTheEditor)
{
    auto* editor = new QLineEdit(QStringLiteral("12.5"));
    RecordingTarget document{{kEditData, kCopy}};
    m_window->addDocumentWindow(editor, &document);
    QApplication::setActiveWindow(m_window.get());
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());

    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(document.executed, std::vector<int>{kEditData});

    // The editor copies its own selection; the window's copy command stays
    // for places without an editor of their own.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(document.executed, std::vector<int>{kEditData});

    editor->clearFocus();
    QTest::keyClick(m_window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(document.executed, (std::vector<int>{kEditData, kCopy}));
}

TEST_F(MainWindowTest, KeysAndMenuItemsRouteToTheDocumentFirstThenToTheApplication)
{
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_application.executed, std::vector<int>{kNewProject});

    openDocument();
    // The document does not handle "new project": the application gets it.
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_application.executed, (std::vector<int>{kNewProject, kNewProject}));
    EXPECT_TRUE(m_document.executed.empty());

    // VDI 4650 goes to the document while its window is active ...
    QAction* vdi = action(kVdi4650);
    ASSERT_NE(vdi, nullptr);
    vdi->trigger();
    EXPECT_EQ(m_document.executed, std::vector<int>{kVdi4650});
    // ... and to the application from the no-project menu.
    delete m_window->mdiArea()->currentSubWindow();
    QAction* vdiNoProject = action(kVdi4650);
    ASSERT_NE(vdiNoProject, nullptr);
    EXPECT_NE(vdiNoProject, vdi);
    vdiNoProject->trigger();
    EXPECT_EQ(m_application.executed.back(), kVdi4650);
    EXPECT_EQ(m_document.executed.size(), 1u);
}

TEST_F(MainWindowTest, ADisabledCommandIsDisabledWhenItsMenuIsAboutToShow)
{
    openDocument();
    m_document.states[kDimension] = {false, false};
    QMenu* extras = testing_support::menuHolding(m_window->menuBar(), kDimension);
    ASSERT_NE(extras, nullptr);
    QAction* dimension = testing_support::findCommand(extras, kDimension);
    QAction* compareCosts = testing_support::findCommand(extras, 40022);
    QAction* options = testing_support::findCommand(extras, 40019);
    ASSERT_NE(dimension, nullptr);

    extras->popup(QPoint(10, 10));
    EXPECT_FALSE(dimension->isEnabled());
    EXPECT_FALSE(compareCosts->isEnabled()) << "nobody handles it";
    EXPECT_FALSE(options->isEnabled()) << "nobody handles it";
    extras->hide();

    // A disabled command does not run from its item either.
    dimension->setEnabled(true);
    dimension->trigger();
    EXPECT_TRUE(m_document.executed.empty());

    m_document.states.erase(kDimension);
    extras->popup(QPoint(10, 10));
    EXPECT_TRUE(dimension->isEnabled());
    extras->hide();
}

TEST_F(MainWindowTest, TheStatusBarShowsTheHighlightedCommandsPrompt)
{
    openDocument();
    const struct
    {
        const char* name;
        int command;
        QString prompt;
    } rows[] = {
        {"EditData", kEditData, text(5341)},
        {"Cascade", MainWindow::kCascadeCommand, text(4371)},
        {"NewProject", kNewProject, text(5315)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Opened from the menu bar, as the user does, so that the prompt
        // reaches the main window's status bar.
        QMenu* menu = testing_support::menuHolding(m_window->menuBar(), row.command);
        ASSERT_NE(menu, nullptr);
        m_window->menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(menu->isVisible());
        menu->setActiveAction(testing_support::findCommand(menu, row.command));
        EXPECT_EQ(m_window->statusBar()->currentMessage(), row.prompt);
        menu->hide();
    }
    EXPECT_EQ(m_window->statusPrompt(40030), QStringLiteral("Naciśnij F1, aby otworzyć pomoc"));
}

TEST_F(MainWindowTest, TheStatusBarCommandHidesAndShowsTheBarWithItsCheckMark)
{
    QAction* toggle = action(MainWindow::kStatusBarCommand);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(m_window->router().state(MainWindow::kStatusBarCommand).checked);
    toggle->trigger();
    EXPECT_TRUE(m_window->statusBar()->isHidden());
    QMenu* view = testing_support::menuHolding(m_window->menuBar(), MainWindow::kStatusBarCommand);
    emit view->aboutToShow();
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(m_window->statusBar()->isHidden());
    emit view->aboutToShow();
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(MainWindowTest, WindowCommandsNeedADocumentWindow)
{
    EXPECT_FALSE(m_window->router().state(MainWindow::kTileCommand).enabled);
    openDocument();
    m_window->addDocumentWindow(new QLabel(QStringLiteral("second")), &m_document);
    EXPECT_TRUE(m_window->router().state(MainWindow::kTileCommand).enabled);
    EXPECT_TRUE(m_window->executeCommand(MainWindow::kTileCommand));
    // Tiled side by side: the two windows do not overlap.
    const auto windows = m_window->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
}

// A project's view that asks for a size of its own and can be made smaller.
class ViewOfSize : public QWidget
{
public:
    explicit ViewOfSize(QSize wanted) : m_wanted(wanted) { setMinimumSize(160, 100); }
    QSize sizeHint() const override { return m_wanted; }

private:
    QSize m_wanted;
};

// Cascaded, every document window lies inside the area between the bars,
// also windows that ask for more height than the area has and more windows
// than fit on one diagonal; each window steps down and right from the one
// below it.
TEST_F(MainWindowTest, CascadeKeepsEveryWindowInsideTheArea)
{
    const struct
    {
        const char* name;
        QSize wanted;
        int count;
    } rows[] = {
        {"taller than the area", QSize(420, 900), 3},
        {"small windows", QSize(200, 120), 4},
        {"more than fit on one diagonal", QSize(500, 380), 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::unique_ptr<RecordingTarget>> documents;
        for (int i = 0; i < row.count; ++i) {
            documents.push_back(std::make_unique<RecordingTarget>());
            m_window->addDocumentWindow(new ViewOfSize(row.wanted), documents.back().get());
        }
        QApplication::processEvents();
        ASSERT_TRUE(m_window->executeCommand(MainWindow::kCascadeCommand));
        QApplication::processEvents();
        const QRect area = m_window->mdiArea()->viewport()->rect();
        const auto windows = m_window->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        ASSERT_EQ(windows.size(), row.count);
        for (const QMdiSubWindow* window : windows) {
            const QRect place = window->geometry();
            EXPECT_TRUE(area.contains(place))
                << place.x() << "," << place.y() << " " << place.width() << "x" << place.height() << " in "
                << area.width() << "x" << area.height();
        }
        EXPECT_LT(windows[0]->geometry().top(), windows[1]->geometry().top()) << "the windows step down";
        EXPECT_LT(windows[0]->geometry().left(), windows[1]->geometry().left()) << "and right";
        for (QMdiSubWindow* window : windows)
            delete window;
    }
}

// A stand-in for the dialog-bar template: buttons named after the commands
// they send.
QWidget* dialogBarForm()
{
    auto* form = new QWidget;
    auto* layout = new QHBoxLayout(form);
    for (const int command : {57664, kNewProject, kDimension, kHouseResults}) {
        auto* button = new QPushButton(QStringLiteral("template text"), form);
        button->setObjectName(ui::controlName(command));
        layout->addWidget(button);
    }
    return form;
}

TEST_F(MainWindowTest, DialogBarButtonsSendTheirCommandsAndFollowTheirState)
{
    m_window->setDialogBar(dialogBarForm());
    QWidget* bar = m_window->dialogBar();
    ASSERT_NE(bar, nullptr);
    auto* about = ui::findControl<QPushButton>(bar, 57664);
    auto* newProject = ui::findControl<QPushButton>(bar, kNewProject);
    auto* house = ui::findControl<QPushButton>(bar, kHouseResults);
    ASSERT_TRUE(about && newProject && house);

    // Without a project only the application's commands can be pressed.
    EXPECT_FALSE(about->isEnabled()) << "nobody handles the about box here";
    EXPECT_TRUE(newProject->isEnabled());
    EXPECT_FALSE(house->isEnabled());
    QTest::mouseClick(newProject, Qt::LeftButton);
    EXPECT_EQ(m_application.executed, std::vector<int>{kNewProject});

    QMdiSubWindow* window = openDocument();
    EXPECT_TRUE(house->isEnabled());
    QTest::mouseClick(house, Qt::LeftButton);
    EXPECT_EQ(m_document.executed, std::vector<int>{kHouseResults});

    delete window;
    EXPECT_FALSE(house->isEnabled());

    // The fly-by prompt and the texts from the text table.
    EXPECT_EQ(house->statusTip(), text(5349));
    m_window->setDialogBarButton(kHouseResults, 4535, 5349, QIcon());
    EXPECT_EQ(house->text(), text(4535));
    EXPECT_EQ(house->toolTip(), text(5349));
}

// A state that changes outside any command (a list choice in a document's
// view, say) reaches the dialog bar with the next input the program
// receives, without a window switch or a menu opening.
TEST_F(MainWindowTest, DialogBarButtonsFollowAStateChangeWithTheNextInput)
{
    m_window->setDialogBar(dialogBarForm());
    auto* newProject = ui::findControl<QPushButton>(m_window->dialogBar(), kNewProject);
    ASSERT_NE(newProject, nullptr);
    ASSERT_TRUE(newProject->isEnabled());

    auto* liste = new QLineEdit(m_window.get());
    liste->show();
    m_application.states[kNewProject] = ui::CommandState{false, false};
    EXPECT_TRUE(newProject->isEnabled()) << "nothing has asked yet";
    QTest::keyClick(liste, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_FALSE(newProject->isEnabled());

    m_application.states[kNewProject] = ui::CommandState{true, false};
    QTest::mouseClick(liste, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(newProject->isEnabled());
}

// Each accelerator key names the command it sends.
TEST_F(MainWindowTest, EachKeyNamesItsCommand)
{
    std::set<int> befehle;
    for (const QShortcut* key : m_window->findChildren<QShortcut*>())
        befehle.insert(MainWindow::shortcutCommand(key));
    EXPECT_TRUE(befehle.count(kEditData)) << "the edit-data key of the project menus";
    EXPECT_FALSE(befehle.count(0)) << "a key without its command";
    EXPECT_EQ(MainWindow::shortcutCommand(nullptr), 0);
}

// The items of the window menu below its commands, as they are while it is
// open: "-" for the separator, "[x] " before a checked item, "[ ] " before an
// item that shows an empty check box.
std::vector<std::string> windowItems(const QMenu* menu)
{
    std::vector<std::string> items;
    for (const QAction* item : menu->actions()) {
        if (ui::commandIdOf(item) != 0)
            continue;
        if (item->isSeparator())
            items.emplace_back("-");
        else
            items.push_back((item->isChecked()     ? "[x] "
                             : item->isCheckable() ? "[ ] "
                                                   : "") +
                            item->text().toStdString());
    }
    return items;
}

using Items = std::vector<std::string>;

// The item of the open menu whose text is the one given; null when none.
QAction* itemOf(const QMenu* menu, const QString& itemText)
{
    for (QAction* item : menu->actions())
        if (item->text() == itemText)
            return item;
    return nullptr;
}

class WindowMenuTest : public MainWindowTest
{
protected:
    QMdiSubWindow* openTitled(const QString& title, RecordingTarget& document)
    {
        QMdiSubWindow* window = m_window->addDocumentWindow(new QLabel(title), &document);
        window->setWindowTitle(title);
        QApplication::setActiveWindow(m_window.get());
        return window;
    }

    // The window menu opened from the menu bar as the user opens it; it
    // stays open.
    QMenu* openWindowMenu()
    {
        QMenu* menu = testing_support::menuHolding(m_window->menuBar(), MainWindow::kCascadeCommand);
        if (!menu)
            return nullptr;
        m_window->menuBar()->setActiveAction(menu->menuAction());
        return menu->isVisible() ? menu : nullptr;
    }

    // Clicks the item of the open menu as the user does.
    static void choose(QMenu* menu, const QString& itemText)
    {
        QAction* item = itemOf(menu, itemText);
        ASSERT_NE(item, nullptr) << itemText.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }

    RecordingTarget m_house{{kEditData}};
    RecordingTarget m_office{{kEditData}};
    RecordingTarget m_school{{kEditData}};
};

TEST_F(WindowMenuTest, ListsTheOpenWindowsBeneathItsCommandsAndBringsTheChosenOneToTheFront)
{
    QMdiSubWindow* house = openTitled(QStringLiteral("Dom Kowalskich"), m_house);
    QMdiSubWindow* office = openTitled(QStringLiteral("Biuro & magazyn"), m_office);
    QMdiSubWindow* school = openTitled(QStringLiteral("Szkoła nr 3"), m_school);

    QMenu* menu = openWindowMenu();
    ASSERT_NE(menu, nullptr);
    // The commands stay first, in their order.
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(ui::commandIdOf(actions[0]), MainWindow::kCascadeCommand);
    EXPECT_EQ(ui::commandIdOf(actions[1]), MainWindow::kTileCommand);
    EXPECT_EQ(ui::commandIdOf(actions[2]), MainWindow::kArrangeIconsCommand);
    // The windows in the order they were opened, the active one checked; a
    // "&" of a title shows as itself.
    EXPECT_EQ(windowItems(menu),
              (Items{"-", "&1 Dom Kowalskich", "&2 Biuro && magazyn", "[x] &3 Szkoła nr 3"}));

    // The window behind is chosen: it becomes the active one, its document
    // gets the commands and it lies on top.
    choose(menu, QStringLiteral("&1 Dom Kowalskich"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(m_window->mdiArea()->activeSubWindow(), house);
    EXPECT_EQ(m_window->activeDocument(), &m_house);
    EXPECT_EQ(m_window->mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), house);
    ASSERT_EQ(openWindowMenu(), menu);
    EXPECT_EQ(windowItems(menu),
              (Items{"-", "[x] &1 Dom Kowalskich", "&2 Biuro && magazyn", "&3 Szkoła nr 3"}));
    menu->hide();

    // A minimised window chosen comes back at its normal size.
    office->showMinimized();
    m_window->mdiArea()->setActiveSubWindow(school);
    ASSERT_EQ(openWindowMenu(), menu);
    choose(menu, QStringLiteral("&2 Biuro && magazyn"));
    EXPECT_EQ(m_window->activeDocument(), &m_office);
    EXPECT_FALSE(office->isMinimized());

    // A new title and a closed window show the next time the menu opens;
    // the numbers close up, and the window active before the closed one is
    // active again.
    house->setWindowTitle(QStringLiteral("Dom Nowaków"));
    office->close();
    QApplication::processEvents();
    ASSERT_EQ(openWindowMenu(), menu);
    EXPECT_EQ(windowItems(menu), (Items{"-", "&1 Dom Nowaków", "[x] &2 Szkoła nr 3"}));
    menu->hide();
}

TEST_F(WindowMenuTest, WithoutAWindowTheMenuHasNoListAndNoSeparator)
{
    QMdiSubWindow* house = openTitled(QStringLiteral("Dom Kowalskich"), m_house);
    QMenu* menu = openWindowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(windowItems(menu), (Items{"-", "[x] &1 Dom Kowalskich"}));
    menu->hide();

    delete house;
    // The project menu, and with it the window menu, leaves the bar; were it
    // shown, it would hold its three commands alone.
    EXPECT_EQ(testing_support::menuHolding(m_window->menuBar(), MainWindow::kCascadeCommand), nullptr);
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(windowItems(menu).empty());
    EXPECT_EQ(menu->actions().size(), 3);
    menu->hide();
}

TEST_F(WindowMenuTest, NineWindowsHaveTheirDigitAsAccessKeyAndAHiddenWindowIsNotListed)
{
    std::vector<std::unique_ptr<RecordingTarget>> documents;
    std::vector<QMdiSubWindow*> windows;
    for (int i = 1; i <= 11; ++i) {
        documents.push_back(std::make_unique<RecordingTarget>());
        windows.push_back(openTitled(QStringLiteral("Projekt %1").arg(i), *documents.back()));
    }
    windows[4]->hide();
    m_window->mdiArea()->setActiveSubWindow(windows[10]);
    QMenu* menu = openWindowMenu();
    ASSERT_NE(menu, nullptr);
    const Items items = windowItems(menu);
    ASSERT_EQ(items.size(), 11u) << testing::PrintToString(items);
    EXPECT_EQ(items[1], "&1 Projekt 1");
    EXPECT_EQ(items[5], "&5 Projekt 6") << "Projekt 5 is hidden";
    EXPECT_EQ(items[9], "&9 Projekt 10");
    EXPECT_EQ(items[10], "[x] 10 Projekt 11");
    menu->hide();
}

} // namespace

} // namespace main_window_test
