// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/OrbentaErgebnisse.h"

#include <numeric>

void COrbentaErgebnisse::Uebernehmen(const TBlock& block)
{
    m_arrays = block;
}

float COrbentaErgebnisse::Summe(EArray array) const
{
    const TMonate& monate = m_arrays[array];
    // The float literal keeps the sum in float; an integer 0 would truncate every partial sum.
    return std::accumulate(monate.begin(), monate.end(), 0.0f);
}
