// SPDX-License-Identifier: GPL-3.0-or-later
// The output model of the heat pump: heating output, electric power, source
// power and COP from the performance rows, for fixed-speed units, modulating
// air units and modulating exhaust-air units, with the correction for the
// temperature spread of the heating circuit.
#include "core/Fehler.h"
#include "model/WPumpe2.h"
#include "platform/os/user_exception.h"
#include "shared/store/SolarGewinne.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Accepts only the four quantities zeilenWert can read from a row; GetLeistung checks it after the
// row search and before reading any row, so an unknown kind raises 3162 with its own context.
bool istArt(int art)
{
    return art == wlaQuellLeistung || art == wlaHeizLeistung || art == wlaElLeistung ||
           art == wlaLeistungszahl;
}

// Below this difference (kW) the minimum- and maximum-speed outputs of a
// modulating unit count as equal: the unit has one speed only.
constexpr float kGleicheLeistungKW = 0.001f;

// Rows that differ by less than this (K, or m³/h for steps) count as one point.
constexpr float kGleicherPunkt = 0.001f;

// Every operation of the output model gives no value below 0: a line
// extrapolated beyond the rows can fall below 0, a unit cannot. A value that is
// no number stays one, for the caller's check.
float nichtNegativ(float wert)
{
    return wert < 0.0f ? 0.0f : wert;
}

} // namespace

// Returns the end value itself when x hits either end, without calling InterpoliereLinear, so a
// row's own value comes back unchanged; with x1 equal to x2 and x equal to both, y1 is returned.
float CWPumpe2::interpoliere(float x1, float x2, float x, float y1, float y2)
{
    if (x == x1)
        return y1;
    if (x == x2)
        return y2;
    return InterpoliereLinear(x1, x2, x, y1, y2);
}

// Picks the 35 °C value and the second-flow-temperature value of the requested quantity from one
// row and places the flow temperature between them, with 35 °C and the row's VorlaufTemp2 as the
// two ends.
float CWPumpe2::zeilenWert(int art, const CWPLeistDaten& zeile, float vorlaufTempC, const char16_t* kontext)
{
    float wert35 = 0.0f;
    float wert2 = 0.0f;
    switch (art) {
    case wlaQuellLeistung:
        wert35 = zeile.GetKaelteLeistung35();
        wert2 = zeile.GetKaelteLeistung2();
        break;
    case wlaHeizLeistung:
        wert35 = zeile.GetHeizLeistung35();
        wert2 = zeile.GetHeizLeistung2();
        break;
    case wlaElLeistung:
        wert35 = zeile.GetElLeistung35();
        wert2 = zeile.GetElLeistung2();
        break;
    case wlaLeistungszahl:
        wert35 = zeile.GetLeistungszahl35();
        wert2 = zeile.GetLeistungszahl2();
        break;
    default:
        ThrowFehler(3162, kontext);
    }
    // Flow temperatures below value 386 are evaluated at value 386; above the
    // second flow temperature the line is extrapolated.
    const float minVorlaufC = m_Puffer
                                  ? m_Puffer->minInterpolVorlaufC
                                  : static_cast<float>(m_WerteListe.get(idMinInterpolTempVL).GetUIntVal());
    // The flow temperature is only ever raised to the lower limit, never lowered; with a buffer
    // its stored limit is used and the value list is not read.
    const float vorlaufC = std::max(vorlaufTempC, minVorlaufC);
    return interpoliere(35.0f, zeile.GetVorlaufTemp2(), vorlaufC, wert35, wert2);
}

