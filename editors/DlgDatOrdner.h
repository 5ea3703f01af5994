// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_254.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

class QDialog;

// The modal dialog (template 254) in which the user chooses the folder of the
// user database. OK makes the folder (and its parents) when it is missing and
// ends only on a folder in which a file can be created; otherwise the true
// reason is shown and the dialog stays. Cancel, Esc and the window's close end
// it without a folder: the start-up then ends the program. Folders end with
// the platform's separator "/" where the system this comes from writes a
// backslash.
class CDlgDatOrdner
{
public:
    static constexpr std::uint32_t kVorlage = vorlage254::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgdatordner";

    CDlgDatOrdner(const CKVXString& strOrdner, const CKVXString& strStandardOrdner, unsigned int nTitelID,
                  QWidget* pParent);
    ~CDlgDatOrdner();
    CDlgDatOrdner(const CDlgDatOrdner&) = delete;
    CDlgDatOrdner& operator=(const CDlgDatOrdner&) = delete;

    // Shows the dialog modally: QDialog::Accepted when OK found the folder
    // usable (the caller reads m_strOrdner), QDialog::Rejected when the user
    // cancelled, -1 when the template cannot be built.
    int DoModal();

    CKVXString m_strOrdner;
    CKVXString m_strStandardOrdner;
    unsigned int m_nTitelID = 0;

    // The name after which the write test names the file it makes and removes
    // again; the file of a test is a name of its own, so that nothing left in
    // the folder refuses it. An empty file of this very name is what a test of
    // earlier versions left when it was killed: the test removes it.
    static constexpr const char* kTestDatei = "kvx-191159.tmp";
    // The write test, which the start runs on its data folder as well: the
    // folder is made (with its parents) when missing and a file made in it and
    // removed. 0, or the system's error number.
    static int Schreibtest(const std::filesystem::path& ordner);

    // Why no file can be created in the folder: no write permission, a
    // read-only file system, a file where a folder should be, a full disk,
    // anything else (followed by the system's own words).
    static constexpr unsigned int kTextKeinSchreibrecht = 5555;
    static constexpr unsigned int kTextNurLesen = 7510;
    static constexpr unsigned int kTextKeinOrdner = 7511;
    static constexpr unsigned int kTextKeinPlatz = 7512;
    static constexpr unsigned int kTextAndererGrund = 7513;
    // The text of these for the system's error number.
    static unsigned int GrundText(int fehler);

private:
    void opening();
    void browse();
    void standardFolder();
    void ok();
    void showFolder();

    QWidget* m_pParent = nullptr;
    QPointer<QDialog> m_dialog;
};
