// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/store/IniFile.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <span>
#include <string_view>

namespace platform {
class ResourceLibrary;
class Window;
} // namespace platform

// What follows the user database's name in the name of the safety copy that a
// restore keeps of it beside it ("muldrexpol.dat.przed-przywroceniem"). The
// copy is written through a temporary file, as every copy is; what an
// interrupted one left is removed when the store opens the database.
inline constexpr std::string_view kSicherheitskopieEndung = ".przed-przywroceniem";

// What the shared library's functions share: the two data-file stores, the
// choice of the active store, the data folder and the module flags. One object
// per process; the rest of the system reaches it through IGlobal only.
//
// The members that can fail report the cause and return 0 rather than passing
// an exception on.
class MULDREXGLOB_API CKVXglobApp
{
public:
    static CKVXglobApp& get();

    int Init(const platform::ResourceLibrary* resources, platform::Window* mainWindow, int network, int solar,
             int cooling, int report, int exhaustAir, int data, int photovoltaics);
    int IstInitialisiert() const { return m_initialised; }
    int SetDatenDir(const CKVXString& folder);
    int GetDatenDir(CKVXString& folder) const;
    // Opens the user database, held locked (see CIniFile::Init). The temporary
    // files that interrupted writes left beside it and beside its safety copy
    // (kSicherheitskopieEndung) go, as at every start of the program.
    int SetDatenDatei(const CKVXString& path);
    int LoadDatenDatei(const CKVXString& path);
    int SetBiboDatei(const CKVXString& path, int libraryMode);
    CKVXString GetBiboDateiname() const;
    // The library when library mode is exactly 1, otherwise the user database.
    CIniFile& GetAktiveDatei();
    CIniFile& GetBiboDatei() { return m_library; }
    int DatenGeladen() const;
    int IstSolarErlaubt() const { return m_solar; }
    int IstKuehlErlaubt() const { return m_cooling; }
    int IstReportErlaubt() const { return m_report; }
    int IstAbluftErlaubt() const { return m_exhaustAir; }
    int IstDatenErlaubt() const { return m_data; }
    int IstPvErlaubt() const { return m_photovoltaics; }
    // Source 0: the active store; otherwise the library's names followed (unless
    // in library mode) by the user database's.
    int GetStringListe(TOrbentaListID id, int source, CKVXStringArray& out);
    // User database, then library, then the default; a key present but empty reads empty.
    int GetIniString(const CKVXString& section, const CKVXString& key, CKVXString& out,
                     const CKVXString& defaultValue);
    int GetIniStringBib(const CKVXString& section, const CKVXString& key, CKVXString& out,
                        const CKVXString& defaultValue);
    // GetIniString with an empty default for several keys of one section:
    // out[i] takes the value of keys[i]; out is as long as keys.
    int GetIniStrings(const CKVXString& section, std::span<const CKVXString> keys, std::span<CKVXString> out);
    int ConnectToServer(const CKVXString&, unsigned int, const CKVXString&) { return 1; }
    int ShutDownConnection() { return 1; }

    // Back to the state after loading: uninitialised, empty stores (for tests).
    void reset();

private:
    CKVXglobApp();
    bool requireInit(const char16_t* member) const;

    int m_initialised = 0;
    int m_libraryMode = 0;
    int m_solar = 0;
    int m_cooling = 0;
    int m_report = 0;
    int m_exhaustAir = 0;
    int m_data = 0;
    int m_photovoltaics = 0;
    CKVXString m_dataFolder;
    CIniFile m_userDatabase;
    CIniFile m_library;
};
