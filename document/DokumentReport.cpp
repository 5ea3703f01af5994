// SPDX-License-Identifier: GPL-3.0-or-later
// The project's report: the report command, which hands the settings to the
// report plug-in and starts its run, and the run's messages, one value id at
// a time, until its finish notice.
#include "document/DokumentReport.h"

#include "core/Fehler.h"
#include "core/Optionen.h"
#include "document/IReportUmgebung.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "shared/values/KVXKonstanten.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

constexpr std::uint16_t kOptVorlagenOrdner = 1257;
constexpr std::uint16_t kOptReportOrdner = 1258;
constexpr std::uint16_t kOptBetrachter = 1259;
constexpr std::uint16_t kOptStdReport = 1260;
constexpr std::uint16_t kOptDrucken = 1264;
constexpr std::uint16_t kOptSpeichern = 1295;
constexpr std::uint16_t kOptGSW = 1355;

constexpr unsigned int kAbbruchId = 1999;
// The plug-in's setting that tells why the last report failed.
constexpr unsigned int kReportFehler = 166;
constexpr unsigned int kReportFehlgeschlagen = 7778;
// The report that lacks pictures, and one line of it: the picture, why.
constexpr unsigned int kReportOhneBilder = 7793;
constexpr unsigned int kFehlendesBild = 7794;
// The report not saved for a file of it that could not be written: one of
// its pictures, or the report file itself.
constexpr unsigned int kDateiNichtGeschrieben = 7989;
constexpr unsigned int kReportDateiNichtGeschrieben = 7776;
// The same three for a report that was to be printed at once.
constexpr unsigned int kReportOhneBilderGedruckt = 8122;
constexpr unsigned int kDateiNichtGeschriebenGedruckt = 8121;
constexpr unsigned int kReportDateiNichtGeschriebenGedruckt = 8120;
// The report not saved, and an earlier file of it not put back.
constexpr unsigned int kNichtZurueckgestellt = 8123;
// The plug-in's settings: the report file, and why it could not be written.
constexpr unsigned int kReportDatei = 153;

// The options' flag GSW cleared and saved, as at every end of a report.
void GswZuruecksetzen()
{
    if (COptionsManager* opt = OptionenOderNull()) {
        if (opt->HasOption(kOptGSW)) {
            opt->SetLongOption(kOptGSW, 0);
            opt->SaveOptions();
        }
    }
}

} // namespace

CKVXString StandardReportPfad(const CKVXString& vorlagenOrdner, const CKVXString& stdReport)
{
    const std::u16string& name = stdReport.m_str;
    if (name.empty() || name.find(u':') != std::u16string::npos ||
        name.find(u"\\\\") != std::u16string::npos || name.find(u"//") != std::u16string::npos ||
        name.front() == u'/')
        return stdReport;
    std::u16string pfad = vorlagenOrdner.m_str;
    if (pfad.empty() || (pfad.back() != u'/' && pfad.back() != u'\\'))
        pfad += u'/';
    return CKVXString(std::u16string_view(pfad + name));
}

CDokumentReport::CDokumentReport(COrbentaDoc& doc, IDokumentUmgebung& umgebung)
    : m_doc(doc), m_umgebung(umgebung), m_antworten(doc, umgebung)
{}

IReportUmgebung* CDokumentReport::ReportUmgebung()
{
    return m_umgebung.Report();
}

// ----------------------------------------------------------------- command

void CDokumentReport::OnReportErstellen()
{
    IReportUmgebung* report = ReportUmgebung();
    if (!report || !report->ReportVerfuegbar())
        return;
    try {
        report->SetzeReportEinstellung(164, CKVXVariant(0u));
    } catch (const std::exception&) {
        return;
    }
    ErstelleReport(true, true, false);
}

bool CDokumentReport::IstReportVerfuegbar()
{
    IReportUmgebung* report = ReportUmgebung();
    return report && report->ReportVerfuegbar();
}

void CDokumentReport::ErstelleVorlagenReport(unsigned int vorlage)
{
    IReportUmgebung* report = ReportUmgebung();
    if (!report || !report->ReportVerfuegbar())
        return;
    try {
        report->SetzeReportEinstellung(164, CKVXVariant(vorlage));
    } catch (const std::exception&) {
        return;
    }
    ErstelleReport(true, false, false);
}

