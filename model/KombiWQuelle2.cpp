// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KombiWQuelle2.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Numerik.h"
#include "model/FSMdaten.h"
#include "model/KomponentenHilfen.h"
#include "model/MedienTyp.h"
#include "model/ProjektKontext.h"
#include "platform/os/message_service.h"
#include "shared/store/HerstellerDaten.h"
#include "shared/store/IGlobal.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <utility>

namespace {

// Heat-pump medium type of direct evaporation: its collectors are copper.
constexpr int kMediumDirektverdampfer = Zahl(TMedienTyp::Direktverdampfung);
// The probe kinds the maker defines (0 typical, 1 standard, 2 single U-tube).
constexpr int kAnzahlSondenarten = 3;
// How often a library source asks whether to abort before it gives up: a
// "No" changes nothing while the question is open, so asking for ever helps nobody.
constexpr int kMaxBiboVersuche = 3;

CKVXString teilName(const CKVXString& basis, int nummer)
{
    CKVXString suffix;
    suffix.Format(3360u, nummer);
    return basis + suffix;
}

// The suffix of text 3360 that marks source nummer in a combination's source
// names. The yearly evaluation asks for the first source many times a month:
// the text is formatted again only when the language's text changed. Only
// texts are kept, never a source.
const std::u16string& quellenSuffix(int nummer)
{
    struct Eintrag
    {
        bool gesetzt = false;
        std::u16string vorlage;
        std::u16string suffix;
    };
    thread_local std::array<Eintrag, 3> eintraege;
    thread_local std::u16string einzeln;
    CKVXString vorlage;
    vorlage.LoadStringW(3360u);
    if (nummer < 0 || nummer >= static_cast<int>(eintraege.size())) {
        CKVXString text;
        text.Format(vorlage.m_str.c_str(), nummer);
        einzeln = std::move(text.m_str);
        return einzeln;
    }
    Eintrag& eintrag = eintraege[static_cast<std::size_t>(nummer)];
    if (!eintrag.gesetzt || eintrag.vorlage != vorlage.m_str) {
        CKVXString text;
        text.Format(vorlage.m_str.c_str(), nummer);
        eintrag.suffix = std::move(text.m_str);
        eintrag.vorlage = std::move(vorlage.m_str);
        eintrag.gesetzt = true;
    }
    return eintrag.suffix;
}

// Whether a section holds values in the user database or the library.
bool hatWerte(const CKVXString& section)
{
    CKVXStringArray werte;
    IGlobal::GetValuesFromSection(section, werte, 0);
    if (werte.GetSize() == 0)
        IGlobal::GetValuesFromSection(section, werte, 1);
    return werte.GetSize() > 0;
}

} // namespace

CKombiWQuelle2::CKombiWQuelle2() = default;

CKombiWQuelle2::~CKombiWQuelle2()
{
    LoescheWQuellen();
}

void CKombiWQuelle2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    ids = {idKQuelle1, idKQuelle2};
}

void CKombiWQuelle2::init(const CKVXwerteListe& liste)
{
    if (liste.IsEmpty())
        ThrowFehler(3105, u"CKombiWQuelle2::init(1)");
    try {
        LoescheWQuellen();
        m_WerteListe = liste;
        LadeWQuellen();
        if (m_mapWQuellen.empty())
            ThrowFehler(0, nullptr);
    } catch (const std::exception&) {
        ThrowFehler(3101, liste.getName().m_str.c_str());
    }
}

// The names in 295 and 355 stay as they are: the data provider shares them
// with every record of this name, and a refill of the same record reads them
// again to find its partial sources.
void CKombiWQuelle2::LoescheWQuellen()
{
    m_mapWQuellen.clear();
    m_altesFormat = 0;
    m_fehlendeTeilquellen.clear();
}

