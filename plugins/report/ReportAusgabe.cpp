// SPDX-License-Identifier: GPL-3.0-or-later
// The report's output: the report file written (function code 162), and a
// report shown or printed with the desktop's handler or the viewer that the
// user configured (codes 160 and 161).
#include "plugins/report/ReportAusgabe.h"

#include "platform/os/document_handler.h"
#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/process.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "plugins/common/ModulRahmen.h"
#include "plugins/report/KVXReportApp.h"
#include "plugins/report/Report.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/GlobMeldung.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned int kFilterText = 3539;
constexpr unsigned int kWahlTitel = 3588;
constexpr unsigned int kKeinSpeicherFuerDialog = 3589;
constexpr unsigned int kReportAktiv = 3641;
constexpr unsigned int kFehlerBeimAusfuehren = 3276;
constexpr unsigned int kReportUnvollstaendig = 7775;
constexpr unsigned int kAusserhalbDesOrdners = 7777;
// Nothing installed shows the report; the viewer of the options is missing.
constexpr unsigned int kKeinProgramm = 7952;
constexpr unsigned int kBetrachterFehlt = 7953;
constexpr unsigned int kStilAusrufezeichen = 48;
constexpr unsigned int kStilInformation = 64;
constexpr int kAbbruchStatus = 100;
// The missing values named in the message; the rest are counted.
constexpr std::size_t kGenannteTokens = 12;

std::u16string Klein(std::u16string_view text)
{
    std::u16string klein(text);
    for (char16_t& c : klein)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return klein;
}

