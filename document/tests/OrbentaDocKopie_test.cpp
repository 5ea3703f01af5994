// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrbentaDocKopie_test {

namespace {

using namespace dokument_testing;

std::string U8(const std::u16string& text)
{
    return platform::toUtf8(text);
}

// A list of the user database as the data provider reads it.
std::vector<std::u16string> liste(TOrbentaListID id)
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, id, 0, nullptr, 0);
    return {namen.items().begin(), namen.items().end()};
}

bool sektionDa(std::u16string_view name)
{
    CKVXStringArray werte;
    IGlobal::GetValuesFromSection(CKVXString(name), werte, 0);
    return werte.GetSize() > 0;
}

bool enthaelt(const std::vector<std::u16string>& namen, std::u16string_view name)
{
    for (const auto& n : namen)
        if (n == name)
            return true;
    return false;
}

// The open project "Voll" of the fixture, its new names entered into the
// lists of the user database as the program does.
class ProjektKopie : public DokumentTest
{
protected:
    void oeffneVoll(std::u16string_view weitere = {}, bool plugins = false)
    {
        m_plugins.solar = plugins;
        m_plugins.pv = plugins;
        oeffne(benutzerDaten(weitere), kBibliothek);
        m_anwendung.listenFuehren = true;
        // "Voll" has no plants of its own: the user agrees to their creation.
        if (plugins)
            messages().answer(platform::msg::AnswerYes, 2);
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        messages().reset();
    }
    void TearDown() override
    {
        m_doc.reset();
        DokumentTest::TearDown();
    }

    std::u16string vonPlatte(std::u16string_view sektion, std::u16string_view key) const
    {
        return m_files->readFromDisk(sektion, key);
    }

    std::unique_ptr<COrbentaDoc> m_doc;
};

// The copy writes the house, the heat source with its partial source and the
// project under the new name, enters each in its list, names the same heat
// pump and tariff, and opens the copy.
TEST_F(ProjektKopie, CopiesTheProjectWithItsComponentsAndOpensIt)
{
    oeffneVoll();
    messages().answerName(u"  Kopia ");
    m_doc->OnProjektKopieren();

    EXPECT_EQ(m_umgebung.geoeffnet, std::vector<std::u16string>{u"Kopia"});
    EXPECT_TRUE(enthaelt(liste(lidProjekte), u"Kopia"));
    EXPECT_TRUE(enthaelt(liste(lidHaeuser), u"Kopia_HausX"));
    EXPECT_TRUE(enthaelt(liste(lidWQuellen), u"Kopia_WQX"));
    struct Wert
    {
        const char16_t* sektion;
        const char16_t* key;
        const char16_t* wert;
    };
    const Wert werte[] = {
        {u"Kopia", u"Haus", u"Kopia_HausX"},
        {u"Kopia", u"WQuelle", u"Kopia_WQX"},
        {u"Kopia", u"WPumpe", u"Pompa A"},
        {u"Kopia", u"Tarif", u"Tarif A"},
        {u"Kopia_HausX", u"Klimaort", u"Teststadt"},
        {u"Kopia_HausX", u"WWSollTemp", u"48"},
        {u"Kopia_WQX", u"KQuelle1", u"Kopia_WQX_(1)"},
        {u"Kopia_WQX_(1)", u"QuellMediumIdx", u"0"},
        // The original keeps its own components.
        {u"Voll", u"Haus", u"Dom A"},
        {u"Voll", u"WQuelle", u"Quelle A"},
    };
    for (const Wert& w : werte) {
        SCOPED_TRACE(U8(std::u16string(w.sektion) + u"/" + w.key));
        EXPECT_EQ(U8(vonPlatte(w.sektion, w.key)), U8(w.wert));
    }
    EXPECT_EQ(U8(m_doc->GetProjektName().m_str), "Voll");
}

