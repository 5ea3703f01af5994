// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in data files and formatted texts keep "." as the decimal mark when
// the windows run under a Polish locale, whose decimal mark is ",".
//
// The program is started again with the Polish locale in its environment, so
// that the QApplication adopts it as it does on a user's machine. The locale
// is generated into a temporary folder with localedef (no root needed: the
// C library finds it through LOCPATH). Where localedef or the Polish locale
// source is missing, the test sets Qt's default locale to Polish in this
// process instead and says so.
#include "platform/os/testing/temp_dir.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXString.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace polish_locale_test {

namespace {

constexpr const char* kPolish = "pl_PL.UTF-8";

// The checks under whatever locale the process has now.
void checkPointsInFilesAndTexts()
{
    CKVXString text;
    text.Format(u"%.1f", 2.5);
    EXPECT_EQ(text.m_str, u"2.5");

    const testing_support::SharedLibrary library;
    // Text 3354 is the table's "%.1f".
    text.Format(3354u, 1234.56);
    EXPECT_EQ(text.m_str, u"1234.6");
    const testing_support::DataFiles files(u"[Werte]\nalt=1.25\n", u"[Werte]\n");
    EXPECT_DOUBLE_EQ(IGlobal::ReadIniDouble(CKVXString(u"Werte"), CKVXString(u"alt"), 0.0), 1.25);
    ASSERT_TRUE(IGlobal::WriteIniDouble(CKVXString(u"Werte"), CKVXString(u"neu"), 2.5, 1));
    ASSERT_TRUE(IGlobal::WriteIniFloat(CKVXString(u"Werte"), CKVXString(u"f"), 0.75f, 1));
    EXPECT_EQ(files.readFromDisk(u"Werte", u"neu"), u"2.500000");
    EXPECT_EQ(files.readFromDisk(u"Werte", u"f"), u"0.750000");
}

// Run only by the test below, in a program started under the Polish locale.
TEST(PolishLocaleChild, DISABLED_InsideTheWindows)
{
    // The windows took the locale from the environment.
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_NE(std::string(ctype ? ctype : "").find("pl_PL"), std::string::npos);
    // The worst case: the C library's numbers follow the Polish locale too.
    ASSERT_NE(std::setlocale(LC_NUMERIC, ""), nullptr);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_STREQ(buffer, "2,5") << "the Polish locale is not in force";
    checkPointsInFilesAndTexts();
    std::setlocale(LC_NUMERIC, "C");
}

TEST(PolishLocale, DataFilesAndFormattedTextsKeepThePointUnderAPolishUi)
{
    const testing_support::TempDir locales;
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("pl_PL"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), QString::fromStdString((locales.path() / kPolish).string())});
    const bool generated = localedef.waitForFinished(60000) &&
                           localedef.exitStatus() == QProcess::NormalExit &&
                           std::filesystem::exists(locales.path() / kPolish / "LC_NUMERIC");
    if (!generated) {
        std::cerr << "localedef cannot generate " << kPolish
                  << ": checking with Qt's default locale set to Polish in this process only\n";
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        std::setlocale(LC_NUMERIC, kPolish);
        checkPointsInFilesAndTexts();
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(previous);
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOCPATH"), QString::fromStdString(locales.path().string()));
    env.insert(QStringLiteral("MULDREX_UI_TEST_LANG"), QString::fromLatin1(kPolish));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PolishLocaleChild.*"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace

} // namespace polish_locale_test
