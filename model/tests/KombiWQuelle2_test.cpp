// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KombiWQuelle2.h"
#include "model/tests/model_testing.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace KombiWQuelle2_test {

namespace {

using namespace model_testing;

// Library text opened as the second argument of oeffne. Its WärmeleitAbs values 0.4 and 380 and
// the FSMKonz of 30 are the ones the dimensioning rows expect, and "Kombi Bib (bib)" is a combined
// source whose first source has its own library section; the library-source test uses it.
const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Laender]\n"
                            u"1#Niemcy#D\n"
                            u"13#Polska#PL\n"
                            u"[Glikol etylenowy_(bib)]\n"
                            u"FSMKonz=30\n"
                            u"[PE_(bib)]\n"
                            u"WärmeleitAbs=0.4\n"
                            u"[Miedź_(bib)]\n"
                            u"WärmeleitAbs=380\n"
                            u"[Kombi Bib (bib)]\n"
                            u"KQuelle1=Kombi Bib (bib)_(1)\n"
                            u"[Kombi Bib (bib)_(1)]\n"
                            u"QuellMediumIdx=0\n";

// User data text. "Kombi Alt" has no KQuelle keys and keeps its source values in its own section.
// "Kombi Zwei" links two sub-sections, suffixed _(1) and _(2), and "Kombi Eins" links one. The
// first sources of "Kombi Luft" and "Kombi Sechs" carry QuellMediumIdx 2 and 6, which the tests
// expect to refuse a second source.
const std::u16string kDat = u"[Kombi Alt]\n"
                            u"QuellMediumIdx=0\n"
                            u"WQuelleLänge=80\n"
                            u"BetrWeiseIdx=3\n"
                            u"DimPunktTemp=-4\n"
                            u"[Kombi Zwei]\n"
                            u"KQuelle1=Kombi Zwei_(1)\n"
                            u"KQuelle2=Kombi Zwei_(2)\n"
                            u"[Kombi Zwei_(1)]\n"
                            u"QuellMediumIdx=0\n"
                            u"WQuelleLänge=90\n"
                            u"BetrWeiseIdx=2\n"
                            u"DimPunktTemp=-7\n"
                            u"[Kombi Zwei_(2)]\n"
                            u"QuellMediumIdx=1\n"
                            u"WQuelleFläche=150\n"
                            u"[Kombi Eins]\n"
                            u"KQuelle1=Kombi Eins_(1)\n"
                            u"[Kombi Eins_(1)]\n"
                            u"QuellMediumIdx=0\n"
                            u"[Kombi Luft]\n"
                            u"KQuelle1=Kombi Luft_(1)\n"
                            u"[Kombi Luft_(1)]\n"
                            u"QuellMediumIdx=2\n"
                            u"[Kombi Sechs]\n"
                            u"KQuelle1=Kombi Sechs_(1)\n"
                            u"[Kombi Sechs_(1)]\n"
                            u"QuellMediumIdx=6\n";

class KombiWQuelle2Test : public DatenTest
{
protected:
    // Runs before every test: fills every climate temperature of the context with 5, opens kDat as
    // user data and kBib as library, then installs the application and change fakes.
    void SetUp() override
    {
        m_kontext.klimaTempsC.fill(5.0f);
        oeffne(kDat, kBib);
        installiere(m_anwendung);
        installiere(m_aenderung);
    }

    // Loads a record by name through geladen; a name that kDat lacks, such as "Neu", gives a new
    // record, as the first test shows.
    std::unique_ptr<CKombiWQuelle2> lade(std::u16string_view name) { return geladen<CKombiWQuelle2>(name); }

    // Reads a key from the files on disk, not from any record in memory, so a test sees only what
    // was really saved; an absent key compares equal to the text "<missing>".
    std::u16string datei(std::u16string_view section, std::u16string_view key) const
    {
        return m_files->readFromDisk(section, key);
    }

    // Its biboModus flag is set only at the end of the library-source test, where it lets the
    // library source take a result.
    WaermequellenAnwendung m_anwendung;
    // While its dimensionierung flag is false, SetDimDaten shows text 3219 and throws, as the
    // dimensioning test checks first.
    FakeKontext m_kontext;
    FakeDatenAenderung m_aenderung;
};

// A new record gets one source named by the record name plus "_(1)", and KQuelle1 links to it both
// in memory and on disk.
TEST_F(KombiWQuelle2Test, ANewCombinedSourceCreatesItsFirstSource)
{
    auto kombi = lade(u"Neu");
    ASSERT_TRUE(kombi->IstInitialisiert());
    EXPECT_FALSE(kombi->IstAltesFormat());
    EXPECT_EQ(kombi->GetAnzahlWQuellen(), 1);
    EXPECT_TRUE(kombi->HatWQuelle());
    EXPECT_FALSE(kombi->HatZweiteWQuelle());
    EXPECT_EQ(kombi->GetErsteWQuelle()->GetName().m_str, u"Neu_(1)");
    EXPECT_EQ(kombi->get(idKQuelle1).GetStringVal().m_str, u"Neu_(1)");
    EXPECT_EQ(kombi->getNameRef().m_str, u"Neu");
    // Saved at once, the new source with its defaults.
    EXPECT_EQ(datei(u"Neu", u"KQuelle1"), u"Neu_(1)");
    EXPECT_EQ(datei(u"Neu_(1)", u"QuellMediumIdx"), u"0");
    EXPECT_EQ(datei(u"Neu_(1)", u"WQuelleLänge"), u"100");
}

