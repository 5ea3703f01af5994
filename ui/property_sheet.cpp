// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/property_sheet.h"

#include "shared/values/KVXString.h"
#include "ui/qt_text.h"
#include "ui/ui_hooks.h"
#include "ui/window_fit.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {
// Texts of the standard buttons in the text table.
constexpr unsigned int kTextOk = 5177;
constexpr unsigned int kTextCancel = 5176;
constexpr unsigned int kTextHelp = 5178;
} // namespace

namespace sheet_text {
QString apply()
{
    return QStringLiteral("Zastosuj");
}
QString back()
{
    return QStringLiteral("< Wstecz");
}
QString next()
{
    return QStringLiteral("Dalej >");
}
QString finish()
{
    return QStringLiteral("Zakończ");
}
} // namespace sheet_text

// ---- PropertyPage ----

PropertyPage::PropertyPage(std::uint32_t templateId, unsigned int captionTextId) : m_templateId(templateId)
{
    // A zero text id leaves the caption empty, so caption() later takes it from the page's window
    // or its template.
    if (captionTextId != 0)
        m_caption = tableText(captionTextId);
}

PropertyPage::~PropertyPage()
{
    if (m_sheet)
        m_sheet->removePage(this);
}

QString PropertyPage::caption() const
{
    // The title is looked up at most once: if the window or template has no title either,
    // m_captionRead stops every later call from loading the template again.
    if (m_caption.isEmpty() && !m_captionRead) {
        m_captionRead = true;
        // A built page gives its own window title; otherwise the template is loaded only to read
        // its title.
        if (m_widget) {
            m_caption = m_widget->windowTitle();
        } else if (const auto root = loadTemplate(m_templateId)) {
            m_caption = root->windowTitle();
        }
    }
    return m_caption;
}

void PropertyPage::setCaption(const QString& caption)
{
    m_caption = caption;
    // Setting a caption, even an empty one, counts as read, so caption() never replaces it with
    // the template's title.
    m_captionRead = true;
    if (m_sheet)
        m_sheet->updateApplyButton();
}

void PropertyPage::setControlTexts(std::span<const ControlText> texts)
{
    ui::setControlTexts(m_widget, m_templateId, m_window, texts);
}

// The sheet then enables Apply when any of its pages is modified.
void PropertyPage::setModified(bool modified)
{
    m_modified = modified;
    if (m_sheet)
        m_sheet->updateApplyButton();
}

// Builds the page's window once, from its template, inside the sheet's container for it; later
// calls return true at once. When the template fails to load nothing is added and false is
// returned, so setActivePage does not show the page.
bool PropertyPage::build(QWidget* container)
{
    if (m_widget)
        return true;
    TemplateError error;
    std::unique_ptr<QWidget> root = loadTemplate(m_templateId, container, &error);
    if (!root)
        return false;
    // A template drawn as a top-level window becomes a plain child so it sits inside the
    // container.
    root->setWindowFlags(Qt::Widget);
    container->layout()->addWidget(root.get());
    // The layout has made the container the widget's parent, so the container's widget tree now
    // owns it.
    m_widget = root.release();
    m_window.setWidget(m_widget);
    if (auto* help = optionalControl<QAbstractButton>(kIdHelp))
        connect(help, &QAbstractButton::clicked, this, [this] { onHelp(); });
    // Runs only after m_widget and m_window are set, so the data exchange in onInitDialog can
    // reach the controls.
    onInitDialog();
    return true;
}

// Only the window goes; the page object stays and can be built again into another container.
void PropertyPage::forgetWindow()
{
    delete m_widget.data();
    m_window.setWidget(nullptr);
}

// The save flag picks the direction of the exchange that doDataExchange performs. Gives false when
// there is no window or the exchange failed.
bool PropertyPage::updateData(bool save)
{
    if (!m_widget)
        return false;
    DataExchange dx(m_widget, m_templateId, &m_window, save);
    doDataExchange(dx);
    return !dx.failed();
}

