// SPDX-License-Identifier: GPL-3.0-or-later
// The medium page of a heat source over a user database on disk: what it
// shows for each source kind, what it refuses and what it writes on Save.
#include "pages/WQ1Page.h"

#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "model/WQuelle2.h"
#include "model/testing/ModellFakes.h"
#include "pages/OBTDatenSheet.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/testing/data_files.h"
#include "ui/modal.h"
#include "ui/name_lists.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_158.h"
#include "ui_ids/vorlage_201.h"
#include "ui_ids/vorlage_5015.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace WQ1Page_test {

namespace {

using testing_support::meldungsIds;
using testing_support::messages;
namespace msg = platform::msg;

// Section name shared by every WQ1Seite: the texts built by quelle and schichten open with this
// same header, and the constructor fills the record and shows the page from it.
const CKVXString kQuelle(u"Quelle T");

// Library text handed to DataFiles beside the user database. It holds only an info section with a
// version, so the library adds no sources or soil types of its own to these tests.
const std::u16string kBibliothek = u"[BiboInfo]\n"
                                   u"Version=1.00\n";

// Each char of std::to_string is an ASCII digit, so copying it byte by byte into char16_t gives
// the exact UTF-16 text; for example, 120 becomes u"120".
std::u16string zahl(unsigned int n)
{
    const std::string t = std::to_string(n);
    return std::u16string(t.begin(), t.end());
}

// Converts to UTF-8 so gtest can compare and print the texts, including the umlauts of keys such
// as WQuelleLänge.
std::string U8(const std::u16string& text)
{
    return platform::toUtf8(text);
}

// A heat source of the kind; a ground source with the direct extraction
// entry, moisture and position chosen, so that only the sizes decide.
std::u16string quelle(int art, unsigned int laenge, unsigned int flaeche, unsigned int kreise = 2)
{
    // Only the kind, length, area and circuit count vary; QIG=2, QES=50 and QEF=25 are fixed. For
    // example, quelle(1, 400, 200) writes QuellMediumIdx=1, WQuelleLänge=400, WQuelleFläche=200
    // and SoleKreise=2.
    return u"[Quelle T]\n"
           u"QuellMediumIdx=" +
           zahl((art)) +
           u"\n"
           u"WQuelleLänge=" +
           zahl((laenge)) +
           u"\n"
           u"WQuelleFläche=" +
           zahl((flaeche)) +
           u"\n"
           u"SoleKreise=" +
           zahl((kreise)) +
           u"\n"
           u"SondenReihe=1\n"
           u"QIG=2\n"
           u"QES=50\n"
           u"QEF=25\n"
           u"AbsLageBodenIdx=1\n"
           u"AbsRichtungIdx=0\n"
           u"WasserTemp=10\n";
}

// Forgets the messages shown so far; every message is answered with its default.
void neu()
{
    // reset empties the record that meldungsIds reads, so a later check sees only messages raised
    // afterwards. Tests that need another reply call answer after this, which queues that reply
    // for the next question.
    messages().reset();
    messages().answerAllWithDefault();
}

// One page on a sheet over a user database holding the source.
class WQ1Seite
{
public:
    // Members are built in declaration order: anwendung exists before gesetzt takes its address,
    // and dateien holds the texts before the body fills satz from the store. The page is added to
    // the sheet before create builds its controls, and only then is the source shown.
    explicit WQ1Seite(const std::u16string& daten, bool auslegungTest = false, int sprachCode = 13)
        : gesetzt(&anwendung), dateien(daten, kBibliothek), page(true, 0, auslegungTest)
    {
        // The language code is what the market-variant test varies between 13 and 14; the default
        // 13 is the case in which the water and source-temperature controls stay shown.
        anwendung.sprachCode = sprachCode;
        // Registers option 1293 named GrenzBT with 100 and 1 on the test application;
        // WQ1PageDokumentTest::SetUp registers the same option on its own application.
        anwendung.optionen.AddLongOption(1293, CKVXString(u"GrenzBT"), 100, 1);
        // satz is filled once here; the edits test later checks that a typed but unsaved length
        // leaves it at the stored value.
        CKVXdatenProvider::get().fill(satz, kQuelle);
        sheet.AddDatenPage(&page);
        // The result is kept rather than asserted, so each test can ASSERT on it in its own body
        // and stop there.
        created = sheet.create();
        // The second argument is a project name; this sheet has no document, so a fixed "Projekt"
        // is passed.
        page.ZeigeKomponente(kQuelle, CKVXString(u"Projekt"));
    }

    // Reads the user database file fresh on each call, so a test can take a copy before an action
    // and compare it with the file afterwards.
    std::u16string platte() const { return testing_support::textOnDisk(dateien.userDatabasePath().m_str); }
    // The file in lower case: the store writes its keys so.
    std::string klein() const
    {
        // Only ASCII A to Z are lowered; the UTF-8 bytes of ä and ö pass unchanged. Lookups
        // therefore keep the stored umlaut, as in "wquellelänge=95".
        std::string t = U8(platte());
        for (char& c : t)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return t;
    }
    // control<T> returns the page's control with that dialog id, cast to T; edit and combo are
    // shorthands for the two types used most often.
    QLineEdit* edit(int id) const { return page.control<QLineEdit>(id); }
    QComboBox* combo(int id) const { return page.control<QComboBox>(id); }
    // Types into an edit as the user does.
    void tippe(int id, const QString& text) const
    {
        edit(id)->setFocus();
        edit(id)->setText(text);
    }

