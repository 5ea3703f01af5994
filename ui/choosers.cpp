// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choosers.h"

#include "ui/modal.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>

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

std::optional<QString> runFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FileColumnsByWindowLocale(&dialog));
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
