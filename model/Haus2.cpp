// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Haus2.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/ProjektKontext.h"
#include "platform/os/user_exception.h"
#include "shared/store/HerstellerDaten.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>

namespace {

// The values the house asks the data provider for, in this order. The last
// four (HVA, LWF, BKZ, HKL) are read by the ventilation heat, the demand-figure
// path of the hot water and the report of a constant flow temperature.
constexpr std::uint16_t kDatenIDs[] = {173, 171, 172, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189,
                                       192, 205, 190, 194, 204, 191, 244, 196, 197, 198, 199, 195, 200, 201,
                                       202, 203, 256, 29,  30,  31,  206, 208, 209, 215, 216, 221, 222, 223,
                                       224, 225, 226, 227, 228, 229, 230, 234, 241, 238, 242, 245, 246, 247,
                                       248, 249, 250, 251, 252, 253, 254, 255, 213, 233, 235, 237, 239};

// The option that holds the program's default climate place. It is read when the house has no
// place of its own.
constexpr std::uint16_t kOptionDefKlimaort = 1261;
// A stored norm outdoor temperature or site value above this is not set: the
// climate place's value is taken.
constexpr float kNichtGesetztGrenze = 999.0f;
// The marker written for a value that is to come from the climate place. It lies above
// kNichtGesetztGrenze, so init replaces it.
constexpr float kNichtGesetzt = 1000.0f;

// The physically sensible range of a stored number; a value outside it (or
// one that is not a finite number) falls back to the value's default.
constexpr Wertebereich kWertebereiche[] = {
    {idNormwaermeBedarf, 0.0, 10000.0}, // kW
    {idHeizVorlauf, 0.0, 120.0},        // °C
    {idHeizRuecklauf, 0.0, 120.0},      // °C
    {idDeckungFB, 0.0, 100.0},          // %
    {idDeckungRA, 0.0, 100.0},          // %
    {idDeckungWH, 0.0, 100.0},          // %
    {idWWproTag, 0.0, 100000.0},        // litres per day
    {idWWSollTemp, 0.0, 100.0},         // °C
    {idWWSpeicherVolumen, 0.0, 1.0e6},  // litres
    {idKaltWTemp, 0.0, 100.0},          // °C
    {idWWSpTyp, 0.0, 3.0},              // storage kinds 0 to 3
    {idExponentFB, 0.01, 10.0},         // the heating curve divides by the exponent
    {idExponentRA, 0.01, 10.0},         //
    {idExponentWH, 0.01, 10.0},         //
    {idMittlRaumTemp, 0.0, 50.0},       // °C
    {idGewinnIntern, 0.0, 1.0e7},       // kWh per year
    {idGewinnSolar, 0.0, 1.0e7},        // kWh per year
    {idHeizGrenzTemp, 0.0, 50.0},       // °C
    {idWWTVerluste, 0.0, 50.0},         // K
    {idEintrittsTemp, 0.0, 100.0},      // °C
    {idWawaPersonen, 0.0, 1000.0},      //
    {idBWV, 0.0, 1000.0},               // kWh per day
    {idGSV, 0.0, 1.0e7},                // kWh per year
    {idLZL, 0.0, 1.0e6},                // m
    {idLZI, 0.0, 1.0e6},                // m
    {idLZP, 0.0, 1.0e6},                // W
    {idLAZ, 0.0, 24.0},                 // h per day
    {idWDZ, 0.0, 100.0},                // W/(m K)
    {idZIV, 0.0, 1.0e7},                // kWh per year
    {idHVA, 0.0, 1.0e7},                // m³/h
    {idLWF, 0.0, 100.0},                // 1/h
    {idBKZ, 0.0, 1000.0},               // the demand figure is raised to 0.82
    {idHKL, 0.0, 10000.0},              // kW
    {idNHT, 0.0, 100.0},                // °C
    {idHPV, 0.0, 1.0e6},                // litres
    {idPVE, 0.0, 1.0e7},                // kWh per year
};

} // namespace

// Three destination lists of twelve months each, all 0 until init sets them from the stored texts.
CHaus2::CHaus2() : m_SolarWohin1(12, 0u), m_SolarWohin2(12, 0u), m_SolarWohin3(12, 0u) {}

CHaus2::~CHaus2() = default;

void CHaus2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    // Replaces the whole content of ids with the list above, in its order.
    ids.assign(std::begin(kDatenIDs), std::end(kDatenIDs));
}

