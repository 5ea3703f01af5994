// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/KVXReportApp.h"

#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"

#include <array>
#include <exception>

namespace {

// Text numbers for ThrowModulFehler and Format, the style handed to ModulMessageBox, and the
// function codes 158 to 162 that FuehreAus dispatches.
constexpr unsigned int kNullArgument = 3628;
constexpr unsigned int kKeinText = 3629;
constexpr unsigned int kUnbekannterFehler = 4339;
constexpr unsigned int kStilAusrufezeichen = 48;
constexpr unsigned int kNichtInitialisiert = 3627;
constexpr unsigned long kCodeVorbereiten = 158;
constexpr unsigned long kCodeStarte = 159;
constexpr unsigned long kCodeWaehleUndZeige = 160;
constexpr unsigned long kCodeZeige = 161;
constexpr unsigned long kCodeSpeichere = 162;

// Builds the description handed to CModulApp: the init code, the text numbers for argument,
// unknown-code and parameter errors, and the names of the three entry points.
CModulBeschreibung ReportBeschreibung()
{
    CModulBeschreibung b;
    b.initCode = kReportInitCode;
    b.textNullArgument = kNullArgument;
    b.textKeinText = kKeinText;
    b.textUnbekannterFehler = kUnbekannterFehler;
    b.textNichtInitialisiert = kNichtInitialisiert;
    b.textUnbekannterCode = 4340;
    b.textParameter = 4341;
    b.dispatcherName = u"DoReportFunktion";
    b.getterName = u"GetReportWert";
    b.setterName = u"SetReportWert";
    return b;
}

// Only variants of the automation Text type pass; RufeReportFunktion needs both its input and its
// output to be text.
bool IstText(const CKVXVariant& v)
{
    return v.automationVariant().type == platform::AutomationVariant::Text;
}

// An error that is neither a user exception nor an error text, in a box of
// its own words.
void MeldeFremdenFehler(const std::exception& e)
{
    // Falls back to the generic unexpected-error text when what() is null or empty.
    CKVXString text = UnerwarteterFehlerText();
    if (e.what() && *e.what())
        text = e.what();
    ModulMessageBox(text, CKVXString(kProgrammName, u""), kStilAusrufezeichen, nullptr);
}

} // namespace

CKVXReportApp::CKVXReportApp() : CModulApp(ReportBeschreibung()) {}

CKVXReportApp::~CKVXReportApp() = default;

// Field 2 of the init input is the host window; it is kept for code 158 and also set as the
// report's target window.
void CKVXReportApp::LiesInitFelder(const CKVXString& in)
{
    unsigned long fenster = 0;
    GetParamULong(in, 2, fenster);
    m_hHostWnd = fenster;
    m_report.SetZielFenster(fenster);
}

void CKVXReportApp::NachInit()
{
    // Runs after initialisation, so the report gets the resources only once they have been bound.
    m_report.SetRessourcen(Ressourcen());
}