// Fixed-speed units only: finds the rows around the source temperature, reads the quantity of each
// at the flow temperature, then interpolates over source temperature. One row (unten equal to
// oben) gives its value directly.
void CWPumpe2::GetLeistung(int art, float quellTempC, float vorlaufTempC, const CWPDatenArray& zeilen,
                           float& wert)
{
    wert = 0.0f;
    if (istInverterWP())
        ThrowFehler(3122, u"CWPumpe2::GetLeistung(istInverterWP)");
    CWPLeistDaten* unten = nullptr;
    CWPLeistDaten* oben = nullptr;
    float tempC = quellTempC;
    // SucheLeistDaten takes tempC by reference; the second call runs with tempC as the first left
    // it, and the interpolation below uses that tempC, not quellTempC.
    if (!SucheLeistDaten(tempC, zeilen, unten, oben) && !SucheLeistDaten(tempC, zeilen, unten, oben))
        ThrowFehler(0, nullptr);
    if (!istArt(art))
        ThrowFehler(3162, u"CWPumpe2::GetLeistung");
    const float wertUnten = zeilenWert(art, *unten, vorlaufTempC, u"CWPumpe2::GetLeistung");
    if (unten == oben) {
        wert = nichtNegativ(wertUnten);
        return;
    }
    const float wertOben = zeilenWert(art, *oben, vorlaufTempC, u"CWPumpe2::GetLeistung");
    wert =
        nichtNegativ(interpoliere(unten->GetQuellTemp(), oben->GetQuellTemp(), tempC, wertUnten, wertOben));
}

// For a modulating air unit, a quantity at minimum or maximum speed: rows whose step lies within 1
// of the extreme step at a reference source temperature count, and the counted rows around the
// source temperature are interpolated. Returns false only when no upper row is found, not even by
// obersteZeilen; quellTempC goes by reference to untersteZeilen and obersteZeilen.
bool CWPumpe2::wertBeiDrehzahl(int art, float& quellTempC, float vorlaufTempC, const CWPDatenArray& zeilen,
                               bool maxDrehzahl, float& wert)
{
    wert = 0.0f;
    std::vector<CWPLeistDaten*> alle;
    for (CWPLeistDaten* zeile : zeilen)
        if (zeile)
            alle.push_back(zeile);
    if (alle.empty())
        ThrowFehler(0, nullptr);

    // The smallest (minimum speed) or largest (maximum speed) step among the
    // rows at the reference temperature, compared on whole degrees.
    const auto stufenGrenze = [&](float referenzC) {
        float grenze = 0.0f;
        bool erste = true;
        for (const CWPLeistDaten* zeile : alle) {
            if (std::trunc(zeile->GetQuellTemp()) != referenzC)
                continue;
            if (erste || (maxDrehzahl ? zeile->GetStufe() > grenze : zeile->GetStufe() < grenze))
                grenze = zeile->GetStufe();
            erste = false;
        }
        // The shift by one makes zaehlt take every row within one step of the extreme: steps 20,
        // 20.5 and 40 at the reference give 21 for minimum speed, counting 20 and 20.5 but not 40.
        // Only reference-temperature rows set the limit; zaehlt applies it to rows of every
        // temperature.
        return maxDrehzahl ? grenze - 1.0f : grenze + 1.0f;
    };
    const auto zaehlt = [&](const CWPLeistDaten* zeile, float grenze) {
        return maxDrehzahl ? zeile->GetStufe() > grenze : zeile->GetStufe() < grenze;
    };
    const auto gezaehlte = [&](float grenze) {
        std::vector<CWPLeistDaten*> gezaehlt;
        for (CWPLeistDaten* zeile : alle)
            if (zaehlt(zeile, grenze))
                gezaehlt.push_back(zeile);
        return gezaehlt;
    };

    // The nearest source temperature at or below T.
    float referenzC = std::trunc(alle.front()->GetQuellTemp());
    // Starts at the first row's whole degree and moves up to the largest whole degree at or below
    // T; with no row at or below T it stays at the first row's.
    for (const CWPLeistDaten* zeile : alle)
        if (zeile->GetQuellTemp() <= quellTempC && std::trunc(zeile->GetQuellTemp()) > referenzC)
            referenzC = std::trunc(zeile->GetQuellTemp());
    float grenze = stufenGrenze(referenzC);

    CWPLeistDaten* unten = nullptr;
    CWPLeistDaten* oben = nullptr;
    // The last counted row at or below T, in array order, becomes the lower row.
    for (CWPLeistDaten* zeile : alle)
        if (zaehlt(zeile, grenze) && zeile->GetQuellTemp() <= quellTempC)
            unten = zeile;
    if (!unten)
        untersteZeilen(gezaehlte(grenze), quellTempC, unten, oben);

    // The reference is chosen again from the upper side, so the upper row may be counted against
    // another step limit than the lower one.
    if (!oben) {
        // The nearest source temperature at or above T.
        referenzC = std::trunc(alle.back()->GetQuellTemp());
        for (const CWPLeistDaten* zeile : alle)
            if (zeile->GetQuellTemp() >= quellTempC && std::trunc(zeile->GetQuellTemp()) < referenzC)
                referenzC = std::trunc(zeile->GetQuellTemp());
        grenze = stufenGrenze(referenzC);
        for (CWPLeistDaten* zeile : alle)
            if (zaehlt(zeile, grenze) && zeile->GetQuellTemp() >= quellTempC) {
                oben = zeile;
                break;
            }
        if (!oben && !obersteZeilen(gezaehlte(grenze), quellTempC, unten, oben))
            return false;
    }

    const float wertUnten = zeilenWert(art, *unten, vorlaufTempC, u"CWPumpe2::GetLeistungInvLuft");
    if (unten == oben) {
        wert = wertUnten;
        return true;
    }
    const float wertOben = zeilenWert(art, *oben, vorlaufTempC, u"CWPumpe2::GetLeistungInvLuft");
    // Rows of one source temperature, within 0.001 K, give no span to interpolate over; their mean
    // is taken.
    if (std::fabs(oben->GetQuellTemp() - unten->GetQuellTemp()) >= kGleicherPunkt)
        wert = interpoliere(unten->GetQuellTemp(), oben->GetQuellTemp(), quellTempC, wertUnten, wertOben);
    else
        wert = (wertUnten + wertOben) / 2.0f;
    return true;
}