void CKombiWQuelle2::LadeWQuellen()
{
    const CKVXString name = getNameRef();
    CKVXdatenProvider& provider = CKVXdatenProvider::get();
    m_altesFormat = provider.istWertVorhanden(name, idQuellMediumIdx);
    if (m_altesFormat) {
        auto quelle = std::make_unique<CWQuelle2>();
        provider.fill(*quelle, name);
        m_mapWQuellen[name.m_str] = std::move(quelle);
        m_WerteListe.get(idKQuelle1) = name;
        return;
    }
    for (const TOrbentaDatenID id : {idKQuelle1, idKQuelle2}) {
        CKVXString teil = m_WerteListe.get(id).GetStringVal();
        if (teil.m_str.empty())
            continue;
        // A name of a source that is stored nowhere is reported by the
        // opening; the source stored under the usual name is taken instead,
        // in memory only.
        if (!hatWerte(teil)) {
            m_fehlendeTeilquellen.push_back(teil);
            const CKVXString ueblich = teilName(name, id == idKQuelle1 ? 1 : 2);
            if (ueblich.m_str != teil.m_str && hatWerte(ueblich)) {
                m_WerteListe.get(id).init(CKVXVariant(ueblich));
                teil = ueblich;
            }
        }
        auto quelle = std::make_unique<CWQuelle2>();
        provider.fill(*quelle, teil);
        m_mapWQuellen[teil.m_str] = std::move(quelle);
    }
    if (m_mapWQuellen.empty())
        LadeGespeicherteWQuellen();
    if (m_mapWQuellen.empty())
        AddZweiteWQuelle();
}

// A combined source that lost its names while its partial sources are stored
// under their usual names takes them, and their names, in memory: creating
// the first source anew would save its defaults over the stored one. The
// names are written when the user saves the source.
void CKombiWQuelle2::LadeGespeicherteWQuellen()
{
    const CKVXString name = getNameRef();
    CKVXdatenProvider& provider = CKVXdatenProvider::get();
    for (const int nummer : {1, 2}) {
        const CKVXString teil = teilName(name, nummer);
        // A second source is one only beside a first.
        if (!hatWerte(teil))
            return;
        auto quelle = std::make_unique<CWQuelle2>();
        provider.fill(*quelle, teil);
        m_mapWQuellen[teil.m_str] = std::move(quelle);
        m_WerteListe.get(nummer == 1 ? idKQuelle1 : idKQuelle2).init(CKVXVariant(teil));
    }
}

CKVXwert& CKombiWQuelle2::get(TOrbentaDatenID id, bool silent)
{
    return m_WerteListe.get(id, silent);
}

void CKombiWQuelle2::set(TOrbentaDatenID id, const CKVXVariant& wert, int persist)
{
    speichereWert(id, wert, persist);
}

bool CKombiWQuelle2::HatWQuelle() const
{
    return !m_mapWQuellen.empty();
}

bool CKombiWQuelle2::HatZweiteWQuelle() const
{
    return m_mapWQuellen.size() > 1;
}

int CKombiWQuelle2::GetAnzahlWQuellen() const
{
    return static_cast<int>(m_mapWQuellen.size());
}

bool CKombiWQuelle2::IstAltesFormat() const
{
    return m_altesFormat != 0;
}

void CKombiWQuelle2::GetWQuellenName(const CKVXString& basis, int nummer, CKVXString& name,
                                     TOrbentaDatenID& id) const
{
    if (m_altesFormat) {
        if (nummer != 0 && nummer != 1)
            ThrowFehler(0, nullptr);
        name = basis;
        id = idKQuelle1;
        return;
    }
    if (nummer < 0 || nummer > 2)
        ThrowFehler(0, nullptr);
    if (nummer == 0)
        nummer = HatWQuelle() ? 2 : 1;
    name = teilName(basis, nummer);
    id = nummer == 1 ? idKQuelle1 : idKQuelle2;
}

CWQuelle2* CKombiWQuelle2::GetWQuelle(int nummer) const
{
    const std::u16string& suffix = quellenSuffix(nummer);
    for (const auto& [name, quelle] : m_mapWQuellen) {
        if (name.find(suffix) != std::u16string::npos)
            return quelle.get();
    }
    return nullptr;
}

CWQuelle2* CKombiWQuelle2::GetErsteWQuelle()
{
    if (m_mapWQuellen.empty())
        ThrowFehler(3122, u"KombiWQuelle2::GetErsteWQuelle1");
    if (CWQuelle2* quelle = GetWQuelle(1))
        return quelle;
    // The single source of the older form carries no number.
    CWQuelle2* erste = m_mapWQuellen.begin()->second.get();
    if (!erste)
        ThrowFehler(3122, u"KombiWQuelle2::GetErsteWQuelle2");
    return erste;
}

