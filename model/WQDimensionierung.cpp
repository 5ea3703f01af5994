// SPDX-License-Identifier: GPL-3.0-or-later
// Extraction limits, design test and sizing of a heat source (CWQBerechnung).
// Every step reports its own fault and then ends in the message of the
// enclosing operation, so one bad input shows several messages in a row.
#include "model/WQBerechnung.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Numerik.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Returns the market of the running application; the context string names the caller for
// RequireAnwendung. The limit functions below use the market to pick country rules.
EMarkt marktVariante(const char16_t* kontext)
{
    return RequireAnwendung(kontext).GetMarkt();
}

// The Polish rule of the probe limit, W/m.
float polnischeSondenGrenze(float waermeleitzahl)
{
    // The limit rises linearly with the ground's conductivity. For example, 2.0 W/(m·K) gives 9.3
    // × 2.0 + 22.731 = 41.331 W/m. GetEJEGrenze doubles this same figure for its yearly limit.
    return 9.3f * waermeleitzahl + 22.731f;
}

} // namespace

// Momentary specific extraction: the heating power in W per metre of probe or per m² of collector.
// For example, 6 kW on 100 m gives 6 × 1000 / 100 = 60 W/m, and 6 kW on 200 m² gives 30 W/m². The
// two trailing float parameters do not enter the result.
float CWQBerechnung::GetMSE(int typ, float leistungKW, unsigned int laengeM, unsigned int flaecheM2, float,
                            float)
{
    constexpr const char16_t* kMeldung = u"akt. momentaner Entzug";
    try {
        float wert = 0.0f;
        switch (typ) {
        case kTypSonde:
            // Rejects a zero length before the division, so the figure never becomes infinite.
            if (laengeM == 0)
                ThrowFehler(3105, u"CWQBerechnung::GetMSE");
            wert = leistungKW * 1000.0f / static_cast<float>(laengeM);
            break;
        case kTypFlaeche:
            if (flaecheM2 == 0)
                ThrowFehler(3105, u"CWQBerechnung::GetMSE");
            wert = leistungKW * 1000.0f / static_cast<float>(flaecheM2);
            break;
        // Air and water have no specific extraction. The value stays 0, fails the check of at
        // least 1 below, and so these kinds always end in fault 3122.
        case kTypLuft:
        case kTypWasser:
            break;
        default:
            ThrowFehler(3162, u"CWQBerechnung::GetMSE");
        }
        // The negated test also catches a power that is not a number.
        if (!(wert >= 1.0f) || !std::isfinite(wert))
            ThrowFehler(3122, kMeldung);
        // A value below 1 W/m or W/m², zero power included, has already raised, so a returned
        // value is always at least 1.
        return wert;
    } catch (const std::exception&) {
        // Any std::exception from the block, the specific faults above included, ends here in
        // fault 3122 under this figure's name. The caller therefore sees the figure's message
        // after the step's own.
        ThrowFehler(3122, kMeldung);
    }
}

// Yearly specific extraction in kWh per metre or per m². For example, 12000 kWh over 100 m gives
// 120 kWh/m. Unlike GetMSE there is no lower bound: air and water return 0, and any finite result,
// zero or negative, is passed back.
float CWQBerechnung::GetEJE(int typ, float energieKWh, unsigned int laengeM, unsigned int flaecheM2)
{
    try {
        float wert = 0.0f;
        switch (typ) {
        case kTypSonde:
            if (laengeM == 0)
                ThrowFehler(3105, u"CWQBerechnung::GetEJE");
            wert = energieKWh / static_cast<float>(laengeM);
            break;
        case kTypFlaeche:
            if (flaecheM2 == 0)
                ThrowFehler(3105, u"CWQBerechnung::GetEJE");
            wert = energieKWh / static_cast<float>(flaecheM2);
            break;
        case kTypLuft:
        case kTypWasser:
            break;
        default:
            ThrowFehler(3162, u"CWQBerechnung::GetEJE");
        }
        // Catches an energy that is infinite or not a number. Its 3105 is then replaced by 3122 in
        // the handler below.
        if (!std::isfinite(wert))
            ThrowFehler(3105, u"CWQBerechnung::GetEJE");
        return wert;
    } catch (const std::exception&) {
        ThrowFehler(3122, u"akt. jährlicher Entzug");
    }
}

