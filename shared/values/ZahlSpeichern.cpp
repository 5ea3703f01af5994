// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/ZahlSpeichern.h"

#include "platform/os/format.h"
#include "shared/values/ZahlLesen.h"

#include <cmath>
#include <limits>
#include <string>

namespace {
// How far the read-back value may lie from the value, relative to it.
constexpr double kRelativeAbweichung = 1e-5;
} // namespace

double GespeicherterWert(double wert, int nachkommastellen)
{
    if (!std::isfinite(wert) || nachkommastellen < 0)
        return std::numeric_limits<double>::quiet_NaN();
    const std::u16string text = platform::format(u"%.*f", nachkommastellen, wert);
    const GeleseneZahl<double> gelesen = LeseDouble(text);
    return gelesen.istGanzerText(text) ? gelesen.wert : std::numeric_limits<double>::quiet_NaN();
}

bool IstSpeicherbar(double wert, double minimum, double maximum, int nachkommastellen)
{
    // The range holds for what the file keeps: a float's 0.01 lies a little
    // below 0.01 and is stored as "0.010000".
    const double gelesen = GespeicherterWert(wert, nachkommastellen);
    if (!std::isfinite(gelesen) || !(gelesen >= minimum && gelesen <= maximum))
        return false;
    return std::fabs(gelesen - wert) <= kRelativeAbweichung * std::fabs(wert);
}
