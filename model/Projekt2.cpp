// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Projekt2.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobalDB.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "model/KomponentenHilfen.h"
#include "model/ProjektKontext.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

// Per heating system 0 to 5: its detailed additional costs, the options that
// supply them otherwise (the "#"-list and the maintenance cost that replaces
// its third number) and its character in value 487.
constexpr TOrbentaDatenID kZKostenIds[] = {idZKostenWP,  idZKostenOel, idZKostenGas,
                                           idZKostenNSp, idZKostenEDi, idZKostenZET};
constexpr std::uint16_t kZKostenOptionen[] = {1281, 1280, 1278, 1279, 1277, 1299};
constexpr std::uint16_t kWKostenOptionen[] = {1335, 1334, 1332, 1333, 1331, 1336};
constexpr std::size_t kHeizsystemZeichen[] = {0, 1, 2, 4, 5, 3};

constexpr int kAnzahlInvestPosten = 14;
constexpr int kAnzahlBKosten = 6;
constexpr std::uint16_t kOptionWirtschaft = 1305;
constexpr std::uint16_t kOptionBKostenDaten = 1311;
constexpr std::uint16_t kOptionDefTarif = 1294;
// The questions before a missing or wrongly named component of a project is
// created: project, its kind or the stored name, and the new name.
constexpr unsigned int kTextKomponenteFehlt = 7610;
constexpr unsigned int kTextKomponenteUnbekannt = 7611;

// The display text of a component kind the project completes.
unsigned int KomponentenText(unsigned int komponentenArt)
{
    switch (komponentenArt) {
    case 0:
        return 3139;
    case 2:
        return 3141;
    case 9:
        return 3469;
    case 16:
        return 6517;
    default:
        return 0;
    }
}

bool istSystem(int system)
{
    return system >= 0 && system < CProjekt2::kAnzahlHeizsysteme;
}

COptionsManager& optionen(const char16_t* kontext)
{
    return RequireAnwendung(kontext).GetOptionsManager();
}

// Reads "first#second#" pairs: while a separator is found and fewer than max
// pairs are read, the text before it is the first field and, when a further
// separator follows, the text before that the second.
template <typename Feld> void lesePaare(const std::u16string& text, int maxPaare, Feld&& feld)
{
    std::u16string_view rest = text;
    const std::u16string_view trenner = kstrListenTrenner.m_str;
    for (int n = 0; n < maxPaare; ++n) {
        std::size_t pos = rest.find(trenner);
        if (pos == std::u16string_view::npos)
            return;
        const std::u16string_view erstes = rest.substr(0, pos);
        rest.remove_prefix(pos + trenner.size());
        std::u16string_view zweites;
        pos = rest.find(trenner);
        if (pos != std::u16string_view::npos) {
            zweites = rest.substr(0, pos);
            rest.remove_prefix(pos + trenner.size());
        }
        feld(n, erstes, zweites);
    }
}

// The project's own components of a copy carry the copy's name.
void benenneKomponenten(CKVXwerteListe& liste, const CKVXString& name)
{
    liste.get(idHaus) = name + kstrSuffixHaus;
    liste.get(idWQuelle) = name + kstrSuffixWQ;
    if (SolarGeladen())
        liste.get(idSolar) = name + kstrSuffixSolar;
    if (PvGeladen())
        liste.get(idPhoto) = name + kstrSuffixPVA;
}

} // namespace

CProjekt2::CProjekt2() = default;

CProjekt2::~CProjekt2() = default;

void CProjekt2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    ids = {456, 457, 458, 459, 460, 461, 538, 495, 496, 491, 464, 462, 463, 467, 468, 469, 470,
           471, 472, 473, 475, 474, 477, 478, 479, 485, 481, 482, 483, 484, 486, 487, 488, 489};
    for (std::uint16_t id = 524; id <= 529; ++id)
        ids.push_back(id);
    ids.insert(ids.end(), {490, 511, 512, 513});
    for (std::uint16_t id = 515; id <= 522; ++id)
        ids.push_back(id);
    ids.push_back(497);
    for (std::uint16_t id = 530; id <= 537; ++id)
        ids.push_back(id);
    ids.push_back(539);
    for (std::uint16_t id = 540; id <= 548; ++id)
        ids.push_back(id);
    ids.push_back(1419);
}