// Modulating air units: heating output at both speeds and, for another quantity, its value at both
// speeds, then the point the heat load asks for. A heat load below -999 asks for maximum speed,
// about 0 for the middle, else it is clamped to the heating range. Example: hMin 4, hMax 8, vMin
// 1, vMax 2 and heat load 6 give x 6 and 2 - 2 x 1 / 4 = 1.5.
void CWPumpe2::GetLeistungInvLuft(int art, float quellTempC, float vorlaufTempC, float heizLast,
                                  const CWPDatenArray& zeilen, float& wert)
{
    wert = 0.0f;
    // Rejects a heat load between -999 and 0, and a NaN one, since both comparisons are false for
    // NaN.
    if (!(heizLast >= 0.0f || heizLast < -999.0f))
        ThrowFehler(3101, u"CWPumpe2::GetLeistungInvLuft(HL)");
    PruefeLeistDaten(zeilen);

    float tempC = quellTempC;
    float hMin = 0.0f;
    float hMax = 0.0f;
    float vMin = 0.0f;
    float vMax = 0.0f;
    // A source temperature clamped to value 387 repeats the whole calculation
    // once; value 387 itself is never clamped again.
    for (int durchlauf = 0;; ++durchlauf) {
        // A false return repeats all lookups with tempC as the callees left it; a third pass
        // throws.
        if (durchlauf > 1)
            ThrowFehler(0, nullptr);
        if (!wertBeiDrehzahl(wlaHeizLeistung, tempC, vorlaufTempC, zeilen, false, hMin))
            continue;
        if (!wertBeiDrehzahl(wlaHeizLeistung, tempC, vorlaufTempC, zeilen, true, hMax))
            continue;
        if (art != wlaHeizLeistung) {
            if (!wertBeiDrehzahl(art, tempC, vorlaufTempC, zeilen, false, vMin))
                continue;
            if (!wertBeiDrehzahl(art, tempC, vorlaufTempC, zeilen, true, vMax))
                continue;
        }
        break;
    }

    // Equal outputs at both speeds: the unit runs at one speed, like a
    // fixed-speed unit, whatever the demand.
    if (std::fabs(hMax - hMin) < kGleicheLeistungKW) {
        // The maximum-speed value is taken; the line below would divide by a heating range close
        // to 0.
        wert = nichtNegativ(art == wlaHeizLeistung ? hMax : vMax);
        return;
    }
    float x = 0.0f;
    if (heizLast < -999.0f)
        x = hMax;
    else if (std::fabs(heizLast) < 0.001f)
        x = (hMin + hMax) / 2.0f;
    else
        x = std::min(std::max(heizLast, hMin), hMax);
    if (art == wlaHeizLeistung) {
        wert = nichtNegativ(x);
        return;
    }
    // The quantity moves linearly with heating output from (hMin, vMin) to (hMax, vMax).
    wert = nichtNegativ(vMax - (hMax - x) * (vMax - vMin) / (hMax - hMin));
}

