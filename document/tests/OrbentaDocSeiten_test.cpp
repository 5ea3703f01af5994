// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Befehle.h"
#include "core/UpdateHinweise.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace OrbentaDocSeiten_test {

namespace {

using namespace dokument_testing;
using Seite = EDatenSeite;
using Namen = std::vector<std::u16string>;

// Projects beside those of benutzerDaten(): with plants, without a tariff or
// a heat pump, and over a heat source of the old format.
const std::u16string kWeitere = u"[SolarAnlagen]\n"
                                u"Solar1=Sonne A\n"
                                u"[PvAnlagen]\n"
                                u"PhotoV1=Licht A\n"
                                u"[Nur Haus]\n"
                                u"Haus=Dom A\n"
                                u"WQuelle=Quelle A\n"
                                u"HeizsystemJN=111000\n"
                                u"Wirtschaft=0#0#\n"
                                u"BKostenDaten=25.0#100#\n"
                                u"[Mit Anlagen]\n"
                                u"Haus=Dom A\n"
                                u"WPumpe=Pompa A\n"
                                u"WQuelle=Quelle A\n"
                                u"Tarif=Tarif A\n"
                                u"Solar=Sonne A\n"
                                u"Photo=Licht A\n"
                                u"PVBez=Moduł X\n"
                                u"HeizsystemJN=111000\n"
                                u"Wirtschaft=0#0#\n"
                                u"BKostenDaten=25.0#100#\n"
                                u"[Anlagen ohne WP]\n"
                                u"Haus=Dom A\n"
                                u"WQuelle=Quelle A\n"
                                u"Tarif=Tarif A\n"
                                u"Solar=Sonne A\n"
                                u"Photo=Licht A\n"
                                u"HeizsystemJN=111000\n"
                                u"Wirtschaft=0#0#\n"
                                u"BKostenDaten=25.0#100#\n"
                                u"[Altes Format]\n"
                                u"Haus=Dom A\n"
                                u"WPumpe=Pompa A\n"
                                u"WQuelle=Quelle Alt\n"
                                u"Tarif=Tarif A\n"
                                u"HeizsystemJN=111000\n"
                                u"Wirtschaft=0#0#\n"
                                u"BKostenDaten=25.0#100#\n";

// Fixture for the data-page tests: every test, and every row of the looped tests, opens its
// project by name from the same store, then builds its own COrbentaDoc over m_fenster and
// m_umgebung, so a reset of either between rows gives that row a clean record.
class DatenSeiten : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // The store holds benutzerDaten() with the sections of kWeitere added, so "Voll" and "Zwei
        // Quellen" come from the former and "Nur Haus", "Mit Anlagen", "Anlagen ohne WP" and
        // "Altes Format" from the latter.
        oeffne(benutzerDaten(kWeitere), kBibliothek);
    }

    // Probes every slot index from 0 to kAnzahlDatenSeiten - 1 and keeps those the document
    // reports a page for; the result is in slot order, not in the creation order that
    // m_fenster.angelegt records, so tests compare it with a sorted list or by size only.
    std::vector<Seite> vorhanden(const COrbentaDoc& doc) const
    {
        std::vector<Seite> seiten;
        for (std::size_t n = 0; n < kAnzahlDatenSeiten; ++n)
            if (doc.HatDatenSeite(static_cast<Seite>(n)))
                seiten.push_back(static_cast<Seite>(n));
        return seiten;
    }
};

