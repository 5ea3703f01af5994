// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choosers.h"

#include "ui/modal.h"
#include "ui/window_fit.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace ui {

namespace {
// Qt's file model writes the sizes and dates of its files by the system's
// locale, which is C in an environment without regional settings ("15 Dec
// 2026 09:05", "31.9 KiB"); the choosers show them by the windows' locale
// (QLocale(), see useLanguageLocaleWithoutRegionalSettings), as every other
// text of the windows.
class FileColumnsByWindowLocale : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The file model's columns: name, size, type, date modified.
        constexpr int kSizeColumn = 1;
        constexpr int kDateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files &&
            (index.column() == kSizeColumn || index.column() == kDateColumn)) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kDateColumn)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            // A folder has no size of its own: the model leaves its cell empty.
            if (!files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The room a cell's text takes beside the text: the item's margins and the
// header's sort arrow.
constexpr int kCellMargin = 24;
// The name column keeps at least this many average characters.
constexpr int kNameCharacters = 30;

// Widens the size, type and date columns of the chooser's detail view to
// their longest text, and the chooser so that all four columns show. Qt sizes
// these columns for English texts ("128.88 GB", "mp3Folder", "10/29/81
// 02:02PM"), which cuts the Polish ones ("10,5 KiB", "Dokument HTML",
// "16.12.2026 20:54"). Before the folder is read the columns take the widths
// of a size, a date and a type as the window's locale writes them.
void fitFileColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    const QFontMetrics metrics(view->font());
    const QString samples[] = {
        QString(),
        QLocale().formattedDataSize(1023 * 1024 + 921),
        QCoreApplication::translate("QFileSystemModel", "Folder"),
        QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(20, 54)), QLocale::ShortFormat),
    };
    const int nameWidth = metrics.averageCharWidth() * kNameCharacters;
    header->resizeSection(0, std::max(header->sectionSize(0), nameWidth));
    int columns = header->sectionSize(0);
    for (int column = 1; column < header->count() && column < 4; ++column) {
        const int before = header->sectionSize(column);
        // The view's own fit measures the rows it shows.
        view->resizeColumnToContents(column);
        const int width = std::max({metrics.horizontalAdvance(samples[column]) + kCellMargin,
                                    header->sectionSizeHint(column), header->sectionSize(column)});
        header->resizeSection(column, std::max(before, width));
        columns += header->sectionSize(column);
    }
    // The view shows every column when its viewport is as wide as they are.
    // The chooser's splitter shares a width it gains between its side bar and
    // the view: it grows until the view has the width, or the screen's.
    const int widest = freeWidth(&dialog);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int missing =
            columns + view->verticalScrollBar()->sizeHint().width() - view->viewport()->width();
        const int width = std::min(dialog.width() + missing, widest);
        if (missing <= 0 || width <= dialog.width())
            return;
        dialog.resize(width, dialog.height());
    }
}

// Fits the chooser's columns when it shows (then its views have their
// sizes) and again, once the view has them, whenever entries come or change:
// the file model reads a folder and the types of its files on a thread of
// its own, and the user may go to another folder.
class FileColumnsFitter : public QObject
{
public:
    explicit FileColumnsFitter(QFileDialog& dialog) : QObject(&dialog), m_dialog(dialog)
    {
        m_later.setSingleShot(true);
        m_later.setInterval(0);
        connect(&m_later, &QTimer::timeout, this, [this] { fitFileColumns(m_dialog); });
        dialog.installEventFilter(this);
        const auto later = [this] { m_later.start(); };
        connect(&dialog, &QFileDialog::directoryEntered, this, later);
        if (const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
            if (const QAbstractItemModel* entries = view->model()) {
                connect(entries, &QAbstractItemModel::rowsInserted, this, later);
                connect(entries, &QAbstractItemModel::dataChanged, this, later);
                connect(entries, &QAbstractItemModel::layoutChanged, this, later);
                connect(entries, &QAbstractItemModel::modelReset, this, later);
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show)
            fitFileColumns(m_dialog);
        return false;
    }

private:
    QFileDialog& m_dialog;
    QTimer m_later;
};

std::optional<QString> runFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FileColumnsByWindowLocale(&dialog));
    dialog.setViewMode(QFileDialog::Detail);
    new FileColumnsFitter(dialog);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front();
}

bool confirmOverwrite(QWidget* parent, const QString& title, const QString& path)
{
    const QString text =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QString::fromLatin1(kOverwriteQuestion));
    box.setDefaultButton(QMessageBox::No);
    runModal(box);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}
} // namespace

std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& title, const QString& startFolder,
                                        const QString& filter)
{
    QFileDialog dialog(parent, title, startFolder, filter);
    dialog.setObjectName(QString::fromLatin1(kOpenFileChooser));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

std::optional<QString> chooseFileToSave(QWidget* parent, const QString& title, const QString& startPath,
                                        const QString& filter, const QString& defaultSuffix)
{
    QString start = startPath;
    for (;;) {
        QFileDialog dialog(parent, title, start, filter);
        dialog.setObjectName(QString::fromLatin1(kSaveFileChooser));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // The dialog's own question would bypass runModal; this one asks
        // the same with Qt's words, and a No opens the chooser again.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        const std::optional<QString> chosen = runFileDialog(dialog);
        if (!chosen || !QFileInfo::exists(*chosen) || confirmOverwrite(parent, title, *chosen))
            return chosen;
        start = *chosen;
    }
}

std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    QFileDialog dialog(parent, title, startFolder);
    dialog.setObjectName(QString::fromLatin1(kFolderChooser));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return runFileDialog(dialog);
}

std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial, const QString& title)
{
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QString::fromLatin1(kColourChooser));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace ui
