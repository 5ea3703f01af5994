// SPDX-License-Identifier: GPL-3.0-or-later
// The application's master-data sheet: its pages for the default heat pump
// and tariff, new and deleted master data, and the news that reaches the open
// projects when master data or options change.
#include "app/OrbentaApp.h"

#include "app/FensterRegister.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/UpdateHinweise.h"
#include "document/OrbentaDoc.h"
#include "model/WQuelle2.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "ui/wait_cursor.h"
#include "ui/widget_window.h"

#include <QDialog>

#include <exception>

namespace {

// The option hint after which the pages' control groups follow "ExMode".
constexpr int kHinweisExMode = 50;
// The option read on the ExMode hint; its integer value goes to the property manager's
// SetSichtbar.
constexpr std::uint16_t kOptionExMode = 1342;

// The pages' surroundings as the application answers them.
class CSeitenUmgebung : public IDatenSeitenUmgebung
{
public:
    // Holds only a reference: the application owns this object through m_seitenUmgebung and resets
    // it in BeendeStammdatenSheet, after the hook that hands it to the pages.
    explicit CSeitenUmgebung(COrbentaApp& app) : m_app(app) {}

    bool IstHauptfensterSchliessend() const override
    {
        // The hook is empty before VerbindeStammdaten sets it and after TrenneStammdaten clears
        // it; then the main window counts as not closing.
        return m_app.hauptfensterSchliesst && m_app.hauptfensterSchliesst();
    }
    void KomponenteGeaendert(unsigned int art, const CKVXString& name) override
    {
        m_app.KomponenteGeaendert(art, name);
    }
    CKVXString AddStammDaten(unsigned int art) override { return m_app.AddStammDaten(art, false); }
    void NeueNamen(unsigned int hint, const CKVXStringArray& namen) override
    {
        // Only the current project's views hear of the names, where OnObjektNeu tells every open
        // project.
        COrbentaDoc* dokument = nullptr;
        try {
            // GetAktuellesDokument(true) throws a UserException when no project is open, and a
            // document of another type casts to null; either way no view is told.
            dokument = dynamic_cast<COrbentaDoc*>(&m_app.GetAktuellesDokument(true));
        } catch (const platform::UserException&) {
            // No project is open.
        }
        if (dokument && m_app.ansichtenAktualisieren)
            m_app.ansichtenAktualisieren(*dokument, hint, &namen);
    }

private:
    COrbentaApp& m_app;
};

// The exception's UTF-8 message is converted to the program's string type and shown as an error
// text under the program name.
void meldeAusnahme(const std::exception& fehler)
{
    ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))), nullptr,
                    kProgrammName);
}

} // namespace

// Null entries are dropped, and the list is empty while no offeneDokumente hook is set, so every
// loop over it below does nothing without a main window.
std::vector<COrbentaDoc*> COrbentaApp::Dokumente() const
{
    std::vector<COrbentaDoc*> dokumente;
    if (offeneDokumente)
        for (COrbentaDoc* dokument : offeneDokumente())
            if (dokument)
                dokumente.push_back(dokument);
    return dokumente;
}

void COrbentaApp::InitStammdatenSheet()
{
    // CSetzeDatenSeitenUmgebung gets the raw pointer, so m_seitenUmgebung must outlive it; both
    // exist before any page is made, and BeendeStammdatenSheet resets them in the opposite order.
    m_seitenUmgebung = std::make_unique<CSeitenUmgebung>(*this);
    m_seitenUmgebungHook = std::make_unique<CSetzeDatenSeitenUmgebung>(m_seitenUmgebung.get());
    m_stammSheet.SetDokument(nullptr);
    // kAlles both creates every missing page whose default is set and refreshes those that exist.
    UpdateStammBearbeiten(UpdateHinweis::kAlles);
    // Each default has its pages now where the registry has them; the two
    // heat-pump pages come together or not at all.
    const bool wpumpeSeiten = HatStammSeite(EStammSeite::WP2) || HatStammSeite(EStammSeite::WP1);
    if (m_stdWPumpe.IstInitialisiert() && wpumpeSeiten && !(m_pWP2Page && m_pWP1Page))
        ThrowFehler(0, nullptr);
    if (m_stdTarif.IstInitialisiert() && HatStammSeite(EStammSeite::Tarif) && !m_pTarifPage)
        ThrowFehler(0, nullptr);
}

