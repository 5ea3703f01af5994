// SPDX-License-Identifier: GPL-3.0-or-later
// The readable source tables of the shipped library and their checks.
//
// A table is a UTF-8 text file: lines beginning with "#" are comments, empty
// lines are skipped, the first other line names the columns, every further line
// is one record. Cells are separated by ";" and trimmed; numbers use "." as the
// decimal mark. A cell is UTF-8 without control characters. Every fault found
// names the file and the line.
#pragma once

#include "shared/values/KVXDatenIDs.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bibgen {

// A fault in a source table; what() reads "file:line: cause".
class QuellFehler : public std::runtime_error
{
public:
    QuellFehler(const std::filesystem::path& datei, int zeile, const std::string& ursache);
};

// One source table as read: its column names and its records with their line numbers.
class CQuellTabelle
{
public:
    // Reads the file and checks that the header names every column of
    // spalten and no other. A record with fewer cells than the header names is
    // refused.
    static CQuellTabelle lese(const std::filesystem::path& datei, const std::vector<std::string>& spalten);

    struct Satz
    {
        int zeile = 0;
        std::vector<std::string> zellen;
    };

    const std::filesystem::path& datei() const { return m_datei; }
    const std::vector<Satz>& saetze() const { return m_saetze; }
    const std::vector<std::string>& kopf() const { return m_kopf; }
    int kopfZeile() const { return m_kopfZeile; }

    // The cell of a required column; text() refuses an empty cell.
    std::string text(const Satz& satz, const std::string& spalte) const;
    std::string textOderLeer(const Satz& satz, const std::string& spalte) const;
    double zahl(const Satz& satz, const std::string& spalte) const;
    // A whole number (no fraction).
    int ganzzahl(const Satz& satz, const std::string& spalte) const;
    // The number of a column that lies in its plausible range (kWertebereiche,
    // the row of familie and spalte).
    double zahlImBereich(const Satz& satz, const std::string& familie, const std::string& spalte) const;

    // Refuses a key that an earlier record already used.
    void pruefeEindeutig(const Satz& satz, const std::string& schluessel,
                         std::map<std::string, int>& gesehen) const;

    [[noreturn]] void fehler(const Satz& satz, const std::string& ursache) const;

private:
    std::size_t index(const std::string& spalte) const;

    std::filesystem::path m_datei;
    std::vector<std::string> m_kopf;
    int m_kopfZeile = 0;
    std::vector<Satz> m_saetze;
};

// The fault of a text that is no clean UTF-8 text of a table ("holds the
// control character U+0009", "is not UTF-8 (byte 5)"); empty when it is clean.
// Control characters are C0, DEL and C1.
std::string ZeichenFehler(const std::string& text);

// The plausible range of a numeric value: generous, but a value outside it is
// no real product, place or plant and is taken for a typo (a wrong unit, a
// slipped decimal point).
struct Wertebereich
{
    // The table's file name without extension ("bibprojekt" for the project file).
    const char* familie;
    // The column or key; a trailing "*" stands for any ending ("Preis*"), and
    // "#1" and "#2" the first and second number of each pair of a list option.
    const char* spalte;
    double von;
    double bis;
    // Why these limits; the message gives it.
    const char* grund;
};

// The range of a column, or null when the table has none.
const Wertebereich* BereichVon(const std::string& familie, const std::string& spalte);
// "'<text>' lies outside <von> to <bis> (<grund>)" when wert lies outside, else empty.
std::string BereichsFehler(const Wertebereich& bereich, double wert, const std::string& text);

// The key under which the program stores a value: its column in a table of
// records given by name and values.
std::string Schluessel(TOrbentaDatenID id);

// A family of records given by name and values: the values the program reads
// from such a record, by their ids. The table's columns are "name" and the
// keys of these values, each of them; the program reads no other.
struct Wertefamilie
{
    // The table's file name without extension.
    const char* familie;
    std::vector<TOrbentaDatenID> werte;
};
// Read by CKVXdatenProvider2::GetBodenDaten (the soil layers of CWQuelle2).
inline const Wertefamilie kBodenarten{"bodenarten", {idWaermeleitzahl, idSpezWaerme, idDichte}};
// Read by CWQuelle2 when it takes the medium; the brine's properties come from
// CFSMdaten by the medium's name.
inline const Wertefamilie kFrostschutzmittel{"frostschutzmittel", {idFSMKonz}};
// Read by CWQuelle2 and CKombiWQuelle2 when they take the pipe material.
inline const Wertefamilie kRohrmaterialien{"rohrmaterialien", {idWaermeleitAbs}};

// ------------------------------------------------------------------ families

struct Land
{
    int id = 0;
    std::string name;
    std::string kuerzel;
};

// A climate place with its weather, ground and sunshine places, which carry
// the same base name (see the writer for the names).
struct Klimaort
{
    int zeile = 0;
    std::string stadt;
    // Postcode with "x" for the trailing digits it covers (00xxx); may be empty.
    std::string plz;
    std::string land;
    double normAussenTempC = 0.0;
    std::array<double, 12> monatsTempsC{};
    std::array<double, 12> sonnenStunden{};
};

// One performance row: outputs in kW at the source temperature and at the
// flow temperatures 35 °C and vorlauf2C.
struct Leistungszeile
{
    int zeile = 0;
    double stufe = 0.0;
    double quellTempC = 0.0;
    double vorlauf2C = 0.0;
    double maxVorlaufC = 0.0;
    double heiz35KW = 0.0;
    double el35KW = 0.0;
    double heiz2KW = 0.0;
    double el2KW = 0.0;
};