// Upper limit of the momentary extraction, in W/m for probes and W/m² for collectors. A positive
// user value replaces the computed limit for its kind. For area collectors the user value is taken
// as given, without the pipe-spacing scaling.
float CWQBerechnung::GetMSEGrenze(int typ, float waermeleitzahl, int feuchte, int richtung, float faktorD,
                                  float faktorLand, unsigned int userSonde, unsigned int userFlaeche)
{
    constexpr const char16_t* kMeldung = u"max. momentane Entzugsgrenze";
    try {
        float grenze = 0.0f;
        switch (typ) {
        case kTypSonde:
            if (userSonde > 0) {
                // The user's value wins over both the Polish rule and the table, whatever the
                // market.
                grenze = static_cast<float>(userSonde);
            } else if (marktVariante(u"CWQBerechnung::GetMSEGrenze") == EMarkt::Polen) {
                grenze = polnischeSondenGrenze(waermeleitzahl);
            } else {
                // W/m by the ground's conductivity: the first row whose bound
                // the conductivity exceeds.
                struct Stufe
                {
                    float ueber;
                    float grenze;
                };
                // The rows must keep falling bounds: the loop stops at the first bound the
                // conductivity exceeds, which is then the highest tier it reaches. For example,
                // 2.1 exceeds 2.0 but not 2.2, which gives 60 W/m.
                static constexpr Stufe kStufen[] = {{3.0f, 80.0f},  {2.7f, 75.0f},  {2.4f, 70.0f},
                                                    {2.2f, 65.0f},  {2.0f, 60.0f},  {1.85f, 55.0f},
                                                    {1.7f, 50.0f},  {1.65f, 45.0f}, {1.6f, 40.0f},
                                                    {1.55f, 35.0f}, {1.5f, 30.0f}};
                // The result for a conductivity of 1.5 or less, which exceeds no bound in the
                // table.
                grenze = 25.0f;
                for (const Stufe& s : kStufen) {
                    if (waermeleitzahl > s.ueber) {
                        grenze = s.grenze;
                        break;
                    }
                }
            }
            break;
        case kTypFlaeche:
            if (userFlaeche > 0) {
                grenze = static_cast<float>(userFlaeche);
            } else {
                // Soil, moisture and orientation factor multiplied. For example, conductivity 1.2,
                // moisture 2 and orientation 2 give 1.0 × 1.15 × 0.77 = 0.8855. That exceeds 0.8
                // but not 0.89, so the limit is 25 W/m² before scaling.
                const float b = GetBFSProdukt(kTypFlaeche, waermeleitzahl, feuchte, richtung);
                if (b > 0.91f)
                    grenze = 40.0f;
                else if (b > 0.89f)
                    grenze = 30.0f;
                else if (b > 0.8f)
                    grenze = 25.0f;
                else if (b > 0.7f)
                    grenze = 20.0f;
                else if (b > 0.65f)
                    grenze = 15.0f;
                else
                    grenze = 10.0f;
                // The table holds for German pipe spacing; another country's
                // recommended spacing scales it.
                if (!(faktorLand > 0.0f) || !std::isfinite(faktorD))
                    ThrowFehler(3105, u"CWQBerechnung::GetMSEGrenze");
                // For example, 25 W/m² with faktorD 1.2 and faktorLand 1.5 becomes 25 × 1.2 / 1.5
                // = 20 W/m².
                grenze = grenze * faktorD / faktorLand;
            }
            break;
        case kTypLuft:
        case kTypWasser:
            break;
        default:
            ThrowFehler(3162, u"CWQBerechnung::GetMSEGrenze");
        }
        // This check covers every kind. Air and water leave 0 and raise, and a scaled area limit
        // that falls below 1 raises too.
        if (!(grenze >= 1.0f) || !std::isfinite(grenze))
            ThrowFehler(3122, kMeldung);
        return grenze;
    } catch (const std::exception&) {
        ThrowFehler(3122, kMeldung);
    }
}

