// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ModellHooks.h"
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
// the heat pump's uncorrected output with the house's exhaust-air flow, the
// house's climate, exhaust air and monthly heat demand. What belongs to the
// document itself (whether a dimensioning runs, the notice of changed data) is
// passed on to the context that was installed before, if any.
class CKomponentenKontext : public IProjektKontext
{
public:
    CKomponentenKontext(const CProjektKomponenten& komponenten, IProjektKontext* aeusserer);

    bool IstDimensionierungAktiv() const override;
    float WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art) override;
    void GetKlimaMonatsTemps(float (&tempsC)[12]) override;
    float HausAbluftVolumenstrom() override;
    float HausMonatsHeizbedarf(unsigned int monat) override;
    void DatenGeaendert() override;

private:
    const CProjektKomponenten& m_komponenten;
    IProjektKontext* m_aeusserer;
};

// For as long as it lives, the models' calls to the project reach the given
// components; the context installed before comes back afterwards. Every entry
// point of the engine that runs model calculations holds one, so that two
// projects can be evaluated one after the other (or nested) without one
// seeing the other's components.
class CKomponentenBindung
{
public:
    explicit CKomponentenBindung(const CProjektKomponenten& komponenten);
    // The binding keeps a reference: a temporary set would be gone at once.
    explicit CKomponentenBindung(CProjektKomponenten&&) = delete;
    CKomponentenBindung(const CKomponentenBindung&) = delete;
    CKomponentenBindung& operator=(const CKomponentenBindung&) = delete;

private:
    CKomponentenKontext m_kontext;
    CSetzeProjektKontext m_installiert;
};
