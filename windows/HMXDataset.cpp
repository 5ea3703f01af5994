// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/HMXDataset.h"

#include "core/Fehler.h"

#include <cmath>
#include <limits>

namespace {

// Every refusal of a dataset raises this one error number, with the refused call's signature as
// its context.
constexpr unsigned int kChartFehler = 3429;

// NaN and the infinities cannot be placed on a value axis: they would make the
// automatic range and every position meaningless. The invalid value is finite
// and stays allowed.
void refuseNonFinite(double value, const char16_t* context)
{
    // Only NaN and the two infinities are refused here, so the invalid value passes through as an
    // ordinary entry.
    if (!std::isfinite(value))
        ThrowFehler(kChartFehler, context);
}

} // namespace

CHMXDataset& CHMXDataset::SetStyle(int style)
{
    m_style = style;
    return *this;
}

CHMXDataset& CHMXDataset::SetPenColor(COLORREF colour)
{
    m_penColour = colour;
    return *this;
}

CHMXDataset& CHMXDataset::SetDrawSize(int size)
{
    // Clamps the size into 1..10. For example, 12 stores 10, 0 or -3 stores 1, and 5 stays 5.
    m_drawSize = size > 9 ? 10 : (size < 2 ? 1 : size);
    return *this;
}

CHMXDataset& CHMXDataset::SetMarker(int marker)
{
    m_marker = marker;
    return *this;
}

CHMXDataset& CHMXDataset::SetLegend(const CKVXString& legend)
{
    m_legend = legend;
    return *this;
}

CHMXDataset& CHMXDataset::SetData(int index, double value)
{
    // The index is checked before the value, so a bad index with a NaN reports the index. Either
    // refusal leaves the stored value as it was.
    if (index < 0 || index >= GetSize())
        ThrowFehler(kChartFehler, u"SetData( int nIndex, double nData )");
    refuseNonFinite(value, u"SetData( int nIndex, double nData )");
    m_values[static_cast<std::size_t>(index)] = value;
    return *this;
}

int CHMXDataset::AddData(double value)
{
    refuseNonFinite(value, u"AddData( double nData )");
    m_values.push_back(value);
    // The new value sits at the end. With three values before the call, it returns 3.
    return GetSize() - 1;
}

void CHMXDataset::GetData(int index, double& value) const
{
    if (index < 0 || index >= GetSize())
        ThrowFehler(kChartFehler, u"GetData( int nIndex, double& nData )");
    value = m_values[static_cast<std::size_t>(index)];
}

CHMXDataset& CHMXDataset::SetSize(int count)
{
    // A negative count empties the series. Growing pads with 0 and shrinking drops values from the
    // end.
    m_values.resize(static_cast<std::size_t>(count < 0 ? 0 : count), 0.0);
    return *this;
}

bool CHMXDataset::GetMinMax(double& min, double& max) const
{
    if (m_values.empty())
        return false;
    const double first = m_values.front();
    // An invalid first value starts min at the largest finite double and max at the lowest, so the
    // first valid value replaces both. For example, {invalid, 4, 2} gives min 2 and max 4. If
    // every value is invalid, the call still returns true.
    if (first == kHMXUngueltig) {
        min = kHMXUngueltig;
        max = std::numeric_limits<double>::lowest();
    } else {
        min = first;
        max = first;
    }
    for (std::size_t i = 1; i < m_values.size(); ++i) {
        const double value = m_values[i];
        // Invalid entries never widen the range.
        if (value == kHMXUngueltig)
            continue;
        if (value < min)
            min = value;
        if (value > max)
            max = value;
    }
    return true;
}
