// SPDX-License-Identifier: GPL-3.0-or-later
// The house data page on its shipped template over a project document and a
// user database on disk: what it shows, what it refuses, and what reaches the
// cached values and the data file after typing, saving, "No" and a failed save.
#include "pages/HausPage.h"

#include "core/Befehle.h"
#include "core/Fehler.h"
#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/data_exchange.h"
#include "ui/main_window.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui/widget_window.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_5010.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace HausPage_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
namespace msg = platform::msg;

// A record of one value of a solar plant (by default its heating target,
// 25), sharing the data provider's cached value as the solar plug-in's plant
// does.
class AnlagenSatz : public IDatenConsumer
{
public:
    explicit AnlagenSatz(const CKVXString& name, TOrbentaDatenID id = idSolSollTempH) : m_id(id)
    {
        CKVXdatenProvider::get().fill(*this, name);
    }
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = {static_cast<std::uint16_t>(m_id)}; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    CKVXwert& Wert() { return m_WerteListe.get(m_id); }

private:
    TOrbentaDatenID m_id;
};

// The document's plug-ins with a solar plug-in that stores a plant's value
// as the real one does: into the plant's cached value, then into the store
// (and the file when asked). Refusing, it fails after it changed both.
class SolarUmgebung : public dokument_testing::FakeUmgebung
{
public:
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern) override
    {
        FakeUmgebung::SetSolarWert(anlage, id, wert, speichern);
        ++aufrufe;
        AnlagenSatz satz(anlage, static_cast<TOrbentaDatenID>(id));
        satz.Wert() = wert;
        CKVXdatenProvider::get().save(anlage, static_cast<TOrbentaDatenID>(id), satz.Wert(),
                                      speichern ? 1 : 0);
        if (verweigert)
            platform::throwUserException();
    }
    int aufrufe = 0;
    bool verweigert = false;
};

class HausPageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        OeffneDokument(u"Voll");
    }
    void OeffneDokument(const char16_t* projekt)
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_doc.emplace(m_fenster, m_solar);
        ASSERT_TRUE(m_doc->OnOpenDocument(projekt));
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

    // The page of the project's house ("Dom A" of project "Voll") on a data
    // sheet with its window.
    testing_support::UiDriver Oeffne(int wizard = 0, const char16_t* haus = u"Dom A",
                                     const char16_t* projekt = u"Voll")
    {
        m_seite.emplace(wizard, 130, m_wahl);
        m_sheet.emplace();
        m_sheet->SetDokument(&*m_doc);
        if (wizard)
            m_sheet->setWizardMode();
        m_sheet->AddDatenPage(&*m_seite);
        m_seite->ZeigeKomponente(S(haus), S(projekt));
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
        if (!fahrer.isChecked(vorlage130::HeizflaecheFB))
            fahrer.click(vorlage130::HeizflaecheFB);
        for (const int id : {vorlage130::HeizflaecheRA, vorlage130::HeizflaecheWH})
            if (fahrer.isChecked(id))
                fahrer.click(id);
        fahrer.type(vorlage130::DeckungFB, QStringLiteral("100"));
    }

    // A value as the store holds it in memory, which the next write of the
    // file takes.
    static std::u16string ImStore(const char16_t* section, const char16_t* key)
    {
        CKVXwert wert(dtString);
        IGlobal::readWert(S(section), S(key), wert);
        return wert.GetStringVal().m_str;
    }
    static std::u16string Datei(const CKVXString& pfad)
    {
        return testing_support::textOnDisk(std::filesystem::path(pfad.m_str));
    }
    // Another program rewrote the user database: the store refuses to write it.
    void SchreibeFremd() const
    {
        std::ofstream datei(std::filesystem::path(m_files->userDatabasePath().m_str),
                            std::ios::binary | std::ios::app);
        datei << "x";
    }

    SolarUmgebung m_solar;
    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CHausPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
    // The place chooser the program gives the page; none by default.
    CHausPage::KlimaortWahl m_wahl;
};

TEST_F(HausPageTest, ShowsTheHousesValuesAndStartsUnmodified)
{
    auto fahrer = Oeffne();
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text(), QStringLiteral("10.0"));
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::Vorlauf)->text(), QStringLiteral("54.9"));
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::Ruecklauf)->text(), QStringLiteral("28.0"));
    EXPECT_EQ(fahrer.control<QAbstractButton>(vorlage130::Klimaort)->text(), QStringLiteral("Teststadt"));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(fahrer.isEnabled(ui::kIdOk)) << "the save button waits for a change";
    EXPECT_EQ(m_seite->GetQuellenSection().m_str, u"Quelle A_(1)")
        << "a combined source's place is kept by its first partial source";
}