void CProjekt2::init(const CKVXwerteListe& liste)
{
    try {
        if (liste.IsEmpty())
            ThrowFehler(3105, u"CProjekt2::init(1)");
        m_WerteListe = liste;
        ergaenzeProjekt();
        if (m_WerteListe.getName().m_str.empty())
            ThrowFehler(0, nullptr);
    } catch (const std::exception&) {
        ThrowFehler(3101, liste.getName().m_str.c_str());
    }
}

void CProjekt2::ergaenzeProjekt()
{
    // A library project is read-only: what it lacks is completed in memory as
    // if it had been loaded so, and it gets no components of its own. A new
    // project (its section holds no values yet, as the new-project command
    // leaves it) stores its completion and gets its components; the file is
    // written once at the end. A project that holds values is the user's:
    // its missing values take their defaults in memory only, and its missing
    // components are created only when the user agrees (ErgaenzeKomponenten),
    // so that filling it, as the project chooser does for every project
    // looked at and the opening does, never writes the user database.
    // While the library itself is edited its projects are the user's to change.
    // A project that a file from before such names were refused holds under
    // one of the file's own names is completed in memory only, new or not:
    // its section is that of the file's structure (a project "Tarife" would
    // add its values to the list of tariffs). It opens once renamed.
    IAnwendung& anwendung = RequireAnwendung(u"CProjekt2::init");
    const CKVXString name = m_WerteListe.getName();
    m_bibliothek = IGlobal::IstBiboName(name) != 0 && !anwendung.IstBiboModus();
    m_reserviert = !m_bibliothek && IstReservierterKomponentenName(name);
    CKVXStringArray gespeichert;
    IGlobal::GetValuesFromSection(name, gespeichert, 0);
    m_neu = !m_bibliothek && !m_reserviert && gespeichert.GetSize() == 0;
    m_ergaenzt = false;
    m_fehlendeKomponenten.clear();

    // A project without investment or running-cost data takes the options'
    // as its own: a new one stores them now, a project of the user's when the
    // document opens it (UebernimmKostenDaten). From then on it keeps them; a
    // change in the options reaches new projects only. Until then every fill
    // takes the options as they are now: whether the project has data of its
    // own is asked of the data files, since the provider's values may hold
    // what an earlier fill (the project chooser's) took from the options
    // before they changed.
    for (const auto& [id, option] :
         {std::pair{idWirtschaft, kOptionWirtschaft}, std::pair{idBKostenDaten, kOptionBKostenDaten}}) {
        if (istGespeichert(id))
            continue;
        CKVXString text;
        optionen(u"CProjekt2::init").GetStringWert(option, text);
        ergaenze(id, CKVXVariant(text));
    }

    CKVXString jn = get(idHeizsystemJN).GetStringVal();
    // A project without a whole choice compares heat pump, oil and gas.
    if (jn.m_str.size() < kAnzahlHeizsysteme)
        jn.m_str = u"111000";
    // Night storage and direct electric heating (systems 3 and 4, characters
    // 4 and 5) cannot be chosen on the heating-systems page: they are off at
    // every load. The user's own system (character 3) keeps the tick the user
    // stored, so that a comparison with it outlasts the session.
    for (std::size_t i = 4; i < kAnzahlHeizsysteme; ++i)
        jn.m_str[i] = u'0';
    ergaenze(idHeizsystemJN, CKVXVariant(jn));

    pruefeKomponente(lidHaeuser, idHaus, kstrSuffixHaus, 0);
    if (SolarGeladen())
        pruefeKomponente(lidSolarAnlagen, idSolar, kstrSuffixSolar, 9);
    if (PvGeladen()) {
        pruefeKomponente(lidPvAnlagen, idPhoto, kstrSuffixPVA, 16);
        if (!hatText(idPVBez))
            ergaenze(idPVBez, CKVXVariant(u"?"));
    }

    CKVXStringArray tarife;
    anwendung.GetTarifListe(tarife, 1);
    pruefeReferenz(tarife, idTarif);
    if (!hatText(idTarif)) {
        CKVXString tarif;
        anwendung.GetOptionsManager().GetStringWert(kOptionDefTarif, tarif);
        ergaenze(idTarif, CKVXVariant(tarif));
    }
    CKVXStringArray pumpen;
    anwendung.GetWPumpenListe(pumpen, 1);
    pruefeReferenz(pumpen, idWPumpe);

    pruefeKomponente(lidWQuellen, idWQuelle, kstrSuffixWQ, 2);
    if (m_ergaenzt)
        CKVXdatenProvider::get().persist();
    uebernehmeSteigerung();
}

