// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/ReportAntworten.h"
#include "shared/values/KVXString.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class COrbentaDoc;
class IDokumentUmgebung;
class IReportUmgebung;

// The standard report as the report plug-in takes it: a bare name lies in the
// template folder; a path with a drive, a network path ("\\", "//") or, on
// this system, one that starts at the root is taken as it is.
CKVXString StandardReportPfad(const CKVXString& vorlagenOrdner, const CKVXString& stdReport);

// The report of one open project: the report command, which hands the
// settings to the report plug-in and starts its run, and the run's messages,
// the plug-in's value requests (answered by CReportAntworten) until its
// finish notice, with the wait dialog's cancel.
class CDokumentReport
{
public:
    CDokumentReport(COrbentaDoc& doc, IDokumentUmgebung& umgebung);
    CDokumentReport(const CDokumentReport&) = delete;
    CDokumentReport& operator=(const CDokumentReport&) = delete;

    // Command 40023: the report from the template file. Never throws.
    void OnReportErstellen();
    // The report of one of the language library's templates (the expenditure
    // factor's 289 and 2336, the PV page's 2337): the template goes to the
    // plug-in first.
    void ErstelleVorlagenReport(unsigned int vorlage);
    // Whether the report plug-in is there to make a report.
    bool IstReportVerfuegbar();
    // Checks that a report can be made, hands the settings to the report
    // plug-in, shows the wait dialog and starts the run. Never throws.
    void ErstelleReport(bool ausDokument, bool, bool eigenerOrdner);
    // The folder the report is written to: ordner, or the system's temporary
    // folder when the report is neither kept nor written to a folder of its own.
    static CKVXString GetReportAusgabeOrdner(const CKVXString& ordner, bool speichern, bool eigenerOrdner);
    // One report message: a value request (id) or the finish notice (id 0
    // with the run's status). A request that arrives while another is being
    // answered is answered after it, never inside it. Never throws.
    void GetReportDaten(unsigned int id, unsigned int status);
    void ResetReportDaten();
    bool IstReportAbgebrochen() const { return m_bReportAbgebrochen != 0; }

    // What the project answers for a value id (CReportAntworten::GetReportWert).
    CKVXVariant GetReportWert(unsigned int id) { return m_antworten.GetReportWert(id); }
    // Values computed elsewhere for the report (1173 to 1209), stored as copies.
    void SetReportWert(unsigned int id, const CKVXwert& wert) { m_antworten.SetReportWert(id, wert); }
    // What the project answers for each value id.
    CReportAntworten& Antworten() { return m_antworten; }

private:
    IReportUmgebung* ReportUmgebung();
    bool PruefeReportAbbruch(bool erzwingen);
    // One message: the report was not made, for the pictures it lacks.
    // drucken: the report was to be printed at once rather than shown.
    static void MeldeFehlendeBilder(const std::vector<CReportAntworten::TBildFehler>& fehler, bool drucken);
    // One message: the report was not saved, for the file that could not be
    // written, with the system's reason.
    static void MeldeNichtGeschrieben(const std::filesystem::path& datei, const std::u16string& grund,
                                      bool drucken);
    // One message: the report was not saved, and an earlier file of it could
    // not be put back; it names the file and the hidden file that holds its
    // earlier content.
    static void MeldeNichtZurueckgestellt(const temporary_files::ReplacementGroup::Unrestored& datei);
    // Writes the report and its pictures as one: the report file is checked
    // as the pictures were, the pictures take their names, then the plug-in
    // writes the report file. When the report file cannot be replaced, a
    // picture cannot take its name or the report file cannot be written,
    // every file is as before by the time the one message shows; a file
    // that cannot be put back is what that message names. True when written.
    bool SpeichereReport(IReportUmgebung& report, bool drucken);
    void BeantworteReportAnfrage(unsigned int id, unsigned int status);

    COrbentaDoc& m_doc;
    IDokumentUmgebung& m_umgebung;
    CReportAntworten m_antworten;
    int m_bReportAbgebrochen = 0;
    bool m_bReportAnfrageLaeuft = false;
    std::vector<std::pair<unsigned int, unsigned int>> m_reportWarteschlange;
};