void CHaus2::init(const CKVXwerteListe& liste)
{
    try {
        // An empty list is refused with text 3105 before anything is copied.
        if (liste.IsEmpty())
            ThrowFehler(3105, u"CHaus2::init(1)");
        m_WerteListe = liste;
        // Numbers cached from the previous list are dropped before any value of the new list is
        // read. The ranges are then corrected before the destinations and places read them.
        vergesseGelesenes();
        KorrigiereWertebereiche();

        SetSolarWohin(HoleString(idSolarWohin1), 1);
        SetSolarWohin(HoleString(idSolarWohin2), 2);
        SetSolarWohin(HoleString(idSolarWohin3), 3);

        CKVXdatenProvider2& fassade = CKVXdatenProvider2::get();
        COptionsManager* opt = OptionenOderNull();
        CKVXString klimaort = HoleString(idKlimaort);
        // Runs only when the house has no place and options exist. The default place becomes both
        // value and default, and its site values are taken when it counts as chosen.
        if (klimaort.m_str.empty() && opt) {
            opt->GetStringWert(kOptionDefKlimaort, klimaort);
            SetzeStandard(idKlimaort, CKVXVariant(klimaort));
            if (IstOrtGewaehlt(klimaort)) {
                get(idNAT) = static_cast<float>(AlsZahl(fassade.getNormAussenTemp(klimaort)));
                get(idWLF) = static_cast<float>(AlsZahl(fassade.getStandortWLF(klimaort)));
                get(idSNK) = static_cast<float>(AlsZahl(fassade.getStandortSNK(klimaort)));
            }
        }
        // Without a chosen place there is nothing to take the values from;
        // the house check reports the missing place before any calculation.
        if (IstOrtGewaehlt(klimaort)) {
            // A value above 999 is an unset marker, such as the 1000 that KorrigiereWertebereiche
            // writes, and is replaced by the place's value. A value that was set stays as it is.
            if (HoleFloat(idNAT) > kNichtGesetztGrenze)
                get(idNAT) = static_cast<float>(AlsZahl(fassade.getNormAussenTemp(klimaort)));
            if (HoleFloat(idWLF) > kNichtGesetztGrenze)
                get(idWLF) = static_cast<float>(AlsZahl(fassade.getStandortWLF(klimaort)));
            if (HoleFloat(idSNK) > kNichtGesetztGrenze)
                get(idSNK) = static_cast<float>(AlsZahl(fassade.getStandortSNK(klimaort)));
            // The weather place and the sun place follow the climate place, as both value and
            // default.
            SetzeStandard(idWetterort, CKVXVariant(fassade.GetWetterort(klimaort)));
            SetzeStandard(idSonnenort, CKVXVariant(fassade.GetSonnenort(klimaort)));
        }

        // The market defaults come after the place values. They overwrite both the stored value
        // and the default of each id they name.
        const EMarkt markt = AktuellerMarkt();
        if (markt == EMarkt::Daenemark) {
            SetzeStandard(idHeizGrenzTemp, CKVXVariant(20u));
            SetzeStandard(idWWSollTemp, CKVXVariant(55u));
            SetzeStandard(idWWSpTyp, CKVXVariant(static_cast<int>(COstrevikDaten::kuiSpRohr)));
        } else if (markt == EMarkt::Finnland) {
            SetzeStandard(idFussbodenHeiz, CKVXVariant(false));
            SetzeStandard(idDeckungFB, CKVXVariant(0u));
            SetzeStandard(idRadiatorenHeiz, CKVXVariant(true));
            SetzeStandard(idDeckungRA, CKVXVariant(100u));
            SetzeStandard(idHeizVorlauf, CKVXVariant(60.0f));
            SetzeStandard(idHeizRuecklauf, CKVXVariant(50.0f));
            SetzeStandard(idWWSpTyp, CKVXVariant(static_cast<int>(COstrevikDaten::kuiSpRohr)));
            SetzeStandard(idWWSollTemp, CKVXVariant(58u));
            SetzeStandard(idKaltWTemp, CKVXVariant(5u));
            SetzeStandard(idHPV, CKVXVariant(200u));
            SetzeStandard(idHPS, CKVXVariant(1));
            SetzeStandard(idWWSpeicherVolumen, CKVXVariant(200u));
            SetzeStandard(idGewinnIntern, CKVXVariant(0u));
            SetzeStandard(idGewinnSolar, CKVXVariant(0u));
        }

        // Any of the three place texts that is still empty gets the text that SetKeinOrtText
        // gives.
        for (const TOrbentaDatenID id : {idKlimaort, idWetterort, idSonnenort}) {
            if (HoleString(id).m_str.empty()) {
                CKVXString keinOrt;
                SetKeinOrtText(keinOrt);
                get(id) = keinOrt;
            }
        }

        // A minimum return temperature that MRUOK refuses is replaced by GetStandardMRU(). This
        // runs last, so it sees the market's flow and return temperatures.
        if (!MRUOK(HoleUInt(idMRU), HoleUInt(idMittlRaumTemp), HoleFloat(idHeizVorlauf), HoleInt(idHPS),
                   HoleFloat(idHeizRuecklauf)))
            get(idMRU) = GetStandardMRU();
    } catch (const platform::UserException&) {
        // Both kinds of failure are reported as 3101 with the name of the list that was passed in.
        ThrowFehler(3101, liste.getName().m_str.c_str());
    } catch (const std::exception&) {
        ThrowFehler(3101, liste.getName().m_str.c_str());
    }
}

