// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/data_folder_dialog.h"

#include "platform/os/desktop.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "ui/dialog_template.h"
#include "ui/modal.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

constexpr char16_t kTrenner = u'/';

QString loadText(unsigned int textId)
{
    CKVXString text;
    text.LoadStringW(textId);
    return QString::fromStdU16String(text.m_str);
}

void withTrailingSeparator(std::u16string& folder)
{
    // "/home/u" becomes "/home/u/", and an empty folder becomes "/".
    if (folder.empty() || folder.back() != kTrenner)
        folder.push_back(kTrenner);
}

// Esc and the window's close do nothing in this dialog; the help key opens
// its help topic.
class KeyWatch : public QObject
{
public:
    // With the dialog as its QObject parent, the filter is deleted together with the dialog.
    KeyWatch(QDialog* dialog, std::function<void()> onHelp) : QObject(dialog), m_onHelp(std::move(onHelp))
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            // The close event is ignored and consumed, so the window's close button leaves the
            // dialog open.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Consuming Esc keeps the dialog from rejecting itself; every other key goes on to the
            // dialog.
            if (key == Qt::Key_Escape)
                return true;
            if (key == Qt::Key_F1) {
                m_onHelp();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_onHelp;
};

} // namespace

CDlgDatOrdner::CDlgDatOrdner(const CKVXString& strOrdner, const CKVXString& strStandardOrdner,
                             unsigned int nTitelID, QWidget* pParent)
    : m_strOrdner(strOrdner), m_strStandardOrdner(strStandardOrdner), m_nTitelID(nTitelID), m_pParent(pParent)
{}

CDlgDatOrdner::~CDlgDatOrdner()
{
    // The QPointer goes null once the dialog is deleted, so a dialog already deleted in DoModal is
    // not deleted again here.
    delete m_dialog.data();
}

int CDlgDatOrdner::DoModal()
{
    std::unique_ptr<QWidget> widget = ui::loadTemplate(254, m_pParent);
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    // A template that does not yield a QDialog answers -1, and the unique_ptr deletes the widget.
    if (!dialog)
        return -1;
    // Ownership passes to m_dialog only after the cast has succeeded.
    widget.release();
    m_dialog = dialog;
    opening();
    const int result = ui::runModal(*m_dialog);
    // Deleted right after the modal run, which nulls m_dialog, so the destructor finds nothing
    // left to delete.
    delete m_dialog.data();
    return result;
}

void CDlgDatOrdner::opening()
{
    const auto help = [this] {
        if (helpHandler)
            helpHandler(u"dlgdatordner");
    };
    new KeyWatch(m_dialog, help);
    const struct
    {
        int control;
        unsigned int text;
    } texte[] = {{2225, 5524}, {2226, 5525}, {2227, 5526}, {57670, 5178}, {1, 5177}};
    m_dialog->setWindowTitle(loadText(m_nTitelID));
    for (const auto& t : texte) {
        QWidget* control = ui::findControl(m_dialog, t.control);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(loadText(t.text));
        else if (auto* button = qobject_cast<QPushButton*>(control))
            button->setText(loadText(t.text));
    }
    // m_dialog is the context of each connection, so the connections end with the dialog.
    if (auto* button = ui::findControl<QPushButton>(m_dialog, 2226))
        QObject::connect(button, &QPushButton::clicked, m_dialog, [this] { browse(); });
    if (auto* button = ui::findControl<QPushButton>(m_dialog, 2227))
        QObject::connect(button, &QPushButton::clicked, m_dialog, [this] { standardFolder(); });
    if (auto* button = ui::findControl<QPushButton>(m_dialog, 57670))
        QObject::connect(button, &QPushButton::clicked, m_dialog, help);
    if (auto* button = ui::findControl<QPushButton>(m_dialog, 1))
        QObject::connect(button, &QPushButton::clicked, m_dialog, [this] { ok(); });
    showFolder();
}

void CDlgDatOrdner::showFolder()
{
    if (auto* feld = ui::findControl<QPlainTextEdit>(m_dialog, 2224))
        feld->setPlainText(QString::fromStdU16String(m_strOrdner.m_str));
}

void CDlgDatOrdner::browse()
{
    CKVXString titel;
    titel.LoadStringW(5517);
    auto ordner = platform::messageService().chooseFolder(nullptr, m_strOrdner.m_str, titel.m_str);
    // No folder or an empty one counts as cancelled, and the current folder stays.
    if (!ordner || ordner->empty())
        return;
    withTrailingSeparator(*ordner);
    m_strOrdner = CKVXString(std::u16string_view(*ordner));
    showFolder();
}

void CDlgDatOrdner::standardFolder()
{
    const std::filesystem::path anwendungsDaten = platform::configHomeFolder();
    // Without a config folder the current folder stays, and it is shown again.
    if (!anwendungsDaten.empty()) {
        std::u16string ordner = anwendungsDaten.u16string();
        // The default name carries its separators on both sides ("/Muldrex/");
        // one between the two parts is enough.
        const std::u16string& name = m_strStandardOrdner.m_str;
        // A config folder ending in "/" joined with a name starting with "/" loses one of the two,
        // so no doubled separator appears.
        if (!ordner.empty() && ordner.back() == kTrenner && !name.empty() && name.front() == kTrenner)
            ordner.pop_back();
        m_strOrdner = CKVXString(std::u16string_view(ordner + name));
    }
    showFolder();
}

void CDlgDatOrdner::ok()
{
    std::u16string ordner = m_strOrdner.m_str;
    withTrailingSeparator(ordner);
    const std::filesystem::path datei = std::filesystem::path(ordner) / kTestDatei;
    // Created only when it does not exist yet, and removed at once: the
    // system this comes from deletes such a file when it is closed.
    const int handle = ::open(datei.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    // Opening fails also when the test file already exists or the folder is missing or not
    // writable. The message is shown, and the dialog stays open.
    if (handle < 0) {
        ZeigeMeldung(5555u, 4221u, platform::msg::IconInformation, nullptr);
        return;
    }
    ::close(handle);
    std::filesystem::remove(datei);
    // The dialog is accepted only after the test file was created and removed.
    m_dialog->accept();
}
