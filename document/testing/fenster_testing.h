// SPDX-License-Identifier: GPL-3.0-or-later
// The displays the document hands to its windows, recorded by their struct
// for the tests that read them. It includes every display struct, so only
// those tests include it; the fake windows of the others need none.
#pragma once

#include "document/AufwandszahlAnzeige.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/FensterAnzeige.h"
#include "document/HausErgebnisAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/JahresErgebnisAnzeige.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "document/VDI4650Anzeige.h"
#include "document/WQTestAnzeige.h"
#include "document/testing/dokument_testing.h"
#include "shared/values/KVXString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dokument_testing {

// Records every display that the fake windows are asked to show while it
// lives, by its struct; the heating-cost chart's picture is written under
// its own name. A display of a struct it does not know fails the test.
class FensterAufzeichnung
{
public:
    explicit FensterAufzeichnung(FakeFenster& fenster) : m_fenster(fenster)
    {
        m_fenster.zeigeFenster = [this](const CFensterAnzeige& anzeige) { return Zeige(anzeige); };
    }
    ~FensterAufzeichnung() { m_fenster.zeigeFenster = nullptr; }
    FensterAufzeichnung(const FensterAufzeichnung&) = delete;
    FensterAufzeichnung& operator=(const FensterAufzeichnung&) = delete;

    std::vector<CJahresErgebnisAnzeige> jahresErgebnisse;
    int hausErgebnisse = 0;

    // Result commands of the cost, coverage, CO2 and PV data
    struct HeizkostenAufruf
    {
        THeizkostenVergleichDaten daten;
        std::u16string bild;
        int modus = 0;
    };
    std::vector<HeizkostenAufruf> heizkosten;
    std::vector<std::pair<unsigned int, TEnergiedeckungDaten>> energiedeckung;
    std::vector<std::pair<TCo2VergleichDaten, unsigned int>> co2;

    // The design-test dialogs shown.
    std::vector<CWQTestAnzeige> wqTests;

    // The VDI 4650 command and the system expenditure factor: the dialogs'
    // inputs as handed over.
    int vdi4650Art = -1;
    std::vector<CVDI4650Anzeige> vdi4650;
    std::vector<CAufwandszahlAnzeige> aufwandszahl;

    // Dimensioning results, heat-pump change and heat-source results
    std::vector<CQuellenErgebnisAnzeige> quellen;

private:
    CKVXString Zeige(const CFensterAnzeige& anzeige)
    {
        if (const auto* jahr = anzeige.Als<CJahresErgebnisAnzeige>())
            jahresErgebnisse.push_back(*jahr);
        else if (anzeige.Als<CHausErgebnisAnzeige>())
            ++hausErgebnisse;
        else if (const auto* kosten = anzeige.Als<CHeizkostenVergleichAnzeige>()) {
            heizkosten.push_back({kosten->daten, kosten->bild.m_str, kosten->modus});
            return kosten->bild;
        } else if (const auto* deckung = anzeige.Als<CEnergiedeckungAnzeige>())
            energiedeckung.emplace_back(deckung->titelId, deckung->daten);
        else if (const auto* vergleich = anzeige.Als<CCo2VergleichAnzeige>())
            co2.emplace_back(vergleich->daten, vergleich->modus);
        else if (const auto* test = anzeige.Als<CWQTestAnzeige>())
            wqTests.push_back(*test);
        else if (const auto* vdi = anzeige.Als<CVDI4650Anzeige>()) {
            vdi4650Art = vdi->art;
            vdi4650.push_back(*vdi);
        } else if (const auto* faktor = anzeige.Als<CAufwandszahlAnzeige>())
            aufwandszahl.push_back(*faktor);
        else if (const auto* quelle = anzeige.Als<CQuellenErgebnisAnzeige>())
            quellen.push_back(*quelle);
        else
            ADD_FAILURE() << "a window the fake does not record: " << anzeige.Typ().name();
        return CKVXString();
    }

    FakeFenster& m_fenster;
};

} // namespace dokument_testing
