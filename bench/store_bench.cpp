// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and memory of the data-file store on a user database the size of a busy
// installer's: 2,000 projects, each with its house, two heat sources, heat pump
// and tariff (tens of MB as UTF-16), and a library of a few MB. Both files are
// generated here from a fixed seed, once per run. Loading and flushing are set
// against the bare cost of the file format's edges: reading and decoding the
// bytes, and encoding and writing them the way a flush does (temporary file,
// fsync, rename). The restore's check of a copy is timed on the same database
// and on a copy whose first line is a million units long.
//
// Environment:
//   MULDREX_BENCH_DIR       folder for the generated files, which are kept
//                           (default: a temporary folder, removed at the end)
//   MULDREX_BENCH_PROJECTS  number of projects (default 2000); smaller for profiling
#include "core/DatenSicherung.h"
#include "platform/os/files.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/GlobalFunktionen.h"
#include "shared/store/IGlobal.h"
#include "shared/store/IniFile.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXwertDefinitionen.h"

#include "BenchLauf.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

// The process environment, copied for the memory child.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Fixed seed, so every run generates identical files for a given project count. makeReads uses
// kSeed + 1, giving a choice of reads independent of the stream that made the file.
constexpr std::uint64_t kSeed = 20240611;
// Used when MULDREX_BENCH_PROJECTS is unset, non-numeric or not positive.
constexpr int kDefaultProjects = 2000;
// Reads timed per iteration of BM_IGlobalReads; the per-read time is divided by this.
constexpr int kReadsPerBatch = 100000;
// Its presence in the environment makes main act as the memory child instead of running
// benchmarks, and its value names the step to measure.
constexpr const char* kMemoryChildVariable = "MULDREX_BENCH_MEMORY_CHILD";

// ---------------------------------------------------------------------------
// Word material for realistic German records.

constexpr std::array<std::u16string_view, 30> kFamilien = {
    u"Müller",   u"Schmidt",  u"Schneider", u"Fischer",    u"Weber",  u"Meyer",   u"Wagner",  u"Becker",
    u"Schulz",   u"Hoffmann", u"Schäfer",   u"Koch",       u"Bauer",  u"Richter", u"Klein",   u"Wolf",
    u"Schröder", u"Neumann",  u"Schwarz",   u"Zimmermann", u"Braun",  u"Krüger",  u"Hofmann", u"Hartmann",
    u"Lange",    u"Schmitt",  u"Werner",    u"Schmitz",    u"Krause", u"Meier",
};

// ortName cycles through these 24 names and appends the index, so generated names stay unique even
// though each word repeats.
constexpr std::array<std::u16string_view, 24> kOrte = {
    u"Berlin",    u"Hamburg",    u"München",   u"Köln",      u"Frankfurt am Main",
    u"Stuttgart", u"Düsseldorf", u"Leipzig",   u"Dortmund",  u"Essen",
    u"Bremen",    u"Dresden",    u"Hannover",  u"Nürnberg",  u"Duisburg",
    u"Bochum",    u"Wuppertal",  u"Bielefeld", u"Bonn",      u"Münster",
    u"Görlitz",   u"Lübeck",     u"Würzburg",  u"Göttingen",
};

// Street names for customer and house addresses, followed by a drawn house number.
constexpr std::array<std::u16string_view, 12> kStrassen = {
    u"Hauptstraße", u"Schulstraße",  u"Gartenstraße", u"Bahnhofstraße", u"Dorfstraße", u"Bergstraße",
    u"Birkenweg",   u"Lindenstraße", u"Kirchstraße",  u"Waldstraße",    u"Ringstraße", u"Am Mühlbach",
};

// Cycled by biboPumpeName and picked for each pump's Hersteller key.
constexpr std::array<std::u16string_view, 8> kHersteller = {
    u"Nordtherm",  u"Geowatt",   u"Alpenwärme", u"Terraflux",
    u"Hydrocalor", u"Thermosol", u"Erdkraft",   u"Isarwärme",
};

constexpr std::array<std::u16string_view, 5> kKaeltemittel = {u"R410A", u"R407C", u"R290", u"R32", u"R134a"};

// Each name is both an entry of the library's list and the name of its own library section, so no
// name may repeat.
constexpr std::array<std::u16string_view, 10> kBodenarten = {
    u"Sand trocken",
    u"Sand wassergesättigt",
    u"Lehm feucht",
    u"Ton",
    u"Kies wassergesättigt",
    u"Granit",
    u"Kalkstein",
    u"Sandstein",
    u"Mergel",
    u"Torf",
};

constexpr std::array<std::u16string_view, 3> kFrostschutz = {u"Ethylenglykol", u"Propylenglykol",
                                                             u"Kaliumcarbonat"};

// Notes are built from these sentences; note joins several picks, which may repeat a sentence.
constexpr std::array<std::u16string_view, 16> kSaetze = {
    u"Kunde wünscht eine Erdwärmesonde, die Bohrung übernimmt eine örtliche Fachfirma.",
    u"Heizkörper im Obergeschoss werden gegen Niedertemperatur-Heizkörper getauscht.",
    u"Fußbodenheizung im Erdgeschoss, Verlegeabstand 15 cm, Estrich ist trocken.",
    u"Alter Ölkessel bleibt bis zur Inbetriebnahme in Betrieb; Tank wird danach entsorgt.",
    u"Warmwasserbereitung über separaten Speicher mit 300 l, Zirkulation mit Zeitschaltuhr.",
    u"Sperrzeiten des Versorgers: dreimal täglich bis zu zwei Stunden.",
    u"Förderantrag ist gestellt, Bescheid steht noch aus (Stand: Anfang des Monats).",
    u"Grundstück ist schmal, Abstand zur Grundstücksgrenze mindestens 3 m beachten.",
    u"Photovoltaik auf dem Süddach vorhanden, Eigenverbrauch soll erhöht werden.",
    u"Bauherr fragt nach Kühlung im Sommer über die Fußbodenheizung (passiv).",
    u"Heizlast nach Verbrauch der letzten drei Jahre geschätzt: rund 2.400 l Heizöl.",
    u"Termin zur Besichtigung vereinbart, Zufahrt für das Bohrgerät ist möglich.",
    u"Schallschutz zum Nachbarhaus prüfen; Aufstellung der Außeneinheit an der Nordseite.",
    u"Pufferspeicher 200 l wegen Sperrzeiten und geringem Anlagenvolumen vorgesehen.",
    u"Angebot an Kunden gesendet, Rückfrage zur Finanzierung über die Hausbank offen.",
    u"Elektroanschluss: Zählerschrank muss erneuert werden, Kosten trägt der Kunde.",
};

// ---------------------------------------------------------------------------
// The generator: deterministic text from a seeded Mersenne twister (its
// sequence is fixed by the standard), written as the data files are.

std::u16string widen(std::string_view ascii)
{
    // One unit per byte, so it is only correct for ASCII input such as digits and snprintf output.
    return std::u16string(ascii.begin(), ascii.end());
}