CWQuelle2* CKombiWQuelle2::GetZweiteWQuelle()
{
    if (!HatZweiteWQuelle())
        ThrowFehler(3122, u"KombiWQuelle2::GetZweiteWQuelle1");
    if (m_altesFormat)
        ThrowFehler(3122, u"KombiWQuelle2::GetZweiteWQuelle2");
    if (CWQuelle2* quelle = GetWQuelle(2))
        return quelle;
    ThrowFehler(3122, u"KombiWQuelle2::GetZweiteWQuelle3");
}

bool CKombiWQuelle2::ZweiteWQuelleMoeglich()
{
    if (m_altesFormat || HatZweiteWQuelle())
        return false;
    if (!HatWQuelle())
        return true;
    const CWQuelle2* erste = GetErsteWQuelle();
    return erste->IstErdreichQuelle() && !erste->IstQuellMedium6();
}

void CKombiWQuelle2::AddZweiteWQuelle()
{
    const CKVXString name = getNameRef();
    try {
        if (!ZweiteWQuelleMoeglich())
            ThrowFehler(3346, name.m_str.c_str());
        CKVXString teil;
        TOrbentaDatenID id = idKQuelle1;
        GetWQuellenName(name, 0, teil, id);
        auto quelle = std::make_unique<CWQuelle2>();
        CKVXdatenProvider::get().fill(*quelle, teil);
        m_WerteListe.get(id) = teil;
        CWQuelle2* neu = quelle.get();
        m_mapWQuellen[teil.m_str] = std::move(quelle);
        SaveDaten();
        neu->SaveDaten();
    } catch (const std::exception&) {
        ThrowFehler(3347, name.m_str.c_str());
    }
}

void CKombiWQuelle2::DeleteZweiteWQuelle()
{
    if (!HatZweiteWQuelle())
        return;
    try {
        const CKVXString name = getNameRef();
        const CKVXString teil = teilName(name, 2);
        IGlobal::DeleteSection(teil, 0);
        IGlobal::DeleteValueInSection(teil, name, 1);
        m_WerteListe.get(idKQuelle2) = CKVXString();
        m_mapWQuellen.erase(teil.m_str);
        // A second source added later starts from the data files, not from
        // the deleted one's values.
        CKVXdatenProvider::vergiss(teil);
    } catch (const std::exception&) {
        // The message, if any, has been shown; the source stays as it was.
    }
}

void CKombiWQuelle2::SaveDaten()
{
    speichereWerte();
    if (HatWQuelle())
        GetErsteWQuelle()->SaveDaten();
    if (HatZweiteWQuelle())
        GetZweiteWQuelle()->SaveDaten();
}

void CKombiWQuelle2::reset()
{
    if (HatWQuelle())
        GetErsteWQuelle()->reset();
    if (HatZweiteWQuelle())
        GetZweiteWQuelle()->reset();
}

void CKombiWQuelle2::SaveAs(const CKVXString& name)
{
    if (name.m_str.empty()) {
        ZeigeFehler(3105, u"CKombiWQuelle2::SaveAs");
        return;
    }
    if (!IstInitialisiert())
        return;
    try {
        std::vector<std::pair<std::uint16_t, CKVXVariant>> neueNamen;
        CKVXString erster;
        CKVXString zweiter;
        TOrbentaDatenID id = idKQuelle1;
        if (HatWQuelle()) {
            GetWQuellenName(name, 1, erster, id);
            neueNamen.emplace_back(id, CKVXVariant(erster));
        }
        if (HatZweiteWQuelle()) {
            GetWQuellenName(name, 2, zweiter, id);
            neueNamen.emplace_back(id, CKVXVariant(zweiter));
        }
        KopiereWerteNach(m_WerteListe, name, 1, neueNamen);
        if (HatWQuelle())
            GetErsteWQuelle()->SaveAs(erster);
        if (HatZweiteWQuelle())
            GetZweiteWQuelle()->SaveAs(zweiter);
    } catch (const std::exception&) {
        // The message has been shown; the record stays as it was.
    }
}

