// SPDX-License-Identifier: GPL-3.0-or-later
// The one QApplication of a UI test program, made before the first test on
// the offscreen platform. Numbers in files and texts keep their "." whatever
// the locale that Qt adopted from the environment.
#include "ui/read_only_look.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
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

} // namespace
