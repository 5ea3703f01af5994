// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <array>
#include <functional>
#include <memory>

class QWidget;

// The chart of the photovoltaics page: the monthly yields in three shares.
// The page makes it through a maker it is given: the program's is the yield
// chart of the window layer (ErzeugePvGrafik), tests give their own.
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

// A new yield chart of the window layer (CGrafikPV).
std::unique_ptr<IPvGrafik> ErzeugePvGrafik();
