// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VDI4650ReportStart.h"

#include "app/OrbentaApp.h"
#include "pluginhost/IReport.h"

void StarteVDI4650Report(COrbentaApp& app, const CVDI4650Report& report)
{
    if (!IReport::IstVerfuegbar())
        return;
    IReport::SetDaten(IReport::kVorlagenResource, report.vorlage);
    for (const auto& [id, wert] : report.werte)
        app.AddReportWert(id, wert);
    app.ZeigeReport(CKVXString());
}

std::function<void(const CVDI4650Report&)> VDI4650ReportHandler(COrbentaApp& app)
{
    if (!IReport::IstVerfuegbar())
        return {};
    return [&app](const CVDI4650Report& report) { StarteVDI4650Report(app, report); };
}
