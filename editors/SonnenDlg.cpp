// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/SonnenDlg.h"

#include "core/GlobaleTexte.h"
#include "model/KVXdatenProvider2.h"
#include "model/OrtWerteStellen.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_209.h"
#include "windows/KlimaLaender.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {
namespace ids = vorlage209;
// Implements the sunshine-place editor: twelve monthly values are bound to twelve edits, read
// through CKVXdatenProvider2 and written back by the base's SpeichereOrt through SchreibeWerte.
// The COrtsFilter built in onInitDialog owns the country, postcode and place lists. It is handed
// callbacks that report loading, run SpeichereOrt(true) and refill the months. Each load runs
// FillMonatsStd, then ZeigeWerte, then UpdateFelder. m_bLaden, set around these, keeps the text
// changes they cause from marking the place modified. kMonat and kMonatLabel are indexed by month,
// with 0 for January.
constexpr std::array<ui::ControlId<QLineEdit>, 12> kMonat = {
    ids::Januar, ids::Februar, ids::Maerz,     ids::April,   ids::Mai,      ids::Juni,
    ids::Juli,   ids::August,  ids::September, ids::Oktober, ids::November, ids::Dezember};
constexpr std::array<ui::ControlId<QLabel>, 12> kMonatLabel = {
    ids::JanuarLabel,    ids::FebruarLabel, ids::MaerzLabel,    ids::AprilLabel,
    ids::MaiLabel,       ids::JuniLabel,    ids::JuliLabel,     ids::AugustLabel,
    ids::SeptemberLabel, ids::OktoberLabel, ids::NovemberLabel, ids::DezemberLabel};
// The question's text is formatted with the place name in SpeichereOrt.
constexpr unsigned int kTextFrageSpeichern = 3700;

// The values follow the order of SOrtArt's fields, and 3114 fills fehlerNeuerOrt.
constexpr COrtEditorDlg::SOrtArt kOrtArt{kaSonnenort,
                                         lidSonnenorte,
                                         idSonnenortAnzeige,
                                         kTextFrageSpeichern,
                                         u"SonnenDlg::MonatsTemps",
                                         3114,
                                         u"SonnenDlg::NeuerOrt",
                                         u"SonnenDlg::NeuenOrtAnlegen",
                                         u"CSonnenDlg::NeuerOrt"};
} // namespace

CSonnenDlg::CSonnenDlg(QWidget* parent) : COrtEditorDlg(kVorlage, kOrtArt, parent)
{
    setHelpTopic(kHilfe);
}

CSonnenDlg::~CSonnenDlg() = default;

void CSonnenDlg::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t m = 0; m < 12; ++m) {
        dx.number(kMonat[m], m_fMonat[m]);
        // Each month is read as a number and then held to 0 to 400. If any month fails,
        // UebernimmEingaben returns false through updateData(true) and nothing is stored.
        dx.range(kMonat[m], m_fMonat[m], 0.0, 400.0, kMonatsWertNachkommastellen);
    }
}

bool CSonnenDlg::onInitDialog()
{
    m_Filter = std::make_unique<COrtsFilter>(lidSonnenorte, control(ids::Land), control(ids::PLZ),
                                             control(ids::Ort));
    // Unstored changes are asked about as on every page: stored, dropped, or
    // the lists go back.
    m_Filter->VerbindeEditor(m_strOrt, {[this] { return m_bLaden; },
                                        [this] { return SpeichereOrt(true); },
                                        {},
                                        [this] { FillMonatsStd(); }});
    // m_edtMonat keeps the edits for ZeigeWerte and UpdateFelder. The check makes each edit get
    // its formatter with no decimals only once.
    for (std::size_t m = 0; m < 12; ++m) {
        m_edtMonat[m] = control(kMonat[m]);
        if (!m_ganzzahl[m]) {
            m_ganzzahl[m] = std::make_unique<ui::CFloatEdit>();
            m_ganzzahl[m]->SetNachkommastellen(0);
            m_ganzzahl[m]->attach(m_edtMonat[m]);
        }
    }

    setControlTexts({{ids::LandLabel, 4872}, {ids::PLZLabel, 4873}, {ids::Neu, 4874}, {ids::Bibo, 4878}});
    for (std::size_t m = 0; m < 12; ++m)
        setControlTexts({{kMonatLabel[m], kTexteMonatsnamen[m]}});
    constexpr ui::ControlText kGruppe[] = {{ids::MonatsGruppe, 4877, true}};
    setControlTexts(kGruppe);
    setStandardButtonTexts();
    widget()->setWindowTitle(ui::qtext(CKVXString(4871u, nullptr)));
    control(ids::Verborgen1)->setVisible(false);
    control(ids::Verborgen2)->setVisible(false);
    control(ids::Verborgen3)->setVisible(false);

    // The first fill runs with m_bLaden set, so the list and edit changes it triggers do not mark
    // the place modified.
    m_bLaden = true;
    try {
        m_Filter->FuelleMitStandardLand(u"CSonnenDlg::OnInitDialog");
        m_Filter->ZeigeOrte(m_strOrt);
        FillMonatsStd();
    } catch (const std::exception&) {
        // The dialog opens with what was filled.
    }
    m_bLaden = false;
    // This runs after the flag is cleared, so visibility and OK follow the place shown on opening.
    UpdateFelder();
    widget()->setMinimumSize(widget()->minimumSize().expandedTo(widget()->minimumSizeHint()));
    widget()->adjustSize();

    // The signals are connected only after the first fill, so that fill raises no OnAenderung.
    connectOnce([this] {
        for (QLineEdit* feld : m_edtMonat)
            connect(feld, &QLineEdit::textChanged, this, [this] { OnAenderung(); });
        connect(control(ids::Neu), &QAbstractButton::clicked, this, [this] { NeuerOrtGespeichert(); });
    });
    return true;
}

