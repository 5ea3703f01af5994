// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WQuelle2.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "model/FSMdaten.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/MedienTyp.h"
#include "model/ProjektKontext.h"
#include "platform/os/message_service.h"
#include "shared/values/KVXKonstanten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace {

// Option id of the default place for soil data, read by SetzeDefaults when the record names no
// place.
constexpr std::uint16_t kOptionDefBodenort = 1262;
// Option id of the user's own name for the second heat generator, used by the report.
constexpr std::uint16_t kOptionNameZET = 1300;

// Used only for the flow cross-section in BerechneReynolds.
constexpr double kPi = 3.1415925;

// The ids of the record, in the order the data provider is asked for them.
constexpr std::uint16_t kDatenIDs[] = {idDimPunktTemp,     idBetrWeiseIdx,  idZweiterETIdx,
                                       idFSMittel,         idAbsMaterial,   idQES,
                                       idQuellMediumIdx,   idQIG,           idAbsLageBodenIdx,
                                       idAbsRichtungIdx,   idSondenart,     idWQuelleAbstand,
                                       idWQuelleFlaeche,   idWQuelleLaenge, idSondentemp,
                                       idFSMWaermeLF,      idWaermeleitAbs, idFSMSpezW,
                                       idFSMDichte,        idFSMKonz,       idFSMViskos,
                                       idRohrAussen,       idRohrInnen,     idVolStrom,
                                       idBerechneVolStrom, idQEF,           idWQuelleOrt,
                                       idErdluftAbs,       idSoleKreise,    idSondenReihe,
                                       idWasserTemp,       idUserQuellTemp, idQuellenTemps,
                                       idQTiefe1,          idQTiefe2,       idQTiefe3,
                                       idQTiefe4,          idBoden1,        idBoden2,
                                       idBoden3,           idBoden4,        idWaermeleitzahl,
                                       idSpezWaerme,       idDichte,        idZwkWt};

// The three soil values. get replaces their stored entries with a value computed from the layers
// or the extraction classes.
bool istBodenWert(TOrbentaDatenID id)
{
    return id == idWaermeleitzahl || id == idSpezWaerme || id == idDichte;
}

// The soil value of a class of given specific extraction.
struct EntzugsKlasse
{
    // Lower bound of the class, compared against the user's extraction value in QES or QEF. A
    // value belongs to the first class whose bound it reaches.
    unsigned int abEntzug;
    float waermeleitzahl;
    float spezWaerme;
    float dichte;
};

// Rows in falling order of their bound. For example, QES 50 skips 76, 66 and 56 and stops at 46,
// which gives 1.75, 1.8 and 2700. The last bound, 0, matches every value.
constexpr EntzugsKlasse kSondenKlassen[] = {{76, 3.15f, 2.4f, 2600.0f},  {66, 2.41f, 2.17f, 2600.0f},
                                            {56, 2.7f, 2.3f, 2700.0f},   {46, 1.75f, 1.8f, 2700.0f},
                                            {36, 1.62f, 1.85f, 2650.0f}, {0, 1.51f, 1.7f, 2650.0f}};
// Same scheme for area collectors, using QEF. For example, 25 skips 36 and 28 and stops at 23,
// which gives conductivity 0.85.
constexpr EntzugsKlasse kFlaechenKlassen[] = {{36, 2.0f, 1.3f, 2600.0f},  {28, 1.1f, 1.5f, 2600.0f},
                                              {23, 0.85f, 1.3f, 2600.0f}, {18, 1.0f, 1.5f, 1800.0f},
                                              {13, 0.7f, 1.4f, 1800.0f},  {0, 0.4f, 1.3f, 1800.0f}};

// Picks the column named by id. Any id other than conductivity or specific heat gets the density,
// so callers pass only soil ids.
float klassenWert(const EntzugsKlasse (&klassen)[6], unsigned int entzug, TOrbentaDatenID id)
{
    for (const EntzugsKlasse& k : klassen) {
        if (entzug >= k.abEntzug)
            return id == idWaermeleitzahl ? k.waermeleitzahl : id == idSpezWaerme ? k.spezWaerme : k.dichte;
    }
    // Cannot be reached with the two tables above, because their last bound is 0 and an unsigned
    // value always reaches it.
    return 0.0f;
}

} // namespace

// ------------------------------------------------------------ free functions

void KopiereWerteNach(const CKVXwerteListe& quelle, const CKVXString& zielName, int persist,
                      const std::vector<std::pair<std::uint16_t, CKVXVariant>>& ersetzt)
{
    // Copies a record under another name. It loads the target with the source's ids, overwrites
    // them with the source values, applies the replacements and saves the result with the given
    // persistence.
    std::vector<std::uint16_t> ids;
    for (const auto& eintrag : quelle)
        ids.push_back(eintrag.first);
    CListenNehmer ziel(ids);
    CKVXdatenProvider::get().fill(ziel, zielName);
    for (const auto& [id, wert] : quelle) {
        CKVXwert* zielWert = nullptr;
        // Skips null source values and ids the target lacks. It also skips assignment when the
        // target entry is the source entry itself.
        if (wert && ziel.liste().Lookup(id, zielWert) && zielWert && zielWert != wert)
            *zielWert = static_cast<const CKVXVariant&>(*wert);
    }
    // Runs after the copy, so a replacement wins over the copied value of the same id.
    for (const auto& [id, wert] : ersetzt) {
        CKVXwert* zielWert = nullptr;
        if (ziel.liste().Lookup(id, zielWert) && zielWert)
            *zielWert = wert;
    }
    CKVXdatenProvider::get().save(ziel.liste(), persist);
}

// Brine volume in litres. Direct systems carry no brine and return 0, as do kinds without a case
// here.
unsigned int BerechneSoleVolumen(int art, float innenDurchmesserMM, unsigned int laengeM, unsigned int kreise,
                                 bool direkt, int sondenart)
{
    if (direkt)
        return 0;
    const double laenge = laengeM;
    const double n = kreise;
    double laengeDm = 0.0;
    switch (art) {
    // For example, a probe with sondenart 0, 100 m and 1 circuit gives 100 × 4 × 10 = 4000 dm of
    // pipe.
    case kArtSonde:
        // The maker's standard probe has one U-tube, the others two.
        laengeDm = laenge * (sondenart == 1 ? 2.0 * n : 4.0 * n) * 10.0;
        break;
    // A flat collector counts its length once; the number of circuits is ignored.
    case kArtFlachKollektor:
        laengeDm = laenge * 10.0;
        break;
    case kArtErdreich6:
        laengeDm = laenge * n * 10.0;
        break;
    case kArtFlaechenKreise:
        // Two litres per circuit.
        return Ganzzahl<unsigned int>(2.0 * n);
    default:
        return 0;
    }
    // An invalid diameter yields 0 litres rather than a fault. kArtFlaechenKreise returns before
    // this check because it does not use the diameter.
    if (!std::isfinite(innenDurchmesserMM) || innenDurchmesserMM <= 0.0f)
        return 0;
    // Diameter in dm, so that dm² times dm gives litres.
    const double di = innenDurchmesserMM / 100.0;
    // For example, 20 mm is 0.2 dm. With 4000 dm this gives 0.2 × 0.785398 × 0.2 × 4000 ≈ 125.7
    // before Ganzzahl makes it whole.
    return Ganzzahl<unsigned int>(di * 0.785398 * di * laengeDm);
}

