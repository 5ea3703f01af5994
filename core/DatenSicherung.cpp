// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DatenSicherung.h"

#include "platform/os/files.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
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

bool schreibeAlles(int fd, const std::string& bytes)
{
    std::size_t fertig = 0;
    while (fertig < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + fertig, bytes.size() - fertig);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        fertig += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the bytes as ziel: a temporary file in ziel's folder, synced, then
// renamed over ziel. 0 or the error number.
int ersetze(const std::filesystem::path& ziel, const std::string& bytes)
{
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : ".";
    std::string name = (ordner / ("." + ziel.filename().string() + ".kopia-XXXXXX")).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat alt = {};
    const mode_t modus = ::stat(ziel.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : [] {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        return static_cast<mode_t>(0666 & ~maske);
    }();
    int fehler = 0;
    if (::fchmod(fd, modus) != 0 || !schreibeAlles(fd, bytes) || ::fsync(fd) != 0)
        fehler = errno == 0 ? EIO : errno;
    if (::close(fd) != 0 && fehler == 0)
        fehler = errno;
    if (fehler == 0 && ::rename(name.c_str(), ziel.c_str()) != 0)
        fehler = errno;
    if (fehler != 0) {
        ::unlink(name.c_str());
        return fehler;
    }
    const int dir = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

std::optional<std::string> lies(const std::filesystem::path& datei, std::u16string& text)
{
    std::string fehler;
    std::optional<std::string> bytes = platform::readWholeFile(datei, &fehler);
    if (!bytes)
        text = platform::fromEightBit(fehler);
    return bytes;
}

} // namespace

std::filesystem::path SicherheitskopieVon(const std::filesystem::path& datei)
{
    std::filesystem::path kopie = datei;
    kopie += ".vor-przywroceniem";
    return kopie;
}

bool IstBenutzerDatenbank(const std::filesystem::path& datei)
{
    std::u16string unbenutzt;
    const std::optional<std::string> bytes = lies(datei, unbenutzt);
    if (!bytes || bytes->size() < 6 || bytes->size() % 2 != 0)
        return false;
    const auto einheit = [&bytes](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>((*bytes)[2 * i]) |
                                     (static_cast<unsigned char>((*bytes)[2 * i + 1]) << 8));
    };
    const std::size_t anzahl = bytes->size() / 2;
    if (einheit(0) != platform::kByteOrderMark || einheit(1) != u'[' || einheit(anzahl - 1) != u'\n')
        return false;
    const auto klein = [](std::u16string text) {
        for (char16_t& c : text)
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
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

CSicherungsErgebnis KopiereDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel)
{
    CSicherungsErgebnis ergebnis;
    if (einDatei(quelle, ziel)) {
        ergebnis.art = ESicherung::ZielIstQuelle;
        return ergebnis;
    }
    const std::optional<std::string> bytes = lies(quelle, ergebnis.systemText);
    if (!bytes) {
        ergebnis.art = ESicherung::Fehler;
        return ergebnis;
    }
    if (const int fehler = ersetze(ziel, *bytes); fehler != 0) {
        ergebnis.art = ESicherung::Fehler;
        ergebnis.systemText = systemText(fehler);
    }
    return ergebnis;
}

CSicherungsErgebnis StelleDatenbankWiederHer(const std::filesystem::path& kopie,
                                             const std::filesystem::path& datei)
{
    CSicherungsErgebnis ergebnis;
    if (einDatei(kopie, datei)) {
        ergebnis.art = ESicherung::ZielIstQuelle;
        return ergebnis;
    }
    if (!IstBenutzerDatenbank(kopie)) {
        ergebnis.art = ESicherung::KeineDatenbank;
        return ergebnis;
    }
    const std::optional<std::string> neu = lies(kopie, ergebnis.systemText);
    if (!neu) {
        ergebnis.art = ESicherung::Fehler;
        return ergebnis;
    }
    // The current database is kept before anything replaces it.
    std::error_code ec;
    if (std::filesystem::exists(datei, ec)) {
        const std::filesystem::path sicherung = SicherheitskopieVon(datei);
        const CSicherungsErgebnis gesichert = KopiereDatei(datei, sicherung);
        if (gesichert.art != ESicherung::Ok) {
            ergebnis.art = ESicherung::KeineSicherheitskopie;
            ergebnis.systemText = gesichert.systemText;
            return ergebnis;
        }
        ergebnis.sicherheitskopie = sicherung;
    }
    if (const int fehler = ersetze(datei, *neu); fehler != 0) {
        ergebnis.art = ESicherung::Fehler;
        ergebnis.systemText = systemText(fehler);
    }
    return ergebnis;
}