// The older form: with no KQuelle1 on disk, the record's own section is its single source, and
// KQuelle1 holds the record's own name only in memory.
TEST_F(KombiWQuelle2Test, TheOlderFormIsItsOwnOnlySource)
{
    auto kombi = lade(u"Kombi Alt");
    EXPECT_TRUE(kombi->IstAltesFormat());
    EXPECT_EQ(kombi->GetAnzahlWQuellen(), 1);
    CWQuelle2* erste = kombi->GetErsteWQuelle();
    EXPECT_EQ(erste->GetName().m_str, u"Kombi Alt");
    EXPECT_EQ(erste->get(idWQuelleLaenge).GetUIntVal(), 80u);
    EXPECT_EQ(kombi->get(idKQuelle1).GetStringVal().m_str, u"Kombi Alt") << "in memory";
    EXPECT_EQ(datei(u"Kombi Alt", u"KQuelle1"), u"<missing>");
    EXPECT_FALSE(kombi->ZweiteWQuelleMoeglich());

    // One OK answer for the single message that GetZweiteWQuelle shows before it throws.
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(kombi->GetZweiteWQuelle(), platform::UserException);
    // meldungenSeit(n) gives the messages recorded from index n on, so size() - 1 selects only the
    // last one.
    EXPECT_EQ(meldungenSeit(messages().records().size() - 1),
              (Meldungen{{3122, u"KombiWQuelle2::GetZweiteWQuelle1"}}));

    // Two answers, because AddZweiteWQuelle shows two messages, 3346 and then 3347, each naming
    // the record, before it throws; the number of sources stays 1.
    messages().answer(msg::AnswerOk, 2);
    const std::size_t marke = messages().records().size();
    EXPECT_THROW(kombi->AddZweiteWQuelle(), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke), (Meldungen{{3346, u"Kombi Alt"}, {3347, u"Kombi Alt"}}));
    EXPECT_EQ(kombi->GetAnzahlWQuellen(), 1);

    // The questions of the project come from this source.
    EXPECT_EQ(kombi->GetDimPunktTemp(), -4);
    // These answers follow BetrWeiseIdx=3 of the "Kombi Alt" section, read from the record's only
    // source.
    EXPECT_TRUE(kombi->IstMonoEnergetisch());
    EXPECT_TRUE(kombi->IstMonoBiAlternativ());
    EXPECT_FALSE(kombi->IstBiValent());
}

// With two sources, each one reads its own sub-section, and the project questions follow the
// first: DimPunktTemp -7 and BetrWeiseIdx 2 of "Kombi Zwei_(1)".
TEST_F(KombiWQuelle2Test, TwoSources)
{
    auto kombi = lade(u"Kombi Zwei");
    EXPECT_FALSE(kombi->IstAltesFormat());
    ASSERT_TRUE(kombi->HatZweiteWQuelle());
    EXPECT_EQ(kombi->GetErsteWQuelle()->get(idWQuelleLaenge).GetUIntVal(), 90u);
    EXPECT_EQ(kombi->GetZweiteWQuelle()->get(idWQuelleFlaeche).GetUIntVal(), 150u);
    EXPECT_EQ(kombi->GetZweiteWQuelle()->GetName().m_str, u"Kombi Zwei_(2)");
    // A record that already holds two sources cannot take another one.
    EXPECT_FALSE(kombi->ZweiteWQuelleMoeglich()) << "two already";
    EXPECT_EQ(kombi->GetDimPunktTemp(), -7);
    // With BetrWeiseIdx 2, bivalent and mono/bi-parallel are expected to be true, while return
    // raise and monovalent are expected to be false.
    EXPECT_TRUE(kombi->IstBiValent());
    EXPECT_TRUE(kombi->IstMonoBiParallel());
    EXPECT_FALSE(kombi->IstMitRLanhebung());
    EXPECT_FALSE(kombi->IstMonoValent());
}

// The sources are found by the suffix text of the language in force, also
// after that text changed between two look-ups.
TEST_F(KombiWQuelle2Test, TheSourcesAreFoundByTheSuffixTextInForce)
{
    auto kombi = lade(u"Kombi Zwei");
    ASSERT_EQ(kombi->GetZweiteWQuelle()->GetName().m_str, u"Kombi Zwei_(2)");
    // Entry 3360 is changed process-wide through setEntry, so the standard pattern is kept here
    // and put back at the end.
    const CKVXString ueblich = CResManager::getLangText(3360);
    ASSERT_EQ(ueblich.m_str, u"_(%i)");

    // The pattern "Zwei_(%i)" still matches the tail of "Kombi Zwei_(2)", so both sources are
    // still found under their old names.
    CResManager::setEntry(3360, S(u"Zwei_(%i)"));
    EXPECT_EQ(kombi->GetZweiteWQuelle()->GetName().m_str, u"Kombi Zwei_(2)");
    EXPECT_EQ(kombi->GetErsteWQuelle()->GetName().m_str, u"Kombi Zwei_(1)");

    // A suffix that no name carries: no second source; the first is the
    // first name, as for the older form.
    CResManager::setEntry(3360, S(u"-%i"));
    // This failure reports location GetZweiteWQuelle3, not the GetZweiteWQuelle1 of the older
    // form, so the two cases can be told apart.
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(kombi->GetZweiteWQuelle(), platform::UserException);
    EXPECT_EQ(meldungenSeit(messages().records().size() - 1),
              (Meldungen{{3122, u"KombiWQuelle2::GetZweiteWQuelle3"}}));
    EXPECT_EQ(kombi->GetErsteWQuelle()->GetName().m_str, u"Kombi Zwei_(1)");

    // After the standard pattern is restored, the second source is found again, so the lookup
    // follows the entry in force at each call rather than one fixed at load.
    CResManager::setEntry(3360, ueblich);
    EXPECT_EQ(kombi->GetZweiteWQuelle()->GetName().m_str, u"Kombi Zwei_(2)");
}

