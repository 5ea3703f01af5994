// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grid_control.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/dialog_template.h"
#include "ui/replace_control.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grid_control_test {
namespace {

namespace {

using ui::CGridCtrl;
using ui::CInPlaceEdit;
namespace grid_key = ui::grid_key;

// A page holding a 5 x 4 grid with one fixed row and one fixed column, the
// body cells holding "r<row>c<column>".
class GridOnAPage : public ::testing::Test
{
protected:
    // Builds the page as a dialog would, with the grid inside a layout, then shows it and waits
    // until the window is active. This matters because key clicks go to the focus widget. Only
    // rows 1 to 4 and columns 1 to 3 get text, so the fixed row 0 and column 0 are left unwritten.
    void SetUp() override
    {
        page = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(page.get());
        grid = new CGridCtrl(page.get());
        grid->setObjectName(QStringLiteral("id1090"));
        layout->addWidget(grid);
        grid->setRowCount(5);
        grid->setColumnCount(4);
        // With row 0 and column 0 fixed, cells such as (0,c) and (r,0) are headings, which
        // FixedCellsAreNotEdited expects EditCell to refuse.
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 4; ++c)
                grid->SetItemText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        page->resize(400, 300);
        page->show();
        page->activateWindow();
        // A fatal failure here makes gtest skip the test body, so no test sends keys to an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        // type() and press() send to QApplication::focusWidget(), so the grid must hold the focus
        // before the first key.
        grid->setFocus();
    }

    // Keys go where the focus is, as the user's do.
    static void type(const QString& keys)
    {
        // Each character goes as one key click of its Latin-1 code, so "3,5" sends '3', ',' and
        // '5' in turn, and only Latin-1 text can be typed this way.
        for (const QChar ch : keys)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to whatever holds the focus at that moment. Once typing has opened an editor and it
        // has the focus, Return, Escape and the arrows reach the editor rather than the grid.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void selectCell(int row, int column)
    {
        // Focus goes back to the grid after moving, because an ended editor or an earlier round
        // may have left it elsewhere. Typing then starts a new edit on this cell.
        grid->setCurrentCell(row, column);
        grid->setFocus();
    }
    // The editor after the event loop has taken away the ended ones.
    CInPlaceEdit* editor()
    {
        // Editors removed with deleteLater stay children until DeferredDelete events run. Flushing
        // them first means a null result shows the editor is really gone, not just waiting to be
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // findChild returns the first match, so the tests rely on at most one live editor at a
        // time.
        return grid->findChild<CInPlaceEdit*>();
    }

    // The page owns the grid through Qt parenting, so the grid pointer is not owning and dies with
    // the page at the end of each test.
    std::unique_ptr<QWidget> page;
    CGridCtrl* grid = nullptr;
};

// Each row starts an edit on (2,2) by typing into the grid and ends it with Return. The test then
// checks the stored text and the four endLabelEdit arguments: row, column, text and the key that
// ended the edit.
TEST_F(GridOnAPage, TypedEditsAreStoredWithThePointAsDecimalMark)
{
    struct Row
    {
        const char* name;
        QString typed;
        QString stored;
    };
    // A typed comma is stored as a point. The first typed character replaces the cell's text, so
    // "," alone leaves just ".".
    const Row rows[] = {
        {"comma inside a number", QStringLiteral("3,5"), QStringLiteral("3.5")},
        {"comma as the first character replaces the text", QStringLiteral(","), QStringLiteral(".")},
        {"plain text", QStringLiteral("abc"), QStringLiteral("abc")},
    };
    // All rows edit the same cell, and since the first key replaces the text, each row starts
    // fresh whatever the previous row stored.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        selectCell(2, 2);
        // A new spy for each row, so a count of 1 means exactly one endLabelEdit for this edit.
        QSignalSpy ended(grid, &CGridCtrl::endLabelEdit);
        type(row.typed);
        // Without an editor, the Return below would go to the grid itself and the checks would
        // test nothing.
        ASSERT_NE(editor(), nullptr);
        press(Qt::Key_Return);
        EXPECT_EQ(grid->GetItemText(2, 2), row.stored);
        ASSERT_EQ(ended.count(), 1);
        EXPECT_EQ(ended.at(0).at(0).toInt(), 2);
        EXPECT_EQ(ended.at(0).at(1).toInt(), 2);
        EXPECT_EQ(ended.at(0).at(2).toString(), row.stored);
        EXPECT_EQ(ended.at(0).at(3).toInt(), grid_key::Return);
        // editor() flushes deferred deletions first, so this checks the editor was deleted, not
        // merely hidden.
        EXPECT_EQ(editor(), nullptr) << "the editor goes away after the edit";
    }
}

// Typing "99" opens an editor whose first key replaced "r1c1". Escape must bring the old text back
// and still report one endLabelEdit with Escape as the key.
TEST_F(GridOnAPage, EscapeRestoresTheCellText)
{
    selectCell(1, 1);
    QSignalSpy ended(grid, &CGridCtrl::endLabelEdit);
    type(QStringLiteral("99"));
    press(Qt::Key_Escape);
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("r1c1"));
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(3).toInt(), grid_key::Escape);
}

