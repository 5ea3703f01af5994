// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui/picture_control.h"
#include "ui_ids/vorlage_132.h"
#include "ui_ids/vorlage_184.h"

#include <cstdint>
#include <functional>
#include <string_view>

// What the about box and the module list show, as the program found it at
// start-up: the files in use and the version of every module as loaded.
// Empty versions are unknown.
struct CModulAnzeige
{
    struct Modul
    {
        bool geladen = false;
        CKVXString version;
    };

    // The program file's version "a.b.c.d"; empty when the file has none.
    CKVXString programmVersion;
    // The shared library muldrexglob and the language library as loaded.
    CKVXString globVersion;
    CKVXString spracheVersion;
    // The user database and the library database in use (empty: not found),
    // and the library's version.
    CKVXString datenDatei;
    CKVXString biboDatei;
    CKVXString biboVersion;
    Modul erdluft;
    Modul solar;
    Modul report;
    Modul pv;
    // The market variant: the photovoltaics line only in variant 13.
    int sprachCode = 0;
};

// The module list (template 184): the files in use with their full paths as
// tooltips, the versions of the program, the shared library, the language
// library and the library database, and each add-on module, ticked when it is
// loaded, with its version. Nothing can be changed.
class CDlgModule : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage184::kVorlage;

    explicit CDlgModule(CModulAnzeige anzeige, QWidget* parent = nullptr);

protected:
    bool onInitDialog() override;

private:
    CModulAnzeige m_anzeige;
};

// The about box (template 132): the program's name, version and notices;
// "More information" opens the module list.
class CAboutDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage132::kVorlage;
    static constexpr char16_t kHilfe[] = u"kontakt";

    explicit CAboutDlg(CModulAnzeige anzeige, QWidget* parent = nullptr);

protected:
    bool onInitDialog() override;

private:
    void OnWeitereInformationen();

    CModulAnzeige m_anzeige;
    ui::CPicStatic m_bild;
};
