// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/DlgSaveDat.h"

#include "core/DatenSicherung.h"
#include "core/Fehler.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_168.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <filesystem>

namespace {

// Flags for plain notices: an information icon and no button flag. kFrage adds Yes and No to a
// question icon; it is used for the confirmations, and anything other than AnswerYes cancels the
// action.
constexpr unsigned int kInfo = platform::msg::IconInformation;
constexpr unsigned int kFrage = platform::msg::ButtonsYesNo | platform::msg::IconQuestion;

// Wraps the string's UTF-16 content in a filesystem path, so that filename(), is_regular_file and
// the copy routines can work on it. text turns a path back the same way.
std::filesystem::path pfad(const CKVXString& text)
{
    return std::filesystem::path(text.m_str);
}

CKVXString text(const std::filesystem::path& p)
{
    return CKVXString(std::u16string_view(p.u16string()));
}

// Fills the text table entry textId with wert. For example, 3393 with the folder gives the backup
// question that names that folder.
CKVXString formatiert(unsigned int textId, const CKVXString& wert)
{
    CKVXString ergebnis;
    ergebnis.Format(textId, wert);
    return ergebnis;
}

} // namespace

// datenDatei is the data file in use: backups copy from it and restores write to its path. modus
// decides whether restore is offered.
CDlgSaveDat::CDlgSaveDat(int modus, const CKVXString& datenDatei, QWidget* parent)
    : Dialog(kVorlage, parent), m_nModus(modus), m_strDatenDatei(datenDatei)
{
    setHelpTopic(kHilfe);
}

