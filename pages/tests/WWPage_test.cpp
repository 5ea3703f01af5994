// SPDX-License-Identifier: GPL-3.0-or-later
// The hot-water page on its shipped template over a project document and a
// user database on disk: what it shows, the rules of its lists, what it
// refuses, and what reaches the cached values and the data file after typing,
// saving, "No", the losses dialog and a failed save.
#include "pages/WWPage.h"

#include "document/DokumentDimensionierung.h"
#include "document/testing/dokument_testing.h"
#include "model/KomponentenHilfen.h"
#include "model/WQuelle2.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_150.h"
#include "ui_ids/vorlage_240.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace WWPage_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
using testing_support::text;
using testing_support::UiDriver;
namespace msg = platform::msg;

// Each test opens project "Voll" on the shipped templates, then shows the hot-water page of house
// "Dom A" on a data sheet through Oeffne.
class WWPageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since the document is built from its m_fenster and
        // m_umgebung.
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        // Messages from opening the project are dropped, and later questions get their default
        // answer.
        messages().reset();
        messages().answerAllWithDefault();
    }
    void TearDown() override
    {
        // The sheet goes before the page added to it, and both go before the document the sheet
        // points at.
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    // The page of house "Dom A" of project "Voll" on a data sheet with its window.
    UiDriver Oeffne(int wizard = 0)
    {
        // A non-zero wizard makes a wizard page on a sheet in wizard mode. There, a save keeps the
        // values with the wizard instead of writing them.
        m_seite.emplace(wizard);
        m_sheet.emplace();
        m_sheet->SetDokument(&*m_doc);
        if (wizard)
            m_sheet->setWizardMode();
        // The page is added and given house and project before create, so it fills its fields when
        // its window is built.
        m_sheet->AddDatenPage(&*m_seite);
        m_seite->ZeigeKomponente(S(u"Dom A"), S(u"Voll"));
        EXPECT_TRUE(m_sheet->create());
        return UiDriver(m_seite->widget());
    }
    // Closes sheet and page, so that loops can open a fresh pair for each case.
    void Schliesse()
    {
        m_sheet.reset();
        m_seite.reset();
    }

    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    // Returns a reference, so tests can set a shared value directly with init, as another page's
    // save would.
    static CKVXwert& ImSpeicher(TOrbentaDatenID id)
    {
        return CKVXdatenProvider::get().getWerte(S(u"Dom A")).get(id);
    }
    static double Gespeichert(TOrbentaDatenID id) { return AlsZahl(ImSpeicher(id)); }
    // Looks for a line such as "wwprotag=150" anywhere in the file text.
    bool AufPlatteSteht(std::u16string_view zeile) const
    {
        return AufPlatte().find(zeile) != std::u16string::npos;
    }

    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CWWPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    // Installs the fake page environment for the fixture's lifetime. Members are built in
    // declaration order and destroyed in reverse, so the environment exists for as long as it is
    // installed.
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

TEST_F(WWPageTest, ShowsTheHousesHotWaterValuesAndStartsUnmodified)
{
    auto d = Oeffne();
    // The list entries come from shipped texts, checked by their numbers and order.
    EXPECT_EQ(d.entries(vorlage150::Bereitung),
              (QStringList{text(4976), text(4983), text(4985), text(5053)}));
    EXPECT_EQ(d.entries(vorlage150::Puffer), (QStringList{text(6361), text(6362), text(6366)}));
    EXPECT_EQ(d.entries(vorlage150::SpeicherTyp),
              (QStringList{text(4235), text(4236), text(4237), text(6032)}));
    EXPECT_EQ(d.value(vorlage150::Bereitung), 1) << "by the heat pump";
    // Storage kind 2 is the multi-purpose storage, which is why the inlet temperature field is
    // shown.
    EXPECT_EQ(d.value(vorlage150::SpeicherTyp), 2);
    EXPECT_EQ(d.value(vorlage150::Puffer), 0);
    EXPECT_EQ(d.text(vorlage150::ProTag), QStringLiteral("200"));
    EXPECT_EQ(d.text(vorlage150::SollTemp), QStringLiteral("48"));
    EXPECT_EQ(d.text(vorlage150::Volumen), QStringLiteral("300"));
    EXPECT_EQ(d.text(vorlage150::KaltWasser), QStringLiteral("10"));
    EXPECT_EQ(d.text(vorlage150::Tauscher), QStringLiteral("5"));
    EXPECT_EQ(d.text(vorlage150::Eintritt), QStringLiteral("44"));
    EXPECT_TRUE(d.isVisible(vorlage150::Eintritt)) << "a multi-purpose storage has an inlet temperature";
    EXPECT_TRUE(d.isVisible(vorlage150::EintrittLabel));
    EXPECT_FALSE(d.isEnabled(vorlage150::PufferVolumen)) << "no heating buffer";
    EXPECT_TRUE(d.isEnabled(vorlage150::Verluste));
    // The project has a heat pump and the heat pump prepares the hot water.
    ASSERT_TRUE(d.isVisible(vorlage150::Nachheiz));
    CKVXString note;
    // The note is formatted from text 3365 with the reheat temperature computed by the document,
    // so the test does not fix that number.
    note.Format(3365u, CDokumentDimensionierung(*m_doc).GetWawaNachheizTemp(2, 0, 5));
    EXPECT_EQ(d.text(vorlage150::Nachheiz).toStdU16String(), note.m_str);
    EXPECT_FALSE(m_seite->IstGeaendert());
    // The save button stays disabled until some field is changed.
    EXPECT_FALSE(d.isEnabled(ui::kIdOk)) << "the save button waits for a change";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WWPageTest, TypingChangesOnlyThePageUntilSave)
{
    auto d = Oeffne();
    const std::u16string vorher = AufPlatte();
    d.type(vorlage150::ProTag, QStringLiteral("150"));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(d.isEnabled(ui::kIdOk));
    // Typing changes only the page: the shared value stays 200 and the file is untouched.
    EXPECT_EQ(Gespeichert(idWWproTag), 200.0);
    EXPECT_EQ(AufPlatte(), vorher);

    // OK saves the page: the shared value, the file and the document's views are all updated.
    d.click(ui::kIdOk);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << "saved without a message";
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_FALSE(d.isEnabled(ui::kIdOk));
    EXPECT_EQ(Gespeichert(idWWproTag), 150.0);
    EXPECT_TRUE(AufPlatteSteht(u"wwprotag=150")) << "the save writes the file";
    // The document's window recorded view hints, i.e. it was told of the changed house.
    EXPECT_FALSE(m_fenster.viewHints.empty()) << "the document heard of the changed house";
}

TEST_F(WWPageTest, NoToTheQuestionLeavesMemoryAndDiskAsBefore)
{
    auto d = Oeffne();
    const std::u16string vorher = AufPlatte();
    d.type(vorlage150::Volumen, QStringLiteral("800"));
    messages().reset();
    // The question that CancelModifiedData asks, 3225, is answered No, and that discards the
    // edits.
    messages().answer(msg::AnswerNo);
    // The return of 1 goes with the edits being dropped; both the shared value and the file stay
    // as they were.
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3225});
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(Gespeichert(idWWSpeicherVolumen), 300.0);
    EXPECT_EQ(AufPlatte(), vorher);
    // The field shows the stored 300 again instead of the typed 800.
    EXPECT_EQ(d.text(vorlage150::Volumen), QStringLiteral("300"));
}