// False before a window register is set; every page creation and every check in this file goes
// through it.
bool COrbentaApp::HatStammSeite(EStammSeite seite) const
{
    return m_fenster && m_fenster->HatStammSeite(seite);
}

void COrbentaApp::BeendeStammdatenSheet()
{
    // The pages go after the main window: its closing state no longer
    // reaches them while the sheet activates the next page of one that goes.
    m_seitenUmgebungHook.reset();
    // Any exception is caught so that the window and the environment are still torn down.
    try {
        DeleteDatenPages(m_stammSheet);
    } catch (const std::exception&) {
        // Shown already.
    }
    m_stammSheet.ZerstoereFenster();
    // The environment goes last, after the hook that points to it has been reset.
    m_seitenUmgebung.reset();
}

// Creates a page for each registered slot whose default is set, refreshes existing pages as the
// hint asks, then makes the window. Example: hint kTarif with all three pages present refreshes
// only the tariff page; hint kWPumpe with a set heat pump and no heat-pump pages creates both WP2
// and WP1 and shows the default in each. Any failure ends in the general error after the specific
// one is shown.
void COrbentaApp::UpdateStammBearbeiten(unsigned int hint)
{
    try {
        const auto seite = [&](std::unique_ptr<COBTDatenPage>& page, EStammSeite slot, bool standardDa,
                               const CKVXString& name, bool auffrischen) {
            // An unregistered slot gets no page, even with its default set.
            if (!HatStammSeite(slot))
                return;
            if (!page) {
                if (!standardDa)
                    return;
                // The member's unique_ptr owns the page and the sheet gets only the raw pointer,
                // so DeleteDatenPages must take it out of the sheet before the holder resets.
                page = m_fenster->ErzeugeStammSeite(slot);
                m_stammSheet.AddDatenPage(page.get());
                m_fenster->ZeigeStammKomponente(slot, *page, name, CKVXString());
            } else if (auffrischen) {
                m_fenster->ZeigeStammKomponente(slot, *page, name, CKVXString());
            }
        };
        const bool wpumpeAuffrischen = hint == UpdateHinweis::kAlles || hint == UpdateHinweis::kWPumpe;
        seite(m_pWP2Page, EStammSeite::WP2, m_stdWPumpe.IstInitialisiert(), m_stdWPumpe.GetName(),
              wpumpeAuffrischen);
        seite(m_pWP1Page, EStammSeite::WP1, m_stdWPumpe.IstInitialisiert(), m_stdWPumpe.GetName(),
              wpumpeAuffrischen);
        seite(m_pTarifPage, EStammSeite::Tarif, m_stdTarif.IstInitialisiert(), m_stdTarif.getNameRef(),
              hint == UpdateHinweis::kAlles || hint == UpdateHinweis::kTarif);

        // The window is made once, hidden, over the main window.
        if (!m_stammSheet.widget() && m_stammSheet.pageCount() > 0 &&
            !m_stammSheet.ErzeugeVerborgen(ui::widgetOf(GetAppMainWnd()))) {
            // The window is made only once, and only when there is a page; if it cannot be made,
            // the pages come back out so that the holders and the sheet stay in step.
            DeleteDatenPages(m_stammSheet);
            ThrowFehler(3258, u"OrbentaDoc::UpdateStammBearbeiten");
        }
        return;
    } catch (const platform::UserException&) {
        // Shown already.
    } catch (const std::exception& fehler) {
        meldeAusnahme(fehler);
    }
    // Reached only after a caught exception; the successful path returns above.
    ZeigeFehler(3115, nullptr);
}

