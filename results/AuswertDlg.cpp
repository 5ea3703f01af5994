// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/AuswertDlg.h"

#include "core/Anwendung.h"
#include "core/Befehle.h"
#include "core/Kosten.h"
#include "core/NamenImText.h"
#include "core/Optionen.h"
#include "ui/qt_text.h"
#include "ui/window_fit.h"
#include "ui_ids/vorlage_157.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <exception>
#include <initializer_list>
#include <utility>

namespace {

namespace ids = vorlage157;

constexpr EBefehl kBefehlReport = EBefehl::ReportErstellen;
constexpr EBefehl kBefehlVDI4650 = EBefehl::JazVDI4650;
static_assert(ids::Report == BefehlsId(EBefehl::ReportErstellen));

// Number formats "%.0f", "%.2f", "%u".
constexpr unsigned int kFormatGanz = 3353;
constexpr unsigned int kFormatZwei = 3355;
constexpr unsigned int kFormatUnsigned = 3359;

constexpr unsigned int kTitel = 4023;
constexpr unsigned int kKostenTitel = 4024;
constexpr unsigned int kZweiterETKosten = 4027;
constexpr unsigned int kZweiterETBox = 4058;
constexpr unsigned int kAlleHilfsenergien = 5586;
constexpr unsigned int kLuefterInWPDaten = 6030;
// The user's own second generator without a name of its own.
constexpr unsigned int kEigenerErzeuger = 5352;
constexpr std::uint16_t kOptionNameZET = 1300;

// A storage that heats the water in passing has no hot-water run time.
constexpr unsigned int kSpeicherDurchfluss = 3;

// The green of the boxes around the total cost and the factor (COLORREF).
const QColor kGruen(0x00, 0xC0, 0x00);

CKVXString Zahl(unsigned int format, double wert)
{
    CKVXString text;
    text.Format(format, wert);
    return text;
}

CKVXString Kosten(unsigned int wert)
{
    CKVXString text;
    text.Format(kFormatUnsigned, wert);
    return text;
}

CKVXString EigenerName()
{
    CKVXString name;
    IAnwendung* app = GetAnwendung();
    if (app && app->GetOptionsManager().HasOption(kOptionNameZET))
        app->GetOptionsManager().GetStringWert(kOptionNameZET, name);
    if (name.m_str.empty())
        name.LoadStringW(kEigenerErzeuger);
    return name;
}

} // namespace

CAuswertDlg::CAuswertDlg(const CJahresErgebnisAnzeige& anzeige, CAuswertDlgUmgebung umgebung,
                         std::uint32_t vorlage, QWidget* pParent)
    : ui::Dialog(vorlage, pParent), m_anzeige(anzeige), m_umgebung(std::move(umgebung))
{
    setHelpTopic(kHilfe);
}

CAuswertDlg::~CAuswertDlg()
{
    // The window goes while the handlers' members still live.
    destroyWidget();
}

void CAuswertDlg::getNameZwErzeuger(int betrWeise, int wwMitWP, int zweiterET, CKVXString& name)
{
    name = GetNameZwErzeuger(betrWeise, wwMitWP, zweiterET, EigenerName());
}

void CAuswertDlg::doDataExchange(ui::DataExchange& dx)
{
    for (auto& [id, text] : m_texte)
        dx.text(id, text);
    dx.check(ids::AlleHilfsenergien, m_bAlleHilfsenergien);
}

void CAuswertDlg::Zeige(int controlId, bool zeigen)
{
    control(controlId)->setVisible(zeigen);
}

bool CAuswertDlg::onInitDialog()
{
    connectOnce([this] {
        connect(control(ids::AlleHilfsenergien), &QAbstractButton::clicked, this, [this] {
            updateData(true);
            AktualisiereErgebnisse();
            updateData(false);
        });
        for (const auto& [id, befehl] :
             {std::pair{ids::Report, kBefehlReport}, std::pair{ids::VDI4650, kBefehlVDI4650}})
            connect(control(id), &QAbstractButton::clicked, this, [this, befehl = befehl] {
                if (m_umgebung.befehl)
                    m_umgebung.befehl(befehl);
            });
    });
    try {
        Fuelle();
    } catch (const std::exception&) {
        // The failing step has shown its message; the dialog opens with what
        // it has.
    }
    const bool report =
        m_umgebung.reportVerfuegbar && m_umgebung.befehlAktiv && m_umgebung.befehlAktiv(kBefehlReport);
    control(ids::Report)->setEnabled(report);
    control(ids::VDI4650)->setEnabled(m_umgebung.befehlAktiv && m_umgebung.befehlAktiv(kBefehlVDI4650));
    updateData(false);
    Faerbe();
    // The pumps' note wraps onto as many lines as the project's pumps need.
    ui::fitToLayout(widget());
    return true;
}

