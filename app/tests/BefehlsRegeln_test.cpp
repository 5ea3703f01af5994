// SPDX-License-Identifier: GPL-3.0-or-later
// The enabled rules of the project's commands as the command table holds
// them (the windows' entries and the table's own): without a project, for a
// complete project of the library and for a new project that is not complete
// yet, each with the report plug-in loaded and without it.
#include "app/BefehlsTabelle.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/OrbentaDoc.h"
#include "pluginhost/IReport.h"

#include <array>
#include <string>

namespace BefehlsRegeln_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

// Whether a command is enabled without a project, for the complete project
// and for the incomplete one.
using Zustaende = std::array<bool, 3>;

struct Regel
{
    const char* name;
    EBefehl befehl;
    Zustaende mitReport;
    Zustaende ohneReport;
};

constexpr Zustaende kNie = {false, false, false};
constexpr Zustaende kMitProjekt = {false, true, true};
constexpr Zustaende kKomplett = {false, true, false};

// The library's project has the data pages of a house, its hot water, the
// project and a ground source's medium and absorber, no solar or PV plant;
// the new project of File-New has the same pages.
constexpr Regel kRegeln[] = {
    // The results and comparisons ask for a complete project.
    {"yearly results", EBefehl::JahresErgebnisse, kKomplett, kKomplett},
    {"house results", EBefehl::HausErgebnisse, kKomplett, kKomplett},
    {"heat-source results", EBefehl::QuellenErgebnisse, kKomplett, kKomplett},
    {"system expenditure factor", EBefehl::Aufwandszahl, kKomplett, kKomplett},
    {"energy coverage", EBefehl::Energiedeckung, kKomplett, kKomplett},
    {"CO2 comparison", EBefehl::Co2Vergleich, kKomplett, kKomplett},
    {"heating-cost comparison", EBefehl::HeizkostenVergleich, kKomplett, kKomplett},
    // VDI 4650: the heat pumps' own without a project, the project's while
    // it is complete.
    {"VDI 4650", EBefehl::JazVDI4650, {true, true, false}, {true, true, false}},
    // The report needs its plug-in as well as a complete project; a stored
    // report can be shown while the plug-in is there.
    {"report", EBefehl::ReportErstellen, kKomplett, kNie},
    {"stored report", EBefehl::ReportAnzeigen, {true, true, true}, kNie},
    // The dimensioning wizard is always offered with a project: the document
    // says why it cannot run.
    {"dimensioning wizard", EBefehl::Dimensionieren, kMitProjekt, kMitProjekt},
    {"project view", EBefehl::ProjektAnsicht, kMitProjekt, kMitProjekt},
    // The data pages: while the document has the page (solar and PV also a
    // heat pump); the data sheet while it has any page.
    {"project data", EBefehl::ProjektDaten, kMitProjekt, kMitProjekt},
    {"house data", EBefehl::HausDaten, kMitProjekt, kMitProjekt},
    {"hot-water data", EBefehl::WarmwasserDaten, kMitProjekt, kMitProjekt},
    {"source medium", EBefehl::WQMedium, kMitProjekt, kMitProjekt},
    {"source absorber", EBefehl::WQAbsorber, kMitProjekt, kMitProjekt},
    {"solar data: no plant", EBefehl::SolarDaten, kNie, kNie},
    {"PV data: no plant", EBefehl::PvDaten, kNie, kNie},
    {"edit data", EBefehl::DatenBearbeiten, kMitProjekt, kMitProjekt},
    // The hidden cooling-data button of the project view is never enabled.
    {"hidden cooling data", EBefehl::KuehlDaten, kNie, kNie},
};

class BefehlsRegeln : public programm_testing::ProgrammTest
{
protected:
    void TearDown() override
    {
        // The plug-in bound again for the tests after this one.
        if (m_app)
            IReport::Init(m_app->GetHauptfensterHandle(), m_ordner.programm);
        ProgrammTest::TearDown();
    }

    void pruefe(CProjektFenster& komplett, CProjektFenster& unvollstaendig, bool mitReport)
    {
        ASSERT_EQ(IReport::IstVerfuegbar(), mitReport);
        const std::array<CBefehlsKontext, 3> kontexte = {
            CBefehlsKontext{*m_app, m_frame.get(), nullptr},
            CBefehlsKontext{*m_app, m_frame.get(), &komplett},
            CBefehlsKontext{*m_app, m_frame.get(), &unvollstaendig}};
        const char* const wo[] = {"without a project", "complete project", "incomplete project"};
        for (const Regel& regel : kRegeln)
            for (std::size_t i = 0; i < kontexte.size(); ++i) {
                SCOPED_TRACE(std::string(regel.name) + ", " + wo[i] +
                             (mitReport ? ", report plug-in loaded" : ", no report plug-in"));
                const bool soll = (mitReport ? regel.mitReport : regel.ohneReport)[i];
                EXPECT_EQ(BefehlsTabelle::Zustand(regel.befehl, kontexte[i]).enabled, soll);
            }
    }
};

TEST_F(BefehlsRegeln, EachCommandIsEnabledAsTheProjectAndTheReportPluginAllow)
{
    messages().answerName(u"Neu bez pompy");
    messages().answerAllWithDefault();
    ASSERT_TRUE(DateiNeuWizardAbgebrochen([this] { m_app->OnFileNew(); }));
    CProjektFenster& unvollstaendig = AktivesProjekt(u"Neu bez pompy");
    ASSERT_FALSE(unvollstaendig.GetDocument().IstProjektKomplett());

    ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr) << platform::toUtf8(alleMeldungen());
    warte();
    CProjektFenster* komplett = m_umgebung->GetAktivesProjekt();
    ASSERT_NE(komplett, nullptr);
    ASSERT_NE(komplett, &unvollstaendig);
    ASSERT_TRUE(komplett->GetDocument().IstProjektKomplett());

    pruefe(*komplett, unvollstaendig, true);
    // The program folder without the plug-in: nothing to load.
    IReport::Init(m_app->GetHauptfensterHandle(), m_dir.path() / "ohne_report");
    pruefe(*komplett, unvollstaendig, false);
}

} // namespace

} // namespace BefehlsRegeln_test
