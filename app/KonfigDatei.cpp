// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KonfigDatei.h"

#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ResManager.h"
#include "shared/values/ZahlLesen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <system_error>

namespace {

std::u16string klein(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& c : result)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return result;
}

std::u16string_view ohneRand(std::u16string_view text)
{
    const auto leer = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (!text.empty() && leer(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && leer(text.back()))
        text.remove_suffix(1);
    return text;
}

// A value is kept so that it reads back as it was written. The format's own
// way to keep blanks at the ends of a value is a pair of enclosing double
// quotes, which the Windows profile functions drop when they read it; inside
// such quotes a line feed, a carriage return and a backslash are written as
// \n, \r and \\. Only a value that needs it is quoted, and only a quoted value
// is unescaped, so every value an existing file holds without enclosing
// quotes (a Windows path with its backslashes too) reads exactly as before.
// Refusing such values instead would lose a recent project or a data folder
// whose name holds a line break.
bool istAngefuehrt(std::u16string_view wert)
{
    return wert.size() >= 2 && wert.front() == u'"' && wert.back() == u'"';
}

bool brauchtAnfuehrung(std::u16string_view wert)
{
    if (wert.find_first_of(u"\r\n") != std::u16string_view::npos)
        return true;
    const auto rand = [](char16_t c) { return c == u' ' || c == u'\t'; };
    return !wert.empty() && (rand(wert.front()) || rand(wert.back()) || istAngefuehrt(wert));
}

std::u16string geschrieben(std::u16string_view wert)
{
    if (!brauchtAnfuehrung(wert))
        return std::u16string(wert);
    std::u16string text = u"\"";
    for (const char16_t c : wert) {
        if (c == u'\n')
            text += u"\\n";
        else if (c == u'\r')
            text += u"\\r";
        else if (c == u'\\')
            text += u"\\\\";
        else
            text += c;
    }
    text += u'"';
    return text;
}

std::u16string gelesen(std::u16string_view text)
{
    if (!istAngefuehrt(text))
        return std::u16string(text);
    const std::u16string_view innen = text.substr(1, text.size() - 2);
    std::u16string wert;
    for (std::size_t i = 0; i < innen.size(); ++i) {
        const char16_t naechstes = i + 1 < innen.size() ? innen[i + 1] : u'\0';
        if (innen[i] == u'\\' && (naechstes == u'n' || naechstes == u'r' || naechstes == u'\\')) {
            wert += naechstes == u'n' ? u'\n' : naechstes == u'r' ? u'\r' : u'\\';
            ++i;
        } else {
            wert += innen[i];
        }
    }
    return wert;
}

} // namespace

bool CKonfigDatei::Oeffne(const std::filesystem::path& datei)
{
    m_pfad = datei;
    m_zeilen.clear();
    m_anlageFehler = 0;
    std::error_code ordnerFehler;
    std::filesystem::create_directories(datei.parent_path(), ordnerFehler);
    // A missing file is made whole or not at all: a mark cut short by a full
    // disk would leave a file of part of a mark, which holds no setting and is
    // no text. An existing one is read as it is.
    const int ergebnis = temporary_files::createWhole(datei, "\xFF\xFE", 0666);
    if (ergebnis != EEXIST) {
        m_zustand = ergebnis == 0 ? Zustand::neu : Zustand::nichtAngelegt;
        // A folder that could not be made says why better than the missing
        // folder that the file then met.
        if (ergebnis != 0)
            m_anlageFehler = ordnerFehler ? ordnerFehler.value() : ergebnis;
        return m_zustand == Zustand::neu;
    }

    m_zustand = Zustand::beschaedigt;
    const auto bytes = platform::readWholeFile(datei);
    if (bytes && (bytes->empty() || *bytes == "\xFF")) {
        m_zustand = Zustand::gelesen;
        return true;
    }
    if (!bytes || bytes->size() % 2 != 0)
        return true;
    const std::span<const std::byte> daten(reinterpret_cast<const std::byte*>(bytes->data()), bytes->size());
    if (!platform::startsWithUtf16leMark(daten))
        return true;
    std::u16string text = platform::fromUtf16le(daten.subspan(2));

    std::vector<Zeile> zeilen;
    std::u16string section;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(u'\n', anfang);
        if (ende == std::u16string::npos)
            ende = text.size();
        const std::u16string_view zeile = ohneRand(std::u16string_view(text).substr(anfang, ende - anfang));
        anfang = ende + 1;
        if (zeile.empty() || zeile.front() == u';')
            continue;
        if (zeile.front() == u'[') {
            if (zeile.back() != u']')
                return true;
            section = klein(zeile.substr(1, zeile.size() - 2));
            continue;
        }
        const std::size_t gleich = zeile.find(u'=');
        // A line that is neither a section nor a key is not this file's format.
        if (gleich == std::u16string_view::npos || section.empty())
            return true;
        zeilen.push_back({section, std::u16string(ohneRand(zeile.substr(0, gleich))),
                          gelesen(ohneRand(zeile.substr(gleich + 1)))});
    }
    m_zeilen = std::move(zeilen);
    m_zustand = Zustand::gelesen;
    return true;
}

