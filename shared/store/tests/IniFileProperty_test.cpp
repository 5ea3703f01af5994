// SPDX-License-Identifier: GPL-3.0-or-later
// Randomised checks of the data-file store: whatever is written reads back
// with the same sections and entries, and no file content crashes a load.
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <vector>

namespace IniFileProperty_test {

namespace {

using testing_support::messages;

CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

// Texts from an alphabet rich in the characters that matter to the format.
std::u16string randomText(std::mt19937& random, std::size_t maxLength)
{
    static constexpr std::u16string_view kAlphabet = u"aZ09 =[]#;\r\t§ąŁÄöü_-.()/\\\"'";
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::u16string text;
    for (std::size_t n = length(random); n > 0; --n)
        text += kAlphabet[pick(random)];
    return text;
}

std::u16string trimmed(std::u16string_view s)
{
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::u16string(s);
}

std::u16string lowered(std::u16string_view s)
{
    CKVXString text(s);
    MakeStringLower(text);
    return text.m_str;
}

// What a section holds, as the file reads back: keys lower case, values
// without blanks at their ends, in the order of first writing.
struct Abschnitt
{
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> eintraege;

    void setze(const std::u16string& key, const std::u16string& value)
    {
        for (auto& [k, v] : eintraege) {
            if (k == key) {
                v = value;
                return;
            }
        }
        eintraege.emplace_back(key, value);
    }
};

class IniFileProperty : public ::testing::TestWithParam<const char*>
{
protected:
    testing_support::TempDir m_dir;
};

TEST_P(IniFileProperty, WhatIsWrittenReadsBack)
{
    const std::string datei = GetParam();
    const bool bibliothek = datei.ends_with(".bib");
    const std::u16string pfad = (m_dir.path() / datei).u16string();
    std::mt19937 random(20261214);
    // Some fixed names, list sections among them, and random ones.
    const std::vector<std::u16string> feste = {u"Haus", u"Projekte", u"Häuser", u"WPumpen", u"Tarife"};

    for (int runde = 0; runde < 20; ++runde) {
        SCOPED_TRACE(runde);
        std::filesystem::remove(std::filesystem::path(pfad)); // each round starts from no file
        CIniFile ini;
        ini.Init(S(pfad), 0);
        std::map<std::u16string, Abschnitt> modell; // by section key "[lower name]"
        std::vector<std::u16string> reihenfolge;
        for (int n = 0; n < 120; ++n) {
            // Lists of a section are asked by name, which must not be empty.
            std::u16string abschnitt = random() % 2 ? feste[random() % feste.size()] : randomText(random, 8);
            if (abschnitt.empty())
                abschnitt = u"x";
            // Keys are written without blanks at their ends: the file keeps no
            // such blanks, and two keys differing only in them would merge.
            const std::u16string key = trimmed(randomText(random, 6));
            const std::u16string wert = randomText(random, 12);
            if (key.find(u'=') != std::u16string::npos) {
                messages().answer(1);
                EXPECT_THROW(ini.WriteIniString(S(abschnitt), S(key), S(wert), 0), platform::UserException);
                EXPECT_EQ(messages().records().back().textId, 7001u);
                continue;
            }
            ASSERT_TRUE(ini.WriteIniString(S(abschnitt), S(key), S(wert), 0));
            // Section names are held without blanks at their ends, as keys are.
            const std::u16string sectionKey = u"[" + lowered(trimmed(abschnitt)) + u"]";
            if (!modell.contains(sectionKey)) {
                modell[sectionKey].name = abschnitt;
                reihenfolge.push_back(sectionKey);
            }
            modell[sectionKey].setze(lowered(key), trimmed(wert));
        }
        ini.Flush();

        CIniFile wieder;
        wieder.Init(S(pfad), 1);
        ASSERT_EQ(wieder.sectionCount(), modell.size());
        for (const auto& sectionKey : reihenfolge) {
            const Abschnitt& a = modell[sectionKey];
            SCOPED_TRACE(platform::toUtf8(a.name));
            CKVXStringArray werte;
            wieder.GetSectionValuesFromMap(S(a.name), werte);
            ASSERT_EQ(werte.GetSize(), static_cast<int>(a.eintraege.size()));
            const bool listeBare = bibliothek && wieder.IsBareValueSection(S(sectionKey), 0);
            for (std::size_t i = 0; i < a.eintraege.size(); ++i) {
                const auto& [key, wert] = a.eintraege[i];
                EXPECT_EQ(werte.GetAt(static_cast<int>(i)).m_str, wert) << "entry " << i;
                if (listeBare)
                    continue; // bare list entries get running numbers as keys
                CKVXString gelesen;
                EXPECT_EQ(wieder.GetIniString(S(a.name), S(key), S(u"<missing>"), gelesen), 1)
                    << platform::toUtf8(key);
            }
        }
    }
}

std::string dateiName(const ::testing::TestParamInfo<const char*>& param)
{
    return std::string(param.param).ends_with(".bib") ? "Bibliothek" : "Benutzer";
}

INSTANTIATE_TEST_SUITE_P(Dateien, IniFileProperty, ::testing::Values("zufall.dat", "zufall.bib"), dateiName);

TEST(IniFileLoad, RandomBytesNeverCrash)
{
    testing_support::TempDir dir;
    std::mt19937 random(7);
    const std::string stuecke[] = {"[",    "]",        "=",        "\n",       "\r",
                                   " ",    "a",        "\xff\xfe", "\xfe\xff", std::string(1, '\0'),
                                   "\x80", "\xc3\xa4", "#",        "[x]\n",    "k=v\n"};
    for (int n = 0; n < 300; ++n) {
        std::string bytes;
        if (n % 3 == 0)
            bytes = platform::toUtf16le(u"[A]\nk=v\n", true);
        const int teile = static_cast<int>(random() % 60);
        for (int t = 0; t < teile; ++t)
            bytes += stuecke[random() % std::size(stuecke)];
        const auto file = dir.write("zufall.dat", bytes);
        CIniFile ini;
        // Bytes that decode to no data file are refused with the file's name,
        // and the file is never written over.
        messages().answerAllWithDefault();
        try {
            ini.Init(S(file.u16string()), 0);
        } catch (const platform::UserException&) {
            ASSERT_FALSE(messages().records().empty());
            EXPECT_EQ(messages().records().back().textId, 7012u) << "round " << n;
            EXPECT_EQ(messages().records().back().location, file.u16string());
            EXPECT_THROW(ini.Flush(), platform::UserException);
            EXPECT_EQ(platform::readWholeFile(file).value_or(""), bytes) << "round " << n;
        }
        messages().reset();
        ini.Flush(S((dir.path() / "kopie.dat").u16string()), nullptr, nullptr, 1);
        CIniFile kopie;
        kopie.Init(S((dir.path() / "kopie.dat").u16string()), 1);
        EXPECT_EQ(kopie.sectionCount(), ini.sectionCount()) << "round " << n;
        EXPECT_EQ(platform::readWholeFile(file).value_or(""), bytes) << "loading never changes the file";
    }
}

} // namespace

} // namespace IniFileProperty_test
