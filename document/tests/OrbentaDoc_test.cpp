// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/ModellHooks.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace OrbentaDoc_test {

namespace {

using namespace dokument_testing;

// Converts the UTF-16 text held in m_str to a UTF-8 std::string, so the EXPECT_EQ checks below
// compare against plain string literals and print readable text when they fail.
std::string utf8(const CKVXString& text)
{
    return platform::toUtf8(text.m_str);
}

// Projects beside those of benutzerDaten() for the broken cases.
const std::u16string kKaputt = u"[Null WP]\n"
                               u"Haus=Dom A\n"
                               u"WQuelle=Quelle A\n"
                               u"WPumpe=Pompa A\n"
                               u"AnzahlWP=0\n"
                               u"Tarif=Tarif A\n"
                               u"HeizsystemJN=111000\n"
                               u"Wirtschaft=0#0#\n"
                               u"BKostenDaten=25.0#100#\n"
                               u"[Ohne Quelle]\n"
                               u"Haus=Dom A\n"
                               u"Tarif=Tarif A\n"
                               u"HeizsystemJN=111000\n"
                               u"Wirtschaft=0#0#\n"
                               u"BKostenDaten=25.0#100#\n"
                               u"[Fremde Quelle]\n"
                               u"Haus=Dom A\n"
                               u"WQuelle=Nirgends\n"
                               u"Tarif=Tarif A\n"
                               u"HeizsystemJN=111000\n"
                               u"Wirtschaft=0#0#\n"
                               u"BKostenDaten=25.0#100#\n";

// Adds to DokumentTest only a case-folded view of the user database file, which the broken-project
// test takes before and after an opening to show that nothing was written.
class DokumentOeffnen : public DokumentTest
{
protected:
    // The user database as on disk. The store writes section names and keys
    // in lower case, so a rewrite of unchanged values differs only in case;
    // the comparison leaves that out.
    std::u16string aufPlatte() const
    {
        // Reads the file at the path the test files report, not through the store, so values the
        // store holds back do not show here.
        std::u16string text =
            testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
        // Only the ASCII letters A to Z are lowered, e.g. 'Q' becomes 'q'; every other character,
        // including non-ASCII letters, is compared as it stands.
        for (char16_t& c : text)
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
        return text;
    }
};

TEST_F(DokumentOeffnen, FillsTheComponentsTheProjectNames)
{
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(utf8(doc.GetProjektName()), "Voll");
    EXPECT_EQ(utf8(doc.GetHaus().GetName()), "Dom A");
    EXPECT_EQ(utf8(doc.GetWPumpe().GetName()), "Pompa A");
    EXPECT_EQ(doc.GetWPumpe().GetAnzahl(), 1u);
    EXPECT_EQ(utf8(doc.GetKombiWQuelle().GetName()), "Quelle A");
    EXPECT_EQ(utf8(doc.GetTarif().GetName()), "Tarif A");
    EXPECT_TRUE(doc.IstProjektKomplett());
    EXPECT_FALSE(doc.HatZweiWQuellen());
    EXPECT_FALSE(doc.IstSchliessend());
    // The engine is handed the same components.
    const CProjektKomponenten& komponenten = doc.GetKomponenten();
    EXPECT_EQ(komponenten.haus, &doc.GetHaus());
    EXPECT_EQ(komponenten.kombiWQuelle, &doc.GetKombiWQuelle());
    EXPECT_EQ(komponenten.wpumpe, &doc.GetWPumpe());
    EXPECT_EQ(komponenten.tarif, &doc.GetTarif());
    EXPECT_EQ(komponenten.projekt, &doc.GetProjekt());
}

TEST_F(DokumentOeffnen, AProjectWithoutHeatPumpOrTariffOpensWithThoseLeftEmpty)
{
    // The project section names a house and a source but no WPumpe or Tarif key, so the opening
    // must succeed with both left empty.
    oeffne(benutzerDaten(u"[Nur Haus]\n"
                         u"Haus=Dom A\n"
                         u"WQuelle=Quelle A\n"
                         u"HeizsystemJN=111000\n"
                         u"Wirtschaft=0#0#\n"
                         u"BKostenDaten=25.0#100#\n"),
           kBibliothek);
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Nur Haus"));
    EXPECT_TRUE(doc.HatHaus());
    EXPECT_TRUE(doc.HatWQuelle());
    EXPECT_FALSE(doc.HatWPumpe());
    EXPECT_FALSE(doc.HatTarif());
    EXPECT_FALSE(doc.IstProjektKomplett());
    EXPECT_FALSE(doc.HatDatenSeite(EDatenSeite::Projekt)) << "the project page needs a tariff";
}

// A project without cost data of its own stores the options' when it is
// opened, both in one write. When that write fails (the disk is full) its one
// message says what that means for the opening, the data file keeps its
// bytes, the store holds nothing of it that a later write would carry, and
// the project opens with them in memory; the next opening, with room again,
// stores them.
TEST_F(DokumentOeffnen, CostDataThatCannotBeStoredAtTheOpeningAreStoredAtTheNext)
{
    // Each row joins an option number, the project data id it fills, the ini key it is stored
    // under and the text the option supplies.
    const struct
    {
        std::uint16_t option;
        TOrbentaDatenID id;
        const char16_t* schluessel;
        std::u16string text;
    } werte[] = {
        {1305, idWirtschaft, u"Wirtschaft", u"500#30#700#50#900#20#"},
        {1311, idBKostenDaten, u"BKostenDaten", u"20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#"},
    };
    for (const auto& w : werte)
        m_anwendung.optionen.AddStringOption(w.option, S(w.schluessel), S(w.text), 1);
    // The project has neither Wirtschaft nor BKostenDaten, so the opening has to take both from
    // the options registered above.
    oeffne(benutzerDaten(u"[Ohne Kosten]\n"
                         u"Haus=Dom A\n"
                         u"WPumpe=Pompa A\n"
                         u"WQuelle=Quelle A\n"
                         u"Tarif=Tarif A\n"
                         u"HeizsystemJN=111000\n"),
           kBibliothek);
    // The raw bytes before the opening; the failed write must leave them unchanged.
    const std::string vorher = testing_support::dateiBytes(m_files->userDatabasePath());
    {
        // Any question the opening asks is answered with its default, so the single expected
        // message cannot block the test.
        messages().answerAllWithDefault();
        COrbentaDoc doc(m_fenster, m_umgebung);
        {
            // Caps the file at its present size, so the write of the two completed values fails as
            // on a full disk; the inner block lifts the cap before the checks and the second
            // opening.
            const testing_support::FileSizeLimit voll(vorher.size());
            EXPECT_TRUE(doc.OnOpenDocument(u"Ohne Kosten"));
        }
        // The opening's own words: the values it completed stay in memory
        // and the next opening stores them.
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{8115});
        EXPECT_EQ(testing_support::dateiBytes(m_files->userDatabasePath()), vorher);
        for (const auto& w : werte) {
            SCOPED_TRACE(platform::toUtf8(w.schluessel));
            EXPECT_EQ(doc.GetProjekt().get(w.id).GetStringVal().m_str, w.text);
            CKVXString gespeichert;
            // Reading through the store with an empty default returns that default, which shows
            // the store keeps no pending copy of the value for a later write.
            IGlobal::ReadIniString(S(u"Ohne Kosten"), S(w.schluessel), gespeichert, CKVXString());
            EXPECT_EQ(gespeichert.m_str, u"") << "held back for a later write";
        }
    }

