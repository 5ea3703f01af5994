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

constexpr int kIdcSonde = vorlage296::id2352;
constexpr int kIdcFlach = vorlage296::id2353;
constexpr int kIdcQuelle = vorlage296::id2331;
constexpr int kIdcEmpfohlen = vorlage296::id2330;
constexpr int kIdcProjektFaktor = vorlage296::id2344;
constexpr int kIdcNormFaktor = vorlage296::id2347;
constexpr int kIdcPumpenHinweis = vorlage296::id2348;
constexpr int kIdcAnteil = vorlage296::id2338;
constexpr int kIdcBivalenz = vorlage296::id2340;
constexpr int kIdcNiedriger = vorlage296::id2355;
constexpr int kIdcModus = vorlage296::id2350;
constexpr int kIdcModusHinweis = vorlage296::id2351;

constexpr unsigned int kFormatEine = 3354;
constexpr unsigned int kFormatNull = 3353;
constexpr unsigned int kFormatGanz = 3358;
constexpr unsigned int kFormatDrei = 5670;
constexpr unsigned int kPumpenHinweis = 5869;
// The no-data text.
constexpr unsigned int kKeineDaten = 3456;
constexpr int kBreite = 620;

enum EGruppe
{
    kNat,
    kQuelle,
    kPumpe,
    kTabelle8,
    kModus,
    kAnzahl
};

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
    if (!m_bVerbunden) {
        for (const int id : {kIdcSonde, kIdcFlach})
            if (auto* knopf = control<QAbstractButton>(id))
                connect(knopf, &QAbstractButton::clicked, this, [this] { OnKollektorart(); });
        m_bVerbunden = true;
    }
    m_nKollektor = 0;
    if (auto* sonde = control<QRadioButton>(kIdcSonde))
        sonde->setChecked(true);
    m_gruppen.clear();
    for (int i = 0; i < kAnzahl; ++i) {
        auto g = std::make_unique<ui::CEnablerDisabler>(0xC0C0C0, 0);
        g->SetDialog(widget());
        m_gruppen.push_back(std::move(g));
    }
    for (const unsigned int id : {vorlage296::id2333, vorlage296::id2334})
        m_gruppen[kNat]->AddEnable(id);
    for (const unsigned int id :
         {vorlage296::id2327, vorlage296::id2328, vorlage296::id2329, vorlage296::id2330, vorlage296::id2331,
          vorlage296::id2332, vorlage296::id2352, vorlage296::id2353})
        m_gruppen[kQuelle]->AddEnable(id);
    for (const unsigned int id : {vorlage296::id2342, vorlage296::id2343, vorlage296::id2344,
                                  vorlage296::id2346, vorlage296::id2347, vorlage296::id2348})
        m_gruppen[kPumpe]->AddEnable(id);
    for (const unsigned int id :
         {vorlage296::id2335, vorlage296::id2336, vorlage296::id2337, vorlage296::id2338, vorlage296::id2339,
          vorlage296::id2340, vorlage296::id2341, vorlage296::id2355})
        m_gruppen[kTabelle8]->AddEnable(id);
    for (const unsigned int id :
         {vorlage296::id2345, vorlage296::id2349, vorlage296::id2350, vorlage296::id2351})
        m_gruppen[kModus]->AddEnable(id);
    const bool sole = m_a.typ == kVDI4650Sole;
    for (const int id : {kIdcSonde, kIdcFlach})
        ui::CEnablerDisabler::ShowItem(widget(), static_cast<unsigned int>(id),
                                       sole ? ui::show_command::Show : ui::show_command::Hide);

    ZeigeWerte();

    const bool luft = m_a.typ == kVDI4650Luft;
    const bool direkt = m_a.typ == kVDI4650Direktverdampfung;
    m_gruppen[kNat]->Enable(luft);
    m_gruppen[kQuelle]->Enable(!luft && !direkt && !m_a.zwischenWT);
    m_gruppen[kPumpe]->Enable(!luft && !m_a.zwischenWT);
    m_gruppen[kTabelle8]->Enable(m_a.tabelle8);

    widget()->setWindowTitle(ui::tableText(5884));
    for (const auto& [id, text] :
         std::initializer_list<std::pair<unsigned int, unsigned int>>{{vorlage296::id2327, 5860},
                                                                      {vorlage296::id2333, 5864},
                                                                      {vorlage296::id2342, 5866},
                                                                      {vorlage296::id2335, 5870},
                                                                      {vorlage296::id2345, 5875}})
        CKVXString::setItemText(window(), id, text, true);
    setControlTexts({{vorlage296::id2329, 5861},
                     {vorlage296::id2328, 5862},
                     {vorlage296::id2332, 5863},
                     {vorlage296::id2334, 5865},
                     {vorlage296::id2343, 5867},
                     {vorlage296::id2346, 5868},
                     {vorlage296::id2337, 5872},
                     {vorlage296::id2339, 5873},
                     {vorlage296::id2336, 5871},
                     {vorlage296::id2341, 5874},
                     {kIdcNiedriger, 5899},
                     {vorlage296::id2349, 5876},
                     {vorlage296::id2354, 5893},
                     {kIdcSonde, 3600},
                     {kIdcFlach, 3601},
                     {ui::kIdOk, 3717},
                     {ui::kIdHelp, 5178}});

    // The source pump: which factor is the better one.
    std::u16string pumpe = CKVXString(kPumpenHinweis, nullptr).m_str;
    if (const unsigned int vergleich = VDI4650Dialog::PumpenHinweis(m_a))
        pumpe += u" " + CKVXString(vergleich, nullptr).m_str;
    CKVXString::setItemText(window(), kIdcPumpenHinweis, pumpe.c_str(), false);

    // The operating mode: what else to check, line by line.
    std::u16string modus;
    const std::vector<unsigned int> hinweise = VDI4650Dialog::ModusHinweise(m_a.betrieb);
    for (const unsigned int t : hinweise) {
        if (!modus.empty())
            modus += u"\r\n";
        modus += CKVXString(t, nullptr).m_str;
    }
    if (auto* feld = control<QPlainTextEdit>(kIdcModusHinweis))
        feld->setPlainText(ui::qtext(modus));
    m_gruppen[kModus]->Enable(!hinweise.empty());

    ui::CEnablerDisabler::ShowItem(widget(), kIdcNiedriger,
                                   m_a.bivalenzVorschlagC < m_a.bivalenzAktuellC ? ui::show_command::Show
                                                                                 : ui::show_command::Hide);
    // The hints wrap: the window takes a width that shows them in a few
    // lines, and the height that they then need.
    if (QLayout* layout = widget()->layout()) {
        const int breite = std::max({kBreite, widget()->minimumWidth(), layout->minimumSize().width()});
        widget()->setMinimumSize(breite,
                                 std::max(layout->totalHeightForWidth(breite), widget()->minimumHeight()));
    }
    return true;
}

