// SPDX-License-Identifier: GPL-3.0-or-later
// The house data page on its shipped template over a project document and a
// user database on disk: what it shows, what it refuses, and what reaches the
// cached values and the data file after typing, saving, "No" and a failed save.
#include "pages/HausPage.h"

#include "core/Fehler.h"
#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using dokument_testing::messages;
using dokument_testing::S;
namespace msg = platform::msg;

std::filesystem::path ShippedTemplates()
{
    return std::filesystem::path(MULDREX_UI_TEST_TEMPLATES) / ".." / ".." / ".." / "resources" / "ui";
}

std::vector<unsigned int> meldungsIds()
{
    std::vector<unsigned int> ids;
    for (const auto& record : messages().records())
        ids.push_back(record.textId);
    return ids;
}

class HausPageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        messages().reset();
        messages().answerAllWithDefault();
    }
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    // The page of house "Dom A" of project "Voll" on a data sheet with its window.
    testing_support::UiDriver Oeffne(int wizard = 0)
    {
        m_seite.emplace(wizard);
        m_sheet.emplace();
        m_sheet->SetDokument(&*m_doc);
        m_sheet->AddDatenPage(&*m_seite);
        m_seite->ZeigeKomponente(S(u"Dom A"), S(u"Voll"));
        EXPECT_TRUE(m_sheet->create());
        return testing_support::UiDriver(m_seite->widget());
    }

    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    static std::u16string ImSpeicher(const char16_t* key)
    {
        return CKVXdatenProvider::get()
            .getWerte(S(u"Dom A"))
            .get(TOrbentaDatenID(KeyId(key)))
            .GetStringVal()
            .m_str;
    }
    static unsigned int KeyId(const char16_t* key)
    {
        const std::u16string k = key;
        if (k == u"NormwaermeBedarf")
            return idNormwaermeBedarf;
        if (k == u"HeizVorlauf")
            return idHeizVorlauf;
        return idHeizRuecklauf;
    }
    static float CacheLast()
    {
        return CKVXdatenProvider::get().getWerte(S(u"Dom A")).get(idNormwaermeBedarf).GetFloatVal();
    }
    // Floor heating alone with 100 %, so that the shares check passes.
    static void NurFussboden(testing_support::UiDriver& fahrer)
    {
        if (!fahrer.isChecked(1004))
            fahrer.click(1004);
        for (const int id : {1005, 1006})
            if (fahrer.isChecked(id))
                fahrer.click(id);
        fahrer.type(1007, QStringLiteral("100"));
    }

    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CHausPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

TEST_F(HausPageTest, ShowsTheHousesValuesAndStartsUnmodified)
{
    auto fahrer = Oeffne();
    EXPECT_EQ(fahrer.control<QLineEdit>(1000)->text(), QStringLiteral("10.0"));
    EXPECT_EQ(fahrer.control<QLineEdit>(1002)->text(), QStringLiteral("54.9"));
    EXPECT_EQ(fahrer.control<QLineEdit>(1003)->text(), QStringLiteral("28.0"));
    EXPECT_EQ(fahrer.control<QAbstractButton>(1010)->text(), QStringLiteral("Teststadt"));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(fahrer.isEnabled(1)) << "the save button waits for a change";
    EXPECT_EQ(m_seite->GetQuellenSection().m_str, u"Quelle A_(1)")
        << "a combined source's place is kept by its first partial source";
}

TEST_F(HausPageTest, TheEstimateAndThePlaceChooserAreNotThereYet)
{
    auto fahrer = Oeffne();
    EXPECT_FALSE(fahrer.isEnabled(1001)) << "the heat-load estimate";
    EXPECT_FALSE(fahrer.isEnabled(1010)) << "the climate-place chooser";
    EXPECT_TRUE(fahrer.isEnabled(1655)) << "the conversion is the page's own";
}

TEST_F(HausPageTest, TypingChangesOnlyThePageUntilSave)
{
    auto fahrer = Oeffne();
    const std::u16string vorher = AufPlatte();
    fahrer.type(1000, QStringLiteral("12.5"));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(fahrer.isEnabled(1));
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f);
    EXPECT_EQ(AufPlatte(), vorher);

    NurFussboden(fahrer);
    fahrer.click(1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << "saved without a message";
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(CacheLast(), 12.5f);
    EXPECT_NE(AufPlatte().find(u"normwaermebedarf=12.5"), std::u16string::npos);
    EXPECT_EQ(m_fenster.viewHints.empty(), false) << "the document heard of the changed house";
}

