// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_resource.h"

#include "ui/command_routing.h"

#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"
#include "shared/values/KVXString.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/tests/command_testing.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace menu_resource_test {

namespace {

using ui::MenuEntry;

// The market passed to buildMenus by most tests here. The photovoltaic test shows that under this
// market command 32864 takes text 6548, while kDeutsch and market 3 keep the label written in the
// resource.
constexpr int kPolnisch = 13;
constexpr int kDeutsch = 0;

// Reads one text-table entry through CKVXString::LoadStringW and turns its UTF-16 buffer into a
// QString. Every test that calls it first creates a ShippedTexts object, and the expected labels
// are compared against exactly what this returns.
QString text(unsigned int textId)
{
    CKVXString s;
    s.LoadStringW(textId);
    return QString::fromStdU16String(s.m_str);
}

// A menu item as the library must hold it: command 0 is a separator.
struct Item
{
    // Command id the built action must report through ui::commandIdOf. A value of 0 means the
    // action must be a separator.
    int command;
    // Text-table id of the expected label. It is compared only when command is not 0, so
    // separators carry 0 here.
    unsigned int label;
};

// Expected contents of one popup, in order. A label of 0 means the title is not checked; the popup
// of resource 202 uses this because its title comes from the resource itself rather than the text
// table.
struct Popup
{
    unsigned int label;
    std::vector<Item> items;
};

// One menu resource: name only labels the SCOPED_TRACE, id goes to ui::loadMenu, and popups lists
// the expected popups in menu-bar order.
struct MenuRow
{
    const char* name;
    std::uint32_t id;
    std::vector<Popup> popups;
};

// Shared by both menu bars, fourth in resource 128 and fifth in resource 129. An edit to this
// constant changes the expectation for both resources at once.
const Popup kStammdaten{4500,
                        {{32834, 4501},
                         {32835, 4502},
                         {0, 0},
                         {32833, 4504},
                         {0, 0},
                         {32836, 4505},
                         {32837, 4506},
                         {32839, 4507},
                         {32838, 4508},
                         {0, 0},
                         {32843, 4509}}};

// Expected layout of the three resources: 5 popups in 128, 7 in 129 and 1 in 202. The photovoltaic
// test's check of 7 popups and its use of built[1] rely on this order for 129.
const MenuRow kMenus[] = {
    {"NoProjectMenu",
     128,
     {{4488, {{57600, 4489}, {57601, 4490}, {0, 0}, {57616, 4494}, {0, 0}, {57665, 4495}}},
      {4493, {{59393, 4492}, {0, 0}, {32860, 5731}}},
      {4441, {{40019, 4442}, {40020, 4443}, {0, 0}, {40024, 4444}, {0, 0}, {40025, 4453}}},
      kStammdaten,
      {4510, {{57670, 4511}, {40026, 4512}, {32859, 5686}, {0, 0}, {57664, 4516}}}}},
    {"ProjectMenu",
     129,
     {{5299,
       {{57600, 5298},
        {40006, 4520},
        {0, 0},
        {57601, 4455},
        {57602, 4521},
        {0, 0},
        {57616, 4519},
        {0, 0},
        {57665, 4454}}},
      {4522,
       {{40007, 4523},
        {0, 0},
        {40008, 4524},
        {40009, 4525},
        {40010, 4526},
        {40011, 4528},
        {40012, 4529},
        {40013, 4530},
        {32864, 6548}}},
      {4533,
       {{59393, 4532},
        {0, 0},
        {40015, 4535},
        {40016, 4536},
        {40017, 4537},
        {40001, 6015},
        {40003, 6130},
        {0, 0},
        {32860, 5694}}},
      {4543,
       {{40019, 4540},
        {40020, 4541},
        {0, 0},
        {40021, 4544},
        {40022, 4545},
        {0, 0},
        {40023, 4546},
        {40024, 4542},
        {0, 0},
        {40025, 4539}}},
      kStammdaten,
      {4549, {{57650, 4550}, {57651, 4551}, {57649, 4552}}},
      {4510, {{57670, 4511}, {40026, 4512}, {32859, 5686}, {0, 0}, {57664, 4516}}}}},
    {"SolarDestinationContextMenu",
     202,
     {{0, {{40027, 3420}, {40028, 3421}, {40029, 3422}, {0, 0}, {40030, 3423}}}}},
};

// Compares each built menu position by position: the popup count, each title, the action count,
// separators, command ids and labels. An item inserted into a resource therefore shifts every
// later index and must be added to kMenus at the same place.
TEST(MenuResource, ShippedMenusBuildWithTheirItemsAndTextTableLabels)
{
    const testing_support::ShippedTexts texts;
    for (const MenuRow& row : kMenus) {
        SCOPED_TRACE(row.name);
        ui::ResourceError error;
        // On failure the loader fills error, and its reason is printed with the failed assertion.
        const auto menu = ui::loadMenu(row.id, &error);
        ASSERT_TRUE(menu) << error.reason.toStdString();
        // Parent of the built menus. It lives on the stack, so everything built in one iteration
        // goes away at the end of that iteration.
        QWidget owner;
        const auto built = ui::buildMenus(*menu, kPolnisch, &owner);
        ASSERT_EQ(built.size(), row.popups.size());
        for (std::size_t p = 0; p < built.size(); ++p) {
            SCOPED_TRACE("popup " + std::to_string(p));
            const Popup& expected = row.popups[p];
            // Popups listed with label 0 have no text-table title to compare.
            if (expected.label != 0) {
                EXPECT_EQ(built[p]->title(), text(expected.label));
            }
            const auto actions = built[p]->actions();
            // ASSERT rather than EXPECT, so the loop below never indexes actions beyond the built
            // count.
            ASSERT_EQ(static_cast<std::size_t>(actions.size()), expected.items.size());
            for (std::size_t i = 0; i < expected.items.size(); ++i) {
                const Item& item = expected.items[i];
                SCOPED_TRACE("command " + std::to_string(item.command));
                // A separator must report command 0 from commandIdOf. One pair of checks therefore
                // covers both separators and commands.
                EXPECT_EQ(actions[i]->isSeparator(), item.command == 0);
                EXPECT_EQ(ui::commandIdOf(actions[i]), item.command);
                if (item.command != 0) {
                    EXPECT_EQ(actions[i]->text(), text(item.label));
                }
            }
        }
    }
}

// The letter after "&" opens an item from the keyboard: within one popup, and
// among the menu bar's titles, each letter leads to one item only ("Dane
// &pogodowe" beside "&Pompy ciepła" sent Alt+D, P to the weather data).
TEST(MenuResource, NoTwoItemsOfAPopupShareTheirKeyLetter)
{
    // Finds an item's key letter. The part after the first tab (the shortcut text) is cut off, a
    // doubled "&&" is skipped as a literal ampersand, and the letter after the first single "&" is
    // returned lower-cased, so "P" and "p" count as the same key. Example: "Dane
    // &pogodowe\tCtrl+D" becomes "Dane &pogodowe" and yields "p". A trailing "&" or a label with
    // no "&" yields an empty string, and such labels take no part in the checks.
    const testing_support::ShippedTexts texts;
    const auto klucz = [](const QString& beschriftung) {
        const QString ohneKuerzel = beschriftung.section(QLatin1Char('\t'), 0, 0);
        for (qsizetype i = 0; i + 1 < ohneKuerzel.size(); ++i) {
            if (ohneKuerzel[i] != QLatin1Char('&'))
                continue;
            if (ohneKuerzel[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return QString(ohneKuerzel[i + 1]).toLower();
        }
        return QString();
    };
    for (const MenuRow& row : kMenus) {
        SCOPED_TRACE(row.name);
        ui::ResourceError error;
        const auto menu = ui::loadMenu(row.id, &error);
        ASSERT_TRUE(menu) << error.reason.toStdString();
        QWidget owner;
        const auto built = ui::buildMenus(*menu, kPolnisch, &owner);
        // Titles are collected across the whole menu bar of one resource, while litery starts
        // afresh for each popup. Titles are therefore unique per bar, and item letters only within
        // their popup.
        QStringList titel;
        for (const auto& popup : built) {
            SCOPED_TRACE(popup->title().toStdString());
            if (!klucz(popup->title()).isEmpty()) {
                EXPECT_FALSE(titel.contains(klucz(popup->title()))) << popup->title().toStdString();
                titel << klucz(popup->title());
            }
            QStringList litery;
            for (const QAction* action : popup->actions()) {
                const QString litera = klucz(action->text());
                if (litera.isEmpty())
                    continue;
                EXPECT_FALSE(litery.contains(litera)) << action->text().toStdString();
                litery << litera;
            }
        }
    }
}

// Command 32859 must sit in the last popup of both menu bars, matching the {32859, 5686} entry in
// the last popup of each kMenus row.
TEST(MenuResource, ManualIsOfferedInTheLastPopupWithAndWithoutAProject)
{
    const testing_support::ShippedTexts texts;
    for (const std::uint32_t id : {128u, 129u}) {
        SCOPED_TRACE("menu " + std::to_string(id));
        const auto menu = ui::loadMenu(id);
        ASSERT_TRUE(menu);
        QWidget owner;
        const auto built = ui::buildMenus(*menu, kPolnisch, &owner);
        ASSERT_FALSE(built.empty());
        // findCommand searches only the given popup, and the result is asserted non-null before it
        // is dereferenced.
        const QAction* handbuch = testing_support::findCommand(built.back(), 32859);
        ASSERT_NE(handbuch, nullptr);
        EXPECT_EQ(handbuch->text(), text(5686));
    }
}

// Resource 202's popup is listed with label 0 in kMenus. Its title is the resource's own German
// text, and building with the Polish market leaves it as it is.
TEST(MenuResource, SolarDestinationMenuKeepsItsResourceTitle)
{
    const testing_support::ShippedTexts texts;
    const auto menu = ui::loadMenu(202);
    ASSERT_TRUE(menu);
    QWidget owner;
    const auto built = ui::buildMenus(*menu, kPolnisch, &owner);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->title(), QStringLiteral("wohin mit der Solarwärme"));
}

// Polish gets text 6548, while German and market 3 get the literal written in the resource. The
// closing check makes sure the two texts differ, otherwise relabelling could not be told apart
// from no relabelling.
TEST(MenuResource, PhotovoltaicItemIsRelabelledInThePolishMarketOnly)
{
    const testing_support::ShippedTexts texts;
    const auto menu = ui::loadMenu(129);
    ASSERT_TRUE(menu);
    const struct
    {
        const char* name;
        int market;
        QString expected;
    } rows[] = {
        {"Polish", kPolnisch, text(6548)},
        {"German", kDeutsch, QStringLiteral("PV-Anlage-Daten")},
        {"English", 3, QStringLiteral("PV-Anlage-Daten")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget owner;
        const auto built = ui::buildMenus(*menu, row.market, &owner);
        // Resource 129 has seven popups, and built[1] is its second one (title 4522), which lists
        // command 32864.
        ASSERT_EQ(built.size(), 7u);
        const QAction* pv = testing_support::findCommand(built[1], 32864);
        ASSERT_NE(pv, nullptr);
        EXPECT_EQ(pv->text(), row.expected);
    }
    EXPECT_NE(text(6548), QStringLiteral("PV-Anlage-Daten"));
}

// Command 40007 sits in the second popup of resource 129. Its "Ctrl+B" after the tab matches the
// Ctrl+B entry that only accelerator table 129 holds.
TEST(MenuResource, LabelsKeepTheShortcutTextAfterATab)
{
    const testing_support::ShippedTexts texts;
    const auto menu = ui::loadMenu(129);
    ASSERT_TRUE(menu);
    QWidget owner;
    const auto built = ui::buildMenus(*menu, kPolnisch, &owner);
    const QAction* edit = testing_support::findCommand(built[1], 40007);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->text().endsWith(QStringLiteral("\tCtrl+B"))) << edit->text().toStdString();
    // The key itself belongs to the accelerator table, not to the item.
    EXPECT_TRUE(edit->shortcut().isEmpty());
}

// Turns a table into (PortableText key, command) pairs kept in table order, so the comparisons
// check order as well as content. PortableText gives the locale-independent names used below, such
// as "Shift+Del".
std::vector<std::pair<QString, int>> keysOf(const ui::AcceleratorTable& table)
{
    std::vector<std::pair<QString, int>> keys;
    for (const auto& entry : table.entries)
        keys.emplace_back(entry.key.toString(QKeySequence::PortableText), entry.commandId);
    return keys;
}

// Several keys may lead to one command: Ctrl+C and Ctrl+Ins both give 57634, Shift+Del and Ctrl+X
// give 57635, Ctrl+V and Shift+Ins give 57637. Only a key listed twice is refused, as the KeyTwice
// row further down shows.
TEST(MenuResource, AcceleratorTablesDifferOnlyInTheEditDataKey)
{
    const testing_support::ShippedTexts texts;
    const auto noProject = ui::loadAcceleratorTable(128);
    const auto project = ui::loadAcceleratorTable(129);
    ASSERT_TRUE(noProject);
    ASSERT_TRUE(project);
    const std::vector<std::pair<QString, int>> expected128 = {
        {QStringLiteral("Ctrl+C"), 57634},    {QStringLiteral("Ctrl+N"), 57600},
        {QStringLiteral("Ctrl+O"), 57601},    {QStringLiteral("Ctrl+V"), 57637},
        {QStringLiteral("Shift+Del"), 57635}, {QStringLiteral("F1"), 57670},
        {QStringLiteral("Shift+F1"), 57669},  {QStringLiteral("F6"), 57680},
        {QStringLiteral("Shift+F6"), 57681},  {QStringLiteral("Ctrl+Ins"), 57634},
        {QStringLiteral("Shift+Ins"), 57637}, {QStringLiteral("Ctrl+X"), 57635},
    };
    EXPECT_EQ(keysOf(*noProject), expected128);
    auto expected129 = expected128;
    // Table 129 equals table 128 with Ctrl+B for 40007 added at its front.
    expected129.insert(expected129.begin(), {QStringLiteral("Ctrl+B"), 40007});
    EXPECT_EQ(keysOf(*project), expected129);
}

// Commands with an entry in prompt table 128 show their text-table prompt, including 40014, which
// no menu in kMenus lists. Commands with no entry, here 40030 and 57634, fall back to the idle
// prompt.
TEST(MenuResource, PromptsComeFromTheTextTableAndTheIdlePromptFromTheStringTable)
{
    const testing_support::ShippedTexts texts;
    ui::ResourceError error;
    const auto prompts = ui::loadPromptTable(128, &error);
    ASSERT_TRUE(prompts) << error.reason.toStdString();
    const struct
    {
        const char* name;
        int command;
        QString expected;
    } rows[] = {
        {"EditData", 40007, text(5341)},
        {"Dimensioning", 40021, text(4366)},
        {"Cascade", 57650, text(4371)},
        {"ProjectViewOutsideTheMenus", 40014, text(4359)},
        {"SolarDestinationWithoutPrompt", 40030, QStringLiteral("Naciśnij F1, aby otworzyć pomoc")},
        {"Copy", 57634, QStringLiteral("Naciśnij F1, aby otworzyć pomoc")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ui::statusPrompt(*prompts, row.command), row.expected);
    }
}

// Every text id that the shipped menus and prompts name is in the text table
// (a missing one would show the text manager's "Msg: <id>" placeholder).
TEST(MenuResource, EveryLabelAndPromptIsInTheTextTable)
{
    const testing_support::ShippedTexts texts;
    std::vector<unsigned int> ids;
    // std::function lets the lambda call itself for nested entries. Entries whose labelTextId is 0
    // add nothing, but their children are still visited.
    const std::function<void(const MenuEntry&)> collect = [&](const MenuEntry& entry) {
        if (entry.labelTextId != 0)
            ids.push_back(entry.labelTextId);
        for (const MenuEntry& inner : entry.entries)
            collect(inner);
    };
    for (const std::uint32_t id : {128u, 129u, 202u}) {
        const auto menu = ui::loadMenu(id);
        ASSERT_TRUE(menu) << id;
        for (const MenuEntry& popup : menu->popups)
            collect(popup);
    }
    const auto prompts = ui::loadPromptTable(128);
    ASSERT_TRUE(prompts);
    for (const auto& [command, prompt] : prompts->promptTextIds)
        ids.push_back(prompt);
    // Keeps the loop below from passing with nothing checked if the loaders ever returned no ids.
    ASSERT_FALSE(ids.empty());
    for (const unsigned int id : ids) {
        SCOPED_TRACE(id);
        const QString shown = text(id);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_FALSE(shown.startsWith(QStringLiteral("Msg: ")));
    }
}

TEST(MenuResource, ContextMenuSendsItsCommandsToItsTargetAndTakesTheirState)
{
    const testing_support::ShippedTexts texts;
    // The page handles 40027, 40028 and 40030 only. The state given for 40027 is what later shows
    // up as a checked action.
    testing_support::RecordingTarget page({40027, 40028, 40030});
    page.states[40027] = {true, true};
    // The router asks this callback for its list of targets, and here the list is only the page.
    const ui::CommandRouter router([&] { return std::vector<ui::CommandTarget*>{&page}; });
    QWidget owner;
    ui::ResourceError error;
    QMenu* menu = ui::loadContextMenu(202, kPolnisch, router, &owner, &error);
    ASSERT_NE(menu, nullptr) << error.reason.toStdString();
    // The menu is parented to owner, so owner's destruction also deletes it.
    EXPECT_EQ(menu->parent(), &owner);

    // The states are read only after aboutToShow, as when the menu opens. The checked and enabled
    // expectations below depend on this signal having run.
    emit menu->aboutToShow();
    QAction* hotWater = testing_support::findCommand(menu, 40027);
    QAction* ground = testing_support::findCommand(menu, 40029);
    ASSERT_TRUE(hotWater && ground);
    EXPECT_EQ(hotWater->text(), text(3420));
    EXPECT_TRUE(hotWater->isChecked());
    EXPECT_FALSE(ground->isEnabled()) << "the page does not handle it";

    testing_support::findCommand(menu, 40028)->trigger();
    testing_support::findCommand(menu, 40030)->trigger();
    // The page records commands in the order they were triggered.
    EXPECT_EQ(page.executed, (std::vector<int>{40028, 40030}));

    // A menu bar is not a context menu.
    EXPECT_EQ(ui::loadContextMenu(128, kPolnisch, router, &owner, &error), nullptr);
    EXPECT_TRUE(error.reason.contains(QStringLiteral("not a context menu"))) << error.reason.toStdString();
}

// One malformed resource: its JSON text and a fragment that the refusal reason must contain.
// Matching by fragment lets the rest of the message change.
struct BadResource
{
    const char* name;
    const char* json;
    const char* reasonPart;
};

TEST(MenuResource, MalformedMenusAreRefusedWithTheReason)
{
    // The ItemWithoutCommand row shows that positions in the reason count from 1: "popup 1, entry
    // 1" is the first item of the first popup. FractionalLabel shows that a label id must be a
    // whole number.
    const BadResource rows[] = {
        {"NotJson", "{\"popups\": [", "not JSON"},
        {"NoPopups", "{}", "\"popups\""},
        {"EmptyMenu", "{\"popups\": []}", "no popup"},
        {"CommandAtTopLevel", "{\"popups\": [{\"command\": 1, \"text\": \"a\"}]}", "popups only"},
        {"ItemWithoutCommand", "{\"popups\": [{\"text\": \"a\", \"items\": [{\"text\": \"b\"}]}]}",
         "popup 1, entry 1: \"command\""},
        {"CommandOutOfRange",
         "{\"popups\": [{\"text\": \"a\", \"items\": [{\"command\": 70000, \"text\": \"b\"}]}]}",
         "\"command\""},
        {"ItemWithoutText", "{\"popups\": [{\"text\": \"a\", \"items\": [{\"command\": 5}]}]}",
         "no \"text\""},
        {"FractionalLabel",
         "{\"popups\": [{\"text\": \"a\", \"items\": [{\"command\": 5, \"text\": \"b\", \"label\": 1.5}]}]}",
         "\"label\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString reason;
        EXPECT_FALSE(ui::parseMenu(QByteArrayView(row.json), &reason));
        EXPECT_TRUE(reason.contains(QLatin1String(row.reasonPart))) << reason.toStdString();
    }
}

TEST(MenuResource, MalformedAcceleratorAndPromptTablesAreRefused)
{
    // "Strg+B" is no key name the parser knows. "Ctrl+B, Ctrl+C" is a sequence of two keys, and
    // both are refused with the same reason.
    const BadResource keys[] = {
        {"UnknownKeyName", "{\"keys\": [{\"key\": \"Strg+B\", \"command\": 1}]}", "not a key"},
        {"TwoKeys", "{\"keys\": [{\"key\": \"Ctrl+B, Ctrl+C\", \"command\": 1}]}", "not a key"},
        {"KeyTwice", "{\"keys\": [{\"key\": \"F1\", \"command\": 1}, {\"key\": \"F1\", \"command\": 2}]}",
         "given twice"},
        {"NoCommand", "{\"keys\": [{\"key\": \"F1\"}]}", "\"command\""},
    };
    for (const auto& row : keys) {
        SCOPED_TRACE(row.name);
        QString reason;
        EXPECT_FALSE(ui::parseAcceleratorTable(QByteArrayView(row.json), &reason));
        EXPECT_TRUE(reason.contains(QLatin1String(row.reasonPart))) << reason.toStdString();
    }
    // A prompt table without idleString is refused, and so is one that lists the same command
    // twice, even with different prompts.
    const BadResource prompts[] = {
        {"NoIdleString", "{\"commands\": []}", "\"idleString\""},
        {"CommandTwice",
         "{\"idleString\": 1, \"commands\": [{\"command\": 5, \"prompt\": 7}, {\"command\": 5, \"prompt\": "
         "8}]}",
         "given twice"},
    };
    for (const auto& row : prompts) {
        SCOPED_TRACE(row.name);
        QString reason;
        EXPECT_FALSE(ui::parsePromptTable(QByteArrayView(row.json), &reason));
        EXPECT_TRUE(reason.contains(QLatin1String(row.reasonPart))) << reason.toStdString();
    }
}

// The library holds only MENU 300, whose "popups" is a number. Loading 301 gives a not-found error
// naming the id, loading 300 gives a read error, and the accelerator load of 300 reports type
// ACCELERATORS even though an entry with that id exists under MENU.
TEST(MenuResource, AMissingOrBrokenResourceIsReportedWithItsTypeAndId)
{
    std::vector<platform::ResourceEntry> entries(1);
    entries[0].type = ui::kMenuType;
    entries[0].id = 300;
    const char broken[] = "{\"popups\": 5}";
    // The size comes from strlen, so the terminating NUL is not copied into the resource data.
    entries[0].data.resize(std::strlen(broken));
    std::memcpy(entries[0].data.data(), broken, entries[0].data.size());
    const auto library = platform::ResourceLibrary::fromEntries(std::move(entries));
    // While current is alive, the loaders below read from this library.
    const platform::ScopedResourceLibrary current(library.get());

    ui::ResourceError error;
    // One error object is reused across calls, and each failed load overwrites its type, id and
    // reason.
    EXPECT_FALSE(ui::loadMenu(301, &error));
    EXPECT_EQ(error.type, QStringLiteral("MENU"));
    EXPECT_EQ(error.id, 301u);
    EXPECT_TRUE(error.reason.contains(QStringLiteral("301")));

    EXPECT_FALSE(ui::loadMenu(300, &error));
    EXPECT_EQ(error.id, 300u);
    EXPECT_TRUE(error.reason.contains(QStringLiteral("MENU 300 cannot be read")))
        << error.reason.toStdString();

    EXPECT_FALSE(ui::loadAcceleratorTable(300, &error));
    EXPECT_EQ(error.type, QStringLiteral("ACCELERATORS"));
}

} // namespace

} // namespace menu_resource_test
