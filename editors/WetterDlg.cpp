// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/WetterDlg.h"

#include "core/GlobaleTexte.h"
#include "model/KVXdatenProvider2.h"
#include "model/OrtWerteStellen.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_162.h"
#include "windows/KlimaLaender.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <initializer_list>

namespace {
namespace ids = vorlage162;
// Implements the weather-place editor: 63 class values are held in m_fTage, and one at a time is
// edited through a class combo and a days edit bound to m_fTag. Typed days stay pending, with
// m_bTagOffen set, until UebernimmTage copies them into m_fTage at index m_nKlasse. That happens
// when the edit is finished, when the class changes and before the base stores. The filter set up
// in onInitDialog reloads through FillWetterTage, which reads all 63 values and shows the first
// class. m_bLaden guards each programmatic change to the controls so it marks nothing modified.
constexpr int kKlassen = 63;
constexpr unsigned int kTextFrageSpeichern = 3301;

// The values follow the order of SOrtArt's fields, and 3117 fills fehlerNeuerOrt.
constexpr COrtEditorDlg::SOrtArt kOrtArt{kaWetterort,
                                         lidWetterorte,
                                         idWetterortAnzeige,
                                         kTextFrageSpeichern,
                                         u"WetterDlg::SaveDlgWetterTage",
                                         3117,
                                         u"WetterDlg::NeuerOrt",
                                         u"WetterDlg::NeuenOrtAnlegen",
                                         u"CWetterDlg::NeuerOrt"};
} // namespace

CWetterDlg::CWetterDlg(QWidget* parent) : COrtEditorDlg(kVorlage, kOrtArt, parent)
{
    setHelpTopic(kHilfe);
}

void CWetterDlg::doDataExchange(ui::DataExchange& dx)
{
    // Only the days of the shown class pass through data exchange, held to 0 to 250.
    dx.number(ids::Tage, m_fTag);
    dx.range(ids::Tage, m_fTag, 0.0, 250.0, kWetterTageNachkommastellen);
}

bool CWetterDlg::onInitDialog()
{
    m_Filter = std::make_unique<COrtsFilter>(lidWetterorte, control(ids::Land), control(ids::PLZ),
                                             control(ids::Ort));
    // Unstored changes are asked about as on every page: stored, dropped, or
    // the lists go back.
    m_Filter->VerbindeEditor(m_strOrt, {[this] { return m_bLaden; },
                                        [this] { return SpeichereOrt(true); },
                                        {},
                                        [this] { FillWetterTage(); }});
    m_cbKlasse = control(ids::Klasse);
    m_edtTage = control(ids::Tage);

    setControlTexts({{ids::LandLabel, 4908},
                     {ids::PLZLabel, 4909},
                     {ids::Neu, 4910},
                     {ids::KlasseLabel, 4911},
                     {ids::TageLabel, 4912},
                     {ids::TageEinheit, 4913},
                     {ids::NichtAenderbar, 4915},
                     {ids::Bibo, 4916}});
    setStandardButtonTexts();
    // The label's access key leads to the class list.
    control(ids::KlasseLabel)->setBuddy(m_cbKlasse);
    widget()->setWindowTitle(ui::qtext(CKVXString(4907u, nullptr)));
    control(ids::Verborgen1)->setVisible(false);
    control(ids::Verborgen2)->setVisible(false);

    m_bLaden = true;
    try {
        if (m_cbKlasse) {
            m_cbKlasse->clear();
            // Each entry is text 4935 formatted with i - 50, so index 0 reads -50 and index 62
            // reads 12. The combo index equals the index into m_fTage.
            for (int i = 0; i < kKlassen; ++i) {
                CKVXString klasse;
                klasse.Format(4935u, i - 50);
                m_cbKlasse->addItem(ui::qtext(klasse));
            }
            // No class is selected until a place's values are loaded.
            m_cbKlasse->setCurrentIndex(-1);
        }
        m_Filter->FuelleMitStandardLand(u"CWetterDlg::OnInitDialog");
        m_Filter->ZeigeOrte(m_strOrt);
        FillWetterTage();
    } catch (const std::exception&) {
        // The dialog opens with what was filled.
    }
    m_bLaden = false;
    UpdateFelder();
    widget()->setMinimumSize(widget()->minimumSize().expandedTo(widget()->minimumSizeHint()));
    widget()->adjustSize();

    connectOnce([this] {
        connect(m_cbKlasse, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeTemperatur(); });
        connect(m_edtTage, &QLineEdit::textChanged, this, [this] { OnTageGeaendert(); });
        // editingFinished takes pending days into their class when Enter is pressed or focus
        // leaves the edit.
        connect(m_edtTage, &QLineEdit::editingFinished, this, [this] {
            if (!m_bLaden && m_bTagOffen)
                UebernimmTage();
        });
        connect(control(ids::Neu), &QAbstractButton::clicked, this, [this] { NeuerOrtGespeichert(); });
    });
    return true;
}

