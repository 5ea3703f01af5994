// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/window_messages.h"
#include "ui/command_routing.h"
#include "ui/menu_resource.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QIcon;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QShortcut;
class QToolBar;

namespace ui {

// The multiple-document main window: the menu bar and the accelerator keys
// from the language library, the dialog bar along the top, the document
// windows in the middle and the status bar at the bottom.
//
// Two sets of menus and accelerators are in force by turns: the no-document
// set while no document window is active, the document set while one is.
// The window menu (the popup of the window commands) lists the open document
// windows beneath its commands (ui/window_list.h).
// Every command, from a menu, a key or a dialog-bar button, goes to the active
// document, then to the main window itself, then to the application.
//
// Other threads and the plug-ins reach the window by posting messages to its
// handle number (platform/os/window_messages.h); they arrive on the window's
// own thread through its event loop, one at a time, in the order each thread
// posted them.
class MainWindow : public QMainWindow, public CommandTarget
{
public:
    // The commands the main window handles itself.
    static constexpr int kArrangeIconsCommand = 57649;
    static constexpr int kCascadeCommand = 57650;
    static constexpr int kTileCommand = 57651;
    static constexpr int kExitCommand = 57665;
    static constexpr int kStatusBarCommand = 59393;

    // With messageHandle 0 the window reserves a handle of its own, released
    // when it goes; with a handle the caller reserved (and keeps) it takes the
    // messages posted to that one, so the handle can be handed out before
    // the window exists.
    explicit MainWindow(QWidget* parent = nullptr, platform::WindowHandle messageHandle = 0);
    ~MainWindow() override;

    // The number other threads and the plug-ins post the window's messages to.
    platform::WindowHandle messageHandle() const { return m_messageHandle; }

    // Builds both menu sets from the current resource library: menu and
    // accelerator table noDocumentId and documentId, labels for the market,
    // and the status-bar prompts of prompt table promptTableId. False, with
    // error (when given) filled, when one of them cannot be read; the window
    // then keeps what it had.
    bool loadMenus(std::uint32_t noDocumentId, std::uint32_t documentId, std::uint32_t promptTableId,
                   int market, ResourceError* error = nullptr);
    // The id of the menu set in force; 0 before loadMenus.
    std::uint32_t currentMenuId() const;

    // The application, last in the chain; not owned.
    void setApplication(CommandTarget* application);

    // Shows view in a new document window that sends its commands to
    // document (not owned; it must outlive the window) and makes it active.
    QMdiSubWindow* addDocumentWindow(QWidget* view, CommandTarget* document);
    // The document of the active document window; null when there is none.
    CommandTarget* activeDocument() const;
    QMdiArea* mdiArea() const { return m_mdiArea; }

    // Puts the form (taken over) into the dialog bar along the top, replacing
    // any earlier one. Each of its buttons named after a command id
    // ("id40015") sends that command; it is enabled only while the command is.
    void setDialogBar(QWidget* form);
    QWidget* dialogBar() const;
    // Gives the dialog bar's button of the command its caption and tool tip
    // from the text table, and its picture when one is given.
    void setDialogBarButton(int commandId, unsigned int captionTextId, unsigned int toolTipTextId,
                            const QIcon& icon);

    const CommandRouter& router() const { return m_router; }
    // Sends the command along the chain; false when it is disabled or nobody
    // handles it.
    bool executeCommand(int commandId);
    // Asks the state of every dialog-bar button's command again (the menus
    // ask theirs each time they open). Also done by itself after each mouse
    // or key input the program receives.
    void updateDialogBar();
    // The command an accelerator key of the window sends; 0 for none.
    static int shortcutCommand(const QShortcut* shortcut);
    // The status-bar prompt of the command (the idle prompt for a command
    // without one of its own).
    QString statusPrompt(int commandId) const;

    bool handles(int commandId) const override;
    void execute(int commandId) override;
    bool updateState(int commandId, CommandState& state) override;

protected:
    // A message posted to the window's handle, on the window's thread. One
    // that arrives while the handler runs (it may run the event loop, as a
    // wait dialog does) waits until the handler has returned. The main window
    // itself does nothing with it.
    virtual void messageReceived(unsigned int message, platform::MessageWParam wParam,
                                 platform::MessageLParam lParam);

private:
    class MessageQueue;
    class InputWatcher;
    static constexpr const char* kShortcutCommandProperty = "muldrexCommand";
    struct PostedMessage
    {
        unsigned int message;
        platform::MessageWParam wParam;
        platform::MessageLParam lParam;
    };
    // Hands the message to the handler once no other is being handled.
    void deliverMessage(const PostedMessage& posted);

    struct MenuSet
    {
        std::uint32_t id = 0;
        std::vector<QMenu*> menus;
        std::vector<QShortcut*> shortcuts;
    };

    MenuSet buildMenuSet(std::uint32_t id, const MenuResource& menu, const AcceleratorTable& keys,
                         int market);
    void clearMenuSet(MenuSet& set);
    // Puts the menu set that fits the active window in force.
    void switchMenus();
    // Cascades the document windows, each kept inside the area.
    void cascadeInside();
    void arrangeIcons();
    void showDialogBarPrompts();

    CommandRouter m_router;
    CommandTarget* m_application = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    QLabel* m_idlePrompt = nullptr;
    QToolBar* m_dialogBarSlot = nullptr;
    QPointer<QWidget> m_dialogBar;
    std::vector<std::pair<QPointer<QAbstractButton>, int>> m_dialogBarButtons;
    std::map<const QMdiSubWindow*, CommandTarget*> m_documents;
    PromptTable m_prompts;
    // [0] no document, [1] a document window active.
    std::array<MenuSet, 2> m_menuSets;
    const MenuSet* m_inForce = nullptr;
    platform::WindowHandle m_messageHandle = 0;
    bool m_ownsMessageHandle = false;
    std::unique_ptr<MessageQueue> m_messageQueue;
    std::deque<PostedMessage> m_waitingMessages;
    bool m_handlingMessage = false;
};

} // namespace ui
