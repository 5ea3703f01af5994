// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/plugin_library.h"
#include "plugins/common/FeldText.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/KVXString.h"

#include <filesystem>

// What the wrappers of the calculation plug-ins share when they bind their
// library: loading it by its full path in a folder (the program folder, or a
// test's folder) after its version block was checked from the file, and the
// messages of a refusal.
namespace pluginhost {

// The lowest file version accepted of a plug-in as text, for text 3272.
inline constexpr const char16_t* kMindestVersionText = u"3.0.0.0";

// How the refusal of a too old file is shown: the earth-air wrapper shows the
// formatted text itself, the others as the context of the generic error.
enum class EVersionsMeldung
{
    Text,
    Kontext,
};

// Loads the plug-in file of that name from the folder. Null when the file is
// not there: the feature is absent, silently. Any other refusal raises its
// message through the error convention (the user exception follows): no
// version block text 3308 with the file name, a version below 3.0.0.0 text
// 3272 with "3.0.0.0" and the file name, no ordinal table (or a library that
// the system refused) the generic error. version receives the file's version
// as "a.b.c.d" once the version check passed, also when a later step failed.
// The library is kept loaded for the rest of the run, whatever happens later:
// a library whose code may have run is never unloaded.
const platform::PluginLibrary* LadePlugin(const std::filesystem::path& ordner, const char* dateiName,
                                          EVersionsMeldung meldung, CKVXString& version);

// The generic error (text id 0) of an entry point that the library lacks.
[[noreturn]] void FehlendeOrdinalzahl();

// The entry point of an ordinal, cast to the signature that it stands for;
// a missing ordinal raises the generic error.
template <typename Funktion>
Funktion Einsprung(const platform::PluginLibrary& bibliothek, unsigned int ordinal)
{
    MuldrexEntryPoint punkt = bibliothek.entryPoint(ordinal);
    if (!punkt)
        FehlendeOrdinalzahl();
    return reinterpret_cast<Funktion>(punkt);
}

// The resource handle field of an initialisation call: the number that names
// the program's language library to the plug-in ("%lu"), never a pointer.
CKVXString InitText();

// The initialisation call: the init code with InitText(). A refusal raises
// the interface's error text without context (the plug-in has shown its own
// box; its out text is not shown again).
void RufeInit(PluginFunktion dispatcher, unsigned long initCode, unsigned int schnittstellenFehler);

// Refuses a text that cannot travel as one field (text 7013 with the text):
// it holds the separator "§#§", or ends in "§" or "§#", which with the
// separator appended forms one earlier and shifts every later field.
void PruefeFeld(const CKVXString& feld);

// The parameter error of the solar and PV wrappers: the text of the id
// formatted with the field number, as the context of the generic error.
[[noreturn]] void ParameterFehler(unsigned int textId, const feldtext::CFeldFehlt& fehlt);

// The field codec of a wrapper whose missing or unreadable result field
// raises ParameterFehler with its own text. A string field that cannot travel
// as one field is refused with text 7013 before anything is sent.
template <unsigned int ParameterFehlerText> class CFeldCodec
{
public:
    static void AddParam(const CKVXString& wert, CKVXString& text)
    {
        PruefeFeld(wert);
        feldtext::Anhaengen(text, wert.m_str);
    }
    static void AddParamULong(unsigned long wert, CKVXString& text) { feldtext::AnhaengenULong(text, wert); }
    static void AddParamInt(int wert, CKVXString& text) { feldtext::AnhaengenInt(text, wert); }
    static void AddParamFloat(float wert, CKVXString& text, const CKVXString& format)
    {
        feldtext::AnhaengenFloat(text, wert, format);
    }
    static bool GetNextParam(CKVXString& text, CKVXString& feld)
    {
        return feldtext::SchneideFeld(text, feld);
    }
    static void GetParamFloat(const CKVXString& text, long n, float* wert)
    {
        try {
            *wert = feldtext::FeldFloat(text, n);
        } catch (const feldtext::CFeldFehlt& fehlt) {
            ParameterFehler(ParameterFehlerText, fehlt);
        }
    }
    static void GetParamULong(const CKVXString& text, long n, unsigned long* wert)
    {
        try {
            *wert = feldtext::FeldULong(text, n);
        } catch (const feldtext::CFeldFehlt& fehlt) {
            ParameterFehler(ParameterFehlerText, fehlt);
        }
    }
    static void GetParamLong(const CKVXString& text, long n, long* wert)
    {
        try {
            *wert = feldtext::FeldLong(text, n);
        } catch (const feldtext::CFeldFehlt& fehlt) {
            ParameterFehler(ParameterFehlerText, fehlt);
        }
    }
};

// One call of a plug-in's function dispatcher: the in text in a text
// variant, the out variant empty. Returns the out text; a result of 0 raises
// the interface's error text with the plug-in's out text as context.
CKVXString RufeDispatcher(PluginFunktion dispatcher, unsigned long code, const CKVXString& in,
                          unsigned int schnittstellenFehler);

} // namespace pluginhost
