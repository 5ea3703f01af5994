// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/OrbentaView2Dlg.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Kosten.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "platform/os/message_service.h"
#include "shared/store/EnumTexte.h"
#include "ui/replace_control.h"
#include "ui_ids/vorlage_148.h"
#include "windows/HMXChart.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int kIdcChart1 = vorlage148::id1342;
constexpr int kIdcChart2 = vorlage148::id1343;
constexpr int kIdcMonate = vorlage148::id1194;
constexpr int kIdcReynolds1 = vorlage148::id1227;
constexpr int kIdcReynolds1Label = vorlage148::id1310;
constexpr int kIdcJahr1 = vorlage148::id1228;
constexpr int kIdcWinter1 = vorlage148::id1226;
constexpr int kIdcMittel1Label = vorlage148::id1311;
constexpr int kIdcReynolds2 = vorlage148::id1387;
constexpr int kIdcReynolds2Label = vorlage148::id1351;
constexpr int kIdcJahr2 = vorlage148::id1388;
constexpr int kIdcMittel2Label = vorlage148::id1370;
constexpr int kIdcWinter2 = vorlage148::id1389;
constexpr int kIdcWinter2Label = vorlage148::id1519;

constexpr unsigned int kTitel = 3336;
constexpr unsigned int kLegendeUngestoert = 3290;
constexpr unsigned int kLegendeGeladen = 3289;
constexpr unsigned int kLegendeSole = 3291;
constexpr unsigned int kChartTitel = 3293;
constexpr unsigned int kFormatEine = 3354;
constexpr unsigned int kFormatUnsigned = 3359;
constexpr unsigned int kKeinChart = 3284;
constexpr unsigned int kNichtGespeichert = 3287;
constexpr unsigned int kKeineErgebnisse = 3122;
constexpr unsigned int kMeldungTitel = 4221;

// The chart's colours (options, COLORREF) and the grey of a black-and-white chart.
constexpr std::uint16_t kOptionHintergrund = 1286;
constexpr std::uint16_t kOptionGrau = 1355;
constexpr std::uint16_t kOptionUngestoert = 1282;
constexpr std::uint16_t kOptionGeladen = 1284;
constexpr std::uint16_t kOptionSole = 1283;

// The report pictures of the first and the second source.
constexpr int kBildQuelle1 = 669;
constexpr int kBildQuelle2 = 683;

// A category without value.
constexpr double kOhneWert = std::numeric_limits<double>::max();

std::uint32_t Farbe(std::uint16_t option, std::uint32_t standard)
{
    IAnwendung* app = GetAnwendung();
    if (!app || !app->GetOptionsManager().HasOption(option))
        return standard;
    std::uint32_t wert = standard;
    app->GetOptionsManager().GetLongWert(option, wert);
    return wert;
}

CKVXString Text(unsigned int id)
{
    return CKVXString(id, nullptr);
}

} // namespace

