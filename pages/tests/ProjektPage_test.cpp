// SPDX-License-Identifier: GPL-3.0-or-later
// The project's data page on its shipped template over a project opened from
// a user database on disk: what the fields show, and what the data file, the
// store and the cached values hold after typing, leaving a field, switching
// tabs, saving, discarding, a refused check and a failed save.
#include "pages/ProjektPage.h"

#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKaelte.h"
#include "document/DokumentTarifAnteile.h"
#include "document/testing/dokument_testing.h"
#include "model/Haus2.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/dim_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_174.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProjektPage_test {

namespace {

using testing_support::dateiBytes;
using testing_support::messages;
namespace msg = platform::msg;

const CKVXString kProjekt(u"Strona");
// An air/water heat pump: the page offers the defrost field for it.
const std::u16string kDaten =
    dokument_testing::wpAbschnitt(u"Pompa L", u"MedienTyp=1\n",
                                  {u"2.500/1.800/-20/4.000/3.400/1.600/1.889/2.400/1.511/55/50/0/",
                                   u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
                                   u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/",
                                   u"5.500/3.500/7/9.000/8.000/1.636/2.286/7.364/5.714/55/60/0/"}) +
    u"[Quelle L]\n"
    u"KQuelle1=Quelle L_(1)\n"
    u"[Quelle L_(1)]\n"
    u"QuellMediumIdx=2\n"
    u"[Strona]\n"
    u"Haus=Dom A\n"
    u"WPumpe=Pompa L\n"
    u"WQuelle=Quelle L\n"
    u"Tarif=Tarif A\n"
    u"AnzahlWP=1\n"
    u"HeizsystemJN=111000\n"
    u"Wirtschaft=0#0#\n"
    u"BKostenDaten=25.0#100#\n"
    u"BerechneTAnteile=0\n"
    u"TAnteil1=60\n"
    u"TAnteil2=40\n"
    u"StromAbtauen=800\n"
    u"LaufzeitHUP=2000\n"
    u"TempDiffVerdampf2=3.0\n";

std::string U8(const std::u16string& text)
{
    return platform::toUtf8(text);
}

std::u16string ausSpeicher(const CKVXString& section, const char16_t* key)
{
    CKVXString wert;
    IGlobal::ReadIniString(section, CKVXString(key), wert, CKVXString(u"<missing>"));
    return wert.m_str;
}

// The values a case looks at, as text, in every place that keeps them.
struct Stand
{
    std::string abtauen;
    std::string laufzeit;
    std::string tag;
    std::string nacht;
};
const Stand kVorher{"800", "2000", "60", "40"};

class ProjektPageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        m_plugins.solar = false;
        m_plugins.pv = false;
        m_anwendung.pumpen = {u"Pompa A", u"Pompa L"};
        m_anwendungInstalliert.emplace(&m_anwendung);
        m_pluginsInstalliert.emplace(&m_plugins);
        oeffneProjekt();
    }
    void TearDown() override
    {
        schliesseProjekt();
        DokumentTest::TearDown();
    }

    // The data files as at the start with the project's document open, and
    // no message yet.
    void oeffneProjekt()
    {
        // The air source in the user database's list of heat sources.
        std::u16string daten = dokument_testing::benutzerDaten(kDaten);
        const std::u16string_view liste = u"WQuelle5=Quelle Alt\n";
        daten.insert(daten.find(liste) + liste.size(), u"WQuelle6=Quelle L\n");
        oeffne(daten, dim_testing::bibliothek());
        // After the data files: their set-up makes a library current of its own.
        m_vorlagen.emplace(&m_texte.library());
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(kProjekt.m_str.c_str()));
        messages().reset();
    }
    // The same project computing its tariff split.
    void oeffneMitBerechneterAufteilung()
    {
        legeBerechneteAufteilungAn(false);
        ASSERT_TRUE(m_doc->OnOpenDocument(kProjekt.m_str.c_str()));
        messages().reset();
    }
    // The data files of that project and its document, not opened yet.
    // Without cost data of its own the project takes the options' when it
    // is opened, and the opening stores them.
    void legeBerechneteAufteilungAn(bool ohneKostendaten)
    {
        std::u16string daten = dokument_testing::benutzerDaten(kDaten);
        const std::u16string_view liste = u"WQuelle5=Quelle Alt\n";
        daten.insert(daten.find(liste) + liste.size(), u"WQuelle6=Quelle L\n");
        const std::u16string_view aus = u"BerechneTAnteile=0\n";
        daten.replace(daten.find(aus), aus.size(), u"BerechneTAnteile=1\n");
        if (ohneKostendaten) {
            const std::u16string_view kosten = u"Wirtschaft=0#0#\nBKostenDaten=25.0#100#\n";
            daten.erase(daten.find(kosten, daten.find(u"[Strona]")), kosten.size());
            m_anwendung.optionen.AddStringOption(1305, CKVXString(u"Wirtschaft"), CKVXString(u"500#30#"), 1);
            m_anwendung.optionen.AddStringOption(1311, CKVXString(u"BKostenDaten"), CKVXString(u"20.0#100#"),
                                                 1);
        }
        m_anwendungInstalliert.emplace(&m_anwendung);
        m_pluginsInstalliert.emplace(&m_plugins);
        oeffne(daten, dokument_testing::kBibliothek);
        m_vorlagen.emplace(&m_texte.library());
        m_doc.emplace(m_fenster, m_umgebung);
    }
    void schliesseProjekt()
    {
        m_doc.reset();
        m_vorlagen.reset();
    }

    // The page and a second page on a sheet, the first page active; without
    // a document the page has no tariff to compute a split from.
    void baue(bool mitDokument, const CKVXString& projekt = kProjekt)
    {
        m_seite.emplace(0);
        m_zweite.emplace(kPageHaus, u"Dom A", 0, 130);
        m_sheet.emplace();
        if (mitDokument)
            m_sheet->SetDokument(&*m_doc);
        m_sheet->AddDatenPage(&*m_seite);
        m_sheet->AddDatenPage(&*m_zweite);
        m_seite->ZeigeKomponente(projekt);
        ASSERT_TRUE(m_sheet->create());
    }
    void TearDownSheet()
    {
        if (m_sheet)
            m_sheet->ZerstoereFenster();
    }

    // A run time typed and the page saved: the project's record holds it
    // with the computed split of the day share tag.
    void speichereMitSplit(int tag)
    {
        testing_support::UiDriver d(m_seite->widget());
        d.type(vorlage174::LaufzeitHUP, QStringLiteral("2500"));
        if (tag < 20 || 100 - tag < 20)
            messages().answer(msg::AnswerYes);
        EXPECT_EQ(m_seite->SaveModifiedData(), 1);
        const Stand gespeichert{kVorher.abtauen, "2500", std::to_string(tag), std::to_string(100 - tag)};
        erwarte(gespeichert, gespeichert);
    }

    std::string platte(const char16_t* key) const { return U8(m_files->readFromDisk(kProjekt.m_str, key)); }
    void erwarte(const Stand& p, const Stand& s)
    {
        EXPECT_EQ(platte(u"StromAbtauen"), p.abtauen);
        EXPECT_EQ(platte(u"LaufzeitHUP"), p.laufzeit);
        EXPECT_EQ(platte(u"TAnteil1"), p.tag);
        EXPECT_EQ(platte(u"TAnteil2"), p.nacht);
        EXPECT_EQ(U8(ausSpeicher(kProjekt, u"StromAbtauen")), s.abtauen);
        EXPECT_EQ(U8(ausSpeicher(kProjekt, u"LaufzeitHUP")), s.laufzeit);
        EXPECT_EQ(U8(ausSpeicher(kProjekt, u"TAnteil1")), s.tag);
        EXPECT_EQ(U8(ausSpeicher(kProjekt, u"TAnteil2")), s.nacht);
        const CKVXwerteListe& cache = CKVXdatenProvider::get().getWerte(kProjekt);
        EXPECT_EQ(std::to_string(cache.get(idStromAbtauen).GetUIntVal()), s.abtauen);
        EXPECT_EQ(std::to_string(cache.get(idLaufzeitHUP).GetUIntVal()), s.laufzeit);
        EXPECT_EQ(std::to_string(cache.get(idTAnteil1).GetUIntVal()), s.tag);
        EXPECT_EQ(std::to_string(cache.get(idTAnteil2).GetUIntVal()), s.nacht);
    }

    testing_support::ShippedTexts m_texte;
    std::optional<platform::ScopedResourceLibrary> m_vorlagen;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
    std::optional<COrbentaDoc> m_doc;
    std::optional<CProjektPage> m_seite;
    std::optional<datensheet_testing::TestDatenPage> m_zweite;
    std::optional<COBTDatenSheet> m_sheet;
};