// For one output side of an exhaust-air unit: the rows around the volume flow by their step,
// compared on whole numbers, are interpolated at the unrounded volume flow. A flow below every
// step uses the first two rows and warns with 3127, one above every step the last two with 3129,
// so the line is extrapolated; fewer than two rows there raise an error.
void CWPumpe2::wertAufSeite(int art, float abluftVolumenstrom, float vorlaufTempC, const CWPDatenArray& seite,
                            float& wert)
{
    wert = 0.0f;
    const float av = std::trunc(abluftVolumenstrom);
    std::vector<CWPLeistDaten*> zeilen;
    for (CWPLeistDaten* zeile : seite)
        if (zeile)
            zeilen.push_back(zeile);

    CWPLeistDaten* unten = nullptr;
    CWPLeistDaten* oben = nullptr;
    for (CWPLeistDaten* zeile : zeilen)
        if (std::trunc(zeile->GetStufe()) <= av)
            unten = zeile;
    if (!unten) {
        if (zeilen.size() < 2)
            ThrowFehler(0, nullptr);
        unten = zeilen[0];
        oben = zeilen[1];
        warnung(3127, abluftVolumenstrom, unten->GetStufe(), oben->GetStufe());
    }
    if (!oben) {
        for (CWPLeistDaten* zeile : zeilen)
            if (std::trunc(zeile->GetStufe()) >= av) {
                oben = zeile;
                break;
            }
        if (!oben) {
            if (zeilen.size() < 2)
                ThrowFehler(0, nullptr);
            oben = zeilen[zeilen.size() - 1];
            unten = zeilen[zeilen.size() - 2];
            warnung(3129, abluftVolumenstrom, oben->GetStufe(), unten->GetStufe());
        }
    }

    const float wertUnten = zeilenWert(art, *unten, vorlaufTempC, u"CWPumpe2::GetLeistungInvAbluft");
    if (unten == oben) {
        wert = wertUnten;
        return;
    }
    const float wertOben = zeilenWert(art, *oben, vorlaufTempC, u"CWPumpe2::GetLeistungInvAbluft");
    // Two rows of one volume flow give no step to interpolate over: their mean.
    if (std::fabs(oben->GetStufe() - unten->GetStufe()) >= kGleicherPunkt)
        wert = interpoliere(unten->GetStufe(), oben->GetStufe(), abluftVolumenstrom, wertUnten, wertOben);
    else
        wert = (wertUnten + wertOben) / 2.0f;
}

