// SPDX-License-Identifier: GPL-3.0-or-later
// The report a new user hands a customer: a brine project and an air project
// made through File-New and the dimensioning wizard for a house in Kraków,
// the report written by the real report plug-in from the shipped template
// and read as the customer reads it: the user's names, words instead of
// codes, a Polish date, and the same figures as the windows.
#include "app/KVXSystem.h"
#include "app/ProjektFenster.h"
#include "app/ReportBefehle.h"
#include "app/testing/programm_testing.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "document/OrbentaDoc.h"
#include "document/OrbentaErgebnisse.h"
#include "model/KomponentenHilfen.h"
#include "model/WQuelle2.h"
#include "pages/DimPage.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/document_handler.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/property_sheet.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_159.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace ReportKunde_test {

namespace {

namespace fs = std::filesystem;
using programm_testing::alleMeldungen;
using report_testing::Betrachter;
using report_testing::LiesDatei;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

constexpr int kWeiter = 12324;
constexpr int kFertig = ui::kEndWizardFinish;

const char16_t* const kKrakow = u"Kraków 30xxx (PL) (bib)";

class ReportKunde : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        m_berichte = m_dir.path() / "raporty";
        fs::create_directories(m_berichte);
        COptionsManager& optionen = m_app->GetOptionsManager();
        optionen.SetStringWert(1257, CKVXString(std::u16string_view(platform::programFolder().u16string())));
        optionen.SetStringWert(1258, CKVXString(std::u16string_view(m_berichte.u16string() + u"/")));
        optionen.SetStringWert(1259, CKVXString(u""));
        optionen.SetStringWert(1260, CKVXString(u"raport.html"));
        optionen.SetStringWert(1261, CKVXString(kKrakow));
        optionen.SetLongWert(1264, 0);
        optionen.SetLongWert(1295, 1);
    }

    // File-New under the name, then the wizard on the new project: Next to
    // the selection page, the kind chosen, its first candidate (for a probe
    // field with its vertical probe), Finish.
    COrbentaDoc& NeuesProjektMitWizard(const char16_t* name, int art)
    {
        messages().reset();
        messages().answerName(name);
        messages().answerAllWithDefault();
        bool befehl = false;
        EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] { befehl = m_frame->executeCommand(EBefehl::DateiNeu); }));
        EXPECT_TRUE(befehl);
        CProjektFenster& projekt = AktivesProjekt(name);
        messages().reset();
        messages().answerAllWithDefault();
        bool lief = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                lief = true;
                COBTDatenSheet* sheet = projekt.wizard();
                ASSERT_NE(sheet, nullptr);
                for (int i = 0; i < 5 && sheet->activePage() != projekt.seite(EDatenSeite::Dim); ++i)
                    d.click(kWeiter);
                auto* dim = dynamic_cast<CDimPage*>(projekt.seite(EDatenSeite::Dim));
                ASSERT_NE(dim, nullptr);
                UiDriver seite(dim->widget());
                seite.click(art);
                ASSERT_FALSE(seite.entries(vorlage159::Liste).isEmpty()) << platform::toUtf8(alleMeldungen());
                seite.choose(vorlage159::Liste, 0);
                if (art == vorlage159::WPTypSole)
                    seite.click(vorlage159::Sonde);
                d.click(kFertig);
            });
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
            warte();
        }
        EXPECT_TRUE(lief) << "no wizard: " << platform::toUtf8(alleMeldungen());
        return projekt.GetDocument();
    }

    // The report command on the active project; the report's text.
    std::string ErstelleReport()
    {
        return report_testing::ErstelleReport(*m_frame, m_betrachter, [] { warte(); });
    }

    fs::path m_berichte;
    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

// Without regional settings (the C locale of a bare environment) the date
// and time of the Polish report are written the Polish way, never in English.
TEST(ReportDatum, WithoutRegionalSettingsTheDateIsWrittenThePolishWay)
{
    const CKVXSystem system([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5, 0)); });
    const QLocale vorher;
    QLocale::setDefault(QLocale::c());
    CKVXVariant datum;
    CKVXVariant zeit;
    system.GetSystemReportDaten(661, datum);
    system.GetSystemReportDaten(662, zeit);
    QLocale::setDefault(vorher);
    EXPECT_EQ(platform::toUtf8(datum.GetStringVal().m_str), "15.12.2026");
    EXPECT_EQ(platform::toUtf8(zeit.GetStringVal().m_str), "09:05");
}