TEST_F(ProjektPageTest, TheFieldsShowTheStoredValuesInPolish)
{
    baue(true);
    testing_support::UiDriver d(m_seite->widget());
    EXPECT_EQ(d.text(vorlage174::Abtauen).toStdString(), "800");
    EXPECT_EQ(d.text(vorlage174::LaufzeitHUP).toStdString(), "2000");
    EXPECT_EQ(d.text(vorlage174::Tag).toStdString(), "60");
    EXPECT_EQ(d.text(vorlage174::Nacht).toStdString(), "40");
    EXPECT_EQ(d.text(vorlage174::Verdampf).toStdString(), "3.0");
    EXPECT_EQ(d.text(vorlage174::Berechnen).toStdString(), "Oblicz podział");
    EXPECT_EQ(d.text(ui::kIdOk).toStdString(), "&Zapisz");
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(d.isEnabled(ui::kIdOk)) << "nothing to save yet";
    EXPECT_TRUE(messages().records().empty());
    TearDownSheet();
}

// "Computed by the program" ticked: the defrost field shows the program's
// figure (its share of the heat pump's heat) and takes no typing; the switch
// and the figure are saved with the page. Unticked, the typed figure counts.
TEST_F(ProjektPageTest, TheDefrostSwitchShowsTheProgramsFigureAndWithoutItTheTypedOneCounts)
{
    // The options the yearly evaluation reads, with none of its warnings.
    m_anwendung.optionen.AddLongOption(1265, CKVXString(u"WarnQTemp1"), 0, 1);
    m_anwendung.optionen.AddLongOption(1266, CKVXString(u"WarnVorlauf1"), 0, 1);
    m_anwendung.optionen.AddLongOption(1302, CKVXString(u"GrenzErdT"), 25, 1);
    m_anwendung.optionen.AddLongOption(1301, CKVXString(u"WarnSTuSolar"), 0, 1);
    // A house the air heat pump covers alone, so that the year can be evaluated.
    m_doc->GetHaus().set(idNormwaermeBedarf, CKVXVariant(4.0f), 0);
    const unsigned int berechnet = m_doc->BerechneStromAbtauen();
    ASSERT_GT(berechnet, 0u);
    ASSERT_NE(berechnet, 800u);
    messages().reset();
    baue(true);
    testing_support::UiDriver d(m_seite->widget());
    ASSERT_TRUE(d.isEnabled(vorlage174::AbtauenBerechnen));
    EXPECT_FALSE(d.isChecked(vorlage174::AbtauenBerechnen));
    EXPECT_TRUE(d.isEnabled(vorlage174::Abtauen));

    d.click(vorlage174::AbtauenBerechnen);
    EXPECT_TRUE(d.isChecked(vorlage174::AbtauenBerechnen));
    EXPECT_FALSE(d.isEnabled(vorlage174::Abtauen)) << "the computed figure takes no typing";
    EXPECT_EQ(d.text(vorlage174::Abtauen).toStdString(), std::to_string(berechnet));
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(platte(u"BerechAT"), "1");
    EXPECT_EQ(platte(u"StromAbtauen"), std::to_string(berechnet));

    d.click(vorlage174::AbtauenBerechnen);
    EXPECT_FALSE(d.isChecked(vorlage174::AbtauenBerechnen));
    EXPECT_TRUE(d.isEnabled(vorlage174::Abtauen));
    d.type(vorlage174::Abtauen, QStringLiteral("500"));
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(platte(u"BerechAT"), "0");
    EXPECT_EQ(platte(u"StromAbtauen"), "500");
    EXPECT_TRUE(messages().records().empty());
    TearDownSheet();
}