// Each row sets the plug-in flags and the language code before the fresh window and document are
// made, so the page set depends on the project's components and on these settings together: "Mit
// Anlagen" gets Solar and Pv only with the plug-ins on, loses Pv under language code 0, and a
// project with plants but no heat pump gets the base five.
TEST_F(DatenSeiten, WhichPagesAProjectGets)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        bool solar;
        bool pv;
        // The rows use 13 and 0; among the rows with both plug-ins on, only the one with 0 lacks
        // the Pv page.
        int sprachCode;
        // In the order they were created.
        std::vector<Seite> seiten;
    };
    // The five pages of a complete project in creation order; when present, Solar and Pv are
    // created between WW and WQ1, and WQ3 and WQ4 after WQ2.
    const std::vector<Seite> grund = {Seite::Projekt, Seite::Haus, Seite::WW, Seite::WQ1, Seite::WQ2};
    const Zeile zeilen[] = {
        {"house, source, heat pump and tariff", u"Voll", false, false, 13, grund},
        {"no tariff: no project page",
         u"Nur Haus",
         false,
         false,
         13,
         {Seite::Haus, Seite::WW, Seite::WQ1, Seite::WQ2}},
        {"two partial sources",
         u"Zwei Quellen",
         false,
         false,
         13,
         {Seite::Projekt, Seite::Haus, Seite::WW, Seite::WQ1, Seite::WQ2, Seite::WQ3, Seite::WQ4}},
        {"old-format source", u"Altes Format", false, false, 13, grund},
        {"plants with both plug-ins",
         u"Mit Anlagen",
         true,
         true,
         13,
         {Seite::Projekt, Seite::Haus, Seite::WW, Seite::Solar, Seite::Pv, Seite::WQ1, Seite::WQ2}},
        {"plants without plug-ins", u"Mit Anlagen", false, false, 13, grund},
        {"photovoltaics outside the Polish market",
         u"Mit Anlagen",
         true,
         true,
         0,
         {Seite::Projekt, Seite::Haus, Seite::WW, Seite::Solar, Seite::WQ1, Seite::WQ2}},
        {"plants without a heat pump", u"Anlagen ohne WP", true, true, 13, grund},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_plugins.solar = zeile.solar;
        m_plugins.pv = zeile.pv;
        m_anwendung.sprachCode = zeile.sprachCode;
        // Without these resets, angelegt, sheetErzeugt and the message records would add up across
        // rows and the equality checks would fail from the second row on.
        m_fenster = FakeFenster();
        messages().reset();
        COrbentaDoc doc(m_fenster, m_umgebung);
        ASSERT_TRUE(doc.OnOpenDocument(zeile.projekt));
        EXPECT_TRUE(messages().records().empty());
        EXPECT_EQ(m_fenster.angelegt, zeile.seiten);
        // Only the count is compared, since vorhanden() returns slot order while the row lists
        // creation order.
        EXPECT_EQ(vorhanden(doc).size(), zeile.seiten.size());
        // The sheet window is created exactly once per opened project, however many pages it
        // holds.
        EXPECT_EQ(m_fenster.sheetErzeugt, 1) << "one sheet window per project";
    }
}

// Each page's last initialisation lists the names it edits: the project page the project, the
// house and hot-water pages house then project, the solar and PV pages project then plants (PV
// also its module), the source pages the first partial source "Quelle A_(1)" then the project, and
// WQ2 a third name that is empty when there is no second partial source.
TEST_F(DatenSeiten, EachPageIsInitialisedWithTheNamesItEdits)
{
    m_plugins.solar = true;
    m_plugins.pv = true;
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Mit Anlagen"));
    EXPECT_EQ(m_fenster.letzteInit(Seite::Projekt), (Namen{u"Mit Anlagen"}));
    EXPECT_EQ(m_fenster.letzteInit(Seite::Haus), (Namen{u"Dom A", u"Mit Anlagen"}));
    EXPECT_EQ(m_fenster.letzteInit(Seite::WW), (Namen{u"Dom A", u"Mit Anlagen"}));
    EXPECT_EQ(m_fenster.letzteInit(Seite::Solar), (Namen{u"Mit Anlagen", u"Sonne A"}));
    EXPECT_EQ(m_fenster.letzteInit(Seite::Pv), (Namen{u"Mit Anlagen", u"Licht A", u"Moduł X"}));
    EXPECT_EQ(m_fenster.letzteInit(Seite::WQ1), (Namen{u"Quelle A_(1)", u"Mit Anlagen"}));
    EXPECT_EQ(m_fenster.letzteInit(Seite::WQ2), (Namen{u"Quelle A_(1)", u"Mit Anlagen", u""}));
    // The plug-ins load the project's plants by name.
    EXPECT_EQ(m_umgebung.solarAnlagen, Namen{u"Sonne A"});
    EXPECT_EQ(m_umgebung.pvAnlagen, Namen{u"Licht A"});
}

