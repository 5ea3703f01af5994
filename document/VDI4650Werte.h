// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <vector>

class CWPumpe2;

// The figures of the seasonal-performance dialogs after VDI 4650: what the
// dialog holds, how it puts a project's values onto the guideline's grid, the
// source-pump factor, the input check, the calculation with its correction
// factors, the factors' table ranges and the design suggestions. No window:
// the dialogs show what these functions compute.

// The inputs of the dialog. Spreads in K, temperatures in °C, outputs in kW.
struct CVDI4650Werte
{
    // 0 brine/water, 1 air/water, 2 water/water, 3 direct evaporation.
    int typ = 0;
    CKVXString wpName;
    float heizleistungKW = 6.0f;
    bool zwischenWT = false;
    // Operating mode 0 to 6 and hot-water preparation 0 to 4.
    int betrieb = 1;
    int ww = 0;
    CKVXString kunde;
    unsigned int heizAnteilProzent = 82;
    unsigned int pumpeW = 350;
    // The guideline's standard source-pump factor instead of one from the pump.
    bool vorplanung = true;
    float cop1 = 3.0f;
    float cop2 = 4.0f;
    float cop3 = 5.0f;
    // COP of a separate hot-water heat pump.
    float cop4 = 4.0f;
    float dTPruef = 10.0f;
    float dTBetrieb = 10.0f;
    float quellTempC = 0.0f;
    float vorlaufC = 40.0f;
    int bivalenzC = 0;
    int heizgrenzeC = 15;
    int natC = -12;
    // The design temperature was chosen from a Polish entry of the list.
    bool natPolnisch = false;
    float wwPruefTempC = 50.0f;
    unsigned int foerderBund = 0;
    unsigned int foerderRegion = 0;
    unsigned int anzahl = 1;
    // The heat pump's output at the design point, for the suggestions.
    float leistungAuslegungKW = 6.0f;
    // The seasonal factor of a separate hot-water heat pump given by the project.
    float wwJazProjekt = 0.0f;
    bool mitProjekt = false;
    float pumpenfaktor = 1.075f;
};

// The results of one calculation; every calculation starts them at 0.
struct CVDI4650Faktoren
{
    float kfDeltaTHeizung = 0.0f;
    float kfSoleHeizung = 0.0f;
    float kfWasserHeizung = 0.0f;
    // The weights of the air table at -7, +2 and +10 °C.
    float w1 = 0.0f;
    float w2 = 0.0f;
    float w3 = 0.0f;
    float kfSoleWW = 0.0f;
    float kfWasserWW = 0.0f;
    float kfWwWP = 0.0f;
    float wpAnteil = 0.0f;
    float kfDeltaTWW = 0.0f;
    float jazHeizung = 0.0f;
    float jazWW = 0.0f;
    float jazGesamt = 0.0f;
};

// Whether each correction factor's inputs lie inside its table.
struct CVDI4650Bereiche
{
    bool spreizung = true;
    bool soleHeizung = true;
    bool wasserHeizung = true;
    bool luftHeizung = true;
    bool soleWW = true;
    bool wasserWW = true;
    bool tabelle7 = true;
    bool tabelle8 = true;
    bool spreizungWW = true;
};

// What the design suggestions show.
struct CVDIoptAnzeige
{
    int typ = 0;
    float quellTempC = 0.0f;
    float pumpenfaktor = 1.0f;
    int betrieb = 1;
    // The heat-pump share topic applies (a project and a monoenergetic mode).
    bool tabelle8 = false;
    float anteilProzent = 0.0f;
    int bivalenzVorschlagC = 0;
    int bivalenzAktuellC = 0;
    float normPumpenfaktor = 1.0f;
    float projektPumpenfaktor = -1.0f;
    bool vorplanung = true;
    bool zwischenWT = false;
};

// The project's figures of the suggested bivalence point.
struct CVDIoptProjekt
{
    // The design heat load (kW), January's hot-water demand (kWh), the
    // tariff's blocked hours per day.
    float normWaermeBedarfKW = 0.0f;
    float wwJanuarKWh = 0.0f;
    float sperrStunden = 0.0f;
};

// The share of the heat pump at the design point and the bivalence point
// that the guideline's table 8 gives for it; meldung names the text that says
// why there is none (0: none to say).
struct CVDIoptBivalenz
{
    bool gilt = false;
    float anteilProzent = 0.0f;
    int bivalenzC = 0;
    unsigned int meldung = 0;
};

// A heat pump's COPs at the guideline's test points and its rated output.
struct CVDI4650Cops
{
    float cop1 = 0.0f;
    float cop2 = 0.0f;
    float cop3 = 0.0f;
    float nennLeistungKW = 0.0f;
};

