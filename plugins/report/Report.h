// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/window_messages.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace platform {
class ResourceLibrary;
}

// The report settings that the program reads and writes by id.
enum TReportEinstellung : unsigned long
{
    kReportVorlage = 152,
    kReportDatei = 153,
    kReportVorlageOrdner = 154,
    kReportOrdner = 155,
    kReportName = 156,
    kReportSpeichern = 157,
    kReportVorlageResId = 164,
    kReportNummeriert = 165,
    // Read only: why the last report failed (its worker's error) or, after
    // saving, why its file could not be written (the system's reason);
    // empty when it did not.
    kReportFehler = 166,
};

// The answer id that aborts the running report.
inline constexpr unsigned long kReportAbbruchID = 1999;
// The map value of a token whose value was requested and has not arrived.
inline constexpr std::u16string_view kReportWertFehlt = u"#?#";

// The one report of the plug-in: its settings, the template text that the
// values fill, and the token values that the program's answers bring.
class CReport
{
public:
    CReport();
    virtual ~CReport();
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    // The setting of the id into value: a string for 152 to 156 and 166, an
    // int for 157 and 165, an unsigned int for 164; any other id clears value.
    void GetWert(unsigned long id, CKVXVariant& value) const;
    // Takes a setting over; refused with error 3672 while a report is being
    // generated (the old value stays). Other ids are ignored.
    void SetWert(unsigned long id, const CKVXVariant& value);

    // The program's answer to a value request: the value formatted into the
    // map under the id's token. Id 1999 aborts the report. An id without a
    // token (message 3646) or a value that cannot be formatted stores
    // nothing; the token is then remembered as failed.
    void SetzeTokenWert(unsigned long id, const CKVXVariant* value);

    // The report text of a value. Text values are escaped for HTML and
    // their line breaks become <br>; the pictures and the logo become image
    // elements whose source is the URL-encoded path. Throws the user
    // exception (after its message) when a text map does not know the value,
    // and without a message for a picture answered with the empty value (the
    // program could not draw it and says so itself).
    static void FormatiereWert(unsigned long id, const CKVXVariant* value, CKVXString& text);
    // The format text id for a float of the id: 3353, 3354, 3355 or 5670.
    static unsigned int GetFloatFormatID(unsigned long id);
    // A text that holds the library marker (text 3621, searched in a
    // lower-case copy) becomes text 4356 formatted with what stands before it.
    static void MarkiereBibWert(CKVXString& text);

    // Helpers of the formatting, for every text that goes into the report.
    // & < > " ' become entities, CR LF and LF become <br>.
    static std::u16string HtmlText(std::u16string_view text);
    // A path for src or href: UTF-8, every byte but letters, digits and
    // - . _ ~ / : percent-encoded.
    static std::u16string UrlPfad(std::u16string_view pfad);

    // A copy of the token values, and the tokens whose answers could not be
    // formatted (they stay pending in the map).
    std::map<std::u16string, std::u16string> TokenWerte() const;
    std::set<std::u16string> FehlgeschlageneTokens() const;

    // Prepares a report (function code 158): the template, the report
    // folder and the report file. 1 prepared, 2 the user cancelled a file
    // choice, 0 failed (its message shown). The five flags of the project
    // (solar, earth-air exchanger, ventilation, cooling, photovoltaics) keep or
    // drop the template's optional sections.
    int Vorbereiten(platform::WindowHandle hostFenster, const std::array<unsigned long, 5>& flags);
    // Starts the worker (function code 159); a refused start posts the final
    // message with status 1, and a report under way goes on undisturbed.
    void Starte();
    // Ends a worker that still runs, without a final message: the program
    // is closing. The destructor does the same.
    void Stoppe();

    // Writes the report text into the report file (function code 162) as
    // UTF-8 HTML; 1 written. A report that lacks values, a file outside the
    // report folder, a link or the template itself are refused with their
    // text thrown as a CKVXString (nothing is written); a file that cannot
    // be written gives 0, leaving what was there, and keeps the system's
    // reason as setting 166 for the host to tell: the host first puts the
    // report's pictures back as they were.
    int Speichere();

    // The report file name made from the report name: no path separators,
    // no wildcard or pipe characters, no leading or trailing dots or blanks,
    // never "." or ".."; text 7750 when nothing is left.
    static std::u16string SichererDateiName(std::u16string_view name);

