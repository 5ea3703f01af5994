// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/IReportUmgebung.h"

class COrbentaApp;
class QWidget;

// The project report as the program carries it out: the report plug-in's
// wrapper, the application's wait dialog and facts, the calculation
// plug-ins, and the charts that draw the report pictures from the document's
// figures.
class CReportUmgebung : public IReportUmgebung
{
public:
    CReportUmgebung(COrbentaApp& app, QWidget* hauptfenster);

    bool ReportVerfuegbar() override;
    void SetzeReportEinstellung(unsigned int id, const CKVXVariant& wert) override;
    CKVXString GetReportDaten(unsigned int id) override;
    void InitReport(unsigned long solar, unsigned long erdluft, unsigned long abluft, unsigned long kuehlung,
                    unsigned long pv) override;
    void DoReport() override;
    void BeantworteReportWert(unsigned int id, const CKVXVariant& wert) override;
    void SaveReport() override;
    void ShowReport(const CKVXString& betrachter, unsigned long drucken) override;

    void ZeigeWarteDlg() override;
    void BeendeWarteDlg() override;
    bool IstWarteDlgSichtbar() override;
    bool WarteDlgAbgebrochen() override;

    CKVXVariant GetSystemWert(unsigned int id) override;
    CKVXString GetAktuellerProjektName() override;
    CKVXString GetBenutzerDatum(unsigned int id) override;
    unsigned int GetWaehrungTextId(unsigned int id) override;

    bool SchreibeBild(COrbentaDoc& doc, unsigned int id, const CKVXString& reportDatei,
                      const CReportBildDaten& daten, CKVXString& datei,
                      temporary_files::ReplacementGroup& bilder) override;

private:
    COrbentaApp& m_app;
    QWidget* m_hauptfenster;
};