    // Clears the recorded messages so the second opening, now without the cap, must record none of
    // its own.
    messages().reset();
    COrbentaDoc wieder(m_fenster, m_umgebung);
    ASSERT_TRUE(wieder.OnOpenDocument(u"Ohne Kosten"));
    EXPECT_TRUE(messages().records().empty());
    for (const auto& w : werte) {
        SCOPED_TRACE(platform::toUtf8(w.schluessel));
        // Reads the file itself, so the values are shown to be on disk and not only in the store.
        EXPECT_EQ(m_files->readFromDisk(u"Ohne Kosten", w.schluessel), w.text);
    }
}

// The first source's soil-data place follows the house's climate place only
// when the source has none of its own; a place the user chose stays.
TEST_F(DokumentOeffnen, TheSoilPlaceFollowsTheClimateOnlyWhenTheSourceHasNone)
{
    struct Zeile
    {
        const char* name;
        std::u16string projekt;
        std::u16string quelle;
        const char* erwartet;
    };
    // A project on Dom Zimny with Quelle B, whose climate place differs from Teststadt's.
    const std::u16string weitere = u"[Zimny]\n"
                                   u"Haus=Dom Zimny\n"
                                   u"WQuelle=Quelle B\n"
                                   u"Tarif=Tarif A\n"
                                   u"HeizsystemJN=111000\n"
                                   u"Wirtschaft=0#0#\n"
                                   u"BKostenDaten=25.0#100#\n";
    const Zeile zeilen[] = {
        {"no place stored: the climate's", u"Voll", u"Quelle A_(1)", "Grunt Teststadt"},
        {"another climate place, another soil place", u"Zimny", u"Quelle B_(1)", "Grunt Zimnowo"},
        {"the user's own choice stays", u"Eigener Grunt", u"Quelle Eigen_(1)", "Grunt Eigen"},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Each row reloads the data files, so a place stored by an earlier row's opening cannot
        // affect the next row.
        oeffne(benutzerDaten(weitere), kBibliothek);
        COrbentaDoc doc(m_fenster, m_umgebung);
        ASSERT_TRUE(doc.OnOpenDocument(zeile.projekt.c_str()));
        EXPECT_EQ(utf8(doc.GetWQuelle(true)->get(idWQuelleOrt).GetStringVal()), zeile.erwartet);
        // Opened a second time, the place is the same.
        COrbentaDoc nochmal(m_fenster, m_umgebung);
        ASSERT_TRUE(nochmal.OnOpenDocument(zeile.projekt.c_str()));
        EXPECT_EQ(utf8(nochmal.GetWQuelle(true)->get(idWQuelleOrt).GetStringVal()), zeile.erwartet);
    }
}