TEST_F(KombiWQuelle2Test, ARefillKeepsBothSources)
{
    // fill re-reads the record by name; afterwards both sources and the KQuelle2 link must still
    // be there, and SaveDaten writes the link back unchanged.
    auto kombi = lade(u"Kombi Zwei");
    // The document refills its record after every change.
    CKVXdatenProvider::get().fill(*kombi, S(u"Kombi Zwei"));
    EXPECT_EQ(kombi->GetAnzahlWQuellen(), 2);
    EXPECT_EQ(kombi->get(idKQuelle2).GetStringVal().m_str, u"Kombi Zwei_(2)");
    kombi->SaveDaten();
    EXPECT_EQ(datei(u"Kombi Zwei", u"KQuelle2"), u"Kombi Zwei_(2)");

    // A second record of the same name sees the same two sources.
    auto zweiter = lade(u"Kombi Zwei");
    // Loading a second record of the same name leaves the first one with its two sources as well.
    EXPECT_EQ(zweiter->GetAnzahlWQuellen(), 2);
    EXPECT_EQ(kombi->GetAnzahlWQuellen(), 2);
}

TEST_F(KombiWQuelle2Test, AddingAndDeletingTheSecondSource)
{
    // Deleting removes the whole "_(2)" section and the KQuelle2 key from disk and empties
    // KQuelle2 in memory, while KQuelle1 stays.
    auto kombi = lade(u"Kombi Zwei");
    kombi->DeleteZweiteWQuelle();
    EXPECT_EQ(kombi->GetAnzahlWQuellen(), 1);
    EXPECT_EQ(kombi->get(idKQuelle2).GetStringVal().m_str, u"");
    EXPECT_EQ(datei(u"Kombi Zwei_(2)", u"QuellMediumIdx"), u"<missing>") << "the section is gone";
    EXPECT_EQ(datei(u"Kombi Zwei", u"KQuelle2"), u"<missing>");
    EXPECT_EQ(datei(u"Kombi Zwei", u"KQuelle1"), u"Kombi Zwei_(1)");
    // A second delete with only one source left changes nothing and does not throw.
    kombi->DeleteZweiteWQuelle();
    EXPECT_EQ(kombi->GetAnzahlWQuellen(), 1) << "nothing with one source";

    // Added again, the second source starts from the defaults, not from the
    // deleted one's values.
    ASSERT_TRUE(kombi->ZweiteWQuelleMoeglich());
    // The new second source gets the same "_(2)" name as before, but with the default values area
    // 1 and medium 0, and it is written to disk at once.
    kombi->AddZweiteWQuelle();
    ASSERT_EQ(kombi->GetAnzahlWQuellen(), 2);
    EXPECT_EQ(kombi->GetZweiteWQuelle()->get(idWQuelleFlaeche).GetUIntVal(), 1u);
    EXPECT_EQ(kombi->GetZweiteWQuelle()->get(idQuellMediumIdx).GetIntVal(), 0);
    EXPECT_EQ(datei(u"Kombi Zwei", u"KQuelle2"), u"Kombi Zwei_(2)");
    EXPECT_EQ(datei(u"Kombi Zwei_(2)", u"WQuelleFläche"), u"1");

    // A record that had only one source from the start also names its second one with the "_(2)"
    // suffix.
    auto eins = lade(u"Kombi Eins");
    eins->AddZweiteWQuelle();
    EXPECT_EQ(eins->GetZweiteWQuelle()->GetName().m_str, u"Kombi Eins_(2)");
    EXPECT_EQ(datei(u"Kombi Eins", u"KQuelle2"), u"Kombi Eins_(2)");
}

