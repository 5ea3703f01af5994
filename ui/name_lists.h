// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QListWidget;
class QListWidgetItem;

// Combo boxes and lists of record names (tariffs, heat pumps, places, soil
// types, antifreeze media, collectors ...). Each entry shows the name as the
// user reads it (shownName: a library record's "Glikol etylenowy_(bib)" as
// "Glikol etylenowy (bib)") and keeps the name itself as its data, which the
// data files, every look-up and every comparison use. An entry added without
// that data (a number, a text of the text table) stands for its own text.
namespace ui {

// The role under which an entry keeps the name it stands for.
inline constexpr int kNameRole = Qt::UserRole + 1;

// The name as the windows show it (BiboAnzeigeName).
QString shownName(const QString& name);

// Whether the name comes before the other in a sorted list: by their shown
// forms in Polish alphabetical order (Ł after L, Ż after Z), without regard
// to case, numbers in a name by their value.
bool shownNameBefore(const QString& name, const QString& other);
// The names ordered as a sorted list shows them (shownNameBefore).
void sortByShownName(QStringList& names);

// Appends the names, or inserts one at the index, each as an entry that
// shows it and stands for it.
void addNames(QComboBox& list, const QStringList& names);
void addName(QComboBox& list, const QString& name);
void insertName(QComboBox& list, int index, const QString& name);
// Inserts the name at its place in a box sorted by shownNameBefore, before
// the first entry that does not come before it; returns that index.
int insertNameSorted(QComboBox& list, const QString& name);
// The name the entry at the index stands for; empty for no entry.
QString nameAt(const QComboBox& list, int index);
// The name of the current entry; empty when none is chosen. In an editable
// box, a text the user typed over the entry.
QString currentName(const QComboBox& list);
// The index of the entry that stands for the name (-1: none), compared
// exactly or without regard to case.
int findName(const QComboBox& list, const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The same for the entries of a list.
QListWidgetItem* addName(QListWidget& list, const QString& name);
QString nameOf(const QListWidgetItem* item);
QListWidgetItem* findName(const QListWidget& list, const QString& name,
                          Qt::CaseSensitivity cs = Qt::CaseSensitive);

} // namespace ui
