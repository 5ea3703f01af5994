// SPDX-License-Identifier: GPL-3.0-or-later
#include "provider_fixture.h"
#include "shared/store/SchreibFehler.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXwertFabrik.h"

#include <cmath>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace DatenProvider_test {

namespace {

using namespace provider_test;

// The identifiers of the house, heat pump, tariff and project records.
const std::vector<std::uint16_t> kHausIDs = {29,  30,  31,  171, 172, 173, 179, 180, 181, 182, 183, 184, 185,
                                             186, 187, 188, 189, 190, 191, 192, 194, 195, 196, 197, 198, 199,
                                             200, 201, 202, 203, 204, 205, 206, 208, 209, 213, 215, 216, 221,
                                             222, 223, 224, 225, 226, 227, 228, 229, 230, 234, 238, 241, 242,
                                             244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256};
const std::vector<std::uint16_t> kWPumpeIDs = {381, 382, 384, 385, 386, 387, 388, 389, 390, 396, 404, 405,
                                               406, 407, 408, 409, 410, 414, 415, 416, 417, 418, 419, 420};
const std::vector<std::uint16_t> kTarifIDs = {426, 427, 428, 429, 430, 431, 432, 433, 434, 437, 440,
                                              441, 442, 443, 444, 445, 446, 447, 448, 450, 452, 453};
const std::vector<std::uint16_t> kProjektIDs = {
    456, 457, 458, 459, 460, 461, 462, 463, 464, 467, 468, 469, 470, 471, 472, 473, 474, 475,
    477, 478, 479, 481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 491, 495, 496, 497, 511,
    512, 513, 515, 516, 517, 518, 519, 520, 521, 522, 524, 525, 526, 527, 528, 529, 530, 531,
    532, 533, 534, 535, 536, 537, 538, 539, 540, 541, 542, 543, 544, 545, 546, 547, 548, 1419};

const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Musterhaus_(Bib)]\n"
                            u"AdrName=Bibliothek\n"
                            u"[Haus1]\n"
                            u"AdrName=Aus der Bibliothek\n"
                            u"NormwaermeBedarf=8.5\n"
                            u"HeizVorlauf=40.0\n"
                            u"WWproTag=250\n"
                            u"FussbodenHeiz=0\n"
                            u"[Quelle1]\n"
                            u"QuellMediumIdx=3\n"
                            u"[Quelle4]\n"
                            u"QuellMediumIdx=2\n";

const std::u16string kDat = u"[Haus1]\n"
                            u"AdrName=\n"
                            u"HeizVorlauf=\n"
                            u"DeckungFB=80\n"
                            u"[Haus Ölberg]\n"
                            u"AdrName=Ölberg\n"
                            u"[Eigenes_(Bib)]\n"
                            u"AdrName=Kopie\n"
                            u"[Quelle2]\n"
                            u"QuellMediumIdx=1\n"
                            u"[Quelle3]\n"
                            u"QuellMediumIdx=-2\n"
                            u"[Quelle4]\n"
                            u"QuellMediumIdx=\n";

class DatenProviderTest : public ProviderTest
{
protected:
    void SetUp() override
    {
        ProviderTest::SetUp();
        oeffne(kDat, kBib);
    }
};

TEST_F(DatenProviderTest, RecordsOfOneNameShareTheirValueObjects)
{
    TestConsumer a({171, 179});
    TestConsumer b({179, 185});
    provider().fill(a, S(u"Haus1"));
    provider().fill(b, S(u"Haus1"));
    EXPECT_EQ(&a.wert(179), &b.wert(179));
    a.wert(179) = 12.5f;
    EXPECT_NEAR(b.wert(179).GetFloatVal(), 12.5f, 1e-6);
    EXPECT_EQ(&provider().getWerte(S(u"Haus1")).get(idNormwaermeBedarf), &a.wert(179));
    EXPECT_EQ(provider().getWerte(S(u"Haus1")).GetCount(), 3) << "the cache holds the union of the requests";
}

