// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/VDIoptDlg.h"

#include "engine/VDI4650.h"
#include "shared/store/EnumTexte.h"
#include "shared/values/KVXString.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_296.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>

namespace {

namespace ids = vorlage296;

// Text ids of the number patterns handed to CKVXString::Format: kFormatEine for the source
// temperature, kFormatNull for the heat-pump share, kFormatGanz for whole-degree values and
// kFormatDrei for both pump factors.
constexpr unsigned int kFormatEine = 3354;
constexpr unsigned int kFormatNull = 3353;
constexpr unsigned int kFormatGanz = 3358;
constexpr unsigned int kFormatDrei = 5670;
// Text id of the pump note's first sentence; onInitDialog appends the comparison text from
// VDI4650Dialog::PumpenHinweis after it when there is one.
constexpr unsigned int kPumpenHinweis = 5869;
// The no-data text.
constexpr unsigned int kKeineDaten = 3456;
// Lower bound in pixels for the window width; the widget's or the layout's own minimum width wins
// when it is larger.
constexpr int kBreite = 620;

// Indexes into m_gruppen: onInitDialog creates one CEnablerDisabler per enumerator before kAnzahl,
// in this order, so the pushed position equals the enumerator.
enum EGruppe
{
    kNat,
    kQuelle,
    kPumpe,
    kTabelle8,
    kModus,
    kAnzahl
};

// Ganz below does the same with an int, so Format receives the argument type of the caller's
// value.
CKVXString Zahl(unsigned int format, double wert)
{
    CKVXString text;
    text.Format(format, wert);
    return text;
}

CKVXString Ganz(unsigned int format, int wert)
{
    CKVXString text;
    text.Format(format, wert);
    return text;
}

} // namespace