int CKombiWQuelle2::GetDimPunktTemp()
{
    pruefeInit(u"CKombiWQuelle2::GetDimPunktTemp");
    return GetErsteWQuelle()->get(idDimPunktTemp).GetIntVal();
}

bool CKombiWQuelle2::IstMonoEnergetisch()
{
    pruefeInit(u"CKombiWQuelle2::IstMonoEnergetisch");
    return GetErsteWQuelle()->IstMonoEnergetisch();
}

bool CKombiWQuelle2::IstBiValent()
{
    pruefeInit(u"CKombiWQuelle2::IstBiValent");
    return GetErsteWQuelle()->IstBiValent();
}

bool CKombiWQuelle2::IstMonoValent()
{
    pruefeInit(u"CKombiWQuelle2::IstMonoValent");
    return GetErsteWQuelle()->IstMonoValent();
}

bool CKombiWQuelle2::IstMonoBiParallel()
{
    pruefeInit(u"CKombiWQuelle2::IstMonoBiParallel");
    return GetErsteWQuelle()->IstMonoBiParallel();
}

bool CKombiWQuelle2::IstMonoBiAlternativ()
{
    pruefeInit(u"CKombiWQuelle2::IstMonoBiAlternativ");
    return GetErsteWQuelle()->IstMonoBiAlternativ();
}

bool CKombiWQuelle2::IstMitRLanhebung()
{
    pruefeInit(u"CKombiWQuelle2::IstMitRLanhebung");
    return GetErsteWQuelle()->IstMitRLanhebung();
}