TEST_F(HausPageTest, NoToTheQuestionLeavesMemoryAndDiskAsBefore)
{
    auto fahrer = Oeffne();
    const std::u16string vorher = AufPlatte();
    fahrer.type(1000, QStringLiteral("33.3"));
    messages().reset();
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3163});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(fahrer.control<QLineEdit>(1000)->text(), QStringLiteral("10.0"));
}

// The checks of the save, in their order; every refusal writes nothing.
struct PruefFall
{
    const char* name;
    std::vector<std::pair<int, QString>> felder;
    std::vector<int> klicks; // check boxes clicked after the fields
    bool nurFussboden;
    std::vector<unsigned int> meldungen;
    bool gespeichert;
};

TEST_F(HausPageTest, TheSavesChecksRefuseAndWriteNothing)
{
    const PruefFall faelle[] = {
        {"floor 60 and radiators 40 add up", {{1007, "60"}, {1008, "40"}}, {1005}, false, {}, true},
        {"wall heating 10 more is too much",
         {{1007, "60"}, {1008, "40"}, {1009, "10"}},
         {1005, 1006},
         false,
         {3164},
         false},
        {"an unticked share does not count", {{1007, "100"}, {1008, "40"}}, {}, false, {}, true},
        {"return exactly 3 K below the flow", {{1002, "55"}, {1003, "52"}}, {}, true, {}, true},
        {"return 2.5 K below the flow", {{1002, "55"}, {1003, "52.5"}}, {}, true, {3120}, false},
        {"minimum return below the room temperature", {{1108, "15"}, {1042, "20"}}, {}, true, {5700}, false},
    };
    for (const PruefFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        auto fahrer = Oeffne();
        // Start from floor heating alone, unticked others.
        if (!fahrer.isChecked(1004))
            fahrer.click(1004);
        for (const int id : {1005, 1006})
            if (fahrer.isChecked(id))
                fahrer.click(id);
        if (fall.nurFussboden)
            NurFussboden(fahrer);
        for (const auto& [id, text] : fall.felder)
            fahrer.type(id, text);
        for (const int id : fall.klicks)
            fahrer.click(id);
        const std::u16string vorher = AufPlatte();
        const std::u16string vorlaufVorher = ImSpeicher(u"HeizVorlauf");
        EXPECT_EQ(m_seite->SaveModifiedData(), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        EXPECT_EQ(m_seite->IstGeaendert(), !fall.gespeichert);
        if (!fall.gespeichert) {
            EXPECT_EQ(AufPlatte(), vorher);
            EXPECT_EQ(ImSpeicher(u"HeizVorlauf"), vorlaufVorher);
        }
        m_sheet.reset();
        m_seite.reset();
    }
}

TEST_F(HausPageTest, TheTransferRefusesValuesOutOfRange)
{
    const std::pair<int, const char*> faelle[] = {
        {1011, "-51"}, {1011, "21"}, {1036, "2.1"}, {1042, "9"}, {1042, "31"}, {1000, "200.5"}, {1002, "91"},
    };
    for (const auto& [id, text] : faelle) {
        SCOPED_TRACE(text);
        messages().reset();
        messages().answerAllWithDefault();
        auto fahrer = Oeffne();
        NurFussboden(fahrer);
        const std::u16string vorher = AufPlatte();
        fahrer.type(id, QString::fromLatin1(text));
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        EXPECT_EQ(messages().records().size(), 1u) << "the framework's range message";
        EXPECT_TRUE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        m_sheet.reset();
        m_seite.reset();
    }
}

// A save the store refuses (another program rewrote the file) changes neither
// the cached values nor the file, and the page keeps the typed values.
TEST_F(HausPageTest, AFailedSaveChangesNeitherMemoryNorDisk)
{
    auto fahrer = Oeffne();
    NurFussboden(fahrer);
    fahrer.type(1000, QStringLiteral("14.0"));
    fahrer.type(1002, QStringLiteral("50"));
    {
        std::ofstream datei(std::filesystem::path(m_files->userDatabasePath().m_str),
                            std::ios::binary | std::ios::app);
        datei << "x";
    }
    const std::u16string vorher = AufPlatte();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_FALSE(messages().records().empty());
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f) << "the typed heat load stays out of the shared values";
    EXPECT_FLOAT_EQ(CKVXdatenProvider::get().getWerte(S(u"Dom A")).get(idHeizVorlauf).GetFloatVal(), 54.9f);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_EQ(fahrer.control<QLineEdit>(1000)->text(), QStringLiteral("14.0"));
}