void CDlgVDIopt::ZeigeWerte()
{
    const auto setze = [this](int id, const CKVXString& text) {
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), text.m_str.c_str(), false);
    };
    m_nEmpfohleneQuellTemp = VDI4650Dialog::EmpfohleneQuellTemp(m_a.typ, m_nKollektor == 1);
    setze(kIdcQuelle, Zahl(kFormatEine, static_cast<double>(m_a.quellTempC)));
    setze(kIdcEmpfohlen, Ganz(kFormatGanz, m_nEmpfohleneQuellTemp));
    // An air or direct-evaporation heat pump has no source pump: its factor
    // comes as -1, which is no factor to show.
    setze(kIdcProjektFaktor, m_a.projektPumpenfaktor < 0.0f
                                 ? CKVXString(kKeineDaten, nullptr)
                                 : Zahl(kFormatDrei, static_cast<double>(m_a.projektPumpenfaktor)));
    setze(kIdcNormFaktor, Zahl(kFormatDrei, static_cast<double>(m_a.normPumpenfaktor)));
    setze(kIdcAnteil, Zahl(kFormatNull, static_cast<double>(m_a.anteilProzent)));
    setze(kIdcBivalenz, Ganz(kFormatGanz, m_a.bivalenzVorschlagC));
    CKVXString::setItemText(window(), kIdcModus, getBetriebsweiseIDS(m_a.betrieb), false);
}

void CDlgVDIopt::OnKollektorart()
{
    const auto* flach = control<QRadioButton>(kIdcFlach);
    m_nKollektor = flach && flach->isChecked() ? 1 : 0;
    ZeigeWerte();
}
