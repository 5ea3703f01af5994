// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/paths.h"
#include "platform/os/plugin_library.h"
#include "plugins/common/FeldText.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"

#include <cstdint>
#include <filesystem>

// What the wrappers of the calculation plug-ins share when they bind their
// library: loading it by its full path in a folder (the program folder, or a
// test's folder) after its version block was checked from the file, and the
// messages of a refusal.
namespace pluginhost {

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
// version block, or a file whose ELF structure does not hold together, text
// 3308 with the file name, a version below 3.0.0.0 text
// 3272 with "3.0.0.0" and the file name, a file or folder that another user
// owns or can change text 7570 with the full path and the reason (7571 to
// 7574), no ordinal table (or a library that the system refused) the generic
// error. version receives the file's version as "a.b.c.d", the four parts as
// stored, once the version check passed, also when a later step failed.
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
// Appends the text as one field after PruefeFeld.
void HaengeFeldAn(const CKVXString& feld, CKVXString& text);

// The parameter error of the solar and PV wrappers: the text of the id
// formatted with the field number, as the context of the generic error.
[[noreturn]] void ParameterFehler(unsigned int textId, const feldtext::CFeldFehlt& fehlt);

// The field codec of a wrapper whose missing or unreadable result field
// raises ParameterFehler with its own text. A string field that cannot travel
// as one field is refused with text 7013 before anything is sent.
template <unsigned int ParameterFehlerText> class CFeldCodec
{
public:
    static void AddParam(const CKVXString& wert, CKVXString& text) { HaengeFeldAn(wert, text); }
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
// what AntwortNull raises, with the plug-in's out text.
CKVXString RufeDispatcher(PluginFunktion dispatcher, unsigned long code, const CKVXString& in,
                          unsigned int schnittstellenFehler);

// A plug-in answered 0 to a call made when platform::reportedFailuresRaised()
// was fehlerVorher: a data file that could not be written during the call has
// shown its message, and its failure (CSchreibFehler) goes on as itself; any
// other refusal raises the interface's error text with the plug-in's text as
// context.
[[noreturn]] void AntwortNull(std::uint64_t fehlerVorher, unsigned int schnittstellenFehler,
                              const char16_t* text);

// What tells the solar and the PV plug-in apart where the program binds them
// and reaches their plants. Both have the same three entry points (dispatcher,
// value getter, value setter), plants whose values the data provider holds
// under the plant's name, and one value of a plant that the plug-in is told
// as well.
struct CAnlagenPluginArt
{
    const char* dateiName = "";
    // The wrapper's class name, which begins the context of its errors.
    const char16_t* klasse = u"";
    // The module flag that allows the plug-in (not 0).
    int (*erlaubt)() = nullptr;
    unsigned long initCode = 0;
    unsigned long saveAsCode = 0;
    unsigned int schnittstellenFehler = 0; // a call the plug-in refused
    unsigned int nichtInitialisiert = 0;   // a call while it is not bound
    unsigned int parameterFehler = 0;      // a missing or unreadable result field
    // The plant's value that the plug-in is told too (its collector or module name).
    TOrbentaDatenID namensWert{};
    // What the wrapper does once the plug-in is bound and initialised; may
    // raise its error, which leaves the plug-in unbound.
    void (*nachInit)() = nullptr;
};

// One plug-in of that kind: its binding and the calls that the solar and the
// PV wrapper make alike. Every call that reaches the plug-in or a plant's
// values raises the not-initialised text with "<klasse>::<funktion>" while the
// plug-in is not bound; a call that the plug-in refuses raises the interface
// error with the plug-in's own words.
class CAnlagenPlugin
{
public:
    explicit CAnlagenPlugin(const CAnlagenPluginArt& art);

    // Binds the plug-in from the folder when its module is allowed; every
    // failure is shown and leaves the plug-in absent. Starts unbound.
    void Binde(const std::filesystem::path& ordner);
    bool IstGeladen() const;
    // "?" until a file passed the version check, then its version "a.b.c.d".
    const CKVXString& GetVersion() const { return m_strVersion; }

    void PruefeGeladen(const char16_t* funktion) const;
    CKVXString Rufe(unsigned long code, const CKVXString& in) const;
    // A master-data name list of a source selector; empty while the plug-in is
    // not bound. A refusal empties it and raises text 3112 with the context text.
    void Namen(unsigned long code, unsigned int kontextText, CKVXStringArray& namen,
               unsigned long quelle) const;
    // Loads a plant or collector of that name in the plug-in.
    void InitAnlage(const char16_t* funktion, unsigned long code, const CKVXString& name) const;
    // A plant's twelve monthly gain records of a kind. All twelve months must
    // come back: a month that the answer lacked would otherwise keep whatever
    // the record held. An empty field is a month without an entry and clears it.
    void GetGewinne(const char16_t* funktion, unsigned long code, const CKVXString& name, std::uint16_t art,
                    CSolareGewinne& gewinne) const;
    void SetGewinne(const char16_t* funktion, unsigned long code, const CKVXString& name, std::uint16_t art,
                    const CSolareGewinne& gewinne) const;

    // The plant's values: stored, discarded, copied by the plug-in under a new name.
    void SaveDaten(const CKVXString& name) const;
    void reset(const CKVXString& name) const;
    void SaveDatenAs(const CKVXString& name, const CKVXString& neuerName) const;
    CKVXwert get(const CKVXString& name, TOrbentaDatenID id, int silent) const;
    // Stores a value of the plant; the name value is handed to the plug-in
    // too, after it was stored, with the plant's name as the one field. Both
    // names are checked before anything is stored, so that nothing is done by
    // half and no later call carries the name with shifted fields.
    void set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, int flag) const;

private:
    void Entbinde();

    const CAnlagenPluginArt& m_art;
    PluginFunktion m_pDoFunktion = nullptr;
    PluginWertLesen m_pGetWert = nullptr;
    PluginWertSetzen m_pSetWert = nullptr;
    CKVXString m_strVersion;
};

// The static functions that the solar and the PV wrapper share, over the one
// CAnlagenPlugin that the wrapper class names with its static Bindung().
template <class Wrapper> class CAnlagenWrapper
{
public:
    // Binds the plug-in from the program folder.
    static void Init() { Init(platform::programFolder()); }
    // The same from another folder (the tests' fake plug-ins).
    static void Init(const std::filesystem::path& ordner) { Wrapper::Bindung().Binde(ordner); }
    static bool IstGeladen() { return Wrapper::Bindung().IstGeladen(); }
    static bool IstVerfuegbar() { return IstGeladen(); }
    static const CKVXString& GetVersion() { return Wrapper::Bindung().GetVersion(); }

    static void SaveDaten(const CKVXString& name) { Wrapper::Bindung().SaveDaten(name); }
    static void reset(const CKVXString& name) { Wrapper::Bindung().reset(name); }
    static void SaveDatenAs(const CKVXString& name, const CKVXString& neuerName)
    {
        Wrapper::Bindung().SaveDatenAs(name, neuerName);
    }
    static CKVXwert get(const CKVXString& name, TOrbentaDatenID id, int silent)
    {
        return Wrapper::Bindung().get(name, id, silent);
    }
    static void set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, int flag)
    {
        Wrapper::Bindung().set(name, id, wert, flag);
    }
};

} // namespace pluginhost