// On the shown sheet, ticking "computed by the program" before anything was
// typed brings the figure without the central check's question about unsaved
// data (3350): the tick is the first edit, and the figure is the saved
// project's. A field typed before is unsaved data, and the question comes.
TEST_F(ProjektPageTest, TickingTheDefrostSwitchAsksOnlyAboutDataTypedBefore)
{
    m_anwendung.optionen.AddLongOption(1265, CKVXString(u"WarnQTemp1"), 0, 1);
    m_anwendung.optionen.AddLongOption(1266, CKVXString(u"WarnVorlauf1"), 0, 1);
    m_anwendung.optionen.AddLongOption(1302, CKVXString(u"GrenzErdT"), 25, 1);
    m_anwendung.optionen.AddLongOption(1301, CKVXString(u"WarnSTuSolar"), 0, 1);
    m_doc->GetHaus().set(idNormwaermeBedarf, CKVXVariant(4.0f), 0);
    const unsigned int berechnet = m_doc->BerechneStromAbtauen();
    ASSERT_GT(berechnet, 0u);
    ASSERT_NE(berechnet, 800u);

    struct Fall
    {
        const char* name;
        bool vorherGetippt;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"nothing typed", false, {}},
        {"the running time typed before", true, {3350}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        baue(true);
        // The document sees the sheet shown and asks it for unsaved pages.
        m_fenster.sheetFenster = true;
        m_fenster.sheetSichtbar = true;
        m_fenster.andereGeaendert = [this](const EDatenSeite*) {
            return m_sheet->IstAnderePageGeaendert(nullptr);
        };
        testing_support::UiDriver d(m_seite->widget());
        if (fall.vorherGetippt)
            d.type(vorlage174::LaufzeitHUP, QStringLiteral("2100"));
        EXPECT_EQ(m_seite->IstGeaendert(), fall.vorherGetippt);
        messages().reset();
        messages().answer(msg::AnswerYes, static_cast<int>(fall.meldungen.size()));
        d.click(vorlage174::AbtauenBerechnen);
        EXPECT_EQ(testing_support::meldungsIds(), fall.meldungen);
        EXPECT_EQ(d.text(vorlage174::Abtauen).toStdString(), std::to_string(berechnet));
        EXPECT_TRUE(m_seite->IstGeaendert()) << "the tick is saved with the page";
        EXPECT_TRUE(d.isEnabled(ui::kIdOk));
        m_fenster.andereGeaendert = nullptr;
        TearDownSheet();
        m_sheet.reset();
        m_zweite.reset();
        m_seite.reset();
    }
}

