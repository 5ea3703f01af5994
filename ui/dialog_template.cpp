// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_template.h"

#include "platform/os/resource_library.h"
#include "ui/combo_lists.h"
#include "ui/pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QUiLoader>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ui {

namespace {

// The one loader of every template, owned by the application object. Making a
// QUiLoader scans Qt's designer plug-in folder and loads each plug-in found
// there (Qt Quick's with all its libraries), which the first time takes
// longer than building a whole page; a loader of its own for every template
// repeated the scan each time.
QUiLoader& templateLoader()
{
    static QPointer<QUiLoader> loader;
    if (!loader)
        loader = new QUiLoader(QCoreApplication::instance());
    return *loader;
}

// The controls of a template, without the parts that Qt builds inside a
// control ("qt_..." or unnamed).
QList<QWidget*> templateControls(const QWidget* root)
{
    QList<QWidget*> controls;
    for (QWidget* control : root->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            controls.append(control);
    }
    return controls;
}

// A field has the width its template gives it, as a dialog template of the
// desktop draws it, while the template's layouts let the window grow: a field
// whose width the template bounds is never laid out narrower than that bound.
// Qt would squeeze it to two or three characters, and a figure would show its
// last digits only.
void keepFieldWidths(const QWidget* root)
{
    for (QWidget* control : templateControls(root))
        if (auto* field = qobject_cast<QLineEdit*>(control);
            field && field->maximumWidth() < QWIDGETSIZE_MAX && field->minimumWidth() == 0)
            field->setMinimumWidth(std::min(field->maximumWidth(), field->sizeHint().width()));
}

// Capitals with the highest accents and letters with the lowest tails of the
// languages the program speaks.
const QString kHoechsteTiefsteZeichen = QStringLiteral(u"ŚŻŹÓŁĆŃĘĄÄÖÜÅgjpyąę");
// The margins a label got for its letters, so that a font change replaces
// them instead of adding to them.
constexpr const char* kInkRoom = "muldrexInkRoom";

// Gives a label room above and below its line for what its font draws
// outside the line's ascent and descent. Qt makes a label exactly one line
// high and draws the line from its top, but in many fonts the accents of
// capitals stand higher than the ascent (DejaVu Sans at 12 pixels: ascent 11,
// "Ś" 12 pixels high), so that a label of one line lost the tops of "Ś", "Ż"
// and "Ó" ("Srednica" for "Średnica").
void giveRoomForInk(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QRect ink = metrics.tightBoundingRect(kHoechsteTiefsteZeichen);
    const QMargins room(0, std::max(0, -ink.top() - metrics.ascent()), 0,
                        std::max(0, ink.bottom() + 1 - metrics.descent()));
    const QMargins before = label->property(kInkRoom).value<QMargins>();
    if (room == before)
        return;
    label->setContentsMargins(label->contentsMargins() - before + room);
    label->setProperty(kInkRoom, QVariant::fromValue(room));
}

// Keeps the labels' room for their letters when their font changes (a bold
// or larger font set by a window, a style).
class InkRoomKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            if (auto* label = qobject_cast<QLabel*>(watched))
                giveRoomForInk(label);
        return false;
    }
};

void keepLettersWhole(const QWidget* root)
{
    static QPointer<InkRoomKeeper> keeper;
    if (!keeper)
        keeper = new InkRoomKeeper(QCoreApplication::instance());
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // A picture is drawn to the edges of its control.
        if (!label->pixmap().isNull())
            continue;
        giveRoomForInk(label);
        label->installEventFilter(keeper);
    }
}

} // namespace

void prepareTemplateLoader()
{
    templateLoader();
}

std::unique_ptr<QWidget> loadTemplate(std::uint32_t templateId, QWidget* parent, TemplateError* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = {templateId, reason};
        return std::unique_ptr<QWidget>();
    };
    const platform::ResourceLibrary* library = platform::currentResourceLibrary();
    if (!library)
        return fail(QStringLiteral("no language library"));
    const auto bytes = library->find(kTemplateType, templateId);
    if (!bytes)
        return fail(QStringLiteral("the language library has no template %1").arg(templateId));
    QByteArray data(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QUiLoader& loader = templateLoader();
    std::unique_ptr<QWidget> widget(loader.load(&buffer, parent));
    if (!widget)
        return fail(
            QStringLiteral("template %1 cannot be read: %2").arg(templateId).arg(loader.errorString()));
    // What the template names besides its controls: the combo boxes' initial
    // entries and the bitmaps of its picture statics.
    keepFieldWidths(widget.get());
    if (!fillComboBoxes(widget.get(), templateId, error))
        return nullptr;
    QString pictureError;
    if (!showTemplatePictures(widget.get(), &pictureError))
        return fail(QStringLiteral("template %1: %2").arg(templateId).arg(pictureError));
    keepLettersWhole(widget.get());
    return widget;
}

void keepShownControlsInPlace(QWidget* root)
{
    // Once: what shows at the window's first showing counts.
    constexpr const char* kPlacesKept = "muldrexPlacesKept";
    if (!root || root->property(kPlacesKept).toBool())
        return;
    root->setProperty(kPlacesKept, true);
    for (QWidget* control : templateControls(root)) {
        if (!control->isVisibleTo(root))
            continue;
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
}

QString controlName(int controlId)
{
    return QStringLiteral("id%1").arg(controlId);
}

QWidget* findControl(const QWidget* root, int controlId)
{
    if (!root)
        return nullptr;
    const QString name = controlName(controlId);
    if (root->objectName() == name)
        return const_cast<QWidget*>(root);
    return root->findChild<QWidget*>(name);
}

namespace {
std::atomic<std::size_t> g_controlLookupErrors{0};
}

void controlLookupFailed(std::uint32_t templateId, int controlId, const QWidget* found, const char* type)
{
    ++g_controlLookupErrors;
    const std::string text =
        found ? "control " + std::to_string(controlId) + " of template " + std::to_string(templateId) +
                    " is a " + found->metaObject()->className() + ", not a " + type
              : "template " + std::to_string(templateId) + " has no control " + std::to_string(controlId);
    // Written out too: a caller that catches every exception must not hide it.
    qCritical("program error: %s", text.c_str());
    throw std::logic_error(text);
}

void controlMissing(const QWidget* root, int controlId)
{
    ++g_controlLookupErrors;
    const std::string text = "window " + (root ? root->objectName().toStdString() : std::string("(none)")) +
                             " has no control " + std::to_string(controlId);
    qCritical("program error: %s", text.c_str());
    throw std::logic_error(text);
}

QWidget* findRequiredControl(const QWidget* root, int controlId)
{
    QWidget* found = findControl(root, controlId);
    if (!found)
        controlMissing(root, controlId);
    return found;
}

std::size_t controlLookupErrors()
{
    return g_controlLookupErrors.load();
}

QSize dialogUnitsToPixels(QSize dialogUnits, const QFont& font)
{
    const QFontMetrics metrics(font);
    const double breite = metrics.averageCharWidth();
    const double hoehe = metrics.height();
    return {static_cast<int>(std::lround(dialogUnits.width() * breite / 4.0)),
            static_cast<int>(std::lround(dialogUnits.height() * hoehe / 8.0))};
}

} // namespace ui
