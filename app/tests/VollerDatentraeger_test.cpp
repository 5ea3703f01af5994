// SPDX-License-Identifier: GPL-3.0-or-later
// The data file cannot be written (the disk is full) while the user makes a
// new record or finishes the dimensioning wizard. Each try is one message
// that names the file and the reason, the data file keeps its bytes, and the
// program holds nothing of the record: no window, no list entry, no recent
// project and no remembered values. The same name can be tried again, and
// once there is room again the record is made whole.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/DokumentTarifAnteile.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXwert.h"
#include "ui/property_sheet.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_174.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VollerDatentraeger_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::meldungsIds;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
using testing_support::valueOnDisk;

// The wizard's Finish, with the windowing framework's id.
constexpr int kFertig = ui::kEndWizardFinish;

constexpr unsigned int kDateiNichtGeschrieben = 7002;

class VollerDatentraeger;

// A way of making a new record under a name the user gives.
struct Weg
{
    const char* name;
    const char16_t* neuerName;
    // The list the new record is entered in.
    TOrbentaListID liste;
    // Whether the new record opens in the dimensioning wizard.
    bool wizard;
    // What the user did before the command (may be empty).
    std::function<void(VollerDatentraeger&)> vorbereiten;
    // Runs the command; with room on the disk it makes the record.
    std::function<void(VollerDatentraeger&)> anlegen;
    // Checks, once there was room, the records on disk and the open windows.
    std::function<void(VollerDatentraeger&)> pruefen;
};

void PrintTo(const Weg& weg, std::ostream* out)
{
    *out << weg.name;
}

class VollerDatentraeger : public programm_testing::ProgrammTest, public ::testing::WithParamInterface<Weg>
{
public:
    // What the ways of making a record use of the running program.
    using ProgrammTest::BibliotheksProjekt;
    using ProgrammTest::m_app;
    using ProgrammTest::m_frame;
    using ProgrammTest::warte;

    void SetUp() override
    {
        ProgrammTest::SetUp();
        m_datei = std::filesystem::path(m_app->GetDatenDatei().m_str);
        programm_testing::SchreibeFirmendaten();
    }

    // The command run while the data file may not grow beyond its present
    // length; what it showed.
    std::vector<unsigned int> OhnePlatz(const std::function<void()>& befehl)
    {
        EXPECT_LT(dateiBytes(m_heim.dir().path() / "config" / "Muldrex" / "muldrex.cfg").size(),
                  dateiBytes(m_datei).size())
            << "the configuration's writes would fail as well";
        messages().reset();
        messages().answerAllWithDefault();
        {
            const testing_support::FileSizeLimit voll(dateiBytes(m_datei).size());
            befehl();
        }
        warte();
        return meldungsIds();
    }

    // Whether the user database's list holds the name.
    static bool Gelistet(TOrbentaListID liste, const char16_t* name)
    {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, liste, 0, nullptr, 0);
        return NameEnthalten(namen, CKVXString(name));
    }

    bool ZuletztGeoeffnet(const char16_t* name)
    {
        for (const CKVXString& eintrag : m_app->GetZuletztGeoeffnet())
            if (eintrag.m_str == name)
                return true;
        return false;
    }

    bool Offen(const char16_t* name) const { return m_umgebung->FindeProjekt(CKVXString(name)) != nullptr; }

    std::u16string AufPlatte(std::u16string_view section, std::u16string_view key) const
    {
        return valueOnDisk(m_datei, section, key);
    }

    std::filesystem::path m_datei;
};

