// SPDX-License-Identifier: GPL-3.0-or-later
// The photovoltaics page over a project with a PV plant, the document's
// plug-ins faked: showing writes nothing, a save checks, writes and reports
// its failure, and shares of the yield above 100 in total are refused.
#include "pages/PvPage.h"

#include "document/testing/dokument_testing.h"
#include "model/KomponentenHilfen.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/FeldTrenner.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/data_exchange.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_2425.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PvPage_test {
namespace {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
using testing_support::UiDriver;
namespace msg = platform::msg;

const CKVXString kAnlage(u"Anlage PV");

// The document's plug-ins, whose plant save can be made to fail.
class PvUmgebung : public dokument_testing::FakeUmgebung
{
public:
    void SavePvDaten(const CKVXString& anlage) override
    {
        if (speichernScheitert)
            platform::throwUserException();
        FakeUmgebung::SavePvDaten(anlage);
    }
    bool speichernScheitert = false;
};

// Project "Voll" names the PV plant "Anlage PV" with module "Modul X"; its
// house "Dom A" includes it; the plug-in holds the plant's values.
class PvPageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        m_plugins.pv = true;
        m_pv.pv = true;
        NeueDateien(u"Modul X");
    }
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }
    // The project "Voll" with the module, or with bibliothek the library's
    // project "Voll_(bib)" of the same values.
    void NeueDateien(std::u16string_view modul, bool mitPv = true, bool bibliothek = false)
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        std::u16string daten =
            dokument_testing::benutzerDaten(u"[PvAnlagen]\nPhotoV1=Anlage PV\n[KollektorenPv]\nKollPv1=Modul "
                                            u"Y\nKollPv2=Modul X\nKollPv3=Modul A\nKollPv4=Modul Y 10\n"
                                            u"KollPv5=Tarcza\nKollPv6=Ściana\nKollPv7=Modul Y 9\n");
        daten.replace(daten.find(u"[Voll]\n"), 7,
                      u"[Voll]\nPhoto=Anlage PV\nPVBez=" + std::u16string(modul) + u"\n");
        daten.replace(daten.find(u"WWSollTemp=48\n"), 14,
                      mitPv ? u"WWSollTemp=48\nProjMitPv=1\n" : u"WWSollTemp=48\nProjMitPv=0\n");
        std::u16string bibo = dokument_testing::kBibliothek;
        m_projekt = u"Voll";
        if (bibliothek) {
            const std::size_t anfang = daten.find(u"[Voll]\n") + 7;
            bibo += u"[Voll_(bib)]\n" + daten.substr(anfang, daten.find(u"[Zwei Quellen]") - anfang);
            m_projekt = u"Voll_(bib)";
        }
        oeffne(daten, bibo);
        m_pv.pvWerte.clear();
        const std::map<unsigned int, CKVXVariant> werte = {
            {idPVLeistung, CKVXVariant(5.5f)},   {idPVNeigung, CKVXVariant(30u)},
            {idPVAusrichtung, CKVXVariant(-15)}, {idSVHaushalt, CKVXVariant(4000u)},
            {idEVHH, CKVXVariant(1200u)},        {idEVWP, CKVXVariant(900u)},
            {idPJG, CKVXVariant(5000u)}};
        for (const auto& [id, wert] : werte)
            m_pv.pvWerte[{kAnlage.m_str, id}] = wert;
        m_doc.emplace(m_fenster, m_pv);
        ASSERT_TRUE(m_doc->OnOpenDocument(m_projekt.c_str()));
        // The calculation itself is the document's; these tests see what the page stores.
        m_doc->SetPvBerechnungAus(true);
        m_pv.pvGespeichert.clear();
        messages().reset();
        messages().answerAllWithDefault();
    }

    UiDriver Oeffne(int wizard = 0)
    {
        m_seite.emplace(wizard, PvGrafikFabrik{});
        m_sheet.emplace();
        m_sheet->SetDokument(&*m_doc);
        if (wizard)
            m_sheet->setWizardMode();
        m_sheet->AddDatenPage(&*m_seite);
        CKVXString modul;
        m_doc->GetProjektString(idPVBez, modul);
        m_seite->ZeigeKomponente(S(u"Voll"), kAnlage, modul);
        EXPECT_TRUE(m_sheet->create());
        return UiDriver(m_seite->widget());
    }

    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    CKVXVariant Pv(unsigned int id) { return m_pv.GetPvWert(kAnlage, id); }
    std::u16string Modul()
    {
        CKVXString modul;
        m_doc->GetProjektString(idPVBez, modul);
        return modul.m_str;
    }
    std::map<std::pair<std::u16string, unsigned int>, CKVXVariant> PvWerte() const { return m_pv.pvWerte; }
    static bool HausMitPv()
    {
        return static_cast<bool>(CKVXdatenProvider::get().getWerte(S(u"Dom A")).get(idProjMitPv));
    }

    // Nothing reached the plug-in, the store or the file since `platte`.
    void NichtsGeschrieben(const std::u16string& platte,
                           const std::map<std::pair<std::u16string, unsigned int>, CKVXVariant>& pv)
    {
        EXPECT_TRUE(m_pv.pvGespeichert.empty());
        EXPECT_EQ(m_pv.pvGewinneGesetzt, 0);
        EXPECT_EQ(PvWerte().size(), pv.size());
        for (const auto& [schluessel, wert] : pv)
            EXPECT_EQ(PvWerte().at(schluessel).toString(0).m_str, wert.toString(0).m_str);
        EXPECT_EQ(AufPlatte(), platte);
        EXPECT_TRUE(HausMitPv());
    }

    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::u16string m_projekt = u"Voll";
    PvUmgebung m_pv;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CPvPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

