// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/SonnenDlg.h"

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
#include "ui_ids/vorlage_209.h"
#include "windows/KlimaLaender.h"
#include "windows/OrtsNamen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {
constexpr int kIdLand = vorlage209::id1725;
constexpr int kIdPLZ = vorlage209::id1727;
constexpr int kIdNeu = vorlage209::id1988;
constexpr int kIdOrt = vorlage209::id1019;
constexpr int kIdBibo = vorlage209::id1994;
constexpr int kIdGruppe = vorlage209::id1992;
constexpr std::array<int, 12> kIdMonat = {vorlage209::id1157, vorlage209::id1022, vorlage209::id1023,
                                          vorlage209::id1024, vorlage209::id1025, vorlage209::id1026,
                                          vorlage209::id1021, vorlage209::id1027, vorlage209::id1028,
                                          vorlage209::id1029, vorlage209::id1030, vorlage209::id1031};
constexpr std::array<int, 12> kIdMonatLabel = {vorlage209::id1880, vorlage209::id1881, vorlage209::id1882,
                                               vorlage209::id1883, vorlage209::id1884, vorlage209::id1885,
                                               vorlage209::id1886, vorlage209::id1887, vorlage209::id1888,
                                               vorlage209::id1889, vorlage209::id1890, vorlage209::id1891};
constexpr std::array<unsigned int, 12> kTextMonat = {3592, 3593, 3654, 3655, 3827, 3828,
                                                     3882, 3883, 3884, 3885, 3907, 3908};
constexpr unsigned int kTextFrageSpeichern = 3700;
} // namespace

CSonnenDlg::CSonnenDlg(QWidget* parent) : Dialog(kVorlage, parent)
{
    setHelpTopic(kHilfe);
}

CSonnenDlg::~CSonnenDlg() = default;

void CSonnenDlg::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t m = 0; m < 12; ++m) {
        dx.number(kIdMonat[m], m_fMonat[m]);
        dx.range(kIdMonat[m], static_cast<double>(m_fMonat[m]), 0.0, 400.0, kMonatsWertNachkommastellen);
    }
}

