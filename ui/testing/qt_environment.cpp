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

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <memory>

namespace {

class QtUmgebung : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
