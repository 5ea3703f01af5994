// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GlobalDB.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"

#include <algorithm>
#include <array>

namespace {

const CKVXString kAllgemein(u"Allgemein");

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
    const std::pair<const CKVXString*, const CKVXString*> eigene[] = {
        {&kstrSuffixSolar, &kstrSolarAnlagen},   {&kstrSuffixKuehl, &kstrKuehlAnlagen},
        {&kstrSuffixAbluft, &kstrAbluftAnlagen}, {&kstrSuffixPVA, &kstrPvAnlagen},
        {&kstrSuffixHaus, &kstrHaeuser},
    };
    for (const auto& [suffix, liste] : eigene) {
        const CKVXString name = projekt + *suffix;
        IGlobal::DeleteSection(name, 0);
        IGlobal::DeleteValueInSection(name, *liste, 0);
    }
    const CKVXString quelle = projekt + kstrSuffixWQ;
    IGlobal::DeleteSection(quelle, 0);
    IGlobal::DeleteValueInSection(quelle, kstrWQuellen, 0);
    loescheTeilQuellen(quelle);
}

bool istBibliotheksEintrag(const CKVXString& sektion, const CKVXString& name)
{
    if (HatBiboKennung(name))
        return true;
    CKVXStringArray eigene;
    IGlobal::GetValuesFromSection(sektion, eigene, 0);
    if (NameEnthalten(eigene, name))
        return false;
    CKVXStringArray bibliothek;
    IGlobal::GetValuesFromSection(sektion, bibliothek, 1);
    return NameEnthalten(bibliothek, name);
}

} // namespace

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
    bool inTransaktion = false;
    try {
        CKVXString sektion;
        CKVXString prefix;
        CKVXString useKey;
        GetSectionAndKeys(liste, sektion, prefix, useKey);
        const auto regel =
            std::find_if(kRegeln.begin(), kRegeln.end(), [liste](const auto& r) { return r.liste == liste; });
        if (regel == kRegeln.end())
            ThrowFehler(3162, u"CGlobalDB::DeleteOBTKomponente");

        // A library entry is never deleted: one that carries the library
        // marker, or one that only the library's list names.
        if (istBibliotheksEintrag(sektion, name)) {
            CKVXString text;
            text.Format(7807u, artName(regel->artText), name);
            MsgBoxCaptionID(text, 4221, platform::msg::IconInformation);
            return false;
        }

        CKVXString gefunden(name);
        CKVXString nutzer;
        if (IGlobal::ValueIsUsed(useKey, gefunden, nutzer, regel->suchModus)) {
            CKVXString text;
            text.Format(3340u, artName(regel->artText), name, artName(regel->nutzerText), nutzer);
            MsgBoxCaptionID(text, 4221, platform::msg::IconInformation);
            return false;
        }

        // Every step changes the store in memory only; the last one writes the
        // file. A failure in between puts the store back, so nothing
        // half-deleted reaches the disk with a later write.
        IGlobal::BeginTransaktion();
        inTransaktion = true;
        if (regel->ablage == Ablage::Datensatz) {
            IGlobal::DeleteSection(name, 0);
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
        IGlobal::EndTransaktion(true);
        return true;
    } catch (const platform::UserException&) {
        if (inTransaktion) {
            try {
                IGlobal::EndTransaktion(false);
            } catch (const platform::UserException&) {
                // already reported
            }
        }
        ZeigeFehler(3309, name.m_str.c_str());
        return false;
    }
}
