// SPDX-License-Identifier: GPL-3.0-or-later
// The master-data sheet among the program's windows: a message that one of
// its pages asks shows over the sheet, and the sheet is the window the user
// goes on in once it closes; the master-data commands bring an open sheet to
// the front, wherever it lies, with and without an open project.
#include "app/testing/programm_testing.h"

#include "core/KernHooks.h"
#include "pages/WP2Page.h"
#include "platform/os/hooks.h"
#include "shared/values/GlobMeldung.h"
#include "ui/grid_control.h"
#include "ui/modal.h"
#include "ui/qt_message_service.h"
#include "ui/testing/ui_driver.h"
#include "ui/widget_window.h"
#include "ui_ids/vorlage_140.h"
#include "ui_ids/vorlage_142.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace StammdatenFenster_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::UiDriver;

// A message box as it came up: the window it showed over and its text.
struct Box
{
    QWidget* ueber = nullptr;
    QString text;
};

// The program started as ProgrammTest starts it, with the main window as
// the parent of every message that names no window of its own, as the
// program installs it.
class StammdatenFensterTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        programm_testing::ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        m_hauptfenster = std::make_unique<ui::WidgetWindow>(m_frame.get());
        m_hauptfensterAktiv = std::make_unique<CSetzeHauptfenster>(m_hauptfenster.get());
    }

    void TearDown() override
    {
        m_hauptfensterAktiv.reset();
        m_hauptfenster.reset();
        programm_testing::ProgrammTest::TearDown();
    }

    QDialog* sheetFenster() const { return m_app->GetStammdatenSheet().widget(); }

    // Runs the step with the program's windowed message boxes: each box that
    // comes up is noted and answered with the button.
    static std::vector<Box> MitMeldungsfenstern(const std::function<void()>& schritt,
                                                QMessageBox::StandardButton knopf)
    {
        std::vector<Box> boxen;
        ui::QtMessageService fenster([](const platform::NamePrompt&) {
            ADD_FAILURE() << "no name is asked";
            return std::optional<std::u16string>();
        });
        const platform::ScopedMessageService installiert(&fenster);
        const ui::ScopedModalDriver antwort([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr) << d.objectName().toStdString();
            boxen.push_back({box->parentWidget(), box->text()});
            ASSERT_NE(box->button(knopf), nullptr) << box->text().toStdString();
            box->button(knopf)->click();
        });
        schritt();
        warte();
        return boxen;
    }

    // The user's own heat pump (text 4147), the one that may be changed, on
    // the performance page of the shown sheet.
    CWP2Page& EigeneWPumpe()
    {
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::StammWPumpen));
        warte();
        auto* seite = dynamic_cast<CWP2Page*>(m_app->GetWP2Page());
        EXPECT_NE(seite, nullptr);
        UiDriver(seite->widget())
            .choose(vorlage142::Auswahl, QString::fromStdU16String(CKVXString(4147, nullptr).m_str));
        warte();
        return *seite;
    }

    std::unique_ptr<ui::WidgetWindow> m_hauptfenster;
    std::unique_ptr<CSetzeHauptfenster> m_hauptfensterAktiv;
};

