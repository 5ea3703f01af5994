// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include "ui/dialog_template.h"
#include "ui/qt_text.h"
#include "ui/window_list.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace ui {

// Takes the messages posted to the window's handle on the posting thread and
// queues each into the window's event loop.
class MainWindow::MessageQueue : public platform::MessageReceiver
{
public:
    explicit MessageQueue(MainWindow* window) : m_window(window) {}

    void receive(unsigned int message, platform::MessageWParam wParam,
                 platform::MessageLParam lParam) override
    {
        // Queued events of one posting thread are delivered in the order
        // posted; those still waiting when the window goes are dropped with it.
        MainWindow* window = m_window;
        QMetaObject::invokeMethod(
            window,
            [window, message, wParam, lParam] {
                window->deliverMessage({message, wParam, lParam});
            },
            Qt::QueuedConnection);
    }

private:
    MainWindow* m_window;
};

// Asks the dialog bar's states again after each input the user gave anywhere
// in the program, once the input's handler has run: a button follows every
// change at once (a heat pump chosen in a project's view enables the yearly
// results), as MFC's idle-time update does. One update per burst of input.
class MainWindow::InputWatcher : public QObject
{
public:
    explicit InputWatcher(MainWindow* window) : QObject(window), m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::FocusOut:
        case QEvent::Close:
            if (!m_pending) {
                m_pending = true;
                QTimer::singleShot(0, this, [this] {
                    m_pending = false;
                    m_window->updateDialogBar();
                });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow* m_window;
    bool m_pending = false;
};

MainWindow::MainWindow(QWidget* parent, platform::WindowHandle messageHandle)
    : QMainWindow(parent), m_mdiArea(new QMdiArea(this)), m_messageQueue(std::make_unique<MessageQueue>(this))
{
    m_ownsMessageHandle = messageHandle == 0;
    m_messageHandle = m_ownsMessageHandle ? platform::reserveWindowHandle() : messageHandle;
    platform::attachMessageReceiver(m_messageHandle, m_messageQueue.get());

    setCentralWidget(m_mdiArea);
    // A normal status-bar widget hides while a prompt shows, so the bar falls
    // back to the idle prompt by itself.
    m_idlePrompt = new QLabel(this);
    statusBar()->addWidget(m_idlePrompt, 1);
    m_router.setChain([this] { return std::vector<CommandTarget*>{activeDocument(), this, m_application}; });
    new InputWatcher(this);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        switchMenus();
        updateDialogBar();
    });
}

MainWindow::~MainWindow()
{
    // No post reaches the window once this returns.
    if (m_ownsMessageHandle)
        platform::releaseWindowHandle(m_messageHandle);
    else
        platform::detachMessageReceiver(m_messageHandle, m_messageQueue.get());
    // The document windows are destroyed after the members they would
    // update on their way out.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    for (const auto& [window, document] : m_documents)
        disconnect(window, nullptr, this, nullptr);
}

bool MainWindow::loadMenus(std::uint32_t noDocumentId, std::uint32_t documentId, std::uint32_t promptTableId,
                           int market, ResourceError* error)
{
    const auto noDocumentMenu = loadMenu(noDocumentId, error);
    if (!noDocumentMenu)
        return false;
    const auto documentMenu = loadMenu(documentId, error);
    if (!documentMenu)
        return false;
    const auto noDocumentKeys = loadAcceleratorTable(noDocumentId, error);
    if (!noDocumentKeys)
        return false;
    const auto documentKeys = loadAcceleratorTable(documentId, error);
    if (!documentKeys)
        return false;
    const auto prompts = loadPromptTable(promptTableId, error);
    if (!prompts)
        return false;

    m_prompts = *prompts;
    // Command 0 has no prompt of its own: it gives the idle prompt.
    m_idlePrompt->setText(statusPrompt(0));
    menuBar()->clear();
    m_inForce = nullptr;
    for (MenuSet& set : m_menuSets)
        clearMenuSet(set);
    m_menuSets[0] = buildMenuSet(noDocumentId, *noDocumentMenu, *noDocumentKeys, market);
    m_menuSets[1] = buildMenuSet(documentId, *documentMenu, *documentKeys, market);
    switchMenus();
    showDialogBarPrompts();
    updateDialogBar();
    return true;
}

std::uint32_t MainWindow::currentMenuId() const
{
    return m_inForce ? m_inForce->id : 0;
}