    dokument_testing::DokumentAnwendung anwendung;
    // Holds the address of anwendung while this object lives, so anwendung is declared first and
    // outlives it.
    CSetzeAnwendung gesetzt;
    // Built from the given user text and kBibliothek; platte, klein and satzAufPlatte all read its
    // userDatabasePath.
    testing_support::DataFiles dateien;
    // The record filled from the store in the constructor; unsaved edits must not reach it.
    CWQuelle2 satz;
    CWQ1Page page;
    COBTDatenSheet sheet;
    // Stays false until the constructor stores the result of sheet.create.
    bool created = false;
};

class WQ1PageTest : public ::testing::Test
{
protected:
    // Each test starts with an empty message record and default answers, so messages from one test
    // never count in the next.
    void SetUp() override { neu(); }
};

TEST_F(WQ1PageTest, SavingChecksOnlyTheSizesTheKindShows)
{
    // One row per stored source: its kind and sizes, the message ids the save must raise, and
    // whether it writes.
    struct Fall
    {
        const char* name;
        int art;
        unsigned int laenge;
        unsigned int flaeche;
        std::vector<unsigned int> meldungen;
        bool gespeichert;
    };
    // Kinds 2 and 3 need no sizes. Kind 0 needs only the depth and raises 3533 without it. Kind 1
    // needs both: an area of 0 raises 3532 and a length of 0 raises 3533.
    const std::vector<Fall> faelle = {
        {"a new air source without sizes", 2, 0, 0, {}, true},
        {"a new water source without sizes", 3, 0, 0, {}, true},
        {"a probe field without area (the area is hidden)", 0, 80, 0, {}, true},
        {"a probe field without depth", 0, 0, 0, {3533}, false},
        {"a collector without area", 1, 200, 0, {3532}, false},
        {"a collector without length", 1, 0, 200, {3533}, false},
        {"a collector with both", 1, 400, 200, {}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // SetUp runs once for the whole loop, so each row clears the message record itself.
        neu();
        WQ1Seite s(quelle(fall.art, fall.laenge, fall.flaeche));
        ASSERT_TRUE(s.created);
        // Taken before typing, so a refused save can be compared byte for byte with the file as it
        // was opened.
        const std::u16string vorher = s.platte();
        // Any edit: the intermediate heat exchanger's tick for water, the
        // extraction rate otherwise.
        s.tippe(vorlage147::QES, QStringLiteral("60"));
        s.tippe(vorlage147::WasserTemp, QStringLiteral("12"));
        // Without a pending change SaveModifiedData would have nothing to check, and a refusal
        // could not be told apart from a no-op.
        ASSERT_TRUE(s.page.IstGeaendert());
        // SaveModifiedData returns 1 when it wrote and 0 when it refused; the expected message ids
        // must come in exactly this order.
        EXPECT_EQ(s.page.SaveModifiedData(), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        if (fall.gespeichert) {
            EXPECT_FALSE(s.page.IstGeaendert());
            // The search is in lower case because the store writes its keys that way; the typed 12
            // must be in the file.
            EXPECT_NE(s.klein().find("wassertemp=12"), std::string::npos) << U8(s.platte());
        } else {
            EXPECT_TRUE(s.page.IstGeaendert()) << "the page keeps what was typed";
            EXPECT_EQ(U8(s.platte()), U8(vorher)) << "a refused save writes nothing";
        }
    }
}

TEST_F(WQ1PageTest, StoredSecondCollectorAndProbeKindsAreShownAndKept)
{
    struct Fall
    {
        const char* name;
        int art;
        int listIndex;
        bool flaecheSichtbar;
        bool reiheSichtbar;
        // A key=value text the save must leave in the file, or nullptr when the row checks none.
        const char* abstand;
    };
    // Kinds 4 and 6 lie outside the four-entry list. The list shows index 1 for kind 4 and index 0
    // for kind 6, and the visible fields follow the index, but GetArt and the saved file keep 4
    // and 6.
    const std::vector<Fall> faelle = {
        {"kind 4 as the area collector", 4, 1, true, false, "wquelleabstand=0.05"},
        {"kind 6 as a probe field", 6, 0, false, true, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        // Four circuits and non-zero sizes, so the later length edit saves without a refusal.
        WQ1Seite s(quelle(fall.art, 100, 200, 4));
        ASSERT_TRUE(s.created);
        EXPECT_TRUE(messages().records().empty()) << "filling the page raises nothing";
        EXPECT_EQ(s.combo(vorlage147::Medium)->currentIndex(), fall.listIndex);
        EXPECT_EQ(s.combo(vorlage147::Medium)->count(), 4) << "the list offers kinds 0 to 3";
        EXPECT_EQ(s.page.control(vorlage147::Flaeche)->isVisibleTo(s.page.widget()), fall.flaecheSichtbar);
        EXPECT_EQ(s.page.control(vorlage147::Reihe)->isVisibleTo(s.page.widget()), fall.reiheSichtbar);
        EXPECT_EQ(s.page.GetArt(), fall.art);

        s.tippe(vorlage147::Laenge, QStringLiteral("90"));
        // ASSERT, so the file is read only after a save that actually wrote.
        ASSERT_EQ(s.page.SaveModifiedData(), 1);
        const std::string platte = s.klein();
        // The saved kind must be the stored one, not the list index the page displays.
        EXPECT_NE(platte.find("quellmediumidx=" + std::to_string(fall.art)), std::string::npos)
            << "the stored kind stays: " << platte;
        if (fall.abstand) {
            // quelle writes no WQuelleAbstand key, so the distance checked here is one the save
            // wrote.
            EXPECT_NE(platte.find(fall.abstand), std::string::npos) << platte;
        }
    }
}

TEST_F(WQ1PageTest, EditsStayInThePageUntilSaveAndNoDropsThem)
{
    // A probe field with depth 80; its area is 0 and hidden.
    WQ1Seite s(quelle(0, 80, 0));
    ASSERT_TRUE(s.created);
    const std::u16string vorher = s.platte();
    s.tippe(vorlage147::Laenge, QStringLiteral("95"));
    EXPECT_TRUE(s.page.IstGeaendert());
    // satz was filled before the edit, so the typed 95 must not have reached it.
    EXPECT_EQ(static_cast<unsigned int>(s.satz.get(idWQuelleLaenge)), 80u) << "the shared value is untouched";
    EXPECT_EQ(U8(s.platte()), U8(vorher));
    // The sheet's OK button stands for Save. The unsaved edit enables it, and after the save at
    // the end of the test it is disabled again.
    EXPECT_TRUE(s.page.control<QPushButton>(ui::kIdOk)->isEnabled()) << "Save is offered";

    // The reply is queued before the cancel. Cancel asks with message 3180, and No drops the edit:
    // the field shows the stored 80 again.
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(s.page.CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3180});
    EXPECT_EQ(s.edit(vorlage147::Laenge)->text(), QStringLiteral("80"));
    EXPECT_FALSE(s.page.IstGeaendert());
    EXPECT_EQ(U8(s.platte()), U8(vorher));

    s.tippe(vorlage147::Laenge, QStringLiteral("95"));
    ASSERT_EQ(s.page.SaveModifiedData(), 1);
    // The same edit, typed again, is saved; the key keeps its umlaut because klein lowers only
    // ASCII.
    EXPECT_NE(s.klein().find("wquellelänge=95"), std::string::npos) << U8(s.platte());
    EXPECT_FALSE(s.page.control<QPushButton>(ui::kIdOk)->isEnabled());
}

TEST_F(WQ1PageTest, ShowingTheSameSourceAgainKeepsUnsavedEdits)
{
    WQ1Seite s(quelle(0, 80, 0));
    ASSERT_TRUE(s.created);
    s.tippe(vorlage147::Laenge, QStringLiteral("95"));
    // Showing the same section again while the page is changed keeps the typed 95 instead of
    // refilling the field from disk.
    s.page.ZeigeKomponente(kQuelle, CKVXString(u"Projekt"));
    EXPECT_EQ(s.edit(vorlage147::Laenge)->text(), QStringLiteral("95"));
    EXPECT_TRUE(s.page.IstGeaendert());
}

TEST_F(WQ1PageTest, OnlyProbeAndCollectorSwapAndTheSwapIsSavedAtOnce)
{
    struct Fall
    {
        const char* name;
        int von;
        int nach;
        std::vector<unsigned int> meldungen;
        // The list index after the attempt, which is also the kind expected on disk.
        int gezeigt;
    };
    // Only probe (0) and collector (1) swap. A change from a probe to air (2), or from water (3)
    // to a probe, raises 3820, and the list returns to the old kind.
    const std::vector<Fall> faelle = {
        {"probe to air", 0, 2, {3820}, 0},
        {"water to probe", 3, 0, {3820}, 3},
        {"probe to collector", 0, 1, {}, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        WQ1Seite s(quelle(fall.von, 100, 200));
        ASSERT_TRUE(s.created);
        // Changing the list index alone runs the page's handler; no Save is called.
        s.combo(vorlage147::Medium)->setCurrentIndex(fall.nach);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        EXPECT_EQ(s.combo(vorlage147::Medium)->currentIndex(), fall.gezeigt);
        const std::string platte = s.klein();
        // The kind is already on disk and the page is not left changed, so the swap was written at
        // once.
        EXPECT_NE(platte.find("quellmediumidx=" + std::to_string(fall.gezeigt)), std::string::npos) << platte;
        EXPECT_FALSE(s.page.IstGeaendert());
    }
}

TEST_F(WQ1PageTest, TheProbeCountSetsTheAreaAndTheSeriesChoices)
{
    struct Fall
    {
        const char* name;
        const char* anzahl;
        QStringList reihe;
        const char* flaeche;
    };
    // The series choices are the divisors of the probe count: 4 gives 1, 2, 4 and 6 gives 1, 2, 3,
    // 6. The area grows by 25 per probe: 4 gives 100, 6 gives 150. No probes give an empty list
    // and an area of 0.
    const std::vector<Fall> faelle = {
        {"four probes", "4", {"1", "2", "4"}, "100"},
        {"six probes", "6", {"1", "2", "3", "6"}, "150"},
        {"no probe", "0", {}, "0"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        WQ1Seite s(quelle(0, 100, 0));
        ASSERT_TRUE(s.created);
        s.tippe(vorlage147::Anzahl, QString::fromLatin1(fall.anzahl));
        // tippe's setText does not emit editingFinished, so the signal is raised by hand to make
        // the page recompute the list and the area.
        emit s.edit(vorlage147::Anzahl)->editingFinished();
        QStringList eintraege;
        for (int i = 0; i < s.combo(vorlage147::Reihe)->count(); ++i)
            eintraege << s.combo(vorlage147::Reihe)->itemText(i);
        EXPECT_EQ(eintraege, fall.reihe);
        // When the list has entries the first is selected; an empty combo box reports index -1.
        EXPECT_EQ(s.combo(vorlage147::Reihe)->currentIndex(), fall.reihe.isEmpty() ? -1 : 0);
        EXPECT_EQ(s.edit(vorlage147::Flaeche)->text(), QString::fromLatin1(fall.flaeche));
    }
}

TEST_F(WQ1PageTest, LabelsFollowTheKind)
{
    struct Fall
    {
        const char* name;
        int art;
        // Text resource ids. CKVXString(id, nullptr) loads the expected label, so the check
        // compares with the resource and not with a literal.
        unsigned int anzahlText;
        unsigned int laengeText;
    };
    const std::vector<Fall> faelle = {
        {"probe", 0, 3555, 3553},
        {"collector", 1, 3556, 3554},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        WQ1Seite s(quelle(fall.art, 100, 200));
        ASSERT_TRUE(s.created);
        EXPECT_EQ(s.page.control<QLabel>(vorlage147::AnzahlLabel)->text(),
                  QString::fromStdU16String(CKVXString(fall.anzahlText, nullptr).m_str));
        EXPECT_EQ(s.page.control<QLabel>(vorlage147::LaengeLabel)->text(),
                  QString::fromStdU16String(CKVXString(fall.laengeText, nullptr).m_str));
    }
}

// The heads of the layer table sit above narrow columns: each is one line.
TEST_F(WQ1PageTest, TheLayerTableHeadsAreOneLineEach)
{
    WQ1Seite s(quelle(0, 100, 0));
    ASSERT_TRUE(s.created);
    // The check needs text in both heads and no line break in either one.
    for (const int id : {vorlage147::SchichtLabel, vorlage147::TiefeLabel}) {
        const QString text = s.page.control<QLabel>(id)->text();
        EXPECT_FALSE(text.isEmpty()) << id;
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << id << ": " << text.toStdString();
    }
}

TEST_F(WQ1PageTest, AirAndWaterHideTheSizes)
{
    // Air (2) and water (3) both hide the area, length, count, series and Reynolds controls; the
    // water temperature is enabled only for water.
    for (const int art : {2, 3}) {
        SCOPED_TRACE(art);
        WQ1Seite s(quelle(art, 0, 0));
        ASSERT_TRUE(s.created);
        for (const int id :
             std::initializer_list<int>{vorlage147::Flaeche, vorlage147::Laenge, vorlage147::Anzahl,
                                        vorlage147::Reihe, vorlage147::Reynolds})
            EXPECT_FALSE(s.page.control(id)->isVisibleTo(s.page.widget())) << id;
        EXPECT_EQ(s.page.control(vorlage147::WasserTemp)->isEnabled(), art == 3) << "the water temperature";
    }
}

// The soil values go with the layers, the source temperatures with their
// check; the preheating data need the check and the program's absorber.
TEST_F(WQ1PageTest, TheDialogButtonsAreEnabledByWhatTheyShow)
{
    // quelle gives QIG=2 and no user temperatures, so every dialog button is disabled at first.
    WQ1Seite s(quelle(0, 100, 0));
    ASSERT_TRUE(s.created);
    EXPECT_FALSE(s.page.control(vorlage147::Bodenwerte)->isEnabled())
        << "no layers with the direct extraction entry";
    EXPECT_FALSE(s.page.control(vorlage147::QuellTemp)->isEnabled()) << "no user temperatures";
    EXPECT_FALSE(s.page.control(vorlage147::DatenVorwaermung)->isEnabled()) << "no air preheating";
    EXPECT_FALSE(s.page.control(vorlage147::Auslegung)->isEnabled()) << "no design test window yet";
    // click toggles the check and runs its handler as a user's click would.
    s.page.control<QCheckBox>(vorlage147::UserTemp)->click();
    EXPECT_TRUE(s.page.control(vorlage147::QuellTemp)->isEnabled()) << "with user temperatures";
    s.page.control<QRadioButton>(vorlage147::QIGSchichten)->click();
    EXPECT_TRUE(s.page.control(vorlage147::Bodenwerte)->isEnabled()) << "the layers' soil values";

    // The second argument is auslegungTest, which reaches the page constructor's third argument;
    // only this page enables the design button.
    WQ1Seite mitTest(quelle(0, 100, 0), true);
    EXPECT_TRUE(mitTest.page.control(vorlage147::Auslegung)->isEnabled()) << "with the design test's window";
}

// The source-temperature dialog shows the source's temperatures and hands a
// change to the page only after Yes: the disk sees it with the page's Save.
TEST_F(WQ1PageTest, GivenSourceTemperaturesReachTheDiskOnlyWithThePagesSave)
{
    // Twelve monthly values, each ending in '#'. The dialog must show January as 8.0 and December
    // as 8.5.
    const std::u16string gespeichert = u"8.0#7.5#7.0#7.5#8.5#9.5#10.5#11.0#11.0#10.5#9.5#8.5#";
    // antwort is the reply to the question that follows the dialog's OK; uebernommen says whether
    // the page then counts the change as its own.
    const struct
    {
        const char* name;
        int antwort;
        bool uebernommen;
    } zeilen[] = {
        {"yes", msg::AnswerYes, true},
        {"no", msg::AnswerNo, false},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Only reset here, so earlier rows' records are cleared.
        messages().reset();
        // The keys appended after quelle's text fall into the same section, because no new header
        // comes before them.
        WQ1Seite s(quelle(0, 100, 0) + u"UserQuellTemp=1\nQuellenTemps=" + gespeichert + u"\n");
        ASSERT_TRUE(s.created);
        ASSERT_TRUE(s.page.control(vorlage147::QuellTemp)->isEnabled());
        const std::u16string vorher = s.platte();
        // Queued before the click, so the question asked after the dialog closes gets this reply.
        messages().answer(zeile.antwort);
        QString januar;
        QString dezember;
        {
            // The handler drives the modal dialog that the button click opens. The block ends
            // right after the click, so the answer covers only that dialog.
            const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
                januar = d.text(vorlage5015::Januar);
                dezember = d.text(vorlage5015::Dezember);
                // Changes January from 8.0 to 4.5 before OK.
                d.type(vorlage5015::Januar, QStringLiteral("4.5"));
                d.click(ui::kIdOk);
            });
            s.page.control<QPushButton>(vorlage147::QuellTemp)->click();
        }
        EXPECT_EQ(januar, QStringLiteral("8.0"));
        EXPECT_EQ(dezember, QStringLiteral("8.5"));
        EXPECT_EQ(s.page.IstGeaendert(), zeile.uebernommen);
        EXPECT_EQ(s.platte(), vorher) << "nothing is written before Save";
        if (zeile.uebernommen) {
            // Clicking the sheet's OK saves. The stored list then starts with the new January,
            // followed by the old 7.5 and 7.0.
            s.page.control<QPushButton>(ui::kIdOk)->click();
            EXPECT_FALSE(s.page.IstGeaendert());
            EXPECT_NE(s.klein().find("quellentemps=4.5#7.5#7.0#"), std::string::npos) << s.klein();
        }
    }
}

// The soil values of the layers: the probe's depth-weighted values, shown
// read-only with the result's name.
TEST_F(WQ1PageTest, TheLayersSoilValuesAreShownForReading)
{
    std::u16string daten = quelle(0, 60, 0) + u"[BodenArten]\n"
                                              u"BodenArt1=Glina\n"
                                              u"[Glina]\n"
                                              u"Wärmeleitzahl=1.5\n"
                                              u"SpezWärme=2.1\n"
                                              u"Dichte=1800\n";
    // Replaces the five characters "QIG=2" with the layering: one layer down to depth 100 of the
    // soil type defined above.
    daten.replace(daten.find(u"QIG=2"), 5, u"QIG=1\nQTiefe1=100\nBoden1=Glina");
    WQ1Seite s(daten);
    ASSERT_TRUE(s.created);
    ASSERT_TRUE(s.page.control(vorlage147::Bodenwerte)->isEnabled());
    QStringList werte;
    bool gezeigt = false;
    {
        const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
            gezeigt = true;
            for (const int id :
                 {vorlage158::Name, vorlage158::Waermeleitzahl, vorlage158::SpezWaerme, vorlage158::Dichte})
                werte << d.text(id);
            d.click(ui::kIdOk);
        });
        s.page.control<QPushButton>(vorlage147::Bodenwerte)->click();
    }
    EXPECT_TRUE(gezeigt);
    // The name field shows text resource 3138, not "Glina". Stored values of 1.5 and 2.1 are shown
    // with two decimals, and the density as 1800.
    EXPECT_EQ(werte, (QStringList{QString::fromStdU16String(CKVXString(3138u, nullptr).m_str), "1.50", "2.10",
                                  "1800"}));
    // Looking at the values leaves the page unchanged.
    EXPECT_FALSE(s.page.IstGeaendert());
    // The soil values came through the facade's reader.
    CKVXdatenProvider2::remove();
}

TEST_F(WQ1PageTest, GetEingabeGivesTheUnsavedInputAndRefusesOtherIds)
{
    WQ1Seite s(quelle(0, 100, 0));
    ASSERT_TRUE(s.created);
    s.tippe(vorlage147::Laenge, QStringLiteral("120"));
    // GetEingabe reads the controls, so the typed 120 is seen before any save.
    EXPECT_EQ(s.page.GetEingabe(idWQuelleLaenge).GetLongVal(), 120);
    // Untouched controls give what was stored: kind 0 and an extraction of 50.
    EXPECT_EQ(s.page.GetEingabe(idQuellMediumIdx).GetIntVal(), 0);
    EXPECT_EQ(s.page.GetEingabe(idQES).GetLongVal(), 50);
    COBTDatenPage& basis = s.page;
    // Called through a COBTDatenPage reference, GetSeitenEingabe reaches the same unsaved input.
    EXPECT_EQ(basis.GetSeitenEingabe(idWQuelleLaenge).GetLongVal(), 120) << "the document asks the base";
    // idZwkWt is not among the ids GetEingabe answers, so the call throws.
    EXPECT_ANY_THROW(s.page.GetEingabe(idZwkWt));
}

TEST_F(WQ1PageTest, KannBerechnenRefusesAGroundSourceWithoutLength)
{
    // A probe field with depth 0: KannBerechnen returns 0 and raises 3217.
    WQ1Seite s(quelle(0, 0, 0));
    ASSERT_TRUE(s.created);
    EXPECT_EQ(s.page.KannBerechnen(), 0);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3217});
    // Clears the record so the next check sees only what the second call raises.
    neu();
    s.tippe(vorlage147::Laenge, QStringLiteral("90"));
    // The typed 90 is not saved yet, but KannBerechnen now returns 1; it judges the input, not the
    // disk.
    EXPECT_EQ(s.page.KannBerechnen(), 1);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WQ1PageTest, ADeepProbeWarnsAndIsSaved)
{
    WQ1Seite s(quelle(0, 100, 0));
    ASSERT_TRUE(s.created);
    // A depth of 120 lies above the 100 named in the warning text, yet the save still writes.
    s.tippe(vorlage147::Laenge, QStringLiteral("120"));
    EXPECT_EQ(s.page.SaveModifiedData(), 1);
    // The warning is recorded with id 0, so its text is searched for "100" instead.
    ASSERT_EQ(meldungsIds(), std::vector<unsigned int>{0});
    EXPECT_NE(U8(messages().records()[0].text).find("100"), std::string::npos);
    EXPECT_NE(s.klein().find("wquellelänge=120"), std::string::npos);
}

