// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/GlobApp.h"

#include "shared/store/SchreibFehler.h"
#include "shared/store/TemporaryFiles.h"

#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The marker a store returns for a key that is present with an empty value. It stops the fallback
// to the library and the default, and is cleared to empty text at the end.
constexpr std::u16string_view kFoundButEmpty = u"ValueFoundButEmpty";

// The one object lives as long as the library; reset() replaces it.
std::unique_ptr<CKVXglobApp>& instance()
{
    // Created by get on first use, or by reset. Its initialisation is thread-safe as a
    // function-local static.
    static std::unique_ptr<CKVXglobApp> app;
    return app;
}

} // namespace

CKVXglobApp::CKVXglobApp() = default;

CKVXglobApp& CKVXglobApp::get()
{
    auto& app = instance();
    if (!app)
        app.reset(new CKVXglobApp());
    return *app;
}

void CKVXglobApp::reset()
{
    // The old object is destroyed here, so references obtained from get before the reset no longer
    // refer to a live object.
    instance().reset(new CKVXglobApp());
    platform::noteHookState("CKVXglobApp", false);
}

bool CKVXglobApp::requireInit(const char16_t* member) const
{
    // Reports error 3504 with "CKVXglobApp::" plus the member name as context, and returns false
    // instead of throwing.
    if (m_initialised)
        return true;
    const std::u16string location = std::u16string(u"CKVXglobApp::") + member;
    FehlerMeldung(3504, location.c_str());
    return false;
}

int CKVXglobApp::Init(const platform::ResourceLibrary* resources, platform::Window*, int network, int solar,
                      int cooling, int report, int exhaustAir, int data, int photovoltaics)
{
    // A repeated Init succeeds without changing the resources or the flags.
    if (m_initialised)
        return 1;
    // Any nonzero network value is refused. Nothing is set before both checks pass, so a failed
    // Init leaves the object uninitialised.
    if (network != 0) {
        FehlerMeldung(4320, u"CKVXglobApp::Init(NoNet)");
        return 0;
    }
    if (!resources) {
        FehlerMeldung(3502, u"CKVXglobApp::Init(res)");
        return 0;
    }
    platform::setCurrentResourceLibrary(resources);
    m_solar = solar;
    m_cooling = cooling;
    m_report = report;
    m_exhaustAir = exhaustAir;
    m_data = data;
    m_photovoltaics = photovoltaics;
    // Set only after the resources and all flags are in place.
    m_initialised = 1;
    platform::noteHookState("CKVXglobApp", true);
    return 1;
}

int CKVXglobApp::SetDatenDir(const CKVXString& folder)
{
    if (!requireInit(u"SetDatenDir"))
        return 0;
    m_dataFolder = folder;
    return 1;
}

int CKVXglobApp::GetDatenDir(CKVXString& folder) const
{
    if (!requireInit(u"GetDatenDir"))
        return 0;
    folder = m_dataFolder;
    return 1;
}

int CKVXglobApp::SetDatenDatei(const CKVXString& path)
{
    if (!requireInit(u"SetDatenDatei"))
        return 0;
    try {
        // Held locked while it is open: a second copy of the program that
        // opens it is told so instead of overwriting this one's changes.
        m_userDatabase.Init(path, 0, true);
        // A restore killed while it wrote the safety copy left its temporary
        // file beside it; nothing else there is touched.
        if (std::optional<std::filesystem::path> safetyCopy = platform::pathFromText(path.m_str)) {
            *safetyCopy += kSicherheitskopieEndung;
            temporary_files::removeStaleFor(*safetyCopy);
        }
        return 1;
    } catch (const platform::UserException&) {
        return 0;
    }
}

int CKVXglobApp::LoadDatenDatei(const CKVXString& path)
{
    if (!requireInit(u"LoadDatenDatei"))
        return 0;
    try {
        m_userDatabase.Load(path, 1);
        // Reading and then flushing means a write error surfaces here; that error passes on to the
        // caller, while any other user exception becomes 0.
        m_userDatabase.Flush();
        return 1;
    } catch (const CSchreibFehler&) {
        throw;
    } catch (const platform::UserException&) {
        return 0;
    }
}

