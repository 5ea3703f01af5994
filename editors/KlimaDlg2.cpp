// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/KlimaDlg2.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/ListIDs.h"
#include "ui_ids/vorlage_5016.h"
#include "windows/KlimaLaender.h"
#include "windows/OrtsNamen.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <exception>

namespace {
constexpr int kIdOrte = vorlage5016::id1019;
constexpr int kIdLand = vorlage5016::id1725;
constexpr int kIdPLZ = vorlage5016::id1727;
// The postcode list's entry for all postcodes, after the ten digits.
constexpr int kPLZAlle = 10;
constexpr unsigned int kTextTitel = 3214;
constexpr unsigned int kTextAlle = 4564;
} // namespace

CKlimaDlg2::CKlimaDlg2(unsigned short modus, QWidget* parent) : Dialog(5016, parent), m_wModus(modus)
{
    setHelpTopic(u"dlgklima2");
}

bool CKlimaDlg2::SetOrt(const CKVXString& ort)
{
    m_strOrt = ort;
    return true;
}

void CKlimaDlg2::doDataExchange(ui::DataExchange& dx)
{
    if (!m_cbOrte)
        return;
    if (dx.saving())
        m_strOrt = m_cbOrte->currentIndex() >= 0 ? KlimaText(m_cbOrte->currentText()) : CKVXString();
    else
        ZeigeOrt();
}

// Selects the place name in the list; nothing when the list lacks it.
void CKlimaDlg2::ZeigeOrt()
{
    if (!m_cbOrte)
        return;
    const QSignalBlocker block(m_cbOrte);
    m_cbOrte->setCurrentIndex(m_cbOrte->findText(KlimaText(m_strOrt), Qt::MatchExactly));
}

bool CKlimaDlg2::onInitDialog()
{
    m_cbLand = control<QComboBox>(kIdLand);
    m_cbPLZ = control<QComboBox>(kIdPLZ);
    m_cbOrte = control<QComboBox>(kIdOrte);
    widget()->setWindowTitle(KlimaText(CKVXString(kTextTitel, nullptr)));
    setControlTexts({{vorlage5016::id2205, 4396}, {vorlage5016::id2206, 4446}, {vorlage5016::id2204, 4447}});
    setStandardButtonTexts();
    if (m_cbPLZ && m_cbPLZ->count() == kPLZAlle) {
        // The template brings the ten digits; "all" is the eleventh entry.
        const QSignalBlocker block(m_cbPLZ);
        m_cbPLZ->addItem(KlimaText(CKVXString(kTextAlle, nullptr)));
    }
    try {
        if (m_wModus != 1)
            ThrowFehler(3162, u"CKlimaDlg2::OnInitDialog");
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
    // The text table's captions are longer than the template's: the dialog
    // grows to show them whole.
    widget()->setMinimumSize(widget()->minimumSize().expandedTo(widget()->minimumSizeHint()));
    if (m_bVerbunden)
        return true;
    m_bVerbunden = true;
    if (m_cbLand)
        connect(m_cbLand, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeLand(); });
    if (m_cbPLZ)
        connect(m_cbPLZ, &QComboBox::currentIndexChanged, this, [this] { OnSelchangePLZ(); });
    if (m_cbOrte)
        connect(m_cbOrte, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeOrt(); });
    return true;
}

void CKlimaDlg2::fillOrteListe(std::uint32_t land, int plzIndex)
{
    if (m_wModus != 1)
        ThrowFehler(3162, u"CKlimaDlg2::fillOrteListe");
    CKVXStringArray orte;
    CKVXdatenProvider::get().getListe(orte, lidKlimaorte, CKVXdatenProvider::get().getLandKuerzel(land),
                                      plzIndex, 1, nullptr, 1);
    m_bFuellt = true;
    FuelleOrtsListe(m_cbOrte, orte);
    m_bFuellt = false;
    // A chosen place that the list does not hold could not be selected, and
    // OK would hand back an empty name: the first place is taken then too.
    if (!orte.IsEmpty() && (!IstOrtGewaehlt(m_strOrt) || !NameEnthalten(orte, m_strOrt)))
        m_strOrt = orte.GetAt(0);
}

void CKlimaDlg2::LandGeaendert()
{
    if (!m_cbLand || m_cbLand->currentIndex() < 0)
        return;
    if (m_cbPLZ) {
        const QSignalBlocker block(m_cbPLZ);
        m_cbPLZ->setCurrentIndex(kPLZAlle);
    }
    fillOrteListe(GewaehltesLand(*m_cbLand), kPLZAlle);
    UpdateOK();
}

void CKlimaDlg2::UpdateOK()
{
    // A name the list does not hold (a preset place of a country without
    // places) cannot be chosen: OK would read an empty selection.
    const bool imListe = !m_cbOrte || m_cbOrte->findText(KlimaText(m_strOrt), Qt::MatchExactly) >= 0;
    if (auto* ok = control<QPushButton>(ui::kIdOk))
        ok->setEnabled(!m_strOrt.m_str.empty() && imListe);
}

void CKlimaDlg2::OnSelchangeLand()
{
    if (m_bFuellt)
        return;
    m_strOrt = CKVXString();
    try {
        LandGeaendert();
    } catch (const std::exception&) {
        // Shown where it arose; the list keeps what was filled.
    }
    ZeigeOrt();
    UpdateOK();
}

void CKlimaDlg2::OnSelchangePLZ()
{
    if (m_bFuellt || !m_cbLand || !m_cbPLZ)
        return;
    m_strOrt = CKVXString();
    try {
        fillOrteListe(GewaehltesLand(*m_cbLand), m_cbPLZ->currentIndex());
    } catch (const std::exception&) {
        // Shown where it arose; the list keeps what was filled.
    }
    ZeigeOrt();
    UpdateOK();
}

void CKlimaDlg2::OnSelchangeOrt()
{
    if (m_bFuellt || !m_cbOrte)
        return;
    m_strOrt = m_cbOrte->currentIndex() >= 0 ? KlimaText(m_cbOrte->currentText()) : CKVXString();
    UpdateOK();
}

std::optional<CKVXString> WaehleKlimaortNachPLZStelle(const CKVXString& vorgabe, QWidget* parent)
{
    CKlimaDlg2 dialog(1, parent);
    dialog.SetOrt(vorgabe);
    if (dialog.exec() != ui::kEndOk)
        return std::nullopt;
    return dialog.m_strOrt;
}