// The name dialog says which project it copies; it proposes no name, and
// cancelling it copies nothing.
TEST_F(ProjektKopie, TheNameDialogNamesTheProjectItCopies)
{
    oeffneVoll();
    const std::vector<std::u16string> projekte = liste(lidProjekte);
    messages().answerName(std::nullopt);
    m_doc->OnProjektKopieren();

    ASSERT_EQ(messages().namePrompts().size(), 1u);
    EXPECT_EQ(U8(messages().namePrompts()[0].prompt), "Podaj nazwę kopii projektu „Voll”:");
    EXPECT_TRUE(m_umgebung.geoeffnet.empty());
    EXPECT_EQ(liste(lidProjekte), projekte);
}

// With the plug-ins there, the project's solar and photovoltaic plants are
// copied too, and the copy names the copies.
TEST_F(ProjektKopie, CopiesThePlantsOfThePlugIns)
{
    oeffneVoll({}, true);
    messages().answerName(u"Kopia");
    m_doc->OnProjektKopieren();

    EXPECT_EQ(m_umgebung.anlagenAufrufe,
              (std::vector<std::u16string>{u"SolarAs Voll_Solar Kopia_Solar", u"PvAs Voll_PVA Kopia_PVA"}));
    EXPECT_EQ(U8(vonPlatte(u"Kopia", u"Solar")), "Kopia_Solar");
    EXPECT_EQ(U8(vonPlatte(u"Kopia", u"Photo")), "Kopia_PVA");
    EXPECT_TRUE(enthaelt(liste(lidSolarAnlagen), u"Kopia_Solar"));
    EXPECT_TRUE(enthaelt(liste(lidPvAnlagen), u"Kopia_PVA"));
}

// A component name of the copy that another component already holds is
// never shared: the copy takes the first free numbered name, quietly.
TEST_F(ProjektKopie, AComponentNameThatIsTakenGivesTheCopyAFreeOne)
{
    struct Zeile
    {
        const char* name;
        std::u16string daten;
        const char16_t* haus;
        const char16_t* quelle;
    };
    const Zeile zeilen[] = {
        {"house of another project",
         u"[Häuser]\nHaus9=Kopia_HausX\n[Kopia_HausX]\nKlimaort=Zimnowo\n"
         u"[Inny]\nHaus=Kopia_HausX\nWQuelle=Quelle B\n",
         u"Kopia_HausX2", u"Kopia_WQX"},
        {"house and its first number taken",
         u"[Häuser]\nHaus9=Kopia_HausX\nHaus8=Kopia_HausX2\n[Kopia_HausX]\nKlimaort=Zimnowo\n"
         u"[Kopia_HausX2]\nKlimaort=Zimnowo\n",
         u"Kopia_HausX3", u"Kopia_WQX"},
        {"heat source only in the list", u"[WQuellen]\nWQuelle9=Kopia_WQX\n", u"Kopia_HausX", u"Kopia_WQX2"},
        {"left-over partial source", u"[Kopia_WQX_(1)]\nQuellMediumIdx=2\n", u"Kopia_HausX", u"Kopia_WQX2"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_doc.reset();
        m_umgebung.geoeffnet.clear();
        m_anwendung.vergeben.clear();
        // A second "[Häuser]" or "[WQuellen]" adds to the fixture's section.
        oeffneVoll(z.daten);
        messages().answerName(u"Kopia");
        m_doc->OnProjektKopieren();

        EXPECT_EQ(messages().records().size(), 0u) << "no message about the taken name";
        const std::u16string haus = z.haus;
        const std::u16string quelle = z.quelle;
        EXPECT_EQ(U8(vonPlatte(u"Kopia", u"Haus")), U8(haus));
        EXPECT_EQ(U8(vonPlatte(u"Kopia", u"WQuelle")), U8(quelle));
        EXPECT_EQ(U8(vonPlatte(haus, u"Klimaort")), "Teststadt");
        EXPECT_EQ(U8(vonPlatte(quelle, u"KQuelle1")), U8(quelle + u"_(1)"));
        EXPECT_EQ(U8(vonPlatte(quelle + u"_(1)", u"QuellMediumIdx")), "0");
        EXPECT_TRUE(enthaelt(liste(lidHaeuser), haus));
        EXPECT_TRUE(enthaelt(liste(lidWQuellen), quelle));
        // What another component held stays as it was.
        if (haus != u"Kopia_HausX") {
            EXPECT_EQ(U8(vonPlatte(u"Kopia_HausX", u"Klimaort")), "Zimnowo");
        }
        if (quelle != u"Kopia_WQX" && sektionDa(u"Kopia_WQX_(1)")) {
            EXPECT_EQ(U8(vonPlatte(u"Kopia_WQX_(1)", u"QuellMediumIdx")), "2");
        }
        EXPECT_EQ(m_umgebung.geoeffnet, std::vector<std::u16string>{u"Kopia"});
    }
}

// A failure half-way (the solar plug-in fails after writing part of its
// copy) leaves the user database on disk and in memory, with its lists, as
// it was before the command, and opens nothing.
TEST_F(ProjektKopie, AFailureHalfWayLeavesNothingBehind)
{
    oeffneVoll({}, true);
    CKVXdatenProvider::get().persist();
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    const std::u16string vorher = testing_support::textOnDisk(datei);
    const TOrbentaListID listen[] = {lidProjekte, lidHaeuser, lidWQuellen, lidSolarAnlagen, lidPvAnlagen};
    std::vector<std::vector<std::u16string>> listenVorher;
    for (const TOrbentaListID id : listen)
        listenVorher.push_back(liste(id));

    m_umgebung.anlagenFehler = [](const CKVXString& neu) {
        IGlobal::WriteIniString(neu, CKVXString(u"Kollektor"), CKVXString(u"K1"), 1);
        ThrowFehler(3094, u"ISolar::SaveDatenAs");
    };
    messages().answerName(u"Kopia");
    messages().answer(1);
    m_doc->OnProjektKopieren();

    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3094u);
    EXPECT_TRUE(m_umgebung.geoeffnet.empty());
    EXPECT_EQ(U8(testing_support::textOnDisk(datei)), U8(vorher));
    for (std::size_t i = 0; i < std::size(listen); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(liste(listen[i]), listenVorher[i]);
    }
    for (const char16_t* name : {u"Kopia", u"Kopia_HausX", u"Kopia_WQX", u"Kopia_WQX_(1)", u"Kopia_Solar"}) {
        SCOPED_TRACE(U8(name));
        EXPECT_FALSE(sektionDa(name));
    }
    // The open project is untouched.
    EXPECT_EQ(U8(m_doc->GetProjektName().m_str), "Voll");
    EXPECT_EQ(U8(m_doc->GetHaus().GetName().m_str), "Dom A");
}

