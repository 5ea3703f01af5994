// SPDX-License-Identifier: GPL-3.0-or-later
// The editing rule of the data pages over a user database on disk: a small
// page edits three values of two records, and every case checks what the data
// file on disk, the store in memory and the data provider's cached values hold
// after typing, saving, switching tabs, answering the unsaved-changes
// question, a refused check, a failed save and the steps of a wizard.
#include "pages/SeitenWerte.h"

#include "core/Fehler.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "ui/testing/ui_driver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SeitenWerte_test {

namespace {

using testing_support::meldungsIds;
using testing_support::messages;
namespace msg = platform::msg;

// Id of the page's template in the resource library; the root widget in vorlagen() carries the
// same number in its name, as the three fields below carry theirs.
constexpr std::uint32_t kVorlage = 64210;
constexpr int kFeldLast = 1001;
constexpr int kFeldName = 1002;
constexpr int kFeldStrom = 1003;

// The refusal of the page's check: a heat load of 0.
constexpr unsigned int kTextPruefung = 3105;
// The store's refusal of a file that another program changed.
constexpr unsigned int kTextDateiGeaendert = 7011;
// The only message the case with the library's project expects after its save is refused.
constexpr unsigned int kTextSpeichernFehler = 3094;

// Section names: the first two exist in the user data, while kBiboProjekt exists only in the
// library's data.
const CKVXString kHaus(u"Haus Test");
const CKVXString kProjekt(u"Projekt Test");
const CKVXString kBiboProjekt(u"Projekt_(bib)");

// Starting contents of the user database; its values are the ones kVorher expects (10.0, the
// customer name and 800).
const std::u16string kBenutzerDaten = u"[Haus Test]\n"
                                      u"AdrName=Kowalski\n"
                                      u"NormwaermeBedarf=10.0\n"
                                      u"[Projekt Test]\n"
                                      u"StromAbtauen=800\n";
// The library gives its own project a defrost value of 900, which is why the loop expects 900 and
// not 800 wherever that project counts as unchanged.
const std::u16string kBibliothek = u"[BiboInfo]\n"
                                   u"Version=1.00\n"
                                   u"[Projekt_(bib)]\n"
                                   u"StromAbtauen=900\n";

// Comparisons go through UTF-8 std::string, so both sides of an EXPECT_EQ are plain narrow
// strings.
std::string U8(const std::u16string& text)
{
    return platform::toUtf8(text);
}

// The page's template: three edit fields and a save button.
std::unique_ptr<platform::ResourceLibrary> vorlagen()
{
    // Each entry copies the UI text byte by byte into std::byte data and is tagged "UI" under its
    // id.
    std::vector<platform::ResourceEntry> entries;
    const auto add = [&](std::uint32_t id, const std::string& ui) {
        platform::ResourceEntry e;
        e.type = "UI";
        e.id = id;
        for (const char c : ui)
            e.data.push_back(static_cast<std::byte>(c));
        entries.push_back(std::move(e));
    };
    add(kVorlage, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Seite</class>\n"
                  " <widget class=\"QWidget\" name=\"id64210\">\n"
                  "  <property name=\"windowTitle\"><string>Dane</string></property>\n"
                  "  <layout class=\"QVBoxLayout\" name=\"form\">\n"
                  "   <item><widget class=\"QLineEdit\" name=\"id1001\"/></item>\n"
                  "   <item><widget class=\"QLineEdit\" name=\"id1002\"/></item>\n"
                  "   <item><widget class=\"QLineEdit\" name=\"id1003\"/></item>\n"
                  "  </layout>\n </widget>\n</ui>\n");
    // The second page's template, without buttons, comes from the sheet test helpers and sits in
    // the same library.
    add(datensheet_testing::kVorlageOhneKnoepfe,
        datensheet_testing::seitenVorlage(datensheet_testing::kVorlageOhneKnoepfe, false));
    // Only the entries added above exist in this library; a template id not listed here is not in
    // it.
    return platform::ResourceLibrary::fromEntries(std::move(entries));
}

// A record of the data provider holding the three values the page edits.
class TestSatz : public IDatenConsumer
{
public:
    // Filling in the constructor means each record holds the provider's values for its section
    // from the start; the cases compare these cached values after every step.
    explicit TestSatz(const CKVXString& name) { CKVXdatenProvider::get().fill(*this, name); }
    void getDatenIDs(std::vector<std::uint16_t>& ids) override
    {
        // The same three ids serve both records, whether built for the house or for a project.
        ids = {idNormwaermeBedarf, idAdrName, idStromAbtauen};
    }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    // Returns the value last handed to init, so it shows what the provider pushed to its
    // consumers.
    const CKVXwert& wert(TOrbentaDatenID id) const { return m_WerteListe.get(id); }
};

// A data page that edits the house's heat load and customer name and the
// project's defrost electricity, the way the program's pages do: the fields
// show the page's copies, typing changes the copies, saving checks the heat
// load and then writes the copies in one step.
class WerteTestPage : public COBTDatenPage
{
public:
    // The wizard flag is passed through as 1 or 0; the question ids set here are what the question
    // cases expect in their message list.
    WerteTestPage(CKVXString projekt, int wizard)
        : COBTDatenPage(kVorlage, wizard, 0), m_projekt(std::move(projekt))
    {
        m_nFrageTextID = 3408;
        m_nFrageTitelID = 3385;
    }

