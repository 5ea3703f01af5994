// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "platform/os/testing/fake_window.h"
#include "platform/os/testing/hook_check.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace KernHooks_test {

namespace {

using testing_support::messages;

// Installs the first value, nests the second and nothing inside it, and checks
// after each step what the getter gives and what the test main would report.
template <class Installer, class T, class Getter>
void erwarteVerschachtelung(Getter get, const char* name, T* erster, T* zweiter)
{
    using ::testing::Contains;
    using ::testing::Not;
    // The getter must report nothing installed before the first installer; ASSERT stops the helper
    // otherwise.
    ASSERT_EQ(get(), nullptr);
    {
        const Installer aussen(erster);
        EXPECT_EQ(get(), erster);
        EXPECT_THAT(testing_support::leftoverHooks(), Contains(name));
        {
            const Installer innen(zweiter);
            EXPECT_EQ(get(), zweiter);
            {
                // An installer given nullptr hides both outer values, and the hook then no longer
                // counts as left over.
                const Installer keiner(nullptr);
                EXPECT_EQ(get(), nullptr);
                EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains(name)));
            }
            EXPECT_EQ(get(), zweiter) << "the inner installer's value comes back";
        }
        EXPECT_EQ(get(), erster) << "the outer installer's value comes back";
    }
    // When every installer has gone out of scope, the getter is back to null and nothing counts as
    // left over.
    EXPECT_EQ(get(), nullptr);
    EXPECT_THAT(testing_support::leftoverHooks(), Not(Contains(name)));
}

TEST(KernHooks, InstallersNestAndRestoreThePrevious)
{
    {
        SCOPED_TRACE("application");
        testing_support::FakeAnwendung a;
        testing_support::FakeAnwendung b;
        erwarteVerschachtelung<CSetzeAnwendung, IAnwendung>(GetAnwendung, "IAnwendung", &a, &b);
    }
    {
        SCOPED_TRACE("main window");
        testing_support::FakeWindow a;
        testing_support::FakeWindow b;
        erwarteVerschachtelung<CSetzeHauptfenster, platform::Window>(GetAppMainWnd, "main window", &a, &b);
    }
    {
        SCOPED_TRACE("options environment");
        testing_support::FakeUmgebung a;
        testing_support::FakeUmgebung b;
        erwarteVerschachtelung<CSetzeOptionenUmgebung, const IOptionenUmgebung>(GetOptionenUmgebung,
                                                                                "IOptionenUmgebung", &a, &b);
    }
}

TEST(KernHooks, StartUpWiresTheCoreInOneObject)
{
    testing_support::FakeAnwendung anwendung;
    testing_support::FakeWindow fenster;
    testing_support::FakeUmgebung umgebung;
    testing_support::FakeAnwendung vorher;
    // An application is installed before CKernHooks so the test can show that leaving its scope
    // puts the earlier value back instead of clearing it.
    const CSetzeAnwendung testAnwendung(&vorher);
    {
        // The three pointers are given in the order application, window, environment.
        const CKernHooks kern({&anwendung, &fenster, &umgebung});
        EXPECT_EQ(GetAnwendung(), &anwendung);
        EXPECT_EQ(&RequireAnwendung(u"Test"), &anwendung);
        EXPECT_EQ(GetAppMainWnd(), &fenster);
        EXPECT_EQ(GetOptionenUmgebung(), &umgebung);
    }
    // The window and environment had nothing installed before, so they return to null.
    EXPECT_EQ(GetAnwendung(), &vorher);
    EXPECT_EQ(GetAppMainWnd(), nullptr);
    EXPECT_EQ(GetOptionenUmgebung(), nullptr);
}

TEST(KernHooks, OptionsTakeTheInstalledEnvironmentOrTheDesktop)
{
    COptionsManager optionen;
    // The default "{UserDir}/berichte" expands against the user folder of whichever environment is
    // installed, or the desktop environment's when none is.
    optionen.AddStringOption(1258, CKVXString(u"BerichtPfad"), CKVXString(u"{UserDir}/berichte"), 1);
    const auto ordner = [&optionen] {
        CKVXString wert;
        optionen.GetStringWert(1258, wert);
        return wert.m_str;
    };
    const std::u16string desktop = CDesktopUmgebung().GetBenutzerOrdner().m_str + u"/berichte";
    EXPECT_EQ(ordner(), desktop);
    {
        // Installed after the manager was made: the manager still asks it.
        testing_support::FakeUmgebung umgebung;
        // Installed after AddStringOption yet seen by GetStringWert, so the user folder is looked
        // up each time the value is read.
        const CSetzeOptionenUmgebung installiert(&umgebung);
        EXPECT_EQ(ordner(), u"/home/tester/.config/Muldrex/berichte");
    }
    EXPECT_EQ(ordner(), desktop);
}

TEST(KernHooks, WithoutAnApplicationRequireReportsText3101)
{
    // With no application, RequireAnwendung shows exactly one message, text 3101, with the
    // caller's name as its location, and then throws.
    messages().answer(platform::msg::AnswerOk);
    EXPECT_THROW(RequireAnwendung(u"CTest::Lauf"), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3101u);
    EXPECT_EQ(messages().records()[0].location, u"CTest::Lauf");
}

} // namespace

} // namespace KernHooks_test
