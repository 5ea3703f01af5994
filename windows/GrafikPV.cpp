// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikPV.h"

#include "core/Fehler.h"
#include "core/Numerik.h"
#include "document/PvErtragAnzeige.h"
#include "windows/GrafikDlg.h"

#include <algorithm>
#include <exception>

namespace {

constexpr unsigned int kKeineErgebnisse = 3122;
// Monthly values at or below this are drawn as missing (kHMXUngueltig) instead of as a bar, so a
// month with 0.05 kWh shows no sliver. The share's maximum still counts such values.
constexpr float kSchwelle = 0.1f;
// The report's picture: the width of a report's page at the size the page
// shows its chart.
constexpr QSize kBerichtsBild(640, 320);
constexpr int kBildPv = 700;

// Runs one update; any failure becomes error 3122 with the update's name.
template <typename F> void aktualisiere(const char16_t* name, F schritt)
{
    // Only exceptions derived from std::exception are turned into error 3122; any other exception
    // passes through unchanged.
    try {
        schritt();
    } catch (const std::exception&) {
        ThrowFehler(kKeineErgebnisse, name);
    }
}

} // namespace

CGrafikPV::CGrafikPV(QWidget* parent) : CGrafik(parent) {}

// If Anhaengen fails, Gestalte is never run and the chart is left without a look.
bool CGrafikPV::Init(int controlId, QWidget* parent)
{
    try {
        Anhaengen(controlId, parent);
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
    return Gestalte();
}

bool CGrafikPV::InitBild(QSize groesse)
{
    // The widget stays off screen but can still be painted. m_bKlein must be set before Gestalte,
    // because it decides whether the legend is shown.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(groesse);
    m_bKlein = IstKleineGrafik(groesse.height());
    return Gestalte();
}

bool CGrafikPV::Gestalte()
{
    try {
        SetBkColor(Farbe(1285));
        const bool grau = GrauModus();
        // Both colour tables are indexed by dataset: 0 household, 1 heat pump, 2 charging share.
        const COLORREF farben[3] = {Farbe(1288), Farbe(1287), Farbe(1296)};
        const COLORREF grauwerte[3] = {0x000000, 0x606060, 0xC0C0C0};
        // All three bars stand at the same place in their month. HMXChart draws dataset 0 last, so
        // the taller cumulative bars of datasets 2 and 1 are partly covered, and each share shows
        // above the one below it.
        SetOverlapBars(true);
        SetMaxDataset(3);
        for (int n = 0; n < 3; ++n) {
            SetDatasetStyle(n, CHMXDataset::kBalken);
            SetDatasetSize(n, 12);
            SetDatasetDrawSize(n, 5);
            SetDatasetPenColor(n, grau ? grauwerte[n] : farben[n]);
        }
        SetXLabelStep(1);
        SetzeMonate();
        SetRoundY(1000);
        SetValueGrid(true);
        SetzeTitel(6544);
        SetShowLegend(!m_bKlein);
        SetLegendFontHeight(14);
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}

bool CGrafikPV::SetDaten(const Monate& haushalt, const Monate& waermepumpe, const Monate& es)
{
    try {
        m_HH = haushalt;
        m_WP = waermepumpe;
        m_ES = es;
        UpdateHHErtrag();
        UpdateWPErtrag();
        UpdateESErtrag();
        // With stacking, the sum of the three maxima is an upper bound on the tallest stack, not
        // its height. For example, household 300 in June, heat pump 200 in January and rest 500 in
        // July give 1000, even though no month reaches it.
        PasseSkalaAn(GetOverlapBars() ? m_maxHH + m_maxWP + m_maxES : std::max({m_maxHH, m_maxWP, m_maxES}));
        Redraw();
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}

void CGrafikPV::UpdateHHErtrag()
{
    aktualisiere(u"UpdateHHErtrag", [this] {
        m_maxHH = 0;
        for (int m = 0; m < 12; ++m) {
            const float wert = m_HH[static_cast<std::size_t>(m)];
            SetData(0, m, wert > kSchwelle ? wert : kHMXUngueltig);
            m_maxHH = std::max(m_maxHH, static_cast<double>(wert));
        }
        SetLegend(0, Text(6537));
    });
}

void CGrafikPV::UpdateWPErtrag()
{
    aktualisiere(u"UpdateWPErtrag", [this] {
        m_maxWP = 0;
        for (int m = 0; m < 12; ++m) {
            const auto i = static_cast<std::size_t>(m);
            const float wert = m_WP[i];
            // With overlap the bar runs from 0 to household plus heat pump. For example, household
            // 200 and heat pump 150 give 350; dataset 0, drawn over it, covers 0 to 200 and leaves
            // 200 to 350 in the heat pump's colour.
            const double unten = GetOverlapBars() ? m_HH[i] : 0.0;
            SetData(1, m, wert > kSchwelle ? wert + unten : kHMXUngueltig);
            // The maximum is of the share alone, not of the stacked top, as the scale sum in
            // SetDaten expects.
            m_maxWP = std::max(m_maxWP, static_cast<double>(wert));
        }
        SetLegend(1, Text(6539));
    });
}

void CGrafikPV::UpdateESErtrag()
{
    aktualisiere(u"UpdateESErtrag", [this] {
        m_maxES = 0;
        for (int m = 0; m < 12; ++m) {
            const auto i = static_cast<std::size_t>(m);
            const float wert = m_ES[i];
            // The charging share sits on top of both other shares of its month.
            const double unten = GetOverlapBars() ? m_HH[i] + m_WP[i] : 0.0;
            SetData(2, m, wert > kSchwelle ? wert + unten : kHMXUngueltig);
            m_maxES = std::max(m_maxES, static_cast<double>(wert));
        }
        // What the household and the heat pump leave of the yield goes to
        // the grid: the plant has no battery to charge.
        SetLegend(2, Text(7866));
    });
}

int SpeicherePvBerichtsBild(const CPvErtragAnzeige& anzeige, const CKVXString& reportPfad,
                            CKVXString& bildName, temporary_files::ReplacementGroup* bilder)
{
    CGrafikPV grafik;
    // Because of the short circuit, SetDaten runs only after InitBild succeeded. On either failure
    // nullptr is handed on instead of a half-drawn chart.
    const bool gezeichnet = grafik.InitBild(kBerichtsBild) &&
                            grafik.SetDaten(anzeige.haushaltKWh, anzeige.waermepumpeKWh, anzeige.restKWh);
    return SpeichereBerichtsBild(gezeichnet ? &grafik : nullptr, reportPfad, kBildPv, bildName, bilder);
}
