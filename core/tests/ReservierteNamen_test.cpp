// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ReservierteNamen.h"

#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/IniFile.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ReservierteNamen_test {
namespace {

using testing_support::messages;
namespace msg = platform::msg;

// Written by an earlier version, which let a user name a project or a
// component after a section of the file: the project "Projekte" holds its
// values in the list of projects, the house "Häuser" (of "Dom A" and
// "Dom B") in the list of houses, the heat source "WQuellen" (of "Dom C") in
// the list of heat sources, the project "Klimadaten" among the data of the
// climate places, the project "Haus" in a section of its own under the name
// of a key; the project "Tarife" is listed and holds no values, and the user
// has no tariffs of his own.
const std::u16string kDaten = u"[Projekte]\n"
                              u"projekt1=Dom A\n"
                              u"projekt2=Projekte\n"
                              u"projekt3=Tarife\n"
                              u"projekt4=Dom B\n"
                              u"projekt5=Dom C\n"
                              u"projekt6=Klimadaten\n"
                              u"projekt7=Haus\n"
                              u"Haus=Dom Stary\n"
                              u"WPumpe=Pompa X\n"
                              u"Notiz=Projekt z roku 2009\n"
                              u"[Dom A]\n"
                              u"Haus=Häuser\n"
                              u"WPumpe=Pompa X\n"
                              u"[Dom B]\n"
                              u"Haus=Häuser\n"
                              u"[Dom C]\n"
                              u"Haus=Dom Stary\n"
                              u"WQuelle=WQuellen\n"
                              u"[Häuser]\n"
                              u"haus1=Dom Stary\n"
                              u"haus2=Häuser\n"
                              u"NAT=-20\n"
                              u"Klimaort=Kraków (PL)\n"
                              u"[Dom Stary]\n"
                              u"NAT=-18\n"
                              u"[WQuellen]\n"
                              u"wquelle1=WQuellen\n"
                              u"KQuelle1=WQuellen_(1)\n"
                              u"KQuelle2=WQuellen_(2)\n"
                              u"[WQuellen_(1)]\n"
                              u"Sondenart=1\n"
                              u"[WQuellen_(2)]\n"
                              u"Sondenart=0\n"
                              u"[Klimaorte]\n"
                              u"ort1=Kraków (PL)\n"
                              u"[Klimadaten]\n"
                              u"Kraków (PL)=-1.0#0.5#\n"
                              u"Haus=Dom Stary\n"
                              u"Kraków (PL)nat=-20\n"
                              u"WPumpe=Pompa X\n"
                              u"[Haus]\n"
                              u"Haus=Dom Stary\n"
                              u"Notiz=Mój dom\n";

// The sections of a data file's text (names in lower case) with their lines,
// keys in lower case as the store writes them.
std::u16string klein(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        else if (c == u'Ä' || c == u'Ö' || c == u'Ü')
            c = static_cast<char16_t>(c + 0x20);
    return s;
}

std::map<std::u16string, std::vector<std::u16string>> sektionenVon(const std::u16string& text)
{
    std::map<std::u16string, std::vector<std::u16string>> sektionen;
    std::u16string sektion;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t ende = text.find(u'\n', start);
        if (ende == std::u16string::npos)
            ende = text.size();
        std::u16string zeile = text.substr(start, ende - start);
        start = ende + 1;
        if (!zeile.empty() && zeile.back() == u'\r')
            zeile.pop_back();
        if (zeile.empty())
            continue;
        if (zeile.front() == u'[') {
            sektion = klein(zeile.substr(1, zeile.size() - 2));
            sektionen[sektion];
            continue;
        }
        const std::size_t gleich = zeile.find(u'=');
        sektionen[sektion].push_back(klein(zeile.substr(0, gleich)) + zeile.substr(gleich));
    }
    return sektionen;
}

struct Fall
{
    const char* name;
    std::u16string projekt;
    // The answer to each question in turn: "Yes" or "No".
    std::vector<bool> antworten;
    // The names typed after each "Yes" (nothing: the dialog cancelled).
    std::vector<std::optional<std::u16string>> neueNamen;
    bool geoeffnet;
    // The project's name afterwards.
    std::u16string danach;
    // The questions' texts and words each names.
    std::vector<std::pair<unsigned int, std::vector<std::u16string>>> fragen;
    // The sections of the file afterwards, line by line ("key=value" as
    // written, keys in lower case), checked when the project may open.
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> sektionen;
};