const std::vector<Weg>& Wege()
{
    static const std::vector<Weg> wege = {
        {"FileNew",
         u"Dom Nowy",
         lidProjekte,
         true,
         {},
         [](VollerDatentraeger& t) {
             messages().answerName(u"Dom Nowy");
             EXPECT_TRUE(t.m_frame->executeCommand(EBefehl::DateiNeu));
         },
         [](VollerDatentraeger& t) {
             // The new project is written whole, and the wizard came on it.
             EXPECT_EQ(t.AufPlatte(u"Dom Nowy", u"Haus"), u"Dom Nowy_HausX");
             EXPECT_EQ(t.AufPlatte(u"Dom Nowy", u"WQuelle"), u"Dom Nowy_WQX");
             EXPECT_NE(t.AufPlatte(u"Dom Nowy", u"Tarif"), u"<missing>");
             EXPECT_NE(t.AufPlatte(u"Dom Nowy", u"HeizsystemJN"), u"<missing>");
             EXPECT_EQ(t.AufPlatte(u"Häuser", u"haus1"), u"Dom Nowy_HausX");
             EXPECT_EQ(t.AufPlatte(u"WQuellen", u"wquelle1"), u"Dom Nowy_WQX");
             EXPECT_TRUE(t.ZuletztGeoeffnet(u"Dom Nowy"));
         }},
        {"ProjectCopy", u"Dom Kopia", lidProjekte, false,
         // A copy is made of the project that is open.
         [](VollerDatentraeger& t) {
             messages().answerAllWithDefault();
             ASSERT_NE(t.m_app->OeffneProjekt(CKVXString(t.BibliotheksProjekt(u"sondami")), 0), nullptr)
                 << platform::toUtf8(alleMeldungen());
             t.warte();
         },
         [](VollerDatentraeger& t) {
             messages().answerName(u"Dom Kopia");
             EXPECT_TRUE(t.m_frame->executeCommand(EBefehl::ProjektKopieren));
         },
         [](VollerDatentraeger& t) {
             EXPECT_TRUE(t.Offen(u"Dom Kopia"));
             EXPECT_EQ(t.AufPlatte(u"Dom Kopia", u"Haus"), u"Dom Kopia_HausX");
             EXPECT_EQ(t.AufPlatte(u"Dom Kopia", u"WQuelle"), u"Dom Kopia_WQX");
             EXPECT_NE(t.AufPlatte(u"Dom Kopia_HausX", u"NAT"), u"<missing>");
         }},
        {"NewTariff",
         u"Taryfa nocna",
         lidTarife,
         false,
         {},
         [](VollerDatentraeger& t) {
             messages().answerName(u"Taryfa nocna");
             t.m_app->OnObjektNeu(3, false);
         },
         [](VollerDatentraeger& t) { EXPECT_NE(t.AufPlatte(u"Taryfa nocna", u"Preis1"), u"<missing>"); }},
        {"NewHeatPump",
         u"Pompa własna",
         lidWPumpen,
         false,
         {},
         [](VollerDatentraeger& t) {
             messages().answerName(u"Pompa własna");
             t.m_app->OnObjektNeu(1, false);
         },
         [](VollerDatentraeger&) {}},
    };
    return wege;
}

// Twice under the same name while the disk is full, then with room again.
TEST_P(VollerDatentraeger, ANewRecordThatCannotBeWrittenLeavesNothingAndCanBeMadeAgain)
{
    const Weg& weg = GetParam();
    if (weg.vorbereiten)
        weg.vorbereiten(*this);
    ASSERT_FALSE(HasFailure());
    const std::string vorher = dateiBytes(m_datei);
    ASSERT_NE(vorher, "<missing>");
    const std::u16string grund = platform::fromEightBit(std::strerror(EFBIG));
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(testing::Message() << "try " << versuch);
        EXPECT_EQ(OhnePlatz([&] { weg.anlegen(*this); }), std::vector<unsigned int>{kDateiNichtGeschrieben})
            << platform::toUtf8(alleMeldungen());
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().front().location, m_datei.u16string() + u": " + grund);
        EXPECT_EQ(dateiBytes(m_datei), vorher) << "the failed command changed the data file";
        EXPECT_FALSE(Gelistet(weg.liste, weg.neuerName));
        EXPECT_FALSE(Offen(weg.neuerName));
        EXPECT_FALSE(ZuletztGeoeffnet(weg.neuerName));
        EXPECT_FALSE(m_app->IstNameVergeben(CKVXString(weg.neuerName))) << "the name is still taken";
    }

    messages().reset();
    messages().answerAllWithDefault();
    if (weg.wizard)
        EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] { weg.anlegen(*this); })) << "no wizard on the new project";
    else
        weg.anlegen(*this);
    warte();
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(Gelistet(weg.liste, weg.neuerName));
    weg.pruefen(*this);
}

INSTANTIATE_TEST_SUITE_P(Wege, VollerDatentraeger, ::testing::ValuesIn(Wege()),
                         [](const ::testing::TestParamInfo<Weg>& zeile) {
                             return std::string(zeile.param.name);
                         });

