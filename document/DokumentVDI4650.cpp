// SPDX-License-Identifier: GPL-3.0-or-later
// The seasonal performance factor after VDI 4650 from the open project's
// values, and the system expenditure factor with its run under reference
// conditions.
#include "document/DokumentVDI4650.h"

#include "document/OrbentaDoc.h"
#include "shared/values/GlobMeldung.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Numerik.h"
#include "document/Aufwandszahl.h"
#include "document/AufwandszahlAnzeige.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentPv.h"
#include "document/JahresArbeitszahl.h"
#include "document/VDI4650Anzeige.h"
#include "document/VDI4650Werte.h"
#include "engine/VDI4650.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"

#include <array>
#include <cmath>
#include <exception>

namespace {

// The reference conditions of the expenditure factor.
constexpr unsigned int kReferenzWWSollC = 50;
constexpr unsigned int kReferenzHeizgrenzeC = 10;
constexpr unsigned int kReferenzRaumC = 19;
constexpr const char16_t* kReferenzOrt = u"Potsdam 14xxx (D)";
// m² of useful area per unit of the house's internal gains value, and the
// reference hot-water demand per m² (kWh per year).
constexpr float kNutzflaecheJeGewinn = 22.0f;
constexpr float kWWBedarfJeM2KWh = 12.5f;
// Days of the year over which yearly energies become the daily override.
constexpr float kTageJahr = 360.0f;

// Yearly value v of the record (its positions count from 1, the values from 0).
float R(const CAuswertDaten& daten, int v)
{
    return daten.Wert(v + 1);
}

// The heating share of the year's heat (0 to 1): heat-pump and second
// generator's heat for heating over the same plus both for hot water. A year
// without any heat has no share: "data wrong" with the caller's context.
float HeizAnteil(const CAuswertDaten& daten, const char16_t* kontext)
{
    const float heizung = R(daten, 6) + R(daten, 8);
    const float gesamt = heizung + R(daten, 7) + R(daten, 9);
    if (!(gesamt > 0.0f))
        ThrowFehler(3105, kontext);
    return heizung / gesamt;
}

// The texts of the input check, each followed by a line break.
CKVXString Verbunden(const CKVXStringArray& texte)
{
    std::u16string s;
    for (const std::u16string& t : texte.items())
        s += t + u"\n";
    return CKVXString(s);
}

// The design outdoor temperature as the VDI 4650 calculation takes it: whole
// degrees, truncated toward zero (-12.6 °C is -12 °C). It is converted here
// once, and the input checks, the dialog and the calculation all see this
// degree, so that a value the checks pass is one the tables hold.
int NatGanzeGrad(float natC)
{
    return static_cast<int>(natC);
}

// The refusal of a design outdoor temperature that the air heat pumps' table
// does not hold, naming the table's range and the temperature.
[[noreturn]] void NatAusserhalbTabelle4(float natC)
{
    CKVXString text;
    text.Format(7465u, VDI4650::kTabelle4NatMin, VDI4650::kTabelle4NatMax, static_cast<double>(natC));
    ThrowFehlerText(text, nullptr);
}

} // namespace

// -------------------------------------------------------------- VDI 4650

bool CDokumentVDI4650::IstPolnischeNat(int natC)
{
    return VDI4650Dialog::IstPolnischeNormAussenTemp(natC, m_Haus.get(idKlimaort).GetStringVal());
}

void CDokumentVDI4650::FuelleVDI4650Projektwerte(CVDI4650Anzeige& a)
{
    a.wwPruefTempC = FloatWert(m_Projekt.get(idWTM));
    a.foerderBund = UIntWert(m_Projekt.get(idBund));
    a.foerderRegion = UIntWert(m_Projekt.get(idRegion));
    std::u16string kunde;
    for (const TOrbentaDatenID id : {idAdrName, idAdrStrasse, idAdrOrt}) {
        if (!kunde.empty())
            kunde += u"\r\n";
        kunde += m_Haus.get(id).GetStringVal().m_str;
    }
    a.kunde = CKVXString(kunde);
    a.normWaermeBedarfKW = FloatWert(m_Haus.get(idNormwaermeBedarf));
    float wwBedarfKWh[12] = {};
    m_doc.MonatlicherWWbedarf(wwBedarfKWh);
    a.wwJanuarKWh = wwBedarfKWh[0];
    a.sperrStunden = CDokumentAuslegungswerte(m_doc).GetSperrstunden();
}

