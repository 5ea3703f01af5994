// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

// The text ids of the labels of small enumerations kept in the component
// data. The caller loads the label with CKVXString::LoadStringW, so it follows
// the loaded language. A value without a label is a program error: the
// function shows error 3162 with its own name as context and throws the user
// exception.

// Enumerations whose values have no labels in this edition.
enum TGebaeudetyp : int
{
};
enum TALKlaufzeit : int
{
};
enum TALKstufe : int
{
};

// 0 (January) to 11 (December): the abbreviated month names 3444 to 3455.
MULDREXGLOB_API unsigned int getMonatAbkIDS(unsigned short month);
// Feed-in destination of a solar plant: 0 to 4, 9 and 10.
MULDREXGLOB_API unsigned int getEinspeiseIDS(unsigned short destination);
// Exposure of a ground collector: 0 normal, 1 south, 2 north.
MULDREXGLOB_API unsigned int getAbsorberRichtungIDS(int richtung);
// Probe kind: 0 typical, 1 the maker's standard probe, 2 single U-pipe.
MULDREXGLOB_API unsigned int getSondenartIDS(int sondenart);
// Soil moisture at a ground collector: 0 dry, 1 normal, 2 very moist.
MULDREXGLOB_API unsigned int getAbsorberFeuchteIDS(int feuchte);
// Operating mode 0 to 6.
MULDREXGLOB_API unsigned int getBetriebsweiseIDS(int betriebsweise);
// Heat-pump medium: 0 brine/water, 1 air/water, 2 water/water, 3 direct evaporation.
MULDREXGLOB_API unsigned int getWPmediumIDS(int medium);
// Collector class 0 to 3.
MULDREXGLOB_API unsigned int getSolarkollektorIDS(int kollektor);
// Where the unit stands: 0 outside, 1 inside the heated space.
MULDREXGLOB_API unsigned int getGeraeteaufstellungIDS(int aufstellung);
// Same labels as getGeraeteaufstellungIDS.
MULDREXGLOB_API unsigned int getWaermeverteilungIDS(int verteilung);
// 0 electric storage water heater, 1 electric instantaneous water heater.
MULDREXGLOB_API unsigned int getWawaBereitungAazIDS(int bereitung);
// Hot-water preparation 0 to 4.
MULDREXGLOB_API unsigned int getWawaBereitungIDS(int bereitung);
// Buffer tank: 0 none, 1 heating only, 2 heating and hot water.
MULDREXGLOB_API unsigned int getPufferSpeicherIDS(int puffer);
// Construction kind 0 to 2.
MULDREXGLOB_API unsigned int getBauartIDS(int bauart);

// No labels in this edition: every value is an error.
MULDREXGLOB_API unsigned int getGebaeudetypIDS(TGebaeudetyp typ);
MULDREXGLOB_API unsigned int getALKlaufzeitIDS(TALKlaufzeit laufzeit);
MULDREXGLOB_API unsigned int getALKstufeIDS(TALKstufe stufe);
MULDREXGLOB_API unsigned int getHeizlastIDS(int heizlast);
MULDREXGLOB_API unsigned int getVerbrBerechArtIDS(int art);
MULDREXGLOB_API unsigned int getVerbrBerechAusIDS(int aus);
MULDREXGLOB_API unsigned int getAbluftmodulIDS(int modul);