// EditCell's third argument tells how the edit began, and the table lists what the editor starts
// with. For example, Backspace on "r3c2" leaves "r3c" with the caret at 3, while 'x' leaves "x"
// with the caret at 1.
TEST_F(GridOnAPage, HowAnEditStartsDecidesTheCaretAndTheText)
{
    struct Row
    {
        const char* name;
        int firstChar;
        QString text;
        QString selected;
        int caret;
    };
    const Row rows[] = {
        {"mouse click: caret after the text", grid_key::MouseClick, QStringLiteral("r3c2"), QString(), 4},
        {"Return: caret after the text", grid_key::Return, QStringLiteral("r3c2"), QString(), 4},
        {"Backspace: the last character goes", grid_key::Backspace, QStringLiteral("r3c"), QString(), 3},
        {"Space: all selected", grid_key::Space, QStringLiteral("r3c2"), QStringLiteral("r3c2"), 4},
        {"navigation key: all selected", grid_key::Down, QStringLiteral("r3c2"), QStringLiteral("r3c2"), 4},
        {"a character replaces the text", 'x', QStringLiteral("x"), QString(), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // (3,2) is a body cell, so EditCell must accept it each round.
        ASSERT_TRUE(grid->EditCell(3, 2, row.firstChar));
        CInPlaceEdit* edit = editor();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), row.text);
        EXPECT_EQ(edit->selectedText(), row.selected);
        EXPECT_EQ(edit->cursorPosition(), row.caret);
        // Every start except a mouse click lets the arrows end the edit, which the next test
        // relies on.
        EXPECT_EQ(edit->exitOnArrows(), row.firstChar != grid_key::MouseClick);
        // Escape also restores "r3c2", so the Backspace row does not leave "r3c" for the rows
        // after it.
        press(Qt::Key_Escape);
    }
}

// A click-started edit puts the caret after "r2c1" at 4, and Left moves it to 3 without ending the
// edit.
TEST_F(GridOnAPage, ArrowKeysEndAKeyStartedEditButMoveTheCaretOfAClickStartedOne)
{
    // Started by a click: the arrows stay in the editor.
    ASSERT_TRUE(grid->EditCell(2, 1, grid_key::MouseClick));
    press(Qt::Key_Left);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->cursorPosition(), 3);
    // ... unless Control is held.
    QSignalSpy ended(grid, &CGridCtrl::endLabelEdit);
    // Control with an arrow ends even a click-started edit, and the edit is reported with the
    // arrow as its key.
    press(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(3).toInt(), grid_key::Left);
    EXPECT_EQ(editor(), nullptr);

    // Started by a key: the arrow ends the edit and moves to the next cell.
    selectCell(2, 2);
    // The typed "7" replaces "r2c2". Down then stores it, ends the edit, and moves the current
    // cell one row down, to (3,2).
    type(QStringLiteral("7"));
    press(Qt::Key_Down);
    ASSERT_EQ(ended.count(), 2);
    EXPECT_EQ(ended.at(1).at(3).toInt(), grid_key::Down);
    EXPECT_EQ(grid->GetItemText(2, 2), QStringLiteral("7"));
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(editor(), nullptr);
}

// Narrow columns make the editor start narrower than the text it will hold. Its left edge is noted
// so the room to the viewport's right edge can be worked out.
TEST_F(GridOnAPage, ALongEntryWidensTheEditorUpToTheGridsRightEdge)
{
    grid->setColumnWidth(0, 30);
    grid->setColumnWidth(1, 40);
    ASSERT_TRUE(grid->EditCell(1, 1, grid_key::MouseClick));
    CInPlaceEdit* edit = editor();
    ASSERT_NE(edit, nullptr);
    const int left = edit->x();
    const int start = edit->width();
    type(QStringLiteral("123"));
    EXPECT_GE(edit->width(), start);
    // The width the text needs plus two spaces' worth of room. The editor must reach at least
    // this, or the whole room up to the right edge if that is smaller.
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text() + QStringLiteral("  "));
    EXPECT_GE(edit->width(), std::min(needed, grid->viewport()->width() - left));
    // Eighty more nines are wider than any 400 px page, so the width is clamped and the editor's
    // right edge meets the viewport's.
    type(QString(80, QLatin1Char('9')));
    EXPECT_EQ(edit->x() + edit->width(), grid->viewport()->width()) << "stops at the right edge";
    press(Qt::Key_Escape);
}