// A cancelled or refused name ends the command without any change.
TEST_F(ProjektKopie, ACancelledOrTakenNameChangesNothing)
{
    struct Zeile
    {
        const char* name;
        std::optional<std::u16string> antwort;
        unsigned int meldung;
    };
    const Zeile zeilen[] = {
        {"cancelled", std::nullopt, 0},
        {"name of an existing project", u"Zwei Quellen", 3277},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_doc.reset();
        oeffneVoll();
        CKVXdatenProvider::get().persist();
        const std::filesystem::path datei(m_files->userDatabasePath().m_str);
        const std::u16string vorher = testing_support::textOnDisk(datei);
        m_anwendung.vergeben.insert(u"Zwei Quellen");
        messages().answerName(z.antwort);
        if (z.meldung != 0)
            messages().answer(1);
        m_doc->OnProjektKopieren();
        EXPECT_EQ(U8(testing_support::textOnDisk(datei)), U8(vorher));
        EXPECT_TRUE(m_umgebung.geoeffnet.empty());
        if (z.meldung != 0) {
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(messages().records()[0].textId, z.meldung);
        }
    }
}

// A project that an old data file holds under one of the file's own names
// (its record is the list of houses) is not copied, and neither is a copy
// given such a name: the reserved-name message, and the file, the lists and
// the open project stay as they were.
TEST_F(ProjektKopie, AReservedNameIsRefusedAndChangesNothing)
{
    const std::u16string haeuserProjekt = u"[Häuser]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\n"
                                          u"Tarif=Tarif A\nAnzahlWP=1\nHeizsystemJN=111000\n"
                                          u"Wirtschaft=0#0#\nBKostenDaten=25.0#100#\n";
    const struct
    {
        const char* name;
        const char16_t* projekt;
        std::optional<std::u16string> neuerName; // none: no name is asked for
        const char16_t* reserviert;
    } zeilen[] = {
        {"the open project's name", u"Häuser", std::nullopt, u"Häuser"},
        {"the copy's name", u"Voll", u"Optionen", u"Optionen"},
    };
    const TOrbentaListID listen[] = {lidProjekte, lidHaeuser, lidWQuellen};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_doc.reset();
        m_umgebung.geoeffnet.clear();
        oeffne(benutzerDaten(haeuserProjekt), kBibliothek);
        m_anwendung.listenFuehren = true;
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(z.projekt));
        CKVXdatenProvider::get().persist();
        messages().reset();
        const std::filesystem::path datei(m_files->userDatabasePath().m_str);
        const std::u16string vorher = testing_support::textOnDisk(datei);
        std::vector<std::vector<std::u16string>> listenVorher;
        for (const TOrbentaListID id : listen)
            listenVorher.push_back(liste(id));
        if (z.neuerName)
            messages().answerName(*z.neuerName);
        messages().answer(1);
        m_doc->OnProjektKopieren();

        CKVXString erwartet;
        erwartet.Format(7891u, CKVXString(z.reserviert));
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(U8(messages().records()[0].text), U8(erwartet.m_str));
        EXPECT_TRUE(m_umgebung.geoeffnet.empty());
        EXPECT_EQ(U8(testing_support::textOnDisk(datei)), U8(vorher));
        for (std::size_t i = 0; i < std::size(listen); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(liste(listen[i]), listenVorher[i]);
        }
        EXPECT_EQ(U8(m_doc->GetProjektName().m_str), U8(z.projekt));
    }
}