TEST_F(PvPageTest, OpeningAndActivatingShowTheStoredValuesAndWriteNothing)
{
    const std::u16string platte = AufPlatte();
    const auto pv = PvWerte();
    m_doc->SetPvBerechnungAus(false);
    auto d = Oeffne();
    // In Polish order (Ś after S), numbers by their value, whatever the
    // user's locale.
    EXPECT_EQ(d.entries(vorlage2425::Modul), (QStringList{"Modul A", "Modul X", "Modul Y", "Modul Y 9",
                                                          "Modul Y 10", QStringLiteral("Ściana"), "Tarcza"}));
    EXPECT_EQ(d.text(vorlage2425::Modul), QStringLiteral("Modul X"));
    EXPECT_TRUE(d.isChecked(vorlage2425::MitPv));
    EXPECT_EQ(d.text(vorlage2425::Leistung), QStringLiteral("5.5"));
    EXPECT_EQ(d.text(vorlage2425::Neigung), QStringLiteral("30"));
    EXPECT_EQ(d.text(vorlage2425::Ausrichtung), QStringLiteral("-15"));
    EXPECT_EQ(d.text(vorlage2425::SvHaushalt), QStringLiteral("4000"));
    EXPECT_EQ(d.text(vorlage2425::Evhh), QStringLiteral("1200"));
    EXPECT_EQ(d.text(vorlage2425::Evwp), QStringLiteral("900"));
    EXPECT_EQ(d.text(vorlage2425::Pjg), QStringLiteral("5000"));
    EXPECT_TRUE(d.isEnabled(vorlage2425::Leistung));
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(d.isEnabled(ui::kIdOk)) << "the save button waits for a change";
    EXPECT_TRUE(m_seite->onSetActive());
    m_seite->UpdatePageDaten(1);
    EXPECT_TRUE(messages().records().empty());
    NichtsGeschrieben(platte, pv);
    EXPECT_EQ(m_pv.datenGeaendert, 0);
    EXPECT_TRUE(m_fenster.viewHints.empty());
}

TEST_F(PvPageTest, AModuleTheListLacksSelectsTheFirst)
{
    NeueDateien(u"Modul Weg");
    auto d = Oeffne();
    EXPECT_EQ(d.text(vorlage2425::Modul), QStringLiteral("Modul A"));
}

