// SPDX-License-Identifier: GPL-3.0-or-later
// The preparation of a report and its worker: the template read, its
// optional sections settled, its tokens requested from the program, the
// answers awaited and filled in.
#include "plugins/report/Report.h"

#include "platform/os/message_service.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "plugins/common/ModulRahmen.h"
#include "plugins/report/ReportTokenTabelle.h"
#include "shared/values/GlobMeldung.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned int kDateiNichtGefunden = 3102;
constexpr unsigned int kVorlagenFilter = 3541;      // report templates "*.htm *.html" and all files
constexpr unsigned int kVorlageWaehlenTitel = 3648; // choose a report template
constexpr unsigned int kKeinSpeicherFuerDialog = 3589;
constexpr unsigned int kNummerierterName = 3540;     // "%s%i.htm"
constexpr unsigned int kTempReport = 3147;           // "tempreport.htm"
constexpr unsigned int kReportFilter = 3539;         // reports "*.htm *.html" and all files
constexpr unsigned int kReportSpeichernTitel = 3640; // save report as
constexpr unsigned int kVorlageIstReport = 3590;
constexpr unsigned int kReportAktiv = 3641;
constexpr unsigned int kNichtVorbereitet = 3642;
constexpr unsigned int kVorlageLesen = 3643;
constexpr unsigned int kVorlageParsen = 3644;
constexpr unsigned int kVorlageZuGross = 3645;
constexpr unsigned int kVorlageVorbereiten = 3647;
constexpr unsigned int kVorlageIstOrdner = 7779;
constexpr unsigned int kVorlageKeineDatei = 7780;
constexpr unsigned int kVorlageLeer = 7781;
constexpr unsigned int kVorlageKeinUtf8 = 7782;          // "%u": the line of the bad byte
constexpr unsigned int kVorlageFehltInBibliothek = 7783; // "%u": the template's id
constexpr unsigned int kVorlageAusBibliothek = 7784;     // "%u": the template's id
constexpr unsigned int kOrdnerFehlt = 3763;
constexpr unsigned int kErsatzName = 7750;
constexpr unsigned int kStilInformation = 64;

constexpr std::uintmax_t kMaxVorlageBytes = 524000;
constexpr int kStatusStartAbgelehnt = 1;
constexpr int kStatusStartFehler = 2;
constexpr int kStatusFehler = 3;
constexpr int kStatusAusnahme = 4;
constexpr int kStatusUnvollstaendig = 10;

constexpr std::u16string_view kTokenAnfang = u"#KVX_";
constexpr std::u16string_view kHtmlEnde = u"</html>";

// A post fails only while the main window has no receiver; a program that
// is closing never gets one again, so the retries end.
constexpr int kPostVersuche = 50;
constexpr auto kPostPause = std::chrono::milliseconds(10);

bool Poste(platform::WindowHandle fenster, unsigned int nachricht, platform::MessageWParam w,
           platform::MessageLParam l)
{
    for (int versuch = 0; versuch < kPostVersuche; ++versuch) {
        if (platform::postWindowMessage(fenster, nachricht, w, l))
            return true;
        std::this_thread::sleep_for(kPostPause);
    }
    return false;
}

fs::path Pfad(const CKVXString& text)
{
    return fs::path(text.m_str);
}

bool Existiert(const CKVXString& pfad)
{
    std::error_code fehler;
    return !pfad.m_str.empty() && fs::exists(Pfad(pfad), fehler);
}

// The same file, however the two paths name it (relative parts, links).
bool GleicheDatei(const CKVXString& a, const CKVXString& b)
{
    std::error_code fehlerA;
    std::error_code fehlerB;
    const fs::path ka = fs::weakly_canonical(Pfad(a), fehlerA);
    const fs::path kb = fs::weakly_canonical(Pfad(b), fehlerB);
    if (fehlerA || fehlerB)
        return Pfad(a) == Pfad(b);
    return ka == kb;
}

// A template's text as its bytes give it.
struct VorlagenText
{
    std::u16string text;
    // A UTF-8 template with a byte that is no UTF-8: the line of the first
    // such byte, counted from 1; 0 when there is none.
    std::size_t fehlerZeile = 0;
};

