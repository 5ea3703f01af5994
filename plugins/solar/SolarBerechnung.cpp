// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/solar/SolarBerechnung.h"

#include "plugins/common/Orientierung.h"

#include "plugins/common/ModulRahmen.h"
#include "shared/store/SolarGewinne.h"

#include <algorithm>
#include <cmath>

namespace {

// "Required data missing or data wrong"
constexpr unsigned int kDatenFalsch = 3105;

// Orientation factors of collectors: rows by tilt 0, 15, ..., 90 degrees,
// columns by azimuth -80, -60, ..., 80 degrees.
constexpr float kNeigungAusrichtung1[7][9] = {
    {0.81f, 0.81f, 0.81f, 0.81f, 0.81f, 0.81f, 0.81f, 0.81f, 0.81f},
    {0.799f, 0.855f, 0.883f, 0.902f, 0.911f, 0.909f, 0.895f, 0.872f, 0.813f},
    {0.787f, 0.881f, 0.927f, 0.962f, 0.976f, 0.972f, 0.952f, 0.913f, 0.83f},
    {0.763f, 0.881f, 0.94f, 0.981f, 1.0f, 0.997f, 0.971f, 0.926f, 0.82f},
    {0.718f, 0.848f, 0.909f, 0.953f, 0.978f, 0.977f, 0.952f, 0.905f, 0.786f},
    {0.646f, 0.777f, 0.805f, 0.865f, 0.887f, 0.89f, 0.883f, 0.846f, 0.724f},
    {0.542f, 0.655f, 0.682f, 0.692f, 0.706f, 0.725f, 0.749f, 0.736f, 0.631f},
};

constexpr float kNeigungAusrichtung2[7][9] = {
    {0.66f, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f},
    {0.66f, 0.73f, 0.76f, 0.79f, 0.81f, 0.8f, 0.78f, 0.75f, 0.68f},
    {0.65f, 0.78f, 0.85f, 0.9f, 0.93f, 0.92f, 0.88f, 0.82f, 0.7f},
    {0.64f, 0.81f, 0.9f, 0.97f, 1.0f, 0.98f, 0.94f, 0.86f, 0.7f},
    {0.62f, 0.8f, 0.91f, 0.99f, 1.02f, 1.01f, 0.95f, 0.86f, 0.68f},
    {0.56f, 0.76f, 0.87f, 0.95f, 0.99f, 0.98f, 0.92f, 0.82f, 0.64f},
    {0.49f, 0.67f, 0.76f, 0.83f, 0.86f, 0.86f, 0.82f, 0.75f, 0.57f},
};

// Levels by c = 20, 30, ..., 80 (rows) and the class of a / b (columns).
constexpr float kNiveau[7][5] = {
    {1.034f, 1.05f, 1.076f, 1.09f, 1.104f}, {1.017f, 1.025f, 1.038f, 1.045f, 1.052f},
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},         {0.983f, 0.975f, 0.962f, 0.955f, 0.948f},
    {0.966f, 0.95f, 0.924f, 0.91f, 0.896f}, {0.949f, 0.925f, 0.886f, 0.865f, 0.844f},
    {0.932f, 0.9f, 0.848f, 0.82f, 0.792f},
};
// Upper bounds of the first four classes of a / b; a quotient on a bound
// belongs to the class above it.
constexpr float kNiveauKlassen[4] = {0.00048f, 0.0008f, 0.0025f, 0.005f};

// Rows by a / c = 0.0005, 0.001, ..., 0.005; columns by b / c = 0.1, ..., 0.5.
constexpr float kAnlagenSpeicher[10][5] = {
    {1.312f, 1.466f, 1.634f, 1.743f, 1.852f}, {1.056f, 1.182f, 1.312f, 1.402f, 1.492f},
    {0.906f, 1.016f, 1.124f, 1.203f, 1.281f}, {0.799f, 0.898f, 0.99f, 1.061f, 1.132f},
    {0.717f, 0.807f, 0.886f, 0.951f, 1.016f}, {0.649f, 0.732f, 0.801f, 0.861f, 0.921f},
    {0.592f, 0.669f, 0.73f, 0.785f, 0.841f},  {0.543f, 0.614f, 0.667f, 0.719f, 0.771f},
    {0.499f, 0.566f, 0.613f, 0.661f, 0.71f},  {0.46f, 0.522f, 0.564f, 0.609f, 0.655f},
};

constexpr float kAnteilWarmwasser[10][5] = {
    {0.39f, 0.602f, 0.732f, 0.795f, 0.859f},  {0.283f, 0.465f, 0.589f, 0.677f, 0.764f},
    {0.234f, 0.399f, 0.519f, 0.614f, 0.709f}, {0.205f, 0.359f, 0.475f, 0.573f, 0.67f},
    {0.184f, 0.33f, 0.443f, 0.542f, 0.64f},   {0.169f, 0.308f, 0.418f, 0.517f, 0.615f},
    {0.158f, 0.291f, 0.399f, 0.497f, 0.594f}, {0.148f, 0.277f, 0.382f, 0.479f, 0.576f},
    {0.14f, 0.265f, 0.369f, 0.465f, 0.56f},   {0.133f, 0.255f, 0.357f, 0.451f, 0.545f},
};

