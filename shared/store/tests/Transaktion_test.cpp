// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace Transaktion_test {
namespace {

using testing_support::messages;

CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

std::u16string imSpeicher(std::u16string_view key)
{
    CKVXString out;
    IGlobal::ReadIniString(S(u"Werte"), S(key), out, S(u"<missing>"));
    return out.m_str;
}

// How a change's scope is left after its step "a=2" (written with a flush).
struct Weg
{
    const char* name;
    std::function<void(CTransaktion&)> ende;
    bool behalten;
};

// Every way out of a change's scope ends the change: a committed one is on
// disk, any other is taken back in memory and never reaches the disk. Either
// way the next save is written at once, as without a change.
TEST(CTransaktion, EveryWayOutOfItsScopeEndsTheChange)
{
    const Weg wege[] = {
        {"committed", [](CTransaktion& t) { t.Commit(); }, true},
        {"taken back", [](CTransaktion& t) { t.Rollback(); }, false},
        {"left by a return", [](CTransaktion&) {}, false},
        {"left by the user exception", [](CTransaktion&) { platform::throwUserException(); }, false},
        {"left by another exception", [](CTransaktion&) { throw std::runtime_error("kaputt"); }, false},
        {"committed, then an exception",
         [](CTransaktion& t) {
             t.Commit();
             throw std::runtime_error("danach");
         },
         true},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        messages().reset();
        testing_support::DataFiles dateien(u"[Werte]\na=1\n", u"[Allgemein]\n");
        try {
            CTransaktion aenderung;
            EXPECT_TRUE(IGlobal::WriteIniString(S(u"Werte"), S(u"a"), S(u"2"), 1));
            EXPECT_EQ(dateien.readFromDisk(u"Werte", u"a"), u"1") << "the change's write is held back";
            weg.ende(aenderung);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(imSpeicher(u"a"), weg.behalten ? u"2" : u"1");
        EXPECT_EQ(dateien.readFromDisk(u"Werte", u"a"), weg.behalten ? u"2" : u"1");

        EXPECT_TRUE(IGlobal::WriteIniString(S(u"Werte"), S(u"b"), S(u"3"), 1));
        EXPECT_EQ(dateien.readFromDisk(u"Werte", u"b"), u"3") << "a later save is held back";
        EXPECT_TRUE(messages().records().empty());
    }
}

// A change inside another ends with its own scope; what it takes back is its
// own steps, and the enclosing change goes on to write once at its end.
TEST(CTransaktion, AnInnerChangeTakesBackOnlyItsOwnSteps)
{
    testing_support::DataFiles dateien(u"[Werte]\na=1\n", u"[Allgemein]\n");
    {
        CTransaktion aussen;
        IGlobal::WriteIniString(S(u"Werte"), S(u"a"), S(u"2"), 1);
        try {
            CTransaktion innen;
            IGlobal::WriteIniString(S(u"Werte"), S(u"b"), S(u"5"), 1);
            throw std::runtime_error("innen");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(imSpeicher(u"b"), u"<missing>");
        EXPECT_EQ(dateien.readFromDisk(u"Werte", u"a"), u"1");
        aussen.Commit();
    }
    EXPECT_EQ(dateien.readFromDisk(u"Werte", u"a"), u"2");
    EXPECT_EQ(dateien.readFromDisk(u"Werte", u"b"), u"<missing>");
}

// A change taken back cannot be kept afterwards: the internal error, and the
// change around it goes on to keep its own steps.
TEST(CTransaktion, AChangeThatHasEndedIsNotKeptAfterwards)
{
    testing_support::DataFiles dateien(u"[Werte]\na=1\n", u"[Allgemein]\n");
    messages().reset();
    messages().answerAllWithDefault();
    {
        CTransaktion aussen;
        IGlobal::WriteIniString(S(u"Werte"), S(u"a"), S(u"2"), 1);
        {
            CTransaktion innen;
            IGlobal::WriteIniString(S(u"Werte"), S(u"b"), S(u"5"), 1);
            innen.Rollback();
            EXPECT_THROW(innen.Commit(), platform::UserException);
        }
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 0u);
        EXPECT_EQ(dateien.readFromDisk(u"Werte", u"a"), u"1") << "the outer change has ended";
        aussen.Commit();
    }
    EXPECT_EQ(dateien.readFromDisk(u"Werte", u"a"), u"2");
    EXPECT_EQ(dateien.readFromDisk(u"Werte", u"b"), u"<missing>");
}

// A commit whose write fails has ended the change with the store put back,
// the steps of a change committed inside it included; the next save is
// written at once.
TEST(CTransaktion, ACommitThatFailsHasEndedTheChange)
{
    testing_support::DataFiles dateien(u"[Werte]\na=1\n", u"[Allgemein]\n");
    const std::filesystem::path datei(dateien.userDatabasePath().m_str);
    messages().reset();
    messages().answerAllWithDefault();
    {
        CTransaktion aussen;
        IGlobal::WriteIniString(S(u"Werte"), S(u"a"), S(u"2"), 0);
        {
            // The inner change commits into the outer one and writes nothing.
            CTransaktion innen;
            IGlobal::WriteIniString(S(u"Werte"), S(u"c"), S(u"7"), 1);
            innen.Commit();
        }
        // A folder stands where the file was: the outer change's write fails.
        std::filesystem::remove(datei);
        std::filesystem::create_directory(datei);
        EXPECT_THROW(aussen.Commit(), platform::UserException);
    }
    EXPECT_FALSE(messages().records().empty()) << "the failed write is reported";
    EXPECT_EQ(imSpeicher(u"a"), u"1");
    EXPECT_EQ(imSpeicher(u"c"), u"<missing>");

    std::filesystem::remove(datei);
    EXPECT_TRUE(IGlobal::WriteIniString(S(u"Werte"), S(u"b"), S(u"3"), 1));
    EXPECT_EQ(dateien.readFromDisk(u"Werte", u"b"), u"3");
    EXPECT_EQ(dateien.readFromDisk(u"Werte", u"a"), u"1");
}

} // namespace
} // namespace Transaktion_test
