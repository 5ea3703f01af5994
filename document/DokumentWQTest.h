// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentFenster.h"
#include "document/DokumentTeil.h"
#include "document/WQTestAnzeige.h"

#include <cstdint>

class CWQuelle2;

// The design test of an open document's ground source: the test of a stored
// source or of the values as its pages hold them, with the pages' button,
// and the heat pump's hot-water output that the test's design point gives.
// Keeps no state: one made for a call computes what one kept would.
class CDokumentWQTest : private CDokumentTeil
{
public:
    explicit CDokumentWQTest(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // The inputs of one design test: kind (261), soil position (275),
    // direction (276), length (m; probes: one probe x circuits), area (m²;
    // probes: 1), circuits (280), thermal conductivity (262), probe
    // temperature (°C; collectors 0), operating mode (283), design
    // temperature (°C), pipe outer diameter (mm, 268) and probe kind (318).
    struct TAuslegungsEingaben
    {
        int art = 0;
        int bodenLage = 0;
        int richtung = 0;
        unsigned int laengeM = 0;
        unsigned int flaecheM2 = 0;
        unsigned int kreise = 0;
        float waermeleitzahl = 0.0f;
        float sondenTempC = 0.0f;
        int betrWeise = 0;
        int dimTempC = 0;
        float rohrAussenMM = 0.0f;
        int sondenart = 0;
    };
    // The seven results of the design test (document/WQTestAnzeige.h).
    using TAuslegungsTestwerte = ::TAuslegungsTestwerte;
    // The design test of a stored source; false (after the kind's message
    // unless silent) for kinds that cannot be tested and after errors (3113).
    bool getAuslegungsTestwerte(CWQuelle2& quelle, std::uint8_t silent, TAuslegungsTestwerte& werte);
    // The design test of the given inputs; false after an error (3113 unless silent).
    bool calcAuslegungsTestwerte(CWQuelle2& quelle, const TAuslegungsEingaben& e, bool silent,
                                 TAuslegungsTestwerte& werte);
    // The design-test button of a source's pages (seite1 the medium page
    // WQ1 or WQ3, seite2 the absorber page WQ2 or WQ4): tests the values as
    // entered and shows the dialog; never throws (text 3113).
    void DoAuslegungTestWQ(EDatenSeite seite1, EDatenSeite seite2);
    // The heat pump's heating output (kW) for hot water at the first
    // source's design point; 0 without heat pump, house or heat source.
    float GetWWHeizleistung();
};