namespace VDI4650Dialog {

// The COPs by the kind they are taken for (air A-7, A2, A10; brine B0;
// water W10; direct evaporation -1 °C, all at W35) and the rated output.
// Inverter units whose rule says so are rated with their reference twin.
CVDI4650Cops CopsNachTyp(CWPumpe2& wpumpe, int typ);

// The values of the named heat pump (none named: nothing to take): the COPs,
// the rated output and the test spread, and without a project also the type,
// the intermediate heat exchanger and the source-pump power (a project's
// type and exchanger are the document's); natKnopf tells
// whether the design temperature may be taken from a place (not for units
// rated with their reference record). Sets the engine's exchanger switch.
bool UebernimmWPDaten(CVDI4650Werte& w, bool& natKnopf);
// The heat pumps a list offers, in its order: never the reference records
// nor the sample record (IstKeinKandidat).
std::vector<CKVXString> AngeboteneWPumpen(const CKVXStringArray& namen);
// The first brine heat pump of the names; the last name when none is.
CKVXString ErsteSoleWPumpe(const std::vector<CKVXString>& namen);

// The text that says that a whole day of blocked hours leaves no time to
// heat the hot water.
inline constexpr unsigned int kTextSperreGanzerTag = 7740;

// Any whole temperature on the list's grid: -24 to -10 in steps of 2.
int RundeNormAussenTemp(int t);
// The design temperature that the air table is read at; a Polish entry of
// the list stands for a German one 4 K warmer (and -16 for -10).
int Tabelle4NormAussenTemp(int natC, bool polnisch);
// Whether the design temperature of a place is the list's Polish entry. In
// the Polish market the list marks each entry with the country whose design
// temperatures it holds: -10 to -16 °C German ("D"), -16 to -24 °C Polish
// ("PL"); -16 °C is both and goes by the place's country (the code in its
// name). Other markets have no Polish entries.
bool IstPolnischeNormAussenTemp(int natC, const CKVXString& ort);
// The heating limit on the list's entries 10, 12 and 15.
int RundeHeizgrenze(int t);
// The bivalence temperature on the list's range +2 to -10.
int RundeBivalenz(float t);

// The project's values put onto the dialog's grid (spreads, flow and heating
// limit, design temperature, bivalence point) and the source-pump factor;
// false when the design temperature lies outside the market's range.
bool Normalisiere(CVDI4650Werte& w);

// The source temperature that the checks and the tables see: 3 K lower on an
// intermediate heat exchanger of a brine or water heat pump.
float TabellenQuellTemp(const CVDI4650Werte& w);

// The source-pump factor: brine and water from the pump power or the
// guideline's standard values, air and direct evaporation 1.0; rounded to
// three decimals half up.
float Pumpenfaktor(const CVDI4650Werte& w);
// The same, but air and direct evaporation keep the factor they have.
float AktualisierterPumpenfaktor(const CVDI4650Werte& w);
// The standard factor (brine, water; else 1.0) and the one of the pump in use
// (brine, water; else -1.0).
float NormPumpenfaktor(const CVDI4650Werte& w);
float ProjektPumpenfaktor(const CVDI4650Werte& w);

// The texts of the failing input checks, in their order; empty when all pass.
std::vector<unsigned int> Pruefe(const CVDI4650Werte& w);

// The calculation with the engine's current switches. An input that a table
// does not hold is the engine's message and its user exception. With a
// separate hot-water heat pump of a project, the COP 4 is set from the
// project's seasonal factor.
CVDI4650Faktoren Berechne(CVDI4650Werte& w);

// The table ranges of the factors.
CVDI4650Bereiche Bereiche(const CVDI4650Werte& w);

// The heat pump's share l of the heat that the total factor takes (table 8;
// with hot water made electrically, only the heating's part of it).
float WPAnteilGesamt(const CVDI4650Werte& w, const CVDI4650Faktoren& f);
// What the dialog says under the total when, as shown (two decimals), it is
// below the factors it is made of (heating, and hot water when the heat pump
// makes it): the heat pump's share, what covers the rest and that the total
// counts the rest with a factor of 1. Empty when the total is not below them.
CKVXString GesamtHinweis(const CVDI4650Werte& w, const CVDI4650Faktoren& f);

// The suggested bivalence point: only with a project and a monoenergetic
// mode (0, 3, 5). Hot water by the heat pump adds the power that heats a day's
// hot water in the hours the tariff leaves; a tariff blocked all day leaves
// none, which the result says instead of a figure.
CVDIoptBivalenz BivalenzVorschlag(const CVDI4650Werte& w, const CVDIoptProjekt& projekt);
// The suggestions' figures of the dialog's values.
CVDIoptAnzeige Vorschlaege(const CVDI4650Werte& w, const CVDIoptBivalenz& bivalenz, bool zwischenWT);
// The second text of the source-pump hint (after 5869); 0: none, for a heat
// pump without a source pump.
unsigned int PumpenHinweis(const CVDIoptAnzeige& a);
// The texts of the operating-mode hint, line by line.
std::vector<unsigned int> ModusHinweise(int betrieb);
// The recommended source temperature of the type (brine: probe or flat collector).
int EmpfohleneQuellTemp(int typ, bool flachKollektor);

} // namespace VDI4650Dialog