// Broken projects get the message of the step that finds the fault, the
// open fails, no page or sheet is made and nothing is written.
TEST_F(DokumentOeffnen, ABrokenProjectFailsWithItsMessage)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        std::vector<unsigned int> texte;
        // Part of the first message's text, where the text is formed.
        const char16_t* imText = nullptr;
    };
    // A recorded textId of 0 marks a ready-formed text, as with 3297 built from the name; imText
    // then checks part of that text.
    const Zeile zeilen[] = {
        {"no name at all", nullptr, {0}},
        // Text 3297, formed with the name, shows as a ready text.
        {"a name no project has", u"Niemand", {0}, u"Projektu 'Niemand'"},
        {"an empty name", u"", {0}, u"Projektu ''"},
        {"zero heat pumps", u"Null WP", {3105}},
        // The user is asked whether the project gets a source of its own
        // (text 7610, or 7611 after an unknown one); without a "Yes" it
        // has none and cannot open.
        {"no heat source", u"Ohne Quelle", {7610, 3122}},
        {"an unknown heat source", u"Fremde Quelle", {3382, 7611, 3122}},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Reloads the database for each row so a row starts from the unchanged kKaputt projects.
        oeffne(benutzerDaten(kKaputt), kBibliothek);
        m_anwendung.vergeben = {u"Ohne Quelle_WQX", u"Fremde Quelle_WQX"};
        // A fresh window resets angelegt and sheetErzeugt, so the checks count only this row's
        // opening.
        m_fenster = FakeFenster();
        messages().reset();
        // Queues one answer of 1 for each message the row expects, so every question the opening
        // asks has an answer.
        for (std::size_t n = 0; n < zeile.texte.size(); ++n)
            messages().answer(1);
        // Taken after the reload and before the opening, so the comparison covers only what the
        // failed opening might write.
        const std::u16string vorher = aufPlatte();
        COrbentaDoc doc(m_fenster, m_umgebung);
        EXPECT_FALSE(doc.OnOpenDocument(zeile.projekt));
        std::vector<unsigned int> texte;
        for (const Record& r : messages().records())
            texte.push_back(r.textId);
        EXPECT_EQ(texte, zeile.texte);
        EXPECT_TRUE(m_fenster.angelegt.empty());
        EXPECT_EQ(m_fenster.sheetErzeugt, 0);
        EXPECT_EQ(aufPlatte(), vorher) << "nothing is written";
        if (zeile.imText) {
            EXPECT_NE(messages().records().at(0).text.find(zeile.imText), std::u16string::npos);
        }
    }
}

