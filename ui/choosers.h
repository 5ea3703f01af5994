// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace ui {

// The choosers of files, folders and colours: Qt's own dialogs (never the
// desktop's, so that they look alike everywhere and tests can drive them),
// run through runModal. Each answers nothing when the user cancels. Their
// object names tell a test driver which one is open.
inline constexpr const char* kOpenFileChooser = "openFileChooser";
inline constexpr const char* kSaveFileChooser = "saveFileChooser";
inline constexpr const char* kFolderChooser = "folderChooser";
inline constexpr const char* kColourChooser = "colourChooser";
// The question whether a chosen file that exists is to be replaced.
inline constexpr const char* kOverwriteQuestion = "overwriteQuestion";

// filter: "Projekte (*.prj);;Wszystkie pliki (*)" as Qt's file dialogs take it.
std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& title, const QString& startFolder,
                                        const QString& filter);
// defaultSuffix is appended to a name typed without one ("png", no dot). A
// file that exists is answered only when the user agrees to replace it;
// otherwise the chooser opens again on it.
std::optional<QString> chooseFileToSave(QWidget* parent, const QString& title, const QString& startPath,
                                        const QString& filter, const QString& defaultSuffix);
std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& startFolder);
std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial, const QString& title);

} // namespace ui