bool CDokumentVDI4650::SpeichereVDI4650Werte(float pumpenfaktor, float wwPruefTempC, unsigned int foerderBund,
                                             unsigned int foerderRegion)
{
    if (!m_doc.IstProjektAenderbar(false))
        return false;
    try {
        return m_doc.SetProjektDaten4(idVPF, pumpenfaktor, true) &&
               m_doc.SetProjektDaten4(idWTM, wwPruefTempC, true) &&
               m_doc.SetProjektDaten2(idBund, foerderBund, true) &&
               m_doc.SetProjektDaten2(idRegion, foerderRegion, true);
    } catch (const platform::UserException&) {
        // The data file could not be written, which its message has said;
        // the dialog that hands its values on closing ends as after any
        // value that was not stored.
        return false;
    }
}

void CDokumentVDI4650::ZeigeVDI4650(int art)
{
    constexpr const char16_t* kKontext = u"COrbentaDoc::ZeigeVDI4650";
    try {
        // An incomplete project is refused by the central check below.
        if (m_doc.HatWPumpe() && m_doc.HatWQuelle() && m_doc.HatHaus()) {
            if (!CDokumentAuslegungswerte(m_doc).IstVDI4650Anwendbar()) {
                MsgBoxTextID(5682, kProgrammName, platform::msg::IconInformation);
                return;
            }
        }
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        if (!m_doc.BerechneJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f))
            return;

        CWQuelle2& quelle = *m_doc.GetWQuelle(true);
        const int medienTyp = IntWert(m_WPumpe.get(idMedienTyp));
        const bool zwt = medienTyp == kVDI4650Wasser && AlsZahl(quelle.get(idZwkWt)) != 0.0;
        // On an intermediate heat exchanger a water heat pump is rated as a brine one.
        const int typ = zwt ? kVDI4650Sole : medienTyp;
        const int betrieb = IntWert(quelle.get(idBetrWeiseIdx));
        const float bivalenzC = FloatWert(quelle.get(idDimPunktTemp));
        const float hausVorlaufC = FloatWert(m_Haus.get(idHeizVorlauf));

        float vorlaufC = hausVorlaufC;
        if (betrieb != 0 && betrieb != 1 && betrieb != 2) {
            float q = 0.0f, leistung = 0.0f, wwAnteil = 0.0f;
            CDokumentAuslegungswerte(m_doc).GetDimWerte(
                IntWert(quelle.get(idQuellMediumIdx)), IntWert(quelle.get(idDimPunktTemp)),
                quelle.IstMonoBiParallel(), quelle.IstMonoBiAlternativ(), m_WPumpe.GetAnzahl(), q, vorlaufC,
                leistung, true, quelle, wwAnteil, 0);
        }
        const CVDI4650Cops cops = VDI4650Dialog::CopsNachTyp(m_WPumpe, typ);
        const float dTPruef = FloatWert(m_WPumpe.get(idTempDiffVerfluess));
        const float dTBetrieb = hausVorlaufC - FloatWert(m_Haus.get(idHeizRuecklauf));
        float quellTempC = 0.0f;
        if (IntWert(quelle.get(idQuellMediumIdx)) != 4) {
            const bool sole = m_WPumpe.IstSoleWasserWP();
            quellTempC = sole ? CDokumentAuslegungswerte(m_doc).GetMittlereQuellenTemp(true, 0, 11)
                              : CDokumentAuslegungswerte(m_doc).GetMittlereQuellenTemp(false, 9, 3);
        }
        if (zwt)
            quellTempC += FloatWert(m_WPumpe.get(idZKWTverlust));
        const unsigned int heizgrenzeC = UIntWert(m_Haus.get(idHeizGrenzTemp));
        const float natC = FloatWert(m_Haus.GetNormAussenTemp());
        const int natGanzC = NatGanzeGrad(natC);
        const bool natPolnisch = IstPolnischeNat(natGanzC);
        const float heizAnteil = HeizAnteil(daten, kKontext);

        VDI4650::SetBerechnungsModus(false, false);
        VDI4650::SetMitZwischenWT(zwt);

        if (!VDI4650::IstNormAussenTempGueltig(static_cast<float>(natGanzC)))
            ThrowFehler(6495, nullptr);
        if (!VDI4650::IstHeizleistungGueltig(cops.nennLeistungKW))
            ThrowFehler(5679, nullptr);
        if (!VDI4650::IstDeltaTPruefungGueltig(dTPruef))
            ThrowFehler(5673, nullptr);
        if (!VDI4650::IstDeltaTBetriebGueltig(dTBetrieb))
            ThrowFehler(5674, nullptr);
        if (!VDI4650::IstVorlaufTempGueltig(vorlaufC, 0.0f))
            ThrowFehler(5675, nullptr);
        if (medienTyp == kVDI4650Luft) {
            if (!VDI4650::IstHeizgrenzeGueltig(static_cast<int>(heizgrenzeC)))
                ThrowFehler(5676, nullptr);
            // The air heat pumps' table holds fewer design temperatures than
            // the general range allows; the dialog could compute nothing. A
            // Polish design temperature is read at its German row.
            const int tabelleC =
                natPolnisch ? VDI4650Dialog::Tabelle4NormAussenTemp(natGanzC, true) : natGanzC;
            if (tabelleC < VDI4650::kTabelle4NatMin || tabelleC > VDI4650::kTabelle4NatMax)
                NatAusserhalbTabelle4(natC);
        }
        const auto begrenzen = [&quellTempC](unsigned int textId, float grenzeC) {
            MsgBoxTextID(textId, kProgrammName, platform::msg::IconInformation);
            quellTempC = grenzeC;
        };
        if (medienTyp == kVDI4650Sole) {
            if (!VDI4650::SoleTempUeberMin(quellTempC, false))
                ThrowFehler(5677, nullptr);
            if (!VDI4650::SoleTempUnterMax(quellTempC, false))
                begrenzen(5680, 5.0f);
        } else if (medienTyp == kVDI4650Wasser) {
            const float pruefC = zwt ? quellTempC - 3.0f : quellTempC;
            if (pruefC < 5.0f)
                ThrowFehler(5678, nullptr);
            if (pruefC > 12.0f)
                begrenzen(5681, 12.0f);
        } else if (medienTyp == kVDI4650Direktverdampfung) {
            if (quellTempC < -3.0f)
                ThrowFehler(5726, nullptr);
            if (quellTempC > 5.0f)
                begrenzen(5727, 5.0f);
        }
        if (betrieb != 1 && !VDI4650::IstBivalenzpunktGueltig(bivalenzC))
            ThrowFehler(5782, nullptr);

        // The output at the rating source temperature (for air the design
        // outdoor temperature) and the house's flow temperature.
        const float ratingQuelleC = medienTyp == kVDI4650Luft ? natC : static_cast<float>(m_WPumpe.getAPQ());
        float leistungOhneKorrKW = 0.0f;
        m_WPumpe.LeistungOhneKorrOhneHaus(1, ratingQuelleC, hausVorlaufC, leistungOhneKorrKW);

        CVDI4650Anzeige a;
        a.cop1 = cops.cop1;
        a.cop2 = cops.cop2;
        a.cop3 = cops.cop3;
        a.dTPruefK = dTPruef;
        a.dTBetriebK = dTBetrieb;
        a.quellTempC = quellTempC;
        a.vorlaufC = vorlaufC;
        a.heizgrenzeC = heizgrenzeC;
        a.typ = typ;
        a.zwischenWT = zwt;
        a.betrWeise = betrieb;
        a.wwMitWP = IntWert(m_Haus.get(idWWmitWP));
        a.natC = natGanzC;
        a.natPolnisch = natPolnisch;
        a.heizleistungKW = cops.nennLeistungKW;
        a.bivalenzC = bivalenzC;
        a.wpName = m_WPumpe.GetName();
        a.anzahl = m_WPumpe.GetAnzahl();
        // The dialog shows the share cut to whole percent (87.9 % gives 87).
        a.heizAnteilProzent = static_cast<int>(heizAnteil * 100.0f);
        a.solePumpeW = UIntWert(m_Projekt.get(idLeistungSP2));
        a.leistungOhneKorrKW = leistungOhneKorrKW;
        a.art = art;
        FuelleVDI4650Projektwerte(a);
        m_doc.GetFenster().ZeigeFenster(a);
    } catch (const platform::UserException&) {
        // The failing step has shown its message.
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
    }
}