// Another page's change refills the page only while it holds no edits.
TEST_F(WWPageTest, AnotherPagesChangeNeverRefillsOverTheEdits)
{
    auto d = Oeffne();
    d.type(vorlage150::ProTag, QStringLiteral("150"));
    // The shared value is changed behind the page's back, as another page's save would change it.
    ImSpeicher(idWWproTag).init(CKVXVariant(220u));
    // The page holds an edit, so the update leaves the typed 150 in place.
    m_seite->UpdatePageDaten(1);
    EXPECT_EQ(d.text(vorlage150::ProTag), QStringLiteral("150"));
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_TRUE(m_seite->onSetActive());
    EXPECT_EQ(d.text(vorlage150::ProTag), QStringLiteral("150")) << "a tab switch keeps what was typed";

    // "No" discards the edit. After that, an update shows the stored 220.
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_seite->CancelModifiedData(true), 1);
    m_seite->UpdatePageDaten(1);
    EXPECT_EQ(d.text(vorlage150::ProTag), QStringLiteral("220")) << "without edits the stored value is shown";
}

// The checks of the save, in their order; every refusal writes nothing.
struct PruefFall
{
    // Shown by SCOPED_TRACE, so a failure names the case.
    const char* name;
    // Lists are chosen before fields are typed, because a choice can enable or clear fields.
    std::vector<std::pair<int, int>> auswahl; // combo box, index
    std::vector<std::pair<int, QString>> felder;
    // The message numbers the save must show, in that order; empty for a save without messages.
    std::vector<unsigned int> meldungen;
    // Whether SaveModifiedData returns 1 and writes the file, or returns 0 and leaves the page
    // modified.
    bool gespeichert;
};

