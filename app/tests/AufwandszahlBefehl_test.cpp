// SPDX-License-Identifier: GPL-3.0-or-later
// The project menu's expenditure-factor command over the first project of the
// program: it opens the dialog on the project's own figures with its report
// buttons.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/OrbentaDoc.h"
#include "model/Haus2.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/dialog.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_207.h"

#include <string>

namespace AufwandszahlBefehl_test {
namespace {

using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

using AufwandszahlBefehlTest = programm_testing::ProgrammTest;

// The project menu's command opens the dialog on the project's own figures
// (hot water by the heat pump with its storage losses, which the factor
// needs), and its report buttons are there because the report plug-in is
// loaded.
TEST_F(AufwandszahlBefehlTest, TheCommandOpensTheDialogOnTheProjectWithItsReportButtons)
{
    CHaus2& haus = OeffneErstesProjekt().GetDocument().GetHaus();
    haus.set(idWWmitWP, CKVXVariant(1), 0);
    haus.set(idGSV, CKVXVariant(600u), 0);
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::Aufwandszahl)).enabled);
    bool gezeigt = false;
    bool reportKnoepfe = false;
    QString faktor;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            gezeigt = true;
            reportKnoepfe = d.isEnabled(vorlage207::Report) && d.isEnabled(vorlage207::ReportVdi);
            faktor = d.text(vorlage207::Ep);
            d.click(ui::kIdCancel);
        });
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Aufwandszahl));
        warte();
    }
    ASSERT_TRUE(gezeigt) << platform::toUtf8(programm_testing::alleMeldungen());
    EXPECT_TRUE(reportKnoepfe) << "the report plug-in is loaded";
    EXPECT_FALSE(faktor.isEmpty());
}

} // namespace
} // namespace AufwandszahlBefehl_test
