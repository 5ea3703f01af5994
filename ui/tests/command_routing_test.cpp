// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_routing.h"

#include "ui/tests/command_testing.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace command_routing_test {

namespace {

using testing_support::RecordingTarget;
using ui::CommandRouter;
using ui::CommandState;

// Three distinct command ids used by the rows below.
constexpr int kVdi4650 = 32860;
constexpr int kNewProject = 57600;
constexpr int kDimension = 40021;

// The router asks its function for the targets on every call, in order, and executes a command on
// the first target that handles it; a null target is passed over.
TEST(CommandRouting, ACommandGoesToTheDocumentFirstThenToTheApplication)
{
    RecordingTarget document({kVdi4650});
    RecordingTarget application({kVdi4650, kNewProject});
    RecordingTarget* active = &document;
    // active is captured by reference, so setting it to null below changes the targets of the next
    // call.
    const CommandRouter router([&] { return std::vector<ui::CommandTarget*>{active, &application}; });

    EXPECT_TRUE(router.execute(kVdi4650));
    EXPECT_TRUE(router.execute(kNewProject));
    EXPECT_EQ(document.executed, std::vector<int>{kVdi4650});
    EXPECT_EQ(application.executed, std::vector<int>{kNewProject});

    // No document window: the same command reaches the application.
    active = nullptr;
    EXPECT_TRUE(router.execute(kVdi4650));
    EXPECT_EQ(application.executed, (std::vector<int>{kNewProject, kVdi4650}));
}

// Update handlers decide the state, a later target's included, even over an earlier target that
// handles the command; with no update handler answering, the command is enabled only when some
// target handles it. A disabled command does not execute.
TEST(CommandRouting, StatesFollowTheUpdateHandlersAndTheHandlers)
{
    struct Row
    {
        const char* name;
        int command;
        std::set<int> documentHandles;
        std::map<int, CommandState> documentStates;
        std::set<int> applicationHandles;
        std::map<int, CommandState> applicationStates;
        CommandState expected;
        bool runs;
    };
    // Each row is named after what it shows; the state pairs are {enabled, checked}.
    const Row rows[] = {
        {"NobodyHandlesIt", kDimension, {}, {}, {}, {}, {false, false}, false},
        {"HandlerWithoutUpdateHandlerEnables", kDimension, {}, {}, {kDimension}, {}, {true, false}, true},
        {"DocumentUpdateHandlerDisables",
         kDimension,
         {kDimension},
         {{kDimension, {false, false}}},
         {},
         {},
         {false, false},
         false},
        {"DocumentKeepsTheApplicationsCommandEnabled",
         kNewProject,
         {},
         {{kNewProject, {true, false}}},
         {kNewProject},
         {},
         {true, false},
         true},
        // The update handler of a later target decides even when an earlier
        // target has the handler.
        {"LaterUpdateHandlerDecides",
         kDimension,
         {kDimension},
         {},
         {},
         {{kDimension, {false, false}}},
         {false, false},
         false},
        {"CheckMark", kDimension, {}, {}, {kDimension}, {{kDimension, {true, true}}}, {true, true}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingTarget document(row.documentHandles);
        document.states = row.documentStates;
        RecordingTarget application(row.applicationHandles);
        application.states = row.applicationStates;
        const CommandRouter router([&] { return std::vector<ui::CommandTarget*>{&document, &application}; });
        const int command = row.command;
        const CommandState state = router.state(command);
        EXPECT_EQ(state.enabled, row.expected.enabled);
        EXPECT_EQ(state.checked, row.expected.checked);
        EXPECT_EQ(router.execute(command), row.runs);
        // An enabled command runs on exactly one target, a disabled one on none.
        EXPECT_EQ(document.executed.size() + application.executed.size(), row.runs ? 1u : 0u);
    }
}

// updateOnShow only connects to the menu; the states are asked when aboutToShow fires and reach
// the actions of sub-menus too.
TEST(CommandRouting, MenuItemsTakeTheirStateWhenTheMenuIsAboutToShow)
{
    RecordingTarget document({kDimension, kVdi4650});
    document.states[kDimension] = {false, false};
    document.states[kVdi4650] = {true, true};
    const CommandRouter router([&] { return std::vector<ui::CommandTarget*>{&document}; });

    QMenu menu;
    QAction* dimension = menu.addAction(QStringLiteral("dimension"));
    ui::setCommandId(dimension, kDimension);
    QAction* vdi = menu.addAction(QStringLiteral("vdi"));
    ui::setCommandId(vdi, kVdi4650);
    QMenu* sub = menu.addMenu(QStringLiteral("more"));
    QAction* unhandled = sub->addAction(QStringLiteral("nobody"));
    ui::setCommandId(unhandled, 40099);
    // Command 40099 has no handler in any target, so its action in the sub-menu is disabled once
    // the menu shows.
    router.updateOnShow(&menu);

    EXPECT_TRUE(dimension->isEnabled()) << "nothing asked before the menu shows";
    emit menu.aboutToShow();
    EXPECT_FALSE(dimension->isEnabled());
    EXPECT_TRUE(vdi->isEnabled());
    EXPECT_TRUE(vdi->isChecked());
    EXPECT_FALSE(unhandled->isEnabled());

    // The states are asked again each time.
    document.states[kDimension] = {true, false};
    document.states[kVdi4650] = {true, false};
    emit menu.aboutToShow();
    EXPECT_TRUE(dimension->isEnabled());
    EXPECT_FALSE(vdi->isChecked());
}

} // namespace

} // namespace command_routing_test
