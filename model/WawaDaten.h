// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One month's hot-water calculation: the inputs that the evaluation and the
// house put in, and the results that the house's calculation object fills.
// Temperatures are whole degrees Celsius, energies kWh, run times hours.
class CWawaDaten
{
public:
    CWawaDaten();
    virtual ~CWawaDaten();

    // Sets the five results to 0.
    void ClearErgebnisse();

    // Set by the evaluation.
    float QuellenTemp;
    int MaxVorlaufTemp;

    // Set by the house: storage type 0, 1 or 2 (-1 while unset), cold-water
    // and storage inlet temperature, litres per day, set temperature, the
    // exchanger's temperature margin in kelvin and the hot-water mode.
    int SpeicherTyp;
    unsigned int KaltWTemp;
    unsigned int EintrittsTemp;
    int LiterProTag;
    unsigned int WWSollTemp;
    unsigned int WWTVerluste;
    int WWmitWP;
    float Faktor;

    // Results of the month: electric energy and source heat of the heat pump,
    // the heat left to the second generator, the run hours and the whole
    // hot-water heat.
    float ElEnergie;
    float RestEnergie;
    float QuellEnergie;
    float Laufzeit;
    float WWEnergieGesamt;
};
