// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/common/ModulRahmen.h"

#include "platform/os/resource_library.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"

#include <exception>

namespace {

// The application object of this library (each plug-in links its own copy of
// the frame, so each has its own).
CModulApp* g_modul = nullptr;

constexpr unsigned int kStilAusrufezeichen = 48; // exclamation icon, OK button
constexpr unsigned int kStilEinfach = 0;         // OK button, no icon

// Loads the format text of textId and fills in the code, as both the unknown-code answer and the
// unknown-error answer need it.
CKVXString Formatiert(unsigned int textId, unsigned long code)
{
    CKVXString text;
    text.Format(textId, code);
    return text;
}

CKVXString VariantText(const platform::AutomationVariant* v)
{
    // Reads the variant's text without checking for null or type, so every caller first makes sure
    // that in is present and of type Text.
    return CKVXString(std::u16string_view(v->text));
}

// The error of an argument check in the dispatcher: the module's box, or for
// the earth-air plug-in the plain box with its literal text.
void ZeigeArgumentFehler(const CModulBeschreibung& b, unsigned int textId, const char16_t* literal,
                         const char16_t* context)
{
    // The plain box has no caption and no icon, and a null literal shows as an empty text. The
    // text id and the context are not used on this branch.
    if (b.einfacheBox) {
        ModulMessageBox(CKVXString(literal ? literal : u""), CKVXString(), kStilEinfach, nullptr);
        return;
    }
    ZeigeModulFehler(textId, context);
}

// The report of an error that is neither a user exception nor an error text:
// its own words in a box.
void MeldeFremdenFehler(const std::exception* e)
{
    // The fallback text stays when there is no exception, or when it gives a null or empty
    // message.
    CKVXString text = UnerwarteterFehlerText();
    if (e && e->what() && *e->what()) {
        text = e->what();
    }
    ModulMessageBox(text, CKVXString(kProgrammName, u""), kStilAusrufezeichen, nullptr);
}

// The parameter error of the module for field n.
[[noreturn]] void ParameterFehler(const feldtext::CFeldFehlt& fehlt)
{
    // Without an application object there is no description to format with, so only the user
    // exception leaves, and no box is shown.
    const CModulApp* app = CModulApp::Modul();
    if (!app)
        platform::throwUserException();
    const CModulBeschreibung& b = app->Beschreibung();
    CKVXString text;
    // The plain box gets the field number and the rest of the text from that field on; for
    // example, field 2 of 1§#§zwei§#§3§#§ formats 2 and zwei§#§3§#§. The module box gets the
    // number alone.
    if (b.einfacheBox) {
        text.Format(b.textParameter, fehlt.n, fehlt.rest);
        ModulMessageBox(text, CKVXString(), kStilEinfach, nullptr);
    } else {
        text.Format(b.textParameter, fehlt.n);
        ModulMessageBox(text, CKVXString(kProgrammName, u""), kStilAusrufezeichen, nullptr);
    }
    // Reached on both branches, so callers always get the user exception after the box.
    platform::throwUserException();
}

} // namespace

CModulApp::CModulApp(const CModulBeschreibung& beschreibung) : m_beschreibung(beschreibung)
{
    // The object built last is the one that Modul() returns.
    g_modul = this;
}

CModulApp::~CModulApp()
{
    // Only the current object clears the pointer, so destroying an older object leaves a newer one
    // registered.
    if (g_modul == this)
        g_modul = nullptr;
}

CModulApp* CModulApp::Modul()
{
    return g_modul;
}

int CModulApp::GetWert(const CKVXString&, TOrbentaDatenID, CKVXVariant* value)
{
    // The default for plug-ins without value exchange: it empties the caller's variant and reports
    // failure.
    if (value)
        value->Clear();
    return 0;
}

int CModulApp::SetWert(const CKVXString&, TOrbentaDatenID, const CKVXVariant*, int)
{
    return 0;
}

void CModulApp::Init(const CKVXString& in)
{
    // Field 1 is the resource handle. A missing or unreadable field shows the parameter error and
    // throws, and DoFunktion answers that with 0 while m_ressourcen stays as it was.
    unsigned long handle = 0;
    GetParamULong(in, 1, handle);
    const platform::ResourceLibrary* ressourcen =
        platform::resourceLibraryFromHandle(static_cast<std::uint32_t>(handle));
    // m_bInitialisiert is not set here, because DoFunktion reads it only when brauchtInit is true.
    if (!m_beschreibung.brauchtInit) {
        // The earth-air plug-in takes a handle it can use and ignores any other.
        if (ressourcen)
            m_ressourcen = ressourcen;
        return;
    }
    // A handle that names no resource library of the program is refused as 0
    // is: the plug-in could not find its texts through it.
    if (!ressourcen)
        throw CKVXString(u"NULL - Parameter");
    // The handle is taken on before the further fields are read, so a throw there keeps it. The
    // flag is set last, so any throw from LiesInitFelder or NachInit leaves the flag as it was,
    // and a later failed initialisation does not undo an earlier success.
    m_ressourcen = ressourcen;
    LiesInitFelder(in);
    NachInit();
    m_bInitialisiert = 1;
}