// Modulating exhaust-air units: the rows are split by heating output at 35 °C into a low and a
// high side, each side is evaluated at the volume flow, and the heat load picks the point between
// them. Unlike the air unit, a heat load of 0 is clamped to the low side's output rather than
// taken as the middle.
void CWPumpe2::GetLeistungInvAbluft(int art, float abluftVolumenstrom, float vorlaufTempC, float heizLast,
                                    const CWPDatenArray& zeilen, float& wert)
{
    wert = 0.0f;
    if (!(abluftVolumenstrom > 0.0f))
        ThrowFehler(3101, u"CWPumpe2::GetLeistungInvAbluft(VS)");
    if (!(heizLast >= 0.0f))
        ThrowFehler(3101, u"CWPumpe2::GetLeistungInvAbluft(HL)");
    PruefeLeistDaten(zeilen);

    std::vector<CWPLeistDaten*> alle;
    for (CWPLeistDaten* zeile : zeilen)
        if (zeile)
            alle.push_back(zeile);
    float minStufe = alle.front()->GetStufe();
    float maxStufe = minStufe;
    for (const CWPLeistDaten* zeile : alle) {
        minStufe = std::min(minStufe, zeile->GetStufe());
        maxStufe = std::max(maxStufe, zeile->GetStufe());
    }
    // g: the smallest output at the largest volume flow, h: the largest at the
    // smallest; they split the rows into a low and a high output side.
    bool gGesetzt = false;
    // Both limits are compared with a leeway of one step, so near-equal extreme steps count
    // together.
    bool hGesetzt = false;
    float g = 0.0f;
    float h = 0.0f;
    for (const CWPLeistDaten* zeile : alle) {
        if (zeile->GetStufe() > maxStufe - 1.0f && (!gGesetzt || zeile->GetHeizLeistung35() < g)) {
            g = zeile->GetHeizLeistung35();
            gGesetzt = true;
        }
        if (zeile->GetStufe() < minStufe + 1.0f && (!hGesetzt || zeile->GetHeizLeistung35() > h)) {
            h = zeile->GetHeizLeistung35();
            hGesetzt = true;
        }
    }
    // Without a higher output at the smallest volume flow than at the largest, the rows cannot be
    // split and 3122 is raised.
    if (!(g < h))
        ThrowFehler(3122, u"CWPumpe2::GetLeistungInvAbluft(GHL)");
    // Example: g 3 kW and h 9 kW give a middle of 6 kW; a row of 4 kW goes to the low side, one of
    // 8 kW to the high side, one of exactly 6 kW to neither.
    const float mitte = (g + h) / 2.0f;
    CWPDatenArray niedrig;
    CWPDatenArray hoch;
    for (CWPLeistDaten* zeile : alle) {
        if (zeile->GetHeizLeistung35() < mitte)
            niedrig.Add(zeile);
        else if (zeile->GetHeizLeistung35() > mitte)
            hoch.Add(zeile);
    }

    float hNiedrig = 0.0f;
    float hHoch = 0.0f;
    wertAufSeite(wlaHeizLeistung, abluftVolumenstrom, vorlaufTempC, niedrig, hNiedrig);
    wertAufSeite(wlaHeizLeistung, abluftVolumenstrom, vorlaufTempC, hoch, hHoch);
    const float x = std::min(std::max(heizLast, hNiedrig), hHoch);
    if (art == wlaHeizLeistung) {
        wert = nichtNegativ(x);
        return;
    }
    float vNiedrig = 0.0f;
    float vHoch = 0.0f;
    wertAufSeite(art, abluftVolumenstrom, vorlaufTempC, niedrig, vNiedrig);
    wertAufSeite(art, abluftVolumenstrom, vorlaufTempC, hoch, vHoch);
    // Equal outputs on both sides: one operating point, as for a fixed-speed unit.
    if (std::fabs(hHoch - hNiedrig) < kGleicheLeistungKW) {
        // One operating point: the high side's value, as the line below would divide by nearly 0.
        wert = nichtNegativ(vHoch);
        return;
    }
    wert = nichtNegativ(vHoch - (hHoch - x) * (vHoch - vNiedrig) / (hHoch - hNiedrig));
}