bool PropertyPage::onInitDialog()
{
    // The first fill of the controls ignores a failed exchange: the page is still shown.
    updateData(false);
    return true;
}

bool PropertyPage::onSetActive()
{
    return true;
}

bool PropertyPage::onKillActive()
{
    // A failed save keeps the page in front, since setActivePage and applyAll stop when this
    // returns false.
    return updateData(true);
}

bool PropertyPage::onApply()
{
    // Clearing the flag lets the sheet disable Apply once no page is modified.
    setModified(false);
    return true;
}

bool PropertyPage::onQueryCancel()
{
    return true;
}

void PropertyPage::onCancel() {}

void PropertyPage::onHelp()
{
    if (!m_helpTopic.empty())
        showHelp(m_helpTopic);
}

// kWizardDefault makes the sheet move one page back; onWizardNext's makes it move one forward.
int PropertyPage::onWizardBack()
{
    return kWizardDefault;
}

int PropertyPage::onWizardNext()
{
    return kWizardDefault;
}

// By default Finish only needs the current page's controls to be saved.
bool PropertyPage::onWizardFinish()
{
    return onKillActive();
}

void PropertyPage::doDataExchange(DataExchange&) {}

// ---- PropertySheet ----

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int startPage)
    : DialogBase(parent), m_caption(caption), m_startPage(startPage)
{}

PropertySheet::PropertySheet(unsigned int captionTextId, QWidget* parent, int startPage)
    : PropertySheet(tableText(captionTextId), parent, startPage)
{}

// The sheet does not own its pages: each loses its window and its link to the sheet, so a page
// deleted later does not call removePage on a destroyed sheet.
PropertySheet::~PropertySheet()
{
    for (PropertyPage* p : m_pages) {
        p->forgetWindow();
        p->m_sheet = nullptr;
    }
    destroyWidget();
}

PropertyPage* PropertySheet::page(int index) const
{
    // An index out of range gives null, which setActivePage treats as failure.
    return index >= 0 && index < pageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int PropertySheet::pageIndex(const PropertyPage* p) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), p);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

void PropertySheet::addPage(PropertyPage* p)
{
    insertPage(pageCount(), p);
}

void PropertySheet::insertPage(int index, PropertyPage* p)
{
    // A null page, or one already in a sheet, is ignored. The index is clamped, so a negative
    // index inserts first and a large one appends.
    if (!p || p->m_sheet)
        return;
    index = std::clamp(index, 0, pageCount());
    p->m_sheet = this;
    m_pages.insert(m_pages.begin() + index, p);
    // m_containers runs parallel to m_pages and holds null until the dialog is built.
    m_containers.insert(m_containers.begin() + index, nullptr);
    // Keeps m_active on the same page: with page 2 active, inserting at 1 makes it 3. With no
    // active page (-1), it stays -1.
    if (m_active >= index)
        ++m_active;
    if (widget()) {
        auto* container = new QWidget;
        new QVBoxLayout(container);
        container->layout()->setContentsMargins(0, 0, 0, 0);
        m_containers[static_cast<std::size_t>(index)] = container;
        m_stack->insertWidget(index, container);
        // Blocking signals stops the tab change from reaching tabClicked and switching pages.
        const QSignalBlocker block(m_tabs);
        m_tabs->insertTab(index, p->caption().isEmpty() ? QStringLiteral("?") : p->caption());
        // The tab bar shows the active page again, or the first tab when none is active.
        m_tabs->setCurrentIndex(std::max(m_active, 0));
        fitPageArea();
        updateApplyButton();
    }
}

