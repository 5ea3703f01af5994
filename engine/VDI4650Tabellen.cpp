// SPDX-License-Identifier: GPL-3.0-or-later
// The correction-factor tables of VDI 4650, their linear formulas, and the rule
// that decides between table value, formula and refusal.
#include "engine/VDI4650.h"

#include "core/Fehler.h"

#include <optional>

namespace {

// Condenser-spread factor: rows the spread in operation 3..10 K, columns the
// spread at the test measurement 3..10 K.
constexpr float kDeltaT[8][8] = {
    {1.000f, 0.990f, 0.980f, 0.969f, 0.959f, 0.949f, 0.939f, 0.928f},
    {1.010f, 1.000f, 0.990f, 0.980f, 0.969f, 0.959f, 0.949f, 0.939f},
    {1.020f, 1.010f, 1.000f, 0.990f, 0.980f, 0.969f, 0.959f, 0.949f},
    {1.031f, 1.020f, 1.010f, 1.000f, 0.990f, 0.980f, 0.969f, 0.959f},
    {1.041f, 1.031f, 1.020f, 1.010f, 1.000f, 0.990f, 0.980f, 0.969f},
    {1.051f, 1.041f, 1.031f, 1.020f, 1.010f, 1.000f, 0.990f, 0.980f},
    {1.061f, 1.051f, 1.041f, 1.031f, 1.020f, 1.010f, 1.000f, 0.990f},
    {1.072f, 1.061f, 1.051f, 1.041f, 1.031f, 1.020f, 1.010f, 1.000f},
};

// Heating factor of brine and direct-evaporation heat pumps: rows the brine
// temperature from 5 down to -3 °C, columns the flow temperature 30..55 °C.
constexpr float kSoleHeizung[9][6] = {
    {1.198f, 1.150f, 1.102f, 1.053f, 1.005f, 0.956f}, {1.185f, 1.137f, 1.090f, 1.041f, 0.992f, 0.943f},
    {1.173f, 1.125f, 1.077f, 1.028f, 0.979f, 0.930f}, {1.161f, 1.113f, 1.065f, 1.016f, 0.967f, 0.917f},
    {1.148f, 1.100f, 1.052f, 1.003f, 0.954f, 0.904f}, {1.135f, 1.087f, 1.039f, 0.990f, 0.940f, 0.890f},
    {1.122f, 1.074f, 1.026f, 0.977f, 0.927f, 0.877f}, {1.110f, 1.062f, 1.014f, 0.965f, 0.915f, 0.864f},
    {1.099f, 1.051f, 1.002f, 0.953f, 0.903f, 0.852f},
};

// Heating factor of water heat pumps: rows the water temperature from 12 down
// to 5 °C, columns the flow temperature 30..55 °C.
constexpr float kWasserHeizung[8][6] = {
    {1.158f, 1.106f, 1.054f, 1.000f, 0.947f, 0.892f}, {1.139f, 1.087f, 1.035f, 0.981f, 0.927f, 0.873f},
    {1.120f, 1.068f, 1.016f, 0.962f, 0.908f, 0.853f}, {1.101f, 1.049f, 0.997f, 0.943f, 0.889f, 0.834f},
    {1.082f, 1.030f, 0.978f, 0.924f, 0.870f, 0.815f}, {1.063f, 1.011f, 0.959f, 0.905f, 0.850f, 0.795f},
    {1.044f, 0.992f, 0.940f, 0.886f, 0.831f, 0.776f}, {1.025f, 0.973f, 0.921f, 0.867f, 0.812f, 0.756f},
};

// Hot-water factors: brine 5 down to -3 °C, water 12 down to 5 °C.
constexpr float kSoleWarmwasser[9] = {0.956f, 0.943f, 0.930f, 0.917f, 0.904f, 0.890f, 0.877f, 0.864f, 0.852f};
constexpr float kWasserWarmwasser[8] = {0.892f, 0.873f, 0.853f, 0.834f, 0.815f, 0.796f, 0.776f, 0.757f};

// Table 8, rows the bivalence temperature -10..2 °C: the heat pump's power
// share at the design outdoor temperature, its coverage share of the yearly
// heat in mode 0 and in modes 3, 5 and 7.
constexpr float kTabelle8[13][3] = {
    {0.77f, 1.00f, 0.96f}, {0.73f, 0.99f, 0.96f}, {0.69f, 0.99f, 0.95f}, {0.65f, 0.99f, 0.94f},
    {0.62f, 0.99f, 0.93f}, {0.58f, 0.98f, 0.91f}, {0.54f, 0.97f, 0.87f}, {0.50f, 0.96f, 0.83f},
    {0.46f, 0.95f, 0.78f}, {0.42f, 0.93f, 0.71f}, {0.38f, 0.90f, 0.64f}, {0.35f, 0.87f, 0.55f},
    {0.31f, 0.83f, 0.46f},
};

// Table 4: the weights w1, w2, w3 of the COPs at -7, +2 and +10 °C outdoor
// temperature, by heating limit (15, 12, 10 °C), design outdoor temperature
// (-16, -14, -12, -10 °C) and flow temperature (30..55 °C in 5 K steps).
constexpr float kTabelle4[3][4][3][6] = {
    // heating limit 15 °C
    {
        {{0.235f, 0.224f, 0.213f, 0.202f, 0.191f, 0.180f},
         {0.695f, 0.668f, 0.642f, 0.616f, 0.590f, 0.564f},
         {0.173f, 0.168f, 0.163f, 0.158f, 0.153f, 0.147f}},
        {{0.144f, 0.137f, 0.130f, 0.123f, 0.116f, 0.109f},
         {0.776f, 0.746f, 0.716f, 0.686f, 0.656f, 0.626f},
         {0.188f, 0.182f, 0.177f, 0.171f, 0.165f, 0.160f}},
        {{0.109f, 0.104f, 0.098f, 0.092f, 0.087f, 0.081f},
         {0.794f, 0.762f, 0.730f, 0.698f, 0.667f, 0.635f},
         {0.212f, 0.205f, 0.198f, 0.192f, 0.185f, 0.179f}},
        {{0.070f, 0.066f, 0.062f, 0.059f, 0.055f, 0.051f},
         {0.799f, 0.766f, 0.734f, 0.701f, 0.668f, 0.635f},
         {0.258f, 0.250f, 0.242f, 0.233f, 0.225f, 0.217f}},
    },
    // heating limit 12 °C
    {
        {{0.279f, 0.266f, 0.253f, 0.240f, 0.227f, 0.214f},
         {0.728f, 0.700f, 0.673f, 0.645f, 0.618f, 0.590f},
         {0.086f, 0.083f, 0.081f, 0.078f, 0.076f, 0.073f}},
        {{0.176f, 0.167f, 0.158f, 0.150f, 0.141f, 0.133f},
         {0.827f, 0.795f, 0.763f, 0.730f, 0.698f, 0.666f},
         {0.097f, 0.094f, 0.091f, 0.088f, 0.085f, 0.082f}},
        {{0.135f, 0.128f, 0.121f, 0.114f, 0.108f, 0.101f},
         {0.859f, 0.824f, 0.789f, 0.755f, 0.720f, 0.686f},
         {0.112f, 0.108f, 0.105f, 0.101f, 0.098f, 0.094f}},
        {{0.089f, 0.085f, 0.080f, 0.075f, 0.070f, 0.066f},
         {0.891f, 0.854f, 0.817f, 0.781f, 0.744f, 0.707f},
         {0.139f, 0.134f, 0.130f, 0.125f, 0.121f, 0.116f}},
    },
    // heating limit 10 °C
    {
        {{0.318f, 0.303f, 0.288f, 0.273f, 0.259f, 0.244f},
         {0.732f, 0.704f, 0.676f, 0.649f, 0.621f, 0.593f},
         {0.036f, 0.035f, 0.034f, 0.033f, 0.032f, 0.031f}},
        {{0.204f, 0.194f, 0.184f, 0.174f, 0.164f, 0.154f},
         {0.845f, 0.812f, 0.779f, 0.746f, 0.712f, 0.679f},
         {0.043f, 0.042f, 0.040f, 0.039f, 0.038f, 0.036f}},
        {{0.160f, 0.151f, 0.143f, 0.135f, 0.127f, 0.119f},
         {0.889f, 0.853f, 0.817f, 0.781f, 0.745f, 0.709f},
         {0.051f, 0.049f, 0.047f, 0.046f, 0.044f, 0.042f}},
        {{0.109f, 0.103f, 0.097f, 0.091f, 0.085f, 0.080f},
         {0.942f, 0.903f, 0.863f, 0.824f, 0.785f, 0.745f},
         {0.063f, 0.061f, 0.059f, 0.057f, 0.055f, 0.053f}},
    },
};

// The lines of table 4, slope and intercept over the flow temperature for
// w1, w2, w3, by heating limit (15, 12, 10 °C) and design outdoor temperature
// (-16, -14, -12, -10 °C).
struct Gerade
{
    float steigung;
    float achse;
};
constexpr Gerade kTabelle4Geraden[3][4][3] = {
    {
        {{-0.0022f, 0.301f}, {-0.00524f, 0.8522f}, {-0.00104f, 0.2042f}},
        {{-0.0014f, 0.186f}, {-0.006f, 0.956f}, {-0.00112f, 0.2216f}},
        {{-0.00112f, 0.1426f}, {-0.00636f, 0.9848f}, {-0.00132f, 0.2516f}},
        {{-0.00076f, 0.0928f}, {-0.00656f, 0.9958f}, {-0.00164f, 0.3072f}},
    },
    {
        {{-0.0026f, 0.357f}, {-0.00552f, 0.8936f}, {-0.00052f, 0.1016f}},
        {{-0.00172f, 0.2276f}, {-0.00644f, 1.0202f}, {-0.0006f, 0.115f}},
        {{-0.00136f, 0.1758f}, {-0.00692f, 1.0666f}, {-0.00072f, 0.1336f}},
        {{-0.00092f, 0.1166f}, {-0.00736f, 1.1118f}, {-0.00092f, 0.1666f}},
    },
    {
        {{-0.00296f, 0.4068f}, {-0.00556f, 0.8988f}, {-0.0002f, 0.042f}},
        {{-0.002f, 0.264f}, {-0.00664f, 1.0442f}, {-0.00028f, 0.0514f}},
        {{-0.00164f, 0.2092f}, {-0.0072f, 1.105f}, {-0.00036f, 0.0618f}},
        {{-0.00116f, 0.1438f}, {-0.00788f, 1.1784f}, {-0.0004f, 0.075f}},
    },
};

// The internal assertion: an input that no table holds and no allowed formula may take.
[[noreturn]] void annahme()
{
    ThrowFehler(0, nullptr);
}

bool zwischen(float x, float min, float max)
{
    return x >= min && x <= max;
}

// A flow temperature as the tables see it: rounded, then to the 5 K step.
int vorlaufStufe(float tv)
{
    return VDI4650::RundeAufVielfaches(VDI4650::Runde(tv), 5);
}

// The lookup rule shared by the five factor functions. `tabelle` gives the
// table value of the rounded inputs, or nothing when they lie outside it.
template <typename Tabelle, typename Formel>
float nachschlagen(const VDI4650Modus& modus, bool gebrochen, bool imBereich, bool ersatzErlaubt,
                   Tabelle tabelle, Formel formel)
{
    if (modus.mitFormeln && gebrochen) {
        if (imBereich || ersatzErlaubt)
            return formel();
        annahme();
    }
    if (const std::optional<float> wert = tabelle())
        return *wert;
    if (ersatzErlaubt)
        return formel();
    annahme();
}

float formelDeltaT(float dTPruef, float dTBetrieb)
{
    // The line through d at 3 K and c at 10 K spread in operation.
    const float c = 1.102857f - 0.0102857f * dTPruef;
    const float d = 1.030857f - 0.0102857f * dTPruef;
    return (c - d) / 7.0f * dTBetrieb + d - (c - d) * 3.0f / 7.0f;
}

float formelSoleHeizung(float tb, float tv)
{
    const float c = 1.3954f - 0.00988f * tv; // the -3 °C line
    const float d = 1.4884f - 0.00968f * tv; // the +5 °C line
    return (c - d) / -8.0f * tb + d - (c - d) * 5.0f / -8.0f + 0.001f;
}

float formelWasserHeizung(float tw, float tv)
{
    // The line through Y at 5 °C and X at 12 °C water temperature; the slope
    // over the flow temperature changes above 40 °C.
    float x;
    float y;
    if (tv > 40.0f) {
        x = 1.489f - 0.0108667f * tv;
        y = 1.356f - 0.0108667f * tv;
    } else {
        x = 1.47f - 0.0104f * tv;
        y = 1.337f - 0.0104f * tv;
    }
    return tw * (x - y) / 7.0f + x - (y - x) * 12.0f / -7.0f;
}

// Row of a design outdoor temperature in table 4, or -1.
int tabelle4Zeile(int nat)
{
    switch (nat) {
    case -16:
        return 0;
    case -14:
        return 1;
    case -12:
        return 2;
    case -10:
        return 3;
    default:
        return -1;
    }
}

void tabelle4Formel(int grenzeIndex, int nat, float tv, float& w1, float& w2, float& w3,
                    const char16_t* kontext)
{
    const int zeile = tabelle4Zeile(nat);
    if (zeile < 0)
        ThrowFehler(3162, kontext);
    const Gerade(&g)[3] = kTabelle4Geraden[grenzeIndex][zeile];
    w1 = g[0].steigung * tv + g[0].achse;
    w2 = g[1].steigung * tv + g[1].achse;
    w3 = g[2].steigung * tv + g[2].achse;
}

} // namespace

