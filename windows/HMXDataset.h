// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <cstdint>
#include <vector>

// A colour as 0x00BBGGRR: red in the lowest byte.
using COLORREF = std::uint32_t;

// The largest finite double marks a category without a value: the range,
// every drawing style and the value labels skip it.
inline constexpr double kHMXUngueltig = 1.7976931348623157e308;

// One data series of a chart: its values (index = category) with its drawing
// style, marker, draw size, pen colour and legend text.
class CHMXDataset
{
public:
    // Drawing styles.
    static constexpr int kLinie = 0;
    static constexpr int kBalken = 1;
    static constexpr int kFlaeche = 2;
    static constexpr int kQuerbalken = 3;
    // Markers of the line style; on bars, kQuadrat writes each bar's value.
    static constexpr int kKeinMarker = 0;
    static constexpr int kDreieck = 1;
    static constexpr int kQuadrat = 2;
    static constexpr int kKreis = 3;
    static constexpr int kRaute = 4;

    virtual ~CHMXDataset() = default;

    virtual CHMXDataset& SetStyle(int style);
    virtual int GetStyle() const { return m_style; }
    virtual CHMXDataset& SetPenColor(COLORREF colour);
    virtual COLORREF GetPenColor() const { return m_penColour; }
    // 1 to 10: line width in pixels, marker half-size unit, bar width in
    // tenths of the half slot. Above 9 stores 10, below 2 stores 1.
    virtual CHMXDataset& SetDrawSize(int size);
    virtual int GetDrawSize() const { return m_drawSize; }
    virtual CHMXDataset& SetMarker(int marker);
    virtual int GetMarker() const { return m_marker; }
    virtual CHMXDataset& SetLegend(const CKVXString& legend);
    virtual CKVXString GetLegend() const { return m_legend; }
    // Replaces an existing value. An index outside the values, or a value that
    // is no finite number, raises error 3429 and changes nothing.
    virtual CHMXDataset& SetData(int index, double value);
    // Appends a value and returns its index; a value that is no finite number
    // raises error 3429.
    virtual int AddData(double value);
    // An index outside the values raises error 3429.
    virtual void GetData(int index, double& value) const;
    // New values are 0.
    virtual CHMXDataset& SetSize(int count);
    virtual int GetSize() const { return static_cast<int>(m_values.size()); }
    // False without values. Otherwise the smallest and largest valid value;
    // with no valid value min stays the invalid value and max the lowest double.
    virtual bool GetMinMax(double& min, double& max) const;

private:
    std::vector<double> m_values;
    COLORREF m_penColour = 0;
    int m_marker = kKeinMarker;
    int m_drawSize = 2;
    int m_style = kLinie;
    CKVXString m_legend;
};