// Counts the writes of the data file.
class Zaehler : public DataFileWriteWatcher
{
public:
    void onWrite(const std::filesystem::path&, Stage stage) override
    {
        if (stage == Stage::replaced)
            ++schreibvorgaenge;
    }
    int schreibvorgaenge = 0;
};

TEST(ReservierteNamen, EachReservedNameIsAskedForAndItsRecordMovesWholeOrNothingIsWritten)
{
    const Fall faelle[] = {
        {"a project named like the list of projects, not renamed",
         u"Projekte",
         {false},
         {},
         false,
         u"Projekte",
         {{7971, {u"„Projekte”"}}},
         {}},
        {"a project named like the list of projects, renamed",
         u"Projekte",
         {true},
         {u"Dom Stary 2009"},
         true,
         u"Dom Stary 2009",
         {{7971, {u"„Projekte”"}}},
         {{u"Projekte",
           {u"projekt1=Dom A", u"projekt3=Tarife", u"projekt4=Dom B", u"projekt5=Dom C",
            u"projekt6=Klimadaten", u"projekt7=Haus", u"projekt8=Dom Stary 2009"}},
          {u"Dom Stary 2009", {u"haus=Dom Stary", u"wpumpe=Pompa X", u"notiz=Projekt z roku 2009"}}}},
        {"a project without values named like the list of tariffs, renamed",
         u"Tarife",
         {true},
         {u"Dom Taryfowy"},
         true,
         u"Dom Taryfowy",
         {{7971, {u"„Tarife”"}}},
         {{u"Tarife", {}},
          {u"Dom Taryfowy", {}},
          {u"Projekte",
           {u"projekt1=Dom A", u"projekt2=Projekte", u"projekt4=Dom B", u"projekt5=Dom C",
            u"projekt6=Klimadaten", u"projekt7=Haus", u"haus=Dom Stary", u"wpumpe=Pompa X",
            u"notiz=Projekt z roku 2009", u"projekt8=Dom Taryfowy"}}}},
        {"a house named like the list of houses, renamed for every project that names it",
         u"Dom A",
         {true},
         {u"Dom Kowalskich"},
         true,
         u"Dom A",
         {{7972, {u"„Dom A”", u"„Häuser”", u"(Budynek)"}}},
         {{u"Häuser", {u"haus1=Dom Stary", u"haus3=Dom Kowalskich"}},
          {u"Dom Kowalskich", {u"nat=-20", u"klimaort=Kraków (PL)"}},
          {u"Dom A", {u"haus=Dom Kowalskich", u"wpumpe=Pompa X"}},
          {u"Dom B", {u"haus=Dom Kowalskich"}}}},
        {"a heat source named like the list of heat sources moves with its two sources",
         u"Dom C",
         {true},
         {u"Sonda C"},
         true,
         u"Dom C",
         {{7972, {u"„Dom C”", u"„WQuellen”", u"(Dolne źródło ciepła)"}}},
         {{u"WQuellen", {u"wquelle2=Sonda C"}},
          {u"Sonda C", {u"kquelle1=Sonda C_(1)", u"kquelle2=Sonda C_(2)"}},
          {u"Sonda C_(1)", {u"sondenart=1"}},
          {u"Sonda C_(2)", {u"sondenart=0"}},
          {u"WQuellen_(1)", {}},
          {u"Dom C", {u"haus=Dom Stary", u"wquelle=Sonda C"}}}},
        {"a project among the data of the climate places: only its own values move",
         u"Klimadaten",
         {true},
         {u"Dom Klimat"},
         true,
         u"Dom Klimat",
         {{7971, {u"„Klimadaten”"}}},
         {{u"Klimadaten", {u"kraków (pl)=-1.0#0.5#", u"kraków (pl)nat=-20"}},
          {u"Dom Klimat", {u"haus=Dom Stary", u"wpumpe=Pompa X"}}}},
        {"a project under the name of a key: its section is its own and moves whole",
         u"Haus",
         {true},
         {u"Dom Hausów"},
         true,
         u"Dom Hausów",
         {{7971, {u"„Haus”"}}},
         {{u"Haus", {}}, {u"Dom Hausów", {u"haus=Dom Stary", u"notiz=Mój dom"}}}},
        {"the house not renamed",
         u"Dom B",
         {false},
         {},
         false,
         u"Dom B",
         {{7972, {u"„Dom B”", u"„Häuser”"}}},
         {}},
        {"the name dialog cancelled",
         u"Projekte",
         {true},
         {std::nullopt},
         false,
         u"Projekte",
         {{7971, {u"„Projekte”"}}},
         {}},
        {"a new name that is reserved itself",
         u"Projekte",
         {true},
         {u"WPumpen"},
         false,
         u"Projekte",
         {{7971, {u"„Projekte”"}}, {7891, {u"„WPumpen”"}}},
         {}},
        {"a new name that is taken",
         u"Tarife",
         {true},
         {u"Dom B"},
         false,
         u"Tarife",
         {{7971, {u"„Tarife”"}}, {3277, {}}},
         {}},
        {"a project without reserved names is not asked", u"Dom Stary", {}, {}, true, u"Dom Stary", {}, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        testing_support::FakeAnwendung anwendung;
        anwendung.listenFuehren = true;
        const CSetzeAnwendung setze(&anwendung);
        testing_support::DataFiles dateien(kDaten, u"[Allgemein]\n");
        const std::filesystem::path datei(dateien.userDatabasePath().m_str);
        const std::string vorher = testing_support::dateiBytes(dateien.userDatabasePath());
        for (const bool ja : fall.antworten)
            messages().answer(ja ? msg::AnswerYes : msg::AnswerNo);
        for (const auto& name : fall.neueNamen)
            messages().answerName(name);
        messages().answerAllWithDefault();

        CKVXString projekt(fall.projekt);
        Zaehler zaehler;
        {
            const ScopedDataFileWriteWatcher watch(&zaehler);
            EXPECT_EQ(BenenneReservierteNamenUm(projekt), fall.geoeffnet) << platform::toUtf8(
                messages().records().empty() ? std::u16string() : messages().records().back().text);
        }
        EXPECT_EQ(projekt.m_str, fall.danach);

        ASSERT_EQ(messages().records().size(), fall.fragen.size());
        for (std::size_t i = 0; i < fall.fragen.size(); ++i) {
            const auto& record = messages().records()[i];
            EXPECT_EQ(record.textId, fall.fragen[i].first) << platform::toUtf8(record.text);
            for (const std::u16string& wort : fall.fragen[i].second)
                EXPECT_NE(record.text.find(wort), std::u16string::npos)
                    << platform::toUtf8(record.text) << " lacks " << platform::toUtf8(wort);
        }

        if (!fall.geoeffnet || fall.sektionen.empty()) {
            EXPECT_EQ(testing_support::dateiBytes(dateien.userDatabasePath()), vorher)
                << "the data file changed";
            EXPECT_EQ(zaehler.schreibvorgaenge, 0);
            // Nothing waits in memory for the next save either.
            IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), CKVXString(u"X"), 1);
            auto nachher = sektionenVon(testing_support::textOnDisk(datei));
            nachher.erase(u"allgemein");
            EXPECT_EQ(nachher, sektionenVon(kDaten));
            continue;
        }
        EXPECT_EQ(zaehler.schreibvorgaenge, 1) << "every name is moved in one write";
        const auto nachher = sektionenVon(testing_support::textOnDisk(datei));
        for (const auto& [sektion, erwartet] : fall.sektionen) {
            const auto it = nachher.find(klein(sektion));
            EXPECT_EQ(it == nachher.end() ? std::vector<std::u16string>() : it->second, erwartet)
                << "section " << platform::toUtf8(sektion);
        }
    }
}