float CDokumentVDI4650::BerechneJAZnachVDI4650(float& jazHeizung, float& jazWarmwasser, std::uint8_t&,
                                               std::uint8_t&, std::uint8_t&)
{
    constexpr const char16_t* kKontext = u"COrbentaDoc::BerechneJAZnachVDI4650";
    jazHeizung = 1.0f;
    jazWarmwasser = 1.0f;
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float strom[12] = {};
    if (!m_doc.BerechneJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f))
        return 1.0f;

    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    const float heizAnteil = HeizAnteil(daten, kKontext);
    const int typ = IntWert(m_WPumpe.get(idMedienTyp));
    const bool zwt = typ == kVDI4650Wasser && AlsZahl(quelle.get(idZwkWt)) != 0.0;
    const int quellenArt = IntWert(quelle.get(idQuellMediumIdx));
    float quellTempC = 0.0f;
    if (quellenArt != 4) {
        quellTempC = m_WPumpe.IstSoleWasserWP()
                         ? CDokumentAuslegungswerte(m_doc).GetMittlereQuellenTemp(true, 0, 11)
                         : CDokumentAuslegungswerte(m_doc).GetMittlereQuellenTemp(false, 9, 3);
    }
    if (zwt)
        quellTempC += FloatWert(m_WPumpe.get(idZKWTverlust));
    const float hausVorlaufC = FloatWert(m_Haus.get(idHeizVorlauf));
    const float dTPruef = FloatWert(m_WPumpe.get(idTempDiffVerfluess));
    const float dTBetrieb = hausVorlaufC - FloatWert(m_Haus.get(idHeizRuecklauf));
    float vorlaufC = hausVorlaufC;
    const int heizgrenzeC = static_cast<int>(UIntWert(m_Haus.get(idHeizGrenzTemp)));
    const int natGanzC = NatGanzeGrad(FloatWert(m_Haus.GetNormAussenTemp()));
    // An air heat pump reads its table at the row the dialog reads it at: a
    // Polish design temperature at its German row.
    const int natC = typ == kVDI4650Luft && IstPolnischeNat(natGanzC)
                         ? VDI4650Dialog::Tabelle4NormAussenTemp(natGanzC, true)
                         : natGanzC;
    const int wwMitWP = IntWert(m_Haus.get(idWWmitWP));
    const float wtmC = FloatWert(m_Projekt.get(idWTM));
    const int betrieb = IntWert(quelle.get(idBetrWeiseIdx));
    const float bivalenzC = FloatWert(quelle.get(idDimPunktTemp));

    // The same rule for the reference twin as the dialog's, and the COPs at
    // the two decimals the dialog takes and shows: one heat pump has one
    // factor.
    CVDI4650Cops cops = VDI4650Dialog::CopsNachTyp(m_WPumpe, typ);
    for (float* cop : {&cops.cop1, &cops.cop2, &cops.cop3})
        *cop = RundeAufStellen(*cop, 2);

    float auslegungKW = cops.nennLeistungKW;
    if (betrieb != 1) {
        float q = 0.0f, wwAnteil = 0.0f;
        CDokumentAuslegungswerte(m_doc).GetDimWerte(quellenArt, IntWert(quelle.get(idDimPunktTemp)),
                                                    quelle.IstMonoBiParallel(), quelle.IstMonoBiAlternativ(),
                                                    m_WPumpe.GetAnzahl(), q, vorlaufC, auslegungKW, false,
                                                    quelle, wwAnteil, 0);
        if (betrieb == 0 || betrieb == 2)
            vorlaufC = hausVorlaufC;
    }
    const float fP = VDI4650::getKfPumpe(typ, zwt, cops.nennLeistungKW);
    const float maxVorlaufC = m_WPumpe.getMVT(quellTempC);

    VDI4650::SetBerechnungsModus(false, false);
    // The calculation takes its switches as given here, not as another
    // caller (the dialog) last left the module's: the result must not depend
    // on which command ran before.
    const VDI4650Modus modus{false, false, zwt};
    CKVXStringArray texte;
    const int pruefung =
        VDI4650::PruefeEingaben(typ, auslegungKW, dTPruef, dTBetrieb, vorlaufC, static_cast<float>(natC),
                                maxVorlaufC, heizgrenzeC, quellTempC, zwt, betrieb, bivalenzC, texte);
    if (pruefung < 1) {
        const CKVXString text = Verbunden(texte);
        if (pruefung < 0)
            ThrowFehlerText(text, nullptr);
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
    }
    if (!VDI4650::IstHeizleistungGueltig(auslegungKW))
        ThrowFehler(5679, nullptr);
    if (!VDI4650::IstDeltaTPruefungGueltig(dTPruef))
        ThrowFehler(5673, nullptr);
    const float maxGanzC = std::trunc(maxVorlaufC);
    if (!VDI4650::IstVorlaufTempGueltig(vorlaufC, maxGanzC, modus)) {
        CKVXString text;
        text.Format(5675u, static_cast<int>(maxGanzC));
        ThrowFehlerText(text, nullptr);
    }

    // Rounded to whole percent here (87.9 % gives 88).
    const auto anteilProzent = static_cast<unsigned int>(heizAnteil * 100.0f + 0.5f);
    // No separate hot-water heat pump is counted (0, given as a factor): with
    // hot water kind 4 the total is that of the heating alone.
    VDI4650Eingaben e;
    e.dTPruef = dTPruef;
    e.dTBetrieb = dTBetrieb;
    e.typ = typ;
    e.zwt = zwt;
    e.tq = quellTempC;
    e.tv = vorlaufC;
    e.cop1 = cops.cop1;
    e.cop2 = cops.cop2;
    e.cop3 = cops.cop3;
    e.wwwp = 0.0f;
    e.wwIstJAZ = true;
    e.fP = fP;
    e.heizAnteil = anteilProzent;
    e.heizgrenze = heizgrenzeC;
    e.nat = natC;
    e.ww = wwMitWP;
    e.twwp = wtmC;
    e.biv = bivalenzC;
    e.betrieb = betrieb;
    VDI4650Ergebnis jaz;
    VDI4650::BerechneJAZ(e, jaz, modus);
    jazHeizung = jaz.heizung;
    jazWarmwasser = jaz.warmwasser;
    return jaz.gesamt;
}

