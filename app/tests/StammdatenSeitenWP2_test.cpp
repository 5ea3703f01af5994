// SPDX-License-Identifier: GPL-3.0-or-later
// The master-data sheet's maker of pages and the performance page: the calls
// the application makes on the page reach it.
#include "pages/StammdatenSeiten.h"

#include "document/testing/dokument_testing.h"
#include "pages/WP2Page.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/test_templates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace StammdatenSeitenWP2_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;

// Fixture for the page maker: the same setup as the registry test, plus one performance page and
// the maker that shows components on it.
class StammdatenSeitenWP2Test : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_vorlagen.emplace(testing_support::ShippedTemplates());
        m_anwendung.pumpen = {u"Pompa A"};
        messages().reset();
    }
    void TearDown() override
    {
        // The page goes first, before the templates and the document setup it was built under.
        m_seite.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    // Optional, so the page is built in the test body, after SetUp has installed the templates.
    std::optional<CWP2Page> m_seite;
    CStammdatenSeiten m_seiten;
};

TEST_F(StammdatenSeitenWP2Test, ShowingAHeatPumpReachesThePerformancePage)
{
    m_seite.emplace();
    // The maker is given the page directly, with an empty second name.
    m_seiten.ZeigeKomponente(*m_seite, S(u"Pompa A"), CKVXString());
    EXPECT_EQ(m_seite->GetWPumpenName().m_str, u"Pompa A");
    ASSERT_NE(m_seite->GetZeilen().GetAt(0), nullptr) << "the heat pump's rows are loaded";
    // Loaded rows come from "Pompa A"; the first has a source temperature of -5.
    EXPECT_FLOAT_EQ(m_seite->GetZeilen().GetAt(0)->GetQuellTemp(), -5.0f);
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace StammdatenSeitenWP2_test