// The controls of the water plant and of the user-given source
// temperatures: the Polish program shows them, market variant 14 never does.
TEST_F(WQ1PageTest, MarketVariant14ShowsNeitherTheWaterPlantNorTheSourceTemperatures)
{
    struct Fall
    {
        const char* name;
        int sprachCode;
        bool sichtbar;
    };
    // Code 13 shows the water and source-temperature controls and 14 hides them; the kind list is
    // shown in both cases.
    const std::vector<Fall> faelle = {
        {"Poland", 13, true},
        {"Finland", 14, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Kind 3 is water, the case in which the water controls would otherwise be shown.
        WQ1Seite s(quelle(3, 0, 0), false, fall.sprachCode);
        ASSERT_TRUE(s.created);
        // Neither a refill nor the page becoming active brings them back.
        s.page.FillPageDaten(1);
        // onSetActive returns true when the page may become active.
        ASSERT_TRUE(s.page.onSetActive());
        for (const int id : std::initializer_list<int>{
                 vorlage147::WasserGruppe, vorlage147::WasserLabel, vorlage147::WasserTemp, vorlage147::ZwkWt,
                 vorlage147::QuellTempGruppe, vorlage147::UserTemp, vorlage147::QuellTemp})
            EXPECT_EQ(s.page.control(id)->isVisibleTo(s.page.widget()), fall.sichtbar) << id;
        EXPECT_TRUE(s.page.control(vorlage147::Medium)->isVisibleTo(s.page.widget()))
            << "the kind is chosen in both";
    }
}

// The air-preheating group needs the earth-air plug-in: without it the group
// is hidden for every kind; with it the group is shown for an air source
// only. Its data button waits for the check.
TEST_F(WQ1PageTest, TheAirPreheatingGroupNeedsTheEarthAirPluginAndAnAirSource)
{
    struct Fall
    {
        const char* name;
        // pluginDienste says whether plug-in services are installed at all; geladen says whether
        // the fake reports the earth-air plug-in as loaded.
        bool pluginDienste;
        bool geladen;
        int art;
        bool sichtbar;
    };
    const std::vector<Fall> faelle = {
        {"no plug-ins at all, air", false, false, 2, false},
        {"earth-air plug-in absent, air", true, false, 2, false},
        {"earth-air plug-in loaded, air", true, true, 2, true},
        {"earth-air plug-in loaded, probe", true, true, 0, false},
        {"earth-air plug-in loaded, water", true, true, 3, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        // Declared before gesetzt, which holds its address, so it is destroyed last.
        testing_support::FakePlugins plugins;
        plugins.erdluft = fall.geladen;
        // Left empty, no plug-in services are installed; emplace installs them for this iteration
        // only, since gesetzt ends with the loop body.
        std::optional<CSetzePluginDienste> gesetzt;
        if (fall.pluginDienste)
            gesetzt.emplace(&plugins);
        // The page is built after the services are set, and destroyed before gesetzt releases
        // them.
        WQ1Seite s(quelle(fall.art, 100, 200));
        ASSERT_TRUE(s.created);
        ASSERT_TRUE(s.page.onSetActive());
        for (const int id : std::initializer_list<int>{vorlage147::LuftGruppe, vorlage147::Erdluft,
                                                       vorlage147::DatenVorwaermung})
            EXPECT_EQ(s.page.control(id)->isVisibleTo(s.page.widget()), fall.sichtbar) << id;
        // Even where shown, the data button stays disabled, because the preheating check starts
        // clear.
        EXPECT_FALSE(s.page.control(vorlage147::DatenVorwaermung)->isEnabled()) << "the check is clear";
        EXPECT_TRUE(messages().records().empty());
    }
}

// ------------------------------------------------- soil layers

// Soil types: two ordinary ones of the user, and the library's gravel, a
// per-metre and a per-square-metre extraction entry.
const std::u16string kBoeden = u"[BodenArten]\n"
                               u"BodenArt1=Glina\n"
                               u"BodenArt2=Piasek\n"
                               u"BodenArt3=Sonda 50 W/m_(bib)\n"
                               u"BodenArt4=Kolektor 25 W/m²_(bib)\n";

// A probe field with the detailed layering of the depths and soil types.
std::u16string schichten(const std::vector<std::pair<unsigned int, std::u16string>>& lagen)
{
    // Fixed probe-field keys, with QIG=1 for layering and no QES, QEF or area.
    std::u16string t = u"[Quelle T]\n"
                       u"QuellMediumIdx=0\n"
                       u"WQuelleLänge=60\n"
                       u"SoleKreise=2\n"
                       u"SondenReihe=1\n"
                       u"QIG=1\n"
                       u"AbsLageBodenIdx=1\n"
                       u"AbsRichtungIdx=0\n";
    // One QTiefe/Boden pair per entry, numbered from 1; for example, {{10, u"Glina"}} writes
    // QTiefe1=10 and Boden1=Glina. kBoeden follows as its own section.
    for (std::size_t n = 0; n < lagen.size(); ++n) {
        const std::u16string nr = zahl(static_cast<unsigned int>(n + 1));
        t += u"QTiefe" + nr + u"=" + zahl(lagen[n].first) + u"\n";
        t += u"Boden" + nr + u"=" + lagen[n].second + u"\n";
    }
    return t + kBoeden;
}

QStringList eintraege(const QComboBox* liste)
{
    // The texts of every entry, in list order.
    QStringList e;
    for (int i = 0; i < liste->count(); ++i)
        e << liste->itemText(i);
    return e;
}

TEST_F(WQ1PageTest, LibraryExtractionEntriesAreOfferedOnlyWhereTheyFit)
{
    WQ1Seite s(schichten({{10, u"Glina"}}));
    ASSERT_TRUE(s.created);
    // Lists are sorted by shown name. Layer 1 offers both library entries and no empty entry;
    // layer 2 offers the empty entry and the per-metre entry only; layers 3 and 4 offer the empty
    // entry and the user's types.
    EXPECT_EQ(eintraege(s.combo(vorlage147::Boden1)),
              (QStringList{"Glina", "Kolektor 25 W/m² (bib)", "Piasek", "Sonda 50 W/m (bib)"}));
    EXPECT_EQ(eintraege(s.combo(vorlage147::Boden2)),
              (QStringList{"", "Glina", "Piasek", "Sonda 50 W/m (bib)"}));
    for (const int id : {vorlage147::Boden3, vorlage147::Boden4})
        EXPECT_EQ(eintraege(s.combo(id)), (QStringList{"", "Glina", "Piasek"})) << id;
    // The stored Glina is selected in the first list.
    EXPECT_EQ(s.combo(vorlage147::Boden1)->currentText(), QStringLiteral("Glina"));
}

// The layers' lists follow the Polish alphabet, and a soil type made in the
// soil editor meanwhile takes its place in each of them.
TEST_F(WQ1PageTest, TheSoilListsAreInPolishOrderAndANewTypeTakesItsPlace)
{
    std::u16string daten = schichten({{10, u"Glina"}});
    // Replaces the 13-character header "[BodenArten]\n" with itself followed by three more types,
    // numbered 5 to 7 after those of kBoeden.
    daten.replace(daten.find(u"[BodenArten]\n"), 13,
                  u"[BodenArten]\nBodenArt5=Żwir suchy\nBodenArt6=Wapień\nBodenArt7=Łupek ilasty\n");
    WQ1Seite s(daten);
    ASSERT_TRUE(s.created);
    // Ł comes after G and before P, and Ż after W. This is Polish order; in code-point order Ł and
    // Ż would follow every ASCII letter.
    EXPECT_EQ(eintraege(s.combo(vorlage147::Boden3)),
              (QStringList{"", "Glina", "Łupek ilasty", "Piasek", "Wapień", "Żwir suchy"}));
    // Adds the name to all four lists at once.
    s.page.AddBodenart(CKVXString(u"Łupek własny"));
    for (const int id : {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3, vorlage147::Boden4}) {
        SCOPED_TRACE(id);
        const QStringList e = eintraege(s.combo(id));
        const auto gezeigt = e.indexOf(QStringLiteral("Łupek własny"));
        // ASSERT_GT 0 both proves the entry is there and keeps e[gezeigt - 1] in range; "Łupek
        // własny" sorts between "Łupek ilasty" and "Piasek".
        ASSERT_GT(gezeigt, 0);
        EXPECT_EQ(e[gezeigt - 1], QStringLiteral("Łupek ilasty"));
        EXPECT_EQ(e[gezeigt + 1], QStringLiteral("Piasek"));
    }
}

TEST_F(WQ1PageTest, TheLayeringCheckWantsEachNamedLayerDeeperThanTheOneAbove)
{
    struct Fall
    {
        const char* name;
        std::vector<std::pair<unsigned int, std::u16string>> lagen;
        bool gut;
    };
    // Depths must strictly increase: 5, 10, 20 passes; 5 then 5 fails. The unnamed layer's 30
    // still counts, so 20 below it fails, and a first depth of 0 fails. Every failure raises 5696.
    const std::vector<Fall> faelle = {
        {"named layers going down", {{5, u"Glina"}, {10, u"Piasek"}, {20, u"Glina"}}, true},
        {"a layer as deep as the one above", {{5, u"Glina"}, {5, u"Piasek"}, {20, u"Glina"}}, false},
        {"an empty layer's depth counts for the next", {{5, u"Glina"}, {30, u""}, {20, u"Glina"}}, false},
        {"a first depth of 0", {{0, u"Glina"}}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        WQ1Seite s(schichten(fall.lagen));
        ASSERT_TRUE(s.created);
        EXPECT_EQ(s.page.PruefeSchichten(), fall.gut);
        EXPECT_EQ(meldungsIds(), fall.gut ? std::vector<unsigned int>{} : std::vector<unsigned int>{5696});
    }
}

TEST_F(WQ1PageTest, APerMetreEntryForACollectorIsReplacedByTheDefaultSoil)
{
    std::u16string daten = schichten({{10, u"Glina"}});
    // Replaces the 16 characters "QuellMediumIdx=0" with kind 1, so the source becomes a
    // collector.
    daten.replace(daten.find(u"QuellMediumIdx=0"), 16, u"QuellMediumIdx=1");
    // Adds the soil type that the page substitutes for a per-metre entry.
    daten.replace(daten.find(u"[BodenArten]\n"), 13,
                  u"[BodenArten]\nBodenArt5=Żwir (przeciętnie wilgotny)\n");
    WQ1Seite s(daten);
    ASSERT_TRUE(s.created);
    // Cleared after construction, so only the messages raised by the choice below are counted.
    neu();
    // Choosing the per-metre library entry on a collector raises 5564, moves the list to Żwir
    // (przeciętnie wilgotny) and leaves the page changed.
    s.combo(vorlage147::Boden1)
        ->setCurrentIndex(ui::findName(*s.combo(vorlage147::Boden1), QStringLiteral("Sonda 50 W/m_(bib)")));
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5564});
    EXPECT_EQ(s.combo(vorlage147::Boden1)->currentText(), QStringLiteral("Żwir (przeciętnie wilgotny)"));
    EXPECT_TRUE(s.page.IstGeaendert());
}

// With the extraction per metre given directly the layers are off: Save
// stores their soil types empty, and the greyed lists then show what was
// stored, as they do when the source is shown again; back to the layering,
// the first list offers its first entry again.
TEST_F(WQ1PageTest, SwitchedOffLayersShowTheEmptySoilTypesTheSaveStored)
{
    WQ1Seite s(schichten({{10, u"Glina"}, {40, u"Piasek"}}));
    ASSERT_TRUE(s.created);
    // The driver clicks the radio buttons as a user would.
    testing_support::UiDriver f(s.page.widget());
    ASSERT_EQ(s.combo(vorlage147::Boden1)->currentText(), QStringLiteral("Glina"));
    ASSERT_EQ(s.combo(vorlage147::Boden2)->currentText(), QStringLiteral("Piasek"));
    // Direct entry greys all four lists; the QES edit gives Save a change to write.
    f.click(vorlage147::QIGDirekt);
    s.tippe(vorlage147::QES, QStringLiteral("45"));
    for (const int id : {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3, vorlage147::Boden4})
        EXPECT_FALSE(s.combo(id)->isEnabled()) << id;
    ASSERT_EQ(s.page.SaveModifiedData(), 1);
    EXPECT_TRUE(meldungsIds().empty());

    const int listen[] = {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3, vorlage147::Boden4};
    QStringList gezeigt;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n + 1);
        const std::u16string key = u"Boden" + zahl(static_cast<unsigned int>(n + 1));
        // Layers 3 and 4 never had a soil type: the file keeps none for them.
        EXPECT_EQ(U8(s.dateien.readFromDisk(kQuelle.m_str, key)), n < 2 ? "" : "<missing>")
            << "a layer that is off has no soil";
        EXPECT_EQ(s.combo(listen[n])->currentText(), QString()) << "the list shows what was stored";
        gezeigt << s.combo(listen[n])->currentText();
    }
    EXPECT_FALSE(s.page.IstGeaendert());

    // Shown again from disk, each list shows the same empty text as right after the save.
    s.page.ZeigeKomponente(kQuelle, CKVXString(u"Projekt"));
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(s.combo(listen[n])->currentText(), gezeigt[n]) << "shown again, layer " << n + 1;

    // Back on the layering, the first list is enabled at index 0 and no message is raised.
    f.click(vorlage147::QIGSchichten);
    EXPECT_TRUE(s.combo(vorlage147::Boden1)->isEnabled());
    EXPECT_EQ(s.combo(vorlage147::Boden1)->currentIndex(), 0);
    EXPECT_TRUE(meldungsIds().empty());
}