TEST_F(HausPageTest, WithoutAChooserOfTheProgramOnlyThePlaceButtonIsDisabled)
{
    auto fahrer = Oeffne();
    EXPECT_TRUE(fahrer.isEnabled(vorlage130::Schaetzen)) << "the heat-load estimate";
    EXPECT_FALSE(fahrer.isEnabled(vorlage130::Klimaort)) << "the climate-place chooser";
    EXPECT_TRUE(fahrer.isEnabled(vorlage130::Umrechnen)) << "the conversion is the page's own";
}

// The estimate opens with 150 m² and 50 W/m²; its result becomes the design
// heat load, to 0.1 kW, and the former oil consumption and boiler efficiency
// go into the page's copies: the disk sees them only with Save. Cancel
// changes nothing.
TEST_F(HausPageTest, TheEstimateSetsTheHeatLoadAndItsInputsAreSavedOnlyWithThePage)
{
    // The oil heating's cost record with 85 %: 2,000 l give 13,800 kWh.
    TBKostenListe kosten{};
    m_doc->GetProjekt().GetBKostenDaten(kosten);
    kosten[1].Wirkungsgrad = 85;
    m_doc->GetProjekt().SetBKostenDaten(kosten);
    const float q = 13800.0f;
    const float erwartet = m_doc->GetHaus().BerechneNormwaermeBedarf(q);
    ASSERT_GT(erwartet, 0.0f);
    const struct
    {
        const char* name;
        bool verbrauch;
        int knopf;
        float last;
        bool geaendert;
    } zeilen[] = {
        {"cancelled", false, ui::kIdCancel, 10.0f, false},
        {"by building class", false, ui::kIdOk, 7.5f, true},
        {"by 2,000 l of oil and 4 persons", true, ui::kIdOk, erwartet, true},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        auto fahrer = Oeffne();
        const std::u16string vorher = AufPlatte();
        QString flaeche;
        QString spezLast;
        bool gezeigt = false;
        {
            const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
                gezeigt = true;
                flaeche = d.text(vorlage5010::Flaeche);
                spezLast = d.text(vorlage5010::SpezLast);
                if (zeile.verbrauch) {
                    d.click(vorlage5010::Methode2);
                    d.type(vorlage5010::Oel, QStringLiteral("2000"));
                    d.type(vorlage5010::Personen, QStringLiteral("4"));
                }
                d.click(zeile.knopf);
            });
            fahrer.click(vorlage130::Schaetzen);
        }
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(flaeche, QStringLiteral("150"));
        EXPECT_EQ(spezLast, QStringLiteral("50"));
        EXPECT_NEAR(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text().toFloat(), zeile.last,
                    0.051f);
        EXPECT_EQ(m_seite->IstGeaendert(), zeile.geaendert);
        EXPECT_EQ(AufPlatte(), vorher) << "nothing is written before Save";
        if (zeile.verbrauch) {
            NurFussboden(fahrer);
            fahrer.click(ui::kIdOk);
            EXPECT_FALSE(m_seite->IstGeaendert());
            EXPECT_NE(AufPlatte().find(u"vov=2000"), std::u16string::npos);
        }
        m_sheet.reset();
        m_seite.reset();
    }
}

// In the Polish market variant the estimate also sets the internal and the
// solar gains, 500 kWh a year for each kW, and the page shows them at once;
// in another variant the gains stay as they were.
TEST_F(HausPageTest, ThePolishEstimateShowsTheGainsItSets)
{
    const struct
    {
        const char* name;
        int sprachCode;
        bool gesetzt;
    } zeilen[] = {
        {"Polish: 7.5 kW give 3,750 kWh of each", 13, true},
        {"German: the gains stay", 0, false},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_anwendung.sprachCode = zeile.sprachCode;
        auto fahrer = Oeffne();
        const QString internVorher = fahrer.text(vorlage130::GewinnIntern);
        const QString solarVorher = fahrer.text(vorlage130::GewinnSolar);
        ASSERT_NE(internVorher, QStringLiteral("3750"));
        {
            const testing_support::ModalAnswer antwort(
                [](testing_support::UiDriver& d) { d.click(ui::kIdOk); });
            fahrer.click(vorlage130::Schaetzen);
        }
        EXPECT_EQ(fahrer.text(vorlage130::GewinnIntern),
                  zeile.gesetzt ? QStringLiteral("3750") : internVorher);
        EXPECT_EQ(fahrer.text(vorlage130::GewinnSolar), zeile.gesetzt ? QStringLiteral("3750") : solarVorher);
        EXPECT_TRUE(m_seite->IstGeaendert());
        m_sheet.reset();
        m_seite.reset();
    }
    m_anwendung.sprachCode = 13;
}

