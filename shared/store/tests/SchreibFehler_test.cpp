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
#include "shared/values/GlobMeldung.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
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

// What catchers written for any failure do with a failed write: reporting
// what they were doing shows nothing while it is handled, raising their own
// error passes it on as itself, a question is still asked, and the same
// catchers around any other failure show and raise as before.
TEST(SchreibFehler, ACatcherReportsNothingForAFailedWriteAndPassesItOnAsItself)
{
    enum class EAusgang
    {
        Schreibfehler,
        AndererFehler,
        Keiner,
    };
    const struct
    {
        const char* name;
        std::function<void()> fehler;
        std::function<void()> faenger;
        std::vector<unsigned int> meldungen;
        EAusgang ausgang;
    } faelle[] = {
        {"a failed write, its catcher raises its own error",
         [] { throw CSchreibFehler(); },
         [] { ThrowFehlerMeldung(3103, u"Projekt::BKostenDaten"); },
         {},
         EAusgang::Schreibfehler},
        {"a failed write, its catcher reports and goes on",
         [] { throw CSchreibFehler(); },
         [] { FehlerMeldung(3094, nullptr); },
         {},
         EAusgang::Keiner},
        {"a failed write, its catcher asks a question",
         [] { throw CSchreibFehler(); },
         [] {
             ZeigeMeldung(3094u, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                          nullptr);
         },
         {3094},
         EAusgang::Keiner},
        {"another failure, its catcher raises its own error",
         [] { platform::throwUserException(); },
         [] { ThrowFehlerMeldung(3103, u"Projekt::BKostenDaten"); },
         {3103},
         EAusgang::AndererFehler},
        {"another failure, its catcher reports and goes on",
         [] { throw std::runtime_error("kaputt"); },
         [] { FehlerMeldung(3094, nullptr); },
         {3094},
         EAusgang::Keiner},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        EAusgang ausgang = EAusgang::Keiner;
        try {
            try {
                fall.fehler();
            } catch (const std::exception&) {
                fall.faenger();
            }
        } catch (const CSchreibFehler&) {
            ausgang = EAusgang::Schreibfehler;
        } catch (const platform::UserException&) {
            ausgang = EAusgang::AndererFehler;
        }
        EXPECT_EQ(ausgang, fall.ausgang);
        EXPECT_EQ(testing_support::meldungsIds(), fall.meldungen) << platform::toUtf8(programmMeldungen());
        // Once the failure is handled, a report shows again.
        messages().reset();
        messages().answerAllWithDefault();
        FehlerMeldung(3094, nullptr);
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{3094});
    }
}

} // namespace
} // namespace SchreibFehler_test
