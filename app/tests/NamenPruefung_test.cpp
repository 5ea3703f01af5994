// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OrbentaApp.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

namespace NamenPruefung_test {

namespace {

using testing_support::messages;

// One row of the table: the list number (cast to TOrbentaListID), the name offered to it, whether
// it must be added, and a piece of the expected refusal.
struct Fall
{
    const char* name;
    int liste;
    std::u16string neu;
    bool frei;
    // An empty piece matches any text, so for the refused row with an empty piece only the single
    // message is checked, not its words.
    std::u16string meldung; // words that the refusal shows
};

TEST(COrbentaAppNamen, ANewNameIsAddedOnlyWhenNoListHoldsItAndItIsNoReservedName)
{
    const Fall faelle[] = {
        {"a free name is added to its list", 3, u"Nowa taryfa", true, u""},
        {"a tariff's name in other letter case is taken for a house", 1, u"mój TARIF", false,
         u"już wykorzystano"},
        {"the heat-source suffix is never allowed", 9, u"Sonda_(1)", false, u"już wykorzystano"},
        // A name with the library marker is refused for every list, naming
        // the marker as the name holds it.
        {"a library name is not for the user database", 0, u"Taryfa G11 (bib)", false,
         u"nie może zawierać „(bib)”"},
        {"the library's standard soil place in other case", 8, u"standardb_(BIB)", false,
         u"nie może zawierać „(BIB)”"},
        {"a climate place with the marker before its country", 2, u"Zgierz 95-100 (bib) (PL)", false,
         u"nie może zawierać „(bib)”"},
        {"a weather place with the marker in capitals", 11, u"(BIB) x (PL)", false,
         u"nie może zawierać „(BIB)”"},
        {"the marker alone as a sunshine place", 14, u"(bib)", false, u"nie może zawierać „(bib)”"},
        {"a ground-temperature place with the marker inside", 8, u"Grunt (Bib) 2", false,
         u"nie może zawierać „(Bib)”"},
        {"the computed weather place is reserved", 11, u"<obliczono z danych klimatycznych>", false,
         u"już wykorzystano"},
        {"a free climate place", 2, u"Kraków (PL)", true, u""},
        {"a list without a name check", 5, u"Osłona", false, u""},
        {"a slash in a project's name", 0, u"Dom/Garaż", false, u"znaku „/”"},
        {"an equals sign", 0, u"Dom=1", false, u"znaku „=”"},
        {"a colon", 1, u"Dom: parter", false, u"znaku „:”"},
        {"a backslash", 3, u"Taryfa\\G12", false, u"znaku „\\”"},
        {"a semicolon", 0, u"Dom;2", false, u"znaku „;”"},
        {"the plug-ins' field separator", 0, u"Dom§#§2", false, u"znaku „§”"},
        {"the first forbidden character is named", 0, u"a:b/c", false, u"znaku „:”"},
        {"a hyphen, blanks and Polish letters are fine", 0, u"Dom - Łódź 2", true, u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Messages are reset for each row, so the count at the end holds only this row's messages;
        // every question takes its default answer.
        messages().reset();
        messages().answerAllWithDefault();
        // The library and the data files are made anew for each row, so a name added by an earlier
        // row cannot make a later one taken.
        testing_support::SharedLibrary bibliothek;
        // The user data holds the tariff "Mój tarif" and the library holds "Taryfa G11 (bib)",
        // which the other-case and marker rows collide with.
        testing_support::DataFiles dateien(u"[Tarife]\r\nTarif1=Mój tarif\r\n",
                                           u"[Tarife]\r\nTarif1=Taryfa G11 (bib)\r\n");
        COrbentaApp app(CStartOrdner{});
        // The return value alone decides the branch below, and a refusal must not be silent.
        EXPECT_EQ(app.AddUniqueString(static_cast<TOrbentaListID>(fall.liste), CKVXString(fall.neu)),
                  fall.frei);

        if (fall.frei) {
            CKVXStringArray namen;
            // A name that was added must then be readable from the same list.
            CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(fall.liste), 1, nullptr, 0);
            EXPECT_TRUE(NameEnthalten(namen, CKVXString(fall.neu)));
            EXPECT_TRUE(messages().records().empty());
        } else {
            // A refusal shows exactly one message, and the first one must contain the expected
            // words.
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_NE(messages().records()[0].text.find(fall.meldung), std::u16string::npos);
        }
    }
}

} // namespace

} // namespace NamenPruefung_test
