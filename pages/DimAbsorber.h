// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CDimPage;

// The ground absorber of the selection page CDimPage. When the user selects
// a heat pump, both variants are sized for it at once: a field of vertical
// probes (total length, split into probes of a permitted depth) and a flat
// collector (area and pipe length); an air/water or water/water heat pump
// shows only its type and recommended brine flow. The user then picks the
// variant and may change the number of probes (combo SondenAnzahl), the
// collector pipe (combo KollRohr) and the probe type (combo SondenTyp): the
// number of probes recomputes only the depth per probe, the pipe only the
// collector's pipe length, the probe type sizes both variants anew. The
// figures come from engine/AbsorberDim; this side reads and writes the page's
// fields. Every handler works on the house and source as the wizard's earlier
// pages left them (CDimPage::MitWizardWerten), like the selection that sized
// them first.
class CDimAbsorber
{
public:
    // Connects the combos SondenAnzahl, KollRohr and SondenTyp to their
    // handlers.
    static void Verbinde(CDimPage& page);

    // What a new selection runs: both variants sized, the probes split, the
    // fields written.
    static void ZeigeAbsorber(CDimPage& page);

    // Sizes both variants for the page's selected heat pump; the first heat
    // source keeps the kind, mode, design point and probe depth the passes
    // set, in memory. A failure shows text 3240 in place of the name, with
    // depth, pipe length and brine flow 0; the result is false then.
    static bool DimensioniereAbsorber(CDimPage& page);
    // Splits the total probe depth into probes (brine and direct-evaporation
    // heat pumps only): the fewest probes below the depth limit.
    static void VerteileSonden(CDimPage& page);
    // The collector's pipe length from its area and the chosen pipe.
    static void BerechneKollektorLaenge(CDimPage& page);
    // Warns (3427) when the probes reach below the given soil layers.
    static void PruefeSchichtTiefe(CDimPage& page);

    // The handlers of the combos.
    static void OnSondenAnzahlChanged(CDimPage& page);
    static void OnKollRohrChanged(CDimPage& page);
    static void OnSondenTypChanged(CDimPage& page);
    // The variant chosen (radios Sonde/Kollektor): 0 probes, 1 collector; any
    // other value raises text 3162. Sizes nothing: both variants are sized.
    static void OnAbsorberChanged(CDimPage& page);

private:
    // Writes the fields; the list of candidates keeps its selection, which
    // is no new choice.
    static void SchreibeFelder(CDimPage& page);
};
