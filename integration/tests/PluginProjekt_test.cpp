// SPDX-License-Identifier: GPL-3.0-or-later
// Projects with a solar plant, a PV plant and an earth-air exchanger, computed
// through the project document with the calculation plug-ins that the build
// put into the program folder, bound by the host as the program binds them.
#include "document/DokumentPv.h"
#include "document/DokumentSolar.h"
#include "document/OrbentaDoc.h"
#include "document/SolarEinspeisung.h"
#include "document/testing/auswert_dokument_testing.h"
#include "document/testing/dokument_testing.h"
#include "engine/testing/AuswertDaten.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "pluginhost/DokumentPlugins.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"
#include "pluginhost/PluginDienste.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/SchreibFehler.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace PluginProjekt_test {
namespace {

namespace {

using namespace auswert_testing;
using testing_support::messages;

// The document's surroundings with the plug-in calls going to the host.
class HostUmgebung : public dokument_testing::FakeUmgebung
{
public:
    IDokumentPlugins& Plugins() override { return m_plugins; }

private:
    // The host's plug-in calls; a test can make the store refuse the gains
    // of a kind (the fake's solarGewinneFehler).
    class HostPlugins : public CDokumentPlugins
    {
    public:
        explicit HostPlugins(HostUmgebung& umgebung) : m_umgebung(umgebung) {}
        void SetSolareGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override
        {
            if (m_umgebung.solarGewinneFehler)
                m_umgebung.solarGewinneFehler(art);
            CDokumentPlugins::SetSolareGewinne(anlage, art, gewinne);
        }

