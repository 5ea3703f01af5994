// SPDX-License-Identifier: GPL-3.0-or-later
// The design test of a ground heat source: whether probes or collectors can
// deliver what the heat pump extracts at the design point and over the
// year, against the source's momentary and yearly extraction limits.
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"

#include <exception>

namespace {

// Reads the variant as a number and passes it through GesaettigtUInt, so the result is an unsigned
// int even when the stored number is not.
unsigned int UIntWert(const CKVXVariant& wert)
{
    return GesaettigtUInt(AlsZahl(wert));
}

// Reads the variant as a number and converts it with Ganzzahl<int>; the design test uses this for
// index fields such as kinds, modes and positions.
int IntWert(const CKVXVariant& wert)
{
    return Ganzzahl<int>(AlsZahl(wert));
}

// Narrows the variant's numeric value to float, the type in which all design temperatures, powers
// and soil values are held.
float FloatWert(const CKVXVariant& wert)
{
    return static_cast<float>(AlsZahl(wert));
}

} // namespace

// Runs the design test twice: once with the design-point extraction and once with the yearly
// energy of the evaluation. Both runs are scaled by this source's share. Any std::exception ends
// the test with false, and werte may then hold only the fields written before the failure.
bool COrbentaDoc::calcAuslegungsTestwerte(CWQuelle2& quelle, const TAuslegungsEingaben& e, bool silent,
                                          TAuslegungsTestwerte& werte)
{
    // Declared before the try, so the project context stays set while the catch block shows its
    // message.
    CSetzeProjektKontext aktiv(this);
    try {
        const int modus = e.betrWeise;
        // Only modes 0, 2 and 5 to 8 count as parallel, and only 3 and 4 as alternative; mode 1
        // and any other value leave both flags false.
        const bool parallel = modus == 0 || modus == 2 || (modus >= 5 && modus <= 8);
        const bool alternativ = modus == 3 || modus == 4;
        float quellTempC = 0.0f;
        float vorlaufC = 0.0f;
        float dimLeistungKW = 0.0f;
        float wwAnteilKW = 0.0f;
        // Fills the source temperature, flow temperature and design power used below, from the
        // kind, the design temperature, the mode flags and the number of heat pumps.
        GetDimWerte(e.art, e.dimTempC, parallel, alternativ, m_WPumpe.GetAnzahl(), quellTempC, vorlaufC,
                    dimLeistungKW, false, quelle, wwAnteilKW, 1);

        const float ruecklaufC = FloatWert(m_Haus.get(idAuslegungRuecklauf));
        const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
        const bool direkt = m_WPumpe.IstDirektVerdampferWP();
        // The share is this source's part of the combined source; with a share of 0.5, a 10 kW
        // extraction is tested as 5 kW.
        const float anteil = CAuswertManager::GetQuellenAnteil(&m_KombiWQuelle, &quelle, &m_Haus, direkt);

        float leistungKW = 0.0f;
        float energieKWh = 0.0f;
        // The first pass, with the flag false, gives the extraction power and yearly energy at the
        // design point.
        CirkaKaelteLeistungen(leistungKW, energieKWh, &m_WPumpe, vorlaufC, ruecklaufC, vorlaufC, quellTempC,
                              &quelle, dimLeistungKW, false, ort);
        leistungKW *= anteil;
        energieKWh *= anteil;

        // The boolean test result is stored as 1 or 0.
        werte.ausreichend = quelle.TesteWQuelle(e.art, leistungKW, energieKWh, direkt, ort, e.laengeM,
                                                e.flaecheM2, e.waermeleitzahl, e.bodenLage, e.richtung, -1)
                                ? 1
                                : 0;
        // mse and its limit come from the power, eje and its limit from the energy; all four are
        // filled from the first pass only.
        werte.mse = quelle.GetMSE(e.art, leistungKW, e.laengeM, e.flaecheM2, ort, e.rohrAussenMM, direkt);
        werte.mseGrenze = quelle.GetMSEGrenze(e.art, e.waermeleitzahl, e.bodenLage, e.richtung, ort,
                                              e.rohrAussenMM, direkt, e.sondenart);
        werte.eje = quelle.GetEJE(e.art, energieKWh, e.laengeM, e.flaecheM2);
        werte.ejeGrenze = quelle.GetEJEGrenze(e.art, e.waermeleitzahl, e.bodenLage, e.richtung);

        // Again with the yearly energy of the evaluation, which counts the
        // solar heat fed into the ground.
        CirkaKaelteLeistungen(leistungKW, energieKWh, &m_WPumpe, vorlaufC, ruecklaufC, vorlaufC, quellTempC,
                              &quelle, dimLeistungKW, true, ort);
        // The second pass overwrote both values, so the share has to be applied again, or the
        // corrected test would see the whole combined source.
        leistungKW *= anteil;
        energieKWh *= anteil;
        werte.ausreichendKorr =
            quelle.TesteWQuelle(e.art, leistungKW, energieKWh, direkt, ort, e.laengeM, e.flaecheM2,
                                e.waermeleitzahl, e.bodenLage, e.richtung, -1)
                ? 1
                : 0;
        werte.ejeKorr = quelle.GetEJE(e.art, energieKWh, e.laengeM, e.flaecheM2);
        return true;
    } catch (const std::exception&) {
        // silent only suppresses the message; the result is false either way.
        if (!silent)
            ZeigeFehler(3113, u"OrbentaDoc::calcAuslegungsTestwerte");
        return false;
    }
}

