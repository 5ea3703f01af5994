// SPDX-License-Identifier: GPL-3.0-or-later
// The solar and photovoltaic pages as a user works them in the running
// program, over the real solar and PV plug-ins: a copy of the library's
// brine project gets a solar plant and a PV plant on their pages, the
// feed-in calculation and its optimisation run from the page's buttons, and
// what they store is checked in the data file; a failure in the middle of the
// optimisation leaves the file byte-identical.
#include "app/Kommandozeile.h"
#include "app/ProjektFenster.h"
#include "app/ReportUmgebung.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/DokumentPv.h"
#include "document/OrbentaDoc.h"
#include "document/PvErtragAnzeige.h"
#include "document/SolarEinspeisung.h"
#include "model/Haus2.h"
#include "pages/PvPage.h"
#include "pages/SolarPage.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "pluginhost/ISolar.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SolarGewinne.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/grid_control.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_186.h"
#include "ui_ids/vorlage_188.h"
#include "ui_ids/vorlage_203.h"
#include "ui_ids/vorlage_2425.h"

#include <QTableWidgetSelectionRange>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace SolarPvSeiten_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::meldungsIds;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

std::string Bytes(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool gezeigt(unsigned int textId)
{
    for (const unsigned int id : meldungsIds())
        if (id == textId)
            return true;
    return false;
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

std::u16string StufenText(const std::vector<unsigned int>& codes)
{
    std::u16string text;
    for (const unsigned int code : codes)
        text += std::u16string(1, static_cast<char16_t>(u'0' + code)) + u"#";
    return text;
}

// An optimisation progress that fails on its second step.
class ScheiternderFortschritt : public ISolarFortschritt
{
public:
    void Beginne(int) override {}
    bool Schritt() override
    {
        if (++m_schritte == 2)
            throw std::runtime_error("forced");
        return true;
    }
    void Beende() override {}

private:
    int m_schritte = 0;
};

class SolarPvSeiten : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        m_datei = std::filesystem::path(m_app->GetDatenDatei().m_str);
    }

    std::u16string AufPlatte(std::u16string_view section, std::u16string_view key) const
    {
        return testing_support::valueOnDisk(m_datei, section, key);
    }

    // The house's levels as the data file holds them.
    std::vector<std::u16string> StufenAufPlatte(const CKVXString& haus) const
    {
        return {AufPlatte(haus.m_str, u"SolarWohin1"), AufPlatte(haus.m_str, u"SolarWohin2"),
                AufPlatte(haus.m_str, u"SolarWohin3")};
    }

    // The page of the slot after its command, with a driver on it.
    template <typename Seite> Seite& OeffneSeite(CProjektFenster& projekt, int befehl, EDatenSeite slot)
    {
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        warte();
        auto* seite = dynamic_cast<Seite*>(projekt.seite(slot));
        if (seite == nullptr)
            throw std::logic_error("no page for the command");
        return *seite;
    }

    static void Antworte(int antwort)
    {
        messages().reset();
        messages().answer(antwort);
        messages().answerAllWithDefault();
    }

    std::filesystem::path m_datei;
};