int CModulApp::DoFunktion(unsigned long code, const CKVXString& in, CKVXString& out)
{
    // This check runs before the try. For example, solar whose code 11 has not yet succeeded
    // answers code 5 with the not-initialised text and 0, and FuehreAus does not run.
    if (code != m_beschreibung.initCode && m_beschreibung.brauchtInit && !m_bInitialisiert) {
        out.LoadStringW(m_beschreibung.textNichtInitialisiert);
        return 0;
    }
    try {
        if (code == m_beschreibung.initCode) {
            Init(in);
            // Init writes nothing to out, so success answers with out as the caller passed it,
            // which RufeFunktion passes empty.
            return 1;
        }
        if (!FuehreAus(code, in, out)) {
            // The unknown-code text replaces whatever FuehreAus had already put into out.
            out = Formatiert(m_beschreibung.textUnbekannterCode, code);
            return 0;
        }
        return 1;
    } catch (const CKVXString& fehlerText) {
        // The earth-air plug-in knows no error texts: to it this is an
        // unknown error, which the dispatcher answers.
        if (m_beschreibung.einfacheBox)
            throw;
        out = fehlerText;
        return 0;
    } catch (const platform::UserException&) {
        // The message was shown where the error was raised.
        return 0;
    } catch (const feldtext::CFeldFehlt& fehlt) {
        try {
            // ParameterFehler shows the box and always throws the user exception, which is
            // swallowed here so that the code ends with 0.
            ParameterFehler(fehlt);
        } catch (const platform::UserException&) {
        }
        return 0;
    } catch (const std::exception& e) {
        // Exceptions of any other type pass on to the catch-all handlers in RufeFunktion.
        MeldeFremdenFehler(&e);
        return 0;
    }
}

int RufeFunktion(CModulApp* app, unsigned long code, const platform::AutomationVariant* in,
                 platform::AutomationVariant* out) noexcept
{
    try {
        // Without an application object, out is left untouched.
        if (!app)
            return 0;
        const CModulBeschreibung& b = app->Beschreibung();
        try {
            // An argument error shows its box and throws, so it ends in the inner catch below.
            // There out, if present, receives the unknown-error text.
            if (!in || !out) {
                ZeigeArgumentFehler(b, b.textNullArgument, b.textNullArgumentLiteral, b.dispatcherName);
                platform::throwUserException();
            }
            if (in->type != platform::AutomationVariant::Text ||
                out->type != platform::AutomationVariant::Text) {
                ZeigeArgumentFehler(b, b.textKeinText, b.textKeinTextLiteral, b.dispatcherName);
                platform::throwUserException();
            }
            // The parameter is copied out before DoFunktion runs, and out is written only after
            // DoFunktion returns.
            const CKVXString parameter = VariantText(in);
            CKVXString ergebnis;
            const int ok = app->DoFunktion(code, parameter, ergebnis);
            *out = platform::AutomationVariant::ofText(ergebnis.m_str);
            return ok ? 1 : 0;
        } catch (...) {
            // Reached for argument errors, for error texts that DoFunktion rethrows for earth-air,
            // and for exceptions that DoFunktion does not catch. Out becomes a Text variant even
            // if it had another type.
            if (out)
                *out = platform::AutomationVariant::ofText(Formatiert(b.textUnbekannterFehler, code).m_str);
            return 0;
        }
    } catch (...) {
        // This covers a throw from the inner handler itself, so nothing leaves the noexcept
        // function.
        return 0;
    }
}

namespace {

// The checks shared by the getter and the setter; throws the user exception
// after the module's box.
void PruefeWertArgumente(const CModulBeschreibung& b, const char16_t* name,
                         const platform::AutomationVariant* in, const void* value)
{
    // The checks run in this order: in is present, in is text, value is present. For a missing
    // argument the context adds (P1) or (P3) to the entry point's name, so the name X gives X(P1).
    const std::u16string n(name);
    if (!in)
        ThrowModulFehler(b.textNullArgument, (n + u"(P1)").c_str());
    if (in->type != platform::AutomationVariant::Text)
        ThrowModulFehler(b.textKeinText, n.c_str());
    if (!value)
        ThrowModulFehler(b.textNullArgument, (n + u"(P3)").c_str());
}

} // namespace

int RufeGetWert(CModulApp* app, const platform::AutomationVariant* in, TOrbentaDatenID id,
                CKVXVariant* value) noexcept
{
    try {
        if (!app)
            return 0;
        try {
            PruefeWertArgumente(app->Beschreibung(), app->Beschreibung().getterName, in, value);
            return app->GetWert(VariantText(in), id, value) ? 1 : 0;
        } catch (...) {
            // Any failure, whether reported or not, leaves the caller's variant empty.
            if (value)
                value->Clear();
            return 0;
        }
    } catch (...) {
        return 0;
    }
}