TEST_F(ProjektPageTest, ThePageAppliesTheControlGroupOfItsKey)
{
    // Abtauen (defrosting) is shown, LaufzeitHUP (running time) too; the group hides
    // the first and shows the second, which stays shown.
    auto gruppe = std::make_unique<CPropertyGroup>();
    gruppe->m_arrIDs = {vorlage174::Abtauen};
    gruppe->m_arrGegenIDs = {vorlage174::LaufzeitHUP};
    gruppe->m_nShow = kGruppeVerborgen;
    m_anwendung.propertyManager.m_mapGruppen[0] = std::move(gruppe);
    baue(true);
    testing_support::UiDriver d(m_seite->widget());
    EXPECT_FALSE(d.isVisible(vorlage174::Abtauen));
    EXPECT_TRUE(d.isVisible(vorlage174::LaufzeitHUP));
    TearDownSheet();
    m_anwendung.propertyManager.m_mapGruppen.clear();

    // Without a group the page shows what it shows itself.
    baue(true);
    testing_support::UiDriver ohne(m_seite->widget());
    EXPECT_TRUE(ohne.isVisible(vorlage174::Abtauen));
    TearDownSheet();
}

struct Fall
{
    const char* name;
    std::function<void(ProjektPageTest&, CProjektPage&, COBTDatenSheet&)> schritte;
    Stand platte;
    Stand speicher;
    bool geaendert;
    std::vector<unsigned int> meldungen;
};

