// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DatenSicherung.h"

#include "platform/os/files.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The lists of the user database whose every entry names a record that the
// store keeps as a section of its own (section names in lower case).
constexpr std::u16string_view kRecordListen[] = {
    u"projekte", u"h\u00e4user", u"wquellen",          u"tarife",
    u"wpumpen",  u"bodenarten",  u"frostschutzmittel", u"materialienabs"};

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

bool schreibeAlles(int fd, const char* bytes, std::size_t anzahl)
{
    std::size_t fertig = 0;
    while (fertig < anzahl) {
        const ssize_t n = ::write(fd, bytes + fertig, anzahl - fertig);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        fertig += static_cast<std::size_t>(n);
    }
    return true;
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

enum class ELesen
{
    Ok,
    ZuGross,
    Fehler,
};

// The whole content of a file to restore, read once. A file larger than any
// user database is refused before a byte of it is read; one that grows past
// that size while it is read is refused too, so the memory taken stays
// bounded whatever the file claims. fehler: the error number of a failure.
ELesen liesDatenbank(const std::filesystem::path& datei, std::string& bytes, mode_t& rechte, int& fehler)
{
    COffeneQuelle quelle;
    fehler = oeffneQuelle(datei, quelle);
    if (fehler != 0)
        return ELesen::Fehler;
    if (static_cast<std::uintmax_t>(quelle.st.st_size) > kGroessteDatenbankBytes)
        return ELesen::ZuGross;
    rechte = rechteVon(quelle.st);
    // One byte more than a database may have tells a file that grew.
    const std::size_t hoechstens = static_cast<std::size_t>(kGroessteDatenbankBytes) + 1;
    constexpr std::size_t kBlock = 1u << 20;
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(quelle.st.st_size));
    for (;;) {
        const std::size_t alt = bytes.size();
        const std::size_t block = std::min(kBlock, hoechstens - alt);
        bytes.resize(alt + block);
        const ssize_t n = liesBis(quelle.fd, bytes.data() + alt, block);
        if (n < 0) {
            fehler = errno;
            bytes.clear();
            return ELesen::Fehler;
        }
        bytes.resize(alt + static_cast<std::size_t>(n));
        if (bytes.size() > kGroessteDatenbankBytes) {
            bytes.clear();
            bytes.shrink_to_fit();
            return ELesen::ZuGross;
        }
        if (static_cast<std::size_t>(n) < block)
            return ELesen::Ok;
    }
}