CKVXString CDokumentReport::GetReportAusgabeOrdner(const CKVXString& ordner, bool speichern,
                                                   bool eigenerOrdner)
{
    if (speichern || eigenerOrdner)
        return ordner;
    std::error_code fehler;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(fehler);
    // No drive letter here: the system's fallback folder.
    std::u16string text = fehler || temp.empty() ? std::u16string(u"/tmp") : temp.u16string();
    if (text.back() != u'/')
        text += u'/';
    return CKVXString(std::u16string_view(text));
}

void CDokumentReport::ErstelleReport(bool ausDokument, bool, bool eigenerOrdner)
{
    IReportUmgebung* report = ReportUmgebung();
    try {
        if (!report || !report->ReportVerfuegbar())
            return;
        if (m_doc.PruefeDatenSheet(ausDokument, nullptr)) {
            MsgBoxTextID(3581, kProgrammName, platform::msg::IconInformation);
            return;
        }
        if (!m_doc.IstProjektKomplett()) {
            MsgBoxTextIDCaption(3260, m_doc.GetProjektName(), platform::msg::IconInformation);
            return;
        }
        int quelleOK = 1;
        if (!m_doc.CheckProjektDaten(quelleOK, ausDokument, false))
            return;
    } catch (const std::exception&) {
        return;
    }
    try {
        const CKVXString vorlagenOrdner = StringOptionOderLeer(kOptVorlagenOrdner);
        const CKVXString reportOrdner = StringOptionOderLeer(kOptReportOrdner);
        const CKVXString stdReport = StandardReportPfad(vorlagenOrdner, StringOptionOderLeer(kOptStdReport));
        const int speichern = IntOptionOderNull(kOptSpeichern);

        report->SetzeReportEinstellung(154, CKVXVariant(vorlagenOrdner));
        report->SetzeReportEinstellung(
            155, CKVXVariant(GetReportAusgabeOrdner(reportOrdner, speichern != 0, eigenerOrdner)));
        report->SetzeReportEinstellung(152, CKVXVariant(stdReport));
        report->SetzeReportEinstellung(157, CKVXVariant(speichern));
        report->SetzeReportEinstellung(156, CKVXVariant(report->GetAktuellerProjektName()));
        report->SetzeReportEinstellung(165, CKVXVariant(eigenerOrdner ? 1 : 0));

        unsigned long erdluft = 0;
        if (m_doc.HatWQuelle())
            erdluft = static_cast<unsigned long>(IntWert(m_doc.GetWQuelle(true)->get(idErdluftAbs)));
        report->InitReport(m_doc.GetHaus().ProjMitSolar() ? 1 : 0, erdluft,
                           m_doc.GetHaus().ProjMitAbluft() ? 1 : 0, m_doc.GetHaus().ProjMitKuehl() ? 1 : 0,
                           m_doc.GetHaus().ProjMitPv() ? 1 : 0);

        m_bReportAbgebrochen = 0;
        m_reportWarteschlange.clear();
        m_antworten.ResetBildFehler();
        m_antworten.Bilder().discard();
        report->ZeigeWarteDlg();
        report->DoReport();
    } catch (const std::exception&) {
        // The host has shown its own message.
        m_antworten.Bilder().discard();
        GswZuruecksetzen();
        if (report->IstWarteDlgSichtbar())
            report->BeendeWarteDlg();
    }
}

// --------------------------------------------------------- report messages

void CDokumentReport::ResetReportDaten()
{
    m_antworten.ResetReportWerte();
    m_antworten.ResetBildFehler();
    m_reportWarteschlange.clear();
}

void CDokumentReport::MeldeFehlendeBilder(const std::vector<CReportAntworten::TBildFehler>& fehler,
                                          bool drucken)
{
    std::u16string zeilen;
    for (const CReportAntworten::TBildFehler& f : fehler) {
        CKVXString zeile;
        zeile.Format(kFehlendesBild, CReportAntworten::GetReportBildName(f.id), f.grund);
        // Line by line, as the text table breaks its lines.
        if (!zeilen.empty())
            zeilen += u"\r\n";
        zeilen += zeile.m_str;
    }
    CKVXString text;
    text.Format(drucken ? kReportOhneBilderGedruckt : kReportOhneBilder,
                CKVXString(std::u16string_view(zeilen)));
    MsgBoxCaptionID(text, kProgrammName, platform::msg::IconExclamation);
}

