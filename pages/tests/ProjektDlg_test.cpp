// SPDX-License-Identifier: GPL-3.0-or-later
// The project chooser, driven offscreen over literal data files.
#include "pages/ProjektDlg.h"

#include "document/testing/dokument_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_151.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ProjektDlg_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

// Turns a UTF-8 literal into a QString, so that the Polish texts in the expectations compare as Qt
// strings against what the driver reads.
QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A project over the components of the document tests' data files; without
// a heat pump when none is given.
std::u16string projekt(std::u16string_view name, std::u16string_view notiz, std::u16string_view wpumpe)
{
    // Builds one record section. For example, projekt(u"C", u"Bez pompy", u"") gives "[C]", the
    // three fixed component keys, "Notiz=Bez pompy" and the trailing keys, with no WPumpe line at
    // all.
    std::u16string s = u"[";
    s += name;
    s += u"]\nHaus=Dom A\nWQuelle=Quelle A\nTarif=Tarif A\n";
    // An empty heat pump leaves the key out rather than writing an empty value; an empty note does
    // the same below.
    if (!wpumpe.empty())
        s += u"WPumpe=" + std::u16string(wpumpe) + u"\n";
    if (!notiz.empty())
        s += u"Notiz=" + std::u16string(notiz) + u"\n";
    // Every record built here carries its own cost data (Wirtschaft, BKostenDaten); the broken
    // record in the later test leaves these out, and that is what makes its filling fail.
    s += u"HeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\n";
    return s;
}

// The user's projects B, a, C (C without a heat pump), "Dom 10", "Łąka" and
// "Dom 9", and the library's project "Biblioteka (bib)".
std::u16string benutzerProjekte()
{
    // The list order B, a, C, Dom 10, Łąka, Dom 9 and the section order differ from each other and
    // from the sorted order, so the dialog's sorting is what the tests see.
    return dokument_testing::benutzerDaten(
        u"[Projekte]\n"
        u"Projekt1=B\n"
        u"Projekt2=a\n"
        u"Projekt3=C\n"
        u"Projekt4=Dom 10\n"
        u"Projekt5=Łąka\n"
        u"Projekt6=Dom 9\n" +
        projekt(u"B", u"Notatka B", u"Pompa A") + projekt(u"Dom 10", u"", u"Pompa A") +
        projekt(u"Łąka", u"", u"Pompa A") + projekt(u"Dom 9", u"", u"Pompa A") +
        projekt(u"a", u"Dom w lesie", u"Pompa A") + projekt(u"C", u"Bez pompy", u""));
}

// The library lists its project as a bare name line, without a ProjektN= key.
std::u16string bibliothekMitProjekt()
{
    return dokument_testing::kBibliothek +
           u"[Projekte]\n"
           u"Biblioteka (bib)\n" +
           projekt(u"Biblioteka (bib)", u"Wzorzec", u"Pompa A");
}

// A record that holds no values after filling for the names in `leer`.
class TeilweiseLeeresProjekt : public CProjekt2
{
public:
    explicit TeilweiseLeeresProjekt(std::set<std::u16string> leer) : m_leer(std::move(leer)) {}
    // The record is filled only when its section name is not in m_leer; otherwise the base init is
    // skipped and the record keeps no values.
    void init(const CKVXwerteListe& liste) override
    {
        if (m_leer.count(liste.getName().m_str) == 0)
            CProjekt2::init(liste);
    }

private:
    std::set<std::u16string> m_leer;
};

// The chooser whose records of the names in `leer` stay empty.
class ProjektDlgMitLeeren : public CProjektDlg
{
public:
    explicit ProjektDlgMitLeeren(std::set<std::u16string> leer) : m_leer(std::move(leer)) {}

protected:
    // Each record the dialog creates through this factory is a TeilweiseLeeresProjekt over the
    // same set of names.
    std::unique_ptr<CProjekt2> NeuesProjekt() override
    {
        return std::make_unique<TeilweiseLeeresProjekt>(m_leer);
    }

private:
    std::set<std::u16string> m_leer;
};