// Two projects open side by side: each document answers the models from its
// own components.
TEST_F(DokumentOeffnen, TwoDocumentsDoNotSeeEachOthersComponents)
{
    oeffne(benutzerDaten(u"[Zimny]\n"
                         u"Haus=Dom Zimny\n"
                         u"WQuelle=Quelle B\n"
                         u"Tarif=Tarif A\n"
                         u"HeizsystemJN=111000\n"
                         u"Wirtschaft=0#0#\n"
                         u"BKostenDaten=25.0#100#\n"),
           kBibliothek);
    // A separate window for b keeps the pages each document makes apart from a's.
    FakeFenster fensterB;
    COrbentaDoc a(m_fenster, m_umgebung);
    COrbentaDoc b(fensterB, m_umgebung);
    ASSERT_TRUE(a.OnOpenDocument(u"Voll"));
    ASSERT_TRUE(b.OnOpenDocument(u"Zimny"));

    // Twelve monthly climate temperatures; index 0 is January, which differs between the two
    // climate places.
    float tempsA[12];
    float tempsB[12];
    a.GetKlimaMonatsTemps(tempsA);
    b.GetKlimaMonatsTemps(tempsB);
    EXPECT_FLOAT_EQ(tempsA[0], -2.0f) << "Teststadt in January";
    EXPECT_FLOAT_EQ(tempsB[0], -5.0f) << "Zimnowo in January";
    EXPECT_EQ(utf8(a.GetHaus().GetName()), "Dom A");
    EXPECT_EQ(utf8(a.GetKombiWQuelle().GetName()), "Quelle A");
    EXPECT_EQ(utf8(a.GetWQuelle(true)->get(idWQuelleOrt).GetStringVal()), "Grunt Teststadt");
    EXPECT_EQ(utf8(b.GetWQuelle(true)->get(idWQuelleOrt).GetStringVal()), "Grunt Zimnowo");
    EXPECT_TRUE(a.HatWPumpe());
    // The Zimny section has no WPumpe key, so only a has a heat pump.
    EXPECT_FALSE(b.HatWPumpe());
}

TEST_F(DokumentOeffnen, TheSolarPlantGetsTheHousesTemperatures)
{
    // Turns the solar plug-in on, without which the next test shows the plant is left untouched.
    m_plugins.solar = true;
    oeffne(benutzerDaten(u"[SolarAnlagen]\n"
                         u"Solar1=Sonne A\n"
                         u"[Mit Solar]\n"
                         u"Haus=Dom A\n"
                         u"WPumpe=Pompa A\n"
                         u"WQuelle=Quelle A\n"
                         u"Tarif=Tarif A\n"
                         u"Solar=Sonne A\n"
                         u"HeizsystemJN=111000\n"
                         u"Wirtschaft=0#0#\n"
                         u"BKostenDaten=25.0#100#\n"),
           kBibliothek);
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Mit Solar"));
    EXPECT_EQ(m_umgebung.solarAnlagen, std::vector<std::u16string>{u"Sonne A"});
    // The heating target is the design flow temperature cut: 54.9 gives 54.
    const auto heizung = m_umgebung.solarWerte.find({u"Sonne A", 25u});
    ASSERT_NE(heizung, m_umgebung.solarWerte.end());
    EXPECT_EQ(heizung->second.first, 54u);
    EXPECT_FALSE(heizung->second.second);
    const auto wasser = m_umgebung.solarWerte.find({u"Sonne A", 23u});
    ASSERT_NE(wasser, m_umgebung.solarWerte.end());
    EXPECT_EQ(wasser->second.first, 48u);
    EXPECT_TRUE(wasser->second.second);
    EXPECT_EQ(utf8(doc.GetKomponenten().solarName), "Sonne A");
}