bool CSonnenDlg::onInitDialog()
{
    m_Filter = std::make_unique<COrtsFilter>(lidSonnenorte, control<QComboBox>(kIdLand),
                                             control<QComboBox>(kIdPLZ), control<QComboBox>(kIdOrt));
    // Unstored changes are asked about as on every page: stored, dropped, or
    // the lists go back.
    m_Filter->VerbindeEditor(
        m_strOrt,
        {[this] { return m_bLaden; }, [this] { return MonatsTemps(true); }, {}, [this] { FillMonatsStd(); }});
    for (std::size_t m = 0; m < 12; ++m) {
        m_edtMonat[m] = control<QLineEdit>(kIdMonat[m]);
        if (!m_ganzzahl[m]) {
            m_ganzzahl[m] = std::make_unique<ui::CFloatEdit>();
            m_ganzzahl[m]->SetNachkommastellen(0);
            m_ganzzahl[m]->attach(m_edtMonat[m]);
        }
    }

    setControlTexts(
        {{vorlage209::id1984, 4872}, {vorlage209::id1986, 4873}, {kIdNeu, 4874}, {kIdBibo, 4878}});
    for (std::size_t m = 0; m < 12; ++m)
        setControlTexts({{kIdMonatLabel[m], kTextMonat[m]}});
    CKVXString::setItemText(window(), kIdGruppe, 4877, true);
    setStandardButtonTexts();
    widget()->setWindowTitle(ui::qtext(CKVXString(4871u, nullptr)));
    for (const int id : {vorlage209::id1990, vorlage209::id1991, vorlage209::id1995})
        if (QWidget* c = control(id))
            c->setVisible(false);

    m_bLaden = true;
    try {
        m_Filter->FuelleMitStandardLand(u"CSonnenDlg::OnInitDialog");
        m_Filter->ZeigeOrte(m_strOrt);
        FillMonatsStd();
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
    for (QLineEdit* feld : m_edtMonat)
        if (feld)
            connect(feld, &QLineEdit::textChanged, this, [this] { OnAenderung(); });
    if (auto* neu = control<QAbstractButton>(kIdNeu))
        connect(neu, &QAbstractButton::clicked, this, [this] { NeuerOrt(); });
    return true;
}

void CSonnenDlg::FillMonatsStd()
{
    if (m_strOrt.m_str.empty()) {
        m_fMonat.fill(0.0f);
    } else {
        try {
            std::array<float, 12> gelesen{};
            CKVXdatenProvider2::get().getSonnenMonatsStd(m_strOrt, gelesen);
            m_fMonat = gelesen;
        } catch (const std::exception&) {
            // Reported by the facade; the values shown stay.
        }
    }
    ZeigeWerte();
    m_bModified = false;
    UpdateFelder();
}

void CSonnenDlg::ZeigeWerte()
{
    const bool alt = m_bLaden;
    m_bLaden = true;
    for (std::size_t m = 0; m < 12; ++m)
        if (m_edtMonat[m])
            m_edtMonat[m]->setText(QString::number(static_cast<double>(m_fMonat[m]), 'f', 0));
    m_bLaden = alt;
}

bool CSonnenDlg::MonatsTemps(bool mitFrage)
{
    if (!m_bModified || m_strOrt.m_str.empty())
        return true;
    if (mitFrage) {
        CKVXString frage;
        frage.Format(kTextFrageSpeichern, m_strOrt);
        const int antwort = MsgBoxCaptionID(
            frage, kProgrammName, platform::msg::ButtonsYesNoCancel | platform::msg::IconQuestion, window());
        if (antwort == platform::msg::AnswerCancel)
            return false;
        if (antwort == platform::msg::AnswerNo) {
            m_bModified = false;
            return true;
        }
    }
    if (!updateData(true))
        return false;
    try {
        MeldeDatenGeaendert();
        CKVXdatenProvider2& daten = CKVXdatenProvider2::get();
        daten.saveSonnenMonatsStd(m_strOrt, m_fMonat);
        daten.saveKlimaortDaten(m_strOrt, idSonnenortAnzeige, CKVXString(u"1"));
    } catch (const std::exception&) {
        ZeigeFehler(3094, u"SonnenDlg::MonatsTemps");
        return false;
    }
    m_bModified = false;
    return true;
}

bool CSonnenDlg::NeuenOrtAnlegen()
{
    CKVXString name;
    if (!FrageNeuenOrtsNamen(kaSonnenort, lidSonnenorte, {u"anz"}, name, window(), m_Filter->Land()))
        return false;
    try {
        if (!AddNeuesObjekt(kaSonnenort, name))
            return false;
        m_strOrt = name;
        m_fMonat.fill(0.0f);
        m_bModified = true;
    } catch (const std::exception&) {
        ZeigeFehler(3114, u"SonnenDlg::NeuenOrtAnlegen");
        return false;
    }
    return true;
}

void CSonnenDlg::NeuerOrt()
{
    if (!MonatsTemps(true))
        return;
    if (!NeuenOrtAnlegen())
        return;
    try {
        ZeigeWerte();
        MonatsTemps(false);
        if (!m_Filter->ZeigeLandVonOrt(m_strOrt))
            ThrowFehler(3282, u"CSonnenDlg::NeuerOrt");
        FillMonatsStd();
    } catch (const std::exception&) {
        m_bLaden = false;
        ZeigeFehler(3114, u"SonnenDlg::NeuerOrt");
    }
}

void CSonnenDlg::UpdateFelder()
{
    const bool bibo = IGlobal::IstBiboName(m_strOrt) != 0;
    for (QLineEdit* feld : m_edtMonat)
        if (feld) {
            feld->setVisible(!bibo);
            feld->setReadOnly(!IstOrtGewaehlt(m_strOrt));
        }
    for (const int id : kIdMonatLabel)
        if (QWidget* c = control(id))
            c->setVisible(!bibo);
    if (QWidget* c = control(kIdGruppe))
        c->setVisible(!bibo);
    if (QWidget* c = control(kIdBibo))
        c->setVisible(bibo);
    if (auto* ok = control<QPushButton>(ui::kIdOk))
        ok->setEnabled(!m_strOrt.m_str.empty());
}

void CSonnenDlg::OnAenderung()
{
    if (m_bLaden)
        return;
    m_bModified = true;
}

void CSonnenDlg::onOk()
{
    if (MonatsTemps(false))
        endDialog(ui::kEndOk);
}

void CSonnenDlg::onCancel()
{
    if (MonatsTemps(true))
        endDialog(ui::kEndCancel);
}

void ZeigeSonnenEditor(QWidget* parent)
{
    CSonnenDlg dialog(parent);
    dialog.exec();
}