void CWetterDlg::FillWetterTage()
{
    // Everything is reset first, so an empty name or a failed read leaves no class (-1) and zeros.
    m_fTage.fill(0.0f);
    m_nKlasse = -1;
    m_fTag = 0.0f;
    if (!m_strOrt.m_str.empty()) {
        try {
            CKVXdatenProvider2::get().getWetterTage(m_strOrt, m_fTage, CKVXString());
            // After a successful read, the first class (-50 °C) is shown with its days.
            m_nKlasse = 0;
            m_fTag = m_fTage[0];
        } catch (const std::exception&) {
            // Reported by the facade: no class is shown.
            m_fTage.fill(0.0f);
        }
    }
    m_bModified = false;
    ZeigeKlasse();
    UpdateFelder();
}

void CWetterDlg::ZeigeKlasse()
{
    const bool alt = m_bLaden;
    m_bLaden = true;
    if (m_cbKlasse)
        m_cbKlasse->setCurrentIndex(m_nKlasse);
    if (m_edtTage)
        m_edtTage->setText(m_nKlasse < 0 ? QString() : QString::number(static_cast<double>(m_fTag), 'f', 2));
    // The edit now matches m_fTag, so nothing is pending.
    m_bTagOffen = false;
    m_bLaden = alt;
}

bool CWetterDlg::UebernimmTage()
{
    // With nothing pending or no class there is nothing to take, and true lets the caller go on.
    if (!m_bTagOffen || m_nKlasse < 0)
        return true;
    if (!updateData(true))
        return false;
    // For example, class index 3 (-47 °C) receives the typed value.
    m_fTage[static_cast<std::size_t>(m_nKlasse)] = m_fTag;
    m_bTagOffen = false;
    return true;
}

void CWetterDlg::VerwirfEingaben()
{
    // Drops only the pending text. Days already taken into m_fTage stay until the next
    // FillWetterTage.
    m_bTagOffen = false;
}

bool CWetterDlg::UebernimmEingaben()
{
    // Only the pending days need taking; the other classes are already in m_fTage.
    return UebernimmTage();
}

void CWetterDlg::SchreibeWerte()
{
    CKVXdatenProvider2::get().saveWetterTage(m_strOrt, m_fTage);
}

// A new place is stored at once with 63 zeros.
void CWetterDlg::SetzeNeueWerte()
{
    m_fTage.fill(0.0f);
    // The zeros are written directly here, under the name NeuenOrtAnlegen has just set.
    CKVXdatenProvider2::get().saveWetterTage(m_strOrt, m_fTage);
}

void CWetterDlg::LadeOrt()
{
    FillWetterTage();
}

void CWetterDlg::UpdateFelder()
{
    const bool bibo = IGlobal::IstBiboName(m_strOrt) != 0;
    // A library place hides all five class and days controls.
    for (QWidget* c : std::initializer_list<QWidget*>{m_cbKlasse, m_edtTage, control(ids::KlasseLabel),
                                                      control(ids::TageLabel), control(ids::TageEinheit)})
        c->setVisible(!bibo);
    control(ids::Bibo)->setVisible(bibo);
    control(ids::NichtAenderbar)->setVisible(false);
    // The combo and the edit are usable only while a place's values are loaded, that is, while
    // m_nKlasse >= 0.
    m_edtTage->setEnabled(m_nKlasse >= 0);
    m_cbKlasse->setEnabled(m_nKlasse >= 0);
    control<QPushButton>(ui::kIdOk)->setEnabled(!m_strOrt.m_str.empty());
}

void CWetterDlg::OnSelchangeTemperatur()
{
    if (m_bLaden || !m_cbKlasse)
        return;
    // The typed days belong to the class shown while they were typed.
    if (!UebernimmTage()) {
        // When the typed days are invalid, the combo is put back to the class they belong to.
        // m_bLaden stops that change from re-entering this handler.
        const bool alt = m_bLaden;
        m_bLaden = true;
        m_cbKlasse->setCurrentIndex(m_nKlasse);
        m_bLaden = alt;
        return;
    }
    // currentIndex is -1 when nothing is selected, which shows an empty edit.
    m_nKlasse = m_cbKlasse->currentIndex();
    m_fTag = m_nKlasse >= 0 ? m_fTage[static_cast<std::size_t>(m_nKlasse)] : 0.0f;
    ZeigeKlasse();
}

void CWetterDlg::OnTageGeaendert()
{
    if (m_bLaden)
        return;
    // Typing marks the place modified and the days pending.
    m_bModified = true;
    m_bTagOffen = true;
}

void ZeigeWetterEditor(QWidget* parent)
{
    // Modal: exec returns once onOk or onCancel ends the dialog.
    CWetterDlg dialog(parent);
    dialog.exec();
}
