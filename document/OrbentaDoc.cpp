// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "core/UpdateHinweise.h"
#include "document/DokumentReport.h"
#include "document/DokumentTarifAnteile.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SchreibFehler.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"

#include <cstdint>
#include <exception>

namespace {

// The program's default soil place, which a source without one of its own takes.
constexpr std::uint16_t kOptionDefBodenort = 1262;
// A heat source names a partial source that is stored nowhere.
constexpr unsigned int kTextTeilquelleFehlt = 7612;
// What the opening's failed write means: on a full disk, and with the file
// changed by another program.
constexpr unsigned int kTextOeffnungNichtGeschrieben = 8115;
constexpr unsigned int kTextOeffnungFremdGeaendert = 8116;

bool ProjektVorhanden(const CKVXString& name)
{
    if (name.m_str.empty())
        return false;
    CKVXStringArray werte;
    IGlobal::GetValuesFromSection(name, werte, 0);
    if (werte.GetSize() > 0)
        return true;
    IGlobal::GetValuesFromSection(name, werte, 1);
    if (werte.GetSize() > 0)
        return true;
    // A project just named by the new-project command is in the project
    // list without values yet: it opens with the defaults of a new project.
    CKVXStringArray projekte;
    CKVXdatenProvider::get().getListe(projekte, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
    for (int i = 0; i < projekte.GetSize(); ++i)
        if (projekte.GetAt(i).m_str == name.m_str)
            return true;
    return false;
}

// Text 3297 with the project's name, raised as a ready text.
[[noreturn]] void ThrowNichtInitialisierbar(const CKVXString& name)
{
    CKVXString text;
    text.Format(3297u, name);
    ThrowFehlerText(text, nullptr);
}

} // namespace

COrbentaDoc::COrbentaDoc(IDokumentFenster& fenster, IDokumentUmgebung& umgebung)
    : m_fenster(fenster), m_umgebung(umgebung), m_komponentenKontext(m_komponenten),
      m_report(std::make_unique<CDokumentReport>(*this, umgebung))
{
    m_komponenten.projekt = &m_Projekt;
    m_komponenten.kombiWQuelle = &m_KombiWQuelle;
    m_komponenten.wpumpe = &m_WPumpe;
    m_komponenten.haus = &m_Haus;
    m_komponenten.tarif = &m_Tarif;
}

COrbentaDoc::~COrbentaDoc() = default;

// ------------------------------------------------------------------ opening

bool COrbentaDoc::OnOpenDocument(const char16_t* projektName)
{
    try {
        OeffneProjekt(projektName);
        return true;
    } catch (const platform::UserException&) {
        return false;
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
        return false;
    }
}

void COrbentaDoc::OeffneProjekt(const char16_t* projektName)
{
    if (!projektName)
        ThrowFehler(0, nullptr);
    const CKVXString name(projektName);
    CKVXdatenProvider& provider = CKVXdatenProvider::get();

    // A name that no project has in either data file is refused before the
    // project record is filled: filling would complete and store the
    // defaults of a new project under that name.
    if (!ProjektVorhanden(name))
        ThrowNichtInitialisierbar(name);
    provider.fill(m_Projekt, name);
    if (!m_Projekt.IstInitialisiert())
        ThrowNichtInitialisierbar(name);
    // A component the project lacks or names wrongly is created only when
    // the user agrees; otherwise the project opens without it.
    m_Projekt.ErgaenzeKomponenten();

    CKVXString komponente;
    GetProjektString(idWPumpe, komponente);
    if (!komponente.m_str.empty()) {
        provider.fill(m_WPumpe, komponente);
        unsigned int anzahl = 0;
        m_WPumpe.SetAnzahl(GetProjektWert(idAnzahlWP, anzahl));
    }
    GetProjektString(idWQuelle, komponente);
    if (!komponente.m_str.empty()) {
        provider.fill(m_KombiWQuelle, komponente);
        // A partial source named but stored nowhere is reported; the file
        // keeps the name.
        for (const CKVXString& teil : m_KombiWQuelle.GetFehlendeTeilquellen()) {
            CKVXString text;
            text.Format(kTextTeilquelleFehlt, name, komponente, teil);
            ZeigeMeldung(text, name, platform::msg::IconInformation, GetAppMainWnd(), kTextTeilquelleFehlt,
                         nullptr);
        }
    }
    GetProjektString(idHaus, komponente);
    if (!komponente.m_str.empty())
        provider.fill(m_Haus, komponente);

    SetzeBodenort();

    GetProjektString(idSolar, komponente);
    if (!komponente.m_str.empty() && SolarGeladen())
        m_umgebung.Plugins().InitSolarAnlage(komponente);
    GetProjektString(idPhoto, komponente);
    if (!komponente.m_str.empty() && PvGeladen())
        m_umgebung.Plugins().InitPvAnlage(komponente);
    GetProjektString(idTarif, komponente);
    if (!komponente.m_str.empty())
        provider.fill(m_Tarif, komponente);

    // What the opening completes and stores goes into the file in one write:
    // the solar plant's targets taken from the house, and the investment data
    // and running-cost prices the project lacked and took from the options
    // (they become its own, so that it keeps them when the options change).
    // A write that fails is one message, which says what it means here: the
    // project opens with those values in memory, and the next opening stores
    // them.
    CTransaktion oeffnung;
    UpdateKomponentenDaten(UpdateHinweis::kAlles, true);

    for (const bool seite : m_seiten)
        if (seite)
            ThrowFehler(0, nullptr);
    try {
        m_Projekt.UebernimmKostenDaten();
    } catch (const platform::UserException&) {
        // Shown already; the project keeps them in memory.
    }
    bool geschrieben = true;
    try {
        const CSchreibFolge folge(kTextOeffnungNichtGeschrieben, kTextOeffnungFremdGeaendert);
        oeffnung.Commit();
    } catch (const platform::UserException&) {
        // Shown already; the store is as before the opening.
        geschrieben = false;
    }

    // The pages are made once the opening's write has ended. The project
    // page stores the split the project computes when it is first shown, in
    // a write of its own; inside the opening's change a failed write would
    // put the store back and leave the split in the records and the page as
    // if stored, so that neither the page's Save nor another opening in this
    // run would store it. After a failed write the page does not try the
    // same file again with a second message: its Save or the next opening
    // stores the split.
    if (!geschrieben)
        CDokumentTarifAnteile(*this).MerkeNichtGespeichert();
    UpdateProjektBearbeiten(UpdateHinweis::kAlles);
}

void COrbentaDoc::SetzeBodenort()
{
    const CKVXString klimaort = HatHaus() ? m_Haus.get(idKlimaort).GetStringVal() : CKVXString();
    const CKVXString bodenort = CKVXdatenProvider2::get().GetBodenort(klimaort);
    // Without a heat source this raises 3122, and the open fails.
    CWQuelle2& quelle = *m_KombiWQuelle.GetErsteWQuelle();
    // A place the user chose for the source stays. The source has none when
    // its value is empty, the "no place" text, or the default soil place that
    // the source record fills in when nothing is stored.
    const CKVXString eigener = quelle.get(idWQuelleOrt).GetStringVal();
    CKVXString standard;
    if (IAnwendung* anwendung = GetAnwendung())
        anwendung->GetOptionsManager().GetStringWert(kOptionDefBodenort, standard);
    const bool hatEigenen = IstOrtGewaehlt(eigener) && eigener.m_str != standard.m_str;
    // Taken in memory only, as a value derived from the house: opening a
    // project leaves nothing in the store for the next save of anything to
    // write; saving the source writes it.
    if (!hatEigenen)
        quelle.get(idWQuelleOrt).init(CKVXVariant(bodenort));
}

void COrbentaDoc::UpdateKomponentenDaten(unsigned int art, bool speichern)
{
    if (art != 70 && art != 1)
        return;
    try {
        CKVXString anlage;
        GetProjektString(idSolar, anlage);
        if (anlage.m_str.empty() || !SolarGeladen() || !m_Projekt.IstAenderbar(false))
            return;
        const float vorlaufC = static_cast<float>(AlsZahl(m_Haus.get(idHeizVorlauf)));
        const unsigned int wwSollC = Ganzzahl<unsigned int>(AlsZahl(m_Haus.get(idWWSollTemp)));
        // The heating target is the design flow temperature cut to whole degrees.
        m_umgebung.Plugins().SetSolarWert(anlage, 25, Ganzzahl<unsigned int>(vorlaufC), false);
        m_umgebung.Plugins().SetSolarWert(anlage, 23, wwSollC, speichern);
    } catch (const std::exception&) {
        ZeigeFehler(3568, nullptr);
    }
}

void COrbentaDoc::SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern)
{
    m_umgebung.Plugins().SetSolarWert(anlage, id, wert, speichern);
}

