// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/PluginBindung.h"

#include "core/Fehler.h"
#include "platform/os/file_version.h"
#include "platform/os/resource_library.h"
#include "platform/os/user_exception.h"
#include "plugins/common/FeldText.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/SchreibFehler.h"
#include "shared/values/GlobMeldung.h"

#include <string>

#include <memory>
#include <vector>

namespace pluginhost {

namespace {

// Every library ever loaded, kept for the whole run and never unloaded: the
// wrappers hold its entry points, and a plug-in that was refused after it was
// mapped may have run code that still counts on it. Reachable to the end, so
// it is not destroyed at exit either.
std::vector<std::unique_ptr<platform::PluginLibrary>>& Bibliotheken()
{
    // A function-local static, so the first LadePlugin creates it whatever the order of static
    // initialisation. Because it is never deleted, no library is unloaded at exit.
    static auto* bibliotheken = new std::vector<std::unique_ptr<platform::PluginLibrary>>;
    return *bibliotheken;
}

// Turns the loader's std::string results (file names, version texts, reasons) into the program's
// string type.
CKVXString AlsText(const std::string& utf8)
{
    CKVXString text;
    text = utf8.c_str();
    return text;
}

// Why another user could change the plug-in, as the sentence of the text table.
unsigned int ZugriffsText(platform::PluginExposure zugriff)
{
    // FileWritableByOthers, None and any other value all give the last sentence, 7574.
    switch (zugriff) {
    case platform::PluginExposure::FolderOfAnotherUser:
        return 7571;
    case platform::PluginExposure::FolderWritableByOthers:
        return 7572;
    case platform::PluginExposure::FileOfAnotherUser:
        return 7573;
    case platform::PluginExposure::FileWritableByOthers:
    case platform::PluginExposure::None:
        break;
    }
    return 7574;
}

} // namespace

const platform::PluginLibrary* LadePlugin(const std::filesystem::path& ordner, const char* dateiName,
                                          EVersionsMeldung meldung, CKVXString& version)
{
    // The entry is pushed before load, so a refused library also stays in the list for the rest of
    // the run.
    Bibliotheken().push_back(std::make_unique<platform::PluginLibrary>());
    platform::PluginLibrary& bibliothek = *Bibliotheken().back();
    // Loaded by its full path, with the folder passed as well and the minimum version checked
    // against the file's version block.
    const bool geladen = bibliothek.load(ordner / dateiName, ordner, kPluginMindestVersion);

    const platform::PluginRefusal grund = bibliothek.refusal();
    // The file's version counts as checked after a successful load or after the refusals named
    // here. Only then is version set, including when the load itself failed.
    const bool versionGeprueft = geladen || grund == platform::PluginRefusal::Damaged ||
                                 grund == platform::PluginRefusal::NoOrdinalTable ||
                                 grund == platform::PluginRefusal::LoadFailed;
    // The parts as the file holds them: the one number of the system's version
    // scheme would show 65535.5.88.5 as 72160.5.88.5.
    if (versionGeprueft && bibliothek.version())
        version = AlsText(platform::versionText(bibliothek.version()->file));
    if (geladen)
        return &bibliothek;

    const CKVXString datei = AlsText(dateiName);
    switch (grund) {
    case platform::PluginRefusal::Missing:
        // A missing file returns null with no message, so the feature is simply absent.
        return nullptr;
    case platform::PluginRefusal::NoVersionBlock:
    case platform::PluginRefusal::Damaged:
        ThrowFehler(3308, datei.m_str.c_str());
    case platform::PluginRefusal::VersionTooLow: {
        CKVXString text;
        // A file that is too old gets text 3272 with the minimum version and the file name.
        // meldung decides whether the text is raised as itself or as the generic error's context.
        text.Format(3272u, AlsText(platform::versionText(kPluginMindestVersion)), datei);
        if (meldung == EVersionsMeldung::Text)
            ThrowFehlerText(text, nullptr);
        ThrowFehler(0, text.m_str.c_str());
    }
    case platform::PluginRefusal::Unprotected: {
        // The full path: the user has to find the folder to set it right.
        CKVXString text;
        // The full path and the sentence for the kind of exposure fill text 7570.
        text.Format(7570u, AlsText((ordner / dateiName).string()),
                    CKVXString(ZugriffsText(bibliothek.exposure()), nullptr));
        ThrowFehlerText(text, nullptr);
    }
    case platform::PluginRefusal::NoOrdinalTable:
        ThrowFehler(0, nullptr);
    default:
        // A file that is there but was refused for its place or by the
        // system's loader: the generic error, with the loader's words.
        ThrowFehler(0, AlsText(bibliothek.reason()).m_str.c_str());
    }
}

// Raises the generic error without context; Einsprung calls it for an ordinal that the library
// lacks.
void FehlendeOrdinalzahl()
{
    ThrowFehler(0, nullptr);
}

CKVXString InitText()
{
    CKVXString text;
    // The handle travels as a decimal number, the init call's single field.
    feldtext::AnhaengenULong(text, platform::currentResourceLibraryHandle());
    return text;
}

CKVXString RufeDispatcher(PluginFunktion dispatcher, unsigned long code, const CKVXString& in,
                          unsigned int schnittstellenFehler)
{
    // The out variant starts empty, so an answer without text yields an empty string.
    const platform::AutomationVariant ein = platform::AutomationVariant::ofText(in.m_str);
    platform::AutomationVariant aus = platform::AutomationVariant::ofText(std::u16string());
    // The failure counter is read before the call, so AntwortNull can tell whether a write failure
    // was reported during the call.
    const std::uint64_t fehlerVorher = platform::reportedFailuresRaised();
    const int ergebnis = dispatcher(code, &ein, &aus);
    CKVXString out{std::u16string_view(aus.text)};
    // Only 0 is a refusal; any other result returns the out text, even when it is empty.
    if (ergebnis == 0)
        AntwortNull(fehlerVorher, schnittstellenFehler, out.m_str.c_str());
    return out;
}

void AntwortNull(std::uint64_t fehlerVorher, unsigned int schnittstellenFehler, const char16_t* text)
{
    // The plug-in answers 0 to a failed write of a data file too, whose
    // message is out already: the failure goes on as itself.
    if (platform::reportedFailuresRaised() != fehlerVorher)
        throw CSchreibFehler();
    // Any other refusal raises the interface error with the plug-in's text as context.
    ThrowFehler(schnittstellenFehler, text);
}

void PruefeFeld(const CKVXString& feld)
{
    if (feldtext::IstFeldTauglich(feld.m_str))
        return;
    CKVXString text;
    // Text 7013 is formatted with the refused text itself, so the user sees which name failed.
    text.Format(7013u, feld);
    ThrowFehlerText(text, nullptr);
}

void HaengeFeldAn(const CKVXString& feld, CKVXString& text)
{
    // Checked first, so a refused field leaves text unchanged.
    PruefeFeld(feld);
    feldtext::Anhaengen(text, feld.m_str);
}

void RufeInit(PluginFunktion dispatcher, unsigned long initCode, unsigned int schnittstellenFehler)
{
    const platform::AutomationVariant ein = platform::AutomationVariant::ofText(InitText().m_str);
    platform::AutomationVariant aus = platform::AutomationVariant::ofText(std::u16string());
    // Only the result counts here; the init call's out text is not read.
    if (dispatcher(initCode, &ein, &aus) == 0)
        ThrowFehler(schnittstellenFehler, nullptr);
}

void ParameterFehler(unsigned int textId, const feldtext::CFeldFehlt& fehlt)
{
    CKVXString text;
    // Only the field number fills the text.
    text.Format(textId, fehlt.n);
    ThrowFehler(0, text.m_str.c_str());
}

// ------------------------------------------------------------------ plant plug-ins

CAnlagenPlugin::CAnlagenPlugin(const CAnlagenPluginArt& art) : m_art(art), m_strVersion(u"?") {}

void CAnlagenPlugin::Binde(const std::filesystem::path& ordner)
{
    // Unbinds and resets the version first, so a failed rebind leaves no stale entry points
    // behind.
    Entbinde();
    m_strVersion = u"?";
    try {
        // A module that is not allowed returns unbound, without loading anything, and the version
        // stays "?".
        if (!m_art.erlaubt())
            return;
        const platform::PluginLibrary* bibliothek =
            LadePlugin(ordner, m_art.dateiName, EVersionsMeldung::Kontext, m_strVersion);
        if (!bibliothek)
            return;
        // Ordinals 1 to 3 are the dispatcher, the getter and the setter. A missing one raises
        // before init runs.
        m_pDoFunktion = Einsprung<PluginFunktion>(*bibliothek, 1);
        m_pGetWert = Einsprung<PluginWertLesen>(*bibliothek, 2);
        m_pSetWert = Einsprung<PluginWertSetzen>(*bibliothek, 3);
        RufeInit(m_pDoFunktion, m_art.initCode, m_art.schnittstellenFehler);
        // nachInit runs only after a successful init call, and its error also unbinds.
        if (m_art.nachInit)
            m_art.nachInit();
    } catch (const platform::UserException&) {
        // A user exception from any step leaves all three pointers null. m_strVersion keeps
        // whatever LadePlugin set, and exceptions of other types pass through.
        Entbinde();
    }
}

void CAnlagenPlugin::Entbinde()
{
    m_pDoFunktion = nullptr;
    m_pGetWert = nullptr;
    m_pSetWert = nullptr;
}

bool CAnlagenPlugin::IstGeladen() const
{
    // Bound only when all three are set; Binde sets them together, and Entbinde clears them
    // together.
    return m_pDoFunktion && m_pGetWert && m_pSetWert;
}

void CAnlagenPlugin::PruefeGeladen(const char16_t* funktion) const
{
    if (IstGeladen())
        return;
    // For example, klasse "ISolar" and funktion "GetSonnenStunden" give the context
    // "ISolar::GetSonnenStunden".
    const std::u16string kontext = std::u16string(m_art.klasse) + u"::" + funktion;
    ThrowFehler(m_art.nichtInitialisiert, kontext.c_str());
}

CKVXString CAnlagenPlugin::Rufe(unsigned long code, const CKVXString& in) const
{
    // Does not check the binding; every caller runs PruefeGeladen first, and Namen runs
    // IstGeladen.
    return RufeDispatcher(m_pDoFunktion, code, in, m_art.schnittstellenFehler);
}

void CAnlagenPlugin::Namen(unsigned long code, unsigned int kontextText, CKVXStringArray& namen,
                           unsigned long quelle) const
{
    // Emptied first; while unbound it returns the empty list without raising.
    namen.RemoveAll();
    if (!IstGeladen())
        return;
    try {
        CKVXString in;
        // The source selector travels as a single unsigned field.
        feldtext::AnhaengenULong(in, quelle);
        CKVXString out = Rufe(code, in);
        CKVXString feld;
        while (feldtext::SchneideFeld(out, feld))
            namen.Add(feld);
    } catch (const platform::UserException&) {
        // A partial list is dropped before text 3112 is raised with the caller's context text.
        namen.RemoveAll();
        ThrowFehler2(3112, kontextText);
    }
}

void CAnlagenPlugin::InitAnlage(const char16_t* funktion, unsigned long code, const CKVXString& name) const
{
    PruefeGeladen(funktion);
    CKVXString in;
    HaengeFeldAn(name, in);
    Rufe(code, in);
}

void CAnlagenPlugin::GetGewinne(const char16_t* funktion, unsigned long code, const CKVXString& name,
                                std::uint16_t art, CSolareGewinne& gewinne) const
{
    PruefeGeladen(funktion);
    CKVXString in;
    HaengeFeldAn(name, in);
    feldtext::AnhaengenULong(in, art);
    CKVXString rest = Rufe(code, in);
    for (std::uint16_t monat = 0; monat < 12; ++monat) {
        CKVXString feld;
        // Month index 0 to 11, so a missing field reports its month as 1 to 12.
        if (!feldtext::SchneideFeld(rest, feld))
            ParameterFehler(m_art.parameterFehler, {monat + 1L, rest});
        gewinne.SetGewinn(monat, feld, 1);
    }
}

void CAnlagenPlugin::SetGewinne(const char16_t* funktion, unsigned long code, const CKVXString& name,
                                std::uint16_t art, const CSolareGewinne& gewinne) const
{
    PruefeGeladen(funktion);
    CKVXString in;
    HaengeFeldAn(name, in);
    feldtext::AnhaengenULong(in, art);
    for (std::uint16_t monat = 0; monat < 12; ++monat) {
        CKVXString feld;
        // Each month's data string must pass as one field. If one does not, text 7013 is raised
        // and nothing is sent.
        gewinne.GetDatenString(monat, feld);
        HaengeFeldAn(feld, in);
    }
    Rufe(code, in);
}

void CAnlagenPlugin::SaveDaten(const CKVXString& name) const
{
    PruefeGeladen(u"SaveDaten()");
    // The data provider stores the values itself; the plug-in is not called.
    CKVXdatenProvider::get().save(CKVXdatenProvider::get().getWerte(name), 1);
}

void CAnlagenPlugin::reset(const CKVXString& name) const
{
    PruefeGeladen(u"reset()");
    // The values are saved right after the reset, so the discarded values are gone from the stored
    // data too.
    CKVXdatenProvider::get().resetWerte(name);
    SaveDaten(name);
}

void CAnlagenPlugin::SaveDatenAs(const CKVXString& name, const CKVXString& neuerName) const
{
    PruefeGeladen(u"SaveDatenAs()");
    CKVXString in;
    HaengeFeldAn(name, in);
    HaengeFeldAn(neuerName, in);
    // The plug-in makes the copy; both names are checked as single fields before the call.
    Rufe(m_art.saveAsCode, in);
}

CKVXwert CAnlagenPlugin::get(const CKVXString& name, TOrbentaDatenID id, int silent) const
{
    PruefeGeladen(u"get()");
    // Any nonzero silent is passed on as true.
    return CKVXwert(CKVXdatenProvider::get().getWerte(name).get(id, silent != 0));
}

void CAnlagenPlugin::set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, int flag) const
{
    PruefeGeladen(u"set()");
    CKVXString in;
    // Only for the name value are the plant name and the new value checked, and that happens
    // before anything is stored.
    if (id == m_art.namensWert) {
        HaengeFeldAn(name, in);
        PruefeFeld(wert.GetStringVal());
    }
    // The value is stored and saved first, and the plug-in is told afterwards, so a refusal by the
    // plug-in leaves the stored value in place.
    CKVXwert& gespeichert = CKVXdatenProvider::get().getWerte(name).get(id, false);
    gespeichert = wert;
    CKVXdatenProvider::get().save(name, id, gespeichert, flag);
    if (id != m_art.namensWert)
        return;
    // The plant name travels as the single field of a text variant, and the value as its own
    // variant.
    const platform::AutomationVariant ein = platform::AutomationVariant::ofText(in.m_str);
    const std::uint64_t fehlerVorher = platform::reportedFailuresRaised();
    if (m_pSetWert(&ein, id, &wert, flag) == 0)
        AntwortNull(fehlerVorher, m_art.schnittstellenFehler, nullptr);
}

} // namespace pluginhost