    int GetPageTyp() const override { return kPageProjekt; }
    // The base class's own set-up must succeed first; otherwise the page does nothing more and
    // reports failure.
    bool onInitDialog() override
    {
        if (!COBTDatenPage::onInitDialog())
            return false;
        // textEdited fires only for user edits, not for setText, so filling the fields below never
        // marks the page modified; only typing does.
        const auto verbinde = [this](int id, std::function<void(const QString&)> nimm) {
            QObject::connect(control<QLineEdit>(id), &QLineEdit::textEdited, this,
                             [this, nimm](const QString& t) {
                                 nimm(t);
                                 setModified(true);
                             });
        };
        // toFloat turns "12.5" into 12.5 and "0" into 0, which the check in SaveModifiedData
        // refuses; text that is no number also yields 0.
        verbinde(kFeldLast,
                 [this](const QString& t) { m_SeitenWerte.Wert(kHaus, idNormwaermeBedarf) = t.toFloat(); });
        verbinde(kFeldName, [this](const QString& t) {
            m_SeitenWerte.Wert(kHaus, idAdrName) = CKVXString(t.toStdU16String());
        });
        // The defrost value goes under the page's project, so the library's project edits its own
        // section and not kProjekt.
        verbinde(kFeldStrom,
                 [this](const QString& t) { m_SeitenWerte.Wert(m_projekt, idStromAbtauen) = t.toUInt(); });
        // Filled after connecting, so the fields show the page's copies as soon as the window
        // exists.
        FillPageDaten(0);
        return true;
    }
    // On every activation the page may refill; the tab-switch case expects the typed values to
    // survive this call while the page is still modified.
    bool onSetActive() override
    {
        if (!COBTDatenPage::onSetActive())
            return false;
        FuelleWennUngeaendert(0);
        return true;
    }
    // Loads the copies for exactly these three ids; asking the copies for any other id throws, as
    // the second test shows for the customer name.
    void FillPageDaten(int) override
    {
        ++gefuellt;
        m_SeitenWerte.Lade(kHaus, {idNormwaermeBedarf, idAdrName});
        m_SeitenWerte.Lade(m_projekt, {idStromAbtauen});
        // Without a window only the copies are loaded; the third test relies on this for a page
        // that no sheet ever created.
        if (!widget())
            return;
        control<QLineEdit>(kFeldLast)->setText(
            QString::number(m_SeitenWerte.Wert(kHaus, idNormwaermeBedarf).GetFloatVal()));
        control<QLineEdit>(kFeldName)->setText(
            QString::fromStdU16String(m_SeitenWerte.Wert(kHaus, idAdrName).GetStringVal().m_str));
        control<QLineEdit>(kFeldStrom)
            ->setText(QString::number(m_SeitenWerte.Wert(m_projekt, idStromAbtauen).GetUIntVal()));
    }
    void UpdateSaveButton() override {}
    // A heat load of 0 or less stops the save before anything is written and shows kTextPruefung;
    // the page then returns 0 and keeps its edits, so IstGeaendert stays true.
    int SaveModifiedData() override
    {
        if (m_SeitenWerte.Wert(kHaus, idNormwaermeBedarf).GetFloatVal() <= 0.0f) {
            MsgBoxTextID(kTextPruefung, 3385, msg::IconInformation);
            return 0;
        }
        // All three copies are written in one step, so a refusal inside leaves none of them
        // written.
        return SpeichereSeitenWerte();
    }
    // OK saves only a modified page, and a refused save's 0 is dropped here.
    void OnOK() override
    {
        if (IstGeaendert())
            SaveModifiedData();
    }
    // The component name is the project's section, so each case reports the project it edits.
    CKVXString GetKomponentenName() override { return m_projekt; }