void CDokumentReport::MeldeNichtGeschrieben(const std::filesystem::path& datei, const std::u16string& grund,
                                            bool drucken)
{
    CKVXString text;
    text.Format(drucken ? kDateiNichtGeschriebenGedruckt : kDateiNichtGeschrieben,
                CKVXString(std::u16string_view(datei.u16string())), CKVXString(std::u16string_view(grund)));
    MsgBoxCaptionID(text, kProgrammName, platform::msg::IconExclamation);
}

void CDokumentReport::MeldeNichtZurueckgestellt(const temporary_files::ReplacementGroup::Unrestored& datei)
{
    CKVXString text;
    text.Format(kNichtZurueckgestellt, CKVXString(std::u16string_view(datei.file.u16string())),
                CKVXString(std::u16string_view(datei.reason)),
                CKVXString(std::u16string_view(datei.earlier.u16string())));
    MsgBoxCaptionID(text, kProgrammName, platform::msg::IconExclamation);
}

namespace {

// A text setting of the report plug-in; empty when it cannot be read (the
// host has told why).
CKVXString ReportEinstellung(IReportUmgebung& report, unsigned int id)
{
    try {
        return report.GetReportDaten(id);
    } catch (const std::exception&) {
        return CKVXString();
    }
}

} // namespace

bool CDokumentReport::SpeichereReport(IReportUmgebung& report, bool drucken)
{
    temporary_files::ReplacementGroup& bilder = m_antworten.Bilder();
    // The report file refuses the report as a picture would, before any
    // picture takes its name: a read-only file, or a folder, a FIFO or a
    // device in its place.
    const std::filesystem::path reportDatei(ReportEinstellung(report, kReportDatei).m_str);
    if (!reportDatei.empty()) {
        if (const std::u16string grund = temporary_files::whyNotReplaceable(reportDatei); !grund.empty()) {
            bilder.discard();
            MeldeNichtGeschrieben(reportDatei, grund, drucken);
            return false;
        }
    }
    std::filesystem::path datei;
    std::string grund;
    if (!bilder.install(datei, grund)) {
        if (const temporary_files::ReplacementGroup::Unrestored* verloren = bilder.unrestored())
            MeldeNichtZurueckgestellt(*verloren);
        else
            MeldeNichtGeschrieben(datei, platform::fromEightBit(grund), drucken);
        return false;
    }
    // Whatever the plug-in or its host would tell of a refused report file
    // waits until the earlier pictures are back.
    platform::HeldMessages gehalten;
    bool gespeichert = false;
    try {
        report.SaveReport();
        gespeichert = true;
    } catch (const std::exception&) {
    }
    if (gespeichert) {
        bilder.keep();
        return true;
    }
    if (!bilder.discard()) {
        // What was held would say that the earlier report is unchanged.
        gehalten.drop();
        MeldeNichtZurueckgestellt(*bilder.unrestored());
        return false;
    }
    gehalten.release();
    // The plug-in keeps why it could not write its file.
    const CKVXString warum = ReportEinstellung(report, kReportFehler);
    if (!warum.m_str.empty()) {
        CKVXString text;
        text.Format(drucken ? kReportDateiNichtGeschriebenGedruckt : kReportDateiNichtGeschrieben,
                    CKVXString(std::u16string_view(reportDatei.u16string() + u"\n(" + warum.m_str + u")")));
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconExclamation);
    }
    return false;
}