int RufeSetWert(CModulApp* app, const platform::AutomationVariant* in, TOrbentaDatenID id,
                const CKVXVariant* value, int flag) noexcept
{
    try {
        if (!app)
            return 0;
        // The setter's value is const, so it stays as it is on failure.
        PruefeWertArgumente(app->Beschreibung(), app->Beschreibung().setterName, in, value);
        return app->SetWert(VariantText(in), id, value, flag) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void ZeigeModulFehler(unsigned int textId, const char16_t* context)
{
    CKVXString text = UnerwarteterFehlerText();
    // For example, id 7 with an empty table text gives unbek. FehlerTextID: 7. An id whose text is
    // T, with context Foo, gives T, a new line and (Foo), while id 0 with Foo gives Foo alone.
    if (textId != 0) {
        CKVXString geladen;
        geladen.LoadStringW(textId);
        if (geladen.m_str.empty())
            text.Format(u"unbek. FehlerTextID: %u", textId);
        else
            text = geladen;
    }
    if (context && *context) {
        if (textId != 0)
            text.m_str += u"\n(" + std::u16string(context) + u")";
        else
            text = CKVXString(context);
    }
    ModulMessageBox(text, CKVXString(kProgrammName, u""), kStilAusrufezeichen, nullptr);
}

void ZeigeModulFehler2(unsigned int textId, unsigned int kontextTextId)
{
    CKVXString kontext;
    // An empty loaded context counts as no context, so only the main text is shown.
    kontext.LoadStringW(kontextTextId);
    ZeigeModulFehler(textId, kontext.m_str.c_str());
}

void ThrowModulFehler(unsigned int textId, const char16_t* context)
{
    ZeigeModulFehler(textId, context);
    platform::throwUserException();
}

void ThrowModulFehler2(unsigned int textId, unsigned int kontextTextId)
{
    ZeigeModulFehler2(textId, kontextTextId);
    platform::throwUserException();
}

int ModulMessageBox(const CKVXString& text, const CKVXString& caption, unsigned int style,
                    platform::Window* parent)
{
    // Both overloads hand everything to IGlobal::OBTMessageBox and return its answer.
    return IGlobal::OBTMessageBox(text, caption, style, parent);
}

int ModulMessageBox(unsigned int textId, unsigned int captionId, unsigned int style, platform::Window* parent)
{
    return IGlobal::OBTMessageBox(textId, captionId, style, parent);
}

void GetParamFloat(const CKVXString& text, long n, float& out)
{
    try {
        // If the reader throws, the assignment never happens, so out keeps its old value. The same
        // holds for the other GetParam readers.
        out = feldtext::FeldFloat(text, n);
    } catch (const feldtext::CFeldFehlt& fehlt) {
        ParameterFehler(fehlt);
    }
}

void GetParamULong(const CKVXString& text, long n, unsigned long& out)
{
    try {
        out = feldtext::FeldULong(text, n);
    } catch (const feldtext::CFeldFehlt& fehlt) {
        ParameterFehler(fehlt);
    }
}

void GetParamLong(const CKVXString& text, long n, long& out)
{
    try {
        out = feldtext::FeldLong(text, n);
    } catch (const feldtext::CFeldFehlt& fehlt) {
        ParameterFehler(fehlt);
    }
}

void GetParamString(const CKVXString& text, long n, CKVXString& out)
{
    try {
        out = feldtext::Feld(text, n);
    } catch (const feldtext::CFeldFehlt& fehlt) {
        ParameterFehler(fehlt);
    }
}

bool GetNextParam(CKVXString& text, CKVXString& out, const CKVXString& trenner)
{
    // Cuts the first field off text into out. It returns false when no complete field is left, and
    // then text and out are unchanged.
    return feldtext::SchneideFeld(text, out, trenner.m_str);
}

bool GetNextParamULong(CKVXString& text, unsigned long& out, const CKVXString& trenner)
{
    CKVXString feld;
    // The field is cut before its number is checked, so on a bad number the field is already gone
    // from text. The error then names field 1, with the remaining text as its rest.
    if (!feldtext::SchneideFeld(text, feld, trenner.m_str))
        return false;
    if (!feldtext::AlsULong(feld, out))
        ParameterFehler(feldtext::CFeldFehlt{1, text});
    return true;
}

void AddParamULong(unsigned long value, CKVXString& text)
{
    // Each appender writes the value followed by the separator, so 0 appends 0§#§.
    feldtext::AnhaengenULong(text, value);
}

void AddParamInt(int value, CKVXString& text)
{
    feldtext::AnhaengenInt(text, value);
}

void AddParam(const CKVXString& value, CKVXString& text)
{
    feldtext::Anhaengen(text, value.m_str);
}

void AddParamFloat(float value, CKVXString& text, const CKVXString& format)
{
    // format is a printf-style pattern written with a decimal point; %.1f turns 12.345 into 12.3.
    feldtext::AnhaengenFloat(text, value, format);
}

const CKVXString& FeldTrenner()
{
    // Built on the first call and shared by every later call.
    static const CKVXString trenner(feldtext::kTrenner);
    return trenner;
}
