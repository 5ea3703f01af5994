// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

// The one text table of the process: text id to text, loaded from the "LNG"
// resource of the language library or from a language text file. An id the
// table lacks is answered with the placeholder "Msg: <id>", which is then kept.
// Used on the user-interface thread only.
class MULDREXGLOB_API CResManager
{
public:
    // Puts "Application" under 4221 (message caption) and 4222 (main window
    // title), so that messages before a language is loaded have a caption.
    static void init();
    // Loads the table from the "LNG" resource of that id in the current resource
    // library. 0 does nothing.
    static void setLang(unsigned int resourceId);
    // Loads the table from a language text file: a bare or relative name is taken
    // from the program folder. A file that does not exist does nothing.
    static void setLang(const CKVXString& fileName);
    // The text of the id; the reference stays valid until the table is freed or reloaded.
    static const CKVXString& getLangText(std::uint16_t textId);
    static void setEntry(std::uint16_t textId, const CKVXString& text);
    static void freeLangRes();
    static void freeRes();
    static bool hasLangFile();
    static bool hasLangRes();
    static bool hasLang();
    static void getLangVersion(CKVXString& version);

private:
    CResManager() = default;
    virtual ~CResManager() = default;

    static void store(std::uint16_t textId, std::u16string text);
    static void readResourceLines(std::u16string_view data);
    static void readFileLines(std::u16string_view data);

    static std::unordered_map<std::uint16_t, std::unique_ptr<CKVXString>> m_mapLang;
    static CKVXString m_sLangFile;
    static unsigned int m_uiLngResId;
};