    int gefuellt = 0;

private:
    CKVXString m_projekt;
};

// What a case expects on disk, in the store's memory, in the cached values
// and on the page.
struct Stand
{
    // Compared within 1e-4 wherever it is read back, since it comes from stored text or a field.
    float lastKW;
    std::u16string name;
    // A value equal to kVorher.stromW stands for "unchanged" in the checks, which then expect the
    // project's own stored value instead (900 for the library's project).
    unsigned int stromW;
};
// kVorher matches kBenutzerDaten and kGetippt matches exactly what Umgebung::tippe types.
const Stand kVorher{10.0f, u"Kowalski", 800};
const Stand kGetippt{12.5f, u"Nowak", 650};

struct Umgebung;

struct Fall
{
    // Shown by SCOPED_TRACE, so a failed check names its case.
    const char* name;
    // Decides the wizard argument of both pages and whether the sheet is switched into wizard mode
    // before its pages are added.
    bool wizard;
    CKVXString projekt;
    // Runs once on a freshly built sheet; its ASSERTs end only this lambda, and the checks after
    // it still run.
    std::function<void(Umgebung&)> schritte;
    Stand platte;   // the data file on disk
    Stand speicher; // the cached values and the store in memory
    // The page's fields; none where the page's window no longer counts (a
    // cancelled wizard).
    std::optional<Stand> seite;
    bool geaendert; // the page still holds unsaved edits
    // Text ids of every message shown, in order, compared exactly unless fremdGeschrieben is set.
    std::vector<unsigned int> meldungen;
    // Another program wrote into the file, which the store refuses to
    // overwrite: its message comes first; the store's interface adds its own
    // reports of the failure after it, which are not this rule's concern.
    bool fremdGeschrieben = false;
};

// Holds references to locals of one loop pass; it must not outlive that pass.
struct Umgebung
{
    testing_support::DataFiles& dateien;
    COBTDatenSheet& sheet;
    WerteTestPage& seite;
    datensheet_testing::TestDatenPage& zweite;

    // Types the kGetippt values into the three fields; the cases expect the page modified
    // afterwards, so these go through the page's handlers.
    void tippe()
    {
        testing_support::UiDriver fahrer(seite.widget());
        fahrer.type(kFeldLast, QStringLiteral("12.5"));
        fahrer.type(kFeldName, QStringLiteral("Nowak"));
        fahrer.type(kFeldStrom, QStringLiteral("650"));
    }
};

// Turns stored text into a float, so checks do not depend on how the store writes the number, for
// example 10.0 against 10.
float alsZahl(const std::u16string& text)
{
    return QString::fromStdU16String(text).toFloat();
}

// Another program rewrites the data file behind the store's back.
void schreibeFremd(const testing_support::DataFiles& dateien)
{
    // Truncating and rewriting the file gives it contents the store did not write: the original
    // text plus an extra section.
    std::ofstream datei(std::filesystem::path(dateien.userDatabasePath().m_str),
                        std::ios::binary | std::ios::trunc);
    // The same text is what the foreign-write cases expect on disk afterwards, proving the refused
    // save did not overwrite it.
    datei << testing_support::storedText(kBenutzerDaten + u"[Fremd]\nX=1\n");
}

// Reads through the store in memory, not the file; a missing key reads as "<missing>".
std::u16string ausSpeicher(const CKVXString& section, const char16_t* key)
{
    CKVXString wert;
    IGlobal::ReadIniString(section, CKVXString(key), wert, CKVXString(u"<missing>"));
    return wert.m_str;
}

class SeitenWerteTest : public ::testing::Test
{
protected:
    // Every test starts with no recorded messages and no scripted answers left over.
    void SetUp() override { messages().reset(); }

