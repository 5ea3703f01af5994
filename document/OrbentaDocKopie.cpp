// SPDX-License-Identifier: GPL-3.0-or-later
// The copy of the open project and the picture of its location.
#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobalDB.h"
#include "core/GlobaleTexte.h"
#include "document/DokumentTarifAnteile.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/values/KVXKonstanten.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// How many numbered names a copy tries after its own before it gives up.
constexpr int kMaxNamensNummer = 999;
// "Podaj nazwę kopii projektu „%s”:": the name dialog's question names the
// project that is copied.
constexpr unsigned int kTextNameDerKopie = 8080;

bool SektionVorhanden(const CKVXString& name)
{
    CKVXStringArray werte;
    for (const int bibliothek : {0, 1}) {
        IGlobal::GetValuesFromSection(name, werte, bibliothek);
        if (werte.GetSize() > 0)
            return true;
    }
    return false;
}

CKVXString TeilQuellenName(const CKVXString& quelle, int nummer)
{
    CKVXString suffix;
    suffix.Format(u"_(%i)", nummer); // the form of text 3360
    return quelle + suffix;
}

// A name is free when its list holds it in neither data file and no record
// of it is stored; for a heat source neither may its partial sources be.
bool NameFrei(TOrbentaListID liste, const CKVXString& name)
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, liste, 1, nullptr, 0);
    if (NameEnthalten(namen, name) || SektionVorhanden(name))
        return false;
    if (liste == lidWQuellen)
        return !SektionVorhanden(TeilQuellenName(name, 1)) && !SektionVorhanden(TeilQuellenName(name, 2));
    return true;
}

// The copy's own name for a component (the project's name with the kind's
// suffix); when another component already holds it, the first free one of
// that name followed by 2, 3 ... A copy never takes over a component that
// belongs to someone else.
CKVXString FreierName(TOrbentaListID liste, const CKVXString& basis)
{
    if (NameFrei(liste, basis))
        return basis;
    for (int nummer = 2; nummer <= kMaxNamensNummer; ++nummer) {
        CKVXString name;
        name.Format(u"%s%i", basis, nummer);
        if (NameFrei(liste, name))
            return name;
    }
    ThrowFehler(3097, basis.m_str.c_str());
}

// Enters the name in its list; a refusal has shown its message (3277).
void TrageEin(unsigned int art, CKVXString name)
{
    if (!AddNeuesObjekt(art, name))
        platform::throwUserException();
}

// A save that reports its failure only as a message has done nothing when
// the record is missing afterwards.
void PruefeGespeichert(const CKVXString& name)
{
    if (!SektionVorhanden(name))
        platform::throwUserException();
}

} // namespace