// An estimate for the largest areas is taken whole, not wrapped round: the
// page shows it (its range refuses it when the page is left), and the Polish
// gains it sets are the largest number their fields hold.
TEST_F(HausPageTest, AHugeEstimateIsTakenWholeAndItsGainsStayInTheirFields)
{
    m_anwendung.sprachCode = 13;
    auto fahrer = Oeffne();
    {
        const testing_support::ModalAnswer antwort([](testing_support::UiDriver& d) {
            d.type(vorlage5010::Flaeche, QStringLiteral("999999999"));
            d.click(ui::kIdOk);
        });
        fahrer.click(vorlage130::Schaetzen);
    }
    // 999,999,999 m² · 50 W/m² = 49,999,999.95 kW, the float nearest it.
    EXPECT_EQ(fahrer.text(vorlage130::NormwaermeBedarf), QStringLiteral("50000000.0"));
    EXPECT_EQ(fahrer.text(vorlage130::GewinnIntern), QStringLiteral("4294967295"));
    EXPECT_EQ(fahrer.text(vorlage130::GewinnSolar), QStringLiteral("4294967295"));
}

// The C library's numbers under the Polish locale (decimal comma), for the
// life of the object. Machines often carry no locale but C: the Polish one is
// then compiled from the system's locale sources into a folder of the test
// and found through LOCPATH.
class PolnischesLocale
{
public:
    PolnischesLocale()
    {
        if (const char* pfad = std::getenv("LOCPATH"))
            m_vorherLocpath = pfad;
        if (std::setlocale(LC_ALL, kPolnisch))
            return;
        const std::string befehl =
            "localedef -i pl_PL -f UTF-8 '" + (m_ordner.path() / kPolnisch).string() + "' >/dev/null 2>&1";
        if (std::system(befehl.c_str()) != 0)
            return;
        ::setenv("LOCPATH", m_ordner.path().c_str(), 1);
        std::setlocale(LC_ALL, kPolnisch);
    }
    ~PolnischesLocale()
    {
        std::setlocale(LC_ALL, "C");
        if (m_vorherLocpath)
            ::setenv("LOCPATH", m_vorherLocpath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    PolnischesLocale(const PolnischesLocale&) = delete;
    PolnischesLocale& operator=(const PolnischesLocale&) = delete;

    // The locale is in force and writes numbers with the comma.
    bool aktiv() const
    {
        const char* name = std::setlocale(LC_NUMERIC, nullptr);
        return name && std::string(name).find("pl_PL") != std::string::npos &&
               std::string(std::localeconv()->decimal_point) == ",";
    }

private:
    static constexpr const char* kPolnisch = "pl_PL.UTF-8";
    testing_support::TempDir m_ordner;
    std::optional<std::string> m_vorherLocpath;
};

// Under a Polish locale the estimate of 150 m² at 50 W/m² reaches the page as
// 7.5 kW: the number is kept as the dialog computed it, never turned into text
// and read back with the locale's decimal mark (which made it 7).
TEST_F(HausPageTest, TheEstimateKeepsItsDecimalsUnderAPolishLocale)
{
    const PolnischesLocale polnisch;
    if (!polnisch.aktiv())
        GTEST_SKIP() << "the Polish locale cannot be set up on this machine";
    auto fahrer = Oeffne();
    bool gezeigt = false;
    {
        const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
            gezeigt = true;
            d.click(ui::kIdOk);
        });
        fahrer.click(vorlage130::Schaetzen);
    }
    ASSERT_TRUE(gezeigt);
    EXPECT_NEAR(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text().toFloat(), 7.5f, 1e-4f)
        << fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text().toStdString();
    EXPECT_TRUE(m_seite->IstGeaendert());
}

// With the program's chooser the button opens it preset with the house's
// place; the chosen place and its design temperature change the page only,
// until Save writes them; Cancel in the chooser changes nothing.
TEST_F(HausPageTest, ThePlaceChooserIsPresetWithTheHousesPlaceAndItsChoiceIsSavedWithThePage)
{
    const struct
    {
        const char* name;
        std::optional<CKVXString> gewaehlt;
        QString knopf;
        QString nat;
        bool geaendert;
    } zeilen[] = {
        // Cancelled first: the chosen place is then saved for good.
        {"the chooser cancelled", std::nullopt, QStringLiteral("Teststadt"), QStringLiteral("-12.0"), false},
        {"another place chosen", S(u"Zimnowo"), QStringLiteral("Zimnowo"), QStringLiteral("-20.0"), true},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        std::vector<std::u16string> vorgaben;
        m_wahl = [&](const CKVXString& vorgabe, QWidget*) {
            vorgaben.push_back(vorgabe.m_str);
            return zeile.gewaehlt;
        };
        auto fahrer = Oeffne();
        const std::u16string vorher = AufPlatte();
        ASSERT_TRUE(fahrer.isEnabled(vorlage130::Klimaort));
        fahrer.click(vorlage130::Klimaort);
        EXPECT_EQ(vorgaben, std::vector<std::u16string>{u"Teststadt"});
        EXPECT_EQ(fahrer.control<QAbstractButton>(vorlage130::Klimaort)->text(), zeile.knopf);
        EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::NAT)->text(), zeile.nat);
        EXPECT_EQ(m_seite->IstGeaendert(), zeile.geaendert);
        EXPECT_EQ(AufPlatte(), vorher) << "nothing is written before Save";
        if (zeile.geaendert) {
            NurFussboden(fahrer);
            fahrer.click(ui::kIdOk);
            EXPECT_FALSE(m_seite->IstGeaendert());
            EXPECT_NE(AufPlatte().find(u"klimaort=Zimnowo"), std::u16string::npos);
        }
        m_sheet.reset();
        m_seite.reset();
    }
}

