// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The choices of the heat-pump selection: heat-pump kind, operating mode and
// absorber variant, and what each of them means for the design values and
// for the result handed to the project. The selection page keeps the choices;
// these rules are shared by the page, the candidate search and the sizing.
//
// Heat-pump kinds: 0 brine/water, 1 air/water, 2 water/water, 3 direct
// evaporation, 4 exhaust air. Operating modes of the selection (0 to 6):
// 0 mono-energetic parallel, 1 monovalent, 2 bivalent parallel,
// 3 mono-energetic alternative, 4 bivalent alternative, 5 mono-energetic
// partly parallel, 6 bivalent partly parallel.
class CDimAuswahl
{
public:
    // The source kind (value 261 of the heat source) whose design values suit
    // the heat-pump kind; another kind raises 3162.
    static int getIdxQME(int wpTyp);

    static bool IstMonoEnergetisch(int betriebsweise);
    static bool IstBiValent(int betriebsweise);
    static bool IstMonoBiAlternativ(int betriebsweise);
    static bool IstMonoBiParallel(int betriebsweise);
    static bool IstVollParallel(int betriebsweise);
    // Every mode but the monovalent one has a design point.
    static bool MitDimPunkt(int betriebsweise);

    // The design temperature of a search or a sizing: the design-point
    // temperature in a mode with a design point, otherwise the norm outdoor
    // temperature truncated toward zero.
    static int DimTemperatur(int betriebsweise, int dimPunktTempC, float normAussenTempC);

    // The message for a search that found nothing, by heat-pump kind (3233,
    // 3234, 3235, 3669); another kind raises 3162.
    static unsigned int LeerMeldung(int wpTyp);

    // The source kind that the finished selection hands to the project: the
    // absorber variant (0 vertical probe, 1 flat collector) for brine/water
    // and direct-evaporation heat pumps, 2 for air/water, 3 for water/water.
    // These four are the only kinds a selection produces, so a designed
    // project can always be evaluated. Refused (-1, with the text id to show
    // in meldung): a ground heat pump without a variant (3230), an exhaust-air
    // heat pump or no kind (3231). A variant other than 0 or 1 raises 3162.
    static int ErgebnisQuellenArt(int wpTyp, int absorber, unsigned int& meldung);

    // Whether the operating mode suits the house's hot water (value 188
    // WWmitWP) and norm heat load (kW): hot water 3 only in a bivalent mode
    // with a heat load; a house without heat load (below 0.1 kW) only with
    // hot water 1 and the monovalent mode, or a hot-water value outside 0 to
    // 3. False: the selection is refused with text 5617.
    static bool PasstZumWarmwasser(int wwMitWP, double normBedarfKW, int betriebsweise);
    // A hybrid kind (1, 2) cannot make the hot water (WWmitWP 1): refused
    // with text 6572. The standard kind 0 always passes.
    static bool HybridMoeglich(int hybrid, int wwMitWP);
};