void PropertySheet::removePage(PropertyPage* p)
{
    const int index = pageIndex(p);
    if (index < 0)
        return;
    // The page after the active one takes over, or else the one before it. With three pages and
    // page 2 removed, page 1 is shown. With one page there is no neighbour and no page stays
    // active.
    if (index == m_active) {
        // The neighbour takes over without the leaving checks: the page goes.
        const int neighbour = index + 1 < pageCount() ? index + 1 : index - 1;
        // With no active page, setActivePage finds no current page to call onKillActive on; the
        // decrement below then corrects the index of a following neighbour.
        m_active = -1;
        if (neighbour >= 0)
            setActivePage(neighbour);
    }
    const auto at = static_cast<std::size_t>(index);
    p->forgetWindow();
    p->m_sheet = nullptr;
    // The page's window was deleted just before, so only the empty container goes here.
    delete m_containers[at].data();
    m_pages.erase(m_pages.begin() + index);
    m_containers.erase(m_containers.begin() + index);
    if (m_active > index)
        --m_active;
    if (widget()) {
        const QSignalBlocker block(m_tabs);
        m_tabs->removeTab(index);
        m_tabs->setCurrentIndex(std::max(m_active, 0));
        updateApplyButton();
    }
}

void PropertySheet::setCaption(const QString& caption)
{
    m_caption = caption;
    if (widget())
        widget()->setWindowTitle(caption);
}

// Makes the dialog once; later calls return at once. Which buttons and whether the tab bar are
// shown follow m_wizard as it is at this point.
void PropertySheet::build()
{
    if (widget())
        return;
    auto* dialog = new QDialog(parentWidget());
    setWidget(dialog);
    dialog->setWindowTitle(m_caption);
    auto* layout = new QVBoxLayout(dialog);
    m_tabs = new QTabBar(dialog);
    m_tabs->setExpanding(false);
    m_stack = new QStackedWidget(dialog);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto makeButton = [&](const QString& text, int controlId) {
        auto* b = new QPushButton(text, dialog);
        b->setObjectName(controlName(controlId));
        // Without auto-default, moving focus over the buttons does not change which one Enter
        // presses.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    // The wizard's buttons carry the ids of the windowing framework's.
    m_back = makeButton(sheet_text::back(), 12323);
    m_next = makeButton(sheet_text::next(), 12324);
    m_finish = makeButton(sheet_text::finish(), kEndWizardFinish);
    m_ok = makeButton(tableText(kTextOk), kIdOk);
    m_cancel = makeButton(tableText(kTextCancel), kIdCancel);
    m_apply = makeButton(sheet_text::apply(), kIdApply);
    m_help = makeButton(tableText(kTextHelp), kIdHelp);
    layout->addLayout(buttons);

    m_tabs->setVisible(!m_wizard);
    m_back->setVisible(m_wizard);
    m_next->setVisible(m_wizard);
    m_finish->setVisible(m_wizard);
    m_ok->setVisible(!m_wizard);
    m_apply->setVisible(!m_wizard);
    (m_wizard ? m_next : m_ok)->setDefault(true);

    connect(m_ok, &QPushButton::clicked, this, [this] { pressOk(); });
    // The Cancel button, Escape and closing the window are one request,
    // which a sheet may answer in its own way.
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelRequested(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { pressApply(); });
    connect(m_help, &QPushButton::clicked, this, [this] { pressHelp(); });
    connect(m_back, &QPushButton::clicked, this, [this] { pressBack(); });
    connect(m_next, &QPushButton::clicked, this, [this] { pressNext(); });
    connect(m_finish, &QPushButton::clicked, this, [this] { pressFinish(); });
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { tabClicked(index); });

    // Containers and tabs are made for pages added before the dialog existed. Their windows are
    // built only when a page becomes active.
    for (int i = 0; i < pageCount(); ++i) {
        auto* container = new QWidget;
        new QVBoxLayout(container);
        container->layout()->setContentsMargins(0, 0, 0, 0);
        m_containers[static_cast<std::size_t>(i)] = container;
        m_stack->addWidget(container);
        const QSignalBlocker block(m_tabs);
        m_tabs->addTab(page(i)->caption().isEmpty() ? QStringLiteral("?") : page(i)->caption());
    }
    fitPageArea();
    updateApplyButton();
}