    datensheet_testing::FakeSeitenUmgebung m_umgebung;
    // Declared after m_umgebung, so the fake is built before it is installed and destroyed only
    // after this member goes away.
    CSetzeDatenSeitenUmgebung m_umgebungInstalliert{&m_umgebung};
};

TEST_F(SeitenWerteTest, APagesEditsReachTheDiskOnlyWhenSavedAndAllAtOnce)
{
    // Apply on the sheet is the ordinary way a page's edits are saved.
    const auto save = [](Umgebung& u) { EXPECT_TRUE(u.sheet.pressApply()); };
    // Cases that leave fremdGeschrieben out get its default of false.
    const Fall faelle[] = {
        {"typing changes only the page",
         false,
         kProjekt,
         [](Umgebung& u) { u.tippe(); },
         kVorher,
         kVorher,
         kGetippt,
         true,
         {}},
        {"Save writes every value and the file",
         false,
         kProjekt,
         [&](Umgebung& u) {
             u.tippe();
             // Apply must succeed here, so after this step disk, memory and cache all show the
             // typed values and the page is no longer modified.
             save(u);
         },
         kGetippt,
         kGetippt,
         kGetippt,
         false,
         {}},
        {"a tab switch keeps the edits in the page",
         false,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             // Switching away and back runs onSetActive again; the page must still show the typed
             // values.
             ASSERT_TRUE(u.sheet.setActivePage(1));
             ASSERT_TRUE(u.sheet.setActivePage(0));
         },
         kVorher,
         kVorher,
         kGetippt,
         true,
         {}},
        {"No to the question drops the edits",
         false,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             // The answer is scripted before the question is asked; No drops the edits, so the
             // page shows the stored values again.
             messages().answer(msg::AnswerNo);
             EXPECT_EQ(u.seite.CancelModifiedData(true), 1);
         },
         kVorher,
         kVorher,
         kVorher,
         false,
         {3408}},
        {"Cancel to the question keeps the edits and writes nothing",
         false,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             messages().answer(msg::AnswerCancel);
             // Cancel returns 0, meaning the page stays open with its edits and nothing is
             // written.
             EXPECT_EQ(u.seite.CancelModifiedData(true), 0);
         },
         kVorher,
         kVorher,
         kGetippt,
         true,
         {3408}},
        {"Yes to the question saves",
         false,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             messages().answer(msg::AnswerYes);
             // Yes saves through the page's save, so everything ends as in the Save case.
             EXPECT_EQ(u.seite.CancelModifiedData(true), 1);
         },
         kGetippt,
         kGetippt,
         kGetippt,
         false,
         {3408}},
        {"closing the sheet with No leaves everything as before",
         false,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             messages().answer(msg::AnswerNo);
             // Closing asks the same question; with No the sheet closes and nothing changes.
             EXPECT_TRUE(u.sheet.ClosePages());
         },
         kVorher,
         kVorher,
         kVorher,
         false,
         {3408}},
        {"a refused check writes none of the values",
         false,
         kProjekt,
         [&](Umgebung& u) {
             u.tippe();
             // Only the heat load is retyped to 0; the other two fields keep the typed values, as
             // the expected Stand shows.
             testing_support::UiDriver(u.seite.widget()).type(kFeldLast, QStringLiteral("0"));
             // Answers the message box of the refused check.
             messages().answer(1);
             EXPECT_EQ(u.seite.SaveModifiedData(), 0);
         },
         kVorher,
         kVorher,
         Stand{0.0f, u"Nowak", 650},
         true,
         {kTextPruefung}},
        {"a save the file refuses changes neither memory nor disk",
         false,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             schreibeFremd(u.dateien);
             // The store's interface reports the failure with further messages after
             // kTextDateiGeaendert; the default answer serves each of them.
             messages().answerAllWithDefault();
             EXPECT_EQ(u.seite.SaveModifiedData(), 0);
         },
         kVorher,
         kVorher,
         kGetippt,
         true,
         {kTextDateiGeaendert},
         true},
        {"a save refused half-way leaves nothing for a later save",
         false,
         kBiboProjekt,
         [](Umgebung& u) {
             u.tippe();
             // Answers kTextSpeichernFehler; the persist afterwards must find no half-written
             // values in the store.
             messages().answer(1);
             EXPECT_EQ(u.seite.SaveModifiedData(), 0);
             // Another page's save afterwards writes the store as it is.
             CKVXdatenProvider::get().persist();
         },
         kVorher,
         kVorher,
         kGetippt,
         true,
         {kTextSpeichernFehler}},
        {"wizard: Next writes nothing",
         true,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             ASSERT_TRUE(u.sheet.pressNext());
             // Next hands the three edited values over to the sheet's collection instead of
             // writing them.
             EXPECT_EQ(u.sheet.GetWizardWerte().GetAenderungen().size(), 3u);
         },
         kVorher,
         kVorher,
         kGetippt,
         false,
         {}},
        {"wizard: Finish writes every page's values",
         true,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             ASSERT_TRUE(u.sheet.pressNext());
             EXPECT_TRUE(u.sheet.pressFinish());
             // Finish writes the collection and leaves it empty.
             EXPECT_TRUE(u.sheet.GetWizardWerte().IstLeer());
         },
         kGetippt,
         kGetippt,
         kGetippt,
         false,
         {}},
        {"wizard: Back and Next again keeps the handed-over values",
         true,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             ASSERT_TRUE(u.sheet.pressNext());
             ASSERT_TRUE(u.sheet.pressBack());
             ASSERT_TRUE(u.sheet.pressNext());
             // Going back and forward again keeps the count at three, so the handed-over values
             // are not collected twice.
             EXPECT_EQ(u.sheet.GetWizardWerte().GetAenderungen().size(), 3u);
         },
         kVorher,
         kVorher,
         kGetippt,
         false,
         {}},
        {"wizard: Cancel writes nothing and forgets the values",
         true,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             ASSERT_TRUE(u.sheet.pressNext());
             // After Cancel the page's window no longer counts, so this case sets no expected
             // fields.
             u.sheet.pressCancel();
             EXPECT_TRUE(u.sheet.GetWizardWerte().IstLeer());
         },
         kVorher,
         kVorher,
         std::nullopt,
         false,
         {}},
        {"wizard: a failed Finish keeps the wizard and writes nothing",
         true,
         kProjekt,
         [](Umgebung& u) {
             u.tippe();
             ASSERT_TRUE(u.sheet.pressNext());
             schreibeFremd(u.dateien);
             messages().answerAllWithDefault();
             // Finish fails when the store refuses the file; the three values stay in the
             // collection, so the wizard can try again.
             EXPECT_FALSE(u.sheet.pressFinish());
             EXPECT_EQ(u.sheet.GetWizardWerte().GetAenderungen().size(), 3u);
         },
         kVorher,
         kVorher,
         kGetippt,
         false,
         {kTextDateiGeaendert},
         true},
    };

    // Each case builds fresh files, templates, records, pages and sheet, so no state carries over
    // from the case before.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        testing_support::DataFiles dateien(kBenutzerDaten, kBibliothek);
        // After the shared library's set-up, which loads the language library.
        auto bibliothek = vorlagen();
        // The template library is active only for this pass; pages are created while it is in
        // effect.
        platform::ScopedResourceLibrary vorlagenAktiv(bibliothek.get());
        const std::filesystem::path datei(dateien.userDatabasePath().m_str);
        // The records are built before any page, so their cache reflects what the provider pushes
        // during the case.
        const TestSatz haus(kHaus);
        const TestSatz projekt(fall.projekt);
        // The library's text before the case; no case may change it.
        const std::u16string biboVorher = testing_support::textOnDisk(dateien.libraryPath().m_str);

        // The page always comes first in the sheet, so setActivePage(0) and (1) mean this page and
        // the second one.
        WerteTestPage seite(fall.projekt, fall.wizard ? 1 : 0);
        datensheet_testing::TestDatenPage zweite(kPageHaus, u"Dom", fall.wizard ? 1 : 0,
                                                 datensheet_testing::kVorlageOhneKnoepfe);
        COBTDatenSheet sheet;
        if (fall.wizard)
            sheet.setWizardMode();
        sheet.AddDatenPage(&seite);
        sheet.AddDatenPage(&zweite);
        // Creating the sheet builds the page windows and runs onInitDialog, which fills the
        // fields.
        ASSERT_TRUE(sheet.create());
        Umgebung umgebung{dateien, sheet, seite, zweite};

        fall.schritte(umgebung);

        // The projects' stored values without the case: the library's
        // project's own value comes from the library.
        const bool bibo = fall.projekt == kBiboProjekt;
        const Stand platte = fall.platte;
        // For example, in the library-project case the expected defrost value 800 from kVorher
        // becomes 900 here.
        const unsigned int stromVorher = bibo ? 900u : kVorher.stromW;

        if (fall.fremdGeschrieben) {
            // Only the first message is this rule's concern; the store's further reports are not
            // counted.
            ASSERT_FALSE(messages().records().empty());
            EXPECT_EQ(messages().records().front().textId, fall.meldungen.front());
        } else {
            EXPECT_EQ(meldungsIds(), fall.meldungen);
        }
        if (fall.fremdGeschrieben) {
            // The whole file must be byte for byte the foreign text, so the store wrote nothing
            // over it.
            EXPECT_EQ(U8(testing_support::textOnDisk(datei)), U8(kBenutzerDaten + u"[Fremd]\nX=1\n"));
        } else {
            EXPECT_NEAR(alsZahl(dateien.readFromDisk(kHaus.m_str, u"NormwaermeBedarf")), platte.lastKW, 1e-4);
            EXPECT_EQ(U8(dateien.readFromDisk(kHaus.m_str, u"AdrName")), U8(platte.name));
            // The library's project has no section in the user file, and its case saves nothing,
            // so the key stays missing on disk.
            if (bibo)
                EXPECT_EQ(U8(dateien.readFromDisk(fall.projekt.m_str, u"StromAbtauen")), "<missing>");
            else
                EXPECT_EQ(U8(dateien.readFromDisk(fall.projekt.m_str, u"StromAbtauen")),
                          std::to_string(platte.stromW));
        }
        // No case writes into the library, not even the library's own project.
        EXPECT_EQ(U8(testing_support::textOnDisk(dateien.libraryPath().m_str)), U8(biboVorher));

        // The store in memory: what the next flush of any page would write.
        EXPECT_NEAR(alsZahl(ausSpeicher(kHaus, u"NormwaermeBedarf")), fall.speicher.lastKW, 1e-4);
        EXPECT_EQ(U8(ausSpeicher(kHaus, u"AdrName")), U8(fall.speicher.name));
        // For example, in the Save case speicher.stromW is 650 and stays 650; in the library case
        // it is 800 and becomes 900.
        EXPECT_EQ(
            U8(ausSpeicher(fall.projekt, u"StromAbtauen")),
            std::to_string(fall.speicher.stromW == kVorher.stromW ? stromVorher : fall.speicher.stromW));

        // The cached values every record of these names shares.
        EXPECT_NEAR(haus.wert(idNormwaermeBedarf).GetFloatVal(), fall.speicher.lastKW, 1e-4);
        EXPECT_EQ(U8(haus.wert(idAdrName).GetStringVal().m_str), U8(fall.speicher.name));
        EXPECT_EQ(projekt.wert(idStromAbtauen).GetUIntVal(),
                  fall.speicher.stromW == kVorher.stromW ? stromVorher : fall.speicher.stromW);
        // The provider's values hold no pending change; edits live in the page's copies and
        // nowhere else.
        EXPECT_FALSE(haus.wert(idNormwaermeBedarf).changed());
        EXPECT_FALSE(projekt.wert(idStromAbtauen).changed());

        // The page: its fields and whether it still holds edits.
        if (fall.seite && seite.widget()) {
            // The same substitution for the page's fields: in the library case the typed 650 is
            // not 800, so 650 is expected.
            const Stand seiteErwartet = fall.seite->stromW == kVorher.stromW
                                            ? Stand{fall.seite->lastKW, fall.seite->name, stromVorher}
                                            : *fall.seite;
            testing_support::UiDriver fahrer(seite.widget());
            EXPECT_NEAR(fahrer.text(kFeldLast).toFloat(), seiteErwartet.lastKW, 1e-4);
            EXPECT_EQ(fahrer.text(kFeldName).toStdString(), U8(seiteErwartet.name));
            EXPECT_EQ(fahrer.text(kFeldStrom).toUInt(), seiteErwartet.stromW);
        }
        // Whether the page still holds edits must match the case exactly.
        EXPECT_EQ(seite.IstGeaendert(), fall.geaendert);
        // Every scripted answer must have been used by a message; a left-over answer means an
        // expected question never came.
        EXPECT_FALSE(messages().hasUnusedAnswers());

        // The windows are destroyed while the pages and sheet still exist, before the locals of
        // this pass go away.
        sheet.ZerstoereFenster();
    }
}

