// SPDX-License-Identifier: GPL-3.0-or-later
// The report's wait dialog as the open project sees it in the running
// program: the dialog belongs to the application, and while it is up the
// document keeps its run-time warning and the design warnings back.
#include "app/DokumentUmgebung.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "document/OrbentaErgebnisse.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXDatenIDs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ReportWarteDialog_test {

namespace {

using testing_support::messages;

class ReportWarteDialogTest : public programm_testing::ProgrammTest
{
protected:
    COrbentaDoc& oeffneBibliotheksProjekt()
    {
        CKVXStringArray namen;
        // The third argument here is 1, whereas the user-project listing elsewhere passes 0; the
        // returned list is then filtered down to library names.
        CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
        std::u16string projekt;
        // Because of the projekt.empty() test, the first library name in list order wins and later
        // matches are ignored.
        for (const std::u16string& name : namen.items())
            if (IGlobal::IstBiboName(CKVXString(name)) && projekt.empty())
                projekt = name;
        EXPECT_FALSE(projekt.empty());
        // Every prompt raised while opening gets its default answer. The reset afterwards clears
        // those records, so Gemeldet later sees only messages raised by the test itself.
        messages().answerAllWithDefault();
        m_umgebung->OeffneProjekt(CKVXString(projekt));
        warte();
        messages().reset();
        // Exactly one open project is expected, so front() is the project that was just opened.
        EXPECT_EQ(m_umgebung->GetProjekte().size(), 1u);
        return m_umgebung->GetProjekte().front()->GetDocument();
    }

    void zeigeWarteDlg()
    {
        ASSERT_TRUE(m_app->GetWaitDialog().Create(1, m_frame.get()));
        warte();
    }

    // Ending the dialog and then waiting lets the document see it as gone before the next check
    // runs.
    void beendeWarteDlg()
    {
        m_app->GetWaitDialog().Beenden();
        warte();
    }
};

// Running hours far beyond what any tariff leaves in a year.
void UeberlangeLaufzeit(COrbentaErgebnisse& ergebnisse)
{
    // Value-initialising the block leaves every field other than the two run times at zero.
    COrbentaErgebnisse::TBlock block{};
    block[COrbentaErgebnisse::HeizLaufzeit].fill(800.0f);
    block[COrbentaErgebnisse::WWLaufzeit].fill(100.0f);
    ergebnisse.Uebernehmen(block);
}

bool Gemeldet(unsigned int textId)
{
    // This covers every record since the last messages().reset(), not just the most recent call.
    for (const auto& record : messages().records())
        if (record.textId == textId)
            return true;
    return false;
}

TEST_F(ReportWarteDialogTest, TheDocumentSeesTheApplicationsWaitDialogWhileItIsUp)
{
    COrbentaDoc& doc = oeffneBibliotheksProjekt();
    EXPECT_FALSE(doc.IstWarteDlgSichtbar());
    zeigeWarteDlg();
    EXPECT_TRUE(m_app->IstWarteDlgSichtbar());
    EXPECT_TRUE(doc.IstWarteDlgSichtbar());
    beendeWarteDlg();
    EXPECT_FALSE(doc.IstWarteDlgSichtbar());
}

TEST_F(ReportWarteDialogTest, TheRunningTimeWarningIsHeldBackOnlyWhileTheWaitDialogIsUp)
{
    COrbentaDoc& doc = oeffneBibliotheksProjekt();
    COrbentaErgebnisse ergebnisse;
    UeberlangeLaufzeit(ergebnisse);

    zeigeWarteDlg();
    // While the dialog is up, the check passes quietly. The later Gemeldet(5690) can only be true
    // because this call recorded nothing.
    EXPECT_TRUE(doc.CheckWPLaufzeit(ergebnisse, false));
    EXPECT_FALSE(Gemeldet(5690)) << platform::toUtf8(programm_testing::alleMeldungen());
    beendeWarteDlg();

    // This scripted Ok answers the warning that the same check now shows, and the check returns
    // false.
    messages().answer(platform::msg::AnswerOk);
    EXPECT_FALSE(doc.CheckWPLaufzeit(ergebnisse, false));
    EXPECT_TRUE(Gemeldet(5690));
}

TEST_F(ReportWarteDialogTest, TheQuietCentralCheckSaysWhyItStopsWhileTheWaitDialogIsUp)
{
    COrbentaDoc& doc = oeffneBibliotheksProjekt();
    // Without its tariff the project is not complete.
    doc.GetProjekt().set(idTarif, CKVXVariant(CKVXString()), 0);
    // quelleOK goes to both calls by reference, so whatever the first call writes is what the
    // second one receives.
    int quelleOK = 1;
    EXPECT_FALSE(doc.CheckProjektDaten(quelleOK, true, true));
    EXPECT_FALSE(Gemeldet(3260)) << "silent without the wait dialog";

    zeigeWarteDlg();
    // This Ok answers message 3260, which the same incomplete project now raises because the
    // dialog is up.
    messages().answer(platform::msg::AnswerOk);
    EXPECT_FALSE(doc.CheckProjektDaten(quelleOK, true, true));
    EXPECT_TRUE(Gemeldet(3260));
    beendeWarteDlg();
}

} // namespace

} // namespace ReportWarteDialog_test
