// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrbentaDocAenderungen_test {
namespace {

namespace {

using namespace dokument_testing;
using Hints = std::vector<unsigned int>;

// An id no setter of the project takes (the brine-pump value of the dimensioning).
constexpr auto kId533 = static_cast<TOrbentaDatenID>(533);

// Each test opens the project "Voll" on a fresh document built on the base fixture's fake window
// and environment.
class ProjektAenderungen : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        // ASSERT stops the test here if the project cannot be opened, since every expectation
        // below needs it.
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        // Opening the project already sends hints, page inits and possibly messages; clearing them
        // lets each test see only what its own calls cause.
        m_fenster.pageHints.clear();
        m_fenster.viewHints.clear();
        m_fenster.inits.clear();
        messages().reset();
    }
    void TearDown() override
    {
        // The document is released before the base teardown runs, so its destruction happens while
        // the fixture it was built on is still set up.
        m_doc.reset();
        DokumentTest::TearDown();
    }

    // Reads a project string by id and converts it to UTF-8, so expectations can be plain strings.
    std::string projektWert(TOrbentaDatenID id) const
    {
        CKVXString text;
        m_doc->GetProjektString(id, text);
        return platform::toUtf8(text.m_str);
    }

    std::unique_ptr<COrbentaDoc> m_doc;
};

// Each component or designation set on the project refills its component,
// stores the name and tells the pages and the views by its hint.
TEST_F(ProjektAenderungen, SettingAComponentSendsItsHint)
{
    // One row per setter: a trace name, the id, the value to set, the one hint expected, and an
    // optional reader of the component's name.
    struct Zeile
    {
        const char* name;
        TOrbentaDatenID id;
        const char16_t* wert;
        unsigned int hint;
        std::function<std::string(COrbentaDoc&)> komponente;
    };
    // Hints run from 19 to 24, and both designations share 23; rows without a reader have no
    // component whose name could be checked.
    const Zeile zeilen[] = {
        {"house", idHaus, u"Dom Zimny", 19,
         [](COrbentaDoc& d) { return platform::toUtf8(d.GetHaus().GetName().m_str); }},
        {"tariff", idTarif, u"Tarif A", 20,
         [](COrbentaDoc& d) { return platform::toUtf8(d.GetTarif().GetName().m_str); }},
        {"heat source", idWQuelle, u"Quelle B", 21,
         [](COrbentaDoc& d) { return platform::toUtf8(d.GetKombiWQuelle().GetName().m_str); }},
        {"heat pump", idWPumpe, u"Pompa A", 22,
         [](COrbentaDoc& d) { return platform::toUtf8(d.GetWPumpe().GetName().m_str); }},
        {"collector designation", idKollBez, u"Kolektor K", 23, nullptr},
        {"photovoltaic designation", idPVBez, u"Moduł M", 23, nullptr},
        {"note", idNotiz, u"Uwaga", 24, nullptr},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Hints are cleared per row so that each row's single-hint expectation sees only its own
        // call.
        m_fenster.pageHints.clear();
        m_fenster.viewHints.clear();
        // datenGeaendert counts changes; each accepted set must raise it by exactly one.
        const int geaendertVorher = m_umgebung.datenGeaendert;
        EXPECT_TRUE(m_doc->SetProjektDaten(zeile.id, CKVXString(zeile.wert), false));
        EXPECT_EQ(projektWert(zeile.id), platform::toUtf8(zeile.wert));
        if (zeile.komponente) {
            EXPECT_EQ(zeile.komponente(*m_doc), platform::toUtf8(zeile.wert));
        }
        // Pages and views must each receive exactly the row's hint and nothing more.
        EXPECT_EQ(m_fenster.pageHints, Hints{zeile.hint});
        EXPECT_EQ(m_fenster.viewHints, Hints{zeile.hint});
        EXPECT_EQ(m_umgebung.datenGeaendert, geaendertVorher + 1);
        EXPECT_TRUE(messages().records().empty());
    }
}

// A new house re-initialises both the house and hot-water pages with the house name and the
// project name "Voll".
TEST_F(ProjektAenderungen, ANewHouseReloadsTheHousePages)
{
    ASSERT_TRUE(m_doc->SetProjektDaten(idHaus, CKVXString(u"Dom Zimny"), false));
    EXPECT_EQ(m_fenster.letzteInit(EDatenSeite::Haus), (std::vector<std::u16string>{u"Dom Zimny", u"Voll"}));
    EXPECT_EQ(m_fenster.letzteInit(EDatenSeite::WW), (std::vector<std::u16string>{u"Dom Zimny", u"Voll"}));
}

// Choosing "Quelle Zwei" gives the project two partial sources: pages WQ3 and WQ4 appear, and WQ1
// is initialised with the first part's name, the combined name with "_(1)".
TEST_F(ProjektAenderungen, ASecondPartialSourceBringsItsPages)
{
    ASSERT_TRUE(m_doc->SetProjektDaten(idWQuelle, CKVXString(u"Quelle Zwei"), false));
    EXPECT_TRUE(m_doc->HatZweiWQuellen());
    EXPECT_TRUE(m_doc->HatDatenSeite(EDatenSeite::WQ3));
    EXPECT_TRUE(m_doc->HatDatenSeite(EDatenSeite::WQ4));
    EXPECT_EQ(m_fenster.letzteInit(EDatenSeite::WQ1),
              (std::vector<std::u16string>{u"Quelle Zwei_(1)", u"Voll"}));
}

