// SPDX-License-Identifier: GPL-3.0-or-later
// The options command of the program: enabled with and without a project,
// its sheet's OK reaches the application's options and the user database,
// Cancel neither; and the "conf" start opens the sheet once the main window
// shows.
#include "app/BefehlsTabelle.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/Programm.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "document/Aufwandszahl.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentKosten.h"
#include "document/DokumentVDI4650.h"
#include "document/OrbentaDoc.h"
#include "model/WQuelle2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"
#include "ui/dialog.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_182.h"
#include "ui_ids/vorlage_217.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace OptionenBefehl_test {

namespace {

using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

constexpr EBefehl kBefehlOptionen = EBefehl::Optionen;

class OptionenBefehlTest : public programm_testing::ProgrammTest
{
protected:
    unsigned int laufzeit()
    {
        unsigned int wert = 0;
        return m_app->GetOptionsManager().GetUIntOption(1314, wert);
    }
    CKVXString benutzerDatei() const { return m_app->GetDatenDatei(); }
};

TEST_F(OptionenBefehlTest, TheCommandIsEnabledWithAndWithoutAProject)
{
    for (const bool mitProjekt : {false, true}) {
        SCOPED_TRACE(mitProjekt ? "with a project" : "without a project");
        if (mitProjekt) {
            messages().answerAllWithDefault();
            ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
            warte();
            messages().reset();
        }
        ASSERT_NE(BefehlsTabelle::Finde(kBefehlOptionen), nullptr);
        EXPECT_TRUE(m_frame->router().state(BefehlsId(kBefehlOptionen)).enabled);
        QString titel;
        const ModalAnswer antwort([&](UiDriver& u) {
            titel = u.window()->windowTitle();
            u.click(ui::kIdCancel);
        });
        EXPECT_TRUE(m_frame->executeCommand(kBefehlOptionen));
        EXPECT_EQ(titel, QStringLiteral("Opcje"));
    }
}

TEST_F(OptionenBefehlTest, OkWritesTheOptionsAndCancelLeavesThemAsTheyWere)
{
    const unsigned int vorher = laufzeit();
    const std::string datei = dateiBytes(benutzerDatei());
    {
        const ModalAnswer antwort([&](UiDriver& u) {
            u.type(vorlage179::Laufzeit, QString::number(vorher + 111));
            u.click(ui::kIdCancel);
        });
        m_frame->executeCommand(kBefehlOptionen);
    }
    EXPECT_EQ(laufzeit(), vorher);
    EXPECT_EQ(dateiBytes(benutzerDatei()), datei);
    {
        const ModalAnswer antwort([&](UiDriver& u) {
            u.type(vorlage179::Laufzeit, QString::number(vorher + 111));
            u.click(ui::kIdOk);
        });
        m_frame->executeCommand(kBefehlOptionen);
    }
    EXPECT_EQ(laufzeit(), vorher + 111);
    EXPECT_NE(dateiBytes(benutzerDatei()), datei);
    // The next run reads what OK wrote.
    m_app->GetOptionsManager().LoadOptions();
    EXPECT_EQ(laufzeit(), vorher + 111);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
}

// The running-cost and investment-cost pages tell the open project with their
// own hint once when the sheet ends with OK, and never when it is cancelled.
TEST_F(OptionenBefehlTest, AnOpenProjectHearsAPagesHintOnceAfterOkAndNeverAfterCancel)
{
    messages().answerAllWithDefault();
    ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
    warte();
    messages().reset();
    std::vector<unsigned int> hinweise;
    const auto vorher = m_app->ansichtenAktualisieren;
    m_app->ansichtenAktualisieren = [&](COrbentaDoc& doc, unsigned int hinweis,
                                        const CKVXStringArray* daten) {
        hinweise.push_back(hinweis);
        if (vorher)
            vorher(doc, hinweis, daten);
    };
    const struct
    {
        int seite;
        int edit;
        const char* wert;
        unsigned int hinweis;
    } faelle[] = {{3, vorlage182::PreisOel, "70", 51}, {4, vorlage217::KostenOelkessel, "5000", 52}};
    for (const auto& f : faelle) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(testing::Message() << "hint " << f.hinweis << (ok ? " OK" : " Cancel"));
            hinweise.clear();
            const ModalAnswer antwort([&](UiDriver& u) {
                u.type(f.edit, QString::fromLatin1(f.wert));
                u.click(ok ? ui::kIdOk : ui::kIdCancel);
            });
            m_app->ZeigeOptionen(f.seite);
            EXPECT_TRUE(antwort.answered());
            EXPECT_EQ(std::count(hinweise.begin(), hinweise.end(), f.hinweis), ok ? 1 : 0)
                << testing::PrintToString(hinweise) << platform::toUtf8(programm_testing::alleMeldungen());
        }
    }
    m_app->ansichtenAktualisieren = vorher;
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
}

