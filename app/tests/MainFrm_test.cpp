// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainFrm.h"

#include "app/KonfigDatei.h"
#include "core/Befehle.h"
#include "platform/os/testing/temp_dir.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/values/KVXString.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/layout_checks.h"
#include "ui/window_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace MainFrm_test {

namespace {

constexpr int kPolnisch = 13;

// Shipped language number handed to Erzeuge by every frame these tests build.
QString text(unsigned int textId)
{
    CKVXString s;
    s.LoadStringW(textId);
    return QString::fromStdU16String(s.m_str).trimmed();
}

// A project document that handles no command.
class StummesDokument : public ui::CommandTarget
{
public:
    // Answers no for every command, so only the window itself, not any command state, can change
    // the frame's menus.
    bool handles(int) const override { return false; }
    void execute(int) override {}
    bool updateState(int, ui::CommandState&) override { return false; }
};

// Reads the top-level menu titles in bar order; a menu added, missing or moved changes the whole
// list and fails the comparison.
QStringList menuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// The main frame built from the shipped language library and shown.
class MainFrameTest : public ::testing::Test
{
protected:
    // The shipped texts are created before the frame because Erzeuge reads its labels from them;
    // processEvents lets show finish before any test reads sizes or visibility.
    void SetUp() override
    {
        m_texts.emplace();
        m_frame = std::make_unique<CMainFrame>();
        QString fehler;
        ASSERT_TRUE(m_frame->Erzeuge(kPolnisch, &fehler)) << fehler.toStdString();
        m_frame->show();
        QApplication::processEvents();
    }

    // Reverses SetUp, so the texts still exist while the frame is destroyed.
    void TearDown() override
    {
        m_frame.reset();
        m_texts.reset();
    }