TEST_F(ProjektPageTest, EditsReachTheDiskOnlyWhenSavedAndAllAtOnce)
{
    const auto tippe = [](CProjektPage& s) {
        testing_support::UiDriver d(s.widget());
        d.type(vorlage174::Abtauen, QStringLiteral("1500abc"));
        d.type(vorlage174::LaufzeitHUP, QStringLiteral("2500"));
    };
    const Stand getippt{"1500", "2500", "60", "40"};
    const Fall faelle[] = {
        {"leaving the defrost field tidies it and writes nothing",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet&) {
             tippe(s);
             emit s.control(vorlage174::Abtauen)->editingFinished();
             EXPECT_EQ(testing_support::UiDriver(s.widget()).text(vorlage174::Abtauen).toStdString(), "1500");
         },
         kVorher,
         kVorher,
         true,
         {}},
        {"Save writes every value and the file",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet&) {
             tippe(s);
             EXPECT_EQ(s.SaveModifiedData(), 1);
         },
         getippt,
         getippt,
         false,
         {}},
        {"a tab switch keeps the typed values in the page",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet& sheet) {
             tippe(s);
             testing_support::UiDriver(s.widget()).type(vorlage174::Verdampf, QStringLiteral("7.5"));
             ASSERT_TRUE(sheet.setActivePage(1));
             ASSERT_TRUE(sheet.setActivePage(0));
             testing_support::UiDriver d(s.widget());
             EXPECT_EQ(d.text(vorlage174::Verdampf).toStdString(), "7.5");
             EXPECT_EQ(d.text(vorlage174::Abtauen).toStdString(), "1500");
             EXPECT_EQ(d.text(vorlage174::LaufzeitHUP).toStdString(), "2500");
         },
         kVorher,
         kVorher,
         true,
         {}},
        {"No to the question drops the edits",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet&) {
             tippe(s);
             emit s.control(vorlage174::Abtauen)->editingFinished();
             messages().answer(msg::AnswerNo);
             EXPECT_EQ(s.CancelModifiedData(true), 1);
             EXPECT_EQ(testing_support::UiDriver(s.widget()).text(vorlage174::Abtauen).toStdString(), "800");
         },
         kVorher,
         kVorher,
         false,
         {3408}},
        {"shares that do not add up to 100 write nothing",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet&) {
             tippe(s);
             testing_support::UiDriver(s.widget()).type(vorlage174::Nacht, QStringLiteral("30"));
             messages().answer(1);
             EXPECT_EQ(s.SaveModifiedData(), 0);
         },
         kVorher,
         kVorher,
         true,
         {3247}},
        {"a share below 20 % asks, and No writes nothing",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet&) {
             tippe(s);
             testing_support::UiDriver d(s.widget());
             d.type(vorlage174::Tag, QStringLiteral("90"));
             d.type(vorlage174::Nacht, QStringLiteral("10"));
             messages().answer(msg::AnswerNo);
             EXPECT_EQ(s.SaveModifiedData(), 0);
         },
         kVorher,
         kVorher,
         true,
         {3248}},
        {"a share below 20 % asks, and Yes saves",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet&) {
             tippe(s);
             testing_support::UiDriver d(s.widget());
             d.type(vorlage174::Tag, QStringLiteral("90"));
             d.type(vorlage174::Nacht, QStringLiteral("10"));
             messages().answer(msg::AnswerYes);
             EXPECT_EQ(s.SaveModifiedData(), 1);
         },
         Stand{"1500", "2500", "90", "10"},
         Stand{"1500", "2500", "90", "10"},
         false,
         {3248}},
        {"a share above 100 is refused by the field's check and writes nothing",
         [&](ProjektPageTest&, CProjektPage& s, COBTDatenSheet&) {
             tippe(s);
             testing_support::UiDriver(s.widget()).type(vorlage174::Tag, QStringLiteral("160"));
             messages().answerAllWithDefault();
             EXPECT_EQ(s.SaveModifiedData(), 0);
         },
         kVorher,
         kVorher,
         true,
         {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        schliesseProjekt();
        oeffneProjekt();
        baue(true);
        EXPECT_NO_THROW(fall.schritte(*this, *m_seite, *m_sheet));
        erwarte(fall.platte, fall.speicher);
        EXPECT_EQ(m_seite->IstGeaendert(), fall.geaendert);
        if (!fall.meldungen.empty()) {
            ASSERT_FALSE(messages().records().empty());
            EXPECT_EQ(messages().records().front().textId, fall.meldungen.front());
        }
        TearDownSheet();
        m_sheet.reset();
        m_seite.reset();
        m_zweite.reset();
    }
}

// Ticking "compute the split" when the split cannot be computed keeps the
// shares as they were, says why and writes nothing; the page can still save.
TEST_F(ProjektPageTest, AFailedSplitKeepsTheSharesSaysWhyAndWritesNothing)
{
    baue(false);
    messages().answerAllWithDefault();
    testing_support::UiDriver d(m_seite->widget());
    d.click(vorlage174::Berechnen);
    EXPECT_FALSE(messages().records().empty()) << "the failure is reported";
    EXPECT_EQ(d.text(vorlage174::Tag).toStdString(), "60");
    EXPECT_EQ(d.text(vorlage174::Nacht).toStdString(), "40");
    erwarte(kVorher, kVorher);
    // A tab switch computes again and still writes nothing.
    ASSERT_TRUE(m_sheet->setActivePage(1));
    ASSERT_TRUE(m_sheet->setActivePage(0));
    erwarte(kVorher, kVorher);
    EXPECT_EQ(m_seite->GetWerte().tAnteil1, 60u);
    EXPECT_EQ(m_seite->GetWerte().tAnteil2, 40u);
    TearDownSheet();
}

// With "compute the split" ticked in the project, activating the page shows
// the tariff's split for the current solar share and stores it at once where
// it differs from the stored one (only those two values: the rest of the
// project waits for Save); the page is not modified by it.
TEST_F(ProjektPageTest, AComputedSplitIsShownAndStoredOnActivation)
{
    ASSERT_NO_FATAL_FAILURE(TearDown());
    ASSERT_NO_FATAL_FAILURE(oeffneMitBerechneterAufteilung());
    const int tag = m_doc->GetTarif().ProzentTarif1(CDokumentKaelte(*m_doc).SolarenHeizanteil());
    ASSERT_NE(tag, 60) << "the case needs a split other than the stored one";
    erwarte(kVorher, kVorher);
    baue(true);
    testing_support::UiDriver d(m_seite->widget());
    EXPECT_EQ(d.text(vorlage174::Tag).toInt(), tag);
    EXPECT_EQ(d.text(vorlage174::Nacht).toInt(), 100 - tag);
    EXPECT_FALSE(d.isEnabled(vorlage174::Tag));
    EXPECT_FALSE(d.isEnabled(vorlage174::Nacht));
    EXPECT_FALSE(m_seite->IstGeaendert());
    const Stand gezeigt{kVorher.abtauen, kVorher.laufzeit, std::to_string(tag), std::to_string(100 - tag)};
    erwarte(gezeigt, gezeigt);
    EXPECT_TRUE(messages().records().empty());
    speichereMitSplit(tag);
    TearDownSheet();
}

