// SPDX-License-Identifier: GPL-3.0-or-later
// The design test of a ground heat source: whether probes or collectors can
// deliver what the heat pump extracts at the design point and over the
// year, against the source's momentary and yearly extraction limits.
#include "document/DokumentWQTest.h"

#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKaelte.h"
#include "document/WQTestAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"

#include <exception>
#include <initializer_list>
#include <vector>

namespace {

// The questions that offer to save unsaved pages before the test: the house
// page, the medium pages and the absorber pages of two partial sources.
constexpr unsigned int kFrageHausSpeichern = 7855;
// Asked before the test when the WQ1 or WQ3 page of a two-source project holds unsaved changes.
constexpr unsigned int kFrageQuellenSpeichern1 = 7856;
// Asked for the WQ2 and WQ4 pages, and only once the first group has been saved or had no changes.
constexpr unsigned int kFrageQuellenSpeichern2 = 7857;

} // namespace

// Works out the design point, then the extraction power and yearly energy scaled to this source's
// share. It tests the source against its limits and fills the momentary and yearly values with
// their limits, then makes a second pass with the evaluation's energy. Any std::exception makes it
// return false, with message 3113 unless silent. Fields filled before the failure keep their
// values.
bool CDokumentWQTest::calcAuslegungsTestwerte(CWQuelle2& quelle, const TAuslegungsEingaben& e, bool silent,
                                              TAuslegungsTestwerte& werte)
{
    try {
        const int modus = e.betrWeise;
        // Modes 0, 2 and 5 to 8 count as parallel, 3 and 4 as alternative, and 1 as neither. Mode
        // 6, for example, gives parallel true and alternativ false.
        const bool parallel = modus == 0 || modus == 2 || (modus >= 5 && modus <= 8);
        const bool alternativ = modus == 3 || modus == 4;
        float quellTempC = 0.0f;
        float vorlaufC = 0.0f;
        float dimLeistungKW = 0.0f;
        float wwAnteilKW = 0.0f;
        // Fills the source temperature, flow temperature, design power and hot-water share, which
        // every later step reads.
        CDokumentAuslegungswerte(m_doc).GetDimWerte(e.art, e.dimTempC, parallel, alternativ,
                                                    m_WPumpe.GetAnzahl(), quellTempC, vorlaufC, dimLeistungKW,
                                                    false, quelle, wwAnteilKW, 1);

        const float ruecklaufC = FloatWert(m_Haus.get(idAuslegungRuecklauf));
        const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
        const bool direkt = m_WPumpe.IstDirektVerdampferWP();
        // The share this source carries in the combined source; it scales both the power and the
        // energy below.
        const float anteil = CAuswertManager::GetQuellenAnteil(&m_KombiWQuelle, &quelle, &m_Haus, direkt);

        float leistungKW = 0.0f;
        float energieKWh = 0.0f;
        // First pass with false. The flow temperature is given twice, and the design power limits
        // what is extracted.
        CDokumentKaelte(m_doc).CirkaKaelteLeistungen(leistungKW, energieKWh, &m_WPumpe, vorlaufC, ruecklaufC,
                                                     vorlaufC, quellTempC, &quelle, dimLeistungKW, false,
                                                     ort);
        // With a share of 0.5, 10 kW and 20000 kWh become 5 kW and 10000 kWh.
        leistungKW *= anteil;
        energieKWh *= anteil;

        // The pass/fail result is stored as 1 or 0.
        werte.ausreichend = quelle.TesteWQuelle(e.art, leistungKW, energieKWh, direkt, ort, e.laengeM,
                                                e.flaecheM2, e.waermeleitzahl, e.bodenLage, e.richtung, -1)
                                ? 1
                                : 0;
        // The momentary value comes from the power, the length or area and the pipe diameter. Its
        // limit comes from the ground data, the place and the probe kind.
        werte.mse = quelle.GetMSE(e.art, leistungKW, e.laengeM, e.flaecheM2, ort, e.rohrAussenMM, direkt);
        werte.mseGrenze = quelle.GetMSEGrenze(e.art, e.waermeleitzahl, e.bodenLage, e.richtung, ort,
                                              e.rohrAussenMM, direkt, e.sondenart);
        // The yearly value comes from the energy over the same length or area.
        werte.eje = quelle.GetEJE(e.art, energieKWh, e.laengeM, e.flaecheM2);
        werte.ejeGrenze = quelle.GetEJEGrenze(e.art, e.waermeleitzahl, e.bodenLage, e.richtung);

        // Again with the yearly energy of the evaluation, which counts the
        // solar heat fed into the ground.
        CDokumentKaelte(m_doc).CirkaKaelteLeistungen(leistungKW, energieKWh, &m_WPumpe, vorlaufC, ruecklaufC,
                                                     vorlaufC, quellTempC, &quelle, dimLeistungKW, true, ort);
        // The share is applied again because the second call has overwritten both values.
        leistungKW *= anteil;
        energieKWh *= anteil;
        werte.ausreichendKorr =
            quelle.TesteWQuelle(e.art, leistungKW, energieKWh, direkt, ort, e.laengeM, e.flaecheM2,
                                e.waermeleitzahl, e.bodenLage, e.richtung, -1)
                ? 1
                : 0;
        // Only the test result and the yearly value are redone; mse and the limits stay those of
        // the first pass.
        werte.ejeKorr = quelle.GetEJE(e.art, energieKWh, e.laengeM, e.flaecheM2);
        return true;
    } catch (const std::exception&) {
        if (!silent)
            ZeigeFehler(3113, u"OrbentaDoc::calcAuslegungsTestwerte");
        return false;
    }
}

