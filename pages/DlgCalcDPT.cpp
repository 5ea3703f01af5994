// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgCalcDPT.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "engine/DimDokument.h"
#include "engine/ProjektKomponenten.h"
#include "engine/WPKandidaten.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "pages/KandidatenSuche.h"
#include "platform/os/user_exception.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"
#include "ui_ids/vorlage_205.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

namespace ids = vorlage205;

constexpr unsigned int kTitel = 4578;
constexpr unsigned int kFormatInt = 3358;
constexpr unsigned int kFormatUInt = 3359;
constexpr unsigned int kMonoMoeglich = 5576;
constexpr unsigned int kMonoUnmoeglich = 5578;
constexpr unsigned int kVorlaufMoeglich = 5577;
constexpr unsigned int kVorlaufUnmoeglich = 5579;
// The design point is sought with, and the coverage computed for, a maximum
// flow temperature of 60 °C.
constexpr int kMaxVorlaufTempC = 60;

} // namespace

CDlgCalcDPT::CDlgCalcDPT(IDimDokument& dokument, int nStartTemp, bool bParallel, bool bAlternativ,
                         unsigned int nAnzahl, int nWPTyp, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_dokument(dokument), m_nStartTemp(nStartTemp), m_bParallel(bParallel),
      m_bAlternativ(bAlternativ), m_nAnzahl(nAnzahl), m_nDimPunkt(nStartTemp), m_nWPTyp(nWPTyp)
{
    setHelpTopic(kHilfe);
}

CDlgCalcDPT::~CDlgCalcDPT()
{
    // The window goes while the handlers' members still live.
    destroyWidget();
}

void CDlgCalcDPT::doDataExchange(ui::DataExchange& dx)
{
    dx.number(ids::MonoTemp, m_nMonoTemp);
    dx.number(ids::VorlaufTemp, m_nVorlaufTemp);
    dx.number(ids::Prozent, m_nProzent);
    // m_nProzent is unsigned, so it is capped at 1000 before the int cast; a value past INT_MAX
    // then fails the 0 to 100 range check instead of wrapping to a negative number that might slip
    // through.
    dx.range(ids::Prozent, static_cast<int>(std::min(m_nProzent, 1000u)), 0, 100);
    dx.number(ids::KWh, m_nKWh);
    // The two radio buttons map to m_nVorgabe: 0 means a given energy in kWh, 1 means a given
    // coverage in percent.
    dx.radio(ids::VorgabeKWh, 2, m_nVorgabe);
    dx.text(ids::DimPunkt, m_sDimPunkt);
    dx.text(ids::JahresBedarf, m_sJahresBedarf);
    dx.text(ids::WPName, m_sWPName);
}

// Sums twelve monthly heating demands and the monthly hot-water demand of the project's house,
// telling BerechneJahresBedarf whether hot water comes from the heat pump. A project without a
// house raises text 3105 as a user exception.
CJahresBedarf CDlgCalcDPT::LeseJahresBedarf()
{
    CHaus2* haus = m_dokument.GetKomponenten().haus;
    if (!haus)
        ThrowFehler(3105, u"CDlgCalcDPT::OnInitDialog");
    float heizKW[12] = {};
    for (int monat = 0; monat < 12; ++monat)
        haus->MonatsHeizbedarf(monat, heizKW[monat], 1);
    float wwKWh[12] = {};
    haus->MonatlicherWWbedarf(wwKWh);
    return BerechneJahresBedarf(heizKW, wwKWh, IntWert(haus->get(idWWmitWP)));
}

// The two take buttons end the dialog with kEndDimPunkt or kEndWP, which is the result the page's
// IDimKandidaten::DimPunkt carries back.
void CDlgCalcDPT::Verbinde()
{
    const auto klick = [this](QAbstractButton* knopf, auto handler) {
        connect(knopf, &QAbstractButton::clicked, this, handler);
    };
    klick(control(ids::NeuBerechnen), [this] { OnNeuBerechnen(); });
    klick(control(ids::VorgabeKWh), [this] { OnVorgabe(0); });
    klick(control(ids::VorgabeProzent), [this] { OnVorgabe(1); });
    klick(control(ids::DimPunktUebernehmen), [this] { endDialog(kEndDimPunkt); });
    klick(control(ids::WPUebernehmen), [this] { endDialog(kEndWP); });
    // Only what the user types counts as a change of the given values: the
    // dialog's own writing of the controls does not.
    for (const ui::ControlId<QLineEdit> id : {ids::KWh, ids::Prozent})
        connect(control(id), &QLineEdit::textEdited, this, [this] { OnVorgabeGeaendert(); });
    QComboBox* liste = control(ids::WPName);
    liste->setInsertPolicy(QComboBox::InsertAlphabetically);
    // activated fires only on a user's choice, so the programmatic setCurrentIndex(-1) in
    // FuelleWPListe does not start a limit computation.
    connect(liste, &QComboBox::activated, this, [this] { OnWPChanged(); });
}

bool CDlgCalcDPT::onInitDialog()
{
    // The wiring comes before the try block, so the buttons stay connected even when reading the
    // house throws.
    connectOnce([this] { Verbinde(); });
    try {
        FaerbeHinweise();
        const CJahresBedarf bedarf = LeseJahresBedarf();
        m_nHeizBedarf = bedarf.heizKWh;
        m_nWWBedarf = bedarf.wwKWh;
        // The shown annual demand is heating plus hot water; both parts are kept apart for the
        // later coverage and design-point calculations.
        m_sJahresBedarf.Format(kFormatUInt, bedarf.summe());
        // The dialog opens in kWh mode with nothing to compute or take: computing waits for an
        // edited value or radio change, and taking a heat pump waits for a list choice.
        m_nVorgabe = 0;
        Aktiviere(ids::Prozent, false);
        Aktiviere(ids::NeuBerechnen, false);
        Aktiviere(ids::DimPunktUebernehmen, false);
        FuelleWPListe();
        Aktiviere(ids::WPUebernehmen, false);
        widget()->setWindowTitle(ui::tableText(kTitel));
        constexpr ui::ControlText kTexte[] = {{ids::Vorgabe, 4580, true},
                                              {ids::Grenztemperaturen, 5580, true},
                                              {ids::JahresBedarfLabel, 4579},
                                              {ids::VorgabeKWh, 4581},
                                              {ids::VorgabeProzent, 4582},
                                              {ids::NeuBerechnen, 4583},
                                              {ids::DimPunktLabel, 4584},
                                              {ids::Hinweis, 4585},
                                              {ids::DimPunktUebernehmen, 3829},
                                              {ui::kIdCancel, 5176},
                                              {ids::WPNameLabel, 5573},
                                              {ids::MonoLabel, 5574},
                                              {ids::VorlaufLabel, 5575},
                                              {ids::MonoHinweis, kMonoMoeglich},
                                              {ids::VorlaufHinweis, kVorlaufMoeglich},
                                              {ids::WPUebernehmen, 5878},
                                              {ui::kIdHelp, 5178}};
        setControlTexts(kTexte);
        updateData(false);
    } catch (const platform::UserException&) {
        // Its message was shown where it arose; the dialog opens as far as it got.
    }
    // Returns true even after an exception, so the dialog still shows with whatever was set before
    // the failure.
    return true;
}

void CDlgCalcDPT::FaerbeHinweise()
{
    for (const ui::ControlId<QLabel> id : {ids::Hinweis, ids::MonoHinweis, ids::VorlaufHinweis}) {
        QLabel* label = control(id);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(21, 59, 99));
        palette.setColor(QPalette::Window, QColor(223, 233, 244));
        label->setPalette(palette);
        // Without auto-fill the label would not paint the Window colour, so only the text colour
        // would change.
        label->setAutoFillBackground(true);
    }
}

