// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OrbentaApp.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

namespace StandardKomponenten_test {
namespace {

namespace {

using testing_support::messages;

// One start of the application: the library's contents, whether loading the default components
// succeeds, the expected default pump and tariff, and the one message expected, or empty for none.
struct Fall
{
    const char* name;
    std::u16string bibliothek;
    bool geladen;
    std::u16string wpumpe;
    std::u16string tarif;
    std::u16string meldung;
};

TEST(COrbentaAppStandard, TakesTheFirstHeatPumpThatIsNoReferencePumpAndTheFirstTariff)
{
    // A name ending in "_VDI4650" is skipped even when listed first. A pump outside the models
    // loaded by LadeModellListe is passed over. The tariff is simply the first entry, G12 ahead of
    // G11.
    const Fall faelle[] = {
        {"a reference pump first is passed over",
         u"[WPumpen]\r\nWPumpe1=LWi 10 (bib)_VDI4650\r\nWPumpe2=LWi 16 (bib)\r\n"
         u"[Tarife]\r\nTarif1=Taryfa G12 (bib)\r\nTarif2=Taryfa G11 (bib)\r\n",
         true, u"LWi 16 (bib)", u"Taryfa G12 (bib)", u""},
        {"only reference pumps end the start with the literal message",
         u"[WPumpen]\r\nWPumpe1=LWi 10 (bib)_VDI4650\r\n", false, u"", u"",
         u"Keine Wärmepumpen gefunden! No heat pumps found!"},
        {"a heat pump outside the edition's models is not offered",
         u"[WPumpen]\r\nWPumpe1=Fremde WP (bib)\r\nWPumpe2=SW 5 (bib)\r\n", true, u"SW 5 (bib)", u"", u""},
        {"no heat pumps and no tariffs leave both empty", u"", true, u"", u"", u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        // Only cases that expect a message script an answer for it; for the others any message
        // stays unanswered and is caught by the empty-records check.
        if (!fall.meldung.empty())
            messages().answerAllWithDefault();
        // Library and data files are made anew for each case, with the case's text as the
        // library's contents, so no case sees another's entries.
        testing_support::SharedLibrary bibliothek;
        testing_support::DataFiles dateien(u"", fall.bibliothek);
        COrbentaApp app(CStartOrdner{});
        // The model list is loaded before the defaults are chosen; the case with a foreign pump
        // depends on it.
        app.LadeModellListe();
        EXPECT_EQ(app.LadeStandardKomponenten(), fall.geladen);
        EXPECT_EQ(app.GetStdWPumpe().GetName().m_str, fall.wpumpe);
        EXPECT_EQ(app.GetStdTarif().GetName().m_str, fall.tarif);
        if (fall.meldung.empty()) {
            EXPECT_TRUE(messages().records().empty());
        } else {
            // Exactly one message, and its text must match the literal in both languages.
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(messages().records()[0].text, fall.meldung);
        }
    }
}

} // namespace

namespace {

TEST(COrbentaAppStandard, TheDefaultAntifreezeIsTheFirstEthyleneGlycol)
{
    // One library and the default antifreeze expected from it.
    struct FrostFall
    {
        const char* name;
        std::u16string bibliothek;
        bool gefunden;
        std::u16string frostschutz;
    };
    // An ethylene-glycol entry wins over an earlier propylene one; without one the first entry is
    // taken; an empty list finds nothing.
    const FrostFall faelle[] = {
        {"the first entry that names ethylene glycol",
         u"[FrostschutzMittel]\r\nFSMittel1=Glikol propylenowy 25% (bib)\r\nFSMittel2=Glikol etylenowy 25% "
         u"(bib)\r\n"
         u"FSMittel3=Glikol etylenowy 30% (bib)\r\n",
         true, u"Glikol etylenowy 25% (bib)"},
        {"without one the first entry",
         u"[FrostschutzMittel]\r\nFSMittel1=Glikol propylenowy 25% (bib)\r\nFSMittel2=Etanol (bib)\r\n", true,
         u"Glikol propylenowy 25% (bib)"},
        {"an empty list gives nothing", u"", false, u""},
    };
    for (const FrostFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::messages().reset();
        testing_support::SharedLibrary bibliothek;
        testing_support::DataFiles dateien(u"", fall.bibliothek);
        COrbentaApp app(CStartOrdner{});
        // Starts non-empty, so the empty case shows the call clears the name on failure instead of
        // leaving it as it was.
        CKVXString name(u"vorher");
        EXPECT_EQ(app.GetStdFrostschutz(name), fall.gefunden);
        EXPECT_EQ(name.m_str, fall.frostschutz);
    }
}

} // namespace

} // namespace
} // namespace StandardKomponenten_test
