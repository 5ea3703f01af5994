// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/ErgebnisDaten.h"
#include "shared/values/KVXString.h"

#include <array>
#include <variant>

// What the windows of results and tools show: one plain struct per window,
// filled by the document from the project's components. The struct's type is
// the window's id: the document hands it to IDokumentFenster::ZeigeFenster
// and the program's window registry finds the window that shows it. A new
// window adds its struct here and to CFensterAnzeige.

struct CJahresErgebnisAnzeige
{
    CAuswertDaten daten;
    TBKostenListe bkosten{};
    bool solarProjekt = false;
    bool pvProjekt = false;
    unsigned int tAnteil1 = 0;
    unsigned int tAnteil2 = 0;
    TTarifPreise preise{};
    int medienTyp = 0;
    bool direktVerdampfer = false;
    int betrWeiseIdx = 0;
    int zweiterETIdx = 0;
    unsigned int solarPumpe = 0;
    int wwMitWP = 0;
    unsigned int speicherTyp = 0;
    CKVXString projektName;
    // Where the house sends solar heat: heating, hot-water storage, ground
    // (all false without a solar part).
    bool solarHeizung = false;
    bool solarWW = false;
    bool solarErdreich = false;
};

// The house results, shown modally over the main window; the window reads
// the project itself.
struct CHausErgebnisAnzeige
{};

// The heating-cost comparison with its figures: bild empty shows the sheet
// modally (titled text 3709, " - " and the project's name; the economy page
// first for modus 2, else the running-cost page); otherwise draws the chart of
// modus (1 running cost, 2 economy) into the picture file bild, or shows it
// alone (-1, -2). The window returns the written file's name.
struct CHeizkostenVergleichAnzeige
{
    THeizkostenVergleichDaten daten;
    CKVXString bild;
    int modus = 0;
};

// The energy-coverage chart (title text id, the figures), shown modally.
struct CEnergiedeckungAnzeige
{
    unsigned int titelId = 0;
    TEnergiedeckungDaten daten;
};

// The CO2 chart in mode 696 or 697, shown modally.
struct CCo2VergleichAnzeige
{
    TCo2VergleichDaten daten;
    unsigned int modus = 0;
};

// The seven results of a heat source's design test: the test with the
// approximate extraction (nonzero: sufficient), the momentary extraction (W
// per m or m²) and its limit, the yearly extraction (kWh per m or m²) and its
// limit, the test and the yearly extraction with the yearly evaluation's
// correction.
struct TAuslegungsTestwerte
{
    int ausreichend = 0;
    float mse = 0.0f;
    float mseGrenze = 0.0f;
    float eje = 0.0f;
    float ejeGrenze = 0.0f;
    int ausreichendKorr = 0;
    float ejeKorr = 0.0f;
};

// The design-test dialog, shown modally: the source kind, the test's results
// and whether the house has solar, exhaust-air or cooling operation.
struct CWQTestAnzeige : TAuslegungsTestwerte
{
    int art = 0;
    bool mitZusatz = false;
};