// A slot the program has no page for is absent: never created nor
// initialised, its command disabled, the other pages and the sheet as ever.
TEST_F(DatenSeiten, ASlotWithoutAPageIsAbsentFromTheSheet)
{
    // ohne lists the slots the fake window has no page for, seiten the pages expected in creation
    // order, and sheet whether a sheet window is expected; only the row without any page expects
    // none.
    struct Zeile
    {
        const char* name;
        std::vector<Seite> ohne;
        std::vector<Seite> seiten;
        bool sheet;
    };
    const Zeile zeilen[] = {
        {"no house page", {Seite::Haus}, {Seite::Projekt, Seite::WW, Seite::WQ1, Seite::WQ2}, true},
        {"no hot-water page", {Seite::WW}, {Seite::Projekt, Seite::Haus, Seite::WQ1, Seite::WQ2}, true},
        {"no source pages", {Seite::WQ1, Seite::WQ2}, {Seite::Projekt, Seite::Haus, Seite::WW}, true},
        {"no page at all",
         {Seite::Projekt, Seite::Haus, Seite::WW, Seite::WQ1, Seite::WQ2, Seite::WQ3, Seite::WQ4,
          Seite::Solar, Seite::Pv},
         {},
         false},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_fenster = FakeFenster();
        for (const Seite seite : zeile.ohne)
            m_fenster.ohneSeite[static_cast<std::size_t>(seite)] = true;
        messages().reset();
        COrbentaDoc doc(m_fenster, m_umgebung);
        ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
        EXPECT_TRUE(messages().records().empty());
        EXPECT_EQ(m_fenster.angelegt, zeile.seiten);
        // In slot order.
        std::vector<Seite> erwartet = zeile.seiten;
        // std::sort on the enum values gives slot order only as long as Seite's values follow the
        // slot indices that vorhanden() probes.
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(vorhanden(doc), erwartet);
        for (const FakeFenster::Init& init : m_fenster.inits)
            EXPECT_EQ(std::find(zeile.ohne.begin(), zeile.ohne.end(), init.seite), zeile.ohne.end())
                << "an absent page is initialised: " << static_cast<int>(init.seite);
        EXPECT_EQ(m_fenster.sheetErzeugt, zeile.sheet ? 1 : 0);
        // Refreshing the whole project creates no absent page either.
        doc.UpdateProjektBearbeiten(UpdateHinweis::kAlles);
        EXPECT_EQ(m_fenster.angelegt, zeile.seiten);
        EXPECT_TRUE(messages().records().empty());
        // What the house's and the data sheet's commands ask.
        EXPECT_EQ(doc.HatDatenSeite(Seite::Haus),
                  !m_fenster.ohneSeite[static_cast<std::size_t>(Seite::Haus)]);
        // HatDatenSeiten() is expected true as soon as one page exists and false only in the row
        // where every slot is refused.
        EXPECT_EQ(doc.HatDatenSeiten(), !zeile.seiten.empty());
    }
}

// The old-format source is named as stored, without a suffix; a source in two parts names its
// parts with "_(1)" and "_(2)", and WQ2's third name is the second part's name when there is one,
// otherwise empty.
TEST_F(DatenSeiten, TheSourcePagesNameThePartialSources)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        Seite seite;
        Namen namen;
    };
    const Zeile zeilen[] = {
        {"old format: the combined source itself",
         u"Altes Format",
         Seite::WQ1,
         {u"Quelle Alt", u"Altes Format"}},
        {"old format: no second source", u"Altes Format", Seite::WQ2, {u"Quelle Alt", u"Altes Format", u""}},
        {"second source's medium", u"Zwei Quellen", Seite::WQ3, {u"Quelle Zwei_(2)", u"Zwei Quellen"}},
        {"second source's absorber", u"Zwei Quellen", Seite::WQ4, {u"Quelle Zwei_(2)", u"Zwei Quellen", u""}},
        {"first absorber beside the second source",
         u"Zwei Quellen",
         Seite::WQ2,
         {u"Quelle Zwei_(1)", u"Zwei Quellen", u"Quelle Zwei_(2)"}},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_fenster = FakeFenster();
        COrbentaDoc doc(m_fenster, m_umgebung);
        ASSERT_TRUE(doc.OnOpenDocument(zeile.projekt));
        EXPECT_EQ(m_fenster.letzteInit(zeile.seite), zeile.namen);
    }
}

// Deleting the second part and refreshing with the source hint removes WQ3 and WQ4 in that order;
// WQ2 stays but is initialised again, its third name going from "Quelle Zwei_(2)" to empty, which
// the comparison with the earlier copy shows.
TEST_F(DatenSeiten, ASourceThatLosesItsSecondPartLosesItsPages)
{
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Zwei Quellen"));
    ASSERT_TRUE(doc.HatDatenSeite(Seite::WQ3));
    const Namen wq2 = m_fenster.letzteInit(Seite::WQ2);
    doc.GetKombiWQuelle().DeleteZweiteWQuelle();
    // 21 is the hint the next test labels "heat source set".
    doc.UpdateProjektBearbeiten(21);
    EXPECT_FALSE(doc.HatDatenSeite(Seite::WQ3));
    EXPECT_FALSE(doc.HatDatenSeite(Seite::WQ4));
    EXPECT_EQ(m_fenster.entfernt, (std::vector<Seite>{Seite::WQ3, Seite::WQ4}));
    // The first source's pages stay and are initialised again for the hint.
    EXPECT_TRUE(doc.HatDatenSeite(Seite::WQ2));
    EXPECT_EQ(m_fenster.letzteInit(Seite::WQ2), (Namen{u"Quelle Zwei_(1)", u"Zwei Quellen", u""}));
    EXPECT_NE(wq2, m_fenster.letzteInit(Seite::WQ2));
}