TEST_F(DatenProviderTest, RecordNamesMatchWithoutRegardToCaseAsInTheDataFiles)
{
    TestConsumer first({171});
    TestConsumer second({171});
    provider().fill(first, S(u"Haus Ölberg"));
    provider().fill(second, S(u"HAUS öLBERG"));
    EXPECT_EQ(&first.wert(171), &second.wert(171)) << "one record, one value set";
    EXPECT_EQ(first.wert(171).GetStringVal().m_str, u"Ölberg");
    EXPECT_EQ(second.getConsumerName().m_str, u"HAUS öLBERG")
        << "each record keeps the name it was filled as";
    EXPECT_EQ(provider().getWerte(S(u"haus ölberg")).getName().m_str, u"Haus Ölberg")
        << "the cached list keeps the name of its first fill";

    // Letters other than A to Z and the umlauts are not folded, by the files either.
    TestConsumer accent({171});
    TestConsumer other({171});
    provider().fill(accent, S(u"Ort É"));
    provider().fill(other, S(u"Ort é"));
    EXPECT_NE(&accent.wert(171), &other.wert(171));
}

TEST_F(DatenProviderTest, LibraryFallbackThroughTheProvider)
{
    TestConsumer haus({171, 172, 179, 180, 182, 185, 189});
    provider().fill(haus, S(u"Haus1"));
    struct Row
    {
        const char* name;
        std::uint16_t id;
        std::function<void(const CKVXwert&)> check;
    };
    const Row rows[] = {
        {"present but empty text in the user database hides the library", 171,
         [](const CKVXwert& w) { EXPECT_EQ(w.GetStringVal().m_str, u""); }},
        {"in neither file: the default", 172,
         [](const CKVXwert& w) { EXPECT_EQ(w.GetStringVal().m_str, u""); }},
        {"float only in the library", 179,
         [](const CKVXwert& w) { EXPECT_NEAR(w.GetFloatVal(), 8.5f, 1e-6); }},
        {"float present but empty in the user database: its default, not the library's 40", 180,
         [](const CKVXwert& w) { EXPECT_NEAR(w.GetFloatVal(), 35.0f, 1e-6); }},
        {"bool only in the library", 182, [](const CKVXwert& w) { EXPECT_FALSE(w.GetBoolVal()); }},
        {"unsigned from the user database", 185, [](const CKVXwert& w) { EXPECT_EQ(w.GetUIntVal(), 80u); }},
        {"unsigned only in the library", 189, [](const CKVXwert& w) { EXPECT_EQ(w.GetUIntVal(), 250u); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CKVXwert& w = haus.wert(row.id);
        row.check(w);
        EXPECT_FALSE(w.changed()) << "a value read from the files is unchanged";
    }

    // A text missing in the user database comes from the library.
    TestConsumer muster({171});
    provider().fill(muster, S(u"Musterhaus_(Bib)"));
    EXPECT_EQ(muster.wert(171).GetStringVal().m_str, u"Bibliothek");
}

TEST_F(DatenProviderTest, AValueInNeitherFileComesWithItsDefault)
{
    TestConsumer haus({172, 181, 183, 188, 190, 196});
    provider().fill(haus, S(u"Neues Haus"));
    struct Row
    {
        const char* name;
        std::uint16_t id;
        CKVXVariant expected;
    };
    const Row rows[] = {
        {"text", 172, CKVXVariant(u"")},         {"float 28.0", 181, CKVXVariant(28.0f)},
        {"bool false", 183, CKVXVariant(false)}, {"int 1", 188, CKVXVariant(1)},
        {"unsigned 50", 190, CKVXVariant(50u)},  {"float 1.1", 196, CKVXVariant(1.1f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CKVXwert& w = haus.wert(row.id);
        EXPECT_EQ(w.GetKVXType(), row.expected.GetKVXType());
        EXPECT_TRUE(static_cast<const CKVXVariant&>(w) == row.expected);
        EXPECT_TRUE(w.getOriginal() == row.expected);
        EXPECT_FALSE(w.changed());
    }
}

TEST_F(DatenProviderTest, SaveWritesIntoMemoryAndPersistWritesTheFile)
{
    const std::string before = datBytes();
    TestConsumer haus({171, 179, 182, 185, 188});
    provider().fill(haus, S(u"Haus1"));
    haus.wert(171) = CKVXString(u"Neuer Name");
    haus.wert(179) = 9.25f;
    haus.wert(182) = true;
    haus.wert(185) = 60u;
    haus.wert(188) = -4;
    provider().save(haus.liste(), 0);
    for (const std::uint16_t id : {171, 179, 182, 185, 188})
        EXPECT_FALSE(haus.wert(id).changed()) << id;
    EXPECT_EQ(datBytes(), before) << "save alone does not touch the file";

    struct Row
    {
        const char16_t* key;
        const char16_t* text;
    };
    const Row rows[] = {{u"AdrName", u"Neuer Name"},
                        {u"NormwaermeBedarf", u"9.250000"},
                        {u"FussbodenHeiz", u"1"},
                        {u"DeckungFB", u"60"},
                        {u"WWmitWP", u"-4"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::toUtf8(row.key));
        EXPECT_EQ(lies(u"Haus1", row.key), row.text);
    }

    provider().persist();
    EXPECT_NE(datText().find(u"adrname=Neuer Name\n"), std::u16string::npos) << platform::toUtf8(datText());
    EXPECT_NE(datText().find(u"normwaermebedarf=9.250000\n"), std::u16string::npos);

    haus.wert(171) = CKVXString(u"Sofort");
    provider().save(haus.liste(), 1);
    EXPECT_NE(datText().find(u"adrname=Sofort\n"), std::u16string::npos) << "persistNow writes the file";
}

TEST_F(DatenProviderTest, SaveWithoutPersistLeavesTheFileAsItWasWhenTheProgramEnds)
{
    const std::string before = datBytes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        try {
            TestConsumer haus({171, 179});
            provider().fill(haus, S(u"Haus1"));
            haus.wert(171) = CKVXString(u"Nie auf der Platte");
            provider().save(haus.liste(), 0);
            provider().save(S(u"Haus1"), idNormwaermeBedarf, haus.wert(179), 0);
            code = lies(u"Haus1", u"AdrName") == u"Nie auf der Platte" ? 0 : 1;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child saved into memory";
    EXPECT_EQ(datBytes(), before);
}

TEST_F(DatenProviderTest, SavingANonPersistentValueWritesNothing)
{
    const std::string before = datBytes();
    TestConsumer haus({251});
    provider().fill(haus, S(u"Haus1"));
    ASSERT_FALSE(haus.wert(251).isPersistent());
    haus.wert(251) = 42.0f;
    ASSERT_TRUE(haus.wert(251).changed());
    provider().save(S(u"Haus1"), idAuslegungVorlauf, haus.wert(251), 1);
    EXPECT_FALSE(haus.wert(251).changed());
    EXPECT_NEAR(haus.wert(251).GetFloatVal(), 42.0f, 1e-6);
    haus.wert(251) = 43.0f;
    provider().save(haus.liste(), 0);
    EXPECT_FALSE(haus.wert(251).changed());
    EXPECT_EQ(datBytes(), before);
}

TEST_F(DatenProviderTest, ResetWerteRestoresTheValuesLastReadOrSaved)
{
    TestConsumer haus({171, 185});
    provider().fill(haus, S(u"Haus1"));
    haus.wert(185) = 10u;
    provider().resetWerte(S(u"HAUS1"));
    EXPECT_EQ(haus.wert(185).GetUIntVal(), 80u) << "back to the value read";
    haus.wert(185) = 20u;
    provider().save(haus.liste(), 0);
    haus.wert(185) = 30u;
    haus.wert(171) = CKVXString(u"x");
    provider().resetWerte(S(u"Haus1"));
    EXPECT_EQ(haus.wert(185).GetUIntVal(), 20u) << "back to the value saved";
    EXPECT_EQ(haus.wert(171).GetStringVal().m_str, u"");

    const auto shown = erwarteFehler({0}, [] { provider().resetWerte(S(u"Nie gefüllt")); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Wystąpił nieoczekiwany błąd programu.");
}

TEST_F(DatenProviderTest, ARecordThatAsksForNothingReceivesAnEmptyNamedList)
{
    TestConsumer leer({});
    provider().fill(leer, S(u"Haus1"));
    EXPECT_EQ(leer.inits, 1);
    EXPECT_TRUE(leer.liste().IsEmpty());
    EXPECT_EQ(leer.getConsumerName().m_str, u"Haus1");
}

TEST_F(DatenProviderTest, EmptyNamesAndUncachedSectionsFail)
{
    TestConsumer haus({171});
    erwarteFehler({0}, [&] { provider().fill(haus, CKVXString()); });
    EXPECT_EQ(haus.inits, 0);
    erwarteFehler({0}, [] { provider().getWerte(S(u"Unbekannt")); });

    CKVXwerteListe unbenannt;
    erwarteFehler({0, 3094}, [&] { provider().save(unbenannt, 0); });

    CKVXwert w(u"text");
    erwarteFehler({0, 3094}, [&] { provider().save(CKVXString(), idAdrName, w, 0); });
    EXPECT_TRUE(messages().records().back().location == u"CKVXdatenProvider::save");
}

TEST_F(DatenProviderTest, AStoreFailureDuringSaveBecomesError3094)
{
    TestConsumer haus({171});
    provider().fill(haus, S(u"Haus1"));
    haus.wert(171) = CKVXString(u"neu");
    // A library without named files: every write of the store fails.
    CKVXglobApp::get().reset();
    ASSERT_EQ(InitGlobalModul(resources(), nullptr, 0, 1, 0, 1, 0, 0, 1), 1);
    const auto shown =
        erwarteFehler({3101, 4320, 3482, 3094, 3094}, [&] { provider().save(haus.liste(), 0); });
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].location, u"CIniFile::WriteIniString");
    EXPECT_EQ(shown[1].location, u"WriteIniString");
    EXPECT_TRUE(haus.wert(171).changed()) << "nothing was saved";
}

// A store without a file is a fault of the program, not a data file that
// could not be written: its flush keeps the shared library's chain for an
// error (the fault, 4320 with the operation, 3482) and reaches its caller as
// no failed write.
TEST_F(DatenProviderTest, AFlushOfAStoreWithoutAFileIsAFaultAndNoFailedWrite)
{
    CKVXglobApp::get().reset();
    ASSERT_EQ(InitGlobalModul(resources(), nullptr, 0, 1, 0, 1, 0, 0, 1), 1);
    bool schreibFehler = false;
    const auto shown = erwarteFehler({3101, 4320, 3482}, [&] {
        try {
            IGlobal::WriteIniValues();
        } catch (const CSchreibFehler&) {
            schreibFehler = true;
            throw;
        }
    });
    EXPECT_FALSE(schreibFehler);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].location, u"CIniFile::Flush");
    EXPECT_EQ(shown[1].location, u"WriteIniValues");
}

TEST_F(DatenProviderTest, CachedValuesAreReadOnceUntilTheListIsFreed)
{
    TestConsumer haus({171});
    provider().fill(haus, S(u"Haus1"));
    IGlobal::WriteIniString(S(u"Haus1"), S(u"AdrName"), S(u"Direkt"), 0);
    TestConsumer again({171});
    provider().fill(again, S(u"Haus1"));
    EXPECT_EQ(again.wert(171).GetStringVal().m_str, u"") << "the cache is not read again";

    provider().freeWerteListe(S(u"HAUS1"));
    erwarteFehler({0}, [] { provider().getWerte(S(u"Haus1")); });
    TestConsumer fresh({171});
    provider().fill(fresh, S(u"Haus1"));
    EXPECT_EQ(fresh.wert(171).GetStringVal().m_str, u"Direkt");
    provider().freeWerteListe(S(u"Nie gefüllt")); // nothing to free: no effect, no message
    EXPECT_TRUE(messages().records().size() == 1u);
}

TEST_F(DatenProviderTest, DeletingARecordsSectionDropsItsCachedValues)
{
    {
        TestConsumer pumpe({381, 382, 408});
        provider().fill(pumpe, S(u"WP neu"));
        pumpe.wert(381) = 4.5f;
        pumpe.wert(408) = CKVXString(u"alt");
        provider().save(pumpe.liste(), 1);
        // The component is deleted; its section goes with it.
        IGlobal::DeleteSection(S(u"wp NEU"), 1);
    }
    EXPECT_EQ(datText().find(u"[wp neu]"), std::u16string::npos);
    erwarteFehler({0}, [] { provider().getWerte(S(u"WP neu")); });

    TestConsumer nachfolger({381, 382, 408});
    provider().fill(nachfolger, S(u"WP neu"));
    EXPECT_NEAR(nachfolger.wert(381).GetFloatVal(), 3.0f, 1e-6)
        << "the default, not the deleted record's 4.5";
    EXPECT_EQ(nachfolger.wert(408).GetStringVal().m_str, u"");
}

TEST_F(DatenProviderTest, DeletingASectionBeforeTheProviderExistsNeedsNoProvider)
{
    CKVXdatenProvider::remove();
    IGlobal::DeleteSection(S(u"Haus1"), 0);
    EXPECT_EQ(lies(u"Haus1", u"DeckungFB"), u"<none>");
    EXPECT_EQ(lies(u"Haus1", u"WWproTag"), u"250") << "the library keeps its record";
    TestConsumer haus({185});
    provider().fill(haus, S(u"Haus1"));
    EXPECT_EQ(haus.wert(185).GetUIntVal(), 100u);
}

TEST_F(DatenProviderTest, AWriteTheStoreRefusesIsNotReportedAsSaved)
{
    TestConsumer muster({171, 172});
    provider().fill(muster, S(u"Musterhaus_(Bib)"));
    muster.wert(171) = CKVXString(u"Geändert");
    provider().save(muster.liste(), 1);
    EXPECT_TRUE(muster.wert(171).changed()) << "the library record's edit was not stored";
    EXPECT_FALSE(muster.wert(172).changed()) << "an unchanged value has nothing pending";
    provider().save(S(u"Musterhaus_(Bib)"), idAdrName, muster.wert(171), 0);
    EXPECT_TRUE(muster.wert(171).changed());
    EXPECT_EQ(lies(u"Musterhaus_(Bib)", u"AdrName"), u"Bibliothek");
    EXPECT_EQ(datText().find(u"musterhaus"), std::u16string::npos);
    EXPECT_NE(datBytes(), std::string()) << "persist still wrote the file";

    CKVXdb db;
    CKVXwert w(u"Wert");
    EXPECT_FALSE(db.writeWert(S(u"Anderes_(Bib)"), S(u"AdrName"), w, 0));
    EXPECT_TRUE(db.writeWert(S(u"Eigenes_(Bib)"), S(u"AdrName"), w, 0)) << "the section is already there";

    // A library record that the user database already holds is saved as usual.
    TestConsumer eigenes({171});
    provider().fill(eigenes, S(u"Eigenes_(Bib)"));
    eigenes.wert(171) = CKVXString(u"Neu");
    provider().save(eigenes.liste(), 0);
    EXPECT_FALSE(eigenes.wert(171).changed());
    EXPECT_EQ(lies(u"Eigenes_(Bib)", u"AdrName"), u"Neu");
}

TEST_F(DatenProviderTest, IstWertVorhandenAnswersForTheMediumIndexOnly)
{
    struct Row
    {
        const char* name;
        const char16_t* section;
        int expected;
    };
    const Row rows[] = {
        {"stored in the user database", u"Quelle2", 1},
        {"stored in the library only", u"Quelle1", 1},
        {"stored as -2 reads as absent", u"Quelle3", 0},
        {"empty in the user database hides the library", u"Quelle4", 0},
        {"in neither file", u"Quelle9", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(provider().istWertVorhanden(S(row.section), idQuellMediumIdx), row.expected);
    }
    const auto shown = erwarteFehler({3162}, [] { provider().istWertVorhanden(S(u"Quelle2"), idFSMKonz); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].location, u"CKVXdatenProvider::istWertVorhanden");
}

TEST_F(DatenProviderTest, ConsumerAssignmentSharesTheValues)
{
    TestConsumer a({171});
    provider().fill(a, S(u"Haus1"));
    TestConsumer b({});
    static_cast<IDatenConsumer&>(b) = a;
    EXPECT_EQ(b.getConsumerName().m_str, u"Haus1");
    EXPECT_EQ(&b.wert(171), &a.wert(171));
}

TEST_F(DatenProviderTest, RemoveDropsTheInstanceAndEveryList)
{
    TestConsumer a({171});
    provider().fill(a, S(u"Haus1"));
    CKVXdatenProvider::remove();
    CKVXdatenProvider::remove(); // no instance: nothing happens
    erwarteFehler({0}, [] { provider().getWerte(S(u"Haus1")); });
}

// Values that differ from every default, by type.
CKVXVariant andererWert(const CKVXwert& w, std::uint16_t id)
{
    const CKVXVariant& d = w.getDefault();
    switch (w.GetKVXType()) {
    case dtFloat:
        return CKVXVariant(d.GetFloatVal() + 1.25f);
    case dtString:
        return CKVXVariant(CKVXString(platform::format(u"Wert %u Ölbäume", static_cast<unsigned>(id))));
    case dtUInt:
        return CKVXVariant(d.GetUIntVal() + 7u);
    case dtInt:
        return CKVXVariant(d.GetIntVal() - 3);
    case dtBool:
        return CKVXVariant(!d.GetBoolVal());
    default:
        return d;
    }
}

// Equal within 1e-4 for floats (they pass through the "%f" text of the file),
// exactly otherwise.
bool gleich(const CKVXVariant& a, const CKVXVariant& b)
{
    if (a.GetKVXType() != b.GetKVXType())
        return false;
    if (a.GetKVXType() == dtFloat)
        return std::fabs(a.GetFloatVal() - b.GetFloatVal()) <= 1e-4f;
    return a == b;
}

TEST_F(DatenProviderTest, RecordsSavedAndPersistedReadBackEqualInANewProcess)
{
    struct Row
    {
        const char* name;
        const char16_t* section;
        const std::vector<std::uint16_t>* ids;
    };
    const Row rows[] = {
        {"house", u"Haus Rundreise", &kHausIDs},
        {"heat pump", u"WP Rundreise", &kWPumpeIDs},
        {"tariff", u"Tarif Rundreise", &kTarifIDs},
        {"project", u"Projekt Rundreise", &kProjektIDs},
    };
    // What the new process must read: the edit for a stored value, the default
    // for one held in memory only.
    std::vector<std::vector<CKVXVariant>> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestConsumer record(*row.ids);
        provider().fill(record, S(row.section));
        ASSERT_EQ(record.liste().GetCount(), static_cast<int>(row.ids->size()));
        std::vector<CKVXVariant> values;
        for (const std::uint16_t id : *row.ids) {
            CKVXwert& w = record.wert(id);
            w = andererWert(w, id);
            ASSERT_TRUE(w.changed()) << id;
            values.push_back(w.isPersistent() ? static_cast<const CKVXVariant&>(w) : w.getDefault());
        }
        provider().save(record.liste(), 1);
        expected.push_back(values);
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int mismatches = 0;
        try {
            CKVXdatenProvider::remove();
            CKVXglobApp::get().reset();
            if (InitGlobalModul(resources(), nullptr, 0, 1, 0, 1, 0, 0, 1) != 1)
                ::_exit(101);
            IGlobal::SetDatenDatei(testing_support::copyForNewProcess(S(datPfad().u16string())));
            IGlobal::SetBiboDatei(S(bibPfad().u16string()), 0);
            for (std::size_t r = 0; r < std::size(rows); ++r) {
                TestConsumer record(*rows[r].ids);
                provider().fill(record, S(rows[r].section));
                for (std::size_t i = 0; i < rows[r].ids->size(); ++i) {
                    const std::uint16_t id = (*rows[r].ids)[i];
                    const CKVXwert& w = record.wert(id);
                    if (!gleich(w, expected[r][i]) || w.changed()) {
                        std::fprintf(stderr, "%s: value %u differs\n", rows[r].name, id);
                        ++mismatches;
                    }
                }
            }
        } catch (...) {
            ::_exit(102);
        }
        ::_exit(mismatches > 100 ? 100 : mismatches);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values that differ in the new process (101/102: set-up failed)";
}

} // namespace

} // namespace DatenProvider_test