// A project whose module the list lacks (a copy of a library project names
// "?") shows the list's first module and stores it as the project's when the
// page is shown, switched on or off: what the page shows is what the project
// calculates with. Nothing else is written, no message is shown, and the
// page is unchanged.
TEST_F(PvPageTest, AModuleTheListLacksIsStoredWhenThePageOpens)
{
    struct Fall
    {
        const char* name;
        const char16_t* modul;
        bool mitPv;
    };
    const Fall faelle[] = {
        {"no module yet", u"?", true},
        {"no module yet, photovoltaics off", u"?", false},
        {"a module the list no longer holds", u"Modul Weg", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeueDateien(fall.modul, fall.mitPv);
        const auto pv = PvWerte();
        m_fenster.viewHints.clear();
        auto d = Oeffne();
        EXPECT_EQ(d.text(vorlage2425::Modul), QStringLiteral("Modul A"));
        EXPECT_EQ(Modul(), u"Modul A");
        const std::u16string platte = AufPlatte();
        EXPECT_NE(platte.find(u"pvbez=Modul A"), std::u16string::npos) << "the module reaches the file";
        EXPECT_EQ(platte.find(u"pvbez=" + std::u16string(fall.modul)), std::u16string::npos);
        EXPECT_TRUE(messages().records().empty());
        EXPECT_FALSE(m_seite->IstGeaendert());
        EXPECT_FALSE(d.isEnabled(ui::kIdOk));
        EXPECT_TRUE(m_pv.pvGespeichert.empty()) << "the plant is not written";
        EXPECT_EQ(PvWerte(), pv);
        EXPECT_EQ(d.isChecked(vorlage2425::MitPv), fall.mitPv);
        EXPECT_EQ(static_cast<bool>(CKVXdatenProvider::get().getWerte(S(u"Dom A")).get(idProjMitPv)),
                  fall.mitPv);
        // Shown again, the page stores no module the user chose and did not save.
        if (fall.mitPv) {
            d.choose(vorlage2425::Modul, QStringLiteral("Modul Y"));
            m_seite->widget()->hide();
            m_seite->widget()->show();
            EXPECT_EQ(Modul(), u"Modul A");
            EXPECT_EQ(AufPlatte(), platte);
            EXPECT_TRUE(m_seite->IstGeaendert());
        }
        // A project the page opens on again keeps it.
        m_sheet.reset();
        m_seite.reset();
        Oeffne();
        EXPECT_EQ(AufPlatte(), platte);
    }
}

// The wizard writes nothing until it finishes, and a library project cannot
// be changed: opening the page there stores no module and says nothing.
TEST_F(PvPageTest, InTheWizardAndOnALibraryProjectOpeningStoresNoModule)
{
    struct Fall
    {
        const char* name;
        int wizard;
        bool bibliothek;
    };
    for (const Fall& fall : {Fall{"in the wizard", 1, false}, Fall{"a library project", 0, true}}) {
        SCOPED_TRACE(fall.name);
        NeueDateien(u"?", true, fall.bibliothek);
        const std::u16string platte = AufPlatte();
        auto d = Oeffne(fall.wizard);
        EXPECT_EQ(d.text(vorlage2425::Modul), QStringLiteral("Modul A"));
        EXPECT_EQ(Modul(), u"?");
        EXPECT_EQ(AufPlatte(), platte);
        EXPECT_TRUE(messages().records().empty());
    }
}

// A project without photovoltaics and without a module ("?") shows the first
// module in its disabled list: showing the page is no change, and closing the
// project asks nothing. Switched on, the module shown is what the save stores.
TEST_F(PvPageTest, WithoutPhotovoltaicsTheModuleShownIsNoChange)
{
    NeueDateien(u"?", false);
    auto d = Oeffne();
    EXPECT_FALSE(d.isChecked(vorlage2425::MitPv));
    EXPECT_EQ(d.text(vorlage2425::Modul), QStringLiteral("Modul A"));
    // Leaving the page reads its fields back, the disabled list too.
    EXPECT_TRUE(m_seite->onKillActive());
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(d.isEnabled(ui::kIdOk));
    d.click(vorlage2425::MitPv);
    EXPECT_TRUE(m_seite->IstGeaendert());
}

TEST_F(PvPageTest, TypingChangesOnlyThePageUntilSave)
{
    auto d = Oeffne();
    const std::u16string platte = AufPlatte();
    const auto pv = PvWerte();
    d.type(vorlage2425::Leistung, QStringLiteral("6.5"));
    d.type(vorlage2425::Neigung, QStringLiteral("35"));
    d.choose(vorlage2425::Modul, QStringLiteral("Modul Y"));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(d.isEnabled(ui::kIdOk));
    NichtsGeschrieben(platte, pv);

    EXPECT_TRUE(m_fenster.viewHints.empty());
    d.click(ui::kIdOk);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
    EXPECT_FALSE(m_fenster.viewHints.empty()) << "the document heard of the saved plant";
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(d.isEnabled(ui::kIdOk));
    EXPECT_FLOAT_EQ(Pv(idPVLeistung).GetFloatVal(), 6.5f);
    EXPECT_EQ(Pv(idPVNeigung).GetUIntVal(), 35u);
    EXPECT_EQ(Pv(idSVHaushalt).GetUIntVal(), 4000u);
    EXPECT_EQ(m_pv.pvGespeichert, std::vector<std::u16string>{kAnlage.m_str}) << "the plant was saved";
    // The shares of the stored results: 1200 / 4000, 1200 / 5000, 900 / 5000.
    EXPECT_EQ(Pv(idDAE).GetUIntVal(), 30u);
    EXPECT_EQ(Pv(idDAE2).GetUIntVal(), 24u);
    EXPECT_EQ(Pv(idDAE3).GetUIntVal(), 18u);
    EXPECT_EQ(Pv(idDAE4).GetUIntVal(), 42u);
    EXPECT_EQ(Pv(idESA).GetUIntVal(), 58u);
    CKVXString modul;
    m_doc->GetProjektString(idPVBez, modul);
    EXPECT_EQ(modul.m_str, u"Modul Y");
    EXPECT_NE(AufPlatte().find(u"pvbez=Modul Y"), std::u16string::npos) << "the module reaches the file";
}

TEST_F(PvPageTest, TheSwitchIsTheHousesValueAndDisablesTheInputs)
{
    auto d = Oeffne();
    d.click(vorlage2425::MitPv);
    EXPECT_FALSE(d.isChecked(vorlage2425::MitPv));
    for (const int id : std::initializer_list<int>{vorlage2425::Modul, vorlage2425::Leistung,
                                                   vorlage2425::Neigung, vorlage2425::Ausrichtung,
                                                   vorlage2425::SvHaushalt, vorlage2425::Berechnen})
        EXPECT_FALSE(d.isEnabled(id)) << id;
    EXPECT_TRUE(HausMitPv()) << "not before the save";
    EXPECT_TRUE(m_seite->IstGeaendert());
    d.click(ui::kIdOk);
    EXPECT_FALSE(HausMitPv());
    EXPECT_NE(AufPlatte().find(u"projmitpv=0"), std::u16string::npos);
}

TEST_F(PvPageTest, NoToTheQuestionLeavesEverythingAsBefore)
{
    auto d = Oeffne();
    const std::u16string platte = AufPlatte();
    const auto pv = PvWerte();
    d.type(vorlage2425::SvHaushalt, QStringLiteral("9000"));
    d.click(vorlage2425::MitPv);
    messages().reset();
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{6542});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(d.text(vorlage2425::SvHaushalt), QStringLiteral("4000"));
    EXPECT_TRUE(d.isChecked(vorlage2425::MitPv));
    NichtsGeschrieben(platte, pv);
}

