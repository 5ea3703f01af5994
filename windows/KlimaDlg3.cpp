// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/KlimaDlg3.h"

#include "core/Fehler.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXKonstanten.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_2421.h"
#include "windows/KlimaLaender.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace {
// Five digits and the dash.
constexpr int kPLZZeichen = 6;
} // namespace

// The mode is only stored here. Filling the lists checks it and refuses any mode but 1.
CKlimaDlg3::CKlimaDlg3(unsigned short modus, QWidget* parent) : Dialog(kVorlage, parent), m_wModus(modus)
{
    setHelpTopic(kHilfe);
}

bool CKlimaDlg3::SetOrt(const CKVXString& ort)
{
    m_strOrt = ort;
    return true;
}

void CKlimaDlg3::doDataExchange(ui::DataExchange& dx)
{
    // The postcode field is limited to six characters.
    dx.text(vorlage2421::PLZ, m_strPLZ);
    dx.maxChars(vorlage2421::PLZ, m_strPLZ, kPLZZeichen);
    // Before onInitDialog creates the filter, the exchange only moves the postcode.
    if (!m_Filter)
        return;
    // Saving reads the selected place into m_strOrt. Loading selects m_strOrt in the place list.
    if (dx.saving())
        m_strOrt = m_Filter->GewaehlterOrt();
    else
        m_Filter->WaehleOrt(m_strOrt);
}

bool CKlimaDlg3::onInitDialog()
{
    auto* land = control(vorlage2421::Land);
    auto* plz = control(vorlage2421::PLZ);
    auto* orte = control(vorlage2421::Orte);
    // The filter works on the three controls. Every handler and the exchange check that it exists.
    m_Filter = std::make_unique<COrtsFilter>(lidKlimaorte, land, plz, orte);
    widget()->setWindowTitle(ui::qtext(CKVXString(6324, nullptr)));
    setControlTexts(
        {{vorlage2421::LandLabel, 6325}, {vorlage2421::PLZLabel, 6326}, {vorlage2421::OrteLabel, 6327}});
    setStandardButtonTexts();
    m_Filter->BegrenzePLZEingabe();
    try {
        // A mode other than 1 raises 3162. The catch below then opens the dialog with whatever was
        // filled.
        if (m_wModus != 1)
            ThrowFehler(3162, u"CKlimaDlg3::OnInitDialog");
        // While m_bFuellt is set, the change handlers return at once, so filling the country list
        // cannot clear the preset place.
        m_bFuellt = true;
        m_Filter->FuelleLaender(LandVonOrt(m_strOrt));
        m_bFuellt = false;
        // Fills the place list for the preset place's country and clears the postcode.
        LandGeaendert();
    } catch (const std::exception&) {
        // The dialog opens with what was filled.
        m_bFuellt = false;
    }
    Dialog::onInitDialog();
    UpdateOK();
    // The handlers are connected only after the lists are filled. A double click on a place acts
    // as OK.
    connectOnce([this, land, plz, orte] {
        connect(land, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeLand(); });
        connect(plz, &QLineEdit::textChanged, this, [this] { OnChangePLZ(); });
        connect(orte, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeOrt(); });
        connect(orte, &QListWidget::itemDoubleClicked, this, [this] { onOk(); });
    });
    return true;
}

void CKlimaDlg3::fillOrteListe(std::uint32_t land, const CKVXString& plz)
{
    if (m_wModus != 1)
        ThrowFehler(3162, u"CKlimaDlg3::fillOrteListe");
    const CKVXStringArray orte = m_Filter->Orte(land, plz);
    m_bFuellt = true;
    m_Filter->FuelleOrte(orte);
    m_bFuellt = false;
    // An empty list leaves m_strOrt as it was. Otherwise a place missing from the new list is
    // replaced by the list's first entry.
    if (!orte.IsEmpty() && !NameEnthalten(orte, m_strOrt))
        m_strOrt = orte.GetAt(0);
}

void CKlimaDlg3::LandGeaendert()
{
    // Nothing changes until the filter exists and has a country.
    if (!m_Filter || !m_Filter->HatLand())
        return;
    m_strPLZ = CKVXString();
    fillOrteListe(m_Filter->Land(), m_strPLZ);
    UpdateOK();
}

void CKlimaDlg3::UpdateOK()
{
    // OK stays disabled while no place is held.
    control<QPushButton>(ui::kIdOk)->setEnabled(!m_strOrt.m_str.empty());
}

void CKlimaDlg3::OnSelchangeLand()
{
    if (m_bFuellt)
        return;
    // The place is cleared first, so a country whose list stays empty leaves OK disabled.
    m_strOrt = CKVXString();
    try {
        LandGeaendert();
    } catch (const std::exception&) {
        // Shown where it arose; the list keeps what was filled.
    }
    // Writing the postcode and place back into the controls would fire their change signals, so
    // the flag makes those handlers return.
    m_bFuellt = true;
    updateData(false);
    m_bFuellt = false;
    UpdateOK();
}

void CKlimaDlg3::OnChangePLZ()
{
    if (m_bFuellt || !m_Filter)
        return;
    // The typed postcode narrows the list of the selected country, and the place is chosen anew
    // from that list.
    m_strPLZ = m_Filter->PLZText();
    m_strOrt = CKVXString();
    try {
        fillOrteListe(m_Filter->Land(), m_strPLZ);
    } catch (const std::exception&) {
        // Shown where it arose; the list keeps what was filled.
    }
    m_bFuellt = true;
    // Selects the place fillOrteListe kept or took. The flag stops OnSelchangeOrt from reading it
    // straight back.
    m_Filter->WaehleOrt(m_strOrt);
    m_bFuellt = false;
    UpdateOK();
}

void CKlimaDlg3::OnSelchangeOrt()
{
    if (m_bFuellt || !m_Filter)
        return;
    // A selection made by the user replaces the held place directly.
    m_strOrt = m_Filter->GewaehlterOrt();
    UpdateOK();
}

std::optional<CKVXString> WaehleKlimaort(const CKVXString& vorgabe, QWidget* parent)
{
    CKlimaDlg3 dialog(1, parent);
    dialog.SetOrt(vorgabe);
    if (dialog.exec() != ui::kEndOk)
        return std::nullopt;
    // The result is read from the public member after exec returns OK.
    return dialog.m_strOrt;
}