// Builds the inputs from the stored source record rather than from open pages. A nonzero silent
// suppresses every message, including those of the calculation.
bool CDokumentWQTest::getAuslegungsTestwerte(CWQuelle2& quelle, std::uint8_t silent,
                                             TAuslegungsTestwerte& werte)
{
    const bool still = silent != 0;
    TAuslegungsEingaben e;
    try {
        e.art = IntWert(quelle.get(idQuellMediumIdx));
        // Only probes and flat collectors can be tested. Air, water and kind 6 are refused with
        // false; any other kind is error 3162.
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
        default:
            ThrowFehler(3162, u"COrbentaDoc::getAuslegungsTestwerte");
        }
        const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
        e.kreise = UIntWert(quelle.get(idSoleKreise));
        const unsigned int laengeM = UIntWert(quelle.get(idWQuelleLaenge));
        if (e.art == kArtSonde) {
            // A probe field counts all its probes; the ground temperature is
            // that along one probe.
            e.laengeM = laengeM * e.kreise;
            e.flaecheM2 = 1;
            e.sondenTempC = CWQuelle2::GetSondenTemp(laengeM, ort);
        } else {
            e.laengeM = laengeM;
            // A collector uses its stored length and area as they are.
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
    // Called outside the try so that its own handler reports its failures, with the same silence.
    return calcAuslegungsTestwerte(quelle, e, still, werte);
}

// Returns 0 when the heat pump, house or source is missing. Otherwise it asks the heat pump for
// its output at the first source's design temperature and the hot-water set temperature, limited
// by the design power.
float CDokumentWQTest::GetWWHeizleistung()
{
    if (!m_doc.HatWPumpe() || !m_doc.HatHaus() || !m_doc.HatWQuelle())
        return 0.0f;
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    float quellTempC = 0.0f;
    float vorlaufC = 0.0f;
    float dimLeistungKW = 0.0f;
    CDokumentAuslegungswerte(m_doc).GetDimWerteWQ1(IntWert(quelle.get(idDimPunktTemp)), quellTempC, vorlaufC,
                                                   dimLeistungKW, false, 0);
    float leistungKW = 0.0f;
    m_WPumpe.Leistung(1, CDokumentAuslegungswerte(m_doc).GetDimQuellenTempWQ1(),
                      FloatWert(m_Haus.get(idWWSollTemp)), FloatWert(m_Haus.get(idHeizVorlauf)),
                      FloatWert(m_Haus.get(idHeizRuecklauf)), leistungKW, m_Haus.GetAbluftVolumenstrom(),
                      dimLeistungKW);
    return leistungKW;
}

// Tests the source from the values on the open data pages. seite1 supplies kind, circuits, soil
// data and length; seite2 supplies pipe diameter, mode and design temperature. Saving, master-data
// and page checks all come before anything is read, and every refusal ends the command without a
// result window.
void CDokumentWQTest::DoAuslegungTestWQ(EDatenSeite seite1, EDatenSeite seite2)
{
    try {
        // Any missing component or page ends the command with message 3135.
        if (!m_doc.HatHaus() || !m_doc.HatTarif() || !m_doc.HatWPumpe() || !m_doc.HatDatenSeite(seite1) ||
            !m_doc.HatDatenSeite(seite2)) {
            MsgBoxTextID(3135, kProgrammName, platform::msg::IconInformation);
            return;
        }
        IDokumentFenster& fenster = m_doc.GetFenster();
        // Pages the test wants saved first (it reads the house and the other
        // partial source as stored): the question offers to save them now,
        // from the page the user pressed the button on. True when none of them holds changes any more. After
        // "No" the first of them is shown when `zeigen` is set; a page that refuses its save (it said why) is
        // shown.
        const auto gespeichert = [&fenster](std::initializer_list<EDatenSeite> seiten, unsigned int frage,
                                            bool zeigen) {
            // Only pages that still hold changes are asked about; with none, the lambda returns
            // true without asking.
            std::vector<EDatenSeite> geaendert;
            for (const EDatenSeite s : seiten)
                if (fenster.IstSeiteGeaendert(s))
                    geaendert.push_back(s);
            if (geaendert.empty())
                return true;
            // Any answer but Yes leaves the pages unsaved and stops the test.
            if (MsgBoxTextID(frage, kProgrammName,
                             platform::msg::ButtonsYesNo | platform::msg::IconQuestion) !=
                platform::msg::AnswerYes) {
                if (zeigen)
                    fenster.ZeigeSheet(&geaendert.front());
                return false;
            }
            // Saving stops at the first page that refuses. Pages saved before it stay saved.
            for (const EDatenSeite s : geaendert)
                if (!fenster.SpeichereSeite(s)) {
                    fenster.ZeigeSheet(&s);
                    return false;
                }
            return true;
        };
        // The house page is only asked about when it exists.
        if (m_doc.HatDatenSeite(EDatenSeite::Haus) &&
            !gespeichert({EDatenSeite::Haus}, kFrageHausSpeichern, true))
            return;
        if (m_doc.GetUmgebung().PruefeStammdatenSheet(false))
            return;
        // With a second source, all four source pages must exist before their saves are offered.
        if (m_KombiWQuelle.HatZweiteWQuelle()) {
            for (EDatenSeite s : {EDatenSeite::WQ1, EDatenSeite::WQ2, EDatenSeite::WQ3, EDatenSeite::WQ4})
                if (!m_doc.HatDatenSeite(s))
                    ThrowFehler(0, u"");
            // Thanks to short-circuiting, the second question is only asked after the first group
            // is saved or had no changes.
            if (!gespeichert({EDatenSeite::WQ1, EDatenSeite::WQ3}, kFrageQuellenSpeichern1, false) ||
                !gespeichert({EDatenSeite::WQ2, EDatenSeite::WQ4}, kFrageQuellenSpeichern2, false))
                return;
        }
        if (!m_doc.GetFenster().SeiteKannBerechnen(seite1))
            return;

        // Reads the value as the page shows it, which may differ from the stored record.
        const auto seitenWert = [this](EDatenSeite seite, TOrbentaDatenID id) {
            return m_doc.GetFenster().GetSeitenWert(seite, id);
        };
        TAuslegungsEingaben e;
        e.art = IntWert(seitenWert(seite1, idQuellMediumIdx));
        // -2: the test concerns this source alone.
        if (!m_WPumpe.PasstZuQuellenMedium(e.art, -2)) {
            MsgBoxTextID(3126, kProgrammName, platform::msg::IconInformation);
            return;
        }
        e.kreise = UIntWert(seitenWert(seite1, idSoleKreise));
        e.waermeleitzahl = FloatWert(seitenWert(seite1, idWaermeleitzahl));
        e.bodenLage = IntWert(seitenWert(seite1, idAbsLageBodenIdx));
        e.richtung = IntWert(seitenWert(seite1, idAbsRichtungIdx));
        const unsigned int laengeM = UIntWert(seitenWert(seite1, idWQuelleLaenge));
        // Pipe diameter, mode and design temperature come from seite2, not from seite1.
        e.rohrAussenMM = FloatWert(seitenWert(seite2, idRohrAussen));
        e.betrWeise = IntWert(seitenWert(seite2, idBetrWeiseIdx));
        e.dimTempC = e.betrWeise != 1 ? IntWert(seitenWert(seite2, idDimPunktTemp))
                                      : Ganzzahl<int>(AlsZahl(m_Haus.GetNormAussenTemp()));
        const CKVXString ort = m_Haus.get(idKlimaort).GetStringVal();
        // The kind is checked only after every value is read. Refusals here always show their
        // message.
        switch (e.art) {
        case kArtLuft:
            MsgBoxTextID(3152, kProgrammName, platform::msg::IconInformation);
            return;
        case kArtWasser:
            MsgBoxTextID(3153, kProgrammName, platform::msg::IconInformation);
            return;
        case kArtErdreich6:
            MsgBoxCaptionID(CKVXString(u"Auslegungstest für EWTS-Sonden nicht möglich"), kProgrammName,
                            platform::msg::IconInformation);
            return;
        case kArtSonde:
            // Same probe rule as for stored values: total length over all circuits, with the
            // temperature taken along one probe.
            e.laengeM = laengeM * e.kreise;
            e.flaecheM2 = 1;
            e.sondenTempC = CWQuelle2::GetSondenTemp(laengeM, ort);
            break;
        case kArtFlachKollektor:
            e.laengeM = laengeM;
            e.flaecheM2 = UIntWert(seitenWert(seite1, idWQuelleFlaeche));
            break;
        default:
            ThrowFehler(3162, u"COrbentaDoc::DoAuslegungTestWQ");
        }
        // The results only warn.
        m_doc.CheckReynoldsZahl(true);
        // The second source's flow is only checked when the project has one.
        if (m_KombiWQuelle.HatZweiteWQuelle())
            m_doc.CheckReynoldsZahl(false);

        // The probe kind always comes from GetWQuelle(true), whichever page is tested.
        e.sondenart = IntWert(m_doc.GetWQuelle(true)->get(idSondenart));
        // seite1 WQ3 selects GetWQuelle(false); every other page selects GetWQuelle(true).
        CWQuelle2& quelle = *m_doc.GetWQuelle(seite1 != EDatenSeite::WQ3);
        // Filled in place by the calculation through its TAuslegungsTestwerte base.
        CWQTestAnzeige anzeige;
        // Not silent, so a failure shows message 3113 and no window opens.
        if (!calcAuslegungsTestwerte(quelle, e, false, anzeige))
            return;
        anzeige.art = e.art;
        // Set when the project has solar, exhaust-air or cooling parts.
        anzeige.mitZusatz = m_Haus.ProjMitSolar() || m_Haus.ProjMitAbluft() || m_Haus.ProjMitKuehl();
        m_doc.GetFenster().ZeigeFenster(anzeige);
    } catch (const std::exception&) {
        // Any std::exception from the checks or the page reads ends here with message 3113.
        ZeigeFehler(3113, u"OrbentaDoc::AuslegungTestWQuelle");
    }
}