TEST_F(PvPageTest, ATabSwitchKeepsWhatWasTyped)
{
    auto d = Oeffne();
    d.type(vorlage2425::SvHaushalt, QStringLiteral("9000"));
    EXPECT_TRUE(m_seite->onSetActive());
    m_seite->UpdatePageDaten(1);
    EXPECT_EQ(d.text(vorlage2425::SvHaushalt), QStringLiteral("9000"));
    EXPECT_TRUE(m_seite->IstGeaendert());
}

// Values outside their ranges refuse the save, and button 3146, and write nothing.
TEST_F(PvPageTest, ValuesOutsideTheirRangesAreRefused)
{
    struct Fall
    {
        const char* name;
        int control;
        QString text;
    };
    const Fall faelle[] = {
        {"peak power below 1.0", vorlage2425::Leistung, "0.9"},
        {"peak power above 30.0", vorlage2425::Leistung, "30.1"},
        {"tilt above 90", vorlage2425::Neigung, "91"},
        {"orientation below -90", vorlage2425::Ausrichtung, "-91"},
        {"orientation above 90", vorlage2425::Ausrichtung, "91"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto d = Oeffne();
        const std::u16string platte = AufPlatte();
        const auto pv = PvWerte();
        d.type(f.control, f.text);
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        m_seite->OnBerechnen();
        EXPECT_EQ(messages().records().size(), 2u) << "each refusal names its range";
        EXPECT_TRUE(m_seite->IstGeaendert());
        NichtsGeschrieben(platte, pv);
    }
}

// A peak power the data file would keep as 0 is refused even when the plant
// was switched off after it was typed: the plant keeps the value in the file.
TEST_F(PvPageTest, APeakPowerTheFileCannotKeepIsRefusedAlsoForAPlantSwitchedOff)
{
    for (const bool abschalten : {false, true}) {
        SCOPED_TRACE(abschalten ? "switched off" : "switched on");
        auto d = Oeffne();
        const std::u16string platte = AufPlatte();
        const auto pv = PvWerte();
        d.type(vorlage2425::Leistung, QStringLiteral("1e-30"));
        if (abschalten)
            d.click(vorlage2425::MitPv);
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        ASSERT_FALSE(messages().records().empty());
        // Switched on, 0 lies below the range; switched off, the range starts
        // at 0 and the message names the decimals the file keeps.
        EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text),
                  abschalten ? ui::exchange_text::numberDecimals(0.0, 30.0, 6)
                             : ui::exchange_text::numberRange(1.0, 30.0));
        EXPECT_TRUE(m_seite->IstGeaendert());
        NichtsGeschrieben(platte, pv);
    }
}

