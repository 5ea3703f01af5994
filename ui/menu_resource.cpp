// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_resource.h"

#include "platform/os/resource_library.h"
#include "shared/values/KVXString.h"
#include "ui/command_routing.h"
#include "ui/qt_text.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMenu>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

// Command ids are the 16-bit ids of the menu resources; 0 marks "no command".
constexpr int kMaxCommandId = 65535;

// Thrown by the helpers below and caught only in parsed, which turns its reason into the reason
// text the public parse functions hand back, so no Failure leaves this file.
struct Failure
{
    QString reason;
};

// The top level must be one JSON object; for a syntax error the reason carries the byte offset Qt
// reports, so the position of the bad byte in the resource can be found.
QJsonObject documentObject(QByteArrayView json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw Failure{
            QStringLiteral("not JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString())};
    if (!document.isObject())
        throw Failure{QStringLiteral("not a JSON object")};
    return document.object();
}

// An absent key fails the same way as a key of another type, since its undefined value is not an
// array; an empty list passes, so callers that need entries check for that themselves, as
// parseMenu does for popups.
QJsonArray requiredArray(const QJsonObject& object, const char* key, const QString& where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        throw Failure{QStringLiteral("%1: \"%2\" is not a list").arg(where, QLatin1String(key))};
    return value.toArray();
}

// A whole number from first to last; absent gives 0 when optional.
int number(const QJsonObject& object, const char* key, const QString& where, int first, int last,
           bool optional = false)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() && optional)
        return 0;
    // The default -1 only fills in for non-numbers, which isDouble rejects anyway. The round trip
    // through int rejects fractions: 3.5 becomes 3, and 3 differs from 3.5, so it fails. A present
    // null is not undefined, so it fails even when optional.
    const double n = value.toDouble(-1.0);
    if (!value.isDouble() || n != static_cast<double>(static_cast<int>(n)) || n < first || n > last)
        throw Failure{QStringLiteral("%1: \"%2\" is not a number from %3 to %4")
                          .arg(where, QLatin1String(key))
                          .arg(first)
                          .arg(last)};
    return static_cast<int>(n);
}

QString requiredText(const QJsonObject& object, const QString& where)
{
    // Required even when a label id is given, because entryText falls back to this text in markets
    // the label does not cover.
    const QJsonValue value = object.value(QLatin1String("text"));
    if (!value.isString() || value.toString().isEmpty())
        throw Failure{QStringLiteral("%1: no \"text\"").arg(where)};
    return value.toString();
}

// The kind follows a precedence: a true "separator" wins and no other key is read; then any
// "items" key makes a popup, whose "command" and "labelMarkets" are never read; only otherwise is
// it a command, which needs an id from 1 to 65535. The where text grows with nesting, as in "popup
// 2, entry 3".
MenuEntry parseEntry(const QJsonValue& value, const QString& where)
{
    if (!value.isObject())
        throw Failure{QStringLiteral("%1: not an object").arg(where)};
    const QJsonObject object = value.toObject();
    MenuEntry entry;
    if (object.value(QLatin1String("separator")).toBool()) {
        entry.kind = MenuEntry::Kind::Separator;
        return entry;
    }
    entry.text = requiredText(object, where);
    // Absent or 0 means no label; entryText tests for a nonzero id.
    entry.labelTextId = static_cast<unsigned int>(number(object, "label", where, 1, 65535, true));
    if (object.contains(QLatin1String("items"))) {
        entry.kind = MenuEntry::Kind::Popup;
        const QJsonArray items = requiredArray(object, "items", where);
        for (qsizetype i = 0; i < items.size(); ++i)
            entry.entries.push_back(
                parseEntry(items[i], QStringLiteral("%1, entry %2").arg(where).arg(i + 1)));
        return entry;
    }
    entry.commandId = number(object, "command", where, 1, kMaxCommandId);
    if (object.contains(QLatin1String("labelMarkets"))) {
        const QJsonArray markets = requiredArray(object, "labelMarkets", where);
        for (const QJsonValue market : markets) {
            if (!market.isDouble())
                throw Failure{QStringLiteral("%1: a market is not a number").arg(where)};
            entry.labelMarkets.push_back(market.toInt());
        }
    }
    return entry;
}

// Only Failure is caught: it becomes nullopt, with reason filled when a pointer is given. Any
// other exception passes through to the caller.
template <typename T> std::optional<T> parsed(const std::function<T()>& parse, QString* reason)
{
    try {
        return parse();
    } catch (const Failure& failure) {
        if (reason)
            *reason = failure.reason;
        return std::nullopt;
    }
}

