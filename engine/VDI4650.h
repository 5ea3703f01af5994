// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/MedienTyp.h"
#include "shared/values/KVXString.h"

// The seasonal performance factor (JAZ) of a heat-pump installation by the
// simplified method of VDI 4650: the test-bench COP corrected by factors for
// the condenser spread, the source and the flow temperature, divided by the
// source-pump factor, and combined for heating and hot water with the heat
// pump's coverage share.
//
// The module has three switches that its callers set before each run
// (SetBerechnungsModus, SetMitZwischenWT) and that keep their values between
// runs. Every function that reads them also takes them as a last parameter,
// which defaults to the switches as last set: a caller that passes its own
// VDI4650Modus is not affected by what another caller set.

// The switches of one calculation.
struct VDI4650Modus
{
    // Inputs with a fractional part (of at least 0.01) take the guideline's
    // linear formulas instead of the rounded table values.
    bool mitFormeln = false;
    // Inputs outside the tables' ranges are allowed and extrapolated by the
    // formulas; the flow-temperature range may be widened.
    bool erweitert = false;
    // A brine heat pump works on ground water through an intermediate heat
    // exchanger: the brine tables' inputs may lie in the water range.
    bool zwischenWT = false;
};

// Heat-pump types of the calculation: the heat pump's medium type, as the
// number that the calculation's callers pass.
enum : int
{
    kVDI4650Sole = Zahl(TMedienTyp::Sole),
    kVDI4650Luft = Zahl(TMedienTyp::Luft),
    kVDI4650Wasser = Zahl(TMedienTyp::Wasser),
    kVDI4650Direktverdampfung = Zahl(TMedienTyp::Direktverdampfung),
};

// The inputs of one whole calculation. Spreads in K, temperatures in °C.
struct VDI4650Eingaben
{
    float dTPruef = 5.0f;   // condenser spread at the test
    float dTBetrieb = 5.0f; // condenser spread in operation
    int typ = kVDI4650Sole; // the heat pump's medium type
    bool zwt = false;       // with an intermediate heat exchanger
    float tq = 0.0f;        // source temperature
    float tv = 35.0f;       // flow temperature
    float cop1 = 0.0f;      // COPs at the three test points of the type
    float cop2 = 0.0f;
    float cop3 = 0.0f;
    float wwwp = 0.0f;             // separate hot-water heat pump: its COP, or its factor
    bool wwIstJAZ = true;          // wwwp is already a seasonal factor
    float fP = 1.0f;               // source-pump factor
    unsigned int heizAnteil = 100; // heating share of the total heat, percent
    int heizgrenze = 15;           // heating limit
    // Design outdoor temperature in whole degrees: the caller converts its
    // value once, so that the input check and the tables see the same degree.
    int nat = -12;
    // Hot water: 1 by the heat pump, 4 by a separate hot-water heat pump,
    // other values not by a heat pump.
    int ww = 0;
    float twwp = 50.0f; // hot-water temperature of the separate heat pump
    float biv = -5.0f;  // bivalence point
    int betrieb = 1;    // operating mode (value 283)
};

// The three results of one calculation.
struct VDI4650Ergebnis
{
    float heizung = 1.0f;
    float warmwasser = 1.0f;
    float gesamt = 1.0f;
};

class VDI4650
{
public:
    VDI4650() = delete;

    // The module switches, for the callers that keep to them.
    static void SetBerechnungsModus(bool mitFormeln, bool erweitert);
    static void SetMitZwischenWT(bool mitZwischenWT);
    static VDI4650Modus AktuellerModus();

    // The whole calculation. The three results start at 1.0; an unknown
    // heat-pump type leaves heating and hot water at 1.0. Returns true.
    static bool BerechneJAZ(const VDI4650Eingaben& e, VDI4650Ergebnis& jaz,
                            const VDI4650Modus& modus = AktuellerModus());