// A household and heat-pump own consumption above the yield would give a
// negative feed-in share: the save says so and writes nothing.
TEST_F(PvPageTest, SharesOfTheYieldAboveOneHundredRefuseTheSave)
{
    m_pv.pvWerte[{kAnlage.m_str, idEVHH}] = CKVXVariant(3000u);
    m_pv.pvWerte[{kAnlage.m_str, idEVWP}] = CKVXVariant(2500u);
    auto d = Oeffne();
    const std::u16string platte = AufPlatte();
    const auto pv = PvWerte();
    d.type(vorlage2425::SvHaushalt, QStringLiteral("4500"));
    d.click(vorlage2425::MitPv);
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{7700});
    EXPECT_TRUE(m_seite->IstGeaendert());
    NichtsGeschrieben(platte, pv);
}

TEST_F(PvPageTest, AFailedPlantSaveIsReported)
{
    auto d = Oeffne();
    d.type(vorlage2425::Leistung, QStringLiteral("7.0"));
    m_pv.speichernScheitert = true;
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3122});
    EXPECT_TRUE(m_seite->IstGeaendert()) << "the page keeps the edits";
    EXPECT_TRUE(d.isEnabled(ui::kIdOk));
}

// The page needs no chart window to save.
TEST_F(PvPageTest, APageWithoutAChartSaves)
{
    auto d = Oeffne();
    EXPECT_FALSE(d.isVisible(vorlage2425::Grafik));
    d.type(vorlage2425::SvHaushalt, QStringLiteral("4100"));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(Pv(idSVHaushalt).GetUIntVal(), 4100u);
}