// ----------------------------------------------------------------- closing

void COrbentaDoc::OnCloseDocument()
{
    m_bSchliessen = true;
    DeleteDatenPages();
    if (m_fenster.HatSheetFenster())
        m_fenster.ZerstoereSheetFenster();
}

bool COrbentaDoc::SaveModified()
{
    try {
        if (PruefeDatenSheet(true, nullptr) && !m_fenster.ClosePages())
            return false;
    } catch (const std::exception&) {
        // Closing goes on: a failing question never keeps a project open.
    }
    return true;
}

// --------------------------------------------------------------- accessors

const CProjektKomponenten& COrbentaDoc::GetKomponenten()
{
    CKVXString solar;
    if (m_Projekt.IstInitialisiert())
        GetProjektString(idSolar, solar);
    m_komponenten.solarName = solar;
    return m_komponenten;
}

CKVXString COrbentaDoc::GetProjektName() const
{
    return m_Projekt.GetName();
}

void COrbentaDoc::GetProjektString(TOrbentaDatenID id, CKVXString& text) const
{
    text = m_Projekt.get(id).GetStringVal();
}

unsigned int COrbentaDoc::GetProjektWert(TOrbentaDatenID id, unsigned int& wert) const
{
    wert = GesaettigtUInt(AlsZahl(m_Projekt.get(id)));
    return wert;
}

