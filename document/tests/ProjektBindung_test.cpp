// SPDX-License-Identifier: GPL-3.0-or-later
// Which project the models compute on: never a process-wide "active" one.
// Each document hands itself to the model operations that need a project and
// its components to the engine, so an operation entered from anywhere (a
// window, another document, the engine's result queries afterwards) computes
// on its own project's components.
#include "document/OrbentaDoc.h"
#include "document/testing/auswert_dokument_testing.h"
#include "engine/ProjektKomponenten.h"
#include "engine/testing/AuswertDaten.h"
#include "platform/os/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace ProjektBindung_test {

namespace {

using namespace auswert_testing;
using testing_support::messages;

// A modulating air heat pump (PHI=1): its output depends on the house's heat
// demand of the month, so two houses give two outputs at the same point.
std::u16string modulierendeLuftPumpe()
{
    // Step 1 the minimum speed, step 3 the maximum, at each air temperature.
    return wpAbschnitt(u"WP Luft M", u"MedienTyp=1\nMinLuftTemp=-25\nPHI=1\n",
                       {u"2.000/1.500/-15/3.000/2.600/1.500/1.700/1.500/0.900/55/50/1/",
                        u"2.000/1.500/-15/6.000/5.200/3.000/3.400/3.000/1.800/55/50/3/",
                        u"2.500/1.800/-7/4.000/3.500/1.600/1.900/2.400/1.600/55/55/1/",
                        u"2.500/1.800/-7/8.000/7.000/3.200/3.800/4.800/3.200/55/55/3/",
                        u"3.500/2.500/2/5.600/5.000/1.600/2.000/4.000/3.000/55/58/1/",
                        u"3.500/2.500/2/11.200/10.000/3.200/4.000/8.000/6.000/55/58/3/",
                        u"4.500/3.000/7/7.200/6.300/1.600/2.100/5.600/4.200/55/60/1/",
                        u"4.500/3.000/7/14.400/12.600/3.200/4.200/11.200/8.400/55/60/3/",
                        u"5.000/3.500/20/8.000/7.000/1.600/2.000/6.400/5.000/55/60/1/",
                        u"5.000/3.500/20/16.000/14.000/3.200/4.000/12.800/10.000/55/60/3/"});
}

// Two air projects with the same modulating heat pump: "Gross" on the
// fixture's 10 kW house, "Klein" on a house of 5 kW (under a name the
// fixture's house list holds).
std::u16string zweiProjekte()
{
    return haus(u"Haus ohne WW", u"Testort (PL)", u"0") + haus(u"Haus Tropen", u"Testort (PL)", u"0") +
           u"NormwaermeBedarf=5.0\n" + kombi(u"Luft A", false) + quelle(u"Luft A_(1)", 2, 0, u"") +
           projekt(u"Gross", u"Haus ohne WW", u"Luft A", u"WP Luft M", u"Tarif Frei") +
           projekt(u"Klein", u"Haus Tropen", u"Luft A", u"WP Luft M", u"Tarif Frei") +
           modulierendeLuftPumpe();
}

class ProjektBindung : public dokument_testing::AuswertDokumentTest
{
protected:
    ProjektBindung() : AuswertDokumentTest({u"WP Luft M"}, true) {}

    void SetUp() override
    {
        AuswertDokumentTest::SetUp();
        oeffneMit(zweiProjekte());
    }

    static std::array<float, 12> heizLeistung(COrbentaDoc& doc)
    {
        COrbentaErgebnisse ergebnisse;
        doc.GetAuswertErgebnisse(ergebnisse, 0, 0.0f);
        std::array<float, 12> werte{};
        const float(&monate)[12] = doc.GetAuswertManager().GetArray(aaHeizLeistung);
        std::copy(std::begin(monate), std::end(monate), werte.begin());
        return werte;
    }
};

// After the evaluation, the engine's momentary output of a modulating heat
// pump is asked from outside any document operation (as a result window
// does): it is the heat pump's output with that document's house, never 0
// for "no project" and never the other document's house.
TEST_F(ProjektBindung, TheEnginesMomentaryOutputIsItsOwnDocumentsAfterTheOperation)
{
    auto gross = oeffneDokument(u"Gross");
    auto klein = oeffneDokument(u"Klein");
    heizLeistung(*gross);
    heizLeistung(*klein);
    ASSERT_TRUE(messages().records().empty());

    struct Fall
    {
        const char* name;
        COrbentaDoc* doc;
    };
    const Fall faelle[] = {{"10 kW house", gross.get()}, {"5 kW house", klein.get()}};
    float heizKW[2] = {};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(faelle[i].name);
        COrbentaDoc& doc = *faelle[i].doc;
        constexpr int kJanuar = 0;
        float quelle = 0.0f, heiz = 0.0f, el = 0.0f;
        doc.GetAuswertManager().MomentaneLeistung(kJanuar, 2.0f, 35.0f, quelle, heiz, el);
        // The model's own figure with the document's house: the same
        // operations, so equal to the last bit.
        float erwartet = 0.0f;
        const SWPHauswerte hauswerte = WPHauswerte(doc.GetWPumpe(), doc.GetHaus(), kJanuar);
        doc.GetWPumpe().Leistung(1, 2.0f, 35.0f, 35.0f, 28.0f, erwartet, hauswerte.abluftVolumenstrom,
                                 hauswerte.heizLast);
        EXPECT_GT(erwartet, 0.0f);
        EXPECT_EQ(heiz, erwartet);
        heizKW[i] = heiz;
    }
    EXPECT_NE(heizKW[0], heizKW[1]) << "the two houses' demands give two outputs";
}

// Evaluating one document between two evaluations of the other leaves the
// other's figures as they were, to the last bit.
TEST_F(ProjektBindung, AnotherDocumentsEvaluationInBetweenChangesNothing)
{
    auto gross = oeffneDokument(u"Gross");
    auto klein = oeffneDokument(u"Klein");
    const std::array<float, 12> vorher = heizLeistung(*gross);
    const std::array<float, 12> kleinWerte = heizLeistung(*klein);
    gross->ResetAuswertung();
    EXPECT_EQ(heizLeistung(*gross), vorher);
    EXPECT_NE(kleinWerte, vorher) << "the two projects differ in the first place";
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace ProjektBindung_test
