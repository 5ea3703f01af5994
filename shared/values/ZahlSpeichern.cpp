// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/ZahlSpeichern.h"

#include "platform/os/format.h"
#include "shared/values/ZahlLesen.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

template <typename T> GeleseneZahl<T> Lese(std::u16string_view text)
{
    if constexpr (std::is_same_v<T, float>)
        return LeseFloat(text);
    else
        return LeseDouble(text);
}

// The number as typed: the shortest decimal that reads back as wert in its
// type (std::to_chars gives it), as a double that holds that decimal as
// closely as the limits hold theirs.
template <typename T> double GetippteZahl(T wert)
{
    if constexpr (std::is_same_v<T, double>) {
        return wert;
    } else {
        char text[64];
        const std::to_chars_result ende = std::to_chars(text, text + sizeof text, wert);
        return LeseDouble(std::string_view(text, static_cast<std::size_t>(ende.ptr - text))).wert;
    }
}

// What the stored text of a finite wert (with the given decimals) reads back
// as in its type; nothing when no reader takes the text back whole.
template <typename T> std::optional<T> Gespeichert(T wert, int nachkommastellen)
{
    const std::u16string text = platform::format(u"%.*f", nachkommastellen, static_cast<double>(wert));
    const GeleseneZahl<T> gelesen = Lese<T>(text);
    if (!gelesen.istGanzerText(text))
        return std::nullopt;
    return gelesen.wert;
}

template <typename T> ESpeicherbar Pruefe(T wert, double minimum, double maximum, int nachkommastellen)
{
    if (!std::isfinite(wert))
        return ESpeicherbar::AusserhalbDesBereichs;
    const double getippt = GetippteZahl(wert);
    if (!(getippt >= minimum && getippt <= maximum))
        return ESpeicherbar::AusserhalbDesBereichs;
    if (nachkommastellen < 0)
        return ESpeicherbar::ZuVieleNachkommastellen;
    const std::optional<T> gespeichert = Gespeichert(wert, nachkommastellen);
    return gespeichert && *gespeichert == wert ? ESpeicherbar::Ja : ESpeicherbar::ZuVieleNachkommastellen;
}

} // namespace

double GespeicherterWert(double wert, int nachkommastellen)
{
    if (!std::isfinite(wert) || nachkommastellen < 0)
        return std::numeric_limits<double>::quiet_NaN();
    return Gespeichert(wert, nachkommastellen).value_or(std::numeric_limits<double>::quiet_NaN());
}

ESpeicherbar PruefeSpeicherbar(double wert, double minimum, double maximum, int nachkommastellen)
{
    return Pruefe(wert, minimum, maximum, nachkommastellen);
}

ESpeicherbar PruefeSpeicherbar(float wert, double minimum, double maximum, int nachkommastellen)
{
    return Pruefe(wert, minimum, maximum, nachkommastellen);
}
