// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GallivorKlimadaten.h"

#include "platform/os/paths.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace GallivorKlimadaten_test {

namespace {

// Hours of the months of a year without 29 February.
constexpr unsigned int kStunden[12] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};

// The file's n-th line for month m and hour h: 1000 m + h + offset, so that
// every slot shows where its number came from.
std::string datei(unsigned int zeilen, float offset)
{
    std::string text;
    // Lines are counted across months, so the output stops after exactly zeilen lines, even in the
    // middle of a month; 8760 is the sum of kStunden.
    unsigned int geschrieben = 0;
    for (unsigned int m = 0; m < 12 && geschrieben < zeilen; ++m) {
        for (unsigned int h = 0; h < kStunden[m] && geschrieben < zeilen; ++h, ++geschrieben)
            text += std::to_string(1000.0f * static_cast<float>(m) + static_cast<float>(h) + offset) + "\n";
    }
    return text;
}

// This is the same float expression the file was written from. Every value here stays below 2^24,
// and the offsets are quarters or whole numbers, so the six decimals of std::to_string carry each
// value exactly and EXPECT_EQ may compare exactly.
float erwartet(unsigned int m, unsigned int h, float offset)
{
    return 1000.0f * static_cast<float>(m) + static_cast<float>(h) + offset;
}

class GallivorKlimadatenTest : public ::testing::Test
{
protected:
    // Each test writes its files into this fresh folder, and write gives back the file's path.
    testing_support::TempDir m_dir;
};

TEST_F(GallivorKlimadatenTest, AFullYearFillsEveryMonth)
{
    CGallivorKlimadaten daten;
    ASSERT_TRUE(daten.LadeDatei(m_dir.write("jahr.txt", datei(8760, 0.5f))));
    for (unsigned int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(daten.GetStundenwert(m, 0), erwartet(m, 0, 0.5f));
        EXPECT_EQ(daten.GetStundenwert(m, kStunden[m] - 1), erwartet(m, kStunden[m] - 1, 0.5f));
        // The slots beyond the month's days stay 0.
        for (unsigned int h = kStunden[m]; h < 744; ++h)
            EXPECT_EQ(daten.GetStundenwert(m, h), 0.0f) << "hour " << h;
    }
    // February has 672 hours, so 671 is its last loaded slot and 672 its first empty one.
    EXPECT_EQ(daten.GetStundenwert(1, 671), erwartet(1, 671, 0.5f));
    EXPECT_EQ(daten.GetStundenwert(1, 672), 0.0f);
    // April's 720 hours leave slot 720 empty.
    EXPECT_EQ(daten.GetStundenwert(3, 720), 0.0f);
}

TEST_F(GallivorKlimadatenTest, OutsideTheYearIsZero)
{
    CGallivorKlimadaten daten;
    ASSERT_TRUE(daten.LadeDatei(m_dir.write("jahr.txt", datei(8760, 1.0f))));
    EXPECT_EQ(daten.GetStundenwert(12, 0), 0.0f);
    EXPECT_EQ(daten.GetStundenwert(0, 744), 0.0f);
    // -1 converts to the largest unsigned value, which is also outside the year.
    EXPECT_EQ(daten.GetStundenwert(static_cast<unsigned int>(-1), 0), 0.0f);
    EXPECT_EQ(daten.GetStundenwert(11, 743), erwartet(11, 743, 1.0f));
}

TEST_F(GallivorKlimadatenTest, AShortFileKeepsWhatItReadAndTheEarlierRest)
{
    CGallivorKlimadaten daten;
    ASSERT_TRUE(daten.LadeDatei(m_dir.write("alt.txt", datei(8760, 0.25f))));
    // 8000 lines: January to October are 7296 hours, November gets 704.
    EXPECT_FALSE(daten.LadeDatei(m_dir.write("kurz.txt", datei(8000, 0.75f))));
    EXPECT_EQ(daten.GetStundenwert(0, 0), erwartet(0, 0, 0.75f));
    EXPECT_EQ(daten.GetStundenwert(9, 743), erwartet(9, 743, 0.75f));
    // November's 704 read lines end at hour 703.
    EXPECT_EQ(daten.GetStundenwert(10, 703), erwartet(10, 703, 0.75f));
    // The first slot the short file did not reach keeps the earlier file's 0.25 offset.
    EXPECT_EQ(daten.GetStundenwert(10, 704), erwartet(10, 704, 0.25f));
    EXPECT_EQ(daten.GetStundenwert(11, 0), erwartet(11, 0, 0.25f));

    CGallivorKlimadaten neu;
    EXPECT_FALSE(neu.LadeDatei(m_dir.write("kurz2.txt", datei(8000, 0.75f))));
    // A fresh object has no earlier data, so the unreached slot is 0.
    EXPECT_EQ(neu.GetStundenwert(10, 704), 0.0f);
}