// Shared by the three loaders: look up the bytes in the current library, parse them, and on any
// failure fill error, when given, with the type, the id and a reason; on success error is left as
// it was. A parser's reason is wrapped, so popup 1 of menu 5 lacking text reads "<type> 5 cannot
// be read: popup 1: no "text"".
template <typename T>
std::optional<T> loaded(const char* type, std::uint32_t id, ResourceError* error,
                        std::optional<T> (*parse)(QByteArrayView, QString*))
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = {QLatin1String(type), id, reason};
        return std::optional<T>();
    };
    const platform::ResourceLibrary* library = platform::currentResourceLibrary();
    if (!library)
        return fail(QStringLiteral("no language library"));
    const auto bytes = library->find(type, id);
    if (!bytes)
        return fail(QStringLiteral("the language library has no %1 %2").arg(QLatin1String(type)).arg(id));
    QString reason;
    // The bytes are only viewed here while bytes is alive; documentObject copies them into a
    // QByteArray before parsing.
    auto result = parse(
        QByteArrayView(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())),
        &reason);
    if (!result)
        return fail(QStringLiteral("%1 %2 cannot be read: %3").arg(QLatin1String(type)).arg(id).arg(reason));
    return result;
}

// Mirrors the entry tree: each popup becomes a submenu created by and owned by its parent menu,
// labelled for the same market; each command action keeps its id in the action's data through
// setCommandId, where commandIdOf reads it back.
void addEntries(QMenu* menu, const std::vector<MenuEntry>& entries, int market)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::Popup:
            addEntries(menu->addMenu(entryText(entry, market)), entry.entries, market);
            break;
        case MenuEntry::Kind::Command:
            setCommandId(menu->addAction(entryText(entry, market)), entry.commandId);
            break;
        }
    }
}

} // namespace

// The menu bar needs at least one entry, and each top-level entry must be a popup; a separator or
// a command there fails.
std::optional<MenuResource> parseMenu(QByteArrayView json, QString* reason)
{
    return parsed<MenuResource>(
        [json] {
            const QJsonArray popups = requiredArray(documentObject(json), "popups", QStringLiteral("menu"));
            if (popups.isEmpty())
                throw Failure{QStringLiteral("menu: no popup")};
            MenuResource menu;
            for (qsizetype i = 0; i < popups.size(); ++i) {
                const QString where = QStringLiteral("popup %1").arg(i + 1);
                MenuEntry popup = parseEntry(popups[i], where);
                if (popup.kind != MenuEntry::Kind::Popup)
                    throw Failure{QStringLiteral("%1: a menu bar holds popups only").arg(where)};
                menu.popups.push_back(std::move(popup));
            }
            return menu;
        },
        reason);
}

std::optional<AcceleratorTable> parseAcceleratorTable(QByteArrayView json, QString* reason)
{
    return parsed<AcceleratorTable>(
        [json] {
            const QJsonArray keys = requiredArray(documentObject(json), "keys", QStringLiteral("table"));
            AcceleratorTable table;
            for (qsizetype i = 0; i < keys.size(); ++i) {
                const QString where = QStringLiteral("key %1").arg(i + 1);
                // An entry that is not an object reads as an empty object, so it fails below as an
                // empty key name rather than as "not an object".
                const QJsonObject object = keys[i].toObject();
                const QString text = object.value(QLatin1String("key")).toString();
                const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
                // One key combination per entry, and one that Qt reads back as it
                // was written, so a misspelt key name cannot pass as another key.
                if (key.count() != 1 || key[0].key() == Qt::Key_unknown ||
                    key.toString(QKeySequence::PortableText) != text)
                    throw Failure{QStringLiteral("%1: \"%2\" is not a key").arg(where, text)};
                // Keys are compared as whole sequences, one by one against the entries so far. Two
                // keys may send the same command; only a key given twice fails.
                for (const Accelerator& other : table.entries)
                    if (other.key == key)
                        throw Failure{QStringLiteral("%1: %2 given twice").arg(where, text)};
                // The key is checked before the command, so an entry bad in both reports its key.
                table.entries.push_back({key, number(object, "command", where, 1, kMaxCommandId)});
            }
            return table;
        },
        reason);
}

