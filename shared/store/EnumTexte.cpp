// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/EnumTexte.h"

#include "shared/values/GlobMeldung.h"

#include <span>

namespace {

// "Switch constant wrong"
constexpr unsigned int kFalscheKonstante = 3162;

// The label of a value numbered from 0 by its position in the list.
unsigned int labelAt(std::span<const unsigned int> labels, long long value, const char16_t* function)
{
    // A negative value or one past the end of the list throws 3162 with the caller's name. Taking
    // long long lets both unsigned short and int arguments be checked without sign conversion. For
    // example, getBetriebsweiseIDS(7) throws, while 6 gives 5789.
    if (value < 0 || value >= static_cast<long long>(labels.size()))
        ThrowFehlerMeldung(kFalscheKonstante, function);
    // After the check, the index lies between 0 and the list size minus 1.
    return labels[static_cast<std::size_t>(value)];
}

// Twelve ids in month order, from January at 0.
constexpr unsigned int kMonatAbk[] = {3444, 3445, 3446, 3447, 3448, 3449, 3450, 3451, 3452, 3453, 3454, 3455};
constexpr unsigned int kAbsorberRichtung[] = {3604, 3605, 3631};
constexpr unsigned int kSondenart[] = {5798, 5799, 6027};
constexpr unsigned int kAbsorberFeuchte[] = {3632, 3633, 3634};
constexpr unsigned int kBetriebsweise[] = {3635, 3636, 3637, 3638, 3639, 5788, 5789};
constexpr unsigned int kWPmedium[] = {3194, 3195, 3196, 3197};
constexpr unsigned int kSolarkollektor[] = {3658, 3659, 3660, 4044};
// Unit placement and heat distribution share the two labels.
constexpr unsigned int kInnerhalbAusserhalb[] = {3676, 3677};
constexpr unsigned int kWawaBereitungAaz[] = {3678, 3679};
// Five labels, so values 0 to 4 are valid.
constexpr unsigned int kWawaBereitung[] = {4976, 4983, 4985, 5053, 5740};
constexpr unsigned int kPufferSpeicher[] = {6361, 6362, 6366};
constexpr unsigned int kBauart[] = {6497, 6498, 6499};

} // namespace

unsigned int getMonatAbkIDS(unsigned short month)
{
    // 12 and above throw, since the list has twelve entries.
    return labelAt(kMonatAbk, month, u"getMonatAbkIDS");
}

unsigned int getEinspeiseIDS(unsigned short destination)
{
    // The valid values are not contiguous (5 to 8 have no label), so a switch is used instead of a
    // list.
    switch (destination) {
    case 0:
        return 3515;
    case 1:
        return 3516;
    case 2:
        return 3517;
    case 3: // heat pump and ground share one label
    case 4:
        return 3518;
    case 9:
        return 6537;
    case 10:
        return 6539;
    // 5 to 8 and anything above 10 throw 3162.
    default:
        ThrowFehlerMeldung(kFalscheKonstante, u"getEinspeiseIDS");
    }
}

unsigned int getAbsorberRichtungIDS(int richtung)
{
    return labelAt(kAbsorberRichtung, richtung, u"getAbsorberRichtungIDS");
}

unsigned int getSondenartIDS(int sondenart)
{
    return labelAt(kSondenart, sondenart, u"getSondenartIDS");
}

unsigned int getAbsorberFeuchteIDS(int feuchte)
{
    return labelAt(kAbsorberFeuchte, feuchte, u"getAbsorberFeuchteIDS");
}

unsigned int getBetriebsweiseIDS(int betriebsweise)
{
    return labelAt(kBetriebsweise, betriebsweise, u"getBetriebsweiseIDS");
}

unsigned int getWPmediumIDS(int medium)
{
    return labelAt(kWPmedium, medium, u"getWPmediumIDS");
}

unsigned int getSolarkollektorIDS(int kollektor)
{
    return labelAt(kSolarkollektor, kollektor, u"getSolarkollektorIDS");
}

unsigned int getGeraeteaufstellungIDS(int aufstellung)
{
    return labelAt(kInnerhalbAusserhalb, aufstellung, u"getGeraeteaufstellungIDS");
}

unsigned int getWaermeverteilungIDS(int verteilung)
{
    // Uses the same two-entry list as getGeraeteaufstellungIDS, so only 0 and 1 are valid.
    return labelAt(kInnerhalbAusserhalb, verteilung, u"getWaermeverteilungIDS");
}

unsigned int getWawaBereitungAazIDS(int bereitung)
{
    return labelAt(kWawaBereitungAaz, bereitung, u"getWawaBereitungAazIDS");
}

unsigned int getWawaBereitungIDS(int bereitung)
{
    return labelAt(kWawaBereitung, bereitung, u"getWawaBereitungIDS");
}

unsigned int getPufferSpeicherIDS(int puffer)
{
    return labelAt(kPufferSpeicher, puffer, u"getPufferSpeicherIDS");
}

unsigned int getBauartIDS(int bauart)
{
    return labelAt(kBauart, bauart, u"getBauartIDS");
}

unsigned int getGebaeudetypIDS(TGebaeudetyp)
{
    // The enumeration has no enumerators, so every value throws.
    ThrowFehlerMeldung(kFalscheKonstante, u"getGebaeudetypIDS");
}

unsigned int getALKlaufzeitIDS(TALKlaufzeit)
{
    ThrowFehlerMeldung(kFalscheKonstante, u"getALKlaufzeitIDS");
}

unsigned int getALKstufeIDS(TALKstufe)
{
    ThrowFehlerMeldung(kFalscheKonstante, u"getALKstufeIDS");
}

unsigned int getHeizlastIDS(int)
{
    ThrowFehlerMeldung(kFalscheKonstante, u"getHeizlastIDS");
}

unsigned int getVerbrBerechArtIDS(int)
{
    ThrowFehlerMeldung(kFalscheKonstante, u"getVerbrBerechArtIDS");
}

unsigned int getVerbrBerechAusIDS(int)
{
    ThrowFehlerMeldung(kFalscheKonstante, u"getVerbrBerechAusIDS");
}

unsigned int getAbluftmodulIDS(int)
{
    ThrowFehlerMeldung(kFalscheKonstante, u"getAbluftmodulIDS");
}
