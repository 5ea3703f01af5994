// SPDX-License-Identifier: GPL-3.0-or-later
// The report options as a report of the running program follows them: the
// template folder that the options name by default, where the template
// chooser opens, and the viewer that a report is shown with.
#include "app/DokumentUmgebung.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/ReportBefehle.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ReportOptionen_test {

namespace {

namespace fs = std::filesystem;
using testing_support::messages;

// Fixture that adds two helpers to the running-program test: one opens a library project and one
// reads a path option.
class ReportOptionenTest : public programm_testing::ProgrammTest
{
protected:
    // Opens the first listed project whose name is a library name, answering every dialog on the
    // way with its default, then clears the recorded messages so later checks see only what the
    // test itself causes.
    void oeffneBibliotheksProjekt()
    {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
        std::u16string projekt;
        // The empty check keeps the first library name even when several match.
        for (const std::u16string& name : namen.items())
            if (IGlobal::IstBiboName(CKVXString(name)) && projekt.empty())
                projekt = name;
        // A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_FALSE(projekt.empty());
        messages().answerAllWithDefault();
        m_umgebung->OeffneProjekt(CKVXString(projekt));
        warte();
        messages().reset();
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    }

    // Reads string option id as a path; an empty option gives an empty path.
    fs::path option(std::uint16_t id)
    {
        CKVXString wert;
        m_app->GetOptionsManager().GetStringWert(id, wert);
        return fs::path(wert.m_str);
    }
};

TEST_F(ReportOptionenTest, TheDefaultTemplateFolderExistsAndTheTemplateChooserOpensInIt)
{
    const fs::path vorlagen = option(1257);
    ASSERT_FALSE(vorlagen.empty());
    EXPECT_TRUE(fs::is_directory(vorlagen)) << vorlagen;
    EXPECT_TRUE(fs::is_regular_file(vorlagen / "raport.html")) << vorlagen;

    oeffneBibliotheksProjekt();
    COptionsManager& optionen = m_app->GetOptionsManager();
    // Both options are set before the command so its start folder comes from the default template
    // option read above.
    optionen.SetStringWert(1260, CKVXString(u""));
    optionen.SetLongWert(1295, 0);
    // The file chooser is answered with no file, as if cancelled, so the command ends after asking
    // once with no message and no visible wait dialog.
    messages().answerFile(std::nullopt);
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportErstellen));
    warte();
    ASSERT_EQ(messages().fileRequests().size(), 1u);
    EXPECT_EQ(fs::path(messages().fileRequests()[0].startFolder), vorlagen);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
    EXPECT_FALSE(m_app->IstWarteDlgSichtbar());
}

} // namespace

} // namespace ReportOptionen_test
