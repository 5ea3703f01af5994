// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OrbentaApp.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/KVXcompManager.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"

#include <initializer_list>
#include <optional>

namespace {

// "The name must not hold the character %s."
constexpr unsigned int kTextVerbotenesZeichen = 7514;

bool inListe(TOrbentaListID liste, const CKVXString& name)
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, liste, 1, nullptr, 0);
    return NameEnthalten(namen, name);
}

// The reserved name of a place list: the library's standard place, "<text>_<marker>".
CKVXString bibName(unsigned int textId)
{
    return CKVXString(
        std::u16string_view(CKVXString(textId, nullptr).m_str + u"_" + CKVXString(3621, nullptr).m_str));
}

bool istOrtVergeben(TOrbentaListID liste, const CKVXString& name,
                    std::initializer_list<CKVXString> reserviert)
{
    try {
        if (inListe(liste, name))
            return true;
        for (const CKVXString& r : reserviert)
            if (OBTcompareNoCase(name, r) == 0)
                return true;
        return false;
    } catch (...) {
        return true;
    }
}

// The component kind whose master-data list it is (the inverse of the
// registry's kind-to-list table); -1 for a list without a kind.
int komponentenArt(TOrbentaListID liste)
{
    switch (static_cast<int>(liste)) {
    case 0:
        return 7;
    case 1:
        return 0;
    case 2:
        return 5;
    case 3:
        return 3;
    case 4:
        return 1;
    case 8:
        return 4;
    case 9:
        return 2;
    case 10:
        return 8;
    case 11:
        return 6;
    case 12:
        return 9;
    case 13:
        return 10;
    case 14:
        return 11;
    case 15:
        return 12;
    case 16:
        return 13;
    case 19:
        return 16;
    default:
        return -1;
    }
}

} // namespace

bool COrbentaApp::IstNameVergeben(const CKVXString& name) const
{
    if (IGlobal::IstBiboName(name) && !IstBiboModus())
        return true;
    if (name.m_str.find(u"_(1)") != std::u16string::npos || name.m_str.find(u"_(2)") != std::u16string::npos)
        return true;
    for (int liste : {0, 12, 19, 15, 16, 1, 3, 4, 9, 10, 5, 6, 7})
        if (inListe(static_cast<TOrbentaListID>(liste), name))
            return true;
    return false;
}

bool COrbentaApp::IstBodenortVergeben(const CKVXString& name) const
{
    return istOrtVergeben(static_cast<TOrbentaListID>(8), name, {bibName(3611), CKVXString(5218, nullptr)});
}

bool COrbentaApp::IstKlimaortVergeben(const CKVXString& name) const
{
    return istOrtVergeben(static_cast<TOrbentaListID>(2), name, {});
}

bool COrbentaApp::IstSonnenortVergeben(const CKVXString& name) const
{
    return istOrtVergeben(static_cast<TOrbentaListID>(14), name, {bibName(3622)});
}

bool COrbentaApp::IstWetterortVergeben(const CKVXString& name) const
{
    return istOrtVergeben(static_cast<TOrbentaListID>(11), name, {bibName(3610), CKVXString(5218, nullptr)});
}

std::u16string COrbentaApp::VerbotenesZeichen(std::u16string_view name)
{
    const std::size_t stelle = name.find_first_of(u"=/:\\;§");
    return stelle == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(stelle, 1));
}

bool COrbentaApp::AddUniqueString(TOrbentaListID list, const CKVXString& name)
{
    try {
        // Refused with the character named, before the name reaches a file.
        if (const std::u16string zeichen = VerbotenesZeichen(name.m_str); !zeichen.empty()) {
            CKVXString text;
            text.Format(kTextVerbotenesZeichen, CKVXString(std::u16string_view(zeichen)));
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
            return false;
        }
        // For every list: the place lists' own checks look for the same name
        // only, so a new place named so (its country's code after the
        // marker) would otherwise be taken for one of the library's.
        if (const std::optional<CKVXString> fehler = BiboKennungsFehler(name)) {
            MsgBoxCaptionID(*fehler, kProgrammName, platform::msg::IconInformation);
            return false;
        }
        bool vergeben = false;
        switch (static_cast<int>(list)) {
        case 0:
        case 1:
        case 3:
        case 4:
        case 9:
        case 10:
        case 12:
        case 13:
        case 15:
        case 16:
        case 19:
            vergeben = IstNameVergeben(name);
            break;
        case 8:
            vergeben = IstBodenortVergeben(name);
            break;
        case 2:
            vergeben = IstKlimaortVergeben(name);
            break;
        case 14:
            vergeben = IstSonnenortVergeben(name);
            break;
        case 11:
            vergeben = IstWetterortVergeben(name);
            break;
        default:
            ThrowFehler(3162, u"COrbentaApp::AddUniqueString");
        }
        if (vergeben) {
            CKVXString text;
            text.Format(3277, name);
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
            return false;
        }
        CKVXcompManager::add(static_cast<unsigned int>(komponentenArt(list)), name);
        return true;
    } catch (const platform::UserException&) {
        return false;
    }
}