// Text is built in one buffer. Each record starts with header, which also resets the per-section
// key set, and each key goes through text, so a duplicate throws. All randomness comes from one
// stream consumed in call order, so adding, removing or reordering any key or record changes every
// value generated after it.
class Generator
{
public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    // The list sections come first and name every record. Then each project's records follow in
    // project order: project, house, two heat sources, heat pump with 12 rows, tariff.
    std::u16string userDatabase(int projects)
    {
        m_out.clear();
        // Reserved at an estimated 9,000 units per project so the buffer rarely grows.
        m_out.reserve(static_cast<std::size_t>(projects) * 9000);
        listSection(u"Projekte", u"projekt", projects, [](int p) { return u"Projekt " + number(p); });
        listSection(u"Häuser", u"haus", projects, [](int p) { return u"Haus " + number(p); });
        listSection(u"WQuellen", u"wquelle", projects * 2, [](int q) { return quelleName(q); });
        listSection(u"WPumpen", u"wpumpe", projects, [](int p) { return u"WPumpe " + number(p); });
        listSection(u"Tarife", u"tarif", projects, [](int p) { return u"Tarif " + number(p); });
        for (int p = 1; p <= projects; ++p) {
            projekt(p);
            haus(p);
            quelle(2 * p - 1);
            quelle(2 * p);
            pumpe(u"WPumpe " + number(p), 12);
            tarif(p);
        }
        // Moving out hands over the buffer; the next call clears m_out before reusing it.
        return std::move(m_out);
    }

    // Continues the random stream left by userDatabase, so library values also depend on the
    // project count generated before it.
    std::u16string library(int places, int pumps)
    {
        m_out.clear();
        header(u"BiboInfo");
        text(u"Version", u"3.02");
        text(u"Datum", u"2024-06-01");
        text(u"Land", u"D");
        // prepareFiles asks for 400 places. projekt draws Klimaort and Wetterort from
        // ortName(1..400), so every place a project names is in the library.
        bareList(u"Klimaorte", places, [](int i) { return ortName(i); });
        for (int i = 1; i <= places; ++i)
            klimaort(i);
        bareList(u"WPumpen", pumps, [](int i) { return biboPumpeName(i); });
        for (int i = 1; i <= pumps; ++i)
            pumpe(biboPumpeName(i), 36);
        // The list lambdas index with i - 1 because the lists count from 1.
        bareList(u"Bodenarten", static_cast<int>(kBodenarten.size()),
                 [](int i) { return std::u16string(kBodenarten[static_cast<std::size_t>(i - 1)]); });
        for (std::size_t i = 0; i < kBodenarten.size(); ++i)
            bodenart(kBodenarten[i]);
        bareList(u"Frostschutzmittel", static_cast<int>(kFrostschutz.size()),
                 [](int i) { return std::u16string(kFrostschutz[static_cast<std::size_t>(i - 1)]); });
        return std::move(m_out);
    }

