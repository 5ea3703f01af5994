// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FensterRegister.h"
#include "app/ProjektFenster.h"
#include "core/Befehle.h"

#include "core/UpdateHinweise.h"
#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace DatenSeitenRegister_test {

namespace {

using datensheet_testing::TestDatenPage;
using testing_support::messages;

// The project page's template in the program; the fake page is built on the
// test template, so the registry's template id must reach the maker.
constexpr std::uint32_t kProjektVorlage = 174;

// A data page of the project slot that keeps the names it was loaded with.
class FakeProjektSeite : public TestDatenPage
{
public:
    explicit FakeProjektSeite(bool wizard) : TestDatenPage(kPageProjekt, u"Projekt", wizard ? 1 : 0) {}
    std::vector<std::vector<std::u16string>> geladen;
};

// A registry with a fake page for the project slot only: what it made and
// with which template.
struct FakeRegister
{
    FakeRegister()
    {
        r.RegistriereSeite(
            EDatenSeite::Projekt, kProjektVorlage,
            [this](std::uint32_t vorlage, bool wizard) {
                vorlagen.push_back(vorlage);
                return std::make_unique<FakeProjektSeite>(wizard);
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                std::vector<std::u16string> texte;
                for (const CKVXString& name : namen)
                    texte.push_back(name.m_str);
                dynamic_cast<FakeProjektSeite&>(seite).geladen.push_back(texte);
            });
    }
    CFensterRegister r;
    std::vector<std::uint32_t> vorlagen;
};

TEST(DatenSeitenRegister, APageIsMadeOnItsTemplateAndAnUnregisteredSlotIsAProgramError)
{
    FakeRegister f;
    EXPECT_TRUE(f.r.HatSeite(EDatenSeite::Projekt));
    EXPECT_FALSE(f.r.HatSeite(EDatenSeite::Haus));
    std::unique_ptr<COBTDatenPage> seite = f.r.ErzeugeSeite(EDatenSeite::Projekt, true);
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(f.vorlagen, std::vector<std::uint32_t>{kProjektVorlage});
    EXPECT_EQ(seite->m_bWizard, 1);
    f.r.InitialisiereSeite(EDatenSeite::Projekt, *seite, {CKVXString(u"P")});
    EXPECT_EQ(dynamic_cast<FakeProjektSeite&>(*seite).geladen,
              (std::vector<std::vector<std::u16string>>{{u"P"}}));

    EXPECT_THROW(f.r.ErzeugeSeite(EDatenSeite::Haus, false), std::logic_error);
    EXPECT_THROW(f.r.InitialisiereSeite(EDatenSeite::Haus, *seite, {}), std::logic_error);
    EXPECT_THROW(f.r.RegistriereSeite(EDatenSeite::Haus, 130, nullptr, nullptr), std::logic_error);
    EXPECT_FALSE(f.r.HatSeite(EDatenSeite::Haus));
    EXPECT_EQ(f.vorlagen.size(), 1u) << "no page is made for an unregistered slot";
}

// The program registers no page yet: no page command is in the command table.
TEST(DatenSeitenRegister, APageCommandIsInTheTableExactlyWhenItsPageIsRegistered)
{
    const CFensterRegister& programm = CFensterRegister::Programm();
    struct Zeile
    {
        const char* name;
        EBefehl befehl;
        bool registriert;
    };
    const Zeile zeilen[] = {
        {"project page", EBefehl::ProjektDaten, programm.HatSeite(EDatenSeite::Projekt)},
        {"house page", EBefehl::HausDaten, programm.HatSeite(EDatenSeite::Haus)},
        {"hot-water page", EBefehl::WarmwasserDaten, programm.HatSeite(EDatenSeite::WW)},
        {"solar page", EBefehl::SolarDaten, programm.HatSeite(EDatenSeite::Solar)},
        {"photovoltaic page", EBefehl::PvDaten, programm.HatSeite(EDatenSeite::Pv)},
        {"source medium page", EBefehl::WQMedium, programm.HatSeite(EDatenSeite::WQ1)},
        {"source absorber page", EBefehl::WQAbsorber, programm.HatSeite(EDatenSeite::WQ2)},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        EXPECT_EQ(BefehlsTabelle::Finde(zeile.befehl) != nullptr, zeile.registriert);
    }
}

// A project window over the test data with the fake registry: the document
// opens the project "Voll" (house, source, heat pump and tariff).
class ProjektSeitenTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // After the data files: their set-up makes a library current of its own.
        m_vorlagen.emplace();
        m_projekt.emplace(m_umgebung, m_register.r);
        messages().reset();
    }
    void TearDown() override
    {
        m_projekt.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    FakeProjektSeite* projektSeite() const
    {
        return dynamic_cast<FakeProjektSeite*>(m_projekt->seite(EDatenSeite::Projekt));
    }

    testing_support::ShippedTexts m_texte;
    std::optional<datensheet_testing::TestSeitenVorlagen> m_vorlagen;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
    FakeRegister m_register;
    std::optional<CProjektFenster> m_projekt;
};