// The record of the source as the data file holds it: each key with its value.
std::map<std::string, std::string> satzAufPlatte(const WQ1Seite& s)
{
    // The source's keys come back lowered, as the lookup of "boden1" shows.
    return testing_support::entriesOnDisk(s.dateien.userDatabasePath().m_str, kQuelle.m_str);
}

// An air or a water source greys out what only a ground source uses: the
// soil layers, the extraction, the probe field's and the collector's sizes
// and position. Saving a change the user made on such a page keeps every one
// of those values as the record holds it, the soil types of the layers
// included; they are there again when the source is a ground source.
TEST_F(WQ1PageTest, AnAirOrWaterSourceKeepsItsGroundValuesWhenSaved)
{
    struct Fall
    {
        const char* name;
        int art;
        // Makes the row's user change on the page.
        std::function<void(WQ1Seite&)> eingabe;
        // The keys the input changes, with their new values.
        std::map<std::string, std::string> geaendert;
    };
    // Air ticks the user-temperature check and water types 14 as its temperature; only the listed
    // key may change on disk.
    const std::vector<Fall> faelle = {
        {"air, the user temperatures ticked",
         2,
         [](WQ1Seite& s) { testing_support::UiDriver(s.page.widget()).click(vorlage147::UserTemp); },
         {{"userquelltemp", "1"}}},
        {"water, its temperature typed",
         3,
         [](WQ1Seite& s) { s.tippe(vorlage147::WasserTemp, QStringLiteral("14")); },
         {{"wassertemp", "14"}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        // Every value a ground source would use differs from its default.
        WQ1Seite s(u"[Quelle T]\n"
                   u"QuellMediumIdx=" +
                   zahl(static_cast<unsigned int>(fall.art)) +
                   u"\n"
                   u"WQuelleLänge=120\n"
                   u"WQuelleFläche=300\n"
                   u"WQuelleAbstand=0.500000\n"
                   u"SoleKreise=3\n"
                   u"SondenReihe=3\n"
                   u"QIG=1\n"
                   u"QES=55\n"
                   u"QEF=30\n"
                   u"AbsLageBodenIdx=2\n"
                   u"AbsRichtungIdx=1\n"
                   u"WasserTemp=10\n"
                   u"ZwkWt=1\n"
                   u"UserQuellTemp=0\n"
                   u"QTiefe1=5\n"
                   u"Boden1=Glina\n"
                   u"QTiefe2=20\n"
                   u"Boden2=Piasek\n"
                   u"QTiefe3=60\n"
                   u"Boden3=Glina\n"
                   u"QTiefe4=120\n"
                   u"Boden4=Piasek\n" +
                   kBoeden);
        ASSERT_TRUE(s.created);
        for (const int id : {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3, vorlage147::Boden4})
            EXPECT_FALSE(s.combo(id)->isEnabled()) << "the layers are greyed out, list " << id;
        // The expected record is this copy with the row's keys replaced, so any other key that
        // Save alters or drops fails the map comparison.
        const std::map<std::string, std::string> vorher = satzAufPlatte(s);
        ASSERT_EQ(vorher.at("boden1"), "Glina");

        fall.eingabe(s);
        ASSERT_TRUE(s.page.IstGeaendert());
        ASSERT_EQ(s.page.SaveModifiedData(), 1);
        EXPECT_TRUE(meldungsIds().empty());
        EXPECT_FALSE(s.page.IstGeaendert());

        std::map<std::string, std::string> erwartet = vorher;
        for (const auto& [key, wert] : fall.geaendert)
            erwartet[key] = wert;
        EXPECT_EQ(satzAufPlatte(s), erwartet);
        // The greyed list still shows the stored Glina.
        EXPECT_EQ(s.combo(vorlage147::Boden1)->currentText(), QStringLiteral("Glina"))
            << "the greyed list shows what was stored";
    }
}

// ------------------------------------------------- with a project document

// A project whose combined source has an own first partial source and a
// library second one.
const std::u16string kMischProjekt = u"[Quelle Mix]\n"
                                     u"KQuelle1=Quelle Mix_(1)\n"
                                     u"KQuelle2=Quelle Mix_(2)_(bib)\n"
                                     u"[Quelle Mix_(2)_(bib)]\n"
                                     u"QuellMediumIdx=1\n"
                                     u"[Quelle Mix_(1)]\n"
                                     u"QuellMediumIdx=0\n"
                                     u"[Mix]\n"
                                     u"Haus=Dom A\n"
                                     u"WPumpe=Pompa A\n"
                                     u"WQuelle=Quelle Mix\n"
                                     u"Tarif=Tarif A\n"
                                     u"HeizsystemJN=111000\n"
                                     u"Wirtschaft=0#0#\n"
                                     u"BKostenDaten=25.0#100#\n";

class WQ1PageDokumentTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_anwendung.optionen.AddLongOption(1293, CKVXString(u"GrenzBT"), 100, 1);
        std::u16string daten = dokument_testing::benutzerDaten(kMischProjekt);
        // Inserts "WQuelle6=Quelle Mix" after the WQuelle5 line of the user data's source list;
        // find relies on that exact line being there.
        const std::u16string liste = u"WQuelle5=Quelle Alt\n";
        daten.replace(daten.find(liste), liste.size(), liste + u"WQuelle6=Quelle Mix\n");
        oeffne(daten, dokument_testing::kBibliothek);
        // The document is built only after oeffne has written both files.
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Mix"));
        // Cleared after opening, so messages raised by the document do not count in the tests.
        neu();
    }
    void TearDown() override
    {
        // The document is destroyed before the base tears down the files it read.
        m_doc.reset();
        DokumentTest::TearDown();
    }

    std::optional<COrbentaDoc> m_doc;
};

