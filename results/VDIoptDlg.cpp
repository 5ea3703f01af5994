// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/VDIoptDlg.h"

#include "engine/VDI4650.h"
#include "shared/store/EnumTexte.h"
#include "shared/values/KVXString.h"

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

constexpr int kIdcSonde = 2352;
constexpr int kIdcFlach = 2353;
constexpr int kIdcQuelle = 2331;
constexpr int kIdcEmpfohlen = 2330;
constexpr int kIdcProjektFaktor = 2344;
constexpr int kIdcNormFaktor = 2347;
constexpr int kIdcPumpenHinweis = 2348;
constexpr int kIdcAnteil = 2338;
constexpr int kIdcBivalenz = 2340;
constexpr int kIdcNiedriger = 2355;
constexpr int kIdcModus = 2350;
constexpr int kIdcModusHinweis = 2351;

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
    : ui::Dialog(296, pParent), m_a(anzeige)
{}

CDlgVDIopt::~CDlgVDIopt()
{
    destroyWidget();
}

bool CDlgVDIopt::onInitDialog()
{
    if (!m_bVerbunden) {
        if (auto* hilfe = control<QAbstractButton>(ui::kIdHelp))
            connect(hilfe, &QAbstractButton::clicked, this, [this] { ZeigeHilfe(); });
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
    for (const unsigned int id : {2333u, 2334u})
        m_gruppen[kNat]->AddEnable(id);
    for (const unsigned int id : {2327u, 2328u, 2329u, 2330u, 2331u, 2332u, 2352u, 2353u})
        m_gruppen[kQuelle]->AddEnable(id);
    for (const unsigned int id : {2342u, 2343u, 2344u, 2346u, 2347u, 2348u})
        m_gruppen[kPumpe]->AddEnable(id);
    for (const unsigned int id : {2335u, 2336u, 2337u, 2338u, 2339u, 2340u, 2341u, 2355u})
        m_gruppen[kTabelle8]->AddEnable(id);
    for (const unsigned int id : {2345u, 2349u, 2350u, 2351u})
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

    widget()->setWindowTitle(QString::fromStdU16String(CKVXString(5884, nullptr).m_str));
    for (const auto& [id, text] : std::initializer_list<std::pair<unsigned int, unsigned int>>{
             {2327, 5860}, {2333, 5864}, {2342, 5866}, {2335, 5870}, {2345, 5875}})
        CKVXString::setItemText(window(), id, text, true);
    setControlTexts({{2329, 5861},
                     {2328, 5862},
                     {2332, 5863},
                     {2334, 5865},
                     {2343, 5867},
                     {2346, 5868},
                     {2337, 5872},
                     {2339, 5873},
                     {2336, 5871},
                     {2341, 5874},
                     {kIdcNiedriger, 5899},
                     {2349, 5876},
                     {2354, 5893},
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
        feld->setPlainText(QString::fromStdU16String(modus));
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

void CDlgVDIopt::ZeigeHilfe()
{
    if (helpHandler)
        helpHandler(u"dlgvdiopt");
}

bool CDlgVDIopt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ZeigeHilfe();
        return true;
    }
    return ui::Dialog::eventFilter(watched, event);
}
