// SPDX-License-Identifier: GPL-3.0-or-later
// A write of the user database that fails (here: the file may not grow, as
// on a full disk) is one message: which file, why, and that the changes were
// not saved. Nothing on the way up adds a message of its own, whichever way
// the write was asked for, and the file keeps its bytes.
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SchreibFehler.h"
#include "shared/store/Transaktion.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace SchreibFehler_test {
namespace {

using testing_support::messages;

CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

// Every message shown, for the report of a failed check.
std::u16string programmMeldungen()
{
    std::u16string text;
    for (const std::u16string& meldung : testing_support::meldungen())
        text += u"[" + meldung + u"]";
    return text;
}

// A record whose values the data provider fills and saves.
class Satz : public IDatenConsumer
{
public:
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = {idFirma}; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    CKVXwerteListe& liste() { return m_WerteListe; }
};

// How a write is asked for.
struct Weg
{
    const char* name;
    std::function<void()> schreiben;
};

TEST(SchreibFehler, AFailedWriteIsOneMessageNamingTheFileAndItsReasonWhicheverWayItWasAsked)
{
    const Weg wege[] = {
        {"commit of a change",
         [] {
             CTransaktion aenderung;
             IGlobal::WriteIniString(S(u"Werte"), S(u"a"), S(u"2"), 1);
             IGlobal::AddValueToSection(S(u"Liste"), S(u"eintrag"), S(u"Neu"), 1);
             aenderung.Commit();
         }},
        {"a written value", [] { IGlobal::WriteIniString(S(u"Werte"), S(u"a"), S(u"2"), 1); }},
        {"an entry added to a list",
         [] { IGlobal::AddValueToSection(S(u"Liste"), S(u"eintrag"), S(u"Neu"), 1); }},
        {"an entry deleted from a list", [] { IGlobal::DeleteKeyInSection(S(u"eintrag1"), S(u"Liste"), 1); }},
        {"a value deleted from a list", [] { IGlobal::DeleteValueInSection(S(u"Alt"), S(u"Liste"), 1); }},
        {"a section deleted", [] { IGlobal::DeleteSection(S(u"Werte"), 1); }},
        {"the whole file written",
         [] {
             IGlobal::WriteIniString(S(u"Werte"), S(u"a"), S(u"2"), 0);
             IGlobal::WriteIniValues();
         }},
        {"a record saved by the data provider",
         [] {
             Satz satz;
             CKVXdatenProvider::get().fill(satz, S(u"Werte"));
             satz.liste().get(idFirma) = CKVXString(u"Instal-Pol");
             CKVXdatenProvider::get().save(satz.liste(), 1);
         }},
    };
    const std::u16string grund = platform::fromEightBit(std::strerror(EFBIG));
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        messages().reset();
        testing_support::DataFiles dateien(u"[Werte]\na=1\n[Liste]\neintrag1=Alt\n", u"[Allgemein]\n");
        const std::filesystem::path datei(dateien.userDatabasePath().m_str);
        const std::string vorher = testing_support::dateiBytes(datei);
        messages().answerAllWithDefault();
        {
            // Shorter than any data file: no write of it gets through.
            const testing_support::FileSizeLimit voll(16);
            EXPECT_THROW(weg.schreiben(), CSchreibFehler);
        }
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7002})
            << platform::toUtf8(programmMeldungen());
        ASSERT_FALSE(messages().records().empty());
        const auto& meldung = messages().records().front();
        EXPECT_EQ(meldung.location, datei.u16string() + u": " + grund);
        EXPECT_EQ(
            meldung.text,
            u"Nie można zapisać pliku danych. Zmiany nie zostały zapisane, plik pozostał bez zmian.\n(" +
                meldung.location + u")");
        EXPECT_EQ(testing_support::dateiBytes(datei), vorher);
    }
}

} // namespace
} // namespace SchreibFehler_test
