// SPDX-License-Identifier: GPL-3.0-or-later
// The application's master-data sheet over fake master-data pages: the pages
// made for the defaults, shown, asked for their changes, told of new and
// deleted master data; the open projects told of changes; the master-data
// commands enabled by their pages.
#include "app/BefehlsTabelle.h"
#include "app/FensterRegister.h"
#include "app/Hilfe.h"
#include "app/OrbentaApp.h"
#include "app/OrbentaAppBefehle.h"
#include "core/Befehle.h"

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/Tarif2.h"
#include "model/testing/ModellFakes.h"
#include "pages/testing/datensheet_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/testing/data_files.h"
#include "ui/command_routing.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace OrbentaAppStamm_test {

namespace {

using datensheet_testing::TestDatenPage;
using testing_support::meldungsIds;
using testing_support::messages;
namespace msg = platform::msg;

// Joins the text and location of each recorded message into one string, used as the failure text
// of expectations so a failed check shows everything that was said; one record with text "x" at
// location "y" gives "[x | y]", and no records give an empty string.
std::u16string alleMeldungen()
{
    std::u16string text;
    for (const auto& record : messages().records())
        text += u"[" + record.text + u" | " + record.location + u"]";
    return text;
}

// The master-data pages as the application sees them: a registry of test
// pages named after their kind, and every call on them in a log.
class FakeStammdatenSeiten
{
public:
    // The pages of the three slots, or of the tariff slot only when mitTarif.
    explicit FakeStammdatenSeiten(bool mitTarif = true)
    {
        // Each tuple pairs a registry slot with the page type its pages get and the component name
        // they report; slots are registered in the order WP2, WP1, Tarif.
        for (const auto& [slot, typ, name] : {std::tuple{EStammSeite::WP2, int{kPageWP2}, u"wp2"},
                                              std::tuple{EStammSeite::WP1, int{kPageWP1}, u"wp1"},
                                              std::tuple{EStammSeite::Tarif, int{kPageTarif}, u"tarif"}}) {
            // Only the tariff slot is skipped when mitTarif is false, so that registry holds just
            // the two heat-pump slots.
            const bool tarif = slot == EStammSeite::Tarif;
            if (tarif && !mitTarif)
                continue;
            // Each slot gets four callbacks that capture this: anlegen makes a page through neu,
            // zeige logs the page shown, neuerName is set for the tariff slot only and is nullptr
            // for the heat-pump slots, and geloeschterName logs DeleteTarif or DeleteWPumpe.
            // Because they capture this, the object must stay in place for as long as the registry
            // is in use.
            m_register.RegistriereStammSeite(
                slot, {.anlegen = [this, typ, name, tarif]() { return neu(typ, name, tarif); },
                       .zeige =
                           [this](COBTDatenPage& page, const CKVXString& n, const CKVXString& text) {
                               // The log entry is the page's name, then the component and text
                               // with no separator between them; page wp2 shown with component
                               // "Pompa A" and an empty text gives "Zeige wp2 Pompa A".
                               aufrufe.push_back(u"Zeige " + seite(page) + u" " + n.m_str + text.m_str);
                           },
                       .neuerName = tarif ? melde(u"AddTarif") : nullptr,
                       .geloeschterName = melde(tarif ? u"DeleteTarif" : u"DeleteWPumpe")});
        }
    }

    // The registry's entries point to this fake, which stays where it is.
    FakeStammdatenSeiten(const FakeStammdatenSeiten&) = delete;
    FakeStammdatenSeiten& operator=(const FakeStammdatenSeiten&) = delete;

    // The registry the application is given.
    const CFensterRegister* fenster() const { return &m_register; }

    // The template of the pages made from now on.
    std::uint32_t vorlage = datensheet_testing::kVorlageMitKnoepfen;
    // When set, only the tariff slot's anlegen throws, before any page is made; the heat-pump
    // slots are unaffected.
    bool tarifWirft = false;
    // Every zeige, neuerName and geloeschterName call, in call order; tests clear it to look at
    // one step only.
    std::vector<std::u16string> aufrufe;
    // The last page made of each type (valid while the application holds it).
    std::map<int, TestDatenPage*> seiten;

private:
    // The page is built with the template current at the time of the call, so changing vorlage
    // affects only pages made afterwards. Its raw pointer goes into seiten, replacing any earlier
    // page of the same type, while ownership passes to the caller; the map entry dangles once the
    // application deletes that page.
    std::unique_ptr<COBTDatenPage> neu(int typ, const char16_t* name, bool tarif)
    {
        if (tarif && tarifWirft)
            throw std::runtime_error("no memory for the tariff page");
        auto page = std::make_unique<TestDatenPage>(typ, name, 0, vorlage);
        seiten[typ] = page.get();
        return page;
    }
    // Returns a name hint that logs "<was> <page> <name>", for example "DeleteTarif tarif Moja
    // taryfa" when the tariff page hears of that deletion.
    CFensterRegister::NamensHinweis melde(const char16_t* was)
    {
        return [this, was](COBTDatenPage& page, const CKVXString& name) {
            aufrufe.push_back(std::u16string(was) + u" " + seite(page) + u" " + name.m_str);
        };
    }
    // For these pages the component name is the name given at construction, so the log shows
    // "wp2", "wp1" or "tarif".
    static std::u16string seite(COBTDatenPage& page) { return page.GetKomponentenName().m_str; }

