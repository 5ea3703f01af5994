// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/BodenartDlgEdit.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/GlobMeldung.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_5014.h"
#include "windows/NameDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <exception>
#include <optional>

namespace {
namespace ids = vorlage5014;

// The ranges of the three values, those of the soil values' display, and
// the decimals their fields show: density 500 to 5000 kg/m3, whole; the
// conductivity and the specific heat up to 10 with two decimals, from the
// smallest positive value two decimals show (a smaller one would come back as
// "0.00", which the check above refuses). A value with more decimals than its
// field shows is refused: the field would show it other than it is stored.
struct Bereich
{
    // nachkommastellen serves twice: dx.range refuses more decimals than it allows, and LadeWerte
    // formats each field with it, so a stored conductivity of 2.1 shows as "2.10".
    double minimum;
    double maximum;
    int nachkommastellen;
};
constexpr Bereich kDichteBereich{500.0, 5000.0, 0};
constexpr Bereich kSpezWaermeBereich{0.01, 10.0, 2};
constexpr Bereich kWaermeleitzahlBereich{0.01, 10.0, 2};

// Text ids for the question asked before storing in SpeichereWerte and for the refusal of a value
// of 0 or less in doDataExchange.
constexpr unsigned int kTextFrageSpeichern = 3428;
constexpr unsigned int kTextNichtPositiv = 7825;
} // namespace

CBodenartDlgEdit::CBodenartDlgEdit(const CKVXString& bodenart, QWidget* parent)
    : Dialog(kVorlage, parent), m_strName(bodenart)
{
    setHelpTopic(kHilfe);
}

void CBodenartDlgEdit::doDataExchange(ui::DataExchange& dx)
{
    // The controls are filled by LadeWerte with the decimals each value
    // takes; the exchange only reads them back.
    if (!dx.saving())
        return;
    // A soil property of 0 or less divides by zero in the source models.
    const QString nichtPositiv = ui::qtext(CKVXString(kTextNichtPositiv, nullptr));
    // Refuses 0, negatives and NaN alike, since !(wert > 0) is true for all three, then checks
    // range and decimals; a density of 0 thus fails both the positive check and its range of 500
    // to 5000.
    const auto lese = [&](int id, float& wert, const Bereich& bereich) {
        dx.number(id, wert);
        if (!(wert > 0.0f))
            dx.fail(id, nichtPositiv);
        dx.range(id, wert, bereich.minimum, bereich.maximum, bereich.nachkommastellen);
    };
    lese(ids::Dichte, m_fDichte, kDichteBereich);
    lese(ids::SpezWaerme, m_fSpezWaerme, kSpezWaermeBereich);
    lese(ids::Waermeleitzahl, m_fWaermeleitzahl, kWaermeleitzahlBereich);
}

// Takes the controls, fills and selects the list with m_bLaden set, loads the values, and only
// then connects the signals, so neither the filling nor the loading counts as a change by the
// user.
bool CBodenartDlgEdit::onInitDialog()
{
    m_cbBodenart = control(ids::Bodenart);
    m_edtDichte = control(ids::Dichte);
    m_edtSpezWaerme = control(ids::SpezWaerme);
    m_edtWaermeleitzahl = control(ids::Waermeleitzahl);

    widget()->setWindowTitle(ui::qtext(CKVXString(4572u, nullptr)));
    setControlTexts({{ids::Neu, 4573},
                     {ids::NichtAenderbar, 4574},
                     {ids::WaermeleitzahlLabel, 4575},
                     {ids::SpezWaermeLabel, 4576},
                     {ids::DichteLabel, 4577}});
    setStandardButtonTexts();

    m_bLaden = true;
    try {
        CKVXStringArray namen;
        // NeuerBoden reads the same list with a different last argument for its duplicate check.
        CKVXdatenProvider::get().getListe(namen, lidBodenArten, 1, nullptr, 1);
        QStringList liste;
        for (const auto& name : namen.items())
            liste << ui::qtext(name);
        ui::sortByShownName(liste);
        if (m_cbBodenart) {
            m_cbBodenart->clear();
            ui::addNames(*m_cbBodenart, liste);
        }
        // With an empty list the name stays empty, and UpdateFelder then makes the fields
        // read-only and disables OK.
        if (m_strName.m_str.empty()) {
            if (!liste.isEmpty())
                m_strName = ui::ktext(liste.front());
        } else if (m_cbBodenart &&
                   ui::findName(*m_cbBodenart, ui::qtext(m_strName), Qt::CaseInsensitive) < 0) {
            // A preset name that the list lacks, compared without case, is added in its sorted
            // place; if it still cannot be found, the throw lands in the catch below and the
            // dialog opens with what it has.
            ui::insertNameSorted(*m_cbBodenart, ui::qtext(m_strName));
            if (ui::findName(*m_cbBodenart, ui::qtext(m_strName), Qt::CaseInsensitive) < 0)
                ThrowFehler(3282, u"CBodenartDlgEdit::OnInitDialog");
        }
        WaehleInListe();
    } catch (const std::exception&) {
        // The dialog opens with what was filled.
    }
    m_bLaden = false;
    LadeWerte();

    connectOnce([this] {
        connect(m_cbBodenart, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeBodenart(); });
        for (QLineEdit* feld : {m_edtDichte, m_edtSpezWaerme, m_edtWaermeleitzahl})
            connect(feld, &QLineEdit::textChanged, this, [this] { OnAenderung(); });
        connect(control(ids::Neu), &QAbstractButton::clicked, this, [this] { NeuerBoden(); });
    });
    return true;
}