// Row 0 and column 0 are fixed, and row 9 lies past the five rows, so EditCell refuses all three.
TEST_F(GridOnAPage, FixedCellsAreNotEdited)
{
    EXPECT_FALSE(grid->EditCell(0, 2, grid_key::MouseClick));
    EXPECT_FALSE(grid->EditCell(2, 0, grid_key::MouseClick));
    EXPECT_FALSE(grid->EditCell(9, 2, grid_key::MouseClick));
    EXPECT_TRUE(grid->IsFixedCell(0, 3));
    EXPECT_FALSE(grid->IsFixedCell(1, 1));
    EXPECT_FALSE(grid->item(0, 2)->flags() & Qt::ItemIsSelectable);
    // With editing switched off, even a body cell is refused.
    grid->SetEditable(false);
    EXPECT_FALSE(grid->EditCell(2, 2, grid_key::MouseClick));
    // None of the refused calls may leave an editor behind.
    EXPECT_EQ(editor(), nullptr);
}

// A double-click at the centre of (3,3) opens the editor on that cell, with exitOnArrows false,
// just as EditCell with MouseClick does.
TEST_F(GridOnAPage, DoubleClickStartsAnEditAsAMouseClick)
{
    const QRect cell = grid->visualRect(grid->model()->index(3, 3));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    CInPlaceEdit* edit = editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->row(), 3);
    EXPECT_EQ(edit->column(), 3);
    EXPECT_FALSE(edit->exitOnArrows());
    press(Qt::Key_Escape);
}

// The solar-heat destination menu as the language library holds it: one
// popup with German captions and a separator.
std::unique_ptr<QMenu> solarMenu()
{
    // The outer menu holds only the submenu, and QMenu::addMenu makes the outer menu the popup's
    // parent, so returning the outer menu keeps the popup alive. Each action carries its command
    // id in its data, which the runner uses to pick one.
    auto menu = std::make_unique<QMenu>();
    QMenu* popup = menu->addMenu(QStringLiteral("wohin mit der Solarwärme"));
    const auto add = [&](unsigned int id, const char* text) {
        popup->addAction(QString::fromUtf8(text))->setData(id);
    };
    add(40027, "in den Warmwasser-Speicher");
    add(40028, "in die Hausheizung");
    add(40029, "in Wärmepumpe bzw. Erdreich");
    // The separator sits between the third and fourth entries. The context-menu test's runner
    // skips it, so four captions are recorded.
    popup->addSeparator();
    add(40030, "keine Einspeisung");
    return menu;
}

TEST_F(GridOnAPage, TheContextMenuSelectsTheCellAndShowsTheDestinationsInTheUsersLanguage)
{
    const testing_support::ShippedTexts texts;
    std::vector<unsigned int> loaded;
    QStringList shown;
    // The loader records each menu id the grid asks for and returns a fresh menu each time.
    grid->setMenuLoader([&](unsigned int id) {
        loaded.push_back(id);
        return solarMenu();
    });
    // Instead of showing a popup, the runner walks its actions, records the captions and returns
    // the one with data 40028 as the user's choice. Since four captions are expected, the grid
    // hands the runner the submenu, not the outer menu that holds only the submenu.
    grid->setMenuRunner([&](QMenu& popup, const QPoint&) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* a : popup.actions()) {
            if (a->isSeparator())
                continue;
            shown << a->text();
            if (a->data().toUInt() == 40028)
                chosen = a;
        }
        return chosen;
    });
    QSignalSpy commands(grid, &CGridCtrl::commandChosen);
    // Calls showContextMenu directly with the global point of a cell's centre, so no real event or
    // popup is involved.
    const auto rightClick = [&](int row, int column) {
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        grid->showContextMenu(grid->viewport()->mapToGlobal(at));
    };

    // Without a menu id: the click only selects.
    selectCell(1, 1);
    // Without a menu id, the right click only moves the current cell; the loader is never called
    // and no command is emitted.
    rightClick(3, 2);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(commands.count(), 0);

    grid->SetPopupMenuID(202);
    // Texts from the library replace the four captions, so the runner must see the expected Polish
    // captions rather than the German ones the menu was built with.
    grid->setMenuTexts({.firstCommand = 40027, .firstText = 3420, .count = 4});
    rightClick(4, 3);
    // A right click on a cell outside the selection leaves that cell as the only selected one.
    EXPECT_EQ(grid->selectedItems().size(), 1);
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 3);
    ASSERT_EQ(loaded, std::vector<unsigned int>{202});
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("do ciepłej wody"), QStringLiteral("do ogrzewania"),
                           QStringLiteral("do pompy ciepła/gruntu"), QStringLiteral("Brak zasilania")}));
    // The command emitted is the data of the action the runner returned.
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toUInt(), 40028u);

    // A selection of several cells stays.
    grid->clearSelection();
    // Selects the 2 x 2 block from (1,1) to (2,2), four cells. The right click on (4,1) outside it
    // keeps those four and does not add (4,1).
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    rightClick(4, 1);
    EXPECT_EQ(grid->selectedItems().size(), 4);
    EXPECT_FALSE(grid->item(4, 1)->isSelected());
}