unsigned int BerechneKonzentratMenge(int art, float innenDurchmesserMM, unsigned int laengeM,
                                     unsigned int kreise, unsigned int konzProzent, bool direkt,
                                     int sondenart)
{
    const double volumen = BerechneSoleVolumen(art, innenDurchmesserMM, laengeM, kreise, direkt, sondenart);
    // Concentrate share of the brine. For example, 126 L at 25 % gives 31.5 before conversion to a
    // whole number.
    return Ganzzahl<unsigned int>(volumen * konzProzent / 100.0);
}

unsigned int GetMaxSchichtTiefe(const CKVXString& boden1, unsigned int tiefe1, const CKVXString& boden2,
                                unsigned int tiefe2, const CKVXString& boden3, unsigned int tiefe3,
                                const CKVXString& boden4, unsigned int tiefe4)
{
    // Looks from layer 4 upwards and returns the depth of the first layer that has a soil name.
    // The depth values themselves are not compared. A gap, such as an empty layer 3 under a named
    // layer 4, still returns tiefe4.
    if (!boden4.m_str.empty())
        return tiefe4;
    if (!boden3.m_str.empty())
        return tiefe3;
    if (!boden2.m_str.empty())
        return tiefe2;
    if (!boden1.m_str.empty())
        return tiefe1;
    // No named layer at all gives depth 0.
    return 0;
}

void PruefeWPzuQuellMedium(int medienTyp, int art, bool ueberspringen)
{
    // A negative medium type or the skip flag bypasses the check.
    if (ueberspringen || medienTyp < 0)
        return;
    const auto typ = AlsMedienTyp(medienTyp);
    const auto quellenArt = AlsQuellMedium(art);
    // An unknown medium, an unknown source kind or a pair that does not fit all raise the same
    // fault 3124.
    if (!typ || !quellenArt || !QuellMediumNimmt(*quellenArt, *typ))
        ThrowFehler(3124, nullptr);
}

// ------------------------------------------------------------ life cycle

CWQuelle2::CWQuelle2() = default;
CWQuelle2::~CWQuelle2() = default;

// Replaces whatever the vector held with the full id list.
void CWQuelle2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    ids.assign(std::begin(kDatenIDs), std::end(kDatenIDs));
}

void CWQuelle2::init(const CKVXwerteListe& liste)
{
    // Raised before the try block, so an empty list reports 3105 alone and not 3101.
    if (liste.IsEmpty())
        ThrowFehler(3105, u"CWQuelle2::init(1)");
    try {
        // Defaults run before the temperature check: SetzeDefaults may fill the place from the
        // options, and only a place still empty afterwards gets the no-place text.
        m_WerteListe = liste;
        SetzeDefaults();
        PruefeUserQuellTemps();
    } catch (const std::exception&) {
        // Any failure while loading ends in 3101, naming the record.
        ThrowFehler(3101, liste.getName().m_str.c_str());
    }
}

// Fills fields that are empty or invalid in a freshly loaded record. Each block leaves a field
// alone when it already holds a value, except the market depth and the brine flag.
void CWQuelle2::SetzeDefaults()
{
    IAnwendung& anwendung = RequireAnwendung(u"CWQuelle2::init");
    // Loads the cache m_UserQuellTemps from the stored text, so the cache is valid even when the
    // user temperatures are off.
    leseUserQuellTemps(textWert(idQuellenTemps));

    CKVXwert& ort = m_WerteListe.get(idWQuelleOrt);
    // An empty place takes the option's default place, recorded as the entry's default and then
    // applied.
    if (ort.GetStringVal().m_str.empty()) {
        CKVXString bodenOrt;
        anwendung.GetOptionsManager().GetStringWert(kOptionDefBodenort, bodenOrt);
        ort.setDefault(CKVXVariant(bodenOrt));
        ort.defval();
    }

    // Without an antifreeze the record takes the application's standard antifreeze, or library
    // text 3812 when there is none. Its concentration and its four fluid properties at 0 °C are
    // then stored with it.
    if (textWert(idFSMittel).m_str.empty()) {
        CKVXString fsm;
        if (!anwendung.GetStdFrostschutz(fsm)) {
            fsm = BiboName(3812);
        }
        if (fsm.m_str.empty())
            ThrowFehler(0, nullptr);
        m_WerteListe.get(idFSMittel) = fsm;
        const unsigned int konz =
            Ganzzahl<unsigned int>(AlsZahl(CKVXdatenProvider::get().getWert(fsm, idFSMKonz)));
        m_WerteListe.get(idFSMKonz) = konz;
        m_WerteListe.get(idFSMDichte) = CFSMdaten::getDichte(fsm, konz, 0.0f);
        m_WerteListe.get(idFSMViskos) = CFSMdaten::getKinViskos(fsm, konz, 0.0f);
        m_WerteListe.get(idFSMSpezW) = CFSMdaten::getSpezWaerme(fsm, konz, 0.0f);
        m_WerteListe.get(idFSMWaermeLF) = CFSMdaten::getWaermeleit(fsm, konz, 0.0f);
    }

    // The pipe material is only ever filled from the application's standard. Its conductivity is
    // stored with it for the pipe-wall heat transfer.
    if (textWert(idAbsMaterial).m_str.empty()) {
        CKVXString material;
        anwendung.GetStdRohrMaterial(material);
        if (material.m_str.empty())
            ThrowFehler(0, nullptr);
        m_WerteListe.get(idAbsMaterial) = material;
        m_WerteListe.get(idWaermeleitAbs) =
            static_cast<float>(AlsZahl(CKVXdatenProvider::get().getWert(material, idWaermeleitAbs)));
    }

    // A negative choice falls back to 1. Only choice 2 makes the user's extraction values count,
    // in userSondeFlaeche and BerechneBodenWert.
    if (intWert(idQIG) < 0)
        m_WerteListe.get(idQIG) = 1;

    // Denmark and Finland fix the first soil layer's depth on every load.
    const EMarkt markt = anwendung.GetMarkt();
    if (markt == EMarkt::Daenemark || markt == EMarkt::Finnland) {
        CKVXwert& tiefe1 = m_WerteListe.get(idQTiefe1);
        tiefe1.setDefault(CKVXVariant(markt == EMarkt::Daenemark ? 1u : 300u));
        tiefe1.defval();
    }

    if (uintWert(idQES) == 0) {
        CKVXwert& qes = m_WerteListe.get(idQES);
        // The default extraction value differs by market: 40 for Poland, 50 elsewhere.
        qes.setDefault(CKVXVariant(markt == EMarkt::Polen ? 40u : 50u));
        qes.defval();
    }

    // Sources without brine never compute their brine flow.
    const int art = intWert(idQuellMediumIdx);
    CKVXwert& berechne = m_WerteListe.get(idBerechneVolStrom);
    // Unlike the fields above, this default is set on every call, from the kind stored at that
    // moment. Every kind whose index lies from kArtLuft to kArtAbluft defaults to false.
    berechne.setDefault(CKVXVariant(!(art >= kArtLuft && art <= kArtAbluft)));
    berechne.defval();
}

