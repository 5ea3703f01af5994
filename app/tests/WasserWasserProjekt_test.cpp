// SPDX-License-Identifier: GPL-3.0-or-later
// A water/water project entered through the dimensioning wizard, read as the
// installer reads it: the windows and the report name the heat source's drive
// by the source, the well pump, wherever they list it; and the two flows of a
// well, the heat-pump maker's recommended source flow the wizard shows and the
// well pump's flow the project carries, are each named for what they are.
// Where two windows, or a window and the report, show one quantity, they show
// the same figure.
#include "app/ProjektFenster.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/NamenImText.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_153.h"
#include "ui_ids/vorlage_157.h"
#include "ui_ids/vorlage_159.h"
#include "ui_ids/vorlage_174.h"
#include "ui_ids/vorlage_258.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace WasserWasserProjekt_test {

namespace {

using report_testing::Betrachter;
using report_testing::Zeilen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The heat pump of the case: the library's water/water unit whose maker
// recommends 2.35 m³/h on the source side.
const QString kWPumpe = QStringLiteral("WW 10");

class WasserWasserProjekt : public report_testing::BerichtTest
{
protected:
    // The project through the wizard: a house of 7 kW, the water/water kind
    // and its unit WW 10; the selection page's flow, label and figure, kept.
    CProjektFenster& Projekt()
    {
        CProjektFenster& projekt = UeberWizard(
            u"Dom ze studnią", {{EDatenSeite::Haus, vorlage130::NormwaermeBedarf, QStringLiteral("7.0")}},
            vorlage159::WPTypWasser, [this](UiDriver& auswahl) {
                const QStringList kandidaten = auswahl.entries(vorlage159::Liste);
                int index = -1;
                for (int i = 0; i < kandidaten.size(); ++i)
                    if (kandidaten[i].startsWith(kWPumpe))
                        index = i;
                ASSERT_GE(index, 0) << kandidaten.join(QStringLiteral(", ")).toStdString();
                auswahl.choose(vorlage159::Liste, index);
                m_wizardFlussText = auswahl.text(vorlage159::VolStromText);
                m_wizardFluss = auswahl.text(vorlage159::VolStrom);
            });
        messages().reset();
        messages().answerAllWithDefault();
        return projekt;
    }

    // A data page of the project as its command opens it: the texts of the
    // controls; the sheet hidden again.
    std::map<int, QString> Seite(CProjektFenster& projekt, EBefehl befehl, EDatenSeite slot,
                                 std::initializer_list<int> felder)
    {
        std::map<int, QString> texte;
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        warte();
        COBTDatenPage* seite = projekt.seite(slot);
        if (seite == nullptr) {
            ADD_FAILURE() << "no page";
            return texte;
        }
        const UiDriver d(seite->widget());
        for (const int id : felder)
            texte[id] = d.text(id);
        projekt.VersteckeSheet();
        warte();
        return texte;
    }

    // The texts of a modal window's controls as the command opens it; the
    // window closed with the button.
    std::map<int, QString> Fenster(EBefehl befehl, std::initializer_list<int> felder, int schliessen)
    {
        std::map<int, QString> texte;
        messages().reset();
        messages().answerAllWithDefault();
        const ModalAnswer antwort([&](UiDriver& d) {
            for (const int id : felder)
                texte[id] = d.text(id);
            d.click(schliessen);
        });
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        warte();
        EXPECT_TRUE(antwort.answered()) << platform::toUtf8(programm_testing::alleMeldungen());
        return texte;
    }

    std::string Report()
    {
        return report_testing::ErstelleReport(*m_frame, m_betrachter, [] { warte(); });
    }

