// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/ResManager.h"

#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlLesen.h"

std::unordered_map<std::uint16_t, std::unique_ptr<CKVXString>> CResManager::m_mapLang;
CKVXString CResManager::m_sLangFile;
unsigned int CResManager::m_uiLngResId = 0;

namespace {

constexpr std::u16string_view kSeparator = u"##";

// White space as the C library knows it: blank, tab, line feed, vertical tab,
// form feed and carriage return.
bool isWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The id part of a line: leading white space skipped, decimal digits up to the
// first other character (none gives 0), taken modulo 65536.
std::uint16_t parseId(std::u16string_view part)
{
    return LeseZiffernModulo65536(part).wert;
}

std::u16string_view trimmed(std::u16string_view s)
{
    while (!s.empty() && isWhiteSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isWhiteSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Drops the byte-order mark. The table's readers skip the first character
// only when it is the mark, so a table saved without one loses no text.
std::u16string_view withoutMark(std::u16string_view s)
{
    if (!s.empty() && s.front() == platform::kByteOrderMark)
        s.remove_prefix(1);
    return s;
}

} // namespace

void CResManager::store(std::uint16_t textId, std::u16string text)
{
    auto& slot = m_mapLang[textId];
    if (slot)
        slot->m_str = std::move(text); // references handed out earlier see the new text
    else
        slot = std::make_unique<CKVXString>(std::u16string_view(text));
}

void CResManager::init()
{
    store(4221, u"Application");
    store(4222, u"Application");
}

void CResManager::readResourceLines(std::u16string_view data)
{
    const auto nul = data.find(u'\0');
    if (nul != std::u16string_view::npos)
        data = data.substr(0, nul);
    data = withoutMark(data);

    // A line without "##" ends reading when no "##" follows anywhere further
    // on. Knowing where the last "##" of the table starts answers that for
    // every line at once; searching the rest of the table from each such line
    // would make a table of many of them quadratic to read.
    const std::size_t lastSep = data.rfind(kSeparator);
    std::size_t p = 0;
    while (p < data.size()) {
        const std::size_t cr = data.find(u"\r\n", p);
        if (cr == std::u16string_view::npos)
            break; // a last line without CR LF is not read
        if (cr - p > 2) {
            const std::u16string_view line = data.substr(p, cr - p);
            const std::size_t sep = line.find(kSeparator);
            if (sep == std::u16string_view::npos) {
                if (lastSep == std::u16string_view::npos || lastSep < p)
                    break; // no "##" anywhere further on: nothing more to read
            } else if (sep > 0) {
                store(parseId(line.substr(0, sep)), std::u16string(line.substr(sep + 2)));
            }
        }
        p = cr + 2;
    }
}

void CResManager::readFileLines(std::u16string_view data)
{
    data = withoutMark(data);
    std::size_t p = 0;
    while (p < data.size()) {
        std::size_t end = data.find(u'\n', p);
        const std::size_t next = end == std::u16string_view::npos ? data.size() : end + 1;
        if (end == std::u16string_view::npos)
            end = data.size();
        std::u16string_view line = data.substr(p, end - p);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        p = next;
        const std::size_t sep = line.find(kSeparator);
        if (line.empty() || sep == std::u16string_view::npos || sep == 0)
            continue;
        store(parseId(trimmed(line.substr(0, sep))), std::u16string(line.substr(sep + 2)));
    }
}

void CResManager::setLang(unsigned int resourceId)
{
    if (resourceId == 0)
        return;
    freeLangRes();
    m_uiLngResId = resourceId;
    platform::noteHookState("CResManager text table", true);
    const platform::ResourceLibrary* lib = platform::currentResourceLibrary();
    if (!lib)
        return;
    const auto data = lib->find("LNG", resourceId);
    if (!data)
        return;
    readResourceLines(platform::fromUtf16le(*data));
}

void CResManager::setLang(const CKVXString& fileName)
{
    if (fileName.m_str.empty())
        return;
    const std::filesystem::path path = platform::inProgramFolder(std::filesystem::path(fileName.m_str));
    if (!platform::fileExists(path))
        return;
    freeLangRes();
    m_sLangFile = fileName;
    platform::noteHookState("CResManager text table", true);

    std::string error;
    const auto bytes = platform::readWholeFile(path, &error);
    if (!bytes) {
        CKVXString text;
        text.m_str = u"The language file \"" + path.u16string() + u"\" cannot be read: " +
                     platform::fromEightBit(error) + u".";
        ZeigeMeldung(text, kProgrammName, platform::msg::ButtonsOk | platform::msg::IconExclamation, nullptr);
        platform::throwUserException();
    }
    readFileLines(platform::fromUtf16le(std::as_bytes(std::span(bytes->data(), bytes->size()))));
}

const CKVXString& CResManager::getLangText(std::uint16_t textId)
{
    const auto it = m_mapLang.find(textId);
    if (it != m_mapLang.end()) {
        if (!it->second)
            ThrowFehlerMeldung(3105, u"CResManager::getLangText");
        return *it->second;
    }
    store(textId, platform::format(u"Msg: %li", static_cast<long>(textId)));
    return *m_mapLang[textId];
}

void CResManager::setEntry(std::uint16_t textId, const CKVXString& text)
{
    store(textId, text.m_str);
    platform::noteHookState("CResManager text table", true);
}

void CResManager::freeLangRes()
{
    m_mapLang.clear();
    m_sLangFile.m_str.clear();
    m_uiLngResId = 0;
    platform::noteHookState("CResManager text table", false);
}

void CResManager::freeRes()
{
    freeLangRes();
}

bool CResManager::hasLangFile()
{
    return !m_sLangFile.m_str.empty();
}

bool CResManager::hasLangRes()
{
    return m_uiLngResId != 0;
}

bool CResManager::hasLang()
{
    return hasLangFile() || hasLangRes();
}

void CResManager::getLangVersion(CKVXString& version)
{
    version.m_str = u"?.?";
}
