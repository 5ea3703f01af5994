// SPDX-License-Identifier: GPL-3.0-or-later
// The system values of a report: versions, data-file paths, date and time,
// the installer's data.
#include "app/KVXSystem.h"
#include "app/tests/report_start.h"
#include "core/GlobalDB.h"
#include "platform/os/testing/plugin_copy.h"
#include "shared/store/IGlobal.h"

#include <gmock/gmock.h>

#include <QLocale>

#include <array>
#include <cstdint>
#include <optional>

namespace KVXSystem_test {

using namespace report_start;
using testing::HasSubstr;
using testing_support::messages;

namespace {

std::string Utf8(const std::u16string& s)
{
    return platform::toUtf8(s);
}

class KVXSystemTest : public ReportStart
{
protected:
    // The answer of the id to a variant that held "vorher".
    static CKVXVariant Antwort(unsigned int id)
    {
        CKVXVariant wert(CKVXString(u"vorher"));
        GetKVXSystem().GetSystemReportDaten(id, wert);
        return wert;
    }
};

TEST_F(KVXSystemTest, VersionsAndPathsOfTheTable)
{
    CKVXString biboVersion;
    IGlobal::GetBiboVersion(biboVersion);
    const std::string sprachDatei = (m_programm / "muldrexrespol.so").string();
    struct Fall
    {
        unsigned int id;
        std::string text;
    };
    const Fall faelle[] = {
        // Only the report plug-in lies in this program folder.
        {2, "V ?"},
        {11, "V ?"},
        {1396, "V ?"},
        {151, "V 3.0.0.0"},
        {141, "V " + Utf8(IGlobal::GetModulVersion().m_str)},
        {146, "V " + Utf8(biboVersion.m_str)},
        {142, Utf8(app().GetDatenDatei().m_str)},
        {143, (m_programm / "muldrexpol.bib").string()},
        {664, "V 3.0.0.1"},
        {665, "V " + Utf8(app().GetResourceVersion().m_str)},
        {666, sprachDatei},
    };
    EXPECT_NE(Utf8(app().GetResourceVersion().m_str), "0.0.0.0");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        const CKVXVariant wert = Antwort(fall.id);
        EXPECT_TRUE(wert.IsString());
        EXPECT_EQ(Utf8(wert.GetStringVal().m_str), fall.text);
    }
    EXPECT_THAT(Utf8(Antwort(142).GetStringVal().m_str), HasSubstr("/data/Muldrex/muldrexpol.dat"));
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(KVXSystemTest, TheInstallersDataComeAsTheirTextsAnEmptyOneIncluded)
{
    const CGlobalDB daten;
    daten.SetBenutzerDaten(idFirma, CKVXVariant(u""));
    daten.SetBenutzerDaten(idBenStrasse, CKVXVariant(u"ul. Długa 5"));
    daten.SetBenutzerDaten(idBenOrt, CKVXVariant(u"30-001 Kraków"));
    daten.SetBenutzerDaten(idBenEmail, CKVXVariant(u"biuro@instal.pl"));
    daten.SetBenutzerDaten(idBenBearbeiter, CKVXVariant(u"J. Nowak"));
    struct Fall
    {
        const char* name;
        unsigned int id;
        std::u16string text;
    };
    const Fall faelle[] = {
        {"an empty company name is an empty text", 663, u""},
        {"street", 673, u"ul. Długa 5"},
        {"town", 674, u"30-001 Kraków"},
        {"telephone not entered", 675, u"(nie wprowadzono)"},
        {"fax not entered", 676, u"(nie wprowadzono)"},
        {"e-mail", 677, u"biuro@instal.pl"},
        {"web address not entered", 678, u"(nie wprowadzono)"},
        {"no logo", 679, u""},
        {"person in charge", 680, u"J. Nowak"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const CKVXVariant wert = Antwort(fall.id);
        EXPECT_TRUE(wert.IsString());
        EXPECT_EQ(Utf8(wert.GetStringVal().m_str), Utf8(fall.text));
    }
}

// A company never entered is not only "not entered": the report names the
// menu and its entry where the installer's data are entered, in the words the
// menu shows (both menus, without and with a project, hold the entry under
// the master-data menu). The rest of the data stay "not entered".
TEST_F(KVXSystemTest, ACompanyNeverEnteredSaysWhereTheInstallersDataAreEntered)
{
    const auto ohneKuerzel = [](unsigned int id) {
        std::u16string text = CKVXString(id, nullptr).m_str;
        std::erase(text, u'&');
        return Utf8(text);
    };
    const std::string firma = Utf8(Antwort(663).GetStringVal().m_str);
    // It begins with the words of "not entered", without their closing bracket.
    std::string nichtEingegeben = Utf8(CKVXString(3719, nullptr).m_str);
    if (!nichtEingegeben.empty() && nichtEingegeben.back() == ')')
        nichtEingegeben.pop_back();
    EXPECT_EQ(firma.rfind(nichtEingegeben, 0), 0u) << firma;
    EXPECT_THAT(firma, HasSubstr("menu " + ohneKuerzel(4500) + " > " + ohneKuerzel(4509)));
    EXPECT_EQ(Utf8(Antwort(680).GetStringVal().m_str), Utf8(CKVXString(3719, nullptr).m_str));
    // Entered, the company is the report's answer.
    CGlobalDB().SetBenutzerDaten(idFirma, CKVXVariant(u"Instal-Bud"));
    EXPECT_EQ(Utf8(Antwort(663).GetStringVal().m_str), "Instal-Bud");
}

TEST_F(KVXSystemTest, IdsOutsideTheTableLeaveTheVariantAsItWas)
{
    for (unsigned int id :
         {0u, 1u, 3u, 140u, 147u, 152u, 660u, 667u, 672u, 681u, 1223u, 1225u, 1395u, 1397u}) {
        SCOPED_TRACE(id);
        CKVXVariant zahl(2.5f);
        GetKVXSystem().GetSystemReportDaten(id, zahl);
        EXPECT_TRUE(zahl.IsFloat());
        EXPECT_EQ(zahl.GetFloatVal(), 2.5f);
        EXPECT_EQ(Utf8(Antwort(id).GetStringVal().m_str), "vorher");
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(KVXSystemTest, AFileWithoutAVersionLetsItsErrorOutAndLeavesTheVariant)
{
    struct Fall
    {
        const char* name;
        const char* art;  // the fake copied as the client file, or none
        const char* text; // the answer; none: text 3308 naming the file
        // The copy's file version instead of the fake's own.
        std::optional<std::array<std::uint16_t, 4>> version = std::nullopt;
    };
    const Fall faelle[] = {
        {"no client file", nullptr, nullptr},
        {"a client file without a version block", "ohneversion", nullptr},
        {"a client file of version 3.0.0.1", "neu", "V 3.0.0.1"},
        // Shown as stored, not as the one number 65535 * 10000 + 5 * 1000 + ... read back.
        {"a client file of version 65535.5.88.5", "gut", "V 65535.5.88.5",
         std::array<std::uint16_t, 4>{65535, 5, 88, 5}},
        {"a client file of version 2.10.0.0", "gut", "V 2.10.0.0", std::array<std::uint16_t, 4>{2, 10, 0, 0}},
    };
    const fs::path client = m_programm / "kvxclient.so";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove(client);
        if (fall.art && fall.version)
            testing_support::copyWithFileVersion(report_testing::FakeOrdner(fall.art) / "muldrexsolar.so",
                                                 client, *fall.version);
        else if (fall.art)
            fs::copy_file(report_testing::FakeOrdner(fall.art) / "muldrexsolar.so", client);
        messages().reset();
        CKVXVariant wert(7u);
        if (fall.text) {
            GetKVXSystem().GetSystemReportDaten(1224, wert);
            EXPECT_EQ(Utf8(wert.GetStringVal().m_str), fall.text);
            EXPECT_TRUE(messages().records().empty());
            continue;
        }
        messages().answer(platform::msg::AnswerOk);
        EXPECT_THROW(GetKVXSystem().GetSystemReportDaten(1224, wert), platform::UserException);
        EXPECT_TRUE(wert.IsUInt());
        EXPECT_EQ(wert.GetUIntVal(), 7u);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3308u);
        EXPECT_THAT(Utf8(messages().records()[0].text), HasSubstr(client.string()));
    }
}

TEST_F(KVXSystemTest, DateAndTimeFollowTheUsersRegionalFormEachWithoutTheOther)
{
    const CKVXSystem system([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 0)); });
    struct Fall
    {
        const char* locale;
        const char* datum;
        const char* zeit; // none: not checked letter by letter
    };
    const Fall faelle[] = {
        {"pl_PL", "7.03.2026", "09:05"},
        {"de_DE", "07.03.26", "09:05"},
        {"en_US", "3/7/26", nullptr},
    };
    const QLocale vorher;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(fall.locale)));
        CKVXVariant datum;
        CKVXVariant zeit;
        system.GetSystemReportDaten(661, datum);
        system.GetSystemReportDaten(662, zeit);
        const std::string d = Utf8(datum.GetStringVal().m_str);
        const std::string z = Utf8(zeit.GetStringVal().m_str);
        EXPECT_EQ(d, fall.datum);
        if (fall.zeit) {
            EXPECT_EQ(z, fall.zeit);
        }
        // The date holds no time, the time no date.
        EXPECT_THAT(d, testing::Not(HasSubstr("9")));
        EXPECT_THAT(z, HasSubstr("9"));
        EXPECT_THAT(z, HasSubstr("05"));
        EXPECT_THAT(z, testing::Not(HasSubstr("26")));
        EXPECT_THAT(z, testing::Not(HasSubstr("3")));
    }
    QLocale::setDefault(vorher);
}

} // namespace
} // namespace KVXSystem_test
