// SPDX-License-Identifier: GPL-3.0-or-later
// No new entry of the user database takes a name that holds the library
// marker, anywhere in it and in any letter case: the program would take the
// entry for one of the library's (shown protected, its values stored as the
// library's are, never offered for deletion). Every box of the running
// program where the user names a new entry is taken through its windows,
// once with the name typed into the name dialog, which says why and stays
// open for another name, and once with the name prompt answered past that
// dialog, where the box itself refuses it. Either way the data file keeps
// its bytes.
#include "app/testing/programm_testing.h"

#include "app/Kommandozeile.h"
#include "editors/SonnenDlg.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/GlobMeldung.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_133.h"
#include "ui_ids/vorlage_134.h"
#include "ui_ids/vorlage_162.h"
#include "ui_ids/vorlage_186.h"
#include "ui_ids/vorlage_188.h"
#include "ui_ids/vorlage_203.h"
#include "ui_ids/vorlage_209.h"
#include "ui_ids/vorlage_5014.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace NamenMitBiboKennung_test {

namespace {

namespace msg = platform::msg;
using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// A place named as a user names a copy of a library place (the marker kept
// at its end), the marker in capitals at the start, and the marker alone;
// each with the marker as the refusal names it.
struct Name
{
    const char16_t* name;
    const char16_t* kennung;
};
constexpr Name kNamen[] = {
    {u"Zgierz 95-100 (bib)", u"(bib)"},
    {u"(BIB) x", u"(BIB)"},
    {u"(bib)", u"(bib)"},
};

std::u16string Verweigerung(const Name& name)
{
    CKVXString text;
    text.Format(7815u, CKVXString(name.kennung));
    return text.m_str;
}

// Asks every name on the program's own dialog, which the test drives, and
// leaves the messages to the scripted service.
class NamenImDialog : public platform::MessageService
{
public:
    int show(const platform::Message& message) override { return messages().show(message); }
    std::optional<std::u16string> askName(const platform::NamePrompt& request) override
    {
        return FrageNeuenNamen(request);
    }
};

// How the name reaches the box.
enum class EWeg
{
    // Typed into the name dialog and OK clicked.
    Dialog,
    // The name prompt answered without the dialog.
    Antwort,
};

class NamenTest;

// A box that asks the name of a new entry: what the user did before, and the
// step that asks, given the click that makes the box ask.
struct Namensfeld
{
    const char* name;
    std::function<void(NamenTest&)> vorbereiten;
    std::function<void(NamenTest&, const std::function<void(const std::function<void()>&)>&)> fragen;
    // The program runs in expert mode (its code on the command line).
    bool experte = false;
    // What the box shows after the refusal, in the name's stead.
    std::function<std::vector<std::u16string>()> danach = [] { return std::vector<std::u16string>{}; };
};

void PrintTo(const Namensfeld& feld, std::ostream* aus)
{
    *aus << feld.name;
}

class NamenTest : public programm_testing::ProgrammTest, public ::testing::WithParamInterface<Namensfeld>
{
public:
    using ProgrammTest::m_app;
    using ProgrammTest::m_frame;
    using ProgrammTest::SeiteDesBefehls;
    using ProgrammTest::warte;

    void SetUp() override
    {
        if (GetParam().experte)
            m_argumente = {u"-" + std::u16string(COBTCommandLine::kStandardZugangsCode)};
        ProgrammTest::SetUp();
    }

    std::filesystem::path Datei() const { return std::filesystem::path(m_app->GetDatenDatei().m_str); }