TEST_F(WWPageTest, TheSavesChecksRefuseAndWriteNothing)
{
    // The set temperature 44 equals the inlet temperature 44 of "Voll". The inlet counts only for
    // the storage kinds that show it, so a coil storage passes with cold water at 45. Buffer
    // arrangement 1 needs a volume (6368), arrangement 2 does not.
    const PruefFall faelle[] = {
        // Refusals first: they leave the file as it was for the next case.
        {"a preparation without demand", {}, {{vorlage150::ProTag, "0"}}, {3816}, false},
        {"set temperature equal to the cold water",
         {},
         {{vorlage150::SollTemp, "20"}, {vorlage150::KaltWasser, "20"}},
         {3227},
         false},
        {"set temperature equal to the storage inlet", {}, {{vorlage150::SollTemp, "44"}}, {3227}, false},
        {"inlet below the cold water",
         {},
         {{vorlage150::Eintritt, "11"}, {vorlage150::KaltWasser, "12"}},
         {3666},
         false},
        {"a heating buffer without volume",
         {{vorlage150::Puffer, 1}},
         {{vorlage150::PufferVolumen, "0"}},
         {6368},
         false},
        {"inlet equal to the cold water passes",
         {},
         {{vorlage150::Eintritt, "12"}, {vorlage150::KaltWasser, "12"}},
         {},
         true},
        {"a coil storage ignores the inlet",
         {{vorlage150::SpeicherTyp, 0}},
         {{vorlage150::KaltWasser, "45"}},
         {},
         true},
        {"a buffer for heating and hot water without volume",
         {{vorlage150::Puffer, 2}},
         {{vorlage150::PufferVolumen, "0"}},
         {},
         true},
        {"no preparation needs no demand", {{vorlage150::Bereitung, 0}}, {}, {}, true},
    };
    // Each case opens its own page on the shared values left by the cases before it.
    for (const PruefFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        auto d = Oeffne();
        for (const auto& [id, index] : fall.auswahl)
            d.choose(id, index);
        for (const auto& [id, wert] : fall.felder)
            d.type(id, wert);
        // The change messages of the lists are not the save's.
        messages().reset();
        messages().answerAllWithDefault();
        // File and shared value are read just before the save, so a refused save must leave both
        // exactly as they were.
        const std::u16string vorher = AufPlatte();
        const double proTagVorher = Gespeichert(idWWproTag);
        EXPECT_EQ(m_seite->SaveModifiedData(), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        // A refused save keeps the edits pending; a passed save clears the modified state.
        EXPECT_EQ(m_seite->IstGeaendert(), !fall.gespeichert);
        if (!fall.gespeichert) {
            EXPECT_EQ(AufPlatte(), vorher);
            EXPECT_EQ(Gespeichert(idWWproTag), proTagVorher);
        } else {
            // A passing case must change the file, which is why the passing cases come after the
            // refusals.
            EXPECT_NE(AufPlatte(), vorher);
        }
        Schliesse();
    }
}

TEST_F(WWPageTest, TheTransferRefusesTemperaturesOutOfRange)
{
    // Out-of-range values for the set temperature, the cold water and the inlet temperature. Each
    // is refused at the transfer, before the save's own checks run.
    const std::pair<int, const char*> faelle[] = {{vorlage150::SollTemp, "91"},
                                                  {vorlage150::SollTemp, "4"},
                                                  {vorlage150::KaltWasser, "51"},
                                                  {vorlage150::Eintritt, "61"},
                                                  {vorlage150::Eintritt, "4"}};
    for (const auto& [id, wert] : faelle) {
        SCOPED_TRACE(wert);
        messages().reset();
        messages().answerAllWithDefault();
        auto d = Oeffne();
        d.type(id, QString::fromLatin1(wert));
        messages().reset();
        messages().answerAllWithDefault();
        const std::u16string vorher = AufPlatte();
        // The save returns 0 and shows just the framework's range message.
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        EXPECT_EQ(messages().records().size(), 1u) << "the framework's range message";
        // The typed value stays as an unsaved edit.
        EXPECT_TRUE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        Schliesse();
    }
}

TEST_F(WWPageTest, NoPreparationClearsTheDemandAndDisablesTheFields)
{
    auto d = Oeffne();
    // Choosing "no preparation" shows no question; it sets the daily demand to 0 and disables the
    // dependent fields.
    d.choose(vorlage150::Bereitung, 0);
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(d.text(vorlage150::ProTag), QStringLiteral("0"));
    for (const int id : std::initializer_list<int>{
             vorlage150::ProTag, vorlage150::SollTemp, vorlage150::Volumen, vorlage150::Tauscher,
             vorlage150::KaltWasser, vorlage150::Eintritt, vorlage150::SpeicherTyp, vorlage150::Verluste})
        EXPECT_FALSE(d.isEnabled(id)) << id;
    // The reheat note is hidden once the heat pump no longer prepares the hot water.
    EXPECT_FALSE(d.isVisible(vorlage150::Nachheiz)) << "no note without the heat pump's hot water";
    EXPECT_TRUE(m_seite->IstGeaendert());
    // Entry 2 enables the fields again. Only these four are checked, since volume and inlet depend
    // on further choices.
    d.choose(vorlage150::Bereitung, 2);
    for (const int id : std::initializer_list<int>{vorlage150::ProTag, vorlage150::SollTemp,
                                                   vorlage150::SpeicherTyp, vorlage150::Verluste})
        EXPECT_TRUE(d.isEnabled(id)) << id;
}

// The preparation must fit the operating mode of the first heat source:
// the second heat generator needs a bivalent one, a house without heat load
// only a monovalent heat pump.
TEST_F(WWPageTest, APreparationThatDoesNotFitTheOperatingModeIsRefused)
{
    struct Fall
    {
        const char* name;
        // Index of the first heat source's operating mode: 0 mono-energetic, 1 monovalent, 2
        // bivalent parallel, 6 bivalent partly parallel, as the case names show.
        int betriebsweise;
        // The house's heat load; 0 stands for a house without heat load.
        float last;
        // The entry chosen in the preparation list; 1 is the heat pump that "Voll" holds.
        int wahl;
        bool genommen;
    };
    // Only bivalent modes take entry 3. A house without heat load takes only entry 1, and only in
    // monovalent mode. With a heat load, entry 2 is taken.
    const Fall faelle[] = {
        {"second generator, mono-energetic", 0, 10.0f, 3, false},
        {"second generator, bivalent parallel", 2, 10.0f, 3, true},
        {"second generator, bivalent partly parallel", 6, 10.0f, 3, true},
        {"electric, no heat load, monovalent", 1, 0.0f, 2, false},
        {"heat pump, no heat load, monovalent", 1, 0.0f, 1, true},
        {"heat pump, no heat load, mono-energetic", 0, 0.0f, 1, false},
        {"none, no heat load", 1, 0.0f, 0, false},
        {"electric with heat load", 0, 10.0f, 2, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Operating mode and heat load are set in the document before the page opens, since the
        // refusal depends on them.
        m_doc->GetWQuelle(true)->get(idBetrWeiseIdx) = fall.betriebsweise;
        m_doc->GetHaus().get(idNormwaermeBedarf) = fall.last;
        auto d = Oeffne();
        messages().reset();
        messages().answerAllWithDefault();
        // A refused choice shows message 5618; an accepted one shows none.
        d.choose(vorlage150::Bereitung, fall.wahl);
        EXPECT_EQ(meldungsIds(),
                  fall.genommen ? std::vector<unsigned int>{} : std::vector<unsigned int>{5618});
        // A refused choice falls back to entry 1, both in the list and in the page's fields.
        EXPECT_EQ(d.value(vorlage150::Bereitung), fall.genommen ? fall.wahl : 1);
        EXPECT_EQ(m_seite->GetFelder().bereitung, fall.genommen ? fall.wahl : 1);
        Schliesse();
    }
}

TEST_F(WWPageTest, TheStorageKindSetsItsExchangerLossesAndInletTemperature)
{
    // One page runs through all steps, starting from the multi-purpose storage of "Voll", so each
    // step changes the kind.
    auto d = Oeffne();
    struct Schritt
    {
        const char* name;
        int typ;
        const char* verluste;
        bool eintritt;
        bool meldung;
    };
    // Exchanger losses per kind: coil 7, multi-purpose 5, buffer 3 and jacket 3. Multi-purpose and
    // buffer show the inlet field and one message.
    const Schritt schritte[] = {
        {"coil", 0, "7", false, false},
        {"multi-purpose", 2, "5", true, true},
        {"buffer", 3, "3", true, true},
        {"jacket", 1, "3", false, false},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        messages().reset();
        messages().answerAllWithDefault();
        d.choose(vorlage150::SpeicherTyp, s.typ);
        EXPECT_EQ(d.text(vorlage150::Tauscher), QString::fromLatin1(s.verluste));
        EXPECT_EQ(d.isVisible(vorlage150::Eintritt), s.eintritt);
        EXPECT_EQ(d.isVisible(vorlage150::EintrittLabel), s.eintritt);
        if (s.meldung) {
            ASSERT_EQ(messages().records().size(), 1u);
            CKVXString erwartet;
            erwartet.Format(3229u, 44u);
            // The message is text 3229 formatted with 44, the page's current inlet temperature.
            EXPECT_EQ(messages().records().front().text, erwartet.m_str) << "names the inlet temperature";
        } else {
            EXPECT_TRUE(messages().records().empty());
        }
    }
    // Each kind change is an edit of the page.
    EXPECT_TRUE(m_seite->IstGeaendert());
}

// Leaving the buffer arrangement "heating only" takes the buffer's loss out
// of the storage loss; the minimum return temperature follows the
// arrangement. All of it reaches the file only with the page's Save.
TEST_F(WWPageTest, TheBufferArrangementMovesTheBufferLossAndTheMinimumReturn)
{
    struct Fall
    {
        const char* name;
        unsigned int gsv;
        unsigned int pve;
        int anordnung;
        // The storage loss after saving: 900 − 300 = 600 when the buffer's loss is taken out. A
        // storage loss of 200, below the buffer's 300, stays 200.
        double gsvDanach;
        // The minimum return temperature after saving: 24 for arrangement 0 and 35 for arrangement
        // 2.
        double mruDanach;
    };
    const Fall faelle[] = {
        {"buffer loss taken out", 900, 300, 0, 600, 24},
        {"a storage loss below the buffer's stays", 200, 300, 0, 200, 24},
        {"buffer for heating and hot water", 900, 300, 2, 600, 35},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The values are set before the page opens, so it starts with arrangement 1, a buffer loss
        // of 300 and the volume field enabled.
        ImSpeicher(idGSV).init(CKVXVariant(fall.gsv));
        ImSpeicher(idPVE).init(CKVXVariant(fall.pve));
        ImSpeicher(idHPS).init(CKVXVariant(1));
        auto d = Oeffne();
        EXPECT_TRUE(d.isEnabled(vorlage150::PufferVolumen));
        const std::u16string vorher = AufPlatte();
        // Leaving arrangement 1 disables the buffer volume.
        d.choose(vorlage150::Puffer, fall.anordnung);
        EXPECT_FALSE(d.isEnabled(vorlage150::PufferVolumen));
        EXPECT_EQ(Gespeichert(idGSV), fall.gsv) << "nothing changes before Save";
        EXPECT_EQ(AufPlatte(), vorher);
        // On failure, the first recorded message is printed, to show why the save refused.
        ASSERT_EQ(m_seite->SaveModifiedData(), 1) << platform::toUtf8(
            messages().records().empty() ? std::u16string() : messages().records().front().text);
        EXPECT_EQ(Gespeichert(idGSV), fall.gsvDanach);
        // The buffer loss is cleared for both arrangements and reaches the file as "pve=0".
        EXPECT_EQ(Gespeichert(idPVE), 0.0);
        EXPECT_EQ(Gespeichert(idMRU), fall.mruDanach);
        EXPECT_EQ(Gespeichert(idHPS), fall.anordnung);
        EXPECT_TRUE(AufPlatteSteht(u"pve=0"));
        Schliesse();
    }
}

// The losses dialog works on the page's copies; its OK saves the page.
TEST_F(WWPageTest, TheLossesDialogsOkSavesThePage)
{
    auto d = Oeffne();
    // The typed but unsaved set temperature of 60 must reach the dialog; the dialog reads the
    // page's values, not the stored ones.
    d.type(vorlage150::SollTemp, QStringLiteral("60"));
    bool gezeigt = false;
    {
        // Drives the dialog once it is shown modally. The driver lasts only for this block, so
        // later dialogs are not driven.
        ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            gezeigt = true;
            UiDriver w(&dialog);
            EXPECT_EQ(w.text(vorlage240::Volumen), QStringLiteral("300"));
            EXPECT_EQ(w.text(vorlage240::SollTemp), QStringLiteral("60")) << "the set temperature as typed";
            w.click(vorlage240::BerechneBereitschaft);
            w.click(vorlage240::Aussen);
            w.click(vorlage240::BerechneSpeicher);
            // Outside at 60 °C without a buffer, the storage loss is 1052. This is the base that
            // the dialog test adds the buffer loss to.
            EXPECT_EQ(w.text(vorlage240::SpeicherVerlust), QStringLiteral("1052"));
            w.click(ui::kIdOk);
        });
        d.click(vorlage150::Verluste);
    }
    // If the dialog never opened, the expectations inside the lambda never ran; this stops the
    // test there.
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(messages().records().empty());
    // The dialog's OK saved the page, so the typed 60 was saved along with the losses.
    EXPECT_FALSE(m_seite->IstGeaendert()) << "the page saved at once";
    EXPECT_EQ(Gespeichert(idGSV), 1052.0);
    EXPECT_EQ(Gespeichert(idWWSollTemp), 60.0);
    EXPECT_NEAR(Gespeichert(idBWV), 2.4, 1e-6);
    EXPECT_TRUE(AufPlatteSteht(u"gsv=1052"));
}

