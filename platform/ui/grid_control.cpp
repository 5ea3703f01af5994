// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/grid_control.h"

#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXString.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>

#include <algorithm>

namespace platform::ui {

namespace {

constexpr unsigned int kDatenFehlen = 3105;
constexpr unsigned int kFehlerBeimZeigen = 3429;

QString fromU16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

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

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    // Cells are edited by the grid's own editor, headings are fixed cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Rows and columns added later join the fixed part when they fall in it.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { markFixedCells(); });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { markFixedCells(); });
}

CGridCtrl::~CGridCtrl() = default;

void CGridCtrl::SetFixedRowCount(int count)
{
    m_fixedRows = std::max(0, count);
    markFixedCells();
}

void CGridCtrl::SetFixedColumnCount(int count)
{
    m_fixedColumns = std::max(0, count);
    markFixedCells();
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
        const QModelIndex index = indexAt(m_lastMousePoint);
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
        if (!ok || command < grid_menu::kFirstCommand ||
            command >= grid_menu::kFirstCommand + grid_menu::kCommandCount)
            continue;
        CKVXString text;
        if (text.LoadStringW(grid_menu::kFirstText + (command - grid_menu::kFirstCommand)))
            action->setText(fromU16(text.m_str));
    }
    QAction* chosen = m_menuRunner ? m_menuRunner(*popup, screenPoint) : popup->exec(screenPoint);
    if (!chosen)
        return;
    bool ok = false;
    const unsigned int command = chosen->data().toUInt(&ok);
    if (ok && command != 0)
        emit commandChosen(command);
}

void CGridCtrl::CopyToFile(const QString& fileName)
{
    if (fileName.isEmpty())
        ThrowFehlerMeldung(kDatenFehlen, u"CGridCtrl::CopyToFile");
    // The client area, drawn off screen by the grid itself.
    const QImage picture = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (picture.isNull())
        ThrowFehlerMeldung(kFehlerBeimZeigen, u"CGridCtrl::CopyToFile2");
    if (!picture.save(fileName, "BMP"))
        ThrowFehlerMeldung(kFehlerBeimZeigen, u"CGridCtrl::CopyToFile3");
}

} // namespace platform::ui
