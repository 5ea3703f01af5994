// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ProjektKomponenten.h"

#include "model/testing/ModellFakes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

namespace ProjektKomponenten_test {

namespace {

using testing_support::FakeKontext;
using testing_support::messages;

// Whether a dimensioning runs belongs to the document: the one given is
// asked, and without one no dimensioning runs.
TEST(KomponentenKontext, TheDimensioningStateIsTheGivenDocuments)
{
    // With no document, IstDimensionierungAktiv is false. With one, it follows the document's flag
    // at the time of each call: setting it after construction changes the answer.
    const CProjektKomponenten komponenten;
    const CKomponentenKontext ohneDokument(komponenten);
    EXPECT_FALSE(ohneDokument.IstDimensionierungAktiv());
    FakeKontext dokument;
    const CKomponentenKontext mitDokument(komponenten, &dokument);
    EXPECT_FALSE(mitDokument.IstDimensionierungAktiv());
    dokument.dimensionierung = true;
    EXPECT_TRUE(mitDokument.IstDimensionierungAktiv());
}

TEST(KomponentenKontext, AMissingComponentIsAnObjectNotInitialised)
{
    // An empty CProjektKomponenten has none of the components the calls below need.
    const CProjektKomponenten leer;
    CKomponentenKontext projekt(leer);
    struct Fall
    {
        const char* name;
        void (*aufruf)(IProjektKontext&);
        const char16_t* kontext;
    };
    const Fall faelle[] = {
        {"heat pump output", [](IProjektKontext& p) { p.WPLeistungOhneKorr(0.0f, 35.0f, 1); },
         u"CKomponentenKontext::WPLeistungOhneKorr"},
        {"climate",
         [](IProjektKontext& p) {
             // The call fills twelve monthly values, so the buffer must hold twelve floats.
             float temps[12];
             p.GetKlimaMonatsTemps(temps);
         },
         u"CKomponentenKontext::GetKlimaMonatsTemps"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        // Scripts reply 1 for the message box that the missing component raises. Each call then
        // shows one message 3101, naming its own method, and throws UserException.
        messages().answer(1);
        EXPECT_THROW(fall.aufruf(projekt), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3101u);
        EXPECT_EQ(messages().records()[0].location, fall.kontext);
    }
}

} // namespace

} // namespace ProjektKomponenten_test