void CHaus2::KorrigiereWertebereiche()
{
    // Ids missing from the list are skipped.
    for (const Wertebereich& bereich : kWertebereiche) {
        CKVXwert* wert = nullptr;
        if (!m_WerteListe.Lookup(bereich.id, wert) || !wert)
            continue;
        if (AusserhalbBereich(AlsZahl(*wert), bereich))
            *wert = wert->getDefault();
    }
    // A norm outdoor temperature that is no number, or that no climate could
    // have, is taken from the climate place like an unset one; so are site
    // values that are no number.
    for (const TOrbentaDatenID id : {idNAT, idWLF, idSNK}) {
        CKVXwert* wert = nullptr;
        if (!m_WerteListe.Lookup(id, wert) || !wert)
            continue;
        const double v = AlsZahl(*wert);
        // Only the norm outdoor temperature has a plausible range, -80 to 60 °C. A value above 999
        // is already a marker and is kept. For example, 75 becomes 1000, and init then takes the
        // place's value.
        const bool unplausibel = id == idNAT && v <= kNichtGesetztGrenze && (v < -80.0 || v > 60.0);
        if (!std::isfinite(v) || unplausibel)
            *wert = kNichtGesetzt;
    }
}

// Sets the default and the current value together, so the value and getDefault agree.
void CHaus2::SetzeStandard(TOrbentaDatenID id, const CKVXVariant& wert)
{
    CKVXwert& w = m_WerteListe.get(id);
    w.setDefault(wert);
    w = wert;
}

// Reads the value from the list and rewrites derived values in place before returning them. The
// share of a heating type not in use becomes 0. The daily volume follows GetWWproTag while idBBK
// is on. The design temperatures are computed.
CKVXwert& CHaus2::get(TOrbentaDatenID id, bool silent)
{
    CKVXwert& wert = m_WerteListe.get(id, silent);
    switch (id) {
    case idDeckungFB:
        if (!HoleBool(idFussbodenHeiz, silent))
            wert = 0u;
        break;
    case idDeckungRA:
        if (!HoleBool(idRadiatorenHeiz, silent))
            wert = 0u;
        break;
    case idDeckungWH:
        if (!HoleBool(idWandheizung, silent))
            wert = 0u;
        break;
    case idWWproTag:
        if (HoleBool(idBBK, silent))
            wert = GetWWproTag();
        break;
    case idAuslegungVorlauf:
    case idAuslegungRuecklauf: {
        const float vorlaufC = HoleFloat(idHeizVorlauf, silent);
        const float ruecklaufC = HoleFloat(idHeizRuecklauf, silent);
        float t = id == idAuslegungVorlauf ? vorlaufC : ruecklaufC;
        // With a buffer storage (idHPS not 0), both design temperatures rise by half the spread.
        // Flow 60 and return 50 give 65 and 55.
        if (HoleInt(idHPS, silent) != 0)
            t += (vorlaufC - ruecklaufC) / 2.0f;
        wert = t;
        break;
    }
    default:
        break;
    }
    return wert;
}

CHaus2::CWertePuffer::CWertePuffer(CHaus2& haus)
{
    // Only the outermost CWertePuffer of a house creates the cache and owns it. A nested one takes
    // no ownership, so the cache lives until the outer one ends.
    if (haus.m_Puffer)
        return;
    haus.m_Puffer.emplace();
    m_pHaus = &haus;
}

