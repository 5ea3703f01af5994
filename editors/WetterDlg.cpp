// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/WetterDlg.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/OrtWerteStellen.h"
#include "platform/os/message_service.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_162.h"
#include "windows/KlimaLaender.h"
#include "windows/OrtsNamen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {
constexpr int kIdLand = vorlage162::id1725;
constexpr int kIdPLZ = vorlage162::id1727;
constexpr int kIdNeu = vorlage162::id1032;
constexpr int kIdOrt = vorlage162::id1019;
constexpr int kIdKlasse = vorlage162::id1218;
constexpr int kIdTage = vorlage162::id1171;
constexpr int kIdBibo = vorlage162::id1332;
constexpr int kIdNichtAenderbar = vorlage162::id1683;
constexpr int kKlassen = 63;
constexpr unsigned int kTextFrageSpeichern = 3301;
} // namespace

CWetterDlg::CWetterDlg(QWidget* parent) : Dialog(kVorlage, parent)
{
    setHelpTopic(kHilfe);
}

void CWetterDlg::doDataExchange(ui::DataExchange& dx)
{
    dx.number(kIdTage, m_fTag);
    dx.range(kIdTage, static_cast<double>(m_fTag), 0.0, 250.0, kWetterTageNachkommastellen);
}

bool CWetterDlg::onInitDialog()
{
    m_Filter = std::make_unique<COrtsFilter>(lidWetterorte, control<QComboBox>(kIdLand),
                                             control<QComboBox>(kIdPLZ), control<QComboBox>(kIdOrt));
    // Unstored changes are asked about as on every page: stored, dropped, or
    // the lists go back.
    m_Filter->VerbindeEditor(m_strOrt, {[this] { return m_bLaden; },
                                        [this] { return SaveDlgWetterTage(true); },
                                        {},
                                        [this] { FillWetterTage(); }});
    m_cbKlasse = control<QComboBox>(kIdKlasse);
    m_edtTage = control<QLineEdit>(kIdTage);

    setControlTexts({{vorlage162::id1726, 4908},
                     {vorlage162::id1728, 4909},
                     {kIdNeu, 4910},
                     {vorlage162::id2183, 4911},
                     {vorlage162::id2184, 4912},
                     {vorlage162::id2185, 4913},
                     {kIdNichtAenderbar, 4915},
                     {kIdBibo, 4916}});
    setStandardButtonTexts();
    // The label's access key leads to the class list.
    if (auto* label = control<QLabel>(vorlage162::id2183))
        label->setBuddy(m_cbKlasse);
    widget()->setWindowTitle(ui::qtext(CKVXString(4907u, nullptr)));
    for (const int id : {vorlage162::id1034, vorlage162::id1733})
        if (QWidget* c = control(id))
            c->setVisible(false);

    m_bLaden = true;
    try {
        if (m_cbKlasse) {
            m_cbKlasse->clear();
            for (int i = 0; i < kKlassen; ++i) {
                CKVXString klasse;
                klasse.Format(4935u, i - 50);
                m_cbKlasse->addItem(ui::qtext(klasse));
            }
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

    if (m_bVerbunden)
        return true;
    m_bVerbunden = true;
    if (m_cbKlasse)
        connect(m_cbKlasse, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeTemperatur(); });
    if (m_edtTage) {
        connect(m_edtTage, &QLineEdit::textChanged, this, [this] { OnTageGeaendert(); });
        connect(m_edtTage, &QLineEdit::editingFinished, this, [this] {
            if (!m_bLaden && m_bTagOffen)
                UebernimmTage();
        });
    }
    if (auto* neu = control<QAbstractButton>(kIdNeu))
        connect(neu, &QAbstractButton::clicked, this, [this] { NeuerOrt(); });
    return true;
}

void CWetterDlg::FillWetterTage()
{
    m_fTage.fill(0.0f);
    m_nKlasse = -1;
    m_fTag = 0.0f;
    if (!m_strOrt.m_str.empty()) {
        try {
            CKVXdatenProvider2::get().getWetterTage(m_strOrt, m_fTage, CKVXString());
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
    m_bTagOffen = false;
    m_bLaden = alt;
}

bool CWetterDlg::UebernimmTage()
{
    if (!m_bTagOffen || m_nKlasse < 0)
        return true;
    if (!updateData(true))
        return false;
    m_fTage[static_cast<std::size_t>(m_nKlasse)] = m_fTag;
    m_bTagOffen = false;
    return true;
}

bool CWetterDlg::SaveDlgWetterTage(bool mitFrage)
{
    if (!m_bModified || m_strOrt.m_str.empty())
        return true;
    if (!mitFrage && !UebernimmTage())
        return false;
    if (mitFrage) {
        CKVXString frage;
        frage.Format(kTextFrageSpeichern, m_strOrt);
        const int antwort = MsgBoxCaptionID(
            frage, kProgrammName, platform::msg::ButtonsYesNoCancel | platform::msg::IconQuestion, window());
        if (antwort == platform::msg::AnswerCancel)
            return false;
        if (antwort == platform::msg::AnswerNo) {
            m_bModified = false;
            m_bTagOffen = false;
            return true;
        }
        if (!UebernimmTage())
            return false;
    }
    try {
        MeldeDatenGeaendert();
        CKVXdatenProvider2& daten = CKVXdatenProvider2::get();
        daten.saveWetterTage(m_strOrt, m_fTage);
        daten.saveKlimaortDaten(m_strOrt, idWetterortAnzeige, CKVXString(u"1"));
    } catch (const std::exception&) {
        ZeigeFehler(3094, u"WetterDlg::SaveDlgWetterTage");
        return false;
    }
    m_bModified = false;
    return true;
}

bool CWetterDlg::NeuenOrtAnlegen()
{
    CKVXString name;
    if (!FrageNeuenOrtsNamen(kaWetterort, lidWetterorte, {u"anz"}, name, window(), m_Filter->Land()))
        return false;
    try {
        if (!AddNeuesObjekt(kaWetterort, name))
            return false;
        m_strOrt = name;
        m_fTage.fill(0.0f);
        CKVXdatenProvider2::get().saveWetterTage(m_strOrt, m_fTage);
        m_bModified = true;
    } catch (const std::exception&) {
        ZeigeFehler(3114, u"WetterDlg::NeuenOrtAnlegen");
        return false;
    }
    return true;
}

void CWetterDlg::NeuerOrt()
{
    if (!SaveDlgWetterTage(true))
        return;
    if (!NeuenOrtAnlegen())
        return;
    try {
        SaveDlgWetterTage(false);
        if (!m_Filter->ZeigeLandVonOrt(m_strOrt))
            ThrowFehler(3282, u"CWetterDlg::NeuerOrt");
        FillWetterTage();
    } catch (const std::exception&) {
        m_bLaden = false;
        ZeigeFehler(3117, u"WetterDlg::NeuerOrt");
    }
}

void CWetterDlg::UpdateFelder()
{
    const bool bibo = IGlobal::IstBiboName(m_strOrt) != 0;
    for (const int id : {kIdKlasse, kIdTage, vorlage162::id2183, vorlage162::id2184, vorlage162::id2185})
        if (QWidget* c = control(id))
            c->setVisible(!bibo);
    if (QWidget* c = control(kIdBibo))
        c->setVisible(bibo);
    if (QWidget* c = control(kIdNichtAenderbar))
        c->setVisible(false);
    if (m_edtTage)
        m_edtTage->setEnabled(m_nKlasse >= 0);
    if (m_cbKlasse)
        m_cbKlasse->setEnabled(m_nKlasse >= 0);
    if (auto* ok = control<QPushButton>(ui::kIdOk))
        ok->setEnabled(!m_strOrt.m_str.empty());
}

void CWetterDlg::OnSelchangeTemperatur()
{
    if (m_bLaden || !m_cbKlasse)
        return;
    // The typed days belong to the class shown while they were typed.
    if (!UebernimmTage()) {
        const bool alt = m_bLaden;
        m_bLaden = true;
        m_cbKlasse->setCurrentIndex(m_nKlasse);
        m_bLaden = alt;
        return;
    }
    m_nKlasse = m_cbKlasse->currentIndex();
    m_fTag = m_nKlasse >= 0 ? m_fTage[static_cast<std::size_t>(m_nKlasse)] : 0.0f;
    ZeigeKlasse();
}

void CWetterDlg::OnTageGeaendert()
{
    if (m_bLaden)
        return;
    m_bModified = true;
    m_bTagOffen = true;
}

void CWetterDlg::onOk()
{
    if (SaveDlgWetterTage(false))
        endDialog(ui::kEndOk);
}

void CWetterDlg::onCancel()
{
    if (SaveDlgWetterTage(true))
        endDialog(ui::kEndCancel);
}

void ZeigeWetterEditor(QWidget* parent)
{
    CWetterDlg dialog(parent);
    dialog.exec();
}