void CWQuelle2::PruefeUserQuellTemps()
{
    // A place still empty after SetzeDefaults gets the no-place text, so later reads of the place
    // never meet an empty string.
    if (textWert(idWQuelleOrt).m_str.empty()) {
        CKVXString keinOrt;
        SetKeinOrtText(keinOrt);
        m_WerteListe.get(idWQuelleOrt) = keinOrt;
    }
    if (boolWert(idUserQuellTemp) && textWert(idQuellenTemps).m_str.empty()) {
        // In memory only: a fill leaves nothing in the store for the next
        // save of anything to write; saving the source writes them.
        CKVXString text;
        // Twelve zero temperatures. The cache is then reloaded from that text, so it holds exactly
        // what the record holds.
        FloatsToString(std::array<float, 12>{}, kstrWerteTrenner, text, 1);
        m_WerteListe.get(idQuellenTemps).init(CKVXVariant(text));
        leseUserQuellTemps(text);
    }
}

// For the soil ids, the list's own entry is overwritten with the value computed from the current
// layers. A later read through wert() therefore sees the last computed value, not the loaded one.
CKVXwert& CWQuelle2::get(TOrbentaDatenID id, bool silent)
{
    CKVXwert& w = m_WerteListe.get(id, silent);
    if (istBodenWert(id))
        w = GetBodenWert(id);
    return w;
}

void CWQuelle2::set(TOrbentaDatenID id, const CKVXVariant& wert, int persist)
{
    speichereWert(id, wert, persist);
}

void CWQuelle2::SaveDaten()
{
    speichereWerte();
}

void CWQuelle2::reset()
{
    setzeWerteZurueck();
}

void CWQuelle2::SaveAs(const CKVXString& name)
{
    // An empty name only shows fault 3105 and returns, without raising.
    if (name.m_str.empty()) {
        ZeigeFehler(3105, u"CWQuelle2::SaveAs");
        return;
    }
    if (!IstInitialisiert())
        return;
    try {
        // Saves with persistence 1 under the new name. The record itself keeps its name and
        // values.
        KopiereWerteNach(m_WerteListe, name, 1);
    } catch (const std::exception&) {
        // The message has been shown; the record stays as it was.
    }
}

// ------------------------------------------------------------ value access

const CKVXwert& CWQuelle2::wert(TOrbentaDatenID id) const
{
    // Reads the stored entry directly. Unlike get, it does not compute the soil values, so the
    // numeric helpers below return the stored conductivity as loaded.
    return m_WerteListe.get(id);
}

int CWQuelle2::intWert(TOrbentaDatenID id) const
{
    // Every numeric helper goes through AlsZahl. The integer helpers then convert with Ganzzahl.
    return Ganzzahl<int>(AlsZahl(wert(id)));
}

unsigned int CWQuelle2::uintWert(TOrbentaDatenID id) const
{
    return Ganzzahl<unsigned int>(AlsZahl(wert(id)));
}

float CWQuelle2::floatWert(TOrbentaDatenID id) const
{
    return static_cast<float>(AlsZahl(wert(id)));
}

bool CWQuelle2::boolWert(TOrbentaDatenID id) const
{
    // Any nonzero number counts as true.
    return AlsZahl(wert(id)) != 0.0;
}

CKVXString CWQuelle2::textWert(TOrbentaDatenID id) const
{
    return wert(id).GetStringVal();
}

// ------------------------------------------------------------ kinds and modes

bool CWQuelle2::IstErdreichQuelle() const
{
    // The four kinds that draw heat from the ground. Air, exhaust air and water are the others.
    const int art = intWert(idQuellMediumIdx);
    return art == kArtSonde || art == kArtFlachKollektor || art == kArtFlaechenKreise || art == kArtErdreich6;
}

bool CWQuelle2::IstSonde() const
{
    return intWert(idQuellMediumIdx) == kArtSonde;
}

bool CWQuelle2::IstFlachKollektor() const
{
    return intWert(idQuellMediumIdx) == kArtFlachKollektor;
}

bool CWQuelle2::IstQuellMedium4() const
{
    return intWert(idQuellMediumIdx) == kArtFlaechenKreise;
}

bool CWQuelle2::IstQuellMedium6() const
{
    return intWert(idQuellMediumIdx) == kArtErdreich6;
}

bool CWQuelle2::IstWasserQuelle() const
{
    return intWert(idQuellMediumIdx) == kArtWasser;
}

bool CWQuelle2::IstLuftQuelle() const
{
    const int art = intWert(idQuellMediumIdx);
    return art == kArtLuft || art == kArtAbluft;
}

// The operating-mode sets overlap. For example, index 7 is mono-energetic, parallel, with return
// lift and within 5 to 8, while index 3 is mono-energetic and alternative. Index 1 is only
// monovalent. No test below accepts an index above 8.
bool CWQuelle2::IstMonoEnergetisch() const
{
    const int b = intWert(idBetrWeiseIdx);
    return b == 0 || b == 3 || b == 5 || b == 7;
}

bool CWQuelle2::IstBiValent() const
{
    const int b = intWert(idBetrWeiseIdx);
    return b == 2 || b == 4 || b == 6 || b == 8;
}

bool CWQuelle2::IstMonoValent() const
{
    return intWert(idBetrWeiseIdx) == 1;
}

// Parallel covers 0, 2 and 5 to 8, so it shares no index with the alternative set 3 and 4.
bool CWQuelle2::IstMonoBiParallel() const
{
    const int b = intWert(idBetrWeiseIdx);
    return b == 0 || b == 2 || b == 5 || b == 6 || b == 7 || b == 8;
}

bool CWQuelle2::IstMonoBiAlternativ() const
{
    const int b = intWert(idBetrWeiseIdx);
    return b == 3 || b == 4;
}

bool CWQuelle2::IstMitRLanhebung() const
{
    const int b = intWert(idBetrWeiseIdx);
    return b == 7 || b == 8;
}

bool CWQuelle2::IstBetrWeise0oder2() const
{
    const int b = intWert(idBetrWeiseIdx);
    return b == 0 || b == 2;
}

bool CWQuelle2::IstBetrWeise5bis8() const
{
    const int b = intWert(idBetrWeiseIdx);
    return b >= 5 && b <= 8;
}

// ------------------------------------------------------------ checks

