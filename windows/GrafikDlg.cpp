// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikDlg.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Kosten.h"
#include "platform/os/message_service.h"
#include "ui/qt_text.h"

#include <exception>

namespace {

// Message shown when the report picture cannot be written.
constexpr unsigned int kNichtGespeichert = 3286;

// The active project's name, or an empty text when there is no application or fetching the current
// document throws; the window title then stays empty rather than the dialog failing.
CKVXString projektName()
{
    IAnwendung* anwendung = GetAnwendung();
    if (!anwendung)
        return CKVXString();
    try {
        return anwendung->GetAktuellesDokument(true).GetProjektName();
    } catch (const std::exception&) {
        return CKVXString();
    }
}

} // namespace

int SpeichereBerichtsBild(CHMXChart* grafik, const CKVXString& reportPfad, int bildId, CKVXString& bildName,
                          temporary_files::ReplacementGroup* bilder)
{
    // The picture and file names are worked out before the chart is checked, so a missing chart
    // and a failing write end the same way: message shown, name cleared, 0.
    try {
        CKVXString pfad;
        GetReportBildNamen(reportPfad, bildId, pfad, bildName);
        if (!grafik)
            ThrowFehler(0, nullptr);
        grafik->CopyToFile(pfad, bilder);
        return 1;
    } catch (const std::exception&) {
        // Cleared so that the caller never refers to a picture file that was not written.
        bildName.m_str.clear();
        MsgBoxTextID(kNichtGespeichert, 0, platform::msg::IconExclamation);
        return 0;
    }
}

CGrafikDlg::CGrafikDlg(std::uint32_t vorlage, QWidget* parent) : ui::Dialog(vorlage, parent) {}

// prepareModeless reads this flag, so it is set before create() builds the window.
void CGrafikDlg::ErzeugeVerborgen()
{
    m_verborgen = true;
    create();
}

void CGrafikDlg::prepareModeless()
{
    // The picture needs the window laid out at its size, not on the screen.
    if (m_verborgen && widget())
        widget()->setAttribute(Qt::WA_DontShowOnScreen);
}

// The base set-up runs first, so the placeholder control exists when FuelleGrafik looks for it.
// The result is true in every case: a chart that fails leaves the dialog open without it.
bool CGrafikDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    try {
        FuelleGrafik();
        widget()->setWindowTitle(ui::qtext(projektName()));
        // A chart that took the placeholder's place may still be hidden. It is shown only when it
        // has a parent, so a chart that never got one does not appear as a window of its own.
        if (CHMXChart* grafik = GetGrafik(); grafik && grafik->isHidden() && grafik->parentWidget())
            grafik->show();
    } catch (const std::exception&) {
        // Any failure after filling, such as the title, hides the chart but keeps the dialog.
        if (CHMXChart* grafik = GetGrafik())
            grafik->hide();
    }
    return true;
}

// GetGrafik is null after a failed fill; SpeichereBerichtsBild then shows the message and returns
// 0. No replacement group is passed here.
int CGrafikDlg::SpeichereGrafik(const CKVXString& reportPfad, CKVXString& bildName)
{
    return SpeichereBerichtsBild(GetGrafik(), reportPfad, GetBildId(), bildName);
}

// ------------------------------------------------------------ running costs

CDlgBKGrafik::CDlgBKGrafik(const Werte& kosten, const Flags& flags, unsigned int zusatz, QWidget* parent)
    : CGrafikDlg(kVorlage, parent), m_kosten(kosten), m_flags(flags), m_zusatz(zusatz)
{}

// Builds the same dialog without a parent, then creates it hidden at once so the chart is laid out
// for the picture.
CDlgBKGrafik::CDlgBKGrafik(const Werte& kosten, const Flags& flags, unsigned int zusatz, CVerborgen)
    : CDlgBKGrafik(kosten, flags, zusatz, static_cast<QWidget*>(nullptr))
{
    ErzeugeVerborgen();
}

void CDlgBKGrafik::FuelleGrafik()
{
    // Made without a parent. Once Init has put it under the dialog, the Qt parent owns it.
    m_grafik = new CGrafikBKV;
    if (!m_grafik->Init(kPlatzhalter, widget())) {
        // Deleted only when it never got a parent. A chart already under the dialog is left to the
        // dialog, and deleting it here as well would free it twice.
        if (!m_grafik->parentWidget())
            delete m_grafik;
        // Null, so GetGrafik reports no chart and saving shows the failure message.
        m_grafik = nullptr;
        return;
    }
    m_grafik->SetDaten(m_kosten, m_flags, m_zusatz);
}