// The idle string id is required; the command list may be empty, in which case every command gets
// the idle prompt.
std::optional<PromptTable> parsePromptTable(QByteArrayView json, QString* reason)
{
    return parsed<PromptTable>(
        [json] {
            const QJsonObject object = documentObject(json);
            PromptTable table;
            table.idleStringId =
                static_cast<unsigned int>(number(object, "idleString", QStringLiteral("table"), 1, 65535));
            const QJsonArray commands = requiredArray(object, "commands", QStringLiteral("table"));
            for (qsizetype i = 0; i < commands.size(); ++i) {
                const QString where = QStringLiteral("command %1").arg(i + 1);
                const QJsonObject entry = commands[i].toObject();
                const int command = number(entry, "command", where, 1, kMaxCommandId);
                const auto prompt = static_cast<unsigned int>(number(entry, "prompt", where, 1, 65535));
                // emplace keeps the first prompt and returns false for a repeated command, which
                // is turned into a failure.
                if (!table.promptTextIds.emplace(command, prompt).second)
                    throw Failure{QStringLiteral("%1: command %2 given twice").arg(where).arg(command)};
            }
            return table;
        },
        reason);
}

std::optional<MenuResource> loadMenu(std::uint32_t menuId, ResourceError* error)
{
    return loaded<MenuResource>(kMenuType, menuId, error, &parseMenu);
}

std::optional<AcceleratorTable> loadAcceleratorTable(std::uint32_t tableId, ResourceError* error)
{
    return loaded<AcceleratorTable>(kAcceleratorType, tableId, error, &parseAcceleratorTable);
}

std::optional<PromptTable> loadPromptTable(std::uint32_t tableId, ResourceError* error)
{
    return loaded<PromptTable>(kPromptType, tableId, error, &parsePromptTable);
}

// The label replaces the text only when its id is nonzero and either no markets are listed,
// meaning every market, or the market is listed. With labelMarkets [2, 3], market 3 shows the
// label and market 1 shows text.
QString entryText(const MenuEntry& entry, int market)
{
    const bool labelled =
        entry.labelTextId != 0 &&
        (entry.labelMarkets.empty() ||
         std::find(entry.labelMarkets.begin(), entry.labelMarkets.end(), market) != entry.labelMarkets.end());
    return labelled ? tableText(entry.labelTextId) : entry.text;
}

// One top-level QMenu per popup, each parented to parent; the caller keeps the pointers, and
// MainWindow deletes them itself in clearMenuSet when menus are rebuilt.
std::vector<QMenu*> buildMenus(const MenuResource& menu, int market, QWidget* parent)
{
    std::vector<QMenu*> menus;
    for (const MenuEntry& popup : menu.popups) {
        auto* built = new QMenu(entryText(popup, market), parent);
        addEntries(built, popup.entries, market);
        menus.push_back(built);
    }
    return menus;
}

// Only a menu with exactly one popup serves as a context menu; that popup is returned and the rest
// of the built list is empty. The triggered handler holds router by reference, so the router must
// outlive the popup; actions without a command id are ignored.
QMenu* loadContextMenu(std::uint32_t menuId, int market, const CommandRouter& router, QWidget* parent,
                       ResourceError* error)
{
    const auto menu = loadMenu(menuId, error);
    if (!menu)
        return nullptr;
    if (menu->popups.size() != 1) {
        if (error)
            *error = {QLatin1String(kMenuType), menuId,
                      QStringLiteral("MENU %1 is not a context menu: it has %2 popups")
                          .arg(menuId)
                          .arg(menu->popups.size())};
        return nullptr;
    }
    QMenu* popup = buildMenus(*menu, market, parent).front();
    router.updateOnShow(popup);
    QObject::connect(popup, &QMenu::triggered, popup, [&router](QAction* action) {
        if (const int command = commandIdOf(action))
            router.execute(command);
    });
    return popup;
}

// Data that holds no number converts to 0, the same as no command, and a null action gives 0 too.
int commandIdOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

void setCommandId(QAction* action, int commandId)
{
    action->setData(commandId);
}

// Parsed prompt tables hold only command ids from 1 to 65535, so command 0 is never found and
// always gets the idle string, loaded through the string loader, which MainWindow uses as its idle
// prompt.
QString statusPrompt(const PromptTable& prompts, int commandId)
{
    const auto it = prompts.promptTextIds.find(commandId);
    if (it != prompts.promptTextIds.end())
        return tableText(it->second);
    CKVXString idle;
    idle.LoadStringMFC(prompts.idleStringId);
    return qtext(idle);
}

} // namespace ui
