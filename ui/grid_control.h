// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>

#include <functional>
#include <memory>

namespace temporary_files {
class ReplacementGroup;
}

namespace ui {

// Key numbers as the grid reports the key that ended an edit (Windows virtual
// keys), and the first "characters" that start one.
namespace grid_key {
inline constexpr int MouseClick = 1;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
} // namespace grid_key

// The editor over one cell while it is edited. It takes the cell's text,
// turns a typed comma into "." (numbers in cells always use the point), grows
// with its text up to the right edge of its parent, and ends on Tab, Return,
// Escape (which puts the old text back) or, when the edit was started by a
// key, on the arrow and page keys; then it hands the text to the grid and
// goes away.
class CInPlaceEdit : public QLineEdit
{
    Q_OBJECT
public:
    // firstChar: grid_key::MouseClick or Return put the caret after the text;
    // Backspace does that and deletes the last character; Tab, Space and the
    // navigation keys select the whole text; any other character replaces it.
    CInPlaceEdit(QWidget* parent, const QRect& cellRect, int controlId, int row, int column,
                 const QString& initialText, int firstChar);
    ~CInPlaceEdit() override;

    int controlId() const { return m_nControlId; }
    int row() const { return m_nRow; }
    int column() const { return m_nColumn; }
    // The key that ended the edit; 0 while editing or when the focus went elsewhere.
    int lastKey() const { return m_nLastChar; }
    bool exitOnArrows() const { return m_bExitOnArrows; }

    // Ends the edit: reports the text (editEnded) once and deletes the editor
    // later. Losing the focus ends the edit too.
    void EndEdit();

signals:
    void editEnded(int row, int column, const QString& text, int lastKey);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typeCharacter(QChar ch, const QKeyEvent& original);
    void leaveTo(int key);
    void growToText();

    QString m_sInitText;
    int m_nControlId;
    int m_nRow;
    int m_nColumn;
    int m_nLastChar = 0;
    bool m_bExitOnArrows;
    bool m_ended = false;
};

class FixedCellsView;

// The editable table of the program: cells edited in place, fixed rows and
// columns at the top and left (headings: not editable, not selectable, and
// kept in view while the other cells scroll), a context menu from the
// language library, and the table's picture as a BMP file.
class CGridCtrl : public QTableWidget
{
    Q_OBJECT
public:
    // The menu resource of an id, or null when it cannot be loaded. The
    // program sets the loader of the language library's menus; an item's
    // command id is its action's data().
    using MenuLoader = std::function<std::unique_ptr<QMenu>(unsigned int menuId)>;
    // Shows the popup at the screen point and returns the chosen item (null:
    // none). The default runs the menu; tests answer in its place.
    using MenuRunner = std::function<QAction*(QMenu& popup, const QPoint& screenPoint)>;

    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    void SetFixedRowCount(int count);
    void SetFixedColumnCount(int count);
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedColumns; }
    bool IsFixedCell(int row, int column) const;

    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }

    // Starts editing the cell with the first character (grid_key or a typed
    // character); false for a fixed cell, a cell out of range or a grid that
    // is not editable.
    bool EditCell(int row, int column, int firstChar);
    CInPlaceEdit* inPlaceEdit() const { return m_editor; }

    // The context menu's resource id; 0: no context menu.
    void SetPopupMenuID(unsigned int menuId) { m_popupMenuId = menuId; }
    unsigned int popupMenuId() const { return m_popupMenuId; }
    void setMenuLoader(MenuLoader loader) { m_menuLoader = std::move(loader); }
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    // The texts of the menu's commands from the text table, in the user's
    // language: the command firstCommand + i shows the text firstText + i,
    // for count commands; the other entries keep the menu's own texts.
    struct MenuTexts
    {
        unsigned int firstCommand = 0;
        unsigned int firstText = 0;
        unsigned int count = 0;
    };
    void setMenuTexts(const MenuTexts& texts) { m_menuTexts = texts; }
    // What a right click at the screen point does.
    void showContextMenu(const QPoint& screenPoint);
    // The last right-click point, in the grid's client (viewport) coordinates.
    QPoint lastMousePoint() const { return m_lastMousePoint; }

    // The cell shown at a point of the client (viewport) area: a fixed cell
    // where the fixed rows and columns cover the scrolled ones; invalid where
    // no cell is shown.
    QModelIndex cellShownAt(const QPoint& viewportPoint) const;

    // Brings the cell into the part of the client area that the fixed rows
    // and columns leave free; for a fixed cell only along the direction in
    // which it scrolls.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Writes the grid's client area as a BMP file; a picture that was there
    // stays unless the new one is written whole. An empty name reports 3105,
    // a picture that cannot be made or written 3429 (error report, then the
    // user exception). With a group, the picture waits there for the
    // group's other files (see saveImageReplacing).
    void CopyToFile(const QString& fileName, temporary_files::ReplacementGroup* group = nullptr);

signals:
    // An edit ended; the cell already holds the text.
    void endLabelEdit(int row, int column, const QString& text, int lastKey);
    // A command chosen in the context menu, for the page that owns the grid.
    void commandChosen(unsigned int commandId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEditEnded(int row, int column, const QString& text, int lastKey);
    void markFixedCells();
    // The views that keep the fixed cells in place: which rows and columns
    // they show, their sections' sizes, and where they lie.
    void syncFixedViews();
    void placeFixedViews();
    int fixedWidth() const;
    int fixedHeight() const;

    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    bool m_editable = true;
    unsigned int m_popupMenuId = 0;
    QPoint m_lastMousePoint;
    QPointer<CInPlaceEdit> m_editor;
    MenuLoader m_menuLoader;
    MenuRunner m_menuRunner;
    MenuTexts m_menuTexts;
    // Drawn over the client area, sharing the grid's cells and selection:
    // the fixed rows (following the horizontal scrolling), the fixed columns
    // (following the vertical scrolling) and the corner where both meet.
    FixedCellsView* m_fixedTop = nullptr;
    FixedCellsView* m_fixedLeft = nullptr;
    FixedCellsView* m_fixedCorner = nullptr;
};

} // namespace ui