void CProjekt2::ergaenze(TOrbentaDatenID id, const CKVXVariant& wert)
{
    CKVXwert& ziel = m_WerteListe.get(id);
    if (static_cast<const CKVXVariant&>(ziel) == wert)
        return;
    if (!m_neu) {
        ziel.init(wert);
        return;
    }
    speichereWert(id, wert, 0);
    m_ergaenzt = true;
}

bool CProjekt2::pruefeReferenz(const CKVXStringArray& namen, TOrbentaDatenID id)
{
    CKVXwert& wert = m_WerteListe.get(id);
    const CKVXString name = wert.GetStringVal();
    if (name.m_str.empty() || NameEnthalten(namen, name))
        return true;
    CKVXString meldung;
    meldung.Format(3382u, name);
    ZeigeMeldung(meldung, m_WerteListe.getName(), platform::msg::IconInformation, GetAppMainWnd(), 3382,
                 nullptr);
    // Cleared in memory only: the stored project keeps its reference.
    wert = CKVXString();
    return false;
}

void CProjekt2::pruefeKomponente(TOrbentaListID liste, TOrbentaDatenID id, const CKVXString& suffix,
                                 unsigned int komponentenArt)
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, liste, 1, nullptr, 1);
    const CKVXString alterName = m_WerteListe.get(id).GetStringVal();
    const bool vorhanden = pruefeReferenz(namen, id);
    // The library's projects name the components they have; a component of
    // their own could be neither named (the library marker is refused in
    // users' names) nor stored with them.
    if (hatText(id) || m_bibliothek)
        return;
    CKVXString name = m_WerteListe.getName() + suffix;
    if (!m_neu) {
        m_fehlendeKomponenten.push_back({id, name, komponentenArt, vorhanden ? CKVXString() : alterName});
        return;
    }
    if (AddNeuesObjekt(komponentenArt, name))
        ergaenze(id, CKVXVariant(name));
}

bool CProjekt2::ErgaenzeKomponenten()
{
    const std::vector<CFehlendeKomponente> fehlende = std::move(m_fehlendeKomponenten);
    m_fehlendeKomponenten.clear();
    if (!IstInitialisiert() || fehlende.empty())
        return false;
    const CKVXString projekt = m_WerteListe.getName();
    bool erstellt = false;
    for (const CFehlendeKomponente& k : fehlende) {
        // The name may have been given since the fill (a second open).
        if (hatText(k.id))
            continue;
        CKVXString frage;
        if (k.alterName.m_str.empty())
            frage.Format(kTextKomponenteFehlt, projekt,
                         CKVXString(KomponentenText(k.komponentenArt), nullptr), k.neuerName);
        else
            frage.Format(kTextKomponenteUnbekannt, projekt, k.alterName, k.neuerName);
        const int antwort = ZeigeMeldung(
            frage, projekt, platform::msg::ButtonsYesNo | platform::msg::IconQuestion, GetAppMainWnd(),
            k.alterName.m_str.empty() ? kTextKomponenteFehlt : kTextKomponenteUnbekannt, nullptr);
        if (antwort != platform::msg::AnswerYes)
            continue;
        CKVXString name = k.neuerName;
        if (!AddNeuesObjekt(k.komponentenArt, name))
            continue;
        speichereWert(k.id, CKVXVariant(name), 0);
        erstellt = true;
    }
    if (erstellt)
        CKVXdatenProvider::get().persist();
    return erstellt;
}

bool CProjekt2::UebernimmKostenDaten()
{
    if (!IstInitialisiert() || m_bibliothek || m_reserviert)
        return false;
    std::vector<TOrbentaDatenID> fehlend;
    for (const TOrbentaDatenID id : {idWirtschaft, idBKostenDaten})
        if (hatText(id) && !istGespeichert(id))
            fehlend.push_back(id);
    if (fehlend.empty())
        return false;
    // Both in one write: a write that fails takes both back, the file and
    // the store stay alike, and the project keeps them in memory.
    CTransaktion aenderung;
    for (std::size_t i = 0; i < fehlend.size(); ++i)
        set(fehlend[i], CKVXVariant(get(fehlend[i]).GetStringVal()), i + 1 == fehlend.size() ? 1 : 0);
    aenderung.Commit();
    return true;
}

