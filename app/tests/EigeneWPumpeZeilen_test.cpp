// SPDX-License-Identifier: GPL-3.0-or-later
// The user's own heat pump in a project of the running program: an edit of
// its performance rows reaches the project's figures consistently. The
// seasonal factor after VDI 4650 and its report read the COP of the edited
// row, and the year's ground heat is what the heat pump delivers less the
// share of its electricity that reaches the heating water.
#include "app/BefehlsTabelle.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/KostenDaten.h"
#include "document/JahresWerte.h"
#include "document/OrbentaDoc.h"
#include "document/OrbentaErgebnisse.h"
#include "pages/WP2Page.h"
#include "platform/os/document_handler.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "ui/grid_control.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_142.h"
#include "ui_ids/vorlage_152.h"
#include "ui_ids/vorlage_258.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EigeneWPumpeZeilen_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

// What the VDI 4650 window shows of a brine heat pump: its COP at B0/W35 and
// the seasonal factors.
struct VDI4650Anzeige
{
    QString cop;
    QString heizung;
    QString gesamt;
    std::string bericht;
};

// The row of the VDI 4650 report that shows the COP.
std::string CopImBericht(const std::string& cop)
{
    return "<tr><th>COP przy B0/W35</th><td>" + cop + "</td></tr>";
}

// The year of the project's heat pump, heating and hot water together (kWh).
struct Jahr
{
    float erdwaerme = 0.0f;
    float strom = 0.0f;
    float waerme = 0.0f;
};

class EigeneWPumpeZeilenTest : public report_testing::BerichtTest
{
protected:
    // The performance-data page of the master data, on the user's own heat
    // pump.
    CWP2Page& EigeneWPumpeAufDerSeite()
    {
        messages().reset();
        messages().answerAllWithDefault();
        m_app->StammWPumpeBearbeiten(1);
        warte();
        auto* seite = dynamic_cast<CWP2Page*>(m_app->GetWP2Page());
        EXPECT_NE(seite, nullptr);
        UiDriver(seite->widget()).choose(vorlage142::Auswahl, QString::fromStdU16String(Eigene().m_str));
        warte();
        EXPECT_EQ(seite->GetWPumpenName().m_str, Eigene().m_str);
        messages().reset();
        return *seite;
    }

    static void Tippe(CWP2Page& seite, int zeile, int spalte, const char* text)
    {
        seite.GetGrid()->item(CWP2Page::kKopfZeilen + zeile, spalte)->setText(QString::fromUtf8(text));
    }

    static void TabelleAendern(CWP2Page& seite)
    {
        messages().answer(msg::AnswerOk);
        seite.OnTabelleAendern();
        messages().reset();
    }

    // The window's figures and the report it writes, read whole.
    VDI4650Anzeige ZeigeVDI4650()
    {
        VDI4650Anzeige anzeige;
        messages().reset();
        messages().answerAllWithDefault();
        m_betrachter.geoeffnet.clear();
        const ModalAnswer antwort([&](UiDriver& d) {
            anzeige.cop = d.text(vorlage258::Cop2);
            anzeige.heizung = d.text(vorlage258::JazHeizung);
            anzeige.gesamt = d.text(vorlage258::JazGesamt);
            d.click(vorlage258::Report);
            QElapsedTimer uhr;
            uhr.start();
            while (m_betrachter.geoeffnet.empty() && uhr.elapsed() < 30000)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            d.click(vorlage258::Schliessen);
        });
        EXPECT_TRUE(m_frame->executeCommand(BefehlsId(EBefehl::JazVDI4650)));
        EXPECT_TRUE(antwort.answered()) << platform::toUtf8(alleMeldungen());
        messages().reset();
        EXPECT_EQ(m_betrachter.geoeffnet.size(), 1u) << "the report was shown";
        if (!m_betrachter.geoeffnet.empty())
            anzeige.bericht = report_testing::LiesDatei(m_betrachter.geoeffnet.front());
        return anzeige;
    }

    static Jahr JahrDesProjekts(COrbentaDoc& doc)
    {
        using W = EJahresWert;
        messages().reset();
        messages().answerAllWithDefault();
        COrbentaErgebnisse e;
        CAuswertDaten d;
        float strom[12] = {};
        doc.GetJahresErgebnisse(e, d, strom, 0, 0.0f);
        messages().reset();
        return {JahresWert(d, W::QuellEnergieHeizung) + JahresWert(d, W::QuellEnergieWW),
                JahresWert(d, W::StromHeizung) + JahresWert(d, W::StromWW),
                JahresWert(d, W::WaermeHeizung) + JahresWert(d, W::WaermeWW)};
    }

    // The one heat pump the user may change (text 4147), once the program
    // has loaded its texts.
    static CKVXString Eigene() { return CKVXString(4147, nullptr); }

