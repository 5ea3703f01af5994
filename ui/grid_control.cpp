// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grid_control.h"

#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXString.h"
#include "ui/checked_file.h"
#include "ui/qt_text.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr unsigned int kDatenFehlen = 3105;
constexpr unsigned int kFehlerBeimZeigen = 3429;

// The grid key of a Qt navigation key; 0 for any other key.
int navigationKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        return grid_key::PageUp;
    case Qt::Key_PageDown:
        return grid_key::PageDown;
    case Qt::Key_Left:
        return grid_key::Left;
    case Qt::Key_Up:
        return grid_key::Up;
    case Qt::Key_Right:
        return grid_key::Right;
    case Qt::Key_Down:
        return grid_key::Down;
    default:
        return 0;
    }
}

// Alt combinations without Control: AltGr (Control and Alt) types the
// letters of many keyboards and must reach the editor.
bool isAltCombination(const QKeyEvent& event)
{
    const auto mods = event.modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier);
}

} // namespace

CInPlaceEdit::CInPlaceEdit(QWidget* parent, const QRect& cellRect, int controlId, int row, int column,
                           const QString& initialText, int firstChar)
    : QLineEdit(parent), m_sInitText(initialText), m_nControlId(controlId), m_nRow(row), m_nColumn(column),
      m_bExitOnArrows(firstChar != grid_key::MouseClick)
{
    // Not named "id<number>": the grid's own id would then be found twice.
    setObjectName(QStringLiteral("inPlaceEdit"));
    setFrame(true);
    if (parent)
        setFont(parent->font());
    setGeometry(cellRect);
    setText(initialText);
    show();
    setFocus(Qt::OtherFocusReason);

    if (firstChar == grid_key::MouseClick || firstChar == grid_key::Return) {
        deselect();
        setCursorPosition(static_cast<int>(text().size()));
    } else if (firstChar == grid_key::Backspace) {
        deselect();
        setCursorPosition(static_cast<int>(text().size()));
        backspace();
    } else if (firstChar == grid_key::Tab || firstChar == grid_key::Space ||
               (firstChar >= grid_key::PageUp && firstChar <= grid_key::Down)) {
        selectAll();
    } else {
        selectAll();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(firstChar)));
        keyPressEvent(&typed);
    }
}

CInPlaceEdit::~CInPlaceEdit() = default;

bool CInPlaceEdit::event(QEvent* event)
{
    // The editor takes every key, Tab included, before the dialog does.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isAltCombination(*key) || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (isAltCombination(*event)) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (const int nav = navigationKey(key)) {
        if (m_bExitOnArrows || (event->modifiers() & Qt::ControlModifier))
            leaveTo(nav);
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        leaveTo(grid_key::Tab);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        leaveTo(grid_key::Return);
        return;
    }
    if (key == Qt::Key_Escape) {
        setText(m_sInitText);
        leaveTo(grid_key::Escape);
        return;
    }
    const QString text = event->text();
    if (text == QStringLiteral(",")) {
        typeCharacter(QLatin1Char('.'), *event);
        growToText();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (!text.isEmpty())
        growToText();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    EndEdit();
}

void CInPlaceEdit::typeCharacter(QChar ch, const QKeyEvent& original)
{
    QKeyEvent typed(QEvent::KeyPress, ch == QLatin1Char('.') ? Qt::Key_Period : original.key(),
                    original.modifiers(), QString(ch));
    QLineEdit::keyPressEvent(&typed);
}

void CInPlaceEdit::leaveTo(int key)
{
    m_nLastChar = key;
    // The focus goes back to the grid, which ends the edit; ended here as well
    // for a window that has no focus to give.
    QWidget* owner = parentWidget();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(w)) {
            owner = w;
            break;
        }
    if (owner)
        owner->setFocus(Qt::OtherFocusReason);
    EndEdit();
}

void CInPlaceEdit::growToText()
{
    const int needed = fontMetrics().horizontalAdvance(text() + QStringLiteral("  "));
    if (needed <= width())
        return;
    int right = x() + needed;
    if (parentWidget())
        right = std::min(right, parentWidget()->rect().width());
    resize(std::max(right - x(), width()), height());
}

void CInPlaceEdit::EndEdit()
{
    if (m_ended)
        return;
    m_ended = true;
    emit editEnded(m_nRow, m_nColumn, text(), m_nLastChar);
    hide();
    deleteLater();
}

