// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/grid_control.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/user_exception.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/replace_control.h"
#include "shared/values/testing/shipped_texts.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::ui::CGridCtrl;
using platform::ui::CInPlaceEdit;
namespace grid_key = platform::ui::grid_key;

// A page holding a 5 x 4 grid with one fixed row and one fixed column, the
// body cells holding "r<row>c<column>".
class GridOnAPage : public ::testing::Test
{
protected:
    // Each test gets a fresh page and grid. Row 0 and column 0 stay empty because they are the
    // fixed headings.
    void SetUp() override
    {
        page = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(page.get());
        grid = new CGridCtrl(page.get());
        grid->setObjectName(QStringLiteral("id1090"));
        layout->addWidget(grid);
        grid->setRowCount(5);
        grid->setColumnCount(4);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        // Only the body cells, rows 1 to 4 and columns 1 to 3, get text. For example, cell (2,2)
        // holds "r2c2".
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 4; ++c)
                grid->SetItemText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        // The window has to be shown and active because type and press send keys to
        // QApplication::focusWidget(). The ASSERT stops the test if activation never comes, rather
        // than letting keys go nowhere.
        page->resize(400, 300);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        grid->setFocus();
    }

    // Keys go where the focus is, as the user's do.
    static void type(const QString& keys)
    {
        // Each character is sent as its Latin-1 code, so only Latin-1 text can be typed this way.
        for (const QChar ch : keys)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void selectCell(int row, int column)
    {
        // Focus is set again after moving the current cell, so the next key reaches the grid and
        // not a widget left over from an earlier step.
        grid->setCurrentCell(row, column);
        grid->setFocus();
    }
    // The editor after the event loop has taken away the ended ones.
    CInPlaceEdit* editor()
    {
        // An ended editor may still exist until its deferred deletion runs. findChild would then
        // return it, so the pending deletions are processed first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return grid->findChild<CInPlaceEdit*>();
    }

    std::unique_ptr<QWidget> page;
    CGridCtrl* grid = nullptr;
};

// Typing a character on a selected cell opens the editor, and Return ends the edit. A comma is
// stored as a point, and endLabelEdit reports row, column, stored text and the ending key.
TEST_F(GridOnAPage, TypedEditsAreStoredWithThePointAsDecimalMark)
{
    struct Row
    {
        const char* name;
        QString typed;
        QString stored;
    };
    const Row rows[] = {
        {"comma inside a number", QStringLiteral("3,5"), QStringLiteral("3.5")},
        {"comma as the first character replaces the text", QStringLiteral(","), QStringLiteral(".")},
        {"plain text", QStringLiteral("abc"), QStringLiteral("abc")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        selectCell(2, 2);
        // The spy is made anew for each row, so a count of 1 shows that each edit ends exactly
        // once.
        QSignalSpy ended(grid, &CGridCtrl::endLabelEdit);
        type(row.typed);
        ASSERT_NE(editor(), nullptr);
        press(Qt::Key_Return);
        EXPECT_EQ(grid->GetItemText(2, 2), row.stored);
        ASSERT_EQ(ended.count(), 1);
        EXPECT_EQ(ended.at(0).at(0).toInt(), 2);
        EXPECT_EQ(ended.at(0).at(1).toInt(), 2);
        EXPECT_EQ(ended.at(0).at(2).toString(), row.stored);
        EXPECT_EQ(ended.at(0).at(3).toInt(), grid_key::Return);
        EXPECT_EQ(editor(), nullptr) << "the editor goes away after the edit";
    }
}

// Escape drops the typed "99" and keeps "r1c1". The end of the edit is still signalled once, with
// Escape as its key.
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

// EditCell's third argument tells how the edit began, and that decides the starting text,
// selection and caret. For example, Backspace on "r3c2" leaves "r3c" with the caret at 3. Arrows
// end the edit for every start except a mouse click.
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
        ASSERT_TRUE(grid->EditCell(3, 2, row.firstChar));
        CInPlaceEdit* edit = editor();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), row.text);
        EXPECT_EQ(edit->selectedText(), row.selected);
        EXPECT_EQ(edit->cursorPosition(), row.caret);
        EXPECT_EQ(edit->exitOnArrows(), row.firstChar != grid_key::MouseClick);
        // Each row's edit is ended with Escape, so the next row starts with no editor open and the
        // cell text unchanged.
        press(Qt::Key_Escape);
    }
}

