// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GlobalDB.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Kosten.h"
#include "core/Optionen.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/KVXwertDefinitionen.h"
#include "shared/values/ZahlLesen.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

const CKVXString kAllgemein(u"Allgemein");
// The refusals of a component that the options name as their default:
// "%s '%s'" and that it is their default place, or their default tariff.
constexpr unsigned int kTextStandardOrt = 7941;
constexpr unsigned int kTextStandardTarif = 7951;
// "Nazwa „%s” jest zarezerwowana ...": the name is one of the data file's own.
constexpr unsigned int kTextReservierterName = 7891;

const char16_t* keyOf(TOrbentaDatenID id)
{
    switch (id) {
    case idFirma:
        return u"Firma";
    case idBenStrasse:
        return u"BenStrasse";
    case idBenOrt:
        return u"BenOrt";
    case idBenTel:
        return u"BenTel";
    case idBenFax:
        return u"BenFax";
    case idBenEmail:
        return u"BenEmail";
    case idBenInternet:
        return u"BenInternet";
    case idBenLogo:
        return u"BenLogo";
    case idBenBearbeiter:
        return u"BenBearbeiter";
    default:
        return nullptr;
    }
}

CKVXString nichtEingegeben()
{
    CKVXString text;
    if (!text.LoadStringW(3719))
        text = u"?";
    return text;
}

// Where a component of a list is kept: as a record of its own or as entries
// of the data section of its location kind.
enum class Ablage
{
    Datensatz,
    KlimaOrt,
    Ort
};

struct Loeschregel
{
    TOrbentaListID liste;
    unsigned int artText; // 0: "Komponente"
    unsigned int nutzerText;
    Ablage ablage;
    const char16_t* ortSektion; // data section of a location
    int suchModus;              // 0 by key, 1 by key suffix
};

constexpr std::array<Loeschregel, 14> kRegeln = {{
    {lidProjekte, 3334, 4221, Ablage::Datensatz, nullptr, 0},
    {lidHaeuser, 3139, 3334, Ablage::Datensatz, nullptr, 0},
    {lidKlimaorte, 3144, 3139, Ablage::KlimaOrt, u"Klimadaten", 0},
    {lidTarife, 3142, 3334, Ablage::Datensatz, nullptr, 0},
    {lidWPumpen, 3140, 3334, Ablage::Datensatz, nullptr, 0},
    {lidUmhuellungenAbs, 0, 3141, Ablage::Datensatz, nullptr, 0},
    {lidMaterialienAbs, 3333, 3141, Ablage::Datensatz, nullptr, 0},
    {lidFrostschutzMittel, 3332, 3141, Ablage::Datensatz, nullptr, 0},
    {lidBodenorte, 3143, 3144, Ablage::Ort, u"Bodendaten", 1},
    {lidWQuellen, 3141, 3334, Ablage::Datensatz, nullptr, 0},
    {lidBodenArten, 3146, 3141, Ablage::Datensatz, nullptr, 0},
    {lidWetterorte, 3145, 3144, Ablage::Ort, u"Wetterdaten", 1},
    {lidSolarKollektoren, 3597, 3469, Ablage::Datensatz, nullptr, 0},
    {lidSonnenorte, 3712, 3144, Ablage::Ort, u"Sonnendaten", 1},
}};

// Records name a component under its list's use key; these are the further
// keys under which they do: a house names its weather and sunshine places
// itself, a heat source its ground-temperature place and the soil of each of
// its layers (the soil types' list has no use key of its own).
struct Verweis
{
    TOrbentaListID liste;
    TOrbentaDatenID wert; // the value whose key names the component
    unsigned int nutzerText;
};

constexpr std::array<Verweis, 7> kWeitereVerweise = {{
    {lidBodenorte, idWQuelleOrt, 3141},
    {lidWetterorte, idWetterort, 3139},
    {lidSonnenorte, idSonnenort, 3139},
    {lidBodenArten, idBoden1, 3141},
    {lidBodenArten, idBoden2, 3141},
    {lidBodenArten, idBoden3, 3141},
    {lidBodenArten, idBoden4, 3141},
}};