const CKonfigDatei::Zeile* CKonfigDatei::finde(std::u16string_view section, std::u16string_view key) const
{
    const std::u16string s = klein(section);
    const std::u16string k = klein(key);
    for (const Zeile& zeile : m_zeilen)
        if (zeile.section == s && klein(zeile.key) == k)
            return &zeile;
    return nullptr;
}

int CKonfigDatei::GetInt(std::u16string_view section, std::u16string_view key, int standard) const
{
    const Zeile* zeile = finde(section, key);
    if (!zeile)
        return standard;
    const auto zahl = LeseInt(zeile->wert);
    return zahl.ende > 0 && zahl.imBereich ? zahl.wert : standard;
}

CKVXString CKonfigDatei::GetString(std::u16string_view section, std::u16string_view key,
                                   const CKVXString& standard) const
{
    const Zeile* zeile = finde(section, key);
    return zeile ? CKVXString(std::u16string_view(zeile->wert)) : standard;
}

void CKonfigDatei::setze(std::u16string_view section, std::u16string_view key, const CKVXString& value)
{
    if (const Zeile* zeile = finde(section, key)) {
        const_cast<Zeile*>(zeile)->wert = value.m_str;
    } else {
        // After the last key of the section, or as a new section at the end.
        const std::u16string s = klein(section);
        std::size_t pos = m_zeilen.size();
        for (std::size_t i = 0; i < m_zeilen.size(); ++i)
            if (m_zeilen[i].section == s)
                pos = i + 1;
        m_zeilen.insert(m_zeilen.begin() + static_cast<std::ptrdiff_t>(pos),
                        Zeile{s, std::u16string(key), value.m_str});
    }
}

bool CKonfigDatei::WriteString(std::u16string_view section, std::u16string_view key, const CKVXString& value)
{
    return WriteStrings(section, {{std::u16string(key), value}});
}

bool CKonfigDatei::WriteStrings(std::u16string_view section,
                                const std::vector<std::pair<std::u16string, CKVXString>>& werte)
{
    if (m_zustand == Zustand::beschaedigt)
        return false;
    if (m_zustand == Zustand::nichtAngelegt) {
        std::error_code ordnerFehler;
        std::filesystem::create_directories(m_pfad.parent_path(), ordnerFehler);
    }
    for (const auto& [key, value] : werte)
        setze(section, key, value);
    const int fehler = schreibe();
    if (fehler == 0) {
        // The file this run could not make at its start now holds this run's
        // settings only.
        if (m_zustand == Zustand::nichtAngelegt) {
            m_zustand = Zustand::neu;
            m_anlageFehler = 0;
        }
        return true;
    }
    // A file that could not be made is told once at the start, not again
    // at every setting.
    if (m_zustand == Zustand::nichtAngelegt)
        return false;
    if (!m_speicherFehler)
        m_speicherFehler = fehler;
    MeldeNichtSpeicherbar();
    return false;
}