TEST_F(HausPageTest, TypingChangesOnlyThePageUntilSave)
{
    auto fahrer = Oeffne();
    const std::u16string vorher = AufPlatte();
    fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("12.5"));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(fahrer.isEnabled(ui::kIdOk));
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f);
    EXPECT_EQ(AufPlatte(), vorher);

    NurFussboden(fahrer);
    fahrer.click(ui::kIdOk);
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
    fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("33.3"));
    messages().reset();
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3163});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text(), QStringLiteral("10.0"));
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
        {"floor 60 and radiators 40 add up",
         {{vorlage130::DeckungFB, "60"}, {vorlage130::DeckungRA, "40"}},
         {vorlage130::HeizflaecheRA},
         false,
         {},
         true},
        {"wall heating 10 more is too much",
         {{vorlage130::DeckungFB, "60"}, {vorlage130::DeckungRA, "40"}, {vorlage130::DeckungWH, "10"}},
         {vorlage130::HeizflaecheRA, vorlage130::HeizflaecheWH},
         false,
         {3164},
         false},
        {"an unticked share does not count",
         {{vorlage130::DeckungFB, "100"}, {vorlage130::DeckungRA, "40"}},
         {},
         false,
         {},
         true},
        {"return exactly 3 K below the flow",
         {{vorlage130::Vorlauf, "55"}, {vorlage130::Ruecklauf, "52"}},
         {},
         true,
         {},
         true},
        {"return 2.5 K below the flow",
         {{vorlage130::Vorlauf, "55"}, {vorlage130::Ruecklauf, "52.5"}},
         {},
         true,
         {3120},
         false},
        {"minimum return below the room temperature",
         {{vorlage130::MRU, "15"}, {vorlage130::RaumTemp, "20"}},
         {},
         true,
         {5700},
         false},
    };
    for (const PruefFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        auto fahrer = Oeffne();
        // Start from floor heating alone, unticked others.
        if (!fahrer.isChecked(vorlage130::HeizflaecheFB))
            fahrer.click(vorlage130::HeizflaecheFB);
        for (const int id : {vorlage130::HeizflaecheRA, vorlage130::HeizflaecheWH})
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
        {vorlage130::NAT, "-51"},    {vorlage130::NAT, "21"},      {vorlage130::ExponentFB, "2.1"},
        {vorlage130::RaumTemp, "9"}, {vorlage130::RaumTemp, "31"}, {vorlage130::NormwaermeBedarf, "200.5"},
        {vorlage130::Vorlauf, "91"},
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

// The yearly energy of the conversion has no record value, but a value no
// heat load can give (above 200 kW through the whole year) or one the page's
// numbers cannot carry refuses the save like any field out of range.
TEST_F(HausPageTest, AYearlyEnergyBeyondAnyHeatLoadIsRefused)
{
    const QString bereich = ui::exchange_text::numberRange(0.0, 1752000.0);
    const struct
    {
        const char* text;
        bool gespeichert;
        QString meldung;
    } faelle[] = {{"1e-30", false, ui::exchange_text::numberDecimals(0.0, 1752000.0, 6)},
                  {"1e38", false, bereich},
                  {"1752001", false, bereich},
                  {"1752000", true, {}}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        messages().reset();
        messages().answerAllWithDefault();
        auto fahrer = Oeffne();
        NurFussboden(fahrer);
        const std::u16string vorher = AufPlatte();
        fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("14.0"));
        fahrer.type(vorlage130::JahresEnergie, QString::fromLatin1(fall.text));
        EXPECT_EQ(m_seite->SaveModifiedData(), fall.gespeichert ? 1 : 0);
        if (fall.gespeichert) {
            EXPECT_NE(AufPlatte(), vorher);
        } else {
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text), fall.meldung);
            EXPECT_EQ(AufPlatte(), vorher);
        }
        m_sheet.reset();
        m_seite.reset();
    }
}