    // The single steps, as the dialogs show them.
    static float BerechneJAZHeizungSole(float cop, float dTPruef, float dTBetrieb, float tq, float tv,
                                        float fP, const VDI4650Modus& modus = AktuellerModus());
    static float BerechneJAZHeizungDV(float cop, float dTPruef, float dTBetrieb, float tq, float tv, float fP,
                                      const VDI4650Modus& modus = AktuellerModus());
    static float BerechneJAZHeizungWasser(float cop, float dTPruef, float dTBetrieb, float tq, float tv,
                                          float fP, const VDI4650Modus& modus = AktuellerModus());
    static float BerechneJAZHeizungLuft(float cop1, float cop2, float cop3, int heizgrenze, float dTPruef,
                                        float dTBetrieb, float tv, float nat,
                                        const VDI4650Modus& modus = AktuellerModus());
    static float BerechneJAZWarmwasserSole(float cop, float dTPruef, float tq, float tv, float fP,
                                           const VDI4650Modus& modus = AktuellerModus());
    static float BerechneJAZWarmwasserDV(float cop, float dTPruef, float tq, float tv, float fP,
                                         const VDI4650Modus& modus = AktuellerModus());
    static float BerechneJAZWarmwasserWasser(float cop, float dTPruef, float tq, float tv, float fP,
                                             const VDI4650Modus& modus = AktuellerModus());
    static float BerechneJAZWarmwasserLuft(float cop1, float cop2, float cop3, int heizgrenze, float dTPruef,
                                           float tv, int nat, const VDI4650Modus& modus = AktuellerModus());
    // Heating and hot-water factor combined with the coverage share of table 8.
    // With hot-water kind 4 and a hot-water factor of 0 (no separate hot-water
    // heat pump to count) the hot water drops out and the total is that of the
    // heating alone. A factor that data brought to zero raises text 3105.
    static float BerechneJAZGesamt(float jazHeizung, float jazWarmwasser, float biv, int betrieb, int ww,
                                   unsigned int heizAnteil);
    // The heat pump's share of all heat in the total: the heating's share l
    // of table 8, taken down to the heating's part of the heat (percent)
    // where hot water is made electrically outside the monovalent mode.
    static float WPAnteilGesamt(float lHeizung, int betrieb, int ww, unsigned int heizAnteil);
    // Whether the hot water's factor counts in the total.
    static bool ZaehltWarmwasser(int ww, float jazWarmwasser);

    // Source-pump factor by type, intermediate heat exchanger and heating output (kW).
    static float getKfPumpe(int typ, bool zwt, float leistungKW);

    // The separate hot-water heat pump, by the hot-water temperature of its test (°C).
    static float FaktorWwWP(float twwp);
    static float JAZausLeistungszahlWwWP(float cop, float twwp);
    static float LeistungszahlAusJAZWwWP(float jaz, float twwp);

    // The bivalence temperature at which the heat pump's power share at the
    // design outdoor temperature falls below the given share; 3 when it never does.
    static int GetBivalenzpunkt(float leistungsAnteil);
    // The source temperature of the COP test point by medium; the flag selects
    // B0 instead of B2 for brine.
    static int GetPruefQuellenTemp(int medium, bool flag);

    // Which heat pumps are rated with their reference record (the heat pump's
    // name with ReferenzWPSuffix): inverter units of the brine, air and water
    // kinds. The type is the one the COPs are taken for (a water heat pump on an
    // intermediate heat exchanger counts as brine). Every caller that forms the
    // factor asks this one rule, so one heat pump has one factor.
    static bool NutztReferenzWP(int typ, bool istInverterWP);
    static CKVXString ReferenzWPName(const CKVXString& wpName);
    static constexpr const char16_t* ReferenzWPSuffix = u"_VDI4650";

    // The input check: empties texte, appends the text of every failing check
    // and returns 1 (all valid), 0 (a source temperature was corrected in tq),
    // -1 (an input is invalid) or -2 (only the design outdoor temperature is).
    // For an air heat pump a design temperature that passes the general range
    // but lies outside table 4 (the Polish market's colder places) is invalid
    // too (-1), with the text that names the table's range.
    static int PruefeEingaben(int typ, float heizleistungKW, float dTPruef, float dTBetrieb, float tv,
                              float nat, float reserve, int heizgrenze, float& tq, bool zwt, int betrieb,
                              float biv, CKVXStringArray& texte);