// Sets m_bLaden around the selection so OnSelchangeBodenart ignores it, and restores the old value
// rather than clearing it, because NeuerBoden calls this while it holds the flag; a name missing
// from the box gives index -1, which selects nothing.
void CBodenartDlgEdit::WaehleInListe()
{
    if (!m_cbBodenart)
        return;
    const bool alt = m_bLaden;
    m_bLaden = true;
    m_cbBodenart->setCurrentIndex(ui::findName(*m_cbBodenart, ui::qtext(m_strName), Qt::CaseInsensitive));
    m_bLaden = alt;
}

// Resets the new flag and the values, then reads all three; one failing read leaves gelesen false
// and all three fields empty, even those read before it. m_bModified is cleared only after the
// fields are filled.
void CBodenartDlgEdit::LadeWerte()
{
    m_bNeu = false;
    m_fDichte = m_fSpezWaerme = m_fWaermeleitzahl = 0.0f;
    bool gelesen = false;
    if (!m_strName.m_str.empty()) {
        try {
            CKVXdatenProvider2& daten = CKVXdatenProvider2::get();
            m_fDichte = daten.GetBodenDaten(idDichte, m_strName);
            m_fSpezWaerme = daten.GetBodenDaten(idSpezWaerme, m_strName);
            m_fWaermeleitzahl = daten.GetBodenDaten(idWaermeleitzahl, m_strName);
            gelesen = true;
        } catch (const std::exception&) {
            // Reported by the facade; a value it could not read stays empty.
        }
    }
    const bool alt = m_bLaden;
    m_bLaden = true;
    const auto zeige = [gelesen](QLineEdit* feld, float wert, int stellen) {
        if (feld)
            feld->setText(gelesen ? QString::number(static_cast<double>(wert), 'f', stellen) : QString());
    };
    zeige(m_edtDichte, m_fDichte, kDichteBereich.nachkommastellen);
    zeige(m_edtSpezWaerme, m_fSpezWaerme, kSpezWaermeBereich.nachkommastellen);
    zeige(m_edtWaermeleitzahl, m_fWaermeleitzahl, kWaermeleitzahlBereich.nachkommastellen);
    m_bLaden = alt;
    m_bModified = false;
    UpdateFelder();
}

void CBodenartDlgEdit::UpdateFelder()
{
    // Fields are read-only with no name or with a library name; OK is disabled only when there is
    // no name, so a library type can still be closed with OK.
    const bool geschuetzt = m_strName.m_str.empty() || IGlobal::IstBiboName(m_strName) != 0;
    for (QLineEdit* feld : {m_edtDichte, m_edtSpezWaerme, m_edtWaermeleitzahl})
        if (feld)
            feld->setReadOnly(geschuetzt);
    control(ids::NichtAenderbar)->setVisible(geschuetzt);
    control<QPushButton>(ui::kIdOk)->setEnabled(!m_strName.m_str.empty());
}

