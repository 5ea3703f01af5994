// SPDX-License-Identifier: GPL-3.0-or-later
// One user action writes the data file once. File-New, the copy of a library
// project and the dimensioning wizard's Finish each change many records; the
// file gets all of them in one write, so a program ended at any moment (a
// kill, a power cut) leaves the file as it was before the action or as the
// action left it, whole, and never a project with its old probe field or one
// that the next start completes with defaults. Each action runs in a child
// process that kills itself at each of the action's writes in turn, once
// before the new file takes the data file's name and once after; the parent
// then reads what the kill left on disk.
#include "app/ProjektFenster.h"
#include "app/tests/programm_testing.h"
#include "core/Befehle.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "pages/DimPage.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/IniFile.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/property_sheet.h"
#include "ui/testing/ui_driver.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace EinSchreibvorgang_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
using Stage = DataFileWriteWatcher::Stage;

// The wizard's Next and Finish, with the windowing framework's ids; the
// selection page's brine/water kind, candidates and vertical probe.
constexpr int kWeiter = 12324;
constexpr int kFertig = ui::kEndWizardFinish;
constexpr int kSoleWasser = 1239;
constexpr int kKandidaten = 1201;
constexpr int kSonde = 1237;
// The house page's heat load.
constexpr int kHeizlast = 1000;

std::string dateiBytes(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts the writes of the data file: a write counts once its new file is
// complete beside the data file.
class Zaehler : public DataFileWriteWatcher
{
public:
    void onWrite(const std::filesystem::path&, Stage stage) override
    {
        if (stage == Stage::written)
            ++schreibvorgaenge;
    }
    int schreibvorgaenge = 0;
};

// Kills the process at the stage of its write of the number given (from 1).
class AbbruchBeiSchreiben : public Zaehler
{
public:
    AbbruchBeiSchreiben(int nummer, Stage stufe) : m_nummer(nummer), m_stufe(stufe) {}
    void onWrite(const std::filesystem::path& datei, Stage stage) override
    {
        Zaehler::onWrite(datei, stage);
        if (schreibvorgaenge == m_nummer && stage == m_stufe)
            ::kill(::getpid(), SIGKILL);
    }

private:
    int m_nummer;
    Stage m_stufe;
};

// How a child process ended: killed, or finished with the number of writes
// it made (as its exit status).
struct Ende
{
    bool getoetet = false;
    int schreibvorgaenge = -1;
};

class EinSchreibvorgang : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        m_datei = std::filesystem::path(m_app->GetDatenDatei().m_str);
    }

    // Runs the action in a child process, which the watcher kills at the
    // stage of its write of the number given (0: never). The child shares
    // everything the program holds at this moment and ends without tidying
    // up, as a killed program does.
    Ende ImKind(const std::function<void()>& aktion, int nummer, Stage stufe)
    {
        std::fflush(nullptr);
        // Qt converts large images on the threads of its global pool. A child
        // gets none of the parent's threads but the pool's note of them, and
        // would wait forever for a conversion no thread runs. Ended here, the
        // pool's threads are started anew in the child.
        QThreadPool::globalInstance()->waitForDone();
        const pid_t kind = ::fork();
        if (kind == 0) {
            AbbruchBeiSchreiben abbruch(nummer, stufe);
            int schreibvorgaenge = -1;
            {
                const ScopedDataFileWriteWatcher watch(&abbruch);
                try {
                    aktion();
                    schreibvorgaenge = abbruch.schreibvorgaenge;
                } catch (...) {
                    schreibvorgaenge = 100; // no action ends in an exception
                }
            }
            ::_exit(schreibvorgaenge < 0 || schreibvorgaenge > 100 ? 100 : schreibvorgaenge);
        }
        Ende ende;
        int status = 0;
        EXPECT_EQ(::waitpid(kind, &status, 0), kind);
        if (WIFSIGNALED(status))
            ende.getoetet = WTERMSIG(status) == SIGKILL;
        else if (WIFEXITED(status))
            ende.schreibvorgaenge = WEXITSTATUS(status);
        return ende;
    }

    // Puts the data file back as it was before the child ran: the same file
    // (kept under a second name), so the program's store still takes it for
    // the one it read; the temporary files of killed writes go.
    void StelleWiederHer(const std::filesystem::path& sicherung)
    {
        std::filesystem::remove(m_datei);
        std::filesystem::create_hard_link(sicherung, m_datei);
        const std::string praefix = "." + m_datei.filename().string() + ".";
        for (const auto& eintrag : std::filesystem::directory_iterator(m_datei.parent_path()))
            if (eintrag.path().filename().string().rfind(praefix, 0) == 0)
                std::filesystem::remove(eintrag.path());
    }

    // Kills the action at each of its writes in turn, before and after the
    // new file takes the name; after every kill the data file must be the
    // one before the action or the one the whole action leaves. The number of
    // writes the whole action makes.
    int AbbruchBeiJedemSchreiben(const std::function<void()>& aktion)
    {
        const std::string vorher = dateiBytes(m_datei);
        const std::filesystem::path sicherung = m_datei.parent_path() / "vor-der-aktion";
        std::filesystem::create_hard_link(m_datei, sicherung);

        const Ende ganz = ImKind(aktion, 0, Stage::written);
        EXPECT_FALSE(ganz.getoetet);
        const std::string nachher = dateiBytes(m_datei);
        EXPECT_NE(nachher, vorher) << "the action wrote nothing";
        StelleWiederHer(sicherung);

        for (int nummer = 1; nummer <= ganz.schreibvorgaenge; ++nummer) {
            for (const Stage stufe : {Stage::written, Stage::replaced}) {
                SCOPED_TRACE(testing::Message()
                             << "killed at write " << nummer << " of " << ganz.schreibvorgaenge
                             << (stufe == Stage::written ? ", before" : ", after") << " it took the name");
                const Ende ende = ImKind(aktion, nummer, stufe);
                EXPECT_TRUE(ende.getoetet);
                const std::string bytes = dateiBytes(m_datei);
                EXPECT_TRUE(bytes == vorher || bytes == nachher)
                    << "the data file is neither the old one nor the new one";
                StelleWiederHer(sicherung);
            }
        }
        std::filesystem::remove(sicherung);
        EXPECT_EQ(dateiBytes(m_datei), vorher);
        return ganz.schreibvorgaenge;
    }

    // The writes the action makes in this process.
    static int Schreibvorgaenge(const std::function<void()>& aktion)
    {
        Zaehler zaehler;
        const ScopedDataFileWriteWatcher watch(&zaehler);
        aktion();
        return zaehler.schreibvorgaenge;
    }

    std::filesystem::path m_datei;
};

