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
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kIdcWPName = vorlage205::id1100;
constexpr int kIdcKWh = vorlage205::id1508;
constexpr int kIdcVorgabeKWh = vorlage205::id1509;
constexpr int kIdcVorgabeProzent = vorlage205::id1510;
constexpr int kIdcJahresBedarf = vorlage205::id1511;
constexpr int kIdcProzent = vorlage205::id1512;
constexpr int kIdcNeuBerechnen = vorlage205::id1513;
constexpr int kIdcDimPunkt = vorlage205::id1514;
constexpr int kIdcHinweis = vorlage205::id1515;
constexpr int kIdcVorlaufTemp = vorlage205::id1936;
constexpr int kIdcVorlaufHinweis = vorlage205::id1985;
constexpr int kIdcMonoHinweis = vorlage205::id1987;
constexpr int kIdcVorlaufLabel = vorlage205::id1989;
constexpr int kIdcMonoLabel = vorlage205::id2017;
constexpr int kIdcMonoTemp = vorlage205::id2236;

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
    dx.number(kIdcMonoTemp, m_nMonoTemp);
    dx.number(kIdcVorlaufTemp, m_nVorlaufTemp);
    dx.number(kIdcProzent, m_nProzent);
    dx.range(kIdcProzent, static_cast<int>(std::min(m_nProzent, 1000u)), 0, 100);
    dx.number(kIdcKWh, m_nKWh);
    dx.radio(kIdcVorgabeKWh, 2, m_nVorgabe);
    dx.text(kIdcDimPunkt, m_sDimPunkt);
    dx.text(kIdcJahresBedarf, m_sJahresBedarf);
    dx.text(kIdcWPName, m_sWPName);
}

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

void CDlgCalcDPT::Verbinde()
{
    if (m_bVerbunden)
        return;
    m_bVerbunden = true;
    const auto klick = [this](int id, auto handler) {
        if (auto* knopf = control<QAbstractButton>(id))
            connect(knopf, &QAbstractButton::clicked, this, handler);
    };
    klick(kIdcNeuBerechnen, [this] { OnNeuBerechnen(); });
    klick(kIdcVorgabeKWh, [this] { OnVorgabe(0); });
    klick(kIdcVorgabeProzent, [this] { OnVorgabe(1); });
    klick(kEndDimPunkt, [this] { endDialog(kEndDimPunkt); });
    klick(kEndWP, [this] { endDialog(kEndWP); });
    // Only what the user types counts as a change of the given values: the
    // dialog's own writing of the controls does not.
    for (const int id : {kIdcKWh, kIdcProzent})
        if (auto* feld = control<QLineEdit>(id))
            connect(feld, &QLineEdit::textEdited, this, [this] { OnVorgabeGeaendert(); });
    if (auto* liste = control<QComboBox>(kIdcWPName)) {
        liste->setInsertPolicy(QComboBox::InsertAlphabetically);
        connect(liste, &QComboBox::activated, this, [this] { OnWPChanged(); });
    }
}

bool CDlgCalcDPT::onInitDialog()
{
    Verbinde();
    try {
        FaerbeHinweise();
        const CJahresBedarf bedarf = LeseJahresBedarf();
        m_nHeizBedarf = bedarf.heizKWh;
        m_nWWBedarf = bedarf.wwKWh;
        m_sJahresBedarf.Format(kFormatUInt, bedarf.summe());
        m_nVorgabe = 0;
        Aktiviere(kIdcProzent, false);
        Aktiviere(kIdcNeuBerechnen, false);
        Aktiviere(kEndDimPunkt, false);
        FuelleWPListe();
        Aktiviere(kEndWP, false);
        widget()->setWindowTitle(ui::tableText(kTitel));
        CKVXString::setItemText(window(), vorlage205::id1819, 4580, true);
        CKVXString::setItemText(window(), vorlage205::id2012, 5580, true);
        setControlTexts({{vorlage205::id1818, 4579},
                         {kIdcVorgabeKWh, 4581},
                         {kIdcVorgabeProzent, 4582},
                         {kIdcNeuBerechnen, 4583},
                         {vorlage205::id1820, 4584},
                         {kIdcHinweis, 4585},
                         {kEndDimPunkt, 3829},
                         {ui::kIdCancel, 5176},
                         {vorlage205::id1993, 5573},
                         {kIdcMonoLabel, 5574},
                         {kIdcVorlaufLabel, 5575},
                         {kIdcMonoHinweis, kMonoMoeglich},
                         {kIdcVorlaufHinweis, kVorlaufMoeglich},
                         {kEndWP, 5878},
                         {ui::kIdHelp, 5178}});
        updateData(false);
    } catch (const platform::UserException&) {
        // Its message was shown where it arose; the dialog opens as far as it got.
    }
    return true;
}

