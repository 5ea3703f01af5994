// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DatenSicherung.h"

#include "platform/os/files.h"
#include "platform/os/text.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IniFile.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A key or value as the store reads it: without white space at its ends.
std::u16string_view ohneRand(std::u16string_view text)
{
    const auto leer = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!text.empty() && leer(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && leer(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string klein(std::u16string_view text)
{
    std::u16string ergebnis(text);
    for (char16_t& c : ergebnis)
        c = KleinBuchstabe(c);
    return ergebnis;
}

std::u16string systemText(int fehler)
{
    return platform::fromEightBit(std::generic_category().message(fehler));
}

bool einDatei(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    const std::filesystem::path na = std::filesystem::weakly_canonical(a, ec);
    if (ec)
        return false;
    const std::filesystem::path nb = std::filesystem::weakly_canonical(b, ec);
    return !ec && na == nb;
}

// Reads up to anzahl bytes; fewer only at the end of the file. The number
// read, or -1 with errno set.
ssize_t liesBis(int fd, char* ziel, std::size_t anzahl)
{
    std::size_t gelesen = 0;
    while (gelesen < anzahl) {
        const ssize_t n = ::read(fd, ziel + gelesen, anzahl - gelesen);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        gelesen += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(gelesen);
}

// An open file to copy from; closed when the object goes.
struct COffeneQuelle
{
    int fd = -1;
    struct stat st = {};

    COffeneQuelle() = default;
    COffeneQuelle(const COffeneQuelle&) = delete;
    COffeneQuelle& operator=(const COffeneQuelle&) = delete;
    ~COffeneQuelle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens a regular file to read (symbolic links followed). 0 or the error
// number. Non-blocking, so that a FIFO in place of the file is refused instead
// of waiting for a writer; that makes no difference to a regular file.
int oeffneQuelle(const std::filesystem::path& datei, COffeneQuelle& quelle)
{
    quelle.fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (quelle.fd < 0)
        return errno;
    if (::fstat(quelle.fd, &quelle.st) != 0)
        return errno;
    if (!S_ISREG(quelle.st.st_mode))
        return S_ISDIR(quelle.st.st_mode) ? EISDIR : EINVAL;
    return 0;
}

// The permissions a copy takes from the file it copies.
mode_t rechteVon(const struct stat& st)
{
    return st.st_mode & 0777;
}

constexpr std::size_t kBlockBytes = 1u << 20;

// Reads the open file von to its end block by block and writes every block
// to nach. With a check, each block goes through it before it is written, and
// the copy stops at the first block that shows the file is none (abgelehnt).
// 0 or the error number of a failed read or write.
int kopiereBloecke(int von, int nach, CDatenbankPruefung* pruefung, bool& abgelehnt)
{
    abgelehnt = false;
    std::vector<char> puffer(kBlockBytes);
    for (;;) {
        const ssize_t n = liesBis(von, puffer.data(), puffer.size());
        if (n < 0)
            return errno;
        const auto gelesen = static_cast<std::size_t>(n);
        if (pruefung && !pruefung->weiter(puffer.data(), gelesen)) {
            abgelehnt = true;
            return 0;
        }
        if (nach >= 0 && !platform::writeAll(nach, puffer.data(), gelesen))
            return errno == 0 ? EIO : errno;
        if (gelesen < puffer.size())
            return 0;
    }
}

// The new content of a file, written to a temporary file in the folder of the
// file that the target names (a symbolic link stays, and its target is
// replaced), until it takes that file's name; a new file that never does is
// removed when the object goes. Leftovers of earlier interrupted copies to the
// same file go first.
class CNeueDatei
{
public:
    CNeueDatei() = default;
    CNeueDatei(const CNeueDatei&) = delete;
    CNeueDatei& operator=(const CNeueDatei&) = delete;
    ~CNeueDatei()
    {
        if (m_fd < 0)
            return;
        // The lock holds until the temporary file is gone.
        ::unlink(m_name.c_str());
        ::close(m_fd);
    }

    // Creates the temporary file for ziel with the permissions rechte. 0 or
    // the error number.
    int oeffne(const std::filesystem::path& ziel, mode_t rechte)
    {
        int fehler = 0;
        std::optional<std::filesystem::path> datei = platform::resolveLinks(ziel, &fehler);
        if (!datei)
            return fehler != 0 ? fehler : ELOOP;
        m_datei = std::move(*datei);
        temporary_files::removeStale(m_datei);
        m_fd = temporary_files::createLocked(m_datei, m_name, fehler);
        if (m_fd < 0)
            return fehler;
        return temporary_files::setNewFileMode(m_fd, rechte);
    }

    int fd() const { return m_fd; }

    // Syncs the written content and gives it the file's name. 0 or the error
    // number; on an error the temporary file is gone and the file as it was.
    int ersetzeDatei()
    {
        int fehler = 0;
        if (::fsync(m_fd) != 0)
            fehler = errno;
        if (fehler == 0 && ::rename(m_name.c_str(), m_datei.c_str()) != 0)
            fehler = errno;
        if (fehler != 0)
            ::unlink(m_name.c_str());
        // The lock holds until the temporary file has the file's name or is gone.
        ::close(m_fd);
        m_fd = -1;
        if (fehler != 0)
            return fehler;
        const std::filesystem::path ordner = m_datei.has_parent_path() ? m_datei.parent_path() : ".";
        const int dir = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return 0;
    }

private:
    std::filesystem::path m_datei;
    std::string m_name;
    int m_fd = -1;
};

CSicherungsErgebnis fehlschlag(ESicherung art, int fehler)
{
    CSicherungsErgebnis ergebnis;
    ergebnis.art = art;
    if (fehler != 0)
        ergebnis.systemText = systemText(fehler);
    return ergebnis;
}

} // namespace

bool CDatenbankPruefung::weiter(const char* bytes, std::size_t anzahl)
{
    for (std::size_t i = 0; i < anzahl && !m_abgelehnt; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!m_halbeEinheit) {
            m_erstesByte = byte;
            m_halbeEinheit = true;
            continue;
        }
        m_halbeEinheit = false;
        einheit(static_cast<char16_t>(m_erstesByte | (byte << 8)));
    }
    return !m_abgelehnt;
}

bool CDatenbankPruefung::ende() const
{
    return !m_abgelehnt && !m_halbeEinheit && m_einheiten >= 3 && m_letzte == u'\n' && m_abschnitt;
}

void CDatenbankPruefung::einheit(char16_t c)
{
    const std::uint64_t index = m_einheiten++;
    m_letzte = c;
    if (index == 0) {
        m_abgelehnt = c != platform::kByteOrderMark;
        return;
    }
    if (c == 0) {
        m_abgelehnt = true;
        return;
    }
    // Sections from the first line on, or from the second after the store's
    // format line, which a file with escaped values starts with.
    if (index == 1 && c == u'#')
        m_art = EZeile::Format;
    else if ((index == 1 || m_kopfErwartet) && c != u'[') {
        m_abgelehnt = true;
        return;
    }
    m_kopfErwartet = false;
    if (c == u'\n') {
        zeilenEnde();
        return;
    }
    // No line of a data file the store wrote comes near the bound; a longer
    // one is refused before it is read any further.
    if (++m_zeilenLaenge > kMaxZeile) {
        m_abgelehnt = true;
        return;
    }
    if (m_art == EZeile::Format) {
        // The store decides what its format line is, unit by unit: the file
        // is refused at the first unit that cannot belong to it.
        m_abgelehnt = !m_formatZeile.einheit(c);
        return;
    }
    // Line by line as the store reads it: a carriage return is no part of a
    // line.
    if (c == u'\r')
        return;
    if (m_art == EZeile::Leer)
        m_art = c == u'[' ? EZeile::Kopf : EZeile::Andere;
    if (m_art == EZeile::Kopf)
        m_zeile += c;
}

void CDatenbankPruefung::zeilenEnde()
{
    if (m_art == EZeile::Format) {
        m_abgelehnt = !m_formatZeile.istFormatZeile();
        m_kopfErwartet = true;
    } else if (m_art == EZeile::Kopf) {
        // A section header is "[" name "]", read as the store reads it:
        // without white space after it or at the name's ends. The library's
        // header marks a library, not a user database.
        const std::u16string_view kopf = ohneRand(m_zeile);
        if (kopf.back() != u']' || klein(ohneRand(kopf.substr(1, kopf.size() - 2))) == u"biboinfo") {
            m_abgelehnt = true;
            return;
        }
        m_abschnitt = true;
    }
    m_zeile.clear();
    m_zeilenLaenge = 0;
    m_art = EZeile::Leer;
}

std::filesystem::path SicherheitskopieVon(const std::filesystem::path& datei)
{
    std::filesystem::path kopie = datei;
    kopie += kSicherheitskopieEndung;
    return kopie;
}

bool IstBenutzerDatenbank(const std::filesystem::path& datei)
{
    COffeneQuelle quelle;
    if (oeffneQuelle(datei, quelle) != 0)
        return false;
    CDatenbankPruefung pruefung;
    bool abgelehnt = false;
    return kopiereBloecke(quelle.fd, -1, &pruefung, abgelehnt) == 0 && !abgelehnt && pruefung.ende();
}

CSicherungsErgebnis KopiereDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel)
{
    if (einDatei(quelle, ziel))
        return fehlschlag(ESicherung::ZielIstQuelle, 0);
    COffeneQuelle offen;
    if (const int fehler = oeffneQuelle(quelle, offen); fehler != 0)
        return fehlschlag(ESicherung::Fehler, fehler);
    CNeueDatei neu;
    int fehler = neu.oeffne(ziel, rechteVon(offen.st));
    bool abgelehnt = false;
    if (fehler == 0)
        fehler = kopiereBloecke(offen.fd, neu.fd(), nullptr, abgelehnt);
    if (fehler == 0)
        fehler = neu.ersetzeDatei();
    return fehlschlag(fehler == 0 ? ESicherung::Ok : ESicherung::Fehler, fehler);
}

CSicherungsErgebnis StelleDatenbankWiederHer(const std::filesystem::path& kopie,
                                             const std::filesystem::path& datei)
{
    if (einDatei(kopie, datei))
        return fehlschlag(ESicherung::ZielIstQuelle, 0);
    COffeneQuelle offen;
    if (const int fehler = oeffneQuelle(kopie, offen); fehler != 0)
        return fehlschlag(ESicherung::Fehler, fehler);
    // The restored database keeps the permissions it had.
    struct stat alt = {};
    const bool vorhanden = ::stat(datei.c_str(), &alt) == 0;
    CNeueDatei neu;
    int fehler = neu.oeffne(datei, rechteVon(vorhanden ? alt : offen.st));
    if (fehler != 0)
        return fehlschlag(ESicherung::Fehler, fehler);
    // The bytes checked here are the ones written: the copy is not read
    // again, so a copy replaced meanwhile cannot slip past the check.
    CDatenbankPruefung pruefung;
    bool abgelehnt = false;
    fehler = kopiereBloecke(offen.fd, neu.fd(), &pruefung, abgelehnt);
    if (fehler != 0)
        return fehlschlag(ESicherung::Fehler, fehler);
    if (abgelehnt || !pruefung.ende())
        return fehlschlag(ESicherung::KeineDatenbank, 0);
    CSicherungsErgebnis ergebnis;
    // The current database is kept before anything replaces it.
    if (vorhanden) {
        const std::filesystem::path sicherung = SicherheitskopieVon(datei);
        const CSicherungsErgebnis gesichert = KopiereDatei(datei, sicherung);
        if (gesichert.art != ESicherung::Ok) {
            ergebnis.art = ESicherung::KeineSicherheitskopie;
            ergebnis.systemText = gesichert.systemText;
            return ergebnis;
        }
        ergebnis.sicherheitskopie = sicherung;
    }
    fehler = neu.ersetzeDatei();
    if (fehler != 0) {
        ergebnis.art = ESicherung::Fehler;
        ergebnis.systemText = systemText(fehler);
    }
    return ergebnis;
}
