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
#include <initializer_list>
#include <utility>

namespace {

namespace ids = vorlage148;

constexpr unsigned int kTitel = 3336;
constexpr unsigned int kFormatEine = 3354;
constexpr unsigned int kFormatUnsigned = 3359;
constexpr unsigned int kKeinChart = 3284;
constexpr unsigned int kNichtGespeichert = 3287;

// The report pictures of the first and the second source.
constexpr int kBildQuelle1 = 669;
constexpr int kBildQuelle2 = 683;

// Wraps the text-table constructor so the lines below can fetch a text by its id alone.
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

// Only ids that have an entry in m_texte are exchanged. ZeigeMittel and onInitDialog create those
// entries by formatting into them, so controls that never got one are left as the template has
// them.
void COrbentaView2Dlg::doDataExchange(ui::DataExchange& dx)
{
    for (auto& [id, text] : m_texte)
        dx.text(id, text);
}

void COrbentaView2Dlg::Zeige(int controlId, bool zeigen)
{
    control(controlId)->setVisible(zeigen);
}

// The new chart takes the place of the template's placeholder control for that chart id. The
// member is set only after replaceControl has been tried; a failed replacement goes to ThrowFehler
// with kKeinChart, and onInitDialog catches std::exception around these calls.
void COrbentaView2Dlg::InitChart(bool erste)
{
    auto* chart = new CGrafikQuelle;
    if (!ui::replaceControl(widget(), erste ? ids::Chart1 : ids::Chart2, chart))
        ThrowFehler(kKeinChart, u"COrbentaView2Dlg::InitChart");
    (erste ? m_pChart1 : m_pChart2) = chart;
    chart->Einrichten();
}

// The first chart is drawn only when InitChart created it.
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
    QListWidget* liste = control(ids::Monate);
    liste->clear();
    // One row per month index 0 to 11: the month's abbreviation, a tab, then cooling and heating
    // output with one decimal each. For example, 3.24 and 5.06 kW give "<abbr>\t3.2 / 5.1 kW".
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
    // The label takes the source's own text id. The yearly and the winter mean go into m_texte
    // with kFormatEine, and the later updateData(false) puts them into the controls.
    CKVXString::setItemText(window(), static_cast<unsigned int>(idText), quelle.mittelTextId, false);
    m_texte[idJahr].Format(kFormatEine, static_cast<double>(quelle.jahresMittelC));
    m_texte[idWinter].Format(kFormatEine, static_cast<double>(quelle.winterMittelC));
}

bool COrbentaView2Dlg::onInitDialog()
{
    const bool zwei = m_anzeige.zweiQuellen;
    try {
        InitChart(true);
        if (zwei)
            InitChart(false);
        CKVXString titel = m_anzeige.projektName;
        titel.m_str += u" - ";
        titel.m_str += Text(kTitel).m_str;
        widget()->setWindowTitle(ui::qtext(titel));

        ZeigeMittel(m_anzeige.erste, ids::Jahr1, ids::Winter1, ids::Mittel1Label);
        QuellenChart();
        ZeigeLeistungen();
        if (zwei) {
            ZeigeMittel(m_anzeige.zweite, ids::Jahr2, ids::Winter2, ids::Mittel2Label);
            QuellenChart2();
        } else {
            // With one source, the second source's Reynolds, yearly and winter fields, their
            // labels and its chart are all hidden. Only then does the adjustSize below shrink the
            // window.
            for (const int id :
                 std::initializer_list<int>{ids::Reynolds2, ids::Reynolds2Label, ids::Jahr2,
                                            ids::Mittel2Label, ids::Winter2, ids::Winter2Label, ids::Chart2})
                Zeige(id, false);
        }
        setControlTexts({{ids::MonateLabel, 5045},
                         {ids::Reynolds1Label, 5046},
                         {ids::Winter1Label, 5048},
                         {ids::Reynolds2Label, 5049},
                         {ids::Winter2Label, 5051},
                         {ui::kIdHelp, 5178}});

        // The Reynolds number belongs to a brine circuit of the heat pump's own.
        if (m_anzeige.reynoldsSichtbar) {
            // When the Reynolds number is hidden, only the first field gets "0"; the second gets
            // no entry, so it is not exchanged at all.
            m_texte[ids::Reynolds1].Format(kFormatUnsigned, m_anzeige.erste.reynolds);
            if (zwei)
                m_texte[ids::Reynolds2].Format(kFormatUnsigned, m_anzeige.zweite.reynolds);
        } else {
            m_texte[ids::Reynolds1] = CKVXString(u"0");
        }
        for (const int id : {ids::Reynolds1, ids::Reynolds1Label})
            Zeige(id, m_anzeige.reynoldsSichtbar);
        for (const int id : {ids::Reynolds2, ids::Reynolds2Label})
            Zeige(id, m_anzeige.reynoldsSichtbar && zwei);
    } catch (const std::exception&) {
        // A failure in any step hides whichever charts exist. The dialog still opens, because
        // updateData and the true return come after the catch, with the texts set before the
        // failure.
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
    // Asking for the second chart without a second source, or without its chart, returns 0 with no
    // message. A missing first chart goes through ThrowFehler, which lands in the message branch.
    if (!erste && (!m_anzeige.zweiQuellen || !m_pChart2))
        return 0;
    try {
        CHMXChart* chart = erste ? m_pChart1 : m_pChart2;
        if (!chart)
            ThrowFehler(0, u"COrbentaView2Dlg::SpeichereGrafik");
        CKVXString pfad;
        // The source picks the report picture id, kBildQuelle1 or kBildQuelle2. GetReportBildNamen
        // derives the full path and the bare name from the report path.
        GetReportBildNamen(reportPfad, erste ? kBildQuelle1 : kBildQuelle2, pfad, dateiName);
        chart->CopyToFile(pfad);
        return 1;
    } catch (const std::exception&) {
        MsgBoxTextID(kNichtGespeichert, kProgrammName, platform::msg::IconExclamation, window());
        return 0;
    }
}

// The dialog lives on the stack: exec returns when it is closed, and the destructor then takes the
// window down.
void ZeigeQuellenErgebnisse(const CQuellenErgebnisAnzeige& anzeige, QWidget* parent)
{
    COrbentaView2Dlg dialog(anzeige, parent);
    dialog.exec();
}