bool CDokumentReport::PruefeReportAbbruch(bool erzwingen)
{
    IReportUmgebung* report = ReportUmgebung();
    if (!report || !report->IstWarteDlgSichtbar())
        return m_bReportAbgebrochen != 0;
    const bool abgebrochen = report->WarteDlgAbgebrochen();
    if (m_bReportAbgebrochen)
        return true;
    if (!erzwingen && !abgebrochen)
        return false;
    m_bReportAbgebrochen = 1;
    ResetReportDaten();
    report->BeantworteReportWert(kAbbruchId, CKVXVariant());
    report->BeendeWarteDlg();
    GswZuruecksetzen();
    // The pictures drawn so far belong to the stopped report: they are kept
    // with it, or go with it.
    if (IntOptionOderNull(kOptSpeichern) == 1 &&
        MsgBoxTextID(3761, kProgrammName, platform::msg::ButtonsYesNo) == platform::msg::AnswerYes) {
        if (SpeichereReport(*report, false) &&
            MsgBoxTextID(3760, kProgrammName, platform::msg::ButtonsYesNo) == platform::msg::AnswerYes)
            report->ShowReport(StringOptionOderLeer(kOptBetrachter), 0);
    } else {
        m_antworten.Bilder().discard();
    }
    return true;
}

void CDokumentReport::GetReportDaten(unsigned int id, unsigned int status)
{
    // The cancel check processes waiting messages, among them further
    // requests: those wait until the running one is answered.
    if (m_bReportAnfrageLaeuft) {
        m_reportWarteschlange.emplace_back(id, status);
        return;
    }
    m_bReportAnfrageLaeuft = true;
    BeantworteReportAnfrage(id, status);
    while (!m_reportWarteschlange.empty()) {
        const auto [naechste, naechsterStatus] = m_reportWarteschlange.front();
        m_reportWarteschlange.erase(m_reportWarteschlange.begin());
        BeantworteReportAnfrage(naechste, naechsterStatus);
    }
    m_bReportAnfrageLaeuft = false;
}

void CDokumentReport::BeantworteReportAnfrage(unsigned int id, unsigned int status)
{
    IReportUmgebung* report = ReportUmgebung();
    try {
        if (m_bReportAbgebrochen || !report)
            return;
        if (PruefeReportAbbruch(false))
            return;
        if (id == 0) {
            const std::vector<CReportAntworten::TBildFehler> bildFehler = m_antworten.GetBildFehler();
            ResetReportDaten();
            GswZuruecksetzen();
            report->BeendeWarteDlg();
            temporary_files::ReplacementGroup& bilder = m_antworten.Bilder();
            if (status == 0 || status == 10) {
                const bool drucken = IntOptionOderNull(kOptDrucken) != 0;
                // A report without a picture it asked for is not finished:
                // the user hears which pictures and why, and it is neither
                // written nor shown. A picture that could not be written is
                // a file of the report that could not be: that file and the
                // system's reason are what the user must hear.
                if (!bildFehler.empty() || bilder.failure()) {
                    // The pictures drawn go before the user reads why, so
                    // that nothing of this report is left meanwhile.
                    const std::optional<temporary_files::ReplacementGroup::Failure> fehler =
                        bilder.failure() ? std::optional(*bilder.failure()) : std::nullopt;
                    bilder.discard();
                    if (fehler)
                        MeldeNichtGeschrieben(fehler->file, fehler->reason, drucken);
                    else
                        MeldeFehlendeBilder(bildFehler, drucken);
                    return;
                }
                if (!SpeichereReport(*report, drucken))
                    return;
                report->ShowReport(StringOptionOderLeer(kOptBetrachter),
                                   static_cast<unsigned long>(IntOptionOderNull(kOptDrucken)));
                return;
            }
            bilder.discard();
            if (status < 100) {
                // The plug-in's worker keeps the reason of its failure;
                // without one (a refused start was told already) the status
                // is all there is to tell.
                const CKVXString grund = report->GetReportDaten(kReportFehler);
                CKVXString text;
                if (grund.m_str.empty())
                    text.Format(u"%s (Code %u)", CKVXString(3671, nullptr), status);
                else
                    text.Format(kReportFehlgeschlagen, grund);
                MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
            }
            return;
        }
        const CKVXVariant wert = m_antworten.GetReportWert(id);
        if (PruefeReportAbbruch(false))
            return;
        report->BeantworteReportWert(id, wert);
    } catch (const std::exception&) {
        // The request stays unanswered; the plug-in's time-out ends the run.
    }
}
