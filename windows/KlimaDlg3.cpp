// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/KlimaDlg3.h"

#include "core/Fehler.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXKonstanten.h"
#include "ui_ids/vorlage_2421.h"
#include "windows/KlimaLaender.h"
#include "windows/OrtsNamen.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <exception>
#include <string>
#include <vector>

namespace {
constexpr int kIdLand = vorlage2421::id1725;
constexpr int kIdPLZ = vorlage2421::id3119;
constexpr int kIdOrte = vorlage2421::id3118;
// Five digits and the dash.
constexpr int kPLZZeichen = 6;
} // namespace

CKlimaDlg3::CKlimaDlg3(unsigned short modus, QWidget* parent) : Dialog(2421, parent), m_wModus(modus)
{
    setHelpTopic(u"dlgklima3");
}

bool CKlimaDlg3::SetOrt(const CKVXString& ort)
{
    m_strOrt = ort;
    return true;
}

void CKlimaDlg3::doDataExchange(ui::DataExchange& dx)
{
    dx.text(kIdPLZ, m_strPLZ);
    dx.maxChars(kIdPLZ, m_strPLZ, kPLZZeichen);
    if (!m_lbOrte)
        return;
    if (dx.saving()) {
        const QListWidgetItem* item = m_lbOrte->currentItem();
        m_strOrt = item && item->isSelected() ? KlimaText(item->text()) : CKVXString();
    } else {
        const QList<QListWidgetItem*> treffer = m_lbOrte->findItems(KlimaText(m_strOrt), Qt::MatchExactly);
        m_lbOrte->setCurrentItem(treffer.isEmpty() ? nullptr : treffer.first());
        if (treffer.isEmpty())
            m_lbOrte->clearSelection();
    }
}

bool CKlimaDlg3::onInitDialog()
{
    m_cbLand = control<QComboBox>(kIdLand);
    m_edtPLZ = control<QLineEdit>(kIdPLZ);
    m_lbOrte = control<QListWidget>(kIdOrte);
    widget()->setWindowTitle(KlimaText(CKVXString(6324, nullptr)));
    setControlTexts({{vorlage2421::id3115, 6325}, {vorlage2421::id3116, 6326}, {vorlage2421::id3117, 6327}});
    setStandardButtonTexts();
    if (m_edtPLZ) {
        // Up to five digits, with the dash after the second as Polish
        // postcodes are written (32-020) or without it.
        m_edtPLZ->setMaxLength(kPLZZeichen);
        m_edtPLZ->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,5}|[0-9]{2}-[0-9]{0,3}")), m_edtPLZ));
    }
    // The list keeps the order it is filled in: a Polish one, not Qt's own
    // order of the characters' codes.
    if (m_lbOrte)
        m_lbOrte->setSortingEnabled(false);
    try {
        if (m_wModus != 1)
            ThrowFehler(3162, u"CKlimaDlg3::OnInitDialog");
        m_bFuellt = true;
        if (m_cbLand)
            FuelleLaenderListe(*m_cbLand, LandVonOrt(m_strOrt));
        m_bFuellt = false;
        LandGeaendert();
    } catch (const std::exception&) {
        // The dialog opens with what was filled.
        m_bFuellt = false;
    }
    Dialog::onInitDialog();
    UpdateOK();
    if (m_bVerbunden)
        return true;
    m_bVerbunden = true;
    if (m_cbLand)
        connect(m_cbLand, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeLand(); });
    if (m_edtPLZ)
        connect(m_edtPLZ, &QLineEdit::textChanged, this, [this] { OnChangePLZ(); });
    if (m_lbOrte) {
        connect(m_lbOrte, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeOrt(); });
        connect(m_lbOrte, &QListWidget::itemDoubleClicked, this, [this] { onOk(); });
    }
    return true;
}

void CKlimaDlg3::fillOrteListe(std::uint32_t land, const CKVXString& plz)
{
    if (m_wModus != 1)
        ThrowFehler(3162, u"CKlimaDlg3::fillOrteListe");
    CKVXStringArray orte;
    CKVXdatenProvider::get().getListe(orte, lidKlimaorte, CKVXdatenProvider::get().getLandKuerzel(land), plz,
                                      1, nullptr, 1);
    m_bFuellt = true;
    if (m_lbOrte) {
        std::vector<std::u16string> sortiert = orte.items();
        SortiereOrtsNamen(sortiert);
        m_lbOrte->clear();
        for (const auto& ort : sortiert)
            m_lbOrte->addItem(QString::fromStdU16String(ort));
    }
    m_bFuellt = false;
    if (!orte.IsEmpty() && !NameEnthalten(orte, m_strOrt))
        m_strOrt = orte.GetAt(0);
}

void CKlimaDlg3::LandGeaendert()
{
    if (!m_cbLand || m_cbLand->currentIndex() < 0)
        return;
    m_strPLZ = CKVXString();
    fillOrteListe(GewaehltesLand(*m_cbLand), m_strPLZ);
    UpdateOK();
}

void CKlimaDlg3::UpdateOK()
{
    if (auto* ok = control<QPushButton>(ui::kIdOk))
        ok->setEnabled(!m_strOrt.m_str.empty());
}

void CKlimaDlg3::OnSelchangeLand()
{
    if (m_bFuellt)
        return;
    m_strOrt = CKVXString();
    try {
        LandGeaendert();
    } catch (const std::exception&) {
        // Shown where it arose; the list keeps what was filled.
    }
    m_bFuellt = true;
    updateData(false);
    m_bFuellt = false;
    UpdateOK();
}

void CKlimaDlg3::OnChangePLZ()
{
    if (m_bFuellt || !m_edtPLZ || !m_cbLand)
        return;
    m_strPLZ = KlimaText(m_edtPLZ->text());
    m_strOrt = CKVXString();
    try {
        fillOrteListe(GewaehltesLand(*m_cbLand), m_strPLZ);
    } catch (const std::exception&) {
        // Shown where it arose; the list keeps what was filled.
    }
    m_bFuellt = true;
    if (m_lbOrte) {
        const QList<QListWidgetItem*> treffer = m_lbOrte->findItems(KlimaText(m_strOrt), Qt::MatchExactly);
        m_lbOrte->setCurrentItem(treffer.isEmpty() ? nullptr : treffer.first());
    }
    m_bFuellt = false;
    UpdateOK();
}

void CKlimaDlg3::OnSelchangeOrt()
{
    if (m_bFuellt || !m_lbOrte)
        return;
    const QListWidgetItem* item = m_lbOrte->currentItem();
    m_strOrt = item && item->isSelected() ? KlimaText(item->text()) : CKVXString();
    UpdateOK();
}

std::optional<CKVXString> WaehleKlimaort(const CKVXString& vorgabe, QWidget* parent)
{
    CKlimaDlg3 dialog(1, parent);
    dialog.SetOrt(vorgabe);
    if (dialog.exec() != ui::kEndOk)
        return std::nullopt;
    return dialog.m_strOrt;
}