CKVXString schluesselVon(TOrbentaDatenID id)
{
    const auto alle = allWertDefinitionen();
    const auto definition =
        std::find_if(alle.begin(), alle.end(), [id](const KVXwertDefinition& d) { return d.id == id; });
    if (definition == alle.end() || !definition->key)
        ThrowFehler(3162, u"CGlobalDB::DeleteOBTKomponente");
    return CKVXString(definition->key);
}

// The heat source whose sub-record (its name followed by "_(1)" or "_(2)")
// holds the values of one of its sources.
CKVXString ohneTeilQuelle(const CKVXString& name)
{
    for (const CKVXString* teil : {&kstrTeilQuelle1, &kstrTeilQuelle2}) {
        const std::u16string& s = name.m_str;
        if (s.size() > teil->m_str.size() && s.ends_with(teil->m_str))
            return CKVXString(std::u16string_view(s).substr(0, s.size() - teil->m_str.size()));
    }
    return name;
}

// The store keeps the names of its sections in lower case; the lists keep
// each name as the user typed it, so a record found by its section is named
// from there.
CKVXString wieEingegeben(const CKVXString& name)
{
    for (int id = lidProjekte; id <= lidKollektorenPv; ++id) {
        CKVXString sektion;
        CKVXString prefix;
        CKVXString useKey;
        GetSectionAndKeys(static_cast<TOrbentaListID>(id), sektion, prefix, useKey);
        for (const int ausBibliothek : {0, 1}) {
            CKVXStringArray namen;
            IGlobal::GetValuesFromSection(sektion, namen, ausBibliothek);
            for (const std::u16string& eintrag : namen.items())
                if (OBTcompareNoCase(CKVXString(std::u16string_view(eintrag)), name) == 0)
                    return CKVXString(std::u16string_view(eintrag));
        }
    }
    return name;
}

struct Nutzer
{
    unsigned int artText;
    CKVXString name;
};

// The first record that names the component, under the list's use key or any
// further key of the list.
std::optional<Nutzer> findeNutzer(TOrbentaListID liste, const CKVXString& useKey, int suchModus,
                                  unsigned int nutzerText, const CKVXString& name)
{
    const auto nutzer = [&name](const CKVXString& key, int modus,
                                unsigned int artText) -> std::optional<Nutzer> {
        CKVXString gefunden(name);
        CKVXString wer;
        if (!IGlobal::ValueIsUsed(key, gefunden, wer, modus))
            return std::nullopt;
        return Nutzer{artText, wieEingegeben(artText == 3141 ? ohneTeilQuelle(wer) : wer)};
    };
    if (auto n = nutzer(useKey, suchModus, nutzerText))
        return n;
    for (const Verweis& v : kWeitereVerweise)
        if (v.liste == liste)
            if (auto n = nutzer(schluesselVon(v.wert), 0, v.nutzerText))
                return n;
    return std::nullopt;
}

bool istOrtsListe(TOrbentaListID liste)
{
    return liste == lidKlimaorte || liste == lidBodenorte || liste == lidWetterorte ||
           liste == lidSonnenorte || liste == lidLaender;
}

// Whether the section of the record's name is the component's own to delete.
// It is not when the name is one of the file's own sections (a file from
// before such names were refused may hold a project named "Projekte", whose
// record is the list of all projects), or when another list of records names
// it too (a project and a house of one name share their section).
bool eigeneSektion(const CKVXString& name, TOrbentaListID eigeneListe)
{
    if (IstReservierterKomponentenName(name))
        return false;
    for (int id = lidProjekte; id <= lidKollektorenPv; ++id) {
        const auto liste = static_cast<TOrbentaListID>(id);
        if (liste == eigeneListe || istOrtsListe(liste))
            continue;
        CKVXString sektion;
        CKVXString prefix;
        CKVXString useKey;
        GetSectionAndKeys(liste, sektion, prefix, useKey);
        for (const int ausBibliothek : {0, 1}) {
            CKVXStringArray namen;
            IGlobal::GetValuesFromSection(sektion, namen, ausBibliothek);
            if (NameEnthalten(namen, name))
                return false;
        }
    }
    return true;
}