// The working copy alone: loading, editing, saving and dropping values of
// two records, and the wizard's collection replacing an earlier change.
TEST_F(SeitenWerteTest, TheCopiesFollowTheStoredValuesAndTheWizardKeepsTheLastChange)
{
    testing_support::DataFiles dateien(kBenutzerDaten, kBibliothek);
    const TestSatz haus(kHaus);
    const TestSatz projekt(kProjekt);

    // A working copy used without any page or sheet.
    CSeitenWerte werte;
    // The section name is given in capitals, yet HatSection finds the house under kHaus, so
    // section names match regardless of case.
    werte.Lade(CKVXString(u"HAUS TEST"), {idNormwaermeBedarf});
    // Without an id list the project's values are loaded, so the defrost value below is available.
    werte.Lade(kProjekt);
    EXPECT_TRUE(werte.HatSection(kHaus));
    EXPECT_FALSE(werte.IstGeaendert());
    EXPECT_NEAR(werte.Wert(kHaus, idNormwaermeBedarf).GetFloatVal(), 10.0f, 1e-6);

    werte.Wert(kHaus, idNormwaermeBedarf) = 11.0f;
    werte.Wert(kProjekt, idStromAbtauen) = 700u;
    ASSERT_TRUE(werte.IstGeaendert());
    // Two edits give two changes, listed house first and project second.
    const auto aenderungen = werte.GetAenderungen();
    ASSERT_EQ(aenderungen.size(), 2u);
    EXPECT_EQ(aenderungen[0].id, idNormwaermeBedarf);
    EXPECT_EQ(aenderungen[1].id, idStromAbtauen);
    // The stored value stays 10 while the copy holds 11.
    EXPECT_NEAR(werte.GespeicherterWert(kHaus, idNormwaermeBedarf).GetFloatVal(), 10.0f, 1e-6);

    // Setting a value back to the stored one is no change.
    werte.Wert(kProjekt, idStromAbtauen) = 800u;
    // Putting the defrost value back to 800 removes its change, so one of two remains.
    EXPECT_EQ(werte.GetAenderungen().size(), 1u);

    // Dropping puts every copy back to its stored value: 11 becomes 10 and nothing counts as
    // changed.
    werte.Verwerfen();
    EXPECT_FALSE(werte.IstGeaendert());
    EXPECT_NEAR(werte.Wert(kHaus, idNormwaermeBedarf).GetFloatVal(), 10.0f, 1e-6);

    // An id the page did not load is an internal error, not a new value.
    messages().answer(1);
    // Only the heat load was loaded for the house, so the customer name throws and shows message
    // 3162 instead of creating a value.
    EXPECT_THROW(werte.Wert(kHaus, idAdrName), std::exception);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3162});
    messages().reset();

    CWizardWerte wizard;
    werte.SetWizardWerte(&wizard);
    werte.Wert(kHaus, idNormwaermeBedarf) = 11.0f;
    // Handing over puts the change into the collection without writing; the cache below still
    // holds 10.
    ASSERT_TRUE(werte.Uebernehmen());
    werte.Wert(kHaus, idNormwaermeBedarf) = 13.0f;
    ASSERT_TRUE(werte.Uebernehmen());
    // The second handover of the same value replaces the first: one entry, holding 13.
    ASSERT_EQ(wizard.GetAenderungen().size(), 1u);
    EXPECT_NEAR(wizard.GetAenderungen()[0].wert.GetFloatVal(), 13.0f, 1e-6);
    EXPECT_NEAR(haus.wert(idNormwaermeBedarf).GetFloatVal(), 10.0f, 1e-6);

    // Another page of the wizard sees the handed-over value as stored.
    CSeitenWerte andere;
    andere.SetWizardWerte(&wizard);
    andere.Lade(kHaus, {idNormwaermeBedarf});
    // A page loading through the same collection sees 13 as its stored value and thus no change.
    EXPECT_NEAR(andere.Wert(kHaus, idNormwaermeBedarf).GetFloatVal(), 13.0f, 1e-6);
    EXPECT_FALSE(andere.IstGeaendert());

    // Completing writes the collection through the provider, so cache and disk show 13.
    ASSERT_TRUE(wizard.Abschliessen());
    EXPECT_NEAR(haus.wert(idNormwaermeBedarf).GetFloatVal(), 13.0f, 1e-6);
    EXPECT_NEAR(alsZahl(dateien.readFromDisk(kHaus.m_str, u"NormwaermeBedarf")), 13.0f, 1e-4);
}