TEST_F(HausPageTest, TheConversionFindsTheHeatLoadOfAYearlyEnergy)
{
    auto fahrer = Oeffne();
    CHaus2& haus = m_doc->GetHaus();
    const float energie = haus.GetJahresHeizenergie(0);
    ASSERT_GT(energie, 0.0f);
    fahrer.type(vorlage130::JahresEnergie, QString::number(static_cast<int>(energie * 1.5f)));
    fahrer.click(vorlage130::Umrechnen);
    const float last = fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text().toFloat();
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
    EXPECT_FALSE(fahrer.isVisible(vorlage130::MRU)) << "no minimum return temperature in the wizard";
    const std::u16string vorher = AufPlatte();
    NurFussboden(fahrer);
    fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("16.0"));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f);
    ASSERT_NE(m_seite->m_SeitenWerte.GetWizardWerte(), nullptr);
    EXPECT_FALSE(m_seite->m_SeitenWerte.GetWizardWerte()->IstLeer());
    EXPECT_TRUE(m_seite->m_SeitenWerte.GetWizardWerte()->Abschliessen());
    EXPECT_FLOAT_EQ(CacheLast(), 16.0f);
    EXPECT_NE(AufPlatte(), vorher) << "the wizard's end writes the file";
}

// Cancel in the wizard drops what the page handed over. The document's
// cancel puts the records back to their stored values and writes them again
// (the records' reset saves with a flush), so the file keeps its values but
// not its bytes: the values are compared.
TEST_F(HausPageTest, CancelInTheWizardWritesNothingAndLeavesMemoryAsBefore)
{
    auto fahrer = Oeffne(1);
    const auto platte = [this](const char16_t* key) {
        return std::stof(platform::toUtf8(m_files->readFromDisk(u"Dom A", key)));
    };
    const auto store = [](const char16_t* key) {
        return std::stof(platform::toUtf8(ImStore(u"Dom A", key)));
    };
    NurFussboden(fahrer);
    fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("16.0"));
    fahrer.type(vorlage130::Vorlauf, QStringLiteral("50"));
    ASSERT_EQ(m_seite->SaveModifiedData(), 1) << "as Next does";
    fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("17.0"));
    m_sheet->pressCancel();
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
    EXPECT_TRUE(m_sheet->GetWizardWerte().IstLeer()) << "the handed-over values are dropped";
    EXPECT_FLOAT_EQ(CacheLast(), 10.0f);
    EXPECT_FLOAT_EQ(m_doc->GetHaus().get(idNormwaermeBedarf).GetFloatVal(), 10.0f);
    EXPECT_FLOAT_EQ(m_doc->GetHaus().get(idHeizVorlauf).GetFloatVal(), 54.9f);
    EXPECT_FLOAT_EQ(platte(u"NormwaermeBedarf"), 10.0f);
    EXPECT_FLOAT_EQ(platte(u"HeizVorlauf"), 54.9f);
    EXPECT_FLOAT_EQ(store(u"NormwaermeBedarf"), 10.0f) << "nothing left for the next save to write";
    EXPECT_FLOAT_EQ(store(u"HeizVorlauf"), 54.9f);
}

// The yearly energy of the conversion: none gives no heat load, so the page
// keeps its heat load and says what it needs.
TEST_F(HausPageTest, TheConversionOfNoEnergyKeepsTheHeatLoad)
{
    struct Fall
    {
        const char* name;
        QString energie;
        unsigned int meldung; // 0: the framework's message of the transfer
    };
    const Fall faelle[] = {
        {"an empty field", QString(), 0},
        {"no energy", QStringLiteral("0"), 7660},
        {"a negative energy", QStringLiteral("-2000"), 7660},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        auto fahrer = Oeffne();
        fahrer.type(vorlage130::JahresEnergie, fall.energie);
        fahrer.click(vorlage130::Umrechnen);
        ASSERT_EQ(messages().records().size(), 1u);
        if (fall.meldung != 0) {
            EXPECT_EQ(messages().records().front().textId, fall.meldung);
        }
        EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text(), QStringLiteral("10.0"));
        EXPECT_FALSE(m_seite->IstGeaendert()) << "nothing was converted";
        m_sheet.reset();
        m_seite.reset();
    }
}

