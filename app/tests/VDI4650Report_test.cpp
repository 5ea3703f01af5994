// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the VDI 4650 dialog over the fake report plug-in: the
// template as the resource setting, the values answered from the
// application's list, and the factor the report prints equal to the one the
// dialog shows.
#include "app/VDI4650ReportStart.h"
#include "app/tests/report_start.h"
#include "engine/VDI4650.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VDI4650Report_test {

using namespace report_start;
using testing_support::messages;

namespace {

class VDI4650ReportStart : public ReportStart
{
protected:
    std::vector<FakeReportWert> Gesetzt(unsigned int id) const
    {
        std::vector<FakeReportWert> werte;
        for (const FakeReportWert& w : m_report->Gesetzt())
            if (w.id == id)
                werte.push_back(w);
        return werte;
    }

    // The plug-in's request of the id; the answer the application gave.
    FakeReportWert Frage(unsigned int id)
    {
        const std::size_t vorher = report().Antworten().size();
        app().OnReportKommunikation(id, 0);
        const std::vector<FakeReportWert> antworten = report().Antworten();
        EXPECT_EQ(antworten.size(), vorher + 1) << id;
        return antworten.empty() ? FakeReportWert{} : antworten.back();
    }
};

CVDI4650Werte LuftWerte()
{
    CVDI4650Werte w;
    w.typ = kVDI4650Luft;
    w.ww = 4;
    w.betrieb = 0;
    w.bivalenzC = -4;
    w.cop1 = 2.8f;
    w.cop2 = 3.6f;
    w.cop3 = 4.4f;
    w.cop4 = 3.0f;
    w.dTPruef = 5.0f;
    w.dTBetrieb = 7.0f;
    w.vorlaufC = 35.0f;
    w.heizgrenzeC = 15;
    w.natC = -12;
    w.heizAnteilProzent = 80;
    w.wpName = CKVXString(u"Powietrze 9 kW");
    w.kunde = CKVXString(u"Anna Nowak\r\nul. Krótka 1");
    w.pumpenfaktor = 1.0f;
    return w;
}

TEST_F(VDI4650ReportStart, TheTemplateGoesFirstAndTheReportAnswersTheFactorTheDialogShows)
{
    VDI4650::SetBerechnungsModus(false, false);
    VDI4650::SetMitZwischenWT(false);
    CVDI4650Werte w = LuftWerte();
    const CVDI4650Faktoren f = VDI4650Dialog::Berechne(w);
    ASSERT_GT(f.jazGesamt, 0.0f);
    // What the dialog shows in its total field.
    CKVXString gezeigt;
    gezeigt.Format(3355u, static_cast<double>(f.jazGesamt));

    const auto handler = VDI4650ReportHandler(app());
    ASSERT_TRUE(handler) << "the report plug-in is loaded";
    handler(VDI4650Dialog::Report(w, f));

    const auto vorlage = Gesetzt(164);
    ASSERT_EQ(vorlage.size(), 1u);
    EXPECT_EQ(vorlage[0].typ, dtUInt);
    EXPECT_EQ(vorlage[0].text, u"284") << "air, hot water by a second heat pump";
    // The template is set before the run's other settings.
    ASSERT_FALSE(m_report->Gesetzt().empty());
    EXPECT_EQ(m_report->Gesetzt().front().id, 164u);
    EXPECT_EQ(report().Aufrufe(158), 1) << "the run is prepared";

    const FakeReportWert faktor = Frage(1189);
    EXPECT_EQ(faktor.typ, dtString);
    EXPECT_EQ(faktor.text, gezeigt.m_str);
    EXPECT_EQ(Frage(1201).text, u"-4 °C");
    EXPECT_EQ(Frage(1188).text, CKVXString(3195, nullptr).m_str);
    EXPECT_EQ(Frage(1204).text, u"Anna Nowak\r\nul. Krótka 1");
    EXPECT_EQ(Frage(1180).typ, dtUInt);

    // The end of the run empties the list: a late request finds nothing.
    app().OnReportKommunikation(0, 0);
    report_testing::ReportFake neu(m_programm);
    app().ZeigeReport(CKVXString());
    app().OnReportKommunikation(1189, 0);
    ASSERT_FALSE(neu.Antworten().empty());
    EXPECT_EQ(neu.Antworten().back().typ, dtEmpty);
    app().OnReportKommunikation(0, 104);
}

} // namespace

} // namespace VDI4650Report_test
