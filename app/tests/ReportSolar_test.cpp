// SPDX-License-Identifier: GPL-3.0-or-later
// The whole report of a project with a solar plant, written by the running
// program through the real solar and report plug-ins and the shipped
// template, read against the yearly results window of the same project:
// where both show the same quantity they show the same figure, and the
// report's solar section gives the plant's yield.
#include "app/ProjektFenster.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "model/Haus2.h"
#include "pages/SolarPage.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "ui/grid_control.h"
#include "ui/testing/ui_driver.h"

#include <QTableWidgetSelectionRange>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace ReportSolar_test {

namespace {

using report_testing::Betrachter;
using report_testing::LiesDatei;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

// The solar page's controls.
constexpr int kMitSolar = 1431;
constexpr int kFlaeche = 1419;
constexpr int kBerechnen = 1517;
constexpr int kAendern = 1961;
constexpr int kTabelleSpeichern = 1962;
constexpr int kSpeichern = 1;

// The report's rows with a heading and one value: heading -> value.
std::map<std::string, std::string> Zeilen(const std::string& report)
{
    std::map<std::string, std::string> zeilen;
    static const std::regex zeile(R"re(<tr(?: class="wynik")?><th>([^<]*)</th><td>([^<]*)</td></tr>)re");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), zeile); it != std::sregex_iterator();
         ++it)
        zeilen[(*it)[1].str()] = (*it)[2].str();
    return zeilen;
}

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
        if (!s.isChecked(kMitSolar)) {
            Antworte(msg::AnswerYes);
            s.click(kMitSolar);
        }
        s.type(kFlaeche, QStringLiteral("12"));
        s.leave(kFlaeche);
        s.click(kAendern);
        for (int monat = 0; monat < 12; ++monat) {
            solar->GetGrid()->clearSelection();
            solar->GetGrid()->setRangeSelected(QTableWidgetSelectionRange(monat, 1, monat, 1), true);
            solar->SetWohinAuswahl(monat >= 4 && monat <= 8 ? CHaus2::kSolarWarmwasser
                                                            : CHaus2::kSolarErdreich);
        }
        messages().reset();
        messages().answerAllWithDefault();
        s.click(kTabelleSpeichern);
        messages().reset();
        messages().answerAllWithDefault();
        s.click(kSpeichern);
        Antworte(msg::AnswerYes);
        s.click(kBerechnen);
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
    const std::map<int, QString> fenster =
        Jahresergebnisse({1084, 1085, 1086, 1087, 1144, 1189, 1146, 1147, 1232, 1236});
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
        {"Zyski solarne na ogrzewanie [kWh/rok]", 1084},
        {"Zyski solarne na c.w.u. [kWh/rok]", 1085},
        {"Zyski solarne do gruntu [kWh/rok]", 1086},
        {"Energia z dolnego źródła na ogrzewanie [kWh/rok]", 1144},
        {"Energia z dolnego źródła na c.w.u. [kWh/rok]", 1189},
        {"Energia elektryczna pompy ciepła na ogrzewanie [kWh/rok]", 1146},
        {"Energia elektryczna pompy ciepła na c.w.u. [kWh/rok]", 1147},
    };
    for (const auto& g : gleich) {
        SCOPED_TRACE(g.kopf);
        EXPECT_EQ(zeile(g.kopf), fenster.at(g.feld));
    }
    // The plant sent heat to hot water and to the heat pump's source.
    EXPECT_GT(fenster.at(1085).toDouble(), 100.0);
    EXPECT_GT(fenster.at(1087).toDouble(), 100.0);

    // The heat pump's heat is what it took in: the source's heat, the solar
    // heat it took straight from the plant and its electricity (each figure
    // rounded to the kWh).
    const double waerme = zeile("Ciepło z pompy ciepła na ogrzewanie [kWh/rok]").toDouble() +
                          zeile("Ciepło z pompy ciepła na c.w.u. [kWh/rok]").toDouble();
    const double aufgenommen = fenster.at(1144).toDouble() + fenster.at(1189).toDouble() +
                               fenster.at(1146).toDouble() + fenster.at(1147).toDouble() +
                               fenster.at(1087).toDouble();
    EXPECT_NEAR(waerme, aufgenommen, 3.0);

    // The factor of the whole system is the window's with all auxiliary
    // energies, and names the same energies.
    EXPECT_NEAR(
        zeile("Instalacja łącznie: pompa ciepła z energią pomocniczą, bez pomp obiegowych").toDouble(),
        fenster.at(1232).toDouble(), 0.05 + 1e-9);
    const QString liste = zeile("Uwzględniona energia pomocnicza");
    EXPECT_FALSE(liste.isEmpty());
    EXPECT_TRUE(fenster.at(1236).contains(QStringLiteral("(") + liste + QStringLiteral(")")))
        << fenster.at(1236).toStdString();
}

} // namespace

} // namespace ReportSolar_test