// A place without heating months: no heat load reaches the yearly energy;
// the house says so and the page keeps its heat load.
TEST_F(HausPageTest, TheConversionForAPlaceWithoutHeatingMonthsKeepsTheHeatLoad)
{
    std::u16string daten = dokument_testing::benutzerDaten(
        u"[Dom Tropik]\nKlimaort=Tropikowo\nNormwaermeBedarf=10.0\nHeizVorlauf=35.0\nHeizRuecklauf=28.0\n"
        u"[Tropik]\nHaus=Dom Tropik\nWPumpe=Pompa A\nWQuelle=Quelle B\nTarif=Tarif A\nAnzahlWP=1\n"
        u"HeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\n");
    daten.replace(daten.find(u"Haus2=Dom Zimny\n"), 16, u"Haus2=Dom Zimny\nHaus3=Dom Tropik\n");
    m_doc.reset();
    oeffne(daten, dokument_testing::kBibliothek +
                      u"Tropikowo=25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#\n"
                      u"Tropikowonat=20.0\nTropikowobort=Grunt Teststadt\n");
    OeffneDokument(u"Tropik");
    auto fahrer = Oeffne(0, u"Dom Tropik", u"Tropik");
    fahrer.type(vorlage130::JahresEnergie, QStringLiteral("20000"));
    fahrer.click(vorlage130::Umrechnen);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3251u) << "the house has no heating month";
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text(), QStringLiteral("10.0"));
    EXPECT_FALSE(m_seite->IstGeaendert());
}

// ------------------------------------------------ a library project

class HausPageBibliothekTest : public HausPageTest
{
protected:
    void SetUp() override
    {
        HausPageTest::SetUp();
        m_doc.reset();
        oeffne(dokument_testing::benutzerDaten(),
               dokument_testing::kBibliothek +
                   u"[Häuser]\nHaus1=Dom (bib)\n"
                   u"[Dom (bib)]\nKlimaort=Teststadt\nNormwaermeBedarf=8.0\nHeizVorlauf=35.0\n"
                   u"HeizRuecklauf=28.0\nFussbodenHeiz=1\nDeckungFB=100\nMRU=24\n"
                   u"[Projekt (bib)]\nHaus=Dom (bib)\nWPumpe=Pompa A\nWQuelle=Quelle A\nTarif=Tarif A\n"
                   u"AnzahlWP=1\nHeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\n");
        m_benutzer = Datei(m_files->userDatabasePath());
        m_bibliothek = Datei(m_files->libraryPath());
        OeffneDokument(u"Projekt (bib)");
    }
    void PruefeDateien()
    {
        EXPECT_EQ(Datei(m_files->userDatabasePath()), m_benutzer);
        EXPECT_EQ(Datei(m_files->libraryPath()), m_bibliothek);
    }
    static float BiboLast()
    {
        return CKVXdatenProvider::get().getWerte(S(u"Dom (bib)")).get(idNormwaermeBedarf).GetFloatVal();
    }

    std::u16string m_benutzer;
    std::u16string m_bibliothek;
};

TEST_F(HausPageBibliothekTest, ShowsTheLibraryHouseAndOpeningItWritesNothing)
{
    auto fahrer = Oeffne(0, u"Dom (bib)", u"Projekt (bib)");
    ASSERT_TRUE(m_sheet->setActivePage(0));
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text(), QStringLiteral("8.0"));
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::Vorlauf)->text(), QStringLiteral("35.0"));
    EXPECT_EQ(fahrer.control<QAbstractButton>(vorlage130::Klimaort)->text(), QStringLiteral("Teststadt"));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1) << "nothing to ask";
    m_sheet.reset();
    m_seite.reset();
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
    PruefeDateien();
}

TEST_F(HausPageBibliothekTest, RefusesAChangeWithTheLibraryProjectsMessageAndWritesNothing)
{
    auto fahrer = Oeffne(0, u"Dom (bib)", u"Projekt (bib)");
    const std::u16string storeLast = ImStore(u"Dom (bib)", u"NormwaermeBedarf");
    fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("9.5"));
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4295});
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(BiboLast(), 8.0f);
    EXPECT_EQ(fahrer.control<QLineEdit>(vorlage130::NormwaermeBedarf)->text(), QStringLiteral("9.5"))
        << "the page keeps the edit";
    EXPECT_EQ(ImStore(u"Dom (bib)", u"NormwaermeBedarf"), storeLast);
    PruefeDateien();
}

// ------------------------------------------------ the solar plant