bool CProjekt2::istGespeichert(TOrbentaDatenID id) const
{
    CKVXString gespeichert;
    IGlobal::ReadIniString(m_WerteListe.getName(), CKVXwerteListe::getKey(id), gespeichert, CKVXString());
    return !gespeichert.m_str.empty();
}

void CProjekt2::uebernehmeSteigerung()
{
    CKVXwert steigerung(-1.0f);
    IGlobal::readWert(m_WerteListe.getName(), CKVXString(u"Steigerung"), steigerung);
    const float prozent = steigerung.GetFloatVal();
    if (!(prozent >= 0.0f) || !std::isfinite(prozent))
        return;
    if (m_bibliothek || m_reserviert) {
        // Taken over in memory; the library (or the file's own section)
        // keeps the older key.
        for (std::uint16_t id = idWIP1; id <= idWIP6; ++id)
            m_WerteListe.get(static_cast<TOrbentaDatenID>(id)).init(CKVXVariant(prozent));
        return;
    }
    for (std::uint16_t id = idWIP1; id <= idWIP6; ++id)
        set(static_cast<TOrbentaDatenID>(id), CKVXVariant(prozent), id == idWIP6 ? 1 : 0);
    IGlobal::DeleteKeyInSection(CKVXString(u"Steigerung"), m_WerteListe.getName(), 1);
}

bool CProjekt2::IstVollstaendig() const
{
    return IstInitialisiert() && HatWQuelle() && HatHaus() && HatWPumpe() && HatTarif();
}

CKVXwert& CProjekt2::get(TOrbentaDatenID id, bool silent) const
{
    return holeGeprueft(id, silent, u"CProjekt2::get");
}

void CProjekt2::set(TOrbentaDatenID id, const CKVXVariant& wert, int persist)
{
    pruefeInit(u"CProjekt2::set");
    speichereWert(id, wert, persist);
}

void CProjekt2::SaveDaten()
{
    pruefeInit(u"CProjekt2::SaveDaten");
    speichereWerte();
}

void CProjekt2::reset()
{
    pruefeInit(u"CProjekt2::reset");
    setzeWerteZurueck();
}

bool CProjekt2::hatText(TOrbentaDatenID id) const
{
    return IstInitialisiert() && !m_WerteListe.get(id).GetStringVal().m_str.empty();
}

bool CProjekt2::HatHaus() const
{
    return hatText(idHaus);
}

bool CProjekt2::HatWPumpe() const
{
    return hatText(idWPumpe);
}

bool CProjekt2::HatWQuelle() const
{
    return hatText(idWQuelle);
}

bool CProjekt2::HatTarif() const
{
    return hatText(idTarif);
}

bool CProjekt2::HatSolarAnlage() const
{
    return hatText(idSolar);
}

bool CProjekt2::HatPvAnlage() const
{
    return hatText(idPhoto);
}

bool CProjekt2::HatKuehlAnlage() const
{
    return hatText(idKuehl);
}

bool CProjekt2::HatLueftAnlage() const
{
    return hatText(idLueft);
}

bool CProjekt2::HatWirtschaft() const
{
    return hatText(idWirtschaft);
}

bool CProjekt2::HatBKostenDaten() const
{
    return hatText(idBKostenDaten);
}

bool CProjekt2::IstAenderbar(bool meldung) const
{
    if (!IGlobal::IstBiboName(getConsumerName()))
        return true;
    if (meldung)
        MsgBoxTextID(4295, kProgrammName, platform::msg::IconInformation);
    return false;
}

void CProjekt2::ParseInvestKosten(const CKVXString& text, TInvestKosten& posten)
{
    for (CKostenPosten& p : posten)
        p.Clear();
    lesePaare(text.m_str, kAnzahlInvestPosten,
              [&posten](int n, std::u16string_view erstes, std::u16string_view zweites) {
                  CKostenPosten& p = posten[static_cast<std::size_t>(n)];
                  p.Kosten = LeseUInt(erstes).oder(0);
                  p.LebensdauerJahre = LeseUInt(zweites).oder(0);
              });
}

void CProjekt2::FormatInvestKosten(const TInvestKosten& posten, CKVXString& text)
{
    text = CKVXString();
    for (const CKostenPosten& p : posten) {
        CKVXString feld;
        feld.Format(u"%u%s%u%s", p.Kosten, kstrListenTrenner, p.LebensdauerJahre, kstrListenTrenner);
        text.m_str += feld.m_str;
    }
}

