// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/DelKompDlg.h"

#include "core/Fehler.h"
#include "core/GlobalDB.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"
#include "ui_ids/vorlage_166.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <exception>

namespace {

constexpr int kListeRolle = Qt::UserRole;

struct Gruppe
{
    unsigned int text;
    TOrbentaListID liste;
};

// The sunshine places follow the weather places: a user's own one can be
// changed only in its editor and would otherwise stay for good.
constexpr Gruppe kGruppen[] = {
    {3146, lidBodenArten}, {3143, lidBodenorte},  {3144, lidKlimaorte},  {3334, lidProjekte},
    {3142, lidTarife},     {3145, lidWetterorte}, {3712, lidSonnenorte},
};

QString ausTabelle(unsigned int id, const char* ersatz)
{
    CKVXString text;
    if (!text.LoadStringW(id))
        return QString::fromLatin1(ersatz);
    return ui::qtext(text);
}

} // namespace

CDelKompDlg::CDelKompDlg(QWidget* parent) : Dialog(kVorlage, parent)
{
    setHelpTopic(kHilfe);
    loesche = [](TOrbentaListID liste, const CKVXString& name) {
        return CGlobalDB().DeleteOBTKomponente(liste, name);
    };
}

int CDelKompDlg::ListeVon(const QTreeWidgetItem* item)
{
    if (!item)
        return -1;
    const QVariant daten = item->data(0, kListeRolle);
    return daten.isValid() ? daten.toInt() : -1;
}

bool CDelKompDlg::onInitDialog()
{
    m_tree = control(vorlage166::Tree);
    connectOnce([this] {
        connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelChangedKompTree(); });
        connect(control(vorlage166::Loeschen), &QAbstractButton::clicked, this,
                [this] { OnEintragLoeschen(); });
    });
    try {
        ErstelleKompTree();
    } catch (const platform::UserException&) {
        // Shown where it arose; the dialog opens with what was built.
    }
    widget()->setWindowTitle(ausTabelle(4586, "Delete"));
    setControlTexts({{vorlage166::Loeschen, 4587}, {ui::kIdHelp, 5178}, {ui::kIdOk, 3717}});
    Dialog::onInitDialog();
    OnSelChangedKompTree();
    return true;
}

void CDelKompDlg::ErstelleKompTree()
{
    if (!m_tree)
        ThrowFehler(3114, u"CDelKompDlg:RootItem");
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, QStringList(ausTabelle(3328, "Components")));
    try {
        for (const Gruppe& gruppe : kGruppen)
            ErstelleKompTreeGruppe(root, gruppe.text, gruppe.liste);
        if (!m_bHerstellerEdition)
            ErstelleKompTreeGruppe(root, 3140, lidWPumpen);
    } catch (const std::exception&) {
        ZeigeFehler2(3114, 3328);
    }
    root->setExpanded(true);
    m_tree->setCurrentItem(root);
}

void CDelKompDlg::ErstelleKompTreeGruppe(QTreeWidgetItem* root, unsigned int textId, TOrbentaListID liste)
{
    ui::WaitCursor warten;
    auto* gruppe = new QTreeWidgetItem(root, QStringList(ausTabelle(textId, "Unknown Group")));
    CKVXStringArray namen;
    // The user database's own entries only; places only when shown.
    CKVXdatenProvider::get().getListe(namen, liste, 0, nullptr, 1);
    // Every one of them, whatever its name holds: the place editors of an
    // earlier version took names with the library marker, and such an entry
    // is protected in every other window, so only this dialog removes it.
    for (const auto& name : namen.items()) {
        // Shown as every list of names shows it; deleted by the name itself.
        auto* eintrag = new QTreeWidgetItem(gruppe, QStringList(ui::shownName(ui::qtext(name))));
        eintrag->setData(0, kListeRolle, static_cast<int>(liste));
        eintrag->setData(0, ui::kNameRole, ui::qtext(name));
    }
    gruppe->sortChildren(0, Qt::AscendingOrder);
}

void CDelKompDlg::OnSelChangedKompTree()
{
    const QTreeWidgetItem* item = m_tree ? m_tree->currentItem() : nullptr;
    const bool eintrag = item && item->parent() && item->parent()->parent();
    control(vorlage166::Loeschen)->setEnabled(eintrag);
}

void CDelKompDlg::OnEintragLoeschen()
{
    try {
        QTreeWidgetItem* item = m_tree ? m_tree->currentItem() : nullptr;
        if (!item || ListeVon(item) < 0 || !item->parent())
            return;
        const auto liste = static_cast<TOrbentaListID>(ListeVon(item));
        const CKVXString name = ui::ktext(item->data(0, ui::kNameRole).toString());
        const CKVXString gruppe = ui::ktext(item->parent()->text(0));
        CKVXString frage;
        frage.Format(3339u, gruppe, ui::ktext(item->text(0)));
        if (ZeigeMeldung(frage, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                         window()) != platform::msg::AnswerYes)
            return;
        if (!loesche || !loesche(liste, name))
            return;
        delete item;
        OnSelChangedKompTree();
    } catch (const platform::UserException&) {
        // Shown where it arose.
    }
}