    QString m_wizardFlussText;
    QString m_wizardFluss;
    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

// The source drive of a well is its pump: the project page's power, the
// yearly results' electricity and their list of auxiliary energies, the VDI
// 4650 window's pump power and the report's list say "well pump". The
// report's whole-system row, which leaves the circulation pumps out, names
// none of the pumps its list holds.
TEST_F(WasserWasserProjekt, TheSourceDriveIsNamedTheWellPumpWhereverItIsListed)
{
    Projekt();
    ASSERT_FALSE(HasFatalFailure());
    const QString studnia = QStringLiteral("Pompa studni");

    const std::map<int, QString> projektSeite =
        Seite(AktivesProjekt(u"Dom ze studnią"), EBefehl::ProjektDaten, EDatenSeite::Projekt,
              {vorlage174::SolePumpeLabel, vorlage174::SolePumpe});
    EXPECT_EQ(projektSeite.at(vorlage174::SolePumpeLabel), QStringLiteral("Moc pompy studni [W]"));
    ASSERT_GT(projektSeite.at(vorlage174::SolePumpe).toInt(), 0) << "the well pump draws power";

    const std::map<int, QString> jahr =
        Fenster(EBefehl::JahresErgebnisse,
                {vorlage157::QuelleLabel, vorlage157::Quelle, vorlage157::AlleHilfsenergien}, ui::kIdOk);
    EXPECT_EQ(jahr.at(vorlage157::QuelleLabel), studnia);
    EXPECT_GT(jahr.at(vorlage157::Quelle).toDouble(), 0.0);
    const QString haken = jahr.at(vorlage157::AlleHilfsenergien);
    // Inside the window's sentence the names are written small.
    const QString studniaImText =
        QString::fromStdU16String(NameImText(CKVXString(studnia.toStdU16String())).m_str);
    EXPECT_TRUE(haken.contains(studniaImText)) << haken.toStdString();

    // The VDI 4650 window takes the project's pump power: the same label,
    // the same figure.
    const std::map<int, QString> vdi =
        Fenster(EBefehl::JazVDI4650, {vorlage258::PumpeLabel, vorlage258::Pumpe}, vorlage258::Schliessen);
    EXPECT_EQ(vdi.at(vorlage258::PumpeLabel), projektSeite.at(vorlage174::SolePumpeLabel));
    EXPECT_EQ(vdi.at(vorlage258::Pumpe), projektSeite.at(vorlage174::SolePumpe));

    const std::string report = Report();
    ASSERT_GT(report.size(), 1000u);
    const std::map<std::string, std::string> zeilen = Zeilen(report);
    const auto it = zeilen.find("Uwzględniona energia pomocnicza");
    ASSERT_NE(it, zeilen.end());
    const QString liste = QString::fromStdString(it->second);
    // The report's list is the yearly results' list, its names written small
    // there inside the sentence.
    const QString listeImText =
        QString::fromStdU16String(NamenImText(CKVXString(liste.toStdU16String())).m_str);
    EXPECT_TRUE(haken.contains(QStringLiteral("(") + listeImText + QStringLiteral(")")))
        << haken.toStdString();
    const QStringList eintraege = liste.split(QStringLiteral(", "));
    EXPECT_TRUE(eintraege.contains(studnia)) << liste.toStdString();
    std::string gesamtKopf;
    for (const auto& [kopf, wert] : zeilen)
        if (kopf.rfind("Instalacja łącznie", 0) == 0)
            gesamtKopf = kopf;
    ASSERT_FALSE(gesamtKopf.empty());
    // The row says which pumps it leaves out ("bez ..."); no pump of its list
    // is one of them.
    const std::size_t bez = gesamtKopf.find("bez ");
    ASSERT_NE(bez, std::string::npos) << gesamtKopf;
    const QString ohne = QString::fromStdString(gesamtKopf.substr(bez)).toLower();
    for (const QString& eintrag : eintraege) {
        SCOPED_TRACE(eintrag.toStdString());
        EXPECT_FALSE(eintrag.toLower().contains(QStringLiteral("obiegow")) &&
                     ohne.contains(QStringLiteral("obiegow")));
        EXPECT_FALSE(eintrag.toLower().contains(QStringLiteral("cyrkulacyjn")) &&
                     ohne.contains(QStringLiteral("cyrkulacyjn")));
    }
}

// The wizard's flow is the heat-pump maker's recommended flow on the source
// side (the unit's value times the count); the source page's is the flow the
// well pump has to deliver for the heat pump's source power, which the
// project carries and the report shows with it. Each says which it is.
TEST_F(WasserWasserProjekt, TheWizardsFlowIsTheMakersAndTheSourcePagesTheWellPumpsAsTheReportShowsIt)
{
    CProjektFenster& projekt = Projekt();
    ASSERT_FALSE(HasFatalFailure());
    COrbentaDoc& doc = projekt.GetDocument();
    CWPumpe2& wpumpe = doc.GetWPumpe();
    const double empfohlen =
        static_cast<double>(FloatWert(wpumpe.get(idVolStromSole))) * static_cast<double>(wpumpe.GetAnzahl());
    EXPECT_NEAR(m_wizardFluss.toDouble(), empfohlen, 0.005) << m_wizardFluss.toStdString();
    EXPECT_NEAR(empfohlen, 2.35, 0.005);
    EXPECT_TRUE(m_wizardFlussText.contains(QStringLiteral("producenta"))) << m_wizardFlussText.toStdString();
    EXPECT_TRUE(m_wizardFlussText.contains(QStringLiteral("dolnego źródła")))
        << m_wizardFlussText.toStdString();

    const std::map<int, QString> quelle = Seite(projekt, EBefehl::WQAbsorber, EDatenSeite::WQ2,
                                                {vorlage153::VolStromLabel, vorlage153::VolStrom});
    const QString label = quelle.at(vorlage153::VolStromLabel);
    EXPECT_EQ(label, QStringLiteral("Natężenie przepływu pompy studni [m³/h]"));
    EXPECT_NE(label, m_wizardFlussText) << "two quantities, two names";
    CWQuelle2* brunnen = doc.GetWQuelle(true);
    ASSERT_NE(brunnen, nullptr);
    const QString fluss = quelle.at(vorlage153::VolStrom);
    EXPECT_EQ(fluss, QString::number(static_cast<double>(FloatWert(brunnen->get(idVolStrom))), 'f', 1));
    EXPECT_GT(fluss.toDouble(), 0.0);

    const std::string report = Report();
    ASSERT_GT(report.size(), 1000u);
    const std::map<std::string, std::string> zeilen = Zeilen(report);
    const auto it =
        zeilen.find("Natężenie przepływu dolnego źródła: solanki w kolektorze lub pompy studni [m³/h]");
    ASSERT_NE(it, zeilen.end());
    EXPECT_EQ(QString::fromStdString(it->second), fluss);
}

} // namespace

} // namespace WasserWasserProjekt_test