bool COrbentaDoc::HatZweiWQuellen() const
{
    return HatWQuelle() && m_KombiWQuelle.GetAnzahlWQuellen() > 1;
}

CWQuelle2* COrbentaDoc::GetWQuelle(bool erste)
{
    return erste ? m_KombiWQuelle.GetErsteWQuelle() : m_KombiWQuelle.GetZweiteWQuelle();
}

bool COrbentaDoc::HatUserQuellTemps(bool erste)
{
    return AlsZahl(GetWQuelle(erste)->get(idUserQuellTemp)) != 0.0;
}

void COrbentaDoc::GetUserQuellTemps(bool erste, float (&tempsC)[12])
{
    GetWQuelle(erste)->GetUserQuellTemps(tempsC);
}

bool COrbentaDoc::IstProjektAenderbar(bool melden)
{
    return m_Projekt.IstAenderbar(melden);
}

bool COrbentaDoc::IstSolarProjekt()
{
    CKVXString anlage;
    GetProjektString(idSolar, anlage);
    return m_Haus.IstSolarProjekt(anlage);
}

bool COrbentaDoc::IstPvProjekt()
{
    CKVXString anlage;
    GetProjektString(idPhoto, anlage);
    return m_Haus.IstPvProjekt(anlage);
}

bool COrbentaDoc::IstHausHOK()
{
    return HatHaus() && m_Haus.IstKonstantVorlauf();
}

// --------------------------------------------- the models' project context

float COrbentaDoc::WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art)
{
    return m_komponentenKontext.WPLeistungOhneKorr(quellenTempC, vorlaufTempC, art);
}

void COrbentaDoc::GetKlimaMonatsTemps(float (&tempsC)[12])
{
    m_komponentenKontext.GetKlimaMonatsTemps(tempsC);
}

void COrbentaDoc::DatenGeaendert()
{
    // The application marks every open document's evaluation outdated; this
    // one's at once, so that it never answers from an evaluation of old data.
    ResetAuswertung();
    m_umgebung.DatenGeaendert();
}