MainWindow::MenuSet MainWindow::buildMenuSet(std::uint32_t id, const MenuResource& menu,
                                             const AcceleratorTable& keys, int market)
{
    MenuSet set;
    set.id = id;
    set.menus = buildMenus(menu, market, this);
    std::vector<QMenu*> pending(set.menus.begin(), set.menus.end());
    while (!pending.empty()) {
        QMenu* current = pending.back();
        pending.pop_back();
        for (QAction* action : current->actions()) {
            if (action->menu()) {
                pending.push_back(action->menu());
                continue;
            }
            const int command = commandIdOf(action);
            if (command == 0)
                continue;
            action->setStatusTip(statusPrompt(command));
            connect(action, &QAction::triggered, this, [this, command] { executeCommand(command); });
        }
    }
    if (QMenu* windows = WindowList::windowMenu(set.menus))
        new WindowList(windows, m_mdiArea);
    for (QMenu* top : set.menus)
        m_router.updateOnShow(top);
    for (const Accelerator& accelerator : keys.entries) {
        auto* shortcut = new QShortcut(accelerator.key, this);
        shortcut->setEnabled(false);
        const int command = accelerator.commandId;
        shortcut->setProperty(kShortcutCommandProperty, command);
        connect(shortcut, &QShortcut::activated, this, [this, command] { executeCommand(command); });
        set.shortcuts.push_back(shortcut);
    }
    return set;
}

void MainWindow::clearMenuSet(MenuSet& set)
{
    for (QMenu* menu : set.menus)
        delete menu;
    for (QShortcut* shortcut : set.shortcuts)
        delete shortcut;
    set = {};
}

void MainWindow::switchMenus()
{
    const MenuSet& wanted = m_menuSets[activeDocument() ? 1 : 0];
    if (m_inForce == &wanted || wanted.id == 0)
        return;
    if (m_inForce)
        for (QShortcut* shortcut : m_inForce->shortcuts)
            shortcut->setEnabled(false);
    menuBar()->clear();
    for (QMenu* menu : wanted.menus)
        menuBar()->addMenu(menu);
    for (QShortcut* shortcut : wanted.shortcuts)
        shortcut->setEnabled(true);
    m_inForce = &wanted;
}

void MainWindow::setApplication(CommandTarget* application)
{
    m_application = application;
    updateDialogBar();
}

QMdiSubWindow* MainWindow::addDocumentWindow(QWidget* view, CommandTarget* document)
{
    QMdiSubWindow* window = m_mdiArea->addSubWindow(view);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_documents[window] = document;
    connect(window, &QObject::destroyed, this, [this, window] {
        m_documents.erase(window);
        switchMenus();
        updateDialogBar();
    });
    window->show();
    m_mdiArea->setActiveSubWindow(window);
    switchMenus();
    updateDialogBar();
    return window;
}

CommandTarget* MainWindow::activeDocument() const
{
    // The current window rather than the active one: it stays the same while
    // the main window itself is not the active window (a modal dialog on top).
    const auto it = m_documents.find(m_mdiArea->currentSubWindow());
    return it == m_documents.end() ? nullptr : it->second;
}

void MainWindow::setDialogBar(QWidget* form)
{
    // The bar goes with its form: a new form gets a new bar.
    m_dialogBarButtons.clear();
    delete m_dialogBarSlot;
    m_dialogBarSlot = nullptr;
    m_dialogBar = form;
    if (!form)
        return;
    m_dialogBarSlot = new QToolBar(this);
    m_dialogBarSlot->setMovable(false);
    m_dialogBarSlot->setFloatable(false);
    m_dialogBarSlot->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, m_dialogBarSlot);
    m_dialogBarSlot->addWidget(form);
    static const QRegularExpression commandName(QStringLiteral("^id(\\d+)$"));
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const auto match = commandName.match(button->objectName());
        if (!match.hasMatch())
            continue;
        const int command = match.captured(1).toInt();
        m_dialogBarButtons.emplace_back(button, command);
        connect(button, &QAbstractButton::clicked, this, [this, command] { executeCommand(command); });
    }
    showDialogBarPrompts();
    updateDialogBar();
}

QWidget* MainWindow::dialogBar() const
{
    return m_dialogBar;
}

void MainWindow::showDialogBarPrompts()
{
    // The fly-by prompt: the status bar shows the command's prompt while the
    // pointer is over the button.
    for (const auto& [button, command] : m_dialogBarButtons)
        if (button)
            button->setStatusTip(statusPrompt(command));
}