CHaus2::CWertePuffer::~CWertePuffer()
{
    if (m_pHaus)
        m_pHaus->m_Puffer.reset();
}

const double* CHaus2::Gelesenes::finde(TOrbentaDatenID id, bool schalter) const
{
    // Ids from kIdGrenze on are never cached. Numbers and switches have separate slot tables,
    // because HoleZahl and HoleBool keep different values for the same id.
    if (id >= kIdGrenze)
        return nullptr;
    const std::uint8_t platz = (schalter ? schalterPlatz : zahlPlatz)[id];
    // A slot of 0 means not cached. Any other slot is a 1-based index into werte.
    return platz == 0 ? nullptr : &werte[platz - 1u];
}

void CHaus2::Gelesenes::merke(TOrbentaDatenID id, bool schalter, double zahl)
{
    // Once werte is full, further reads stay uncached; nothing already stored is overwritten.
    if (id >= kIdGrenze || anzahl >= werte.size())
        return;
    // The slot is the count after the increment, which is the 1-based index that finde expects.
    werte[anzahl++] = zahl;
    (schalter ? schalterPlatz : zahlPlatz)[id] = static_cast<std::uint8_t>(anzahl);
}

void CHaus2::vergesseGelesenes()
{
    // A fresh Gelesenes drops the numbers, the switches, the weather days and the climate
    // temperatures together.
    if (m_Puffer)
        *m_Puffer = Gelesenes{};
}

void CHaus2::GetWetterTage(std::array<float, 63>& tage)
{
    // While a cache exists, the 63 weather days are fetched from the provider only once.
    if (m_Puffer && m_Puffer->wetterTage) {
        tage = *m_Puffer->wetterTage;
        return;
    }
    CKVXdatenProvider2::get().getWetterTage(get(idWetterort).GetStringVal(), tage,
                                            get(idKlimaort).GetStringVal());
    if (m_Puffer)
        m_Puffer->wetterTage = tage;
}

double CHaus2::HoleZahl(TOrbentaDatenID id, bool silent)
{
    // Without a cache, every read goes through get and its derivations.
    if (!m_Puffer)
        return AlsZahl(get(id, silent));
    // With a cache, the first number read is kept. Derived values are then computed once, until
    // set or init clears the cache.
    if (const double* zahl = m_Puffer->finde(id, false))
        return *zahl;
    const double zahl = AlsZahl(get(id, silent));
    m_Puffer->merke(id, false, zahl);
    return zahl;
}

float CHaus2::HoleFloat(TOrbentaDatenID id, bool silent)
{
    return static_cast<float>(HoleZahl(id, silent));
}

unsigned int CHaus2::HoleUInt(TOrbentaDatenID id, bool silent)
{
    return GesaettigtUInt(HoleZahl(id, silent));
}