void CWQuelle2::DatenOK(bool direkt, int art, int betrWeise, float volStromM3h, float innenDurchmesserMM,
                        float aussenDurchmesserMM, const CKVXString& material, unsigned int, unsigned int,
                        const CKVXString& frostschutz, bool monoEnergetisch, bool biValent, int dimPunktTempC,
                        unsigned int captionId)
{
    // Checks a set of source values in a fixed order; the first failure raises its fault with
    // captionId. The two unnamed unsigned parameters are not checked.
    if (betrWeise < 0)
        ThrowFehler(3221, nullptr, captionId);
    // Mono-energetic and bivalent modes allow a design temperature of at most 12 °C. Message 3374
    // is formatted with that bound.
    if ((monoEnergetisch || biValent) && dimPunktTempC > 12) {
        CKVXString meldung;
        meldung.Format(3374u, 12);
        ThrowFehlerText(meldung, nullptr, captionId);
    }
    if (art < 0 || art > kArtErdreich6)
        ThrowFehler(3162, u"CWQuelle2::DatenOK(...)", captionId);
    // Only probes, flat collectors and kArtErdreich6 go on to the pipe and brine checks. All other
    // valid kinds, kArtFlaechenKreise included, pass here.
    if (art != kArtSonde && art != kArtFlachKollektor && art != kArtErdreich6)
        return;
    // Negated tests, so that a value that is not a number fails too.
    if (!direkt && !(volStromM3h >= 0.1f))
        ThrowFehler(3530, nullptr, captionId);
    if (!(innenDurchmesserMM >= 1.0f) || !(aussenDurchmesserMM >= 1.0f))
        ThrowFehler(3348, nullptr, captionId);
    // The inner diameter must be strictly less than the outer one, so equal diameters fail.
    if (!(innenDurchmesserMM < aussenDurchmesserMM))
        ThrowFehler(3050, nullptr, captionId);
    if (material.m_str.empty())
        ThrowFehler(3222, nullptr, captionId);
    if (!direkt && frostschutz.m_str.empty())
        ThrowFehler(3224, nullptr, captionId);
}

void CWQuelle2::DatenOK(bool direkt, const CKVXString& ort, bool meldungen)
{
    // Checks the record's own stored values, with caption 0, and adds a pipe-ratio check for flat
    // collectors.
    pruefeInit(u"CWQuelle2::DatenOK");
    const int art = intWert(idQuellMediumIdx);
    DatenOK(direkt, art, intWert(idBetrWeiseIdx), floatWert(idVolStrom), floatWert(idRohrInnen),
            floatWert(idRohrAussen), textWert(idAbsMaterial), uintWert(idQES), uintWert(idQEF),
            textWert(idFSMittel), IstMonoEnergetisch(), IstBiValent(), intWert(idDimPunktTemp), 0);
    if (art == kArtFlachKollektor) {
        // With messages off, a flat collector skips the ratio check entirely.
        if (!meldungen)
            return;
        const float da = floatWert(idRohrAussen);
        const CKVXString land = CKVXdatenProvider::get().getLandKuerzel(ort);
        // A ratio that does not fit only shows an information box with the recommended pipe
        // factor. It does not raise, so the check still passes.
        if (!IstRohrVerhaeltnisOK(static_cast<float>(uintWert(idWQuelleFlaeche)),
                                  static_cast<float>(uintWert(idWQuelleLaenge)), da, direkt, land)) {
            CKVXString meldung;
            meldung.Format(3531u, GetSondenRohrFaktor(da, direkt, land));
            MsgBoxCaptionID(meldung, kProgrammName, platform::msg::IconInformation);
        }
        return;
    }
    if (art < 0 || art > kArtErdreich6)
        ThrowFehler(3162, u"CWQuelle2::DatenOK()");
}

// ------------------------------------------------------------ derived values

float CWQuelle2::GetLatentWaerme()
{
    // Latent heat of the ground freezing around the pipes, grown with the pipe length or the
    // collector area and with the soil's moisture.
    try {
        const int art = intWert(idQuellMediumIdx);
        if (art == kArtLuft || art == kArtWasser || art == kArtAbluft)
            return 0.0f;
        if (art < 0 || art > kArtErdreich6)
            ThrowFehler(3162, u"CWQuelle2::GetLatentWaerme2");
        // Wh per unit of frozen ground by the soil's moisture.
        double feuchte = 0.0;
        switch (intWert(idAbsLageBodenIdx)) {
        case 0:
            feuchte = 10.0;
            break;
        case 1:
            feuchte = 18.0;
            break;
        case 2:
            feuchte = 30.0;
            break;
        default:
            ThrowFehler(3162, u"CWQuelle2::GetLatentWaerme");
        }
        double waerme = 0.0;
        // For example, 1 circuit of 100 m at moisture index 1 gives 1 × 100 × 0.28274333 × 1000 ×
        // 18 × 0.93 ≈ 473312. Any kind other than probe and kArtErdreich6 uses the area branch
        // below.
        if (art == kArtSonde || art == kArtErdreich6)
            waerme = static_cast<double>(uintWert(idSoleKreise)) * uintWert(idWQuelleLaenge) * 0.28274333 *
                     1000.0 * feuchte * 0.93;
        else
            waerme = static_cast<double>(uintWert(idWQuelleFlaeche)) * 0.6666667 * 1000.0 * feuchte * 0.93;
        return static_cast<float>(waerme);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQuelle::LatentWaerme");
    }
}

// Smallest brine flow in m³/h that carries the power at the given temperature spread. The third
// parameter is not used.
float CWQuelle2::MinVolStromSole(float deltaTK, float leistungKW, float, float dichteKgM3,
                                 float spezWaermeKJkgK)
{
    try {
        // 0.278 turns kJ/h into W.
        const double nenner = static_cast<double>(dichteKgM3) * spezWaermeKJkgK * 0.278 * deltaTK;
        if (!std::isfinite(nenner) || !(nenner > 0.0) || !std::isfinite(leistungKW))
            ThrowFehler(3105, u"CWQuelle2::MinVolStromSole");
        // For example, density 1050, specific heat 3.8, spread 3 K and 6 kW give a denominator of
        // 3327.66. Then v = 6000 / 3327.66 ≈ 1.803, plus 0.1 is 1.903, which is cut to 1.9.
        const double v = leistungKW * 1000.0 / nenner;
        // Cut to one decimal; the small allowance keeps 1.2 + 0.1 from reading 1.2999.
        const double mitZuschlag = std::max(v + 0.1, 0.1);
        // The result is never below 0.1, even for a negative power.
        return static_cast<float>(std::floor(mitZuschlag * 10.0 + 1.0e-4) / 10.0);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQuelle::MinVolStromSole");
    }
}

// Takes the fluid properties of the record's antifreeze at 0 °C. The pump flow is passed on, but
// MinVolStromSole ignores it.
float CWQuelle2::MinVolStromSole2(float deltaTK, float leistungKW, float pumpenVolStromM3h)
{
    try {
        const CKVXString fsm = textWert(idFSMittel);
        const unsigned int konz = uintWert(idFSMKonz);
        return MinVolStromSole(deltaTK, leistungKW, pumpenVolStromM3h, CFSMdaten::getDichte(fsm, konz, 0.0f),
                               CFSMdaten::getSpezWaerme(fsm, konz, 0.0f));
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQuelle::MinVolStromSole2");
    }
}