    // The user's copy of a library project, open in its window.
    CProjektFenster& Projekt() { return KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Nowaków"); }

    // The window the box is in, once it is open.
    std::unique_ptr<UiDriver> fahrer;
};

// A box of an editor that the command opens modally: its button asks the
// name; the editor is then closed with Cancel.
Namensfeld Editor(const char* name, EBefehl befehl, int neu)
{
    return {name, [](NamenTest&) {},
            [=](NamenTest& t, const std::function<void(const std::function<void()>&)>& benenne) {
                const ModalAnswer editor([&](UiDriver& d) {
                    benenne([&] { d.click(neu); });
                    d.click(ui::kIdCancel);
                });
                EXPECT_TRUE(t.m_frame->executeCommand(befehl));
                EXPECT_TRUE(editor.answered());
            }};
}

// A command that asks the name itself.
Namensfeld Befehl(const char* name, EBefehl befehl, std::function<void(NamenTest&)> vorbereiten = {})
{
    return {name, vorbereiten ? std::move(vorbereiten) : [](NamenTest&) {},
            [=](NamenTest& t, const std::function<void(const std::function<void()>&)>& benenne) {
                benenne([&] {
                    EXPECT_TRUE(t.m_frame->executeCommand(befehl));
                    t.warte();
                });
            }};
}

// The master data's new tariff, which says after the refusal that no tariff
// was made.
Namensfeld NeuerTarif()
{
    Namensfeld feld = Befehl("NeuerTarif", EBefehl::NeuerTarif);
    feld.danach = [] {
        CKVXString text;
        text.Format(3281u, CKVXString(3142u, nullptr));
        return std::vector<std::u16string>{text.m_str};
    };
    return feld;
}

std::vector<Namensfeld> Namensfelder()
{
    return {
        Editor("Klimaorte", EBefehl::Klimaorte, vorlage133::Neu),
        Editor("Bodentemperaturen", EBefehl::Bodentemperaturen, vorlage133::Neu),
        Editor("Wetterdaten", EBefehl::Wetterdaten, vorlage162::Neu),
        Editor("Bodenarten", EBefehl::Bodenarten, vorlage5014::Neu),
        // No command leads to the sunshine places' editor: it is opened as
        // the solar page builds it.
        {"Sonnenstunden", [](NamenTest&) {},
         [](NamenTest& t, const std::function<void(const std::function<void()>&)>& benenne) {
             const ModalAnswer editor([&](UiDriver& d) {
                 benenne([&] { d.click(vorlage209::Neu); });
                 d.click(ui::kIdCancel);
             });
             CSonnenDlg dialog(t.m_frame.get());
             dialog.exec();
             EXPECT_TRUE(editor.answered());
         }},
        Befehl("DateiNeu", EBefehl::DateiNeu),
        Befehl("ProjektKopieren", EBefehl::ProjektKopieren, [](NamenTest& t) { t.Projekt(); }),
        NeuerTarif(),
        // The user's own collector, in the collector dialog of the solar
        // gains (expert mode), on the solar page with its plant switched on.
        {"Kollektor",
         [](NamenTest& t) {
             t.Projekt();
             t.fahrer = std::make_unique<UiDriver>(
                 t.SeiteDesBefehls(EBefehl::SolarDaten, EDatenSeite::Solar).widget());
             if (!t.fahrer->isChecked(vorlage186::MitSolar)) {
                 messages().answer(msg::AnswerNo);
                 t.fahrer->click(vorlage186::MitSolar);
             }
             t.fahrer->click(ui::kIdOk);
         },
         [](NamenTest& t, const std::function<void(const std::function<void()>&)>& benenne) {
             const ModalAnswer gewinne([&](UiDriver& g) {
                 const ModalAnswer kollektor([&](UiDriver& k) {
                     benenne([&] { k.click(vorlage203::Neu); });
                     k.click(ui::kIdCancel);
                 });
                 g.click(vorlage188::KollektorWahl);
                 EXPECT_TRUE(kollektor.answered());
                 g.click(ui::kIdCancel);
             });
             t.fahrer->click(vorlage186::Gewinne);
             EXPECT_TRUE(gewinne.answered());
         },
         true},
    };
}

TEST_P(NamenTest, ANameHoldingTheLibraryMarkerIsRefusedAndNothingIsStored)
{
    const Namensfeld& feld = GetParam();
    feld.vorbereiten(*this);
    ASSERT_FALSE(HasFailure()) << platform::toUtf8(alleMeldungen());
    warte();
    const std::string vorher = dateiBytes(Datei());
    const std::vector<std::u16string> danach = feld.danach();

    for (const EWeg weg : {EWeg::Dialog, EWeg::Antwort}) {
        for (const Name& name : kNamen) {
            SCOPED_TRACE(testing::Message() << (weg == EWeg::Dialog ? "typed into the name dialog: "
                                                                    : "answered past the dialog: ")
                                            << platform::toUtf8(name.name));
            messages().reset();
            NamenImDialog dialog;
            std::optional<platform::ScopedMessageService> imDialog;
            if (weg == EWeg::Dialog)
                imDialog.emplace(&dialog);
            bool offenNachOk = false;
            bool gefragt = false;
            const auto benenne = [&](const std::function<void()>& klick) {
                messages().answer(msg::AnswerOk, 1 + static_cast<int>(danach.size()));
                if (weg == EWeg::Antwort) {
                    messages().answerName(name.name);
                    klick();
                    gefragt = messages().namePrompts().size() == 1;
                    return;
                }
                // The dialog's Cancel after the refusal: the box gets no name.
                const ModalAnswer namensDialog([&](UiDriver& n) {
                    gefragt = true;
                    n.type(vorlage134::Name, QString::fromStdU16String(name.name));
                    n.click(ui::kIdOk);
                    offenNachOk = n.window()->isVisible();
                    if (offenNachOk)
                        n.click(ui::kIdCancel);
                });
                klick();
            };
            feld.fragen(*this, benenne);
            warte();

            EXPECT_TRUE(gefragt) << "the box asked no name";
            if (weg == EWeg::Dialog) {
                EXPECT_TRUE(offenNachOk) << "the name dialog took the name";
            }
            std::vector<std::u16string> gezeigt;
            for (const auto& record : messages().records())
                gezeigt.push_back(record.text);
            std::vector<std::u16string> erwartet{Verweigerung(name)};
            erwartet.insert(erwartet.end(), danach.begin(), danach.end());
            EXPECT_EQ(gezeigt, erwartet) << platform::toUtf8(alleMeldungen());
            EXPECT_FALSE(messages().hasUnusedAnswers());
            EXPECT_TRUE(dateiBytes(Datei()) == vorher) << "the data file was written";
            CKVXStringArray alle;
            for (const int liste : {0, 2, 3, 8, 10, 11, 13, 14}) {
                CKVXdatenProvider::get().getListe(alle, static_cast<TOrbentaListID>(liste), 0, nullptr, 0);
                for (const std::u16string& eintrag : alle.items())
                    EXPECT_FALSE(HatBiboKennung(CKVXString(std::u16string_view(eintrag))))
                        << "the user database lists " << platform::toUtf8(eintrag);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Namensfelder, NamenTest, ::testing::ValuesIn(Namensfelder()),
                         [](const ::testing::TestParamInfo<Namensfeld>& feld) {
                             return std::string(feld.param.name);
                         });

} // namespace

} // namespace NamenMitBiboKennung_test
