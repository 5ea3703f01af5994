// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DimPunkt.h"

#include "engine/AuslegungsTemp.h"
#include "engine/WPKandidaten.h"
#include "engine/tests/dim_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DimPunkt_test {

namespace {

using namespace dim_testing;

// MinDimPunktTemp starts at the truncated norm outdoor temperature. Step by step it asks the
// document for the design values at each next degree and stops at the first one whose flow
// temperature is below 66. The search runs from -12 to 5, which is 18 questions; from -12 to 12 it
// is 25 questions and then gives 13 with message 3821. Monovalent mode and no kind return at once
// without a question.
TEST(DimPunkt, LowestDesignPoint)
{
    struct Fall
    {
        const char* name;
        int wpTyp;
        int betriebsweise;
        float nat;
        float vorlaufBei0; // design flow temperature V(t) = vorlaufBei0 - t
        int soll;
        // The number of dimWerte calls the search is expected to make.
        std::size_t fragen;
        bool meldung;
    };
    const Fall faelle[] = {
        {"monovalent: the norm outdoor temperature, no search", 0, 1, -12.7f, 80.0f, -12, 0, false},
        {"no kind chosen", -1, 5, -12.7f, 80.0f, -12, 0, false},
        {"-0.5 truncates to 0", 0, 1, -0.5f, 80.0f, 0, 0, false},
        // V = 50 - t: 62 °C at -12, below 66 at once
        {"the first temperature already", 0, 5, -12.7f, 50.0f, -12, 1, false},
        // V = 70 - t: at t = 4 exactly 66 (not below), at t = 5 65
        {"66 degrees exactly does not end the search", 1, 2, -12.7f, 70.0f, 5, 18, false},
        // V = 80 - t stays above 66 up to 12: 13 with message 3821
        {"no temperature up to 12", 2, 5, -12.7f, 80.0f, 13, 25, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        // Scripts an OK reply for message 3821, so that the case that reaches it does not stop at
        // an unanswered box.
        if (f.meldung)
            messages().answer(msg::AnswerOk);
        FakeDimDokument dok;
        const float v0 = f.vorlaufBei0;
        // The fake returns a fixed first and third value. The flow temperature falls by one degree
        // per degree of outdoor temperature, so the stopping degree can be worked out by hand.
        dok.dimWerte = [v0](int t) {
            return FakeDimDokument::DimWerte{5.0f, v0 - static_cast<float>(t), 7.0f};
        };
        CDimPunktAuswahl a;
        a.wpTyp = f.wpTyp;
        a.betriebsweise = f.betriebsweise;
        a.normAussenTempC = f.nat;
        // Preset to 4, so the check below shows whether the search replaced the source
        // temperature.
        a.quellTempC = 4;
        EXPECT_EQ(MinDimPunktTemp(dok, a), f.soll);
        EXPECT_EQ(dok.fragen.size(), f.fragen);
        EXPECT_EQ(meldungenSeit(0), (f.meldung ? Meldungen{{3821, u""}} : Meldungen{}));
        // the source-temperature rule: the user's value for brine, the
        // computed one (0 with the flow temperature only) for the others
        EXPECT_EQ(a.quellTempC, f.fragen == 0 || f.wpTyp == 0 ? 4 : 0);
    }
    messages().reset();
    FakeDimDokument dok;
    CDimPunktAuswahl abluft;
    abluft.wpTyp = 4;
    abluft.betriebsweise = 5;
    // Exhaust air (kind 4) is refused by the function itself. Kind 5 gets past that check and
    // fails in getIdxQME, which only accepts 0 to 4.
    erwarteFehler({{3162, u"CDimPage::SetMinDimPunktTemp"}}, [&] { MinDimPunktTemp(dok, abluft); });
    abluft.wpTyp = 5;
    erwarteFehler({{3162, u"CDimPage::getIdxQME"}}, [&] { MinDimPunktTemp(dok, abluft); });
}

// PruefeDimPunktTemp takes the mode, the minimum and the design point by reference. It returns
// whether the point passes and moves a failing one onto its bound: above 12 to 12, below the
// minimum to the minimum. Each correction shows exactly one message with the given text and
// caption, while mode 1 accepts any value.
TEST(DimPunkt, CheckOfTheDesignPoint)
{
    const testing_support::ShippedTexts texte;
    struct Fall
    {
        const char* name;
        int betriebsweise;
        int dimPunkt;
        bool soll;
        int nachher;
        const char16_t* text;
    };
    const Fall faelle[] = {
        {"12 passes", 5, 12, true, 12, nullptr},
        {"13 is corrected to 12", 5, 13, false, 12, u"Maksymalna temperatura projektowa\r\nwynosi 12 °C"},
        {"below the minimum", 2, -9, false, -8, u"Temperatura projektowa musi być większa lub równa -8 °C."},
        {"the minimum passes", 2, -8, true, -8, nullptr},
        {"monovalent passes anything", 1, 40, true, 40, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        if (f.text)
            messages().answer(msg::AnswerOk);
        int dimPunkt = f.dimPunkt;
        EXPECT_EQ(PruefeDimPunktTemp(f.betriebsweise, -8, dimPunkt), f.soll);
        EXPECT_EQ(dimPunkt, f.nachher);
        ASSERT_EQ(messages().records().size(), f.text ? 1u : 0u);
        if (f.text) {
            EXPECT_EQ(messages().records()[0].text, f.text);
            EXPECT_EQ(messages().records()[0].caption, u"Proces doboru");
        }
    }
}

// A progress fake that counts steps and end calls. Schritt pre-increments, so abbruchBei 0 never
// cancels, and a value n makes the n-th step return false.
class Fortschritt : public IKandidatenFortschritt
{
public:
    void Beginne(std::size_t) override {}
    bool Schritt() override { return ++schritte != abbruchBei; }
    void Beende() override { ++beendet; }
    std::size_t schritte = 0;
    std::size_t abbruchBei = 0;
    int beendet = 0;
};

// Five sections share the same two data rows and MedienTyp=0, so only the names decide which are
// listed. A sixth, "Gesperrt", also carries Auslegung=0.
class DialogListeTest : public DatenTest
{
protected:
    void SetUp() override
    {
        const std::u16string zeilen[] = {u"4.000/3.000/-5/8.000/7.200/2.000/2.400/6.000/4.800/55/60/0/",
                                         u"4.500/3.200/5/10.000/9.000/2.200/2.800/7.800/6.200/55/60/0/"};
        std::u16string s;
        for (const char16_t* name : {u"A 10", u"B 10", u"A 10_VDI4650", u"_VDI4650 C", u"A 10_vdi4650"})
            s += wpAbschnitt(name, u"MedienTyp=0\n", {zeilen[0], zeilen[1]});
        s += wpAbschnitt(u"Gesperrt", u"MedienTyp=0\nAuslegung=0\n", {zeilen[0], zeilen[1]});
        oeffne(s, u"");
        installiere(m_anwendung);
    }
    WaermepumpenAnwendung m_anwendung;
};

// Seven names go in and three come out. The progress moves four times, and Beende runs once.
TEST_F(DialogListeTest, HeatPumpsOfTheDesignPointDialog)
{
    CKVXStringArray namen;
    for (const char16_t* n : {u"A 10", u"A 10_VDI4650", u"Gesperrt", u"_VDI4650 C", u"A 10_vdi4650",
                              u"demo_heat_pump_(bib)", u"B 10"})
        namen.Add(S(n));
    Fortschritt f;
    std::vector<std::u16string> liste;
    for (const CKVXString& n : AuslegungsWPListe(namen, f))
        liste.push_back(n.m_str);
    // the reference records (the data files read "_vdi4650" as the same
    // record) and the library's sample record are no heat pump to choose;
    // the unit not released is left out; a name that begins with the suffix
    // is offered
    EXPECT_EQ(liste, (std::vector<std::u16string>{u"A 10", u"_VDI4650 C", u"B 10"}));
    EXPECT_EQ(f.schritte, 4u) << "a skipped record does not step the bar";
    EXPECT_EQ(f.beendet, 1);

    Fortschritt abbruch;
    // The third Schritt returns false and the list ends there. Only A 10 is kept, and Beende still
    // runs exactly once after the cancel.
    abbruch.abbruchBei = 3;
    liste.clear();
    for (const CKVXString& n : AuslegungsWPListe(namen, abbruch))
        liste.push_back(n.m_str);
    EXPECT_EQ(liste, std::vector<std::u16string>{u"A 10"});
    EXPECT_EQ(abbruch.beendet, 1);
}

} // namespace

} // namespace DimPunkt_test
