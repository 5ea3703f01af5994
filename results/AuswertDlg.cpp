// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/AuswertDlg.h"

#include "core/Anwendung.h"
#include "core/Befehle.h"
#include "core/Kosten.h"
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

// The figures (kWh per year, hours per year).
constexpr int kIdcEntzugHeizung = vorlage157::id1144;
constexpr int kIdcEntzugWW = vorlage157::id1189;
constexpr int kIdcLaufzeitHeizung = vorlage157::id1142;
constexpr int kIdcLaufzeitWW = vorlage157::id1130;
constexpr int kIdcStromHeizung = vorlage157::id1146;
constexpr int kIdcStromWW = vorlage157::id1147;
constexpr int kIdcQuelle = vorlage157::id1148;
constexpr int kIdcPumpen = vorlage157::id1149;
constexpr int kIdcAbtauen = vorlage157::id1152;
constexpr int kIdcZusatzHeizung = vorlage157::id1182;
constexpr int kIdcZusatzWW = vorlage157::id1195;
constexpr int kIdcSolarHeizung = vorlage157::id1084;
constexpr int kIdcSolarWW = vorlage157::id1085;
constexpr int kIdcSolarErdreich = vorlage157::id1086;
// Solar heat the heat pump took straight from the plant as its source heat.
constexpr int kIdcSolarWP = vorlage157::id1087;
constexpr int kIdcSolarWPLabel = vorlage157::id1768;
constexpr int kIdcJAZ = vorlage157::id1232;
constexpr int kIdcRegenerativ = vorlage157::id1233;
// The costs (currency units per year).
constexpr int kIdcKostenWP = vorlage157::id1198;
constexpr int kIdcKostenZweiterET = vorlage157::id1378;
constexpr int kIdcKostenHeizung = vorlage157::id1379;
constexpr int kIdcKostenWW = vorlage157::id1380;
constexpr int kIdcKostenPumpen = vorlage157::id1153;
constexpr int kIdcKostenAbtauen = vorlage157::id1381;
constexpr int kIdcKostenGesamt = vorlage157::id1204;
// Labels, boxes and buttons.
constexpr int kIdcAlleHilfsenergien = vorlage157::id1236;
constexpr int kIdcKostenBox = vorlage157::id1255;
constexpr int kIdcAbtauHinweis = vorlage157::id1565;
constexpr int kIdcQuelleLabel = vorlage157::id1231;
constexpr int kIdcZweiterETKosten = vorlage157::id1436;
constexpr int kIdcZweiterETBox = vorlage157::id1437;
constexpr int kIdcPumpenText = vorlage157::id1435;
constexpr int kIdcLuefterHinweis = vorlage157::id2443;
constexpr int kIdcGesamtBox = vorlage157::id1393;
constexpr int kIdcGesamtLabel = vorlage157::id1394;
constexpr int kIdcJAZBox = vorlage157::id1395;
constexpr int kIdcJAZLabel = vorlage157::id1396;
constexpr int kIdcRegenerativBox = vorlage157::id1398;
constexpr int kIdcRegenerativLabel = vorlage157::id1384;
constexpr int kIdcHeizungspumpe = vorlage157::id1143;
constexpr int kIdcSolePumpe = vorlage157::id1235;
constexpr int kIdcVDI4650 = vorlage157::id2269;
constexpr int kIdcReport = vorlage157::id40023;
constexpr int kIdcLaufzeitWWLabel = vorlage157::id1753;

constexpr EBefehl kBefehlReport = EBefehl::ReportErstellen;
constexpr EBefehl kBefehlVDI4650 = EBefehl::JazVDI4650;
static_assert(kIdcReport == BefehlsId(EBefehl::ReportErstellen));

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
    dx.check(kIdcAlleHilfsenergien, m_bAlleHilfsenergien);
}

void CAuswertDlg::Zeige(int controlId, bool zeigen)
{
    if (QWidget* c = control(controlId))
        c->setVisible(zeigen);
}

