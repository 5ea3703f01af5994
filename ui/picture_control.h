// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace ui {

// Picture types, numbered as the picture files' readers number them; 0: none.
namespace picture_type {
inline constexpr int None = 0;
inline constexpr int Bmp = 1;
inline constexpr int Gif = 2;
inline constexpr int Jpg = 3;
inline constexpr int Png = 4;
inline constexpr int Ico = 5;
} // namespace picture_type

// The type of a resource type name ("PNG", "JPG", "GIF", "BMP", "ICO"; exact
// case), 0 for any other.
int pictureTypeOfName(const QString& typeName);
// The type of a file path: the lower-cased path is searched for ".png",
// ".jpg", ".gif", ".bmp" and ".ico" in this order, each found after the
// first character setting the type, so the last of them in this order that
// occurs anywhere wins (a folder name may decide); 0 when none occurs.
int pictureTypeOfPath(const QString& path);

// Where a picture of the size is drawn in a control of the size, as the
// Windows rectangle edges (right and bottom one past the last pixel drawn):
// shrunk to fit keeping its proportions, never enlarged, and centred.
struct PictureRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
PictureRect pictureRect(QSize control, QSize picture);

// A static control that shows one picture, from the language library or from
// a file. It sits on a static control of a dialog template (any widget, as a
// rule a label) and draws the picture under what the control paints itself.
// A picture that cannot be read shows nothing; the load returns false and the
// reason, with the picture's path or resource, is kept in errorText() and
// written to the program's log.
class CPicStatic : public QObject
{
    Q_OBJECT
public:
    CPicStatic();
    ~CPicStatic() override;

    // Binds the control; false when it is null.
    bool attach(QWidget* control);
    // Binds the control of the id inside root; one root lacks throws
    // std::logic_error (see controlMissing).
    bool attach(const QWidget* root, int controlId);
    QWidget* control() const { return m_control; }

    // A picture of the current resource library: type "ICO" is looked up as
    // an icon resource, every other type as a bitmap resource.
    bool LoadFromResource(std::uint16_t resourceId, const QString& typeName);
    // A picture file; its type follows from the path (pictureTypeOfPath).
    bool LoadFromFile(const QString& path);
    // Smoothing when the picture is shrunk; draws the picture again.
    void SetSmooth(std::uint8_t smooth);
    void FreeImage();
    // Has the control draw the picture again.
    void DrawImage();

    // The picture, null when none is loaded; a null QImage after a failed load.
    const QImage* image() const { return m_pImage.get(); }
    bool smooth() const { return m_bSmooth != 0; }
    const QString& errorText() const { return m_errorText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fail(const QString& reason);
    void paint();

    std::unique_ptr<QImage> m_pImage;
    std::uint8_t m_bSmooth = 0;
    QPointer<QWidget> m_control;
    QString m_errorText;
};

} // namespace ui
