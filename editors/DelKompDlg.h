// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_166.h"

#include <cstdint>
#include <functional>
#include <string_view>

class QTreeWidget;
class QTreeWidgetItem;

// Deletion of the user's own master-data entries (template 166): a tree with
// the root "user-defined entries", one group per kind (soil types, soil
// places, climate places, projects, tariffs, weather places) and below each
// the user database's entries of that kind sorted by name. Library entries
// are never listed; the maker's heat pumps are not offered in this edition.
// "Delete entry" asks and then deletes through loesche, which refuses an
// entry that another record still uses; the entry leaves the tree only when
// it was deleted.
class CDelKompDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage166::kVorlage;
    static constexpr char16_t kHilfe[] = u"prjkompdel";

    explicit CDelKompDlg(QWidget* parent = nullptr);

    // Deletes the entry of the list; true when deleted. The user database's
    // own deletion unless the program gives its own.
    std::function<bool(TOrbentaListID liste, const CKVXString& name)> loesche;
    // True in the maker edition: the heat pumps' group is left out.
    bool m_bHerstellerEdition = true;

    // The list id of a tree entry (item data); -1 for root and groups.
    static int ListeVon(const QTreeWidgetItem* item);

protected:
    bool onInitDialog() override;

private:
    void ErstelleKompTree();
    void ErstelleKompTreeGruppe(QTreeWidgetItem* root, unsigned int textId, TOrbentaListID liste);
    void OnSelChangedKompTree();
    void OnEintragLoeschen();

    QTreeWidget* m_tree = nullptr;
};