void CAuswertDlg::Fuelle()
{
    const CAuswertDaten& d = m_anzeige.daten;
    CKVXString waehrung(m_umgebung.waehrungProJahrTextId, nullptr);
    CKVXString text;
    text.Format(kKostenTitel, waehrung);
    CKVXString::setItemText(window(), ids::KostenBox, text.m_str.c_str(), true);

    // The medium decides the source drive's label; an unknown one stops here.
    Zeige(ids::AbtauHinweis, false);
    m_werte = BerechneAuswertWerte(m_anzeige, m_bAlleHilfsenergien != 0, EigenerName());
    CKVXString::setItemText(window(), ids::AbtauHinweis, m_werte.abtauTextId, false);
    CKVXString::setItemText(window(), ids::QuelleLabel, m_werte.quelleTextId, false);
    Zeige(ids::AbtauHinweis, m_werte.abtauSichtbar);

    text.Format(kZweiterETKosten, m_werte.nameZwErzeuger);
    CKVXString::setItemText(window(), ids::ZweiterETKosten, text.m_str.c_str(), false);
    text.Format(kZweiterETBox, m_werte.nameZwErzeuger);
    CKVXString::setItemText(window(), ids::ZweiterETBox, text.m_str.c_str(), true);
    // The heat pump's cost includes its pumps, its source drive and its
    // defrosting; the second generator's cost is the line below it.
    GetPumpenZusatztext(m_anzeige.medienTyp, m_anzeige.betrWeiseIdx, m_anzeige.zweiterETIdx, text, false);
    CKVXString::setItemText(window(), ids::PumpenText, text.m_str.c_str(), false);

    // kWh per year, the run times in hours per year; SolarWP is the solar
    // heat the heat pump took straight from the plant as its source heat.
    const std::pair<int, double> figuren[] = {
        {ids::EntzugHeizung, d.Wert(1)},  {ids::EntzugWW, d.Wert(2)},       {ids::LaufzeitHeizung, d.Wert(3)},
        {ids::LaufzeitWW, d.Wert(4)},     {ids::StromHeizung, d.Wert(5)},   {ids::StromWW, d.Wert(6)},
        {ids::Quelle, m_werte.quelleKWh}, {ids::Pumpen, m_werte.pumpenKWh}, {ids::Abtauen, d.Wert(14)},
        {ids::ZusatzHeizung, d.Wert(9)},  {ids::ZusatzWW, d.Wert(10)},      {ids::SolarHeizung, d.Wert(20)},
        {ids::SolarWW, d.Wert(21)},       {ids::SolarErdreich, d.Wert(22)}, {ids::SolarWP, d.Wert(26)},
    };
    for (const auto& [id, wert] : figuren)
        m_texte[id] = Zahl(kFormatGanz, wert);

    for (const int id :
         std::initializer_list<int>{ids::RegenerativBox, ids::RegenerativLabel, ids::Regenerativ})
        Zeige(id, m_anzeige.solarProjekt);
    const bool mitKosten = templateId() == kVorlage;
    for (const int id : std::initializer_list<int>{
             ids::KostenBox, ids::QuellenBox, ids::VerbraucherBox, ids::PumpenText, ids::KostenWPLabel,
             ids::ZweiterETKosten, ids::KostenHeizungLabel, ids::KostenWWLabel, ids::KostenPumpenLabel,
             ids::KostenAbtauenLabel, ids::KostenWP, ids::KostenZweiterET, ids::KostenHeizung, ids::KostenWW,
             ids::KostenPumpen, ids::KostenAbtauen})
        Zeige(id, mitKosten);

    AktualisiereErgebnisse();

    text.Format(kTitel, m_anzeige.projektName);
    widget()->setWindowTitle(ui::qtext(text));

    if (m_werte.luefterInWPDaten) {
        Zeige(ids::QuelleLabel, false);
        Zeige(ids::Quelle, false);
        Zeige(ids::LuefterHinweis, true);
        CKVXString::setItemText(window(), ids::LuefterHinweis, kLuefterInWPDaten, false);
    }
    if (MarktVonCode(m_umgebung.marktVariante) == EMarkt::Finnland)
        for (const int id : std::initializer_list<int>{
                 ids::SolarBox, ids::SolarHeizungLabel, ids::SolarWWLabel, ids::SolarErdreichLabel,
                 ids::SolarWPLabel, ids::SolarHeizung, ids::SolarWW, ids::SolarErdreich, ids::SolarWP})
            Zeige(id, false);

    // The group boxes' titles are padded: the frame would touch them.
    constexpr ui::ControlText kRahmen[] = {{ids::QuellenBox, 4025, true},  {ids::VerbraucherBox, 4028, true},
                                           {ids::LaufzeitBox, 4033, true}, {ids::EntzugBox, 4036, true},
                                           {ids::StromBox, 4039, true},    {ids::SolarBox, 5829, true}};
    setControlTexts(kRahmen);
    setControlTexts({{ids::KostenWPLabel, 4026},
                     {ids::KostenHeizungLabel, 4029},
                     {ids::KostenWWLabel, 4030},
                     {ids::KostenPumpenLabel, 4031},
                     {ids::KostenAbtauenLabel, 4032},
                     {ids::LaufzeitHeizungLabel, 4034},
                     {ids::LaufzeitWWLabel, 4035},
                     {ids::EntzugHeizungLabel, 4037},
                     {ids::EntzugWWLabel, 4038},
                     {ids::StromHeizungLabel, 4040},
                     {ids::StromWWLabel, 4055},
                     {ids::PumpenLabel, 4056},
                     {ids::AbtauenLabel, 4057},
                     {ids::ZusatzHeizungLabel, 4059},
                     {ids::ZusatzWWLabel, 4060},
                     {ids::SolarHeizungLabel, 4062},
                     {ids::SolarWWLabel, 4063},
                     {ids::SolarErdreichLabel, 4064},
                     {ids::SolarWPLabel, 4065},
                     {ids::GesamtLabel, 4103},
                     {ids::RegenerativLabel, 4204},
                     {ids::JAZLabel, 4223},
                     {ids::Report, 4240},
                     {ids::VDI4650, 5663},
                     {ui::kIdHelp, 5178},
                     {ui::kIdOk, 5177}});
    // Only the German market has the VDI 4650 factor of the guideline.
    if (MarktVonCode(m_umgebung.marktVariante) != EMarkt::Deutschland)
        Zeige(ids::VDI4650, false);
    if (m_anzeige.speicherTyp == kSpeicherDurchfluss) {
        Zeige(ids::LaufzeitWWLabel, false);
        Zeige(ids::LaufzeitWW, false);
    }
    // The heating and brine pump boxes belong to other uses of the template.
    Zeige(ids::Heizungspumpe, false);
    Zeige(ids::SolePumpe, false);
}

