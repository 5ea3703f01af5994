// SPDX-License-Identifier: GPL-3.0-or-later
// The one QApplication of a UI test program, made before the first test on
// the offscreen platform. Numbers in files and texts keep their "." whatever
// the locale that Qt adopted from the environment. A test in which a window
// looked up a control its template lacks fails, even when the exception was
// caught on its way.
#include "ui/dialog_template.h"
#include "ui/read_only_look.h"
#include "ui/testing/control_lookup.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

class QtUmgebung : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The offscreen screen of a common laptop, 1366 x 768 at 96 dots per
        // inch, on which the program must fit, instead of Qt's 800 x 600.
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        if (!platform || std::string_view(platform) == "offscreen") {
            m_bildschirm = std::make_unique<QTemporaryFile>();
            if (m_bildschirm->open()) {
                m_bildschirm->write(R"({ "screens": [ { "name": "test", "x": 0, "y": 0, "width": 1366,
                    "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
                m_bildschirm->flush();
                const std::string wahl = "offscreen:configfile=" + m_bildschirm->fileName().toStdString();
                ::setenv("QT_QPA_PLATFORM", wahl.c_str(), 1);
            }
        }
        // A test that starts the windows under another locale runs this
        // program again with MULDREX_UI_TEST_LANG set; the QApplication then
        // adopts that locale from the environment as on a user's machine.
        if (const char* lang = std::getenv("MULDREX_UI_TEST_LANG")) {
            ::setenv("LANG", lang, 1);
            ::setenv("LC_ALL", lang, 1);
        }
        static int argc = 1;
        static char name[] = "muldrex-ui-test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        ui::installReadOnlyLook(*m_app);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QTemporaryFile> m_bildschirm;
    std::unique_ptr<QApplication> m_app;
};

const auto* const kUmgebung = ::testing::AddGlobalTestEnvironment(new QtUmgebung);

std::size_t g_erwarteteFehler = 0;

class KennungsFehlerListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_vorher = ui::controlLookupErrors();
        g_erwarteteFehler = 0;
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::size_t fehler = ui::controlLookupErrors() - m_vorher;
        if (fehler != g_erwarteteFehler)
            ADD_FAILURE() << fehler << " look-ups of a control the template lacks (expected "
                          << g_erwarteteFehler << "): see the \"program error\" lines above";
    }
    std::size_t m_vorher = 0;
};

const bool kListener = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new KennungsFehlerListener);
    return true;
}();

} // namespace

void testing_support::expectControlLookupErrors(std::size_t count)
{
    g_erwarteteFehler = count;
}