bool CDlgSaveDat::onInitDialog()
{
    try {
        // A folder is the only storage choice, so it is set before anything below reads it and
        // never stays at the header's -1.
        m_nSpeicherort = 1;
        // Restore is offered only in mode 0. In any other mode its button stays disabled and its
        // handler cannot be reached by a click.
        control(vorlage168::Wiederherstellen)->setEnabled(m_nModus == 0);
        widget()->setWindowTitle(ui::tableText(4815));
        // Each entry pairs a control with the number of its caption in the text table.
        static constexpr ui::ControlText kTexte[] = {{vorlage168::Gruppe, 4816, true},
                                                     {vorlage168::Durchsuchen, 4819},
                                                     {vorlage168::Sichern, 4821},
                                                     {vorlage168::Wiederherstellen, 4820},
                                                     {ui::kIdOk, 3717},
                                                     {ui::kIdHelp, 5178}};
        setControlTexts(kTexte);
        Dialog::onInitDialog();
        // The choice is a folder: Browse and the folder's field are on.
        control(vorlage168::Durchsuchen)->setEnabled(m_nSpeicherort == 1);
        control(vorlage168::Ordner)->setEnabled(m_nSpeicherort == 1);
        // The folder is chosen with Browse only: its field looks as a field
        // that takes no typing does, on the window's own background.
        QLineEdit* ordner = control(vorlage168::Ordner);
        ordner->setReadOnly(true);
        // Base is a field's background colour. Each of the three colour groups gets the window
        // colour, so the field does not change look when the window loses focus or the field is
        // disabled.
        QPalette farben = ordner->palette();
        for (const QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            farben.setColor(gruppe, QPalette::Base, farben.color(gruppe, QPalette::Window));
        ordner->setPalette(farben);
        // Nor does it take the focus as the dialog opens: Browse does.
        ordner->setFocusPolicy(Qt::ClickFocus);
        control(vorlage168::Durchsuchen)->setFocus();
    } catch (const platform::UserException&) {
        // The dialog opens with what was filled.
    }
    // The backup and restore handlers catch platform::UserException themselves, so none of those
    // escapes from a button's signal.
    connectOnce([this] {
        connect(control(vorlage168::Durchsuchen), &QAbstractButton::clicked, this,
                [this] { OnDurchsuchen(); });
        connect(control(vorlage168::Sichern), &QAbstractButton::clicked, this, [this] { OnDatenSichern(); });
        connect(control(vorlage168::Wiederherstellen), &QAbstractButton::clicked, this,
                [this] { OnDatenWiederherstellen(); });
    });
    return true;
}

// Only the folder is exchanged. OnDurchsuchen writes m_strOrdner and then pushes it into the
// read-only field with updateData(false).
void CDlgSaveDat::doDataExchange(ui::DataExchange& dx)
{
    dx.text(vorlage168::Ordner, m_strOrdner);
}

void CDlgSaveDat::OnDurchsuchen()
{
    // The chooser starts at the current folder, with text 3579 as its prompt. On cancel no value
    // comes back and m_strOrdner stays as it was.
    const std::optional<std::u16string> ordner =
        platform::messageService().chooseFolder(window(), m_strOrdner.m_str, CKVXString(3579, nullptr).m_str);
    if (ordner)
        m_strOrdner = CKVXString(std::u16string_view(*ordner));
    updateData(false);
}

// Checks, in order: an empty folder shows 3388 and returns empty, leaving ordner untouched; an
// empty data file path raises error 3241. For example, folder "D:/Sich" and data file
// "C:/prog/daten.db" give ordner "D:/Sich/" and the copy "D:/Sich/daten.db".
CKVXString CDlgSaveDat::KopieImOrdner(CKVXString& ordner)
{
    if (m_strOrdner.m_str.empty()) {
        ZeigeMeldung(3388u, kProgrammName, kInfo, window());
        return CKVXString();
    }
    if (m_strDatenDatei.m_str.empty())
        ThrowFehler(3241, u"CDlgSaveDat");
    ordner = m_strOrdner;
    // back() is reached only with a non-empty folder, checked above. A folder that already ends in
    // '/' gets no second one.
    if (ordner.m_str.back() != u'/')
        ordner.m_str += u'/';
    // Only the data file's name is kept, so a backup and the restore that reads it later agree on
    // the copy's name.
    return CKVXString(std::u16string_view(ordner.m_str + pfad(m_strDatenDatei).filename().u16string()));
}

void CDlgSaveDat::OnDatenSichern()
{
    try {
        CKVXString ordner;
        const CKVXString kopie = KopieImOrdner(ordner);
        if (kopie.m_str.empty())
            return;
        // The question names the folder. Nothing is copied until the user answers Yes.
        if (ZeigeMeldung(formatiert(3393, ordner), kProgrammName, kFrage, window()) !=
            platform::msg::AnswerYes)
            return;
        // Copies from the data file to the copy; the data file is only read.
        const CSicherungsErgebnis ergebnis = KopiereDatei(pfad(m_strDatenDatei), pfad(kopie));
        switch (ergebnis.art) {
        case ESicherung::Ok:
            ZeigeMeldung(3389u, kProgrammName, kInfo, window());
            break;
        case ESicherung::ZielIstQuelle:
            ZeigeMeldung(formatiert(7806, kopie), kProgrammName, kInfo, window());
            break;
        // Any other result shows the general failure text 3391, then the system's own error text
        // as a second notice.
        default:
            ZeigeMeldung(3391u, kProgrammName, kInfo, window());
            ZeigeMeldung(CKVXString(std::u16string_view(ergebnis.systemText)), kProgrammName, kInfo,
                         window());
            break;
        }
    } catch (const platform::UserException&) {
        // Shown where it arose; the dialog stays open.
    }
}

// Checks that the copy exists before asking, so the user is never asked to restore from a copy
// that is missing.
void CDlgSaveDat::OnDatenWiederherstellen()
{
    try {
        CKVXString ordner;
        const CKVXString kopie = KopieImOrdner(ordner);
        if (kopie.m_str.empty())
            return;
        std::error_code ec;
        // The error_code overload does not throw. An unreadable path yields false and is reported
        // like a missing copy (3395).
        if (!std::filesystem::is_regular_file(pfad(kopie), ec)) {
            ZeigeMeldung(formatiert(3395, ordner), kProgrammName, kInfo, window());
            return;
        }
        if (ZeigeMeldung(formatiert(3394, ordner), kProgrammName, kFrage, window()) !=
            platform::msg::AnswerYes)
            return;
        // The direction is reversed from the backup: the copy is the source and the data file's
        // path is the target.
        const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(pfad(kopie), pfad(m_strDatenDatei));
        switch (ergebnis.art) {
        case ESicherung::Ok: {
            // The callback may be empty; the check keeps an unset std::function from being called.
            if (wiederhergestellt)
                wiederhergestellt();
            CKVXString meldung(4310, nullptr);
            // The path of the kept safety copy is added as text 7808 only when the result names
            // one.
            if (!ergebnis.sicherheitskopie.empty())
                meldung.m_str += u"\n\n" + formatiert(7808, text(ergebnis.sicherheitskopie)).m_str;
            ZeigeMeldung(meldung, kProgrammName, kInfo, window());
            // The dialog ends with kWiederhergestellt rather than an OK result; the dialog itself
            // is not reopened here.
            endDialog(kWiederhergestellt);
            break;
        }
        case ESicherung::ZielIstQuelle:
            ZeigeMeldung(formatiert(7806, kopie), kProgrammName, kInfo, window());
            break;
        case ESicherung::KeineDatenbank:
            ZeigeMeldung(formatiert(7805, kopie), kProgrammName, kInfo, window());
            break;
        case ESicherung::KeineSicherheitskopie:
            ZeigeMeldung(7809u, kProgrammName, kInfo, window());
            ZeigeMeldung(CKVXString(std::u16string_view(ergebnis.systemText)), kProgrammName, kInfo,
                         window());
            break;
        // Like the backup's failure: text 3392, then the system's text.
        case ESicherung::Fehler:
            ZeigeMeldung(3392u, kProgrammName, kInfo, window());
            ZeigeMeldung(CKVXString(std::u16string_view(ergebnis.systemText)), kProgrammName, kInfo,
                         window());
            break;
        }
    } catch (const platform::UserException&) {
        // Shown where it arose; the dialog stays open.
    }
}