void loescheEigeneSektion(const CKVXString& name, TOrbentaListID liste)
{
    if (eigeneSektion(name, liste))
        IGlobal::DeleteSection(name, 0);
}

CKVXString artName(unsigned int textId)
{
    return textId == 0 ? CKVXString(u"Komponente") : CKVXString(textId, nullptr);
}

CKVXString operator+(const CKVXString& a, const char16_t* b)
{
    return CKVXString(std::u16string_view(a.m_str + b));
}

// A heat source's two sub-records.
void loescheTeilQuellen(const CKVXString& quelle)
{
    for (int teil = 1; teil <= 2; ++teil) {
        CKVXString suffix;
        suffix.Format(u"_(%i)", teil); // the form of text 3360
        IGlobal::DeleteSection(quelle + suffix, 0);
    }
}

// The components a project owns: named after the project with a suffix.
void loescheProjektKomponenten(const CKVXString& projekt)
{
    struct Eigene
    {
        const CKVXString* suffix;
        const CKVXString* liste;
        TOrbentaListID id;
    };
    const Eigene eigene[] = {
        {&kstrSuffixSolar, &kstrSolarAnlagen, lidSolarAnlagen},
        {&kstrSuffixKuehl, &kstrKuehlAnlagen, lidKuehlAnlagen},
        {&kstrSuffixAbluft, &kstrAbluftAnlagen, lidAbluftAnlagen},
        {&kstrSuffixPVA, &kstrPvAnlagen, lidPvAnlagen},
        {&kstrSuffixHaus, &kstrHaeuser, lidHaeuser},
    };
    for (const Eigene& e : eigene) {
        const CKVXString name = projekt + *e.suffix;
        loescheEigeneSektion(name, e.id);
        IGlobal::DeleteValueInSection(name, *e.liste, 0);
    }
    const CKVXString quelle = projekt + kstrSuffixWQ;
    loescheEigeneSektion(quelle, lidWQuellen);
    IGlobal::DeleteValueInSection(quelle, kstrWQuellen, 0);
    loescheTeilQuellen(quelle);
}

// The options that name a default component: a new project's house takes its
// climate and ground-temperature place from them, the weather and sunshine
// places are kept with them, and a new project gets their tariff.
struct StandardOption
{
    TOrbentaListID liste;
    std::uint16_t id;
    const char16_t* key;
    unsigned int text; // the refusal
};

constexpr std::array<StandardOption, 5> kStandardOptionen = {{
    {lidKlimaorte, 1261, u"DefKlimaort", kTextStandardOrt},
    {lidBodenorte, 1262, u"DefBodenort", kTextStandardOrt},
    {lidWetterorte, 1263, u"DefWetterort", kTextStandardOrt},
    {lidSonnenorte, 1304, u"DefSonnenort", kTextStandardOrt},
    {lidTarife, 1294, u"DefTarif", kTextStandardTarif},
}};

// The option that names a default component of the list; null for a list of
// which the options name none.
const StandardOption* standardOptionDerListe(TOrbentaListID liste)
{
    const auto option = std::find_if(kStandardOptionen.begin(), kStandardOptionen.end(),
                                     [liste](const StandardOption& o) { return o.liste == liste; });
    return option == kStandardOptionen.end() ? nullptr : &*option;
}