// Media index 2 and 6 refuse a second source; the ground source of "Kombi Eins", medium 0, accepts
// one in the test above.
TEST_F(KombiWQuelle2Test, OnlyAGroundSourceTakesASecondOne)
{
    struct Row
    {
        const char* name;
        const char16_t* kombi;
    };
    const Row rows[] = {{"air", u"Kombi Luft"}, {"kind 6", u"Kombi Sechs"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto kombi = lade(row.kombi);
        EXPECT_FALSE(kombi->ZweiteWQuelleMoeglich());
        // Two OK answers for messages 3346 and 3347, which both name the record before the throw.
        messages().answer(msg::AnswerOk, 2);
        const std::size_t marke = messages().records().size();
        EXPECT_THROW(kombi->AddZweiteWQuelle(), platform::UserException);
        EXPECT_EQ(meldungenSeit(marke), (Meldungen{{3346, row.kombi}, {3347, row.kombi}}));
        EXPECT_EQ(kombi->GetAnzahlWQuellen(), 1);
    }
}

TEST_F(KombiWQuelle2Test, SaveAsWritesACopyThatSharesNothing)
{
    // The length is changed only in memory; SaveAs must write that 95 into the copy while the
    // original's section on disk keeps 90.
    auto kombi = lade(u"Kombi Zwei");
    kombi->GetErsteWQuelle()->get(idWQuelleLaenge) = 95u;
    kombi->SaveAs(S(u"Kopie"));

    EXPECT_EQ(datei(u"Kopie", u"KQuelle1"), u"Kopie_(1)");
    EXPECT_EQ(datei(u"Kopie", u"KQuelle2"), u"Kopie_(2)");
    EXPECT_EQ(datei(u"Kopie_(1)", u"WQuelleLänge"), u"95");
    EXPECT_EQ(datei(u"Kopie_(2)", u"WQuelleFläche"), u"150");
    EXPECT_EQ(datei(u"Kombi Zwei_(1)", u"WQuelleLänge"), u"90") << "the original is not saved";

    // The original keeps its name, its section names and its sources.
    EXPECT_EQ(kombi->getNameRef().m_str, u"Kombi Zwei");
    EXPECT_EQ(kombi->get(idKQuelle1).GetStringVal().m_str, u"Kombi Zwei_(1)");
    EXPECT_EQ(kombi->get(idKQuelle2).GetStringVal().m_str, u"Kombi Zwei_(2)");
    EXPECT_EQ(kombi->GetErsteWQuelle()->GetName().m_str, u"Kombi Zwei_(1)");
    kombi->SaveDaten();
    EXPECT_EQ(datei(u"Kombi Zwei", u"KQuelle1"), u"Kombi Zwei_(1)");

    // The copy loaded as a record of its own is independent of the original.
    auto kopie = lade(u"Kopie");
    ASSERT_EQ(kopie->GetAnzahlWQuellen(), 2);
    // Changing the original after the copy has loaded leaves the copy's values and links as they
    // were, and the copy has a source object of its own.
    kombi->GetErsteWQuelle()->get(idWQuelleLaenge) = 70u;
    kombi->get(idKQuelle2) = S(u"Anders");
    EXPECT_EQ(kopie->GetErsteWQuelle()->get(idWQuelleLaenge).GetUIntVal(), 95u);
    EXPECT_EQ(kopie->get(idKQuelle2).GetStringVal().m_str, u"Kopie_(2)");
    EXPECT_NE(kopie->GetErsteWQuelle(), kombi->GetErsteWQuelle());

    // The older form copies to the older form.
    auto alt = lade(u"Kombi Alt");
    // In the older form, KQuelle1 of the copy names the copy itself and the values sit in the same
    // section, so the copy loads as the older form again.
    alt->SaveAs(S(u"Kopie Alt"));
    EXPECT_EQ(datei(u"Kopie Alt", u"KQuelle1"), u"Kopie Alt");
    EXPECT_EQ(datei(u"Kopie Alt", u"WQuelleLänge"), u"80");
    auto kopieAlt = lade(u"Kopie Alt");
    EXPECT_TRUE(kopieAlt->IstAltesFormat());

    // An empty name shows one message located in CKombiWQuelle2::SaveAs and returns without
    // throwing.
    messages().answer(msg::AnswerOk);
    EXPECT_NO_THROW(kombi->SaveAs(CKVXString()));
    EXPECT_EQ(messages().records().back().location, u"CKombiWQuelle2::SaveAs");
    // A default-built record that was never initialised writes nothing on SaveAs and does not
    // throw.
    CKombiWQuelle2 leer;
    EXPECT_NO_THROW(leer.SaveAs(S(u"Nirgends")));
    EXPECT_EQ(datei(u"Nirgends", u"KQuelle1"), u"<missing>");
}

TEST_F(KombiWQuelle2Test, ResetAndSaveCoverBothSources)
{
    auto kombi = lade(u"Kombi Zwei");
    kombi->GetErsteWQuelle()->get(idWQuelleLaenge) = 50u;
    kombi->GetZweiteWQuelle()->get(idWQuelleFlaeche) = 60u;
    // reset drops the unsaved changes of both sources and returns them to the disk values 90 and
    // 150.
    kombi->reset();
    EXPECT_EQ(kombi->GetErsteWQuelle()->get(idWQuelleLaenge).GetUIntVal(), 90u);
    EXPECT_EQ(kombi->GetZweiteWQuelle()->get(idWQuelleFlaeche).GetUIntVal(), 150u);

    kombi->GetErsteWQuelle()->get(idWQuelleLaenge) = 51u;
    kombi->GetZweiteWQuelle()->get(idWQuelleFlaeche) = 61u;
    // SaveDaten writes both sub-sections, not just the record's own section.
    kombi->SaveDaten();
    EXPECT_EQ(datei(u"Kombi Zwei_(1)", u"WQuelleLänge"), u"51");
    EXPECT_EQ(datei(u"Kombi Zwei_(2)", u"WQuelleFläche"), u"61");
    // Setting KQuelle2 through set with a third argument of 1 leaves the link on disk naming the
    // second source.
    kombi->set(idKQuelle2, CKVXVariant(S(u"Kombi Zwei_(2)")), 1);
    EXPECT_EQ(datei(u"Kombi Zwei", u"KQuelle2"), u"Kombi Zwei_(2)");
}

TEST_F(KombiWQuelle2Test, ShortDescription)
{
    // The short text follows the first source's medium index: 0 to 3 give the four texts of the
    // rows.
    auto kombi = lade(u"Kombi Eins");
    struct Row
    {
        int art;
        const char16_t* text;
    };
    const Row rows[] = {
        {0, u"Sonda gruntowa"}, {1, u"poziomy kolektor gruntowy"}, {2, u"Powietrze"}, {3, u"Woda"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.art);
        kombi->GetErsteWQuelle()->get(idQuellMediumIdx) = row.art;
        EXPECT_EQ(kombi->GetKurzInfo().m_str, row.text);
    }
    // Index 4 has no text, so GetKurzInfo shows a message from itself and throws, while an
    // uninitialised record returns an empty text without a message.
    kombi->GetErsteWQuelle()->get(idQuellMediumIdx) = 4;
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(kombi->GetKurzInfo(), platform::UserException);
    EXPECT_EQ(messages().records().back().location, u"CKombiWQuelle2::GetKurzInfo");
    CKombiWQuelle2 leer;
    EXPECT_EQ(leer.GetKurzInfo().m_str, u"");
}

TEST_F(KombiWQuelle2Test, QuestionsOfAnEmptyRecord)
{
    // Each question on an uninitialised record shows text 3101, located at that method, and
    // throws.
    CKombiWQuelle2 leer;
    EXPECT_FALSE(leer.IstInitialisiert());
    struct Row
    {
        const char16_t* kontext;
        void (*frage)(CKombiWQuelle2&);
    };
    const Row rows[] = {
        {u"CKombiWQuelle2::GetDimPunktTemp", [](CKombiWQuelle2& k) { k.GetDimPunktTemp(); }},
        {u"CKombiWQuelle2::IstMonoEnergetisch", [](CKombiWQuelle2& k) { k.IstMonoEnergetisch(); }},
        {u"CKombiWQuelle2::IstBiValent", [](CKombiWQuelle2& k) { k.IstBiValent(); }},
        {u"CKombiWQuelle2::IstMonoValent", [](CKombiWQuelle2& k) { k.IstMonoValent(); }},
        {u"CKombiWQuelle2::IstMonoBiParallel", [](CKombiWQuelle2& k) { k.IstMonoBiParallel(); }},
        {u"CKombiWQuelle2::IstMonoBiAlternativ", [](CKombiWQuelle2& k) { k.IstMonoBiAlternativ(); }},
        {u"CKombiWQuelle2::IstMitRLanhebung", [](CKombiWQuelle2& k) { k.IstMitRLanhebung(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::toUtf8(row.kontext));
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(row.frage(leer), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 3101u);
        EXPECT_EQ(messages().records().back().location, row.kontext);
    }
    // Both source getters fail on an empty record, each with text 3122 and a location ending in 1.
    messages().answer(msg::AnswerOk, 2);
    const std::size_t marke = messages().records().size();
    EXPECT_THROW(leer.GetErsteWQuelle(), platform::UserException);
    EXPECT_THROW(leer.GetZweiteWQuelle(), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke), (Meldungen{{3122, u"KombiWQuelle2::GetErsteWQuelle1"},
                                               {3122, u"KombiWQuelle2::GetZweiteWQuelle1"}}));

    // init with a value list that holds nothing shows a message located at init(1) and throws.
    CKVXwerteListe keineWerte(S(u"Leer"));
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(leer.init(keineWerte), platform::UserException);
    EXPECT_EQ(messages().records().back().location, u"CKombiWQuelle2::init(1)");
}

TEST_F(KombiWQuelle2Test, TakingOverADimensioningResult)
{
    auto kombi = lade(u"Kombi Eins");
    // A reference to the first source, kept across every SetDimDaten call below; the checks read
    // the results through it.
    CWQuelle2& q = *kombi->GetErsteWQuelle();
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(
        kombi->SetDimDaten(m_kontext, 1, 0, 0, 32.0f, 200.0f, 400.0f, 2, -5, 3.0f, 10.0f, 2.0f, 0, 0, false),
        platform::UserException);
    EXPECT_EQ(messages().records().back().location, u"CKombiWQuelle2::SetDimDaten");
    EXPECT_EQ(messages().records().back().textId, 3219u);

    // With the flag set, each row takes a result over into the first source. The fixed arguments 2
    // and -5 come back in the collector row as BetrWeiseIdx and DimPunktTemp.
    m_kontext.dimensionierung = true;
    struct Wert
    {
        TOrbentaDatenID id;
        float wert;
    };
    struct Row
    {
        const char* name;
        int art;
        unsigned int tiefe;
        unsigned int anzahl;
        float da;
        float flaeche;
        float laenge;
        int medium;
        int sondenart;
        std::vector<Wert> erwartet;
        const char16_t* material;
    };
    const Row rows[] = {
        // Air: one of everything; a pipe the rule cannot take stays as it was.
        {"air",
         2,
         0,
         0,
         0.0f,
         0.0f,
         0.0f,
         1,
         0,
         {{idWQuelleLaenge, 1},
          {idSoleKreise, 1},
          {idWQuelleFlaeche, 1},
          {idWQuelleAbstand, 0.5f},
          {idBerechneVolStrom, 0},
          {idRohrAussen, 32},
          {idRohrInnen, 26}},
         u"PE_(bib)"},
        // n = int(400 / 100 + 0.9) = 4, s = 200 / 400; inner 26.5 mm for 32 mm;
        // glycol 30 %: 10000 / (1051.3 * 3.76 * 0.278 * 3) = 3.033 -> 3.1 m³/h.
        {"collector",
         1,
         0,
         0,
         32.0f,
         200.0f,
         400.0f,
         0,
         0,
         {{idWQuelleLaenge, 400},
          {idSoleKreise, 4},
          {idWQuelleFlaeche, 200},
          {idWQuelleAbstand, 0.5f},
          {idBerechneVolStrom, 1},
          {idRohrAussen, 32},
          {idRohrInnen, 26.5f},
          {idWaermeleitAbs, 0.4f},
          {idVolStrom, 3.1f},
          {idSondenReihe, 1},
          {idBetrWeiseIdx, 2},
          {idDimPunktTemp, -5}},
         u"PE_(bib)"},
        // 3 probes of 90 m, the standard probe: 26.2 mm inside, wall 0.43, glycol
        // 33 %: rho 3 * 1.7 + 1051.3, c_p 4.66 - 0.99, nu 1.92 * 3.3 - 1.55,
        // lambda 0.57 - 0.132; 10000 / (1056.4 * 3.67 * 0.278 * 3) = 3.093 -> 3.1.
        {"probes",
         0,
         90,
         3,
         40.0f,
         0.0f,
         0.0f,
         0,
         1,
         {{idWQuelleLaenge, 90},
          {idSoleKreise, 3},
          {idWQuelleFlaeche, 75},
          {idWQuelleAbstand, 0.5f},
          {idRohrAussen, 32},
          {idRohrInnen, 26.2f},
          {idWaermeleitAbs, 0.43f},
          {idFSMKonz, 33},
          {idFSMDichte, 1056.4f},
          {idFSMSpezW, 3.67f},
          {idFSMViskos, 4.786f},
          {idFSMWaermeLF, 0.438f},
          {idVolStrom, 3.1f},
          {idAbsRichtungIdx, 0},
          {idAbsLageBodenIdx, 1}},
         u"PE_(bib)"},
        // Kind 4: circuits of 103 m, 2.7 mm inside.
        {"kind 4",
         4,
         0,
         5,
         20.0f,
         120.0f,
         0.0f,
         0,
         0,
         {{idWQuelleLaenge, 515},
          {idSoleKreise, 5},
          {idWQuelleFlaeche, 120},
          {idWQuelleAbstand, 0.05f},
          {idBerechneVolStrom, 0},
          {idRohrAussen, 20},
          {idRohrInnen, 2.7f}},
         u"PE_(bib)"},
        {"kind 6",
         6,
         0,
         0,
         32.0f,
         0.0f,
         0.0f,
         0,
         0,
         {{idWQuelleLaenge, 0},
          {idSoleKreise, 0},
          {idWQuelleFlaeche, 0},
          {idWQuelleAbstand, 0},
          {idRohrInnen, 26.5f}},
         u"PE_(bib)"},
        // Direct evaporation lays copper.
        {"direct evaporation",
         1,
         0,
         0,
         32.0f,
         200.0f,
         400.0f,
         3,
         0,
         {{idWaermeleitAbs, 380}},
         u"Miedź_(bib)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kombi->SetDimDaten(m_kontext, row.art, row.tiefe, row.anzahl, row.da, row.flaeche, row.laenge, 2, -5,
                           3.0f, 10.0f, 2.0f, row.medium, row.sondenart, false);
        // The row's kind becomes the source's QuellMediumIdx, and the pipe material is the library
        // section the row names.
        EXPECT_EQ(q.get(idQuellMediumIdx).GetIntVal(), row.art);
        EXPECT_EQ(q.get(idAbsMaterial).GetStringVal().m_str, row.material);
        for (const Wert& w : row.erwartet) {
            const CKVXwert& v = q.get(w.id);
            // Reads each value by its stored type as a float, so one table can mix float,
            // unsigned, bool and int values; a bool such as idBerechneVolStrom counts as 1 or 0.
            const float gelesen = v.IsFloat()  ? v.GetFloatVal()
                                  : v.IsUInt() ? static_cast<float>(v.GetUIntVal())
                                  : v.IsBool() ? (v.GetBoolVal() ? 1.0f : 0.0f)
                                               : static_cast<float>(v.GetIntVal());
            // The 1e-3 tolerance allows for the float formulas, and the id is printed on failure
            // so the failing row entry can be found.
            EXPECT_NEAR(gelesen, w.wert, 1e-3f) << w.id;
        }
    }
    // The last argument false leaves the disk untouched, so none of the rows above saved anything.
    EXPECT_EQ(datei(u"Kombi Eins_(1)", u"WQuelleLänge"), u"<missing>") << "not saved without the flag";
    // With the last argument true the result is saved: for kind 0 the probe depth of 110 becomes
    // WQuelleLänge, just as 90 did in the probes row, and -8 becomes DimPunktTemp.
    kombi->SetDimDaten(m_kontext, 0, 110, 2, 32.0f, 0.0f, 0.0f, 1, -8, 3.0f, 10.0f, 2.0f, 0, 0, true);
    EXPECT_EQ(datei(u"Kombi Eins_(1)", u"WQuelleLänge"), u"110");
    EXPECT_EQ(datei(u"Kombi Eins_(1)", u"DimPunktTemp"), u"-8");

    struct Fehler
    {
        const char* name;
        int art;
        int sondenart;
        float laenge;
        unsigned int textId;
    };
    // Kind 7 fails with 3162; probe kind 3 and a collector of length 0 each fail with 3105, all
    // located in SetDimDaten.
    const Fehler fehler[] = {{"kind 7", 7, 0, 400.0f, 3162},
                             {"a probe kind outside the maker's", 0, 3, 400.0f, 3105},
                             {"a collector without pipe", 1, 0, 0.0f, 3105}};
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.name);
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(kombi->SetDimDaten(m_kontext, f.art, 90, 3, 32.0f, 200.0f, f.laenge, 2, -5, 3.0f, 10.0f,
                                        2.0f, 0, f.sondenart, false),
                     platform::UserException);
        EXPECT_EQ(messages().records().back().textId, f.textId);
        EXPECT_EQ(messages().records().back().location, u"CKombiWQuelle2::SetDimDaten");
    }
}