TEST_F(DokumentOeffnen, WithoutTheSolarPlugInThePlantIsNotTouched)
{
    // Same project as above, but m_plugins.solar keeps the fixture's setting and no [SolarAnlagen]
    // list is added, so nothing reaches the solar environment.
    oeffne(benutzerDaten(u"[Mit Solar]\n"
                         u"Haus=Dom A\n"
                         u"WPumpe=Pompa A\n"
                         u"WQuelle=Quelle A\n"
                         u"Tarif=Tarif A\n"
                         u"Solar=Sonne A\n"
                         u"HeizsystemJN=111000\n"
                         u"Wirtschaft=0#0#\n"
                         u"BKostenDaten=25.0#100#\n"),
           kBibliothek);
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Mit Solar"));
    EXPECT_TRUE(m_umgebung.solarAnlagen.empty());
    EXPECT_TRUE(m_umgebung.solarWerte.empty());
    EXPECT_FALSE(doc.HatDatenSeite(EDatenSeite::Solar));
}

TEST_F(DokumentOeffnen, ClosingDeletesEveryPageAndTheSheet)
{
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
    doc.OnCloseDocument();
    EXPECT_TRUE(doc.IstSchliessend());
    // Every page made during the opening must be removed, so the two counts match; the sheet is
    // destroyed exactly once and its window pointer is cleared.
    EXPECT_EQ(m_fenster.entfernt.size(), m_fenster.angelegt.size());
    EXPECT_EQ(m_fenster.sheetZerstoert, 1);
    EXPECT_FALSE(m_fenster.sheetFenster);
    // Walks every page index from 0 to kAnzahlDatenSeiten - 1; the index is streamed so a failure
    // shows which page survived.
    for (std::size_t n = 0; n < kAnzahlDatenSeiten; ++n)
        EXPECT_FALSE(doc.HatDatenSeite(static_cast<EDatenSeite>(n))) << n;
}

// closePages counts how often the pages are asked to give up their changes; SaveModified returns
// false only when a page or the master data keeps its changes.
TEST_F(DokumentOeffnen, SaveModifiedAsksThePagesOnlyWhenOneHoldsChanges)
{
    struct Zeile
    {
        const char* name;
        bool sichtbar;
        bool geaendert;
        bool stammdatenGeaendert;
        bool gebenAuf;
        bool erwartet;
        int gefragt;
    };
    // A hidden sheet with a changed page is not asked and the save goes ahead, while changed
    // master data is asked about even when the sheet is hidden.
    const Zeile zeilen[] = {
        {"nothing changed", true, false, false, true, true, 0},
        {"a page gives up its changes", true, true, false, true, true, 1},
        {"a page keeps its changes", true, true, false, false, false, 1},
        {"a hidden sheet holds no changes", false, true, false, false, true, 0},
        {"a master-data page keeps its changes", false, false, true, false, false, 1},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // A fresh window per row resets closePages and the page flags before the row sets its own.
        m_fenster = FakeFenster();
        COrbentaDoc doc(m_fenster, m_umgebung);
        ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
        m_fenster.sheetSichtbar = zeile.sichtbar;
        m_fenster.pageGeaendert = zeile.geaendert;
        m_fenster.pagesGebenAuf = zeile.gebenAuf;
        m_umgebung.stammdatenGeaendert = zeile.stammdatenGeaendert;
        EXPECT_EQ(doc.SaveModified(), zeile.erwartet);
        EXPECT_EQ(m_fenster.closePages, zeile.gefragt);
    }
}

} // namespace

} // namespace OrbentaDoc_test
