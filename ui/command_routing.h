// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

class QMenu;

namespace ui {

// What a menu item or button of a command shows: whether it can be chosen and
// whether it carries a check mark.
struct CommandState
{
    bool enabled = false;
    bool checked = false;
};

// Something that handles command ids: the active document, the main window,
// the application.
class CommandTarget
{
public:
    virtual ~CommandTarget() = default;
    // Whether this target has a handler for the command.
    virtual bool handles(int commandId) const = 0;
    virtual void execute(int commandId) = 0;
    // The update handler: asked before a menu opens, before a command runs and
    // when buttons are refreshed. A target that decides the command's state
    // sets it and returns true; false leaves the decision to the others.
    virtual bool updateState(int commandId, CommandState& state)
    {
        static_cast<void>(commandId);
        static_cast<void>(state);
        return false;
    }
};

// Sends a command along a chain of targets, first to last (the active
// document, the main window, then the application).
//
// A command's state comes from the first target whose update handler decides
// it; when none does, the command is enabled exactly when some target handles
// it, so a command nobody handles is disabled. A command runs only while it is
// enabled, in the first target that handles it.
class CommandRouter
{
public:
    using Chain = std::function<std::vector<CommandTarget*>()>;

    CommandRouter() = default;
    explicit CommandRouter(Chain chain) : m_chain(std::move(chain)) {}
    void setChain(Chain chain) { m_chain = std::move(chain); }

    CommandState state(int commandId) const;
    // False when the command is disabled or nobody handles it.
    bool execute(int commandId) const;

    // Sets the enabled and checked state of every command item of the menu
    // and of its sub-menus (call it just before the menu shows).
    void updateMenu(QMenu* menu) const;
    // Updates the menu each time it is about to show, for as long as the menu
    // lives; the router must outlive it.
    void updateOnShow(QMenu* menu) const;

private:
    std::vector<CommandTarget*> targets() const;

    Chain m_chain;
};

} // namespace ui