// With a click start the caret begins after "r2c1", at 4, and Left moves it to 3. Control+Left
// ends the edit anyway.
TEST_F(GridOnAPage, ArrowKeysEndAKeyStartedEditButMoveTheCaretOfAClickStartedOne)
{
    // Started by a click: the arrows stay in the editor.
    ASSERT_TRUE(grid->EditCell(2, 1, grid_key::MouseClick));
    press(Qt::Key_Left);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->cursorPosition(), 3);
    // ... unless Control is held.
    QSignalSpy ended(grid, &CGridCtrl::endLabelEdit);
    press(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(3).toInt(), grid_key::Left);
    EXPECT_EQ(editor(), nullptr);

    // Started by a key: the arrow ends the edit and moves to the next cell.
    selectCell(2, 2);
    // Typing "7" replaces the text. Down then stores it and moves the current cell from (2,2) to
    // (3,2).
    type(QStringLiteral("7"));
    press(Qt::Key_Down);
    ASSERT_EQ(ended.count(), 2);
    EXPECT_EQ(ended.at(1).at(3).toInt(), grid_key::Down);
    EXPECT_EQ(grid->GetItemText(2, 2), QStringLiteral("7"));
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(editor(), nullptr);
}

// Narrow columns 0 and 1 make cell (1,1) too small for the typed text. The editor keeps its left
// edge and grows to the right.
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
    // The editor must fit the text plus two spaces, but it can never pass the viewport's right
    // edge, hence the minimum.
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text() + QStringLiteral("  "));
    EXPECT_GE(edit->width(), std::min(needed, grid->viewport()->width() - left));
    // Eighty more digits are far wider than the viewport, so the right edge must be reached
    // exactly.
    type(QString(80, QLatin1Char('9')));
    EXPECT_EQ(edit->x() + edit->width(), grid->viewport()->width()) << "stops at the right edge";
    press(Qt::Key_Escape);
}

TEST_F(GridOnAPage, FixedCellsAreNotEdited)
{
    // Row 0 and column 0 are fixed, and row 9 lies outside the five rows, so none of these opens
    // an editor.
    EXPECT_FALSE(grid->EditCell(0, 2, grid_key::MouseClick));
    EXPECT_FALSE(grid->EditCell(2, 0, grid_key::MouseClick));
    EXPECT_FALSE(grid->EditCell(9, 2, grid_key::MouseClick));
    EXPECT_TRUE(grid->IsFixedCell(0, 3));
    EXPECT_FALSE(grid->IsFixedCell(1, 1));
    EXPECT_FALSE(grid->item(0, 2)->flags() & Qt::ItemIsSelectable);
    // With editing switched off, even a body cell refuses an edit and no editor is created.
    grid->SetEditable(false);
    EXPECT_FALSE(grid->EditCell(2, 2, grid_key::MouseClick));
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(GridOnAPage, DoubleClickStartsAnEditAsAMouseClick)
{
    // A double-click at the cell's centre must open the editor on that cell as a click start, so
    // arrows stay inside it.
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
    auto menu = std::make_unique<QMenu>();
    QMenu* popup = menu->addMenu(QStringLiteral("wohin mit der Solarwärme"));
    // Each action carries its command id in its data. The tests pick actions by id, not caption,
    // because the grid changes the captions.
    const auto add = [&](unsigned int id, const char* text) {
        popup->addAction(QString::fromUtf8(text))->setData(id);
    };
    add(40027, "in den Warmwasser-Speicher");
    add(40028, "in die Hausheizung");
    add(40029, "in Wärmepumpe bzw. Erdreich");
    popup->addSeparator();
    add(40030, "keine Einspeisung");
    return menu;
}

TEST_F(GridOnAPage, TheContextMenuSelectsTheCellAndShowsTheDestinationsInTheUsersLanguage)
{
    const testing_support::ShippedTexts texts;
    std::vector<unsigned int> loaded;
    QStringList shown;
    // The loader records every menu id asked for. The runner returns the action with id 40028
    // instead of waiting for a user, and it collects the captions of all entries except
    // separators.
    grid->setMenuLoader([&](unsigned int id) {
        loaded.push_back(id);
        return solarMenu();
    });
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
    const auto rightClick = [&](int row, int column) {
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        // showContextMenu takes a global point, so the cell centre is mapped out of the viewport
        // first.
        grid->showContextMenu(grid->viewport()->mapToGlobal(at));
    };

    // Without a menu id: the click only selects.
    selectCell(1, 1);
    rightClick(3, 2);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 2);
    // No popup id has been set yet, so the right-click moves the current cell but loads no menu.
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(commands.count(), 0);

    grid->SetPopupMenuID(202);
    rightClick(4, 3);
    EXPECT_EQ(grid->selectedItems().size(), 1);
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 3);
    ASSERT_EQ(loaded, std::vector<unsigned int>{202});
    // The German captions from solarMenu come back in the user's language, as set up by
    // ShippedTexts, so the grid rewrites every caption before the runner sees it. The separator is
    // not counted.
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("do ciepłej wody"), QStringLiteral("do ogrzewania"),
                           QStringLiteral("do pompy ciepła/gruntu"), QStringLiteral("Brak zasilania")}));
    ASSERT_EQ(commands.count(), 1);
    // The chosen action's data is emitted as the command.
    EXPECT_EQ(commands.at(0).at(0).toUInt(), 40028u);

    // A selection of several cells stays.
    grid->clearSelection();
    // Cells (1,1) to (2,2) make four selected cells. A right-click outside a selection of several
    // cells leaves that selection alone and does not add the clicked cell.
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    rightClick(4, 1);
    EXPECT_EQ(grid->selectedItems().size(), 4);
    EXPECT_FALSE(grid->item(4, 1)->isSelected());
}