    CFensterRegister m_register;
};

// The application whose active project a test chooses.
class TestApp : public COrbentaApp
{
public:
    // Built with default start folders; the fixture supplies the data through its data files
    // instead.
    TestApp() : COrbentaApp(CStartOrdner{}) {}
    // Returns the project a test put into aktiv; with aktiv null the base application decides,
    // which is how tests run commands without an active project.
    IProjektDokument& GetAktuellesDokument(bool silent) override
    {
        if (aktiv)
            return *aktiv;
        return COrbentaApp::GetAktuellesDokument(silent);
    }
    COrbentaDoc* aktiv = nullptr;
};

// An open project with the fakes of its windows.
struct OffenesProjekt
{
    // The document is constructed with references to fenster and umgebung; declared after them,
    // doc is destroyed first, so it never outlives the objects it refers to.
    dokument_testing::FakeFenster fenster;
    dokument_testing::FakeUmgebung umgebung;
    std::unique_ptr<COrbentaDoc> doc;
};

// What the views of the open projects were told.
struct Ansicht
{
    // Pointer identity of the document is compared, so each entry names one particular open
    // project.
    COrbentaDoc* doc;
    unsigned int hint;
    // Only the first of the passed names is kept, or "-" when the view was told nothing by name.
    std::u16string name; // "-" without names
    // The defaulted comparison lets whole vectors of entries be checked member by member in one
    // expectation.
    bool operator==(const Ansicht&) const = default;
};

// The user's tariffs "Tarif A" (used by the project "Voll") and "Moja
// taryfa", the heat pumps "Pompa A" (used) and "Moja pompa", and the
// library's heat pump and tariff of the edition.
std::u16string benutzerDaten()
{
    // The sections list the projects, tariffs and heat pumps by numbered keys, and give "Moja
    // taryfa" and "Moja pompa" their own values.
    return dokument_testing::benutzerDaten(u"[Projekte]\n"
                                           u"Projekt1=Voll\n"
                                           u"[Tarife]\n"
                                           u"Tarif1=Tarif A\n"
                                           u"Tarif2=Moja taryfa\n"
                                           u"[Moja taryfa]\n"
                                           u"Von1=6\n"
                                           u"Bis1=18\n"
                                           u"[WPumpen]\n"
                                           u"WPumpe1=Pompa A\n"
                                           u"WPumpe2=Moja pompa\n"
                                           u"[Moja pompa]\n"
                                           u"MedienTyp=0\n");
}

// Appends one heat pump and one tariff to the base library so both defaults exist;
// OnlyADefaultThatExistsGetsItsPages varies exactly these sections.
std::u16string bibliothek()
{
    return dokument_testing::kBibliothek + u"[WPumpen]\n"
                                           u"WPumpe1=LWi 16 (bib)\n"
                                           u"[Tarife]\n"
                                           u"Tarif1=Taryfa G12 (bib)\n";
}

class StammdatenTest : public ::testing::Test
{
protected:
    // The order matters: plugins are switched off and the data files are in place before the
    // application starts; the model list is loaded before the defaults; and both defaults must
    // exist, because most tests compare page calls against their names.
    void SetUp() override
    {
        m_plugins.solar = false;
        m_plugins.pv = false;
        m_dateien.emplace(benutzerDaten(), bibliothek());
        InitGlobaleTexte();
        // From here on the application runs on these files, so a failing assertion below ends
        // SetUp before the page registry is installed.
        m_app = std::make_unique<TestApp>();
        m_app->LadeModellListe();
        ASSERT_TRUE(m_app->LadeStandardKomponenten());
        ASSERT_TRUE(m_app->GetStdWPumpe().IstInitialisiert());
        ASSERT_TRUE(m_app->GetStdTarif().IstInitialisiert());
        m_app->GetOptionsManager().ErzeugeOptionen();
        // After the library's start, which makes the language library current.
        m_vorlagen.emplace();
        // The application gets the fixture's registry; m_seiten is declared before m_app and
        // therefore outlives it.
        m_app->SetFensterRegister(m_seiten.fenster());
        // Open projects are reported in the order oeffne opened them, which is the order the view
        // expectations list them in.
        m_app->offeneDokumente = [this] {
            std::vector<COrbentaDoc*> dokumente;
            for (const auto& projekt : m_projekte)
                dokumente.push_back(projekt->doc.get());
            return dokumente;
        };
        // Records every view update instead of reaching real views, keeping the document, the hint
        // and the first name.
        m_app->ansichtenAktualisieren = [this](COrbentaDoc& doc, unsigned int hint,
                                               const CKVXStringArray* namen) {
            m_ansichten.push_back({&doc, hint, namen ? namen->GetAt(0).m_str : u"-"});
        };
        // Installs the application for the test body. It is reset first in TearDown and in tests
        // that replace the application.
        m_anwendung.emplace(m_app.get());
        // Messages from the start are dropped so that each test sees only its own.
        messages().reset();
    }

    // Teardown runs roughly in reverse of SetUp: the installation goes before the application, the
    // projects before the templates, and the provider is removed before the data files are
    // dropped.
    void TearDown() override
    {
        m_anwendung.reset();
        m_app.reset();
        m_projekte.clear();
        m_vorlagen.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
    }

    // Opens the project as the document tests do, with their application.
    COrbentaDoc& oeffne(const char16_t* name)
    {
        // The document tests' application is installed only for this block, while the document is
        // constructed and opened; after the block the fixture's application is the one in use
        // again.
        auto projekt = std::make_unique<OffenesProjekt>();
        {
            dokument_testing::DokumentAnwendung dokumentAnwendung;
            const CSetzeAnwendung installiert(&dokumentAnwendung);
            projekt->doc = std::make_unique<COrbentaDoc>(projekt->fenster, projekt->umgebung);
            EXPECT_TRUE(projekt->doc->OnOpenDocument(name));
        }
        // Moving the heap object into the vector keeps the returned reference valid even when the
        // vector reallocates for later projects.
        m_projekte.push_back(std::move(projekt));
        return *m_projekte.back()->doc;
    }

    COBTDatenSheet& sheet() { return m_app->GetStammdatenSheet(); }
    // Checks count first so that asking for a type never made returns nullptr instead of adding an
    // empty entry to the map.
    TestDatenPage* seite(int typ) { return m_seiten.seiten.count(typ) ? m_seiten.seiten[typ] : nullptr; }
    std::u16string wpumpe() const { return m_app->GetStdWPumpe().GetName().m_str; }
    std::u16string tarif() const { return m_app->GetStdTarif().GetName().m_str; }