// Template bytes as text: UTF-16 with its byte-order mark; otherwise 8-bit
// text as the platform decides it (UTF-8 by its mark or as a whole, or a
// Windows-1250 template of older editions). The text ends at its first NUL.
VorlagenText AlsText(std::span<const std::byte> bytes)
{
    VorlagenText gelesen;
    const auto b = [&bytes](std::size_t i) { return std::to_integer<unsigned>(bytes[i]); };
    if (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
        const bool little = b(0) == 0xFF;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            gelesen.text +=
                static_cast<char16_t>(little ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1)));
        gelesen.text.resize(std::min(gelesen.text.size(), gelesen.text.find(u'\0')));
        return gelesen;
    }
    std::string_view roh(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    roh = roh.substr(0, roh.find('\0'));
    platform::EightBitText text = platform::decodeEightBit(roh);
    gelesen.text = std::move(text.text);
    gelesen.fehlerZeile = text.firstBadLine;
    return gelesen;
}

// An open file, closed when it goes.
struct Dateinummer
{
    explicit Dateinummer(int nummer) : fd(nummer) {}
    Dateinummer(const Dateinummer&) = delete;
    Dateinummer& operator=(const Dateinummer&) = delete;
    ~Dateinummer()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};

// A template without a character to show gives a blank report.
bool IstLeer(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\xFEFF';
    });
}

} // namespace

// ------------------------------------------------------------------ preparation

std::u16string CReport::SichererDateiName(std::u16string_view name)
{
    std::u16string sicher;
    for (const char16_t c : name) {
        const bool verboten = c < 0x20 || c == u'/' || c == u'\\' || c == u'*' || c == u'?' || c == u'|' ||
                              c == u':' || c == u'<' || c == u'>' || c == u'"';
        sicher += verboten ? u'_' : c;
    }
    const auto rand = [](char16_t c) { return c == u'.' || c == u' '; };
    while (!sicher.empty() && rand(sicher.front()))
        sicher.erase(sicher.begin());
    while (!sicher.empty() && rand(sicher.back()))
        sicher.pop_back();
    if (sicher.empty())
        sicher = CKVXString(kErsatzName, u"raport").m_str;
    return sicher;
}

std::optional<fs::path> CReport::WaehleReportDatei(const fs::path& ordner, const std::u16string& vorschlag)
{
    for (;;) {
        std::optional<std::u16string> gewaehlt;
        try {
            gewaehlt = platform::messageService().chooseFileToSave(
                nullptr, ordner.u16string(), vorschlag, CKVXString(kReportSpeichernTitel, u"").m_str,
                CKVXString(kReportFilter, u"Wszystkie pliki (*)").m_str, u"htm");
        } catch (const std::bad_alloc&) {
            ModulMessageBox(CKVXString(kKeinSpeicherFuerDialog, u""), CKVXString(kProgrammName, u""),
                            kStilInformation, nullptr);
            return fs::path();
        }
        if (!gewaehlt || gewaehlt->empty())
            return std::nullopt;
        const CKVXString datei{std::u16string_view(*gewaehlt)};
        if (m_uiVorlageResId == 0 && GleicheDatei(datei, m_sVorlage)) {
            ModulMessageBox(CKVXString(kVorlageIstReport, u""), CKVXString(kProgrammName, u""),
                            kStilInformation, nullptr);
            continue;
        }
        return fs::path(*gewaehlt);
    }
}

