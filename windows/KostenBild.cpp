// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/KostenBild.h"

#include "windows/GrafikDlg.h"
#include "windows/GrafikVergleich.h"

#include <memory>

namespace {

// Title texts of the two kinds of economy chart.
constexpr unsigned int kTitelGesamt = 3718;
constexpr unsigned int kTitelInvest = 4930;

} // namespace

int SchreibeKostenBild(int art, const TKostenGrafikDaten& daten, const CKVXString& reportPfad,
                       CKVXString& bildName, temporary_files::ReplacementGroup* bilder)
{
    // The name is cleared first, so a failure never leaves a stale file name.
    bildName.m_str.clear();
    std::unique_ptr<CVergleichsGrafik> grafik;
    int bildId = 0;
    switch (art) {
    case kKostenGrafikBetrieb: {
        auto bk = std::make_unique<CGrafikBKV>();
        // The chart is kept only when both the picture and its data were set up. The picture id is
        // set even when they were not.
        if (bk->InitBild(kKostenBildGroesse) && bk->SetDaten(daten.werte, daten.systeme, daten.zusatz))
            grafik = std::move(bk);
        bildId = 671;
        break;
    }
    case kKostenGrafikWirtschaft:
    case kKostenGrafikInvest: {
        // Both kinds use the economy chart. This flag picks the title and the picture number.
        const bool gesamt = art == kKostenGrafikWirtschaft;
        auto wi = std::make_unique<CGrafikWIV>();
        if (wi->InitBild(kKostenBildGroesse, gesamt ? kTitelGesamt : kTitelInvest) &&
            wi->SetDaten(daten.werte, daten.systeme, 0, daten.betrieb, daten.invest, daten.wartung))
            grafik = std::move(wi);
        bildId = gesamt ? 672 : 685;
        break;
    }
    // An unknown kind leaves no chart and picture id 0.
    default:
        break;
    }
    // Without a chart the save fails with its message and names no file.
    return SpeichereBerichtsBild(grafik.get(), reportPfad, bildId, bildName, bilder);
}