int CHaus2::HoleInt(TOrbentaDatenID id, bool silent)
{
    const double v = HoleZahl(id, silent);
    // NaN gives 0 and values beyond the int range are clamped, so the cast is defined. For
    // example, 3.7 gives 3 and -1e12 gives INT_MIN.
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

bool CHaus2::HoleBool(TOrbentaDatenID id, bool silent)
{
    if (m_Puffer)
        if (const double* gelesen = m_Puffer->finde(id, true))
            return *gelesen != 0.0;
    const CKVXwert& wert = get(id, silent);
    // A bool value is read as a bool. Any other type counts as on when its number is not 0.
    const bool an = wert.GetKVXType() == dtBool ? wert.GetBoolVal() : AlsZahl(wert) != 0.0;
    if (m_Puffer)
        m_Puffer->merke(id, true, an ? 1.0 : 0.0);
    return an;
}

CKVXString CHaus2::HoleString(TOrbentaDatenID id, bool silent)
{
    return get(id, silent).GetStringVal();
}

void CHaus2::set(TOrbentaDatenID id, const CKVXVariant& wert, int flush)
{
    // The cache is cleared before storing, so no later read sees a number from before the change.
    pruefeInit(u"CHaus2::set");
    vergesseGelesenes();
    speichereWert(id, wert, flush);
}

void CHaus2::SaveDaten()
{
    pruefeInit(u"CHaus2::SaveDaten");
    // The derived shares and the daily volume are stored as they are read.
    for (const TOrbentaDatenID id : {idDeckungFB, idDeckungRA, idDeckungWH, idWWproTag}) {
        CKVXwert* wert = nullptr;
        if (m_WerteListe.Lookup(id, wert) && wert)
            get(id);
    }
    speichereWerte();
}

void CHaus2::SaveAs(const CKVXString& neuerName)
{
    // The old name is kept so it can be put back after saving under the new one. This also happens
    // when the save ends with a shown message.
    const CKVXString alterName = m_WerteListe.getName();
    try {
        if (neuerName.m_str.empty())
            ThrowFehler(3105, u"CHaus2::SaveAs");
        // An uninitialised house saves nothing, and its name is put back below.
        if (!IstInitialisiert())
            return;
        m_WerteListe.setName(neuerName);
        SaveDaten();
    } catch (const platform::UserException&) {
        // The message has been shown; the record stays as it was.
    }
    // An empty old name is not put back, so the record then keeps neuerName.
    if (!alterName.m_str.empty())
        m_WerteListe.setName(alterName);
}

void CHaus2::reset()
{
    pruefeInit(u"CHaus2::reset");
    setzeWerteZurueck();
    // Back to the stored values as a load completes them: a house without a
    // climate place keeps the program's default place and its site values,
    // and the destinations in memory follow the stored texts again.
    CKVXwerteListe gespeichert;
    // init assigns its argument to m_WerteListe, so it is given a copy rather than the list
    // itself.
    gespeichert = m_WerteListe;
    init(gespeichert);
}

bool CHaus2::IstReportWert(TOrbentaDatenID id)
{
    switch (id) {
    case idDeckungFB:
    case idExponentFB:
        // The values of a heating type are reported only while that type is on.
        return HoleBool(idFussbodenHeiz, true);
    case idDeckungRA:
    case idExponentRA:
        return HoleBool(idRadiatorenHeiz, true);
    case idDeckungWH:
    case idExponentWH:
        return HoleBool(idWandheizung, true);
    case idWWproTag:
    case idWWSollTemp:
    case idWWSpeicherVolumen:
    case idKaltWTemp:
    case idWWSpTyp:
    case idWWTVerluste:
    case idEintrittsTemp:
    case idNHT:
        return HoleInt(idWWmitWP, true) != 0;
    case idBKZ:
        // The demand figure also needs idBBK on, besides hot water from the heat pump.
        return HoleBool(idBBK, true) && HoleInt(idWWmitWP, true) != 0;
    case idHKL:
        // The constant flow value is reported only for idHOK 1, the same test that
        // IstKonstantVorlauf makes.
        return HoleInt(idHOK, true) == 1;
    case idHPV:
        return HoleInt(idHPS, true) > 0;
    default:
        return true;
    }
}

void CHaus2::GetHausReportDaten(TOrbentaDatenID id, CKVXVariant& wert)
{
    pruefeInit(u"CHaus2::GetHausReportDaten");
    // A value that is not reported leaves wert cleared.
    wert.Clear();
    if (IstReportWert(id))
        wert.set(get(id, true));
}

bool CHaus2::DatenOK(bool wetterortPruefen, const CKVXString& solarAnlage, bool meldungen)
{
    pruefeInit(u"CHaus2::DatenOK");
    // Each failed place shows its own note and stops the check. The solar data is checked only
    // after the place checks pass.
    if (!IstOrtGewaehlt(HoleString(idKlimaort))) {
        ZeigeHinweis(3380);
        return false;
    }
    if (wetterortPruefen && !IstOrtGewaehlt(HoleString(idWetterort))) {
        ZeigeHinweis(3381);
        return false;
    }
    return SolarDatenOK(solarAnlage, meldungen);
}

void CHaus2::GetKlimaMonatsTemps(float (&tempsC)[12])
{
    pruefeInit(u"CHaus2::GetKlimaMonatsTemps");
    // The twelve climate temperatures are fetched once per cache and copied out after that.
    if (m_Puffer && m_Puffer->klimaTemps) {
        std::copy(m_Puffer->klimaTemps->begin(), m_Puffer->klimaTemps->end(), tempsC);
        return;
    }
    CKVXdatenProvider2::get().getKlimaMonatsTemps(HoleString(idKlimaort), tempsC);
    if (m_Puffer)
        std::copy(std::begin(tempsC), std::end(tempsC), m_Puffer->klimaTemps.emplace().begin());
}

float CHaus2::GetKlimaMonatsTemp(int monat)
{
    pruefeInit(u"CHaus2::GetKlimaMonatsTemp");
    // Only months 0 to 11 are answered from the cache. Any other month goes to the provider.
    if (m_Puffer && m_Puffer->klimaTemps && monat >= 0 && monat < 12)
        return (*m_Puffer->klimaTemps)[static_cast<std::size_t>(monat)];
    // A negative month is handed on as one the facade refuses.
    const unsigned int m = monat < 0 ? 12u : static_cast<unsigned int>(monat);
    return CKVXdatenProvider2::get().getKlimaMonatsTemp(HoleString(idKlimaort), m);
}

CKVXwert CHaus2::GetNormAussenTemp()
{
    pruefeInit(u"CHaus2::GetNormAussenTemp");
    // Returns a copy, so the caller cannot change the house's value through it.
    return CKVXwert(get(idNAT));
}

float CHaus2::NormAussenTempC()
{
    pruefeInit(u"CHaus2::GetNormAussenTemp");
    return HoleFloat(idNAT);
}

void CHaus2::GetSonnenMonatsStd(float (&stunden)[12])
{
    pruefeInit(u"CHaus2::GetSonnenMonatsStd");
    std::array<float, 12> werte{};
    // The sun hours are fetched from the provider on every call; nothing is cached.
    CKVXdatenProvider2::get().getSonnenMonatsStd(HoleString(idSonnenort), werte);
    for (std::size_t m = 0; m < werte.size(); ++m)
        stunden[m] = werte[m];
}

float CHaus2::GetSonnenMonatsStd(int monat)
{
    pruefeInit(u"CHaus2::GetSonnenMonatsStd(us)");
    // Months outside 0-11 are passed on as 12.
    const unsigned short m = (monat < 0 || monat > 11) ? 12 : static_cast<unsigned short>(monat);
    return CKVXdatenProvider2::get().getSonnenMonatsStd(HoleString(idSonnenort), m);
}

bool CHaus2::ProjMitSolar()
{
    // Needs both the solar data loaded and the project switch on.
    return SolarGeladen() && HoleBool(idProjMitSolar);
}

bool CHaus2::ProjMitPv()
{
    return PvGeladen() && HoleBool(idProjMitPv);
}

bool CHaus2::IstSolarProjekt(const CKVXString& solarAnlage)
{
    pruefeInit(u"CHaus2::IstSolarProjekt");
    return ProjMitSolar() && !solarAnlage.m_str.empty();
}

bool CHaus2::IstPvProjekt(const CKVXString& pvAnlage)
{
    pruefeInit(u"CHaus2::IstPvProjekt");
    return ProjMitPv() && !pvAnlage.m_str.empty();
}

// Always false, whatever the plant name. Only the init check is made.
bool CHaus2::IstKuehlProjekt(const CKVXString&)
{
    pruefeInit(u"CHaus2::IstKuehlProjekt");
    return false;
}

// Always false, whatever the plant name. Only the init check is made.
bool CHaus2::IstAbluftProjekt(const CKVXString&)
{
    pruefeInit(u"CHaus2::IstAbluftProjekt");
    return false;
}

bool CHaus2::IstKonstantVorlauf()
{
    return HoleInt(idHOK) == 1;
}

float CHaus2::GetDeckungFBWH()
{
    // Sums the floor and wall heating shares of the types in use; radiators are left out. Floor 60
    // and wall 20 give 80.
    float anteil = 0.0f;
    if (HoleBool(idFussbodenHeiz))
        anteil += static_cast<float>(HoleUInt(idDeckungFB));
    if (HoleBool(idWandheizung))
        anteil += static_cast<float>(HoleUInt(idDeckungWH));
    return anteil;
}

bool CHaus2::MRUOK(unsigned int minRuecklaufC, unsigned int raumTempC, float vorlaufC, int pufferSpeicher,
                   float ruecklaufC)
{
    // With a buffer storage the limit rises by half the spread. Flow 50 and return 40 give 55, so
    // a minimum return from the room temperature up to 54 is accepted.
    float grenzeC = vorlaufC;
    if (pufferSpeicher != 0)
        grenzeC = vorlaufC + (vorlaufC - ruecklaufC) / 2.0f;
    // A limit that is NaN or infinite refuses the value.
    if (!std::isfinite(grenzeC))
        return false;
    // Truncated toward zero, as whole degrees; limited so that the conversion is defined.
    const long long obergrenze =
        static_cast<long long>(std::trunc(std::fmax(std::fmin(grenzeC, 1.0e9f), -1.0e9f)));
    return minRuecklaufC >= raumTempC && static_cast<long long>(minRuecklaufC) < obergrenze;
}
