// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/HMXChart.h"

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// What the result charts share: taking the place of a dialog's placeholder
// control, the small-chart flag, the colours and switches of the program
// options, and the value scale fitted to the largest value.
class CGrafik : public CHMXChart
{
    Q_OBJECT

public:
    explicit CGrafik(QWidget* parent = nullptr);

    // Below 230 pixels high at Init: no captions, no legend, a blank title,
    // one-letter months and half as many value intervals.
    bool IstKlein() const { return m_bKlein; }

    // The scale from 0 to the ticks that cover the maximum: fixed range,
    // round Y = the tick step, the number of intervals; a small chart (and,
    // where the chart asks for it, one whose last tick is below 1) takes
    // every second tick. A maximum whose ticks span less than the chart's
    // fixed-range limit gets the scale of the maximum 0 (0 to 1), so that a
    // chart of equal or tiny values keeps a range to draw in.
    void PasseSkalaAn(double maximum);
    // The same, reaching below 0 to the ticks that cover a negative minimum,
    // so that a bar below 0 stands inside the plot and can be read off the
    // scale; 0 stays a tick. A minimum of 0 or more gives the scale above.
    void PasseSkalaAn(double minimum, double maximum);

    // The legend's height; a legend text wider than its cell makes all of
    // them smaller (down to 8 pixels) rather than be cut.
    void SetLegendFontHeight(int height) override;
    // Category labels too wide for their slot get a smaller font likewise.
    void SetXScaleLabel(int index, const char16_t* label) override;
    void ClearXScaleLabels() override;

protected:
    void DrawLegend(ui::Painter& painter) override;
    void DrawXScale(ui::Painter& painter) override;

    // Takes the place of the control of the id under parent and decides the
    // small flag from the height; no such control raises error 3284.
    void Anhaengen(int controlId, QWidget* parent);
    // Takes the size of a picture drawn without a window around it and
    // decides the small flag from its height.
    void SetzeBildGroesse(QSize groesse);
    // Title text of the id, or one blank on a small chart.
    void SetzeTitel(unsigned int textId);
    // The twelve month abbreviations (first letter when small) as categories.
    void SetzeMonate();
    // Hides the window after a failure; the dialog goes on without the chart.
    void NachFehler();
    // Takes the control's place (Anhaengen) and sets the chart up with
    // einrichten; false, the window hidden, when either fails.
    bool RichteFensterEin(int controlId, QWidget* parent, const std::function<void()>& einrichten);
    // Sets the chart up with einrichten as a picture of the size, drawn
    // without a window around it; false when that fails.
    bool RichteBildEin(QSize groesse, const std::function<void()>& einrichten);

    // Program options.
    static COLORREF Farbe(std::uint16_t optionId);
    static bool GrauModus();
    static bool QuerBalken();
    static CKVXString Text(unsigned int textId);

    // Halve the intervals also when the last tick is below 1.
    bool m_bHalbUnterEins = false;
    bool m_bKlein = false;

private:
    int m_legendenHoehe = 0;
    std::vector<QString> m_kategorien;
};

// The short label of a comparison slot (0 heat pump, 1 oil, 2 gas, 3 night
// storage, 4 electric, 5 the user's own system, named by option 1300 and cut
// to laenge characters followed by "." when longer).
CKVXString GrafikSystemName(int slot, std::size_t laenge);