TEST_F(GridOnAPage, AMenuThatCannotBeLoadedShowsNothing)
{
    int runs = 0;
    grid->setMenuRunner([&](QMenu&, const QPoint&) -> QAction* {
        ++runs;
        return nullptr;
    });
    grid->SetPopupMenuID(202);
    const QPoint at = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(1, 1)).center());

    // The first loader yields no menu. The second yields a menu whose action sits at the top level
    // with no popup. The runner must not run in either case.
    grid->setMenuLoader([](unsigned int) { return std::unique_ptr<QMenu>(); });
    grid->showContextMenu(at);
    grid->setMenuLoader([](unsigned int) {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("no popup"))->setData(40027u);
        return menu;
    });
    grid->showContextMenu(at);
    EXPECT_EQ(runs, 0);
    // The click point is still recorded in viewport coordinates even though no menu was shown.
    EXPECT_EQ(grid->lastMousePoint(), grid->visualRect(grid->model()->index(1, 1)).center());
}

TEST_F(GridOnAPage, CopyToFileWritesTheGridAsABmpAndReportsWhatGoesWrong)
{
    const testing_support::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "tabelle.bmp").string());
    // A BMP file starts with the bytes "BM". The image read back must have the viewport's size.
    grid->CopyToFile(file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(2), QByteArray("BM"));
    written.close();
    const QImage back(file);
    EXPECT_EQ(back.size(), grid->viewport()->size());

    struct Row
    {
        const char* name;
        QString file;
        unsigned int textId;
        std::u16string location;
    };
    // The "fehlt" folder is never created, so the second file cannot be opened for writing.
    const Row rows[] = {
        {"empty name", QString(), 3105, u"CGridCtrl::CopyToFile"},
        {"file that cannot be created", QString::fromStdString((dir.path() / "fehlt" / "x.bmp").string()),
         3429, u"CGridCtrl::CopyToFile3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each case starts with no recorded messages and a scripted Ok. Each failure must show
        // exactly one message, with its text id and location, before the UserException is thrown.
        testing_support::messages().reset();
        testing_support::messages().answer(platform::msg::AnswerOk);
        EXPECT_THROW(grid->CopyToFile(row.file), platform::UserException);
        ASSERT_EQ(testing_support::messages().records().size(), 1u);
        EXPECT_EQ(testing_support::messages().records().front().textId, row.textId);
        EXPECT_EQ(testing_support::messages().records().front().location, row.location);
    }
}

} // namespace

namespace {

TEST(GridInATemplate, TheGridTakesThePlaceOfTheTemplatesTable)
{
    // The dialog is loaded from an in-memory .ui file. It has a label at layout index 0 and a
    // plain QTableWidget named "id1090" at index 1.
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
    QBuffer buffer(&ui);
    buffer.open(QIODevice::ReadOnly);
    QUiLoader loader;
    std::unique_ptr<QWidget> dialog(loader.load(&buffer));
    ASSERT_NE(dialog, nullptr);
    // The grid must take the table's layout slot, index 1, and must be found again under the same
    // id 1090.
    auto* grid = platform::ui::replaceControl<CGridCtrl>(dialog.get(), 1090);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(platform::ui::findControl<CGridCtrl>(dialog.get(), 1090), grid);
    EXPECT_EQ(dialog->layout()->indexOf(grid), 1);
    grid->setRowCount(2);
    grid->setColumnCount(2);
    grid->SetFixedRowCount(1);
    EXPECT_TRUE(grid->EditCell(1, 1, grid_key::Return));
    ASSERT_NE(grid->inPlaceEdit(), nullptr);
    EXPECT_EQ(grid->inPlaceEdit()->controlId(), 1090);
    // Text set by the program and not typed keeps its comma, so the comma-to-point change applies
    // only to typed input.
    grid->inPlaceEdit()->setText(QStringLiteral("4,0"));
    grid->inPlaceEdit()->EndEdit();
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("4,0")) << "a text set by the program is not typed";
}

} // namespace

namespace {

// The fixed counts are set before any rows or columns exist. The cells created later in row 0 or
// column 0 must still become fixed.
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
            // Only cells with both row and column above zero are selectable. For example, (1,1) is
            // selectable while (0,1) and (2,0) are not.
            EXPECT_EQ(static_cast<bool>(grid.item(r, c)->flags() & Qt::ItemIsSelectable), r > 0 && c > 0);
        }
    // Setting text on a heading cell must keep its fixed, non-selectable flags.
    grid.SetItemText(0, 2, QStringLiteral("kW"));
    EXPECT_EQ(grid.GetItemText(0, 2), QStringLiteral("kW"));
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsSelectable) << "a heading stays a heading";
}

} // namespace