// ------------------------------------------------- system expenditure factor

bool CDokumentVDI4650::PruefeWWVerluste(unsigned int& textId)
{
    textId = 0;
    if (m_Haus.GetMonatlicheWWVerluste() >= 0.1f)
        return true;
    const int ww = IntWert(m_Haus.get(idWWmitWP));
    if (ww == 1 || ww == 3) {
        textId = 5641;
        return false;
    }
    if (ww == 2)
        textId = 5642;
    return true;
}

namespace {

// The house's four reference values, set in the record in memory only for as
// long as the object lives: nothing is written to the user database, so no
// later flush can store them, and the record has its own values back however
// the run ends.
class CReferenzBedingungen
{
public:
    CReferenzBedingungen(CHaus2& haus, const CKVXString& klimaort) : m_haus(haus)
    {
        for (std::size_t i = 0; i < kIds.size(); ++i)
            m_alt[i] = haus.get(kIds[i]);
        haus.get(idKlimaort) = klimaort;
        haus.get(idWWSollTemp) = kReferenzWWSollC;
        haus.get(idHeizGrenzTemp) = kReferenzHeizgrenzeC;
        haus.get(idMittlRaumTemp) = kReferenzRaumC;
    }
    ~CReferenzBedingungen()
    {
        for (std::size_t i = 0; i < kIds.size(); ++i)
            m_haus.get(kIds[i]) = m_alt[i];
    }
    CReferenzBedingungen(const CReferenzBedingungen&) = delete;
    CReferenzBedingungen& operator=(const CReferenzBedingungen&) = delete;

private:
    static constexpr std::array<TOrbentaDatenID, 4> kIds = {idKlimaort, idWWSollTemp, idHeizGrenzTemp,
                                                            idMittlRaumTemp};
    CHaus2& m_haus;
    std::array<CKVXVariant, 4> m_alt;
};

CKVXString ReferenzKlimaort()
{
    CKVXString ort;
    ort.LoadStringW(3623, kReferenzOrt);
    CKVXString marke;
    marke.LoadStringW(3621);
    return CKVXString(ort.m_str + u" " + marke.m_str);
}

bool IstMonoOderMonovalent(int betrieb)
{
    return betrieb == 0 || betrieb == 1 || betrieb == 3 || betrieb == 5 || betrieb == 7;
}

} // namespace

