// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/control_text.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/dialog_base.h"
#include "ui/widget_window.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class QDialog;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace ui {

class PropertySheet;

// The end code of a wizard that was finished.
inline constexpr int kEndWizardFinish = 12325;
// The control id of a modal sheet's Apply button.
inline constexpr int kIdApply = 12321;
// Results of onWizardBack and onWizardNext besides a page's template id.
inline constexpr int kWizardDefault = 0;
inline constexpr int kWizardStay = -1;

// One page of a property sheet, built from the template of its id when the
// sheet first activates it. The owner creates the page and keeps it; the sheet
// only shows it. A derived page overrides the steps below. A page with a help
// topic shows its page through the program's help service (ui/ui_hooks.h) on
// its own help button (id kIdHelp, when its template has one) and on the
// sheet's Help.
class PropertyPage : public QObject
{
    Q_OBJECT

public:
    // The caption is the text of the text id, or (0) the template's title.
    explicit PropertyPage(std::uint32_t templateId, unsigned int captionTextId = 0);
    ~PropertyPage() override;

    std::uint32_t templateId() const { return m_templateId; }
    // The page's window: null before its first activation.
    QWidget* widget() const { return m_widget; }
    PropertySheet* sheet() const { return m_sheet; }
    platform::Window* window() { return &m_window; }
    // The control of the id; one the template lacks (or of another type)
    // throws std::logic_error (see requireControl). Null before the page's
    // first activation.
    QWidget* control(int controlId) const { return requireControl(m_widget, m_templateId, controlId); }
    template <typename T> T* control(int controlId) const
    {
        return requireControl<T>(m_widget, m_templateId, controlId);
    }
    // For a control that only some of the templates of a class have: null
    // when this one lacks it.
    template <typename T = QWidget> T* optionalControl(int controlId) const
    {
        return ui::optionalControl<T>(m_widget, m_templateId, controlId);
    }
    // The control of a typed id of the template's generated header (a
    // vorlage<id>::Name): its type is the control's, so a control asked for
    // as another type does not compile.
    template <typename T> T* control(ControlId<T> controlId) const
    {
        return requireControl<T>(m_widget, m_templateId, controlId.id);
    }
    template <typename T, typename U>
    requires(!std::is_same_v<T, U>) T* control(ControlId<U> controlId) const = delete;

    // The caption: the one set, else the template's title (read from the
    // template before the page is built, so that its tab is named at once).
    QString caption() const;
    // Sets the caption; the sheet's tab follows at once.
    void setCaption(const QString& caption);

    // Unsaved changes: enables the sheet's Apply button while any page has them.
    void setModified(bool modified = true);
    bool isModified() const { return m_modified; }

    bool updateData(bool save = true);

    // Control texts from the text table; a control the template lacks throws
    // std::logic_error.
    void setControlTexts(std::span<const ControlText> texts);

    // The topic of the page's help page (empty: the base's onHelp shows
    // nothing).
    void setHelpTopic(std::u16string topic) { m_helpTopic = std::move(topic); }
    const std::u16string& helpTopic() const { return m_helpTopic; }

    // The steps a sheet runs, public so that a derived page may call its base.
    // At the first activation, after the window was built: fills the controls.
    virtual bool onInitDialog();
    // Each activation; false refuses it and the sheet stays where it was.
    virtual bool onSetActive();
    // Before the page is left (another page, Apply, OK, a wizard step):
    // reads and checks the fields; false keeps the page.
    virtual bool onKillActive();
    // Apply and OK, for every page that has a window: base clears the modified
    // state; false stops the apply and shows the page.
    virtual bool onApply();
    // Cancel asks the active page first: false keeps the sheet open.
    virtual bool onQueryCancel();
    // Cancel, for every page that has a window.
    virtual void onCancel();
    // The page's help button and the sheet's Help (for the active page).
    // Base: the help topic's page.
    virtual void onHelp();
    // Wizard steps: kWizardDefault goes to the page before or after,
    // kWizardStay keeps the page, a template id goes to that page.
    virtual int onWizardBack();
    virtual int onWizardNext();
    // Finish: false refuses it and the wizard stays. Base: onKillActive.
    virtual bool onWizardFinish();

protected:
    virtual void doDataExchange(DataExchange& dx);

private:
    friend class PropertySheet;
    bool build(QWidget* container);
    void forgetWindow();