int CReport::Vorbereiten(platform::WindowHandle hostFenster, const std::array<unsigned long, 5>& flags)
{
    m_bVorbereitet = 0;
    try {
        if (m_bAktiv.load())
            ThrowModulFehler(kReportAktiv, nullptr);
        // The project's switches keep or drop the template's optional
        // sections: solar, earth-air exchanger, ventilation, cooling (the
        // fifth, photovoltaics, has no section). A project without a solar
        // plant gets no solar section.
        m_bAbschnittSolar = flags[0] != 0;
        m_bAbschnittErdluft = flags[1] != 0;
        m_bAbschnittLueftung = flags[2] != 0;
        m_bAbschnittKuehlung = flags[3] != 0;
        // Never a broadcast: a handle that names no window gets no message.
        m_hZielWnd = hostFenster;
        m_sReport = CKVXString();

        // Without a template file the user chooses one, starting in the
        // template folder; a cancelled choice ends the run without a word.
        if (m_uiVorlageResId == 0 && !Existiert(m_sVorlage)) {
            std::optional<std::u16string> gewaehlt;
            try {
                gewaehlt = platform::messageService().chooseFileToOpen(
                    nullptr, m_sVorlageOrdner.m_str, CKVXString(kVorlageWaehlenTitel, u"").m_str,
                    CKVXString(kVorlagenFilter, u"Wszystkie pliki (*)").m_str);
            } catch (const std::bad_alloc&) {
                ModulMessageBox(CKVXString(kKeinSpeicherFuerDialog, u""), CKVXString(kProgrammName, u""),
                                kStilInformation, nullptr);
                return 0;
            }
            if (!gewaehlt || gewaehlt->empty())
                return 2;
            m_sVorlage = CKVXString(std::u16string_view(*gewaehlt));
            if (!Existiert(m_sVorlage))
                ThrowModulFehler(kDateiNichtGefunden, m_sVorlage.m_str.c_str());
        }

        const std::u16string name = SichererDateiName(m_sName.m_str);
        fs::path ordner = Pfad(m_sReportOrdner);
        if (m_bSpeichern) {
            // A kept report lies in the report name's own sub-folder.
            std::error_code fehler;
            if (!m_sReportOrdner.m_str.empty() && fs::is_directory(ordner, fehler)) {
                const fs::path unter = ordner / name;
                fs::create_directory(unter, fehler);
                if (fs::is_directory(unter, fehler))
                    ordner = unter;
            }
        }
        std::error_code fehler;
        if (m_sReportOrdner.m_str.empty() || !fs::is_directory(ordner, fehler)) {
            ModulMessageBox(CKVXString(kOrdnerFehlt, u""), m_sReportOrdner, kStilInformation, nullptr);
            return 0;
        }

        fs::path datei;
        if (m_bSpeichern) {
            // A kept report is named by the user; the report folder becomes
            // the folder of the chosen file, where its pictures go too.
            // The first numbered name that is free is proposed.
            std::u16string vorschlag;
            for (int nummer = 0; vorschlag.empty(); ++nummer) {
                CKVXString dateiName;
                dateiName.Format(kNummerierterName, name, nummer);
                if (!fs::exists(ordner / dateiName.m_str, fehler))
                    vorschlag = dateiName.m_str;
            }
            const std::optional<fs::path> gewaehlt = WaehleReportDatei(ordner, vorschlag);
            if (!gewaehlt)
                return 2;
            if (gewaehlt->empty())
                return 0;
            datei = fs::absolute(*gewaehlt, fehler);
            if (fehler)
                datei = *gewaehlt;
            m_sReportOrdner = CKVXString(std::u16string_view(datei.parent_path().u16string()));
        } else if (m_bNummeriert) {
            CKVXString dateiName;
            dateiName.Format(kNummerierterName, name, 0);
            datei = ordner / dateiName.m_str;
        } else {
            datei = ordner / CKVXString(kTempReport, u"tempreport.htm").m_str;
        }
        m_sReport = CKVXString(std::u16string_view(datei.u16string()));
        if (m_uiVorlageResId == 0 && GleicheDatei(m_sReport, m_sVorlage)) {
            ModulMessageBox(CKVXString(kVorlageIstReport, u""), CKVXString(kProgrammName, u""),
                            kStilInformation, nullptr);
            m_sReport = CKVXString();
            return 0;
        }
        m_sVorlageText = CKVXString();
        m_bVorbereitet = 1;
        return 1;
    } catch (const platform::UserException&) {
        return 0;
    }
}

// ------------------------------------------------------------------ start and worker

void CReport::Starte()
{
    int status = 0;
    bool gesetzt = false;
    try {
        if (!m_bVorbereitet)
            ThrowModulFehler(kNichtVorbereitet, nullptr);
        if (m_bAktiv.load())
            ThrowModulFehler(kReportAktiv, nullptr);
        if (m_thread.joinable())
            m_thread.join();
        m_bAktiv = true;
        gesetzt = true;
        m_bAbbruch = false;
        m_bBeendet = false;
        m_nStatus = 0;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_mapTokenWerte.clear();
            m_setFehlgeschlagen.clear();
            m_sFehler = CKVXString();
        }
        m_thread = std::thread([this] { ReportThreadProc(); });
        return;
    } catch (const platform::UserException&) {
        status = kStatusStartAbgelehnt;
    } catch (const std::exception&) {
        status = kStatusStartFehler;
    }
    if (gesetzt)
        m_bAktiv = false;
    Poste(m_hZielWnd.load(), m_uiNachricht, 0, static_cast<platform::MessageLParam>(status));
}

void CReport::Stoppe()
{
    RufeAbbruch();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void CReport::RufeAbbruch()
{
    {
        // Set under the lock: a worker between its look at the flag and its
        // wait would otherwise miss the wake-up and wait out its whole time.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_bAbbruch = true;
    }
    m_bedingung.notify_all();
}

void CReport::WorkerFehler(unsigned int textId, const std::u16string& kontext)
{
    CKVXString text(textId, u"");
    if (!kontext.empty())
        text.m_str += u"\n(" + kontext + u")";
    WorkerFehler(text);
}

void CReport::WorkerFehler(const CKVXString& text)
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_sFehler.m_str.empty())
            m_sFehler = text;
    }
    platform::throwUserException();
}