void CDlgCalcDPT::FuelleWPListe()
{
    QComboBox* liste = control(ids::WPName);
    CKVXStringArray namen;
    // The names pass through AuslegungsWPListe, which keeps the ones it considers designable and
    // reports progress in a dialog parented to this one.
    RequireAnwendung(u"CDlgCalcDPT::OnInitDialog").GetWPumpenListe(namen, 1);
    CKandidatenFortschrittDlg fortschritt(widget());
    const std::vector<CKVXString> auslegbar = AuslegungsWPListe(namen, fortschritt);
    liste->clear();
    // The list is sorted as the selection page's list: without regard to
    // case, a series by the size in its model numbers.
    std::vector<CKVXString> sortiert = auslegbar;
    std::sort(sortiert.begin(), sortiert.end(),
              [](const CKVXString& a, const CKVXString& b) { return VergleicheWPNamen(a, b) < 0; });
    QStringList texte;
    for (const CKVXString& name : sortiert)
        texte.append(ui::qtext(name));
    ui::addNames(*liste, texte);
    // No entry is preselected, so limits are only computed once the user picks a heat pump.
    liste->setCurrentIndex(-1);
}

void CDlgCalcDPT::Aktiviere(int controlId, bool an)
{
    control(controlId)->setEnabled(an);
}

void CDlgCalcDPT::OnNeuBerechnen()
{
    // A value that fails validation leaves everything unchanged, including the button states.
    if (!updateData(true))
        return;
    try {
        const ui::WaitCursor warten;
        CJahresBedarf bedarf;
        bedarf.heizKWh = m_nHeizBedarf;
        bedarf.wwKWh = m_nWWBedarf;
        CDeckungsVorgabe vorgabe;
        vorgabe.vorgabe = m_nVorgabe;
        vorgabe.kWh = m_nKWh;
        vorgabe.prozent = m_nProzent;
        // An empty result keeps the previous design point and its text.
        if (const auto punkt = BerechneDimPunkt(bedarf, vorgabe, m_nStartTemp, m_bParallel, m_dokument)) {
            m_nDimPunkt = *punkt;
            m_sDimPunkt.Format(kFormatInt, m_nDimPunkt);
        }
    } catch (const platform::UserException&) {
        // Its message was shown; the design point keeps its earlier value.
    }
    // Whether or not a point was found, computing is switched off and taking is switched on, so
    // the user takes m_nDimPunkt as it stands, at first the start temperature.
    Aktiviere(ids::NeuBerechnen, false);
    Aktiviere(ids::DimPunktUebernehmen, true);
    updateData(false);
}