int VDI4650::Runde(float x)
{
    return x >= 0.0f ? static_cast<int>(x + 0.49f) : static_cast<int>(x - 0.49f);
}

int VDI4650::RundeAufVielfaches(int a, int b)
{
    const int rest = a % b;
    return rest > b / 2 ? a - rest + b : a - rest;
}

bool VDI4650::IstNichtGanzzahlig(float x)
{
    return static_cast<int>(x * 100.0f) != static_cast<int>(x) * 100;
}

float VDI4650::getKfDeltaT(float dTPruef, float dTBetrieb, const VDI4650Modus& modus)
{
    const bool imBereich = IstDeltaTPruefungGueltig(dTPruef) && IstDeltaTBetriebGueltig(dTBetrieb);
    return nachschlagen(
        modus, IstNichtGanzzahlig(dTPruef) || IstNichtGanzzahlig(dTBetrieb), imBereich, modus.erweitert,
        [&]() -> std::optional<float> {
            const int p = Runde(dTPruef);
            const int b = Runde(dTBetrieb);
            if (p < 3 || p > 10 || b < 3 || b > 10)
                return std::nullopt;
            return kDeltaT[b - 3][p - 3];
        },
        [&] { return formelDeltaT(dTPruef, dTBetrieb); });
}

float VDI4650::getKfSoleHeizung(float tb, float tv, const VDI4650Modus& modus)
{
    const bool tvGueltig = IstVorlaufTempGueltig(tv, 0.0f, modus);
    const bool imBereich = zwischen(tb, -3.0f, 5.0f) && tvGueltig;
    const bool ersatz = modus.erweitert || (tvGueltig && modus.zwischenWT);
    return nachschlagen(
        modus, IstNichtGanzzahlig(tb) || IstNichtGanzzahlig(tv), imBereich, ersatz,
        [&]() -> std::optional<float> {
            const int t = Runde(tb);
            const int v = vorlaufStufe(tv);
            if (t < -3 || t > 5 || v < 30 || v > 55)
                return std::nullopt;
            return kSoleHeizung[5 - t][(v - 30) / 5];
        },
        [&] { return formelSoleHeizung(tb, tv); });
}