    // The template text; after a report, the filled report.
    const CKVXString& ReportText() const { return m_sVorlageText; }
    // The tokens of the last report that have no value: requested and not
    // answered, or answered with a value that could not be formatted.
    std::set<std::u16string> FehlendeTokens() const;
    // The text of the error that stopped the last worker (status 3 or 4).
    CKVXString LetzterFehler() const;
    // How long the worker waits for the answers (15 seconds unless set).
    void SetzeWartezeit(std::chrono::milliseconds wartezeit) { m_wartezeit = wartezeit; }
    // The language library, which holds the templates given by resource id.
    void SetRessourcen(const platform::ResourceLibrary* ressourcen) { m_ressourcen = ressourcen; }

    bool IstAktiv() const { return m_bAktiv.load(); }
    bool IstAbgebrochen() const { return m_bAbbruch.load(); }
    int Status() const { return m_nStatus.load(); }
    unsigned int Nachricht() const { return m_uiNachricht; }
    // The receiver of the report messages (the program's main window).
    void SetZielFenster(platform::WindowHandle fenster) { m_hZielWnd = fenster; }

protected:
    // Tells a running worker to stop: it ends at its next look at the flag.
    void RufeAbbruch();
    // The finishing step: waits for the answers when warten is set (false
    // when the wait ended through an abort), fills the template with the
    // values so far, clears the active flag and posts the final message with
    // the status. Runs once per report.
    bool Beende(int status, bool warten);

    // The file of a report that is kept, chosen by the user in a save
    // dialog starting in the folder with the proposed name; the template
    // itself is refused with message 3590 and the dialog opens again.
    // Nothing when the user cancels, an empty path when no dialog could be
    // made (told in a box).
    std::optional<std::filesystem::path> WaehleReportDatei(const std::filesystem::path& ordner,
                                                           const std::u16string& vorschlag);

    // The worker's steps; each returns false or throws on failure.
    void ReportThreadProc();
    bool LadeVorlageAusRessource();
    bool LadeVorlageAusDatei();
    void BearbeiteAbschnitte();
    void SucheTokens();
    static void BearbeiteAbschnitt(std::u16string& text, std::u16string_view start, std::u16string_view ende,
                                   bool behalten);
    // Refuses a template text that would give no report or a garbled one:
    // an empty text, or a UTF-8 text with a byte that is no UTF-8 (its line
    // named). name is how the message names the template.
    void PruefeVorlagenText(std::u16string_view text, std::size_t fehlerZeile, const std::u16string& name);
    // An error of the worker: kept with its context for the host (setting
    // 166), never shown from the worker's thread.
    [[noreturn]] void WorkerFehler(unsigned int textId, const std::u16string& kontext);
    [[noreturn]] void WorkerFehler(const CKVXString& text);

    CKVXString m_sVorlage;
    CKVXString m_sReport;
    CKVXString m_sVorlageOrdner;
    CKVXString m_sReportOrdner;
    CKVXString m_sName;
    int m_bSpeichern = 0;
    unsigned int m_uiVorlageResId = 0;
    int m_bNummeriert = 0;

    unsigned int m_uiNachricht = 0;
    CKVXString m_sVorlageText;
    std::atomic<bool> m_bAktiv{false};
    std::atomic<bool> m_bAbbruch{false};
    std::atomic<int> m_nStatus{0};
    std::atomic<platform::WindowHandle> m_hZielWnd{0};

    int m_bVorbereitet = 0;
    bool m_bAbschnittSolar = true;
    bool m_bAbschnittErdluft = true;
    bool m_bAbschnittLueftung = true;
    bool m_bAbschnittKuehlung = true;
    const platform::ResourceLibrary* m_ressourcen = nullptr;
    std::chrono::milliseconds m_wartezeit{15000};
    std::thread m_thread;
    // Set by whoever runs the finishing step of the running report.
    std::atomic<bool> m_bBeendet{true};

    // The lock of the token values, shared by the worker and the answers;
    // the condition wakes the waiting worker at each answer and at an abort.
    mutable std::mutex m_lock;
    std::condition_variable m_bedingung;
    CKVXString m_sFehler;
    std::map<std::u16string, std::u16string> m_mapTokenWerte;
    std::set<std::u16string> m_setFehlgeschlagen;
};
