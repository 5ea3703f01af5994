// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/DlgDatOrdner.h"

#include "platform/os/desktop.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/GlobMeldung.h"
#include "ui/dialog.h"
#include "ui/dialog_template.h"
#include "ui/modal.h"
#include "ui/qt_text.h"
#include "ui/ui_hooks.h"
#include "ui_ids/vorlage_254.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// The separator that stored folders end with.
constexpr char16_t kTrenner = u'/';

// A separator is appended unless the folder already ends with one. For example, "/home/a" becomes
// "/home/a/" and an empty folder becomes "/".
void withTrailingSeparator(std::u16string& folder)
{
    if (folder.empty() || folder.back() != kTrenner)
        folder.push_back(kTrenner);
}

// The help key opens the dialog's help topic; Esc and the window's close
// cancel the dialog as in every other dialog.
class HelpKey : public QObject
{
public:
    // The filter is parented to the dialog, so it is deleted along with it. It consumes only F1,
    // and every other event passes on, so Esc and the window's close keep their default cancel.
    HelpKey(QDialog* dialog, std::function<void()> onHelp) : QObject(dialog), m_onHelp(std::move(onHelp))
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            m_onHelp();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onHelp;
};

} // namespace

// The constructor only stores its values; the dialog itself is built in DoModal.
CDlgDatOrdner::CDlgDatOrdner(const CKVXString& strOrdner, const CKVXString& strStandardOrdner,
                             unsigned int nTitelID, QWidget* pParent)
    : m_strOrdner(strOrdner), m_strStandardOrdner(strStandardOrdner), m_nTitelID(nTitelID), m_pParent(pParent)
{}

// QPointer becomes null once the dialog is deleted, so this delete does nothing after DoModal has
// already removed the dialog.
CDlgDatOrdner::~CDlgDatOrdner()
{
    delete m_dialog.data();
}

// System error numbers are mapped to text ids. For example, EROFS gives kTextNurLesen, EEXIST is
// treated as "not a folder", and unknown numbers give kTextAndererGrund.
unsigned int CDlgDatOrdner::GrundText(int fehler)
{
    switch (fehler) {
    case EACCES:
    case EPERM:
        return kTextKeinSchreibrecht;
    case EROFS:
        return kTextNurLesen;
    case ENOTDIR:
    case EEXIST:
        return kTextKeinOrdner;
    case ENOSPC:
    case EDQUOT:
        return kTextKeinPlatz;
    default:
        return kTextAndererGrund;
    }
}

// When the template is not a QDialog, the unique_ptr deletes the widget and -1 is returned.
// Otherwise ownership passes to m_dialog, which is set up before runModal and deleted right after
// it.
int CDlgDatOrdner::DoModal()
{
    std::unique_ptr<QWidget> widget = ui::loadTemplate(kVorlage, m_pParent);
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (!dialog)
        return -1;
    widget.release();
    m_dialog = dialog;
    opening();
    const int result = ui::runModal(*m_dialog);
    delete m_dialog.data();
    return result;
}