TEST_F(SolarPvSeiten, PlantsEnteredOnTheirPagesStoreGainsLevelsAndYieldAndAFailedOptimisationNothing)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Słoneczny");
    COrbentaDoc& doc = projekt.GetDocument();
    CKVXString anlage;
    CKVXString haus;
    doc.GetProjektString(idSolar, anlage);
    doc.GetProjektString(idHaus, haus);
    ASSERT_FALSE(anlage.m_str.empty()) << "the copy has a solar plant of its own";
    ASSERT_TRUE(ISolar::IstVerfuegbar());

    // The solar plant: switched on (asked first), a larger collector area saved.
    CSolarPage& solar = OeffneSeite<CSolarPage>(projekt, BefehlsId(EBefehl::SolarDaten), EDatenSeite::Solar);
    UiDriver s(solar.widget());
    if (!s.isChecked(vorlage186::MitSolar)) {
        Antworte(msg::AnswerYes);
        s.click(vorlage186::MitSolar);
        EXPECT_TRUE(gezeigt(5828)) << platform::toUtf8(alleMeldungen());
    }
    ASSERT_EQ(AufPlatte(haus.m_str, u"ProjMitSolar"), u"1");
    // A larger collector area, and all its heat to hot water first: the
    // table's edit, its own save, then the page's.
    s.type(vorlage186::Flaeche, QStringLiteral("12"));
    s.leave(vorlage186::Flaeche);
    s.click(vorlage186::Aendern);
    ASSERT_TRUE(solar.IstWohinImEdit());
    solar.GetGrid()->clearSelection();
    solar.GetGrid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 11, 1), true);
    solar.SetWohinAuswahl(CHaus2::kSolarWarmwasser);
    messages().reset();
    messages().answerAllWithDefault();
    s.click(vorlage186::Speichern);
    messages().reset();
    messages().answerAllWithDefault();
    s.click(ui::kIdOk);
    EXPECT_EQ(platform::toUtf8(AufPlatte(anlage.m_str, u"KFlaeche")).substr(0, 2), "12")
        << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(AufPlatte(haus.m_str, u"SolarWohin1"), u"1#1#1#1#1#1#1#1#1#1#1#1#");

    // The calculation stores the plug-in's gains with the page's levels.
    const std::vector<std::u16string> stufenVorher = StufenAufPlatte(haus);
    ASSERT_TRUE(s.isEnabled(vorlage186::Berechnen));
    Antworte(msg::AnswerYes);
    s.click(vorlage186::Berechnen);
    EXPECT_TRUE(gezeigt(5828)) << platform::toUtf8(alleMeldungen());
    EXPECT_FALSE(gezeigt(3122)) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(StufenAufPlatte(haus), stufenVorher);
    // The gains as the plug-in wrote them into the plant's section, one key
    // per kind and month.
    const auto GewinneAufPlatte = [&] {
        std::vector<std::u16string> texte;
        for (const char16_t* art : {u"SolarGewinnW", u"SolarGewinnH", u"SolarGewinnE"})
            for (int m = 0; m < 12; ++m)
                texte.push_back(
                    AufPlatte(anlage.m_str, art + std::u16string(platform::fromUtf8(std::to_string(m)))));
        return texte;
    };
    const std::vector<std::u16string> gewinne = GewinneAufPlatte();
    EXPECT_NE(gewinne[6], u"<missing>") << "July's hot-water gain is stored";
    EXPECT_NE(gewinne[6], u"") << "July's hot-water gain is stored";

    // The optimisation keeps the orders the document's own optimisation
    // chooses and stores them as the house's levels.
    TSolarStufen erwartet;
    {
        messages().reset();
        messages().answerAllWithDefault();
        CSolarOptimierung optimierung(doc, anlage);
        for (int r = 0; r < CSolarOptimierung::kReihenfolgen; ++r)
            optimierung.Schritt(r);
        optimierung.Waehle();
        erwartet = optimierung.GetStufen();
    }
    Antworte(msg::AnswerYes);
    s.click(vorlage186::Optimieren);
    EXPECT_FALSE(gezeigt(3122)) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(StufenAufPlatte(haus),
              (std::vector<std::u16string>{StufenText(erwartet[0]), StufenText(erwartet[1]),
                                           StufenText(erwartet[2])}));

    // A failure in the middle of the optimisation: nothing reaches the file.
    const std::string vorher = Bytes(m_datei);
    const auto gewinneVorher =
        std::array{GewinnTexte(anlage, 1), GewinnTexte(anlage, 2), GewinnTexte(anlage, 3)};
    solar.SetFortschritt([](QWidget*) -> std::unique_ptr<ISolarFortschritt> {
        return std::make_unique<ScheiternderFortschritt>();
    });
    Antworte(msg::AnswerYes);
    s.click(vorlage186::Optimieren);
    EXPECT_TRUE(gezeigt(3122)) << "the user is told: " << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(Bytes(m_datei), vorher) << "the data file is byte-identical";
    EXPECT_EQ((std::array{GewinnTexte(anlage, 1), GewinnTexte(anlage, 2), GewinnTexte(anlage, 3)}),
              gewinneVorher);

    // The PV plant: switched on, peak power and household use saved; the
    // save runs the project's calculation, whose yearly yield is stored.
    CKVXString pv;
    doc.GetProjektString(idPhoto, pv);
    ASSERT_FALSE(pv.m_str.empty()) << "the copy has a PV plant of its own";
    CPvPage& pvSeite = OeffneSeite<CPvPage>(projekt, BefehlsId(EBefehl::PvDaten), EDatenSeite::Pv);
    UiDriver p(pvSeite.widget());
    if (!p.isChecked(vorlage2425::MitPv))
        p.click(vorlage2425::MitPv);
    p.type(vorlage2425::Leistung, QStringLiteral("6"));
    p.leave(vorlage2425::Leistung);
    p.type(vorlage2425::SvHaushalt, QStringLiteral("3500"));
    p.leave(vorlage2425::SvHaushalt);
    messages().reset();
    messages().answerAllWithDefault();
    p.click(ui::kIdOk);
    EXPECT_TRUE(meldungsIds().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(AufPlatte(haus.m_str, u"ProjMitPv"), u"1");
    EXPECT_EQ(platform::toUtf8(AufPlatte(pv.m_str, u"PVLeistung")).substr(0, 1), "6");
    EXPECT_EQ(platform::toUtf8(AufPlatte(pv.m_str, u"SVHaushalt")).substr(0, 4), "3500");
    const std::u16string ertrag = AufPlatte(pv.m_str, u"PJG");
    ASSERT_NE(ertrag, u"<missing>");
    EXPECT_GT(std::stod(platform::toUtf8(ertrag)), 1000.0) << "6 kWp yield more than 1000 kWh a year";

    // The report's PV picture: the chart of the document's monthly yields,
    // beside the report.
    CReportUmgebung report(*m_app, m_frame.get());
    const std::filesystem::path bericht = m_dir.path() / "Raport.htm";
    CKVXString bild;
    messages().reset();
    messages().answerAllWithDefault();
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float strom[12] = {};
    doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
    CPvErtragAnzeige monate;
    ASSERT_EQ(CDokumentPv(doc).GetPvErtragAnzeige(ergebnisse, daten, monate), EPvErtrag::Berechnet);
    EXPECT_GT(monate.ertragKWh[6], 100.0f) << "July's yield of 6 kWp";
    // The pictures wait for the report's other files, and take their names
    // with them.
    temporary_files::ReplacementGroup bilder;
    EXPECT_TRUE(report.SchreibeBild(doc, 700, CKVXString(std::u16string_view(bericht.u16string())), monate,
                                    bild, bilder))
        << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(bild.m_str, u"Raport_picPV.bmp");

    // And the heat pump's performance data as the master-data page shows them.
    EXPECT_TRUE(report.SchreibeBild(doc, 670, CKVXString(std::u16string_view(bericht.u16string())),
                                    CReportBildOhneDaten{}, bild, bilder))
        << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(bild.m_str, u"Raport_picP.bmp");
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "Raport_picPV.bmp"));
    std::filesystem::path nichtGeschrieben;
    std::string grund;
    ASSERT_TRUE(bilder.install(nichtGeschrieben, grund)) << grund;
    bilder.keep();
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "Raport_picPV.bmp"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "Raport_picP.bmp"));
}