// The first loader gives no menu, and the second gives a menu with an action but no submenu. The
// runner must not be reached in either case, yet the click point is still kept.
TEST_F(GridOnAPage, AMenuThatCannotBeLoadedShowsNothing)
{
    int runs = 0;
    grid->setMenuRunner([&](QMenu&, const QPoint&) -> QAction* {
        ++runs;
        return nullptr;
    });
    grid->SetPopupMenuID(202);
    const QPoint at = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(1, 1)).center());

    grid->setMenuLoader([](unsigned int) { return std::unique_ptr<QMenu>(); });
    grid->showContextMenu(at);
    grid->setMenuLoader([](unsigned int) {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("no popup"))->setData(40027u);
        return menu;
    });
    grid->showContextMenu(at);
    EXPECT_EQ(runs, 0);
    // lastMousePoint is compared with a visualRect centre, so it is held in viewport coordinates.
    EXPECT_EQ(grid->lastMousePoint(), grid->visualRect(grid->model()->index(1, 1)).center());
}

// The first write succeeds. The file starts with the BMP signature "BM", and its picture is the
// viewport's size.
TEST_F(GridOnAPage, CopyToFileWritesTheGridAsABmpAndReportsWhatGoesWrong)
{
    const testing_support::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "tabelle.bmp").string());
    grid->CopyToFile(file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(2), QByteArray("BM"));
    written.close();
    const QImage back(file);
    EXPECT_EQ(back.size(), grid->viewport()->size());

    // The picture written above stays byte for byte when the grid is written
    // over it again on a full disk, with nothing left beside it.
    const std::string earlier = testing_support::dateiBytes(dir.path() / "tabelle.bmp");
    struct Row
    {
        const char* name;
        QString file;
        unsigned int textId;
        std::u16string location;
        // The size at which the disk is full, counted back from the end of
        // the picture; 0 for room.
        rlim_t fullBeforeEnd = 0;
    };
    const Row rows[] = {
        {"empty name", QString(), 3105, u"CGridCtrl::CopyToFile"},
        {"file that cannot be created", QString::fromStdString((dir.path() / "fehlt" / "x.bmp").string()),
         3429, u"CGridCtrl::CopyToFile3"},
        {"a full disk in the picture's last bytes", file, 3429, u"CGridCtrl::CopyToFile3", 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the recorded messages and scripts an OK answer, so each row's count starts from
        // zero and the message box does not wait for input.
        testing_support::messages().reset();
        testing_support::messages().answer(platform::msg::AnswerOk);
        {
            // The limit lives only in this block, so reading the file back below is not affected
            // by it.
            std::optional<testing_support::FileSizeLimit> fullDisk;
            if (row.fullBeforeEnd)
                fullDisk.emplace(earlier.size() - row.fullBeforeEnd);
            // Every row expects one message and then a UserException.
            EXPECT_THROW(grid->CopyToFile(row.file), platform::UserException);
        }
        ASSERT_EQ(testing_support::messages().records().size(), 1u);
        EXPECT_EQ(testing_support::messages().records().front().textId, row.textId);
        EXPECT_EQ(testing_support::messages().records().front().location, row.location);
        // The earlier picture must be intact even when a write over the same name failed partway.
        EXPECT_TRUE(testing_support::dateiBytes(dir.path() / "tabelle.bmp") == earlier);
        // Only tabelle.bmp may remain: no leftover partial file and no created "fehlt" folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

} // namespace

namespace {

// QUiLoader builds a dialog with a label and a QTableWidget named id1090 in a vertical layout.
// replaceControl must put a CGridCtrl in the table's place, at layout index 1, and findControl
// must find it by 1090.
TEST(GridInATemplate, TheGridTakesThePlaceOfTheTemplatesTable)
{
    QByteArray ui(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Dlg</class>
 <widget class="QDialog" name="Dlg">
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLabel" name="id1001"><property name="text"><string>Tabela</string></property></widget></item>
   <item><widget class="QTableWidget" name="id1090"/></item>
  </layout>
 </widget>
</ui>
)");
    // The buffer reads from ui, so ui must outlive it.
    QBuffer buffer(&ui);
    buffer.open(QIODevice::ReadOnly);
    QUiLoader loader;
    // load() returns a widget with no parent, so the unique_ptr owns the dialog and everything in
    // it.
    std::unique_ptr<QWidget> dialog(loader.load(&buffer));
    ASSERT_NE(dialog, nullptr);
    auto* grid = ui::replaceControl<CGridCtrl>(dialog.get(), 1090);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ui::findControl<CGridCtrl>(dialog.get(), 1090), grid);
    EXPECT_EQ(dialog->layout()->indexOf(grid), 1);
    grid->setRowCount(2);
    grid->setColumnCount(2);
    grid->SetFixedRowCount(1);
    // Row 0 is fixed, so (1,1) is the body cell that can be edited.
    EXPECT_TRUE(grid->EditCell(1, 1, grid_key::Return));
    ASSERT_NE(grid->inPlaceEdit(), nullptr);
    // The editor carries the grid's control id, taken from the name id1090.
    EXPECT_EQ(grid->inPlaceEdit()->controlId(), 1090);
    // setText sends no key presses, so the comma-to-point rule for typed keys does not apply, and
    // "4,0" is stored as it stands.
    grid->inPlaceEdit()->setText(QStringLiteral("4,0"));
    grid->inPlaceEdit()->EndEdit();
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("4,0")) << "a text set by the program is not typed";
}

} // namespace