TEST_F(ProjektSeitenTest, TheRegisteredPageIsCreatedInitialisedShownAndRemovedThroughTheSheet)
{
    COrbentaDoc& doc = m_projekt->GetDocument();
    ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
    EXPECT_TRUE(messages().records().empty());

    // Only the registered slot has a page; the others are absent.
    ASSERT_NE(projektSeite(), nullptr);
    EXPECT_TRUE(doc.HatDatenSeite(EDatenSeite::Projekt));
    for (const EDatenSeite seite : {EDatenSeite::Haus, EDatenSeite::WW, EDatenSeite::WQ1, EDatenSeite::WQ2}) {
        SCOPED_TRACE(static_cast<int>(seite));
        EXPECT_FALSE(doc.HatDatenSeite(seite));
        EXPECT_EQ(m_projekt->seite(seite), nullptr);
    }
    EXPECT_EQ(m_register.vorlagen, std::vector<std::uint32_t>{kProjektVorlage});
    EXPECT_EQ(projektSeite()->geladen, (std::vector<std::vector<std::u16string>>{{u"Voll"}}));
    EXPECT_EQ(projektSeite()->m_bWizard, 0);

    // The sheet holds the page and its hidden window exists.
    ASSERT_NE(m_projekt->sheet(), nullptr);
    EXPECT_EQ(m_projekt->sheet()->pageCount(), 1);
    EXPECT_EQ(m_projekt->sheet()->page(0), projektSeite());
    EXPECT_TRUE(m_projekt->HatSheetFenster());
    EXPECT_FALSE(m_projekt->IstSheetSichtbar());

    // What its command asks holds, and an absent page's does not.
    EXPECT_TRUE(doc.HatDatenSeite(EDatenSeite::Projekt));
    EXPECT_TRUE(doc.HatDatenSeiten());
    EXPECT_FALSE(doc.HatDatenSeite(EDatenSeite::Haus));

    // The project command shows the sheet with the page active.
    doc.OnProjektDaten();
    EXPECT_TRUE(m_projekt->IstSheetSichtbar());
    EXPECT_EQ(m_projekt->sheet()->activePage(), projektSeite());

    // A hint for the whole project loads the page again with its names.
    doc.UpdateProjektBearbeiten(UpdateHinweis::kAlles);
    EXPECT_EQ(projektSeite()->geladen.size(), 2u);
    EXPECT_EQ(m_register.vorlagen.size(), 1u) << "the page is not made twice";

    // Closing the project removes the page from the sheet and deletes it.
    doc.DeleteDatenPages();
    EXPECT_EQ(projektSeite(), nullptr);
    EXPECT_FALSE(doc.HatDatenSeite(EDatenSeite::Projekt));
    EXPECT_EQ(m_projekt->sheet()->pageCount(), 0);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ProjektSeitenTest, TheSheetKeepsItsPagesInTheDocumentsOrderWhateverOrderTheyComeIn)
{
    // A registry with a page for every slot of the sheet, each page named
    // after its slot.
    struct Slot
    {
        EDatenSeite seite;
        const char16_t* name;
    };
    const Slot eintraege[] = {
        {EDatenSeite::Projekt, u"Projekt"}, {EDatenSeite::Haus, u"Haus"}, {EDatenSeite::WW, u"WW"},
        {EDatenSeite::Solar, u"Solar"},     {EDatenSeite::Pv, u"Pv"},     {EDatenSeite::WQ1, u"WQ1"},
        {EDatenSeite::WQ2, u"WQ2"},         {EDatenSeite::WQ3, u"WQ3"},   {EDatenSeite::WQ4, u"WQ4"}};
    CFensterRegister alle;
    for (const Slot& slot : eintraege) {
        const std::u16string name = slot.name;
        alle.RegistriereSeite(
            slot.seite, kProjektVorlage,
            [name](std::uint32_t, bool) { return std::make_unique<TestDatenPage>(kKeinPageTyp, name); },
            [](COBTDatenPage&, const std::vector<CKVXString>&) {});
    }
    m_projekt.reset();
    m_projekt.emplace(m_umgebung, alle);

    const auto reihenfolge = [this] {
        std::vector<std::u16string> namen;
        for (int i = 0; i < m_projekt->sheet()->pageCount(); ++i)
            namen.push_back(m_projekt->sheet()->GetDatenPage(i)->GetKomponentenName().m_str);
        return namen;
    };
    const std::vector<std::u16string> erwartet = {u"Projekt", u"Haus", u"WW",  u"Solar", u"Pv",
                                                  u"WQ1",     u"WQ2",  u"WQ3", u"WQ4"};

    // The slots' own numbering puts the first source's medium page before
    // the house; the sheet does not follow it.
    for (const EDatenSeite seite :
         {EDatenSeite::WQ2, EDatenSeite::Pv, EDatenSeite::WQ1, EDatenSeite::Projekt, EDatenSeite::WQ4,
          EDatenSeite::Haus, EDatenSeite::Solar, EDatenSeite::WQ3, EDatenSeite::WW})
        m_projekt->SeiteAnlegen(seite);
    EXPECT_EQ(reihenfolge(), erwartet);

    // A page that goes and comes back (a second source removed and added
    // again) returns to its place.
    m_projekt->SeiteEntfernen(EDatenSeite::WQ3);
    m_projekt->SeiteEntfernen(EDatenSeite::Haus);
    m_projekt->SeiteAnlegen(EDatenSeite::WQ3);
    m_projekt->SeiteAnlegen(EDatenSeite::Haus);
    EXPECT_EQ(reihenfolge(), erwartet);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ProjektSeitenTest, ACallForASlotWithoutAPageIsAProgramErrorNeverASilentNoOp)
{
    messages().answerAllWithDefault();
    struct Fall
    {
        const char* name;
        std::function<void(CProjektFenster&)> aufruf;
    };
    const Fall faelle[] = {
        {"creating an unregistered page", [](CProjektFenster& p) { p.SeiteAnlegen(EDatenSeite::Haus); }},
        {"initialising an absent page",
         [](CProjektFenster& p) { p.SeiteInitialisieren(EDatenSeite::Haus, {CKVXString(u"H")}); }},
        {"removing an absent page", [](CProjektFenster& p) { p.SeiteEntfernen(EDatenSeite::Haus); }},
        {"a wizard page of an unregistered slot",
         [](CProjektFenster& p) { p.WizardSeiteAnlegen(EDatenSeite::Dim); }},
        {"initialising a registered page not yet created",
         [](CProjektFenster& p) { p.SeiteInitialisieren(EDatenSeite::Projekt, {CKVXString(u"P")}); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_THROW(fall.aufruf(*m_projekt), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_NE(messages().records()[0].text.find(u"slot"), std::u16string::npos);
    }
    EXPECT_EQ(m_projekt->seite(EDatenSeite::Haus), nullptr);
    EXPECT_TRUE(m_register.vorlagen.empty());
}

} // namespace

} // namespace DatenSeitenRegister_test