TEST_F(KombiWQuelle2Test, ALibrarySourceAsksOnlyWhileTheAnswerIsNo)
{
    m_kontext.dimensionierung = true;
    // A source from the library, asked to take a dimensioning result outside library-edit mode.
    auto kombi = lade(u"Kombi Bib (bib)");
    // One round: the library message (a ready text, so without a text id), the
    // refusal with the heat source as its context, the question.
    const Meldungen runde = {{0, u""}, {3109, u"Dolne źródło ciepła"}, {3351, u""}};
    struct Row
    {
        const char* name;
        std::vector<int> antworten;
        int runden;
    };
    const Row rows[] = {
        {"Yes aborts", {msg::AnswerYes}, 1},
        {"No asks again, then Yes", {msg::AnswerNo, msg::AnswerYes}, 2},
        {"a closed box aborts", {msg::AnswerCancel}, 1},
        {"an OK from a box without a user aborts", {msg::AnswerOk}, 1},
        {"three times No give up", {msg::AnswerNo, msg::AnswerNo, msg::AnswerNo}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // For each expected round: two OKs for the library message and the refusal, then the row's
        // answer to the question.
        for (const int antwort : row.antworten) {
            messages().answer(msg::AnswerOk, 2);
            messages().answer(antwort);
        }
        // One more OK for the closing message 3268 that ends every case.
        messages().answer(msg::AnswerOk);
        const std::size_t marke = messages().records().size();
        EXPECT_THROW(kombi->SetDimDaten(m_kontext, 1, 0, 0, 32.0f, 200.0f, 400.0f, 2, -5, 3.0f, 10.0f, 2.0f,
                                        0, 0, false),
                     platform::UserException);
        Meldungen erwartet;
        // The expected list is the round repeated row.runden times, then 3268; "No, then Yes" thus
        // gives 2 × 3 + 1 = 7 messages.
        for (int i = 0; i < row.runden; ++i)
            erwartet.insert(erwartet.end(), runde.begin(), runde.end());
        erwartet.emplace_back(3268, u"");
        EXPECT_EQ(meldungenSeit(marke), erwartet);
        // The first message of the batch is the library message, whose ready text contains this
        // phrase.
        EXPECT_NE(messages().records()[marke].text.find(u"z bazy danych"), std::u16string::npos);
        // However the questions were answered, the source keeps medium 0, not the kind 1 passed
        // in.
        EXPECT_EQ(kombi->GetErsteWQuelle()->get(idQuellMediumIdx).GetIntVal(), 0) << "nothing taken over";
    }

    // A program that answers every message with its default button ends too.
    messages().answerAllWithDefault();
    // Answering every box with its default button still reaches the closing 3268 and the throw.
    EXPECT_THROW(
        kombi->SetDimDaten(m_kontext, 1, 0, 0, 32.0f, 200.0f, 400.0f, 2, -5, 3.0f, 10.0f, 2.0f, 0, 0, false),
        platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 3268u);
    messages().reset();

    // In the library-edit mode the library source takes the result.
    m_anwendung.biboModus = true;
    // With biboModus set, the same call succeeds and the source takes kind 1 as its medium.
    kombi->SetDimDaten(m_kontext, 1, 0, 0, 32.0f, 200.0f, 400.0f, 2, -5, 3.0f, 10.0f, 2.0f, 0, 0, false);
    EXPECT_EQ(kombi->GetErsteWQuelle()->get(idQuellMediumIdx).GetIntVal(), 1);
}

// Section names that do not follow the rules: the record still has a first
// source and never crashes.
TEST_F(KombiWQuelle2Test, BrokenRecords)
{
    // Each row writes both link keys straight into the record's section before loading. For
    // example, "only a second name" leaves KQuelle1 empty, and the first source is then the
    // section that KQuelle2 names.
    struct Row
    {
        const char* name;
        const char16_t* kombi;
        const char16_t* quelle1;
        const char16_t* quelle2;
        int anzahl;
        const char16_t* erste;
    };
    const Row rows[] = {
        {"both names the same", u"Kaputt A", u"Gleich", u"Gleich", 1, u"Gleich"},
        {"only a second name", u"Kaputt B", u"", u"Kaputt B_(2)", 1, u"Kaputt B_(2)"},
        {"names without numbers", u"Kaputt C", u"Erste", u"Zweite", 2, u"Erste"},
        {"a name of a missing section", u"Kaputt D", u"Nirgends", u"", 1, u"Nirgends"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IGlobal::WriteIniString(S(row.kombi), S(u"KQuelle1"), S(row.quelle1), 0);
        IGlobal::WriteIniString(S(row.kombi), S(u"KQuelle2"), S(row.quelle2), 0);
        std::unique_ptr<CKombiWQuelle2> kombi;
        // Loading must not throw whatever the links hold, including a link to a section that does
        // not exist.
        ASSERT_NO_THROW(kombi = lade(row.kombi));
        EXPECT_EQ(kombi->GetAnzahlWQuellen(), row.anzahl);
        EXPECT_EQ(kombi->GetErsteWQuelle()->GetName().m_str, row.erste);
        // A record never reports both that a second source is possible and that it already has
        // one.
        EXPECT_FALSE(kombi->ZweiteWQuelleMoeglich() && kombi->HatZweiteWQuelle());
    }
    // Two sources whose names carry no number: the second cannot be found by it.
    auto kombi = lade(u"Kaputt C");
    messages().answer(msg::AnswerOk);
    // "Kaputt C" holds two sources, but "Zweite" carries no "_(2)" suffix, so the lookup fails at
    // location GetZweiteWQuelle3.
    EXPECT_THROW(kombi->GetZweiteWQuelle(), platform::UserException);
    EXPECT_EQ(messages().records().back().location, u"KombiWQuelle2::GetZweiteWQuelle3");
}

// A combined source saved through the data provider reads back in a new
// process as it was saved: names, sources and their values.
TEST_F(KombiWQuelle2Test, ASavedCombinedSourceReadsBackInANewProcess)
{
    auto kombi = lade(u"Kombi Zwei");
    // Both values are changed only in memory, so the check below shows that SaveAs wrote the copy
    // from the record in memory.
    kombi->GetErsteWQuelle()->get(idSoleKreise) = 7u;
    kombi->GetZweiteWQuelle()->get(idWQuelleAbstand) = 0.8f;
    kombi->SaveAs(S(u"Rundreise"));

    // The check runs in a child process so the copy is read from the files on disk and not from
    // anything this process still holds.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        int fehler = 0;
        try {
            // Reopens the same user and library files by path inside the child before the record
            // is filled from them.
            oeffneNeuImKind(m_files->userDatabasePath(), m_files->libraryPath());
            CKombiWQuelle2 neu;
            CKVXdatenProvider::get().fill(neu, S(u"Rundreise"));
            // Counts each differing value and prints its name; the count becomes the child's exit
            // code, and 0 means all values matched.
            const auto pruefe = [&](bool ok, const char* was) {
                if (!ok) {
                    std::fprintf(stderr, "%s differs\n", was);
                    ++fehler;
                }
            };
            pruefe(neu.GetAnzahlWQuellen() == 2, "the number of sources");
            pruefe(neu.get(idKQuelle1).GetStringVal().m_str == u"Rundreise_(1)", "KQuelle1");
            pruefe(neu.get(idKQuelle2).GetStringVal().m_str == u"Rundreise_(2)", "KQuelle2");
            pruefe(neu.GetErsteWQuelle()->get(idSoleKreise).GetUIntVal() == 7u, "SoleKreise");
            // The length 90 and the temperature -7 were never changed; they come through SaveAs
            // from "Kombi Zwei_(1)".
            pruefe(neu.GetErsteWQuelle()->get(idWQuelleLaenge).GetUIntVal() == 90u, "WQuelleLänge");
            pruefe(neu.GetErsteWQuelle()->get(idDimPunktTemp).GetIntVal() == -7, "DimPunktTemp");
            pruefe(std::fabs(neu.GetZweiteWQuelle()->get(idWQuelleAbstand).GetFloatVal() - 0.8f) < 1e-6f,
                   "WQuelleAbstand");
            pruefe(neu.GetZweiteWQuelle()->get(idWQuelleFlaeche).GetUIntVal() == 150u, "WQuelleFläche");
            pruefe(neu.GetZweiteWQuelle()->get(idQuellMediumIdx).GetIntVal() == 1, "QuellMediumIdx");
        } catch (...) {
            ::_exit(102);
        }
        ::_exit(fehler);
    }
    // The parent waits for the child, requires a normal exit, and then requires the exit code 0;
    // code 102 marks an exception in the child.
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values that differ in the new process (101/102: set-up failed)";
}

} // namespace

} // namespace KombiWQuelle2_test
