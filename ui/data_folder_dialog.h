// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string_view>

class QDialog;

// The modal dialog (template 254) in which the user chooses the folder of the
// user database. It cannot be cancelled and ends only on a folder in which a
// file can be created. Folders end with the platform's separator "/" where
// the system this comes from writes a backslash.
class CDlgDatOrdner
{
public:
    CDlgDatOrdner(const CKVXString& strOrdner, const CKVXString& strStandardOrdner, unsigned int nTitelID,
                  QWidget* pParent);
    ~CDlgDatOrdner();
    CDlgDatOrdner(const CDlgDatOrdner&) = delete;
    CDlgDatOrdner& operator=(const CDlgDatOrdner&) = delete;

    // Shows the dialog modally; the result plays no part, the caller reads
    // m_strOrdner afterwards. -1 when the template cannot be built.
    int DoModal();

    // Opens a help topic ("dlgdatordner"): the help button and the help key.
    std::function<void(std::u16string_view topic)> helpHandler;

    CKVXString m_strOrdner;
    CKVXString m_strStandardOrdner;
    unsigned int m_nTitelID = 0;

    // The name of the file that the write test creates and deletes again.
    static constexpr const char* kTestDatei = "kvx-191159.tmp";

private:
    void opening();
    void browse();
    void standardFolder();
    void ok();
    void showFolder();

    QWidget* m_pParent = nullptr;
    QPointer<QDialog> m_dialog;
};