// With another page of the sheet modified, button 3146 stores the page's
// values but calculates nothing (6553).
TEST_F(PvPageTest, AnotherModifiedPageStopsTheCalculation)
{
    m_doc->SetPvBerechnungAus(false);
    auto d = Oeffne();
    m_fenster.sheetFenster = true;
    m_fenster.sheetSichtbar = true;
    m_fenster.pageGeaendert = true;
    d.type(vorlage2425::SvHaushalt, QStringLiteral("4200"));
    messages().reset();
    messages().answerAllWithDefault();
    d.click(vorlage2425::Berechnen);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{6553});
    EXPECT_EQ(Pv(idSVHaushalt).GetUIntVal(), 4200u);
    EXPECT_EQ(m_pv.pvGespeichert, std::vector<std::u16string>{kAnlage.m_str}) << "only the page's save";
    EXPECT_EQ(m_pv.pvGewinneGesetzt, 0) << "no calculation stored gains";
    EXPECT_FALSE(m_fenster.viewHints.empty()) << "the document heard of the saved plant";
}

// A module name the plug-in could not take as one field is refused before
// anything is written.
TEST_F(PvPageTest, AModuleNameWithTheFieldSeparatorIsRefused)
{
    auto d = Oeffne();
    const std::u16string platte = AufPlatte();
    const auto pv = PvWerte();
    // A list entry of such a name, as a library could hold one.
    auto* liste = m_seite->widget()->findChild<QComboBox*>(QStringLiteral("id1500"));
    ASSERT_NE(liste, nullptr);
    liste->addItem(QStringLiteral("Modul §#"));
    d.choose(vorlage2425::Modul, QStringLiteral("Modul §#"));
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    CKVXString erwartet;
    erwartet.Format(7013u, CKVXString(u"Modul §#"));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, erwartet.m_str) << "the host's message";
    NichtsGeschrieben(platte, pv);
}

TEST(PvFeldTauglich, RefusesTheSeparatorAndItsBeginnings)
{
    EXPECT_TRUE(feldtext::IstFeldTauglich(u"Modul A"));
    EXPECT_TRUE(feldtext::IstFeldTauglich(u"Modul § A"));
    for (const std::u16string_view name : {u"Modul §", u"Modul §#", u"A§#§B"})
        EXPECT_FALSE(feldtext::IstFeldTauglich(name));
}

TEST_F(PvPageTest, AWizardPageShowsOnlyTheInputs)
{
    auto d = Oeffne(1);
    for (const int id :
         std::initializer_list<int>{vorlage2425::Pjg, vorlage2425::Evhh, vorlage2425::Evwp,
                                    vorlage2425::Berechnen, vorlage2425::Report, vorlage2425::Grafik})
        EXPECT_FALSE(d.isVisible(id)) << id;
    for (const int id :
         std::initializer_list<int>{vorlage2425::MitPv, vorlage2425::Modul, vorlage2425::Leistung,
                                    vorlage2425::Neigung, vorlage2425::Ausrichtung, vorlage2425::SvHaushalt})
        EXPECT_TRUE(d.isVisible(id)) << id;
    m_seite->OnBerechnen();
    EXPECT_TRUE(m_pv.pvGespeichert.empty()) << "button 3146 does nothing in the wizard";
}

TEST_F(PvPageTest, WithoutTheReportPlugInTheReportButtonIsShownDisabled)
{
    auto d = Oeffne();
    EXPECT_TRUE(d.isVisible(vorlage2425::Report));
    EXPECT_FALSE(d.isEnabled(vorlage2425::Report));
    EXPECT_EQ(d.text(vorlage2425::Report), QStringLiteral("Utwórz raport"));
}