float CWQuelle2::GetReynolds()
{
    // Only probes, flat collectors and kArtErdreich6 have a Reynolds number. kArtFlaechenKreise
    // returns 0 at the next test. The viscosity is taken at 0 °C.
    if (!IstErdreichQuelle())
        return 0.0f;
    const int art = intWert(idQuellMediumIdx);
    if (art != kArtSonde && art != kArtFlachKollektor && art != kArtErdreich6)
        return 0.0f;
    return BerechneReynolds(art, floatWert(idRohrInnen), uintWert(idSoleKreise), intWert(idSondenart),
                            uintWert(idSondenReihe), floatWert(idVolStrom),
                            CFSMdaten::getKinViskos(textWert(idFSMittel), uintWert(idFSMKonz), 0.0f));
}

// Reynolds number of the brine flow: velocity in m/s, times 1000, times the inner diameter in mm,
// over the kinematic viscosity in mm²/s.
float CWQuelle2::BerechneReynolds(int art, float rohrInnenMM, unsigned int kreise, int sondenart,
                                  unsigned int reihe, float volStromM3h, double viskosMm2s)
{
    if (art != kArtSonde && art != kArtFlachKollektor && art != kArtErdreich6)
        return 0.0f;
    const double volStrom = volStromM3h;
    if (!std::isfinite(viskosMm2s) || !(viskosMm2s > 0.0) || !std::isfinite(volStrom) || volStrom < 0.0)
        ThrowFehler(3105, u"CWQuelle2::GetReynolds");
    const double di = rohrInnenMM;
    // The flow splits over every circuit. For a probe, sondenart 0 doubles the cross-section, and
    // the probes in series divide it; 0 counts as 1.
    double querschnittMm2 = kPi * di * di * kreise / 4.0;
    if (art == kArtSonde) {
        if (sondenart == 0)
            querschnittMm2 *= 2.0;
        querschnittMm2 /= reihe == 0 ? 1.0 : reihe;
    }
    // No pipe, no flow.
    if (!std::isfinite(di) || !(di > 0.0) || !(querschnittMm2 > 0.0))
        return 0.0f;
    // For example, 26 mm, 1 circuit, sondenart 0, 1 in series, 1.8 m³/h and 5 mm²/s give a
    // cross-section of 1061.9 mm². The velocity is then ≈ 0.471 m/s, and the result is ≈ 2448.5.
    const double geschwindigkeit = (volStrom / 3600.0) / (querschnittMm2 / 1.0e6);
    return static_cast<float>(geschwindigkeit * 1000.0 * di / viskosMm2s);
}

// Brine volume of the stored source, in litres.
unsigned int CWQuelle2::GetSoleVolumen(bool direkt)
{
    return BerechneSoleVolumen(intWert(idQuellMediumIdx), floatWert(idRohrInnen), uintWert(idWQuelleLaenge),
                               uintWert(idSoleKreise), direkt, intWert(idSondenart));
}

unsigned int CWQuelle2::GetKonzentratMenge(bool direkt)
{
    return BerechneKonzentratMenge(intWert(idQuellMediumIdx), floatWert(idRohrInnen),
                                   uintWert(idWQuelleLaenge), uintWert(idSoleKreise), uintWert(idFSMKonz),
                                   direkt, intWert(idSondenart));
}

// Computes one soil value, which must be conductivity, specific heat or density. With qig 2, it is
// looked up from the extraction classes by the user's QES or QEF. Otherwise it is the
// depth-weighted mean of the named layers.
float CWQuelle2::BerechneBodenWert(TOrbentaDatenID id, int art, unsigned int laengeM, unsigned int tiefe1,
                                   const CKVXString& boden1, unsigned int tiefe2, const CKVXString& boden2,
                                   unsigned int tiefe3, const CKVXString& boden3, unsigned int tiefe4,
                                   const CKVXString& boden4, int qig, unsigned int qes, unsigned int qef)
{
    if (!istBodenWert(id))
        ThrowFehler(0, nullptr);
    // Only probes and area collectors have classes; every other kind gives 0.
    if (qig == 2) {
        if (art == kArtSonde)
            return klassenWert(kSondenKlassen, qes, id);
        if (art == kArtFlachKollektor || art == kArtFlaechenKreise)
            return klassenWert(kFlaechenKlassen, qef, id);
        return 0.0f;
    }

    // Without a first layer there is nothing to weight, so the result is 0.
    if (tiefe1 == 0 || boden1.m_str.empty())
        return 0.0f;
    const CKVXdatenProvider2& orte = CKVXdatenProvider2::get();
    double summe = static_cast<double>(orte.GetBodenDaten(id, boden1)) * tiefe1;
    double unten = tiefe1;
    // Only probes and kArtErdreich6 longer than layer 1 look at deeper layers; all other kinds use
    // layer 1 alone. Each depth is taken as the lower bound of its layer.
    if ((art == kArtSonde || art == kArtErdreich6) && laengeM > tiefe1) {
        const std::pair<unsigned int, const CKVXString*> schichten[] = {
            {tiefe2, &boden2}, {tiefe3, &boden3}, {tiefe4, &boden4}};
        for (const auto& [tiefe, boden] : schichten) {
            // An unnamed layer is skipped, but the layers below it still count.
            if (boden->m_str.empty())
                continue;
            double bis = tiefe;
            // The layer that reaches below the probe's end is cut at the probe length and ends the
            // loop.
            const bool letzte = laengeM < tiefe;
            if (letzte)
                bis = laengeM;
            // A layer that does not reach below the ones above adds nothing:
            // its share would be negative.
            if (bis > unten) {
                summe += static_cast<double>(orte.GetBodenDaten(id, *boden)) * (bis - unten);
                unten = bis;
            }
            if (letzte)
                break;
        }
    }
    // For example, 20 m of value 2.0 over a layer to 60 m of 2.5 with a 100 m probe gives 140 / 60
    // ≈ 2.33. The mean stops at the deepest layer. If that layer reached 150 m, it would be cut at
    // 100 m, giving 240 / 100 = 2.4.
    return static_cast<float>(summe / unten);
}

float CWQuelle2::GetBodenWert(TOrbentaDatenID id)
{
    return BerechneBodenWert(id, intWert(idQuellMediumIdx), uintWert(idWQuelleLaenge), uintWert(idQTiefe1),
                             textWert(idBoden1), uintWert(idQTiefe2), textWert(idBoden2), uintWert(idQTiefe3),
                             textWert(idBoden3), uintWert(idQTiefe4), textWert(idBoden4), intWert(idQIG),
                             uintWert(idQES), uintWert(idQEF));
}

// The member hides the free function of the same name, so the call qualifies it with the global
// scope.
unsigned int CWQuelle2::GetMaxSchichtTiefe()
{
    return ::GetMaxSchichtTiefe(textWert(idBoden1), uintWert(idQTiefe1), textWert(idBoden2),
                                uintWert(idQTiefe2), textWert(idBoden3), uintWert(idQTiefe3),
                                textWert(idBoden4), uintWert(idQTiefe4));
}

// ------------------------------------------------------------ user temperatures, wizard, report

void CWQuelle2::GetUserQuellTemps(float (&tempsC)[12])
{
    pruefeInit(u"CWQuelle2::GetUserQuellTemps");
    // Returns the cache, not a fresh parse of the stored text.
    std::copy(std::begin(m_UserQuellTemps), std::end(m_UserQuellTemps), std::begin(tempsC));
}