// Yearly extraction limit, in kWh/m for probes and kWh/m² for collectors. Unlike the momentary
// limit, no user value can replace it.
float CWQBerechnung::GetEJEGrenze(int typ, float waermeleitzahl, int feuchte, int richtung)
{
    constexpr const char16_t* kMeldung = u"max. jährliche Entzugsgrenze";
    try {
        float grenze = 0.0f;
        switch (typ) {
        case kTypSonde:
            // Outside Poland, the probe limit has three tiers. For example, a conductivity of 2.0
            // exceeds 1.7 but not 3.0, which gives 100 kWh/m.
            if (marktVariante(u"CWQBerechnung::GetEJEGrenze") == EMarkt::Polen)
                grenze = 2.0f * polnischeSondenGrenze(waermeleitzahl);
            else if (waermeleitzahl > 3.0f)
                grenze = 135.0f;
            else if (waermeleitzahl > 1.7f)
                grenze = 100.0f;
            else
                grenze = 65.0f;
            break;
        case kTypFlaeche:
            // Scales with the same product as the momentary area limit. For example, 0.8855 gives
            // 60 × 0.8855 = 53.13; in Finland this is divided by 1.1 to about 48.3. A fault in
            // GetBFSProdukt ends in this function's 3122.
            grenze = 60.0f * GetBFSProdukt(kTypFlaeche, waermeleitzahl, feuchte, richtung);
            if (marktVariante(u"CWQBerechnung::GetEJEGrenze") == EMarkt::Finnland)
                grenze /= 1.1f;
            break;
        case kTypLuft:
        case kTypWasser:
            break;
        default:
            ThrowFehler(3162, u"CWQBerechnung::GetEJEGrenze");
        }
        if (!(grenze >= 1.0f) || !std::isfinite(grenze))
            ThrowFehler(3122, kMeldung);
        return grenze;
    } catch (const std::exception&) {
        ThrowFehler(3122, kMeldung);
    }
}

// Product of three area-collector factors: soil class by conductivity, moisture index 0 to 2 and
// orientation index 0 to 2. Any other kind, a conductivity below 0.2 or an index outside 0 to 2
// raises its own fault, and then 3122.
float CWQBerechnung::GetBFSProdukt(int typ, float waermeleitzahl, int feuchte, int richtung)
{
    try {
        if (typ != kTypFlaeche)
            ThrowFehler(3105, u"CWQBerechnung::GetBFSProdukt");
        float boden = 0.0f;
        // The soil bounds are exclusive, except the lowest, 0.2, which is inclusive. For example,
        // exactly 0.905 falls to the 0.9 class.
        if (waermeleitzahl > 1.605f)
            boden = 1.1f;
        else if (waermeleitzahl > 0.905f)
            boden = 1.0f;
        else if (waermeleitzahl > 0.605f)
            boden = 0.9f;
        else if (waermeleitzahl > 0.405f)
            boden = 0.8f;
        else if (waermeleitzahl >= 0.2f)
            boden = 0.7f;
        else
            ThrowFehler(3132, nullptr);

        float nass = 0.0f;
        switch (feuchte) {
        case 0:
            nass = 0.85f;
            break;
        case 1:
            nass = 1.0f;
            break;
        case 2:
            nass = 1.15f;
            break;
        default:
            ThrowFehler(3133, nullptr);
        }

        float lage = 0.0f;
        switch (richtung) {
        case 0:
            lage = 0.9f;
            break;
        case 1:
            lage = 1.0f;
            break;
        case 2:
            lage = 0.77f;
            break;
        default:
            ThrowFehler(3134, nullptr);
        }
        return boden * nass * lage;
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQBerechnung::BFSProdukt");
    }
}