void CReport::ReportThreadProc()
{
    int status = 0;
    try {
        try {
            const bool gelesen = m_uiVorlageResId != 0 ? LadeVorlageAusRessource() : LadeVorlageAusDatei();
            if (!gelesen)
                WorkerFehler(kVorlageLesen, m_sVorlage.m_str);
        } catch (const platform::UserException&) {
            throw;
        } catch (const std::exception&) {
            WorkerFehler(kVorlageLesen, m_sVorlage.m_str);
        }
        if (m_bAbbruch.load())
            return;
        try {
            BearbeiteAbschnitte();
        } catch (const std::exception&) {
            WorkerFehler(kVorlageVorbereiten, {});
        }
        if (m_bAbbruch.load())
            return;
        try {
            SucheTokens();
        } catch (const platform::UserException&) {
            throw;
        } catch (const std::exception&) {
            WorkerFehler(kVorlageParsen, {});
        }
        if (m_bAbbruch.load())
            return;
    } catch (const platform::UserException&) {
        status = kStatusFehler;
    } catch (...) {
        status = kStatusAusnahme;
    }
    if (m_bBeendet.exchange(true))
        return;
    if (!Beende(status, status == 0))
        m_bBeendet = false; // the abort finishes it
}

bool CReport::LadeVorlageAusRessource()
{
    std::optional<std::span<const std::byte>> daten;
    if (m_ressourcen)
        daten = m_ressourcen->find("HTML", m_uiVorlageResId);
    if (!daten) {
        CKVXString text;
        text.Format(kVorlageFehltInBibliothek, m_uiVorlageResId);
        WorkerFehler(text);
    }
    VorlagenText gelesen = AlsText(*daten);
    const std::size_t ende = gelesen.text.find(kHtmlEnde);
    if (ende != std::u16string::npos && ende > 0)
        gelesen.text.resize(ende + kHtmlEnde.size());
    CKVXString name;
    name.Format(kVorlageAusBibliothek, m_uiVorlageResId);
    PruefeVorlagenText(gelesen.text, gelesen.fehlerZeile, name.m_str);
    m_sVorlageText.m_str = std::move(gelesen.text);
    return true;
}