// The option that names the component as its default: the options in memory
// (once the program has made them) or as the user database stores them.
const StandardOption* standardOptionVon(TOrbentaListID liste, const CKVXString& name)
{
    const StandardOption* option = standardOptionDerListe(liste);
    if (!option)
        return nullptr;
    const auto gleich = [&name](const CKVXString& standard) {
        return !standard.m_str.empty() && OBTcompareNoCase(standard, name) == 0;
    };
    if (IAnwendung* anwendung = GetAnwendung()) {
        COptionsManager& optionen = anwendung->GetOptionsManager();
        if (const COption* wert = optionen.HasOption(option->id) ? optionen.GetOption(option->id) : nullptr;
            wert && gleich(wert->GetStringWert()))
            return option;
    }
    CKVXString gespeichert;
    IGlobal::ReadIniString(kstrOptionen, CKVXString(option->key), gespeichert, CKVXString());
    return gleich(gespeichert) ? option : nullptr;
}

bool istBibliotheksEintrag(const CKVXString& sektion, const CKVXString& name)
{
    CKVXStringArray eigene;
    IGlobal::GetValuesFromSection(sektion, eigene, 0);
    if (NameEnthalten(eigene, name))
        return false;
    if (HatBiboKennung(name))
        return true;
    CKVXStringArray bibliothek;
    IGlobal::GetValuesFromSection(sektion, bibliothek, 1);
    return NameEnthalten(bibliothek, name);
}

// The key under which a project names a component of the list; empty for a
// list whose components no project names.
CKVXString bezugsSchluessel(TOrbentaListID liste)
{
    switch (liste) {
    case lidHaeuser:
        return schluesselVon(idHaus);
    case lidWQuellen:
        return schluesselVon(idWQuelle);
    case lidTarife:
        return schluesselVon(idTarif);
    case lidWPumpen:
        return schluesselVon(idWPumpe);
    case lidSolarAnlagen:
        return schluesselVon(idSolar);
    case lidPvAnlagen:
        return schluesselVon(idPhoto);
    default:
        return CKVXString();
    }
}

// The list whose section the name is; nothing when it is no list's section.
std::optional<TOrbentaListID> listeDerSektion(const CKVXString& name)
{
    for (int id = lidProjekte; id <= lidKollektorenPv; ++id) {
        CKVXString sektion;
        CKVXString prefix;
        CKVXString useKey;
        GetSectionAndKeys(static_cast<TOrbentaListID>(id), sektion, prefix, useKey);
        if (OBTcompareNoCase(sektion, name) == 0)
            return static_cast<TOrbentaListID>(id);
    }
    return std::nullopt;
}