// A project with a solar plant whose house says so (203), the solar plug-in
// loaded.
class HausPageSolarTest : public HausPageTest
{
protected:
    void SetUp() override
    {
        HausPageTest::SetUp();
        m_plugins.solar = true;
        NeueDateien();
    }
    // The data files as they were before any case, with the project open.
    void NeueDateien()
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        std::u16string daten = dokument_testing::benutzerDaten(
            u"[Dom S]\nKlimaort=Teststadt\nNormwaermeBedarf=10.0\nHeizVorlauf=45.0\nHeizRuecklauf=28.0\n"
            u"FussbodenHeiz=1\nDeckungFB=100\nProjMitSolar=1\n"
            u"[SolarAnlagen]\nSolar1=Anlage S\n[Anlage S]\nSolSollTempH=45\n"
            u"[Mit Solar]\nHaus=Dom S\nWPumpe=Pompa A\nWQuelle=Quelle B\nTarif=Tarif A\nAnzahlWP=1\n"
            u"HeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\nSolar=Anlage S\n");
        daten.replace(daten.find(u"Haus2=Dom Zimny\n"), 16, u"Haus2=Dom Zimny\nHaus3=Dom S\n");
        oeffne(daten, dokument_testing::kBibliothek);
        OeffneDokument(u"Mit Solar");
    }
    testing_support::UiDriver OeffneSolar(int wizard = 0) { return Oeffne(wizard, u"Dom S", u"Mit Solar"); }

    std::u16string PlatteVorlauf() const { return m_files->readFromDisk(u"Dom S", u"HeizVorlauf"); }
    std::u16string PlatteAnlage() const { return m_files->readFromDisk(u"Anlage S", u"SolSollTempH"); }
    static unsigned int AnlageImSpeicher()
    {
        return static_cast<unsigned int>(AnlagenSatz(S(u"Anlage S")).Wert());
    }
    static unsigned int AnlageImStore()
    {
        CKVXwert wert(dtUInt);
        IGlobal::readWert(S(u"Anlage S"), S(u"SolSollTempH"), wert);
        return static_cast<unsigned int>(wert);
    }
    static float HausVorlauf()
    {
        return CKVXdatenProvider::get().getWerte(S(u"Dom S")).get(idHeizVorlauf).GetFloatVal();
    }
};

// Save hands the whole-degree flow temperature to the plant and writes it with
// the house in one write; a changed flow temperature of a house with solar
// heating support brings the note on the solar yields.
TEST_F(HausPageSolarTest, TheFlowTemperatureBecomesThePlantsHeatingTarget)
{
    struct Fall
    {
        const char* name;
        QString vorlauf;
        unsigned int anlage;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"a new flow temperature", QStringLiteral("50.7"), 50, {5820}},
        {"the same flow temperature, another field", QStringLiteral("45"), 45, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeueDateien();
        m_solar.solarWerte.clear();
        auto fahrer = OeffneSolar();
        fahrer.type(vorlage130::Vorlauf, fall.vorlauf);
        fahrer.type(vorlage130::NormwaermeBedarf, QStringLiteral("11.0"));
        EXPECT_EQ(m_seite->SaveModifiedData(), 1);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        const auto it = m_solar.solarWerte.find({u"Anlage S", idSolSollTempH});
        ASSERT_NE(it, m_solar.solarWerte.end()) << "ISolar::set was asked";
        EXPECT_EQ(it->second.first, fall.anlage);
        EXPECT_EQ(AnlageImSpeicher(), fall.anlage);
        EXPECT_EQ(PlatteAnlage(), QString::number(fall.anlage).toStdU16String()) << "written with the house";
        EXPECT_EQ(m_files->readFromDisk(u"Dom S", u"NormwaermeBedarf"), u"11.000000");
    }
}