float VDI4650::getKfWasserHeizung(float tw, float tv, const VDI4650Modus& modus)
{
    const bool imBereich = zwischen(tw, 5.0f, 12.0f) && zwischen(tv, 30.0f, 55.0f);
    const auto tabelle = [&]() -> std::optional<float> {
        const int t = Runde(tw);
        const int v = vorlaufStufe(tv);
        if (t < 5 || t > 12 || v < 30 || v > 55)
            return std::nullopt;
        return kWasserHeizung[12 - t][(v - 30) / 5];
    };
    // Fractional inputs within range keep the table value while rounding does
    // not move them past their whole-number part (8.5 °C and 35.5 °C stay at
    // 8 and 35); any other fractional input takes the formula.
    if (modus.mitFormeln && (IstNichtGanzzahlig(tw) || IstNichtGanzzahlig(tv)) && imBereich) {
        if (Runde(tw) == static_cast<int>(tw) && vorlaufStufe(tv) == static_cast<int>(tv))
            return *tabelle();
        return formelWasserHeizung(tw, tv);
    }
    return nachschlagen(modus, IstNichtGanzzahlig(tw) || IstNichtGanzzahlig(tv), imBereich, modus.erweitert,
                        tabelle, [&] { return formelWasserHeizung(tw, tv); });
}

