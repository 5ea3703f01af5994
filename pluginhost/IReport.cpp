// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/IReport.h"

#include "core/Fehler.h"
#include "platform/os/paths.h"
#include "platform/os/user_exception.h"
#include "plugins/common/FeldText.h"
#include "shared/store/IGlobal.h"

namespace {

constexpr const char* kDatei = "muldrexreport.so";

constexpr unsigned int kSchnittstellenFehler = 3098;
constexpr unsigned int kNichtInitialisiert = 3587;

constexpr unsigned long kCodeInitReport = 158;
constexpr unsigned long kCodeDoReport = 159;
constexpr unsigned long kCodeShowReport2 = 160;
constexpr unsigned long kCodeShowReport1 = 161;
constexpr unsigned long kCodeSaveReport = 162;

} // namespace

ReportFunktion IReport::m_pDoFunktion = nullptr;
ReportWertLesen IReport::m_pGetWert = nullptr;
ReportWertSetzen IReport::m_pSetWert = nullptr;
ReportDatenSetzen IReport::m_pSetDaten = nullptr;
CKVXString IReport::m_strVersion(u"?");

// ------------------------------------------------------------------ binding

void IReport::Init(unsigned long hauptfenster)
{
    Init(hauptfenster, platform::programFolder());
}

void IReport::Init(unsigned long hauptfenster, const std::filesystem::path& ordner)
{
    Entbinden();
    m_strVersion = u"?";
    try {
        if (!IGlobal::GetReportErlaubt())
            return;
        const platform::PluginLibrary* bibliothek =
            pluginhost::LadePlugin(ordner, kDatei, pluginhost::EVersionsMeldung::Kontext, m_strVersion);
        if (!bibliothek)
            return;
        m_pDoFunktion = pluginhost::Einsprung<ReportFunktion>(*bibliothek, 1);
        m_pGetWert = pluginhost::Einsprung<ReportWertLesen>(*bibliothek, 2);
        m_pSetWert = pluginhost::Einsprung<ReportWertSetzen>(*bibliothek, 3);
        m_pSetDaten = pluginhost::Einsprung<ReportDatenSetzen>(*bibliothek, 4);

        CKVXString text = pluginhost::InitText();
        AddParamULong(hauptfenster, text);
        const CKVXVariant ein(text);
        CKVXVariant aus{CKVXString()};
        // The plug-in has shown its own box; its words are not shown again.
        if (m_pDoFunktion(kReportInitCode, &ein, &aus) == 0)
            ThrowFehler(kSchnittstellenFehler, nullptr);
    } catch (const platform::UserException&) {
        Entbinden();
    }
}

void IReport::Entbinden()
{
    m_pDoFunktion = nullptr;
    m_pGetWert = nullptr;
    m_pSetWert = nullptr;
    m_pSetDaten = nullptr;
}

bool IReport::IstGeladen()
{
    return m_pDoFunktion && m_pGetWert && m_pSetWert && m_pSetDaten;
}

bool IReport::IstVerfuegbar()
{
    return IstGeladen();
}

const CKVXString& IReport::GetVersion()
{
    return m_strVersion;
}

void IReport::PruefeGeladen(const char16_t* kontext)
{
    if (!IstGeladen())
        ThrowFehler(kNichtInitialisiert, kontext);
}

CKVXString IReport::Rufe(unsigned long code, const CKVXString& in, bool stillOhneText)
{
    const CKVXVariant ein(in);
    CKVXVariant aus{CKVXString()};
    const int ergebnis = m_pDoFunktion(code, &ein, &aus);
    CKVXString out = aus.GetStringVal();
    if (ergebnis != 0)
        return out;
    if (out.m_str.empty()) {
        if (stillOhneText)
            platform::throwUserException();
        ThrowFehler(kSchnittstellenFehler, nullptr);
    }
    ThrowFehler(kSchnittstellenFehler, out.m_str.c_str());
}

// ------------------------------------------------------------------ report run

void IReport::InitReport(unsigned long w1, unsigned long w2, unsigned long w3, unsigned long w4,
                         unsigned long w5)
{
    PruefeGeladen(u"IReport::InitReport");
    CKVXString in;
    for (unsigned long wert : {w1, w2, w3, w4, w5})
        AddParamULong(wert, in);
    // No words with the refusal: the user cancelled the choice of the file.
    Rufe(kCodeInitReport, in, true);
}

void IReport::DoReport()
{
    PruefeGeladen(u"IReport::DoReport");
    Rufe(kCodeDoReport, CKVXString());
}

void IReport::ShowReport2(const CKVXString& ordner, const CKVXString& betrachter)
{
    PruefeGeladen(u"IReport::ShowReport2");
    CKVXString in;
    AddParam(ordner, in);
    AddParam(betrachter, in);
    // No words with the refusal: the user cancelled the choice of the report,
    // or the plug-in has told why the viewer did not start.
    Rufe(kCodeShowReport2, in, true);
}

void IReport::ShowReport1(const CKVXString& betrachter, unsigned long drucken)
{
    PruefeGeladen(u"IReport::ShowReport1");
    CKVXString in;
    AddParam(betrachter, in);
    AddParamULong(drucken, in);
    // No words with the refusal: the plug-in has told why the report is not
    // shown (no program to show it, a viewer that did not start).
    Rufe(kCodeShowReport1, in, true);
}

void IReport::SaveReport()
{
    PruefeGeladen(u"IReport::SaveReport");
    // No words with the refusal: the plug-in keeps why the file could not be
    // written (setting 166), for the caller to tell once the report's
    // pictures are back as they were.
    Rufe(kCodeSaveReport, CKVXString(), true);
}

// ------------------------------------------------------------------ settings and answers

void IReport::Setze(TOrbentaDatenID id, const CKVXVariant& wert, const char16_t* kontext)
{
    PruefeGeladen(kontext);
    if (m_pSetWert(id, &wert) == 0)
        ThrowFehler(kSchnittstellenFehler, nullptr);
}

void IReport::SetDaten(TOrbentaDatenID id, float wert)
{
    Setze(id, CKVXVariant(wert), u"IReport::SetDaten(f)");
}

void IReport::SetDaten(TOrbentaDatenID id, unsigned int wert)
{
    Setze(id, CKVXVariant(wert), u"IReport::SetDaten(ui)");
}

void IReport::SetDaten(TOrbentaDatenID id, int wert)
{
    Setze(id, CKVXVariant(wert), u"IReport::SetDaten(i)");
}

void IReport::SetDaten(TOrbentaDatenID id, const CKVXString& wert)
{
    Setze(id, CKVXVariant(wert), u"IReport::SetDaten(s)");
}

void IReport::GetDaten(TOrbentaDatenID id, CKVXString& wert)
{
    PruefeGeladen(u"IReport::GetDaten(s)");
    CKVXVariant gelesen{CKVXString()};
    if (m_pGetWert(id, &gelesen) == 0)
        ThrowFehler(kSchnittstellenFehler, nullptr);
    if (!gelesen.IsString())
        ThrowFehler(0, nullptr);
    wert = gelesen.GetStringVal();
}

int IReport::SetzeReportDaten(TOrbentaDatenID id, const CKVXVariant* wert)
{
    PruefeGeladen(u"IReport::SetzeReportDaten");
    return m_pSetDaten(id, wert);
}
