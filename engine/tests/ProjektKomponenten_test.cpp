// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ProjektKomponenten.h"

#include "model/testing/ModellFakes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FakeKontext;
using testing_support::messages;

TEST(KomponentenBindung, TheModelsReachTheBoundProjectUntilTheBindingGoes)
{
    FakeKontext dokument;
    CSetzeProjektKontext offen(&dokument);
    CProjektKomponenten erstes;
    CProjektKomponenten zweites;
    {
        CKomponentenBindung a(erstes);
        IProjektKontext* gebundenA = FindeProjektKontext();
        ASSERT_NE(gebundenA, nullptr);
        EXPECT_NE(gebundenA, &dokument);
        {
            CKomponentenBindung b(zweites);
            EXPECT_NE(FindeProjektKontext(), gebundenA) << "the inner binding answers";
        }
        EXPECT_EQ(FindeProjektKontext(), gebundenA) << "the outer binding is back";
    }
    EXPECT_EQ(FindeProjektKontext(), &dokument);
}

TEST(KomponentenBindung, TheDocumentsOwnQuestionsGoToTheContextOutside)
{
    CProjektKomponenten komponenten;
    {
        CKomponentenBindung ohneDokument(komponenten);
        EXPECT_FALSE(GetProjektKontext(false).IstDimensionierungAktiv());
        GetProjektKontext(false).DatenGeaendert(); // nobody to tell: no effect, no error
    }
    FakeKontext dokument;
    dokument.dimensionierung = true;
    CSetzeProjektKontext offen(&dokument);
    CKomponentenBindung bindung(komponenten);
    EXPECT_TRUE(GetProjektKontext(false).IstDimensionierungAktiv());
    GetProjektKontext(false).DatenGeaendert();
    EXPECT_EQ(dokument.datenGeaendert, 1);
}

TEST(KomponentenBindung, AMissingComponentIsAnObjectNotInitialised)
{
    CProjektKomponenten leer;
    CKomponentenBindung bindung(leer);
    struct Fall
    {
        const char* name;
        void (*aufruf)();
        const char16_t* kontext;
    };
    const Fall faelle[] = {
        {"heat pump output", [] { GetProjektKontext(false).WPLeistungOhneKorr(0.0f, 35.0f, 1); },
         u"CKomponentenKontext::WPLeistungOhneKorr"},
        {"climate",
         [] {
             float temps[12];
             GetProjektKontext(false).GetKlimaMonatsTemps(temps);
         },
         u"CKomponentenKontext::GetKlimaMonatsTemps"},
        {"exhaust air", [] { GetProjektKontext(false).HausAbluftVolumenstrom(); },
         u"CKomponentenKontext::HausAbluftVolumenstrom"},
        {"monthly demand", [] { GetProjektKontext(false).HausMonatsHeizbedarf(0); },
         u"CKomponentenKontext::HausMonatsHeizbedarf"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3101u);
        EXPECT_EQ(messages().records()[0].location, fall.kontext);
    }
}

} // namespace
