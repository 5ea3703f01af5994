// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ErgebnisBilder.h"

#include "core/Fehler.h"
#include "core/Kosten.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HausErgebnisse.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "windows/GrafikDlg.h"
#include "windows/GrafikEDE.h"
#include "windows/GrafikHausErgs.h"
#include "windows/GrafikQuelle.h"
#include "windows/GrafikVergleich.h"

#include <exception>
#include <memory>

namespace {

// Shown when a house picture cannot be written.
constexpr unsigned int kHausNichtGespeichert = 3286;
// Shown when a heat-source picture cannot be written.
constexpr unsigned int kQuelleNichtGespeichert = 3287;
constexpr unsigned int kBildHaus2 = 668;

// Writes the chart as the picture of the id beside the report; a missing
// chart or a failing write shows the message of the id.
int SchreibeGrafik(CHMXChart* grafik, const CKVXString& reportPfad, int bildId, unsigned int meldungId,
                   CKVXString& bildName, temporary_files::ReplacementGroup* bilder)
{
    // The null check is inside the try, so a missing chart takes the same path as a failing write.
    try {
        if (!grafik)
            ThrowFehler(0, nullptr);
        CKVXString pfad;
        // Fills pfad, the full target path, and bildName, the file name, from the report path and
        // the picture id.
        GetReportBildNamen(reportPfad, bildId, pfad, bildName);
        grafik->CopyToFile(pfad, bilder);
        return 1;
    } catch (const std::exception&) {
        // Cleared so that after a failure the caller never gets the name of a picture that was not
        // written.
        bildName.m_str.clear();
        MsgBoxTextID(meldungId, kProgrammName, platform::msg::IconExclamation);
        return 0;
    }
}

} // namespace

int SchreibeEnergiedeckungBild(const CEnergiedeckungAnzeige& anzeige, const CKVXString& reportPfad,
                               CKVXString& bildName, temporary_files::ReplacementGroup* bilder)
{
    // Cleared first, so bildName is empty on every path that writes nothing.
    bildName.m_str.clear();
    const TEnergiedeckungDaten& d = anzeige.daten;
    auto grafik = std::make_unique<CGrafikEDE>();
    // If InitBild fails, SetDaten is not called. If either one fails, the chart is dropped and
    // null is passed on.
    if (!grafik->InitBild(kErgebnisBildGroesse, anzeige.titelId) ||
        !grafik->SetDaten(d.start, d.ende, static_cast<float>(d.wwZusatz), d.bedarf, d.leistung, d.cop,
                          d.gewinne))
        grafik.reset();
    // Without a chart the save fails with its message and names no file.
    return SpeichereBerichtsBild(grafik.get(), reportPfad, 695, bildName, bilder);
}

int SchreibeCo2Bild(const CCo2VergleichAnzeige& anzeige, const CKVXString& reportPfad, CKVXString& bildName,
                    temporary_files::ReplacementGroup* bilder)
{
    bildName.m_str.clear();
    auto grafik = std::make_unique<CGrafikCO2>();
    if (!grafik->InitBild(kErgebnisBildGroesse, anzeige.modus) ||
        !grafik->SetDaten(anzeige.daten.werte, anzeige.daten.systeme, 0))
        grafik.reset();
    // The mode doubles as the picture id: emissions write 696 and savings write 697.
    return SpeichereBerichtsBild(grafik.get(), reportPfad, static_cast<int>(anzeige.modus), bildName, bilder);
}

int SchreibeHausBild(COrbentaDoc& doc, const CHausErgebnisWerte& werte, unsigned int bildId,
                     const CKVXString& reportPfad, CKVXString& bildName,
                     temporary_files::ReplacementGroup* bilder)
{
    bildName.m_str.clear();
    auto grafik = std::make_unique<CGrafikHausErgs>();
    // A failed InitBild drops the chart. Without jahreswerte the initialised chart is still
    // written, just with no data set.
    if (!grafik->InitBild(kHausBildGroesse, &doc))
        grafik.reset();
    else if (werte.jahreswerte) {
        // Both month series after the results are passed empty, so only the results carry values.
        const CGrafikHausErgs::Monate leer{};
        grafik->SetDaten(werte.ergebnisse, leer, leer, 0);
    }
    // Only 668 keeps its own picture; any other id, for example 667 or 700, is written as 667.
    return SchreibeGrafik(grafik.get(), reportPfad, bildId == kBildHaus2 ? 668 : 667, kHausNichtGespeichert,
                          bildName, bilder);
}

int SchreibeQuellenBild(const CQuellenErgebnisAnzeige& anzeige, bool erste, const CKVXString& reportPfad,
                        CKVXString& bildName, temporary_files::ReplacementGroup* bilder)
{
    bildName.m_str.clear();
    // The second picture of a one-source project returns 0 with no message and an empty name.
    if (!erste && !anzeige.zweiQuellen)
        return 0;
    // The second source's chart takes its value axis from the first's.
    CGrafikQuelle grafik1;
    // The first chart is always built, even for the second picture, because grafik2 takes its
    // value axis from it.
    grafik1.resize(kQuellenBildGroesse);
    grafik1.Einrichten();
    grafik1.ZeigeErsteQuelle(anzeige.erste);
    if (erste)
        return SchreibeGrafik(&grafik1, reportPfad, 669, kQuelleNichtGespeichert, bildName, bilder);
    CGrafikQuelle grafik2;
    grafik2.resize(kQuellenBildGroesse);
    grafik2.Einrichten();
    // grafik1 must be fully set up before this call.
    grafik2.ZeigeZweiteQuelle(anzeige.zweite, grafik1);
    return SchreibeGrafik(&grafik2, reportPfad, 683, kQuelleNichtGespeichert, bildName, bilder);
}