// The stack's minimum size becomes the largest size hint of any page and never shrinks. Sizes are
// cached by template id, so each template is loaded once. Pages of 300×200 and 250×260 give
// 300×260. A template that fails to load stores an invalid size, which leaves the size unchanged.
void PropertySheet::fitPageArea()
{
    const auto templateSize = [this](const PropertyPage* p) {
        auto known = m_templateSizes.find(p->templateId());
        if (known == m_templateSizes.end()) {
            QSize wanted;
            if (p->widget()) {
                wanted = p->widget()->sizeHint();
            } else if (const auto root = loadTemplate(p->templateId())) {
                wanted = root->sizeHint();
            }
            known = m_templateSizes.emplace(p->templateId(), wanted).first;
        }
        return known->second;
    };
    QSize size = m_stack->minimumSize();
    for (const PropertyPage* p : m_pages)
        size = size.expandedTo(templateSize(p));
    m_stack->setMinimumSize(size);
}

void PropertySheet::prepareModeless()
{
    if (m_wizard)
        return;
    // These buttons exist only once build has run.
    for (QPushButton* button : {m_ok, m_cancel, m_apply, m_help})
        button->setVisible(false);
}

bool PropertySheet::prepareRun()
{
    build();
    if (m_active >= 0)
        return true;
    // The start page is clamped, then each page is tried from it, wrapping round, until one
    // accepts. With four pages and start page 5 the tries are 3, 0, 1, 2. With no pages nothing is
    // tried and the result is false.
    const int first = std::clamp(m_startPage, 0, std::max(pageCount() - 1, 0));
    for (int i = 0; i < pageCount(); ++i)
        if (setActivePage((first + i) % pageCount()))
            return true;
    return false;
}

bool PropertySheet::setActivePage(int index)
{
    PropertyPage* target = page(index);
    if (!target)
        return false;
    if (index == m_active)
        return true;
    build();
    PropertyPage* current = activePage();
    // The page being left must save its controls first; if it refuses, nothing changes.
    if (current && current->widget() && !current->onKillActive())
        return false;
    const auto at = static_cast<std::size_t>(index);
    if (!target->widget()) {
        if (!target->build(m_containers[at]))
            return false;
        // A page drawn as a dialog would close itself on Escape: the sheet
        // takes the key instead.
        if (qobject_cast<QDialog*>(target->widget()))
            target->widget()->installEventFilter(this);
    }
    if (m_wizard) {
        // The wizard buttons are set before onSetActive, so a page that sets its own buttons there
        // overrides them. Of three pages, the last gets Back and Finish, and the first only Next.
        unsigned buttons = 0;
        if (index > 0)
            buttons |= Back;
        buttons |= index + 1 < pageCount() ? Next : Finish;
        setWizardButtons(buttons);
    }
    if (!target->onSetActive()) {
        // The page refused: the one before is shown again as it was.
        if (current && current->widget())
            current->onSetActive();
        const QSignalBlocker block(m_tabs);
        // m_active is unchanged, so the tab bar goes back to the page still in front.
        m_tabs->setCurrentIndex(std::max(m_active, 0));
        return false;
    }
    keepShownControlsInPlace(target->widget());
    m_active = index;
    m_stack->setCurrentIndex(index);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
        // The caption may only now be known, since the page's window exists.
        m_tabs->setTabText(index, target->caption());
    }
    if (m_wizard)
        widget()->setWindowTitle(target->caption());
    // A page whose texts made it larger than its template grows the sheet,
    // which stays on the screen.
    if (widget()->isVisible())
        fitToLayout(widget());
    return true;
}

void PropertySheet::tabClicked(int index)
{
    // m_switching keeps a tab change made during a switch from starting another. Afterwards the
    // tab bar is reset to the real active page, so a refused switch leaves the old tab selected.
    if (m_switching)
        return;
    m_switching = true;
    setActivePage(index);
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(std::max(m_active, 0));
    m_switching = false;
}

