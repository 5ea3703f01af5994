// SPDX-License-Identifier: GPL-3.0-or-later
// The deletion of a component when memory runs out: std::bad_alloc, an
// exception of the standard library and no user exception, thrown at each
// allocation of the deletion in turn. The test program replaces the
// allocation functions for everything it runs, so it is a program of its own.
#include "core/GlobalDB.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// The allocations of this thread still to succeed before one fails; -1: none
// fails and none is counted.
thread_local long t_bisZumFehlschlag = -1;
thread_local long t_gezaehlt = 0;
thread_local bool t_fehlgeschlagen = false;

void* reserviere(std::size_t groesse)
{
    if (t_bisZumFehlschlag == 0) {
        t_bisZumFehlschlag = -1;
        t_fehlgeschlagen = true;
        return nullptr;
    }
    if (t_bisZumFehlschlag > 0) {
        --t_bisZumFehlschlag;
        ++t_gezaehlt;
    }
    return std::malloc(groesse == 0 ? 1 : groesse);
}

void* reserviereOderWirf(std::size_t groesse)
{
    if (void* p = reserviere(groesse))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t groesse)
{
    return reserviereOderWirf(groesse);
}
void* operator new[](std::size_t groesse)
{
    return reserviereOderWirf(groesse);
}
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept
{
    return reserviere(groesse);
}
void* operator new[](std::size_t groesse, const std::nothrow_t&) noexcept
{
    return reserviere(groesse);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace GlobalDBSpeichermangel_test {
namespace {

using testing_support::messages;

CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

std::u16string lese(std::u16string_view section, std::u16string_view key)
{
    CKVXString out;
    IGlobal::ReadIniString(S(section), S(key), out, S(u"<missing>"));
    return out.m_str;
}

// The allocation of the number given (counting from 0) fails while the
// object lives.
class FehlschlagBei
{
public:
    explicit FehlschlagBei(long nummer)
    {
        t_fehlgeschlagen = false;
        t_gezaehlt = 0;
        t_bisZumFehlschlag = nummer;
    }
    ~FehlschlagBei() { t_bisZumFehlschlag = -1; }
    FehlschlagBei(const FehlschlagBei&) = delete;
    FehlschlagBei& operator=(const FehlschlagBei&) = delete;
    static bool fehlgeschlagen() { return t_fehlgeschlagen; }
    // The allocations that succeeded so far.
    static long gezaehlt() { return t_gezaehlt; }
};

const std::u16string kDaten = u"[Allgemein]\n"
                              u"Firma=Instal-Pol\n"
                              u"[Projekte]\n"
                              u"projekt1=Projekt A\n"
                              u"projekt2=Projekt B\n"
                              u"[Projekt A]\n"
                              u"Haus=Projekt A_HausX\n"
                              u"WQuelle=Projekt A_WQX\n"
                              u"[Häuser]\n"
                              u"haus1=Projekt A_HausX\n"
                              u"[Projekt A_HausX]\n"
                              u"NAT=-20\n"
                              u"[WQuellen]\n"
                              u"wquelle1=Projekt A_WQX\n"
                              u"[Projekt A_WQX]\n"
                              u"KQuelle1=Projekt A_WQX_(1)\n"
                              u"[Projekt A_WQX_(1)]\n"
                              u"Sondenart=1\n"
                              u"[SolarAnlagen]\n"
                              u"solar1=Projekt A_Solar\n"
                              u"[Projekt A_Solar]\n"
                              u"KFlaeche=8\n";

// Whatever allocation of the deletion fails, the deletion reports it (text
// 3309) and returns, the store in memory and the file are as before (or, when
// the failure came where it did no harm, the component is deleted whole), and
// the next save is written to the file at once. The deletion makes some
// thousand allocations; every one of the last hundred (the write of the
// file) fails in turn, and before them each of an even spread of two hundred.
TEST(GlobalDBSpeichermangel, AnAllocationThatFailsAnywhereLeavesNothingHalfDeletedAndNothingHeldBack)
{
    const CGlobalDB db;
    const CKVXString projekt(u"Projekt A");
    // The files as every deletion below finds them: written once by the
    // store since they were read.
    const auto neueDateien = [] {
        auto dateien = std::make_unique<testing_support::DataFiles>(kDaten, u"[Allgemein]\n");
        IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), CKVXString(u"Instal"), 1);
        return dateien;
    };
    long anzahl = 0;
    {
        const auto dateien = neueDateien();
        messages().reset();
        const FehlschlagBei nie(std::numeric_limits<long>::max());
        ASSERT_TRUE(db.DeleteOBTKomponente(lidProjekte, projekt));
        anzahl = FehlschlagBei::gezaehlt();
    }
    ASSERT_GT(anzahl, 0);
    std::vector<long> nummern;
    const long schritt = std::max(1L, (anzahl - 100) / 200);
    for (long n = 0; n < anzahl - 100; n += schritt)
        nummern.push_back(n);
    for (long n = std::max(0L, anzahl - 100); n < anzahl; ++n)
        nummern.push_back(n);

    auto dateien = neueDateien();
    for (const long nummer : nummern) {
        SCOPED_TRACE(testing::Message() << "allocation " << nummer << " of " << anzahl << " fails");
        messages().reset();
        messages().answerAllWithDefault();
        const std::string vorher = testing_support::dateiBytes(dateien->userDatabasePath());
        bool geloescht = false;
        bool entkommen = false;
        bool fehlgeschlagen = false;
        {
            const FehlschlagBei fehlschlag(nummer);
            try {
                geloescht = db.DeleteOBTKomponente(lidProjekte, projekt);
            } catch (...) {
                entkommen = true;
            }
            fehlgeschlagen = FehlschlagBei::fehlgeschlagen();
        }
        EXPECT_FALSE(entkommen) << "the failure left the deletion";
        // A number beyond the deletion's allocations lets it run whole.
        EXPECT_TRUE(fehlgeschlagen || geloescht);
        if (geloescht) {
            EXPECT_EQ(dateien->readFromDisk(u"Projekte", u"projekt1"), u"<missing>");
            EXPECT_EQ(dateien->readFromDisk(u"Projekt A_WQX_(1)", u"Sondenart"), u"<missing>");
            EXPECT_EQ(dateien->readFromDisk(u"Projekte", u"projekt2"), u"Projekt B");
        } else {
            ASSERT_FALSE(messages().records().empty());
            EXPECT_EQ(messages().records().back().textId, 3309u);
            EXPECT_EQ(testing_support::dateiBytes(dateien->userDatabasePath()), vorher);
            EXPECT_EQ(lese(u"Projekt A", u"Haus"), u"Projekt A_HausX");
            EXPECT_EQ(lese(u"Projekt A_WQX_(1)", u"Sondenart"), u"1");
            EXPECT_EQ(lese(u"Häuser", u"haus1"), u"Projekt A_HausX");
            EXPECT_EQ(lese(u"Projekte", u"projekt1"), u"Projekt A");
        }
        const std::string ziffern = std::to_string(nummer);
        const std::u16string firma = u"Firma " + std::u16string(ziffern.begin(), ziffern.end());
        try {
            EXPECT_TRUE(IGlobal::WriteIniString(S(u"Allgemein"), S(u"Firma"), CKVXString(firma), 1));
        } catch (const std::exception&) {
            ADD_FAILURE() << "a later save is refused";
        }
        EXPECT_EQ(dateien->readFromDisk(u"Allgemein", u"Firma"), firma) << "a later save is held back";
        if (HasFailure())
            break;
        if (geloescht) {
            dateien.reset();
            dateien = neueDateien();
        }
    }
}

} // namespace
} // namespace GlobalDBSpeichermangel_test
