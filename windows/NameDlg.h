// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/message_service.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_134.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;

// The dialog for a new name (template 134) in two forms.
//
// The shared library's (constructed with a prompt only): the prompt, a name
// of at most 40 characters kept free of the characters that a name in the
// data files cannot hold.
//
// The program's own (constructed with a prompt and the kind of component, as
// AddNeuesObjekt numbers them): the prompt above the name, the rule text
// below it, at most 50 characters; "=", "/" (allowed in heat-pump names), ":",
// "\" and ";" become "_" as they are typed; OK refuses, with a message that
// names it, a name holding "..", "*", "?", "|", a control character (the line
// separators and a half surrogate pair counted with them) or the plug-in field
// separator, the library marker (BiboKennungsFehler), one beginning or
// ending in a dot or blank, and one that the data file uses itself (a list or
// data section, a list or reference key).
//
// The caller runs it modally and reads m_strName after OK.
class CNameDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage134::kVorlage;

    explicit CNameDlg(const CKVXString& prompt, QWidget* parent = nullptr);
    CNameDlg(const CKVXString& prompt, unsigned int art, QWidget* parent = nullptr);

    CKVXString m_strName;
    CKVXString m_strPrompt;
    // The longest name the field takes.
    int m_nMaxLaenge = 40;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOk() override;

private:
    // On every change of the name: the characters the name may not hold
    // become "_", the first one of each kind per pass (writing the name back
    // changes it again, so every one of them goes); OK only for a name.
    void OnUpdateName();

    bool m_bProgramm = false;
    unsigned int m_nArt = 0;
    QLineEdit* m_edtName = nullptr;
    QPushButton* m_btnOK = nullptr;
};

// Why the program refuses the name of a new component: the message naming
// the character or sequence, or nothing when the name may be taken.
std::optional<CKVXString> NamensFehler(std::u16string_view name);

// The longest name of a new component, as the dialog's rule text (4723) says.
inline constexpr unsigned int kMaxNamensLaenge = 50;

// Asks the name of a new component of the kind (numbered as AddNeuesObjekt
// does) with the prompt 3468 and the kind's text. Nothing after Cancel; a
// name longer than kMaxNamensLaenge is never cut but refused with message
// 7881, and one holding the library marker with BiboKennungsFehler's; then
// nothing is returned. The name comes back as entered.
std::optional<CKVXString> FrageKomponentenNamen(unsigned int art, unsigned int artTextId,
                                                platform::Window* parent);

// The message service's name prompt on the program's dialog: the request's
// prompt, kind and longest name; the name after OK, nothing after Cancel. The
// program installs it into the windowed message service (ui::QtMessageService).
std::optional<std::u16string> FrageNeuenNamen(const platform::NamePrompt& request);
