// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VDI4650ReportStart.h"

#include "app/OrbentaApp.h"
#include "document/DokumentReport.h"
#include "document/OrbentaDoc.h"
#include "pluginhost/IReport.h"

void StarteVDI4650Report(COrbentaApp& app, COrbentaDoc* dokument, const CVDI4650Report& report)
{
    if (!IReport::IstVerfuegbar())
        return;
    if (dokument) {
        // Values go in first, because the document's run asks for them.
        for (const auto& [id, wert] : report.werte)
            dokument->GetReport().SetReportWert(id, wert);
        dokument->GetReport().ErstelleVorlagenReport(report.vorlage);
        return;
    }
    // Without a document, the application's list holds the values and the template goes in as the
    // plug-in's resource setting.
    IReport::SetDaten(IReport::kVorlagenResource, report.vorlage);
    for (const auto& [id, wert] : report.werte)
        app.AddReportWert(id, wert);
    app.ZeigeReport(CKVXString());
}

std::function<void(const CVDI4650Report&)> VDI4650ReportHandler(COrbentaApp& app, COrbentaDoc* dokument)
{
    if (!IReport::IstVerfuegbar())
        return {};
    // app is captured by reference, so it must outlive the handler; the plug-in is checked again
    // on each call.
    return [&app, dokument](const CVDI4650Report& report) { StarteVDI4650Report(app, dokument, report); };
}