void CDlgCalcDPT::OnVorgabe(int vorgabe)
{
    // A rejected value cancels the mode switch, and writing the members back restores the radio to
    // the old mode.
    if (!updateData(true)) {
        // The radio shows the choice the dialog still works with.
        updateData(false);
        return;
    }
    // Switching modes only enables the matching edit and asks for a new computation; the previous
    // design point can no longer be taken until it is recomputed.
    m_nVorgabe = vorgabe;
    Aktiviere(ids::KWh, vorgabe == 0);
    Aktiviere(ids::Prozent, vorgabe == 1);
    Aktiviere(ids::NeuBerechnen, true);
    Aktiviere(ids::DimPunktUebernehmen, false);
    updateData(false);
}

void CDlgCalcDPT::OnVorgabeGeaendert()
{
    // Any typed change makes the current design point stale: it must be recomputed before it can
    // be taken.
    Aktiviere(ids::NeuBerechnen, true);
    Aktiviere(ids::DimPunktUebernehmen, false);
}

void CDlgCalcDPT::OnWPChanged()
{
    // The chosen name is read from the list alone: a bad given value must not
    // keep the limits of the heat pump from being shown.
    m_sWPName = ui::ktext(ui::currentName(*control(ids::WPName)));
    try {
        const ui::WaitCursor warten;
        // BerechneGrenzTemps gives the heat pump's kind together with the lowest monovalent
        // temperature and the flow-temperature limit, each with a flag saying whether it was
        // found.
        const CGrenzTemps grenzen = BerechneGrenzTemps(m_dokument, m_sWPName, m_nAnzahl, m_nStartTemp);
        m_nWPTyp = grenzen.wpTyp;
        m_nMonoTemp = grenzen.monoTempC;
        m_nVorlaufTemp = grenzen.vorlaufTempC;

        Aktiviere(ids::MonoLabel, grenzen.monoGefunden);
        Aktiviere(ids::MonoTemp, grenzen.monoGefunden);
        setControlTexts({{ids::MonoHinweis, grenzen.monoGefunden ? kMonoMoeglich : kMonoUnmoeglich}});
        Aktiviere(ids::VorlaufLabel, grenzen.vorlaufGefunden);
        Aktiviere(ids::VorlaufTemp, grenzen.vorlaufGefunden);
        setControlTexts(
            {{ids::VorlaufHinweis, grenzen.vorlaufGefunden ? kVorlaufMoeglich : kVorlaufUnmoeglich}});
        // A heat pump can only be taken when a monovalent temperature exists, since that
        // temperature becomes its design point.
        Aktiviere(ids::WPUebernehmen, grenzen.monoGefunden);

        if (grenzen.monoGefunden) {
            // Coverage is computed at the monovalent temperature with the 60 °C flow limit. The
            // percentage is taken against heating plus hot water, for example 12000 + 3000 = 15000
            // kWh.
            const float deckungKWh =
                WPDeckung(m_dokument, m_nMonoTemp, kMaxVorlaufTempC, static_cast<float>(m_nHeizBedarf),
                          static_cast<float>(m_nWWBedarf), m_bParallel);
            m_nProzent = DeckungProzent(deckungKWh, m_nHeizBedarf + m_nWWBedarf);
            m_nDimPunkt = m_nMonoTemp;
            Aktiviere(ids::NeuBerechnen, false);
            Aktiviere(ids::DimPunktUebernehmen, true);
        } else {
            m_nProzent = 0;
            m_nDimPunkt = 0;
            Aktiviere(ids::NeuBerechnen, true);
            Aktiviere(ids::DimPunktUebernehmen, false);
        }
        // The dialog changes to percent mode so the coverage just shown becomes the given value
        // for any recomputation.
        m_nVorgabe = 1;
        Aktiviere(ids::KWh, false);
        Aktiviere(ids::Prozent, true);
        m_sDimPunkt.Format(kFormatInt, m_nDimPunkt);
        updateData(false);
    } catch (const platform::UserException&) {
        // Its message was shown where it arose.
        m_nDimPunkt = 0;
        Aktiviere(ids::NeuBerechnen, true);
        Aktiviere(ids::DimPunktUebernehmen, false);
        Aktiviere(ids::WPUebernehmen, false);
        updateData(false);
    }
}
