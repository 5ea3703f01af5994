// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginhost/PluginBindung.h"

#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <filesystem>

// The program's wrapper of the report plug-in (muldrexreport.so): static
// functions over its four entry points, bound once at start-up. The plug-in
// fills an HTML template with values, writes the report and shows or prints
// it. Every function raises text 3587 (interface 'Report' not initialised)
// with its own name while the plug-in is not bound; a call that the plug-in
// refuses raises text 3098 with the plug-in's own words when it gave any.
//
// A report run: the settings by id (SetDaten), InitReport, DoReport; the
// plug-in then asks for each value of its template and the program answers
// with SetzeReportDaten; at the end SaveReport and ShowReport1.
class IReport : public pluginhost::CFeldCodec<3630>
{
public:
    // The report settings that the program exchanges by id.
    static constexpr TOrbentaDatenID kVorlage = static_cast<TOrbentaDatenID>(152);
    static constexpr TOrbentaDatenID kReportDatei = static_cast<TOrbentaDatenID>(153);
    static constexpr TOrbentaDatenID kVorlagenOrdner = static_cast<TOrbentaDatenID>(154);
    static constexpr TOrbentaDatenID kReportOrdner = static_cast<TOrbentaDatenID>(155);
    static constexpr TOrbentaDatenID kReportName = static_cast<TOrbentaDatenID>(156);
    static constexpr TOrbentaDatenID kSpeichern = static_cast<TOrbentaDatenID>(157);
    static constexpr TOrbentaDatenID kVorlagenResource = static_cast<TOrbentaDatenID>(164);
    static constexpr TOrbentaDatenID kNummeriert = static_cast<TOrbentaDatenID>(165);
    // The answer id that stops the running report (with an empty value).
    static constexpr TOrbentaDatenID kAbbruch = static_cast<TOrbentaDatenID>(1999);

    // Binds the plug-in from the program folder when the report module is
    // allowed; the main window's number travels with the init call as the
    // receiver of the plug-in's messages. Every failure is shown and leaves
    // the plug-in absent.
    static void Init(unsigned long hauptfenster);
    // The same from another folder (the tests' fake plug-ins). Starts unbound.
    static void Init(unsigned long hauptfenster, const std::filesystem::path& ordner);
    static bool IstGeladen();
    static bool IstVerfuegbar();
    static const CKVXString& GetVersion();

    // Prepares a run with five numbers that the plug-in reads but does not act
    // on. The plug-in may ask for the output file: when the user cancels, it
    // answers without words and the user exception follows without a message.
    static void InitReport(unsigned long w1, unsigned long w2, unsigned long w3, unsigned long w4,
                           unsigned long w5);
    // Starts the prepared run on the plug-in's worker.
    static void DoReport();
    // Lets the user pick a report in the folder and shows it with the viewer
    // (the desktop's program when empty). A cancelled choice ends in the user
    // exception without a message.
    static void ShowReport2(const CKVXString& ordner, const CKVXString& betrachter);
    // Shows the finished report, or prints it when drucken is not 0. A
    // report that is not shown ends in the user exception without a further
    // message: the plug-in has told the user why.
    static void ShowReport1(const CKVXString& betrachter, unsigned long drucken);
    // Writes the finished report into its file. A report that lacks values
    // is refused with the plug-in's words naming them (text 3098), so that it
    // is never shown as finished. A file that cannot be written ends in the
    // user exception without a message: the plug-in keeps why (setting 166)
    // for the caller, who tells it once the report's pictures are back.
    static void SaveReport();

    // A report setting by id; the plug-in refuses settings while it generates.
    static void SetDaten(TOrbentaDatenID id, float wert);
    static void SetDaten(TOrbentaDatenID id, unsigned int wert);
    static void SetDaten(TOrbentaDatenID id, int wert);
    static void SetDaten(TOrbentaDatenID id, const CKVXString& wert);
    // A text setting by id; one the plug-in does not keep (no text comes
    // back) raises the generic error.
    static void GetDaten(TOrbentaDatenID id, CKVXString& wert);
    // The answer to a value request of the running report; the plug-in's
    // result (0 for a refusal) is passed on and nothing is raised for it.
    static int SetzeReportDaten(TOrbentaDatenID id, const CKVXVariant* wert);

    // Numbers travel to this plug-in as unsigned fields only.
    static void AddParamInt(int wert, CKVXString& text) = delete;

private:
    static void PruefeGeladen(const char16_t* kontext);
    // One dispatcher call; a refusal raises 3098 with the out text, or
    // without context when it is empty. With stillOhneText an empty out text
    // throws the user exception without a message instead.
    static CKVXString Rufe(unsigned long code, const CKVXString& in, bool stillOhneText = false);
    static void Setze(TOrbentaDatenID id, const CKVXVariant& wert, const char16_t* kontext);
    static void Entbinden();

    static ReportFunktion m_pDoFunktion;
    static ReportWertLesen m_pGetWert;
    static ReportWertSetzen m_pSetWert;
    static ReportDatenSetzen m_pSetDaten;
    static CKVXString m_strVersion;
};
