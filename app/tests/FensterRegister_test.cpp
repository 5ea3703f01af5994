// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FensterRegister.h"

#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/AufwandszahlAnzeige.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentWQTest.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HausErgebnisAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/JahresErgebnisAnzeige.h"
#include "document/OrbentaDoc.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "document/VDI4650Anzeige.h"
#include "document/WQTestAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/files.h"
#include "platform/os/user_exception.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_154.h"
#include "ui_ids/vorlage_228.h"

#include <QTabBar>
#include <QWidget>

#include <filesystem>
#include <optional>

#include <stdexcept>
#include <string>
#include <vector>

namespace FensterRegister_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

TEST(FensterRegister, AWindowGetsItsOwnDisplayAndAWindowNotRegisteredIsAProgramError)
{
    COrbentaApp app{CStartOrdner{}};
    const CBefehlsKontext kontext{app};
    CFensterRegister fenster;
    std::vector<unsigned int> gezeigt;
    fenster.Registriere<CCo2VergleichAnzeige>([&](const CCo2VergleichAnzeige& a, const CBefehlsKontext& k) {
        EXPECT_EQ(&k.app, &app);
        gezeigt.push_back(a.modus);
        return CKVXString(u"co2.png");
    });
    EXPECT_TRUE(fenster.HatFenster<CCo2VergleichAnzeige>());
    EXPECT_FALSE(fenster.HatFenster<CEnergiedeckungAnzeige>());

    CCo2VergleichAnzeige co2;
    co2.modus = 697;
    EXPECT_EQ(fenster.Zeige(co2, kontext).m_str, u"co2.png");
    EXPECT_EQ(gezeigt, std::vector<unsigned int>{697});
    EXPECT_THROW(fenster.Zeige(CEnergiedeckungAnzeige{}, kontext), std::logic_error);
    EXPECT_THROW(fenster.Zeige(CHausErgebnisAnzeige{}, kontext), std::logic_error);
    EXPECT_EQ(gezeigt.size(), 1u);
}

// The command that leads to a window is in the command table exactly when the
// program has the window: no command leads to a window that is not there.
TEST(FensterRegister, ACommandLeadingToAWindowIsInTheTableExactlyWhenTheWindowIsRegistered)
{
    const CFensterRegister& programm = CFensterRegister::Programm();
    struct Zeile
    {
        const char* name;
        EBefehl befehl;
        bool registriert;
    };
    const Zeile zeilen[] = {
        {"yearly results", EBefehl::JahresErgebnisse, programm.HatFenster<CJahresErgebnisAnzeige>()},
        {"house results", EBefehl::HausErgebnisse, programm.HatFenster<CHausErgebnisAnzeige>()},
        {"heat-source results", EBefehl::QuellenErgebnisse, programm.HatFenster<CQuellenErgebnisAnzeige>()},
        {"heating-cost comparison", EBefehl::HeizkostenVergleich,
         programm.HatFenster<CHeizkostenVergleichAnzeige>()},
        {"energy coverage", EBefehl::Energiedeckung, programm.HatFenster<CEnergiedeckungAnzeige>()},
        {"CO2 comparison", EBefehl::Co2Vergleich, programm.HatFenster<CCo2VergleichAnzeige>()},
        {"VDI 4650", EBefehl::JazVDI4650, programm.HatFenster<CVDI4650Anzeige>()},
        {"system expenditure factor", EBefehl::Aufwandszahl, programm.HatFenster<CAufwandszahlAnzeige>()},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        EXPECT_EQ(BefehlsTabelle::Finde(zeile.befehl) != nullptr, zeile.registriert);
    }
    // The yearly results are there.
    EXPECT_TRUE(programm.HatFenster<CJahresErgebnisAnzeige>());
}

class FensterTest : public programm_testing::ProgrammTest
{
protected:
    CProjektFenster& oeffne() { return OeffneErstesProjekt(); }
};