TEST_F(PvPageTest, HelpOpensItsTopic)
{
    const testing_support::RecordingHelp hilfe;
    Oeffne();
    m_seite->ZeigeHilfe();
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"datenpv"});
}

TEST(PvSeitenAnteile, FollowTheTableAndRefuseMoreThanTheYield)
{
    struct Fall
    {
        const char* name;
        unsigned int sv, evhh, evwp, pjg;
        TPvSeitenAnteile erwartet;
    };
    const Fall faelle[] = {
        {"ordinary", 4000, 1200, 900, 5000, {30, 24, 18, 42, 58, true}},
        {"truncated towards zero", 3000, 1000, 1000, 3000, {33, 33, 33, 66, 34, true}},
        {"no household consumption", 0, 1200, 900, 5000, {0, 24, 18, 42, 58, true}},
        {"no yield", 4000, 1200, 900, 0, {30, 0, 0, 0, 100, true}},
        {"exactly the yield", 4000, 3000, 2000, 5000, {75, 60, 40, 100, 0, true}},
        {"above the yield", 4000, 3000, 2500, 5000, {75, 60, 50, 0, 0, false}},
        {"huge values do not wrap", 1, 0xFFFFFFFFu, 0, 1, {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, false}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TPvSeitenAnteile a = BerechnePvSeitenAnteile(f.sv, f.evhh, f.evwp, f.pjg);
        EXPECT_EQ(a.dae, f.erwartet.dae);
        EXPECT_EQ(a.dae2, f.erwartet.dae2);
        EXPECT_EQ(a.dae3, f.erwartet.dae3);
        EXPECT_EQ(a.dae4, f.erwartet.dae4);
        EXPECT_EQ(a.esa, f.erwartet.esa);
        EXPECT_EQ(a.gueltig, f.erwartet.gueltig);
    }
}

} // namespace

namespace {

// The save runs the project's calculation after the page's values are
// stored. This project lacks the module's data: the calculation's failure
// is reported (3122) and the saved values stay saved.
TEST_F(PvPageTest, ASaveRunsTheProjectsCalculationAfterStoring)
{
    m_doc->SetPvBerechnungAus(false);
    auto d = Oeffne();
    d.type(vorlage2425::SvHaushalt, QStringLiteral("4300"));
    messages().reset();
    messages().answerAllWithDefault();
    d.click(ui::kIdOk);
    ASSERT_FALSE(m_pv.pvGespeichert.empty());
    EXPECT_EQ(m_pv.pvGespeichert.front(), kAnlage.m_str);
    EXPECT_GT(m_pv.pvGespeichert.size(), 1u) << "the calculation stored the plant's inputs too";
    const auto ids = meldungsIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 3122u), ids.end());
    EXPECT_EQ(Pv(idSVHaushalt).GetUIntVal(), 4300u);
    EXPECT_FALSE(m_seite->IstGeaendert());
}

} // namespace

namespace {

std::string DateiBytes(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

// A plant the plug-in cannot store: its values go back in the plug-in, and
// neither the house's switch nor the project's module is written; the data
// file keeps every byte and the page keeps the edits.
TEST_F(PvPageTest, APlantThatCannotBeStoredWritesNothing)
{
    auto d = Oeffne();
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    const std::string vorher = DateiBytes(datei);
    const auto pv = PvWerte();
    d.type(vorlage2425::Leistung, QStringLiteral("7.0"));
    d.choose(vorlage2425::Modul, QStringLiteral("Modul Y"));
    d.click(vorlage2425::MitPv);
    m_pv.speichernScheitert = true;
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3122});
    EXPECT_EQ(DateiBytes(datei), vorher);
    EXPECT_TRUE(HausMitPv()) << "the house's switch in memory as before";
    CKVXString modul;
    m_doc->GetProjektString(idPVBez, modul);
    EXPECT_EQ(modul.m_str, u"Modul X");
    for (const auto& [schluessel, wert] : pv)
        EXPECT_EQ(PvWerte().at(schluessel).toString(0).m_str, wert.toString(0).m_str);
    EXPECT_TRUE(m_seite->IstGeaendert()) << "the page keeps the edits";
    EXPECT_EQ(m_seite->GetFelder().mitPv, 0);
}