struct Waermepumpe
{
    std::string name;
    // 0 brine/water, 1 air/water, 2 water/water, 3 direct evaporation, 4 exhaust air.
    int medienTyp = 0;
    bool inverter = false;
    int maxVorlaufC = 55;
    int minLuftTempC = -16;
    // The maker's source-side volume flow (m³/h): brine, ground water, or the
    // air of an air or exhaust-air unit; 0 for direct evaporation.
    double volStromM3h = 0.0;
    // The power input of the source pump or the fan in W (LeistungSP); none:
    // the program's default holds.
    std::optional<int> quellPumpeW;
    std::vector<Leistungszeile> zeilen;
};

// A record given by its name and numeric values under the record's own keys
// (the column names): soil types, antifreeze media, pipe materials, tariffs.
struct Wertesatz
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> werte;
};

// A record of the library project file: its kind (the header's word before
// ":"), its base name and its values; "{bib}" in a value stands for the
// library marker.
struct Datensatz
{
    int zeile = 0;
    std::string art;
    std::string name;
    std::vector<std::pair<std::string, std::string>> werte;
};

// The kinds of records of the project file and their lists; a partial heat
// source ("Teilquelle 1", "Teilquelle 2") has no list of its own.
inline const std::vector<std::string> kDatensatzArten{"Projekt",      "Haus",         "Wärmequelle",
                                                      "Teilquelle 1", "Teilquelle 2", "PV-Anlage"};

// A solar collector: its kind (0 average, 1 very good, 2 poor flat-plate,
// 3 evacuated tube), the tilt and azimuth its yields hold for, and its
// efficiency curve.
struct Kollektor
{
    std::string name;
    int typ = 0;
    int neigungGrad = 45;
    int ausrichtungGrad = 0;
    double eta0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// A photovoltaic module: its rated power and the performance ratio of a
// plant of such modules at the given tilt.
struct PvModul
{
    std::string name;
    int leistungW = 0;
    double performanceRatio = 0.0;
    int neigungGrad = 35;
};

// The climate place whose sunshine and temperatures the collector and PV
// yields are computed for, with its latitude.
struct SolarBezug
{
    int zeile = 0;
    std::string stadt;
    std::string plz;
    std::string land;
    double breiteGrad = 0.0;
};

struct Bibliothek
{
    std::string version;
    std::vector<Land> laender;
    std::vector<Klimaort> klimaorte;
    std::vector<Waermepumpe> waermepumpen;
    std::vector<Wertesatz> bodenarten;
    std::vector<Wertesatz> frostschutzmittel;
    std::vector<Wertesatz> rohrmaterialien;
    std::vector<Wertesatz> tarife;
    // Entries of the library's section "Optionen": the second layer of the
    // program options' defaults (cost and CO2 defaults), in stored form.
    std::vector<std::pair<std::string, std::string>> optionen;
    std::filesystem::path projektDatei;
    std::vector<Datensatz> projektdaten;
    SolarBezug solarBezug;
    std::vector<Kollektor> kollektoren;
    std::vector<PvModul> pvModule;
};

// COP limits that a performance row must keep; outside them the row is a typo.
inline constexpr double kMinCOP = 1.5;
inline constexpr double kMaxCOP = 8.0;
// The stored rows of a heat pump: keys LeistDaten0 to LeistDaten11.
inline constexpr std::size_t kMaxLeistungszeilen = 12;

std::vector<Land> leseLaender(const std::filesystem::path& datei);
std::vector<Klimaort> leseKlimaorte(const std::filesystem::path& klimaDatei,
                                    const std::filesystem::path& sonnenDatei);
std::vector<Waermepumpe> leseWaermepumpen(const std::filesystem::path& pumpenDatei,
                                          const std::filesystem::path& leistungsDatei);
// Every column but "name" is a numeric value of the record, in its range; a
// whole number where the program keeps one.
std::vector<Wertesatz> leseWertesaetze(const std::filesystem::path& datei, const Wertefamilie& familie);
// Tariffs: the record's values under their keys; "Tarif1Monate" is twelve
// digits 0 or 1 (January first) and is given back in the stored form, each
// digit followed by "#". Hours, blocking times and prices are checked.
std::vector<Wertesatz> leseTarife(const std::filesystem::path& datei);
// The option defaults of the library: key and value; a list option's value is
// its numbers separated by blanks, given back in the stored form (each number
// followed by "#"). Only the options of kOptionsListen and kOptionsZahlen.
std::vector<std::pair<std::string, std::string>> leseOptionen(const std::filesystem::path& datei);

std::vector<Kollektor> leseKollektoren(const std::filesystem::path& datei);
std::vector<PvModul> lesePvModule(const std::filesystem::path& datei);
SolarBezug leseSolarBezug(const std::filesystem::path& datei);

// The library project file: sections "[<kind>: <name>]" holding lines
// "key=value". A key is one of the program's record values; a number is in
// its range and whole where the program keeps a whole number.
std::vector<Datensatz> leseDatensaetze(const std::filesystem::path& datei);
std::string leseVersion(const std::filesystem::path& datei);

// All families from the source folder; nothing is written.
Bibliothek leseBibliothek(const std::filesystem::path& ordner);

} // namespace bibgen