COrbentaView2Dlg::COrbentaView2Dlg(const CQuellenErgebnisAnzeige& anzeige, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_anzeige(anzeige)
{
    setHelpTopic(u"wqergs");
}

COrbentaView2Dlg::~COrbentaView2Dlg()
{
    // The window goes while the handlers' members still live.
    destroyWidget();
}

void COrbentaView2Dlg::doDataExchange(ui::DataExchange& dx)
{
    for (auto& [id, text] : m_texte)
        dx.text(id, text);
}

void COrbentaView2Dlg::Zeige(int controlId, bool zeigen)
{
    if (QWidget* c = control(controlId))
        c->setVisible(zeigen);
}

void COrbentaView2Dlg::InitChart(bool erste)
{
    auto* chart = new CHMXChart;
    if (!ui::replaceControl(widget(), erste ? kIdcChart1 : kIdcChart2, chart))
        ThrowFehler(kKeinChart, u"COrbentaView2Dlg::InitChart");
    (erste ? m_pChart1 : m_pChart2) = chart;
    chart->SetBkColor(Farbe(kOptionHintergrund, 0xFFFFFF));
    chart->SetMaxDataset(3);
    const bool grau = Farbe(kOptionGrau, 0) != 0;
    const std::uint32_t farben[] = {grau ? 0xB0B0B0u : Farbe(kOptionUngestoert, 0x00FF00),
                                    grau ? 0x808080u : Farbe(kOptionGeladen, 0xFF0000),
                                    grau ? 0x000000u : Farbe(kOptionSole, 0x0000FF)};
    for (int n = 0; n < 3; ++n) {
        chart->SetDatasetSize(n, 12);
        chart->SetDatasetStyle(n, 0);
        chart->SetDatasetPenColor(n, farben[n]);
    }
    chart->SetXLabelStep(1);
    for (unsigned short m = 0; m < 12; ++m)
        chart->SetXScaleLabel(m, Text(getMonatAbkIDS(m)).m_str.c_str());
    chart->SetRoundY(5.0);
    chart->SetTitle(Text(kChartTitel));
    chart->SetValueGrid(true);
}

void COrbentaView2Dlg::UpdateChartTemperatur(CHMXChart& chart, const CQuellenErgebnis& quelle)
{
    const struct
    {
        const std::array<float, 12>& werte;
        bool zeigen;
        unsigned int legende;
    } reihen[] = {{quelle.ungestoertC, true, kLegendeUngestoert},
                  {quelle.geladenC, quelle.geladenSichtbar, kLegendeGeladen},
                  {quelle.soleC, quelle.soleSichtbar, kLegendeSole}};
    // Legend entries for the datasets shown; a hidden one is always behind them.
    chart.SetMaxDataset(1 + (quelle.geladenSichtbar ? 1 : 0) + (quelle.soleSichtbar ? 1 : 0));
    for (int n = 0; n < 3; ++n) {
        const auto& reihe = reihen[n];
        // A hidden dataset carries the marker of a missing value, not zero.
        chart.SetLegend(n, reihe.zeigen ? Text(reihe.legende) : CKVXString(u""));
        for (int m = 0; m < 12; ++m)
            chart.SetData(n, m,
                          reihe.zeigen ? static_cast<double>(reihe.werte[static_cast<std::size_t>(m)])
                                       : kOhneWert);
    }
}

void COrbentaView2Dlg::QuellenChart()
{
    if (!m_pChart1)
        return;
    try {
        const CQuellenErgebnis& q = m_anzeige.erste;
        UpdateChartTemperatur(*m_pChart1, q);
        double minimum = 0.0;
        double maximum = 0.0;
        auto weite = [&](const std::array<float, 12>& werte) {
            for (const float t : werte) {
                minimum = std::min(minimum, static_cast<double>(t));
                maximum = std::max(maximum, static_cast<double>(t));
            }
        };
        weite(q.ungestoertC);
        if (q.geladenSichtbar)
            weite(q.geladenC);
        if (q.soleSichtbar)
            weite(q.soleC);
        std::vector<double> ticks;
        BerechneAchsenTeilung(minimum, maximum, false, ticks);
        m_pChart1->CalcMinMax();
        if (ticks.size() > 1) {
            const double schritt = ticks[1] - ticks[0];
            m_pChart1->SetYMin(ticks.front());
            m_pChart1->SetYMax(ticks.back());
            m_pChart1->SetRoundY(schritt);
            m_pChart1->SetYTickCount(static_cast<int>((ticks.back() - ticks.front()) / schritt));
        }
        m_pChart1->Redraw();
    } catch (const std::exception&) {
        m_pChart1->hide();
        ZeigeFehler(kKeineErgebnisse, u"OrbentaView2Dlg::QuellenChart");
    }
}

void COrbentaView2Dlg::QuellenChart2()
{
    if (!m_pChart2 || !m_anzeige.zweiQuellen)
        return;
    try {
        UpdateChartTemperatur(*m_pChart2, m_anzeige.zweite);
        // The second chart takes the value axis of the first.
        if (m_pChart1) {
            m_pChart2->SetRoundY(m_pChart1->GetRoundY());
            m_pChart2->SetYMax(m_pChart1->GetYMax());
            m_pChart2->SetYMin(m_pChart1->GetYMin());
            m_pChart2->SetYTickCount(m_pChart1->GetYTickCount());
        }
        m_pChart2->Redraw();
    } catch (const std::exception&) {
        m_pChart2->hide();
        ZeigeFehler(kKeineErgebnisse, u"OrbentaView2Dlg::QuellenChart(2)");
    }
}

void COrbentaView2Dlg::ZeigeLeistungen()
{
    auto* liste = control<QListWidget>(kIdcMonate);
    if (!liste)
        return;
    liste->clear();
    for (std::size_t m = 0; m < 12; ++m) {
        CKVXString zeile;
        zeile.Format(u"%s\t%.1f / %.1f kW", Text(getMonatAbkIDS(static_cast<unsigned short>(m))),
                     static_cast<double>(m_anzeige.kaelteLeistungKW[m]),
                     static_cast<double>(m_anzeige.heizLeistungKW[m]));
        liste->addItem(QString::fromStdU16String(zeile.m_str));
    }
}

void COrbentaView2Dlg::ZeigeMittel(const CQuellenErgebnis& quelle, int idJahr, int idWinter, int idText)
{
    CKVXString::setItemText(window(), static_cast<unsigned int>(idText), quelle.mittelTextId, false);
    m_texte[idJahr].Format(kFormatEine, static_cast<double>(quelle.jahresMittelC));
    m_texte[idWinter].Format(kFormatEine, static_cast<double>(quelle.winterMittelC));
}

bool COrbentaView2Dlg::onInitDialog()
{
    if (!m_bVerbunden) {
        m_bVerbunden = true;
    }
    const bool zwei = m_anzeige.zweiQuellen;
    try {
        InitChart(true);
        if (zwei)
            InitChart(false);
        CKVXString titel = m_anzeige.projektName;
        titel.m_str += u" - ";
        titel.m_str += Text(kTitel).m_str;
        widget()->setWindowTitle(QString::fromStdU16String(titel.m_str));

        ZeigeMittel(m_anzeige.erste, kIdcJahr1, kIdcWinter1, kIdcMittel1Label);
        QuellenChart();
        ZeigeLeistungen();
        if (zwei) {
            ZeigeMittel(m_anzeige.zweite, kIdcJahr2, kIdcWinter2, kIdcMittel2Label);
            QuellenChart2();
        } else {
            for (const int id : {kIdcReynolds2, kIdcReynolds2Label, kIdcJahr2, kIdcMittel2Label, kIdcWinter2,
                                 kIdcWinter2Label, kIdcChart2})
                Zeige(id, false);
        }
        setControlTexts({{vorlage148::id2180, 5045},
                         {vorlage148::id1310, 5046},
                         {vorlage148::id2181, 5048},
                         {vorlage148::id1351, 5049},
                         {vorlage148::id1519, 5051},
                         {ui::kIdHelp, 5178}});

        // The Reynolds number belongs to a brine circuit of the heat pump's own.
        if (m_anzeige.reynoldsSichtbar) {
            m_texte[kIdcReynolds1].Format(kFormatUnsigned, m_anzeige.erste.reynolds);
            if (zwei)
                m_texte[kIdcReynolds2].Format(kFormatUnsigned, m_anzeige.zweite.reynolds);
        } else {
            m_texte[kIdcReynolds1] = CKVXString(u"0");
        }
        for (const int id : {kIdcReynolds1, kIdcReynolds1Label})
            Zeige(id, m_anzeige.reynoldsSichtbar);
        for (const int id : {kIdcReynolds2, kIdcReynolds2Label})
            Zeige(id, m_anzeige.reynoldsSichtbar && zwei);
    } catch (const std::exception&) {
        for (CHMXChart* chart : {m_pChart1, m_pChart2})
            if (chart)
                chart->hide();
    }
    updateData(false);
    if (!zwei)
        widget()->adjustSize();
    return true;
}

int COrbentaView2Dlg::SpeichereGrafik(const CKVXString& reportPfad, CKVXString& dateiName, bool erste)
{
    if (!erste && (!m_anzeige.zweiQuellen || !m_pChart2))
        return 0;
    try {
        CHMXChart* chart = erste ? m_pChart1 : m_pChart2;
        if (!chart)
            ThrowFehler(0, u"COrbentaView2Dlg::SpeichereGrafik");
        CKVXString pfad;
        GetReportBildNamen(reportPfad, erste ? kBildQuelle1 : kBildQuelle2, pfad, dateiName);
        chart->CopyToFile(pfad);
        return 1;
    } catch (const std::exception&) {
        MsgBoxTextID(kNichtGespeichert, kMeldungTitel, platform::msg::IconExclamation, window());
        return 0;
    }
}

void ZeigeQuellenErgebnisse(const CQuellenErgebnisAnzeige& anzeige, QWidget* parent)
{
    COrbentaView2Dlg dialog(anzeige, parent);
    dialog.exec();
}
