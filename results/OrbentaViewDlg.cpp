// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/OrbentaViewDlg.h"

#include "core/Fehler.h"
#include "core/Kosten.h"
#include "document/OrbentaDoc.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"
#include "ui/window_fit.h"
#include "ui_ids/vorlage_131.h"
#include "windows/GrafikHausErgs.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

#include <exception>
#include <utility>

namespace {

namespace ids = vorlage131;

constexpr unsigned int kTitel = 3335;
constexpr unsigned int kFormatGanz = 3353;
constexpr unsigned int kNichtGespeichert = 3286;
constexpr unsigned int kWPUndSolar = 5614;
constexpr unsigned int kWP = 5029;
constexpr int kBildHaus = 667;
constexpr int kBildHaus2 = 668;

} // namespace

COrbentaViewDlg::COrbentaViewDlg(COrbentaDoc& doc, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_doc(doc)
{
    setHelpTopic(kHilfe);
}

COrbentaViewDlg::~COrbentaViewDlg()
{
    // The window goes while the handlers' members still live.
    destroyWidget();
}

void COrbentaViewDlg::doDataExchange(ui::DataExchange& dx)
{
    for (auto& [id, text] : m_texte)
        dx.text(id, text);
}

// Seven year figures, each with its control id. With no year values, every one of them shows "?"
// instead of a number.
void COrbentaViewDlg::Jahreswerte()
{
    const std::pair<int, float> felder[] = {
        {ids::WPHeizung, m_werte.waermeWPHeizungKWh},   {ids::WPWW, m_werte.waermeWPWWKWh},
        {ids::ZusatzHeizung, m_werte.zusatzHeizungKWh}, {ids::ZusatzWW, m_werte.zusatzWWKWh},
        {ids::SolarHeizung, m_werte.solarHeizungKWh},   {ids::SolarWW, m_werte.solarWWKWh},
        {ids::SolarErdreich, m_werte.solarErdreichKWh}};
    for (const auto& [id, wert] : felder) {
        if (m_werte.jahreswerte)
            m_texte[id].Format(kFormatGanz, static_cast<double>(wert));
        else
            m_texte[id] = CKVXString(u"?");
    }
}

void COrbentaViewDlg::ZeigeMonate()
{
    QListWidget* liste = control(ids::Monate);
    liste->clear();
    // Each month's row comes from HausMonatsZeile, which is given the month index, its heating
    // output and its flow temperature.
    for (int m = 0; m < 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        liste->addItem(ui::qtext(HausMonatsZeile(m, m_werte.heizleistungKW[i], m_werte.vorlaufC[i])));
    }
}

bool COrbentaViewDlg::onInitDialog()
{
    try {
        // The texts first: the frame has its laid-out size, with them, before
        // the chart takes its place: the chart decides from its height
        // whether it is a small one.
        BerechneHausErgebnisse(m_doc, m_werte);
        // The heat-pump row's label depends on the project. A solar project gets kWPUndSolar,
        // every other project gets kWP.
        setControlTexts({{ids::Jahresbedarf, 5844, true},
                         {ids::MittlereLeistung, 5025},
                         {ids::SpalteHeizung, 5026},
                         {ids::SpalteWW, 5027},
                         {ids::ZeileZusatz, 5028},
                         {ids::ZeileWP, m_werte.solarProjekt ? kWPUndSolar : kWP},
                         {ids::ZeileSolar, 5030},
                         {ids::ZeileSolarErdreich, 5032},
                         {ids::Einheit, 5033},
                         {ids::ChartTitel, 5034},
                         {ui::kIdHelp, 5178}});
        widget()->adjustSize();
        // When Init fails, the chart is deleted only if no parent has taken it. A parented Qt
        // widget is deleted with its parent, so deleting it here would free it twice.
        auto* chart = new CGrafikHausErgs;
        if (chart->Init(&m_doc, ids::Chart, widget()))
            m_pChart = chart;
        else if (!chart->parent())
            delete chart;
        CKVXString titel = m_doc.GetProjektName();
        titel.m_str += u" - ";
        titel.m_str += CKVXString(kTitel, nullptr).m_str;
        widget()->setWindowTitle(ui::qtext(titel));

        Jahreswerte();
        if (m_werte.jahreswerte) {
            if (m_pChart) {
                // The chart gets the house results plus two empty month series and 0. Only the
                // results series has data.
                const CGrafikHausErgs::Monate leer{};
                m_pChart->SetDaten(m_werte.ergebnisse, leer, leer, 0);
                if (!m_pChart->isVisible())
                    m_pChart->show();
            }
            ZeigeMonate();
        } else if (m_pChart) {
            m_pChart->hide();
        }
        // The window grows with its texts (a solar project's row label is
        // longer): never below what its layout needs, or the chart would be
        // laid over the table's labels.
        ui::fitToLayout(widget());
    } catch (const std::exception&) {
        // The failing step has shown its message; the dialog opens without
        // the chart.
        if (m_pChart)
            m_pChart->hide();
    }
    updateData(false);
    return true;
}

// A missing chart goes through ThrowFehler into the message branch, so the caller sees 0 after
// message kNichtGespeichert.
int COrbentaViewDlg::SpeichereGrafik(const CKVXString& reportPfad, CKVXString& dateiName, int bildId)
{
    try {
        if (!m_pChart)
            ThrowFehler(0, u"COrbentaViewDlg::SpeichereGrafik");
        CKVXString pfad;
        // Any id other than kBildHaus2 falls back to kBildHaus; for example, a bildId of 5 writes
        // the 667 picture.
        GetReportBildNamen(reportPfad, bildId == kBildHaus2 ? kBildHaus2 : kBildHaus, pfad, dateiName);
        m_pChart->CopyToFile(pfad);
        return 1;
    } catch (const std::exception&) {
        MsgBoxTextID(kNichtGespeichert, kProgrammName, platform::msg::IconExclamation, window());
        return 0;
    }
}

// The dialog is modal and on the stack; it reads the document only while exec runs.
void ZeigeHausErgebnisse(COrbentaDoc& doc, QWidget* parent)
{
    COrbentaViewDlg dialog(doc, parent);
    dialog.exec();
}
