// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/control_id.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

class QFont;

namespace ui {

// The resource type under which the language library holds the dialog
// templates (Qt Designer files), one per dialog id.
inline constexpr const char* kTemplateType = "UI";

// Why a template could not be built.
struct TemplateError
{
    std::uint32_t templateId = 0;
    QString reason;
};

// Builds the dialog template of the id from the current resource library into
// widgets under parent, with the initial entries of its combo boxes and the
// bitmaps of its picture statics. A field is never narrower than the width
// its template bounds it to. Null when the library lacks the template,
// it cannot be read, or its combo lists or pictures do not fit it; error (when
// given) then says why.
std::unique_ptr<QWidget> loadTemplate(std::uint32_t templateId, QWidget* parent = nullptr,
                                      TemplateError* error = nullptr);

// Called when a window built from a template is filled and about to show;
// only the first call counts. The controls shown then keep their places when
// a choice hides them later, as on a dialog template of the desktop, so that
// the controls around them stay where they are and a second click lands
// where the first one saw them. The controls hidden then (those of another
// kind of project) take no room.
void keepShownControlsInPlace(QWidget* root);

// Makes the loader that every template is built with, so that the first
// window built does not wait for it; later calls do nothing. Called by the
// program once its main window shows.
void prepareTemplateLoader();

// The object name of a control: "id" followed by its numeric id.
QString controlName(int controlId);

// The control of the id inside root (root itself included); null when there
// is none.
QWidget* findControl(const QWidget* root, int controlId);
template <typename T> T* findControl(const QWidget* root, int controlId)
{
    return qobject_cast<T*>(findControl(root, controlId));
}
template <typename T> T* findControl(const QWidget* root, ControlId<T> controlId)
{
    return findControl<T>(root, controlId.id);
}
// A typed id asked for as a type its control is not does not compile; one of
// the control's base classes (a button as QAbstractButton) is fine.
template <typename T, typename U>
requires(!std::is_base_of_v<T, U>) T* findControl(const QWidget* root, ControlId<U> controlId) = delete;

// A window's look-up of a control its template does not have, or that is not
// of the type asked for, is a program error: it throws std::logic_error naming
// both ids (and counts it, see controlLookupErrors), never answers null.
[[noreturn]] void controlLookupFailed(std::uint32_t templateId, int controlId, const QWidget* found,
                                      const char* type);
// The same for a helper that has the window but not its template (the
// enabling and showing of controls, an edit's number filter): a control the
// window lacks throws, naming the window.
[[noreturn]] void controlMissing(const QWidget* root, int controlId);
// The control of the id inside root; one root lacks throws (controlMissing).
QWidget* findRequiredControl(const QWidget* root, int controlId);

// How many look-ups failed since the program started, also those whose
// exception a caller caught: the UI tests fail a test that met one.
std::size_t controlLookupErrors();

// The control of the id in the window built from the template: root is that
// window, null while it is not built yet (a page before its first activation),
// and then so is the answer. A control the template lacks throws.
template <typename T = QWidget>
T* requireControl(const QWidget* root, std::uint32_t templateId, int controlId)
{
    if (!root)
        return nullptr;
    QWidget* found = findControl(root, controlId);
    T* control = qobject_cast<T*>(found);
    if (!control)
        controlLookupFailed(templateId, controlId, found, T::staticMetaObject.className());
    return control;
}

// The same for a typed id of the template's generated header.
template <typename T> T* requireControl(const QWidget* root, std::uint32_t templateId, ControlId<T> controlId)
{
    return requireControl<T>(root, templateId, controlId.id);
}
template <typename T, typename U>
requires(!std::is_base_of_v<T, U>) T* requireControl(const QWidget* root, std::uint32_t templateId,
                                                     ControlId<U> controlId) = delete;

// The same for a control that only some of a window's templates have: null when
// the template lacks it; one of another type still throws.
template <typename T = QWidget>
T* optionalControl(const QWidget* root, std::uint32_t templateId, int controlId)
{
    QWidget* found = findControl(root, controlId);
    T* control = qobject_cast<T*>(found);
    if (found && !control)
        controlLookupFailed(templateId, controlId, found, T::staticMetaObject.className());
    return control;
}

// A size in dialog units as pixels of the font: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of
// its height.
QSize dialogUnitsToPixels(QSize dialogUnits, const QFont& font);

} // namespace ui