// Maps art 2 to the tariff page and art 3 to the WP2 page, finds or creates that page, and loads
// the named component into it. Returns whether the page became active; false on any exception,
// including an unknown art, or when no page can be made.
bool COrbentaApp::InitStammdatenPage(int art, std::uint8_t auswahl, const CKVXString& vorgabe)
{
    // The wait cursor lasts for the whole method, page creation included.
    const ui::WaitCursor warten;
    try {
        int typ = kKeinPageTyp;
        unsigned int hint = 0;
        switch (art) {
        case 2:
            typ = kPageTarif;
            hint = UpdateHinweis::kTarif;
            break;
        case 3:
            typ = kPageWP2;
            hint = UpdateHinweis::kWPumpe;
            break;
        default:
            ThrowFehler(3162, u"COrbentaDoc::InitStammdatenPage");
        }
        COBTDatenPage* page = nullptr;
        // An existing page is reused without an update; for art 3 the search finds the WP2 page.
        for (int i = 0; i < m_stammSheet.pageCount() && !page; ++i)
            if (COBTDatenPage* p = m_stammSheet.GetDatenPage(i); p->GetPageTyp() == typ)
                page = p;

        // Without a name the open project's component.
        CKVXString name = vorgabe;
        // Example: StammTarifBearbeiten passes an empty name; with an open project that has a
        // tariff, the page opens on that tariff, otherwise the name stays empty.
        if (name.m_str.empty()) {
            COrbentaDoc* dokument = nullptr;
            try {
                dokument = dynamic_cast<COrbentaDoc*>(&GetAktuellesDokument(true));
            } catch (const platform::UserException&) {
                // No project is open.
            }
            if (dokument && art == 2 && dokument->HatTarif())
                name = dokument->GetTarif().GetName();
            if (dokument && art == 3 && dokument->HatWPumpe())
                name = dokument->GetWPumpe().GetName();
        }

        if (!page) {
            // The update for this hint creates the page only if the slot is registered and the
            // default set; otherwise the holder stays null and the method returns false.
            UpdateStammBearbeiten(hint);
            switch (hint) {
            case UpdateHinweis::kTarif:
                page = m_pTarifPage.get();
                break;
            case UpdateHinweis::kWPumpe:
                page = m_pWP2Page.get();
                break;
            default:
                ThrowFehler(3162, u"COrbentaDoc::InitStammdatenPage2");
            }
        }
        if (!page)
            return false;
        // The selection mode goes to every page, not only to the one activated.
        for (int i = 0; i < m_stammSheet.pageCount(); ++i)
            m_stammSheet.GetDatenPage(i)->m_bAuswahl = auswahl;
        const bool aktiv = m_stammSheet.setActivePage(page);
        page->SetKomponente(name);
        // The WP1 page follows the same heat pump as the WP2 page.
        if (art == 3 && m_pWP1Page)
            m_pWP1Page->SetKomponente(name);
        return aktiv;
    } catch (const std::exception&) {
        return false;
    }
}

void COrbentaApp::ZeigeStammdatenPage(int art, std::uint8_t auswahl, const CKVXString& name)
{
    if (InitStammdatenPage(art, auswahl, name)) {
        m_stammSheet.create();
        return;
    }
    // On failure, tariff and heat pump each get their own second text; any other art gets the
    // general one alone.
    if (art == 2)
        ZeigeFehler2(3257, 3150);
    else if (art == 3)
        ZeigeFehler2(3257, 3149);
    else
        ZeigeFehler(3257, nullptr);
}

void COrbentaApp::StammWPumpeBearbeiten(std::uint8_t auswahl)
{
    ZeigeStammdatenPage(3, auswahl, CKVXString());
}

void COrbentaApp::StammTarifBearbeiten(std::uint8_t auswahl)
{
    ZeigeStammdatenPage(2, auswahl, CKVXString());
}

