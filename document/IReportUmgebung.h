// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/FensterAnzeige.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

class COrbentaDoc;

// What a report picture is drawn from: the display struct of its window (the
// heat-source results, the energy coverage, the CO2 comparison, a chart of
// the cost comparison, the PV yields), or, for the house results (the window
// reads the document itself) and the master-data picture, nothing but the
// document. Like every display, a reference
// valid during the call it is passed to.
struct CReportBildOhneDaten
{};
using CReportBildDaten = CFensterAnzeige;

// What the document's report answers and the report command ask of the
// program: the report plug-in, the wait dialog, the application's facts and
// the charts that write the report pictures. The calculation plug-ins' values
// come through the document's plug-ins (IDokumentPlugins).
// The program implements it over its plug-in host and windows; tests fake it.
// A failure shows its message and throws the user exception.
class IReportUmgebung
{
public:
    virtual ~IReportUmgebung() = default;

    // ---- the report plug-in
    virtual bool ReportVerfuegbar() = 0;
    // A setting by id: text, int or unsigned as the variant holds it.
    virtual void SetzeReportEinstellung(unsigned int id, const CKVXVariant& wert) = 0;
    // A text setting of the plug-in (152 the template, 153 the report file).
    virtual CKVXString GetReportDaten(unsigned int id) = 0;
    virtual void InitReport(unsigned long solar, unsigned long erdluft, unsigned long abluft,
                            unsigned long kuehlung, unsigned long pv) = 0;
    virtual void DoReport() = 0;
    // The answer to one value request (id 1999 with an empty value stops the run).
    virtual void BeantworteReportWert(unsigned int id, const CKVXVariant& wert) = 0;
    virtual void SaveReport() = 0;
    virtual void ShowReport(const CKVXString& betrachter, unsigned long drucken) = 0;

    // ---- the wait dialog of a running report
    virtual void ZeigeWarteDlg() = 0;
    virtual void BeendeWarteDlg() = 0;
    virtual bool IstWarteDlgSichtbar() = 0;
    // Processes the dialog's pending window messages (further report
    // requests among them); true when the user pressed its cancel button.
    virtual bool WarteDlgAbgebrochen() = 0;

    // ---- the application
    // The system values of a report (program, version, date, user).
    virtual CKVXVariant GetSystemWert(unsigned int id) = 0;
    virtual CKVXString GetAktuellerProjektName() = 0;
    // An installer datum of the user data (679).
    virtual CKVXString GetBenutzerDatum(unsigned int id) = 0;
    // The currency texts' ids: 435 symbol, 436 name, 438 per year, 439 per kWh.
    virtual unsigned int GetWaehrungTextId(unsigned int id) = 0;

    // ---- the report pictures
    // The chart of the picture id (667-670, 671, 672, 683, 685, 695-697,
    // 700) writes its picture for the file beside the report file into the
    // report's group (bilder), where it waits until the report itself is
    // written; datei gets the picture's file name. False when nothing was
    // written; a picture that could not be written is noted in the group.
    virtual bool SchreibeBild(COrbentaDoc& doc, unsigned int id, const CKVXString& reportDatei,
                              const CReportBildDaten& daten, CKVXString& datei,
                              temporary_files::ReplacementGroup& bilder) = 0;
};