bool CKVXReportApp::FuehreAus(unsigned long code, const CKVXString& in, CKVXString&)
{
    switch (code) {
    case kCodeVorbereiten: {
        // Fields 1 to 5 of the input fill flags[0] to flags[4] in that order; the array starts at
        // zero.
        std::array<unsigned long, 5> flags{};
        for (std::size_t i = 0; i < flags.size(); ++i)
            GetParamULong(in, static_cast<long>(i + 1), flags[i]);
        const int vorbereitet = m_report.Vorbereiten(m_hHostWnd, flags);
        // A cancelled choice of the template: the run ends without a word.
        if (vorbereitet == 2)
            platform::throwUserException();
        // Any result other than 1 or 2 throws the not-initialised text as a CKVXString.
        if (vorbereitet != 1)
            throw CKVXString(kNichtInitialisiert, u"");
        return true;
    }
    case kCodeStarte:
        m_report.Starte();
        return true;
    case kCodeWaehleUndZeige: {
        // Code 160 passes an empty report file, so OeffneReport has the user pick one in ordner
        // first.
        CKVXString ordner;
        CKVXString betrachter;
        GetParamString(in, 1, ordner);
        GetParamString(in, 2, betrachter);
        // A cancelled choice and a failed start (told already) answer alike.
        if (!OeffneReport(ordner, betrachter, CKVXString(), false))
            platform::throwUserException();
        return true;
    }
    case kCodeZeige: {
        CKVXString betrachter;
        unsigned long drucken = 0;
        GetParamString(in, 1, betrachter);
        GetParamULong(in, 2, drucken);
        // Code 161 opens the report's current file (kReportDatei); a nonzero field 2 prints it
        // instead of showing it.
        CKVXVariant datei;
        m_report.GetWert(kReportDatei, datei);
        if (!OeffneReport(CKVXString(), betrachter, datei.GetStringVal(), drucken != 0))
            platform::throwUserException();
        return true;
    }
    case kCodeSpeichere:
        if (!m_report.Speichere())
            platform::throwUserException();
        return true;
    default:
        // Codes not listed here answer false to the caller in CModulApp.
        return false;
    }
}

int CKVXReportApp::SetDaten(unsigned long id, const CKVXVariant* value)
{
    // Always 1: SetzeTokenWert records its own UserException and std::exception failures; anything
    // else reaches the catch in RufeReportDatenSetzen.
    m_report.SetzeTokenWert(id, value);
    return 1;
}

int RufeReportFunktion(CKVXReportApp* app, unsigned long code, const CKVXVariant* in,
                       CKVXVariant* out) noexcept
{
    // The inner catch turns every failure, argument errors included, into 0 with text 4339
    // formatted with the code (for example a cancelled code 160 gives that text with 160); the
    // outer catch covers a throw from that handling itself.
    try {
        if (!app)
            return 0;
        try {
            if (!in || !out)
                ThrowModulFehler(kNullArgument, u"DoReportFunktion");
            if (!IstText(*in) || !IstText(*out))
                ThrowModulFehler(kKeinText, u"DoReportFunktion");
            CKVXString ergebnis;
            const int ok = app->DoFunktion(code, in->GetStringVal(), ergebnis);
            *out = ergebnis;
            return ok ? 1 : 0;
        } catch (...) {
            if (out) {
                CKVXString text;
                text.Format(kUnbekannterFehler, static_cast<long>(code));
                *out = text;
            }
            return 0;
        }
    } catch (...) {
        return 0;
    }
}

int RufeReportWertLesen(CKVXReportApp* app, unsigned long id, CKVXVariant* value) noexcept
{
    try {
        if (!app)
            return 0;
        try {
            if (!value)
                ThrowModulFehler(kNullArgument, u"GetReportWert(P2)");
            app->Report().GetWert(id, *value);
            return 1;
        } catch (...) {
            // On failure the variant is cleared, so the caller never sees a half-filled value.
            if (value)
                value->Clear();
            return 0;
        }
    } catch (...) {
        return 0;
    }
}

int RufeReportWertSetzen(CKVXReportApp* app, unsigned long id, const CKVXVariant* value) noexcept
{
    try {
        if (!app)
            return 0;
        try {
            if (!value)
                ThrowModulFehler(kNullArgument, u"SetReportWert(P1)");
            app->Report().SetWert(id, *value);
            return 1;
        } catch (const platform::UserException&) {
            return 0;
        } catch (const std::exception& e) {
            MeldeFremdenFehler(e);
            return 0;
        }
    } catch (...) {
        return 0;
    }
}

int RufeReportDatenSetzen(CKVXReportApp* app, unsigned long id, const CKVXVariant* value) noexcept
{
    try {
        // A null app gives 0; value is passed on unchecked.
        return app ? app->SetDaten(id, value) : 0;
    } catch (...) {
        return 0;
    }
}