    testing_support::SharedLibrary m_bibliothek;
    std::optional<testing_support::DataFiles> m_dateien;
    testing_support::FakePlugins m_plugins;
    // Initialised with &m_plugins, which is declared before it and so already exists; reverse
    // destruction removes the installation before the plugins go.
    CSetzePluginDienste m_pluginsInstalliert{&m_plugins};
    FakeStammdatenSeiten m_seiten;
    std::optional<datensheet_testing::TestSeitenVorlagen> m_vorlagen;
    std::vector<std::unique_ptr<OffenesProjekt>> m_projekte;
    std::unique_ptr<TestApp> m_app;
    std::optional<CSetzeAnwendung> m_anwendung;
    std::vector<Ansicht> m_ansichten;
};

// ------------------------------------------------------- building the sheet

TEST_F(StammdatenTest, TheStartBuildsAPagePerDefaultInAHiddenWindow)
{
    // Hint 70 builds one page per slot. The expectations fix the sheet order WP2, WP1, Tarif and
    // check that each page was shown once with its default's name.
    m_app->UpdateStammBearbeiten(70);
    ASSERT_NE(m_app->GetWP2Page(), nullptr);
    ASSERT_NE(m_app->GetWP1Page(), nullptr);
    ASSERT_NE(m_app->GetTarifPage(), nullptr);
    EXPECT_EQ(sheet().pageCount(), 3);
    EXPECT_EQ(sheet().GetDatenPage(0), m_app->GetWP2Page());
    EXPECT_EQ(sheet().GetDatenPage(1), m_app->GetWP1Page());
    EXPECT_EQ(sheet().GetDatenPage(2), m_app->GetTarifPage());
    EXPECT_EQ(m_seiten.aufrufe,
              (std::vector<std::u16string>{u"Zeige wp2 " + wpumpe(), u"Zeige wp1 " + wpumpe(),
                                           u"Zeige tarif " + tarif()}));
    // The sheet's window exists but stays hidden, and it has no document until a project is shown
    // in it.
    ASSERT_NE(sheet().widget(), nullptr);
    EXPECT_FALSE(sheet().widget()->isVisible());
    EXPECT_FALSE(sheet().HatDokument());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

// Each case clears the log and repeats a hint on an already built sheet; the page count stays 3,
// so a repeated hint only refreshes pages and never adds them again.
TEST_F(StammdatenTest, EachHintRefreshesItsPagesOnly)
{
    m_app->UpdateStammBearbeiten(70);
    struct Fall
    {
        const char* name;
        unsigned int hint;
        std::vector<std::u16string> aufrufe;
    };
    // The table maps each hint to the pages it refreshes: 70 all three, 22 the two heat-pump
    // pages, 20 the tariff page, and 39 none.
    const Fall faelle[] = {
        {"70 all pages", 70, {u"Zeige wp2 " + wpumpe(), u"Zeige wp1 " + wpumpe(), u"Zeige tarif " + tarif()}},
        {"22 the heat-pump pages", 22, {u"Zeige wp2 " + wpumpe(), u"Zeige wp1 " + wpumpe()}},
        {"20 the tariff page", 20, {u"Zeige tarif " + tarif()}},
        {"another hint none", 39, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_seiten.aufrufe.clear();
        m_app->UpdateStammBearbeiten(fall.hint);
        EXPECT_EQ(m_seiten.aufrufe, fall.aufrufe);
        EXPECT_EQ(sheet().pageCount(), 3) << "no page twice";
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(StammdatenTest, WithoutMasterDataPagesThereIsNoPageNoWindowAndNoCommand)
{
    // With no registry there is nothing to build from, so hint 70 leaves no pages and no window.
    m_app->SetFensterRegister(nullptr);
    m_app->UpdateStammBearbeiten(70);
    EXPECT_EQ(sheet().pageCount(), 0);
    EXPECT_EQ(sheet().widget(), nullptr);
    // The command target builds its context from the application on each call; the router asks
    // this single target for every command's state.
    CBefehlsZiel befehle([&] { return std::optional(CBefehlsKontext{*m_app}); });
    const ui::CommandRouter router([&befehle] { return std::vector<ui::CommandTarget*>{&befehle}; });
    // All three master-data commands are both disabled and refused when executed, not merely
    // greyed out.
    for (const int befehl : {BefehlsId(EBefehl::StammWPumpen), BefehlsId(EBefehl::StammTarife),
                             BefehlsId(EBefehl::NeuerTarif)}) {
        SCOPED_TRACE(befehl);
        EXPECT_FALSE(router.state(befehl).enabled);
        EXPECT_FALSE(router.execute(befehl));
    }
    // Without a sheet: nothing is reported as unsaved, quitting is allowed, and there are no
    // changed pages to name.
    EXPECT_FALSE(m_app->PruefeStammdatenSheet(true));
    EXPECT_TRUE(m_app->StammdatenBeimBeendenSchliessen());
    EXPECT_FALSE(m_app->MeldeGeaenderteStammdaten());
    EXPECT_TRUE(messages().records().empty());
}

// The heat-pump pages without a tariff page: the tariff commands, the new
// tariff's included, stay off while the heat pumps' works.
TEST_F(StammdatenTest, WithoutATariffPageTheTariffCommandsStayOff)
{
    // A separate registry without the tariff slot, local to this test.
    const FakeStammdatenSeiten nurWPumpen(false);
    m_app->SetFensterRegister(nurWPumpen.fenster());
    m_app->UpdateStammBearbeiten(70);
    EXPECT_EQ(sheet().pageCount(), 2);
    EXPECT_EQ(m_app->GetTarifPage(), nullptr);
    CBefehlsZiel befehle([&] { return std::optional(CBefehlsKontext{*m_app}); });
    // The heat-pump command stays on while both tariff commands, including the new-tariff one, are
    // off.
    for (const auto& [befehl, an] :
         {std::pair{EBefehl::StammWPumpen, true}, std::pair{EBefehl::StammTarife, false},
          std::pair{EBefehl::NeuerTarif, false}}) {
        SCOPED_TRACE(BefehlsId(befehl));
        ui::CommandState zustand;
        ASSERT_TRUE(befehle.updateState(BefehlsId(befehl), zustand));
        EXPECT_EQ(zustand.enabled, an);
    }
    // A deleted tariff reaches no page.
    EXPECT_TRUE(m_app->DeleteKomponente(3, CKVXString(u"Moja taryfa")));
    EXPECT_EQ(nurWPumpen.aufrufe,
              (std::vector<std::u16string>{u"Zeige wp2 " + wpumpe(), u"Zeige wp1 " + wpumpe()}));
    EXPECT_TRUE(messages().records().empty());
    // nurWPumpen is destroyed at the end of the test while m_app lives until TearDown, so the
    // application must stop pointing at its registry first.
    m_app->SetFensterRegister(nullptr);
}

TEST_F(StammdatenTest, OnlyADefaultThatExistsGetsItsPages)
{
    struct Fall
    {
        const char* name;
        std::u16string bibliothek;
        bool wpumpe;
        bool tarif;
    };
    // Each case gives the library only some defaults: a heat pump only, a tariff only, or neither.
    const Fall faelle[] = {
        {"a heat pump only", dokument_testing::kBibliothek + u"[WPumpen]\nWPumpe1=LWi 16 (bib)\n", true,
         false},
        {"a tariff only", dokument_testing::kBibliothek + u"[Tarife]\nTarif1=Taryfa G12 (bib)\n", false,
         true},
        {"neither", dokument_testing::kBibliothek, false, false},
    };
    // The fixture's application is dropped so that each case can start its own over that case's
    // library.
    m_anwendung.reset();
    m_app.reset();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Templates and data files are dropped and the library restarted before the new files are
        // put in place, so no case sees the previous case's library.
        m_vorlagen.reset();
        m_dateien.reset();
        m_bibliothek.restart();
        m_dateien.emplace(dokument_testing::benutzerDaten(), fall.bibliothek);
        TestApp app;
        app.LadeModellListe();
        ASSERT_TRUE(app.LadeStandardKomponenten());
        m_vorlagen.emplace();
        app.SetFensterRegister(m_seiten.fenster());
        app.UpdateStammBearbeiten(70);
        EXPECT_EQ(app.GetWP2Page() != nullptr, fall.wpumpe);
        EXPECT_EQ(app.GetWP1Page() != nullptr, fall.wpumpe);
        EXPECT_EQ(app.GetTarifPage() != nullptr, fall.tarif);
        // The window exists as soon as any page was made.
        EXPECT_EQ(app.GetStammdatenSheet().widget() != nullptr, fall.wpumpe || fall.tarif);
        CBefehlsZiel befehle([&] { return std::optional(CBefehlsKontext{app}); });
        ui::CommandState zustand;
        ASSERT_TRUE(befehle.updateState(BefehlsId(EBefehl::StammWPumpen), zustand));
        EXPECT_EQ(zustand.enabled, fall.wpumpe);
        ASSERT_TRUE(befehle.updateState(BefehlsId(EBefehl::StammTarife), zustand));
        EXPECT_EQ(zustand.enabled, fall.tarif);
        ASSERT_TRUE(befehle.updateState(BefehlsId(EBefehl::NeuerTarif), zustand));
        // The new-tariff command stays on even without a tariff page or a default tariff, unlike
        // the command that shows the tariffs.
        EXPECT_TRUE(zustand.enabled);
        EXPECT_TRUE(messages().records().empty());
    }
}

TEST_F(StammdatenTest, ASheetWithoutWindowLosesItsPagesAndSaysSo)
{
    m_seiten.vorlage = 64299; // no such template
    // Lets every dialog take its default answer, so the reports are recorded without stopping the
    // test.
    messages().answerAllWithDefault();
    m_app->UpdateStammBearbeiten(70);
    // The window report 3258 comes first, at UpdateStammBearbeiten, then 3115; after them no page
    // is left in the sheet or in the application.
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3258, 3115}));
    EXPECT_EQ(messages().records()[0].location, u"OrbentaDoc::UpdateStammBearbeiten");
    EXPECT_EQ(sheet().pageCount(), 0);
    EXPECT_EQ(m_app->GetWP2Page(), nullptr);
    EXPECT_EQ(m_app->GetWP1Page(), nullptr);
    EXPECT_EQ(m_app->GetTarifPage(), nullptr);
    EXPECT_EQ(sheet().widget(), nullptr);
}

TEST_F(StammdatenTest, AFailureWhileBuildingIsReportedBeforeTheMasterDataMessage)
{
    // The tariff slot throws after both heat-pump pages exist; the exception text is reported with
    // id 0 before 3115.
    m_seiten.tarifWirft = true;
    messages().answerAllWithDefault();
    m_app->UpdateStammBearbeiten(70);
    ASSERT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 3115}));
    EXPECT_EQ(messages().records()[0].text, u"no memory for the tariff page");
    EXPECT_NE(m_app->GetWP2Page(), nullptr) << "the pages made before stay";
    EXPECT_EQ(m_app->GetTarifPage(), nullptr);

    // The next call makes what is missing.
    m_seiten.tarifWirft = false;
    messages().reset();
    // Hint 20 makes only the missing tariff page and the window, giving 3 pages without doubling
    // the heat-pump pages.
    m_app->UpdateStammBearbeiten(20);
    EXPECT_NE(m_app->GetTarifPage(), nullptr);
    EXPECT_NE(sheet().widget(), nullptr);
    EXPECT_EQ(sheet().pageCount(), 3);
    EXPECT_TRUE(messages().records().empty());
}