    // The desktop's viewer, which the written report is handed to.
    report_testing::Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

// A brine heat pump from a data sheet (heating output and electric power at
// 35 and 55 °C at B-5, B0, B5 and B10) in a copy of the library's house with
// probes; then the electric power at 35 °C of the first three rows is raised
// to 4 kW. The window's COP at B0/W35 and its heating factor follow the row
// (12 kW / 4 kW = 3.00 instead of 12 / 3 = 4.00), and in both years the
// ground gives the heat delivered less 0.96 of the electricity.
TEST_F(EigeneWPumpeZeilenTest, AnEditedRowReachesTheSeasonalFactorAndTheGroundHeatOfTheProject)
{
    {
        CWP2Page& seite = EigeneWPumpeAufDerSeite();
        UiDriver fahrer(seite.widget());
        fahrer.choose(vorlage142::Typ, 0);
        fahrer.click(ui::kIdOk);
        ASSERT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        TabelleAendern(seite);
        for (int z = 0; z < CWP2Page::kZeilen; ++z)
            for (int s = 0; s < CWP2Page::kSpalten; ++s)
                Tippe(seite, z, s, "");
        // Source, heating 35, electric 35, flow 2, heating 55, electric 55.
        const char* blatt[][6] = {{"-5", "10.4", "3", "55", "9.2", "3.8"},
                                  {"0", "12", "3", "55", "10.8", "3.9"},
                                  {"5", "14", "3.1", "55", "12.6", "4"},
                                  {"10", "16", "3.2", "55", "14.4", "4.1"}};
        const int spalten[] = {0, 1, 2, 5, 6, 7};
        for (int z = 0; z < 4; ++z)
            for (int i = 0; i < 6; ++i)
                Tippe(seite, z, spalten[i], blatt[z][i]);
        ASSERT_TRUE(seite.OnTabelleSpeichern()) << platform::toUtf8(alleMeldungen());
        m_app->SchliesseStammdaten();
        warte();
    }

    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Kowalskich");
    QApplication::processEvents();
    messages().reset();
    messages().answerAllWithDefault();
    UiDriver(projekt.fenster()->widget())
        .choose(vorlage152::WPumpe, QString::fromStdU16String(Eigene().m_str));
    warte();
    COrbentaDoc& doc = projekt.GetDocument();
    ASSERT_EQ(doc.GetWPumpe().GetName().m_str, Eigene().m_str) << platform::toUtf8(alleMeldungen());

    const VDI4650Anzeige vorher = ZeigeVDI4650();
    const Jahr jahrVorher = JahrDesProjekts(doc);
    EXPECT_EQ(vorher.cop, QStringLiteral("4.00"));
    EXPECT_NE(vorher.bericht.find(CopImBericht("4.00")), std::string::npos) << vorher.bericht;
    ASSERT_GT(jahrVorher.waerme, 1000.0f);

    {
        CWP2Page& seite = EigeneWPumpeAufDerSeite();
        TabelleAendern(seite);
        for (int z = 0; z < 3; ++z)
            Tippe(seite, z, 2, "4.00");
        ASSERT_TRUE(seite.OnTabelleSpeichern()) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(seite.GetGrid()->item(CWP2Page::kKopfZeilen + 1, 4)->text(), QStringLiteral("3.00"));
        m_app->SchliesseStammdaten();
        warte();
    }
    m_frame->mdiArea()->setActiveSubWindow(projekt.fenster());

    const VDI4650Anzeige nachher = ZeigeVDI4650();
    const Jahr jahrNachher = JahrDesProjekts(doc);
    EXPECT_EQ(nachher.cop, QStringLiteral("3.00"));
    // The report of a house whose heat pump also heats the hot water names
    // the COP it was computed with.
    EXPECT_NE(nachher.bericht.find(CopImBericht("3.00")), std::string::npos) << nachher.bericht;
    // The brine factor is the COP times correction factors of the house and
    // the pump, which the edit leaves alone: it falls with the COP, from 4 to
    // 3, up to the two decimals shown.
    EXPECT_NEAR(nachher.heizung.toDouble(), vorher.heizung.toDouble() * 0.75, 0.01)
        << vorher.heizung.toStdString() << " before, " << nachher.heizung.toStdString() << " after";
    EXPECT_LT(nachher.gesamt.toDouble(), vorher.gesamt.toDouble());

    // The same house takes the same heat; the heat pump needs more
    // electricity for it and takes that much less from the ground.
    EXPECT_NEAR(jahrNachher.waerme, jahrVorher.waerme, 0.001f * jahrVorher.waerme);
    EXPECT_GT(jahrNachher.strom, jahrVorher.strom);
    EXPECT_LT(jahrNachher.erdwaerme, jahrVorher.erdwaerme);
    for (const Jahr& jahr : {jahrVorher, jahrNachher}) {
        EXPECT_NEAR(jahr.erdwaerme + 0.96f * jahr.strom, jahr.waerme, 0.005f * jahr.waerme)
            << "ground " << jahr.erdwaerme << " kWh, electricity " << jahr.strom << " kWh, heat "
            << jahr.waerme << " kWh";
    }
}

} // namespace

} // namespace EigeneWPumpeZeilen_test
