// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/KlimaDlg2.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "shared/store/ListIDs.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_5016.h"
#include "windows/KlimaLaender.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <exception>

namespace {
constexpr unsigned int kTextTitel = 3214;
} // namespace

CKlimaDlg2::CKlimaDlg2(unsigned short modus, QWidget* parent) : Dialog(kVorlage, parent), m_wModus(modus)
{
    setHelpTopic(kHilfe);
}

bool CKlimaDlg2::SetOrt(const CKVXString& ort)
{
    m_strOrt = ort;
    return true;
}

void CKlimaDlg2::doDataExchange(ui::DataExchange& dx)
{
    if (!m_Filter)
        return;
    if (dx.saving())
        m_strOrt = m_Filter->GewaehlterOrt();
    else
        ZeigeOrt();
}

// Selects the place name in the list; nothing when the list lacks it.
void CKlimaDlg2::ZeigeOrt()
{
    if (m_Filter)
        m_Filter->WaehleOrt(m_strOrt);
}

bool CKlimaDlg2::onInitDialog()
{
    QComboBox* land = control(vorlage5016::Land);
    QComboBox* plz = control(vorlage5016::PLZ);
    QComboBox* orte = control(vorlage5016::Orte);
    m_Filter = std::make_unique<COrtsFilter>(lidKlimaorte, land, plz, orte);
    widget()->setWindowTitle(ui::qtext(CKVXString(kTextTitel, nullptr)));
    setControlTexts(
        {{vorlage5016::LandLabel, 4396}, {vorlage5016::PLZLabel, 4446}, {vorlage5016::OrteLabel, 4447}});
    setStandardButtonTexts();
    // The template brings the ten digits; the filter writes them again with
    // the entry for all postcodes after them.
    m_Filter->FuellePLZ();
    try {
        if (m_wModus != 1)
            ThrowFehler(3162, u"CKlimaDlg2::OnInitDialog");
        m_bFuellt = true;
        m_Filter->FuelleLaender(LandVonOrt(m_strOrt));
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
    connectOnce([this, land, plz, orte] {
        connect(land, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeLand(); });
        connect(plz, &QComboBox::currentIndexChanged, this, [this] { OnSelchangePLZ(); });
        connect(orte, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeOrt(); });
    });
    return true;
}

void CKlimaDlg2::fillOrteListe(std::uint32_t land, int plzIndex)
{
    if (m_wModus != 1)
        ThrowFehler(3162, u"CKlimaDlg2::fillOrteListe");
    const CKVXStringArray orte = m_Filter->Orte(land, plzIndex);
    m_bFuellt = true;
    m_Filter->FuelleOrte(orte);
    m_bFuellt = false;
    // A chosen place that the list does not hold could not be selected, and
    // OK would hand back an empty name: the first place is taken then too.
    if (!orte.IsEmpty() && (!IstOrtGewaehlt(m_strOrt) || !NameEnthalten(orte, m_strOrt)))
        m_strOrt = orte.GetAt(0);
}

void CKlimaDlg2::LandGeaendert()
{
    if (!m_Filter || !m_Filter->HatLand())
        return;
    m_Filter->WaehlePLZIndex(COrtsFilter::kPLZAlle);
    fillOrteListe(m_Filter->Land(), COrtsFilter::kPLZAlle);
    UpdateOK();
}

void CKlimaDlg2::UpdateOK()
{
    // A name the list does not hold (a preset place of a country without
    // places) cannot be chosen: OK would read an empty selection.
    const bool imListe = !m_Filter || m_Filter->Enthaelt(m_strOrt);
    control<QPushButton>(ui::kIdOk)->setEnabled(!m_strOrt.m_str.empty() && imListe);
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
    if (m_bFuellt || !m_Filter)
        return;
    m_strOrt = CKVXString();
    try {
        fillOrteListe(m_Filter->Land(), m_Filter->PLZIndex());
    } catch (const std::exception&) {
        // Shown where it arose; the list keeps what was filled.
    }
    ZeigeOrt();
    UpdateOK();
}

void CKlimaDlg2::OnSelchangeOrt()
{
    if (m_bFuellt || !m_Filter)
        return;
    m_strOrt = m_Filter->GewaehlterOrt();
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
