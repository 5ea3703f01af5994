// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ReportUmgebung.h"

#include "app/KVXSystem.h"
#include "app/OrbentaApp.h"
#include "core/GlobalDB.h"
#include "core/Kosten.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HausErgebnisse.h"
#include "document/KostenGrafikAnzeige.h"
#include "document/OrbentaDoc.h"
#include "document/PvErtragAnzeige.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "pluginhost/IReport.h"
#include "shared/values/KVXDatenIDs.h"
#include "windows/ErgebnisBilder.h"
#include "windows/GrafikPV.h"
#include "windows/KostenBild.h"
#include "windows/WPLeistungsTabelle.h"

CReportUmgebung::CReportUmgebung(COrbentaApp& app, QWidget* hauptfenster)
    : m_app(app), m_hauptfenster(hauptfenster)
{}

bool CReportUmgebung::ReportVerfuegbar()
{
    return IReport::IstVerfuegbar();
}

void CReportUmgebung::SetzeReportEinstellung(unsigned int id, const CKVXVariant& wert)
{
    const auto reportId = static_cast<TOrbentaDatenID>(id);
    if (wert.IsString())
        IReport::SetDaten(reportId, wert.GetStringVal());
    else if (wert.IsInt())
        IReport::SetDaten(reportId, wert.GetIntVal());
    else if (wert.IsFloat())
        IReport::SetDaten(reportId, wert.GetFloatVal());
    else
        IReport::SetDaten(reportId, wert.GetUIntVal());
}

CKVXString CReportUmgebung::GetReportDaten(unsigned int id)
{
    CKVXString text;
    IReport::GetDaten(static_cast<TOrbentaDatenID>(id), text);
    return text;
}

void CReportUmgebung::InitReport(unsigned long solar, unsigned long erdluft, unsigned long abluft,
                                 unsigned long kuehlung, unsigned long pv)
{
    IReport::InitReport(solar, erdluft, abluft, kuehlung, pv);
}

void CReportUmgebung::DoReport()
{
    IReport::DoReport();
}

void CReportUmgebung::BeantworteReportWert(unsigned int id, const CKVXVariant& wert)
{
    IReport::SetzeReportDaten(static_cast<TOrbentaDatenID>(id), &wert);
}

void CReportUmgebung::SaveReport()
{
    IReport::SaveReport();
}

void CReportUmgebung::ShowReport(const CKVXString& betrachter, unsigned long drucken)
{
    IReport::ShowReport1(betrachter, drucken);
}

void CReportUmgebung::ZeigeWarteDlg()
{
    m_app.GetWaitDialog().Create(1, m_hauptfenster);
}

void CReportUmgebung::BeendeWarteDlg()
{
    if (m_app.GetWaitDialog().window())
        m_app.GetWaitDialog().Beenden();
}

bool CReportUmgebung::IstWarteDlgSichtbar()
{
    return m_app.IstWarteDlgSichtbar();
}

bool CReportUmgebung::WarteDlgAbgebrochen()
{
    CDlgWait& warten = m_app.GetWaitDialog();
    if (!warten.window())
        return false;
    warten.PumpMessages();
    return warten.IstAbgebrochen() != 0;
}

CKVXVariant CReportUmgebung::GetSystemWert(unsigned int id)
{
    CKVXVariant wert;
    GetKVXSystem().GetSystemReportDaten(id, wert);
    return wert;
}

CKVXString CReportUmgebung::GetAktuellerProjektName()
{
    return m_app.GetAktuellerProjektName();
}

CKVXString CReportUmgebung::GetBenutzerDatum(unsigned int id)
{
    return CGlobalDB().GetBenutzerDaten(static_cast<TOrbentaDatenID>(id)).GetStringVal();
}

unsigned int CReportUmgebung::GetWaehrungTextId(unsigned int id)
{
    switch (id) {
    case 435:
        return m_app.GetWaehrungTextID();
    case 436:
        return m_app.GetWaehrungNameTextID();
    case 438:
        return m_app.GetWaehrungProJahrTextID();
    default:
        return m_app.GetPreisProKWhTextID();
    }
}

bool CReportUmgebung::SchreibeBild(COrbentaDoc& doc, unsigned int id, const CKVXString& reportDatei,
                                   const CReportBildDaten& daten, CKVXString& datei,
                                   temporary_files::ReplacementGroup& bilder)
{
    datei.m_str.clear();
    switch (id) {
    case 667:
    case 668: {
        // The house results' figures, as their dialog computes them.
        CHausErgebnisWerte werte;
        BerechneHausErgebnisse(doc, werte);
        return SchreibeHausBild(doc, werte, id, reportDatei, datei, &bilder) != 0;
    }
    case 669:
    case 683:
        if (const auto* anzeige = daten.Als<CQuellenErgebnisAnzeige>())
            return SchreibeQuellenBild(*anzeige, id == 669, reportDatei, datei, &bilder) != 0;
        return false;
    case 671:
    case 672:
    case 685:
        if (const auto* a = daten.Als<CKostenGrafikAnzeige>())
            return SchreibeKostenBild(a->art, a->daten, reportDatei, datei, &bilder) != 0;
        return false;
    case 695:
        if (const auto* a = daten.Als<CEnergiedeckungAnzeige>())
            return SchreibeEnergiedeckungBild(*a, reportDatei, datei, &bilder) != 0;
        return false;
    case 696:
    case 697:
        if (const auto* a = daten.Als<CCo2VergleichAnzeige>())
            return SchreibeCo2Bild(*a, reportDatei, datei, &bilder) != 0;
        return false;
    case 700:
        if (const auto* a = daten.Als<CPvErtragAnzeige>())
            return SpeicherePvBerichtsBild(*a, reportDatei, datei, &bilder) != 0;
        return false;
    case 670: {
        // The performance data of the project's heat pump as the master-data
        // sheet's page shows them, drawn from its data beside the report.
        CKVXString wpumpe;
        doc.GetProjektString(idWPumpe, wpumpe);
        return SchreibeWPLeistungsBild(wpumpe, reportDatei, datei, &bilder);
    }
    default:
        return false;
    }
}