// Every kind of message a page of the sheet asks: the question when a
// changed page is closed and a refused save, which name no window and so
// belong to the main window, and the notes that name the page. Each shows
// over the sheet and leaves the sheet active, never the main window.
TEST_F(StammdatenFensterTest, AMessageOfAPageShowsOverTheSheetWhichStaysActive)
{
    const struct
    {
        const char* name;
        // Brings the sheet to the page; the user works in it then.
        std::function<void()> vorbereiten;
        // What the user does on the page that asks the message.
        std::function<void()> schritt;
        QMessageBox::StandardButton knopf;
        unsigned int textId;
    } faelle[] = {
        {"closing a changed tariff",
         [&] {
             messages().answerName(u"Taryfa testowa");
             ASSERT_TRUE(m_frame->executeCommand(EBefehl::NeuerTarif));
             warte();
             messages().reset();
             UiDriver(m_app->GetTarifPage()->widget()).type(vorlage140::Preis1, QStringLiteral("0.5"));
         },
         [&] { UiDriver(m_app->GetTarifPage()->widget()).click(ui::kIdCancel); }, QMessageBox::Cancel, 3232},
        {"a library tariff's times",
         [&] {
             ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammTarife));
             warte();
             // The program's default tariff, which the library holds.
             const CKVXString bibliothek = m_app->GetStdTarif().getNameRef();
             ASSERT_TRUE(HatBiboKennung(bibliothek));
             UiDriver(m_app->GetTarifPage()->widget())
                 .choose(vorlage140::Auswahl, QString::fromStdU16String(BiboAnzeigeName(bibliothek).m_str));
             warte();
         },
         [&] { UiDriver(m_app->GetTarifPage()->widget()).click(vorlage140::Nacht); }, QMessageBox::Ok, 4328},
        {"editing the performance table", [&] { EigeneWPumpe(); },
         [&] { UiDriver(m_app->GetWP2Page()->widget()).click(vorlage142::Aendern); }, QMessageBox::Ok, 4313},
        {"saving a table with a cell that is no number",
         [&] {
             CWP2Page& seite = EigeneWPumpe();
             // The note on editing, answered as the user does.
             messages().answer(platform::msg::AnswerOk);
             UiDriver(seite.widget()).click(vorlage142::Aendern);
             seite.GetGrid()->item(CWP2Page::kKopfZeilen, 0)->setText(QStringLiteral("abc"));
         },
         [&] { UiDriver(m_app->GetWP2Page()->widget()).click(vorlage142::Speichern); }, QMessageBox::Ok,
         3105},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        fall.vorbereiten();
        ASSERT_NE(sheetFenster(), nullptr);
        ASSERT_TRUE(sheetFenster()->isVisible());
        ASSERT_EQ(QApplication::activeWindow(), sheetFenster());
        const std::vector<Box> boxen = MitMeldungsfenstern(fall.schritt, fall.knopf);
        ASSERT_FALSE(boxen.empty());
        EXPECT_TRUE(boxen.front().text.startsWith(testing_support::text(fall.textId)))
            << boxen.front().text.toStdString();
        for (const Box& box : boxen) {
            ASSERT_NE(box.ueber, nullptr) << box.text.toStdString();
            EXPECT_EQ(box.ueber->window(), sheetFenster()) << box.text.toStdString();
        }
        EXPECT_TRUE(sheetFenster()->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), sheetFenster());
        // The next case starts from a hidden sheet whose pages hold no
        // changes and no table in editing.
        if (auto* wp2 = dynamic_cast<CWP2Page*>(m_app->GetWP2Page()); wp2 && wp2->IstTabelleImEditModus())
            wp2->OnTabelleAbbrechen();
        for (int i = 0; i < m_app->GetStammdatenSheet().pageCount(); ++i)
            m_app->GetStammdatenSheet().GetDatenPage(i)->setModified(false);
        sheetFenster()->hide();
        m_frame->activateWindow();
        warte();
    }
}

// The master-data commands show the sheet in front and active, whether it
// was closed, left behind the main window or minimised, and whether a
// project is open or not.
TEST_F(StammdatenFensterTest, TheMasterDataCommandsBringTheOpenSheetToTheFront)
{
    const struct
    {
        const char* name;
        std::function<void(QDialog&)> wegraeumen;
    } wege[] = {
        {"closed", [](QDialog& sheet) { sheet.hide(); }},
        {"behind the main window", [](QDialog&) {}},
        {"minimised", [](QDialog& sheet) { sheet.showMinimized(); }},
    };
    const struct
    {
        EBefehl befehl;
        int seitenTyp;
    } befehle[] = {{EBefehl::StammWPumpen, kPageWP2}, {EBefehl::StammTarife, kPageTarif}};
    for (const bool mitProjekt : {false, true}) {
        if (mitProjekt)
            OeffneErstesProjekt();
        for (const auto& weg : wege) {
            for (const auto& b : befehle) {
                SCOPED_TRACE(std::string(mitProjekt ? "with a project, " : "without a project, ") + weg.name +
                             ", command " + std::to_string(BefehlsId(b.befehl)));
                ASSERT_TRUE(m_frame->executeCommand(b.befehl));
                warte();
                ASSERT_NE(sheetFenster(), nullptr);
                weg.wegraeumen(*sheetFenster());
                // The desktop makes the main window the active one.
                m_frame->raise();
                m_frame->activateWindow();
                warte();
                ASSERT_EQ(QApplication::activeWindow(), m_frame.get());

                ASSERT_TRUE(m_frame->executeCommand(b.befehl));
                warte();
                EXPECT_TRUE(sheetFenster()->isVisible());
                EXPECT_FALSE(sheetFenster()->isMinimized());
                EXPECT_EQ(QApplication::activeWindow(), sheetFenster());
                auto* aktiv = dynamic_cast<COBTDatenPage*>(m_app->GetStammdatenSheet().activePage());
                ASSERT_NE(aktiv, nullptr);
                EXPECT_EQ(aktiv->GetPageTyp(), b.seitenTyp);
            }
        }
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

} // namespace

} // namespace StammdatenFenster_test