void CSonnenDlg::FillMonatsStd()
{
    // With no place, every month shows 0.
    if (m_strOrt.m_str.empty()) {
        m_fMonat.fill(0.0f);
    } else {
        try {
            // The values are read into a local array and copied over only when the read succeeds.
            std::array<float, 12> gelesen{};
            CKVXdatenProvider2::get().getSonnenMonatsStd(m_strOrt, gelesen);
            m_fMonat = gelesen;
        } catch (const std::exception&) {
            // Reported by the facade; the values shown stay.
        }
    }
    ZeigeWerte();
    // The values just loaded count as unchanged, even though ZeigeWerte's setText fired
    // textChanged.
    m_bModified = false;
    UpdateFelder();
}

void CSonnenDlg::ZeigeWerte()
{
    // m_bLaden is saved and restored rather than cleared, so a call made during a load leaves the
    // load's flag set. The textChanged signals from setText then reach OnAenderung without marking
    // the place modified.
    const bool alt = m_bLaden;
    m_bLaden = true;
    for (std::size_t m = 0; m < 12; ++m)
        if (m_edtMonat[m])
            m_edtMonat[m]->setText(QString::number(static_cast<double>(m_fMonat[m]), 'f', 0));
    m_bLaden = alt;
}

bool CSonnenDlg::UebernimmEingaben()
{
    // Reads the edits back into m_fMonat through doDataExchange, which SchreibeWerte then writes.
    return updateData(true);
}

void CSonnenDlg::SchreibeWerte()
{
    CKVXdatenProvider2::get().saveSonnenMonatsStd(m_strOrt, m_fMonat);
}

// A new place starts with twelve zeros, shown so that storing it reads them.
void CSonnenDlg::SetzeNeueWerte()
{
    m_fMonat.fill(0.0f);
    ZeigeWerte();
}

void CSonnenDlg::LadeOrt()
{
    FillMonatsStd();
}

void CSonnenDlg::UpdateFelder()
{
    // A library place hides all the month fields and shows the Bibo note instead. The edits are
    // read-only while IstOrtGewaehlt is false.
    const bool bibo = IGlobal::IstBiboName(m_strOrt) != 0;
    for (QLineEdit* feld : m_edtMonat)
        if (feld) {
            feld->setVisible(!bibo);
            feld->setReadOnly(!IstOrtGewaehlt(m_strOrt));
        }
    for (const ui::ControlId<QLabel> id : kMonatLabel)
        control(id)->setVisible(!bibo);
    control(ids::MonatsGruppe)->setVisible(!bibo);
    control(ids::Bibo)->setVisible(bibo);
    // OK needs a place; with none, SpeichereOrt would return at once anyway.
    control<QPushButton>(ui::kIdOk)->setEnabled(!m_strOrt.m_str.empty());
}

void ZeigeSonnenEditor(QWidget* parent)
{
    // Modal: exec returns once onOk or onCancel ends the dialog.
    CSonnenDlg dialog(parent);
    dialog.exec();
}
