// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <array>
#include <functional>
#include <memory>

class QWidget;

// The chart of the photovoltaics page: the monthly yields in three shares.
// The chart classes live in a layer above the pages, so the program gives
// the page its chart through this interface at start-up.
class IPvGrafik
{
public:
    using Monate = std::array<float, 12>;

    virtual ~IPvGrafik() = default;
    // Takes the place of the control of the id under parent; false after a
    // failure (the chart is hidden then).
    virtual bool Init(int controlId, QWidget* parent) = 0;
    virtual bool SetDaten(const Monate& haushalt, const Monate& waermepumpe, const Monate& es) = 0;
    // Writes the chart at its window size; error 3105 for an empty path,
    // 3429 for a file that cannot be written.
    virtual void CopyToFile(const CKVXString& pfad) = 0;
    // The chart window; null before Init or after it was deleted.
    virtual QWidget* Fenster() = 0;
};

using PvGrafikFabrik = std::function<std::unique_ptr<IPvGrafik>()>;

// Sets the maker of the page's chart (empty: none) and gives back the one
// set before.
PvGrafikFabrik SetPvGrafikFabrik(PvGrafikFabrik fabrik);
// A new chart, or null when the program set no maker.
std::unique_ptr<IPvGrafik> ErzeugePvGrafik();