// While the data file cannot be written (the disk is full), the computed
// split that the page stores when it is shown fails once, with one message;
// switching back to the page again and again writes nothing and tells
// nothing more, and the page shows the computed split all along. Once there
// is room, the page's Save stores it.
TEST_F(ProjektPageTest, AComputedSplitThatCannotBeStoredIsToldOnceWhileTheProjectIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(TearDown());
    ASSERT_NO_FATAL_FAILURE(oeffneMitBerechneterAufteilung());
    const int tag = m_doc->GetTarif().ProzentTarif1(CDokumentKaelte(*m_doc).SolarenHeizanteil());
    ASSERT_NE(tag, 60) << "the case needs a split other than the stored one";
    messages().answerAllWithDefault();
    {
        const testing_support::FileSizeLimit voll(16);
        baue(true);
        testing_support::UiDriver d(m_seite->widget());
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7002});
        for (int wechsel = 0; wechsel < 4; ++wechsel) {
            ASSERT_TRUE(m_sheet->setActivePage(1));
            ASSERT_TRUE(m_sheet->setActivePage(0));
            EXPECT_EQ(d.text(vorlage174::Tag).toInt(), tag);
            EXPECT_EQ(d.text(vorlage174::Nacht).toInt(), 100 - tag);
        }
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7002});
    }
    erwarte(kVorher, kVorher);
    EXPECT_EQ(CDokumentTarifAnteile(*m_doc).GetTarifAnteile().tag, static_cast<unsigned int>(tag));
    speichereMitSplit(tag);
    TearDownSheet();
}

// The opening's own write fails (the disk is full) for a project whose
// computed split differs from the stored one: that is the one message. The
// page, shown on the same full disk and switched back to again and again,
// does not try the split's write with a second one, and shows the computed
// split all along; the file keeps its split. Once there is room, the page's
// Save stores the split it shows.
TEST_F(ProjektPageTest, AfterAnOpeningThatCouldNotWriteTheComputedSplitIsToldNoMoreAndSaveStoresIt)
{
    ASSERT_NO_FATAL_FAILURE(TearDown());
    ASSERT_NO_FATAL_FAILURE(legeBerechneteAufteilungAn(true));
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    messages().reset();
    messages().answerAllWithDefault();
    int tag = 0;
    {
        const testing_support::FileSizeLimit voll(vorher.size());
        ASSERT_TRUE(m_doc->OnOpenDocument(kProjekt.m_str.c_str()));
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{8115});
        tag = m_doc->GetTarif().ProzentTarif1(CDokumentKaelte(*m_doc).SolarenHeizanteil());
        ASSERT_NE(tag, 60) << "the case needs a split other than the stored one";
        baue(true);
        testing_support::UiDriver d(m_seite->widget());
        for (int wechsel = 0; wechsel < 3; ++wechsel) {
            EXPECT_EQ(d.text(vorlage174::Tag).toInt(), tag);
            EXPECT_EQ(d.text(vorlage174::Nacht).toInt(), 100 - tag);
            ASSERT_TRUE(m_sheet->setActivePage(1));
            ASSERT_TRUE(m_sheet->setActivePage(0));
        }
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{8115});
    }
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
    erwarte(kVorher, kVorher);
    EXPECT_EQ(CDokumentTarifAnteile(*m_doc).GetTarifAnteile().tag, static_cast<unsigned int>(tag));
    messages().reset();
    speichereMitSplit(tag);
    EXPECT_TRUE(messages().records().empty());
    TearDownSheet();
}

