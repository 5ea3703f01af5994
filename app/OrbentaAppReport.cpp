// SPDX-License-Identifier: GPL-3.0-or-later
// The application's report display without a project: the values that a
// dialog hands over, the start of the report plug-in's run, its value requests
// and its end, and the user's cancellation in the wait dialog.
#include "app/OrbentaApp.h"

#include "core/Fehler.h"
#include "core/Kosten.h"
#include "document/DokumentReport.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IReport.h"
#include "shared/values/GlobMeldung.h"
#include "ui/widget_window.h"

#include <QWidget>

#include <exception>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::uint16_t kOptVorlagenOrdner = 1257;
constexpr std::uint16_t kOptReportOrdner = 1258;
constexpr std::uint16_t kOptBetrachter = 1259;
constexpr std::uint16_t kOptStdReport = 1260;
constexpr std::uint16_t kOptDrucken = 1264;
constexpr std::uint16_t kOptSpeichern = 1295;

// The plug-in's setting that tells why the last report failed.
constexpr TOrbentaDatenID kReportFehler = static_cast<TOrbentaDatenID>(166);
constexpr unsigned int kReportFehlgeschlagen = 7778;

// The folder of reports that are not kept; text 3681 when the system names none.
CKVXString TempOrdner()
{
    std::error_code fehler;
    const std::filesystem::path ordner = std::filesystem::temp_directory_path(fehler);
    if (fehler || ordner.empty())
        return CKVXString(3681, nullptr);
    std::u16string text = ordner.u16string();
    if (text.back() != u'/')
        text += u'/';
    return CKVXString(std::u16string_view(text));
}

} // namespace

void COrbentaApp::AddReportWert(TOrbentaDatenID id, const CKVXwert& wert)
{
    CKVXwert* frueher = nullptr;
    if (m_reportWerte.Lookup(id, frueher))
        delete frueher;
    m_reportWerte.SetAt(id, new CKVXwert(wert));
}

void COrbentaApp::ZeigeReport(const CKVXString& vorlage)
{
    if (!IReport::IstVerfuegbar())
        return;
    try {
        CKVXString vorlagenOrdner;
        CKVXString reportOrdner;
        CKVXString stdReport;
        int speichern = 0;
        m_optionen.GetStringWert(kOptVorlagenOrdner, vorlagenOrdner);
        m_optionen.GetStringWert(kOptReportOrdner, reportOrdner);
        m_optionen.GetStringWert(kOptStdReport, stdReport);
        m_optionen.GetIntOption(kOptSpeichern, speichern);
        stdReport = StandardReportPfad(vorlagenOrdner, stdReport);
        if (speichern == 0)
            reportOrdner = TempOrdner();

        IReport::SetDaten(IReport::kVorlagenOrdner, vorlagenOrdner);
        IReport::SetDaten(IReport::kReportOrdner, reportOrdner);
        IReport::SetDaten(IReport::kVorlage, stdReport);
        IReport::SetDaten(IReport::kSpeichern, speichern);
        IReport::SetDaten(IReport::kReportName, vorlage.m_str.empty() ? CKVXString(u"reports") : vorlage);

        IReport::InitReport(0, 0, 0, 0, 0);
        m_bReportGestoppt = 0;
        m_dlgWait.Create(1, ui::widgetOf(GetAppMainWnd()));
        IReport::DoReport();
    } catch (const platform::UserException&) {
        // Shown where it was raised (or the user cancelled the output file).
        if (m_dlgWait.window())
            m_dlgWait.Beenden();
    } catch (const std::exception& fehler) {
        if (m_dlgWait.window())
            m_dlgWait.Beenden();
        ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))), nullptr);
    }
}

bool COrbentaApp::IstWarteDlgSichtbar() const
{
    const QDialog* fenster = m_dlgWait.window();
    return fenster && fenster->isVisible();
}

void COrbentaApp::BeendeReport()
{
    m_reportWerte.free();
    m_dlgWait.Beenden();
}

void COrbentaApp::OnReportKommunikation(unsigned int id, unsigned int status)
{
    // A message handler: what is raised here has been shown and ends here.
    try {
        if (m_bReportGestoppt)
            return;
        if (PruefeReportAbbruch(false))
            return;
        if (id != 0) {
            // The application answers only the VDI 4650 values, from its report values.
            if (GetDatenGruppe(static_cast<int>(id)) != kReportGruppeVdi4650)
                return;
            CKVXwert* gefunden = nullptr;
            const CKVXVariant wert =
                m_reportWerte.Lookup(static_cast<std::uint16_t>(id), gefunden) && gefunden
                    ? CKVXVariant(*gefunden)
                    : CKVXVariant();
            if (!PruefeReportAbbruch(false))
                IReport::SetzeReportDaten(static_cast<TOrbentaDatenID>(id), &wert);
            return;
        }

        BeendeReport();
        m_bReportGestoppt = 0;
        if (status == 0 || status == 10) {
            CKVXString betrachter;
            int drucken = 0;
            m_optionen.GetStringWert(kOptBetrachter, betrachter);
            m_optionen.GetIntOption(kOptDrucken, drucken);
            IReport::SaveReport();
            IReport::ShowReport1(betrachter, static_cast<unsigned long>(drucken));
        } else if (status < 100) {
            // Statuses of 100 and more belong to a run that was stopped. The
            // plug-in's worker keeps the reason of its failure; without one
            // (a refused start was told already) the status is all there is
            // to tell.
            CKVXString grund;
            if (IReport::IstGeladen())
                IReport::GetDaten(kReportFehler, grund);
            CKVXString text;
            if (grund.m_str.empty())
                text.Format(u"%s (Code %u)", CKVXString(3671, nullptr), status);
            else
                text.Format(kReportFehlgeschlagen, grund);
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
        }
    } catch (const platform::UserException&) {
    } catch (const std::exception& fehler) {
        ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))), nullptr);
    }
}

bool COrbentaApp::PruefeReportAbbruch(bool erzwingen)
{
    if (!IstWarteDlgSichtbar())
        return false;
    m_dlgWait.PumpMessages();
    if (!erzwingen && !m_dlgWait.IstAbgebrochen())
        return false;
    if (m_bReportGestoppt)
        return true;
    m_bReportGestoppt = 1;
    BeendeReport();
    if (FrageAbgebrochenenReport()) {
        CKVXString betrachter;
        m_optionen.GetStringWert(kOptBetrachter, betrachter);
        IReport::ShowReport1(betrachter, 0);
    }
    return true;
}

bool COrbentaApp::FrageAbgebrochenenReport()
{
    const CKVXVariant leer;
    IReport::SetzeReportDaten(IReport::kAbbruch, &leer);
    int speichern = 0;
    m_optionen.GetIntOption(kOptSpeichern, speichern);
    if (speichern != 1)
        return false;
    if (MsgBoxTextID(3761, kProgrammName, platform::msg::ButtonsYesNo) != platform::msg::AnswerYes)
        return false;
    IReport::SaveReport();
    return MsgBoxTextID(3760, kProgrammName, platform::msg::ButtonsYesNo) == platform::msg::AnswerYes;
}