bool CDokumentVDI4650::GetAufwandszahlDaten(TAufwandszahlDaten& d, int medienTyp)
{
    if (m_KombiWQuelle.IstBiValent())
        return false;
    d = TAufwandszahlDaten{};
    d.medienTyp = medienTyp;

    COrbentaErgebnisse ergebnisse;
    CAuswertDaten e;
    float strom[12] = {};
    m_doc.GetJahresErgebnisse(ergebnisse, e, strom, 0, 0.0f);

    const bool solar = m_Haus.ProjMitSolar();
    const bool s1 = solar && m_Haus.HatSolarWohin(CHaus2::kSolarWarmwasser);
    const bool s2 = solar && m_Haus.HatSolarWohin(CHaus2::kSolarHeizung);
    const bool s3 = solar && m_Haus.HatSolarWohin(CHaus2::kSolarErdreich);
    const int betrieb = IntWert(m_doc.GetWQuelle(true)->get(idBetrWeiseIdx));
    const unsigned int solarPumpeW = UIntWert(m_Projekt.get(idSolarPumpe));
    d.wwMitWP = IntWert(m_Haus.get(idWWmitWP));

    // The results' factors with all auxiliary energies and the circulation
    // pumps: of heating only, then of hot water only.
    CKVXString erklaerung;
    d.jaz1 = BerechneJAZ(e, true, true, betrieb, s2, s1, s3, false, d.wwMitWP, solarPumpeW, erklaerung, 0,
                         true, false, false);
    d.jaz2 = BerechneJAZ(e, true, true, betrieb, s2, s1, s3, false, d.wwMitWP, solarPumpeW, erklaerung, 0,
                         false, true, false);
    // The report's factor: the whole year without the circulation pumps; the
    // additional power's energy is extra heat only with extra electricity,
    // which this factor does not ask for.
    d.jazBericht = BerechneJAZ(e, true, false, betrieb, s2, s1, s3, false, d.wwMitWP, 0, erklaerung,
                               Ganzzahl<unsigned int>(CDokumentAuslegungswerte(m_doc).GetRleistEnergie()),
                               true, true, false);

    try {
        float heizung = 1.0f, warmwasser = 1.0f;
        std::uint8_t w1 = 0, w2 = 0, w3 = 0;
        d.jazVDI4650 = BerechneJAZnachVDI4650(heizung, warmwasser, w1, w2, w3);
    } catch (const platform::UserException&) {
        d.jazVDI4650 = -1.0f;
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
        d.jazVDI4650 = -1.0f;
    }

    d.nutzflaecheM2 = FloatWert(m_Haus.get(idGewinnIntern)) / kNutzflaecheJeGewinn;
    d.referenzWWBedarfKWh = kWWBedarfJeM2KWh * d.nutzflaecheM2;
    d.wwVerlusteKWh = 12.0f * m_Haus.GetMonatlicheWWVerluste();
    if (d.wwMitWP != 2 && d.wwVerlusteKWh < 0.1f)
        d.wwVerlusteKWh = 0.1f * d.referenzWWBedarfKWh;
    d.wert16 = 0.0f;
    d.heizPumpeKWh = R(e, 11);
    d.stromHeizungKWh = R(e, 4) + R(e, 11) + R(e, 16) + R(e, 10) + R(e, 12) + R(e, 14) + R(e, 15);
    if (IstMonoOderMonovalent(betrieb))
        d.stromHeizungKWh += R(e, 8);
    d.stromWarmwasserKWh = R(e, 5);
    if (IstMonoOderMonovalent(betrieb) || d.wwMitWP == 2)
        d.stromWarmwasserKWh += R(e, 9);

    CAuswertDaten r;
    try {
        m_doc.ResetAuswertung();
        CReferenzBedingungen referenz(m_Haus, ReferenzKlimaort());
        const float wwTagKWh =
            d.wwMitWP != 0 ? d.referenzWWBedarfKWh / kTageJahr + d.wwVerlusteKWh / kTageJahr : 0.0f;
        m_doc.GetJahresErgebnisse(ergebnisse, r, strom, 0, wwTagKWh);
    } catch (const std::exception&) {
        m_doc.ResetAuswertung();
        return false;
    }
    m_doc.ResetAuswertung();
    d.referenzHeizwaermeKWh = R(r, 6) + R(r, 8);
    d.referenzSolarKWh = R(r, 19) + R(r, 20);
    return true;
}