// A write of the computed split failed (the disk was full), so that the page
// shows a split the file lacks while it holds no edit. Once there is room,
// Save is enabled for that split alone; pressing it stores the split in the
// file and the store, and the button is grey again as after any save, also
// when the page is shown again.
TEST_F(ProjektPageTest, SaveIsEnabledForAComputedSplitTheFileLacksAndStoresIt)
{
    struct Fehlschlag
    {
        const char* name;
        // Opens the project and shows the page while the write fails.
        std::function<void()> oeffneVoll;
        unsigned int meldung;
    };
    const Fehlschlag faelle[] = {
        {"the page's own write when it is shown",
         [this] {
             ASSERT_NO_FATAL_FAILURE(oeffneMitBerechneterAufteilung());
             messages().answerAllWithDefault();
             const testing_support::FileSizeLimit voll(16);
             baue(true);
         },
         7002},
        {"the opening's write",
         [this] {
             ASSERT_NO_FATAL_FAILURE(legeBerechneteAufteilungAn(true));
             messages().reset();
             messages().answerAllWithDefault();
             const testing_support::FileSizeLimit voll(dateiBytes(m_files->userDatabasePath()).size());
             ASSERT_TRUE(m_doc->OnOpenDocument(kProjekt.m_str.c_str()));
             baue(true);
         },
         8115},
    };
    for (const Fehlschlag& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TearDownSheet();
        m_sheet.reset();
        m_seite.reset();
        m_zweite.reset();
        ASSERT_NO_FATAL_FAILURE(TearDown());
        ASSERT_NO_FATAL_FAILURE(fall.oeffneVoll());
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{fall.meldung});
        const int tag = m_doc->GetTarif().ProzentTarif1(CDokumentKaelte(*m_doc).SolarenHeizanteil());
        ASSERT_NE(tag, 60) << "the case needs a split other than the stored one";
        erwarte(kVorher, kVorher);
        testing_support::UiDriver d(m_seite->widget());
        EXPECT_EQ(d.text(vorlage174::Tag).toInt(), tag);
        EXPECT_EQ(d.text(vorlage174::Nacht).toInt(), 100 - tag);
        EXPECT_FALSE(m_seite->IstGeaendert()) << "the page holds no edit of its own";
        EXPECT_TRUE(d.isEnabled(ui::kIdOk)) << "the page shows a split the file lacks";

        messages().reset();
        if (tag < 20 || 100 - tag < 20)
            messages().answer(msg::AnswerYes);
        d.click(ui::kIdOk);
        const Stand gespeichert{kVorher.abtauen, kVorher.laufzeit, std::to_string(tag),
                                std::to_string(100 - tag)};
        erwarte(gespeichert, gespeichert);
        EXPECT_EQ(m_doc->GetUngespeicherterTagAnteil(), std::nullopt)
            << "the document still counts it unstored";
        EXPECT_FALSE(d.isEnabled(ui::kIdOk)) << "nothing is left to save";
        EXPECT_FALSE(m_seite->IstGeaendert());
        ASSERT_TRUE(m_sheet->setActivePage(1));
        ASSERT_TRUE(m_sheet->setActivePage(0));
        EXPECT_EQ(d.text(vorlage174::Tag).toInt(), tag);
        EXPECT_FALSE(d.isEnabled(ui::kIdOk)) << "shown again, the page has nothing to save";
        erwarte(gespeichert, gespeichert);
        for (const unsigned int id : testing_support::meldungsIds())
            EXPECT_EQ(id, 3248u) << "only the question about a share below 20 %";
    }
    TearDownSheet();
}

// A changed evaporator difference gives a source that computes its brine
// flow the document's minimum flow for the new difference, written on Save.
TEST_F(ProjektPageTest, ChangingTheEvaporatorDifferenceRecomputesTheBrineFlow)
{
    m_doc.emplace(m_fenster, m_umgebung);
    ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
    messages().reset();
    const CKVXString quelle(u"Quelle A_(1)");
    const std::string vorher = U8(m_files->readFromDisk(quelle.m_str, u"VolStrom"));
    baue(true, CKVXString(u"Voll"));
    testing_support::UiDriver d(m_seite->widget());
    ASSERT_TRUE(d.isEnabled(vorlage174::Verdampf));
    d.type(vorlage174::Verdampf, QStringLiteral("6.0"));
    EXPECT_EQ(U8(m_files->readFromDisk(quelle.m_str, u"VolStrom")), vorher) << "typing writes nothing";
    messages().answerAllWithDefault();
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(U8(m_files->readFromDisk(u"Voll", u"TempDiffVerdampf2")).substr(0, 3), "6.0");
    const float erwartet = CDokumentAuslegungswerte(*m_doc).GetMinVolStromSole(true);
    // The stored flow before was the default of 3.0 m3/h.
    ASSERT_EQ(vorher, "<missing>");
    EXPECT_GT(std::abs(erwartet - 3.0f), 0.01f) << "the case needs a flow other than the one stored";
    const float gespeichert =
        QString::fromStdU16String(m_files->readFromDisk(quelle.m_str, u"VolStrom")).toFloat();
    EXPECT_NEAR(gespeichert, erwartet, 1e-3);
    EXPECT_NEAR(m_doc->GetWQuelle(true)->get(idVolStrom).GetFloatVal(), erwartet, 1e-3);
    TearDownSheet();
}

