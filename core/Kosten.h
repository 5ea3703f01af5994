// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "shared/values/KVXString.h"

// Running costs of energies under one or two tariffs, the second energy
// carrier beside the heat pump, the names of the heating systems, the report
// value groups and the picture files of the reports. Energies in kWh, prices
// per kWh in hundredths of the currency unit, shares in whole percent, costs in
// whole currency units.

// Kinds of the second energy carrier.
enum TZweiterET : int
{
    zetGas = 0,
    zetOel = 1,
    zetNachtspeicher = 2,
    zetDirektElektrisch = 3,
    zetEigener = 4
};

// Exclusion flags of the running costs.
inline constexpr unsigned int kOhneZusatzEnergie = 1;
inline constexpr unsigned int kOhneWert19 = 2;

// The whole part of energie / 100 * preis * anteil / 100 + 0.5, the product in
// single precision step by step. A cost, and a sum of costs, beyond the range of
// an int stays at its end; an energy or price that is not finite raises 3105.
int BerechneEnergieKosten(float energie, float preis, int anteil);
int BerechneTarifKosten(int zweiTarife, float energie, float preis1, int anteil1, float preis2, int anteil2,
                        float einzelPreis);
float GetPreisZweiterET(int art, const TBKostenListe& kosten);
// The efficiency as a fraction; an efficiency of 0 raises text 3105.
float GetWirkungsgradZweiterET(int art, const TBKostenListe& kosten);
int GetKostenZweiterET(int heizModus, int art, float energieHeizung, float energieWawa,
                       const TTarifPreise& preise, int anteil1, int anteil2, const TBKostenListe& kosten);
CKVXString GetNameZweiterET(int art, const CKVXString& eigenerName);
// The heating systems in the cost comparison's order (0 heat pump, 1 oil,
// 2 gas, 3 night storage, 4 direct electric, 5 own generator).
CKVXString GetHeizsystemName(int system, const CKVXString& eigenerName);
// The short chart label, in cost-item order.
CKVXString GetHeizsystemKurzName(int system, const CKVXString& eigenerName);
// "(including ...)": the pumps and generators a result includes; without
// the second generator where the result shows its cost apart.
void GetPumpenZusatztext(int quellenArt, int heizModus, int art, CKVXString& text,
                         bool zweitenErzeugerNennen = true);
int GetBetriebsKostenWP(const CAuswertDaten& daten, const TTarifPreise& preise, int anteil1, int anteil2,
                        int heizModus, int art, const TBKostenListe& kosten, unsigned int ausschluss,
                        float zusatzEnergie, int& kostenZweiterET);
// Values 7 to 10 of the record added in single precision, rounded half up to a
// whole number; 0 without a record. A value that is not finite raises 3105.
int SummeZusatzKosten(const CAuswertDaten* daten);
// The data group of a report value id, which decides how the value is answered.
// Groups 12, 13, 15 and 17 have no answer of their own: their values are
// answered empty, as is an id of no group.
enum EReportGruppe : int
{
    kReportGruppeKeine = 0,
    kReportGruppeHaus = 1,
    kReportGruppeWPumpe = 2,
    kReportGruppeWQuelle = 3,
    kReportGruppeZweiteWQuelle = 4,
    kReportGruppeTarif = 5,
    kReportGruppeProjekt = 6,
    kReportGruppeSolar = 7,
    kReportGruppeErgebnisse = 8,
    kReportGruppeErdluft = 9,
    // The program's system values and the report's own values.
    kReportGruppeSystem = 10,
    kReportGruppeMonatlich = 11,
    kReportGruppe12 = 12,
    kReportGruppe13 = 13,
    kReportGruppeVdi4650 = 14,
    kReportGruppe15 = 15,
    kReportGruppeOptionen = 16,
    kReportGruppe17 = 17,
    kReportGruppePv = 20,
};
EReportGruppe GetDatenGruppe(int id);
// The picture file that a report template embeds for a chart, beside the project.
void GetReportBildNamen(const CKVXString& projektPfad, int id, CKVXString& pfad, CKVXString& dateiName);
