// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace ui {

class CommandRouter;

// The resource types under which the language library holds its menus, its
// accelerator tables and the status-bar prompts of the commands: JSON files,
// one per id (resources/menus/menu-128.json is MENU 128).
inline constexpr const char* kMenuType = "MENU";
inline constexpr const char* kAcceleratorType = "ACCELERATORS";
inline constexpr const char* kPromptType = "PROMPTS";

// One entry of a menu: a command item, a separator or a popup with entries of
// its own. The text is the resource's (German); the label, when the entry has
// one, is the text-table entry shown in its place, in every market or only in
// those listed.
struct MenuEntry
{
    enum class Kind
    {
        Command,
        Separator,
        Popup
    };
    Kind kind = Kind::Command;
    int commandId = 0;
    QString text;
    unsigned int labelTextId = 0;
    std::vector<int> labelMarkets;
    std::vector<MenuEntry> entries;
};

// A menu: the popups of a menu bar, or the one popup of a context menu.
struct MenuResource
{
    std::vector<MenuEntry> popups;
};

struct Accelerator
{
    QKeySequence key;
    int commandId = 0;
};

struct AcceleratorTable
{
    std::vector<Accelerator> entries;
};

// The status-bar prompt (a text id) of each command, and the string-table id
// of the prompt shown for a command without one of its own.
struct PromptTable
{
    unsigned int idleStringId = 0;
    std::map<int, unsigned int> promptTextIds;
};

// Why a resource could not be read.
struct ResourceError
{
    QString type;
    std::uint32_t id = 0;
    QString reason;
};

// The resource's JSON text as the structures above; nothing, with the reason,
// when it is not of that form.
std::optional<MenuResource> parseMenu(QByteArrayView json, QString* reason = nullptr);
std::optional<AcceleratorTable> parseAcceleratorTable(QByteArrayView json, QString* reason = nullptr);
std::optional<PromptTable> parsePromptTable(QByteArrayView json, QString* reason = nullptr);

// The resources of the id from the current resource library; nothing when the
// library lacks them or they cannot be read, error (when given) then says why.
std::optional<MenuResource> loadMenu(std::uint32_t menuId, ResourceError* error = nullptr);
std::optional<AcceleratorTable> loadAcceleratorTable(std::uint32_t tableId, ResourceError* error = nullptr);
std::optional<PromptTable> loadPromptTable(std::uint32_t tableId, ResourceError* error = nullptr);

// The text an entry shows in the market: its label from the text table when it
// has one there, else its resource text. "&" marks the access key and a tab
// separates the shortcut text, in labels and resource texts alike.
QString entryText(const MenuEntry& entry, int market);

// One menu per popup, owned by parent, with an action per command item whose
// command id commandIdOf gives. The actions only show the shortcut text: the
// keys themselves belong to the accelerator table.
std::vector<QMenu*> buildMenus(const MenuResource& menu, int market, QWidget* parent);

// The one popup of a context menu (menu 202 of the solar page), owned by
// parent: its items send their commands through the router, which also gives
// them their state each time the menu is about to show; the router must
// outlive the menu. Null, with error (when given) filled, when the library
// lacks the menu or it cannot be read.
QMenu* loadContextMenu(std::uint32_t menuId, int market, const CommandRouter& router, QWidget* parent,
                       ResourceError* error = nullptr);

// The command id that an action of buildMenus (or a button) sends; 0 for none.
int commandIdOf(const QAction* action);
void setCommandId(QAction* action, int commandId);

// The status-bar prompt of the command: its text-table prompt, or for a
// command without one the idle string of the string table.
QString statusPrompt(const PromptTable& prompts, int commandId);

} // namespace ui