// Every window the document asks for is registered now; a program error on
// the way to a window (here: a page the sheet does not hold, the selection
// page outside the wizard) reaches the user as the program-error message.
TEST_F(FensterTest, TheDocumentAskingForAWindowThatIsNotThereGetsAProgramErrorMessage)
{
    CProjektFenster& projekt = oeffne();
    messages().answerAllWithDefault();
    EXPECT_THROW(projekt.SeiteInitialisieren(EDatenSeite::Dim, {}), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    CKVXString erwartet;
    erwartet.Format(7566u, CKVXString(u""));
    const std::u16string anfang = erwartet.m_str.substr(0, erwartet.m_str.find(u'('));
    EXPECT_EQ(messages().records()[0].text.rfind(anfang, 0), 0u) << platform::toUtf8(alleMeldungen());
}

// The cost comparison shows, after its running-cost and economic pages, the
// heating-systems page with the project's choice; closing it unchanged leaves
// the user database as it was.
TEST_F(FensterTest, TheCostComparisonShowsTheHeatingSystemsPageAndWritesNothingUnchanged)
{
    CProjektFenster& projekt = oeffne();
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    const std::optional<std::string> vorher = platform::readWholeFile(datei);
    ASSERT_FALSE(projekt.GetDocument().IstProjektAenderbar(false));
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::HeizkostenVergleich)).enabled);
    messages().answerAllWithDefault();
    bool gezeigt = false;
    {
        const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
            gezeigt = true;
            EXPECT_TRUE(d.window()->windowTitle().endsWith(
                QString::fromStdU16String(projekt.GetDocument().GetProjektName().m_str)));
            // The running-cost and economic pages come first.
            auto* reiter = d.window()->findChild<QTabBar*>();
            ASSERT_NE(reiter, nullptr);
            reiter->setCurrentIndex(2);
            // The first project is the library's: its choice is shown, and a
            // click on it is refused with text 4295.
            EXPECT_TRUE(d.isChecked(vorlage228::Waermepumpe));
            EXPECT_FALSE(d.isChecked(vorlage228::ZweitesSystem));
            messages().reset();
            messages().answerAllWithDefault();
            d.click(vorlage228::ZweitesSystem);
            EXPECT_FALSE(d.isChecked(vorlage228::ZweitesSystem));
            EXPECT_TRUE(programm_testing::meldungMitText(4295)) << platform::toUtf8(alleMeldungen());
            d.click(ui::kIdCancel);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::HeizkostenVergleich));
        warte();
    }
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(platform::readWholeFile(datei), vorher);
}

// The design test that the document hands over shows its dialog over the
// main window, its figures as computed for the project's stored source, and
// its help button opens the help page of the topic.
TEST_F(FensterTest, TheDesignTestOfTheDocumentShowsItsDialogAndItsHelpPage)
{
    CProjektFenster& projekt = oeffne();
    COrbentaDoc& doc = projekt.GetDocument();
    ASSERT_NE(doc.GetWQuelle(true), nullptr);
    CWQTestAnzeige test;
    test.art = 0;
    messages().answerAllWithDefault();
    const bool getestet = CDokumentWQTest(doc).getAuslegungsTestwerte(*doc.GetWQuelle(true), 1, test);
    if (getestet) {
        test.art = IntWert(doc.GetWQuelle(true)->get(idQuellMediumIdx));
    } else {
        // A source of the fixture's project that cannot be tested: figures
        // of a probe that passes only with solar feed-in.
        test.ausreichend = 0;
        test.mse = 52.0f;
        test.mseGrenze = 50.0f;
        test.eje = 104.0f;
        test.ejeGrenze = 100.0f;
        test.ausreichendKorr = 1;
        test.ejeKorr = 96.0f;
    }
    test.mitZusatz = true;
    std::filesystem::create_directories(m_dir.path() / "programm" / "muldrexpol" / "html");
    m_dir.write("programm/muldrexpol/html/wqtest.htm", "<html></html>");
    std::vector<std::string> geoeffnet;
    m_app->GetBefehle().oeffneMitDesktop = [&](const std::string& ziel) {
        geoeffnet.push_back(ziel);
        return platform::StartResult::Started;
    };
    CKVXString leistung;
    leistung.Format(3354u, static_cast<double>(test.mse));
    bool gezeigt = false;
    {
        const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
            gezeigt = true;
            EXPECT_EQ(d.templateId(), 154u);
            EXPECT_EQ(d.window()->parentWidget(), static_cast<QWidget*>(m_frame.get()));
            EXPECT_EQ(d.text(vorlage154::Leistung).toStdU16String(), leistung.m_str);
            EXPECT_EQ(d.text(vorlage154::LeistungEinheit).toStdU16String(),
                      CKVXString(test.art == 0 ? 5972 : 5971, nullptr).m_str);
            d.click(ui::kIdHelp);
            d.click(ui::kIdOk);
        });
        EXPECT_EQ(projekt.ZeigeFenster(test).m_str, u"");
    }
    EXPECT_TRUE(gezeigt);
    ASSERT_EQ(geoeffnet.size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_NE(geoeffnet[0].find("wqtest.htm"), std::string::npos) << geoeffnet[0];
}

} // namespace

} // namespace FensterRegister_test