// Whether the key is one under which the list counts its entries: the list's
// prefix followed by a number from 1 to 7999 as the store numbers a new entry
// ("%s%u": no leading zero), or, as the store keys a line without "=", the
// running number alone.
bool hatListenZaehlung(const std::u16string& key, const CKVXString& prefix)
{
    std::u16string_view nummer(key);
    const bool mitPrefix = nummer.starts_with(prefix.m_str);
    if (mitPrefix)
        nummer.remove_prefix(prefix.m_str.size());
    if (nummer.empty() || nummer.front() == u'0' ||
        !std::all_of(nummer.begin(), nummer.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return !mitPrefix || (nummer.size() <= 4 && LeseUInt(nummer).wert <= 7999);
}

// Whether the entry is a value of the record although its key is one the
// list counts its entries with. There is one such clash: a tariff's switches
// "Tarif1" and "Tarif2" are keys of the tariffs' list too, so a tariff that an
// earlier version stored in that list holds them there, written as a switch
// is written, "0" or "1". Any other value under those keys, a name that looks
// like a number ("2024") included, is a tariff the list holds.
bool istSchalterDesTarifs(TOrbentaListID liste, TOrbentaListID satzListe, const CKVXString& kleinerKey,
                          const CKVXString& wert)
{
    if (liste != lidTarife || satzListe != lidTarife || (wert.m_str != u"0" && wert.m_str != u"1"))
        return false;
    for (const TOrbentaDatenID schalter : {idTarif1, idTarif2})
        if (OBTcompareNoCase(schluesselVon(schalter), kleinerKey) == 0)
            return true;
    return false;
}

// The data file's own sections that are no list: the data of the places, the
// library's version, the heat-pump manager, the company data and the options.
bool istDatenSektion(const CKVXString& name)
{
    for (const CKVXString* eigene :
         {&kstrBodendaten, &kstrKlimadaten, &kstrWetterdaten, &kstrSonnendaten, &kstrKuehldaten,
          &kstrKuehlmonate, &kstrBiboInfo, &kstrWPManager, &kAllgemein, &kstrOptionen})
        if (OBTcompareNoCase(*eigene, name) == 0)
            return true;
    return false;
}

// A key of a component record's values: the keys of the value definitions
// without those of the options and the company data, which are the keys of
// those sections' own entries.
bool istWertSchluessel(const std::u16string& key)
{
    const auto alle = allWertDefinitionen();
    return std::any_of(alle.begin(), alle.end(), [&key](const KVXwertDefinition& d) {
        const bool eigenerSektion = (d.id >= 663 && d.id <= 680) || (d.id >= 1256 && d.id <= 1363);
        return d.key && !eigenerSektion && OBTcompareNoCase(CKVXString(d.key), CKVXString(key)) == 0;
    });
}

void schreibe(const CKVXString& sektion, const CKVXString& key, const CKVXString& wert)
{
    if (!IGlobal::WriteIniString(sektion, key, wert, 0))
        ThrowFehler(3343, wert.m_str.c_str());
}

// Moves the record's entries of one section to the new section. In a section
// of the file's own structure only the record's entries move and the
// section stays; any other section is the record's alone and goes.
void verschiebeEintraege(TOrbentaListID liste, const CKVXString& alt, const CKVXString& neu,
                         const std::vector<std::pair<CKVXString, CKVXString>>& umbenannt)
{
    CKVXStringArray keys;
    CKVXStringArray werte;
    IGlobal::GetEntriesFromSection(alt, keys, werte);
    const std::optional<TOrbentaListID> sektionsListe = listeDerSektion(alt);
    const bool datenSektion = !sektionsListe && istDatenSektion(alt);
    for (int i = 0; i < keys.GetSize(); ++i) {
        const std::u16string& key = keys.items()[static_cast<std::size_t>(i)];
        CKVXString wert = werte.GetAt(i);
        if ((sektionsListe && IstEintragDerListe(*sektionsListe, key, wert, liste)) ||
            (datenSektion && !istWertSchluessel(key)))
            continue;
        for (const auto& [von, nach] : umbenannt)
            if (OBTcompareNoCase(wert, von) == 0)
                wert = nach;
        schreibe(neu, CKVXString(std::u16string_view(key)), wert);
        if (sektionsListe || datenSektion)
            IGlobal::DeleteKeyInSection(CKVXString(std::u16string_view(key)), alt, 0);
    }
    if (!sektionsListe && !datenSektion)
        IGlobal::DeleteSection(alt, 0);
    CKVXdatenProvider::vergiss(alt);
    CKVXdatenProvider::vergiss(neu);
}

} // namespace

bool IstEintragDerListe(TOrbentaListID liste, const std::u16string& key, const CKVXString& wert,
                        TOrbentaListID satzListe)
{
    CKVXString sektion;
    CKVXString prefix;
    CKVXString useKey;
    GetSectionAndKeys(liste, sektion, prefix, useKey);
    MakeStringLower(prefix);
    CKVXString kleinerKey(std::u16string_view{key});
    MakeStringLower(kleinerKey);
    return hatListenZaehlung(kleinerKey.m_str, prefix) &&
           !istSchalterDesTarifs(liste, satzListe, kleinerKey, wert);
}

CKVXwert CGlobalDB::GetBenutzerDaten(TOrbentaDatenID id) const
{
    const char16_t* key = keyOf(id);
    if (!key)
        ThrowFehler(3162, u"CGlobalDB::GetBenutzerDaten");
    const CKVXString standard = nichtEingegeben();
    CKVXString wert;
    IGlobal::ReadIniString(kAllgemein, CKVXString(key), wert, standard);
    if (id == idBenLogo) {
        if (wert.m_str == standard.m_str)
            wert.m_str.clear();
        // A relative path is taken from the program folder: on Windows one
        // without a drive, here also one that does not start at the root.
        if (!wert.m_str.empty() && wert.m_str.find(u':') == std::u16string::npos &&
            wert.m_str.front() != u'/' && wert.m_str.front() != u'\\')
            wert.m_str = GetProgrammPfad().m_str + wert.m_str;
        std::replace(wert.m_str.begin(), wert.m_str.end(), u'\\', u'/'); // the path goes into HTML reports
    }
    CKVXwert result(dtString);
    result.setDefault(CKVXVariant(standard));
    result.init(CKVXVariant(wert));
    return result;
}

void CGlobalDB::SetBenutzerDaten(TOrbentaDatenID id, const CKVXVariant& value) const
{
    const char16_t* key = keyOf(id);
    if (!key)
        ThrowFehler(3162, u"CGlobalDB::SetBenutzerDaten");
    IGlobal::WriteIniString(kAllgemein, CKVXString(key), value.GetStringVal(), 1);
}

bool CGlobalDB::DeleteOBTKomponente(TOrbentaListID liste, const CKVXString& name) const
{
    try {
        CKVXString sektion;
        CKVXString prefix;
        CKVXString useKey;
        GetSectionAndKeys(liste, sektion, prefix, useKey);
        const auto regel =
            std::find_if(kRegeln.begin(), kRegeln.end(), [liste](const auto& r) { return r.liste == liste; });
        if (regel == kRegeln.end())
            ThrowFehler(3162, u"CGlobalDB::DeleteOBTKomponente");

        // A library entry is never deleted: one that the user database's
        // list does not hold and that carries the library marker or that the
        // library's list names. What the user database's list holds is the
        // user's to delete, a name with the marker from an earlier version
        // included; the library's file is never touched.
        if (istBibliotheksEintrag(sektion, name)) {
            CKVXString text;
            text.Format(7807u, artName(regel->artText), name);
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
            return false;
        }

        if (const std::optional<Nutzer> nutzer =
                findeNutzer(liste, useKey, regel->suchModus, regel->nutzerText, name)) {
            CKVXString text;
            text.Format(3340u, artName(regel->artText), name, artName(nutzer->artText), nutzer->name);
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
            return false;
        }

        // A place or tariff the options name as their default stays: a new
        // project would get one that no longer exists.
        if (const StandardOption* option = standardOptionVon(liste, name)) {
            CKVXString text;
            text.Format(option->text, artName(regel->artText), name);
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
            return false;
        }

        // Every step changes the store in memory only; the last one writes the
        // file. A failure of any kind in between puts the store back, so
        // nothing half-deleted reaches the disk with a later write, and no
        // later write is held back.
        CTransaktion aenderung;
        if (regel->ablage == Ablage::Datensatz) {
            loescheEigeneSektion(name, liste);
            if (liste == lidWQuellen)
                loescheTeilQuellen(name);
            if (liste == lidProjekte)
                loescheProjektKomponenten(name);
        } else {
            const CKVXString ortSektion(regel->ortSektion);
            IGlobal::DeleteKeyInSection(name, ortSektion, 0);
            if (regel->ablage == Ablage::KlimaOrt) {
                for (const CKVXString* feld : {&kstrNat, &kstrWlf, &kstrSnk, &kstrWort, &kstrBort, &kstrSort})
                    IGlobal::DeleteKeyInSection(name + feld->m_str.c_str(), ortSektion, 0);
                IGlobal::DeleteKeyInSection(name, kstrKuehldaten, 0);
            }
            IGlobal::DeleteKeyInSection(name + kstrAnz.m_str.c_str(), ortSektion, 0);
        }
        IGlobal::DeleteValueInSection(name, sektion, 1);
        aenderung.Commit();
        return true;
    } catch (const std::exception&) {
        // A user exception's message has been shown; any other failure is
        // reported by this text alone.
        ZeigeFehler(3309, name.m_str.c_str());
        return false;
    }
}

void CGlobalDB::BenenneKomponenteUm(TOrbentaListID liste, const CKVXString& alt, const CKVXString& neu) const
{
    if (alt.m_str.empty() || neu.m_str.empty() || OBTcompareNoCase(alt, neu) == 0)
        ThrowFehler(0, u"CGlobalDB::BenenneKomponenteUm");
    CKVXString sektion;
    CKVXString prefix;
    CKVXString useKey;
    GetSectionAndKeys(liste, sektion, prefix, useKey);

    // A heat source's sources are records of their own, named after it; the
    // source names them.
    std::vector<std::pair<CKVXString, CKVXString>> teile;
    if (liste == lidWQuellen)
        for (const CKVXString* teil : {&kstrTeilQuelle1, &kstrTeilQuelle2})
            teile.emplace_back(alt + *teil, neu + *teil);
    verschiebeEintraege(liste, alt, neu, teile);
    for (const auto& [von, nach] : teile)
        verschiebeEintraege(liste, von, nach, {});

    // The list names the new name already; the old one goes.
    IGlobal::DeleteValueInSection(alt, sektion, 0);

    // Every record that names the component names it by its new name.
    const CKVXString schluessel = bezugsSchluessel(liste);
    if (schluessel.m_str.empty())
        return;
    CKVXString gefunden(alt);
    CKVXString wer;
    while (IGlobal::ValueIsUsed(schluessel, gefunden, wer, 0)) {
        schreibe(wer, schluessel, neu);
        CKVXdatenProvider::vergiss(wer);
        gefunden = alt;
    }

    // So do the options that name it as the default of new projects.
    if (const StandardOption* option = standardOptionDerListe(liste)) {
        const CKVXString key(option->key);
        CKVXString gespeichert;
        IGlobal::ReadIniString(kstrOptionen, key, gespeichert, CKVXString());
        if (OBTcompareNoCase(gespeichert, alt) == 0)
            schreibe(kstrOptionen, key, neu);
    }
}

void CGlobalDB::BenenneStandardOptionenUm(TOrbentaListID liste, const CKVXString& alt,
                                          const CKVXString& neu) const
{
    const StandardOption* option = standardOptionDerListe(liste);
    IAnwendung* anwendung = GetAnwendung();
    if (!option || !anwendung)
        return;
    COptionsManager& optionen = anwendung->GetOptionsManager();
    const COption* wert = optionen.HasOption(option->id) ? optionen.GetOption(option->id) : nullptr;
    if (wert && OBTcompareNoCase(wert->GetStringWert(), alt) == 0)
        optionen.SetStringWert(option->id, neu);
}

bool VerweigereReserviertenNamen(const CKVXString& name)
{
    if (!IstReservierterKomponentenName(name))
        return false;
    CKVXString text;
    text.Format(kTextReservierterName, name);
    ZeigeMeldung(text, CKVXString(kProgrammName, nullptr), platform::msg::IconInformation, GetAppMainWnd(),
                 kTextReservierterName, nullptr);
    return true;
}

bool IstReservierterKomponentenName(const CKVXString& name)
{
    std::vector<CKVXString> eigene = {kAllgemein, kstrOptionen};
    for (const TOrbentaDatenID id : {idFirma, idBenStrasse, idBenOrt, idBenTel, idBenFax, idBenEmail,
                                     idBenInternet, idBenLogo, idBenBearbeiter})
        eigene.emplace_back(keyOf(id));
    return IstReservierterName(name, eigene);
}