// A changed option reaches the figures of the open project, not only its
// hints: the options sheet's OK stores the CO2 factor of electricity and the
// primary-energy factor, and the project's CO2 comparison and expenditure
// factor are computed with them at once. Doubling either doubles the heat
// pump's CO2 (monovalent: all of it is electricity) and the expenditure
// factor; the gas heating's CO2 stays.
TEST_F(OptionenBefehlTest, AChangedOptionChangesTheOpenProjectsFigures)
{
    messages().answerAllWithDefault();
    ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
    warte();
    COrbentaDoc& doc = m_umgebung->GetProjekte().front()->GetDocument();
    // Hot water by the heat pump with its storage losses: the expenditure
    // factor can be given.
    doc.GetHaus().set(idWWmitWP, CKVXVariant(1), 0);
    doc.GetHaus().set(idGSV, CKVXVariant(600u), 0);
    ASSERT_FALSE(doc.GetWQuelle(true)->IstBiValent()) << "a monovalent project";
    const auto co2 = [&doc] {
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        TCo2VergleichDaten d;
        EXPECT_TRUE(CDokumentKosten(doc).GetCo2VergleichDaten(daten, d, kCo2Absolut));
        return d;
    };
    const auto aufwandszahl = [&doc] {
        TAufwandszahlErgebnis a;
        EXPECT_TRUE(CDokumentVDI4650(doc).GetAufwandszahlErgebnis(a));
        EXPECT_TRUE(a.mitFaktor);
        return a.faktor.ep;
    };
    const auto option = [this](std::uint16_t id) {
        float wert = 0.0f;
        return m_app->GetOptionsManager().GetFloatWert(id, wert);
    };
    // The sheet stores what its fields show (two decimals): the factors are
    // set once, then doubled.
    const auto setze = [this](const char* co2Strom, const char* pe) {
        const ModalAnswer antwort([&](UiDriver& u) {
            u.type(vorlage179::CO2Strom, QString::fromLatin1(co2Strom));
            u.type(vorlage179::PEFaktor, QString::fromLatin1(pe));
            u.click(ui::kIdOk);
        });
        m_frame->executeCommand(kBefehlOptionen);
        EXPECT_TRUE(antwort.answered());
    };
    setze("0.50", "1.80");
    EXPECT_FLOAT_EQ(option(1357), 0.5f);
    EXPECT_FLOAT_EQ(option(1341), 1.8f);
    const TCo2VergleichDaten co2Vorher = co2();
    const float epVorher = aufwandszahl();
    ASSERT_GT(co2Vorher.werte[0], 0.0f);
    ASSERT_GT(co2Vorher.werte[2], 0.0f);
    ASSERT_GT(epVorher, 0.0f);

    setze("1.00", "3.60");
    EXPECT_FLOAT_EQ(option(1357), 1.0f);
    EXPECT_FLOAT_EQ(option(1341), 3.6f);
    const TCo2VergleichDaten co2Nachher = co2();
    EXPECT_NEAR(co2Nachher.werte[0], 2.0f * co2Vorher.werte[0], 1e-3f * co2Vorher.werte[0]);
    EXPECT_FLOAT_EQ(co2Nachher.werte[2], co2Vorher.werte[2]);
    EXPECT_NEAR(aufwandszahl(), 2.0f * epVorher, 1e-5f);
}

TEST(OptionenBeimStart, TheConfSwitchOpensTheOptionsOnceTheMainWindowShows)
{
    const programm_testing::TestHeim heim;
    for (const bool conf : {true, false}) {
        SCOPED_TRACE(conf ? "-conf" : "no switch");
        CProgrammOptionen optionen = heim.optionen();
        bool fensterSichtbar = false;
        int gezeigt = 0;
        ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            ++gezeigt;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Opcje"));
            if (const auto* frame = qobject_cast<const QWidget*>(dialog.parent()))
                fensterSichtbar = frame->isVisible();
            UiDriver(&dialog).click(ui::kIdCancel);
        });
        optionen.gestartet = [](CLaufendesProgramm&) {
            QTimer::singleShot(0, [] { QApplication::exit(0); });
        };
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_EQ(LaufeProgramm(conf ? std::vector<std::u16string>{u"-conf"} : std::vector<std::u16string>{},
                                optionen),
                  0);
        EXPECT_EQ(gezeigt, conf ? 1 : 0);
        EXPECT_EQ(fensterSichtbar, conf);
    }
}

} // namespace

} // namespace OptionenBefehl_test