    private:
        HostUmgebung& m_umgebung;
    };
    HostPlugins m_plugins{*this};
};

// Binds the three plug-ins from the program folder for one test; afterwards
// the wrappers are unbound again (bound from a folder without plug-ins).
class PluginsGebunden
{
public:
    PluginsGebunden()
    {
        const std::filesystem::path ordner = platform::programFolder();
        IErdluft::Init(ordner);
        ISolar::Init(ordner);
        IPv::Init(ordner);
        m_dienste.emplace(&m_plugins);
    }
    ~PluginsGebunden()
    {
        m_dienste.reset();
        const std::filesystem::path leer = platform::programFolder() / "keine-plugins";
        IErdluft::Init(leer);
        ISolar::Init(leer);
        IPv::Init(leer);
    }
    PluginsGebunden(const PluginsGebunden&) = delete;
    PluginsGebunden& operator=(const PluginsGebunden&) = delete;

private:
    CPluginDienste m_plugins;
    std::optional<CSetzePluginDienste> m_dienste;
};

// A house of 10 kW whose solar plant serves hot water in July and August and
// heating in January (first level; nothing on the others).
std::u16string solarHaus()
{
    std::u16string s = haus(u"Haus Solar", u"Testort (PL)", u"1");
    s += u"ProjMitSolar=1\n"
         u"SolarWohin1=2#0#0#0#0#0#1#1#0#0#0#0#\n"
         u"SolarWohin2=0#0#0#0#0#0#0#0#0#0#0#0#\n"
         u"SolarWohin3=0#0#0#0#0#0#0#0#0#0#0#0#\n";
    return s;
}

// Plant "Anlage A": 10 m² of "Kollektor A" without exchanger losses; gains per
// m² (temperature °C # gain kWh/m² #): hot water 10 in July and 50 in August,
// heating 20 in January.
const std::u16string kSolarAnlage = u"[SolarAnlagen]\n"
                                    u"Solar1=Anlage A\n"
                                    u"[Anlage A]\n"
                                    u"KFlaeche=10\n"
                                    u"SolKollBez=Kollektor A\n"
                                    u"TauschVerlust=0\n"
                                    u"TauschVerlustH=0\n"
                                    u"TauschVerlustE=0\n"
                                    u"SolarGewinnW6=45.00#10.00#\n"
                                    u"SolarGewinnW7=45.00#50.00#\n"
                                    u"SolarGewinnH0=30.00#20.00#\n"
                                    u"[Kollektor A]\n"
                                    u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
                                    u"KollErtrag1=40#60#60#60#60#60#60#60#60#60#60#60#60#\n"
                                    u"KollErtrag2=60#30#30#30#30#30#30#30#30#30#30#30#30#\n";

// Two PV plants of 20 kWp of "Modul X" (1000 kWh per kWp), a household of
// 1000 kWh a year of which at most 25 % may be covered by own consumption:
// "Dach Süd" tilted 30° to the south, "Dach Ost" 35° to the east.
const std::u16string kPvAnlagen = u"[PvAnlagen]\n"
                                  u"Pv1=Dach Süd\n"
                                  u"Pv2=Dach Ost\n"
                                  u"[Dach Süd]\n"
                                  u"PVLeistung=20\n"
                                  u"PVNeigung=30\n"
                                  u"PVAusrichtung=0\n"
                                  u"SVHaushalt=1000\n"
                                  u"DAE2=25\n"
                                  u"[Dach Ost]\n"
                                  u"PVLeistung=20\n"
                                  u"PVNeigung=35\n"
                                  u"PVAusrichtung=-90\n"
                                  u"SVHaushalt=1000\n"
                                  u"DAE2=25\n"
                                  u"[Modul X]\n"
                                  u"datenpv=1000#\n";

// "Solar W" heats the house from ground water with the solar plant and the
// south roof; "Solar O" is the same project with the east roof.
std::u16string solarProjekt()
{
    std::u16string s = solarHaus() + kSolarAnlage + kPvAnlagen + kombi(u"Wasser A", false) +
                       quelle(u"Wasser A_(1)", 3, 1, u"WasserTemp=8\n");
    for (const auto& [name, dach] :
         {std::pair{u"Solar W", u"Dach Süd"}, std::pair{u"Solar O", u"Dach Ost"}}) {
        s += projekt(name, u"Haus Solar", u"Wasser A", u"WP Wasser", u"Tarif Frei");
        s += u"Solar=Anlage A\nPVBez=Modul X\nPhoto=";
        s += dach;
        s += u"\n";
    }
    return s;
}

// The air project of the engine's data files with the outdoor air preheated
// in the ground: its source takes the given monthly temperatures.
std::u16string luftProjekt(std::u16string_view quellTemps)
{
    std::u16string extra = u"UserQuellTemp=1\nQuellenTemps=";
    extra += quellTemps;
    extra += u"\n";
    return haus(u"Haus ohne WW", u"Testort (PL)", u"0") + kombi(u"Luft A", false) +
           quelle(u"Luft A_(1)", 2, 0, extra) +
           projekt(u"Luft P", u"Haus ohne WW", u"Luft A", u"WP Luft", u"Tarif Frei");
}

// The library with the solar plug-in's test collector, which stands in for a
// plant without a collector of its own (every project gets a plant of its
// own while the plug-in is loaded).
const std::u16string kBibliothekMitTestkollektor =
    kBibliothek + u"[Kolektor testowy_(bib)]\n"
                  u"KollErtrag0=20#50#60#90#110#130#140#150#140#110#80#50#40#\n"
                  u"KollErtrag1=40#30#40#70#90#110#120#130#120#90#60#30#20#\n"
                  u"KollErtrag2=60#10#20#50#70#90#100#110#100#70#40#10#5#\n";

class PluginProjekt : public dokument_testing::AuswertDokumentTest
{
protected:
    PluginProjekt() : AuswertDokumentTest({u"WP Wasser", u"WP Luft"}, true) {}

    void bindePlugins() { m_gebunden.emplace(); }
    void oeffneDaten(const std::u16string& eigene) { oeffneMit(eigene, kBibliothekMitTestkollektor); }
    void TearDown() override
    {
        m_gebunden.reset();
        AuswertDokumentTest::TearDown();
    }

    std::unique_ptr<COrbentaDoc> oeffneMitPlugins(const char16_t* name)
    {
        auto doc = std::make_unique<COrbentaDoc>(m_fenster, m_hostUmgebung);
        // A project without a plant of a loaded plug-in is asked whether it
        // gets one (text 7610): the user agrees.
        messages().answerAllWithDefault();
        EXPECT_TRUE(doc->OnOpenDocument(name));
        for (const auto& meldung : messages().records())
            EXPECT_EQ(meldung.textId, 7610u) << platform::toUtf8(meldung.text);
        messages().reset();
        return doc;
    }