// A data file that cannot be written (another program rewrote it): the
// plant's values, already stored by the plug-in, go back and are stored
// again; the switch and the module stay as they were in memory and on disk.
TEST_F(PvPageTest, AFileThatCannotBeWrittenPutsThePlantBack)
{
    auto d = Oeffne();
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    d.type(vorlage2425::Leistung, QStringLiteral("7.0"));
    d.choose(vorlage2425::Modul, QStringLiteral("Modul Y"));
    d.click(vorlage2425::MitPv);
    const std::u16string fremd = AufPlatte() + u"[Fremd]\nX=1\n";
    {
        std::ofstream out(datei, std::ios::binary | std::ios::trunc);
        out << testing_support::storedText(fremd);
    }
    const std::string vorher = DateiBytes(datei);
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 0);
    EXPECT_FALSE(messages().records().empty()) << "the failed write is reported";
    EXPECT_EQ(DateiBytes(datei), vorher);
    EXPECT_FLOAT_EQ(Pv(idPVLeistung).GetFloatVal(), 5.5f) << "the plant's value is back";
    EXPECT_EQ(Pv(idPVNeigung).GetUIntVal(), 30u);
    EXPECT_TRUE(HausMitPv());
    CKVXString modul;
    m_doc->GetProjektString(idPVBez, modul);
    EXPECT_EQ(modul.m_str, u"Modul X");
    EXPECT_TRUE(m_seite->IstGeaendert());
}

// In the wizard a save writes nothing: the switch, the module and the
// plant's values wait in the wizard's collection; the plug-in stores nothing,
// no calculation runs and the file keeps every byte.
TEST_F(PvPageTest, InTheWizardASaveWritesNothingUntilTheWizardFinishes)
{
    auto d = Oeffne(1);
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    const std::string vorher = DateiBytes(datei);
    const auto pv = PvWerte();
    d.type(vorlage2425::Leistung, QStringLiteral("7.0"));
    d.choose(vorlage2425::Modul, QStringLiteral("Modul Y"));
    d.click(vorlage2425::MitPv);
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
    EXPECT_EQ(DateiBytes(datei), vorher);
    EXPECT_TRUE(m_pv.pvGespeichert.empty());
    EXPECT_EQ(m_pv.pvGewinneGesetzt, 0) << "no calculation in the wizard";
    for (const auto& [schluessel, wert] : pv)
        EXPECT_EQ(PvWerte().at(schluessel).toString(0).m_str, wert.toString(0).m_str);
    EXPECT_TRUE(HausMitPv());
    CKVXString modul;
    m_doc->GetProjektString(idPVBez, modul);
    EXPECT_EQ(modul.m_str, u"Modul X");

    const CWizardWerte& wizard = m_sheet->GetWizardWerte();
    const CKVXwert* schalter = wizard.FindeWert(S(u"Dom A"), idProjMitPv);
    ASSERT_NE(schalter, nullptr);
    EXPECT_FALSE(static_cast<bool>(*schalter));
    const CKVXwert* vorgemerkt = wizard.FindeWert(S(u"Voll"), idPVBez);
    ASSERT_NE(vorgemerkt, nullptr);
    EXPECT_EQ(vorgemerkt->GetStringVal().m_str, u"Modul Y");
    const CKVXwert* leistung = wizard.FindeWert(kAnlage, idPVLeistung);
    ASSERT_NE(leistung, nullptr);
    EXPECT_FLOAT_EQ(leistung->GetFloatVal(), 7.0f);
    EXPECT_FALSE(m_seite->IstGeaendert());
}

} // namespace

} // namespace
} // namespace PvPage_test