bool CReport::LadeVorlageAusDatei()
{
    const std::u16string& name = m_sVorlage.m_str;
    const std::string pfad = platform::toUtf8(name);
    // What the path names is looked at before it is opened: a pipe would
    // wait for a writer, a device might act on being opened.
    struct stat art
    {};
    if (::stat(pfad.c_str(), &art) != 0)
        return false;
    if (S_ISDIR(art.st_mode))
        WorkerFehler(kVorlageIstOrdner, name);
    if (!S_ISREG(art.st_mode))
        WorkerFehler(kVorlageKeineDatei, name);
    const Dateinummer datei(::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (datei.fd < 0)
        return false;
    // What was opened is checked again: the path may have been replaced in
    // between.
    if (::fstat(datei.fd, &art) != 0 || !S_ISREG(art.st_mode))
        return false;
    if (static_cast<std::uintmax_t>(art.st_size) > kMaxVorlageBytes)
        WorkerFehler(kVorlageZuGross, name);
    // One byte more than allowed shows a file that grew meanwhile.
    std::vector<std::byte> bytes(kMaxVorlageBytes + 1);
    std::size_t anzahl = 0;
    while (anzahl < bytes.size()) {
        const ssize_t n = ::read(datei.fd, bytes.data() + anzahl, bytes.size() - anzahl);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        anzahl += static_cast<std::size_t>(n);
    }
    if (anzahl > kMaxVorlageBytes)
        WorkerFehler(kVorlageZuGross, name);
    bytes.resize(anzahl);
    VorlagenText text = AlsText(bytes);
    PruefeVorlagenText(text.text, text.fehlerZeile, name);
    m_sVorlageText.m_str = std::move(text.text);
    return true;
}

void CReport::PruefeVorlagenText(std::u16string_view text, std::size_t fehlerZeile,
                                 const std::u16string& name)
{
    if (IstLeer(text))
        WorkerFehler(kVorlageLeer, name);
    if (fehlerZeile != 0) {
        CKVXString grund;
        grund.Format(kVorlageKeinUtf8, static_cast<unsigned int>(fehlerZeile));
        grund.m_str += u"\n(" + name + u")";
        WorkerFehler(grund);
    }
}

void CReport::BearbeiteAbschnitt(std::u16string& text, std::u16string_view start, std::u16string_view ende,
                                 bool behalten)
{
    const auto entferne = [&text](std::u16string_view was) {
        for (std::size_t pos = text.find(was); pos != std::u16string::npos; pos = text.find(was, pos))
            text.erase(pos, was.size());
    };
    if (behalten) {
        entferne(start);
        entferne(ende);
        return;
    }
    const std::size_t von = 0;
    for (;;) {
        const std::size_t a = text.find(start, von);
        if (a == std::u16string::npos)
            return;
        const std::size_t e = text.find(ende, a);
        if (e == std::u16string::npos)
            return;
        const std::u16string abschnitt = text.substr(a, e + ende.size() - a);
        entferne(abschnitt);
    }
}

void CReport::BearbeiteAbschnitte()
{
    std::u16string& text = m_sVorlageText.m_str;
    BearbeiteAbschnitt(text, u"#KVX_IF_SOLAR#", u"#KVX_SOLAR_IF#", m_bAbschnittSolar);
    BearbeiteAbschnitt(text, u"#KVX_IF_ERDLU#", u"#KVX_ERDLU_IF#", m_bAbschnittErdluft);
    BearbeiteAbschnitt(text, u"#KVX_IF_LUEFT#", u"#KVX_LUEFT_IF#", m_bAbschnittLueftung);
    BearbeiteAbschnitt(text, u"#KVX_IF_KUEHL#", u"#KVX_KUEHL_IF#", m_bAbschnittKuehlung);
}

void CReport::SucheTokens()
{
    const std::u16string& text = m_sVorlageText.m_str;
    for (std::size_t pos = text.find(kTokenAnfang); pos != std::u16string::npos && !m_bAbbruch.load();
         pos = text.find(kTokenAnfang, pos + kTokenAnfang.size())) {
        const int id = GetReportTokenID(std::u16string_view(text).substr(pos));
        if (id <= 0)
            continue;
        const std::u16string token(GetReportToken(static_cast<unsigned long>(id)));
        bool neu = false;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            neu = m_mapTokenWerte.emplace(token, kReportWertFehlt).second;
        }
        // Each distinct token is requested once; the program answers on its
        // own thread after the post returns.
        if (neu && !Poste(m_hZielWnd.load(), m_uiNachricht, static_cast<platform::MessageWParam>(id), 0))
            WorkerFehler(kVorlageParsen, token);
    }
}

bool CReport::Beende(int status, bool warten)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const auto offen = [this] {
        for (const auto& [token, wert] : m_mapTokenWerte)
            if (wert == kReportWertFehlt && !m_setFehlgeschlagen.contains(token))
                return true;
        return false;
    };
    if (warten) {
        m_bedingung.wait_for(lock, m_wartezeit, [&] { return m_bAbbruch.load() || !offen(); });
        if (m_bAbbruch.load())
            return false;
    }
    // A report with a value missing or failed is not complete.
    if (status == 0) {
        for (const auto& [token, wert] : m_mapTokenWerte) {
            if (wert == kReportWertFehlt) {
                status += kStatusUnvollstaendig;
                break;
            }
        }
    }
    m_nStatus = status;
    // One pass over the text: a value that holds a token's text stays as it is.
    std::u16string& text = m_sVorlageText.m_str;
    std::u16string gefuellt;
    gefuellt.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t fund = text.find(kTokenAnfang, pos);
        if (fund == std::u16string::npos || fund + kReportTokenLaenge > text.size()) {
            gefuellt.append(text, pos, std::u16string::npos);
            break;
        }
        gefuellt.append(text, pos, fund - pos);
        const auto wert = m_mapTokenWerte.find(text.substr(fund, kReportTokenLaenge));
        if (wert != m_mapTokenWerte.end()) {
            gefuellt += wert->second;
            pos = fund + kReportTokenLaenge;
        } else {
            gefuellt.append(text, fund, kTokenAnfang.size());
            pos = fund + kTokenAnfang.size();
        }
    }
    text = std::move(gefuellt);
    lock.unlock();
    m_bAktiv = false;
    Poste(m_hZielWnd.load(), m_uiNachricht, 0, static_cast<platform::MessageLParam>(status));
    return true;
}

std::set<std::u16string> CReport::FehlendeTokens() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    std::set<std::u16string> fehlend = m_setFehlgeschlagen;
    for (const auto& [token, wert] : m_mapTokenWerte)
        if (wert == kReportWertFehlt)
            fehlend.insert(token);
    return fehlend;
}

CKVXString CReport::LetzterFehler() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_sFehler;
}