void PruefeEndlich(std::initializer_list<float> werte, const char16_t* wo)
{
    for (const float wert : werte) {
        if (!std::isfinite(wert))
            ThrowModulFehler(kDatenFalsch, wo);
    }
}

float Ergebnis(float wert, const char16_t* wo)
{
    PruefeEndlich({wert}, wo);
    return wert;
}

// The value truncated toward zero, as a conversion to int does; a value that
// int cannot hold is the method's error, not undefined behaviour.
int GanzzahlTeil(double wert, const char16_t* wo)
{
    if (!(wert > -2147483649.0 && wert < 2147483648.0))
        ThrowModulFehler(kDatenFalsch, wo);
    return static_cast<int>(wert);
}

// Bilinear in x = a / c (rows from 0.0005, step 0.0005) and y = b / c (columns
// from 0.1, step 0.1), extrapolated from the border cell beyond the grid.
float Bilinear(const float (&tabelle)[10][5], float a, float b, float c, const char16_t* wo)
{
    PruefeEndlich({a, b, c}, wo);
    if (c == 0.0f)
        ThrowModulFehler(kDatenFalsch, wo);
    const float y = b / c;
    const float x = a / c;
    PruefeEndlich({x, y}, wo);
    const int i = std::clamp(GanzzahlTeil((y - 0.1) / 0.1, wo), 0, 3);
    const int j = std::clamp(GanzzahlTeil((x - 0.0005) / 0.0005, wo), 0, 8);
    const auto yKnoten = [](int k) { return static_cast<float>(0.1 + 0.1 * k); };
    const auto xKnoten = [](int k) { return static_cast<float>(0.0005 + 0.0005 * k); };
    const auto zeile = [&](int k) {
        return InterpoliereLinear(yKnoten(i), yKnoten(i + 1), y, tabelle[k][i], tabelle[k][i + 1]);
    };
    return Ergebnis(InterpoliereLinear(xKnoten(j), xKnoten(j + 1), x, zeile(j), zeile(j + 1)), wo);
}

} // namespace

CSolarBerechnung::~CSolarBerechnung() = default;

float CSolarBerechnung::KorrFaktorNA(int neigung, int azimut, bool ersteTabelle)
{
    return OrientierungsFaktor(ersteTabelle ? kNeigungAusrichtung1 : kNeigungAusrichtung2, neigung, azimut);
}

float CSolarBerechnung::KorrFaktorAU(float a, float b)
{
    constexpr const char16_t* wo = u"CSolarBerechnung::KorrFaktorAU";
    PruefeEndlich({a, b}, wo);
    if (b == 0.0f)
        ThrowModulFehler(kDatenFalsch, wo);
    const float quotient = a / b;
    // The logarithm of 0 or of a negative quotient has no finite value.
    if (!(quotient > 0.0f) || !std::isfinite(quotient))
        ThrowModulFehler(kDatenFalsch, wo);
    // The constants are the single-precision values; the rest in double.
    const double ergebnis =
        static_cast<double>(-2.73f) - static_cast<double>(0.6f) * std::log(static_cast<double>(quotient));
    return Ergebnis(static_cast<float>(ergebnis), wo);
}

float CSolarBerechnung::KorrFaktorTNH(float a, float b, float c)
{
    constexpr const char16_t* wo = u"CSolarBerechnung::KorrFaktorTNH";
    PruefeEndlich({a, b, c}, wo);
    if (b == 0.0f)
        ThrowModulFehler(kDatenFalsch, wo);
    const float quotient = a / b;
    int klasse = 0;
    while (klasse < 4 && !(quotient < kNiveauKlassen[klasse]))
        ++klasse;
    // Rows every 10 from 20: c truncated, then the row below it; c itself
    // (not truncated) is the argument, so values beyond 20 to 80 extrapolate.
    const long long ganz = GanzzahlTeil(c, wo);
    const int zeile = static_cast<int>(std::clamp((ganz - 20) / 10, 0LL, 5LL));
    return Ergebnis(InterpoliereLinear(static_cast<float>(20 + 10 * zeile),
                                       static_cast<float>(30 + 10 * zeile), c, kNiveau[zeile][klasse],
                                       kNiveau[zeile + 1][klasse]),
                    wo);
}

float CSolarBerechnung::KorrFaktorAS(float a, float b, float c)
{
    return Bilinear(kAnlagenSpeicher, a, b, c, u"CSolarBerechnung::KorrFaktorAS");
}

float CSolarBerechnung::KollAnteilWw(float a, float b, float c)
{
    return Bilinear(kAnteilWarmwasser, a, b, c, u"CSolarBerechnung::KollAnteilWw");
}
