// SPDX-License-Identifier: GPL-3.0-or-later
// The whole report of a project with a solar plant, written by the running
// program through the real solar and report plug-ins and the shipped
// template, read against the yearly results window of the same project:
// where both show the same quantity they show the same figure, and the
// report's solar section gives the plant's yield.
#include "app/ProjektFenster.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/NamenImText.h"
#include "model/Haus2.h"
#include "pages/SolarPage.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "ui/grid_control.h"
#include "ui/qt_document_handler.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_157.h"
#include "ui_ids/vorlage_186.h"

#include <QTableWidgetSelectionRange>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>

namespace ReportSolar_test {

namespace {

using report_testing::Betrachter;
using report_testing::LiesDatei;
using report_testing::Zeilen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

class ReportSolar : public report_testing::BerichtTest
{
protected:
    // The copy of the library's brine project with a solar plant of 12 m²
    // whose heat goes to hot water from May to September and to the heat
    // pump and the ground in the other months, its gains computed.
    CProjektFenster& SolarProjekt()
    {
        CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Słoneczny");
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(BefehlsId(EBefehl::SolarDaten)));
        warte();
        auto* solar = dynamic_cast<CSolarPage*>(projekt.seite(EDatenSeite::Solar));
        if (solar == nullptr) {
            ADD_FAILURE() << "no solar page";
            return projekt;
        }
        UiDriver s(solar->widget());
        if (!s.isChecked(vorlage186::MitSolar)) {
            Antworte(msg::AnswerYes);
            s.click(vorlage186::MitSolar);
        }
        s.type(vorlage186::Flaeche, QStringLiteral("12"));
        s.leave(vorlage186::Flaeche);
        s.click(vorlage186::Aendern);
        for (int monat = 0; monat < 12; ++monat) {
            solar->GetGrid()->clearSelection();
            solar->GetGrid()->setRangeSelected(QTableWidgetSelectionRange(monat, 1, monat, 1), true);
            solar->SetWohinAuswahl(monat >= 4 && monat <= 8 ? CHaus2::kSolarWarmwasser
                                                            : CHaus2::kSolarErdreich);
        }
        messages().reset();
        messages().answerAllWithDefault();
        s.click(vorlage186::Speichern);
        messages().reset();
        messages().answerAllWithDefault();
        s.click(ui::kIdOk);
        Antworte(msg::AnswerYes);
        s.click(vorlage186::Berechnen);
        messages().reset();
        messages().answerAllWithDefault();
        return projekt;
    }

    static void Antworte(int antwort)
    {
        messages().reset();
        messages().answer(antwort);
        messages().answerAllWithDefault();
    }

    // The yearly results window's texts of the fields.
    std::map<int, QString> Jahresergebnisse(std::initializer_list<int> felder)
    {
        std::map<int, QString> texte;
        messages().reset();
        messages().answerAllWithDefault();
        const ModalAnswer antwort([&](UiDriver& d) {
            for (const int id : felder)
                texte[id] = d.text(id);
            d.click(ui::kIdOk);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::JahresErgebnisse));
        warte();
        EXPECT_TRUE(antwort.answered());
        return texte;
    }