    // Optional so the texts are built in SetUp and dropped at a chosen point in TearDown.
    std::optional<testing_support::ShippedTexts> m_texts;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(MainFrameTest, ShowsTheTitleAndTheMenusWithTheTextTableLabels)
{
    EXPECT_FALSE(text(CMainFrame::kTitelTextID).isEmpty());
    EXPECT_EQ(m_frame->windowTitle(), text(CMainFrame::kTitelTextID));
    // Without a project the bar holds exactly these five titles in this order.
    const QStringList noProject = {text(4488), text(4493), text(4441), text(4500), text(4510)};
    EXPECT_EQ(menuTitles(m_frame->menuBar()), noProject);
    EXPECT_EQ(m_frame->currentMenuId(), CMainFrame::kMenuOhneProjekt);

    // A project window brings the project menu with its own labels.
    StummesDokument document;
    m_frame->addDocumentWindow(new QLabel(QStringLiteral("project")), &document);
    const QStringList project = {text(5299), text(4522), text(4533), text(4543),
                                 text(4500), text(4549), text(4510)};
    EXPECT_EQ(menuTitles(m_frame->menuBar()), project);
    // The menu bar is checked again only after events are processed, once the closed window is
    // gone.
    m_frame->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(menuTitles(m_frame->menuBar()), noProject);
}

TEST_F(MainFrameTest, DialogBarShowsElevenButtonsWithCaptionsToolTipsAndPictures)
{
    ASSERT_NE(m_frame->dialogBar(), nullptr);
    EXPECT_TRUE(m_frame->dialogBar()->isVisible());
    const QList<QAbstractButton*> buttons = m_frame->dialogBar()->findChildren<QAbstractButton*>();
    // Exactly eleven buttons; each is then found by the object name "id" followed by its command
    // number.
    EXPECT_EQ(buttons.size(), 11);
    for (const CMainFrame::Knopf& knopf : CMainFrame::kKnoepfe) {
        SCOPED_TRACE(BefehlsId(knopf.befehl));
        auto* button = m_frame->dialogBar()->findChild<QAbstractButton*>(
            QStringLiteral("id%1").arg(BefehlsId(knopf.befehl)));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(text(knopf.beschriftungTextID).isEmpty());
        EXPECT_EQ(button->text(), text(knopf.beschriftungTextID));
        EXPECT_FALSE(text(knopf.tooltipTextID).isEmpty());
        EXPECT_EQ(button->toolTip(), text(knopf.tooltipTextID));
        EXPECT_FALSE(button->icon().isNull());
        // The fly-by prompt is the command's status-bar prompt.
        EXPECT_EQ(button->statusTip(), m_frame->statusPrompt(BefehlsId(knopf.befehl)));
    }
    // The buttons keep the template's order from the left.
    for (std::size_t i = 1; i < CMainFrame::kKnoepfe.size(); ++i) {
        // Each adjacent pair of table entries must stand left to right, so one misplaced button
        // fails at its own index.
        auto* left = m_frame->dialogBar()->findChild<QAbstractButton*>(
            QStringLiteral("id%1").arg(BefehlsId(CMainFrame::kKnoepfe[i - 1].befehl)));
        auto* right = m_frame->dialogBar()->findChild<QAbstractButton*>(
            QStringLiteral("id%1").arg(BefehlsId(CMainFrame::kKnoepfe[i].befehl)));
        EXPECT_LT(left->x(), right->x()) << i;
    }
}

TEST_F(MainFrameTest, StatusPromptsComeFromTheTextTable)
{
    struct Row
    {
        const char* name;
        int command;
        unsigned int textId;
    };
    // Each row pairs a command with the text-table entry its prompt must equal; the name only
    // labels the trace.
    const Row rows[] = {{"exit", BefehlsId(EBefehl::Beenden), 5312},
                        {"new project", BefehlsId(EBefehl::DateiNeu), 5315},
                        {"house results", BefehlsId(EBefehl::HausErgebnisse), 5349},
                        {"search help", BefehlsId(EBefehl::HilfeSuchen), 5333}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_frame->statusPrompt(row.command), text(row.textId));
    }
}

TEST_F(MainFrameTest, CanBeResizedAndMaximised)
{
    // Unequal minimum and maximum mean the frame has no fixed size.
    EXPECT_NE(m_frame->minimumSize(), m_frame->maximumSize());
    EXPECT_TRUE(m_frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Small enough for a 1366 x 768 screen with a panel of 64 pixels and a
    // frame.
    const QSize kleinst = m_frame->minimumSizeHint().expandedTo(m_frame->minimumSize());
    // The frame is subtracted because the screen must hold the borders and title bar as well as
    // the client size; the height also loses the 64-pixel panel.
    const QMargins rahmen = ui::frameMargins(m_frame.get());
    EXPECT_LE(kleinst.width(), 1366 - rahmen.left() - rahmen.right());
    EXPECT_LE(kleinst.height(), 768 - 64 - rahmen.top() - rahmen.bottom());
    // The requested size must be kept exactly.
    m_frame->resize(1200, 640);
    QApplication::processEvents();
    EXPECT_EQ(m_frame->size(), QSize(1200, 640));
}

// The picture covers the client area once at every size: its brush is exactly
// as large as the area, so it is never tiled with a seam.
TEST_F(MainFrameTest, TheBackgroundPictureIsDrawnOnceAtEverySize)
{
    // The texture is compared with the viewport at three sizes, one per call, so a picture left at
    // an earlier size shows as a mismatch.
    for (const QSize groesse : {QSize(1066, 797), QSize(1350, 700), QSize(900, 500)}) {
        SCOPED_TRACE(testing::Message() << groesse.width() << " x " << groesse.height());
        m_frame->resize(groesse);
        QApplication::processEvents();
        const QWidget* flaeche = m_frame->mdiArea()->viewport();
        const QBrush background = m_frame->mdiArea()->background();
        ASSERT_FALSE(background.texture().isNull());
        EXPECT_EQ(background.texture().size(), flaeche->size());
    }
}

TEST(CMainFrameGroesse, TheStartSizeFitsTheScreenAndKeepsTheRememberedOne)
{
    const QSize wunsch(1066, 797);
    const QSize minimum(700, 400);
    // A title bar and thin borders.
    const QMargins rahmen(4, 33, 4, 4);
    // Worked rows: with margins 4, 33, 4, 4 the free screen of 1366 x 768 leaves 1366 - 8 = 1358
    // by 768 - 37 = 731; the wish 1066 fits the width, so only its height becomes 731. A
    // remembered 1900 x 1000 is cut to 1358 x 731, a remembered 300 x 200 raised to the minimum
    // 700 x 400, and a remembered 1366 x 768 is returned unchanged.
    const struct
    {
        const char* name;
        QSize bildschirm;
        std::optional<QSize> gemerkt;
        QSize erwartet;
    } rows[] = {
        {"a large screen: the window's wish", QSize(1920, 1050), std::nullopt, wunsch},
        {"1366 x 768: the wish within the free screen less the title bar and borders", QSize(1366, 768),
         std::nullopt, QSize(1066, 768 - 37)},
        {"the remembered size", QSize(1920, 1050), QSize(1200, 700), QSize(1200, 700)},
        {"remembered at the whole free screen: as it was stored", QSize(1366, 768), QSize(1366, 768),
         QSize(1366, 768)},
        {"remembered on a larger screen", QSize(1366, 768), QSize(1900, 1000), QSize(1366 - 8, 768 - 37)},
        {"remembered below the minimum", QSize(1920, 1050), QSize(300, 200), minimum},
        {"no screen known", QSize(), std::nullopt, wunsch},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CMainFrame::StartGroesse(wunsch, minimum, row.bildschirm, row.gemerkt, rahmen),
                  row.erwartet);
    }
}

// At the first start on a laptop's screen of 1366 x 768 the window gives the
// project windows the background picture's 800 x 600, as much of its height
// as the screen leaves below a title bar, and fits the screen.
TEST_F(MainFrameTest, AtFirstStartTheProjectAreaIsThePicturesSizeAndTheWindowFitsTheScreen)
{
    // The test only measures on a primary screen whose free area is exactly 1366 x 768; any other
    // screen fails here instead of checking the wrong limits.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    const testing_support::TempDir dir;
    CKonfigDatei konfig;
    // A fresh file in an empty temporary directory holds no remembered size, so StelleGroesseHer
    // takes the first-start path.
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    CMainFrame neu;
    QString fehler;
    ASSERT_TRUE(neu.Erzeuge(kPolnisch, &fehler)) << fehler.toStdString();
    neu.StelleGroesseHer(konfig);
    // The frame the window reckons with before the desktop framed it.
    const QMargins rahmen = ui::frameMargins(&neu);
    neu.show();
    QApplication::processEvents();
    // The tallest the window can be: 768 less the measured top and bottom frame.
    const int freieHoehe = 768 - rahmen.top() - rahmen.bottom();
    const QSize flaeche = neu.mdiArea()->size();
    EXPECT_EQ(flaeche.width(), CMainFrame::kBildFlaeche.width()) << neu.width() << " x " << neu.height();
    // Either the area gets the picture's full height, or the window is already as tall as the free
    // screen allows.
    EXPECT_TRUE(flaeche.height() == CMainFrame::kBildFlaeche.height() || neu.height() == freieHoehe)
        << neu.width() << " x " << neu.height() << ", " << freieHoehe << " pixels free";
    EXPECT_TRUE(testing_support::fitsScreen(&neu, QSize(1366, 768))) << neu.width() << " x " << neu.height();
}

// The size is kept in the configuration file when the window closes and
// given back at the next start, maximised too.
TEST_F(MainFrameTest, RemembersItsSizeInTheConfigurationFile)
{
    const testing_support::TempDir dir;
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    m_frame->resize(1111, 666);
    QApplication::processEvents();
    // Writes width, height and a maximised flag under the "config" section.
    m_frame->MerkeGroesse(konfig);
    EXPECT_EQ(konfig.GetInt(u"config", CMainFrame::kBreiteSchluessel, 0), 1111);
    EXPECT_EQ(konfig.GetInt(u"config", CMainFrame::kHoeheSchluessel, 0), 666);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(konfig.GetInt(u"config", CMainFrame::kMaximiertSchluessel, -1), 0);

    // A second reader of the same path sees only what the first one stored in the file.
    CKonfigDatei wieder;
    ASSERT_TRUE(wieder.Oeffne(dir.path() / "muldrex.cfg"));
    CMainFrame neu;
    QString fehler;
    ASSERT_TRUE(neu.Erzeuge(kPolnisch, &fehler)) << fehler.toStdString();
    neu.StelleGroesseHer(wieder);
    // The size the window had, as it fits the screen.
    EXPECT_EQ(neu.size(), QSize(1111, 666));
    EXPECT_FALSE(neu.SollMaximiertStarten());

    // The flag written as the text "1" is read back as a number; SollMaximiertStarten follows the
    // file only after StelleGroesseHer runs again.
    ASSERT_TRUE(wieder.WriteString(u"config", CMainFrame::kMaximiertSchluessel, CKVXString(u"1")));
    neu.StelleGroesseHer(wieder);
    EXPECT_TRUE(neu.SollMaximiertStarten());
}

TEST_F(MainFrameTest, LeavingIsConfirmedUnlessAnotherProgramAsks)
{
    using testing_support::messages;
    struct Row
    {
        const char* name;
        bool request;
        std::optional<int> answer;
        bool closed;
    };
    // A close by the user asks once and obeys the answer; a close requested through
    // SchliesseAufAnfrage asks nothing and always closes.
    const Row rows[] = {
        {"yes closes", false, platform::msg::AnswerYes, true},
        {"no keeps the window", false, platform::msg::AnswerNo, false},
        {"a close request does not ask", true, std::nullopt, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Records and scripted answers are cleared for each row, and the frame is shown again
        // because an earlier row may have closed it.
        messages().reset();
        m_frame->show();
        QApplication::processEvents();
        // The answer is scripted before closing because the question is asked while close runs.
        if (row.answer)
            messages().answer(*row.answer);
        if (row.request)
            m_frame->SchliesseAufAnfrage();
        else
            m_frame->close();
        QApplication::processEvents();
        EXPECT_EQ(m_frame->isVisible(), !row.closed);
        // Exactly one message when the user closes, none on a request, so a second or unexpected
        // question fails here.
        ASSERT_EQ(messages().records().size(), row.answer ? 1u : 0u);
        if (row.answer) {
            // The question is identified by its text id and must carry the program title as its
            // caption.
            EXPECT_EQ(messages().records()[0].textId, CMainFrame::kFrageBeendenTextID);
            EXPECT_EQ(messages().records()[0].caption,
                      text(CMainFrame::kProgrammTitelTextID).toStdU16String());
        }
    }
}

} // namespace

} // namespace MainFrm_test