// The document tests' set-up (application and plug-in fakes, data files)
// over projects of the user database and of the library.
class ProjektDlgTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // Each test starts with the user's six projects and the library's one.
        oeffne(benutzerProjekte(), bibliothekMitProjekt());
        // Drops any messages raised by opening, so the tests count only the dialog's own.
        messages().reset();
    }

    // Runs the dialog with the script as its user; the end code.
    static int fuehre(CProjektDlg& dialog, const std::function<void(UiDriver&)>& script)
    {
        // The answer holds the script for the modal run; it is created before exec, which blocks
        // until the script ends the dialog, and it lives until exec has returned.
        const ModalAnswer answer(script);
        return dialog.exec();
    }
};

TEST_F(ProjektDlgTest, OpensWithTheProjectsSortedAndTheFirstOneShown)
{
    CProjektDlg dialog;
    const int ende = fuehre(dialog, [](UiDriver& d) {
        EXPECT_EQ(d.templateId(), 151u);
        EXPECT_EQ(d.window()->windowTitle(), Q("Otwórz projekt"));
        // Library and user database together, in Polish alphabetical order
        // (Ł after L) without regard to case, numbers by their value,
        // whatever the user's locale.
        EXPECT_EQ(d.entries(vorlage151::Projekte), (QStringList{Q("a"), Q("B"), Q("Biblioteka (bib)"), Q("C"),
                                                                Q("Dom 9"), Q("Dom 10"), Q("Łąka")}));
        // Index 0 is "a" after sorting, so the note shown is the one from the a record, not from
        // B, which is first in the file.
        EXPECT_EQ(d.value(vorlage151::Projekte), 0);
        EXPECT_EQ(d.text(vorlage151::Notiz), Q("Dom w lesie"));
        EXPECT_EQ(d.text(vorlage151::WPumpe), Q("Pompa A"));
        EXPECT_TRUE(d.isEnabled(ui::kIdOk));
        const struct
        {
            int control;
            const char* text;
        } texte[] = {{vorlage151::ProjektLabel, "Projekt:"},
                     {vorlage151::WPumpeLabel, "Pompa ciepła:"},
                     {vorlage151::NotizLabel, "Notatka:"},
                     {ui::kIdOk, "OK"},
                     {ui::kIdCancel, "Anuluj"},
                     {ui::kIdHelp, "Pomoc"}};
        // SCOPED_TRACE names the control id when one label differs.
        for (const auto& t : texte) {
            SCOPED_TRACE(t.control);
            EXPECT_EQ(d.text(t.control), Q(t.text));
        }
        d.click(ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    // The chosen name is read from the dialog after exec has returned.
    EXPECT_EQ(dialog.m_strProjekt.m_str, u"a");
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ProjektDlgTest, AChosenProjectShowsItsNoteAndHeatPumpAndIsReturned)
{
    struct Fall
    {
        const char* name;
        const char* projekt;
        const char* notiz;
        const char* wpumpe;
    };
    const Fall faelle[] = {
        {"UserProject", "B", "Notatka B", "Pompa A"},
        {"LibraryProject", "Biblioteka (bib)", "Wzorzec", "Pompa A"},
        // No heat pump: an empty text, and the project can still be chosen.
        {"WithoutHeatPump", "C", "Bez pompy", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CProjektDlg dialog;
        const int ende = fuehre(dialog, [&](UiDriver& d) {
            d.choose(vorlage151::Projekte, Q(f.projekt));
            EXPECT_EQ(d.text(vorlage151::Projekte), Q(f.projekt));
            EXPECT_EQ(d.text(vorlage151::Notiz), Q(f.notiz));
            EXPECT_EQ(d.text(vorlage151::WPumpe), Q(f.wpumpe));
            EXPECT_TRUE(d.isEnabled(ui::kIdOk));
            d.click(ui::kIdOk);
        });
        EXPECT_EQ(ende, ui::kEndOk);
        // The case table holds UTF-8, so both sides go through QString to reach the u16string that
        // the member holds.
        EXPECT_EQ(dialog.m_strProjekt.m_str, QString(Q(f.projekt)).toStdU16String());
        EXPECT_EQ(dialog.m_strWPumpe.m_str, QString(Q(f.wpumpe)).toStdU16String());
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ProjektDlgTest, EveryWayOutButOkIsTheCancel)
{
    struct Fall
    {
        const char* name;
        std::function<void(UiDriver&)> weg;
    };
    const Fall faelle[] = {
        {"CancelButton", [](UiDriver& d) { d.click(ui::kIdCancel); }},
        {"Escape", [](UiDriver& d) { d.press(vorlage151::Projekte, Qt::Key_Escape); }},
        {"ClosingTheWindow", [](UiDriver& d) { d.window()->close(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CProjektDlg dialog;
        const int ende = fuehre(dialog, [&](UiDriver& d) {
            // A project is chosen first, so every way out is tested with a valid selection and
            // still ends in kEndCancel.
            d.choose(vorlage151::Projekte, Q("C"));
            f.weg(d);
            EXPECT_FALSE(d.window()->isVisible());
        });
        EXPECT_EQ(ende, ui::kEndCancel);
    }
}

TEST_F(ProjektDlgTest, WithoutProjectsNothingIsSelectedAndOkIsDisabled)
{
    // Replaces the set-up's data with files that hold no project list on either side.
    oeffne(dokument_testing::benutzerDaten(), dokument_testing::kBibliothek);
    CProjektDlg dialog;
    const int ende = fuehre(dialog, [](UiDriver& d) {
        EXPECT_TRUE(d.entries(vorlage151::Projekte).isEmpty());
        // -1 is the list's value when nothing is selected.
        EXPECT_EQ(d.value(vorlage151::Projekte), -1);
        EXPECT_EQ(d.text(vorlage151::Notiz), QString());
        EXPECT_EQ(d.text(vorlage151::WPumpe), QString());
        EXPECT_FALSE(d.isEnabled(ui::kIdOk));
        EXPECT_EQ(d.window()->windowTitle(), Q("Otwórz projekt"));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_TRUE(dialog.m_strProjekt.m_str.empty());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ProjektDlgTest, AProjectWithoutValuesIsRefusedAndASoundOneCanBeChosenAfterIt)
{
    ProjektDlgMitLeeren dialog({u"B"});
    const int ende = fuehre(dialog, [](UiDriver& d) {
        // The answer is queued before the choice because the message box comes up during the
        // choice itself.
        messages().answer(msg::AnswerOk);
        d.choose(vorlage151::Projekte, Q("B"));
        // ASSERT ends the script here, so front() is never read from an empty record list.
        ASSERT_EQ(messages().records().size(), 1u);
        const auto& meldung = messages().records().front();
        EXPECT_EQ(meldung.textId, 3307u);
        // The name was cleared before the message: no context line.
        EXPECT_EQ(meldung.text, u"Nie można zainicjalizować projektu.");
        EXPECT_EQ(meldung.caption, u"Muldrex");
        EXPECT_EQ(meldung.style & msg::IconMask, msg::IconExclamation);
        // After the refusal the selection is cleared, and OK goes grey with it.
        EXPECT_EQ(d.value(vorlage151::Projekte), -1);
        EXPECT_EQ(d.text(vorlage151::Notiz), QString());
        EXPECT_EQ(d.text(vorlage151::WPumpe), QString());
        EXPECT_FALSE(d.isEnabled(ui::kIdOk));

        d.choose(vorlage151::Projekte, Q("C"));
        EXPECT_EQ(d.text(vorlage151::Notiz), Q("Bez pompy"));
        EXPECT_TRUE(d.isEnabled(ui::kIdOk));
        d.click(ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_EQ(dialog.m_strProjekt.m_str, u"C");
}

TEST_F(ProjektDlgTest, AFirstProjectWithoutValuesLeavesTheTemplateTextsAndItsNameSelected)
{
    // "a" is first after sorting, so its empty record fails while the dialog is still being set
    // up; the answer is therefore queued before the run.
    ProjektDlgMitLeeren dialog({u"a"});
    messages().answer(msg::AnswerOk);
    const int ende = fuehre(dialog, [](UiDriver& d) {
        // The steps after the failure are skipped: the template's own texts.
        EXPECT_EQ(d.window()->windowTitle(), Q("Wybór projektu"));
        EXPECT_EQ(d.text(vorlage151::WPumpeLabel), Q("Pompa ciepła:"));
        EXPECT_EQ(d.text(ui::kIdOk), Q("&Otwórz"));
        // The name stays in the list's text and OK stays enabled, although the note is empty.
        EXPECT_EQ(d.text(vorlage151::Projekte), Q("a"));
        EXPECT_EQ(d.text(vorlage151::Notiz), QString());
        EXPECT_TRUE(d.isEnabled(ui::kIdOk));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    ASSERT_EQ(messages().records().size(), 1u);
    // This failure at set-up is text 3306 with the name in parentheses, unlike the 3307 raised
    // when a project is chosen later.
    EXPECT_EQ(messages().records().front().textId, 3306u);
    EXPECT_EQ(messages().records().front().text, u"Błąd podczas inicjalizacji projektu\n(a)");
}

// A record that reports its own failure while it is filled: the project has no
// cost data of its own, and this application holds no option to take them
// from (text 3440, then the record's 3101 with the project's name).
TEST_F(ProjektDlgTest, AProjectThatCannotBeFilledIsNotLeftSelected)
{
    // The Zepsuty section stops after HeizsystemJN, so it has neither Wirtschaft nor BKostenDaten.
    oeffne(dokument_testing::benutzerDaten(u"[Projekte]\n"
                                           u"Projekt1=Dobry\n"
                                           u"Projekt2=Zepsuty\n" +
                                           projekt(u"Dobry", u"Notatka", u"Pompa A") +
                                           u"[Zepsuty]\nHaus=Dom A\nWQuelle=Quelle A\nTarif=Tarif A\n"
                                           u"HeizsystemJN=111000\n"),
           dokument_testing::kBibliothek);
    CProjektDlg dialog;
    const int ende = fuehre(dialog, [](UiDriver& d) {
        // Two answers for the two messages in turn: 3440 first, then the record's 3101.
        messages().answer(msg::AnswerOk, 2);
        d.choose(vorlage151::Projekte, Q("Zepsuty"));
        ASSERT_EQ(messages().records().size(), 2u);
        // back() is the record's own message, which comes after the application's.
        EXPECT_EQ(messages().records().back().textId, 3101u);
        EXPECT_EQ(messages().records().back().text, u"Obiekt nie został zainicjowany\n(Zepsuty)");
        EXPECT_EQ(d.value(vorlage151::Projekte), -1);
        EXPECT_EQ(d.text(vorlage151::Notiz), QString());
        EXPECT_FALSE(d.isEnabled(ui::kIdOk));
        d.choose(vorlage151::Projekte, Q("Dobry"));
        EXPECT_TRUE(d.isEnabled(ui::kIdOk));
        d.click(ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_EQ(dialog.m_strProjekt.m_str, u"Dobry");
}

TEST_F(ProjektDlgTest, TheHelpButtonAndTheHelpKeyOpenTheTopic)
{
    CProjektDlg dialog;
    std::vector<std::u16string> themen;
    // Each help topic requested while this object lives is appended to themen.
    const testing_support::RecordingHelp hilfe(
        [&](std::u16string_view thema) { themen.emplace_back(thema); });
    fuehre(dialog, [](UiDriver& d) {
        d.click(ui::kIdHelp);
        d.press(vorlage151::Projekte, Qt::Key_F1);
        // A third F1 is sent with control id 0 instead of the list.
        d.press(0, Qt::Key_F1);
        // Help requests leave the dialog open; only Cancel ends it.
        EXPECT_TRUE(d.window()->isVisible());
        d.click(ui::kIdCancel);
    });
    // All three ways ask for the same topic.
    EXPECT_EQ(themen, (std::vector<std::u16string>{u"prjopen", u"prjopen", u"prjopen"}));
}

} // namespace

} // namespace ProjektDlg_test
