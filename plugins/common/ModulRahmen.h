// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plugins/common/FeldText.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

namespace platform {
class ResourceLibrary;
class Window;
} // namespace platform

// What tells the three plug-ins apart in the frame that they share: their
// initialisation code, their text ids and the names in their error contexts.
struct CModulBeschreibung
{
    unsigned long initCode = 0;
    // Solar and PV refuse every code but initialisation until it has run;
    // earth-air serves every code at any time.
    bool brauchtInit = true;
    // Errors of the earth-air plug-in use the plain message box with the
    // formatted text alone; those of solar and PV the module error box.
    bool einfacheBox = false;
    unsigned int textNullArgument = 0;      // in, out or value missing
    unsigned int textKeinText = 0;          // in or out not a text variant
    unsigned int textUnbekannterFehler = 0; // formatted with the code
    unsigned int textNichtInitialisiert = 0;
    unsigned int textUnbekannterCode = 0; // formatted with the code
    unsigned int textParameter = 0;       // formatted with the field number
    const char16_t* dispatcherName = u"";
    const char16_t* getterName = u"";
    const char16_t* setterName = u"";
    // The literal texts of the earth-air plug-in's argument errors.
    const char16_t* textNullArgumentLiteral = nullptr;
    const char16_t* textKeinTextLiteral = nullptr;
};

// The application object of a plug-in: one per library, built when it is
// loaded. It runs the function codes behind the dispatcher (FuehreAus) and the
// value exchange behind the getter and setter. The frame around them is the
// same for every plug-in: the initialisation code and the not-initialised rule,
// the unknown-code answer, and the catching of every error.
class CModulApp
{
public:
    explicit CModulApp(const CModulBeschreibung& beschreibung);
    virtual ~CModulApp();
    CModulApp(const CModulApp&) = delete;
    CModulApp& operator=(const CModulApp&) = delete;

    // Runs one function code. FALSE with the error text in out on failure;
    // what a failing code had appended to out before its error stays there.
    int DoFunktion(unsigned long code, const CKVXString& in, CKVXString& out);
    // The value exchange; FALSE when the plug-in has none (earth-air).
    virtual int GetWert(const CKVXString& in, TOrbentaDatenID id, CKVXVariant* value);
    virtual int SetWert(const CKVXString& in, TOrbentaDatenID id, const CKVXVariant* value, int flag);

    bool IstInitialisiert() const { return m_bInitialisiert != 0; }
    const CModulBeschreibung& Beschreibung() const { return m_beschreibung; }
    // The program's language library, which the initialisation code made the
    // plug-in's own; null before.
    const platform::ResourceLibrary* Ressourcen() const { return m_ressourcen; }

    // The application object of this library; null before it is built.
    static CModulApp* Modul();

protected:
    // Runs a code other than initialisation; false when the plug-in does not
    // serve the code. Errors leave as exceptions (the user exception after a
    // message, a thrown CKVXString as the error text).
    virtual bool FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out) = 0;
    // What the plug-in does after the resource handle was taken on; may throw.
    virtual void NachInit() {}
    // The initialisation's further fields, read after the resource handle was
    // taken on and before NachInit; a missing field throws, and the plug-in
    // then keeps the new handle but stays uninitialised.
    virtual void LiesInitFelder(const CKVXString& in) { (void)in; }

private:
    void Init(const CKVXString& in);

    CModulBeschreibung m_beschreibung;
    int m_bInitialisiert = 0;
    const platform::ResourceLibrary* m_ressourcen = nullptr;
};

// The bodies of the three exported entry points.
int RufeFunktion(CModulApp* app, unsigned long code, const platform::AutomationVariant* in,
                 platform::AutomationVariant* out) noexcept;
int RufeGetWert(CModulApp* app, const platform::AutomationVariant* in, TOrbentaDatenID id,
                CKVXVariant* value) noexcept;
int RufeSetWert(CModulApp* app, const platform::AutomationVariant* in, TOrbentaDatenID id,
                const CKVXVariant* value, int flag) noexcept;

// Error box of the solar and PV plug-ins: the text of the id ("Exception" for
// 0; "unbek. FehlerTextID: %u" when the table's text is empty), with the context
// in parentheses on a new line (text id 0: the context alone), captioned with
// the program name, exclamation icon, no parent.
void ZeigeModulFehler(unsigned int textId, const char16_t* context);
void ZeigeModulFehler2(unsigned int textId, unsigned int kontextTextId);
// The box, then the user exception.
[[noreturn]] void ThrowModulFehler(unsigned int textId, const char16_t* context);
[[noreturn]] void ThrowModulFehler2(unsigned int textId, unsigned int kontextTextId);
int ModulMessageBox(const CKVXString& text, const CKVXString& caption, unsigned int style,
                    platform::Window* parent);
int ModulMessageBox(unsigned int textId, unsigned int captionId, unsigned int style,
                    platform::Window* parent);

// The plug-in's field codec: a missing field (or a number its type cannot
// hold) shows the module's parameter error with the field number and throws
// the user exception.
void GetParamFloat(const CKVXString& text, long n, float& out);
void GetParamULong(const CKVXString& text, long n, unsigned long& out);
void GetParamLong(const CKVXString& text, long n, long& out);
void GetParamString(const CKVXString& text, long n, CKVXString& out);
bool GetNextParam(CKVXString& text, CKVXString& out, const CKVXString& trenner);
bool GetNextParamULong(CKVXString& text, unsigned long& out, const CKVXString& trenner);
void AddParamULong(unsigned long value, CKVXString& text);
void AddParamInt(int value, CKVXString& text);
void AddParam(const CKVXString& value, CKVXString& text);
void AddParamFloat(float value, CKVXString& text, const CKVXString& format);

// The separator as a string, for GetNextParam.
const CKVXString& FeldTrenner();
