// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_lists.h"

#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"

#include <QCollator>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QStandardItemModel>
#include <QVariant>

#include <algorithm>

namespace ui {

// Goes through the library's text type and back so that the visible form comes from
// BiboAnzeigeName alone; every entry of these boxes and lists gets its shown text from here.
QString shownName(const QString& name)
{
    return qtext(BiboAnzeigeName(ktext(name)));
}

namespace {

// The order of the windows' sorted lists. Code-point order would put "Łupek"
// and "Żwir" after "Wapień".
const QCollator& polishOrder()
{
    // Built once, on the first call, and shared by every later comparison. Numeric mode orders
    // "Kolektor 9" before "Kolektor 10", where a character-by-character order would put "1" first.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

bool shownNameBefore(const QString& name, const QString& other)
{
    // The shown forms are compared, not the stored names, so a sorted box reads in order even
    // where the stored form differs.
    return polishOrder().compare(shownName(name), shownName(other)) < 0;
}

void sortByShownName(QStringList& names)
{
    // Stable, so names whose shown forms compare equal (for example, ones that differ only in
    // case) keep the order they came in.
    std::stable_sort(names.begin(), names.end(), shownNameBefore);
}

void addNames(QComboBox& list, const QStringList& names)
{
    for (const QString& name : names)
        addName(list, name);
}

void addName(QComboBox& list, const QString& name)
{
    insertName(list, list.count(), name);
}

void insertName(QComboBox& list, int index, const QString& name)
{
    // An index out of range is clamped: -1 puts the entry first, and count()+5 appends it.
    const int at = std::clamp(index, 0, list.count());
    // The entry comes with its name at once, as the box's own insertItem
    // makes it, so that a handler of the change it causes reads the name.
    if (auto* model = qobject_cast<QStandardItemModel*>(list.model())) {
        auto* item = new QStandardItem(shownName(name));
        item->setData(name, kNameRole);
        model->insertRow(at, item);
        return;
    }
    list.insertItem(at, shownName(name));
    list.setItemData(at, name, kNameRole);
}

int insertNameSorted(QComboBox& list, const QString& name)
{
    int index = 0;
    // A linear scan that relies on the box already being sorted. With "A", "C" in the box and "B"
    // inserted, the scan passes "A" and stops at "C", so "B" goes in at 1. An equal name goes in
    // before the existing one.
    while (index < list.count() && shownNameBefore(nameAt(list, index), name))
        ++index;
    insertName(list, index, name);
    return index;
}

QString nameAt(const QComboBox& list, int index)
{
    if (index < 0 || index >= list.count())
        return {};
    const QVariant name = list.itemData(index, kNameRole);
    // An entry without kNameRole data, such as a number or a text-table entry, stands for its own
    // text.
    return name.isValid() ? name.toString() : list.itemText(index);
}

QString currentName(const QComboBox& list)
{
    const int index = list.currentIndex();
    // A typed text counts when nothing is chosen or when it differs from the chosen entry's text.
    // With "Wapień" chosen and "Wapie" typed over it, "Wapie" is returned.
    if (list.isEditable() && (index < 0 || list.currentText() != list.itemText(index)))
        return list.currentText();
    return nameAt(list, index);
}

int findName(const QComboBox& list, const QString& name, Qt::CaseSensitivity cs)
{
    // Compares stored names, not shown texts, and returns the first match.
    for (int i = 0; i < list.count(); ++i)
        if (QString::compare(nameAt(list, i), name, cs) == 0)
            return i;
    return -1;
}

QListWidgetItem* addName(QListWidget& list, const QString& name)
{
    auto* item = new QListWidgetItem(shownName(name));
    // The same role as the combo boxes use, so nameOf and findName read it back.
    item->setData(kNameRole, name);
    list.addItem(item);
    return item;
}

QString nameOf(const QListWidgetItem* item)
{
    if (!item)
        return {};
    const QVariant name = item->data(kNameRole);
    return name.isValid() ? name.toString() : item->text();
}

QListWidgetItem* findName(const QListWidget& list, const QString& name, Qt::CaseSensitivity cs)
{
    for (int i = 0; i < list.count(); ++i)
        if (QString::compare(nameOf(list.item(i)), name, cs) == 0)
            return list.item(i);
    return nullptr;
}

} // namespace ui