// The program started in expert mode (its code on the command line), which
// shows the collector data beside a plant's gains.
class SolarPvSeitenExperte : public SolarPvSeiten
{
protected:
    void SetUp() override
    {
        m_argumente = {u"-" + std::u16string(COBTCommandLine::kStandardZugangsCode)};
        SolarPvSeiten::SetUp();
    }
};

// The plant's gains of the year, all three destinations, as the plug-in
// holds them.
double JahresGewinn(const CKVXString& anlage)
{
    double summe = 0.0;
    for (std::uint16_t art = 1; art <= 3; ++art) {
        CSolareGewinne gewinne(1);
        ISolar::GetSolareGewinne(anlage, art, gewinne);
        for (std::uint16_t m = 0; m < 12; ++m)
            if (gewinne.IstGewinnEingetragen(m))
                summe += static_cast<double>(gewinne.GetGewinnWert(m));
    }
    return summe;
}

// A collector made in the collector-data dialog (from the solar page's gains,
// in expert mode) is offered for the plant when the gains are opened again;
// chosen and saved, the plant's yields are the new collector's, and a
// collector that yields half of the library's gives the plant clearly less
// gain in the solar calculation.
TEST_F(SolarPvSeitenExperte, ACollectorMadeInItsDialogIsUsedByThePlantAndAWorseOneGivesLessGain)
{
    ASSERT_TRUE(m_app->IstExpertenModus());
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Słoneczny");
    COrbentaDoc& doc = projekt.GetDocument();
    CKVXString anlage;
    doc.GetProjektString(idSolar, anlage);
    ASSERT_FALSE(anlage.m_str.empty()) << "the copy has a solar plant of its own";
    ASSERT_TRUE(ISolar::IstVerfuegbar());
    const CKVXString bibKollektor(ISolar::get(anlage, idSolKollBez, 0).GetStringVal());
    ASSERT_TRUE(IGlobal::IstBiboName(bibKollektor)) << platform::toUtf8(bibKollektor.m_str);
    std::vector<TKollektorErtrag> bibZeilen;
    ISolar::GetKollektorErtraege(bibKollektor, bibZeilen);
    ASSERT_GE(bibZeilen.size(), 2u);
    const int neigung = static_cast<int>(ISolar::get(bibKollektor, idDatenKNeigung, 0));
    const int ausrichtung = static_cast<int>(ISolar::get(bibKollektor, idDatenKAusrichtung, 0));

    // The plant switched on (which calculates at once), a larger area and
    // the order of the destinations saved: the calculation may run again.
    CSolarPage& solar = OeffneSeite<CSolarPage>(projekt, BefehlsId(EBefehl::SolarDaten), EDatenSeite::Solar);
    UiDriver s(solar.widget());
    if (!s.isChecked(vorlage186::MitSolar)) {
        Antworte(msg::AnswerYes);
        s.click(vorlage186::MitSolar);
    }
    s.type(vorlage186::Flaeche, QStringLiteral("12"));
    s.leave(vorlage186::Flaeche);
    // All the plant's heat to the ground first, every month: the ground takes
    // whatever the collector yields.
    s.click(vorlage186::Aendern);
    solar.GetGrid()->clearSelection();
    solar.GetGrid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 11, 1), true);
    solar.SetWohinAuswahl(CHaus2::kSolarErdreich);
    messages().reset();
    messages().answerAllWithDefault();
    s.click(vorlage186::Speichern);
    messages().reset();
    messages().answerAllWithDefault();
    s.click(ui::kIdOk);
    const auto Berechne = [&] {
        Antworte(msg::AnswerYes);
        s.click(vorlage186::Berechnen);
        EXPECT_TRUE(gezeigt(5828)) << platform::toUtf8(alleMeldungen());
        EXPECT_FALSE(gezeigt(3122)) << platform::toUtf8(alleMeldungen());
        return JahresGewinn(anlage);
    };
    const double mitBibliothek = Berechne();
    ASSERT_GT(mitBibliothek, 0.0);

    // The new collector: New with the name answered, the library
    // collector's tilt and orientation, and its table with every yield
    // halved; the table saved, then the dialog. The gains dialog fills its
    // collector box once, when it opens: it is left with Cancel.
    const std::u16string name = u"Kolektor własny (połowa uzysku)";
    const QString qname = QString::fromStdU16String(name);
    std::vector<std::array<QString, 12>> halbe;
    for (const TKollektorErtrag& z : bibZeilen) {
        std::array<QString, 12> zeile;
        for (std::size_t m = 0; m < 12; ++m)
            zeile[m] = QString::number(static_cast<double>(z.ertraege[m]) / 2.0, 'f', 1);
        halbe.push_back(zeile);
    }
    messages().reset();
    messages().answerName(name);
    messages().answerAllWithDefault();
    {
        const ModalAnswer gewinne([&](UiDriver& g) {
            const ModalAnswer kollektor([&](UiDriver& k) {
                k.click(vorlage203::Neu);
                EXPECT_EQ(k.text(vorlage203::Name), qname);
                k.choose(vorlage203::Typ, 2);
                k.type(vorlage203::Neigung, QString::number(neigung));
                k.type(vorlage203::Ausrichtung, QString::number(ausrichtung));
                k.click(vorlage203::Aendern);
                auto* grid = k.window()->findChild<ui::CGridCtrl*>();
                ASSERT_NE(grid, nullptr);
                for (int r = 1; r < grid->rowCount(); ++r) {
                    const std::size_t i = static_cast<std::size_t>(r - 1);
                    const bool zeile = i < bibZeilen.size();
                    grid->SetItemText(r, 0, zeile ? QString::number(bibZeilen[i].id) : QString());
                    for (int c = 1; c <= 12; ++c)
                        grid->SetItemText(r, c,
                                          zeile ? halbe[i][static_cast<std::size_t>(c - 1)] : QString());
                }
                k.click(vorlage203::Speichern);
                k.click(ui::kIdOk);
            });
            g.click(vorlage188::KollektorWahl);
            EXPECT_TRUE(kollektor.answered());
            g.click(ui::kIdCancel);
        });
        s.click(vorlage186::Gewinne);
        EXPECT_TRUE(gewinne.answered());
    }
    EXPECT_FALSE(gezeigt(3094)) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(AufPlatte(name, u"KollektorTyp"), u"2");

    // Offered when the gains are opened again; chosen and saved with OK.
    QStringList angeboten;
    messages().reset();
    messages().answerAllWithDefault();
    {
        const ModalAnswer gewinne([&](UiDriver& g) {
            angeboten = g.entries(vorlage188::Kollektor);
            g.choose(vorlage188::Kollektor, qname);
            EXPECT_EQ(g.text(vorlage188::KollektorTyp), g.entries(vorlage188::KollektorTyp).value(2));
            g.click(ui::kIdOk);
        });
        s.click(vorlage186::Gewinne);
        EXPECT_TRUE(gewinne.answered());
    }
    EXPECT_TRUE(angeboten.contains(qname)) << angeboten.join(", ").toStdString();
    EXPECT_EQ(AufPlatte(anlage.m_str, u"SolKollBez"), name);

    // The plant's yields are now the new collector's: half the library's,
    // to the plug-in's one decimal.
    for (const TKollektorErtrag& z : bibZeilen) {
        CSolareGewinne ertraege(1);
        ISolar::GetKollektorErtraege(anlage, z.id, ertraege);
        for (std::uint16_t m = 0; m < 12; ++m)
            EXPECT_NEAR(ertraege.GetGewinnWert(m), z.ertraege[m] / 2.0f, 0.11f) << z.id << " °C, month " << m;
    }

    // Half the yield in every month, and the ground takes whatever the
    // collector gives: the year's gain falls to about half, or a little
    // below, as the feed-in temperatures the evaluation sets follow the gains.
    const double mitHalbem = Berechne();
    EXPECT_GT(mitHalbem, 0.0);
    EXPECT_LT(mitHalbem, 0.6 * mitBibliothek)
        << "library collector " << mitBibliothek << ", half collector " << mitHalbem;
}

} // namespace

} // namespace SolarPvSeiten_test
