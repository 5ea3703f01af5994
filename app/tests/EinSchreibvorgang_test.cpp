// SPDX-License-Identifier: GPL-3.0-or-later
// One user action writes the data file once. File-New, the copy of a library
// project and the dimensioning wizard's Finish each change many records; the
// file gets all of them in one write, so a program ended at any moment (a
// kill, a power cut) leaves the file as it was before the action or as the
// action left it, whole, and never a project with its old probe field or one
// that the next start completes with defaults. While the action runs, the
// data file is read at each of its writes, once before the new file takes
// the data file's name and once after: what a program killed at that moment
// leaves on disk.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "pages/DimPage.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/IniFile.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/property_sheet.h"
#include "ui/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace EinSchreibvorgang_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
using Stage = DataFileWriteWatcher::Stage;

// The wizard's Finish, with the windowing framework's id.
constexpr int kFertig = ui::kEndWizardFinish;

// Reads the data file at each stage of each of its writes: a write counts
// once its new file is complete beside the data file, and the file is read
// then and again once the new file has taken its name.
class Zwischenstaende : public DataFileWriteWatcher
{
public:
    explicit Zwischenstaende(std::filesystem::path datei) : m_datei(std::move(datei)) {}
    void onWrite(const std::filesystem::path&, Stage stage) override
    {
        if (stage == Stage::written)
            ++schreibvorgaenge;
        staende.push_back({schreibvorgaenge, stage, dateiBytes(m_datei)});
    }

    struct Stand
    {
        int schreibvorgang;
        Stage stufe;
        std::string bytes;
    };
    std::vector<Stand> staende;
    int schreibvorgaenge = 0;

private:
    std::filesystem::path m_datei;
};

class EinSchreibvorgang : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        m_datei = std::filesystem::path(m_app->GetDatenDatei().m_str);
    }

    // Runs the action and reads the data file at each of its writes, before
    // and after the new file takes the name: what a program killed at that
    // moment leaves. Each must be the data file before the action or the one
    // the whole action leaves. The number of writes the action makes.
    int JederZwischenstand(const std::function<void()>& aktion)
    {
        const std::string vorher = dateiBytes(m_datei);
        Zwischenstaende zwischen(m_datei);
        {
            const ScopedDataFileWriteWatcher watch(&zwischen);
            aktion();
        }
        const std::string nachher = dateiBytes(m_datei);
        EXPECT_NE(nachher, vorher) << "the action wrote nothing";
        EXPECT_EQ(zwischen.staende.size(), 2u * static_cast<std::size_t>(zwischen.schreibvorgaenge))
            << "a write that did not take the name";
        for (const Zwischenstaende::Stand& stand : zwischen.staende) {
            SCOPED_TRACE(testing::Message()
                         << "killed at write " << stand.schreibvorgang << " of " << zwischen.schreibvorgaenge
                         << (stand.stufe == Stage::written ? ", before" : ", after") << " it took the name");
            EXPECT_TRUE(stand.bytes == vorher || stand.bytes == nachher)
                << "the data file is neither the old one nor the new one";
        }
        return zwischen.schreibvorgaenge;
    }

    std::filesystem::path m_datei;
};

TEST_F(EinSchreibvorgang, FileNewWritesTheDataFileOnce)
{
    messages().reset();
    messages().answerName(u"Dom Nowy");
    messages().answerAllWithDefault();
    int schreibvorgaenge = -1;
    EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] {
        schreibvorgaenge =
            JederZwischenstand([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu)); });
    }));
    EXPECT_EQ(schreibvorgaenge, 1);
    CKVXString haus;
    AktivesProjekt(u"Dom Nowy").GetDocument().GetProjektString(idHaus, haus);
    EXPECT_FALSE(haus.m_str.empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(EinSchreibvorgang, TheCopyOfALibraryProjectWritesTheDataFileOnce)
{
    const std::u16string bibliothek = BibliotheksProjekt(u"sondami");
    ASSERT_FALSE(HasFailure());
    messages().answerAllWithDefault();
    ASSERT_NE(m_app->OeffneProjekt(CKVXString(bibliothek), 0), nullptr) << platform::toUtf8(alleMeldungen());
    warte();
    const auto kopieren = [this] {
        messages().reset();
        messages().answerName(u"Dom Kopia");
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ProjektKopieren));
    };
    EXPECT_EQ(JederZwischenstand([&] {
                  kopieren();
                  warte();
              }),
              1);
    CKVXString haus;
    AktivesProjekt(u"Dom Kopia").GetDocument().GetProjektString(idHaus, haus);
    EXPECT_FALSE(haus.m_str.empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(EinSchreibvorgang, TheWizardsFinishWritesTheDataFileOnce)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Lisowskich");
    ASSERT_FALSE(HasFailure());
    messages().reset();
    messages().answerAllWithDefault();
    int schreibvorgaenge = -1;
    bool lief = false;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            lief = true;
            WizardBisZurAuswahl(projekt, d);
            if (HasFailure())
                return;
            schreibvorgaenge = JederZwischenstand([&d] { d.click(kFertig); });
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
        warte();
    }
    ASSERT_TRUE(lief) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(schreibvorgaenge, 1);
    EXPECT_NEAR(AlsZahl(projekt.GetDocument().GetHaus().get(idNormwaermeBedarf)), 9.5, 1e-6);
}

// The new tariff's name and the default tariff's values it starts with are
// one write: a program ended half-way never leaves a tariff without its prices.
TEST_F(EinSchreibvorgang, TheNewTariffCommandWritesTheDataFileOnce)
{
    messages().reset();
    messages().answerName(u"Taryfa nocna");
    EXPECT_EQ(JederZwischenstand([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::NeuerTarif)); }), 1);
    warte();
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    const std::u16string aufPlatte = testing_support::textOnDisk(m_datei);
    const std::size_t abschnitt = aufPlatte.find(u"[taryfa nocna]");
    ASSERT_NE(abschnitt, std::u16string::npos) << platform::toUtf8(aufPlatte);
    const std::size_t preis = aufPlatte.find(u"\npreis1=", abschnitt);
    EXPECT_LT(preis, aufPlatte.find(u"\n[", abschnitt + 1)) << "the new tariff's price is in its section";
}

} // namespace

} // namespace EinSchreibvorgang_test