namespace {

// Here the fixed counts are set before the grid has any rows or columns. The cells added
// afterwards must still exist as items, with headings made unselectable.
TEST(GridFixedCells, RowsAndColumnsAddedLaterJoinTheFixedPart)
{
    CGridCtrl grid;
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.setRowCount(3);
    grid.setColumnCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(r).arg(c).toStdString());
            ASSERT_NE(grid.item(r, c), nullptr);
            // Only cells with r > 0 and c > 0 are selectable; for example, (0,2) and (1,0) are
            // headings, while (1,1) is body.
            EXPECT_EQ(static_cast<bool>(grid.item(r, c)->flags() & Qt::ItemIsSelectable), r > 0 && c > 0);
        }
    // Writing a heading's text must not turn it into a selectable body cell.
    grid.SetItemText(0, 2, QStringLiteral("kW"));
    EXPECT_EQ(grid.GetItemText(0, 2), QStringLiteral("kW"));
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsSelectable) << "a heading stays a heading";
}

} // namespace

namespace {

// A 50 x 20 grid on a page too small for it, the headings "S<column>" in the
// fixed rows and "Z<row>" in the fixed columns, the body "r<row>c<column>".
struct ScrollingGrid
{
    // Fifty rows by twenty columns cannot fit a 400 x 300 page, so both scroll bars get a maximum
    // above 0.
    static constexpr int kRows = 50;
    static constexpr int kColumns = 20;

    // Headings are written after the fixed counts, because writeHeadings asks IsFixedCell which
    // cells are headings. The body starts at the first non-fixed row and column.
    ScrollingGrid(int fixedRows, int fixedColumns) : page(std::make_unique<QWidget>())
    {
        auto* layout = new QVBoxLayout(page.get());
        grid = new CGridCtrl(page.get());
        grid->setObjectName(QStringLiteral("id1090"));
        layout->addWidget(grid);
        grid->setRowCount(kRows);
        grid->setColumnCount(kColumns);
        grid->SetFixedRowCount(fixedRows);
        grid->SetFixedColumnCount(fixedColumns);
        writeHeadings(true);
        for (int r = fixedRows; r < kRows; ++r)
            for (int c = fixedColumns; c < kColumns; ++c)
                grid->SetItemText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        page->resize(400, 300);
        page->show();
        page->activateWindow();
        settle();
    }

    // Corner cells lie in the fixed rows, so they get "S<column>". With 2 fixed rows and 1 fixed
    // column, for example, (1,0) holds "S0" and (5,0) holds "Z5". Passing false blanks them all,
    // which the picture test compares against.
    void writeHeadings(bool withText)
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (grid->IsFixedCell(r, c))
                    grid->SetItemText(r, c,
                                      !withText                      ? QString()
                                      : r < grid->GetFixedRowCount() ? QStringLiteral("S%1").arg(c)
                                                                     : QStringLiteral("Z%1").arg(r));
        settle();
    }

    // Three rounds let layout and scroll updates that post further events run out before the test
    // looks at the widgets.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The test relies on the bars' maxima being above 0, which the grid's size ensures.
    void scrollToBottomRight()
    {
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        settle();
    }

    // The cell drawn at a point of the client area, by whichever view lies on
    // top there.
    QModelIndex cellSeenAt(const QPoint& viewportPoint) const
    {
        const QPoint inGrid = grid->viewport()->mapTo(grid, viewportPoint);
        QWidget* top = grid->childAt(inGrid);
        // A hit on a view's viewport gives that view, which then maps the point to its own index.
        // Anything else, or no child at all, gives an invalid index.
        auto* view = top ? qobject_cast<QAbstractItemView*>(top->parentWidget()) : nullptr;
        return view ? view->indexAt(top->mapFrom(grid, inGrid)) : QModelIndex();
    }