float VDI4650::getKfSoleWarmwasser(float tb, const VDI4650Modus& modus)
{
    return nachschlagen(
        modus, IstNichtGanzzahlig(tb), zwischen(tb, -3.0f, 5.0f), modus.erweitert || modus.zwischenWT,
        [&]() -> std::optional<float> {
            const int t = Runde(tb);
            if (t < -3 || t > 5)
                return std::nullopt;
            return kSoleWarmwasser[5 - t];
        },
        [&] { return 0.013f * tb + 0.891f; });
}

float VDI4650::getKfWasserWarmwasser(float tw, const VDI4650Modus& modus)
{
    return nachschlagen(
        modus, IstNichtGanzzahlig(tw), IstWasserTempGueltig(tw), modus.erweitert,
        [&]() -> std::optional<float> {
            const int t = Runde(tw);
            if (t < 5 || t > 12)
                return std::nullopt;
            return kWasserWarmwasser[12 - t];
        },
        [&] { return 0.0193f * tw + 0.6604f; });
}

void VDI4650::getKfTabelle4aBer(int nat, float tv, float& w1, float& w2, float& w3)
{
    tabelle4Formel(0, nat, tv, w1, w2, w3, u"VDI4650::getKfTabelle4aBer");
}

void VDI4650::getKfTabelle4bBer(int nat, float tv, float& w1, float& w2, float& w3)
{
    tabelle4Formel(1, nat, tv, w1, w2, w3, u"VDI4650::getKfTabelle4bBer");
}