// The wizard's Finish while the disk is full: one message, the data file as
// it was and the wizard still open on its last page; with room again the
// same Finish stores the design.
TEST_F(VollerDatentraeger, AFinishThatCannotBeWrittenKeepsTheWizardOpenWithOneMessage)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Lisowskich");
    ASSERT_FALSE(HasFailure());
    const std::string vorher = dateiBytes(m_datei);
    std::vector<unsigned int> gemeldet;
    bool offenGeblieben = false;
    bool lief = false;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            lief = true;
            COBTDatenSheet* sheet = projekt.wizard();
            WizardBisZurAuswahl(projekt, d);
            if (HasFailure())
                return;
            gemeldet = OhnePlatz([&d] { d.click(kFertig); });
            offenGeblieben =
                projekt.wizard() == sheet && sheet->activePage() == projekt.seite(EDatenSeite::Dim);
            EXPECT_EQ(dateiBytes(m_datei), vorher) << "the failed Finish changed the data file";
            messages().reset();
            messages().answerAllWithDefault();
            d.click(kFertig);
        });
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
        warte();
    }
    ASSERT_TRUE(lief) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(gemeldet, std::vector<unsigned int>{kDateiNichtGeschrieben});
    EXPECT_TRUE(offenGeblieben) << "the wizard closed on a Finish that stored nothing";
    EXPECT_EQ(projekt.wizard(), nullptr) << "the second Finish did not end the wizard";
    CKVXString haus;
    projekt.GetDocument().GetProjektString(idHaus, haus);
    EXPECT_EQ(valueOnDisk(m_datei, haus.m_str, CKVXwerteListe::getKey(idNormwaermeBedarf).m_str),
              u"9.500000");
    EXPECT_NEAR(AlsZahl(projekt.GetDocument().GetHaus().get(idNormwaermeBedarf)), 9.5, 1e-6);
}

// A project that computes its tariff split and whose file holds another
// split than its tariff gives is opened while the disk is full: one message,
// the file keeps its split and the project page shows the computed one. Once
// there is room, the next write of the project that the user starts stores
// the split the page shows (the page's Save is offered for that split alone),
// and from then on the file and the page agree and the page has nothing to
// save.
class ComputedSplit;

struct Nachholen
{
    const char* name;
    // With room again: the user's write of the project.
    std::function<void(ComputedSplit&)> schreiben;
    // What else that write stored, checked on disk (may be empty).
    std::function<void(ComputedSplit&)> pruefen;
};

void PrintTo(const Nachholen& weg, std::ostream* out)
{
    *out << weg.name;
}

class ComputedSplit : public programm_testing::ProgrammTest, public ::testing::WithParamInterface<Nachholen>
{
public:
    using ProgrammTest::m_app;
    using ProgrammTest::m_umgebung;
    using ProgrammTest::warte;

    static constexpr const char16_t* kProjekt = u"Dom Podzielony";

    void SetUp() override
    {
        ProgrammTest::SetUp();
        m_datei = std::filesystem::path(m_app->GetDatenDatei().m_str);
        // The data file longer than the configuration, whose writes a limit
        // of the data file's length leaves alone.
        programm_testing::SchreibeFirmendaten();
    }

    // The project page's fields as the project data command shows them;
    // the messages go on as scripted.
    UiDriver Projektseite()
    {
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ProjektDaten));
        warte();
        CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
        COBTDatenPage* seite = projekt ? projekt->seite(EDatenSeite::Projekt) : nullptr;
        if (seite == nullptr)
            throw std::logic_error("the command showed no project page");
        return UiDriver(seite->widget());
    }

    std::u16string AufPlatte(std::u16string_view section, std::u16string_view key) const
    {
        return valueOnDisk(m_datei, section, key);
    }

    std::filesystem::path m_datei;
};