// Corrects electric power, and the source power of units with a source column, for the circuit's
// spread; heating output and COP pass unchanged. Example: circuit spread 10 K, table 5 K: nenner 1
// + 5 x 0.0103 = 1.0515, k about 0.951, 2 kW electric becomes about 1.902 kW, and a source power
// gains (1 - k) x 2, about 0.098 kW.
void CWPumpe2::Korrektur(int art, float quellTempC, float vorlaufTempC, const CWPDatenArray& zeilen,
                         float kreisVorlaufC, float kreisRuecklaufC, float& wert, float abluftVolumenstrom,
                         float heizLast)
{
    const auto korrigiert = [&]() -> float {
        const int typ = medienTyp();
        const bool korrigieren =
            art == wlaElLeistung ||
            (art == wlaQuellLeistung && typ != Zahl(TMedienTyp::Luft) && typ != Zahl(TMedienTyp::Abluft));
        if (!korrigieren)
            return wert;
        const bool inverter = istInverterWP();
        const bool abluft = inverter && IstAbluftWP();
        if (abluft && art == wlaQuellLeistung && (abluftVolumenstrom < 0.0f || heizLast < 0.0f))
            return wert;
        // The flow temperature of the electric-power lookup below is at least 30 °C; the corrected
        // value itself is not looked up again.
        const float vorlaufC = std::max(vorlaufTempC, 30.0f);
        const float spreizungTabelleK =
            m_Puffer ? m_Puffer->spreizungTabelleK : m_WerteListe.get(idTempDiffVerfluess).GetFloatVal();
        // 1.03 % less electric power per kelvin that the circuit's spread exceeds the table's.
        const float nenner = (kreisVorlaufC - kreisRuecklaufC - spreizungTabelleK) * 0.0103f + 1.0f;
        // The denominator stays at or above 0.01 only while the circuit's spread lies less than
        // about 96 K below the table's; beyond that, or with a non-finite value, 3105 is raised.
        if (!std::isfinite(nenner) || nenner < 0.01f)
            ThrowFehler(3105, u"CWPumpe2::Korrektur");
        const float k = 1.0f / nenner;
        if (art == wlaElLeistung)
            return wert * k;
        float elLeistungKW = 0.0f;
        // The electric power is looked up uncorrected, by the method matching the unit kind, at
        // the raised flow temperature.
        if (!inverter)
            GetLeistung(wlaElLeistung, quellTempC, vorlaufC, zeilen, elLeistungKW);
        else if (abluft)
            GetLeistungInvAbluft(wlaElLeistung, abluftVolumenstrom, vorlaufC, heizLast, zeilen, elLeistungKW);
        else
            GetLeistungInvLuft(wlaElLeistung, quellTempC, vorlaufC, heizLast, zeilen, elLeistungKW);
        // The heating output stays source power plus electric power.
        return wert - (k - 1.0f) * elLeistungKW;
    };
    wert = nichtNegativ(korrigiert());
}

// Shared path of Leistung and LeistungOhneKorr: checks inputs, takes the valid rows from the
// buffer or collects them, dispatches by unit kind, optionally corrects, then scales. A
// platform::UserException from inside is replaced by 3122 with the caller's context, with wert set
// to 0 first.
void CWPumpe2::leistung(int art, float quellTempC, float vorlaufTempC, float kreisVorlaufC,
                        float kreisRuecklaufC, float& wert, float abluftVolumenstrom, float heizLast,
                        bool mitKorrektur)
{
    const char16_t* kontext = mitKorrektur ? u"WPumpe2::Leistung" : u"WPumpe2::LeistungOhneKorr";
    wert = 0.0f;
    try {
        if (!std::isfinite(quellTempC) || !std::isfinite(vorlaufTempC) ||
            (mitKorrektur && (!std::isfinite(kreisVorlaufC) || !std::isfinite(kreisRuecklaufC))))
            ThrowFehler(3105, kontext);
        // With a buffer its valid rows are handed on as they are, without a
        // collection of their own.
        CWPDatenArray eigene;
        // eigene must outlive gueltige, which refers to it when no buffer is set.
        if (!m_Puffer)
            GetGueltigeLeistDaten(eigene);
        const CWPDatenArray& gueltige = m_Puffer ? m_Puffer->gueltige : eigene;
        float ergebnis = 0.0f;
        if (!istInverterWP()) {
            GetLeistung(art, quellTempC, vorlaufTempC, gueltige, ergebnis);
            if (mitKorrektur)
                Korrektur(art, quellTempC, vorlaufTempC, gueltige, kreisVorlaufC, kreisRuecklaufC, ergebnis,
                          -1.0f, -1.0f);
        } else if (!IstAbluftWP()) {
            GetLeistungInvLuft(art, quellTempC, vorlaufTempC, heizLast, gueltige, ergebnis);
            if (mitKorrektur)
                Korrektur(art, quellTempC, vorlaufTempC, gueltige, kreisVorlaufC, kreisRuecklaufC, ergebnis,
                          abluftVolumenstrom, heizLast);
        } else {
            // An exhaust-air unit without volume flow or heat load gives 0 without an error.
            if (abluftVolumenstrom < 0.0f || heizLast < 0.0f)
                return;
            GetLeistungInvAbluft(art, abluftVolumenstrom, vorlaufTempC, heizLast, gueltige, ergebnis);
            if (mitKorrektur)
                Korrektur(art, quellTempC, vorlaufTempC, gueltige, kreisVorlaufC, kreisRuecklaufC, ergebnis,
                          abluftVolumenstrom, heizLast);
        }
        // Every quantity but the COP is multiplied by m_uiAnzahl; the COP is a ratio and stays as
        // it is.
        if (art != wlaLeistungszahl)
            ergebnis *= static_cast<float>(m_uiAnzahl);
        if (!std::isfinite(ergebnis))
            ThrowFehler(3105, kontext);
        wert = std::max(ergebnis, 0.0f);
    } catch (const platform::UserException&) {
        wert = 0.0f;
        ThrowFehler(3122, kontext);
    }
}

