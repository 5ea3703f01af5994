// SPDX-License-Identifier: GPL-3.0-or-later
// The master-data sheet's pages in the registry: the program's registry makes
// each slot's page of its class on its template and shows the component on
// it; a slot without a page is a program error, never a silent no-op.
#include "app/FensterRegister.h"

#include "document/testing/dokument_testing.h"
#include "pages/TarifPage.h"
#include "pages/WP1Page.h"
#include "pages/WP2Page.h"
#include "pages/testing/datensheet_testing.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/test_templates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace StammSeitenRegister_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;

// Fixture for the program's registry: after the document test's own setup it builds the shipped
// templates and sets the application's pump list to "Pompa A", the one heat pump the pump cases
// show.
class StammSeitenRegisterTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // Built only after the base setup has run, and reset in TearDown before the base teardown,
        // so the templates live strictly inside the document setup.
        m_vorlagen.emplace(testing_support::ShippedTemplates());
        m_anwendung.pumpen = {u"Pompa A"};
        // Cleared last, so the final check that no message was recorded sees only what the test
        // body causes.
        messages().reset();
    }
    void TearDown() override
    {
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    testing_support::ShippedTexts m_texte;
    // Optional, so the templates are built in SetUp and destroyed in TearDown rather than with the
    // fixture.
    std::optional<testing_support::TestTemplates> m_vorlagen;
};

TEST_F(StammSeitenRegisterTest, EachSlotMakesItsPageOnItsTemplateAndShowsTheComponent)
{
    // One row per registered slot: the page type and template id its page must have, the component
    // to show, and an accessor that reads back, through the page's own class, which component it
    // shows.
    struct Fall
    {
        const char* name;
        EStammSeite slot;
        std::uint32_t vorlage;
        int typ;
        std::u16string komponente;
        // The component the page shows.
        std::function<std::u16string(COBTDatenPage&)> gezeigt;
    };
    // Both heat-pump pages show "Pompa A", the pump set in SetUp; the tariff page shows "Tarif A".
    const Fall faelle[] = {
        {"performance data", EStammSeite::WP2, CWP2Page::kVorlage, kPageWP2, u"Pompa A",
         [](COBTDatenPage& p) { return dynamic_cast<CWP2Page&>(p).GetWPumpenName().m_str; }},
        {"heat-pump selection", EStammSeite::WP1, CWP1Page::kVorlage, kPageWP1, u"Pompa A",
         [](COBTDatenPage& p) { return dynamic_cast<CWP1Page&>(p).GetWPumpenName().m_str; }},
        {"tariffs", EStammSeite::Tarif, CTarifPage::kVorlage, kPageTarif, u"Tarif A",
         [](COBTDatenPage& p) { return dynamic_cast<CTarifPage&>(p).GetTarifName().m_str; }},
    };
    // The program's own registry as installed, not a fresh one, so a slot it leaves unregistered
    // fails here.
    const CFensterRegister& programm = CFensterRegister::Programm();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // An ASSERT inside the loop ends the whole test, not just this case, so no page is made
        // for a missing slot.
        ASSERT_TRUE(programm.HatStammSeite(fall.slot));
        const std::unique_ptr<COBTDatenPage> seite = programm.ErzeugeStammSeite(fall.slot);
        EXPECT_EQ(seite->GetPageTyp(), fall.typ);
        EXPECT_EQ(seite->templateId(), fall.vorlage);
        EXPECT_EQ(seite->m_bWizard, 0) << "a master-data page is never a wizard step";
        programm.ZeigeStammKomponente(fall.slot, *seite, S(fall.komponente.c_str()), CKVXString());
        // The accessor's dynamic_cast throws std::bad_cast if the slot made a page of another
        // class.
        EXPECT_EQ(fall.gezeigt(*seite), fall.komponente);
        // Only the performance page also loads the pump's rows; its first row must carry a source
        // temperature of -5.
        if (fall.slot == EStammSeite::WP2) {
            auto& wp2 = dynamic_cast<CWP2Page&>(*seite);
            ASSERT_NE(wp2.GetZeilen().GetAt(0), nullptr) << "the heat pump's rows are loaded";
            EXPECT_FLOAT_EQ(wp2.GetZeilen().GetAt(0)->GetQuellTemp(), -5.0f);
        }
    }
    // Checked once after all three cases: none of them raised a message.
    EXPECT_TRUE(messages().records().empty());
}

TEST(StammSeitenRegister, ASlotWithoutAPageIsAProgramErrorAndAPageWithoutNoticesIgnoresThem)
{
    // A fresh registry, which starts with no slot registered.
    CFensterRegister r;
    EXPECT_FALSE(r.HatStammSeite(EStammSeite::Tarif));
    EXPECT_THROW(r.ErzeugeStammSeite(EStammSeite::Tarif), std::logic_error);
    // An empty entry is refused outright and leaves the slot unregistered, as the next check
    // confirms.
    EXPECT_THROW(r.RegistriereStammSeite(EStammSeite::Tarif, {}), std::logic_error)
        << "an entry needs its maker and its display";
    EXPECT_FALSE(r.HatStammSeite(EStammSeite::Tarif));

    std::vector<std::u16string> gezeigt;
    // The maker returns no page and the display only records the name, so each call of the display
    // can be counted.
    r.RegistriereStammSeite(EStammSeite::WP1,
                            {.anlegen = []() -> std::unique_ptr<COBTDatenPage> { return nullptr; },
                             .zeige = [&gezeigt](COBTDatenPage&, const CKVXString& name,
                                                 const CKVXString&) { gezeigt.push_back(name.m_str); }});
    ASSERT_TRUE(r.HatStammSeite(EStammSeite::WP1));
    // Registration alone does not make creation succeed: a null page from the maker throws instead
    // of being handed on.
    EXPECT_THROW(r.ErzeugeStammSeite(EStammSeite::WP1), std::logic_error) << "a maker that made nothing";
    // A test page, independent of the maker, so the display can be checked even though the maker
    // makes nothing.
    datensheet_testing::TestDatenPage seite(kPageWP1, u"wp1", 0, datensheet_testing::kVorlageOhneKnoepfe);
    r.ZeigeStammKomponente(EStammSeite::WP1, seite, CKVXString(u"Pompa A"), CKVXString());
    EXPECT_EQ(gezeigt, std::vector<std::u16string>{u"Pompa A"});
    // No notices registered: a created or deleted name changes nothing.
    r.MeldeNeuenNamen(EStammSeite::WP1, seite, CKVXString(u"Pompa B"));
    r.MeldeGeloeschtenNamen(EStammSeite::WP1, seite, CKVXString(u"Pompa A"));
    // Still one entry: neither notice reached the display.
    EXPECT_EQ(gezeigt, std::vector<std::u16string>{u"Pompa A"});
    // WP2 was never registered in this registry, so even a notice for it throws.
    EXPECT_THROW(r.MeldeGeloeschtenNamen(EStammSeite::WP2, seite, CKVXString(u"Pompa A")), std::logic_error)
        << "a notice for a slot without a page";
}

} // namespace

} // namespace StammSeitenRegister_test
