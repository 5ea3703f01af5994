// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/OrbentaView2Dlg.h"

#include "core/Fehler.h"
#include "core/Kosten.h"
#include "platform/os/message_service.h"
#include "shared/store/EnumTexte.h"
#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"
#include "ui/replace_control.h"
#include "ui_ids/vorlage_148.h"
#include "windows/GrafikQuelle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

#include <array>
#include <exception>
#include <utility>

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
constexpr unsigned int kFormatEine = 3354;
constexpr unsigned int kFormatUnsigned = 3359;
constexpr unsigned int kKeinChart = 3284;
constexpr unsigned int kNichtGespeichert = 3287;

// The report pictures of the first and the second source.
constexpr int kBildQuelle1 = 669;
constexpr int kBildQuelle2 = 683;

CKVXString Text(unsigned int id)
{
    return CKVXString(id, nullptr);
}

} // namespace

COrbentaView2Dlg::COrbentaView2Dlg(const CQuellenErgebnisAnzeige& anzeige, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_anzeige(anzeige)
{
    setHelpTopic(kHilfe);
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
    auto* chart = new CGrafikQuelle;
    if (!ui::replaceControl(widget(), erste ? kIdcChart1 : kIdcChart2, chart))
        ThrowFehler(kKeinChart, u"COrbentaView2Dlg::InitChart");
    (erste ? m_pChart1 : m_pChart2) = chart;
    chart->Einrichten();
}

void COrbentaView2Dlg::QuellenChart()
{
    if (m_pChart1)
        m_pChart1->ZeigeErsteQuelle(m_anzeige.erste);
}

void COrbentaView2Dlg::QuellenChart2()
{
    // The second chart exists only after the first.
    if (m_pChart1 && m_pChart2 && m_anzeige.zweiQuellen)
        m_pChart2->ZeigeZweiteQuelle(m_anzeige.zweite, *m_pChart1);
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
        liste->addItem(ui::qtext(zeile));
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
        widget()->setWindowTitle(ui::qtext(titel));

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
        MsgBoxTextID(kNichtGespeichert, kProgrammName, platform::msg::IconExclamation, window());
        return 0;
    }
}

void ZeigeQuellenErgebnisse(const CQuellenErgebnisAnzeige& anzeige, QWidget* parent)
{
    COrbentaView2Dlg dialog(anzeige, parent);
    dialog.exec();
}