// A project of the library over the same components, as the library file
// holds it.
const CKVXString kBiboProjekt(u"Strona_(bib)");

// A library project's page shows its values, and every Save is refused with
// text 4295 whichever project the application holds active: neither data
// file changes, from opening the page to the refused Save.
TEST_F(ProjektPageTest, ALibraryProjectIsShownAndEveryChangeIsRefused)
{
    struct BiboFall
    {
        const char* name;
        bool mitDokument; // the sheet has the library project's document
        bool aktives;     // the application holds an active project
        bool aktivAenderbar;
    };
    const BiboFall faelle[] = {
        {"the application's active project is the library project", true, true, false},
        {"another project of the user's is active", true, true, true},
        {"no project is active", true, false, false},
        {"a sheet without a document, the library project active", false, true, false},
    };
    for (const BiboFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(TearDown());
        std::u16string bibliothek = dokument_testing::kBibliothek + u"[Strona_(bib)]\n";
        bibliothek += kDaten.substr(kDaten.find(u"[Strona]\n") + std::u16string_view(u"[Strona]\n").size());
        std::u16string daten = dokument_testing::benutzerDaten(kDaten);
        const std::u16string_view liste = u"WQuelle5=Quelle Alt\n";
        daten.insert(daten.find(liste) + liste.size(), u"WQuelle6=Quelle L\n");
        m_anwendung.mitDokument = fall.aktives;
        m_anwendung.dokument.aenderbar = fall.aktivAenderbar;
        m_anwendung.dokument.name = fall.aktivAenderbar ? kProjekt : kBiboProjekt;
        m_anwendungInstalliert.emplace(&m_anwendung);
        m_pluginsInstalliert.emplace(&m_plugins);
        oeffne(daten, bibliothek);
        m_vorlagen.emplace(&m_texte.library());
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(kBiboProjekt.m_str.c_str()));
        messages().reset();
        const std::string benutzerVorher = dateiBytes(m_files->userDatabasePath());
        const std::string bibliothekVorher = dateiBytes(m_files->libraryPath());

        baue(fall.mitDokument, kBiboProjekt);
        ASSERT_TRUE(m_sheet->setActivePage(1));
        ASSERT_TRUE(m_sheet->setActivePage(0));
        testing_support::UiDriver d(m_seite->widget());
        EXPECT_EQ(d.text(vorlage174::LaufzeitHUP).toStdString(), "2000") << "the library's value";
        EXPECT_EQ(d.text(vorlage174::Abtauen).toStdString(), "800");
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzerVorher) << "opening wrote";
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothekVorher) << "opening wrote";
        EXPECT_TRUE(messages().records().empty());

        d.type(vorlage174::LaufzeitHUP, QStringLiteral("2500"));
        ASSERT_TRUE(d.isEnabled(ui::kIdOk)) << "the change can be saved";
        messages().answer(msg::AnswerOk);
        d.click(ui::kIdOk);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records().front().textId, 4295u);
        EXPECT_EQ(messages().records().front().style & msg::IconMask, msg::IconInformation);
        EXPECT_TRUE(m_seite->IstGeaendert()) << "the page keeps the change it refused";
        EXPECT_EQ(d.text(vorlage174::LaufzeitHUP).toStdString(), "2500");
        EXPECT_EQ(U8(ausSpeicher(kBiboProjekt, u"LaufzeitHUP")), "2000");
        EXPECT_EQ(CKVXdatenProvider::get().getWerte(kBiboProjekt).get(idLaufzeitHUP).GetUIntVal(), 2000u);
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzerVorher);
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothekVorher);

        // "No" to the unsaved-changes question drops it.
        messages().answer(msg::AnswerNo);
        EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
        EXPECT_EQ(d.text(vorlage174::LaufzeitHUP).toStdString(), "2000");
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzerVorher);
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothekVorher);
        TearDownSheet();
        m_sheet.reset();
        m_seite.reset();
        m_zweite.reset();
    }
}

TEST(ProjektPageStrom, TheDefrostTextIsReadByItsLeadingDigits)
{
    struct Zeile
    {
        const char16_t* text;
        unsigned int wert;
    };
    for (const Zeile& z :
         {Zeile{u"1500abc", 1500}, Zeile{u"abc", 0}, Zeile{u"", 0}, Zeile{u"42", 42}, Zeile{u"7 8", 7}}) {
        SCOPED_TRACE(U8(z.text));
        EXPECT_EQ(CProjektPage::ParseStromAbtauen(CKVXString(z.text)), z.wert);
    }
}

} // namespace

} // namespace ProjektPage_test