void CAuswertDlg::AktualisiereErgebnisse()
{
    m_werte = BerechneAuswertWerte(m_anzeige, m_bAlleHilfsenergien != 0, EigenerName());
    m_texte[ids::JAZ] = Zahl(kFormatZwei, m_werte.jaz);
    m_texte[ids::Regenerativ] = Zahl(kFormatZwei, m_werte.regenerativ);

    // The report shows the list alone in its cell; here it follows the label
    // in running text, so its names are written small.
    CKVXString liste;
    if (!m_werte.hilfsenergien.m_str.empty())
        liste.m_str = u"(" + NamenImText(m_werte.hilfsenergien).m_str + u")";
    CKVXString text;
    text.Format(kAlleHilfsenergien, liste);
    CKVXString::setItemText(window(), ids::AlleHilfsenergien, text.m_str.c_str(), false);

    if (templateId() == kVorlage) {
        const TEnergiekosten& k = m_werte.kosten;
        m_texte[ids::KostenWP] = Kosten(k.waermepumpe);
        m_texte[ids::KostenZweiterET] = Kosten(k.zweiterET);
        m_texte[ids::KostenHeizung] = Kosten(k.heizung);
        m_texte[ids::KostenWW] = Kosten(k.warmwasser);
        m_texte[ids::KostenAbtauen] = Kosten(k.abtauen);
        m_texte[ids::KostenPumpen] = Kosten(k.pumpen);
        m_texte[ids::KostenGesamt] = Kosten(k.gesamt);
    }
}

void CAuswertDlg::Faerbe()
{
    // Black on green: the boxes around the total cost and the factor, with
    // their labels.
    for (const int id :
         std::initializer_list<int>{ids::GesamtBox, ids::JAZBox, ids::GesamtLabel, ids::JAZLabel}) {
        QWidget* c = control(id);
        QPalette palette = c->palette();
        palette.setColor(QPalette::Window, kGruen);
        palette.setColor(QPalette::WindowText, Qt::black);
        c->setPalette(palette);
        c->setAutoFillBackground(true);
    }
}

void ZeigeAuswertDlg(const CJahresErgebnisAnzeige& anzeige, CAuswertDlgUmgebung umgebung, QWidget* parent)
{
    CAuswertDlg dialog(anzeige, std::move(umgebung), CAuswertDlg::kVorlage, parent);
    dialog.exec();
}