CAufwandszahlAnzeige CDokumentVDI4650::GetAufwandszahlAnzeige(const TAufwandszahlDaten& d)
{
    CAufwandszahlAnzeige a;
    a.referenzHeizwaermeKWh = d.referenzHeizwaermeKWh;
    a.jaz1 = d.jaz1;
    a.referenzWWBedarfKWh = d.referenzWWBedarfKWh;
    a.jaz2 = d.jaz2;
    a.referenzSolarKWh = d.referenzSolarKWh;
    a.medienTyp = d.medienTyp;
    a.nutzflaecheM2 = d.nutzflaecheM2;
    a.wwMitWP = d.wwMitWP;
    a.wwVerlusteKWh = d.wwVerlusteKWh;
    a.wert16 = d.wert16;
    a.heizPumpeKWh = d.heizPumpeKWh;
    a.solarProjekt = m_doc.IstSolarProjekt();
    a.projektName = m_doc.GetProjektName();
    a.auslegungVorlaufC = FloatWert(m_Haus.get(idAuslegungVorlauf));
    a.auslegungRuecklaufC = FloatWert(m_Haus.get(idAuslegungRuecklauf));
    a.jazBericht = d.jazBericht;
    a.jazVDI4650 = d.jazVDI4650;
    a.stromHeizungKWh = d.stromHeizungKWh;
    a.stromWarmwasserKWh = d.stromWarmwasserKWh;
    a.pvProjekt = m_doc.IstPvProjekt();
    return a;
}