// ------------------------------------------------------- showing the pages

TEST_F(StammdatenTest, TheCommandsShowTheirPageWithTheOpenProjectsComponent)
{
    m_app->UpdateStammBearbeiten(70);
    COrbentaDoc& voll = oeffne(u"Voll");
    struct Fall
    {
        const char* name;
        int befehl;
        bool mitProjekt;
        int typ;
        std::u16string komponente;
        bool beideWPSeiten;
    };
    // The project "Voll" uses "Tarif A" and "Pompa A"; without a project the page is given an
    // empty component name.
    const Fall faelle[] = {
        {"tariffs without a project: an empty name", BefehlsId(EBefehl::StammTarife), false, kPageTarif, u"",
         false},
        {"tariffs with a project: its tariff", BefehlsId(EBefehl::StammTarife), true, kPageTarif, u"Tarif A",
         false},
        {"heat pumps without a project", BefehlsId(EBefehl::StammWPumpen), false, kPageWP2, u"", true},
        {"heat pumps with a project: its heat pump", BefehlsId(EBefehl::StammWPumpen), true, kPageWP2,
         u"Pompa A", true},
    };
    CBefehlsZiel befehle([&] { return std::optional(CBefehlsKontext{*m_app}); });
    const ui::CommandRouter router([&befehle] { return std::vector<ui::CommandTarget*>{&befehle}; });
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case starts with a hidden window, empty component lists and the selection flag at 0
        // on every page, so what follows shows only this case's command.
        sheet().widget()->hide();
        for (auto& [typ, page] : m_seiten.seiten) {
            page->komponenten.clear();
            page->m_bAuswahl = 0;
        }
        // Chooses whether the command sees "Voll" or no project as the active one.
        m_app->aktiv = fall.mitProjekt ? &voll : nullptr;
        EXPECT_TRUE(router.state(fall.befehl).enabled);
        EXPECT_TRUE(router.execute(fall.befehl));
        EXPECT_EQ(sheet().activePage(), seite(fall.typ));
        EXPECT_TRUE(sheet().widget()->isVisible());
        EXPECT_EQ(seite(fall.typ)->komponenten, std::vector<std::u16string>{fall.komponente});
        // The heat-pump command fills both heat-pump pages with the same component, while the
        // tariff command fills only the tariff page.
        if (fall.beideWPSeiten) {
            EXPECT_EQ(seite(kPageWP1)->komponenten, std::vector<std::u16string>{fall.komponente});
        }
        // Every page ends with m_bAuswahl 1, not only the page that was shown.
        for (auto& [typ, page] : m_seiten.seiten)
            EXPECT_EQ(page->m_bAuswahl, 1) << "the commands offer the pages' own selection";
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(StammdatenTest, ThePagesFollowTheProjectWhenCalledWithoutSelection)
{
    m_app->UpdateStammBearbeiten(70);
    // With selection 0 the tariff page shows the named tariff, no page gets selection 1, and the
    // WP2 page receives no component.
    m_app->ZeigeStammdatenPage(2, 0, CKVXString(u"Moja taryfa"));
    EXPECT_EQ(sheet().activePage(), seite(kPageTarif));
    EXPECT_EQ(seite(kPageTarif)->komponenten, std::vector<std::u16string>{u"Moja taryfa"});
    for (const int typ : {kPageWP2, kPageWP1, kPageTarif})
        EXPECT_EQ(seite(typ)->m_bAuswahl, 0);
    EXPECT_TRUE(seite(kPageWP2)->komponenten.empty());
}

TEST_F(StammdatenTest, AMissingPageIsMadeWhenItIsAskedFor)
{
    // No sheet built yet: asking for the tariff page builds it.
    EXPECT_TRUE(m_app->InitStammdatenPage(2, 1, CKVXString(u"Moja taryfa")));
    ASSERT_NE(m_app->GetTarifPage(), nullptr);
    EXPECT_EQ(sheet().activePage(), m_app->GetTarifPage());
    EXPECT_NE(m_app->GetWP2Page(), nullptr) << "the missing pages of the defaults come too";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(StammdatenTest, APageThatCannotBeShownIsReportedWithItsName)
{
    struct Fall
    {
        const char* name;
        int art;
        std::vector<unsigned int> meldungen;
        std::u16string kontext;
    };
    // Kinds 2 and 3 report 3257 with the text of 3150 or 3149 as location; kind 5 is first
    // reported with 3162 and then 3257 with an empty location.
    const Fall faelle[] = {
        {"the tariff page", 2, {3257}, CKVXString(3150, nullptr).m_str},
        {"the heat-pump page", 3, {3257}, CKVXString(3149, nullptr).m_str},
        {"another kind", 5, {3162, 3257}, u""},
    };
    // Without a registry no page can be made, so every request fails and the window is never
    // created.
    m_app->SetFensterRegister(nullptr);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        m_app->ZeigeStammdatenPage(fall.art, 1, CKVXString());
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        EXPECT_EQ(messages().records().back().location, fall.kontext);
    }
    EXPECT_EQ(sheet().widget(), nullptr);
}

// ---------------------------------------------------- new and deleted data

TEST_F(StammdatenTest, ANewTariffOrHeatPumpIsToldToTheProjectsAndShown)
{
    m_app->UpdateStammBearbeiten(70);
    COrbentaDoc& voll = oeffne(u"Voll");
    struct Fall
    {
        const char* name;
        unsigned int art;
        std::u16string eingabe;
        unsigned int hint;
        int typ;
    };
    // A tariff is kind 3, told to the views with hint 39, and a heat pump kind 1 with hint 40;
    // each shows its page.
    const Fall faelle[] = {
        {"a tariff", 3, u"Taryfa nocna", 39, kPageTarif},
        {"a heat pump", 1, u"Pompa nowa", 40, kPageWP2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_ansichten.clear();
        // The scripted name dialog answers with this case's name.
        messages().answerName(fall.eingabe);
        EXPECT_EQ(m_app->OnObjektNeu(fall.art, true).m_str, fall.eingabe);
        // The one open project is told exactly once, with the hint and the new name.
        EXPECT_EQ(m_ansichten, (std::vector<Ansicht>{{&voll, fall.hint, fall.eingabe}}));
        EXPECT_EQ(sheet().activePage(), seite(fall.typ));
        EXPECT_TRUE(sheet().widget()->isVisible());
        EXPECT_EQ(seite(fall.typ)->komponenten.back(), fall.eingabe);
        // The new entry is appended to the page's list and the page gets selection 1.
        EXPECT_EQ(seite(fall.typ)->m_bAuswahl, 1);
    }
    // Without showing: the name only.
    sheet().widget()->hide();
    messages().answerName(std::u16string(u"Taryfa weekendowa"));
    // With false the new name is returned, but the hidden window stays hidden.
    EXPECT_EQ(m_app->OnObjektNeu(3, false).m_str, u"Taryfa weekendowa");
    EXPECT_FALSE(sheet().widget()->isVisible());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

// A new tariff starts with the default tariff's prices and windows (here
// those of the library's G12 for heat pumps, 120 and 65 grosz), on disk at
// once, not with the bare defaults of the values (11 grosz a kWh).
TEST_F(StammdatenTest, ANewTariffStartsAsACopyOfTheDefaultTariff)
{
    // The default tariff is read, given the prices 120 and 65 and the window 6 to 22, and written
    // back before the new tariff is made from it.
    CTarif2 standard;
    CKVXdatenProvider::get().fill(standard, m_app->GetStdTarif().getNameRef());
    standard.set(idPreis1, CKVXVariant(120.0f), 0);
    standard.set(idPreis2, CKVXVariant(65.0f), 0);
    standard.set(idVon1, CKVXVariant(6u), 0);
    standard.set(idBis1, CKVXVariant(22u), 0);
    messages().answerName(std::u16string(u"Taryfa nowa"));
    ASSERT_EQ(m_app->OnObjektNeu(3, false).m_str, u"Taryfa nowa");
    CTarif2 neu;
    // The new tariff is read back from the provider, so the values checked are the stored ones and
    // not a copy held in memory.
    CKVXdatenProvider::get().fill(neu, CKVXString(u"Taryfa nowa"));
    EXPECT_DOUBLE_EQ(AlsZahl(neu.get(idPreis1)), 120.0);
    EXPECT_DOUBLE_EQ(AlsZahl(neu.get(idPreis2)), 65.0);
    EXPECT_DOUBLE_EQ(AlsZahl(neu.get(idVon1)), 6.0);
    EXPECT_DOUBLE_EQ(AlsZahl(neu.get(idBis1)), 22.0);
    // Only the first three characters are compared, so the way the decimals are written on disk
    // does not matter.
    EXPECT_EQ(platform::toUtf8(m_dateien->readFromDisk(u"Taryfa nowa", u"Preis1")).substr(0, 3), "120");
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(StammdatenTest, TheNewTariffCommandAsksForTheNameAndShowsTheTariff)
{
    m_app->UpdateStammBearbeiten(70);
    CBefehlsZiel befehle([&] { return std::optional(CBefehlsKontext{*m_app}); });
    const ui::CommandRouter router([&befehle] { return std::vector<ui::CommandTarget*>{&befehle}; });
    ASSERT_TRUE(router.state(BefehlsId(EBefehl::NeuerTarif)).enabled);
    messages().answerName(std::u16string(u"Taryfa nocna"));
    EXPECT_TRUE(router.execute(BefehlsId(EBefehl::NeuerTarif)));
    // Exactly one name prompt is shown, and it is of kind 3, the tariff kind.
    ASSERT_EQ(messages().namePrompts().size(), 1u);
    EXPECT_EQ(messages().namePrompts()[0].kind, 3u);
    EXPECT_EQ(sheet().activePage(), seite(kPageTarif));
    EXPECT_TRUE(sheet().widget()->isVisible());
    EXPECT_EQ(seite(kPageTarif)->komponenten.back(), u"Taryfa nocna");
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(StammdatenTest, ANameThatIsNotMadeIsReportedAndTellsNobody)
{
    m_app->UpdateStammBearbeiten(70);
    oeffne(u"Voll");
    struct Fall
    {
        const char* name;
        std::optional<std::u16string> eingabe;
        std::vector<unsigned int> meldungen;
    };
    // A cancelled dialog gives one message; a name that already exists ("Moja taryfa") gives two.
    const Fall faelle[] = {
        {"the name dialog cancelled", std::nullopt, {0}},
        {"a name that is taken", u"Moja taryfa", {0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        messages().answerName(fall.eingabe);
        // In both cases an empty name comes back.
        EXPECT_TRUE(m_app->OnObjektNeu(3, true).m_str.empty());
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        // 3281 is shown as a ready text, formatted with the name that the
        // name dialog leaves: the kind's text when it made no entry.
        CKVXString erwartet;
        erwartet.Format(3281u, CKVXString(3142, nullptr));
        EXPECT_EQ(messages().records().back().text, erwartet.m_str);
        // No view was told, and the sheet was not shown.
        EXPECT_TRUE(m_ansichten.empty());
        EXPECT_FALSE(sheet().widget()->isVisible());
    }
}

TEST_F(StammdatenTest, APageThatKeepsItsChangesKeepsTheNameDialogAway)
{
    m_app->UpdateStammBearbeiten(70);
    // Shows the tariff page, after which it is marked as changed.
    m_app->StammTarifBearbeiten(1);
    seite(kPageTarif)->setModified();
    // Cancel keeps the changes: the name dialog never appears, the sheet stays visible and the
    // page stays changed.
    messages().answer(msg::AnswerCancel);
    EXPECT_TRUE(m_app->OnObjektNeu(3, true).m_str.empty());
    EXPECT_TRUE(messages().namePrompts().empty()) << "no name dialog";
    EXPECT_TRUE(sheet().widget()->isVisible());
    EXPECT_TRUE(seite(kPageTarif)->IstGeaendert());

    // Given up: the dialog follows.
    messages().reset();
    // Answering No discards the changes, so the dialog follows with the new name and the page is
    // no longer changed.
    messages().answer(msg::AnswerNo);
    messages().answerName(std::u16string(u"Taryfa nocna"));
    EXPECT_EQ(m_app->OnObjektNeu(3, false).m_str, u"Taryfa nocna");
    EXPECT_FALSE(seite(kPageTarif)->IstGeaendert());
}

TEST_F(StammdatenTest, AddStammDatenAddsANewTariffToTheTariffPage)
{
    m_app->UpdateStammBearbeiten(70);
    m_seiten.aufrufe.clear();
    // Kind 1 returns an empty name without asking and calls no hook.
    EXPECT_TRUE(m_app->AddStammDaten(1, false).m_str.empty()) << "heat pumps are not added here";
    EXPECT_TRUE(messages().namePrompts().empty());

    messages().answerName(std::u16string(u"Taryfa nocna"));
    // Kind 3 asks for a name and hands it only to the tariff page's neuerName hook.
    EXPECT_EQ(m_app->AddStammDaten(3, false).m_str, u"Taryfa nocna");
    EXPECT_EQ(m_seiten.aufrufe, std::vector<std::u16string>{u"AddTarif tarif Taryfa nocna"});

    messages().answerAllWithDefault();
    // Kind 2 is refused with report 3162, located in AddStammDaten.
    EXPECT_TRUE(m_app->AddStammDaten(2, false).m_str.empty());
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3162});
    EXPECT_EQ(messages().records()[0].location, u"COrbentaApp::AddStammDaten");
}

TEST_F(StammdatenTest, ADeletedComponentLeavesThePagesThatListIt)
{
    m_app->UpdateStammBearbeiten(70);
    struct Fall
    {
        const char* name;
        unsigned int art;
        std::u16string komponente;
        bool geloescht;
        std::vector<std::u16string> aufrufe;
    };
    // The tariff goes to the tariff page and the heat pump to both heat-pump pages. "Tarif A",
    // used by "Voll", is not deleted, calls no hook and leaves messages.
    const Fall faelle[] = {
        {"a tariff", 3, u"Moja taryfa", true, {u"DeleteTarif tarif Moja taryfa"}},
        {"a heat pump from both heat-pump pages",
         4,
         u"Moja pompa",
         true,
         {u"DeleteWPumpe wp2 Moja pompa", u"DeleteWPumpe wp1 Moja pompa"}},
        {"a tariff a project uses", 3, u"Tarif A", false, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        // Dialogs are answered by default only in the case expected to report something.
        if (!fall.geloescht)
            messages().answerAllWithDefault();
        m_seiten.aufrufe.clear();
        EXPECT_EQ(m_app->DeleteKomponente(fall.art, CKVXString(fall.komponente)), fall.geloescht);
        EXPECT_EQ(m_seiten.aufrufe, fall.aufrufe);
        EXPECT_EQ(messages().records().empty(), fall.geloescht) << platform::toUtf8(alleMeldungen());
    }
}

TEST_F(StammdatenTest, DeleteDatenPagesDeletesThePagesAndCountsThem)
{
    m_app->UpdateStammBearbeiten(70);
    // All three pages are removed, and the application's pointers to them are cleared.
    m_app->DeleteDatenPages(sheet());
    EXPECT_EQ(sheet().pageCount(), 0);
    EXPECT_EQ(m_app->GetWP2Page(), nullptr);
    EXPECT_EQ(m_app->GetWP1Page(), nullptr);
    EXPECT_EQ(m_app->GetTarifPage(), nullptr);
    EXPECT_TRUE(messages().records().empty());

    // A page that the application did not make is taken out, not counted.
    m_app->UpdateStammBearbeiten(70);
    // A page of a type the application did not register, added to the sheet by hand.
    TestDatenPage fremd(kPageSolar);
    sheet().AddDatenPage(&fremd);
    messages().answerAllWithDefault();
    // The unexpected page raises 3254 and a UserException; it is still taken out of the sheet and
    // no longer points to it, so the local page can be destroyed afterwards without trouble.
    EXPECT_THROW(m_app->DeleteDatenPages(sheet()), platform::UserException);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3254});
    EXPECT_EQ(messages().records()[0].location, u"COrbentaApp::DeleteDatenPages");
    EXPECT_EQ(sheet().pageCount(), 0);
    EXPECT_EQ(fremd.sheet(), nullptr);
}

// ---------------------------------------------------- unsaved changes

TEST_F(StammdatenTest, PruefeStammdatenSheetTellsUnsavedChangesOfTheShownSheet)
{
    m_app->UpdateStammBearbeiten(70);
    struct Fall
    {
        const char* name;
        bool gezeigt;
        bool geaendert;
        bool hide;
        bool ergebnis;
        bool nochGezeigt;
    };
    // Only a shown sheet with changes returns true. A shown sheet without changes is hidden when
    // hide is set and left shown otherwise; a hidden sheet is never reported.
    const Fall faelle[] = {
        {"hidden with changes", false, true, true, false, false},
        {"shown without changes, hiding", true, false, true, false, false},
        {"shown without changes, not hiding", true, false, false, false, true},
        {"shown with changes", true, true, true, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // create() shows the existing window, and hide() puts the sheet into the hidden state.
        if (fall.gezeigt)
            sheet().create();
        else
            sheet().widget()->hide();
        seite(kPageWP1)->setModified(fall.geaendert);
        EXPECT_EQ(m_app->PruefeStammdatenSheet(fall.hide), fall.ergebnis);
        EXPECT_EQ(sheet().widget()->isVisible(), fall.nochGezeigt);
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(StammdatenTest, LeavingTheProgramAsksTheShownSheetsPagesFirst)
{
    m_app->UpdateStammBearbeiten(70);
    // Shows the tariff page, after which it is marked as changed.
    m_app->StammTarifBearbeiten(1);
    seite(kPageTarif)->setModified();

    // Cancel refuses to quit and leaves the sheet shown.
    messages().answer(msg::AnswerCancel);
    EXPECT_FALSE(m_app->StammdatenBeimBeendenSchliessen()) << "the program stays open";
    EXPECT_TRUE(sheet().widget()->isVisible());

    // Yes saves the page once and hides the sheet; both attempts showed question 3232.
    messages().answer(msg::AnswerYes);
    EXPECT_TRUE(m_app->StammdatenBeimBeendenSchliessen());
    EXPECT_EQ(seite(kPageTarif)->gespeichert, 1);
    EXPECT_FALSE(sheet().widget()->isVisible());
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3232, 3232}));

    // A hidden sheet asks nothing.
    seite(kPageTarif)->setModified();
    messages().reset();
    EXPECT_TRUE(m_app->StammdatenBeimBeendenSchliessen());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(StammdatenTest, MeldeGeaenderteStammdatenNamesTheFirstChangedPageAndShowsIt)
{
    m_app->UpdateStammBearbeiten(70);
    struct Fall
    {
        const char* name;
        std::vector<int> geaendert;
        bool ergebnis;
        unsigned int text;
        int aktiv;
    };
    // The tariff page is named before the heat-pump pages, and WP2 before WP1, with texts 3371 for
    // tariffs and 3370 for heat pumps.
    const Fall faelle[] = {
        {"tariff before heat pumps", {kPageWP2, kPageTarif}, true, 3371, kPageTarif},
        {"the performance page before the selection page", {kPageWP1, kPageWP2}, true, 3370, kPageWP2},
        {"the selection page", {kPageWP1}, true, 3370, kPageWP1},
        {"no changes", {}, false, 0, kKeinPageTyp},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        // Every page is first cleared of changes, so each case marks only its own pages.
        for (const int typ : {kPageWP2, kPageWP1, kPageTarif})
            seite(typ)->setModified(false);
        for (const int typ : fall.geaendert)
            seite(typ)->setModified();
        if (fall.ergebnis)
            messages().answer(msg::AnswerOk);
        EXPECT_EQ(m_app->MeldeGeaenderteStammdaten(), fall.ergebnis);
        if (fall.ergebnis) {
            EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{fall.text});
            // The message carries the information icon, and the page it names becomes the active
            // page.
            EXPECT_EQ(messages().records()[0].style & msg::IconMask, msg::IconInformation);
            EXPECT_EQ(sheet().activePage(), seite(fall.aktiv));
        } else {
            EXPECT_TRUE(messages().records().empty());
        }
    }
}

// ---------------------------------------------------- news to the projects

TEST_F(StammdatenTest, ChangedMasterDataReachEveryOpenProject)
{
    COrbentaDoc& erstes = oeffne(u"Voll");
    COrbentaDoc& zweites = oeffne(u"Zwei Quellen");
    // KomponenteGeaendert reaches the views of both open projects with hint 2.
    m_app->KomponenteGeaendert(2, CKVXString(u"Tarif A"));
    for (const auto& projekt : m_projekte)
        EXPECT_EQ(projekt->fenster.viewHints, std::vector<unsigned int>{2})
            << "each document updated its views";

    // A soil change reaches both projects, in opening order, with hint 41 and the soil's name.
    m_app->BodenartGeaendert(CKVXString(u"Glina"));
    EXPECT_EQ(m_ansichten, (std::vector<Ansicht>{{&erstes, 41, u"Glina"}, {&zweites, 41, u"Glina"}}));
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(StammdatenTest, ResetAlleAuswertungenResetsTheEvaluationOfEveryProject)
{
    // A document's evaluation, when reset, arms the no-heating warning
    // (option 1362) again: the trace that each document was reached.
    COptionsManager& optionen = m_app->GetOptionsManager();
    std::uint32_t warnung = 0;
    // The option is set to 0 before each call, so only a reset evaluation can set it again.
    optionen.SetLongWert(1362, 0);
    m_app->ResetAlleAuswertungen();
    EXPECT_EQ(optionen.GetLongWert(1362, warnung), 0u) << "no project, nothing reset";

    oeffne(u"Voll");
    optionen.SetLongWert(1362, 0);
    m_app->ResetAlleAuswertungen();
    EXPECT_EQ(optionen.GetLongWert(1362, warnung), 1u);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(StammdatenTest, ChangedOptionsReachProjectsMasterDataPagesAndTheMainWindow)
{
    m_app->UpdateStammBearbeiten(70);
    COrbentaDoc& voll = oeffne(u"Voll");
    std::vector<int> hauptfenster;
    // Records the hints that reach the main window.
    m_app->optionenGeaendert = [&hauptfenster](int hint) { hauptfenster.push_back(hint); };
    auto& gruppen = m_app->GetPropertyManager().m_mapGruppen;
    // Group 0 is the one whose visibility hint 50 changes.
    gruppen[0] = std::make_unique<CPropertyGroup>();

    struct Fall
    {
        const char* name;
        int hint;
        long exMode;
        int gruppe; // the group's state before: kGruppeSichtbar or kGruppeVerborgen
        int danach;
    };
    // Hint 50 hides the group with ExMode 0 and shows it with ExMode 1; hint 49 leaves it as it
    // was.
    const Fall faelle[] = {
        {"hint 50 hides the groups without ExMode", 50, 0, kGruppeSichtbar, kGruppeVerborgen},
        {"hint 50 shows them with ExMode", 50, 1, kGruppeVerborgen, kGruppeSichtbar},
        {"another hint leaves them", 49, 1, kGruppeVerborgen, kGruppeVerborgen},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every record is cleared so that each case checks only its own hint.
        m_projekte.front()->fenster.pageNotizen.clear();
        m_projekte.front()->fenster.viewHints.clear();
        m_ansichten.clear();
        hauptfenster.clear();
        for (const int typ : {kPageWP2, kPageWP1, kPageTarif})
            seite(typ)->hinweise.clear();
        // Option 1342 holds the case's ExMode, read while the update runs.
        m_app->GetOptionsManager().SetLongWert(1342, fall.exMode);
        gruppen[0]->m_nShow = fall.gruppe;

        // One call reaches the project's page notes and views, every master-data page and the main
        // window, each with the same hint.
        m_app->UpdateAlleDokumente(fall.hint);
        EXPECT_EQ(m_projekte.front()->fenster.pageNotizen, std::vector<int>{fall.hint});
        EXPECT_EQ(m_ansichten, (std::vector<Ansicht>{{&voll, static_cast<unsigned int>(fall.hint), u"-"}}));
        for (const int typ : {kPageWP2, kPageWP1, kPageTarif})
            EXPECT_EQ(seite(typ)->hinweise, std::vector<int>{fall.hint}) << typ;
        EXPECT_EQ(gruppen[0]->m_nShow, fall.danach);
        EXPECT_EQ(hauptfenster, std::vector<int>{fall.hint});
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

// ------------------------------------------------ start-up and shut-down

// The program started in fresh temporary folders over the shipped library,
// with master-data pages on a shipped template.
class StammdatenStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home, configuration and data folders point into the temporary folder, so the start
        // reads and writes only there.
        setenv("HOME", m_dir.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir.path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir.path() / "data").c_str(), 1);
        // The program folder is the real one, holding the shipped library.
        m_ordner.programm = platform::programFolder();
        m_ordner.konfiguration = m_dir.path() / "config" / "Muldrex";
        m_ordner.datenStandard = m_dir.path() / "data" / "Muldrex";
        // A storage sketch that the language library ships.
        m_seiten.vorlage = 198;
    }

    testing_support::TempDir m_dir;
    CStartOrdner m_ordner;
    FakeStammdatenSeiten m_seiten;
};

TEST_F(StammdatenStartTest, TheStartBuildsTheSheetAndTheEndTakesItDown)
{
    // A real start with real folders instead of TestApp.
    COrbentaApp app(m_ordner);
    app.SetFensterRegister(m_seiten.fenster());
    int gefragt = 0;
    // Counts how often the application asks for the open projects.
    app.offeneDokumente = [&gefragt] {
        ++gefragt;
        return std::vector<COrbentaDoc*>{};
    };
    // The start builds the sheet itself; no UpdateStammBearbeiten is called here.
    ASSERT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
    ASSERT_NE(app.GetWP2Page(), nullptr);
    ASSERT_NE(app.GetWP1Page(), nullptr);
    ASSERT_NE(app.GetTarifPage(), nullptr);
    ASSERT_NE(app.GetStammdatenSheet().widget(), nullptr);
    EXPECT_FALSE(app.GetStammdatenSheet().widget()->isVisible());
    EXPECT_FALSE(app.GetStammdatenSheet().HatDokument());
    // The first page call shows the WP2 page with the default heat pump.
    EXPECT_EQ(m_seiten.aufrufe.front(), u"Zeige wp2 " + app.GetStdWPumpe().GetName().m_str);

    // The pages reach the program through the surroundings the start installed.
    ASSERT_NE(GetDatenSeitenUmgebung(), nullptr);
    EXPECT_FALSE(GetDatenSeitenUmgebung()->IstHauptfensterSchliessend()) << "not closing by default";
    // The surroundings ask the application's hauptfensterSchliesst; the callback is removed again
    // afterwards.
    app.hauptfensterSchliesst = [] { return true; };
    EXPECT_TRUE(GetDatenSeitenUmgebung()->IstHauptfensterSchliessend());
    app.hauptfensterSchliesst = nullptr;
    // A page's help reaches the application's help pages: this sheet's test
    // page names no topic, so the help's start page.
    std::vector<std::string> geoeffnet;
    // Help targets are collected instead of being opened on the desktop.
    app.GetBefehle().dokumentOrdner = platform::programFolder();
    app.GetBefehle().oeffneMitDesktop = [&geoeffnet](const std::string& ziel) {
        geoeffnet.push_back(ziel);
        return platform::StartResult::Started;
    };
    app.GetTarifPage()->ZeigeHilfe();
    ASSERT_EQ(geoeffnet.size(), 1u);
    // The expected target is the help page built from the program folder with an empty topic and
    // 0.
    EXPECT_EQ(geoeffnet.front(), HilfeZiel(HilfeSeite(platform::programFolder(), u"", 0)));
    // A change announced by a page makes the application ask once for the open projects.
    app.GetTarifPage()->KomponenteGeaendert(2, app.GetStdTarif().GetName());
    EXPECT_EQ(gefragt, 1) << "the master-data sheet passes a change to the open projects";

    // The main window closed at another program's request: the pages still go.
    app.hauptfensterSchliesst = [] { return true; };
    // Even while the main window is closing, the end removes all pages, the window and the
    // surroundings.
    app.ExitInstance();
    EXPECT_EQ(app.GetWP2Page(), nullptr);
    EXPECT_EQ(app.GetWP1Page(), nullptr);
    EXPECT_EQ(app.GetTarifPage(), nullptr);
    EXPECT_EQ(app.GetStammdatenSheet().pageCount(), 0);
    EXPECT_EQ(app.GetStammdatenSheet().widget(), nullptr);
    EXPECT_EQ(GetDatenSeitenUmgebung(), nullptr);
}

// A name a page added to its list reaches the active project's views only:
// without an open project nobody hears of it, and nothing is said.
TEST_F(StammdatenStartTest, ANewNameOfAPageReachesNoViewWithoutAProject)
{
    // The same start, recording each view update.
    COrbentaApp app(m_ordner);
    app.SetFensterRegister(m_seiten.fenster());
    std::vector<unsigned int> hinweise;
    app.ansichtenAktualisieren = [&hinweise](COrbentaDoc&, unsigned int hint, const CKVXStringArray*) {
        hinweise.push_back(hint);
    };
    ASSERT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
    ASSERT_NE(GetDatenSeitenUmgebung(), nullptr);
    messages().reset();
    CKVXStringArray namen;
    namen.Add(CKVXString(u"Nowa pompa"));
    // Hint 40 with one new name, while no project is open.
    GetDatenSeitenUmgebung()->NeueNamen(40, namen);
    EXPECT_TRUE(hinweise.empty());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    // The recording callback is removed before the end.
    app.ansichtenAktualisieren = nullptr;
    app.ExitInstance();
}

TEST_F(StammdatenStartTest, WithoutMasterDataPagesTheStartGoesOnWithoutSheet)
{
    // No registry: the start succeeds without a sheet and reports nothing.
    COrbentaApp app(m_ordner);
    ASSERT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(app.GetStammdatenSheet().pageCount(), 0);
    EXPECT_EQ(app.GetStammdatenSheet().widget(), nullptr);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    app.ExitInstance();
}

TEST_F(StammdatenStartTest, MasterDataPagesThatCannotBeShownEndTheStart)
{
    // A template that cannot be loaded, so the sheet's window cannot be made.
    m_seiten.vorlage = 64299; // no such template
    COrbentaApp app(m_ordner);
    app.SetFensterRegister(m_seiten.fenster());
    messages().answerAllWithDefault();
    // The start fails instead of going on without the sheet.
    EXPECT_FALSE(app.InitInstance({}));
    const std::vector<unsigned int> ids = meldungsIds();
    // More reports may follow; only the first three are fixed: the window, the sheet, then the
    // missing pages.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ((std::vector<unsigned int>(ids.begin(), ids.begin() + 3)),
              (std::vector<unsigned int>{3258, 3115, 0}))
        << "the window, the sheet, then the missing pages";
    EXPECT_EQ(app.GetStammdatenSheet().pageCount(), 0);
    // The failed start leaves no pages and no installed surroundings.
    EXPECT_EQ(GetDatenSeitenUmgebung(), nullptr);
}

} // namespace

} // namespace OrbentaAppStamm_test