void CWQuelle2::SetUserQuellTemps(const float (&tempsC)[12])
{
    pruefeInit(u"CWQuelle2::SetUserQuellTemps");
    // Reports the change before the store is written.
    MeldeDatenGeaendert();
    std::array<float, 12> werte{};
    std::copy(std::begin(tempsC), std::end(tempsC), werte.begin());
    speichereUserQuellTemps(werte, 1);
}

void CWQuelle2::speichereUserQuellTemps(const std::array<float, 12>& tempsC, int persist)
{
    CKVXString text;
    FloatsToString(tempsC, kstrWerteTrenner, text, 1);
    set(idQuellenTemps, CKVXVariant(text), persist);
    // Reparsing the formatted text keeps the cache equal to what the record holds rather than to
    // the values passed in.
    leseUserQuellTemps(text);
}

void CWQuelle2::leseUserQuellTemps(const CKVXString& text)
{
    // Starts from twelve zeros before parsing the text.
    std::array<float, 12> gelesen{};
    StringToFloats(text, kstrWerteTrenner, gelesen);
    std::copy(gelesen.begin(), gelesen.end(), std::begin(m_UserQuellTemps));
}

void CWQuelle2::SetActiveDimData(const IProjektKontext& projekt, int art, int betrWeise, int dimPunktTempC,
                                 unsigned int sondenTiefeM)
{
    constexpr const char16_t* kKontext = u"CWQuelle2::SetActiveDimData";
    // Only allowed while the project's sizing is active, and only on a loaded record.
    if (!projekt.IstDimensionierungAktiv())
        ThrowFehler(3219, kKontext);
    pruefeInit(kKontext);
    // A depth of 0 keeps the stored length. Only probes and kArtErdreich6 take the depth.
    if ((art == kArtSonde || art == kArtErdreich6) && sondenTiefeM != 0)
        m_WerteListe.get(idWQuelleLaenge) = sondenTiefeM;
    if (art < 0 || art > kArtErdreich6)
        ThrowFehler(3162, kKontext);
    // Kind, mode and design temperature are written without persisting, by direct assignment to
    // the list.
    m_WerteListe.get(idQuellMediumIdx) = art;
    m_WerteListe.get(idBetrWeiseIdx) = betrWeise;
    m_WerteListe.get(idDimPunktTemp) = dimPunktTempC;
}

bool CWQuelle2::IstReportWertGueltig(TOrbentaDatenID id, bool direkt)
{
    const int art = intWert(idQuellMediumIdx);
    const bool erdreich = IstErdreichQuelle();
    const unsigned int n = id;
    // Ids in these ranges apply to every ground source. Id 312, the Reynolds number, is among
    // them.
    if ((n >= 262 && n <= 266) || n == 268 || n == 269 || n == 272 || (n >= 275 && n <= 277) || n == 280 ||
        n == 286 || (n >= 300 && n <= 308) || n == 310 || (n >= 312 && n <= 315))
        return erdreich;
    switch (n) {
    case 267:
        return art == kArtFlachKollektor;
    case 270:
        return art == kArtFlachKollektor || art == kArtFlaechenKreise;
    case 271:
        return erdreich && art != kArtFlaechenKreise;
    // Shown only for an air source, and only when the plugin services exist and report their
    // earth-air part as loaded.
    case 279: {
        const IPluginDienste* plugins = GetPluginDienste();
        return plugins && plugins->ErdluftGeladen() && IstLuftQuelle();
    }
    case 281:
        return art == kArtWasser;
    case 296:
        return IstBiValent() || IstMonoEnergetisch();
    case 297:
    case 298:
    case 318:
        return art == kArtSonde;
    case 287:
        // The flow through the source: a ground source's brine, and the
        // water a well's pump delivers, which the source's page shows too.
        return (erdreich && !direkt) || art == kArtWasser;
    default:
        // Direct systems carry no brine, so these ids apply only to ground sources that are not
        // direct. Every id not listed above is valid.
        if (n >= 288 && n <= 294)
            return erdreich && !direkt;
        return true;
    }
}

void CWQuelle2::GetWQuelleReportDaten(TOrbentaDatenID id, CKVXVariant& wert, bool direkt)
{
    pruefeInit(u"CWQuelle2::GetWQuelleReportDaten()");
    // An id that does not apply to this source reports the not-applicable text instead of a value.
    if (!IstReportWertGueltig(id, direkt)) {
        wert.set(CKVXVariant(GetNichtZutreffendText()));
        return;
    }
    if (id == idZweiterETIdx) {
        const int betrWeise = intWert(idBetrWeiseIdx);
        // Indices above 8 raise; a negative index falls through to the texts below.
        if (betrWeise > 8)
            ThrowFehler(3162, u"CWQuelle2::GetWQuelleReportDaten");
        CKVXString name;
        // Monovalent gets text 3520. Bivalent names the chosen second generator, with the user's
        // own name from the options. Every other mode gets text 3457.
        if (betrWeise == 1) {
            name = LadeText(3520);
        } else if (IstBiValent()) {
            CKVXString eigener;
            RequireAnwendung(u"CWQuelle2::GetWQuelleReportDaten")
                .GetOptionsManager()
                .GetStringWert(kOptionNameZET, eigener);
            name = GetNameZweiterET(intWert(idZweiterETIdx), eigener);
        } else {
            name = LadeText(3457);
        }
        wert.set(CKVXVariant(name));
        return;
    }
    // The Reynolds number is computed afresh for the report.
    if (id == 312) {
        wert.set(CKVXVariant(GetReynolds()));
        return;
    }
    // Read silently through get, so soil ids report their computed value.
    wert.set(static_cast<const CKVXVariant&>(get(id, true)));
}

// ------------------------------------------------------------ temperatures

float CWQuelle2::GetSondenTemp(unsigned int laengeM, const CKVXString& ort)
{
    // Yearly mean temperature of a probe from the place's climate. The same temperature is used
    // for all months.
    constexpr const char16_t* kKontext = u"CWQuelle2::GetSondenTemp()";
    if (!IstOrtGewaehlt(ort))
        ThrowFehler(3105, kKontext);
    const CKVXdatenProvider2& orte = CKVXdatenProvider2::get();
    std::array<float, 12> luft{};
    orte.getKlimaMonatsTemps(ort, luft);
    double mittel = 0.0;
    for (const float t : luft)
        mittel += t;
    mittel /= 12.0;
    // 3 K per 100 m of depth.
    const double laenge = laengeM;
    // The deep ground warms by 3 K per 100 m below the mean air temperature. For example, a mean
    // of 9 °C and a probe of 100 m give 12 °C.
    const double tief = mittel + laenge / 100.0 * 3.0;
    std::array<float, 12> boden{};
    orte.getBodenMonatsTemps(orte.GetBodenort(ort), boden, ort);
    double bodenMin = 100.0;
    for (const float t : boden)
        bodenMin = std::min(bodenMin, static_cast<double>(t));
    // The top zone lies midway between the coldest month of the soil and the mean air temperature.
    // For example, (4 + 9) / 2 = 6.5.
    const double oben = (bodenMin + mittel) / 2.0;
    // The top ten metres follow the surface, the rest the deep ground. A probe
    // of at most 10 m lies in the top zone alone: the weights of a shorter one
    // would extrapolate far below the ground's temperatures.
    double t = laenge <= 10.0 ? oben : 10.0 / laenge * oben + (laenge - 10.0) / laenge * tief;
    // For example, 100 m gives 0.1 × 6.5 + 0.9 × 12 = 11.45. In Finland 2 K are taken off, and 0
    // to 3 K added back as the mean falls. A mean of 4 °C, for example, gives a net −1 K.
    if (CKVXdatenProvider::get().getLandKuerzel(ort).m_str == u"FIN")
        t = t - 2.0 + (mittel > 6.0 ? 0.0 : mittel > 3.0 ? 1.0 : mittel > 1.0 ? 2.0 : 3.0);
    if (!std::isfinite(t))
        ThrowFehler(3105, kKontext);
    return static_cast<float>(t);
}