bool CDokumentVDI4650::GetAufwandszahlErgebnis(TAufwandszahlErgebnis& ergebnis)
{
    TAufwandszahlDaten d;
    if (!GetAufwandszahlDaten(d, IntWert(m_WPumpe.get(idMedienTyp))))
        return false;
    ergebnis = BerechneAufwandszahl(GetAufwandszahlAnzeige(d), GetAufwandszahlEintraege(m_Projekt),
                                    GetPrimaerFaktor());
    return true;
}

void CDokumentVDI4650::OnAufwandszahl()
{
    try {
        if (m_KombiWQuelle.IstBiValent()) {
            MsgBoxTextID(3670, kProgrammName, platform::msg::IconInformation);
            return;
        }
        if (IntWert(m_Haus.get(idWWmitWP)) == 0) {
            MsgBoxTextID(5640, kProgrammName, platform::msg::IconInformation);
            m_doc.OnWarmwasserDaten();
            return;
        }
        unsigned int textId = 0;
        if (!PruefeWWVerluste(textId)) {
            MsgBoxTextID(textId, kProgrammName, platform::msg::IconInformation);
            m_doc.OnWarmwasserDaten();
            return;
        }
        if (textId != 0)
            MsgBoxTextID(textId, kProgrammName, platform::msg::IconInformation);
        int quelleOK = 1;
        if (!m_doc.CheckProjektDaten(quelleOK, true, false))
            return;
        TAufwandszahlDaten d;
        if (!GetAufwandszahlDaten(d, IntWert(m_WPumpe.get(idMedienTyp))))
            return;
        const float auslegungVorlaufC = FloatWert(m_Haus.get(idAuslegungVorlauf));
        const float auslegungRuecklaufC = FloatWert(m_Haus.get(idAuslegungRuecklauf));

        // The PV figures under the reference place exist only for a project
        // with a PV plant; without one the calculation has nothing to compute.
        const bool pv = m_doc.GetUmgebung().Plugins().PvVerfuegbar() && m_doc.IstPvProjekt();
        const CDokumentPv::TJahresAuswertung auswerten = [this](COrbentaErgebnisse& ergebnisse,
                                                                CAuswertDaten& daten) {
            float strom[12] = {};
            m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        };
        if (pv) {
            CKVXString marke;
            marke.LoadStringW(3621);
            CDokumentPv(m_doc).BerechnePvDaten(
                true, true, CKVXString(std::u16string(kReferenzOrt) + u" " + marke.m_str), false, auswerten);
        }

        CAufwandszahlAnzeige a = GetAufwandszahlAnzeige(d);
        a.auslegungVorlaufC = auslegungVorlaufC;
        a.auslegungRuecklaufC = auslegungRuecklaufC;
        m_doc.GetFenster().ZeigeFenster(a);

        if (pv)
            CDokumentPv(m_doc).BerechnePvDaten(true, true, CKVXString(u""), false, auswerten);
    } catch (const std::exception&) {
        ZeigeFehler(3125, nullptr);
    }
}
