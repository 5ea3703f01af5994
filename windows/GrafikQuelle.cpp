// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikQuelle.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "shared/store/EnumTexte.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

namespace {

constexpr unsigned int kLegendeUngestoert = 3290;
constexpr unsigned int kLegendeGeladen = 3289;
constexpr unsigned int kLegendeSole = 3291;
constexpr unsigned int kChartTitel = 3293;
constexpr unsigned int kKeineErgebnisse = 3122;

// The chart's colours (options, COLORREF) and the grey of a black-and-white chart.
constexpr std::uint16_t kOptionHintergrund = 1286;
// This option is read as a flag through Farbe with the default 0: any nonzero value switches the
// chart to the fixed greys.
constexpr std::uint16_t kOptionGrau = 1355;
constexpr std::uint16_t kOptionUngestoert = 1282;
constexpr std::uint16_t kOptionGeladen = 1284;
constexpr std::uint16_t kOptionSole = 1283;

// A category without value.
constexpr double kOhneWert = std::numeric_limits<double>::max();

// Returns the default when there is no application or the option is not set, so the chart can be
// set up without options.
std::uint32_t Farbe(std::uint16_t option, std::uint32_t standard)
{
    IAnwendung* app = GetAnwendung();
    if (!app || !app->GetOptionsManager().HasOption(option))
        return standard;
    std::uint32_t wert = standard;
    app->GetOptionsManager().GetLongWert(option, wert);
    return wert;
}

CKVXString Text(unsigned int id)
{
    return CKVXString(id, nullptr);
}

} // namespace

CGrafikQuelle::CGrafikQuelle(QWidget* parent) : CHMXChart(parent) {}

void CGrafikQuelle::Einrichten()
{
    SetBkColor(Farbe(kOptionHintergrund, 0xFFFFFF));
    SetMaxDataset(3);
    const bool grau = Farbe(kOptionGrau, 0) != 0;
    // The order matches the datasets: 0 undisturbed, 1 loaded, 2 brine.
    const std::uint32_t farben[] = {grau ? 0xB0B0B0u : Farbe(kOptionUngestoert, 0x00FF00),
                                    grau ? 0x808080u : Farbe(kOptionGeladen, 0xFF0000),
                                    grau ? 0x000000u : Farbe(kOptionSole, 0x0000FF)};
    for (int n = 0; n < 3; ++n) {
        SetDatasetSize(n, 12);
        SetDatasetStyle(n, 0);
        SetDatasetPenColor(n, farben[n]);
    }
    SetXLabelStep(1);
    for (unsigned short m = 0; m < 12; ++m)
        SetXScaleLabel(m, Text(getMonatAbkIDS(m)).m_str.c_str());
    // This is only the first rounding step; ZeigeErsteQuelle replaces it with the step between the
    // computed ticks.
    SetRoundY(5.0);
    SetTitle(Text(kChartTitel));
    SetValueGrid(true);
}

void CGrafikQuelle::ZeigeTemperaturen(const CQuellenErgebnis& quelle)
{
    // The rows hold references into quelle's arrays, so they are valid only during this call.
    const struct
    {
        const std::array<float, 12>& werte;
        bool zeigen;
        unsigned int legende;
    } reihen[] = {{quelle.ungestoertC, true, kLegendeUngestoert},
                  {quelle.geladenC, quelle.geladenSichtbar, kLegendeGeladen},
                  {quelle.soleC, quelle.soleSichtbar, kLegendeSole}};
    // Legend entries for the datasets shown; a hidden one is always behind them.
    SetMaxDataset(1 + (quelle.geladenSichtbar ? 1 : 0) + (quelle.soleSichtbar ? 1 : 0));
    // All three datasets are written every time, so values of a source shown earlier on the same
    // chart do not remain in a dataset now hidden.
    for (int n = 0; n < 3; ++n) {
        const auto& reihe = reihen[n];
        // A hidden dataset carries the marker of a missing value, not zero.
        SetLegend(n, reihe.zeigen ? Text(reihe.legende) : CKVXString(u""));
        for (int m = 0; m < 12; ++m)
            SetData(n, m,
                    reihe.zeigen ? static_cast<double>(reihe.werte[static_cast<std::size_t>(m)]) : kOhneWert);
    }
}

bool CGrafikQuelle::ZeigeErsteQuelle(const CQuellenErgebnis& quelle)
{
    try {
        ZeigeTemperaturen(quelle);
        // Both bounds start at 0, so the range always includes zero. For example, temperatures
        // from 4 to 12 give the range 0 to 12.
        double minimum = 0.0;
        double maximum = 0.0;
        auto weite = [&](const std::array<float, 12>& werte) {
            for (const float t : werte) {
                minimum = std::min(minimum, static_cast<double>(t));
                maximum = std::max(maximum, static_cast<double>(t));
            }
        };
        weite(quelle.ungestoertC);
        if (quelle.geladenSichtbar)
            weite(quelle.geladenC);
        if (quelle.soleSichtbar)
            weite(quelle.soleC);
        std::vector<double> ticks;
        BerechneAchsenTeilung(minimum, maximum, false, ticks);
        // CalcLayout prefers the fixed bounds set below over these computed ones whenever the two
        // fixed bounds differ by more than 0.001. With fewer than two ticks, the scale computed
        // here is used instead.
        CalcMinMax();
        if (ticks.size() > 1) {
            // For example, ticks -5, 0, 5, 10, 15 give step 5, bounds -5 and 15, and a tick count
            // of 20 / 5 = 4 intervals; the grid draws 5 lines.
            const double schritt = ticks[1] - ticks[0];
            SetYMin(ticks.front());
            SetYMax(ticks.back());
            SetRoundY(schritt);
            SetYTickCount(static_cast<int>((ticks.back() - ticks.front()) / schritt));
        }
        Redraw();
        return true;
    } catch (const std::exception&) {
        // On failure the chart is hidden rather than left half set up.
        hide();
        ZeigeFehler(kKeineErgebnisse, u"OrbentaView2Dlg::QuellenChart");
        return false;
    }
}

bool CGrafikQuelle::ZeigeZweiteQuelle(const CQuellenErgebnis& quelle, const CHMXChart& ersteGrafik)
{
    try {
        ZeigeTemperaturen(quelle);
        // The first chart must already be filled through ZeigeErsteQuelle. The axis is copied, not
        // fitted again, so values of this source outside the first one's range are not made to
        // fit.
        SetRoundY(ersteGrafik.GetRoundY());
        SetYMax(ersteGrafik.GetYMax());
        SetYMin(ersteGrafik.GetYMin());
        SetYTickCount(ersteGrafik.GetYTickCount());
        Redraw();
        return true;
    } catch (const std::exception&) {
        hide();
        ZeigeFehler(kKeineErgebnisse, u"OrbentaView2Dlg::QuellenChart(2)");
        return false;
    }
}