void VDI4650::getKfTabelle4cBer(int nat, float tv, float& w1, float& w2, float& w3)
{
    tabelle4Formel(2, nat, tv, w1, w2, w3, u"VDI4650::getKfTabelle4cBer");
}

float VDI4650::getKfTabelle4(int heizgrenze, float nat, float tv, float cop1, float cop2, float cop3,
                             float dTPruef, float dTBetrieb, float& w1, float& w2, float& w3,
                             const VDI4650Modus& modus)
{
    int grenzeIndex;
    switch (heizgrenze) {
    case 15:
        grenzeIndex = 0;
        break;
    case 12:
        grenzeIndex = 1;
        break;
    case 10:
        grenzeIndex = 2;
        break;
    default:
        annahme();
    }
    const float kfDeltaT = getKfDeltaT(dTPruef, dTBetrieb, modus);

    // The table's rows cover -16 to -10 °C. A colder design temperature (most
    // of Poland) has no weights and no formula: say so, rather than the bare
    // assertion, and give no result.
    const int natGerundet = Runde(nat);
    if (natGerundet < kTabelle4NatMin || natGerundet > kTabelle4NatMax)
        ThrowFehlerText(TextNatAusserhalbTabelle4(nat), u"VDI4650::getKfTabelle4");

    const auto formel = [&](float vorlauf) {
        if (grenzeIndex == 0)
            getKfTabelle4aBer(natGerundet, vorlauf, w1, w2, w3);
        else if (grenzeIndex == 1)
            getKfTabelle4bBer(natGerundet, vorlauf, w1, w2, w3);
        else
            getKfTabelle4cBer(natGerundet, vorlauf, w1, w2, w3);
    };
    if (modus.mitFormeln && IstNichtGanzzahlig(tv)) {
        if (zwischen(tv, 30.0f, 55.0f) || modus.erweitert)
            formel(tv);
        else
            annahme();
    } else {
        const int v = vorlaufStufe(tv);
        if (v >= 30 && v <= 55) {
            const int zeile = tabelle4Zeile(natGerundet);
            if (zeile < 0)
                ThrowFehler(3162, u"VDI4650::getKfTabelle4-2");
            const int spalte = (v - 30) / 5;
            w1 = kTabelle4[grenzeIndex][zeile][0][spalte];
            w2 = kTabelle4[grenzeIndex][zeile][1][spalte];
            w3 = kTabelle4[grenzeIndex][zeile][2][spalte];
        } else if (modus.erweitert) {
            formel(tv);
        } else {
            annahme();
        }
    }
    return (cop1 * w1 + cop2 * w2 + cop3 * w3) * kfDeltaT;
}

float VDI4650::getKfTabelle8(float biv, int betrieb)
{
    switch (betrieb) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 8:
        return 1.0f;
    default:
        break;
    }
    if (!IstBivalenzpunktGueltig(biv))
        annahme();
    int t = Runde(biv);
    if (t < -10)
        t = -10;
    switch (betrieb) {
    case 0:
        return kTabelle8[t + 10][1];
    case 3:
    case 5:
    case 7:
        return kTabelle8[t + 10][2];
    default:
        ThrowFehler(3162, u"VDI4650::getKfTabelle8");
    }
}

int VDI4650::GetBivalenzpunkt(float leistungsAnteil)
{
    for (int i = -10; i <= 2; ++i) {
        if (kTabelle8[i + 10][0] < leistungsAnteil)
            return i;
    }
    return 3;
}