TEST_F(EinSchreibvorgang, FileNewWritesTheDataFileOnce)
{
    messages().reset();
    messages().answerName(u"Dom Nowy");
    messages().answerAllWithDefault();
    // The child makes the project and ends before the wizard it starts.
    EXPECT_EQ(AbbruchBeiJedemSchreiben([this] { m_app->OnFileNew(); }), 1);

    int schreibvorgaenge = -1;
    EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] {
        schreibvorgaenge =
            Schreibvorgaenge([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu)); });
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
    EXPECT_EQ(AbbruchBeiJedemSchreiben(kopieren), 1);

    EXPECT_EQ(Schreibvorgaenge([&] {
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
    int imKind = -1;
    int schreibvorgaenge = -1;
    bool lief = false;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            lief = true;
            COBTDatenSheet* sheet = projekt.wizard();
            ASSERT_NE(sheet, nullptr);
            UiDriver(projekt.seite(EDatenSeite::Haus)->widget()).type(kHeizlast, QStringLiteral("9.5"));
            for (int i = 0; i < 5 && sheet->activePage() != projekt.seite(EDatenSeite::Dim); ++i)
                d.click(kWeiter);
            ASSERT_EQ(sheet->activePage(), projekt.seite(EDatenSeite::Dim))
                << platform::toUtf8(alleMeldungen());
            UiDriver seite(projekt.seite(EDatenSeite::Dim)->widget());
            seite.click(kSoleWasser);
            ASSERT_FALSE(seite.entries(kKandidaten).isEmpty()) << platform::toUtf8(alleMeldungen());
            seite.choose(kKandidaten, 0);
            seite.click(kSonde);
            imKind = AbbruchBeiJedemSchreiben([&d] { d.click(kFertig); });
            schreibvorgaenge = Schreibvorgaenge([&d] { d.click(kFertig); });
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
        warte();
    }
    ASSERT_TRUE(lief) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(imKind, 1);
    EXPECT_EQ(schreibvorgaenge, 1);
    EXPECT_NEAR(AlsZahl(projekt.GetDocument().GetHaus().get(idNormwaermeBedarf)), 9.5, 1e-6);
}

} // namespace

} // namespace EinSchreibvorgang_test