int CKVXglobApp::SetBiboDatei(const CKVXString& path, int libraryMode)
{
    if (!requireInit(u"SetBiboDatei"))
        return 0;
    try {
        m_library.Init(path, 1);
        // The mode changes only once the library has opened.
        m_libraryMode = libraryMode;
        return 1;
    } catch (const platform::UserException&) {
        return 0;
    }
}

CKVXString CKVXglobApp::GetBiboDateiname() const
{
    return m_library.GetFileName();
}

CIniFile& CKVXglobApp::GetAktiveDatei()
{
    // Only mode 1 selects the library; 0 and every other value select the user database.
    return m_libraryMode == 1 ? m_library : m_userDatabase;
}

int CKVXglobApp::DatenGeladen() const
{
    // True only when both the user database and the library have file names.
    return !m_userDatabase.GetFileName().m_str.empty() && !m_library.GetFileName().m_str.empty();
}

int CKVXglobApp::GetStringListe(TOrbentaListID id, int source, CKVXStringArray& out)
{
    out.RemoveAll();
    try {
        if (source == 0) {
            GetAktiveDatei().GetValuesFromSection(id, out);
            return 1;
        }
        m_library.GetValuesFromSection(id, out);
        // Any nonzero mode stops after the library's names. With mode 0 the active store is the
        // user database, and its names follow.
        if (m_libraryMode != 0)
            return 1;
        CKVXStringArray user;
        GetAktiveDatei().GetValuesFromSection(id, user);
        for (const auto& name : user.items())
            out.Add(CKVXString(std::u16string_view(name)));
        return 1;
    } catch (const platform::UserException&) {
        return 0;
    }
}

int CKVXglobApp::GetIniString(const CKVXString& section, const CKVXString& key, CKVXString& out,
                              const CKVXString& defaultValue)
{
    try {
        // Reading with an empty default makes an absent key read empty, so the search falls
        // through to the library.
        GetAktiveDatei().GetIniString(section, key, CKVXString(), out);
        if (out.m_str.empty())
            m_library.GetIniString(section, key, CKVXString(), out);
        if (out.m_str.empty())
            out = defaultValue;
        if (out.m_str == kFoundButEmpty)
            out.m_str.clear();
        return 1;
    } catch (const platform::UserException&) {
        // On failure the result is empty and 0 is returned.
        out.m_str.clear();
        return 0;
    }
}

int CKVXglobApp::GetIniStrings(const CKVXString& section, std::span<const CKVXString> keys,
                               std::span<CKVXString> out)
{
    try {
        GetAktiveDatei().GetIniStrings(section, keys, out);
        // The library is searched only for the keys the active store lacks.
        bool fehlt = false;
        for (const CKVXString& wert : out)
            fehlt = fehlt || wert.m_str.empty();
        if (fehlt) {
            // Sized like keys, as out is; the library answers for every key, but only the empty
            // slots take its values.
            std::vector<CKVXString> bibliothek(keys.size());
            m_library.GetIniStrings(section, keys, bibliothek);
            for (std::size_t i = 0; i < out.size(); ++i)
                if (out[i].m_str.empty())
                    out[i] = std::move(bibliothek[i]);
        }
        // Markers are cleared only after both stores have been searched, so a key present but
        // empty in the active store never reaches the library.
        for (CKVXString& wert : out)
            if (wert.m_str == kFoundButEmpty)
                wert.m_str.clear();
        return 1;
    } catch (const platform::UserException&) {
        for (CKVXString& wert : out)
            wert.m_str.clear();
        return 0;
    }
}

int CKVXglobApp::GetIniStringBib(const CKVXString& section, const CKVXString& key, CKVXString& out,
                                 const CKVXString& defaultValue)
{
    try {
        // Reads the library only, ignoring the user database and library mode.
        m_library.GetIniString(section, key, CKVXString(), out);
        if (out.m_str.empty())
            out = defaultValue;
        if (out.m_str == kFoundButEmpty)
            out.m_str.clear();
        return 1;
    } catch (const platform::UserException&) {
        out.m_str.clear();
        return 0;
    }
}
