// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/JahresErgebnisMeldung.h"

#include "document/JahresKennzahlen.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace JahresErgebnisMeldung_test {

namespace {

using testing_support::messages;
using testing_support::ShippedTexts;

std::u16string text(unsigned int id)
{
    return CKVXString(id, nullptr).m_str;
}

std::u16string zeile(unsigned int id, const std::u16string& wert)
{
    CKVXString z;
    z.Format(id, CKVXString(wert));
    return z.m_str;
}

// 4,000 + 1,500 kWh of heat from 1,000 + 500 kWh of electricity, a second
// generator's 300 + 200 kWh, 1,500 kWh at 20 hundredths: 300 a year.
CJahresErgebnisAnzeige Anzeige()
{
    CJahresErgebnisAnzeige a;
    a.daten.SetWert(5, 1000.0f);
    a.daten.SetWert(6, 500.0f);
    a.daten.SetWert(7, 4000.0f);
    a.daten.SetWert(8, 1500.0f);
    a.daten.SetWert(9, 300.0f);
    a.daten.SetWert(10, 200.0f);
    a.betrWeiseIdx = 1;
    a.wwMitWP = 1;
    a.preise.Preis1 = 20.0f;
    a.preise.Preis3 = 20.0f;
    a.preise.Preis4 = 20.0f;
    a.tAnteil1 = 100;
    a.projektName = CKVXString(u"Dom Kowalskich");
    return a;
}

TEST(JahresErgebnisMeldung, NamesTheProjectAndEachFigureInTheTextTablesWords)
{
    const ShippedTexts texte;
    // Without a currency text the cost stands alone; text 3064 stands in for one.
    const std::u16string t = JahresErgebnisText(Anzeige(), 0).m_str;
    const std::u16string kosten =
        platform::fromUtf8(std::to_string(BerechneJahresKennzahlen(Anzeige()).betriebsKosten));
    // Each line is the text table's with its figure; none is empty.
    for (const std::u16string& erwartet : {zeile(7560, u"Dom Kowalskich"), zeile(7561, u"5500"),
                                           zeile(7562, u"1500"), zeile(7563, u"500"), zeile(7565, kosten)}) {
        SCOPED_TRACE(platform::toUtf8(erwartet));
        EXPECT_NE(t.find(erwartet), std::u16string::npos) << platform::toUtf8(t);
    }
    for (unsigned int id : {7560u, 7561u, 7562u, 7563u, 7564u, 7565u})
        EXPECT_FALSE(text(id).empty()) << id;
    // The factor with two decimals, as the results dialog writes it (3355).
    CKVXString jaz;
    jaz.Format(3355u, static_cast<double>(BerechneJahresKennzahlen(Anzeige()).jaz));
    EXPECT_NE(t.find(zeile(7564, jaz.m_str)), std::u16string::npos) << platform::toUtf8(t);
    EXPECT_EQ(t.find(u"%s"), std::u16string::npos) << platform::toUtf8(t);
    const std::u16string mitWaehrung = JahresErgebnisText(Anzeige(), 3064).m_str;
    EXPECT_NE(mitWaehrung.find(zeile(7565, kosten + u" " + text(3064))), std::u16string::npos)
        << platform::toUtf8(mitWaehrung);
}

TEST(JahresErgebnisMeldung, IsShownWithTheCaptionOfTheYearlyResults)
{
    const ShippedTexts texte;
    messages().reset();
    messages().answerAllWithDefault();
    ZeigeJahresErgebnisMeldung(Anzeige(), 4221);
    ASSERT_EQ(messages().records().size(), 1u);
    const auto& meldung = messages().records()[0];
    EXPECT_EQ(meldung.caption, text(3946));
    EXPECT_EQ(meldung.text, JahresErgebnisText(Anzeige(), 4221).m_str);
    EXPECT_NE(meldung.style & platform::msg::IconInformation, 0u);
}

// The running cost carries the currency a year of the edition's market; the
// currency texts of both market kinds are in the text table, so no cost is
// ever shown with a stand-in for a missing text.
TEST(JahresErgebnisMeldung, TheCurrencyTextsAreInTheTextTable)
{
    const ShippedTexts texte;
    struct Fall
    {
        unsigned int id;
        const char16_t* text;
    };
    // Prices per kWh are stored in hundredths of the currency: grosz, cents.
    const Fall faelle[] = {{6199, u"zł/rok"},  {6200, u"zł"},  {6198, u"gr/kWh"}, {6201, u"złoty"},
                           {3458, u"EUR/rok"}, {3460, u"EUR"}, {3088, u"ct/kWh"}, {6168, u"euro"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(text(f.id), f.text);
    }
    const std::u16string t = JahresErgebnisText(Anzeige(), 6199).m_str;
    const std::u16string kosten =
        platform::fromUtf8(std::to_string(BerechneJahresKennzahlen(Anzeige()).betriebsKosten));
    EXPECT_NE(t.find(zeile(7565, kosten + u" zł/rok")), std::u16string::npos) << platform::toUtf8(t);
}

} // namespace
} // namespace JahresErgebnisMeldung_test