// Dispatches the design test on the source kind (the kArt values, not the kTyp values the limits
// take). Probes and collectors are tested against both limits. Air, exhaust air and water always
// raise 3113. Kind kArtErdreich6 always passes. The unnamed int is not used.
bool CWQBerechnung::TesteWQuelle(int art, float leistungKW, float energieKWh, unsigned int laengeM,
                                 unsigned int flaecheM2, float waermeleitzahl, int feuchte, int richtung,
                                 float faktorD, float faktorLand, int, unsigned int userSonde,
                                 unsigned int userFlaeche)
{
    switch (art) {
    case kArtSonde:
        return TesteSondenWerte(leistungKW, energieKWh, laengeM, flaecheM2, waermeleitzahl, feuchte, richtung,
                                userSonde, userFlaeche);
    case kArtFlachKollektor:
    case kArtFlaechenKreise:
        return TesteFlachKWerte(leistungKW, energieKWh, laengeM, flaecheM2, waermeleitzahl, feuchte, richtung,
                                faktorD, faktorLand, userSonde, userFlaeche);
    // Air, exhaust air and water have no extraction limits in this code, so they raise instead of
    // returning a result.
    case kArtLuft:
    case kArtAbluft:
        ThrowFehler(3113, u"WQBerechnung::TesteLuftAbsWerte");
    case kArtWasser:
        ThrowFehler(3113, u"WQBerechnung::TesteWasserAbsWerte");
    case kArtErdreich6:
        return true;
    default:
        ThrowFehler(3162, u"CWQBerechnung::TesteWQuelle");
    }
}

// Returns false when either extraction exceeds its limit. Equality passes. Faults inside become
// 3113.
bool CWQBerechnung::TesteSondenWerte(float leistungKW, float energieKWh, unsigned int laengeM,
                                     unsigned int flaecheM2, float waermeleitzahl, int feuchte, int richtung,
                                     unsigned int userSonde, unsigned int userFlaeche)
{
    try {
        // A zero length fails the test instead of raising; past this point GetMSE could not divide
        // by it.
        if (laengeM == 0)
            return false;
        // The probe limit does not depend on the pipe spacing. Each figure
        // before its limit, so that the messages of a fault come in that order.
        const float mse = GetMSE(kTypSonde, leistungKW, laengeM, flaecheM2, 1.0f, 1.0f);
        // Probes pass 1.0 for both pipe factors, since the probe branch of GetMSEGrenze does not
        // use them. A power below 1 W/m makes GetMSE raise, so the test then raises 3113 instead
        // of returning.
        if (mse >
            GetMSEGrenze(kTypSonde, waermeleitzahl, feuchte, richtung, 1.0f, 1.0f, userSonde, userFlaeche))
            return false;
        const float eje = GetEJE(kTypSonde, energieKWh, laengeM, flaecheM2);
        return !(eje > GetEJEGrenze(kTypSonde, waermeleitzahl, feuchte, richtung));
    } catch (const std::exception&) {
        ThrowFehler(3113, u"WQBerechnung::TesteSondenWerte");
    }
}

// Same order as the probe test: momentary extraction before its limit, then the yearly figure.
// Here the pipe factors scale the area limit.
bool CWQBerechnung::TesteFlachKWerte(float leistungKW, float energieKWh, unsigned int laengeM,
                                     unsigned int flaecheM2, float waermeleitzahl, int feuchte, int richtung,
                                     float faktorD, float faktorLand, unsigned int userSonde,
                                     unsigned int userFlaeche)
{
    try {
        // A zero length also fails the test, even though only the area enters the two figures.
        if (laengeM == 0 || flaecheM2 == 0)
            return false;
        const float mse = GetMSE(kTypFlaeche, leistungKW, laengeM, flaecheM2, faktorD, faktorLand);
        if (mse > GetMSEGrenze(kTypFlaeche, waermeleitzahl, feuchte, richtung, faktorD, faktorLand, userSonde,
                               userFlaeche))
            return false;
        const float eje = GetEJE(kTypFlaeche, energieKWh, laengeM, flaecheM2);
        return !(eje > GetEJEGrenze(kTypFlaeche, waermeleitzahl, feuchte, richtung));
    } catch (const std::exception&) {
        ThrowFehler(3113, u"WQBerechnung::TesteFlachKWerte");
    }
}