    HostUmgebung m_hostUmgebung;
    std::optional<PluginsGebunden> m_gebunden;
};

} // namespace

TEST_F(PluginProjekt, TheHostBindsTheThreePluginsOfTheProgramFolder)
{
    oeffneDaten(solarProjekt());
    bindePlugins();
    EXPECT_TRUE(ISolar::IstVerfuegbar());
    EXPECT_TRUE(IPv::IstVerfuegbar());
    EXPECT_TRUE(IErdluft::IstGeladen());
    EXPECT_EQ(ISolar::GetVersion().m_str, u"3.0.0.0");
    EXPECT_EQ(IPv::GetVersion().m_str, u"3.0.0.0");
    EXPECT_EQ(IErdluft::GetVersion().m_str, u"3.0.0.0");
    EXPECT_TRUE(messages().records().empty());
}

// The document's year takes the solar plant's gains from the plug-in: July's
// 10 kWh/m² on 10 m² are 100 kWh for hot water, all of it used (less than the
// month's hot water); January's 20 kWh/m² are 200 kWh of heating.
TEST_F(PluginProjekt, TheYearUsesTheSolarPluginsGainsOfTwoDestinations)
{
    oeffneDaten(solarProjekt());
    bindePlugins();
    auto doc = oeffneMitPlugins(u"Solar W");
    int quelleOK = -1;
    ASSERT_TRUE(doc->CheckProjektDaten(quelleOK, true, false));

    COrbentaErgebnisse e;
    CAuswertDaten d;
    float strom[12] = {};
    doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
    EXPECT_TRUE(messages().records().empty());
    using E = COrbentaErgebnisse;
    // Single-precision sums: 1e-3 kWh.
    EXPECT_NEAR(e.Wert(E::SolarWWGenutzt, 6), 100.0f, 1e-3);
    EXPECT_NEAR(e.Wert(E::SolarHeizGenutzt, 0), 200.0f, 1e-3);
    EXPECT_LT(e.Wert(E::SolarWWGenutzt, 7), 500.0f + 1e-3f) << "August: at most what the plant gives";
    EXPECT_GT(e.Wert(E::SolarWWGenutzt, 7), 100.0f);
    for (int m : {1, 2, 3, 4, 5, 8, 9, 10, 11}) {
        EXPECT_EQ(e.Wert(E::SolarWWGenutzt, m), 0.0f) << "month " << m;
        EXPECT_EQ(e.Wert(E::SolarHeizGenutzt, m), 0.0f) << "month " << m;
    }
}

// The PV plug-in's orientation factor for the two roofs (its table: 30° south
// 1.000, 35° east 0.857), and the yield and own consumption that the
// document computes with it and stores through the plug-in: 20 kWp x 1000
// kWh/kWp x factor; the household's own consumption is 4 % of the yield, at
// most 60 % of its 1000 kWh.
TEST_F(PluginProjekt, APvPlantsYieldAndOwnConsumptionForASouthAndAnEastRoof)
{
    struct Dach
    {
        const char* name;
        const char16_t* projekt;
        const char16_t* anlage;
        float faktor;
    };
    const Dach daecher[] = {
        {"south, 30 degrees", u"Solar W", u"Dach Süd", 1.000f},
        {"east, 35 degrees", u"Solar O", u"Dach Ost", 0.857f},
    };
    oeffneDaten(solarProjekt());
    bindePlugins();
    for (const Dach& dach : daecher) {
        SCOPED_TRACE(dach.name);
        const CKVXString anlage(dach.anlage);
        // Opening the project initialises its plant in the plug-in.
        auto doc = oeffneMitPlugins(dach.projekt);
        EXPECT_FLOAT_EQ(m_hostUmgebung.Plugins().GetPvKorrFaktorNA(
                            CKVXString(u"Modul X"), FloatWert(IPv::get(anlage, idPVNeigung, 0)),
                            IntWert(IPv::get(anlage, idPVAusrichtung, 0))),
                        dach.faktor);

        ASSERT_TRUE(CDokumentPv(*doc).BerechnePvDaten(true, true, CKVXString(), false));
        EXPECT_TRUE(messages().records().empty());
        // The yield is stored as a whole number of kWh: 1 kWh.
        const float jahresErtrag = 20.0f * 1000.0f * dach.faktor;
        EXPECT_NEAR(static_cast<float>(IPv::get(anlage, idPJG, 0).GetUIntVal()), jahresErtrag, 1.0f);
        EXPECT_EQ(IPv::get(anlage, idEVHH, 0).GetUIntVal(), 600u);
        const unsigned int evwp = IPv::get(anlage, idEVWP, 0).GetUIntVal();
        EXPECT_GT(evwp, 0u) << "the heat pump uses part of the yield";

        // The months that the plug-in keeps add up to the yearly figures.
        CSolareGewinne haushalt(0);
        CSolareGewinne waermepumpe(0);
        IPv::GetPvGewinne(anlage, 9, haushalt);
        IPv::GetPvGewinne(anlage, 10, waermepumpe);
        float summeHaushalt = 0.0f;
        float summeWP = 0.0f;
        for (std::uint16_t m = 0; m < 12; ++m) {
            summeHaushalt += haushalt.GetGewinnWert(m);
            summeWP += waermepumpe.GetGewinnWert(m);
        }
        // The months travel with two decimals: 0.01 kWh each.
        EXPECT_NEAR(summeHaushalt, 600.0f, 0.12f);
        EXPECT_NEAR(summeWP, static_cast<float>(evwp), 1.12f);
    }
}

// The earth-air plug-in: the absorber length for the year of a project (the
// next multiple of 5 m above 3 m per 200 kWh of the heat pump's heat), and the
// outdoor air preheated in the ground, which the first heat-source page keeps
// as the source's own monthly temperatures and the evaluation then takes.
TEST_F(PluginProjekt, TheEarthAirLengthAndTheCorrectedSourceTemperatures)
{
    oeffneDaten(solarProjekt());
    bindePlugins();
    {
        auto doc = oeffneMitPlugins(u"Solar W");
        COrbentaErgebnisse e;
        CAuswertDaten d;
        float strom[12] = {};
        doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
        const double waerme = std::round(static_cast<double>(d.Wert(7)) + static_cast<double>(d.Wert(8)));
        const auto q = static_cast<unsigned int>(waerme / 200.0 * 3.0);
        EXPECT_EQ(IErdluft::GetAbsorberLaenge(d), static_cast<int>(q / 5 * 5 + 5)) << "heat " << waerme;
    }
    // The heat pump's heat for heating and hot water (positions 7 and 8 of
    // the record) sets the length; the second generator's (9) does not:
    // 20,000 kWh are 300 m, so 305 m; 10,150 kWh are 152.25 m, so 155 m.
    const struct
    {
        const char* name;
        float heizungKWh;
        float warmwasserKWh;
        int laengeM;
    } absorber[] = {
        {"20,000 kWh", 17000.0f, 3000.0f, 305},
        {"10,150 kWh", 8650.0f, 1500.0f, 155},
    };
    for (const auto& a : absorber) {
        SCOPED_TRACE(a.name);
        CAuswertDaten d;
        d.SetWert(7, a.heizungKWh);
        d.SetWert(8, a.warmwasserKWh);
        d.SetWert(9, 4000.0f);
        EXPECT_EQ(IErdluft::GetAbsorberLaenge(d), a.laengeM);
    }

    // Ground and air of "Testort (PL)". Below the limit of -16 °C no month
    // stays more than 3 K below the ground; from -16 °C on the air is raised
    // to the monthly minimums 3, 3, 3, 5, 8, -, -, -, -, -, 7, 3 °C.
    const float grund[12] = {2, 3, 4, 6, 9, 12, 14, 15, 13, 10, 6, 3};
    const float luft[12] = {-2, 0, 4, 8, 15, 17, 19, 18, 16, 10, 4, 0};
    const float grundRegel[12] = {-1, 0, 4, 8, 15, 17, 19, 18, 16, 10, 4, 0};
    const float minimumRegel[12] = {3, 3, 4, 8, 15, 17, 19, 18, 16, 10, 7, 3};
    float korrigiert[12] = {};
    IErdluft::KorrigiereMonatsTemps(-20.0f, grund, luft, korrigiert);
    for (int m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(korrigiert[m], grundRegel[m]) << "ground rule, month " << m;
    // The page passes the house's norm outdoor temperature, -16 °C here.
    IErdluft::KorrigiereMonatsTemps(-16.0f, grund, luft, korrigiert);
    std::u16string text;
    for (int m = 0; m < 12; ++m) {
        EXPECT_FLOAT_EQ(korrigiert[m], minimumRegel[m]) << "minimum rule, month " << m;
        CKVXString feld;
        feld.Format(u"%.1f#", static_cast<double>(korrigiert[m]));
        text += feld.m_str;
    }

    oeffneDaten(luftProjekt(text));
    auto doc = oeffneMitPlugins(u"Luft P");
    COrbentaErgebnisse e;
    CAuswertDaten d;
    float strom[12] = {};
    doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
    for (int m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(e.Wert(COrbentaErgebnisse::QuellTempU1, m), minimumRegel[m]) << "month " << m;
}

namespace {

// Month records with gaps: the months given, each "temperature#gain#".
void fuelle(CSolareGewinne& gewinne,
            std::initializer_list<std::pair<std::uint16_t, std::pair<float, float>>> monate)
{
    for (const auto& [monat, wert] : monate)
        gewinne.SetGewinn(monat, wert.first, wert.second, 1);
}

// The twelve month texts of a record, one line.
std::u16string zeile(const CSolareGewinne& gewinne)
{
    std::u16string text;
    for (std::uint16_t m = 0; m < 12; ++m) {
        CKVXString monat;
        gewinne.GetDatenString(m, monat);
        text += monat.m_str + u"|";
    }
    return text;
}

constexpr const char* kRundreiseDaten = "MULDREX_RUNDREISE_DATEN";
constexpr const char* kRundreiseBibliothek = "MULDREX_RUNDREISE_BIBLIOTHEK";
constexpr const char* kRundreiseAusgabe = "MULDREX_RUNDREISE_AUSGABE";

// What a new start of the program reads through the plug-ins: the hot-water
// and ground gains of "Anlage A" and the household and heat-pump months of
// "Dach Süd", one line each.
std::u16string liesGewinne()
{
    std::u16string text;
    ISolar::InitSolarAnlage(CKVXString(u"Anlage A"));
    IPv::InitPvAnlage(CKVXString(u"Dach Süd"));
    for (std::uint16_t art : {1, 3}) {
        CSolareGewinne g(1);
        ISolar::GetSolareGewinne(CKVXString(u"Anlage A"), art, g);
        text += zeile(g) + u"\n";
    }
    for (std::uint16_t art : {9, 10}) {
        CSolareGewinne g(0);
        IPv::GetPvGewinne(CKVXString(u"Dach Süd"), art, g);
        text += zeile(g) + u"\n";
    }
    return text;
}

// Runs this test program again, as a new process, with only the child's test.
int starteKind(const std::filesystem::path& daten, const std::filesystem::path& bibliothek,
               const std::filesystem::path& ausgabe)
{
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e)
        umgebung.emplace_back(*e);
    umgebung.push_back(std::string(kRundreiseDaten) + "=" + daten.string());
    umgebung.push_back(std::string(kRundreiseBibliothek) + "=" + bibliothek.string());
    umgebung.push_back(std::string(kRundreiseAusgabe) + "=" + ausgabe.string());
    std::vector<char*> envp;
    for (std::string& e : umgebung)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=PluginRundreiseKind.*";
    std::string name = programm.string();
    char* argv[] = {name.data(), filter.data(), nullptr};
    pid_t kind = 0;
    if (::posix_spawn(&kind, name.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Solar gains and PV months stored through the plug-ins, with months left
// empty between others, come back equal in a new process: every month as it
// was written, the gaps too.
TEST_F(PluginProjekt, SolarAndPvDataReadBackEqualInANewProcess)
{
    oeffneDaten(solarProjekt());
    bindePlugins();
    auto doc = oeffneMitPlugins(u"Solar W");

    CSolareGewinne warmwasser(1);
    fuelle(warmwasser,
           {{0, {40.0f, 12.34f}}, {1, {41.0f, 20.5f}}, {5, {45.0f, 60.25f}}, {11, {39.0f, 8.0f}}});
    CSolareGewinne erdreich(1);
    fuelle(erdreich, {{2, {18.0f, 3.5f}}, {9, {16.5f, 2.25f}}});
    ISolar::SetSolareGewinne(CKVXString(u"Anlage A"), 1, warmwasser);
    ISolar::SetSolareGewinne(CKVXString(u"Anlage A"), 3, erdreich);
    CSolareGewinne haushalt(0);
    fuelle(haushalt, {{0, {0.0f, 31.5f}}, {3, {0.0f, 48.0f}}, {4, {0.0f, 52.75f}}});
    CSolareGewinne waermepumpe(0);
    fuelle(waermepumpe, {{6, {0.0f, 120.0f}}});
    IPv::SetPvGewinne(CKVXString(u"Dach Süd"), 9, haushalt);
    IPv::SetPvGewinne(CKVXString(u"Dach Süd"), 10, waermepumpe);
    EXPECT_TRUE(messages().records().empty());

    const std::u16string erwartet = zeile(warmwasser) + u"\n" + zeile(erdreich) + u"\n" + zeile(haushalt) +
                                    u"\n" + zeile(waermepumpe) + u"\n";
    ASSERT_EQ(liesGewinne(), erwartet) << "read back in this process";

    const CKVXString kopie = testing_support::copyForNewProcess(dateien().userDatabasePath());
    const std::filesystem::path ausgabe = std::filesystem::path(kopie.m_str).parent_path() / "rundreise.txt";
    ASSERT_EQ(starteKind(std::filesystem::path(kopie.m_str),
                         std::filesystem::path(dateien().libraryPath().m_str), ausgabe),
              0);
    EXPECT_EQ(testing_support::textOnDisk(ausgabe), erwartet);
}

// The other half of the test above, run only in the process that it starts.
TEST(PluginRundreiseKind, ReadsTheGainsAsANewStartOfTheProgram)
{
    const char* daten = std::getenv(kRundreiseDaten);
    const char* bibliothek = std::getenv(kRundreiseBibliothek);
    const char* ausgabe = std::getenv(kRundreiseAusgabe);
    if (!daten || !bibliothek || !ausgabe)
        GTEST_SKIP() << "runs as the new process of SolarAndPvDataReadBackEqualInANewProcess";
    testing_support::SharedLibrary bibliothekGestartet;
    IGlobal::SetDatenDatei(CKVXString(std::u16string_view(std::filesystem::path(daten).u16string())));
    IGlobal::SetBiboDatei(CKVXString(std::u16string_view(std::filesystem::path(bibliothek).u16string())), 0);
    std::u16string gelesen;
    {
        PluginsGebunden gebunden;
        gelesen = liesGewinne();
    }
    CKVXdatenProvider::remove();
    std::ofstream datei(ausgabe, std::ios::binary);
    datei << platform::toUtf16le(gelesen, true);
    ASSERT_TRUE(datei.good());
}

namespace {

std::string Bytes(const CKVXString& datei)
{
    std::ifstream in(std::filesystem::path(datei.m_str), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The gains of a kind as the plug-in holds them, month by month in the text
// form of the data file.
std::vector<std::u16string> GewinnTexte(const CKVXString& anlage, std::uint16_t art)
{
    CSolareGewinne gewinne(1);
    ISolar::GetSolareGewinne(anlage, art, gewinne);
    std::vector<std::u16string> texte;
    for (std::uint16_t m = 0; m < 12; ++m) {
        CKVXString text;
        gewinne.GetDatenString(m, text);
        texte.push_back(text.m_str);
    }
    return texte;
}

} // namespace

// The optimisation with the solar plug-in of the program folder: its four
// runs compute on a copy, so the data file does not change while they run;
// the kept levels and gains, written in one step, are what the file then
// holds, and each month keeps the order whose total is smallest.
TEST_F(PluginProjekt, TheSolarOptimisationStoresOnlyTheKeptLevelsAndGains)
{
    oeffneDaten(solarProjekt());
    bindePlugins();
    auto doc = oeffneMitPlugins(u"Solar W");
    messages().answerAllWithDefault();
    const CKVXString anlage(u"Anlage A");
    const CKVXString datei = dateien().userDatabasePath();
    const std::string vorher = Bytes(datei);

    TSolarStufen stufen;
    CSolareGewinne heizung(1);
    CSolareGewinne warmwasser(1);
    CSolareGewinne erdreich(1);
    {
        CSolarOptimierung optimierung(*doc, anlage);
        for (int r = 0; r < CSolarOptimierung::kReihenfolgen; ++r) {
            optimierung.Schritt(r);
            EXPECT_EQ(Bytes(datei), vorher) << "run " << r << " reached the data file";
        }
        optimierung.Waehle();
        EXPECT_GE(optimierung.Auswertungen(), 4);
        EXPECT_LE(optimierung.Auswertungen(), 8);
        stufen = optimierung.GetStufen();
        for (int m = 0; m < 12; ++m) {
            const auto codes = WaehleSolarReihenfolge(optimierung.Summe(0, m), optimierung.Summe(1, m),
                                                      optimierung.Summe(2, m), optimierung.Summe(3, m),
                                                      optimierung.GetW(), optimierung.GetG());
            for (std::size_t s = 0; s < 3; ++s)
                EXPECT_EQ(stufen[s][static_cast<std::size_t>(m)], codes[s]) << "month " << m;
        }
        KopiereSolareGewinne(optimierung.GetHeizung(), heizung);
        KopiereSolareGewinne(optimierung.GetWarmwasser(), warmwasser);
        KopiereSolareGewinne(optimierung.GetErdreich(), erdreich);
    }
    EXPECT_EQ(Bytes(datei), vorher);
    EXPECT_EQ(dateien().readFromDisk(u"Haus Solar", u"SolarWohin1"), u"2#0#0#0#0#0#1#1#0#0#0#0#");

    CDokumentSolar(*doc).SpeichereSolarEinspeisung(anlage, stufen, heizung, warmwasser, erdreich);
    const char16_t* schluessel[3] = {u"SolarWohin1", u"SolarWohin2", u"SolarWohin3"};
    for (std::size_t s = 0; s < 3; ++s) {
        std::u16string text;
        for (const unsigned int code : stufen[s])
            text += std::u16string(1, static_cast<char16_t>(u'0' + code)) + u"#";
        EXPECT_EQ(dateien().readFromDisk(u"Haus Solar", schluessel[s]), text);
        EXPECT_EQ(doc->GetHaus().GetSolarWohin(static_cast<int>(s) + 1), stufen[s]);
    }
    const std::pair<const char16_t*, const CSolareGewinne*> arten[] = {
        {u"SolarGewinnW", &warmwasser}, {u"SolarGewinnH", &heizung}, {u"SolarGewinnE", &erdreich}};
    for (const auto& [prefix, gewinne] : arten) {
        for (std::uint16_t m = 0; m < 12; ++m) {
            CKVXString erwartet;
            gewinne->GetDatenString(m, erwartet);
            CKVXString key;
            key.Format(u"%s%i", CKVXString(prefix), static_cast<int>(m));
            EXPECT_EQ(dateien().readFromDisk(u"Anlage A", key.m_str), erwartet.m_str)
                << platform::toUtf8(key.m_str);
        }
    }
}

// A failure in the middle of the runs, a store that refuses a kind of the
// kept gains, or a full disk: the data file is not written at all (the levels
// and the three kinds of gains are one write, so nothing is written back),
// one message tells a failed write, and the house and the plug-in hold the
// levels and gains they held before.
TEST_F(PluginProjekt, AFailedSolarOptimisationLeavesTheDataFileByteIdentical)
{
    struct Fall
    {
        const char* name;
        int abbruchNachLauf;
        int fehlerBeiArt;
        bool vollerDatentraeger = false;
    };
    const Fall faelle[] = {
        {"failure after the second run", 2, -1},
        {"the store refuses the hot-water gains", -1, 1},
        {"the store refuses the ground gains", -1, 3},
        {"the disk is full", -1, -1, true},
        {"the disk is full and the store refuses the hot-water gains", -1, 1, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneDaten(solarProjekt());
        bindePlugins();
        auto doc = oeffneMitPlugins(u"Solar W");
        messages().answerAllWithDefault();
        const CKVXString anlage(u"Anlage A");
        const CKVXString datei = dateien().userDatabasePath();
        // The file as the program writes it (a user's file always is).
        CKVXdatenProvider::get().persist();
        const std::string vorher = Bytes(datei);
        TSolarStufen stufenVorher;
        for (int s = 1; s <= 3; ++s)
            stufenVorher[static_cast<std::size_t>(s - 1)] = doc->GetHaus().GetSolarWohin(s);
        const auto warmwasserVorher = GewinnTexte(anlage, 1);
        const auto heizungVorher = GewinnTexte(anlage, 2);
        const auto erdreichVorher = GewinnTexte(anlage, 3);
        const platform::FileIdentity identitaet = platform::fileIdentity(std::filesystem::path(datei.m_str));
        messages().reset();
        messages().answerAllWithDefault();

        bool gespeichert = false;
        try {
            TSolarStufen stufen;
            CSolareGewinne heizung(1);
            CSolareGewinne warmwasser(1);
            CSolareGewinne erdreich(1);
            {
                CSolarOptimierung optimierung(*doc, anlage);
                for (int r = 0; r < CSolarOptimierung::kReihenfolgen; ++r) {
                    if (fall.abbruchNachLauf == r)
                        throw std::runtime_error("forced");
                    optimierung.Schritt(r);
                }
                optimierung.Waehle();
                stufen = optimierung.GetStufen();
                KopiereSolareGewinne(optimierung.GetHeizung(), heizung);
                KopiereSolareGewinne(optimierung.GetWarmwasser(), warmwasser);
                KopiereSolareGewinne(optimierung.GetErdreich(), erdreich);
            }
            const int fehlerBeiArt = fall.fehlerBeiArt;
            m_hostUmgebung.solarGewinneFehler = [fehlerBeiArt](int art) {
                if (art == fehlerBeiArt)
                    throw std::runtime_error("forced");
            };
            // Room for half the file: no write of it gets through.
            std::optional<testing_support::FileSizeLimit> voll;
            if (fall.vollerDatentraeger)
                voll.emplace(vorher.size() / 2);
            CDokumentSolar(*doc).SpeichereSolarEinspeisung(anlage, stufen, heizung, warmwasser, erdreich);
            gespeichert = true;
        } catch (const std::runtime_error&) {
            // The forced failure in the middle of the runs.
        } catch (const CSchreibFehler&) {
            // The full disk; its message is out.
        }
        m_hostUmgebung.solarGewinneFehler = nullptr;
        EXPECT_FALSE(gespeichert);
        EXPECT_EQ(Bytes(datei), vorher) << "the data file is byte-identical";
        EXPECT_TRUE(platform::fileIdentity(std::filesystem::path(datei.m_str)) == identitaet)
            << "the data file was written";
        // The runs' own notices aside, a failed write is told once, and only
        // where the disk was full.
        const auto& records = messages().records();
        const auto schreibFehler = std::count_if(records.begin(), records.end(), [](const auto& record) {
            return record.textId == 7002 || record.textId == 7011;
        });
        EXPECT_EQ(schreibFehler, fall.vollerDatentraeger && fall.fehlerBeiArt < 0 ? 1 : 0);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(doc->GetHaus().GetSolarWohin(s), stufenVorher[static_cast<std::size_t>(s - 1)]);
        EXPECT_EQ(GewinnTexte(anlage, 1), warmwasserVorher);
        EXPECT_EQ(GewinnTexte(anlage, 2), heizungVorher);
        EXPECT_EQ(GewinnTexte(anlage, 3), erdreichVorher);
        doc.reset();
        m_gebunden.reset();
    }
}

} // namespace
} // namespace PluginProjekt_test
