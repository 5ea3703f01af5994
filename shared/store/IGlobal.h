// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXwert.h"

#include <map>
#include <span>
#include <string>

namespace platform {
class Window;
}

// The shared library's boundary towards the program and the plug-ins: the data
// files, the data folder, the module flags, versions and message boxes. Each
// member calls an exported Global... function; when that answers 0 the member
// reports text 3482 (4297 where noted) and throws the user exception, so callers
// see failures as exceptions. A data file that could not be written has shown
// its message already: then the member throws CSchreibFehler and adds none.
class MULDREXGLOB_API IGlobal
{
public:
    // Checks the library's own version and initialises it; reports and returns
    // 0 on failure, never throws.
    static int InitInterface(int network, platform::Window* mainWindow, int solar, int cooling, int report,
                             int exhaustAir, int data, int photovoltaics);
    static int IstInitialisiert();
    static const CKVXString& GetModulVersion();
    // major * 10000 + minor * 1000 + build * 10 + revision; 0 without a version
    // block. A bare name is taken from the program folder.
    static unsigned long GetDateiVersionsInfo(const CKVXString& file);
    static int ConnectToServer(const CKVXString& server, unsigned int port, const CKVXString& user);
    static int ShutDownConnection();
    static int GetIstPassendeWP(const CKVXString& name, float& value, int, int, int, bool, int, int, int,
                                float, float, float, float, float, float, int);
    static int GetPassendeWPs(std::map<std::u16string, float>& pumps, int, int, int, bool, int, int, int,
                              float, float, float, float, float, float, int);

    static void SetDatenDir(const CKVXString& folder);
    static void GetDatenDir(CKVXString& folder);
    static void SetDatenDatei(const CKVXString& path);
    static void LoadDatenDatei(const CKVXString& path);
    static void SetBiboDatei(const CKVXString& path, int libraryMode);
    static void GetBiboDateiname(CKVXString& name);
    static void GetBiboVersion(CKVXString& version);
    static int IstBiboName(const CKVXString& name);
    static void WriteIniValues();
    static void saveToDisk(const CKVXString& target, const CKVXStringArray* sectionList,
                           const CKVXStringArray* keyList, int flag);

    static int GetSolarErlaubt();
    static int GetKuehlErlaubt();
    static int GetReportErlaubt();
    static int GetAbluftErlaubt();
    static int GetDatenErlaubt();
    static int GetPvErlaubt();

    static void ReadIniString(const CKVXString& section, const CKVXString& key, CKVXString& out,
                              const CKVXString& defaultValue);
    // ReadIniString with an empty default for several keys of one section, the
    // section searched once in each store: out[i] takes the value of keys[i];
    // out is as long as keys.
    static void ReadIniStrings(const CKVXString& section, std::span<const CKVXString> keys,
                               std::span<CKVXString> out);
    static void ReadIniStringBib(const CKVXString& section, const CKVXString& key, CKVXString& out,
                                 const CKVXString& defaultValue);
    // False when the store refused the write without a message (a new library
    // section in the user database): nothing was saved.
    static bool WriteIniString(const CKVXString& section, const CKVXString& key, const CKVXString& value,
                               int flush);
    static bool AddValueToSection(const CKVXString& section, const CKVXString& prefix,
                                  const CKVXString& value, int flush);
    static void DeleteSection(const CKVXString& section, int flush);
    static void DeleteKeyInSection(const CKVXString& key, const CKVXString& section, int flush);
    static void DeleteValueInSection(const CKVXString& value, const CKVXString& section, int flush);
    static int ValueIsUsed(const CKVXString& key, CKVXString& value, CKVXString& out, int mode);
    static void GetValuesFromSection(const CKVXString& section, CKVXStringArray& out, int fromLibrary);
    // The entries of a section of the user database in their order: each key
    // (in lower case, as the store holds keys) beside its value.
    static void GetEntriesFromSection(const CKVXString& section, CKVXStringArray& keys,
                                      CKVXStringArray& values);