// ------------------------------------------------------- location picture

// The picture of the climate place's postcode when the program folder holds
// it, otherwise the unknown one; forward slashes only.
TEST_F(ProjektKopie, ThePicturesFileNameFollowsThePostcodeAndTheFilesThere)
{
    testing_support::TempDir programm;
    std::filesystem::create_directory(programm.path() / "images");
    programm.write("images/00-950.jpg", "jpg");
    programm.write("images/unknown.jpg", "jpg");
    const std::u16string ordner = programm.path().u16string() + u"/";
    struct Zeile
    {
        const char* name;
        const char16_t* ort;
        const char16_t* datei;
    };
    const Zeile zeilen[] = {
        {"postcode with its picture", u"Warszawa 00-950", u"00-950.jpg"},
        {"postcode without a picture", u"Kraków 30-001", u"unknown.jpg"},
        {"place without a postcode", u"Teststadt", u"unknown.jpg"},
        {"no place", u"", u"unknown.jpg"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        const CKVXString pfad = COrbentaDoc::ProjektBildPfad(CKVXString(ordner), CKVXString(z.ort));
        EXPECT_EQ(U8(pfad.m_str), U8(ordner + u"images/" + z.datei));
    }
    // A folder given with backslashes comes back with forward slashes.
    const CKVXString pfad =
        COrbentaDoc::ProjektBildPfad(CKVXString(u"C:\\Programm\\"), CKVXString(u"Ort 12-345"));
    EXPECT_EQ(U8(pfad.m_str), "C:/Programm/images/unknown.jpg");
}

// Through the document: the house's climate place decides; the program
// folder is the program's own.
TEST_F(ProjektKopie, TheDocumentTakesThePictureOfTheHousesPlace)
{
    oeffneVoll();
    CKVXString pfad;
    m_doc->GetProjektBildPfad(pfad);
    EXPECT_EQ(U8(pfad.m_str), U8(GetProgrammPfad().m_str + u"images/unknown.jpg"));
    EXPECT_EQ(pfad.m_str.find(u'\\'), std::u16string::npos);
}

} // namespace

} // namespace OrbentaDocKopie_test