// ------------------------------------------------------------ economics

CDlgWiGrafik::CDlgWiGrafik(const Werte& a, const Werte& b, const Werte& c, const Flags& flags,
                           unsigned int titelId, QWidget* parent)
    : CGrafikDlg(kVorlage, parent), m_a(a), m_b(b), m_c(c), m_flags(flags), m_titelId(titelId)
{
    // The chart gets the per-slot sum of the three parts, e.g. 100 + 50 + 25 = 175; the parts are
    // passed alongside it.
    for (std::size_t s = 0; s < m_summe.size(); ++s)
        m_summe[s] = a[s] + b[s] + c[s];
}

CDlgWiGrafik::CDlgWiGrafik(const Werte& a, const Werte& b, const Werte& c, const Flags& flags,
                           unsigned int titelId, CVerborgen)
    : CDlgWiGrafik(a, b, c, flags, titelId, static_cast<QWidget*>(nullptr))
{
    ErzeugeVerborgen();
}

void CDlgWiGrafik::FuelleGrafik()
{
    m_grafik = new CGrafikWIV;
    if (!m_grafik->Init(kPlatzhalter, m_titelId, widget())) {
        if (!m_grafik->parentWidget())
            delete m_grafik;
        m_grafik = nullptr;
        return;
    }
    m_grafik->SetDaten(m_summe, m_flags, 0, m_a, m_b, m_c);
}

// ------------------------------------------------------------ energy coverage

CDlgEdGrafik::CDlgEdGrafik(unsigned int titelId, const Klassen& a, const Klassen& b, const Klassen& c,
                           const Klassen& d, int letzteTemp, int ersteTemp, float energie, QWidget* parent)
    : CGrafikDlg(kVorlage, parent), m_titelId(titelId), m_a(a), m_b(b), m_c(c), m_d(d), m_letzte(letzteTemp),
      m_erste(ersteTemp), m_energie(energie)
{}

CDlgEdGrafik::CDlgEdGrafik(unsigned int titelId, const Klassen& a, const Klassen& b, const Klassen& c,
                           const Klassen& d, int letzteTemp, int ersteTemp, float energie, CVerborgen)
    : CDlgEdGrafik(titelId, a, b, c, d, letzteTemp, ersteTemp, energie, static_cast<QWidget*>(nullptr))
{
    ErzeugeVerborgen();
}

void CDlgEdGrafik::FuelleGrafik()
{
    m_grafik = new CGrafikEDE;
    if (!m_grafik->Init(kPlatzhalter, m_titelId, widget())) {
        if (!m_grafik->parentWidget())
            delete m_grafik;
        m_grafik = nullptr;
        return;
    }
    m_grafik->SetDaten(m_erste, m_letzte, m_energie, m_a, m_b, m_c, m_d);
}

// ------------------------------------------------------------ CO2

CDlgCo2Grafik::CDlgCo2Grafik(const Werte& werte, const Flags& flags, unsigned int zusatz, unsigned int modus,
                             QWidget* parent)
    : CGrafikDlg(kVorlage, parent), m_werte(werte), m_flags(flags), m_zusatz(zusatz), m_modus(modus)
{
    // The extra amount goes only into slot 0, e.g. 1200 + 300 gives 1500; zusatz itself is still
    // passed to SetDaten.
    m_werte[0] += static_cast<float>(zusatz);
}

CDlgCo2Grafik::CDlgCo2Grafik(const Werte& werte, const Flags& flags, unsigned int zusatz, unsigned int modus,
                             CVerborgen)
    : CDlgCo2Grafik(werte, flags, zusatz, modus, static_cast<QWidget*>(nullptr))
{
    ErzeugeVerborgen();
}

void CDlgCo2Grafik::FuelleGrafik()
{
    m_grafik = new CGrafikCO2;
    // The mode doubles as the picture id (GetBildId).
    if (!m_grafik->Init(kPlatzhalter, m_modus, widget())) {
        if (!m_grafik->parentWidget())
            delete m_grafik;
        m_grafik = nullptr;
        return;
    }
    m_grafik->SetDaten(m_werte, m_flags, m_zusatz);
}