void CProjekt2::GetInvestKosten(TInvestKosten& posten) const
{
    pruefeInit(u"CProjekt2::GetInvestKosten()");
    try {
        ParseInvestKosten(get(idWirtschaft).GetStringVal(), posten);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"Projekt::InvestKosten");
    }
}

void CProjekt2::SetInvestKosten(const TInvestKosten& posten)
{
    pruefeInit(u"CProjekt2::SetInvestKosten()");
    try {
        CKVXString text;
        FormatInvestKosten(posten, text);
        set(idWirtschaft, CKVXVariant(text), 1);
    } catch (const std::exception&) {
        ThrowFehler(3103, u"Projekt::InvestKosten");
    }
}

void CProjekt2::ParseBKostenDaten(const CKVXString& text, TBKostenListe& daten)
{
    daten.fill(TBKostenDaten{});
    lesePaare(text.m_str, kAnzahlBKosten,
              [&daten](int n, std::u16string_view erstes, std::u16string_view zweites) {
                  TBKostenDaten& d = daten[static_cast<std::size_t>(n)];
                  d.Preis = LeseFloat(erstes).oder(0.0f);
                  d.Wirkungsgrad = LeseUInt(zweites).oder(0);
              });
}

void CProjekt2::FormatBKostenDaten(const TBKostenListe& daten, CKVXString& text)
{
    text = CKVXString();
    for (const TBKostenDaten& d : daten) {
        CKVXString feld;
        // A price that is not a number would be stored as "nan" and read back as 0.
        const float preis = std::isfinite(d.Preis) ? d.Preis : 0.0f;
        feld.Format(u"%.1f%s%u%s", preis, kstrListenTrenner, d.Wirkungsgrad, kstrListenTrenner);
        text.m_str += feld.m_str;
    }
}

void CProjekt2::GetBKostenDaten(TBKostenListe& daten) const
{
    pruefeInit(u"CProjekt2::GetBKostenDaten()");
    try {
        ParseBKostenDaten(get(idBKostenDaten).GetStringVal(), daten);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"Projekt::BKostenDaten");
    }
}

void CProjekt2::SetBKostenDaten(const TBKostenListe& daten)
{
    pruefeInit(u"CProjekt2::SetBKostenDaten()");
    try {
        CKVXString text;
        FormatBKostenDaten(daten, text);
        set(idBKostenDaten, CKVXVariant(text), 1);
    } catch (const std::exception&) {
        ThrowFehler(3103, u"Projekt::BKostenDaten");
    }
}

bool CProjekt2::HatDetaillierteZKosten(int system) const
{
    if (!istSystem(system))
        ThrowFehler(3162, u"CProjekt2::HatDetaillierteZKosten");
    return hatText(kZKostenIds[system]);
}

void CProjekt2::GetZusatzKosten(int system, TZusatzKosten& werte) const
{
    werte.fill(0);
    pruefeInit(u"CProjekt2::GetZusatzKosten()");
    try {
        if (!istSystem(system))
            ThrowFehler(3162, u"CProjekt2::GetZusatzKosten");
        const CKVXString eigene = get(kZKostenIds[system]).GetStringVal();
        if (!eigene.m_str.empty()) {
            COptionsManager::SplitListe(eigene, werte);
            return;
        }
        COptionsManager& opt = optionen(u"CProjekt2::GetZusatzKosten");
        CKVXString liste;
        opt.GetStringWert(kZKostenOptionen[system], liste);
        COptionsManager::SplitListe(liste, werte);
        std::uint32_t wartung = 0;
        opt.GetLongWert(kWKostenOptionen[system], wartung);
        // The option is a 32-bit number; beyond the int range it is no cost.
        werte[2] = wartung <= static_cast<std::uint32_t>(INT_MAX) ? static_cast<int>(wartung) : 0;
    } catch (const std::exception&) {
        ThrowFehler(3122, u"Projekt::ZusatzKosten");
    }
}

void CProjekt2::SetZusatzKosten(int system, const TZusatzKosten& werte)
{
    pruefeInit(u"CProjekt2::SetZusatzKosten()");
    if (!istSystem(system))
        ThrowFehler(3162, u"CProjekt2::SetZusatzKosten");
    try {
        CKVXString text;
        for (const int wert : werte) {
            CKVXString feld;
            feld.Format(u"%i%s", wert, kstrListenTrenner);
            text.m_str += feld.m_str;
        }
        set(kZKostenIds[system], CKVXVariant(text), 1);
    } catch (const std::exception&) {
        ThrowFehler(3103, u"Projekt::ZusatzKosten");
    }
}

