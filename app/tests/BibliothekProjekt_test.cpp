// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped library's projects opened in the running program: they are
// read-only, so opening one shows no message and leaves the user database as
// it is, with the solar and PV plug-ins loaded from the program folder.
#include "app/DokumentUmgebung.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_152.h"

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BibliothekProjekt_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

std::optional<std::string> bytesOf(const std::filesystem::path& datei)
{
    return platform::readWholeFile(datei);
}

// The program started in fresh temporary folders over the shipped library.
using BibliothekProjektTest = programm_testing::ProgrammTest;

TEST_F(BibliothekProjektTest, EveryLibraryProjectOpensSilentlyAndLeavesTheUserDatabaseAsItIs)
{
    ASSERT_TRUE(m_umgebung->Plugins().PvVerfuegbar()) << "the plug-ins whose plants a project would get";
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
    std::vector<std::u16string> bibliothek;
    for (const std::u16string& name : namen.items())
        if (IGlobal::IstBiboName(CKVXString(name)))
            bibliothek.push_back(name);
    ASSERT_GE(bibliothek.size(), 2u) << "the shipped library holds two projects";

    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    for (const std::u16string& name : bibliothek) {
        SCOPED_TRACE(platform::toUtf8(name));
        const platform::FileIdentity vorher = platform::fileIdentity(datei);
        const std::optional<std::string> inhalt = bytesOf(datei);
        ASSERT_TRUE(inhalt.has_value());

        m_umgebung->OeffneProjekt(CKVXString(name));
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
        COrbentaDoc& doc = m_umgebung->GetProjekte().front()->GetDocument();
        EXPECT_EQ(doc.GetProjektName().m_str, name);
        EXPECT_FALSE(doc.GetProjekt().HatSolarAnlage()) << "no plant is made up for a library project";
        EXPECT_FALSE(doc.GetProjekt().HatPvAnlage());
        EXPECT_TRUE(doc.GetProjekt().HatHaus() && doc.GetProjekt().HatWQuelle());

        m_umgebung->GetProjekte().front()->fenster()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(m_umgebung->GetProjekte().empty());

        EXPECT_EQ(bytesOf(datei), inhalt);
        EXPECT_TRUE(platform::fileIdentity(datei) == vorher) << "the user database was written";
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

// Typing into the notes of a library project and closing it: the notes are
// read-only, so nothing is typed, nothing refused and no message shown; the
// notes of a project of the user's own database stay editable.
TEST_F(BibliothekProjektTest, TheNotesOfALibraryProjectAreReadOnlyAndClosingItSaysNothing)
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
    std::optional<std::u16string> bibliothek;
    for (const std::u16string& name : namen.items())
        if (IGlobal::IstBiboName(CKVXString(name)))
            bibliothek = name;
    ASSERT_TRUE(bibliothek.has_value());

    m_umgebung->OeffneProjekt(CKVXString(*bibliothek));
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
    QMdiSubWindow* fenster = m_umgebung->GetProjekte().front()->fenster();
    testing_support::UiDriver ansicht(fenster->widget());
    auto* notiz = ansicht.control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(notiz, nullptr);
    EXPECT_TRUE(notiz->isReadOnly());
    const QString vorher = notiz->toPlainText();
    ansicht.type(vorlage152::Notiz, QStringLiteral("moja notatka"));
    EXPECT_EQ(notiz->toPlainText(), vorher);
    fenster->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(m_umgebung->GetProjekte().empty());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    // A project of the user's own: its notes take what is typed.
    messages().answerName(u"Moj projekt");
    messages().answerAllWithDefault();
    EXPECT_TRUE(DateiNeuWizardAbgebrochen([this] { m_app->OnFileNew(); }));
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
    testing_support::UiDriver eigene(m_umgebung->GetProjekte().front()->fenster()->widget());
    auto* eigeneNotiz = eigene.control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(eigeneNotiz, nullptr);
    EXPECT_FALSE(eigeneNotiz->isReadOnly());
}

} // namespace

} // namespace BibliothekProjekt_test