// Each row uses an id outside the table of its setter; the setter returns false, shows message
// 3162 naming its own location, and sends no hint.
TEST_F(ProjektAenderungen, IdsOutsideTheirTableAreRefusedWithoutAHint)
{
    struct Zeile
    {
        const char* name;
        std::function<bool(COrbentaDoc&)> aufruf;
        const char16_t* kontext;
    };
    const Zeile zeilen[] = {
        {"a name for 533", [](COrbentaDoc& d) { return d.SetProjektDaten(kId533, CKVXString(u"x"), false); },
         u"COrbentaDoc::SetProjektDaten"},
        {"the manufacturer's name",
         [](COrbentaDoc& d) { return d.SetProjektDaten(idWPMan, CKVXString(u"x"), false); },
         u"COrbentaDoc::SetProjektDaten(ID_PRW)"},
        {"an unsigned 533", [](COrbentaDoc& d) { return d.SetProjektDaten2(kId533, 1, false); },
         u"COrbentaDoc::SetProjektDaten2"},
        {"a float for the house", [](COrbentaDoc& d) { return d.SetProjektDaten4(idHaus, 1.0f, false); },
         u"COrbentaDoc::SetProjektDaten4"},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        messages().reset();
        // One scripted answer is given for the single message each refused call shows.
        messages().answer(1);
        EXPECT_FALSE(zeile.aufruf(*m_doc));
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3162u);
        EXPECT_EQ(messages().records()[0].location, zeile.kontext);
        EXPECT_TRUE(m_fenster.viewHints.empty());
        EXPECT_TRUE(m_fenster.pageHints.empty());
    }
}

// An empty name with the last flag true is refused: the house stays "Dom A", no view hint is sent,
// and the change counter stays at zero.
TEST_F(ProjektAenderungen, AnEmptyNameChangesNothing)
{
    EXPECT_FALSE(m_doc->SetProjektDaten(idHaus, CKVXString(), true));
    EXPECT_EQ(projektWert(idHaus), "Dom A");
    EXPECT_TRUE(m_fenster.viewHints.empty());
    EXPECT_EQ(m_umgebung.datenGeaendert, 0);
}

// idKWG and idZinssatz are stored without a hint or a counted change, while idAnzahlWP updates the
// heat pump's count, sends hint 35 and counts one change.
TEST_F(ProjektAenderungen, OnlyTheNumberOfHeatPumpsSendsAHintAmongTheNumbers)
{
    EXPECT_TRUE(m_doc->SetProjektDaten2(idKWG, 5, false));
    EXPECT_TRUE(m_doc->SetProjektDaten4(idZinssatz, 3.5f, false));
    EXPECT_TRUE(m_fenster.viewHints.empty());
    EXPECT_EQ(m_umgebung.datenGeaendert, 0);
    unsigned int wert = 0;
    // GetProjektWert returns the stored value, so 5 shows that the silent set still reached the
    // project.
    EXPECT_EQ(m_doc->GetProjektWert(idKWG, wert), 5u);

    EXPECT_TRUE(m_doc->SetProjektDaten2(idAnzahlWP, 2, false));
    EXPECT_EQ(m_doc->GetWPumpe().GetAnzahl(), 2u);
    EXPECT_EQ(m_doc->GetProjektWert(idAnzahlWP, wert), 2u);
    EXPECT_EQ(m_fenster.viewHints, Hints{35});
    EXPECT_EQ(m_umgebung.datenGeaendert, 1);
}

// Zero heat pumps are refused with message 3105, leaving the project value and the pump's count at
// 1.
TEST_F(ProjektAenderungen, ZeroHeatPumpsAreRefused)
{
    messages().answer(1);
    EXPECT_FALSE(m_doc->SetProjektDaten2(idAnzahlWP, 0, false));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3105u);
    unsigned int wert = 0;
    EXPECT_EQ(m_doc->GetProjektWert(idAnzahlWP, wert), 1u);
    EXPECT_EQ(m_doc->GetWPumpe().GetAnzahl(), 1u);
    EXPECT_TRUE(m_fenster.viewHints.empty());
}