// The rows of the report's tables: the heading cell and the first value
// cell of each row, tags and surrounding blanks removed.
std::map<std::string, std::string> Zeilen(const std::string& html)
{
    std::map<std::string, std::string> zeilen;
    static const std::regex zeile(R"re(<tr><th>([^<]*)</th><td>([^<]*)</td>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), zeile); it != std::sregex_iterator(); ++it)
        zeilen[(*it)[1].str()] = (*it)[2].str();
    return zeilen;
}

double Zahl(const std::string& text)
{
    return QString::fromStdString(text).toDouble();
}

TEST_F(ReportKunde, ABrineAndAnAirProjectReadAsTheCustomerExpects)
{
    struct Fall
    {
        const char16_t* name;
        int art;
    };
    for (const Fall& fall :
         {Fall{u"Dom Kraków", vorlage159::WPTypSole}, Fall{u"Dom Kraków powietrze", vorlage159::WPTypLuft}}) {
        const std::string name = platform::toUtf8(fall.name);
        SCOPED_TRACE(name);
        COrbentaDoc& doc = NeuesProjektMitWizard(fall.name, fall.art);
        ASSERT_FALSE(HasFatalFailure());
        const std::string html = ErstelleReport();
        ASSERT_FALSE(html.empty());
        const std::map<std::string, std::string> zeilen = Zeilen(html);

        // The user's names, never a record's internal one nor the library's
        // joint before its marker.
        EXPECT_NE(html.find("Projekt: <b>" + name + "</b>"), std::string::npos);
        for (const char* intern : {"_HausX", "_WQX", "_Solar", "_PVA", "_ (z bazy", "_(bib)"})
            EXPECT_EQ(html.find(intern), std::string::npos) << intern;
        EXPECT_EQ(zeilen.at("Budynek"), name);
        // No installer data were entered: the company's row says where.
        EXPECT_EQ(zeilen.at("Firma"), "(nie wprowadzono: menu Dane podstawowe &gt; Informacje użytkownika)");
        // The source's kind comes first and says what the source is; the
        // name the project gave it stands in a row that says it is a name.
        EXPECT_EQ(zeilen.count("Dolne źródło ciepła"), 0u);
        EXPECT_EQ(zeilen.at("Nazwa dolnego źródła w projekcie"), name);
        EXPECT_NE(zeilen.at("Rodzaj dolnego źródła"), name);
        EXPECT_LT(html.find("<th>Rodzaj dolnego źródła</th>"),
                  html.find("<th>Nazwa dolnego źródła w projekcie</th>"));

        // Words, not codes. The placement inside or outside the heated space
        // is the one the expenditure factor is computed with, and the report
        // says so above it, not as where the heat pump stands.
        EXPECT_EQ(zeilen.count("Ustawienie pompy ciepła"), 0u);
        EXPECT_EQ(zeilen.at("Rozprowadzenie ciepła"), platform::toUtf8(CKVXString(3677, nullptr).m_str));
        EXPECT_EQ(zeilen.at("Ustawienie wytwornicy ciepła"),
                  platform::toUtf8(CKVXString(3677, nullptr).m_str));
        const std::size_t aufstellung = html.find("<th>Ustawienie wytwornicy ciepła</th>");
        const std::size_t hinweis = html.find("wskaźnika nakładów na instalację (DIN V 4701-10)");
        EXPECT_LT(hinweis, aufstellung);
        EXPECT_EQ(html.rfind("<h2>", aufstellung), html.rfind("<h2>", hinweis));
        EXPECT_EQ(zeilen.at("Przygotowanie ciepłej wody użytkowej"),
                  platform::toUtf8(CKVXString(3680, nullptr).m_str));

        // The date as Polish writes it (the tests run without regional settings).
        const std::size_t datum = html.find("data: ");
        ASSERT_NE(datum, std::string::npos);
        EXPECT_TRUE(std::regex_match(html.substr(datum + 6, html.find('<', datum) - datum - 6),
                                     std::regex(R"(\d{1,2}\.\d{2}\.\d{4})")))
            << html.substr(datum, 30);

        // The heat pump's own heat for heating and hot water: without the
        // solar heat that the year's figures count with it.
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten d;
        float strom[12] = {};
        doc.GetJahresErgebnisse(ergebnisse, d, strom, 0, 0.0f);
        const double heizungKWh = Zahl(zeilen.at("Ciepło z pompy ciepła na ogrzewanie [kWh/rok]"));
        const double wwKWh = Zahl(zeilen.at("Ciepło z pompy ciepła na c.w.u. [kWh/rok]"));
        EXPECT_NEAR(heizungKWh, d.Wert(7) - d.Wert(20), 1.0);
        EXPECT_NEAR(wwKWh, d.Wert(8) - d.Wert(21), 1.0);
        if (fall.art == vorlage159::WPTypSole) {
            // A brine heat pump's heat is what the yearly results window
            // shows it took from the source plus its electricity.
            EXPECT_NEAR(heizungKWh, d.Wert(1) + d.Wert(5), 1.0);
            EXPECT_NEAR(wwKWh, d.Wert(2) + d.Wert(6), 1.0);
        }

        // Both cost columns are yearly amounts, as the line above them says.
        EXPECT_EQ(html.find("w okresie porównania"), std::string::npos);
        EXPECT_NE(html.find("Całkowite koszty roczne"), std::string::npos);
        // The user's own heating system under the name the windows give it.
        CKVXString eigenerName;
        m_app->GetOptionsManager().GetStringWert(1300, eigenerName);
        ASSERT_FALSE(eigenerName.m_str.empty());
        EXPECT_EQ(zeilen.count(platform::toUtf8(eigenerName.m_str)), 1u);
        EXPECT_EQ(html.find("Własny system użytkownika"), std::string::npos);

        // No solar plant, no solar section.
        EXPECT_EQ(html.find("Instalacja solarna"), std::string::npos);

        if (fall.art == vorlage159::WPTypSole) {
            // The probes with their number and the depth of one.
            CWQuelle2& quelle = *doc.GetWQuelle(true);
            EXPECT_EQ(Zahl(zeilen.at("Liczba sond lub obiegów solanki")), UIntWert(quelle.get(idSoleKreise)));
            EXPECT_EQ(Zahl(zeilen.at("Głębokość jednej sondy lub łączna długość rur kolektora [m]")),
                      UIntWert(quelle.get(idWQuelleLaenge)));
            EXPECT_GT(UIntWert(quelle.get(idSoleKreise)), 1u);
            EXPECT_NE(zeilen.at("Czynnik niezamarzający").find("Glikol etylenowy (z bazy danych)"),
                      std::string::npos);
        }
    }
}

} // namespace

} // namespace ReportKunde_test