void CWQuelle2::GetQuellenTempsU(float (&tempsC)[12], unsigned int raumTempC, int art, bool mitUserTemps,
                                 const CKVXString& ort, IProjektKontext& projekt)
{
    pruefeInit(u"CWQuelle2::GetQuellenTempsU");
    try {
        // User temperatures win only when the record's flag and the caller's flag are both set.
        if (boolWert(idUserQuellTemp) && mitUserTemps) {
            GetUserQuellTemps(tempsC);
            return;
        }
        // Kind −1 means the record's own kind.
        const int quellArt = art == -1 ? intWert(idQuellMediumIdx) : art;
        switch (quellArt) {
        case kArtSonde:
            // A probe has one temperature for all twelve months.
            std::fill(std::begin(tempsC), std::end(tempsC), GetSondenTemp(uintWert(idWQuelleLaenge), ort));
            break;
        case kArtFlachKollektor:
        case kArtFlaechenKreise: {
            // The check reads the stored place, but the soil temperatures come from the place
            // passed in.
            if (!IstOrtGewaehlt(textWert(idWQuelleOrt)))
                ThrowFehler(3105, u"CWQuelle2::GetQuellenTempsU");
            const CKVXdatenProvider2& orte = CKVXdatenProvider2::get();
            std::array<float, 12> boden{};
            orte.getBodenMonatsTemps(orte.GetBodenort(ort), boden, ort);
            std::copy(boden.begin(), boden.end(), std::begin(tempsC));
            break;
        }
        case kArtLuft:
            projekt.GetKlimaMonatsTemps(tempsC);
            break;
        case kArtWasser:
            // A well delivers its stored water temperature in every month, and exhaust air the
            // given room temperature.
            std::fill(std::begin(tempsC), std::end(tempsC), static_cast<float>(uintWert(idWasserTemp)));
            break;
        case kArtAbluft:
            std::fill(std::begin(tempsC), std::end(tempsC), static_cast<float>(raumTempC));
            break;
        default:
            ThrowFehler(3162, u"CWQuelle2::GetQuellenTempsU");
        }
    } catch (const std::exception&) {
        // Every fault in the block, user-temperature reads included, ends in 3122.
        ThrowFehler(3122, u"WQuelle2::QuellenTempsU");
    }
}

void CWQuelle2::QuellenTemperatur(int monat, const float (&heizEntzugKWh)[12], const float (&wwEntzugKWh)[12],
                                  const float (&tempUC)[12], const float (&einspeisungKWh)[12],
                                  const float (&tempBisherC)[12], float deltaTK, float, float& tempC)
{
    // The soil values are read through get, so the calculation receives the values computed from
    // the layers, not the stored ones. The trailing float parameter is not used.
    const float waermeleitzahl = static_cast<float>(AlsZahl(get(idWaermeleitzahl)));
    const float spezWaerme = static_cast<float>(AlsZahl(get(idSpezWaerme)));
    m_Berechnung.QuellenTemperatur(monat, intWert(idQuellMediumIdx), heizEntzugKWh, wwEntzugKWh, tempUC,
                                   einspeisungKWh, waermeleitzahl, uintWert(idWQuelleFlaeche),
                                   uintWert(idWQuelleLaenge), floatWert(idWQuelleAbstand),
                                   uintWert(idSoleKreise), floatWert(idRohrAussen), spezWaerme, deltaTK,
                                   GetLatentWaerme(), uintWert(idSondenReihe), tempBisherC, tempC);
}

// Properties of the record's antifreeze at its concentration, taken at the given temperature.
CWQBerechnung::SoleDaten CWQuelle2::soleDaten(float tempC) const
{
    const CKVXString fsm = textWert(idFSMittel);
    const unsigned int konz = uintWert(idFSMKonz);
    CWQBerechnung::SoleDaten sole;
    sole.spezWaermeKJkgK = CFSMdaten::getSpezWaerme(fsm, konz, tempC);
    sole.dichteKgM3 = CFSMdaten::getDichte(fsm, konz, tempC);
    sole.waermeleitW_mK = CFSMdaten::getWaermeleit(fsm, konz, tempC);
    sole.kinViskosMm2s = CFSMdaten::getKinViskos(fsm, konz, tempC);
    return sole;
}

void CWQuelle2::SoleTemperatur(int monat, float quellenTempC, float leistungKW, float deltaTK, bool direkt,
                               float& tempC)
{
    try {
        // Months are numbered 0 to 11.
        if (monat < 0 || monat > 11)
            ThrowFehler(3105, u"CWQuelle2::SoleTemperatur");
        // Only ground sources carry brine. Other kinds pass default-constructed fluid data.
        const CWQBerechnung::SoleDaten sole =
            IstErdreichQuelle() ? soleDaten(quellenTempC) : CWQBerechnung::SoleDaten{};
        m_Berechnung.SoleEintrittsTemp(monat, intWert(idQuellMediumIdx), quellenTempC, leistungKW, deltaTK,
                                       direkt, sole, floatWert(idWaermeleitAbs), floatWert(idRohrInnen),
                                       floatWert(idRohrAussen), uintWert(idWQuelleLaenge),
                                       uintWert(idSoleKreise), floatWert(idVolStrom), uintWert(idSondenReihe),
                                       intWert(idSondenart), tempC);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQuelle::SoleTemperatur");
    }
}

// ------------------------------------------------------------ limits, test, sizing

void CWQuelle2::GetRohrFaktoren(float aussenDurchmesserMM, bool direkt, const CKVXString& ort, float& faktorD,
                                float& faktorLand)
{
    // faktorD is the factor for the German reference (country code "D"), faktorLand the factor for
    // the place's country. GetMSEGrenze scales the area limit by their ratio.
    faktorD = GetSondenRohrFaktor(aussenDurchmesserMM, direkt, CKVXString(u"D"));
    faktorLand =
        GetSondenRohrFaktor(aussenDurchmesserMM, direkt, CKVXdatenProvider::get().getLandKuerzel(ort));
}

