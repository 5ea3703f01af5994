// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KonfigDatei.h"

#include "platform/os/files.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

namespace {

std::string utf16(std::u16string_view text)
{
    return platform::toUtf16le(text, true);
}

TEST(CKonfigDatei, ReadsKeysWithoutRegardToCaseAndTheLeadingNumber)
{
    testing_support::TempDir dir;
    dir.write("muldrex.cfg", utf16(u"[Config]\r\nLANG_PRI = 21 \r\nlang_sub=x\r\ncurrency=-3abc\r\n"
                                   u"[Recent File List]\r\nFile1=/home/a/projekt\r\n"));
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::gelesen);
    EXPECT_EQ(konfig.GetInt(u"config", u"lang_pri", 0), 21);
    EXPECT_EQ(konfig.GetInt(u"config", u"lang_sub", 5), 5) << "no digits: the default";
    EXPECT_EQ(konfig.GetInt(u"config", u"currency", 1), -3);
    EXPECT_EQ(konfig.GetInt(u"config", u"fehlt", 7), 7);
    EXPECT_EQ(konfig.GetString(u"recent file list", u"file1", CKVXString()).m_str, u"/home/a/projekt");
}

TEST(CKonfigDatei, AWriteKeepsEverythingElseAndReplacesTheFileWhole)
{
    testing_support::TempDir dir;
    dir.write("muldrex.cfg", utf16(u"[config]\r\ncurrency=2\r\n[Recent File List]\r\nFile1=/p\r\n"));
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    ASSERT_TRUE(konfig.WriteString(u"config", u"dat_dir", CKVXString(u"/daten/")));
    ASSERT_TRUE(konfig.WriteString(u"CONFIG", u"Currency", CKVXString(u"2")));
    EXPECT_EQ(platform::readWholeFile(dir.path() / "muldrex.cfg").value_or(""),
              utf16(u"[config]\r\ncurrency=2\r\ndat_dir=/daten/\r\n[recent file list]\r\nFile1=/p\r\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "muldrex.cfg.neu"));
}

TEST(CKonfigDatei, WhatCannotBeReadIsNeverWrittenOver)
{
    struct Fall
    {
        const char* name;
        std::string bytes;
    };
    const Fall faelle[] = {
        {"eight-bit text", "[config]\nlang_pri=7\n"},
        {"odd number of bytes", std::string("\xFF\xFE[\0c", 5)},
        {"a line outside every section", utf16(u"lang_pri=7\r\n")},
        {"an unclosed section", utf16(u"[config\r\nlang_pri=7\r\n")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::TempDir dir;
        dir.write("muldrex.cfg", fall.bytes);
        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
        EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::beschaedigt);
        EXPECT_EQ(konfig.GetInt(u"config", u"lang_pri", 0), 0);
        EXPECT_FALSE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
        EXPECT_EQ(platform::readWholeFile(dir.path() / "muldrex.cfg").value_or(""), fall.bytes);
    }
}

TEST(CKonfigDatei, ANewFileHoldsOnlyTheByteOrderMark)
{
    testing_support::TempDir dir;
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "Muldrex" / "muldrex.cfg"));
    EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::neu);
    EXPECT_EQ(platform::readWholeFile(dir.path() / "Muldrex" / "muldrex.cfg").value_or(""), "\xFF\xFE");
}

} // namespace
