// SPDX-License-Identifier: GPL-3.0-or-later
// The values the document's design test reads from the heat-source pages
// through the project window.
#include "app/FensterRegister.h"
#include "app/ProjektFenster.h"

#include "document/testing/dokument_testing.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WQTestSeiten_test {

namespace {

using datensheet_testing::TestDatenPage;
using testing_support::messages;

// A heat-source page that offers the values typed on it, by id.
class FakeQuellenSeite : public TestDatenPage
{
public:
    // The wizard flag reaches the base class as 1 or 0, and the page always reports that it can
    // compute.
    FakeQuellenSeite(int typ, bool wizard) : TestDatenPage(typ, u"Quelle", wizard ? 1 : 0) {}
    int KannBerechnen() override { return 1; }
    CKVXVariant GetSeitenEingabe(unsigned int id) override
    {
        // Every id asked for is recorded in order, duplicates included, before the lookup. An id
        // with no typed value yields a default-constructed variant.
        gefragt.push_back(id);
        const auto it = eingaben.find(id);
        return it == eingaben.end() ? CKVXVariant() : it->second;
    }
    std::map<unsigned int, CKVXVariant> eingaben;
    std::vector<unsigned int> gefragt;
};

struct QuellenRegister
{
    QuellenRegister()
    {
        // Only WQ1 and WQ2 get a factory, each building a fake page with that slot's page type.
        // The Haus slot stays without a page, which is the case the error loop relies on.
        for (const auto& [seite, typ] :
             {std::pair{EDatenSeite::WQ1, kPageWQ1}, std::pair{EDatenSeite::WQ2, kPageWQ2}})
            r.RegistriereSeite(
                seite, 0,
                [typ](std::uint32_t, bool wizard) { return std::make_unique<FakeQuellenSeite>(typ, wizard); },
                [](COBTDatenPage&, const std::vector<CKVXString>&) {});
    }
    // The project window keeps a reference to this register. It is declared before m_projekt, so
    // it is destroyed after it.
    CFensterRegister r;
};

class WQTestSeitenTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // The page templates exist before the project window is built, and the message log is
        // cleared afterwards. Anything the construction reported therefore does not count against
        // the test.
        m_vorlagen.emplace();
        m_projekt.emplace(m_umgebung, m_register.r);
        messages().reset();
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the window goes first, then the templates, then the base
        // fixture.
        m_projekt.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    FakeQuellenSeite* seite(EDatenSeite s) const
    {
        // This gives nullptr when the slot has no page or holds a page of another type, which is
        // why the test asserts on it.
        return dynamic_cast<FakeQuellenSeite*>(m_projekt->seite(s));
    }

    testing_support::ShippedTexts m_texte;
    std::optional<datensheet_testing::TestSeitenVorlagen> m_vorlagen;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    // Installs the fake page environment for the fixture's lifetime. It is declared after
    // m_seitenUmgebung, so it points at an already constructed object.
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
    QuellenRegister m_register;
    std::optional<CProjektFenster> m_projekt;
};

// The document reads the values as entered on the source pages, saved or
// not; a slot without a page is a program error, and a page that offers no
// values an internal error.
TEST_F(WQTestSeitenTest, TheWindowHandsTheDocumentThePagesEnteredValues)
{
    COrbentaDoc& doc = m_projekt->GetDocument();
    ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
    FakeQuellenSeite* wq1 = seite(EDatenSeite::WQ1);
    FakeQuellenSeite* wq2 = seite(EDatenSeite::WQ2);
    ASSERT_NE(wq1, nullptr);
    ASSERT_NE(wq2, nullptr);
    // The values are set on the pages in memory and never saved, matching the "saved or not" case.
    wq1->eingaben = {{idQuellMediumIdx, CKVXVariant(1)}, {idWQuelleLaenge, CKVXVariant(120u)}};
    wq2->eingaben = {{idRohrAussen, CKVXVariant(40.0f)}};
    EXPECT_EQ(m_projekt->GetSeitenWert(EDatenSeite::WQ1, idQuellMediumIdx).GetIntVal(), 1);
    EXPECT_EQ(m_projekt->GetSeitenWert(EDatenSeite::WQ1, idWQuelleLaenge).GetUIntVal(), 120u);
    EXPECT_FLOAT_EQ(m_projekt->GetSeitenWert(EDatenSeite::WQ2, idRohrAussen).GetFloatVal(), 40.0f);
    // Each GetSeitenWert call asks its page once, so the two WQ1 reads leave exactly [medium,
    // length] here.
    EXPECT_EQ(wq1->gefragt, (std::vector<unsigned int>{idQuellMediumIdx, idWQuelleLaenge}));
    EXPECT_TRUE(messages().records().empty());

    struct Fall
    {
        const char* name;
        EDatenSeite seite;
        const char16_t* meldung;
    };
    const Fall faelle[] = {
        // The house slot has no page in this register.
        {"AbsentPage", EDatenSeite::Haus, u"slot"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The log is cleared per case and answered with defaults so the error message cannot
        // block. Exactly one message must appear, and its text must contain the expected fragment.
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_THROW(m_projekt->GetSeitenWert(f.seite, idQuellMediumIdx), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_NE(messages().records()[0].text.find(f.meldung), std::u16string::npos);
    }
}

} // namespace

} // namespace WQTestSeiten_test