// Sizes the source from heating power and yearly energy. flaecheM2 and laengeM are outputs, except
// for kArtFlaechenKreise, where laengeM is read as input. Kind kArtErdreich6 has no case and
// raises 3162.
void CWQBerechnung::DimensioniereWQuelle(int art, float leistungKW, float energieKWh, float waermeleitzahl,
                                         int feuchte, int richtung, float aussenDurchmesserMM, bool direkt,
                                         float faktorD, float faktorLand, const CKVXString& land,
                                         float& flaecheM2, float& laengeM, unsigned int userSonde,
                                         unsigned int userFlaeche)
{
    switch (art) {
    case kArtSonde:
        // A probe has no area, so the area is set to 1 and only the length is sized.
        flaecheM2 = 1.0f;
        laengeM = DimensioniereSonde(leistungKW, energieKWh, waermeleitzahl, feuchte, richtung, userSonde,
                                     userFlaeche);
        return;
    case kArtFlachKollektor:
        DimensioniereFlachK(leistungKW, energieKWh, waermeleitzahl, feuchte, richtung, aussenDurchmesserMM,
                            direkt, faktorD, faktorLand, land, flaecheM2, laengeM, userSonde, userFlaeche);
        return;
    case kArtLuft:
    case kArtAbluft:
        ThrowFehler(3122, u"WQBerechnung::DimensioniereLuftAbs");
    case kArtWasser:
        ThrowFehler(3122, u"WQBerechnung::DimensioniereWasserAbs");
    case kArtFlaechenKreise:
        if (!std::isfinite(laengeM))
            ThrowFehler(3105, u"CWQBerechnung::DimensioniereWQuelle");
        // The area follows from the given length alone. For example, 10 gives 8 × 10 + 0.5 = 80.5.
        // Power and energy are not used here.
        flaecheM2 = 8.0f * laengeM + 0.5f;
        return;
    default:
        ThrowFehler(3162, u"CWQBerechnung::DimensioniereWQuelle");
    }
}

// The probe length must satisfy both limits, so the larger of the two lengths wins.
float CWQBerechnung::DimensioniereSonde(float leistungKW, float energieKWh, float waermeleitzahl, int feuchte,
                                        int richtung, unsigned int userSonde, unsigned int userFlaeche)
{
    try {
        // Both limits are at least 1 or have raised.
        const float nachLeistung =
            leistungKW * 1000.0f /
            GetMSEGrenze(kTypSonde, waermeleitzahl, feuchte, richtung, 1.0f, 1.0f, userSonde, userFlaeche);
        const float nachEnergie = energieKWh / GetEJEGrenze(kTypSonde, waermeleitzahl, feuchte, richtung);
        // For example, 6 kW at a limit of 50 W/m needs 120 m, and 9000 kWh at 100 kWh/m needs 90
        // m. The result is 120 m.
        const float laenge = std::max(nachLeistung, nachEnergie);
        if (!std::isfinite(laenge))
            ThrowFehler(3105, u"CWQBerechnung::DimensioniereSonde");
        return laenge;
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQBerechnung::DimensioniereSonde");
    }
}

// The area is sized like the probe length: the larger of the power-based and energy-based areas.
void CWQBerechnung::DimensioniereFlachK(float leistungKW, float energieKWh, float waermeleitzahl, int feuchte,
                                        int richtung, float aussenDurchmesserMM, bool direkt, float faktorD,
                                        float faktorLand, const CKVXString& land, float& flaecheM2,
                                        float& laengeM, unsigned int userSonde, unsigned int userFlaeche)
{
    try {
        const float nachLeistung = leistungKW * 1000.0f /
                                   GetMSEGrenze(kTypFlaeche, waermeleitzahl, feuchte, richtung, faktorD,
                                                faktorLand, userSonde, userFlaeche);
        const float nachEnergie = energieKWh / GetEJEGrenze(kTypFlaeche, waermeleitzahl, feuchte, richtung);
        const float flaeche = std::max(nachLeistung, nachEnergie);
        // The pipe length comes from TeileDurchRohrFaktor, applied to the sized area with the
        // outer diameter, the direct flag and the country.
        const float laenge = TeileDurchRohrFaktor(flaeche, aussenDurchmesserMM, direkt, land);
        if (!std::isfinite(flaeche) || !std::isfinite(laenge))
            ThrowFehler(3105, u"CWQBerechnung::DimensioniereFlachK");
        // The caller's outputs are written only after both values passed the check.
        flaecheM2 = flaeche;
        laengeM = laenge;
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQBerechnung::DimensioniereFlachK");
    }
}