    // The typed reads take the leading decimal number of the stored text
    // (shared/values/ZahlLesen.h); a text without digits reads as 0, and a
    // missing or empty key, or a number out of the type's range, gives the
    // default. The writes of double and float refuse a value that is not
    // finite (text 3105): the file would hold "nan" or "inf".
    static bool WriteIniInt(const CKVXString& section, const CKVXString& key, int value, int flush);
    static int ReadIniInt(const CKVXString& section, const CKVXString& key, int defaultValue);
    static bool WriteIniLong(const CKVXString& section, const CKVXString& key, long value, int flush);
    static long ReadIniLong(const CKVXString& section, const CKVXString& key, long defaultValue);
    // A colour as 0x00BBGGRR.
    static bool WriteIniClr(const CKVXString& section, const CKVXString& key, unsigned long value, int flush);
    static unsigned long ReadIniClr(const CKVXString& section, const CKVXString& key,
                                    unsigned long defaultValue);
    static bool WriteIniDouble(const CKVXString& section, const CKVXString& key, double value, int flush);
    static double ReadIniDouble(const CKVXString& section, const CKVXString& key, double defaultValue);
    static bool WriteIniFloat(const CKVXString& section, const CKVXString& key, float value, int flush);
    static float ReadIniFloat(const CKVXString& section, const CKVXString& key, float defaultValue);
    // Reads the stored text into the value by its type, with its default as fallback.
    static void readWert(const CKVXString& section, const CKVXString& key, CKVXwert& value);
    // False when the store refused the write (see WriteIniString).
    static bool writeWert(const CKVXString& section, const CKVXString& key, const CKVXwert& value, int flush);

    static void GetStringListe(TOrbentaListID id, CKVXStringArray& out, int source);
    static void GetStringListe(TOrbentaListID id, CKVXStringArray& userDatabase, CKVXStringArray& both,
                               const CKVXStringArray* allowed = nullptr);
    static void GetSolarAnlagen(CKVXString& out, int source);
    static void GetKollektoren(CKVXString& out, int source);
    static void GetKuehlAnlagen(CKVXString& out, int source);
    static void GetAbluftAnlagen(CKVXString& out, int source);
    static void GetKollektoren2(CKVXString& out, int source);
    static void GetPvAnlagen(CKVXString& out, int source);
    static void GetKollektorenPv(CKVXString& out, int source);
    // The index of the first code whose "(code)" the place name holds; -1 for none.
    static int getLandVonOrt(const CKVXString& place, const CKVXStringArray& codes);

    static int OBTMessageBox(const CKVXString& text, unsigned int captionId, unsigned int style,
                             platform::Window* parent);
    static int OBTMessageBox(unsigned int textId, unsigned int captionId, unsigned int style,
                             platform::Window* parent);
    static int OBTMessageBox(const CKVXString& text, const CKVXString& caption, unsigned int style,
                             platform::Window* parent);
    static int OBTMessageBox(unsigned int textId, const CKVXString& caption, unsigned int style,
                             platform::Window* parent);

    // A change of the active store in several steps: EndTransaktion(false) puts
    // the store back as it was at BeginTransaktion, so a failure half-way
    // leaves nothing half-done; EndTransaktion(true) keeps the steps.
    static void BeginTransaktion();
    static void EndTransaktion(bool keep);

    // Checks a version of the library's own file: text 3308 without a version,
    // 3272 below 30000. True when it may be used.
    static bool PruefeModulVersion(const CKVXString& file, unsigned long& version);

private:
    IGlobal() = default;
    virtual ~IGlobal() = default;

    // Runs one of the exported functions; when it answers 0, throws: a data
    // file that could not be written as that failure (its message is out),
    // anything else with the text (3482 or 4297).
    template <class TAufruf> static void ThrowGlobIfException(TAufruf&& aufruf, unsigned int textId = 3482);
    static void joinList(TOrbentaListID id, CKVXString& out, int source);

    static CKVXString m_strVersion;
};