// The 24 inputs of the VDI 4650 dialog (258), in its order: COPs at the
// test points, the condenser spreads at the test and in operation (K),
// source and flow temperature (°C), heating limit (°C), the heat-pump kind
// the COPs were taken for, the intermediate heat exchanger, the operating
// mode, the hot-water kind, the design outdoor temperature (°C), the rated
// heating output (kW), the bivalence point (°C), the heat pump's name and
// unit count, the heating share (whole percent), the brine pump (W), the
// heating output without correction (kW); the others are always 0. The
// dialog is created with the kind `art` (0 from the project's data); the user
// may change the inputs and compute the factor there.
struct CVDI4650Anzeige
{
    int art = 0;
    float cop1 = 0.0f;
    float cop2 = 0.0f;
    float cop3 = 0.0f;
    float dTPruefK = 0.0f;
    float dTBetriebK = 0.0f;
    float quellTempC = 0.0f;
    float vorlaufC = 0.0f;
    unsigned int heizgrenzeC = 0;
    int typ = 0;
    bool zwischenWT = false;
    int betrWeise = 0;
    int wwMitWP = 0;
    int natC = 0;
    float heizleistungKW = 0.0f;
    float bivalenzC = 0.0f;
    CKVXString wpName;
    unsigned int anzahl = 0;
    int frei18 = 0;
    int heizAnteilProzent = 0;
    unsigned int solePumpeW = 0;
    float leistungOhneKorrKW = 0.0f;
    int frei22 = 0;
    int frei23 = 0;
    int frei24 = 0;
    // What the dialog reads of the project besides: the hot-water test
    // temperature (522), the subsidies (530, 531),
    // the customer (name, street and place of the house, one a line), and for
    // its design suggestions the design heat load (kW), January's hot-water
    // demand (kWh) and the tariff's blocked hours per day.
    float wwPruefTempC = 50.0f;
    unsigned int foerderBund = 0;
    unsigned int foerderRegion = 0;
    CKVXString kunde;
    float normWaermeBedarfKW = 0.0f;
    float wwJanuarKWh = 0.0f;
    float sperrStunden = 0.0f;
};

// The 20 inputs of the expenditure-factor dialog (207), in its order;
// energies kWh, areas m², temperatures °C.
struct CAufwandszahlAnzeige
{
    float referenzHeizwaermeKWh = 0.0f;
    float jaz1 = 0.0f;
    float referenzWWBedarfKWh = 0.0f;
    float jaz2 = 0.0f;
    float referenzSolarKWh = 0.0f;
    int medienTyp = 0;
    float nutzflaecheM2 = 0.0f;
    int wwMitWP = 0;
    float wwVerlusteKWh = 0.0f;
    float wert16 = 0.0f;
    float heizPumpeKWh = 0.0f;
    bool solarProjekt = false;
    CKVXString projektName;
    float auslegungVorlaufC = 0.0f;
    float auslegungRuecklaufC = 0.0f;
    float jazBericht = 0.0f;
    float jazVDI4650 = 0.0f;
    float stromHeizungKWh = 0.0f;
    float stromWarmwasserKWh = 0.0f;
    bool pvProjekt = false;
};

// What the heat-source results dialog shows of one partial source: its
// monthly undisturbed and loaded source temperatures and the brine
// temperature (°C, January first) with the datasets the chart shows, the
// caption text of the inlet temperature whose means it gives (yearly and
// October to April), and the brine flow's Reynolds number (0 when the
// heat pump has no brine circuit of its own).
struct CQuellenErgebnis
{
    std::array<float, 12> ungestoertC{};
    std::array<float, 12> geladenC{};
    std::array<float, 12> soleC{};
    bool geladenSichtbar = false;
    bool soleSichtbar = false;
    unsigned int mittelTextId = 0;
    float jahresMittelC = 0.0f;
    float winterMittelC = 0.0f;
    unsigned int reynolds = 0;
};
// The whole dialog: the first source, the second only when the project
// has two, and each month's mean cooling and heating output of the heat
// pump (kW).
struct CQuellenErgebnisAnzeige
{
    CQuellenErgebnis erste;
    bool zweiQuellen = false;
    CQuellenErgebnis zweite;
    bool reynoldsSichtbar = false;
    std::array<float, 12> kaelteLeistungKW{};
    std::array<float, 12> heizLeistungKW{};
    CKVXString projektName;
};

// Every window a document can ask for, by its display struct.
using CFensterAnzeige =
    std::variant<CJahresErgebnisAnzeige, CHausErgebnisAnzeige, CHeizkostenVergleichAnzeige,
                 CEnergiedeckungAnzeige, CCo2VergleichAnzeige, CWQTestAnzeige, CVDI4650Anzeige,
                 CAufwandszahlAnzeige, CQuellenErgebnisAnzeige>;