TEST_F(WWPageTest, CancellingTheLossesDialogChangesNothing)
{
    auto d = Oeffne();
    const std::u16string vorher = AufPlatte();
    {
        ui::ScopedModalDriver fahrer([](QDialog& dialog) {
            UiDriver w(&dialog);
            // A loss is typed so that a Cancel handing values over would show in the shared value
            // and the file.
            w.type(vorlage240::SpeicherVerlust, QStringLiteral("999"));
            w.click(ui::kIdCancel);
        });
        d.click(vorlage150::Verluste);
    }
    EXPECT_FALSE(m_seite->IstGeaendert());
    EXPECT_EQ(Gespeichert(idGSV), 0.0);
    EXPECT_EQ(AufPlatte(), vorher);
}

// The dialog's OK leads to a save the store refuses (another program
// rewrote the file): neither the shared values nor the file change, and the
// page keeps the dialog's values as unsaved edits.
TEST_F(WWPageTest, AFailedSaveAfterTheLossesDialogChangesNeitherMemoryNorDisk)
{
    auto d = Oeffne();
    {
        // Appending "x" to the file stands for another program rewriting it, which makes the store
        // refuse the next save.
        std::ofstream datei(std::filesystem::path(m_files->userDatabasePath().m_str),
                            std::ios::binary | std::ios::app);
        datei << "x";
    }
    // Read after the append, so the comparison includes the appended byte.
    const std::u16string vorher = AufPlatte();
    {
        ui::ScopedModalDriver fahrer([](QDialog& dialog) {
            UiDriver w(&dialog);
            w.type(vorlage240::SpeicherVerlust, QStringLiteral("999"));
            w.click(ui::kIdOk);
        });
        d.click(vorlage150::Verluste);
    }
    EXPECT_FALSE(messages().records().empty()) << "the failed save is reported";
    // The dialog's values stay in the page as pending edits, to be saved again later.
    EXPECT_TRUE(m_seite->IstGeaendert());
    EXPECT_EQ(Gespeichert(idGSV), 0.0);
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WWPageTest, AWizardPageWritesNothingUntilTheWizardEnds)
{
    auto d = Oeffne(1);
    const std::u16string vorher = AufPlatte();
    d.type(vorlage150::ProTag, QStringLiteral("120"));
    // A wizard page reports the save as done, while neither the shared value nor the file changes.
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(Gespeichert(idWWproTag), 200.0);
    ASSERT_NE(m_seite->m_SeitenWerte.GetWizardWerte(), nullptr);
    // Abschliessen hands the wizard's values on, and only then do the shared value and the file
    // get the 120.
    EXPECT_TRUE(m_seite->m_SeitenWerte.GetWizardWerte()->Abschliessen());
    EXPECT_EQ(Gespeichert(idWWproTag), 120.0);
    EXPECT_TRUE(AufPlatteSteht(u"wwprotag=120"));
}