void COrbentaDoc::OnProjektKopieren()
{
    // A file from before such names were refused may hold a project under one
    // of the file's own names: its record is then that section of the file
    // (a project "Häuser" is the list of houses), which a copy would read and
    // spread as the project's own data. Such a project is not copied.
    if (VerweigereReserviertenNamen(GetProjektName()))
        return;
    CKVXdatenProvider& provider = CKVXdatenProvider::get();
    // Every name the copy fills in the data provider, so that a failed copy
    // leaves no value list behind that a later fill of that name would see.
    std::vector<CKVXString> neueNamen;
    CKVXString name;
    try {
        // Every step changes the user database in memory; the file gets all
        // of them in one write when the change ends. A failure puts the store
        // back, so nothing half-copied stays in memory or on disk.
        CTransaktion aenderung;
        CKVXString frage;
        frage.Format(kTextNameDerKopie, GetProjektName());
        if (!AddNeuesObjekt(kaProjekt, name, frage) || VerweigereReserviertenNamen(name))
            return;
        neueNamen.push_back(name);

        const CKVXString haus = FreierName(lidHaeuser, name + kstrSuffixHaus);
        TrageEin(kaHaus, haus);
        neueNamen.push_back(haus);
        if (m_Haus.IstInitialisiert()) {
            m_Haus.SaveAs(haus);
            PruefeGespeichert(haus);
        }

        const CKVXString quelle = FreierName(lidWQuellen, name + kstrSuffixWQ);
        TrageEin(kaWQuelle, quelle);
        neueNamen.insert(neueNamen.end(), {quelle, TeilQuellenName(quelle, 1), TeilQuellenName(quelle, 2)});
        if (m_KombiWQuelle.IstInitialisiert()) {
            m_KombiWQuelle.SaveAs(quelle);
            PruefeGespeichert(quelle);
        }

        CKVXString solar;
        if (SolarGeladen()) {
            solar = FreierName(lidSolarAnlagen, name + kstrSuffixSolar);
            TrageEin(kaSolarAnlage, solar);
            neueNamen.push_back(solar);
            CKVXString alt;
            GetProjektString(idSolar, alt);
            if (!alt.m_str.empty())
                m_umgebung.Plugins().SaveSolarAnlageAs(alt, solar);
        }
        CKVXString pv;
        if (PvGeladen()) {
            pv = FreierName(lidPvAnlagen, name + kstrSuffixPVA);
            TrageEin(kaPvAnlage, pv);
            neueNamen.push_back(pv);
            CKVXString alt;
            GetProjektString(idPhoto, alt);
            if (!alt.m_str.empty())
                m_umgebung.Plugins().SavePvAnlageAs(alt, pv);
        }

        m_Projekt.SaveAs(name);
        PruefeGespeichert(name);
        // The project record names its components after the copy's name; a
        // component that had to take a numbered name is named as it was stored.
        CListenNehmer kopie({idHaus, idWQuelle, idSolar, idPhoto, idTAnteil1, idTAnteil2});
        provider.fill(kopie, name);
        kopie.liste().get(idHaus) = haus;
        kopie.liste().get(idWQuelle) = quelle;
        if (!solar.m_str.empty())
            kopie.liste().get(idSolar) = solar;
        if (!pv.m_str.empty())
            kopie.liste().get(idPhoto) = pv;
        // A copy that computes its split stores it as its tariff gives it
        // now, in the copy's one write.
        if (const std::optional<unsigned int> tag = CDokumentTarifAnteile(*this).BerechneterTagAnteil()) {
            kopie.liste().get(idTAnteil1) = *tag;
            kopie.liste().get(idTAnteil2) = 100 - *tag;
        }
        provider.save(kopie.liste(), 1);
        // Opening a project gives its solar plant the flow and hot-water
        // temperatures of its house and saves them; the copy's plant takes
        // them here, in the copy's one write, so that the open finds them
        // stored and writes nothing.
        if (!solar.m_str.empty() && m_Haus.IstInitialisiert()) {
            try {
                const float vorlaufC = static_cast<float>(AlsZahl(m_Haus.get(idHeizVorlauf)));
                const unsigned int wwSollC = Ganzzahl<unsigned int>(AlsZahl(m_Haus.get(idWWSollTemp)));
                m_umgebung.Plugins().InitSolarAnlage(solar);
                m_umgebung.Plugins().SetSolarWert(solar, 25, Ganzzahl<unsigned int>(vorlaufC), false);
                m_umgebung.Plugins().SetSolarWert(solar, 23, wwSollC, true);
            } catch (const std::exception&) {
                // The open sets them again and says what fails.
            }
        }

        aenderung.Commit();
    } catch (const std::exception& fehler) {
        // Nothing of the copy reached the file: its writes wait for the end
        // of the change, which a failure takes back, and so does a failed
        // final write.
        for (const CKVXString& neu : neueNamen)
            provider.freeWerteListe(neu);
        if (!dynamic_cast<const platform::UserException*>(&fehler))
            ZeigeFehler(0, nullptr);
        return;
    }
    m_umgebung.OeffneProjekt(name);
}

// ------------------------------------------------------ location picture

CKVXString COrbentaDoc::ProjektBildPfad(const CKVXString& programmPfad, const CKVXString& klimaort)
{
    const CKVXString unbekannt(u"unknown");
    CKVXString plz;
    if (!CKVXdatenProvider::get().getPLZvonOrt(klimaort, plz) || plz.m_str.empty())
        plz = unbekannt;
    const CKVXString ordner(u"images/");
    CKVXString pfad;
    pfad.Format(u"%s%s%s.jpg", programmPfad, ordner, plz);
    if (!DateiExistiert(pfad))
        pfad.Format(u"%s%s%s.jpg", programmPfad, ordner, unbekannt);
    // The path goes into HTML reports.
    std::replace(pfad.m_str.begin(), pfad.m_str.end(), u'\\', u'/');
    return pfad;
}

void COrbentaDoc::GetProjektBildPfad(CKVXString& pfad)
{
    // A project without a house has no location: its picture is the unknown one.
    const CKVXString klimaort = HatHaus() ? m_Haus.get(idKlimaort).GetStringVal() : CKVXString();
    pfad = ProjektBildPfad(GetProgrammPfad(), klimaort);
}