void CDlgDatOrdner::opening()
{
    // The help button and the help key ask the program's help service.
    const auto help = [] { ui::showHelp(kHilfe); };
    new HelpKey(m_dialog, help);
    // Template controls are paired with table text ids. Labels and push buttons get their text,
    // and controls of any other type are left unchanged.
    const struct
    {
        int control;
        unsigned int text;
    } texte[] = {{vorlage254::Hinweis, 5524},
                 {vorlage254::Durchsuchen, 5525},
                 {vorlage254::Standardordner, 5526},
                 {ui::kIdHelp, 5178},
                 {ui::kIdOk, 5177},
                 {ui::kIdCancel, 5176}};
    m_dialog->setWindowTitle(ui::tableText(m_nTitelID));
    for (const auto& t : texte) {
        QWidget* control = ui::requireControl(m_dialog, kVorlage, t.control);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(ui::tableText(t.text));
        else if (auto* button = qobject_cast<QPushButton*>(control))
            button->setText(ui::tableText(t.text));
    }
    QObject::connect(ui::requireControl(m_dialog, kVorlage, vorlage254::Durchsuchen), &QPushButton::clicked,
                     m_dialog, [this] { browse(); });
    QObject::connect(ui::requireControl(m_dialog, kVorlage, vorlage254::Standardordner),
                     &QPushButton::clicked, m_dialog, [this] { standardFolder(); });
    QObject::connect(ui::requireControl<QPushButton>(m_dialog, kVorlage, ui::kIdHelp), &QPushButton::clicked,
                     m_dialog, help);
    QObject::connect(ui::requireControl<QPushButton>(m_dialog, kVorlage, ui::kIdOk), &QPushButton::clicked,
                     m_dialog, [this] { ok(); });
    QObject::connect(ui::requireControl<QPushButton>(m_dialog, kVorlage, ui::kIdCancel),
                     &QPushButton::clicked, m_dialog, &QDialog::reject);
    showFolder();
}

void CDlgDatOrdner::showFolder()
{
    ui::requireControl(m_dialog, kVorlage, vorlage254::Ordner)->setPlainText(ui::qtext(m_strOrdner));
}

// Cancelling the chooser or choosing an empty path keeps the current folder. A chosen folder gets
// the trailing separator before it is shown.
void CDlgDatOrdner::browse()
{
    CKVXString titel;
    titel.LoadStringW(5517);
    auto ordner = platform::messageService().chooseFolder(nullptr, m_strOrdner.m_str, titel.m_str);
    if (!ordner || ordner->empty())
        return;
    withTrailingSeparator(*ordner);
    m_strOrdner = CKVXString(std::u16string_view(*ordner));
    showFolder();
}

// The config home is joined with the default name, dropping one of two touching separators: "/c/"
// and "/N/" become "/c/N/". When no config home is known, the folder is unchanged but shown again.
void CDlgDatOrdner::standardFolder()
{
    const std::filesystem::path anwendungsDaten = platform::configHomeFolder();
    if (!anwendungsDaten.empty()) {
        std::u16string ordner = anwendungsDaten.u16string();
        // The default name carries its separators on both sides ("/Muldrex/");
        // one between the two parts is enough.
        const std::u16string& name = m_strStandardOrdner.m_str;
        if (!ordner.empty() && ordner.back() == kTrenner && !name.empty() && name.front() == kTrenner)
            ordner.pop_back();
        m_strOrdner = CKVXString(std::u16string_view(ordner + name));
    }
    showFolder();
}

// create_directories reports no error for a folder that already exists, so the probe then runs on
// it.
int CDlgDatOrdner::Schreibtest(const std::filesystem::path& ordner)
{
    // The proposed folder does not exist at a first start: it is made here,
    // with its parents, as the user asked for it.
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    if (fehler)
        return fehler.value();
    return temporary_files::probeFolder(ordner, kTestDatei);
}

// The separator is added only to a copy used for the test, so m_strOrdner is not changed. When the
// test fails, the reason text, the folder and, for other reasons, the system's own message are
// shown, and the dialog stays open.
void CDlgDatOrdner::ok()
{
    std::u16string ordner = m_strOrdner.m_str;
    withTrailingSeparator(ordner);
    const int grund = Schreibtest(std::filesystem::path(ordner));
    if (grund) {
        const unsigned int textId = GrundText(grund);
        CKVXString text(textId, nullptr);
        text.m_str += u"\n" + ordner;
        if (textId == kTextAndererGrund)
            text.m_str += u"\n" + platform::fromUtf8(std::strerror(grund));
        ZeigeMeldung(text, CKVXString(kProgrammName, nullptr), platform::msg::IconInformation, nullptr,
                     textId, nullptr);
        return;
    }
    m_dialog->accept();
}