const std::vector<Nachholen>& Nachholwege()
{
    static const std::vector<Nachholen> wege = {
        {"ThePagesSave",
         [](ComputedSplit& t) {
             UiDriver seite = t.Projektseite();
             seite.type(vorlage174::AdrStrasse, QStringLiteral("ul. Lipowa 7"));
             messages().reset();
             messages().answerAllWithDefault();
             seite.click(ui::kIdOk);
             t.warte();
         },
         [](ComputedSplit& t) {
             EXPECT_EQ(t.AufPlatte(std::u16string(ComputedSplit::kProjekt) + u"_HausX", u"AdrStrasse"),
                       u"ul. Lipowa 7");
         }},
        {"ThePagesSaveAlone",
         [](ComputedSplit& t) {
             UiDriver seite = t.Projektseite();
             EXPECT_TRUE(seite.isEnabled(ui::kIdOk)) << "the page shows a split the file lacks";
             messages().reset();
             messages().answerAllWithDefault();
             seite.click(ui::kIdOk);
             t.warte();
             EXPECT_FALSE(seite.isEnabled(ui::kIdOk)) << "the Save left the button enabled";
         },
         {}},
        {"OpeningTheProjectAgain",
         [](ComputedSplit& t) {
             ASSERT_TRUE(t.m_umgebung->SchliesseAlle());
             t.warte();
             messages().reset();
             messages().answerAllWithDefault();
             ASSERT_NE(t.m_app->OeffneProjekt(CKVXString(ComputedSplit::kProjekt), 0), nullptr)
                 << platform::toUtf8(alleMeldungen());
             t.warte();
         },
         {}},
    };
    return wege;
}

TEST_P(ComputedSplit, IsStoredByTheNextWriteOnceThereIsRoom)
{
    const Nachholen& weg = GetParam();
    const char16_t* const projekt = kProjekt;
    const CKVXString name(projekt);
    CProjektFenster& kopie = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), projekt);
    ASSERT_FALSE(HasFailure());
    const std::optional<unsigned int> tag = CDokumentTarifAnteile(kopie.GetDocument()).TagAnteilDesTarifs();
    ASSERT_TRUE(tag);
    const std::u16string tagText = platform::fromEightBit(std::to_string(*tag));
    const std::u16string nachtText = platform::fromEightBit(std::to_string(100 - *tag));
    ASSERT_TRUE(m_umgebung->SchliesseAlle());
    warte();

    // The file holds another split of the same length, and the project
    // computes its split.
    const unsigned int anderer = *tag == 60 ? 70 : 60;
    const std::pair<const char16_t*, std::u16string> gespeichert[] = {
        {u"TAnteil1", platform::fromEightBit(std::to_string(anderer))},
        {u"TAnteil2", platform::fromEightBit(std::to_string(100 - anderer))},
        {u"BerechneTAnteile", u"1"},
    };
    for (const auto& [key, wert] : gespeichert)
        IGlobal::WriteIniString(name, CKVXString(key), CKVXString(std::u16string_view(wert)), 0);
    IGlobal::WriteIniValues();
    CKVXdatenProvider::vergiss(name);
    ASSERT_EQ(AufPlatte(projekt, u"TAnteil1"), gespeichert[0].second);

    // No room: the file may not even keep its length.
    const std::string vorher = dateiBytes(m_datei);
    messages().reset();
    messages().answerAllWithDefault();
    std::u16string gezeigt;
    {
        const testing_support::FileSizeLimit voll(vorher.size() - 1);
        EXPECT_NE(m_app->OeffneProjekt(name, 0), nullptr) << platform::toUtf8(alleMeldungen());
        warte();
        gezeigt = Projektseite().text(vorlage174::Tag).toStdU16String();
        EXPECT_EQ(meldungsIds().size(), 1u) << platform::toUtf8(alleMeldungen());
    }
    EXPECT_EQ(gezeigt, tagText);
    EXPECT_EQ(dateiBytes(m_datei), vorher) << "the full disk's write changed the data file";

    weg.schreiben(*this);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(AufPlatte(projekt, u"TAnteil1"), tagText);
    EXPECT_EQ(AufPlatte(projekt, u"TAnteil2"), nachtText);
    if (weg.pruefen)
        weg.pruefen(*this);
    UiDriver seite = Projektseite();
    EXPECT_EQ(seite.text(vorlage174::Tag).toStdU16String(), AufPlatte(projekt, u"TAnteil1"));
    EXPECT_EQ(seite.text(vorlage174::Nacht).toStdU16String(), AufPlatte(projekt, u"TAnteil2"));
    EXPECT_FALSE(seite.isEnabled(ui::kIdOk)) << "the page has nothing left to save";
}

INSTANTIATE_TEST_SUITE_P(Wege, ComputedSplit, ::testing::ValuesIn(Nachholwege()),
                         [](const ::testing::TestParamInfo<Nachholen>& zeile) {
                             return std::string(zeile.param.name);
                         });

} // namespace

} // namespace VollerDatentraeger_test