TEST_F(WWPageTest, AChangedSetTemperatureOfAProjectWithSolarAsksOnceAtSaving)
{
    ImSpeicher(idProjMitSolar).init(CKVXVariant(true));
    auto d = Oeffne();
    d.type(vorlage150::SollTemp, QStringLiteral("55"));
    // Focus leaves the set temperature field after typing, before the first save.
    d.leave(vorlage150::SollTemp);
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    // The first save shows message 5823 once.
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5823});
    messages().reset();
    messages().answerAllWithDefault();
    // A second save, with only the daily demand changed, must not show 5823 again.
    d.type(vorlage150::ProTag, QStringLiteral("180"));
    EXPECT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_TRUE(messages().records().empty()) << "the set temperature did not change again";
}

// The storage sketches need the language library's pictures: the gallery
// shows them as the page opens them.
TEST_F(WWPageTest, HelpOpensItsTopic)
{
    const testing_support::RecordingHelp hilfe;
    auto d = Oeffne();
    d.click(ui::kIdHelp);
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"datenwawa"});
}

// ------------------------------------------------ the solar plant

// A record of the plant's hot-water set temperature (23), sharing the data
// provider's cached value as the solar plug-in's plant does.
class AnlagenSatz : public IDatenConsumer
{
public:
    // Registering with the data provider fills m_WerteListe with the plant's cached values.
    explicit AnlagenSatz(const CKVXString& name) { CKVXdatenProvider::get().fill(*this, name); }
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = {idSolSollTemp}; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    // Returns a reference, so assigning to it changes the list this record holds.
    CKVXwert& Wert() { return m_WerteListe.get(idSolSollTemp); }
};

