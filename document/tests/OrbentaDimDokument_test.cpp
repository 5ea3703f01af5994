// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/OrbentaDimDokument.h"

#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKaelte.h"
#include "document/tests/projektweg_testing.h"
#include "engine/ProjektKomponenten.h"
#include "model/Haus2.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"

#include <gtest/gtest.h>

namespace OrbentaDimDokument_test {

namespace {

using projektweg_testing::ProjektwegTest;
using projektweg_testing::soleProjekt;

// The heat-pump selection's view of the open project answers what the
// document itself answers: the same components, the design values with the
// first heat source, and the cooling capacities without the evaluation's
// correction.
TEST_F(ProjektwegTest, TheSelectionSeesTheDocumentsOwnAnswers)
{
    // oeffne opens the brine project by its name; the document is used both directly and through
    // the view built next.
    auto doc = oeffne(soleProjekt(), u"Sole W");
    // The view holds the open document by reference, so both paths read the same project state.
    COrbentaDimDokument sicht(*doc);

    // Comparing addresses shows the view hands out the document's own components object, not a
    // separate one.
    EXPECT_EQ(&sicht.GetKomponenten(), &doc->GetKomponenten());

    float quelleC = 0.0f, vorlaufC = 0.0f, leistungKW = 0.0f, wwAnteilKW = 0.0f;
    CDokumentAuslegungswerte(*doc).GetDimWerte(0, -16, false, false, 1, quelleC, vorlaufC, leistungKW, false,
                                               *doc->GetWQuelle(true), wwAnteilKW, 0);
    // The view's outputs start at -99 so that an output it never writes fails the equality checks
    // instead of matching the reference's zeroes.
    float sichtQuelleC = -99.0f, sichtVorlaufC = -99.0f, sichtLeistungKW = -99.0f;
    // The view's call takes no heat source; the reference call passes GetWQuelle(true), so equal
    // outputs mean the view uses that first source.
    sicht.GetDimWerte(0, -16, false, false, 1, sichtQuelleC, sichtVorlaufC, sichtLeistungKW, false);
    EXPECT_EQ(sichtQuelleC, quelleC);
    EXPECT_EQ(sichtVorlaufC, vorlaufC);
    EXPECT_EQ(sichtLeistungKW, leistungKW);
    // A positive output keeps the equalities from being met by two results that both stayed at
    // zero.
    EXPECT_GT(leistungKW, 0.0f);

    const CKVXString ort = doc->GetHaus().get(idKlimaort).GetStringVal();
    float kaelteKW = 0.0f, entzugKWh = 0.0f;
    CDokumentKaelte(*doc).CirkaKaelteLeistungen(kaelteKW, entzugKWh, &doc->GetWPumpe(), 35.0f, 28.0f,
                                                vorlaufC, quelleC, doc->GetWQuelle(true), leistungKW, false,
                                                ort);
    // Starting at -1 makes an unwritten output fail, as above.
    float sichtKaelteKW = -1.0f, sichtEntzugKWh = -1.0f;
    // The view takes the pump and source by reference and writes its results through its last two
    // parameters; the reference call passes pointers with false for the correction.
    sicht.CirkaKaelteLeistungen(doc->GetWPumpe(), 35.0f, 28.0f, vorlaufC, quelleC, *doc->GetWQuelle(true),
                                leistungKW, ort, sichtKaelteKW, sichtEntzugKWh);
    EXPECT_EQ(sichtKaelteKW, kaelteKW);
    EXPECT_EQ(sichtEntzugKWh, entzugKWh);
    EXPECT_GT(kaelteKW, 0.0f);
    // No message may be recorded anywhere in the test, including by the reference calls.
    EXPECT_TRUE(testing_support::messages().records().empty());
}

} // namespace

} // namespace OrbentaDimDokument_test