// A data sheet gives its wizard pages, added or inserted, its collection,
// and ordinary pages none; a wizard page that no data sheet holds refuses to
// save rather than write.
TEST_F(SeitenWerteTest, OnlyAWizardPageOfADataSheetHandsItsChangesToTheSheet)
{
    testing_support::DataFiles dateien(kBenutzerDaten, kBibliothek);
    const TestSatz haus(kHaus);
    const TestSatz projekt(kProjekt);

    // Three pages are given to the sheet; allein never is and never gets a window.
    WerteTestPage hinzugefuegt(kProjekt, 1), eingefuegt(kProjekt, 1), normal(kProjekt, 0),
        allein(kProjekt, 1);
    COBTDatenSheet sheet;
    sheet.setWizardMode();
    sheet.AddDatenPage(&hinzugefuegt);
    sheet.AddDatenPage(&normal);
    // Inserting at the front must connect the collection just as adding does.
    sheet.InsertDatenPage(&eingefuegt, 0);
    EXPECT_EQ(hinzugefuegt.m_SeitenWerte.GetWizardWerte(), &sheet.GetWizardWerte());
    EXPECT_EQ(eingefuegt.m_SeitenWerte.GetWizardWerte(), &sheet.GetWizardWerte());
    // The sheet gives no collection to a page created without the wizard flag.
    EXPECT_EQ(normal.m_SeitenWerte.GetWizardWerte(), nullptr);

    // No window, so this only loads the copies.
    allein.FillPageDaten(0);
    allein.m_SeitenWerte.Wert(kHaus, idNormwaermeBedarf) = 12.5f;
    messages().answer(1);
    // A wizard page without a sheet's collection throws on save after one message, writing neither
    // the provider nor the disk and keeping its edit.
    EXPECT_THROW(allein.SaveModifiedData(), std::exception);
    EXPECT_EQ(messages().records().size(), 1u);
    EXPECT_NEAR(haus.wert(idNormwaermeBedarf).GetFloatVal(), 10.0f, 1e-6);
    EXPECT_NEAR(alsZahl(dateien.readFromDisk(kHaus.m_str, u"NormwaermeBedarf")), 10.0f, 1e-4);
    EXPECT_TRUE(allein.IstGeaendert());
}

} // namespace

} // namespace SeitenWerte_test