// The sections that hold entries: an emptied section may stay behind as a
// bare header, which holds nothing a reader could find.
std::map<std::u16string, std::vector<std::u16string>>
ohneLeere(std::map<std::u16string, std::vector<std::u16string>> sektionen)
{
    std::erase_if(sektionen, [](const auto& sektion) { return sektion.second.empty(); });
    return sektionen;
}

// Written by an earlier version, in which the user named a tariff "Tarife":
// its values went into the list of tariffs, its switches "Tarif1" and
// "Tarif2" over the list's first two entries, and the next tariff took the
// first number still free. A project names the tariff, another a tariff of
// its own, and the options name it as the tariff of new projects.
const std::u16string kAlteTarife = u"[Allgemein]\n"
                                   u"firma=Instal-Pol\n"
                                   u"[Optionen]\n"
                                   u"deftarif=Tarife\n"
                                   u"grenzbt=100\n"
                                   u"[Projekte]\n"
                                   u"projekt1=Dom Nowaka\n"
                                   u"projekt2=Dom Kowalskich\n"
                                   u"[Dom Nowaka]\n"
                                   u"haus=Dom Stary\n"
                                   u"tarif=Tarife\n"
                                   u"tanteil1=60\n"
                                   u"[Dom Kowalskich]\n"
                                   u"tarif=Nocna G12\n"
                                   u"[Tarife]\n"
                                   u"tarif1=1\n"
                                   u"von1=5\n"
                                   u"bis1=19\n"
                                   u"preis1=11.5\n"
                                   u"tarif2=0\n"
                                   u"von2=19\n"
                                   u"bis2=5\n"
                                   u"preis2=9.8\n"
                                   u"tarif3=Nocna G12\n"
                                   u"tarif4=Tarife\n"
                                   u"sperrz1=2.0\n"
                                   u"tarif1monate=1#1#1#0#0#0#0#0#0#1#1#1#\n"
                                   u"[Nocna G12]\n"
                                   u"tarif1=1\n"
                                   u"preis1=12.0\n"
                                   u"[Dom Stary]\n"
                                   u"nat=-18\n";

