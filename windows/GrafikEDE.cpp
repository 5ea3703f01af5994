// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikEDE.h"

#include "core/Fehler.h"

#include <algorithm>
#include <exception>

namespace {

// Error raised for a temperature range outside the classes.
constexpr unsigned int kDatenFehlen = 3105;
// Class values below this count as none and are drawn as gaps.
constexpr float kSchwelle = 0.1f;

} // namespace

CGrafikEDE::CGrafikEDE(QWidget* parent) : CGrafik(parent)
{
    // This chart also halves its value intervals when the last tick is below 1, so small energies
    // keep readable steps.
    m_bHalbUnterEins = true;
}

bool CGrafikEDE::Init(int controlId, unsigned int titelId, QWidget* parent)
{
    return RichteFensterEin(controlId, parent, [&] { Einrichten(titelId); });
}

bool CGrafikEDE::InitBild(QSize groesse, unsigned int titelId)
{
    return RichteBildEin(groesse, [&] { Einrichten(titelId); });
}

void CGrafikEDE::Einrichten(unsigned int titelId)
{
    SetBkColor(Farbe(1285));
    const bool grau = GrauModus();
    // Colours per dataset in the order 0, 1, 2; grey mode uses the fixed shades instead.
    const COLORREF farben[3] = {Farbe(1287), Farbe(1296), Farbe(1288)};
    const COLORREF grauwerte[3] = {0xB0B0B0, 0x808080, 0x000000};
    const unsigned int legenden[3] = {6020, 6059, 6018};
    SetOverlapBars(true);
    SetMaxDataset(3);
    for (int n = 0; n < 3; ++n) {
        SetDatasetStyle(n, CHMXDataset::kFlaeche);
        SetDatasetDrawSize(n, 1);
        SetDatasetPenColor(n, grau ? grauwerte[n] : farben[n]);
        SetLegend(n, Text(legenden[n]));
    }
    SetXLabelStep(4);
    // Axis captions only on a full-size chart; a small one has no room.
    if (!m_bKlein) {
        SetYAxisLabel(Text(6021));
        SetXAxisLabel(Text(6022));
    }
    SetRoundY(10);
    SetValueGrid(true);
    SetzeTitel(titelId);
    SetShowLegend(!m_bKlein);
}

bool CGrafikEDE::SetDaten(int ersteTemp, int letzteTemp, float energie, const Klassen& a, const Klassen& b,
                          const Klassen& c, const Klassen& d)
{
    try {
        // Keeps every index t + 50 inside the 63 classes (0 to 62) and the count at least 1; e.g.
        // -15 to 10 gives 26 points.
        if (ersteTemp < -50 || letzteTemp > 12 || letzteTemp < ersteTemp)
            ThrowFehler(kDatenFehlen, u"CGrafikEDE::SetDaten");
        m_erste = ersteTemp;
        m_letzte = letzteTemp;
        m_energie = energie;
        m_a = a;
        m_b = b;
        m_c = c;
        m_d = d;
        const int anzahl = letzteTemp - ersteTemp + 1;
        ClearXScaleLabels();
        for (int n = 0; n < 3; ++n)
            SetDatasetSize(n, anzahl);
        for (int t = ersteTemp; t <= letzteTemp; ++t) {
            // Class index from the temperature (-15 gives 35); p counts the points from 0.
            const auto k = static_cast<std::size_t>(t + 50);
            const int p = t - ersteTemp;
            CKVXString label;
            label.Format(3358u, t);
            SetXScaleLabel(p, label.m_str.c_str());
            SetData(2, p, m_a[k] >= kSchwelle ? m_a[k] : kHMXUngueltig);
            if (m_b[k] < kSchwelle) {
                SetData(1, p, kHMXUngueltig);
            } else {
                // Environmental energy: the smaller of a and d + b, less energie / 8640, never
                // below 0. E.g. a = 5, b = 3, d = 1, energie = 8640 gives min(5, 4) - 1 = 3.
                const double umwelt = std::min(m_a[k], m_d[k] + m_b[k]) - energie / 8640.0;
                SetData(1, p, std::max(umwelt, 0.0));
            }
            // A c below the threshold becomes a gap, which also avoids dividing by zero or a tiny
            // c.
            SetData(0, p, m_c[k] < kSchwelle ? kHMXUngueltig : std::min(m_a[k], m_b[k]) / m_c[k]);
        }
        // Scaled to the largest a over all 63 classes, not only the ones shown.
        double maximum = 0.0;
        for (float wert : m_a)
            maximum = std::max(maximum, static_cast<double>(wert));
        PasseSkalaAn(maximum);
        Redraw();
        return true;
    } catch (const std::exception&) {
        // Any failure, the range check included, hides the chart and returns false.
        NachFehler();
        return false;
    }
}