// Some of the grid's own cells drawn over its client area, with the grid's
// model and selection. It never scrolls by itself: it takes the position of
// the grid's scroll bar along each direction it follows.
class FixedCellsView : public QTableView
{
public:
    FixedCellsView(QTableView* grid, bool followsHorizontal, bool followsVertical)
        : QTableView(grid), m_grid(grid), m_followsHorizontal(followsHorizontal),
          m_followsVertical(followsVertical)
    {
        setModel(grid->model());
        setSelectionModel(grid->selectionModel());
        setSelectionMode(grid->selectionMode());
        setSelectionBehavior(grid->selectionBehavior());
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::NoFocus);
        setAutoScroll(false);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setShowGrid(grid->showGrid());
        setGridStyle(grid->gridStyle());
        setWordWrap(grid->wordWrap());
    }

    // Takes the grid's scroll positions (and ranges: this view's own bars are
    // never shown, and a range of its own could cut the position short).
    void follow()
    {
        if (m_followsHorizontal)
            mirror(*m_grid->horizontalScrollBar(), *horizontalScrollBar());
        if (m_followsVertical)
            mirror(*m_grid->verticalScrollBar(), *verticalScrollBar());
    }

    // The grid decides what is scrolled into view.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        follow();
    }

private:
    static void mirror(const QScrollBar& from, QScrollBar& to)
    {
        to.setRange(from.minimum(), from.maximum());
        to.setValue(from.value());
    }

    QTableView* m_grid;
    bool m_followsHorizontal;
    bool m_followsVertical;
};

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    // Cells are edited by the grid's own editor, headings are fixed cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // By the pixel: the fixed cells cover the body's top and left edge, and
    // a body cell must be able to come out fully beside them.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The fixed cells stay in view: the rows follow only the horizontal
    // scrolling, the columns only the vertical, the corner neither. Created
    // in this order, the corner lies on top.
    m_fixedTop = new FixedCellsView(this, true, false);
    m_fixedLeft = new FixedCellsView(this, false, true);
    m_fixedCorner = new FixedCellsView(this, false, false);
    for (FixedCellsView* view : {m_fixedTop, m_fixedLeft, m_fixedCorner}) {
        view->hide();
        view->viewport()->installEventFilter(this);
    }
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_fixedTop->follow(); });
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { m_fixedTop->follow(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_fixedLeft->follow(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { m_fixedLeft->follow(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        for (FixedCellsView* view : {m_fixedTop, m_fixedLeft, m_fixedCorner})
            view->setColumnWidth(column, width);
        placeFixedViews();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        for (FixedCellsView* view : {m_fixedTop, m_fixedLeft, m_fixedCorner})
            view->setRowHeight(row, height);
        placeFixedViews();
    });

    // Rows and columns added later, or moving up or left when others go,
    // join the fixed part when they fall in it.
    const auto refit = [this] {
        markFixedCells();
        syncFixedViews();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, refit);
    connect(model(), &QAbstractItemModel::columnsInserted, this, refit);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, refit);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, refit);
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { syncFixedViews(); });
}

CGridCtrl::~CGridCtrl()
{
    // The cells go with the base class; nothing of this grid may answer
    // their last signals any more.
    disconnect(model(), nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
    disconnect(verticalHeader(), nullptr, this, nullptr);
    disconnect(horizontalScrollBar(), nullptr, this, nullptr);
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
    // A view on its way out still sends its viewport's events to this grid's
    // filter, which must then neither see it nor call into it.
    for (FixedCellsView** view : {&m_fixedCorner, &m_fixedLeft, &m_fixedTop}) {
        FixedCellsView* gehend = std::exchange(*view, nullptr);
        gehend->viewport()->removeEventFilter(this);
        delete gehend;
    }
}

void CGridCtrl::SetFixedRowCount(int count)
{
    m_fixedRows = std::max(0, count);
    markFixedCells();
    syncFixedViews();
}

void CGridCtrl::SetFixedColumnCount(int count)
{
    m_fixedColumns = std::max(0, count);
    markFixedCells();
    syncFixedViews();
}

bool CGridCtrl::IsFixedCell(int row, int column) const
{
    return row < m_fixedRows || column < m_fixedColumns;
}

void CGridCtrl::markFixedCells()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r, c, cell);
            }
            if (IsFixedCell(r, c)) {
                cell->setFlags(Qt::ItemIsEnabled);
                cell->setBackground(palette().button());
            } else {
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                cell->setData(Qt::BackgroundRole, QVariant());
            }
        }
}