// Accepts list 1 (heat pump, opening page kind 3) or list 3 (tariff, page kind 2). A visible sheet
// without changes is hidden; one with changes must close its pages first, and a refusal returns an
// empty name. The entry is stored in one transaction, then every open project's views get the hint
// and the name.
CKVXString COrbentaApp::OnObjektNeu(unsigned int art, bool zeigen)
{
    CKVXString name;
    try {
        // A page that keeps its changes keeps the name dialog away.
        if (PruefeStammdatenSheet(true) && !SchliesseStammdaten())
            return CKVXString();
        unsigned int hint = 0;
        int seitenArt = 0;
        switch (art) {
        case 1:
            hint = UpdateHinweis::kNeueWPumpe;
            seitenArt = 3;
            break;
        case 3:
            hint = UpdateHinweis::kNeuerTarif;
            seitenArt = 2;
            break;
        default:
            ThrowFehler(3162, u"COrbentaApp::OnObjektNeu");
        }
        {
            // The name and the values the entry starts with are one write: a
            // program ended half-way leaves no tariff without its prices.
            CTransaktion aenderung;
            // A change that is taken back makes no entry: the name is answered
            // only once the store keeps it.
            CKVXString neu;
            // The error text is formatted with whatever name AddNeuesObjekt left in neu.
            if (!AddNeuesObjekt(art, neu)) {
                CKVXString text;
                text.Format(3281u, neu);
                ZeigeFehlerText(text, nullptr);
                return CKVXString();
            }
            // A new tariff starts as a copy of the program's default tariff:
            // its prices are in the edition's currency and its windows real,
            // where the bare defaults of the values would price a kWh at a
            // tenth of what it costs.
            if (art == kaTarif && m_stdTarif.IstInitialisiert())
                KopiereWerteNach(CKVXdatenProvider::get().getWerte(m_stdTarif.getNameRef()), neu, 1);
            // The copy from the default tariff is made only when that default is set; otherwise
            // the entry keeps the values AddNeuesObjekt gave it.
            try {
                aenderung.Commit();
            } catch (const platform::UserException&) {
                // The write failed (the store said why) and the store is back as it was.
                return CKVXString();
            }
            // Set only after the commit: an exception before it returns empty, while one during
            // the view updates or the sheet still returns the stored name.
            name = neu;
        }
        CKVXStringArray namen;
        namen.Add(name);
        if (ansichtenAktualisieren)
            for (COrbentaDoc* dokument : Dokumente())
                ansichtenAktualisieren(*dokument, hint, &namen);
        // Selection mode 1 for the new entry's page.
        if (zeigen)
            ZeigeStammdatenPage(seitenArt, 1, name);
    } catch (const std::exception&) {
        // The name reached so far.
    }
    return name;
}

// Only list 3 adds an entry here; list 1 returns empty without asking, and any other list throws
// and ends empty. The page environment calls this with zeigen false.
CKVXString COrbentaApp::AddStammDaten(unsigned int art, bool zeigen)
{
    CKVXString name;
    try {
        switch (art) {
        case 1:
            return CKVXString();
        case 3:
            name = OnObjektNeu(art, zeigen);
            // After a new tariff, the tariff page, if it exists, is told the new name.
            if (!name.m_str.empty() && m_pTarifPage)
                m_fenster->MeldeNeuenNamen(EStammSeite::Tarif, *m_pTarifPage, name);
            break;
        default:
            ThrowFehler(3162, u"COrbentaApp::AddStammDaten");
        }
    } catch (const std::exception&) {
        name = CKVXString();
    }
    return name;
}