void PropertySheet::setWizardButtons(unsigned buttons)
{
    build();
    m_back->setEnabled((buttons & Back) != 0);
    // Finish or DisabledFinish replaces Next with Finish, but only Finish enables it. Outside
    // wizard mode Next and Finish stay hidden.
    const bool finishShown = (buttons & (Finish | DisabledFinish)) != 0;
    m_next->setVisible(m_wizard && !finishShown);
    m_next->setEnabled((buttons & Next) != 0);
    m_finish->setVisible(m_wizard && finishShown);
    m_finish->setEnabled((buttons & Finish) != 0);
    (finishShown ? m_finish : m_next)->setDefault(true);
}

void PropertySheet::updateApplyButton()
{
    if (!widget())
        return;
    const bool modified =
        std::any_of(m_pages.begin(), m_pages.end(), [](const PropertyPage* p) { return p->isModified(); });
    m_apply->setEnabled(modified);
    // Tabs with an empty caption keep their current text, such as the "?" placeholder.
    for (int i = 0; i < pageCount(); ++i)
        if (!page(i)->caption().isEmpty())
            m_tabs->setTabText(i, page(i)->caption());
}

bool PropertySheet::applyAll()
{
    PropertyPage* current = activePage();
    // The active page saves first. Then each built page applies in order, and the first refusal
    // brings that page to the front and stops the rest. Pages never built are skipped.
    if (current && current->widget() && !current->onKillActive())
        return false;
    for (int i = 0; i < pageCount(); ++i) {
        PropertyPage* p = page(i);
        if (p->widget() && !p->onApply()) {
            setActivePage(i);
            return false;
        }
    }
    updateApplyButton();
    return true;
}

bool PropertySheet::pressOk()
{
    // The dialog ends only when every page applied and onOkApplied agreed.
    if (!applyAll() || !onOkApplied())
        return false;
    endDialog(kEndOk);
    return true;
}

void PropertySheet::pressCancel()
{
    PropertyPage* current = activePage();
    // Only the active page can refuse; then every built page gets onCancel, without any page
    // saving its controls.
    if (current && !current->onQueryCancel())
        return;
    for (PropertyPage* p : m_pages)
        if (p->widget())
            p->onCancel();
    endDialog(kEndCancel);
}

bool PropertySheet::pressApply()
{
    return applyAll();
}

void PropertySheet::pressHelp()
{
    if (PropertyPage* current = activePage())
        current->onHelp();
}

bool PropertySheet::eventFilter(QObject* watched, QEvent* event)
{
    // With m_helpKey set, F1 in a watched page asks for help and is consumed; other events go on
    // to DialogBase.
    if (m_helpKey && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        pressHelp();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

// Turns a page's wizard answer into a page index. kWizardStay gives -1. kWizardDefault gives the
// neighbour: from page 1, Next gives 2. Any other value is matched against the pages' template
// ids, and the first match wins. A neighbour out of range is refused later by setActivePage.
int PropertySheet::wizardTarget(int result, int step) const
{
    if (result == kWizardStay)
        return -1;
    if (result == kWizardDefault)
        return m_active + step;
    for (int i = 0; i < pageCount(); ++i)
        if (static_cast<int>(page(i)->templateId()) == result)
            return i;
    return -1;
}

bool PropertySheet::pressBack()
{
    PropertyPage* current = activePage();
    // A disabled button refuses the press too, so calls from code also follow setWizardButtons.
    if (!current || !m_back->isEnabled())
        return false;
    const int target = wizardTarget(current->onWizardBack(), -1);
    return target >= 0 && setActivePage(target);
}

bool PropertySheet::pressNext()
{
    PropertyPage* current = activePage();
    if (!current || !m_next->isEnabled())
        return false;
    const int target = wizardTarget(current->onWizardNext(), +1);
    return target >= 0 && setActivePage(target);
}

bool PropertySheet::pressFinish()
{
    PropertyPage* current = activePage();
    if (!current || !m_finish->isEnabled() || !current->onWizardFinish())
        return false;
    // The result is the Finish button's own control id.
    endDialog(kEndWizardFinish);
    return true;
}

void PropertySheet::cancelRequested()
{
    pressCancel();
}

} // namespace ui