// A tariff "Tarife" that was listed and never saved, so that it holds no
// values, and a tariff listed after it.
const std::u16string kLeereTarife = u"[Optionen]\n"
                                    u"deftarif=Tarife\n"
                                    u"[Projekte]\n"
                                    u"projekt1=Dom Nowaka\n"
                                    u"[Dom Nowaka]\n"
                                    u"tarif=Tarife\n"
                                    u"[Tarife]\n"
                                    u"tarif1=Tarife\n"
                                    u"tarif2=Nocna G12\n"
                                    u"[Nocna G12]\n"
                                    u"tarif1=1\n";

// Written by an earlier version, in which the tariff "Tarife" was saved with
// only the values the user changed: its second switch stands over the list's
// second entry, while the first entry, the tariff "2024", kept its place. The
// list also holds a tariff named "1", whose name is a switch's value.
const std::u16string kTarifeMitZahlen = u"[Optionen]\n"
                                        u"deftarif=Tarife\n"
                                        u"[Projekte]\n"
                                        u"projekt1=Dom Nowaka\n"
                                        u"[Dom Nowaka]\n"
                                        u"tarif=Tarife\n"
                                        u"[Tarife]\n"
                                        u"tarif1=2024\n"
                                        u"tarif2=0\n"
                                        u"von2=22\n"
                                        u"preis2=9.8\n"
                                        u"tarif3=Tarife\n"
                                        u"tarif4=1\n"
                                        u"[2024]\n"
                                        u"tarif1=1\n"
                                        u"preis1=14.2\n"
                                        u"[1]\n"
                                        u"tarif2=1\n";

// A project "Tarife" that holds its values in the list of tariffs, whose own
// entries stay: a tariff's switches are no values of a project, even where
// the entry under a switch's key names a tariff whose name is a number.
const std::u16string kProjektTarife = u"[Optionen]\n"
                                      u"deftarif=Nocna G12\n"
                                      u"[Projekte]\n"
                                      u"projekt1=Tarife\n"
                                      u"[Tarife]\n"
                                      u"tarif1=Nocna G12\n"
                                      u"tarif2=2024\n"
                                      u"haus=Dom Stary\n"
                                      u"tarif=Nocna G12\n"
                                      u"tanteil1=70\n"
                                      u"[Nocna G12]\n"
                                      u"tarif1=1\n"
                                      u"[2024]\n"
                                      u"tarif1=0\n";