// Makes ziel the file that schreibe fills (given the open temporary file; it
// returns 0 or an error number): a temporary file in the folder of the file
// that ziel names (a symbolic link stays, and its target is replaced), with
// the permissions rechte, synced, then renamed over it. Leftovers of earlier
// interrupted copies to the same file go first. 0 or the error number; on an
// error the temporary file is gone and ziel is as it was.
int ersetze(const std::filesystem::path& ziel, mode_t rechte, const std::function<int(int)>& schreibe)
{
    int fehler = 0;
    const std::optional<std::filesystem::path> datei = platform::resolveLinks(ziel, &fehler);
    if (!datei)
        return fehler != 0 ? fehler : ELOOP;
    temporary_files::removeStale(*datei);
    std::string name;
    const int fd = temporary_files::createLocked(*datei, name, fehler);
    if (fd < 0)
        return fehler;
    if (::fchmod(fd, rechte) != 0)
        fehler = errno;
    if (fehler == 0)
        fehler = schreibe(fd);
    if (fehler == 0 && ::fsync(fd) != 0)
        fehler = errno;
    if (fehler == 0 && ::rename(name.c_str(), datei->c_str()) != 0)
        fehler = errno;
    if (fehler != 0)
        ::unlink(name.c_str());
    // The lock holds until the temporary file has the target's name or is gone.
    ::close(fd);
    if (fehler != 0)
        return fehler;
    const std::filesystem::path ordner = datei->has_parent_path() ? datei->parent_path() : ".";
    const int dir = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

// The store's test of a user database, on its bytes.
bool IstBenutzerInhalt(const std::string& bytes)
{
    if (bytes.size() < 6 || bytes.size() % 2 != 0)
        return false;
    const auto einheit = [&bytes](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    const std::size_t anzahl = bytes.size() / 2;
    if (einheit(0) != platform::kByteOrderMark || einheit(1) != u'[' || einheit(anzahl - 1) != u'\n')
        return false;
    // Names are matched by the store's own case rule, by which it wrote the
    // section headers.
    const auto klein = [](std::u16string text) {
        for (char16_t& c : text)
            c = KleinBuchstabe(c);
        return text;
    };
    // Line by line as the store reads it: a section header is "[" name "]";
    // the library's header marks a library, not a user database.
    std::set<std::u16string> abschnitte;
    // The records that the lists name, each of which the store writes as a
    // section of its own.
    std::vector<std::u16string> genannt;
    bool inListe = false;
    for (std::size_t anfang = 1; anfang < anzahl;) {
        std::size_t ende = anfang;
        while (einheit(ende) != u'\n')
            ++ende;
        std::u16string zeile;
        for (std::size_t i = anfang; i < ende; ++i) {
            const char16_t c = einheit(i);
            if (c == 0)
                return false; // no text
            if (c != u'\r')
                zeile += c;
        }
        anfang = ende + 1;
        if (zeile.empty())
            continue;
        if (zeile.front() != u'[') {
            if (inListe) {
                // "key=name", or the bare name.
                const std::size_t gleich = zeile.find(u'=');
                std::u16string name = gleich == std::u16string::npos ? zeile : zeile.substr(gleich + 1);
                if (!name.empty() && !IGlobal::IstBiboName(CKVXString(std::u16string_view(name))))
                    genannt.push_back(klein(std::move(name)));
            }
            continue;
        }
        if (zeile.back() != u']')
            return false;
        const std::u16string name = klein(zeile.substr(1, zeile.size() - 2));
        if (name == u"biboinfo")
            return false;
        inListe =
            std::find(std::begin(kRecordListen), std::end(kRecordListen), name) != std::end(kRecordListen);
        abschnitte.insert(name);
    }
    if (abschnitte.empty())
        return false;
    // A file cut at the end of a line reads like a whole one up to the cut;
    // what it lost shows as records that a list names without their section.
    return std::all_of(genannt.begin(), genannt.end(),
                       [&abschnitte](const std::u16string& name) { return abschnitte.count(name) != 0; });
}

CSicherungsErgebnis fehlschlag(ESicherung art, int fehler)
{
    CSicherungsErgebnis ergebnis;
    ergebnis.art = art;
    if (fehler != 0)
        ergebnis.systemText = systemText(fehler);
    return ergebnis;
}

} // namespace

std::filesystem::path SicherheitskopieVon(const std::filesystem::path& datei)
{
    std::filesystem::path kopie = datei;
    kopie += ".przed-przywroceniem";
    return kopie;
}

bool IstBenutzerDatenbank(const std::filesystem::path& datei)
{
    std::string bytes;
    mode_t rechte = 0;
    int fehler = 0;
    return liesDatenbank(datei, bytes, rechte, fehler) == ELesen::Ok && IstBenutzerInhalt(bytes);
}

CSicherungsErgebnis KopiereDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel)
{
    if (einDatei(quelle, ziel))
        return fehlschlag(ESicherung::ZielIstQuelle, 0);
    COffeneQuelle offen;
    if (const int fehler = oeffneQuelle(quelle, offen); fehler != 0)
        return fehlschlag(ESicherung::Fehler, fehler);
    // Block by block: a copy takes the same memory whatever the file's size.
    const int fehler = ersetze(ziel, rechteVon(offen.st), [&offen](int fd) {
        std::vector<char> puffer(1u << 20);
        for (;;) {
            const ssize_t n = liesBis(offen.fd, puffer.data(), puffer.size());
            if (n < 0)
                return errno;
            if (!schreibeAlles(fd, puffer.data(), static_cast<std::size_t>(n)))
                return errno == 0 ? EIO : errno;
            if (static_cast<std::size_t>(n) < puffer.size())
                return 0;
        }
    });
    return fehlschlag(fehler == 0 ? ESicherung::Ok : ESicherung::Fehler, fehler);
}

CSicherungsErgebnis StelleDatenbankWiederHer(const std::filesystem::path& kopie,
                                             const std::filesystem::path& datei)
{
    if (einDatei(kopie, datei))
        return fehlschlag(ESicherung::ZielIstQuelle, 0);
    // The bytes checked here are the ones written below: the copy is not read
    // again, so a copy replaced meanwhile cannot slip past the check.
    std::string neu;
    mode_t rechte = 0;
    int fehler = 0;
    switch (liesDatenbank(kopie, neu, rechte, fehler)) {
    case ELesen::Ok:
        break;
    case ELesen::ZuGross:
        return fehlschlag(ESicherung::ZuGross, 0);
    case ELesen::Fehler:
        return fehlschlag(ESicherung::Fehler, fehler);
    }
    if (!IstBenutzerInhalt(neu))
        return fehlschlag(ESicherung::KeineDatenbank, 0);
    CSicherungsErgebnis ergebnis;
    // The current database is kept before anything replaces it, and the
    // restored one keeps its permissions.
    struct stat alt = {};
    if (::stat(datei.c_str(), &alt) == 0) {
        rechte = rechteVon(alt);
        const std::filesystem::path sicherung = SicherheitskopieVon(datei);
        const CSicherungsErgebnis gesichert = KopiereDatei(datei, sicherung);
        if (gesichert.art != ESicherung::Ok) {
            ergebnis.art = ESicherung::KeineSicherheitskopie;
            ergebnis.systemText = gesichert.systemText;
            return ergebnis;
        }
        ergebnis.sicherheitskopie = sicherung;
    }
    fehler = ersetze(datei, rechte, [&neu](int fd) {
        return schreibeAlles(fd, neu.data(), neu.size()) ? 0 : (errno == 0 ? EIO : errno);
    });
    if (fehler != 0) {
        ergebnis.art = ESicherung::Fehler;
        ergebnis.systemText = systemText(fehler);
    }
    return ergebnis;
}