// The document's plug-ins with a solar plug-in that stores a plant's value
// as the real one does: into the plant's cached value, then into the store
// (and the file when asked). Refusing, it fails after it changed both.
class SolarUmgebung : public dokument_testing::FakeUmgebung
{
public:
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern) override
    {
        // The base fake is called first, so it still sees each call.
        FakeUmgebung::SetSolarWert(anlage, id, wert, speichern);
        // Counts the calls, so the wizard test can show the plug-in was never asked.
        ++aufrufe;
        AnlagenSatz satz(anlage);
        satz.Wert() = wert;
        // speichern decides whether the store also writes the file (1) or only keeps the value
        // (0).
        CKVXdatenProvider::get().save(anlage, static_cast<TOrbentaDatenID>(id), satz.Wert(),
                                      speichern ? 1 : 0);
        // Thrown after both changes, so the page must undo a value that was already taken.
        if (verweigert)
            platform::throwUserException();
    }
    int aufrufe = 0;
    bool verweigert = false;
};

// A project with a solar plant whose house says so (203), the solar plug-in
// loaded, the house's and the plant's set temperature 48 °C.
class WWPageSolarTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        // The solar plug-in is set up before the files and the document are made, so the document
        // loads it.
        m_plugins.solar = true;
        NeueDateien();
    }
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }
    void NeueDateien()
    {
        // A fresh data set means a fresh document, so page, sheet and document are all closed
        // first.
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        std::u16string daten = dokument_testing::benutzerDaten(
            u"[Dom S]\nKlimaort=Teststadt\nNormwaermeBedarf=10.0\nWWSollTemp=48\nProjMitSolar=1\n"
            u"[SolarAnlagen]\nSolar1=Anlage S\n[Anlage S]\nSolSollTemp=48\n"
            u"[Mit Solar]\nHaus=Dom S\nWPumpe=Pompa A\nWQuelle=Quelle B\nTarif=Tarif A\nAnzahlWP=1\n"
            u"HeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\nSolar=Anlage S\n");
        // Appends house "Dom S" after the entry for "Dom Zimny" by replacing that 16-character
        // line. std::u16string::replace throws std::out_of_range if the line is missing from the
        // generated data.
        daten.replace(daten.find(u"Haus2=Dom Zimny\n"), 16, u"Haus2=Dom Zimny\nHaus3=Dom S\n");
        oeffne(daten, dokument_testing::kBibliothek);
        // The document is built over m_solar, so plug-in calls go through SolarUmgebung.
        m_doc.emplace(m_fenster, m_solar);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Mit Solar"));
        messages().reset();
        messages().answerAllWithDefault();
    }
    UiDriver Oeffne(int wizard = 0)
    {
        m_seite.emplace(wizard);
        m_sheet.emplace();
        m_sheet->SetDokument(&*m_doc);
        if (wizard)
            m_sheet->setWizardMode();
        m_sheet->AddDatenPage(&*m_seite);
        m_seite->ZeigeKomponente(S(u"Dom S"), S(u"Mit Solar"));
        EXPECT_TRUE(m_sheet->create());
        return UiDriver(m_seite->widget());
    }
    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    // The plant's value as written on disk.
    std::u16string PlatteAnlage() const { return m_files->readFromDisk(u"Anlage S", u"SolSollTemp"); }
    // The plant's value in the provider's cache, read through a fresh record.
    static unsigned int AnlageImSpeicher()
    {
        return static_cast<unsigned int>(AnlagenSatz(S(u"Anlage S")).Wert());
    }
    // The plant's value as the store holds it, which can differ from both cache and disk.
    static unsigned int AnlageImStore()
    {
        CKVXwert wert(dtUInt);
        IGlobal::readWert(S(u"Anlage S"), S(u"SolSollTemp"), wert);
        return static_cast<unsigned int>(wert);
    }
    static double HausSollTemp()
    {
        return AlsZahl(CKVXdatenProvider::get().getWerte(S(u"Dom S")).get(idWWSollTemp));
    }

    // Declared first, so it is destroyed after the document that calls it.
    SolarUmgebung m_solar;
    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CWWPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