// A tariff renamed moves every value of its record, and every reference to it
// (the projects', the options' default tariff, stored and in memory) names
// the new name; the list keeps exactly the tariffs it had, the renamed one
// under its new name, and nothing else in the file changes.
TEST(ReservierteNamen, ARenamedTariffTakesAllItsValuesAndEveryReferenceAndNothingElse)
{
    const struct
    {
        const char* name;
        const std::u16string& daten;
        std::u16string projekt;
        bool ja;
        // The sections that change, line by line as written; no lines: the
        // section is gone or holds nothing.
        std::vector<std::pair<std::u16string, std::vector<std::u16string>>> geaendert;
        // The default tariff of the options in memory afterwards.
        std::u16string standardTarif;
    } faelle[] = {
        {"a tariff of the old kind with its switches in the list",
         kAlteTarife,
         u"Dom Nowaka",
         true,
         {{u"Tarife", {u"tarif3=Nocna G12", u"tarif5=Taryfa G12"}},
          {u"Taryfa G12",
           {u"tarif1=1", u"von1=5", u"bis1=19", u"preis1=11.5", u"tarif2=0", u"von2=19", u"bis2=5",
            u"preis2=9.8", u"sperrz1=2.0", u"tarif1monate=1#1#1#0#0#0#0#0#0#1#1#1#"}},
          {u"Dom Nowaka", {u"haus=Dom Stary", u"tarif=Taryfa G12", u"tanteil1=60"}},
          {u"Optionen", {u"deftarif=Taryfa G12", u"grenzbt=100"}}},
         u"Taryfa G12"},
        {"a tariff of the old kind, not renamed", kAlteTarife, u"Dom Nowaka", false, {}, u"Tarife"},
        {"a tariff listed without values: the entries under its switches' keys are names",
         kLeereTarife,
         u"Dom Nowaka",
         true,
         {{u"Tarife", {u"tarif2=Nocna G12", u"tarif3=Taryfa G12"}},
          {u"Dom Nowaka", {u"tarif=Taryfa G12"}},
          {u"Optionen", {u"deftarif=Taryfa G12"}}},
         u"Taryfa G12"},
        {"a tariff of the old kind beside tariffs named like numbers, which stay listed",
         kTarifeMitZahlen,
         u"Dom Nowaka",
         true,
         {{u"Tarife", {u"tarif1=2024", u"tarif4=1", u"tarif5=Taryfa G12"}},
          {u"Taryfa G12", {u"tarif2=0", u"von2=22", u"preis2=9.8"}},
          {u"Dom Nowaka", {u"tarif=Taryfa G12"}},
          {u"Optionen", {u"deftarif=Taryfa G12"}}},
         u"Taryfa G12"},
        {"a project in the list of tariffs leaves the tariffs listed",
         kProjektTarife,
         u"Tarife",
         true,
         {{u"Tarife", {u"tarif1=Nocna G12", u"tarif2=2024"}},
          {u"Dom Taryfowy", {u"haus=Dom Stary", u"tarif=Nocna G12", u"tanteil1=70"}},
          {u"Projekte", {u"projekt2=Dom Taryfowy"}}},
         u"Nocna G12"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        testing_support::FakeAnwendung anwendung;
        anwendung.listenFuehren = true;
        // The options in memory as the file gave them at the start.
        const std::u16string standard = fall.projekt == u"Tarife" ? u"Nocna G12" : u"Tarife";
        anwendung.optionen.AddStringOption(1294, CKVXString(u"DefTarif"),
                                           CKVXString(std::u16string_view(standard)), 1);
        const CSetzeAnwendung setze(&anwendung);
        testing_support::DataFiles dateien(fall.daten, u"[Allgemein]\n");
        const std::filesystem::path datei(dateien.userDatabasePath().m_str);
        messages().answer(fall.ja ? msg::AnswerYes : msg::AnswerNo);
        messages().answerName(fall.projekt == u"Tarife" ? u"Dom Taryfowy" : u"Taryfa G12");
        messages().answerAllWithDefault();

        CKVXString projekt(fall.projekt);
        EXPECT_EQ(BenenneReservierteNamenUm(projekt), fall.ja);

        auto erwartet = sektionenVon(fall.daten);
        for (const auto& [sektion, zeilen] : fall.geaendert)
            erwartet[klein(sektion)] = zeilen;
        EXPECT_EQ(ohneLeere(sektionenVon(testing_support::textOnDisk(datei))), ohneLeere(erwartet));
        EXPECT_EQ(anwendung.optionen.GetOption(1294)->GetStringWert().m_str, fall.standardTarif);
    }
}

} // namespace
} // namespace ReservierteNamen_test