int CProjekt2::GetZusatzKostenSumme(int system) const
{
    TZusatzKosten werte{};
    GetZusatzKosten(system, werte);
    long long summe = 0;
    for (const int wert : werte)
        summe += wert;
    // Seven ints can leave the int range; the sum is a cost, so it saturates.
    if (summe > INT_MAX)
        return INT_MAX;
    if (summe < INT_MIN)
        return INT_MIN;
    return static_cast<int>(summe);
}

bool CProjekt2::GetHeizsystemJN(int system) const
{
    pruefeInit(u"CProjekt2::GetHeizsystemJN(B)");
    try {
        if (!istSystem(system))
            ThrowFehler(3162, u"CProjekt2::GetHeizsystemJN(B)");
        const std::u16string jn = get(idHeizsystemJN).GetStringVal().m_str;
        const std::size_t pos = kHeizsystemZeichen[system];
        return pos >= jn.size() || jn[pos] == u'1';
    } catch (const std::exception&) {
        return true;
    }
}

void CProjekt2::GetHeizsystemJN(THeizsystemJN& flags) const
{
    flags.fill(1);
    pruefeInit(u"CProjekt2::GetHeizsystemJN()");
    try {
        const std::u16string jn = get(idHeizsystemJN).GetStringVal().m_str;
        for (std::size_t i = 0; i < jn.size() && i < flags.size(); ++i) {
            if (jn[i] == u'0')
                flags[i] = 0;
        }
    } catch (const std::exception&) {
        ThrowFehler(3122, u"Projekt::HeizsystemJN");
    }
}

void CProjekt2::SetHeizsystemJN(const THeizsystemJN& flags)
{
    pruefeInit(u"CProjekt2::SetHeizsystemJN()");
    try {
        CKVXString jn;
        for (const int flag : flags)
            jn.m_str += flag == 1 ? u'1' : u'0';
        set(idHeizsystemJN, CKVXVariant(jn), 1);
    } catch (const std::exception&) {
        ThrowFehler(3103, u"Projekt::HeizsystemeJaNein");
    }
}

void CProjekt2::SaveAs(const CKVXString& neuerName)
{
    try {
        if (neuerName.m_str.empty())
            ThrowFehler(3105, u"CProjekt2::SaveAs");
    } catch (const std::exception&) {
        ThrowFehler(3097, neuerName.m_str.c_str());
    }
    if (!IstInitialisiert())
        return;
    if (OBTcompareNoCase(neuerName, getConsumerName()) == 0) {
        // Under its own name the provider's list is this record's list: the
        // copy is a separate one, so that the record keeps its values.
        CKVXwerteListe kopie(neuerName);
        kopie.copy(m_WerteListe);
        try {
            benenneKomponenten(kopie, neuerName);
            CKVXdatenProvider::get().save(kopie, 1);
        } catch (...) {
            kopie.free();
            throw;
        }
        kopie.free();
        return;
    }
    // The copy goes into the provider's value list of the new name, so that a
    // record filled under that name later in this run sees the copied values
    // and not an older state of that name.
    std::vector<std::uint16_t> ids;
    getDatenIDs(ids);
    CListenNehmer kopie(ids);
    CKVXdatenProvider::get().fill(kopie, neuerName);
    for (const auto& [id, wert] : m_WerteListe) {
        CKVXwert* ziel = nullptr;
        if (wert && kopie.liste().Lookup(id, ziel) && ziel)
            *ziel = static_cast<const CKVXVariant&>(*wert);
    }
    benenneKomponenten(kopie.liste(), neuerName);
    CKVXdatenProvider::get().save(kopie.liste(), 1);
}

void CProjekt2::GetProjektReportDaten(TOrbentaDatenID id, CKVXVariant& wert) const
{
    pruefeInit(u"CProjekt2::GetProjektReportDaten");
    bool zutreffend = true;
    switch (static_cast<int>(id)) {
    case idSolar:
    case idSolarPumpe:
    case idSolPumpeLz:
        zutreffend = SolarGeladen();
        break;
    case idPhoto:
    case idPVBez:
        zutreffend = PvGeladen();
        break;
    default:
        break;
    }
    if (zutreffend)
        wert.set(get(id, true));
    else
        wert = ReportNichtZutreffend();
}