    // Where the fixed row or column shows in the client area: the middle of
    // its band.
    int fixedRowMiddle(int row) const
    {
        int y = 0;
        for (int r = 0; r < row; ++r)
            y += grid->rowHeight(r);
        return y + grid->rowHeight(row) / 2;
    }
    int fixedColumnMiddle(int column) const
    {
        int x = 0;
        for (int c = 0; c < column; ++c)
            x += grid->columnWidth(c);
        return x + grid->columnWidth(column) / 2;
    }
    // How far the fixed rows reach down, the fixed columns across.
    int fixedHeight() const
    {
        int height = 0;
        for (int r = 0; r < grid->GetFixedRowCount(); ++r)
            height += grid->rowHeight(r);
        return height;
    }
    int fixedWidth() const
    {
        int width = 0;
        for (int c = 0; c < grid->GetFixedColumnCount(); ++c)
            width += grid->columnWidth(c);
        return width;
    }

    std::unique_ptr<QWidget> page;
    CGridCtrl* grid = nullptr;
};

struct FixedLayout
{
    const char* name;
    int fixedRows;
    int fixedColumns;
};

// The layouts include zero fixed rows or zero fixed columns, so each test also covers a grid with
// headings on one side only.
const FixedLayout kFixedLayouts[] = {
    {"one fixed row and one fixed column", 1, 1},
    {"two fixed rows and one fixed column", 2, 1},
    {"two fixed rows only", 2, 0},
    {"two fixed columns only", 0, 2},
};

// A readable "(row, column)", or "none" for an invalid index, so failures print which cell was
// actually seen.
std::string cellName(const QModelIndex& index)
{
    return index.isValid() ? QStringLiteral("(%1, %2)").arg(index.row()).arg(index.column()).toStdString()
                           : std::string("none");
}

// After scrolling to the bottom right, the body must show the last cell. The fixed rows must show
// the last column's headings, the fixed columns the last row's, and the corner must show its own
// cells.
TEST(GridScrolling, FixedRowsAndColumnsStayInViewAndInStepWithTheBody)
{
    for (const FixedLayout& layout : kFixedLayouts) {
        SCOPED_TRACE(layout.name);
        ScrollingGrid g(layout.fixedRows, layout.fixedColumns);
        CGridCtrl& grid = *g.grid;
        g.scrollToBottomRight();
        ASSERT_GT(grid.verticalScrollBar()->value(), 0);
        ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
        // Three pixels inside the edges, so the point lands inside the last cell rather than on a
        // border.
        const int right = grid.viewport()->width() - 3;
        const int bottom = grid.viewport()->height() - 3;
        const auto seen = [&](int x, int y) { return cellName(g.cellSeenAt(QPoint(x, y))); };
        const auto cell = [&](int r, int c) { return cellName(grid.model()->index(r, c)); };

        EXPECT_EQ(seen(right, bottom), cell(ScrollingGrid::kRows - 1, ScrollingGrid::kColumns - 1));
        for (int r = 0; r < layout.fixedRows; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(seen(right, g.fixedRowMiddle(r)), cell(r, ScrollingGrid::kColumns - 1));
            for (int c = 0; c < layout.fixedColumns; ++c)
                EXPECT_EQ(seen(g.fixedColumnMiddle(c), g.fixedRowMiddle(r)), cell(r, c)) << "the corner";
        }
        for (int c = 0; c < layout.fixedColumns; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(seen(g.fixedColumnMiddle(c), bottom), cell(ScrollingGrid::kRows - 1, c));
        }
        // Along every line of the body the headings name the cells beside
        // them: the fixed rows scroll across with the body, the fixed
        // columns up and down.
        for (int y = g.fixedHeight() + 1; y < bottom; y += 7) {
            const QModelIndex body = g.cellSeenAt(QPoint(right, y));
            ASSERT_TRUE(body.isValid());
            ASSERT_GE(body.row(), layout.fixedRows);
            if (layout.fixedColumns) {
                EXPECT_EQ(seen(g.fixedColumnMiddle(0), y), cell(body.row(), 0)) << "at y " << y;
            }
        }
        // Likewise across: the fixed row above each visible body column must show that column's
        // row-0 cell.
        for (int x = g.fixedWidth() + 1; x < right; x += 7) {
            const QModelIndex body = g.cellSeenAt(QPoint(x, bottom));
            ASSERT_TRUE(body.isValid());
            ASSERT_GE(body.column(), layout.fixedColumns);
            if (layout.fixedRows) {
                EXPECT_EQ(seen(x, g.fixedRowMiddle(0)), cell(0, body.column())) << "at x " << x;
            }
        }
    }
}

