// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgrammSymbole.h"

#include "app/DokumentUmgebung.h"
#include "app/MainFrm.h"
#include "app/OrbentaAppBefehle.h"
#include "app/Programm.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "shared/store/DatenProvider.h"

#include "platform/os/hooks.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "ui/modal.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ProgrammSymbole_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

QImage bildDerGroesse(const QIcon& symbol, int kante)
{
    return symbol.pixmap(QSize(kante, kante)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon shows the group's own pictures in both its sizes.
void pruefeSymbol(const QIcon& symbol, std::uint32_t gruppe)
{
    SCOPED_TRACE(testing::Message() << "icon group " << gruppe);
    ASSERT_FALSE(symbol.isNull());
    const QList<QSize> groessen = symbol.availableSizes();
    EXPECT_TRUE(groessen.contains(QSize(32, 32)));
    EXPECT_TRUE(groessen.contains(QSize(16, 16)));
    const QIcon erwartet = ui::loadIcon(gruppe);
    ASSERT_FALSE(erwartet.isNull());
    for (const int kante : {16, 32})
        EXPECT_TRUE(bildDerGroesse(symbol, kante) == bildDerGroesse(erwartet, kante))
            << "the " << kante << " pixel picture is not the group's";
}

// The program run as the desktop program runs it: the main window carries the
// program's icon, and a project window the project's.
TEST(ProgrammSymbole, TheMainWindowAndEachProjectWindowCarryTheirIcons)
{
    const programm_testing::TestHeim heim;

    CProgrammOptionen optionen = heim.optionen();
    bool eigenerHaken = false;
    optionen.verbunden = [&eigenerHaken](CLaufendesProgramm&) { eigenerHaken = true; };
    bool gelaufen = false;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        gelaufen = true;
        pruefeSymbol(p.frame.windowIcon(), kProgrammSymbolID);

        messages().reset();
        messages().answerAllWithDefault();
        CKVXStringArray projekte;
        CKVXdatenProvider::get().getListe(projekte, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
        ASSERT_GT(projekte.GetSize(), 0);
        ASSERT_NE(p.app.OpenDocumentFile(projekte.GetAt(0)), nullptr) << platform::toUtf8(alleMeldungen());
        ASSERT_EQ(p.umgebung.GetProjekte().size(), 1u);
        const QMdiSubWindow* fenster = p.umgebung.GetProjekte().front()->fenster();
        ASSERT_NE(fenster, nullptr);
        pruefeSymbol(fenster->windowIcon(), kProjektSymbolID);
        EXPECT_FALSE(bildDerGroesse(fenster->windowIcon(), 32) == bildDerGroesse(p.frame.windowIcon(), 32))
            << "the project window shows the program's icon";
        p.app.GetBefehle().beenden();
    };
    MitProgrammSymbol(optionen);
    messages().reset();
    EXPECT_EQ(LaufeProgramm({}, optionen), 0);
    EXPECT_TRUE(gelaufen) << platform::toUtf8(alleMeldungen());
    // The options' own hook still runs.
    EXPECT_TRUE(eigenerHaken);
    QApplication::setWindowIcon(QIcon());
}

// Without a language library there is no icon to set: Qt's default stays and
// nothing fails.
TEST(ProgrammSymbole, WithoutTheLanguageLibraryTheDefaultIconStays)
{
    QApplication::setWindowIcon(QIcon());
    const platform::ScopedResourceLibrary keine(nullptr);
    EXPECT_FALSE(SetzeProgrammSymbol());
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    EXPECT_TRUE(ProjektSymbol().isNull());
}

// The first start asks for the data folder before the main window exists:
// that dialog carries the program's icon already.
TEST(ProgrammSymbole, TheFirstStartsDataFolderDialogCarriesTheProgramsIcon)
{
    const programm_testing::TestHeim heim;
    CProgrammOptionen optionen = heim.optionen();
    optionen.datenOrdnerFragen = true;
    MitProgrammSymbol(optionen);
    bool gefragt = false;
    const ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
        gefragt = true;
        // Compared while the language library is open.
        pruefeSymbol(dialog.windowIcon(), kProgrammSymbolID);
        dialog.accept();
    });
    optionen.gestartet = [](CLaufendesProgramm& p) { p.app.GetBefehle().beenden(); };
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(LaufeProgramm({}, optionen), 0) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(gefragt);
    QApplication::setWindowIcon(QIcon());
}

} // namespace

} // namespace ProgrammSymbole_test