    // Validity tests; all bounds inclusive.
    static bool IstHeizgrenzeGueltig(int t);
    static bool IstDeltaTPruefungGueltig(float x);
    static bool IstDeltaTBetriebGueltig(float x);
    static bool IstVorlaufTempGueltig(float x, float max, const VDI4650Modus& modus = AktuellerModus());
    // -16 to -10 °C; -24 to -10 °C in the Polish market variant.
    static bool IstNormAussenTempGueltig(float x);
    static bool IstNormAussenTempGueltigInt(int i);
    static bool IstSoleTempGueltig(float x, bool flag, const VDI4650Modus& modus = AktuellerModus());
    static bool SoleTempUeberMin(float x, bool flag, const VDI4650Modus& modus = AktuellerModus());
    static bool SoleTempUnterMax(float x, bool flag, const VDI4650Modus& modus = AktuellerModus());
    static bool IstWasserTempGueltig(float x);
    static bool WasserTempUeberMin(float x);
    static bool WasserTempUnterMax(float x);
    static bool IstBivalenzpunktGueltig(float x);
    static bool IstHeizleistungGueltig(float x);

    // The correction factors. Integer inputs (and all inputs without
    // mitFormeln) are rounded and looked up in the tables; fractional inputs
    // with mitFormeln take the formulas. Inputs that no table holds and no
    // allowed formula may take are the internal assertion (text 0).
    static float getKfDeltaT(float dTPruef, float dTBetrieb, const VDI4650Modus& modus = AktuellerModus());
    static float getKfSoleHeizung(float tb, float tv, const VDI4650Modus& modus = AktuellerModus());
    static float getKfWasserHeizung(float tw, float tv, const VDI4650Modus& modus = AktuellerModus());
    static float getKfSoleWarmwasser(float tb, const VDI4650Modus& modus = AktuellerModus());
    static float getKfWasserWarmwasser(float tw, const VDI4650Modus& modus = AktuellerModus());
    // (COP1 w1 + COP2 w2 + COP3 w3) times the spread factor, with the weights of
    // the three air test points handed out. The table holds the design outdoor
    // temperatures -16, -14, -12 and -10 °C; one outside that range is refused
    // with a message that names the range and the temperature.
    static float getKfTabelle4(int heizgrenze, float nat, float tv, float cop1, float cop2, float cop3,
                               float dTPruef, float dTBetrieb, float& w1, float& w2, float& w3,
                               const VDI4650Modus& modus = AktuellerModus());
    // The weights as lines over the flow temperature, by heating limit 15, 12 and 10 °C.
    static void getKfTabelle4aBer(int nat, float tv, float& w1, float& w2, float& w3);
    static void getKfTabelle4bBer(int nat, float tv, float& w1, float& w2, float& w3);
    static void getKfTabelle4cBer(int nat, float tv, float& w1, float& w2, float& w3);
    // The heat pump's coverage share by bivalence temperature and operating mode.
    static float getKfTabelle8(float biv, int betrieb);

    // The design outdoor temperatures that table 4 holds, °C.
    static constexpr int kTabelle4NatMin = -16;
    static constexpr int kTabelle4NatMax = -10;

    // Rounding: x + 0.49 (x - 0.49 below 0) truncated, so 2.5 gives 2 and 2.51 gives 3.
    static int Runde(float x);
    // The nearest multiple of b (b > 0); a remainder of exactly b / 2 rounds down.
    static int RundeAufVielfaches(int a, int b);
    // True when x has a fractional part of at least 0.01.
    static bool IstNichtGanzzahlig(float x);

private:
    // The refusal of a design outdoor temperature outside table 4 (text 7465),
    // naming the table's range and the temperature.
    static CKVXString TextNatAusserhalbTabelle4(float nat);

    static bool s_bMitFormeln;
    static bool s_bErweitert;
    static bool s_bZwischenWT;
};