    std::uint32_t m_templateId;
    mutable QString m_caption;
    mutable bool m_captionRead = false;
    QPointer<QWidget> m_widget;
    PropertySheet* m_sheet = nullptr;
    WidgetWindow m_window;
    bool m_modified = false;
    std::u16string m_helpTopic;
};

// A property sheet: pages in tabs (or, as a wizard, one after the other with
// Back, Next and Finish), each created at its first activation, with OK,
// Cancel, Apply and Help when run modally (exec); run modelessly (create) the
// sheet shows no buttons of its own, except a wizard's. A
// modeless sheet is hidden, not destroyed, when it is closed or ended, and
// keeps its pages until the object goes. exec answers the end code
// (kEndOk, kEndCancel, kEndWizardFinish), or -1 when no page can be
// activated; create answers false then. A hidden sheet is shown again by
// create with its pages as they were.
class PropertySheet : public DialogBase
{
    Q_OBJECT

public:
    enum WizardButton : unsigned
    {
        Back = 0x1,
        Next = 0x2,
        Finish = 0x4,
        DisabledFinish = 0x8,
    };

    explicit PropertySheet(const QString& caption = QString(), QWidget* parent = nullptr, int startPage = 0);
    PropertySheet(unsigned int captionTextId, QWidget* parent, int startPage = 0);
    ~PropertySheet() override;

    // Pages may be added and removed while the sheet is shown; removing the
    // active page activates its neighbour first. The sheet never owns a page.
    void addPage(PropertyPage* page);
    void insertPage(int index, PropertyPage* page);
    void removePage(PropertyPage* page);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* page(int index) const;
    int pageIndex(const PropertyPage* page) const;
    PropertyPage* activePage() const { return page(m_active); }
    int activeIndex() const { return m_active; }
    // Leaves the active page (which may refuse) and activates the page of the
    // index (which may refuse too); true when it is active now.
    bool setActivePage(int index);
    bool setActivePage(PropertyPage* page) { return setActivePage(pageIndex(page)); }

    void setWizardMode() { m_wizard = true; }
    bool isWizard() const { return m_wizard; }
    // The wizard's buttons, a combination of WizardButton; each activation
    // first sets Back on every page but the first, Next on every page but the
    // last and Finish on the last, so a page sets its own in onSetActive.
    void setWizardButtons(unsigned buttons);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

    // The buttons as a person presses them.
    bool pressOk();
    void pressCancel();
    bool pressApply();
    void pressHelp();
    bool pressBack();
    bool pressNext();
    bool pressFinish();

    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* helpButton() const { return m_help; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* finishButton() const { return m_finish; }

    // Called by a page whose modified state changed.
    void updateApplyButton();

protected:
    // OK after every page applied, before the sheet ends: false keeps the
    // sheet open (base: true).
    virtual bool onOkApplied() { return true; }
    // With it on, F1 anywhere in the sheet does what its Help does: the
    // active page's onHelp. Off by default: a sheet whose F1 opens nothing
    // keeps it so.
    void setHelpKey(bool on) { m_helpKey = on; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    bool prepareRun() override;
    // A modeless sheet has no OK, Cancel, Apply and Help of its own: its
    // pages carry their own save, close and help buttons.
    void prepareModeless() override;
    // The Cancel button, Escape and closing the window: pressCancel. A sheet
    // that asks before it closes answers them in its own way.
    void cancelRequested() override;
    bool applyAll();
    int wizardTarget(int result, int step) const;
    void tabClicked(int index);
    // Makes the page area as large as the largest page's template, so the
    // sheet keeps one size whichever page it opens at and whichever pages
    // were built since; a wizard too, so that its buttons stay where they are
    // from step to step.
    void fitPageArea();

    QString m_caption;
    int m_startPage;
    std::vector<PropertyPage*> m_pages;
    std::vector<QPointer<QWidget>> m_containers;
    int m_active = -1;
    bool m_wizard = false;
    bool m_switching = false;
    bool m_helpKey = false;

    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    // The size each template asks for, measured once per sheet.
    std::map<std::uint32_t, QSize> m_templateSizes;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
};

// The sheet's own button texts where the text table has none (the windowing
// framework's texts, Polish): "Zastosuj" (Apply), "< Wstecz" (Back),
// "Dalej >" (Next), "Zakończ" (Finish).
namespace sheet_text {
QString apply();
QString back();
QString next();
QString finish();
} // namespace sheet_text

} // namespace ui