void CDlgCalcDPT::FaerbeHinweise()
{
    for (const int id : {kIdcHinweis, kIdcMonoHinweis, kIdcVorlaufHinweis}) {
        auto* label = control<QLabel>(id);
        if (!label)
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(21, 59, 99));
        palette.setColor(QPalette::Window, QColor(223, 233, 244));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
}

void CDlgCalcDPT::FuelleWPListe()
{
    auto* liste = control<QComboBox>(kIdcWPName);
    CKVXStringArray namen;
    RequireAnwendung(u"CDlgCalcDPT::OnInitDialog").GetWPumpenListe(namen, 1);
    CKandidatenFortschrittDlg fortschritt(widget());
    const std::vector<CKVXString> auslegbar = AuslegungsWPListe(namen, fortschritt);
    if (!liste)
        return;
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
    liste->setCurrentIndex(-1);
}

void CDlgCalcDPT::Aktiviere(int controlId, bool an)
{
    if (QWidget* c = control(controlId))
        c->setEnabled(an);
}

void CDlgCalcDPT::OnNeuBerechnen()
{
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
        if (const auto punkt = BerechneDimPunkt(bedarf, vorgabe, m_nStartTemp, m_bParallel, m_dokument)) {
            m_nDimPunkt = *punkt;
            m_sDimPunkt.Format(kFormatInt, m_nDimPunkt);
        }
    } catch (const platform::UserException&) {
        // Its message was shown; the design point keeps its earlier value.
    }
    Aktiviere(kIdcNeuBerechnen, false);
    Aktiviere(kEndDimPunkt, true);
    updateData(false);
}

void CDlgCalcDPT::OnVorgabe(int vorgabe)
{
    if (!updateData(true)) {
        // The radio shows the choice the dialog still works with.
        updateData(false);
        return;
    }
    m_nVorgabe = vorgabe;
    Aktiviere(kIdcKWh, vorgabe == 0);
    Aktiviere(kIdcProzent, vorgabe == 1);
    Aktiviere(kIdcNeuBerechnen, true);
    Aktiviere(kEndDimPunkt, false);
    updateData(false);
}

void CDlgCalcDPT::OnVorgabeGeaendert()
{
    Aktiviere(kIdcNeuBerechnen, true);
    Aktiviere(kEndDimPunkt, false);
}

void CDlgCalcDPT::OnWPChanged()
{
    // The chosen name is read from the list alone: a bad given value must not
    // keep the limits of the heat pump from being shown.
    if (auto* liste = control<QComboBox>(kIdcWPName))
        m_sWPName = ui::ktext(ui::currentName(*liste));
    try {
        const ui::WaitCursor warten;
        const CGrenzTemps grenzen = BerechneGrenzTemps(m_dokument, m_sWPName, m_nAnzahl, m_nStartTemp);
        m_nWPTyp = grenzen.wpTyp;
        m_nMonoTemp = grenzen.monoTempC;
        m_nVorlaufTemp = grenzen.vorlaufTempC;

        Aktiviere(kIdcMonoLabel, grenzen.monoGefunden);
        Aktiviere(kIdcMonoTemp, grenzen.monoGefunden);
        setControlTexts({{kIdcMonoHinweis, grenzen.monoGefunden ? kMonoMoeglich : kMonoUnmoeglich}});
        Aktiviere(kIdcVorlaufLabel, grenzen.vorlaufGefunden);
        Aktiviere(kIdcVorlaufTemp, grenzen.vorlaufGefunden);
        setControlTexts(
            {{kIdcVorlaufHinweis, grenzen.vorlaufGefunden ? kVorlaufMoeglich : kVorlaufUnmoeglich}});
        Aktiviere(kEndWP, grenzen.monoGefunden);

        if (grenzen.monoGefunden) {
            const float deckungKWh =
                WPDeckung(m_dokument, m_nMonoTemp, kMaxVorlaufTempC, static_cast<float>(m_nHeizBedarf),
                          static_cast<float>(m_nWWBedarf), m_bParallel);
            m_nProzent = DeckungProzent(deckungKWh, m_nHeizBedarf + m_nWWBedarf);
            m_nDimPunkt = m_nMonoTemp;
            Aktiviere(kIdcNeuBerechnen, false);
            Aktiviere(kEndDimPunkt, true);
        } else {
            m_nProzent = 0;
            m_nDimPunkt = 0;
            Aktiviere(kIdcNeuBerechnen, true);
            Aktiviere(kEndDimPunkt, false);
        }
        m_nVorgabe = 1;
        Aktiviere(kIdcKWh, false);
        Aktiviere(kIdcProzent, true);
        m_sDimPunkt.Format(kFormatInt, m_nDimPunkt);
        updateData(false);
    } catch (const platform::UserException&) {
        // Its message was shown where it arose.
        m_nDimPunkt = 0;
        Aktiviere(kIdcNeuBerechnen, true);
        Aktiviere(kEndDimPunkt, false);
        Aktiviere(kEndWP, false);
        updateData(false);
    }
}
