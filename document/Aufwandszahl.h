// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CProjekt2;
struct CAufwandszahlAnzeige;

// The primary-energy expenditure factor of a whole heating system in the
// manner of DIN V 4701-10: the primary energy of the year over the useful heat
// for heating and hot water, with the losses of control, distribution and a
// heating buffer. Energies in kWh a year, temperatures in °C, areas in m².
struct SAufwandszahlEingaben
{
    float heizwaermeKWh = 0.0f;       // Q_H
    float jazHeizung = 0.0f;          // beta_H
    float warmwasserKWh = 0.0f;       // Q_W
    float jazWarmwasser = 0.0f;       // beta_W
    float speicherVerlusteKWh = 0.0f; // Q_S, storage and circulation
    float zirkulationKWh = 0.0f;      // W_Z, the circulation pump's energy
    float vorlaufC = 0.0f;            // theta_V
    float ruecklaufC = 0.0f;          // theta_R
    int warmwasserArt = 0;            // k: 0 electric storage heater, 1 instantaneous heater
    int aufstellung = 0;              // p: 0 outside, 1 inside the heated envelope
    int wwMitWP = 0;                  // h: 0 no hot water, 2 hot water without the heat pump
    int regelungsArt = -1;            // c: 0 to 3; any other counts as 0
    float nutzflaecheM2 = 0.0f;       // A_N
    float pufferVerlust = 0.0f;       // q, the buffer's standby loss
    float primaerFaktor = 1.8f;       // f_P
};

// Why no factor can be given: the heating's seasonal performance factor is 0
// while there is heat for heating, or there is no useful heat at all.
enum class EAufwandszahlFehler
{
    keiner,
    jazHeizungNull,
    keineNutzwaerme,
};

struct SAufwandszahl
{
    // 0 when the system's energy is below 0.1 kWh.
    float ep = 0.0f;
    EAufwandszahlFehler fehler = EAufwandszahlFehler::keiner;
    bool gueltig() const { return fehler == EAufwandszahlFehler::keiner; }
};

float BerechneRegelungsVerluste(int regelungsArt, float nutzflaecheM2);
float BerechneVerteilungsVerluste(bool aussen, float nutzflaecheM2, float vorlaufC);
float BerechneSpeicherVerluste(bool aussen, float vorlaufC, float ruecklaufC, float pufferVerlust);
SAufwandszahl BerechneAnlagenAufwandszahl(const SAufwandszahlEingaben& e);
// The buffer's standby loss from its volume (litres): 0.25 * V^0.4, rounded.
unsigned int BerechnePufferVerlust(unsigned int volumenL);

// The dialog's entries as the project keeps them: the heat generator's
// placement (value 481; the distribution, 482, always follows it), the hot
// water without the heat pump (483), the kind of control (517) and the
// buffer's standby loss (519). An empty value counts as its default.
struct TAufwandszahlEintraege
{
    int aufstellung = 0;
    int warmwasserArt = 0;
    int regelungsArt = -1;
    float pufferVerlust = 0.0f;
};
TAufwandszahlEintraege GetAufwandszahlEintraege(const CProjekt2& projekt);

// The useful area as the factor takes it: cut to whole m², 0 below 0.
unsigned int GanzeNutzflaeche(float nutzflaecheM2);

// The primary-energy factor f_P: program option 1341, 1.8 without options.
float GetPrimaerFaktor();

// What the expenditure-factor dialog shows and the report answers (584, 654).
struct TAufwandszahlErgebnis
{
    // A_N cut to whole m², as the dialog shows it, and Q_W = 12.5 x A_N.
    unsigned int nutzflaecheM2 = 0;
    // Hot water without the heat pump and no storage losses given: the
    // instantaneous heater (1) is the only kind there can be.
    int warmwasserArt = 0;
    SAufwandszahl faktor;
    // e_P when it is valid and above 0; otherwise the dash is shown.
    bool mitFaktor = false;
    // e_P x F_1 / F_2 when there is e_P and F_2 (the VDI 4650 factor) is
    // above 0; otherwise the dash.
    bool mitZweitemFaktor = false;
    float zweiterFaktor = 0.0f;
};

// The factor from the yearly figures the document collected (daten; its
// useful area in m² before cutting), the entries and f_P.
TAufwandszahlErgebnis BerechneAufwandszahl(const CAufwandszahlAnzeige& daten,
                                           const TAufwandszahlEintraege& eintraege, float primaerFaktor);