bool CBodenartDlgEdit::SpeichereWerte(bool mitFrage)
{
    if (!m_bModified || m_strName.m_str.empty())
        return true;
    // On No the changes are dropped; a new type, never stored, also loses its entry in the box,
    // removed under m_bLaden so the removal is not taken as a choice.
    if (mitFrage) {
        CKVXString frage;
        frage.Format(kTextFrageSpeichern, m_strName);
        if (MsgBoxCaptionID(frage, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                            window()) != platform::msg::AnswerYes) {
            if (m_bNeu && m_cbBodenart) {
                const bool alt = m_bLaden;
                m_bLaden = true;
                const int stelle = ui::findName(*m_cbBodenart, ui::qtext(m_strName), Qt::CaseInsensitive);
                if (stelle >= 0)
                    m_cbBodenart->removeItem(stelle);
                m_bLaden = alt;
            }
            m_bModified = false;
            m_bNeu = false;
            return true;
        }
    }
    // updateData(true) runs doDataExchange in saving mode; a refused value returns false, and the
    // changes stay in the dialog.
    if (!updateData(true))
        return false;
    try {
        // A new type is first added to the user database by name; if that fails, none of its
        // values are saved.
        if (m_bNeu) {
            CKVXString name = m_strName;
            if (!AddNeuesObjekt(kaBodenart, name))
                return false;
        }
        MeldeDatenGeaendert();
        CKVXdatenProvider2::get().SaveBodenDaten(m_strName, m_fWaermeleitzahl, m_fSpezWaerme, m_fDichte);
    } catch (const std::exception&) {
        // Reported by the facade; the values stay in the dialog.
        return false;
    }
    // The flags are cleared before the callback, so a callback that reaches back into the dialog
    // finds nothing left to store; the callback is called for new types only.
    const bool neu = m_bNeu;
    m_bModified = false;
    m_bNeu = false;
    if (neu && bodenartGeaendert)
        bodenartGeaendert(m_strName);
    return true;
}

// Stores or drops pending changes first, then asks for a name, trims spaces and tabs at both ends
// ("  Lehm\t" becomes "Lehm"), and gives up on an empty name or one already in use.
void CBodenartDlgEdit::NeuerBoden()
{
    try {
        if (!SpeichereWerte(true))
            return;
        const std::optional<CKVXString> eingabe = FrageKomponentenNamen(kaBodenart, 3146u, window());
        if (!eingabe)
            return;
        CKVXString name = *eingabe;
        while (!name.m_str.empty() && (name.m_str.back() == u' ' || name.m_str.back() == u'\t'))
            name.m_str.pop_back();
        while (!name.m_str.empty() && (name.m_str.front() == u' ' || name.m_str.front() == u'\t'))
            name.m_str.erase(0, 1);
        if (name.m_str.empty())
            return;
        CKVXStringArray alle;
        CKVXdatenProvider::get().getListe(alle, lidBodenArten, 1, nullptr, 0);
        if (NameEnthalten(alle, name)) {
            CKVXString text;
            text.Format(3277u, name);
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, window());
            return;
        }
        m_strName = name;
        // m_bLaden stays set through the insert, the selection and the clearing, so none of them
        // counts as a change; m_bModified is then set by hand so the new type is asked about or
        // stored later.
        m_bLaden = true;
        if (m_cbBodenart) {
            ui::insertNameSorted(*m_cbBodenart, ui::qtext(name));
            WaehleInListe();
            if (m_cbBodenart->currentIndex() < 0)
                ThrowFehler(3282, u"CBodenartDlgEdit::NeuerBoden");
        }
        // A new type starts empty: nothing of the type shown before.
        for (QLineEdit* feld : {m_edtDichte, m_edtSpezWaerme, m_edtWaermeleitzahl})
            if (feld)
                feld->clear();
        m_fDichte = m_fSpezWaerme = m_fWaermeleitzahl = 0.0f;
        m_bLaden = false;
        m_bNeu = true;
        m_bModified = true;
        UpdateFelder();
        if (m_edtWaermeleitzahl)
            m_edtWaermeleitzahl->setFocus();
    } catch (const std::exception&) {
        // The flag may still be set from above when the throw came, so it is cleared here.
        m_bLaden = false;
        ZeigeFehler(3114, u"CBodenartDlgEdit::NeuerBoden");
    }
}

void CBodenartDlgEdit::OnSelchangeBodenart()
{
    if (m_bLaden || !m_cbBodenart)
        return;
    // The chosen name is read before SpeichereWerte, which may remove a new type's entry and shift
    // the indices.
    const CKVXString neu = ui::ktext(ui::currentName(*m_cbBodenart));
    if (!SpeichereWerte(true)) {
        // Storing failed: the selection goes back to the type still shown, whose changes stay in
        // the dialog.
        WaehleInListe();
        return;
    }
    m_strName = neu;
    // Selected again by name, because removing a dropped new type may have moved it.
    WaehleInListe();
    LadeWerte();
}

void CBodenartDlgEdit::OnAenderung()
{
    if (!m_bLaden)
        m_bModified = true;
}

void CBodenartDlgEdit::onOk()
{
    if (SpeichereWerte(false))
        endDialog(ui::kEndOk);
}

void ZeigeBodenartEditor(const CKVXString& bodenart, QWidget* parent,
                         std::function<void(const CKVXString& name)> bodenartGeaendert)
{
    CBodenartDlgEdit dialog(bodenart, parent);
    // The callback is set before exec, so SpeichereWerte can call it for each new type stored
    // while the dialog is open.
    dialog.bodenartGeaendert = std::move(bodenartGeaendert);
    dialog.exec();
}