void MainWindow::setDialogBarButton(int commandId, unsigned int captionTextId, unsigned int toolTipTextId,
                                    const QIcon& icon)
{
    auto* button = qobject_cast<QAbstractButton*>(findControl(m_dialogBar, commandId));
    if (!button)
        return;
    button->setText(tableText(captionTextId));
    button->setToolTip(tableText(toolTipTextId));
    if (!icon.isNull())
        button->setIcon(icon);
}

bool MainWindow::executeCommand(int commandId)
{
    const bool done = m_router.execute(commandId);
    updateDialogBar();
    return done;
}

void MainWindow::updateDialogBar()
{
    for (const auto& [button, command] : m_dialogBarButtons)
        if (button)
            button->setEnabled(m_router.state(command).enabled);
}

int MainWindow::shortcutCommand(const QShortcut* shortcut)
{
    return shortcut ? shortcut->property(kShortcutCommandProperty).toInt() : 0;
}

QString MainWindow::statusPrompt(int commandId) const
{
    return ui::statusPrompt(m_prompts, commandId);
}

bool MainWindow::handles(int commandId) const
{
    switch (commandId) {
    case kArrangeIconsCommand:
    case kCascadeCommand:
    case kTileCommand:
    case kExitCommand:
    case kStatusBarCommand:
        return true;
    default:
        return false;
    }
}

void MainWindow::execute(int commandId)
{
    switch (commandId) {
    case kArrangeIconsCommand:
        arrangeIcons();
        break;
    case kCascadeCommand:
        cascadeInside();
        break;
    case kTileCommand:
        m_mdiArea->tileSubWindows();
        break;
    case kExitCommand:
        // Whatever the program asks before it ends belongs to the window's
        // close event.
        close();
        break;
    case kStatusBarCommand:
        statusBar()->setHidden(!statusBar()->isHidden());
        break;
    default:
        break;
    }
}

bool MainWindow::updateState(int commandId, CommandState& state)
{
    switch (commandId) {
    case kArrangeIconsCommand:
    case kCascadeCommand:
    case kTileCommand:
        state.enabled = m_mdiArea->currentSubWindow() != nullptr;
        return true;
    case kStatusBarCommand:
        state.enabled = true;
        state.checked = !statusBar()->isHidden();
        return true;
    default:
        return false;
    }
}

void MainWindow::cascadeInside()
{
    // Qt's cascade gives every window the size it asks for, so that a tall
    // window reaches below the area, under the status bar. Here each window
    // steps down and right by a title bar's height from the one below it, as
    // large as it asks but within the area; a window that would not fit
    // where its step puts it starts again at the area's top-left corner.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::StackingOrder))
        if (!window->isHidden() && !window->isMinimized())
            windows << window;
    if (windows.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    QStyleOptionTitleBar option;
    option.initFrom(windows.front());
    const int step = std::max(
        1, windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.front()));
    int position = 0;
    for (QMdiSubWindow* window : windows) {
        if (window->isMaximized())
            window->showNormal();
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        QPoint place(position * step, position * step);
        if (position > 0 &&
            (place.x() + least.width() > area.width() || place.y() + least.height() > area.height())) {
            position = 0;
            place = QPoint(0, 0);
        }
        const QSize room(area.width() - place.x(), area.height() - place.y());
        window->setGeometry(
            QRect(area.topLeft() + place, window->sizeHint().boundedTo(room).expandedTo(least)));
        window->raise();
        ++position;
    }
}

void MainWindow::arrangeIcons()
{
    // Minimised document windows in a row along the bottom edge, left to right.
    int x = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        window->move(x, m_mdiArea->viewport()->height() - size.height());
        x += size.width();
    }
}

void MainWindow::messageReceived(unsigned int, platform::MessageWParam, platform::MessageLParam) {}

void MainWindow::deliverMessage(const PostedMessage& posted)
{
    m_waitingMessages.push_back(posted);
    if (m_handlingMessage)
        return;
    m_handlingMessage = true;
    struct Done
    {
        bool& handling;
        ~Done() { handling = false; }
    } done{m_handlingMessage};
    while (!m_waitingMessages.empty()) {
        const PostedMessage next = m_waitingMessages.front();
        m_waitingMessages.pop_front();
        messageReceived(next.message, next.wParam, next.lParam);
    }
}

} // namespace ui