// Save hands the set temperature to the plant and writes it with the house
// in one write; a changed set temperature brings the note on the hot-water
// yields once.
TEST_F(WWPageSolarTest, TheSetTemperatureBecomesThePlantsAndIsNotedOnce)
{
    struct Fall
    {
        const char* name;
        // A set temperature of 48 equals the stored one, so that case does not change it.
        QString sollTemp;
        unsigned int anlage;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"a new set temperature", QStringLiteral("55"), 55, {5823}},
        {"the same set temperature, another field", QStringLiteral("48"), 48, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case starts from new files, with house and plant at 48.
        NeueDateien();
        auto d = Oeffne();
        d.type(vorlage150::SollTemp, fall.sollTemp);
        // The daily demand is also typed, so even the unchanged set temperature leaves the page
        // with a change to save.
        d.type(vorlage150::ProTag, QStringLiteral("180"));
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_EQ(m_seite->SaveModifiedData(), 1);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        EXPECT_EQ(AnlageImSpeicher(), fall.anlage);
        // The plant's value is on disk after the save, as is the house's value checked next.
        EXPECT_EQ(PlatteAnlage(), QString::number(fall.anlage).toStdU16String()) << "written with the house";
        EXPECT_EQ(m_files->readFromDisk(u"Dom S", u"WWproTag"), u"180");
    }
}

