// SPDX-License-Identifier: GPL-3.0-or-later
// Projects with a solar plant, a PV plant and an earth-air exchanger, computed
// through the project document with the calculation plug-ins that the build
// put into the program folder, bound by the host as the program binds them.
#include "document/OrbentaDoc.h"
#include "document/testing/auswert_dokument_testing.h"
#include "document/testing/dokument_testing.h"
#include "engine/testing/AuswertDaten.h"
#include "model/ModellHooks.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "pluginhost/DokumentPlugins.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"
#include "pluginhost/PluginDienste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace auswert_testing;
using testing_support::messages;

// The document's surroundings with the plug-in calls going to the host.
class HostUmgebung : public dokument_testing::FakeUmgebung
{
public:
    void InitSolarAnlage(const CKVXString& anlage) override { m_plugins.InitSolarAnlage(anlage); }
    void InitPvAnlage(const CKVXString& anlage) override { m_plugins.InitPvAnlage(anlage); }
    bool PvVerfuegbar() const override { return m_plugins.PvVerfuegbar(); }
    CKVXVariant GetPvWert(const CKVXString& anlage, unsigned int id) override
    {
        return m_plugins.GetPvWert(anlage, id);
    }
    void SetPvWert(const CKVXString& anlage, unsigned int id, const CKVXVariant& wert) override
    {
        m_plugins.SetPvWert(anlage, id, wert);
    }
    void GetPvGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) override
    {
        m_plugins.GetPvGewinne(anlage, art, gewinne);
    }
    void SetPvGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override
    {
        m_plugins.SetPvGewinne(anlage, art, gewinne);
    }
    float GetPvKorrFaktorNA(const CKVXString& modul, float neigung, int ausrichtung) override
    {
        return m_plugins.GetPvKorrFaktorNA(modul, neigung, ausrichtung);
    }
    void SavePvDaten(const CKVXString& anlage) override { m_plugins.SavePvDaten(anlage); }

private:
    CDokumentPlugins m_plugins;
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

std::u16string solarProjekt()
{
    std::u16string s = solarHaus() + kSolarAnlage + kombi(u"Wasser A", false) +
                       quelle(u"Wasser A_(1)", 3, 1, u"WasserTemp=8\n") +
                       projekt(u"Solar W", u"Haus Solar", u"Wasser A", u"WP Wasser", u"Tarif Frei");
    s += u"Solar=Anlage A\n";
    return s;
}

class PluginProjekt : public dokument_testing::AuswertDokumentTest
{
protected:
    PluginProjekt() : AuswertDokumentTest({u"WP Wasser"}, true) {}

    void bindePlugins() { m_gebunden.emplace(); }
    void TearDown() override
    {
        m_gebunden.reset();
        AuswertDokumentTest::TearDown();
    }

    std::unique_ptr<COrbentaDoc> oeffneMitPlugins(const char16_t* name)
    {
        auto doc = std::make_unique<COrbentaDoc>(m_fenster, m_hostUmgebung);
        EXPECT_TRUE(doc->OnOpenDocument(name));
        messages().reset();
        return doc;
    }

    HostUmgebung m_hostUmgebung;
    std::optional<PluginsGebunden> m_gebunden;
};

} // namespace

TEST_F(PluginProjekt, TheHostBindsTheThreePluginsOfTheProgramFolder)
{
    oeffneMit(solarProjekt());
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
    oeffneMit(solarProjekt());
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