void CKombiWQuelle2::SetDimDaten(const IProjektKontext& projekt, int art, unsigned int sondenTiefeM,
                                 unsigned int sondenAnzahl, float aussenDurchmesserMM, float flaecheM2,
                                 float rohrLaengeM, int betrWeise, int dimPunktTempC, float deltaTK,
                                 float quellenLeistungKW, float pumpenVolStromM3h, int medienTyp,
                                 int sondenart, bool speichern)
{
    constexpr const char16_t* kKontext = u"CKombiWQuelle2::SetDimDaten";
    if (!projekt.IstDimensionierungAktiv())
        ThrowFehler(3219, kKontext);

    // A library source cannot take the result. Only a real "No" asks again;
    // "Yes", a closed box or any other answer aborts the selection.
    for (int versuch = 1; !ChangeBiboKomponente(kaWQuelle, getNameRef()); ++versuch) {
        ZeigeFehler2(3109, 3141);
        const int antwort = MsgBoxTextID(3351, kProgrammName, platform::msg::ButtonsYesNo);
        if (antwort != platform::msg::AnswerNo || versuch >= kMaxBiboVersuche)
            ThrowFehler(3268, nullptr);
    }

    if (art < kArtSonde || art > kArtErdreich6)
        ThrowFehler(3162, kKontext);
    if (art == kArtSonde && (sondenart < 0 || sondenart >= kAnzahlSondenarten))
        ThrowFehler(3105, kKontext);
    CWQuelle2& quelle = *GetErsteWQuelle();
    const unsigned int sondenTyp = static_cast<unsigned int>(std::max(sondenart, 0));

    if (art == kArtSonde) {
        quelle.get(idAbsMaterial) = COstrevikDaten::getSondentypQAM(sondenTyp);
        quelle.get(idWaermeleitAbs) = COstrevikDaten::getSondentypQWA(sondenTyp);
    } else {
        const CKVXString material =
            medienTyp == kMediumDirektverdampfer ? GetRohrMaterialKupfer() : GetRohrMaterialPE();
        quelle.get(idAbsMaterial) = material;
        quelle.get(idWaermeleitAbs) =
            CKVXdatenProvider::get().getWert(material, idWaermeleitAbs).GetFloatVal();
    }

    unsigned int laenge = 0;
    unsigned int kreise = 0;
    unsigned int flaeche = 0;
    float abstand = 0.0f;
    bool automatisch = false;
    switch (art) {
    case kArtSonde:
        laenge = sondenTiefeM;
        kreise = sondenAnzahl;
        flaeche = Ganzzahl<unsigned int>(25.0 * sondenAnzahl);
        abstand = 0.5f;
        automatisch = true;
        break;
    case kArtFlachKollektor:
        laenge = Ganzzahl<unsigned int>(rohrLaengeM);
        flaeche = Ganzzahl<unsigned int>(flaecheM2);
        if (laenge == 0)
            ThrowFehler(3105, kKontext);
        kreise = BerechneSondenFaktor(Ganzzahl<unsigned int>(aussenDurchmesserMM), laenge);
        abstand = static_cast<float>(flaeche) / static_cast<float>(laenge);
        automatisch = true;
        break;
    case kArtFlaechenKreise:
        // Circuits of 103 m pipe each.
        laenge = Ganzzahl<unsigned int>(103.0 * sondenAnzahl);
        kreise = sondenAnzahl;
        flaeche = Ganzzahl<unsigned int>(flaecheM2);
        abstand = 0.05f;
        break;
    case kArtErdreich6:
        break;
    default:
        laenge = 1;
        kreise = 1;
        flaeche = 1;
        abstand = 0.5f;
        break;
    }

    quelle.get(idBerechneVolStrom) = automatisch;
    quelle.get(idQuellMediumIdx) = art;
    if (art == kArtSonde) {
        quelle.get(idRohrAussen) = COstrevikDaten::getSondentypQRA(sondenTyp);
        quelle.get(idRohrInnen) = COstrevikDaten::getSondentypQRI(sondenTyp);
    } else if (art == kArtFlaechenKreise) {
        quelle.get(idRohrAussen) = aussenDurchmesserMM;
        quelle.get(idRohrInnen) = 2.7f;
    } else {
        // Air and water have no absorber pipe: a diameter the pipe rule cannot
        // take leaves their stored pipe as it is.
        const bool ohneRohr = art == kArtLuft || art == kArtWasser || art == kArtAbluft;
        if (!ohneRohr || (aussenDurchmesserMM > 0.0f && aussenDurchmesserMM < 70.0f)) {
            const float innen = GetInnenDurchmesser(aussenDurchmesserMM);
            quelle.get(idRohrAussen) = aussenDurchmesserMM;
            quelle.get(idRohrInnen) = innen;
        }
    }

    if (art == kArtSonde) {
        const CKVXString fsm = COstrevikDaten::getSondentypFSM(sondenTyp);
        const unsigned int konz = COstrevikDaten::getSondentypFSK(sondenTyp);
        quelle.get(idFSMittel) = fsm;
        quelle.get(idFSMKonz) = konz;
        quelle.get(idFSMDichte) = CFSMdaten::getDichte(fsm, konz, 0.0f);
        quelle.get(idFSMSpezW) = CFSMdaten::getSpezWaerme(fsm, konz, 0.0f);
        quelle.get(idFSMViskos) = CFSMdaten::getKinViskos(fsm, konz, 0.0f);
        quelle.get(idFSMWaermeLF) = CFSMdaten::getWaermeleit(fsm, konz, 0.0f);
    }

    quelle.get(idVolStrom) = quelle.MinVolStromSole2(deltaTK, quellenLeistungKW, pumpenVolStromM3h);
    quelle.get(idWQuelleFlaeche) = flaeche;
    quelle.get(idWQuelleLaenge) = laenge;
    quelle.get(idSoleKreise) = kreise;
    quelle.get(idWQuelleAbstand) = abstand;
    quelle.get(idSondenReihe) = 1u;
    quelle.get(idBetrWeiseIdx) = betrWeise;
    quelle.get(idDimPunktTemp) = dimPunktTempC;
    if (art == kArtSonde || art == kArtErdreich6) {
        quelle.get(idAbsRichtungIdx) = 0;
        quelle.get(idAbsLageBodenIdx) = 1;
    }
    if (speichern)
        quelle.SaveDaten();
}

CKVXString CKombiWQuelle2::GetKurzInfo()
{
    if (!HatWQuelle())
        return CKVXString();
    const int art = GetErsteWQuelle()->get(idQuellMediumIdx).GetIntVal();
    if (art < kArtSonde || art > kArtWasser)
        ThrowFehler(3162, u"CKombiWQuelle2::GetKurzInfo");
    CKVXString info;
    info.Format(3544u, CKVXString(static_cast<unsigned int>(3600 + art), nullptr));
    return info;
}