TEST_F(GallivorKlimadatenTest, AMissingFileChangesNothing)
{
    CGallivorKlimadaten daten;
    ASSERT_TRUE(daten.LadeDatei(m_dir.write("jahr.txt", datei(8760, 2.0f))));
    EXPECT_FALSE(daten.LadeDatei(m_dir.path() / "fehlt.txt"));
    // A folder in place of a file fails as well.
    EXPECT_FALSE(daten.LadeDatei(m_dir.path()));
    EXPECT_EQ(daten.GetStundenwert(6, 100), erwartet(6, 100, 2.0f));
}

TEST_F(GallivorKlimadatenTest, EachLineIsReadAsANumber)
{
    struct Fall
    {
        const char* zeile;
        float wert;
    };
    const Fall faelle[] = {
        {"12.5", 12.5f}, {"  -7.25", -7.25f}, {"3.5 degrees", 3.5f}, {"abc", 0.0f},
        {"", 0.0f},      {"nan", 0.0f},       {"1e50", 0.0f},        {"4.75\r", 4.75f},
        {"+2", 2.0f},    {"1,5", 1.0f},       {"0x10", 0.0f},        {".5", 0.5f},
    };
    std::string text;
    for (const Fall& f : faelle)
        text += std::string(f.zeile) + "\n";
    // The twelve case lines take January hours 0 to 11, so the last twelve generated lines fall
    // after the 8760th.
    text += datei(8760, 0.0f); // the rest of the year follows
    CGallivorKlimadaten daten;
    EXPECT_TRUE(daten.LadeDatei(m_dir.write("zeilen.txt", text))) << "lines after the 8760th are not read";
    for (unsigned int i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].zeile);
        // January hour i holds case i; for example "1,5" is expected as 1 and "1e50" as 0.
        EXPECT_EQ(daten.GetStundenwert(0, i), faelle[i].wert);
    }
}

TEST_F(GallivorKlimadatenTest, TheFileIsTakenFromTheClimateFolderOfTheProgram)
{
    const std::filesystem::path ordner = platform::programFolder() / "gallivorklima";
    std::error_code ec;
    // Remembers whether the folder was made here, so the clean-up removes only what the test
    // created.
    const bool neuerOrdner = std::filesystem::create_directories(ordner, ec);
    // The process id keeps parallel test runs from sharing one file.
    const std::string name = "test-" + std::to_string(::getpid()) + ".txt";
    {
        // The source folder is removed at the end of this block, after the copy.
        testing_support::TempDir quelle;
        std::filesystem::copy_file(quelle.write("jahr.txt", datei(8760, 3.0f)), ordner / name, ec);
    }
    ASSERT_FALSE(ec) << ec.message();
    CGallivorKlimadaten daten;
    // The name is widened char by char, which fits the ASCII name built above.
    const bool geladen = daten.LadeStundenwerte(CKVXString(std::u16string(name.begin(), name.end())));
    // Results are taken before the clean-up and checked after it.
    const float wert = daten.GetStundenwert(5, 10);
    const bool fehlt = daten.LadeStundenwerte(CKVXString(u"gibt-es-nicht.txt"));
    std::filesystem::remove(ordner / name, ec);
    if (neuerOrdner)
        std::filesystem::remove(ordner, ec);
    EXPECT_TRUE(geladen);
    EXPECT_EQ(wert, erwartet(5, 10, 3.0f));
    EXPECT_FALSE(fehlt);
}

} // namespace

} // namespace GallivorKlimadaten_test