// Reads the design inputs from the source's fields and hands them to calcAuslegungsTestwerte. Air,
// water and kArtErdreich6 sources are refused with an information box unless silent. An unknown
// kind, like any read failure, ends as false with message 3113.
bool COrbentaDoc::getAuslegungsTestwerte(CWQuelle2& quelle, std::uint8_t silent, TAuslegungsTestwerte& werte)
{
    CSetzeProjektKontext aktiv(this);
    // Any nonzero byte counts as silent.
    const bool still = silent != 0;
    TAuslegungsEingaben e;
    try {
        e.art = IntWert(quelle.get(idQuellMediumIdx));
        switch (e.art) {
        case kArtLuft:
            if (!still)
                MsgBoxTextID(3152, kProgrammName, platform::msg::IconInformation);
            return false;
        case kArtWasser:
            if (!still)
                MsgBoxTextID(3153, kProgrammName, platform::msg::IconInformation);
            return false;
        case kArtErdreich6:
            if (!still)
                MsgBoxCaptionID(CKVXString(u"Auslegungstest für EWTS-Sonden nicht möglich"), kProgrammName,
                                platform::msg::IconInformation);
            return false;
        case kArtSonde:
        case kArtFlachKollektor:
            break;
        // The thrown error is caught below, so an unknown kind returns false rather than leaving
        // this method.
        default:
            ThrowFehler(3162, u"COrbentaDoc::getAuslegungsTestwerte");
        }
        const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
        e.kreise = UIntWert(quelle.get(idSoleKreise));
        const unsigned int laengeM = UIntWert(quelle.get(idWQuelleLaenge));
        // For 3 circuits of 100 m, e.laengeM is 300 and the ground temperature is that of a single
        // 100 m probe; the area is fixed at 1.
        if (e.art == kArtSonde) {
            // A probe field counts all its probes; the ground temperature is
            // that along one probe.
            e.laengeM = laengeM * e.kreise;
            e.flaecheM2 = 1;
            e.sondenTempC = CWQuelle2::GetSondenTemp(laengeM, ort);
        } else {
            e.laengeM = laengeM;
            e.flaecheM2 = UIntWert(quelle.get(idWQuelleFlaeche));
            e.sondenTempC = 0.0f;
        }
        e.bodenLage = IntWert(quelle.get(idAbsLageBodenIdx));
        e.richtung = IntWert(quelle.get(idAbsRichtungIdx));
        e.waermeleitzahl = FloatWert(quelle.get(idWaermeleitzahl));
        e.betrWeise = IntWert(quelle.get(idBetrWeiseIdx));
        // Parallel and alternative modes are designed at their own point;
        // monovalent ones at the norm outdoor temperature in whole degrees.
        e.dimTempC = e.betrWeise != 1 ? IntWert(quelle.get(idDimPunktTemp))
                                      : Ganzzahl<int>(AlsZahl(m_Haus.GetNormAussenTemp()));
        e.rohrAussenMM = FloatWert(quelle.get(idRohrAussen));
        e.sondenart = IntWert(quelle.get(idSondenart));
    } catch (const std::exception&) {
        if (!still)
            ZeigeFehler(3113, u"OrbentaDoc::getAuslegungsTestwerte");
        return false;
    }
    // Called outside the try, because calcAuslegungsTestwerte catches its own failures and shows
    // its own message.
    return calcAuslegungsTestwerte(quelle, e, still, werte);
}

// Returns 0 unless a heat pump, a house and a source all exist. Otherwise it returns the power the
// heat pump gives at the hot-water set temperature with the house's heating flow and return.
float COrbentaDoc::GetWWHeizleistung()
{
    // Checked before GetWQuelle(true) is dereferenced below.
    if (!HatWPumpe() || !HatHaus() || !HatWQuelle())
        return 0.0f;
    CSetzeProjektKontext aktiv(this);
    CWQuelle2& quelle = *GetWQuelle(true);
    float quellTempC = 0.0f;
    float vorlaufC = 0.0f;
    float dimLeistungKW = 0.0f;
    // Only dimLeistungKW is taken from this call; the source temperature comes from
    // GetDimQuellenTempWQ1 instead.
    GetDimWerteWQ1(IntWert(quelle.get(idDimPunktTemp)), quellTempC, vorlaufC, dimLeistungKW, false, 0);
    float leistungKW = 0.0f;
    m_WPumpe.Leistung(1, GetDimQuellenTempWQ1(), FloatWert(m_Haus.get(idWWSollTemp)),
                      FloatWert(m_Haus.get(idHeizVorlauf)), FloatWert(m_Haus.get(idHeizRuecklauf)),
                      leistungKW, m_Haus.GetAbluftVolumenstrom(), dimLeistungKW);
    return leistungKW;
}