bool Leer(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IstBuchstabe(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

fs::path Pfad(const CKVXString& text)
{
    return fs::path(text.m_str);
}

// The one declaration of the encoding the report is written in.
constexpr std::u16string_view kKodierung = u"<meta charset=\"utf-8\">";

// A stretch of the text, from anfang up to ende.
struct Bereich
{
    std::size_t anfang;
    std::size_t ende;
};

// What of a report's markup its encoding declaration depends on.
struct HtmlMarkup
{
    // Just after the first <head> tag, after the first <html> tag and after
    // a leading <!DOCTYPE> (0 without one); npos when the text has none.
    std::size_t nachKopf = std::u16string::npos;
    std::size_t nachHtml = std::u16string::npos;
    std::size_t nachDoctype = 0;
    // The <meta> tags that declare an encoding, in the order of the text.
    std::vector<Bereich> kodierungen;
};

bool BeginntMit(std::u16string_view klein, std::size_t pos, std::u16string_view was)
{
    return klein.substr(pos, was.size()) == was;
}

// Reads a tag from its "<" up to its ">" as the HTML parser does: a ">"
// inside a quoted attribute value does not end it. Gives the position after
// the tag (the text's end when it is not closed), its name in lower case and
// its attributes with names in lower case.
std::size_t LiesTag(std::u16string_view t, std::u16string_view klein, std::size_t pos, std::u16string& name,
                    std::vector<std::pair<std::u16string, std::u16string>>& attribute)
{
    std::size_t i = pos + 1;
    while (i < t.size() && !Leer(t[i]) && t[i] != u'/' && t[i] != u'>')
        ++i;
    name.assign(klein.substr(pos + 1, i - pos - 1));
    attribute.clear();
    while (i < t.size()) {
        while (i < t.size() && (Leer(t[i]) || t[i] == u'/'))
            ++i;
        if (i >= t.size())
            break;
        if (t[i] == u'>')
            return i + 1;
        const std::size_t nameAnfang = i;
        while (i < t.size() && !Leer(t[i]) && t[i] != u'/' && t[i] != u'>' &&
               (t[i] != u'=' || i == nameAnfang))
            ++i;
        std::u16string attributName(klein.substr(nameAnfang, i - nameAnfang));
        std::size_t j = i;
        while (j < t.size() && Leer(t[j]))
            ++j;
        std::u16string wert;
        if (j < t.size() && t[j] == u'=') {
            ++j;
            while (j < t.size() && Leer(t[j]))
                ++j;
            if (j < t.size() && (t[j] == u'"' || t[j] == u'\'')) {
                const std::size_t schluss = t.find(t[j], j + 1);
                const std::size_t wertEnde = schluss == std::u16string_view::npos ? t.size() : schluss;
                wert.assign(klein.substr(j + 1, wertEnde - j - 1));
                j = wertEnde == t.size() ? t.size() : wertEnde + 1;
            } else {
                const std::size_t wertAnfang = j;
                while (j < t.size() && !Leer(t[j]) && t[j] != u'>')
                    ++j;
                wert.assign(klein.substr(wertAnfang, j - wertAnfang));
            }
            i = j;
        }
        attribute.emplace_back(std::move(attributName), std::move(wert));
    }
    return t.size();
}

bool DeklariertKodierung(const std::vector<std::pair<std::u16string, std::u16string>>& attribute)
{
    for (const auto& [name, wert] : attribute) {
        if (name == u"charset")
            return true;
        if (name == u"http-equiv") {
            std::u16string_view w(wert);
            while (!w.empty() && Leer(w.front()))
                w.remove_prefix(1);
            while (!w.empty() && Leer(w.back()))
                w.remove_suffix(1);
            if (w == u"content-type")
                return true;
        }
    }
    return false;
}

// Walks the markup of the text: comments, the doctype and the text inside
// script, style, title and textarea are passed over, so that only the
// template's own tags count. The filled values cannot make a tag: their
// "<" became "&lt;".
HtmlMarkup LiesMarkup(std::u16string_view t)
{
    HtmlMarkup markup;
    const std::u16string klein = Klein(t);
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> attribute;
    bool nurAnfang = true;
    for (std::size_t pos = t.find(u'<'); pos != std::u16string::npos; pos = t.find(u'<', pos)) {
        if (BeginntMit(klein, pos, u"<!--")) {
            const std::size_t ende = klein.find(u"-->", pos + 4);
            pos = ende == std::u16string::npos ? t.size() : ende + 3;
            continue;
        }
        if (BeginntMit(klein, pos, u"<!") || BeginntMit(klein, pos, u"<?") || BeginntMit(klein, pos, u"</")) {
            const std::size_t ende = t.find(u'>', pos);
            const bool doctype = BeginntMit(klein, pos, u"<!doctype");
            pos = ende == std::u16string::npos ? t.size() : ende + 1;
            if (doctype && nurAnfang)
                markup.nachDoctype = pos;
            nurAnfang = false;
            continue;
        }
        nurAnfang = false;
        if (pos + 1 >= t.size() || !IstBuchstabe(t[pos + 1])) {
            ++pos; // a "<" that begins no tag is text
            continue;
        }
        const std::size_t anfang = pos;
        pos = LiesTag(t, klein, pos, name, attribute);
        if (name == u"meta" && DeklariertKodierung(attribute))
            markup.kodierungen.push_back({anfang, pos});
        else if (name == u"head" && markup.nachKopf == std::u16string::npos)
            markup.nachKopf = pos;
        else if (name == u"html" && markup.nachHtml == std::u16string::npos)
            markup.nachHtml = pos;
        else if (name == u"script" || name == u"style" || name == u"title" || name == u"textarea") {
            const std::size_t ende = klein.find(u"</" + name, pos);
            pos = ende == std::u16string::npos ? t.size() : ende;
        }
    }
    return markup;
}

// Whether the path lies inside the folder, both taken with their links and
// relative parts resolved.
bool LiegtIn(const fs::path& pfad, const fs::path& ordner)
{
    std::error_code fehler;
    const fs::path o = fs::weakly_canonical(ordner, fehler);
    if (fehler || o.empty())
        return false;
    const fs::path p = fs::weakly_canonical(pfad, fehler);
    if (fehler)
        return false;
    const auto [rest, _] = std::mismatch(o.begin(), o.end(), p.begin(), p.end());
    return rest == o.end();
}

bool GleicheDatei(const fs::path& a, const fs::path& b)
{
    std::error_code fehlerA;
    std::error_code fehlerB;
    const fs::path ka = fs::weakly_canonical(a, fehlerA);
    const fs::path kb = fs::weakly_canonical(b, fehlerB);
    return fehlerA || fehlerB ? a == b : ka == kb;
}

// Writes the bytes as the program writes its files: into a temporary file
// beside the target, synced, which then takes the target's name. A failed
// write, sync or rename leaves what was there and no temporary file. Empty on
// success, else the system's reason.
std::string SchreibeErsetzend(const fs::path& ziel, const std::string& bytes)
{
    temporary_files::Replacement ersatz;
    std::string grund;
    if (!ersatz.begin(ziel, grund))
        return grund;
    if (!platform::writeAll(ersatz.descriptor(), bytes.data(), bytes.size()))
        return std::strerror(errno);
    if (!ersatz.commit(grund))
        return grund;
    return {};
}

unsigned int StartFehlerText(platform::StartResult ergebnis)
{
    switch (ergebnis) {
    case platform::StartResult::NotFound:
        return 3159;
    case platform::StartResult::NotExecutable:
        return 3158;
    case platform::StartResult::Started:
    case platform::StartResult::Failed:
    case platform::StartResult::NoProgram:
    case platform::StartResult::AlreadyTold:
        break;
    }
    return 3161;
}

// The two boxes of a start that failed: the reason with what was started,
// then the error of the execution with it as its context.
void MeldeStartFehler(unsigned int grundText, const std::u16string& gestartet)
{
    CKVXString grund;
    grund.Format(grundText, CKVXString(std::u16string_view(gestartet)));
    ModulMessageBox(grund, CKVXString(kProgrammName, u""), kStilAusrufezeichen, nullptr);
    ZeigeModulFehler(kFehlerBeimAusfuehren, gestartet.c_str());
}

// The one box for a report that no program can show: what is missing and how
// to get it, and where the report lies meanwhile. The second box of a failed
// start would only repeat it as an error of the execution.
void MeldeFehlendesProgramm(const CKVXString& text)
{
    ModulMessageBox(text, CKVXString(kProgrammName, u""), kStilAusrufezeichen, nullptr);
}

} // namespace

// ------------------------------------------------------------------ the viewer command

CBetrachterAufruf TeileBetrachterBefehl(std::u16string_view befehl, std::u16string_view reportDatei)
{
    std::vector<std::u16string> worte = platform::splitCommandLine(befehl);
    CBetrachterAufruf aufruf;
    if (worte.empty())
        return aufruf;
    bool ersetzt = false;
    // The file goes into the arguments only: the program's own path may hold
    // "%1" as a folder's name.
    for (auto wort = worte.begin() + 1; wort != worte.end(); ++wort) {
        std::u16string& w = *wort;
        for (std::size_t pos = w.find(u"%1"); pos != std::u16string::npos; pos = w.find(u"%1", pos)) {
            w.replace(pos, 2, reportDatei);
            pos += reportDatei.size();
            ersetzt = true;
        }
    }
    if (!ersetzt)
        worte.emplace_back(reportDatei);
    aufruf.programm = worte.front();
    aufruf.parameter.assign(worte.begin() + 1, worte.end());
    return aufruf;
}

// ------------------------------------------------------------------ the report file

std::string ReportAlsUtf8(std::u16string_view text)
{
    std::u16string t(text);
    if (!t.empty() && t.front() == u'\xFEFF')
        t.erase(0, 1);
    if (t.empty())
        return {};
    const HtmlMarkup markup = LiesMarkup(t);
    // Removed from the back, so that the positions before stay valid.
    std::size_t einfuegen = markup.nachKopf != std::u16string::npos   ? markup.nachKopf
                            : markup.nachHtml != std::u16string::npos ? markup.nachHtml
                                                                      : markup.nachDoctype;
    for (auto it = markup.kodierungen.rbegin(); it != markup.kodierungen.rend(); ++it) {
        t.erase(it->anfang, it->ende - it->anfang);
        if (it->ende <= einfuegen)
            einfuegen -= it->ende - it->anfang;
    }
    if (markup.nachKopf != std::u16string::npos || markup.nachHtml == std::u16string::npos)
        t.insert(einfuegen, kKodierung);
    else
        t.insert(einfuegen, u"<head>" + std::u16string(kKodierung) + u"</head>");
    return platform::toUtf8(t);
}

int CReport::Speichere()
{
    if (m_bAktiv.load())
        throw CKVXString(kReportAktiv, u"");
    {
        // From here on setting 166 tells of this save alone.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_sFehler = CKVXString();
    }
    // A report that lacks values is no finished report; an aborted one is
    // kept when the user asks for it.
    if (m_nStatus.load() < kAbbruchStatus) {
        const std::set<std::u16string> fehlend = FehlendeTokens();
        if (!fehlend.empty()) {
            std::u16string liste;
            std::size_t genannt = 0;
            for (const std::u16string& token : fehlend) {
                if (genannt == kGenannteTokens) {
                    liste += u", …";
                    break;
                }
                liste += (genannt++ ? u", " : u"") + token;
            }
            CKVXString text;
            text.Format(kReportUnvollstaendig, CKVXString(std::u16string_view(liste)));
            throw text;
        }
    }
    const fs::path datei = Pfad(m_sReport);
    const fs::path name = datei.filename();
    std::error_code fehler;
    const bool erlaubt = !m_sReport.m_str.empty() && !m_sReportOrdner.m_str.empty() && !name.empty() &&
                         name != "." && name != ".." && !fs::is_symlink(fs::symlink_status(datei, fehler)) &&
                         LiegtIn(datei, Pfad(m_sReportOrdner)) &&
                         !(m_uiVorlageResId == 0 && GleicheDatei(datei, Pfad(m_sVorlage)));
    if (!erlaubt) {
        CKVXString text;
        text.Format(kAusserhalbDesOrdners, m_sReport);
        throw text;
    }
    std::string grund;
    try {
        grund = SchreibeErsetzend(datei, ReportAlsUtf8(m_sVorlageText.m_str));
    } catch (const std::bad_alloc&) {
        grund = std::strerror(ENOMEM);
    }
    // A file that could not be written is told by the host, once the
    // report's pictures are as they were: it reads why here (setting 166).
    const std::lock_guard<std::mutex> lock(m_lock);
    m_sFehler = CKVXString(std::u16string_view(platform::fromUtf8(grund)));
    return grund.empty() ? 1 : 0;
}

// ------------------------------------------------------------------ showing and printing

int CKVXReportApp::OeffneReport(const CKVXString& ordner, const CKVXString& betrachter,
                                const CKVXString& reportDatei, bool drucken)
{
    std::u16string datei = reportDatei.m_str;
    if (datei.empty()) {
        std::optional<std::u16string> gewaehlt;
        try {
            const CKVXString filter(kFilterText, u"Wszystkie pliki (*)");
            gewaehlt = platform::messageService().chooseFileToOpen(
                nullptr, ordner.m_str, CKVXString(kWahlTitel, u"").m_str, filter.m_str);
        } catch (const std::bad_alloc&) {
            ModulMessageBox(kKeinSpeicherFuerDialog, kProgrammName, kStilInformation, nullptr);
            return 0;
        }
        if (!gewaehlt || gewaehlt->empty())
            return 0;
        datei = *gewaehlt;
    }

    try {
        // Printing is the program's own, whatever shows the reports: a
        // viewer on this system has no common way to be asked to print, and
        // a report to print is not shown.
        if (betrachter.m_str.empty() || drucken) {
            std::error_code fehler;
            platform::StartResult ergebnis = platform::StartResult::NotFound;
            if (fs::exists(fs::path(datei), fehler)) {
                platform::DocumentHandler& handler = platform::documentHandler();
                ergebnis = drucken ? handler.print(fs::path(datei)) : handler.open(fs::path(datei));
            }
            if (ergebnis == platform::StartResult::Started)
                return 1;
            // The desktop said why (a report that cannot be printed as it
            // is): the boxes of a failed start would only hide that.
            if (ergebnis == platform::StartResult::AlreadyTold)
                return 0;
            if (ergebnis == platform::StartResult::NoProgram) {
                CKVXString text;
                text.Format(kKeinProgramm, CKVXString(std::u16string_view(datei)));
                MeldeFehlendesProgramm(text);
                return 0;
            }
            MeldeStartFehler(StartFehlerText(ergebnis), datei);
            return 0;
        }
        // A program is started with its arguments, never through a shell.
        const CBetrachterAufruf aufruf = TeileBetrachterBefehl(betrachter.m_str, datei);
        std::u16string gestartet = aufruf.programm;
        std::vector<std::string> argumente;
        for (const std::u16string& p : aufruf.parameter) {
            gestartet += u" " + p;
            argumente.push_back(platform::toUtf8(p));
        }
        const fs::path programm = platform::findProgram(platform::toUtf8(aufruf.programm));
        const platform::StartResult ergebnis =
            programm.empty() ? platform::StartResult::NotFound : platform::startProgram(programm, argumente);
        if (ergebnis == platform::StartResult::Started)
            return 1;
        // The report is there; the program that should show it is not.
        if (ergebnis == platform::StartResult::NotFound) {
            CKVXString text;
            text.Format(kBetrachterFehlt, CKVXString(std::u16string_view(aufruf.programm)),
                        CKVXString(std::u16string_view(datei)));
            MeldeFehlendesProgramm(text);
            return 0;
        }
        MeldeStartFehler(StartFehlerText(ergebnis), gestartet);
        return 0;
    } catch (const std::bad_alloc&) {
        MeldeStartFehler(3157, datei);
        return 0;
    }
}