// Takes two pictures of the scrolled grid, one with heading texts and one without. The heading
// bands must differ and the body must not, which shows the headings are drawn into the picture at
// their scrolled place.
TEST(GridScrolling, TheHeadingsOfAScrolledGridAreDrawnAndInItsPicture)
{
    const testing_support::TempDir dir;
    for (const FixedLayout& layout : kFixedLayouts) {
        SCOPED_TRACE(layout.name);
        ScrollingGrid g(layout.fixedRows, layout.fixedColumns);
        g.scrollToBottomRight();
        const auto picture = [&](const char* name) {
            const QString file = QString::fromStdString((dir.path() / name).string());
            g.grid->CopyToFile(file);
            return QImage(file);
        };
        const QImage withHeadings = picture("mit.bmp");
        g.writeHeadings(false);
        const QImage withoutHeadings = picture("ohne.bmp");
        ASSERT_EQ(withHeadings.size(), g.grid->viewport()->size());
        // The headings' bands of the picture show their texts.
        const QRect rowBand(0, 0, withHeadings.width(), g.fixedHeight());
        const QRect columnBand(0, 0, g.fixedWidth(), withHeadings.height());
        // With no fixed rows or columns a band has zero size and is skipped, since it has nothing
        // to compare.
        for (const QRect& band : {rowBand, columnBand}) {
            if (band.isEmpty())
                continue;
            EXPECT_NE(withHeadings.copy(band), withoutHeadings.copy(band))
                << "band " << band.width() << " x " << band.height();
        }
        // The body looks the same with or without the headings' texts.
        const QRect body(g.fixedWidth(), g.fixedHeight(), withHeadings.width() - g.fixedWidth(),
                         withHeadings.height() - g.fixedHeight());
        EXPECT_EQ(withHeadings.copy(body), withoutHeadings.copy(body));
    }
}

// typeInto makes a cell current and then scrolls to the bottom right. For the first body row or
// column, this scrolls the cell away before typing starts.
TEST(GridScrolling, CellsOfAScrolledGridAreEditedBesideTheHeadings)
{
    for (const FixedLayout& layout : kFixedLayouts) {
        SCOPED_TRACE(layout.name);
        ScrollingGrid g(layout.fixedRows, layout.fixedColumns);
        ASSERT_TRUE(QTest::qWaitForWindowActive(g.page.get()));
        CGridCtrl& grid = *g.grid;
        const auto typeInto = [&](int row, int column, const QString& keys) -> QRect {
            grid.setCurrentCell(row, column);
            grid.setFocus();
            g.scrollToBottomRight();
            for (const QChar ch : keys)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            // Read before Return, because Return ends the edit; without an editor an empty rect
            // comes back, which the check below catches.
            CInPlaceEdit* edit = grid.inPlaceEdit();
            if (!edit)
                return {};
            const QRect where = edit->geometry();
            QTest::keyClick(edit, Qt::Key_Return);
            return where;
        };
        const struct
        {
            const char* name;
            int row;
            int column;
        } cells[] = {
            {"the last cell", ScrollingGrid::kRows - 1, ScrollingGrid::kColumns - 1},
            {"the first body column, scrolled back across", 30, layout.fixedColumns},
            {"the first body row, scrolled back up", layout.fixedRows, 10},
        };
        for (const auto& c : cells) {
            SCOPED_TRACE(c.name);
            const QRect where = typeInto(c.row, c.column, QStringLiteral("4,2"));
            ASSERT_FALSE(where.isNull()) << "an editor was opened";
            EXPECT_EQ(grid.GetItemText(c.row, c.column), QStringLiteral("4.2"));
            // The editor must not be hidden under the headings and must lie over the very cell it
            // edits.
            EXPECT_GE(where.left(), g.fixedWidth()) << "the editor lies right of the fixed columns";
            EXPECT_GE(where.top(), g.fixedHeight()) << "the editor lies below the fixed rows";
            EXPECT_EQ(cellName(g.cellSeenAt(where.center())), cellName(grid.model()->index(c.row, c.column)));
        }
    }
}