// The user-temperature tick is refused for a library source: the page's own
// source decides, on the second source's page as well.
TEST_F(WQ1PageDokumentTest, TheLibraryCheckOfTheUserTemperaturesLooksAtThePagesOwnSource)
{
    struct Fall
    {
        const char* name;
        bool erste;
        const char16_t* section;
        std::vector<unsigned int> meldungen;
        bool angehakt;
    };
    const std::vector<Fall> faelle = {
        {"the own first source", true, u"Quelle Mix_(1)", {}, true},
        {"the library second source", false, u"Quelle Mix_(2)_(bib)", {4302}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        // The first argument picks the first or the second partial source; each row shows its
        // matching section under project Mix.
        CWQ1Page page(fall.erste, 0);
        COBTDatenSheet sheet;
        sheet.SetDokument(&*m_doc);
        sheet.AddDatenPage(&page);
        ASSERT_TRUE(sheet.create());
        page.ZeigeKomponente(CKVXString(fall.section), CKVXString(u"Mix"));
        // Cleared again, so only the click's messages are compared.
        neu();
        page.control<QCheckBox>(vorlage147::UserTemp)->click();
        // The library source refuses with 4302, and the check stays clear with the page unchanged;
        // the user's own source takes the tick.
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        EXPECT_EQ(page.control<QCheckBox>(vorlage147::UserTemp)->isChecked(), fall.angehakt);
        EXPECT_EQ(page.IstGeaendert(), fall.angehakt);
    }
}

// While dimensioning, ticking the user temperatures asks for their medium,
// which becomes the kind; Escape changes nothing, neither kind nor tick.
TEST_F(WQ1PageDokumentTest, WhileDimensioningTheMediumOfGivenTemperaturesIsAskedAndEscapeChangesNothing)
{
    // Reopens the document on project Voll.
    m_doc.reset();
    m_doc.emplace(m_fenster, m_umgebung);
    ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
    bool gelaufen = false;
    // OnProjektDimensionieren calls wizardLauf, so the page is built while dimensioning; the page
    // constructor's second argument is 1 here.
    m_fenster.wizardLauf = [&] {
        CWQ1Page page(true, 1);
        COBTDatenSheet sheet;
        sheet.SetDokument(&*m_doc);
        sheet.AddDatenPage(&page);
        EXPECT_TRUE(sheet.create());
        page.ZeigeKomponente(m_doc->GetWQuelle(true)->GetName(), CKVXString(u"Voll"));
        // Ticks the check with a handler that picks air in the medium dialog, then either clicks
        // OK or sends Escape; returns whether the dialog came.
        const auto hake = [&page](bool ok) {
            const testing_support::ModalAnswer antwort([ok](testing_support::UiDriver& d) {
                d.click(vorlage201::Luft);
                if (ok) {
                    d.click(ui::kIdOk);
                    return;
                }
                QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(d.window(), &taste);
            });
            page.control<QCheckBox>(vorlage147::UserTemp)->click();
            return antwort.answered();
        };
        EXPECT_TRUE(hake(true));
        EXPECT_EQ(page.GetArt(), 2) << "air";
        EXPECT_TRUE(page.control<QCheckBox>(vorlage147::UserTemp)->isChecked());
        // Clearing the check asks nothing.
        page.control<QCheckBox>(vorlage147::UserTemp)->click();
        EXPECT_FALSE(page.control<QCheckBox>(vorlage147::UserTemp)->isChecked());
        EXPECT_TRUE(hake(false));
        EXPECT_EQ(page.GetArt(), 2) << "Escape keeps the kind";
        EXPECT_FALSE(page.control<QCheckBox>(vorlage147::UserTemp)->isChecked());
        // The sheet is detached from the document before the page and the sheet leave scope.
        sheet.SetDokument(nullptr);
        gelaufen = true;
        return false;
    };
    neu();
    m_doc->OnProjektDimensionieren();
    EXPECT_TRUE(gelaufen);
}

// A project of the library with its own library source: the page shows the
// source's values, opening it writes nothing, and every change is refused
// with the library project's message (4295) without touching the disk.
TEST_F(WQ1PageDokumentTest, ALibraryProjectsSourceIsShownAndNoChangeIsWritten)
{
    m_doc.reset();
    // The library holds the project, its combined source and a partial probe source of depth 80.
    oeffne(dokument_testing::benutzerDaten(), dokument_testing::kBibliothek +
                                                  u"[Bibprojekt_(bib)]\n"
                                                  u"Haus=Dom A\n"
                                                  u"WPumpe=Pompa A\n"
                                                  u"WQuelle=Quelle Bib_(bib)\n"
                                                  u"Tarif=Tarif A\n"
                                                  u"HeizsystemJN=111000\n"
                                                  u"Wirtschaft=0#0#\n"
                                                  u"BKostenDaten=25.0#100#\n"
                                                  u"[WQuellen]\n"
                                                  u"WQuelle1=Quelle Bib_(bib)\n"
                                                  u"[Quelle Bib_(bib)]\n"
                                                  u"KQuelle1=Quelle Bib_(1)_(bib)\n"
                                                  u"[Quelle Bib_(1)_(bib)]\n"
                                                  u"QuellMediumIdx=0\n"
                                                  u"WQuelleLänge=80\n"
                                                  u"WQuelleFläche=200\n"
                                                  u"SoleKreise=2\n"
                                                  u"SondenReihe=1\n"
                                                  u"QIG=2\n"
                                                  u"QES=50\n"
                                                  u"QEF=25\n"
                                                  u"AbsLageBodenIdx=1\n"
                                                  u"AbsRichtungIdx=0\n");
    // Joins both files, so a write to either one changes the result.
    const auto platte = [this] {
        return U8(testing_support::textOnDisk(m_files->userDatabasePath().m_str)) + "|" +
               U8(testing_support::textOnDisk(m_files->libraryPath().m_str));
    };
    struct Fall
    {
        const char* name;
        std::function<void(CWQ1Page&)> aendere;
    };
    const std::vector<Fall> faelle = {
        {"a probe depth typed and saved",
         [](CWQ1Page& page) {
             page.control<QLineEdit>(vorlage147::Laenge)->setText(QStringLiteral("95"));
             EXPECT_EQ(page.SaveModifiedData(), 0);
         }},
        {"probe to collector, saved at once",
         [](CWQ1Page& page) { page.control<QComboBox>(vorlage147::Medium)->setCurrentIndex(1); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        // Taken before the document opens, so the check at the end of the test covers the opening
        // too.
        const std::string vorher = platte();
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Bibprojekt_(bib)"));
        // This library project cannot be changed.
        ASSERT_FALSE(m_doc->IstProjektAenderbar(false));
        CWQ1Page page(true, 0);
        COBTDatenSheet sheet;
        sheet.SetDokument(&*m_doc);
        sheet.AddDatenPage(&page);
        ASSERT_TRUE(sheet.create());
        page.ZeigeKomponente(m_doc->GetWQuelle(true)->GetName(), CKVXString(u"Bibprojekt_(bib)"));
        ASSERT_TRUE(page.onSetActive());
        EXPECT_EQ(page.control<QLineEdit>(vorlage147::Laenge)->text(), QStringLiteral("80"));
        EXPECT_EQ(page.control<QLineEdit>(vorlage147::QES)->text(), QStringLiteral("50"));
        EXPECT_EQ(page.control<QComboBox>(vorlage147::Medium)->currentIndex(), 0);
        EXPECT_TRUE(messages().records().empty());
        EXPECT_EQ(platte(), vorher) << "opening writes nothing";

        fall.aendere(page);
        // Both kinds of change raise 4295 exactly once.
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{4295});
        EXPECT_TRUE(page.IstGeaendert()) << "the page keeps what was entered";
        EXPECT_EQ(platte(), vorher) << "a refused change writes nothing";
        // Detached first, because the page and the sheet still refer to the document when it is
        // reset.
        sheet.SetDokument(nullptr);
        m_doc.reset();
    }
}

// The user temperatures can be ticked while dimensioning too (the medium is
// asked then). The air preheating is offered while dimensioning whatever the
// kind, without its data button.
TEST_F(WQ1PageDokumentTest, WhileDimensioningTheUserTemperatureCheckIsEnabled)
{
    // The plug-in is marked loaded before the document is reopened.
    m_plugins.erdluft = true;
    m_doc.reset();
    m_doc.emplace(m_fenster, m_umgebung);
    ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
    // Builds a page outside or inside dimensioning. The user check is enabled in both cases, the
    // kind list is hidden only while dimensioning, the preheating check is shown only then, and
    // the data button never is.
    const auto pruefe = [this](bool dimensionierung) {
        CWQ1Page page(true, dimensionierung ? 1 : 0);
        COBTDatenSheet sheet;
        sheet.SetDokument(&*m_doc);
        sheet.AddDatenPage(&page);
        EXPECT_TRUE(sheet.create());
        page.ZeigeKomponente(m_doc->GetWQuelle(true)->GetName(), CKVXString(u"Voll"));
        EXPECT_TRUE(page.control(vorlage147::UserTemp)->isEnabled());
        EXPECT_EQ(page.control(vorlage147::Medium)->isVisibleTo(page.widget()), !dimensionierung);
        // The project's source is a probe field.
        EXPECT_EQ(page.control(vorlage147::Erdluft)->isVisibleTo(page.widget()), dimensionierung);
        EXPECT_FALSE(page.control(vorlage147::DatenVorwaermung)->isVisibleTo(page.widget()));
        sheet.SetDokument(nullptr);
    };
    {
        SCOPED_TRACE("outside the wizard");
        pruefe(false);
    }
    bool gelaufen = false;
    m_fenster.wizardLauf = [&] {
        SCOPED_TRACE("in the wizard");
        // Confirms that the wizard call runs with dimensioning active.
        EXPECT_TRUE(m_doc->IstDimensionierungAktiv());
        pruefe(true);
        gelaufen = true;
        return false;
    };
    neu();
    m_doc->OnProjektDimensionieren();
    EXPECT_TRUE(gelaufen);
}

// ------------------------------------------------- air preheating

// Air projects: a house in the test town and one in a Greek place, each with
// an air source and an air/water heat pump; the test town's soil temperatures.
std::u16string luftDaten(bool mitBodenTemps = true)
{
    // Adds a house whose climate place is Ateny (GR), two air projects sharing source Quelle L and
    // heat pump Pompa L, and ground temperatures named after the test town.
    std::u16string daten = dokument_testing::benutzerDaten(
        u"[Quelle L]\n"
        u"KQuelle1=Quelle L_(1)\n"
        u"[Quelle L_(1)]\n"
        u"QuellMediumIdx=2\n"
        u"[Dom Ateny]\n"
        u"Klimaort=Ateny (GR)\n"
        u"NormwaermeBedarf=10.0\n"
        u"HeizVorlauf=54.9\n"
        u"HeizRuecklauf=28.0\n"
        u"WWSollTemp=48\n"
        u"[Luft]\n"
        u"Haus=Dom A\n"
        u"WPumpe=Pompa L\n"
        u"WQuelle=Quelle L\n"
        u"Tarif=Tarif A\n"
        u"HeizsystemJN=111000\n"
        u"Wirtschaft=0#0#\n"
        u"BKostenDaten=25.0#100#\n"
        u"[Luft Ateny]\n"
        u"Haus=Dom Ateny\n"
        u"WPumpe=Pompa L\n"
        u"WQuelle=Quelle L\n"
        u"Tarif=Tarif A\n"
        u"HeizsystemJN=111000\n"
        u"Wirtschaft=0#0#\n"
        u"BKostenDaten=25.0#100#\n"
        u"[Bodendaten]\n"
        u"Grunt Teststadt=2.0#2.0#4.0#6.0#8.0#10.0#12.0#12.0#10.0#8.0#6.0#4.0#\n" +
        dokument_testing::wpAbschnitt(u"Pompa L", u"MedienTyp=1\n",
                                      {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
                                       u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"}));
    // Inserts Haus3 after the Haus2 line of the user data's house list.
    const std::u16string haeuser = u"Haus2=Dom Zimny\n";
    daten.replace(daten.find(haeuser), haeuser.size(), haeuser + u"Haus3=Dom Ateny\n");
    const std::u16string quellen = u"WQuelle5=Quelle Alt\n";
    daten.replace(daten.find(quellen), quellen.size(), quellen + u"WQuelle6=Quelle L\n");
    // Renaming the key leaves the test town without ground temperatures.
    if (!mitBodenTemps) {
        const std::u16string boden = u"Grunt Teststadt=";
        daten.replace(daten.find(boden), boden.size(), u"Grunt Anderswo=");
    }
    return daten;
}

// The country table and the climate of Ateny (GR); a house there shows no preheating group.
const std::u16string kLaender = u"[Laender]\n"
                                u"12#Grecja#GR\n"
                                u"22#Polska#PL\n"
                                u"[Klimadaten]\n"
                                u"Ateny (GR)=10.0#10.0#12.0#15.0#20.0#24.0#27.0#27.0#23.0#19.0#15.0#11.0#\n"
                                u"Ateny (GR)nat=0.0\n";

// The first source's page of an air project on the document's sheet, the
// earth-air plug-in loaded.
class WQ1PageLuftTest : public dokument_testing::DokumentTest
{
protected:
    // The files, the plug-in and the pump list are set before the document opens; the sheet is
    // attached, created and shown after it.
    void oeffneProjekt(const char16_t* projekt, bool mitBodenTemps = true)
    {
        oeffne(luftDaten(mitBodenTemps), dokument_testing::kBibliothek + kLaender);
        m_plugins.erdluft = true;
        m_anwendung.pumpen = {u"Pompa A", u"Pompa L"};
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(projekt));
        neu();
        m_sheet.SetDokument(&*m_doc);
        m_sheet.AddDatenPage(&m_page);
        ASSERT_TRUE(m_sheet.create());
        m_page.ZeigeKomponente(CKVXString(u"Quelle L_(1)"), CKVXString(projekt));
        ASSERT_TRUE(m_page.onSetActive());
    }
    void TearDown() override
    {
        // Detached before the document is reset.
        m_sheet.SetDokument(nullptr);
        m_doc.reset();
        DokumentTest::TearDown();
    }
    bool sichtbar(int id) { return m_page.control(id)->isVisibleTo(m_page.widget()); }
    std::u16string platte() const { return testing_support::textOnDisk(m_files->userDatabasePath().m_str); }

    std::optional<COrbentaDoc> m_doc;
    // Declared before m_sheet, so the sheet is destroyed first.
    CWQ1Page m_page{true, 0};
    COBTDatenSheet m_sheet;
};

TEST_F(WQ1PageLuftTest, CountriesWithoutAirPreheatingNeverShowTheGroup)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        bool sichtbar;
    };
    const std::vector<Fall> faelle = {
        {"a house in the test town", u"Luft", true},
        {"a house in Greece", u"Luft Ateny", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The page is removed and the sheet detached, so oeffneProjekt can attach and add them
        // again after the document is rebuilt.
        m_sheet.removePage(&m_page);
        m_sheet.SetDokument(nullptr);
        m_doc.reset();
        oeffneProjekt(fall.projekt);
        for (const int id : std::initializer_list<int>{vorlage147::LuftGruppe, vorlage147::Erdluft})
            EXPECT_EQ(sichtbar(id), fall.sichtbar) << id;
    }
}

// Ticking the preheating computes the preheated air temperatures from the
// house's ground and air temperatures and its design outdoor temperature;
// they become the source's user temperatures on Save, not before.
TEST_F(WQ1PageLuftTest, TickingTheAirPreheatingGivesUserTemperaturesThatSaveWrites)
{
    oeffneProjekt(u"Luft");
    const std::u16string vorher = platte();
    ASSERT_TRUE(sichtbar(vorlage147::Erdluft));
    m_page.control<QCheckBox>(vorlage147::Erdluft)->click();
    // The click raises 3479, ticks the user temperatures and leaves the page changed; the kind
    // stays air.
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3479});
    EXPECT_TRUE(m_page.control<QCheckBox>(vorlage147::UserTemp)->isChecked());
    EXPECT_TRUE(m_page.IstGeaendert());
    EXPECT_EQ(m_page.GetArt(), 2);

    ASSERT_EQ(m_plugins.erdluftAufrufe.size(), 1u);
    const auto& aufruf = m_plugins.erdluftAufrufe[0];
    // The plug-in was called once with the test town's values.
    EXPECT_FLOAT_EQ(aufruf.grenzTempC, -12.0f) << "the test town's design outdoor temperature";
    EXPECT_FLOAT_EQ(aufruf.luftTempsC[0], -2.0f) << "the test town's January";
    EXPECT_FLOAT_EQ(aufruf.luftTempsC[6], 19.0f) << "the test town's July";
    EXPECT_FLOAT_EQ(aufruf.erdTempsC[0], 2.0f) << "the test town's soil in January";
    EXPECT_FLOAT_EQ(aufruf.erdTempsC[6], 12.0f) << "the test town's soil in July";
    EXPECT_EQ(U8(platte()), U8(vorher)) << "nothing is written before Save";

    ASSERT_EQ(m_page.SaveModifiedData(), 1) << ::testing::PrintToString(meldungsIds());
    // The fake plug-in gives the mean of ground and air: January 0.0, July 15.5.
    EXPECT_EQ(m_files->readFromDisk(u"Quelle L_(1)", u"QuellenTemps").substr(0, 9), u"0.0#1.0#4");
    EXPECT_EQ(m_files->readFromDisk(u"Quelle L_(1)", u"ErdluftAbs"), u"1");
    EXPECT_EQ(m_files->readFromDisk(u"Quelle L_(1)", u"UserQuellTemp"), u"1");
    float temps[12] = {};
    // The document returns July's saved value, 15.5.
    m_doc->GetUserQuellTemps(true, temps);
    EXPECT_NEAR(temps[6], 15.5f, 0.05f) << "the document reloaded the source";
}

TEST_F(WQ1PageLuftTest, ClearingTheUserTemperaturesClearsThePreheatingAndNoDropsBoth)
{
    oeffneProjekt(u"Luft");
    const std::u16string vorher = platte();
    m_page.control<QCheckBox>(vorlage147::Erdluft)->click();
    neu();
    // Clearing the user temperatures raises 3480 and clears the preheating too.
    m_page.control<QCheckBox>(vorlage147::UserTemp)->click();
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3480});
    EXPECT_FALSE(m_page.control<QCheckBox>(vorlage147::Erdluft)->isChecked());
    EXPECT_FALSE(m_page.control<QCheckBox>(vorlage147::UserTemp)->isChecked());

    neu();
    // No to 3180 drops both changes, and the disk stays as it was opened.
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(m_page.CancelModifiedData(true), 1);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3180});
    EXPECT_FALSE(m_page.IstGeaendert());
    EXPECT_EQ(U8(platte()), U8(vorher));
}

// Without the ground temperatures of the house's place nothing can be
// preheated: the error is shown and the page is as before the click.
TEST_F(WQ1PageLuftTest, WithoutGroundTemperaturesThePreheatingStaysClear)
{
    oeffneProjekt(u"Luft", false);
    const std::u16string vorher = platte();
    m_page.control<QCheckBox>(vorlage147::Erdluft)->click();
    const std::vector<unsigned int> meldungen = meldungsIds();
    // 3479 comes first, and at least one error follows it.
    ASSERT_GE(meldungen.size(), 2u);
    EXPECT_EQ(meldungen.front(), 3479u);
    EXPECT_FALSE(m_page.control<QCheckBox>(vorlage147::Erdluft)->isChecked());
    EXPECT_FALSE(m_page.control<QCheckBox>(vorlage147::UserTemp)->isChecked());
    // The plug-in is never called.
    EXPECT_TRUE(m_plugins.erdluftAufrufe.empty());
    EXPECT_EQ(m_page.GetArt(), 2);
    EXPECT_EQ(U8(platte()), U8(vorher));
}

} // namespace

} // namespace WQ1Page_test