void CGridCtrl::syncFixedViews()
{
    const auto show = [this](FixedCellsView* view, bool onlyFixedRows, bool onlyFixedColumns) {
        for (int r = 0; r < rowCount(); ++r) {
            view->setRowHidden(r, isRowHidden(r) || (onlyFixedRows && r >= m_fixedRows));
            view->setRowHeight(r, rowHeight(r));
        }
        for (int c = 0; c < columnCount(); ++c) {
            view->setColumnHidden(c, isColumnHidden(c) || (onlyFixedColumns && c >= m_fixedColumns));
            view->setColumnWidth(c, columnWidth(c));
        }
    };
    show(m_fixedTop, true, false);
    show(m_fixedLeft, false, true);
    show(m_fixedCorner, true, true);
    placeFixedViews();
}

int CGridCtrl::fixedWidth() const
{
    int width = 0;
    for (int c = 0; c < std::min(m_fixedColumns, columnCount()); ++c)
        width += columnWidth(c);
    return width;
}

int CGridCtrl::fixedHeight() const
{
    int height = 0;
    for (int r = 0; r < std::min(m_fixedRows, rowCount()); ++r)
        height += rowHeight(r);
    return height;
}

void CGridCtrl::placeFixedViews()
{
    if (!m_fixedCorner)
        return; // still being built
    // Over the client area, from its top left corner; as wide as the fixed
    // columns and as high as the fixed rows, never beyond the client area.
    const QRect area = viewport()->geometry();
    const int width = std::min(fixedWidth(), area.width());
    const int height = std::min(fixedHeight(), area.height());
    m_fixedTop->setGeometry(area.x(), area.y(), area.width(), height);
    m_fixedLeft->setGeometry(area.x(), area.y(), width, area.height());
    m_fixedCorner->setGeometry(area.x(), area.y(), width, height);
    m_fixedTop->setVisible(height > 0);
    m_fixedLeft->setVisible(width > 0);
    m_fixedCorner->setVisible(width > 0 && height > 0);
}

void CGridCtrl::updateGeometries()
{
    QTableWidget::updateGeometries();
    placeFixedViews();
}