CDlgVDIopt::CDlgVDIopt(const CVDIoptAnzeige& anzeige, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_a(anzeige)
{
    setHelpTopic(kHilfe);
}

CDlgVDIopt::~CDlgVDIopt()
{
    destroyWidget();
}

bool CDlgVDIopt::onInitDialog()
{
    connectOnce([this] {
        for (const auto id : {ids::Sonde, ids::Flach})
            connect(control(id), &QAbstractButton::clicked, this, [this] { OnKollektorart(); });
    });
    // Each init starts on the probe, with the button checked to match, so ZeigeWerte computes the
    // recommended temperature for the state the user sees.
    m_nKollektor = 0;
    control(ids::Sonde)->setChecked(true);
    m_gruppen.clear();
    for (int i = 0; i < kAnzahl; ++i) {
        auto g = std::make_unique<ui::CEnablerDisabler>(0xC0C0C0, 0);
        g->SetDialog(widget());
        m_gruppen.push_back(std::move(g));
    }
    for (const unsigned int id : std::initializer_list<unsigned int>{ids::NatBox, ids::NatHinweis})
        m_gruppen[kNat]->AddEnable(id);
    for (const unsigned int id : std::initializer_list<unsigned int>{
             ids::QuelleBox, ids::EmpfohlenLabel, ids::QuelleLabel, ids::Empfohlen, ids::Quelle,
             ids::QuelleHinweis, ids::Sonde, ids::Flach})
        m_gruppen[kQuelle]->AddEnable(id);
    for (const unsigned int id :
         std::initializer_list<unsigned int>{ids::PumpeBox, ids::ProjektFaktorLabel, ids::ProjektFaktor,
                                             ids::NormFaktorLabel, ids::NormFaktor, ids::PumpenHinweis})
        m_gruppen[kPumpe]->AddEnable(id);
    for (const unsigned int id : std::initializer_list<unsigned int>{
             ids::AnteilBox, ids::AnteilHinweis, ids::AnteilLabel, ids::Anteil, ids::BivalenzLabel,
             ids::Bivalenz, ids::BivalenzHinweis, ids::Niedriger})
        m_gruppen[kTabelle8]->AddEnable(id);
    for (const unsigned int id :
         std::initializer_list<unsigned int>{ids::ModusBox, ids::ModusLabel, ids::Modus, ids::ModusHinweis})
        m_gruppen[kModus]->AddEnable(id);
    // The collector choice only matters for brine; for other types both buttons are hidden, though
    // they stay in the kQuelle group.
    const bool sole = m_a.typ == kVDI4650Sole;
    for (const int id : {ids::Sonde, ids::Flach})
        ui::CEnablerDisabler::ShowItem(widget(), static_cast<unsigned int>(id),
                                       sole ? ui::show_command::Show : ui::show_command::Hide);

    // Values are filled before the groups are enabled, and the collector radio buttons can later
    // refill them through OnKollektorart.
    ZeigeWerte();

    const bool luft = m_a.typ == kVDI4650Luft;
    const bool direkt = m_a.typ == kVDI4650Direktverdampfung;
    // Air enables only the outdoor-temperature group. Direct evaporation loses the source group
    // but keeps the pump group unless there is an intermediate exchanger. Brine or water without
    // an intermediate exchanger enables both.
    m_gruppen[kNat]->Enable(luft);
    m_gruppen[kQuelle]->Enable(!luft && !direkt && !m_a.zwischenWT);
    m_gruppen[kPumpe]->Enable(!luft && !m_a.zwischenWT);
    m_gruppen[kTabelle8]->Enable(m_a.tabelle8);

    widget()->setWindowTitle(ui::tableText(5884));
    // The group boxes' titles are padded: the frame would touch them.
    constexpr ui::ControlText kGruppen[] = {{ids::QuelleBox, 5860, true},
                                            {ids::NatBox, 5864, true},
                                            {ids::PumpeBox, 5866, true},
                                            {ids::AnteilBox, 5870, true},
                                            {ids::ModusBox, 5875, true}};
    setControlTexts(kGruppen);
    setControlTexts({{ids::QuelleLabel, 5861},
                     {ids::EmpfohlenLabel, 5862},
                     {ids::QuelleHinweis, 5863},
                     {ids::NatHinweis, 5865},
                     {ids::ProjektFaktorLabel, 5867},
                     {ids::NormFaktorLabel, 5868},
                     {ids::AnteilLabel, 5872},
                     {ids::BivalenzLabel, 5873},
                     {ids::AnteilHinweis, 5871},
                     {ids::BivalenzHinweis, 5874},
                     {ids::Niedriger, 5899},
                     {ids::ModusLabel, 5876},
                     {ids::Pruefen, 5893},
                     {ids::Sonde, 3600},
                     {ids::Flach, 3601},
                     {ui::kIdOk, 3717},
                     {ui::kIdHelp, 5178}});

    // The source pump: which factor is the better one.
    std::u16string pumpe = CKVXString(kPumpenHinweis, nullptr).m_str;
    // A returned id of 0 means there is no comparison sentence, and the base note stands alone.
    if (const unsigned int vergleich = VDI4650Dialog::PumpenHinweis(m_a))
        pumpe += u" " + CKVXString(vergleich, nullptr).m_str;
    CKVXString::setItemText(window(), ids::PumpenHinweis, pumpe.c_str(), false);

    // The operating mode: what else to check, line by line.
    std::u16string modus;
    // The hints are joined with CRLF and nothing leads the first one; an empty list leaves the
    // text empty and greys out the whole mode group.
    const std::vector<unsigned int> hinweise = VDI4650Dialog::ModusHinweise(m_a.betrieb);
    for (const unsigned int t : hinweise) {
        if (!modus.empty())
            modus += u"\r\n";
        modus += CKVXString(t, nullptr).m_str;
    }
    control(ids::ModusHinweis)->setPlainText(ui::qtext(modus));
    m_gruppen[kModus]->Enable(!hinweise.empty());

    // The "lower" note appears only when the suggested bivalence temperature is strictly below the
    // current one: -5 against -2 shows it, and equal values hide it.
    ui::CEnablerDisabler::ShowItem(widget(), ids::Niedriger,
                                   m_a.bivalenzVorschlagC < m_a.bivalenzAktuellC ? ui::show_command::Show
                                                                                 : ui::show_command::Hide);
    // The hints wrap: the window takes a width that shows them in a few
    // lines, and the height that they then need.
    if (QLayout* layout = widget()->layout()) {
        // With a layout minimum of 540 the width becomes 620. The height is then the layout's
        // height at that width, unless the widget's own minimum height is larger.
        const int breite = std::max({kBreite, widget()->minimumWidth(), layout->minimumSize().width()});
        widget()->setMinimumSize(breite,
                                 std::max(layout->totalHeightForWidth(breite), widget()->minimumHeight()));
    }
    return true;
}

void CDlgVDIopt::ZeigeWerte()
{
    // Writes the text into the control by id, the same way for every value field.
    const auto setze = [this](int id, const CKVXString& text) {
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), text.m_str.c_str(), false);
    };
    // Recomputed on each call because it depends on the collector choice; the public getter
    // returns the value last shown.
    m_nEmpfohleneQuellTemp = VDI4650Dialog::EmpfohleneQuellTemp(m_a.typ, m_nKollektor == 1);
    setze(ids::Quelle, Zahl(kFormatEine, static_cast<double>(m_a.quellTempC)));
    setze(ids::Empfohlen, Ganz(kFormatGanz, m_nEmpfohleneQuellTemp));
    // An air or direct-evaporation heat pump has no source pump: its factor
    // comes as -1, which is no factor to show.
    setze(ids::ProjektFaktor, m_a.projektPumpenfaktor < 0.0f
                                  ? CKVXString(kKeineDaten, nullptr)
                                  : Zahl(kFormatDrei, static_cast<double>(m_a.projektPumpenfaktor)));
    setze(ids::NormFaktor, Zahl(kFormatDrei, static_cast<double>(m_a.normPumpenfaktor)));
    setze(ids::Anteil, Zahl(kFormatNull, static_cast<double>(m_a.anteilProzent)));
    setze(ids::Bivalenz, Ganz(kFormatGanz, m_a.bivalenzVorschlagC));
    CKVXString::setItemText(window(), ids::Modus, getBetriebsweiseIDS(m_a.betrieb), false);
}

void CDlgVDIopt::OnKollektorart()
{
    // Only the recommended source temperature depends on the collector, but all the value fields
    // are refilled together.
    m_nKollektor = control(ids::Flach)->isChecked() ? 1 : 0;
    ZeigeWerte();
}