bool CAuswertDlg::onInitDialog()
{
    if (!m_bVerbunden) {
        if (auto* box = control<QAbstractButton>(kIdcAlleHilfsenergien))
            connect(box, &QAbstractButton::clicked, this, [this] {
                updateData(true);
                AktualisiereErgebnisse();
                updateData(false);
            });
        for (const auto& [id, befehl] :
             {std::pair{kIdcReport, kBefehlReport}, std::pair{kIdcVDI4650, kBefehlVDI4650}})
            if (auto* knopf = control<QAbstractButton>(id))
                connect(knopf, &QAbstractButton::clicked, this, [this, befehl = befehl] {
                    if (m_umgebung.befehl)
                        m_umgebung.befehl(befehl);
                });
        m_bVerbunden = true;
    }
    try {
        Fuelle();
    } catch (const std::exception&) {
        // The failing step has shown its message; the dialog opens with what
        // it has.
    }
    const bool report =
        m_umgebung.reportVerfuegbar && m_umgebung.befehlAktiv && m_umgebung.befehlAktiv(kBefehlReport);
    if (QWidget* knopf = control(kIdcReport))
        knopf->setEnabled(report);
    if (QWidget* knopf = control(kIdcVDI4650))
        knopf->setEnabled(m_umgebung.befehlAktiv && m_umgebung.befehlAktiv(kBefehlVDI4650));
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
    CKVXString::setItemText(window(), kIdcKostenBox, text.m_str.c_str(), true);

    // The medium decides the source drive's label; an unknown one stops here.
    Zeige(kIdcAbtauHinweis, false);
    m_werte = BerechneAuswertWerte(m_anzeige, m_bAlleHilfsenergien != 0, EigenerName());
    CKVXString::setItemText(window(), kIdcAbtauHinweis, m_werte.abtauTextId, false);
    CKVXString::setItemText(window(), kIdcQuelleLabel, m_werte.quelleTextId, false);
    Zeige(kIdcAbtauHinweis, m_werte.abtauSichtbar);

    text.Format(kZweiterETKosten, m_werte.nameZwErzeuger);
    CKVXString::setItemText(window(), kIdcZweiterETKosten, text.m_str.c_str(), false);
    text.Format(kZweiterETBox, m_werte.nameZwErzeuger);
    CKVXString::setItemText(window(), kIdcZweiterETBox, text.m_str.c_str(), true);
    // The heat pump's cost includes its pumps, its source drive and its
    // defrosting; the second generator's cost is the line below it.
    GetPumpenZusatztext(m_anzeige.medienTyp, m_anzeige.betrWeiseIdx, m_anzeige.zweiterETIdx, text, false);
    CKVXString::setItemText(window(), kIdcPumpenText, text.m_str.c_str(), false);

    const std::pair<int, double> figuren[] = {
        {kIdcEntzugHeizung, d.Wert(1)},  {kIdcEntzugWW, d.Wert(2)},       {kIdcLaufzeitHeizung, d.Wert(3)},
        {kIdcLaufzeitWW, d.Wert(4)},     {kIdcStromHeizung, d.Wert(5)},   {kIdcStromWW, d.Wert(6)},
        {kIdcQuelle, m_werte.quelleKWh}, {kIdcPumpen, m_werte.pumpenKWh}, {kIdcAbtauen, d.Wert(14)},
        {kIdcZusatzHeizung, d.Wert(9)},  {kIdcZusatzWW, d.Wert(10)},      {kIdcSolarHeizung, d.Wert(20)},
        {kIdcSolarWW, d.Wert(21)},       {kIdcSolarErdreich, d.Wert(22)}, {kIdcSolarWP, d.Wert(26)},
    };
    for (const auto& [id, wert] : figuren)
        m_texte[id] = Zahl(kFormatGanz, wert);

    for (const int id : {kIdcRegenerativBox, kIdcRegenerativLabel, kIdcRegenerativ})
        Zeige(id, m_anzeige.solarProjekt);
    const bool mitKosten = templateId() == kVorlage;
    for (const int id : {kIdcKostenBox, vorlage157::id1744, vorlage157::id1746, kIdcPumpenText,
                         vorlage157::id1731, kIdcZweiterETKosten, vorlage157::id1747, vorlage157::id1748,
                         vorlage157::id1749, vorlage157::id1750, kIdcKostenWP, kIdcKostenZweiterET,
                         kIdcKostenHeizung, kIdcKostenWW, kIdcKostenPumpen, kIdcKostenAbtauen})
        Zeige(id, mitKosten);

    AktualisiereErgebnisse();

    text.Format(kTitel, m_anzeige.projektName);
    widget()->setWindowTitle(ui::qtext(text));

    if (m_werte.luefterInWPDaten) {
        Zeige(kIdcQuelleLabel, false);
        Zeige(kIdcQuelle, false);
        Zeige(kIdcLuefterHinweis, true);
        CKVXString::setItemText(window(), kIdcLuefterHinweis, kLuefterInWPDaten, false);
    }
    if (MarktVonCode(m_umgebung.marktVariante) == EMarkt::Finnland)
        for (const int id : {vorlage157::id1764, vorlage157::id1765, vorlage157::id1766, vorlage157::id1767,
                             kIdcSolarWPLabel, kIdcSolarHeizung, kIdcSolarWW, kIdcSolarErdreich, kIdcSolarWP})
            Zeige(id, false);

    for (const auto& [id, textId] :
         {std::pair{vorlage157::id1744, 4025u}, std::pair{vorlage157::id1746, 4028u},
          std::pair{vorlage157::id1751, 4033u}, std::pair{vorlage157::id1754, 4036u},
          std::pair{vorlage157::id1757, 4039u}, std::pair{vorlage157::id1764, 5829u}})
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), textId, true);
    setControlTexts({{vorlage157::id1731, 4026}, {vorlage157::id1747, 4029}, {vorlage157::id1748, 4030},
                     {vorlage157::id1749, 4031}, {vorlage157::id1750, 4032}, {vorlage157::id1752, 4034},
                     {vorlage157::id1753, 4035}, {vorlage157::id1755, 4037}, {vorlage157::id1756, 4038},
                     {vorlage157::id1758, 4040}, {vorlage157::id1759, 4055}, {vorlage157::id1760, 4056},
                     {vorlage157::id1761, 4057}, {vorlage157::id1762, 4059}, {vorlage157::id1763, 4060},
                     {vorlage157::id1765, 4062}, {vorlage157::id1766, 4063}, {vorlage157::id1767, 4064},
                     {kIdcSolarWPLabel, 4065},   {kIdcGesamtLabel, 4103},    {kIdcRegenerativLabel, 4204},
                     {kIdcJAZLabel, 4223},       {kIdcReport, 4240},         {kIdcVDI4650, 5663},
                     {ui::kIdHelp, 5178},        {ui::kIdOk, 5177}});
    // Only the German market has the VDI 4650 factor of the guideline.
    if (MarktVonCode(m_umgebung.marktVariante) != EMarkt::Deutschland)
        Zeige(kIdcVDI4650, false);
    if (m_anzeige.speicherTyp == kSpeicherDurchfluss) {
        Zeige(kIdcLaufzeitWWLabel, false);
        Zeige(kIdcLaufzeitWW, false);
    }
    // The heating and brine pump boxes belong to other uses of the template.
    Zeige(kIdcHeizungspumpe, false);
    Zeige(kIdcSolePumpe, false);
}

