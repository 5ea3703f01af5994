// SPDX-License-Identifier: GPL-3.0-or-later
// The expenditure-factor dialog over the first project of the shipped library
// with the shipped options: the factor it shows, the buffer's loss from its
// volume, the inputs it refuses, and that only "Zapisz" hands its entries to
// the project.
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "document/AufwandszahlAnzeige.h"
#include "editors/DlgAufwandszahl.h"
#include "model/KVXdatenProvider2.h"
#include "model/Projekt2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/ListIDs.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_207.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace DlgAufwandszahl_test {
namespace {

using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// This is the worked example that the first test's shown factors 0.49 and 0.47 come from; the
// refusal test copies it and changes three fields.
CAufwandszahlAnzeige Beispiel()
{
    CAufwandszahlAnzeige a;
    a.referenzHeizwaermeKWh = 15000.0f;
    a.jaz1 = 4.0f;
    a.jaz2 = 3.0f;
    a.nutzflaecheM2 = 160.0f;
    a.wwMitWP = 1;
    a.wwVerlusteKWh = 400.0f;
    a.wert16 = 50.0f;
    a.auslegungVorlaufC = 35.0f;
    a.auslegungRuecklaufC = 28.0f;
    a.jazBericht = 3.8f;
    a.jazVDI4650 = 4.0f;
    return a;
}

// The data files of a fresh start: an empty user database and the library
// the program ships, whose options the application answers.
class DlgAufwandszahlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The user database is empty. The library is the shipped muldrexpol.bib read from
        // MULDREX_BIN_DIR, so the project and options come from the shipped data.
        m_files = std::make_unique<testing_support::DataFiles>(
            u"", testing_support::textOnDisk(std::filesystem::path(MULDREX_BIN_DIR) / "muldrexpol.bib"));
        // The options are loaded before the fake application is installed; TearDown then undoes
        // the setup in reverse order.
        m_anwendung.optionen.LoadOptions();
        m_installiert.emplace(&m_anwendung);
        InitGlobaleTexte();
        messages().reset();
    }
    void TearDown() override
    {
        CKVXdatenProvider2::remove();
        m_installiert.reset();
        m_files.reset();
    }

    // The first project of the projects the chooser offers, loaded.
    CProjekt2& projekt()
    {
        // Loading may show messages, so they get default answers here and are cleared afterwards,
        // leaving each test's message checks only its own messages.
        messages().answerAllWithDefault();
        CKVXStringArray namen;
        // The names come from list ID 0 with flag 1, and the first name is the project that gets
        // loaded.
        CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
        EXPECT_FALSE(namen.IsEmpty());
        CKVXdatenProvider::get().fill(m_projekt, namen.GetAt(0));
        EXPECT_TRUE(m_projekt.IstInitialisiert());
        messages().reset();
        return m_projekt;
    }

    std::unique_ptr<testing_support::DataFiles> m_files;
    testing_support::FakeAnwendung m_anwendung;
    // The installer is optional so that it can be built after the options load and be destroyed
    // before the files are.
    std::optional<CSetzeAnwendung> m_installiert;
    CProjekt2 m_projekt;
};

TEST_F(DlgAufwandszahlTest, TheWorkedExampleShowsItsFactorsAndZapiszHandsTheEntriesToTheProject)
{
    CProjekt2& p = projekt();
    QString ep, ep2, verlust;
    bool veraltet = false;
    bool aktualisierenVorher = true, aktualisierenNachher = true;
    CDlgAufwandszahl dialog(Beispiel(), p);
    const ModalAnswer antwort([&](UiDriver& d) {
        // Inside the envelope, electronic controller, a loss of 2 a day.
        d.click(vorlage207::AufstellungInnen);
        d.choose(vorlage207::Regelung, 2);
        d.type(vorlage207::PufferVerlust, QStringLiteral("2"));
        // Before the update, the update button is enabled; clicking it shows the factors and
        // disables it.
        aktualisierenVorher = d.isEnabled(vorlage207::Aktualisieren);
        d.click(vorlage207::Aktualisieren);
        ep = d.text(vorlage207::Ep);
        ep2 = d.text(vorlage207::Ep2);
        aktualisierenNachher = d.isEnabled(vorlage207::Aktualisieren);
        d.type(vorlage207::PufferVolumen, QStringLiteral("500"));
        // With a volume of 500, Berechnen puts 3 into the loss field, which makes the shown factor
        // out of date again.
        d.click(vorlage207::Berechnen);
        verlust = d.text(vorlage207::PufferVerlust);
        veraltet = d.isEnabled(vorlage207::Aktualisieren);
        d.click(ui::kIdOk);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_TRUE(aktualisierenVorher);
    EXPECT_FALSE(aktualisierenNachher);
    EXPECT_EQ(ep, QStringLiteral("0.49"));
    EXPECT_EQ(ep2, QStringLiteral("0.47"));
    EXPECT_EQ(verlust.toDouble(), 3.0);
    EXPECT_TRUE(veraltet) << "the factor waits for the update";
    // Only after Zapisz does the project hold the placement, distribution, loss and volume
    // entries.
    EXPECT_EQ(static_cast<int>(p.get(idGerAufstellung)), 1);
    EXPECT_EQ(static_cast<int>(p.get(idWaeVerteilung)), 1);
    EXPECT_EQ(static_cast<int>(p.get(idTDR)), 2);
    EXPECT_EQ(static_cast<unsigned int>(p.get(idPSV)), 500u);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DlgAufwandszahlTest, CancelLeavesTheProjectAsItWas)
{
    CProjekt2& p = projekt();
    const CKVXString vorher = p.get(idPSV, true).GetStringVal();
    CDlgAufwandszahl dialog(Beispiel(), p);
    const ModalAnswer antwort([&](UiDriver& d) {
        d.type(vorlage207::PufferVolumen, QStringLiteral("777"));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    // The volume is compared as its string value, so Cancel must leave even the typed 777
    // unstored.
    EXPECT_EQ(p.get(idPSV, true).GetStringVal().m_str, vorher.m_str);
}

TEST_F(DlgAufwandszahlTest, InputsThatWouldDivideByZeroAreRefusedWithAMessage)
{
    const struct
    {
        const char* name;
        float jazHeizung;
        float heizwaerme;
        int wwMitWP;
        unsigned int meldung;
    } rows[] = {
        {"heating's seasonal performance factor 0", 0.0f, 15000.0f, 1, 7838},
        {"no useful heat", 4.0f, 0.0f, 0, 7839},
    };
    CProjekt2& p = projekt();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        // Each row starts with no records and answers every message with its default, so the row
        // counts its own single message.
        messages().answerAllWithDefault();
        CAufwandszahlAnzeige a = Beispiel();
        a.jaz1 = row.jazHeizung;
        a.referenzHeizwaermeKWh = row.heizwaerme;
        a.wwMitWP = row.wwMitWP;
        QString ep;
        CDlgAufwandszahl dialog(a, p);
        const ModalAnswer antwort([&](UiDriver& d) {
            ep = d.text(vorlage207::Ep);
            d.click(ui::kIdCancel);
        });
        dialog.exec();
        // Either input shows "--" for the factor, and the one message carries the row's text ID:
        // 7838 or 7839.
        EXPECT_EQ(ep, QStringLiteral("--"));
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, row.meldung);
    }
}

} // namespace
} // namespace DlgAufwandszahl_test