void CWQuelle2::userSondeFlaeche(unsigned int& userSonde, unsigned int& userFlaeche) const
{
    // Only choice 2 turns the stored extraction values into overrides. Otherwise both are 0, which
    // makes the limit functions use their own rules.
    const bool vorgabe = intWert(idQIG) == 2;
    userSonde = vorgabe ? uintWert(idQES) : 0;
    userFlaeche = vorgabe ? uintWert(idQEF) : 0;
}

float CWQuelle2::GetMSE(int art, float leistungKW, unsigned int laengeM, unsigned int flaecheM2,
                        const CKVXString& ort, float aussenDurchmesserMM, bool direkt)
{
    float faktorD = 0.0f;
    float faktorLand = 0.0f;
    GetRohrFaktoren(aussenDurchmesserMM, direkt, ort, faktorD, faktorLand);
    return m_Berechnung.GetMSE(art, leistungKW, laengeM, flaecheM2, faktorD, faktorLand);
}

// Gathers the pipe factors and user overrides for the limit. The last parameter is not used.
float CWQuelle2::GetMSEGrenze(int art, float waermeleitzahl, int feuchte, int richtung, const CKVXString& ort,
                              float aussenDurchmesserMM, bool direkt, int)
{
    float faktorD = 0.0f;
    float faktorLand = 0.0f;
    GetRohrFaktoren(aussenDurchmesserMM, direkt, ort, faktorD, faktorLand);
    unsigned int userSonde = 0;
    unsigned int userFlaeche = 0;
    userSondeFlaeche(userSonde, userFlaeche);
    return m_Berechnung.GetMSEGrenze(art, waermeleitzahl, feuchte, richtung, faktorD, faktorLand, userSonde,
                                     userFlaeche);
}

float CWQuelle2::GetEJE(int art, float energieKWh, unsigned int laengeM, unsigned int flaecheM2)
{
    return m_Berechnung.GetEJE(art, energieKWh, laengeM, flaecheM2);
}

float CWQuelle2::GetEJEGrenze(int art, float waermeleitzahl, int feuchte, int richtung)
{
    return m_Berechnung.GetEJEGrenze(art, waermeleitzahl, feuchte, richtung);
}

float CWQuelle2::GetEigeneMSEGrenze(const CKVXString& ort, bool direkt)
{
    // Uses the record's own values; the conductivity is the computed one from get.
    const float waermeleitzahl = static_cast<float>(AlsZahl(get(idWaermeleitzahl)));
    return GetMSEGrenze(intWert(idQuellMediumIdx), waermeleitzahl, intWert(idAbsLageBodenIdx),
                        intWert(idAbsRichtungIdx), ort, floatWert(idRohrAussen), direkt,
                        intWert(idSondenart));
}

// Total power the source may deliver at its momentary limit. For example, 50 W/m on 2 circuits of
// 100 m gives 10000 W. Any kind other than probe or area collector raises 3162.
float CWQuelle2::GetMSEGrenzLeistung(const CKVXString& ort, bool direkt)
{
    const int art = intWert(idQuellMediumIdx);
    if (art == kArtSonde)
        return GetEigeneMSEGrenze(ort, direkt) * static_cast<float>(uintWert(idWQuelleLaenge)) *
               static_cast<float>(uintWert(idSoleKreise));
    if (art == kArtFlachKollektor || art == kArtFlaechenKreise)
        return GetEigeneMSEGrenze(ort, direkt) * static_cast<float>(uintWert(idWQuelleFlaeche));
    ThrowFehler(3162, u"CWQuelle2::GetMSEGrenzLeistung");
}

bool CWQuelle2::TesteWQuelle(int art, float leistungKW, float energieKWh, bool direkt, const CKVXString& ort,
                             unsigned int laengeM, unsigned int flaecheM2, float waermeleitzahl, int feuchte,
                             int richtung, int sondenart)
{
    // Only −1 selects the stored kind. kArtErdreich6 passes before any value is read.
    const int quellArt = art == -1 ? intWert(idQuellMediumIdx) : art;
    if (quellArt == kArtErdreich6)
        return true;
    // For parameters 0 or below, the test fills in the stored values.
    if (laengeM == 0) {
        // Probes count their total length.
        const double laenge = static_cast<double>(uintWert(idWQuelleLaenge)) *
                              (quellArt == kArtSonde ? uintWert(idSoleKreise) : 1u);
        // For example, 2 circuits of 100 m test a length of 200 m.
        laengeM = Ganzzahl<unsigned int>(laenge);
    }
    if (flaecheM2 == 0)
        flaecheM2 = uintWert(idWQuelleFlaeche);
    if (waermeleitzahl < 0.0f)
        waermeleitzahl = static_cast<float>(AlsZahl(get(idWaermeleitzahl)));
    if (feuchte < 0)
        feuchte = intWert(idAbsLageBodenIdx);
    if (richtung < 0)
        richtung = intWert(idAbsRichtungIdx);
    if (sondenart < 0)
        sondenart = intWert(idSondenart);
    float faktorD = 0.0f;
    float faktorLand = 0.0f;
    GetRohrFaktoren(floatWert(idRohrAussen), direkt, ort, faktorD, faktorLand);
    unsigned int userSonde = 0;
    unsigned int userFlaeche = 0;
    userSondeFlaeche(userSonde, userFlaeche);
    // The user overrides and pipe factors are taken from the record even when the caller passed
    // other soil values.
    return m_Berechnung.TesteWQuelle(quellArt, leistungKW, energieKWh, laengeM, flaecheM2, waermeleitzahl,
                                     feuchte, richtung, faktorD, faktorLand, sondenart, userSonde,
                                     userFlaeche);
}

void CWQuelle2::DimensioniereWQuelle(int art, float leistungKW, float energieKWh, float aussenDurchmesserMM,
                                     bool direkt, const CKVXString& ort, int, float& flaecheM2,
                                     float& laengeM)
{
    // Kind −1 means the record's own kind. A diameter that is zero, negative or not a number falls
    // back to the stored outer diameter.
    const int quellArt = art == -1 ? intWert(idQuellMediumIdx) : art;
    if (!(aussenDurchmesserMM > 0.0f))
        aussenDurchmesserMM = floatWert(idRohrAussen);
    float faktorD = 0.0f;
    float faktorLand = 0.0f;
    GetRohrFaktoren(aussenDurchmesserMM, direkt, ort, faktorD, faktorLand);
    unsigned int userSonde = 0;
    unsigned int userFlaeche = 0;
    userSondeFlaeche(userSonde, userFlaeche);
    const CKVXString land = CKVXdatenProvider::get().getLandKuerzel(ort);
    const float waermeleitzahl = static_cast<float>(AlsZahl(get(idWaermeleitzahl)));
    // Moisture and orientation always come from the record. For kArtFlaechenKreise, laengeM must
    // already hold the length from which the area is derived.
    m_Berechnung.DimensioniereWQuelle(quellArt, leistungKW, energieKWh, waermeleitzahl,
                                      intWert(idAbsLageBodenIdx), intWert(idAbsRichtungIdx),
                                      aussenDurchmesserMM, direkt, faktorD, faktorLand, land, flaecheM2,
                                      laengeM, userSonde, userFlaeche);
}