// A saved component concerns the document only when it is one of its own;
// then the views get the component's kind as hint.
TEST_F(ProjektAenderungen, ASavedComponentIsPassedOnOnlyWhenItIsTheProjects)
{
    // Kinds 1, 2 and 4 pass only the project's own house, tariff or pump, compared
    // case-sensitively; kind 3 passes any source name; kind 60 passes with an empty name.
    struct Zeile
    {
        const char* name;
        unsigned int art;
        const char16_t* komponente;
        Hints hints;
    };
    const Zeile zeilen[] = {
        {"the project's house", 1, u"Dom A", {1}},       {"another house", 1, u"Dom Zimny", {}},
        {"the house compared exactly", 1, u"dom a", {}}, {"the project's tariff", 2, u"Tarif A", {2}},
        {"another tariff", 2, u"Tarif X", {}},           {"any heat source", 3, u"Quelle X", {3}},
        {"the project's heat pump", 4, u"Pompa A", {4}}, {"another heat pump", 4, u"Pompa X", {}},
        {"the house with its plants", 5, u"Dom A", {5}}, {"operating costs", 60, u"", {60}},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Views are cleared per row, so a row expecting no hint fails on any hint it causes.
        m_fenster.viewHints.clear();
        m_doc->KomponenteGeaendert(zeile.art, CKVXString(zeile.komponente));
        EXPECT_EQ(m_fenster.viewHints, zeile.hints);
        EXPECT_TRUE(messages().records().empty());
    }
}

// Only entry 1 is filled (price 31.5, efficiency 92); reading it back through the project shows it
// was stored, and hint 60 goes to the views.
TEST_F(ProjektAenderungen, NewOperatingCostsAreStoredAndSendHint60)
{
    TBKostenListe kosten{};
    kosten[1] = {31.5f, 92};
    m_doc->SetBKostenDaten(kosten);
    TBKostenListe gelesen{};
    m_doc->GetProjekt().GetBKostenDaten(gelesen);
    EXPECT_FLOAT_EQ(gelesen[1].Preis, 31.5f);
    EXPECT_EQ(gelesen[1].Wirkungsgrad, 92u);
    EXPECT_EQ(m_fenster.viewHints, Hints{60});
}

TEST_F(ProjektAenderungen, AHouseValueIsStoredInTheHouse)
{
    // The house value is read back through AlsZahl, so 55 must arrive as a number in the house,
    // not only on a page.
    m_doc->SetHausWert(idWWSollTemp, 55, false);
    EXPECT_EQ(AlsZahl(m_doc->GetHaus().get(idWWSollTemp)), 55.0);
}

// The soil name reaches the WQ1 page only while that page exists; once it has been removed, the
// second name is dropped and the list still holds "Glina" alone.
TEST_F(ProjektAenderungen, ANewSoilTypeReachesOnlyAnExistingMediumPage)
{
    m_doc->NeuerNameInWQ1Page(CKVXString(u"Glina"));
    EXPECT_EQ(m_fenster.bodenarten, std::vector<std::u16string>{u"Glina"});
    m_doc->RemoveDatenPage(EDatenSeite::WQ1);
    m_doc->NeuerNameInWQ1Page(CKVXString(u"Piasek"));
    EXPECT_EQ(m_fenster.bodenarten, std::vector<std::u16string>{u"Glina"});
}

} // namespace

namespace {

using namespace dokument_testing;

// A project of the library may not be changed: every setter refuses it with
// text 4295 and then the generic error, and nothing reaches the project.
TEST_F(DokumentTest, ALibraryProjectRefusesEveryChange)
{
    // The data file holds the library text followed by a project section, which is then opened by
    // that section's name.
    oeffne(benutzerDaten(), kBibliothek + u"[Bibprojekt (bib)]\n"
                                          u"Haus=Dom A\n"
                                          u"WPumpe=Pompa A\n"
                                          u"WQuelle=Quelle A\n"
                                          u"Tarif=Tarif A\n"
                                          u"HeizsystemJN=111000\n"
                                          u"Wirtschaft=0#0#\n"
                                          u"BKostenDaten=25.0#100#\n");
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Bibprojekt (bib)"));
    // IstProjektAenderbar(false) already reports the project as not changeable before any setter
    // is tried.
    EXPECT_FALSE(doc.IstProjektAenderbar(false));
    struct Zeile
    {
        const char* name;
        std::function<bool(COrbentaDoc&)> aufruf;
    };
    const Zeile zeilen[] = {
        {"a component",
         [](COrbentaDoc& d) { return d.SetProjektDaten(idHaus, CKVXString(u"Dom Zimny"), false); }},
        {"an unsigned value", [](COrbentaDoc& d) { return d.SetProjektDaten2(idAnzahlWP, 2, false); }},
        {"a float value", [](COrbentaDoc& d) { return d.SetProjektDaten4(idZinssatz, 2.0f, false); }},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_fenster.viewHints.clear();
        messages().reset();
        // Two answers are scripted because each refused call shows two messages: text 4295, then
        // the generic error with id 0.
        messages().answer(1);
        messages().answer(1);
        EXPECT_FALSE(zeile.aufruf(doc));
        ASSERT_EQ(messages().records().size(), 2u);
        EXPECT_EQ(messages().records()[0].textId, 4295u);
        EXPECT_EQ(messages().records()[1].textId, 0u);
        EXPECT_TRUE(m_fenster.viewHints.empty());
    }
    // After all three refusals the house, the pump count and the change counter are still those of
    // the opened project.
    EXPECT_EQ(platform::toUtf8(doc.GetHaus().GetName().m_str), "Dom A");
    EXPECT_EQ(doc.GetWPumpe().GetAnzahl(), 1u);
    EXPECT_EQ(m_umgebung.datenGeaendert, 0);
}

} // namespace

} // namespace
} // namespace OrbentaDocAenderungen_test