// Each row opens "Voll" afresh and clears the recorded inits, so exactly the pages one hint
// initialises again are seen, in their order; the note hint 24 touches none, the opening hint 70
// all five.
TEST_F(DatenSeiten, ExistingPagesAreInitialisedAgainOnlyForTheirHints)
{
    struct Zeile
    {
        const char* name;
        unsigned int hint;
        std::vector<Seite> neuGeladen;
    };
    const Zeile zeilen[] = {
        {"house set", 19, {Seite::Projekt, Seite::Haus, Seite::WW}},
        {"tariff set", 20, {Seite::Projekt}},
        {"heat source set", 21, {Seite::WQ1, Seite::WQ2}},
        {"heat pump set", 22, {Seite::Projekt}},
        {"project note", 24, {}},
        {"project opened", 70, {Seite::Projekt, Seite::Haus, Seite::WW, Seite::WQ1, Seite::WQ2}},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_fenster = FakeFenster();
        COrbentaDoc doc(m_fenster, m_umgebung);
        ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
        m_fenster.inits.clear();
        doc.UpdateProjektBearbeiten(zeile.hint);
        std::vector<Seite> geladen;
        for (const FakeFenster::Init& init : m_fenster.inits)
            geladen.push_back(init.seite);
        EXPECT_EQ(geladen, zeile.neuGeladen);
        // "Voll" creates the five pages of grund when opened; a hint that created any page again
        // would raise this count.
        EXPECT_EQ(m_fenster.angelegt.size(), 5u) << "no page is created twice";
    }
}

// With the sheet window refused, two messages appear, each answered with 1 beforehand; the project
// still opens, all five pages it had created are removed, and no slot reports a page afterwards.
TEST_F(DatenSeiten, ASheetWindowThatCannotBeCreatedTakesThePagesWithIt)
{
    m_fenster.sheetErzeugbar = false;
    messages().answer(1);
    messages().answer(1);
    COrbentaDoc doc(m_fenster, m_umgebung);
    EXPECT_TRUE(doc.OnOpenDocument(u"Voll")) << "the project opens without its data pages";
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3258u);
    // The first message names the refresh method as its location, so the failure surfaces while
    // the pages are being set up.
    EXPECT_EQ(messages().records()[0].location, u"OrbentaDoc::UpdateProjektBearbeiten");
    EXPECT_EQ(messages().records()[1].textId, 3259u);
    EXPECT_EQ(m_fenster.entfernt.size(), 5u);
    for (std::size_t n = 0; n < kAnzahlDatenSeiten; ++n)
        EXPECT_FALSE(doc.HatDatenSeite(static_cast<Seite>(n))) << n;
}

// m_fenster.gezeigt records each shown slot as its int value and -1 when the sheet is shown at its
// current page; the expected list is one entry per call in call order, with nothing for the solar
// command.
TEST_F(DatenSeiten, APageCommandShowsThePageOfItsType)
{
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
    doc.OnHausDaten();
    doc.OnWarmwasserDaten();
    doc.OnProjektDaten();
    doc.OnWQMedium();
    doc.OnWQAbsorber();
    // No second source: the sheet shows with its current page.
    doc.OnEditDatenPage(6);
    // Without the solar plug-in the command does nothing.
    doc.OnSolarDaten();
    EXPECT_EQ(m_fenster.gezeigt,
              (std::vector<int>{static_cast<int>(Seite::Haus), static_cast<int>(Seite::WW),
                                static_cast<int>(Seite::Projekt), static_cast<int>(Seite::WQ1),
                                static_cast<int>(Seite::WQ2), -1}));
    EXPECT_TRUE(messages().records().empty());
}

// OnEditDatenPage() with a page type it has no case for reports one message at its own location
// and throws; the answer is queued first so the message does not wait for input.
TEST_F(DatenSeiten, APageTypeOutsideTheTableIsASwitchConstantWrong)
{
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
    messages().answer(1);
    // 3 is the value the test name calls outside the table; the message's text id 3162 is checked
    // as given.
    EXPECT_THROW(doc.OnEditDatenPage(3), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3162u);
    EXPECT_EQ(messages().records()[0].location, u"COrbentaDoc::OnEditDatenPage");
}

} // namespace

} // namespace OrbentaDocSeiten_test