std::string CKonfigDatei::inhalt() const
{
    std::u16string text;
    const std::u16string* section = nullptr;
    for (const Zeile& zeile : m_zeilen) {
        if (!section || *section != zeile.section) {
            text += u"[" + zeile.section + u"]\r\n";
            section = &zeile.section;
        }
        text += zeile.key + u"=" + geschrieben(zeile.wert) + u"\r\n";
    }
    return platform::toUtf16le(text, true);
}

int CKonfigDatei::schreibe() const
{
    // The file this run could not make is made now, whole, and only where no
    // file has come meanwhile: one that this run has not read is not written over.
    if (m_zustand == Zustand::nichtAngelegt)
        return temporary_files::createWhole(m_pfad, inhalt(), 0666);

    // Through a symbolic link the file it points to is replaced: the link,
    // perhaps into a folder of the user's own settings, stays.
    int fehler = 0;
    const std::optional<std::filesystem::path> datei = platform::resolveLinks(m_pfad, &fehler);
    if (!datei)
        return fehler ? fehler : ELOOP;
    // A file the user marked read-only is not to be changed, even where the
    // folder would let a new file take its place (and for the superuser).
    struct stat alt = {};
    const bool vorhanden = ::stat(datei->c_str(), &alt) == 0;
    if (vorhanden) {
        if ((alt.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return kNurLesen;
        if (::access(datei->c_str(), W_OK) != 0)
            return errno == EACCES || errno == EPERM ? kNurLesen : errno;
    }

    // A new file beside the old one, synced, then renamed over it: a crash, a
    // power cut or a full disk never leaves half a configuration. It keeps the
    // old file's permissions.
    const std::filesystem::path neu = datei->string() + ".neu";
    // What an interrupted save left behind goes first; a link there is never followed.
    ::unlink(neu.c_str());
    const int fd = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return errno;
    const std::string bytes = inhalt();
    fehler = vorhanden ? temporary_files::setNewFileMode(fd, alt.st_mode & 07777) : 0;
    bool ok = fehler == 0;
    if (ok && !(platform::writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0)) {
        ok = false;
        fehler = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        fehler = errno;
    }
    if (ok && ::rename(neu.c_str(), datei->c_str()) != 0) {
        ok = false;
        fehler = errno;
    }
    if (!ok) {
        ::unlink(neu.c_str());
        return fehler ? fehler : EIO;
    }
    // The new name itself is safe only once the folder is synced too.
    const std::filesystem::path ordner = datei->has_parent_path() ? datei->parent_path() : ".";
    const int ordnerFd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
        ::fsync(ordnerFd);
        ::close(ordnerFd);
    }
    return 0;
}

void CKonfigDatei::MeldeNichtSpeicherbar()
{
    // Once a run: every change of a setting saves, and one message says enough.
    if (m_nichtSpeicherbarGemeldet || !m_speicherFehler || !CResManager::hasLang())
        return;
    const CKVXString satz(kTextNichtSpeicherbar, nullptr);
    m_nichtSpeicherbarGemeldet = true;
    const int fehler = *m_speicherFehler;
    std::u16string grund;
    if (fehler == kNurLesen)
        grund = CKVXString(kTextDateiNurLesen, nullptr).m_str;
    else if (fehler == EACCES || fehler == EPERM)
        grund = CKVXString(kTextOrdnerGesperrt, nullptr).m_str;
    else if (fehler == EROFS)
        grund = CKVXString(kTextDateisystemNurLesen, nullptr).m_str;
    else if (fehler == ENOSPC || fehler == EDQUOT)
        grund = CKVXString(kTextKeinPlatz, nullptr).m_str;
    else
        grund = platform::fromUtf8(std::strerror(fehler));
    const std::u16string text = satz.m_str + u"\n" + platform::fromEightBit(m_pfad.string()) + u"\n" + grund;
    ZeigeMeldung(CKVXString(std::u16string_view(text)), CKVXString(kProgrammName, nullptr),
                 platform::msg::IconExclamation, nullptr, kTextNichtSpeicherbar, nullptr);
}