    static std::u16string number(int n) { return widen(std::to_string(n)); }
    // Two sources per project: odd q gives suffix 1 and even q gives suffix 2. For example, q = 5
    // gives "WQuelle 3-1" and q = 6 gives "WQuelle 3-2".
    static std::u16string quelleName(int q)
    {
        return u"WQuelle " + number((q + 1) / 2) + u"-" + number(2 - q % 2);
    }
    // For example, i = 25 takes kOrte[25 % 24], which is "Hamburg", and gives "Hamburg 25 (D)".
    static std::u16string ortName(int i)
    {
        return std::u16string(kOrte[static_cast<std::size_t>(i) % kOrte.size()]) + u" " + number(i) + u" (D)";
    }
    // For example, i = 3 gives "Terraflux SW 7.3 (B)": maker 3 % 8, size 4 + 3 % 14, then the
    // index.
    static std::u16string biboPumpeName(int i)
    {
        return std::u16string(kHersteller[static_cast<std::size_t>(i) % kHersteller.size()]) + u" SW " +
               number(4 + i % 14) + u"." + number(i) + u" (B)";
    }

private:
    std::uint64_t next() { return m_random(); }
    // Uses the top 53 bits of a draw, so the result lies in [0, 1) at full double precision.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Inclusive range from lo to hi; requires hi >= lo. For example, between(1, 140) takes next()
    // % 140 and adds 1.
    int between(int lo, int hi)
    {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // Any draw modulo the array size, so every word can be picked.
    template <typename Array> std::u16string_view pick(const Array& words)
    {
        return words[next() % words.size()];
    }

    void header(std::u16string_view name)
    {
        m_out += u'[';
        m_out += name;
        m_out += u"]\n";
        // Duplicate keys are checked per section only.
        m_keys.clear();
    }

    // Every key once per section, whatever its case: a reader that merges or
    // refuses duplicates must see the same file as the store.
    void text(std::u16string_view key, std::u16string_view value)
    {
        // Only A to Z are folded, so keys that differ only in the case of these letters count as
        // the same key.
        std::u16string lower(key);
        for (char16_t& c : lower) {
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (!m_keys.insert(lower).second)
            throw std::logic_error("generator: a key appears twice in one section");
        m_out += key;
        m_out += u'=';
        m_out += value;
        m_out += u'\n';
    }
    void integer(std::u16string_view key, int lo, int hi) { text(key, number(between(lo, hi))); }
    // Uniform in [lo, hi): one draw scales the range.
    void real(std::u16string_view key, double lo, double hi) { text(key, realText(lo + (hi - lo) * unit())); }
    // printf's %f gives six decimals, so 3.5 becomes "3.500000".
    static std::u16string realText(double v)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%f", v);
        return widen(buffer);
    }
    // Sentences are joined by one space, with none before the first.
    void note(std::u16string_view key, int sentences)
    {
        std::u16string value;
        for (int i = 0; i < sentences; ++i) {
            if (i > 0)
                value += u' ';
            value += pick(kSaetze);
        }
        text(key, value);
    }

    // Keys are the prefix plus the index, with names from nameOf. For example, "projekt1=Projekt
    // 1".
    template <typename Name>
    void listSection(std::u16string_view name, std::u16string_view prefix, int count, Name nameOf)
    {
        header(name);
        for (int i = 1; i <= count; ++i)
            text(std::u16string(prefix) + number(i), nameOf(i));
    }

    // The library keeps its lists as bare names, one a line.
    template <typename Name> void bareList(std::u16string_view name, int count, Name nameOf)
    {
        // These lines bypass text, so they carry no '=' and escape the duplicate check.
        header(name);
        for (int i = 1; i <= count; ++i) {
            m_out += nameOf(i);
            m_out += u'\n';
        }
    }

    // The keys Haus, WPumpe, WQuelle, WQuelle2 and Tarif use the same names as the list sections
    // and the records written after this one.
    void projekt(int p)
    {
        header(u"Projekt " + number(p));
        // Drawn first, so the family name takes its draw before the engineer's name, even though
        // its key is written later.
        const std::u16string familie(pick(kFamilien));
        text(u"Bezeichnung", u"Projekt " + number(p));
        text(u"Haus", u"Haus " + number(p));
        text(u"WPumpe", u"WPumpe " + number(p));
        text(u"WQuelle", quelleName(2 * p - 1));
        text(u"WQuelle2", quelleName(2 * p));
        text(u"Tarif", u"Tarif " + number(p));
        note(u"Notiz", between(2, 5));
        text(u"Bearbeiter", u"Ing.-Büro " + std::u16string(pick(kFamilien)));
        text(u"Kunde", u"Familie " + familie);
        text(u"KundeStrasse", std::u16string(pick(kStrassen)) + u" " + number(between(1, 140)));
        // Range 1067 to 99998. Values below 10000 are written without a leading zero, for example
        // "1067".
        text(u"KundePLZ", number(between(1067, 99998)));
        text(u"KundeOrt", pick(kOrte));
        text(u"KundeTelefon", u"0" + number(between(30, 9999)) + u" " + number(between(100000, 9999999)));
        text(u"KundeEmail", u"kunde" + number(p) + u"@example.de");
        text(u"Datum", u"2023-" + number(between(10, 12)) + u"-" + number(between(10, 28)));
        text(u"Angebotsnummer", u"A-2023-" + number(10000 + p));
        integer(u"Betriebsweise", 0, 3);
        integer(u"Auslegung", 0, 2);
        real(u"Bivalenzpunkt", -12.0, -2.0);
        real(u"NormAussenTemp", -16.0, -10.0);
        real(u"Heizgrenztemp", 12.0, 17.0);
        for (int i = 1; i <= 4; ++i)
            real(u"TAnteil" + number(i), 0.0, 1.0);
        real(u"ZKostenWP", 9000.0, 24000.0);
        real(u"ZKostenWQ", 4000.0, 16000.0);
        real(u"ZKostenInstallation", 2000.0, 9000.0);
        real(u"ZKostenSpeicher", 800.0, 3500.0);
        real(u"ZKostenElektro", 300.0, 2500.0);
        real(u"Foerderung", 0.0, 12000.0);
        real(u"Zinssatz", 1.0, 6.0);
        integer(u"Laufzeit", 10, 25);
        real(u"Preissteigerung", 1.0, 5.0);
        real(u"Wartungskosten", 80.0, 350.0);
        integer(u"VergleichsEnergie", 0, 4);
        real(u"VergleichsPreis", 0.06, 0.14);
        real(u"VergleichsWirkungsgrad", 0.75, 0.98);
        real(u"JAZ", 3.0, 5.2);
        real(u"JAZHeizen", 3.2, 5.5);
        real(u"JAZWW", 2.4, 3.6);
        real(u"Strombedarf", 2500.0, 9000.0);
        real(u"Waermemenge", 9000.0, 40000.0);
        integer(u"SperrzeitStd", 0, 6);
        integer(u"Sperrzeiten", 0, 3);
        integer(u"SpeicherVolumen", 150, 500);
        integer(u"PufferVolumen", 0, 1000);
        real(u"WWTemp", 45.0, 60.0);
        real(u"WWBedarf", 30.0, 60.0);
        integer(u"Zirkulation", 0, 1);
        integer(u"KuehlBetrieb", 0, 1);
        real(u"SolarAnteil", 0.0, 0.4);
        real(u"PVAnteil", 0.0, 0.5);
        text(u"Waehrung", u"EUR");
        text(u"Land", u"D");
        // Random places 1 to 400, all present in the library.
        text(u"Klimaort", ortName(between(1, 400)));
        text(u"Wetterort", ortName(between(1, 400)));
        text(u"Bodenort", pick(kOrte));
        text(u"Version", u"3.02");
        text(u"ErstelltAm", u"2023-09-" + number(between(10, 30)));
        text(u"GeaendertAm", u"2024-0" + number(between(1, 9)) + u"-" + number(between(10, 28)));
        // Empty in about three of four records, since only a draw of 0 out of 0 to 3 gives text.
        text(u"Bemerkung", between(0, 3) == 0 ? u"Rückruf erbeten" : u"");
        for (int m = 1; m <= 12; ++m)
            real(u"Monat" + number(m) + u"Waerme", 100.0, 4500.0);
    }

    void haus(int p)
    {
        header(u"Haus " + number(p));
        text(u"Bezeichnung", u"Haus " + number(p));
        text(u"Strasse", std::u16string(pick(kStrassen)) + u" " + number(between(1, 140)));
        text(u"PLZ", number(between(1067, 99998)));
        text(u"Ort", pick(kOrte));
        integer(u"Baujahr", 1900, 2023);
        integer(u"Gebaeudetyp", 0, 5);
        real(u"Wohnflaeche", 80.0, 320.0);
        real(u"BeheizteFlaeche", 70.0, 300.0);
        real(u"Volumen", 200.0, 900.0);
        real(u"Raumhoehe", 2.3, 3.2);
        integer(u"Geschosse", 1, 4);
        integer(u"Personen", 1, 7);
        real(u"NormAussenTemp", -16.0, -10.0);
        real(u"RaumSollTemp", 19.0, 22.0);
        real(u"Heizlast", 4.0, 22.0);
        real(u"HeizlastSpez", 25.0, 140.0);
        real(u"Heizwaermebedarf", 6000.0, 38000.0);
        real(u"WWBedarfProPerson", 30.0, 60.0);
        real(u"WWTemp", 45.0, 60.0);
        real(u"Vorlauftemp", 30.0, 60.0);
        real(u"Ruecklauftemp", 25.0, 50.0);
        integer(u"Heizsystem", 0, 3);
        real(u"Heizgrenze", 12.0, 17.0);
        real(u"Luftwechsel", 0.3, 0.8);
        // Two keys per building part, ten in all.
        for (auto bauteil : {u"Aussenwand", u"Dach", u"Kellerdecke", u"Fenster", u"Tuer"}) {
            real(u"UWert" + std::u16string(bauteil), 0.12, 2.8);
            real(u"Flaeche" + std::u16string(bauteil), 2.0, 260.0);
        }
        real(u"Waermebruecken", 0.02, 0.1);
        integer(u"Daemmstandard", 0, 4);
        integer(u"Lueftungsanlage", 0, 1);
        real(u"WRG", 0.0, 0.9);
        integer(u"Kamin", 0, 1);
        text(u"Notiz", pick(kSaetze));
        // Twelve rooms, two keys each.
        for (int r = 1; r <= 12; ++r) {
            real(u"Raum" + number(r) + u"Flaeche", 4.0, 45.0);
            real(u"Raum" + number(r) + u"Temp", 18.0, 24.0);
        }
    }

    void quelle(int q)
    {
        header(quelleName(q));
        text(u"Bezeichnung", quelleName(q));
        integer(u"Typ", 0, 4);
        text(u"Bodenart", pick(kBodenarten));
        text(u"Bodenort", pick(kOrte));
        real(u"Entzugsleistung", 20.0, 80.0);
        integer(u"Sondenanzahl", 1, 6);
        real(u"Sondenlaenge", 40.0, 150.0);
        real(u"Sondenabstand", 5.0, 12.0);
        real(u"Bohrdurchmesser", 0.11, 0.18);
        real(u"Rohrdurchmesser", 0.025, 0.04);
        real(u"Rohrwandstaerke", 0.0023, 0.0037);
        text(u"Verfuellung", u"Thermisch verbessert");
        real(u"Waermeleitfaehigkeit", 0.8, 3.5);
        real(u"Waermekapazitaet", 1.5, 2.8);
        real(u"UngestoerteTemp", 8.0, 13.0);
        text(u"Frostschutzmittel", pick(kFrostschutz));
        real(u"Konzentration", 20.0, 35.0);
        real(u"Volumenstrom", 0.8, 4.5);
        real(u"Druckverlust", 100.0, 800.0);
        real(u"Pumpenleistung", 40.0, 250.0);
        real(u"Kollektorflaeche", 0.0, 600.0);
        real(u"Verlegeabstand", 0.5, 1.0);
        real(u"Verlegetiefe", 1.2, 1.8);
        real(u"Rohrlaenge", 100.0, 1200.0);
        integer(u"Kreise", 1, 8);
        real(u"Jahresentzug", 5000.0, 30000.0);
        real(u"MinSoleTemp", -5.0, 2.0);
        real(u"MaxSoleTemp", 10.0, 18.0);
        real(u"Brunnenabstand", 0.0, 25.0);
        real(u"Brunnentiefe", 0.0, 30.0);
        real(u"Grundwassertemp", 8.0, 12.0);
        real(u"Foerdermenge", 0.0, 3.0);
        real(u"Kosten", 3000.0, 18000.0);
        text(u"Notiz", pick(kSaetze));
        for (int m = 1; m <= 12; ++m)
            real(u"Monat" + number(m) + u"SoleTemp", -3.0, 14.0);
    }

    // 25 keys and the performance table: rows of source temperature, flow
    // temperature, heat output, power input, COP and cooling output.
    void pumpe(const std::u16string& name, int rows)
    {
        // Called with 12 rows for a project's pump and 36 for a library pump.
        header(name);
        text(u"Bezeichnung", name);
        text(u"Hersteller", pick(kHersteller));
        text(u"Typ", u"SW " + number(between(4, 17)));
        integer(u"Bauart", 0, 2);
        text(u"Kaeltemittel", pick(kKaeltemittel));
        // Drawn once and written raw so that the rows below can scale around it.
        const double leistung = 4.0 + 14.0 * unit();
        text(u"Heizleistung", realText(leistung));
        real(u"Leistungsaufnahme", 1.0, 4.0);
        real(u"COP", 3.8, 5.2);
        real(u"MaxVorlauf", 55.0, 70.0);
        real(u"MinQuelle", -10.0, -5.0);
        real(u"MaxQuelle", 20.0, 35.0);
        real(u"Schallleistung", 38.0, 55.0);
        real(u"Anlaufstrom", 10.0, 45.0);
        real(u"Gewicht", 90.0, 260.0);
        integer(u"Hoehe", 900, 1900);
        integer(u"Breite", 500, 800);
        integer(u"Tiefe", 500, 800);
        real(u"VolumenstromHeiz", 0.6, 3.0);
        real(u"VolumenstromQuelle", 0.8, 4.0);
        real(u"DruckverlustHeiz", 50.0, 400.0);
        real(u"DruckverlustQuelle", 50.0, 500.0);
        real(u"Preis", 8000.0, 22000.0);
        integer(u"Stufen", 1, 2);
        integer(u"Modulierend", 0, 1);
        text(u"AnzahlLeistDaten", number(rows));
        for (int r = 0; r < rows; ++r) {
            // The source takes -5, 0, 5 and 10 °C in turn with r % 4, and the flow takes 35, 45
            // and 55 °C with r / 4 % 3. So 12 rows hold each pair once and 36 rows hold each pair
            // three times. For example, r = 5 gives source 0 and flow 45.
            const double quelle = -5.0 + 5.0 * (r % 4);
            const double vorlauf = 35.0 + 10.0 * (r / 4 % 3);
            const double cop = 3.0 + 2.5 * unit();
            const double heiz = leistung * (0.85 + 0.3 * unit());
            std::u16string row = realText(quelle);
            // After the source come the flow, heat output, power input heat / cop, COP, and
            // cooling heat minus input, each separated by ';'.
            for (double v : {vorlauf, heiz, heiz / cop, cop, heiz - heiz / cop}) {
                row += u';';
                row += realText(v);
            }
            text(u"LeistDaten" + number(r), row);
        }
    }

    void tarif(int p)
    {
        header(u"Tarif " + number(p));
        text(u"Bezeichnung", u"Tarif " + number(p));
        text(u"Versorger", u"Stadtwerke " + std::u16string(pick(kOrte)));
        real(u"Arbeitspreis", 0.22, 0.36);
        real(u"ArbeitspreisNT", 0.18, 0.30);
        real(u"Grundpreis", 60.0, 180.0);
        real(u"Messpreis", 10.0, 40.0);
        for (int s = 1; s <= 3; ++s) {
            // Start and end hours are drawn independently, so an end may come before its start.
            text(u"Sperrzeit" + number(s) + u"Von", number(between(5, 19)) + u":00");
            text(u"Sperrzeit" + number(s) + u"Bis", number(between(6, 21)) + u":30");
        }
        integer(u"SperrzeitenProTag", 0, 3);
        integer(u"MaxSperrdauer", 0, 2);
        integer(u"HTVon", 6, 8);
        integer(u"HTBis", 20, 22);
        real(u"Mwst", 7.0, 19.0);
        text(u"Waehrung", u"EUR");
        text(u"GueltigAb", u"2024-01-01");
        real(u"Preissteigerung", 1.0, 5.0);
        integer(u"Vertragslaufzeit", 12, 24);
        text(u"Notiz", pick(kSaetze));
    }

    void klimaort(int i)
    {
        // One library section per place. Its thirty Klimadaten rows below cover the classes from
        // -20 to 38 °C in steps of 2.
        header(ortName(i));
        integer(u"Hoehe", 0, 900);
        real(u"Breite", 47.3, 55.0);
        real(u"Laenge", 6.0, 15.0);
        real(u"NormAussenTemp", -18.0, -8.0);
        real(u"Heizgrenze", 12.0, 16.0);
        integer(u"Wetterzone", 1, 15);
        for (int m = 1; m <= 12; ++m) {
            // Each month's range moves up by 1.6 K, so month 1 draws from [-2.4, 3.6).
            real(u"TempMonat" + number(m), -4.0 + 1.6 * m, 2.0 + 1.6 * m);
            real(u"Sonne" + number(m), 30.0, 250.0);
        }
        // Hours and weather days per outdoor-temperature class of 2 K.
        for (int k = 0; k < 30; ++k)
            text(u"Klimadaten" + number(k),
                 number(-20 + 2 * k) + u";" + realText(400.0 * unit()) + u";" + realText(30.0 * unit()));
    }

    void bodenart(std::u16string_view name)
    {
        header(name);
        real(u"Waermeleitfaehigkeit", 0.3, 3.5);
        real(u"Waermekapazitaet", 1.2, 3.0);
        real(u"Dichte", 1300.0, 2700.0);
        real(u"Wassergehalt", 0.0, 0.4);
        real(u"EntzugSonde1800", 20.0, 80.0);
        real(u"EntzugSonde2400", 15.0, 70.0);
        real(u"EntzugKollektor1800", 10.0, 40.0);
        real(u"EntzugKollektor2400", 8.0, 35.0);
    }

    std::mt19937_64 m_random;
    std::u16string m_out;
    std::unordered_set<std::u16string> m_keys;
};

// ---------------------------------------------------------------------------
// Files of the run.

struct BenchFiles
{
    // Where both files live; removed at the end unless keep is set.
    fs::path folder;
    fs::path database;
    fs::path library;
    // Sizes on disk of the encoded files, used for the bytes-processed and per-byte counters.
    std::uintmax_t databaseBytes = 0;
    std::uintmax_t libraryBytes = 0;
    // Number of generated projects, which also bounds the reads that are expected to exist.
    int projects = 0;
    // True when the folder came from MULDREX_BENCH_DIR.
    bool keep = false;
};

// One instance for the whole run, filled by prepareFiles before any benchmark runs and read by all
// of them.
BenchFiles& files()
{
    static BenchFiles f;
    return f;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    // Truncates an existing file; any write failure throws.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void prepareFiles()
{
    BenchFiles& f = files();
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("MULDREX_BENCH_DIR"); dir && *dir) {
        f.folder = dir;
        f.keep = true;
        fs::create_directories(f.folder);
    } else {
        std::string pattern = (fs::temp_directory_path() / "muldrex-store-bench.XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's mutable buffer.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        f.folder = pattern;
    }
    f.projects = kDefaultProjects;
    // atoi gives 0 for non-numeric text, so such values fall back to the default.
    if (const char* n = std::getenv("MULDREX_BENCH_PROJECTS"); n && std::atoi(n) > 0)
        f.projects = std::atoi(n);
    f.database = f.folder / "muldrex_bench.dat";
    f.library = f.folder / "muldrex_bench.bib";

    // One generator makes both files, database first, because the library continues the same
    // random stream.
    Generator generator(kSeed);
    writeFile(f.database, platform::toUtf16le(generator.userDatabase(f.projects), true));
    writeFile(f.library, platform::toUtf16le(generator.library(400, 300), true));
    f.databaseBytes = fs::file_size(f.database);
    f.libraryBytes = fs::file_size(f.library);
    // Recorded in the benchmark context so that each report states the data it ran on.
    benchmark::AddCustomContext("database", f.database.string());
    benchmark::AddCustomContext("database_bytes", std::to_string(f.databaseBytes));
    benchmark::AddCustomContext("library_bytes", std::to_string(f.libraryBytes));
    benchmark::AddCustomContext("projects", std::to_string(f.projects));
}

// Keeps the folder when the user gave it, and ignores errors while removing.
void removeFiles()
{
    const BenchFiles& f = files();
    if (!f.keep && !f.folder.empty()) {
        std::error_code ignored;
        fs::remove_all(f.folder, ignored);
    }
}

CKVXString pathText(const fs::path& path)
{
    return CKVXString(std::u16string_view(path.u16string()));
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Mean seconds per iteration of the last run of each benchmark, for the ratios.
struct Timings
{
    double readAndDecode = 0;
    double load = 0;
    double encodeAndWrite = 0;
    double flush = 0;
};

// Each ratio needs its baseline to have run earlier in the same process. Benchmarks run in
// registration order, and a filtered-out baseline leaves 0, which setRatio skips.
Timings& timings()
{
    static Timings t;
    return t;
}

// Skips the first two bytes of the file before decoding, and throws if the file is shorter than
// that.
std::u16string readDatabaseText()
{
    const auto bytes = platform::readWholeFile(files().database);
    if (!bytes || bytes->size() < 2)
        throw std::runtime_error("cannot read the generated database");
    const auto* data = reinterpret_cast<const std::byte*>(bytes->data());
    return platform::fromUtf16le(std::span<const std::byte>(data + 2, bytes->size() - 2));
}

// The write of a flush without the store: a new file in the same folder,
// written, synced and renamed over the old one, then the folder synced.
void replaceFileLikeFlush(const fs::path& path, const std::string& bytes)
{
    // The temporary name is hidden and sits in the target's folder, so the rename stays on one
    // file system. For example, "a.dat" gives ".a.dat.XXXXXX".
    std::string name = ".";
    name += path.filename().string();
    name += ".XXXXXX";
    std::string temporary = (path.parent_path() / name).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    std::size_t done = 0;
    // write may write fewer bytes than asked or be interrupted, so the loop continues from done
    // until every byte is out.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::runtime_error("write failed");
        done += static_cast<std::size_t>(n);
    }
    // The data are synced before the rename, so the target name only ever points at synced
    // content.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("sync or rename failed");
    // Syncing the folder makes the rename itself durable. If the folder cannot be opened, this
    // step is left out.
    const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// A baseline of 0 (not run) leaves the counter out instead of dividing by zero.
void setRatio(benchmark::State& state, const char* name, double ours, double baseline)
{
    if (baseline > 0)
        state.counters[name] = ours / baseline;
}

// ---------------------------------------------------------------------------
// Speed.

void BM_Baseline_ReadAndDecode(benchmark::State& state)
{
    // Seconds from the benchmark's own clock. Freeing the buffers happens while timing is paused
    // and outside this clock, so only reading and decoding count.
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto bytes = platform::readWholeFile(files().database);
        const auto* data = reinterpret_cast<const std::byte*>(bytes->data());
        // The first two bytes are skipped, as in readDatabaseText.
        std::u16string text = platform::fromUtf16le(std::span<const std::byte>(data + 2, bytes->size() - 2));
        benchmark::DoNotOptimize(text.data());
        seconds += secondsSince(start);
        state.PauseTiming();
        bytes.reset();
        std::u16string().swap(text);
        state.ResumeTiming();
    }
    // Stored for BM_Load's ratio.
    timings().readAndDecode = seconds / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(files().databaseBytes));
}
BENCHMARK(BM_Baseline_ReadAndDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The store is created before and destroyed after the timed span, so only Init counts, and the
// last section count is reported. For example, a 0.30 s load over a 0.10 s baseline gives a
// load_vs_baseline of 3.
void BM_Load(benchmark::State& state)
{
    const CKVXString path = pathText(files().database);
    double seconds = 0;
    std::size_t sections = 0;
    for (auto _ : state) {
        auto store = std::make_unique<CIniFile>();
        const Clock::time_point start = Clock::now();
        store->Init(path, 1);
        seconds += secondsSince(start);
        state.PauseTiming();
        sections = store->sectionCount();
        store.reset();
        state.ResumeTiming();
    }
    timings().load = seconds / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(files().databaseBytes));
    state.counters["sections"] = static_cast<double>(sections);
    setRatio(state, "load_vs_baseline", timings().load, timings().readAndDecode);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();

// The text is read once, outside the loop. Each iteration encodes it and replaces the target the
// way a flush does.
void BM_Baseline_EncodeAndWrite(benchmark::State& state)
{
    const std::u16string text = readDatabaseText();
    const fs::path target = files().folder / "baseline_write.dat";
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::string bytes = platform::toUtf16le(text, true);
        replaceFileLikeFlush(target, bytes);
        seconds += secondsSince(start);
        state.PauseTiming();
        // Frees the encoded bytes outside the timed span.
        std::string().swap(bytes);
        state.ResumeTiming();
    }
    timings().encodeAndWrite = seconds / static_cast<double>(state.iterations());
    fs::remove(target);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(files().databaseBytes));
}
BENCHMARK(BM_Baseline_EncodeAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// What is left of a flush once the text is encoded: write, fsync and rename.
// No flush can be faster than this on the same disk.
void BM_Baseline_WriteOnly(benchmark::State& state)
{
    // Encoded once, so only the write, sync and rename are timed.
    const std::string bytes = platform::toUtf16le(readDatabaseText(), true);
    const fs::path target = files().folder / "baseline_write.dat";
    for (auto _ : state)
        replaceFileLikeFlush(target, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(files().databaseBytes));
    fs::remove(target);
}
BENCHMARK(BM_Baseline_WriteOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The store is loaded once and flushed unchanged in each iteration.
void BM_Flush(benchmark::State& state)
{
    // A copy, so the generated file stays as generated; the name keeps ".dat",
    // which makes the store write it as a user database.
    const fs::path copy = files().folder / "flush_copy.dat";
    fs::copy_file(files().database, copy, fs::copy_options::overwrite_existing);
    CIniFile store;
    store.Init(pathText(copy), 1);
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        store.Flush();
        seconds += secondsSince(start);
    }
    timings().flush = seconds / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(files().databaseBytes));
    // Size of the copy after the flushes over the generated size; 1.0 means the store wrote as
    // many bytes as it read.
    state.counters["written_vs_read_bytes"] =
        static_cast<double>(fs::file_size(copy)) / static_cast<double>(files().databaseBytes);
    setRatio(state, "flush_vs_baseline", timings().flush, timings().encodeAndWrite);
    fs::remove(copy);
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlushAfterChange(benchmark::State& state)
{
    // The usual save: one value changed, then the whole file written, which
    // first makes sure that the file still holds what the store last wrote.
    const fs::path copy = files().folder / "change_copy.dat";
    fs::copy_file(files().database, copy, fs::copy_options::overwrite_existing);
    CIniFile store;
    store.Init(pathText(copy), 1);
    double seconds = 0;
    // n++ % 2 alternates the value: iteration 0 writes "2", iteration 1 writes "1", iteration 2
    // writes "2", so each iteration changes the store.
    int n = 0;
    for (auto _ : state) {
        // The change is made outside the timed span; only Flush is timed.
        store.WriteIniString(CKVXString(u"Bench"), CKVXString(u"Wert"), CKVXString(n++ % 2 ? u"1" : u"2"), 0);
        const Clock::time_point start = Clock::now();
        store.Flush();
        seconds += secondsSince(start);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(files().databaseBytes));
    // Set against the same encode-and-write baseline as BM_Flush.
    setRatio(state, "flush_vs_baseline", seconds / static_cast<double>(state.iterations()),
             timings().encodeAndWrite);
    fs::remove(copy);
}
BENCHMARK(BM_FlushAfterChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// One read of the batch: a section and key of the user database (or only of
// the library), read as text, whole number or float.
struct Read
{
    // Selects which IGlobal read function the timed loop calls.
    enum Kind
    {
        Text,
        Int,
        Float
    } kind;
    CKVXString section;
    CKVXString key;
    bool exists; // in the user database or the library
};

// Ten patterns take turns by i % 10, so each pattern makes 10,000 of the 100,000 reads. The
// project p is drawn from 1 to projects.
std::vector<Read> makeReads(int projects)
{
    std::mt19937_64 random(kSeed + 1);
    auto project = [&] { return static_cast<int>(random() % static_cast<std::uint64_t>(projects)) + 1; };
    auto s = [](const std::u16string& text) { return CKVXString(std::u16string_view(text)); };
    std::vector<Read> reads;
    reads.reserve(kReadsPerBatch);
    for (int i = 0; i < kReadsPerBatch; ++i) {
        const int p = project();
        const std::u16string n = Generator::number(p);
        switch (i % 10) {
        case 0:
            reads.push_back({Read::Text, s(u"Projekt " + n), CKVXString(u"Notiz"), true});
            break;
        case 1:
            // Lower-case "wpumpe", while the record holds "WPumpe". The read relies on keys being
            // found regardless of case, and the check before timing fails otherwise.
            reads.push_back({Read::Text, s(u"Projekt " + n), CKVXString(u"wpumpe"), true});
            break;
        case 2:
            reads.push_back({Read::Text, s(u"Haus " + n), CKVXString(u"Ort"), true});
            break;
        case 3:
            reads.push_back({Read::Int, s(u"Haus " + n), CKVXString(u"Baujahr"), true});
            break;
        case 4:
            reads.push_back({Read::Int, s(u"WPumpe " + n), CKVXString(u"Stufen"), true});
            break;
        case 5:
            reads.push_back({Read::Float, s(u"Tarif " + n), CKVXString(u"Arbeitspreis"), true});
            break;
        case 6:
            // Upper-case key against the written "Entzugsleistung", again relying on case-blind
            // lookup; 2 * p names the project's second source.
            reads.push_back(
                {Read::Float, s(Generator::quelleName(2 * p)), CKVXString(u"ENTZUGSLEISTUNG"), true});
            break;
        case 7:
            // A key the project lacks: the library is asked next, then the default.
            reads.push_back({Read::Float, s(u"Projekt " + n), CKVXString(u"KostenKuehlung"), false});
            break;
        // projects + p is above every generated project number, so this section never exists.
        case 8:
            // A record that is not there at all.
            reads.push_back(
                {Read::Text, s(u"Projekt " + Generator::number(projects + p)), CKVXString(u"Haus"), false});
            break;
        // p % 400 + 1 lies in 1 to 400, the places written to the library.
        default:
            // A climate place, found in the library only.
            reads.push_back(
                {Read::Float, s(Generator::ortName(p % 400 + 1)), CKVXString(u"TempMonat1"), true});
            break;
        }
    }
    return reads;
}

// Sets up the store with an empty resource library and both generated files, and builds the batch.
// It then checks every read against its expected presence and times the whole batch per iteration.
void BM_IGlobalReads(benchmark::State& state)
{
    CKVXglobApp::get().reset();
    auto resources = platform::ResourceLibrary::fromEntries({});
    // A result of 0 means failure.
    if (InitGlobalModul(resources.get(), nullptr, 0, 1, 0, 1, 0, 0, 1) == 0) {
        state.SkipWithError("InitGlobalModul failed");
        return;
    }
    IGlobal::SetDatenDatei(pathText(files().database));
    IGlobal::SetBiboDatei(pathText(files().library), 0);
    const std::vector<Read> reads = makeReads(files().projects);
    // No generated value that is read here is "-", so getting it back means the read fell through
    // to the default.
    const CKVXString missing(u"-");

    // Each read must find what the generator wrote, or miss what it did not.
    for (const Read& r : reads) {
        CKVXString out;
        IGlobal::ReadIniString(r.section, r.key, out, missing);
        if ((out.m_str != u"-") != r.exists) {
            state.SkipWithError("a read found the wrong thing");
            return;
        }
    }

    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // Every result feeds sum, so the reads cannot be optimised away: text by its length,
        // numbers by their value.
        double sum = 0;
        CKVXString out;
        for (const Read& r : reads) {
            switch (r.kind) {
            case Read::Text:
                IGlobal::ReadIniString(r.section, r.key, out, missing);
                sum += static_cast<double>(out.m_str.size());
                break;
            case Read::Int:
                sum += IGlobal::ReadIniInt(r.section, r.key, -1);
                break;
            case Read::Float:
                sum += static_cast<double>(IGlobal::ReadIniFloat(r.section, r.key, -1.0f));
                break;
            }
        }
        benchmark::DoNotOptimize(sum);
        seconds += secondsSince(start);
    }
    state.SetItemsProcessed(state.iterations() * kReadsPerBatch);
    // For example, 0.05 s per batch of 100,000 reads gives 500 ns per read.
    state.counters["ns_per_read"] =
        seconds / static_cast<double>(state.iterations()) / static_cast<double>(kReadsPerBatch) * 1e9;
    // The global store is reset and the current resource library cleared before resources goes out
    // of scope.
    CKVXglobApp::get().reset();
    platform::setCurrentResourceLibrary(nullptr);
}
BENCHMARK(BM_IGlobalReads)->Unit(benchmark::kMillisecond)->UseRealTime();

// A house record as the program fills it: every value identifier of the
// house (171 to 257) that a record can hold: defined, and keyed when stored.
class HausRecord : public IDatenConsumer
{
public:
    // Lists each id from 171 to 257 whose definition has a type. A stored value is listed only
    // when it is also a key.
    void getDatenIDs(std::vector<std::uint16_t>& ids) override
    {
        ids.clear();
        for (const KVXwertDefinition& d : allWertDefinitionen()) {
            if (d.id >= 171 && d.id <= 257 && d.type != dtEmpty && (d.key || !d.stored))
                ids.push_back(d.id);
        }
    }
    // Keeps the filled list in the inherited m_WerteListe.
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
};

// Filling a component reads each of its values once from the store (user
// database, then library, then the default); the cost per component must not
// grow with the number of projects in the file.
void BM_ProviderFill(benchmark::State& state)
{
    // Same setup as BM_IGlobalReads; each pass fills the same 1,000 house records through the data
    // provider.
    CKVXglobApp::get().reset();
    auto resources = platform::ResourceLibrary::fromEntries({});
    if (InitGlobalModul(resources.get(), nullptr, 0, 1, 0, 1, 0, 0, 1) == 0) {
        state.SkipWithError("InitGlobalModul failed");
        return;
    }
    IGlobal::SetDatenDatei(pathText(files().database));
    IGlobal::SetBiboDatei(pathText(files().library), 0);
    // Fixed number of fills per iteration, whatever the file's size.
    constexpr int kComponents = 1000;
    std::vector<CKVXString> names;
    // p % projects + 1: with 2,000 projects the names run from "Haus 2" to "Haus 1001". With fewer
    // projects they wrap and repeat.
    for (int p = 1; p <= kComponents; ++p)
        names.emplace_back(std::u16string_view(u"Haus " + Generator::number(p % files().projects + 1)));

    double seconds = 0;
    for (auto _ : state) {
        // The provider is removed and obtained again at the start of each pass, outside the timed
        // span.
        CKVXdatenProvider::remove();
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        HausRecord haus;
        const Clock::time_point start = Clock::now();
        for (const CKVXString& name : names)
            provider.fill(haus, name);
        seconds += secondsSince(start);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
    // Microseconds per fill, averaged over the iterations.
    state.counters["us_per_component"] =
        seconds / static_cast<double>(state.iterations()) / kComponents * 1e6;
    CKVXdatenProvider::remove();
    CKVXglobApp::get().reset();
    platform::setCurrentResourceLibrary(nullptr);
}
BENCHMARK(BM_ProviderFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------------------
// The restore's check of a copy, which reads the copy once, block by block as
// the restore copies it: the generated database, and a copy of 2 MiB whose
// first line is the store's format line followed by white space up to the
// check's bound of a line (a million units), then a few sections. Each is a
// user database, and the check must say so.

// The copy with the long first line, written once beside the generated files.
const fs::path& blankFirstLineCopy()
{
    // Built and written once on first use, then reused by every later call; it lives in the run's
    // folder.
    static const fs::path path = [] {
        std::u16string text(kIniFormatZeile);
        constexpr std::u16string_view kBlanks = u" \t \r";
        // After the format line, cycles space, tab, space and CR until the line reaches kMaxZeile
        // units.
        for (std::size_t i = 0; text.size() < CDatenbankPruefung::kMaxZeile; ++i)
            text += kBlanks[i % kBlanks.size()];
        // The escaped backslash writes a literal backslash and n inside quotes, not a line break.
        text += u"\n[allgemein]\nfirma=Instal-Pol\n[projekte]\nprojekt1=Dom A\n[dom a]\nnotiz=\"a\\nb\"\n";
        const fs::path file = files().folder / "blank_first_line.dat";
        writeFile(file, platform::toUtf16le(text, true));
        return file;
    }();
    return path;
}

// Every iteration checks the whole copy; one rejection stops the benchmark with an error.
void checkCopy(benchmark::State& state, const fs::path& copy)
{
    const auto bytes = static_cast<std::int64_t>(fs::file_size(copy));
    for (auto _ : state) {
        if (!IstBenutzerDatenbank(copy)) {
            state.SkipWithError("the copy was not taken for a user database");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    // Reported so that the two check cases can be compared per MB.
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_RestoreCheck(benchmark::State& state)
{
    checkCopy(state, files().database);
}
BENCHMARK(BM_RestoreCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RestoreCheck_BlankFirstLine(benchmark::State& state)
{
    checkCopy(state, blankFirstLineCopy());
}
BENCHMARK(BM_RestoreCheck_BlankFirstLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------------------
// Memory: a fresh process (fork and exec of this program) loads the file and
// reports its resident set before and its peak after, so nothing the earlier
// benchmarks left in the allocator hides or adds to the growth.

struct Resident
{
    // All sizes are in kB as /proc reports them; seconds is the time of the measured step.
    long rssBeforeKb = 0;
    long peakAfterKb = 0;
    long rssAfterKb = 0;
    double seconds = 0;
};

// Returns the number after "field:". For example, "VmRSS:   10240 kB" gives 10240, because strtol
// skips the blanks and stops at " kB". Returns -1 if the file cannot be opened or the field is
// absent.
long statusKb(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        // Requiring ':' right after the name keeps the field from matching a longer field that has
        // the same prefix.
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

// The child's side: "load:<path>" loads the store, "baseline:<path>" only
// reads and decodes. Prints the resident set before, the peak and the resident
// set after in kB, and the seconds the step took in this fresh process.
int memoryChild(std::string_view what)
{
    const auto colon = what.find(':');
    // Exit status 2 for a malformed argument; the parent treats any non-zero status as a failed
    // measurement.
    if (colon == std::string_view::npos)
        return 2;
    const std::string mode(what.substr(0, colon));
    const fs::path path(std::string(what.substr(colon + 1)));
    // Peak back to the current resident set (Linux 4.0 and later).
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    Resident r;
    r.rssBeforeKb = statusKb("VmRSS");
    const Clock::time_point start = Clock::now();
    if (mode == "load") {
        CIniFile store;
        store.Init(pathText(path), 1);
        r.seconds = secondsSince(start);
        // Measured while the store is still alive, before its destructor can free anything.
        r.peakAfterKb = statusKb("VmHWM");
        r.rssAfterKb = statusKb("VmRSS");
        benchmark::DoNotOptimize(store.sectionCount());
    } else {
        auto bytes = platform::readWholeFile(path);
        const auto* data = reinterpret_cast<const std::byte*>(bytes->data());
        std::u16string text = platform::fromUtf16le(std::span<const std::byte>(data + 2, bytes->size() - 2));
        bytes.reset();
        r.seconds = secondsSince(start);
        r.peakAfterKb = statusKb("VmHWM");
        r.rssAfterKb = statusKb("VmRSS");
        benchmark::DoNotOptimize(text.data());
    }
    // One line of four values, parsed by sscanf in measureInChild.
    std::printf("%ld %ld %ld %.9f\n", r.rssBeforeKb, r.peakAfterKb, r.rssAfterKb, r.seconds);
    return 0;
}

// Runs this program again as a fresh process with the child variable set to what, and reads the
// child's one-line report from a pipe. Returns nothing if the pipe, the fork, the child or its
// output fails.
std::optional<Resident> measureInChild(const std::string& what)
{
    std::vector<std::string> environment;
    // Drops any inherited setting of the child variable so the child sees only the new one.
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, kMemoryChildVariable, std::strlen(kMemoryChildVariable)) != 0)
            environment.emplace_back(*e);
    }
    environment.push_back(std::string(kMemoryChildVariable) + "=" + what);
    // Built before the fork, so the child only calls dup2, close and execve on memory already
    // prepared.
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    // Only the program name: the child gets no benchmark flags, and main sends it to memoryChild
    // before reading any.
    std::array<char*, 2> argv = {self.data(), nullptr};

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    // In the child, stdout becomes the pipe's write end, so memoryChild's printf reaches the
    // parent; exit status 127 means execve failed.
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent closed its copy of the write end above, so read reports end of file once the
    // child exits.
    std::string output;
    char buffer[256];
    // Reads to end of file and retries interrupted reads; any other error stops reading, and the
    // parse below decides.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Resident r;
    // Failure unless the child exited normally with status 0 and printed all four numbers.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(output.c_str(), "%ld %ld %ld %lf", &r.rssBeforeKb, &r.peakAfterKb, &r.rssAfterKb,
                    &r.seconds) != 4)
        return std::nullopt;
    return r;
}

// Runs once, and each measurement is a separate process: the store load first, then the bare read
// and decode. Counters are growth per kB of file. For example, a peak growth of 120,000 kB on a
// 40,000 kB file gives a memory_per_file_byte of 3.
void BM_LoadMemory(benchmark::State& state)
{
    const std::string path = files().database.string();
    std::optional<Resident> load;
    std::optional<Resident> baseline;
    for (auto _ : state) {
        load = measureInChild("load:" + path);
        baseline = measureInChild("baseline:" + path);
    }
    if (!load || !baseline) {
        state.SkipWithError("the measuring child failed");
        return;
    }
    const double fileKb = static_cast<double>(files().databaseBytes) / 1024.0;
    state.counters["memory_per_file_byte"] =
        static_cast<double>(load->peakAfterKb - load->rssBeforeKb) / fileKb;
    state.counters["resident_after_load_per_file_byte"] =
        static_cast<double>(load->rssAfterKb - load->rssBeforeKb) / fileKb;
    state.counters["baseline_memory_per_file_byte"] =
        static_cast<double>(baseline->peakAfterKb - baseline->rssBeforeKb) / fileKb;
    state.counters["peak_growth_MB"] = static_cast<double>(load->peakAfterKb - load->rssBeforeKb) / 1024.0;
    state.counters["file_MB"] = fileKb / 1024.0;
    // The first load in a fresh process, page faults of fresh memory included.
    state.counters["cold_load_ms"] = load->seconds * 1e3;
    state.counters["cold_baseline_ms"] = baseline->seconds * 1e3;
    state.counters["cold_load_vs_baseline"] = load->seconds / baseline->seconds;
}
BENCHMARK(BM_LoadMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Checked first, so the child neither changes the allocator settings nor starts the benchmark
    // library.
    if (const char* child = std::getenv(kMemoryChildVariable))
        return memoryChild(child);
    // Memory freed between iterations stays with the process, so every
    // iteration after the first works on memory that is already mapped: the
    // timings are the work itself, not the page faults of fresh memory, which
    // cost up to 10 us each on a virtual machine and would otherwise come and
    // go with glibc's choice of returning a freed block or keeping it. The
    // first load in a fresh process, faults and all, is timed apart by the
    // memory benchmark, whose child runs with the allocator's defaults.
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    // Read before Initialize, which removes the flags it recognises from argv.
    const std::string_view format = bench_lauf::anzeigeFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument left unrecognised ends the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        // Files are generated before any benchmark runs; on failure, whatever was created is
        // removed.
        prepareFiles();
    } catch (const std::exception& e) {
        std::cerr << "cannot generate the data files: " << e.what() << '\n';
        removeFiles();
        return 1;
    }
    // Exit status 0 only when the shared runner reports success. The files are removed after the
    // library shuts down.
    const bool gemessen = bench_lauf::laufeUndPruefe(format);
    benchmark::Shutdown();
    removeFiles();
    return gemessen ? 0 : 1;
}