    // The report of the active project as the report command writes it.
    std::string Report()
    {
        return report_testing::ErstelleReport(*m_frame, m_betrachter, [] { warte(); });
    }

    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

TEST_F(ReportSolar, TheReportShowsTheYearlyResultsFiguresAndThePlantsYield)
{
    SolarProjekt();
    // Solar gains to heating, hot water, the ground and straight to the heat
    // pump; the source's heat and the heat pump's electricity, heating and
    // hot water; the factor with all auxiliary energies and its list.
    const std::map<int, QString> fenster = Jahresergebnisse(
        {vorlage157::SolarHeizung, vorlage157::SolarWW, vorlage157::SolarErdreich, vorlage157::SolarWP,
         vorlage157::EntzugHeizung, vorlage157::EntzugWW, vorlage157::StromHeizung, vorlage157::StromWW,
         vorlage157::JAZ, vorlage157::AlleHilfsenergien});
    const std::string report = Report();
    ASSERT_GT(report.size(), 1000u);
    EXPECT_EQ(report.find("#KVX_"), std::string::npos) << "every token is filled";
    const std::map<std::string, std::string> zeilen = Zeilen(report);
    const auto zeile = [&zeilen](const std::string& kopf) {
        const auto it = zeilen.find(kopf);
        EXPECT_NE(it, zeilen.end()) << kopf;
        return it == zeilen.end() ? QString() : QString::fromStdString(it->second);
    };

    const struct
    {
        const char* kopf;
        int feld;
    } gleich[] = {
        {"Zyski solarne na ogrzewanie [kWh/rok]", vorlage157::SolarHeizung},
        {"Zyski solarne na c.w.u. [kWh/rok]", vorlage157::SolarWW},
        {"Zyski solarne do gruntu [kWh/rok]", vorlage157::SolarErdreich},
        {"Energia z dolnego źródła na ogrzewanie [kWh/rok]", vorlage157::EntzugHeizung},
        {"Energia z dolnego źródła na c.w.u. [kWh/rok]", vorlage157::EntzugWW},
        {"Energia elektryczna pompy ciepła na ogrzewanie [kWh/rok]", vorlage157::StromHeizung},
        {"Energia elektryczna pompy ciepła na c.w.u. [kWh/rok]", vorlage157::StromWW},
    };
    for (const auto& g : gleich) {
        SCOPED_TRACE(g.kopf);
        EXPECT_EQ(zeile(g.kopf), fenster.at(g.feld));
    }
    // The plant sent heat to hot water and to the heat pump's source.
    EXPECT_GT(fenster.at(vorlage157::SolarWW).toDouble(), 100.0);
    EXPECT_GT(fenster.at(vorlage157::SolarWP).toDouble(), 100.0);

    // The heat pump's heat is what it took in: the source's heat, the solar
    // heat it took straight from the plant and its electricity (each figure
    // rounded to the kWh).
    const double waerme = zeile("Ciepło z pompy ciepła na ogrzewanie [kWh/rok]").toDouble() +
                          zeile("Ciepło z pompy ciepła na c.w.u. [kWh/rok]").toDouble();
    const double aufgenommen =
        fenster.at(vorlage157::EntzugHeizung).toDouble() + fenster.at(vorlage157::EntzugWW).toDouble() +
        fenster.at(vorlage157::StromHeizung).toDouble() + fenster.at(vorlage157::StromWW).toDouble() +
        fenster.at(vorlage157::SolarWP).toDouble();
    EXPECT_NEAR(waerme, aufgenommen, 3.0);

    // The factor of the whole system is the window's with all auxiliary
    // energies, and names the same energies (written small inside the
    // window's sentence).
    const std::string gesamt = "Instalacja łącznie: pompa ciepła z energią pomocniczą wymienioną niżej, bez "
                               "pomp obiegowych c.o., pompy cyrkulacyjnej i pomp dodatkowych";
    EXPECT_NEAR(zeile(gesamt).toDouble(), fenster.at(vorlage157::JAZ).toDouble(), 0.05 + 1e-9);
    const QString liste = zeile("Uwzględniona energia pomocnicza");
    EXPECT_FALSE(liste.isEmpty());
    const QString listeImText =
        QString::fromStdU16String(NamenImText(CKVXString(liste.toStdU16String())).m_str);
    EXPECT_TRUE(fenster.at(vorlage157::AlleHilfsenergien)
                    .contains(QStringLiteral("(") + listeImText + QStringLiteral(")")))
        << fenster.at(vorlage157::AlleHilfsenergien).toStdString();
}

// The report of the project with its solar section, printed as a PDF of
// A4 pages: its pages hold every text of the report in its order, draw
// each picture once and whole in its place, split no row and leave no
// heading at a page's foot.
TEST_F(ReportSolar, TheReportWithItsSolarSectionIsPrintedWhole)
{
    SolarProjekt();
    ASSERT_GT(Report().size(), 1000u);
    ASSERT_EQ(m_betrachter.geoeffnet.size(), 1u);
    const std::filesystem::path bericht = m_betrachter.geoeffnet.front();
    EXPECT_NE(LiesDatei(bericht).find("<h2>Instalacja solarna</h2>"), std::string::npos);
    const std::filesystem::path pdf = m_dir.path() / "raport.pdf";
    ASSERT_TRUE(ui::writeHtmlAsPdf(bericht, pdf));
    const std::optional<std::string> fehler = report_testing::DruckFehler(bericht, pdf);
    if (!fehler)
        GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
    EXPECT_TRUE(fehler->empty()) << *fehler;
}

// The factors of heating alone and of hot water alone take the solar heat of
// their part as heat without deducting it (the whole system's factor deducts
// it): the rows say so. The hot-water factor of this project, whose plant
// heats the hot water all summer, is more than the heat pump's own hot-water
// heat could give even on the heat pump's hot-water electricity alone, and
// no more than that heat with the solar gains could.
TEST_F(ReportSolar, TheRowsOfTheHeatingAndHotWaterFactorsSayThatTheyCountTheSolarGains)
{
    SolarProjekt();
    const std::string report = Report();
    ASSERT_GT(report.size(), 1000u);
    const std::map<std::string, std::string> zeilen = Zeilen(report);
    // The row whose heading begins with the part's name.
    const auto teil = [&zeilen](const std::string& anfang) -> std::pair<std::string, double> {
        for (const auto& [kopf, wert] : zeilen)
            if (kopf.rfind(anfang, 0) == 0)
                return {kopf, QString::fromStdString(wert).toDouble()};
        ADD_FAILURE() << "no row " << anfang;
        return {};
    };
    const auto wert = [&zeilen](const std::string& kopf) {
        const auto it = zeilen.find(kopf);
        EXPECT_NE(it, zeilen.end()) << kopf;
        return it == zeilen.end() ? 0.0 : QString::fromStdString(it->second).toDouble();
    };

    const auto [heizungKopf, heizung] = teil("Ogrzewanie:");
    EXPECT_NE(heizungKopf.find("zyskami solarnymi na ogrzewanie"), std::string::npos) << heizungKopf;
    const auto [wwKopf, ww] = teil("Ciepła woda użytkowa:");
    EXPECT_NE(wwKopf.find("zyskami solarnymi na c.w.u."), std::string::npos) << wwKopf;

    const double wpWaerme = wert("Ciepło z pompy ciepła na c.w.u. [kWh/rok]");
    const double solar = wert("Zyski solarne na c.w.u. [kWh/rok]");
    const double strom = wert("Energia elektryczna pompy ciepła na c.w.u. [kWh/rok]");
    ASSERT_GT(solar, 100.0);
    ASSERT_GT(strom, 100.0);
    // The factor is shown with one decimal: 0.05 either way; the energies to
    // the kWh.
    EXPECT_GT((ww - 0.05) * strom, wpWaerme + 1.0) << "the factor counts more than the heat pump's heat";
    EXPECT_LE((ww - 0.05) * strom, wpWaerme + solar + 1.0) << "and no more than it with the solar gains";
    EXPECT_GT(heizung, 0.0);
}

} // namespace

} // namespace ReportSolar_test
