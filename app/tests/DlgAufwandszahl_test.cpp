// SPDX-License-Identifier: GPL-3.0-or-later
// The expenditure-factor dialog over the first project of the program: the
// factor it shows, the buffer's loss from its volume, the inputs it refuses,
// and that only "Zapisz" hands its entries to the project.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/AufwandszahlAnzeige.h"
#include "document/OrbentaDoc.h"
#include "editors/DlgAufwandszahl.h"
#include "model/Haus2.h"
#include "model/Projekt2.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/testing/ui_driver.h"

#include <string>

namespace DlgAufwandszahl_test {
namespace {

namespace {

using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// Each test starts from this worked example and changes only the fields it probes: 15000 kWh of
// reference heating heat, 160 m² of useful area, and jaz1 4 and jaz2 3, where jaz1 is the
// heating's seasonal factor that the refused-input rows set to zero. Hot water comes from the heat
// pump, with 400 kWh of losses.
CAufwandszahlAnzeige Beispiel()
{
    CAufwandszahlAnzeige a;
    a.referenzHeizwaermeKWh = 15000.0f;
    a.jaz1 = 4.0f;
    a.jaz2 = 3.0f;
    a.nutzflaecheM2 = 160.0f;
    a.wwMitWP = 1;
    a.wwVerlusteKWh = 400.0f;
    a.wert16 = 50.0f;
    a.auslegungVorlaufC = 35.0f;
    a.auslegungRuecklaufC = 28.0f;
    a.jazBericht = 3.8f;
    a.jazVDI4650 = 4.0f;
    return a;
}

class DlgAufwandszahlTest : public programm_testing::ProgrammTest
{
protected:
    // Opens the first listed project with every message answered by its default and waits for the
    // program to settle. It then clears the recorded messages, so a test's checks see only what
    // the dialog itself raises.
    CProjekt2& projekt()
    {
        messages().answerAllWithDefault();
        EXPECT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
        warte();
        messages().reset();
        // The project belongs to the document of the first open project window, which is the one
        // just opened.
        return m_umgebung->GetProjekte().front()->GetDocument().GetProjekt();
    }
};

TEST_F(DlgAufwandszahlTest, TheWorkedExampleShowsItsFactorsAndZapiszHandsTheEntriesToTheProject)
{
    CProjekt2& p = projekt();
    QString ep, ep2, verlust;
    bool veraltet = false;
    bool aktualisierenVorher = true, aktualisierenNachher = true;
    CDlgAufwandszahl dialog(Beispiel(), p);
    // The answer drives the modal dialog from inside exec() and records what it reads into the
    // locals captured by reference.
    const ModalAnswer antwort([&](UiDriver& d) {
        // Inside the envelope, electronic controller, a loss of 2 a day.
        d.click(1532);
        d.choose(2236, 2);
        d.type(2238, QStringLiteral("2"));
        // The update button (1527) is read both before and after its click: a fresh factor
        // disables it until an input changes.
        aktualisierenVorher = d.isEnabled(1527);
        d.click(1527);
        ep = d.text(1526);
        ep2 = d.text(1529);
        aktualisierenNachher = d.isEnabled(1527);
        // Typing a volume of 500 into 2237 and clicking 1528 recomputes the loss in 2238. The loss
        // is 3.0, which replaces the 2 typed before, and the factor becomes stale, so 1527 is
        // enabled again.
        d.type(2237, QStringLiteral("500"));
        d.click(1528);
        verlust = d.text(2238);
        veraltet = d.isEnabled(1527);
        d.click(1);
    });
    // Button 1 ends the dialog with kEndOk, and only then do the entries reach the project, as the
    // stored values below show.
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_TRUE(aktualisierenVorher);
    EXPECT_FALSE(aktualisierenNachher);
    EXPECT_EQ(ep, QStringLiteral("0.49"));
    EXPECT_EQ(ep2, QStringLiteral("0.47"));
    EXPECT_EQ(verlust.toDouble(), 3.0);
    EXPECT_TRUE(veraltet) << "the factor waits for the update";
    EXPECT_EQ(static_cast<int>(p.get(idGerAufstellung)), 1);
    EXPECT_EQ(static_cast<int>(p.get(idWaeVerteilung)), 1);
    EXPECT_EQ(static_cast<int>(p.get(idTDR)), 2);
    EXPECT_EQ(static_cast<unsigned int>(p.get(idPSV)), 500u);
    // The whole exchange, including the stale factor, raises no message.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DlgAufwandszahlTest, CancelLeavesTheProjectAsItWas)
{
    CProjekt2& p = projekt();
    // The stored string of idPSV is taken before the dialog runs, so the check after Cancel
    // compares text and not a converted number.
    const CKVXString vorher = p.get(idPSV, true).GetStringVal();
    CDlgAufwandszahl dialog(Beispiel(), p);
    const ModalAnswer antwort([&](UiDriver& d) {
        d.type(2237, QStringLiteral("777"));
        d.click(2);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    EXPECT_EQ(p.get(idPSV, true).GetStringVal().m_str, vorher.m_str);
}

// Each row zeroes one divisor of the factor. The dialog must then show "--" in place of the factor
// and raise exactly one message with the row's text id.
TEST_F(DlgAufwandszahlTest, InputsThatWouldDivideByZeroAreRefusedWithAMessage)
{
    const struct
    {
        const char* name;
        float jazHeizung;
        float heizwaerme;
        int wwMitWP;
        unsigned int meldung;
    } rows[] = {
        {"heating's seasonal performance factor 0", 0.0f, 15000.0f, 1, 7838},
        {"no useful heat", 4.0f, 0.0f, 0, 7839},
    };
    CProjekt2& p = projekt();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Resetting for each row keeps the count of one message tied to that row alone.
        messages().reset();
        messages().answerAllWithDefault();
        CAufwandszahlAnzeige a = Beispiel();
        a.jaz1 = row.jazHeizung;
        a.referenzHeizwaermeKWh = row.heizwaerme;
        a.wwMitWP = row.wwMitWP;
        QString ep;
        CDlgAufwandszahl dialog(a, p);
        const ModalAnswer antwort([&](UiDriver& d) {
            ep = d.text(1526);
            d.click(2);
        });
        dialog.exec();
        EXPECT_EQ(ep, QStringLiteral("--"));
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, row.meldung);
    }
}

} // namespace

namespace {

// The project menu's command opens the dialog on the project's own figures
// (hot water by the heat pump with its storage losses, which the factor
// needs), and its report buttons are there because the report plug-in is
// loaded.
TEST_F(DlgAufwandszahlTest, TheCommandOpensTheDialogOnTheProjectWithItsReportButtons)
{
    // Hot water by the heat pump and a storage figure of 600 are set in the house before the
    // command runs, so the dialog opens on the project's own figures.
    projekt();
    CHaus2& haus = m_umgebung->GetProjekte().front()->GetDocument().GetHaus();
    haus.set(idWWmitWP, CKVXVariant(1), 0);
    haus.set(idGSV, CKVXVariant(600u), 0);
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::Aufwandszahl)).enabled);
    bool gezeigt = false;
    bool reportKnoepfe = false;
    QString faktor;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            gezeigt = true;
            reportKnoepfe = d.isEnabled(2326) && d.isEnabled(2327);
            faktor = d.text(1526);
            d.click(2);
        });
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Aufwandszahl));
        warte();
    }
    // If the dialog never appeared, all of the program's messages are printed to show why.
    ASSERT_TRUE(gezeigt) << platform::toUtf8(programm_testing::alleMeldungen());
    EXPECT_TRUE(reportKnoepfe) << "the report plug-in is loaded";
    EXPECT_FALSE(faktor.isEmpty());
}

} // namespace

} // namespace
} // namespace DlgAufwandszahl_test
