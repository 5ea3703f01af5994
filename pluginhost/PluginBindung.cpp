// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/PluginBindung.h"

#include "core/Fehler.h"
#include "platform/os/resource_library.h"
#include "plugins/common/FeldText.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/GlobMeldung.h"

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
    static auto* bibliotheken = new std::vector<std::unique_ptr<platform::PluginLibrary>>;
    return *bibliotheken;
}

CKVXString AlsText(const std::string& utf8)
{
    CKVXString text;
    text = utf8.c_str();
    return text;
}

} // namespace

const platform::PluginLibrary* LadePlugin(const std::filesystem::path& ordner, const char* dateiName,
                                          EVersionsMeldung meldung, CKVXString& version)
{
    Bibliotheken().push_back(std::make_unique<platform::PluginLibrary>());
    platform::PluginLibrary& bibliothek = *Bibliotheken().back();
    const bool geladen = bibliothek.load(ordner / dateiName, ordner, kPluginMindestVersion);

    const platform::PluginRefusal grund = bibliothek.refusal();
    const bool versionGeprueft = geladen || grund == platform::PluginRefusal::NoOrdinalTable ||
                                 grund == platform::PluginRefusal::LoadFailed;
    if (versionGeprueft && bibliothek.version())
        version = getVersionString(bibliothek.version()->number());
    if (geladen)
        return &bibliothek;

    const CKVXString datei = AlsText(dateiName);
    switch (grund) {
    case platform::PluginRefusal::Missing:
        return nullptr;
    case platform::PluginRefusal::NoVersionBlock:
        ThrowFehler(3308, datei.m_str.c_str());
    case platform::PluginRefusal::VersionTooLow: {
        CKVXString text;
        text.Format(3272u, CKVXString(kMindestVersionText), datei);
        if (meldung == EVersionsMeldung::Text)
            ThrowFehlerText(text, nullptr);
        ThrowFehler(0, text.m_str.c_str());
    }
    case platform::PluginRefusal::NoOrdinalTable:
        ThrowFehler(0, nullptr);
    default:
        // A file that is there but was refused for its place or by the
        // system's loader: the generic error, with the loader's words.
        ThrowFehler(0, AlsText(bibliothek.reason()).m_str.c_str());
    }
}

void FehlendeOrdinalzahl()
{
    ThrowFehler(0, nullptr);
}

CKVXString InitText()
{
    CKVXString text;
    feldtext::AnhaengenULong(text, platform::currentResourceLibraryHandle());
    return text;
}

CKVXString RufeDispatcher(PluginFunktion dispatcher, unsigned long code, const CKVXString& in,
                          unsigned int schnittstellenFehler)
{
    const platform::AutomationVariant ein = platform::AutomationVariant::ofText(in.m_str);
    platform::AutomationVariant aus = platform::AutomationVariant::ofText(std::u16string());
    const int ergebnis = dispatcher(code, &ein, &aus);
    CKVXString out{std::u16string_view(aus.text)};
    if (ergebnis == 0)
        ThrowFehler(schnittstellenFehler, out.m_str.c_str());
    return out;
}

void PruefeFeld(const CKVXString& feld)
{
    if (feldtext::IstFeldTauglich(feld.m_str))
        return;
    CKVXString text;
    text.Format(7013u, feld);
    ThrowFehlerText(text, nullptr);
}

void RufeInit(PluginFunktion dispatcher, unsigned long initCode, unsigned int schnittstellenFehler)
{
    const platform::AutomationVariant ein = platform::AutomationVariant::ofText(InitText().m_str);
    platform::AutomationVariant aus = platform::AutomationVariant::ofText(std::u16string());
    if (dispatcher(initCode, &ein, &aus) == 0)
        ThrowFehler(schnittstellenFehler, nullptr);
}

void ParameterFehler(unsigned int textId, const feldtext::CFeldFehlt& fehlt)
{
    CKVXString text;
    text.Format(textId, fehlt.n);
    ThrowFehler(0, text.m_str.c_str());
}

} // namespace pluginhost