void CGridCtrl::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid() || index.model() != model() || isRowHidden(index.row()) ||
        isColumnHidden(index.column()))
        return;
    // A fixed row is always in view, so the body keeps its vertical position
    // for it; a body row must not end under the fixed rows. The same across.
    if (index.row() < m_fixedRows)
        verticalScrollBar()->setValue(top);
    else if (const int covered = fixedHeight() - rowViewportPosition(index.row()); covered > 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - covered);
    if (index.column() < m_fixedColumns)
        horizontalScrollBar()->setValue(left);
    else if (const int covered = fixedWidth() - columnViewportPosition(index.column()); covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

QModelIndex CGridCtrl::cellShownAt(const QPoint& viewportPoint) const
{
    const QPoint inGrid = viewport()->mapTo(this, viewportPoint);
    // The corner lies on top of the fixed columns, both over the fixed rows.
    for (const FixedCellsView* view : {m_fixedCorner, m_fixedLeft, m_fixedTop}) {
        if (view->isHidden())
            continue;
        const QPoint inView = view->viewport()->mapFrom(this, inGrid);
        if (view->viewport()->rect().contains(inView))
            return view->indexAt(inView);
    }
    return indexAt(viewportPoint);
}

bool CGridCtrl::eventFilter(QObject* watched, QEvent* event)
{
    const bool onFixedCells = (m_fixedTop && watched == m_fixedTop->viewport()) ||
                              (m_fixedLeft && watched == m_fixedLeft->viewport()) ||
                              (m_fixedCorner && watched == m_fixedCorner->viewport());
    if (onFixedCells) {
        // The wheel scrolls the grid, and a right click on a heading opens
        // the grid's menu, as anywhere else on the grid.
        if (event->type() == QEvent::Wheel) {
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            contextMenuEvent(static_cast<QContextMenuEvent*>(event));
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void CGridCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(IsFixedCell(row, column) ? Qt::ItemIsEnabled
                                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString CGridCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

bool CGridCtrl::EditCell(int row, int column, int firstChar)
{
    if (!m_editable || row < 0 || column < 0 || row >= rowCount() || column >= columnCount() ||
        IsFixedCell(row, column))
        return false;
    if (m_editor)
        m_editor->EndEdit();
    const QModelIndex index = model()->index(row, column);
    scrollTo(index);
    setCurrentCell(row, column);
    const int controlId = objectName().startsWith(QStringLiteral("id")) ? objectName().mid(2).toInt() : 0;
    m_editor = new CInPlaceEdit(viewport(), visualRect(index), controlId, row, column,
                                GetItemText(row, column), firstChar);
    connect(m_editor, &CInPlaceEdit::editEnded, this, &CGridCtrl::onEditEnded);
    return true;
}

void CGridCtrl::onEditEnded(int row, int column, const QString& text, int lastKey)
{
    SetItemText(row, column, text);
    emit endLabelEdit(row, column, text, lastKey);
    // The key that ended the edit moves on to the next cell, as typing in a
    // table is expected to.
    int r = row;
    int c = column;
    switch (lastKey) {
    case grid_key::Up:
        --r;
        break;
    case grid_key::Down:
        ++r;
        break;
    case grid_key::Left:
        --c;
        break;
    case grid_key::Right:
    case grid_key::Tab:
        ++c;
        break;
    default:
        return;
    }
    if (r >= m_fixedRows && c >= m_fixedColumns && r < rowCount() && c < columnCount())
        setCurrentCell(r, c);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    const int r = currentRow();
    const int c = currentColumn();
    const bool editable = m_editable && r >= 0 && c >= 0 && !IsFixedCell(r, c);
    const QString text = event->text();
    if (editable && !isAltCombination(*event)) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            EditCell(r, c, grid_key::Return);
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            EditCell(r, c, grid_key::Backspace);
            return;
        }
        if (text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
            EditCell(r, c, text.at(0).unicode());
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() &&
        EditCell(index.row(), index.column(), grid_key::MouseClick))
        return;
    QTableWidget::mouseDoubleClickEvent(event);
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    showContextMenu(event->globalPos());
    event->accept();
}

void CGridCtrl::showContextMenu(const QPoint& screenPoint)
{
    m_lastMousePoint = viewport()->mapFromGlobal(screenPoint);

    // A right click on a cell outside a selection of several selects that
    // cell, as a left click would; a selection of several cells stays.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    int selected = 0;
    for (const QTableWidgetSelectionRange& range : ranges)
        selected += range.rowCount() * range.columnCount();
    if (selected <= 1) {
        const QModelIndex index = cellShownAt(m_lastMousePoint);
        if (index.isValid() && !IsFixedCell(index.row(), index.column()))
            setCurrentCell(index.row(), index.column(), QItemSelectionModel::ClearAndSelect);
    }

    if (m_popupMenuId == 0 || !parentWidget() || !m_menuLoader)
        return;
    const std::unique_ptr<QMenu> menu = m_menuLoader(m_popupMenuId);
    if (!menu)
        return;
    QMenu* popup = nullptr;
    for (QAction* action : menu->actions())
        if (action->menu()) {
            popup = action->menu();
            break;
        }
    if (!popup)
        return;
    for (QAction* action : popup->actions()) {
        bool ok = false;
        const unsigned int command = action->data().toUInt(&ok);
        if (!ok || command < m_menuTexts.firstCommand ||
            command >= m_menuTexts.firstCommand + m_menuTexts.count)
            continue;
        CKVXString text;
        if (text.LoadStringW(m_menuTexts.firstText + (command - m_menuTexts.firstCommand)))
            action->setText(qtext(text.m_str));
    }
    QAction* chosen = m_menuRunner ? m_menuRunner(*popup, screenPoint) : popup->exec(screenPoint);
    if (!chosen)
        return;
    bool ok = false;
    const unsigned int command = chosen->data().toUInt(&ok);
    if (ok && command != 0)
        emit commandChosen(command);
}

void CGridCtrl::CopyToFile(const QString& fileName, temporary_files::ReplacementGroup* group)
{
    if (fileName.isEmpty())
        ThrowFehlerMeldung(kDatenFehlen, u"CGridCtrl::CopyToFile");
    // The client area as it is seen, fixed cells included, drawn off screen
    // by the grid itself.
    const QImage picture = grab(viewport()->geometry()).toImage().convertToFormat(QImage::Format_RGB888);
    if (picture.isNull())
        ThrowFehlerMeldung(kFehlerBeimZeigen, u"CGridCtrl::CopyToFile2");
    if (!saveImageReplacing(picture, std::filesystem::path(fileName.toStdU16String()), "BMP", nullptr, group))
        ThrowFehlerMeldung(kFehlerBeimZeigen, u"CGridCtrl::CopyToFile3");
}

} // namespace ui
