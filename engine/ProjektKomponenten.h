// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ProjektKontext.h"
#include "shared/values/KVXString.h"

class CHaus2;
class CKombiWQuelle2;
class CProjekt2;
class CTarif2;
class CWPumpe2;

// The components of one project as the engine evaluates them. The engine never
// looks for an active document: it works on the components it is handed, which
// belong to the caller (the project document, a comparison, a test) and must
// outlive the call.
struct CProjektKomponenten
{
    CProjekt2* projekt = nullptr;
    CKombiWQuelle2* kombiWQuelle = nullptr;
    CWPumpe2* wpumpe = nullptr;
    CHaus2* haus = nullptr;
    CTarif2* tarif = nullptr;
    // The project's solar plant (project value 461); empty without one.
    CKVXString solarName;
};

// The models' questions to "the project" answered from one set of components:
// the heat pump's uncorrected output and the house's climate. Whether a
// dimensioning runs belongs to the document: the one given is asked, none
// means no dimensioning. The engine hands such a context to each model
// operation that needs the project, so a calculation reaches exactly the
// components it was given, whatever else is open.
class CKomponentenKontext : public IProjektKontext
{
public:
    // Keeps a reference: the components must outlive the context.
    explicit CKomponentenKontext(const CProjektKomponenten& komponenten,
                                 const IProjektKontext* dokument = nullptr);
    explicit CKomponentenKontext(CProjektKomponenten&&, const IProjektKontext* = nullptr) = delete;

    bool IstDimensionierungAktiv() const override;
    float WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art) override;
    void GetKlimaMonatsTemps(float (&tempsC)[12]) override;

private:
    const CProjektKomponenten& m_komponenten;
    const IProjektKontext* m_dokument;
};

// The house's values a heat pump's output is asked for with in a month 0..11:
// its exhaust-air volume flow (m³/h) and its mean heat demand with gains
// (kW). Only a modulating unit's output depends on them; for any other the
// house is not asked and both stay -1 (not given).
struct SWPHauswerte
{
    float abluftVolumenstrom = -1.0f;
    float heizLast = -1.0f;
};
SWPHauswerte WPHauswerte(const CWPumpe2& wpumpe, CHaus2& haus, unsigned int monat);