bool COrbentaApp::DeleteKomponente(unsigned int art, const CKVXString& name)
{
    try {
        // Only a deletion the user data accepts is passed on to the pages; a refusal returns
        // false.
        if (!m_benutzerDaten.DeleteOBTKomponente(static_cast<TOrbentaListID>(art), name))
            return false;
        // The pages that exist forget the name (a page exists only where the
        // registry has one).
        if (art == 3 && m_pTarifPage)
            m_fenster->MeldeGeloeschtenNamen(EStammSeite::Tarif, *m_pTarifPage, name);
        // List 3 reaches the tariff page, list 4 both heat-pump pages; other lists touch no page.
        if (art == 4) {
            if (m_pWP2Page)
                m_fenster->MeldeGeloeschtenNamen(EStammSeite::WP2, *m_pWP2Page, name);
            if (m_pWP1Page)
                m_fenster->MeldeGeloeschtenNamen(EStammSeite::WP1, *m_pWP1Page, name);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Takes every page out of the sheet and resets the holder that owns it. Example: three pages give
// anzahl 3, page(0) is taken three times, and geloescht ends at 3.
void COrbentaApp::DeleteDatenPages(COBTDatenSheet& sheet)
{
    const int anzahl = sheet.pageCount();
    int geloescht = 0;
    for (int i = 0; i < anzahl; ++i) {
        // Always index 0: each removal moves the remaining pages down.
        ui::PropertyPage* page = sheet.page(0);
        if (!page)
            ThrowFehler(0, nullptr);
        // Taken out of the sheet before its holder frees it, so the sheet never points to a
        // deleted page.
        sheet.removePage(page);
        for (std::unique_ptr<COBTDatenPage>* halter : {&m_pTarifPage, &m_pWP2Page, &m_pWP1Page}) {
            if (halter->get() == page) {
                halter->reset();
                ++geloescht;
                break;
            }
        }
    }
    // A page held by none of the three members leaves geloescht below anzahl; the throw comes
    // after the loop, with every page already out of the sheet.
    if (geloescht != anzahl)
        ThrowFehler(3254, u"COrbentaApp::DeleteDatenPages");
}

bool COrbentaApp::PruefeStammdatenSheet(bool hide)
{
    QDialog* fenster = m_stammSheet.widget();
    // No window, or a hidden one, counts as nothing to keep.
    if (!fenster || !fenster->isVisible())
        return false;
    if (m_stammSheet.IstAnderePageGeaendert(nullptr))
        return true;
    // Only a visible sheet without changes is hidden, and only when asked; ZeigeDatenSicherung
    // asks without hiding.
    if (hide)
        fenster->hide();
    return false;
}

bool COrbentaApp::SchliesseStammdaten()
{
    return m_stammSheet.ClosePages();
}

// Checks the tariff page, then WP2, then WP1; the first with changes gets its text shown and is
// activated, and the result is true so that the caller can stop. The two heat-pump pages share one
// text.
bool COrbentaApp::MeldeGeaenderteStammdaten()
{
    const struct
    {
        COBTDatenPage* page;
        unsigned int textId;
        int typ;
    } reihenfolge[] = {
        {m_pTarifPage.get(), 3371, kPageTarif},
        {m_pWP2Page.get(), 3370, kPageWP2},
        {m_pWP1Page.get(), 3370, kPageWP1},
    };
    for (const auto& eintrag : reihenfolge) {
        if (eintrag.page && eintrag.page->IstGeaendert()) {
            MsgBoxTextID(eintrag.textId, kProgrammName, platform::msg::IconInformation);
            m_stammSheet.SetActivePageByID(eintrag.typ);
            return true;
        }
    }
    return false;
}

void COrbentaApp::KomponenteGeaendert(unsigned int art, const CKVXString& name)
{
    for (COrbentaDoc* dokument : Dokumente())
        dokument->KomponenteGeaendert(art, name);
}

// The hint goes to each project's pages and views, then to the sheet's existing pages, then to the
// main frame last.
void COrbentaApp::UpdateAlleDokumente(int hint)
{
    for (COrbentaDoc* dokument : Dokumente()) {
        dokument->SendPageHinweis(hint);
        if (ansichtenAktualisieren)
            ansichtenAktualisieren(*dokument, static_cast<unsigned int>(hint), nullptr);
    }
    for (COBTDatenPage* page : {m_pWP2Page.get(), m_pTarifPage.get(), m_pWP1Page.get()})
        if (page)
            page->OnSheetHinweis(hint);
    // Only the ExMode hint rereads the option, so the property manager is set before the frame
    // hears of the change.
    if (hint == kHinweisExMode) {
        int exMode = 0;
        m_optionen.GetIntOption(kOptionExMode, exMode);
        m_propertyManager.SetSichtbar(exMode);
    }
    if (optionenGeaendert)
        optionenGeaendert(hint);
}

void COrbentaApp::ResetAlleAuswertungen()
{
    for (COrbentaDoc* dokument : Dokumente())
        dokument->ResetAuswertung();
}

// Only the projects' views hear of the new soil type; the sheet's pages are not told.
void COrbentaApp::BodenartGeaendert(const CKVXString& name)
{
    CKVXStringArray namen;
    namen.Add(name);
    if (ansichtenAktualisieren)
        for (COrbentaDoc* dokument : Dokumente())
            ansichtenAktualisieren(*dokument, UpdateHinweis::kNeueBodenart, &namen);
}