TEST(GridScrolling, TheWheelClicksAndTheMenuWorkOnTheHeadingsToo)
{
    ScrollingGrid g(1, 1);
    CGridCtrl& grid = *g.grid;
    // A point in column 0's middle at height 150. The child found there must be something other
    // than the grid's viewport, lying over the body.
    QWidget* fixedColumn = grid.childAt(grid.viewport()->mapTo(&grid, QPoint(g.fixedColumnMiddle(0), 150)));
    ASSERT_NE(fixedColumn, nullptr);
    ASSERT_NE(fixedColumn, grid.viewport()) << "the fixed column lies over the body";

    // The wheel over the fixed column scrolls the grid, the column with it.
    const QPoint at(5, 5);
    // A vertical angle delta of -120 is one wheel notch downward.
    QWheelEvent wheel(at, fixedColumn->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(fixedColumn, &wheel);
    ScrollingGrid::settle();
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    // After the wheel, the fixed column at height 150 must show column 0 of the same row the body
    // shows there.
    const QModelIndex body = g.cellSeenAt(QPoint(g.fixedWidth() + 5, 150));
    EXPECT_EQ(cellName(g.cellSeenAt(QPoint(g.fixedColumnMiddle(0), 150))), cellName(body.siblingAtColumn(0)));

    // A right click on a heading keeps the selected cell and opens the menu.
    g.scrollToBottomRight();
    grid.setCurrentCell(ScrollingGrid::kRows - 1, ScrollingGrid::kColumns - 1);
    int menus = 0;
    grid.setMenuLoader([](unsigned int) { return solarMenu(); });
    grid.setMenuRunner([&](QMenu&, const QPoint&) -> QAction* {
        ++menus;
        return nullptr;
    });
    grid.SetPopupMenuID(202);
    const QPoint heading =
        grid.viewport()->mapToGlobal(QPoint(grid.viewport()->width() / 2, g.fixedRowMiddle(0)));
    // The fixed row's widget is found under the heading point the same way as the column's above.
    QWidget* fixedRow = grid.childAt(grid.viewport()->mapTo(&grid, grid.viewport()->mapFromGlobal(heading)));
    ASSERT_NE(fixedRow, nullptr);
    QContextMenuEvent click(QContextMenuEvent::Mouse, fixedRow->mapFromGlobal(heading), heading);
    // A right click on a heading opens the menu once but keeps the current cell and the single
    // selected cell.
    QCoreApplication::sendEvent(fixedRow, &click);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(grid.currentRow(), ScrollingGrid::kRows - 1);
    EXPECT_EQ(grid.currentColumn(), ScrollingGrid::kColumns - 1);
    EXPECT_EQ(grid.selectedItems().size(), 1);

    // A click on a heading leaves the body scrolled where it was along the
    // heading's own direction.
    const int down = grid.verticalScrollBar()->value();
    // A click on the fixed row must not scroll vertically, and one on the fixed column must not
    // scroll horizontally. The column click does make a column-0 cell current.
    QTest::mouseClick(fixedRow, Qt::LeftButton, Qt::NoModifier, fixedRow->mapFromGlobal(heading));
    ScrollingGrid::settle();
    EXPECT_EQ(grid.verticalScrollBar()->value(), down) << "a click on the fixed row";
    const int across = grid.horizontalScrollBar()->value();
    const QPoint rowHeading(g.fixedColumnMiddle(0), grid.viewport()->height() / 2);
    QTest::mouseClick(fixedColumn, Qt::LeftButton, Qt::NoModifier,
                      fixedColumn->mapFrom(&grid, grid.viewport()->mapTo(&grid, rowHeading)));
    ScrollingGrid::settle();
    EXPECT_EQ(grid.horizontalScrollBar()->value(), across) << "a click on the fixed column";
    EXPECT_EQ(grid.currentColumn(), 0);
}

TEST(GridScrolling, HeadingsStayInViewWhenRowsAndColumnsComeAndGo)
{
    ScrollingGrid g(1, 1);
    CGridCtrl& grid = *g.grid;
    const auto headingsSeen = [&] {
        g.scrollToBottomRight();
        const int right = grid.viewport()->width() - 3;
        const int bottom = grid.viewport()->height() - 3;
        return cellName(g.cellSeenAt(QPoint(right, g.fixedRowMiddle(0)))) + " " +
               cellName(g.cellSeenAt(QPoint(g.fixedColumnMiddle(0), bottom)));
    };
    const auto expected = [&] {
        return cellName(grid.model()->index(0, grid.columnCount() - 1)) + " " +
               cellName(grid.model()->index(grid.rowCount() - 1, 0));
    };

    // The first row and column go: the next ones move into the fixed part.
    grid.removeRow(0);
    grid.removeColumn(0);
    EXPECT_EQ(headingsSeen(), expected());
    EXPECT_FALSE(grid.item(0, 5)->flags() & Qt::ItemIsSelectable) << "the new heading is one";
    EXPECT_FALSE(grid.item(5, 0)->flags() & Qt::ItemIsSelectable) << "the new heading is one";

    // Emptied and filled again, as a page does when it loads other data.
    grid.setRowCount(0);
    grid.setColumnCount(0);
    grid.setRowCount(40);
    grid.setColumnCount(15);
    g.writeHeadings(true);
    EXPECT_EQ(headingsSeen(), expected());

    // More rows and columns at the end scroll under the headings too.
    grid.setRowCount(60);
    grid.setColumnCount(25);
    EXPECT_EQ(headingsSeen(), expected());
    // The corner shows cell (0,0), over both the fixed row and the fixed column.
    EXPECT_EQ(cellName(g.cellSeenAt(QPoint(g.fixedColumnMiddle(0), g.fixedRowMiddle(0)))),
              cellName(grid.model()->index(0, 0)));
}

} // namespace

} // namespace
} // namespace grid_control_test