// A save that fails after the plant took its value, or a plant that refuses
// it, changes neither the house's nor the plant's values, in memory or on disk.
TEST_F(WWPageSolarTest, AFailedSaveOrARefusingPlantChangesNothing)
{
    struct Fall
    {
        const char* name;
        // Appends to the file so the store refuses the save.
        bool fremdGeschrieben;
        // Makes SolarUmgebung throw after it has set the plant's value.
        bool anlageVerweigert;
    };
    const Fall faelle[] = {
        {"the file was changed by another program", true, false},
        {"the plant refuses the value", false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        NeueDateien();
        auto d = Oeffne();
        d.type(vorlage150::SollTemp, QStringLiteral("55"));
        // Set per case and reset after it, since m_solar lives across cases.
        m_solar.verweigert = fall.anlageVerweigert;
        if (fall.fremdGeschrieben) {
            std::ofstream datei(std::filesystem::path(m_files->userDatabasePath().m_str),
                                std::ios::binary | std::ios::app);
            datei << "x";
        }
        // Read after any append, so a refused save must leave exactly this text.
        const std::u16string vorher = AufPlatte();
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_EQ(m_seite->SaveModifiedData(), 0);
        // Other messages may report the failure, but the note on a new set temperature must not
        // appear.
        for (const unsigned int id : meldungsIds())
            EXPECT_NE(id, 5823u) << "no note for a set temperature not saved";
        EXPECT_TRUE(m_seite->IstGeaendert());
        EXPECT_EQ(AufPlatte(), vorher);
        // The plant's value is 48 in cache, store and memory alike, even when the plug-in changed
        // it before throwing.
        EXPECT_EQ(AnlageImSpeicher(), 48u);
        EXPECT_EQ(AnlageImStore(), 48u);
        EXPECT_EQ(HausSollTemp(), 48.0);
        m_solar.verweigert = false;
    }
}

// In the wizard the plant's value waits with the wizard's values and the
// plug-in is not asked; no note.
TEST_F(WWPageSolarTest, TheWizardHandsThePlantsValueOverAtItsEnd)
{
    // Read before the page opens, so anything written by opening or saving would show.
    const std::u16string vorher = AufPlatte();
    auto d = Oeffne(1);
    // The call count is read after opening, so only calls made by the save are counted.
    const int aufrufe = m_solar.aufrufe;
    d.type(vorlage150::SollTemp, QStringLiteral("55"));
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_EQ(m_seite->SaveModifiedData(), 1);
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(m_solar.aufrufe, aufrufe) << "the plug-in was not asked";
    // The wizard's save writes neither the file nor the plant's cached value.
    EXPECT_EQ(AufPlatte(), vorher);
    EXPECT_EQ(AnlageImSpeicher(), 48u);
    // Ending the wizard writes the plant's and the house's set temperature and updates the plant's
    // cached value.
    ASSERT_TRUE(m_sheet->GetWizardWerte().Abschliessen());
    EXPECT_EQ(PlatteAnlage(), u"55");
    EXPECT_EQ(m_files->readFromDisk(u"Dom S", u"WWSollTemp"), u"55");
    EXPECT_EQ(AnlageImSpeicher(), 55u);
}

} // namespace

} // namespace WWPage_test