void CAuswertDlg::AktualisiereErgebnisse()
{
    m_werte = BerechneAuswertWerte(m_anzeige, m_bAlleHilfsenergien != 0, EigenerName());
    m_texte[kIdcJAZ] = Zahl(kFormatZwei, m_werte.jaz);
    m_texte[kIdcRegenerativ] = Zahl(kFormatZwei, m_werte.regenerativ);

    CKVXString liste;
    if (!m_werte.hilfsenergien.m_str.empty())
        liste.m_str = u"(" + m_werte.hilfsenergien.m_str + u")";
    CKVXString text;
    text.Format(kAlleHilfsenergien, liste);
    CKVXString::setItemText(window(), kIdcAlleHilfsenergien, text.m_str.c_str(), false);

    if (templateId() == kVorlage) {
        const TEnergiekosten& k = m_werte.kosten;
        m_texte[kIdcKostenWP] = Kosten(k.waermepumpe);
        m_texte[kIdcKostenZweiterET] = Kosten(k.zweiterET);
        m_texte[kIdcKostenHeizung] = Kosten(k.heizung);
        m_texte[kIdcKostenWW] = Kosten(k.warmwasser);
        m_texte[kIdcKostenAbtauen] = Kosten(k.abtauen);
        m_texte[kIdcKostenPumpen] = Kosten(k.pumpen);
        m_texte[kIdcKostenGesamt] = Kosten(k.gesamt);
    }
}

void CAuswertDlg::Faerbe()
{
    // Black on green: the boxes around the total cost and the factor, with
    // their labels.
    for (const int id : {kIdcGesamtBox, kIdcJAZBox, kIdcGesamtLabel, kIdcJAZLabel}) {
        QWidget* c = control(id);
        if (!c)
            continue;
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