// A save that fails after the plant took its value, or a plant that refuses
// it, changes neither the house's nor the plant's values, in memory or on disk.
TEST_F(HausPageSolarTest, AFailedSaveOrARefusingPlantChangesNothing)
{
    struct Fall
    {
        const char* name;
        bool fremdGeschrieben;
        bool anlageVerweigert;
    };
    const Fall faelle[] = {
        {"the file was changed by another program", true, false},
        {"the plant refuses the value", false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeueDateien();
        auto fahrer = OeffneSolar();
        fahrer.type(vorlage130::Vorlauf, QStringLiteral("50"));
        m_solar.verweigert = fall.anlageVerweigert;
        if (fall.fremdGeschrieben)
            SchreibeFremd();
        const std::u16string vorher = AufPlatte();
        const int aufrufe = m_solar.aufrufe;
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        EXPECT_EQ(m_solar.aufrufe, aufrufe + 1);
        for (const unsigned int id : meldungsIds())
            EXPECT_NE(id, 5820u) << "no note for a flow temperature not saved";
        EXPECT_TRUE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        EXPECT_EQ(AnlageImSpeicher(), 45u);
        EXPECT_EQ(AnlageImStore(), 45u);
        EXPECT_FLOAT_EQ(HausVorlauf(), 45.0f);
        m_solar.verweigert = false;
    }
}

// After a write of the file that failed, the page still holds what was typed
// as unsaved edits: once the file can be written again, the next Save writes
// the house's value and the plant's together.
TEST_F(HausPageSolarTest, AfterAFailedWriteTheNextSaveWritesWhatWasTyped)
{
    auto fahrer = OeffneSolar();
    fahrer.type(vorlage130::Vorlauf, QStringLiteral("50"));
    SchreibeFremd();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    ASSERT_TRUE(m_seite->IstGeaendert());
    EXPECT_FLOAT_EQ(HausVorlauf(), 45.0f);

    // The other program's file is gone: the store may write a new one.
    std::filesystem::remove(std::filesystem::path(m_files->userDatabasePath().m_str));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(PlatteVorlauf(), u"50.000000");
    EXPECT_EQ(PlatteAnlage(), u"50");
    EXPECT_FLOAT_EQ(HausVorlauf(), 50.0f);
    EXPECT_EQ(AnlageImSpeicher(), 50u);
}

// In the wizard the plant's value waits with the wizard's values: Finish
// writes it, Cancel drops it; no note either way.
TEST_F(HausPageSolarTest, TheWizardHandsThePlantsValueOverAtItsEnd)
{
    for (const bool fertig : {true, false}) {
        SCOPED_TRACE(fertig ? "finished" : "cancelled");
        NeueDateien();
        const std::u16string vorher = AufPlatte();
        auto fahrer = OeffneSolar(1);
        fahrer.type(vorlage130::Vorlauf, QStringLiteral("50"));
        ASSERT_EQ(m_seite->SaveModifiedData(), 1);
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
        EXPECT_EQ(AufPlatte(), vorher);
        EXPECT_EQ(AnlageImSpeicher(), 45u);
        EXPECT_EQ(AnlageImStore(), 45u);
        if (fertig) {
            ASSERT_TRUE(m_sheet->GetWizardWerte().Abschliessen());
            EXPECT_EQ(PlatteAnlage(), u"50");
            EXPECT_EQ(PlatteVorlauf(), u"50.000000");
            EXPECT_EQ(AnlageImSpeicher(), 50u);
        } else {
            // The document's cancel writes the stored values again (see the
            // cancel test above): the values are compared.
            m_sheet->pressCancel();
            EXPECT_EQ(PlatteAnlage(), u"45");
            EXPECT_FLOAT_EQ(std::stof(platform::toUtf8(PlatteVorlauf())), 45.0f);
            EXPECT_EQ(AnlageImSpeicher(), 45u);
            EXPECT_EQ(AnlageImStore(), 45u);
        }
    }
}

TEST_F(HausPageSolarTest, WithoutTheSolarPlugInNoSolarValueIsTouched)
{
    m_plugins.solar = false;
    NeueDateien();
    auto fahrer = OeffneSolar();
    fahrer.type(vorlage130::Vorlauf, QStringLiteral("50"));
    const int aufrufe = m_solar.aufrufe;
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << "no note 5820";
    EXPECT_EQ(m_solar.aufrufe, aufrufe);
    EXPECT_EQ(PlatteVorlauf(), u"50.000000");
    EXPECT_EQ(PlatteAnlage(), u"45");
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
    fahrer.click(vorlage130::ExternesProgramm);
    ASSERT_EQ(messages().records().size(), 1u);
    const std::u16string text = messages().records().front().text;
    CKVXString erwartet;
    erwartet.LoadStringW(3159);
    EXPECT_EQ(text.substr(0, 20), erwartet.m_str.substr(0, 20));
    const std::u16string voll = std::filesystem::absolute(std::filesystem::path(programm)).u16string();
    EXPECT_NE(text.find(voll), std::u16string::npos) << "the message names the full path";
    EXPECT_FALSE(std::filesystem::exists(marke)) << "nothing ran through a shell";
}

// The application's end of the main window's command chain.
class BefehlsEmpfaenger : public ui::CommandTarget
{
public:
    bool handles(int befehl) const override { return befehl == BefehlsId(EBefehl::Optionen); }
    void execute(int befehl) override { befehle.push_back(befehl); }
    std::vector<int> befehle;
};

// Without a program the page says so and then asks the main window for the
// options, posted as a menu would send it, once the message is gone.
TEST_F(HausPageTest, WithoutAnExternalProgramThePageSaysSoAndAsksForTheOptions)
{
    ui::MainWindow hauptfenster;
    BefehlsEmpfaenger empfaenger;
    hauptfenster.setApplication(&empfaenger);
    ui::WidgetWindow fenster(&hauptfenster);
    const CSetzeHauptfenster hauptfensterGesetzt(&fenster);
    m_anwendung.optionen.AddStringOption(1256, S(u"ZareriRavi"), S(u""), 1);
    auto fahrer = Oeffne();
    fahrer.click(vorlage130::ExternesProgramm);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3525});
    EXPECT_EQ(empfaenger.befehle, std::vector<int>{}) << "posted, not sent";
    QCoreApplication::processEvents();
    EXPECT_EQ(empfaenger.befehle, std::vector<int>{BefehlsId(EBefehl::Optionen)});
}

} // namespace

} // namespace HausPage_test