void CWPumpe2::Leistung(int art, float quellTempC, float vorlaufTempC, float kreisVorlaufC,
                        float kreisRuecklaufC, float& wert, float abluftVolumenstrom, float heizLast)
{
    leistung(art, quellTempC, vorlaufTempC, kreisVorlaufC, kreisRuecklaufC, wert, abluftVolumenstrom,
             heizLast, true);
}

void CWPumpe2::LeistungOhneKorr(int art, float quellTempC, float vorlaufTempC, float& wert,
                                float abluftVolumenstrom, float heizLast)
{
    // The circuit temperatures 0 are never read, as mitKorrektur is false.
    leistung(art, quellTempC, vorlaufTempC, 0.0f, 0.0f, wert, abluftVolumenstrom, heizLast, false);
}

void CWPumpe2::LeistungOhneKorrOhneHaus(int art, float quellTempC, float vorlaufTempC, float& wert)
{
    wert = 0.0f;
    // A modulating unit gives 0 here: no heat load or volume flow is passed on.
    if (istInverterWP())
        return;
    LeistungOhneKorr(art, quellTempC, vorlaufTempC, wert, -1.0f, -1.0f);
}

// Corrected COP through Leistung; as a COP it is not multiplied by m_uiAnzahl.
float CWPumpe2::GetLeistungszahl(float quellTempC, float vorlaufTempC, float kreisVorlaufC,
                                 float kreisRuecklaufC, float abluftVolumenstrom, float heizLast)
{
    float leistungszahl = 0.0f;
    Leistung(wlaLeistungszahl, quellTempC, vorlaufTempC, kreisVorlaufC, kreisRuecklaufC, leistungszahl,
             abluftVolumenstrom, heizLast);
    return leistungszahl;
}

// Uncorrected COP; 0 for a modulating unit.
float CWPumpe2::GetLeistungszahlOhneKorr(float quellTempC, float vorlaufTempC)
{
    float leistungszahl = 0.0f;
    LeistungOhneKorrOhneHaus(wlaLeistungszahl, quellTempC, vorlaufTempC, leistungszahl);
    return leistungszahl;
}

float CWPumpe2::getTHL()
{
    pruefeInit(u"CWPumpe2::getTHL");
    float heizLeistungKW = 0.0f;
    // Volume flow -1 and heat load 0: an exhaust-air unit gives 0, a modulating air unit the
    // middle between the outputs at both speeds.
    LeistungOhneKorr(wlaHeizLeistung, static_cast<float>(getAPQ()), getAPV(), heizLeistungKW, -1.0f, 0.0f);
    return heizLeistungKW;
}

float CWPumpe2::getELL()
{
    pruefeInit(u"CWPumpe2::getELL");
    float elLeistungKW = 0.0f;
    // As getTHL, for electric power at the same point.
    LeistungOhneKorr(wlaElLeistung, static_cast<float>(getAPQ()), getAPV(), elLeistungKW, -1.0f, 0.0f);
    return elLeistungKW;
}