TEST_F(HausPageTest, TheConversionFindsTheHeatLoadOfAYearlyEnergy)
{
    auto fahrer = Oeffne();
    CHaus2& haus = m_doc->GetHaus();
    const float energie = haus.GetJahresHeizenergie(0);
    ASSERT_GT(energie, 0.0f);
    fahrer.type(1654, QString::number(static_cast<int>(energie * 1.5f)));
    fahrer.click(1655);
    const float last = fahrer.control<QLineEdit>(1000)->text().toFloat();
    const float erwartet =
        haus.BerechneNormwaermeBedarf(static_cast<float>(static_cast<int>(energie * 1.5f)));
    EXPECT_GT(erwartet, 10.0f);
    EXPECT_NEAR(last, erwartet, 0.05f) << "the heat load of one and a half times the energy of 10 kW";
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f) << "the conversion writes nothing";
}

TEST_F(HausPageTest, AWizardPageStartsModifiedAndWritesNothingUntilTheWizardEnds)
{
    m_seite.emplace(1);
    m_sheet.emplace();
    m_sheet->SetDokument(&*m_doc);
    m_sheet->setWizardMode();
    m_sheet->AddDatenPage(&*m_seite);
    m_seite->ZeigeKomponente(S(u"Dom A"), S(u"Voll"));
    ASSERT_TRUE(m_sheet->create());
    testing_support::UiDriver fahrer(m_seite->widget());
    EXPECT_TRUE(m_seite->isModified());
    EXPECT_FALSE(fahrer.isVisible(1108)) << "no minimum return temperature in the wizard";
    const std::u16string vorher = AufPlatte();
    NurFussboden(fahrer);
    fahrer.type(1000, QStringLiteral("16.0"));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f);
    ASSERT_NE(m_seite->m_SeitenWerte.GetWizardWerte(), nullptr);
    EXPECT_FALSE(m_seite->m_SeitenWerte.GetWizardWerte()->IstLeer());
    EXPECT_TRUE(m_seite->m_SeitenWerte.GetWizardWerte()->Abschliessen());
    EXPECT_FLOAT_EQ(CacheLast(), 16.0f);
    EXPECT_NE(AufPlatte(), vorher) << "the wizard's end writes the file";
}

// ------------------------------------------------ the external program

TEST(ExternesProgramm, EachStartResultHasItsMessage)
{
    EXPECT_EQ(StartFehlerTextID(platform::StartResult::Started), 0u);
    EXPECT_EQ(StartFehlerTextID(platform::StartResult::NotFound), 3159u);
    EXPECT_EQ(StartFehlerTextID(platform::StartResult::NotExecutable), 3158u);
    EXPECT_EQ(StartFehlerTextID(platform::StartResult::Failed), 3161u);
}

TEST_F(HausPageTest, TheExternalProgramRunsWithoutAShellAndAMissingOneNamesItsFullPath)
{
    // A name that a shell would run as two commands.
    const std::filesystem::path marke = std::filesystem::path(m_files->path("marke").m_str);
    const std::u16string programm = u"kein-programm; touch " + marke.u16string();
    m_anwendung.optionen.AddStringOption(1256, S(u"ZareriRavi"), CKVXString(programm), 1);
    auto fahrer = Oeffne();
    fahrer.click(5304);
    ASSERT_EQ(messages().records().size(), 1u);
    const std::u16string text = messages().records().front().text;
    CKVXString erwartet;
    erwartet.LoadStringW(3159);
    EXPECT_EQ(text.substr(0, 20), erwartet.m_str.substr(0, 20));
    const std::u16string voll = std::filesystem::absolute(std::filesystem::path(programm)).u16string();
    EXPECT_NE(text.find(voll), std::u16string::npos) << "the message names the full path";
    EXPECT_FALSE(std::filesystem::exists(marke)) << "nothing ran through a shell";
}

TEST_F(HausPageTest, WithoutAnExternalProgramThePageSaysSo)
{
    m_anwendung.optionen.AddStringOption(1256, S(u"ZareriRavi"), S(u""), 1);
    auto fahrer = Oeffne();
    fahrer.click(5304);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3525});
}

} // namespace
