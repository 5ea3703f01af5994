// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exported functions behind IGlobal. Each does its work in the library's
// application object or its stores, catches every exception, reports text 4320
// with its operation's name and answers 0; otherwise 1. A data file that could
// not be written has been reported by the store: that failure answers 0
// without text 4320, and the count of reported failures
// (platform::reportedFailuresRaised) tells the caller. The message-box functions
// and the library-name test catch nothing. Only IGlobal calls them.

#include "platform/os/export.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <map>
#include <span>
#include <string>

namespace platform {
class ResourceLibrary;
class Window;
} // namespace platform

MULDREXGLOB_API int InitGlobalModul(const platform::ResourceLibrary* resources, platform::Window* mainWindow,
                                    int network, int solar, int cooling, int report, int exhaustAir, int data,
                                    int photovoltaics);
MULDREXGLOB_API int GlobalIstInitialisiert();
MULDREXGLOB_API int GlobalSetDatenDir(const CKVXString& folder);
MULDREXGLOB_API int GlobalGetDatenDir(CKVXString& folder);
MULDREXGLOB_API int GlobalSetDatenDatei(const CKVXString& path);
MULDREXGLOB_API int GlobalLoadDatenDatei(const CKVXString& path);
MULDREXGLOB_API int GlobalSetBiboDatei(const CKVXString& path, int libraryMode);
MULDREXGLOB_API int GlobalGetBiboDateiname(CKVXString& name);
MULDREXGLOB_API int GlobalGetSolarErlaubt();
MULDREXGLOB_API int GlobalGetPvErlaubt();
MULDREXGLOB_API int GlobalGetDatenErlaubt();
MULDREXGLOB_API int GlobalGetKuehlErlaubt();
MULDREXGLOB_API int GlobalGetAbluftErlaubt();
MULDREXGLOB_API int GlobalGetReportErlaubt();
MULDREXGLOB_API int GlobalGetIstPassendeWP(const CKVXString& name, float& value, int, int, int, bool, int,
                                           int, int, float, float, float, float, float, float, int);
MULDREXGLOB_API int GlobalGetPassendeWPs(std::map<std::u16string, float>& pumps, int, int, int, bool, int,
                                         int, int, float, float, float, float, float, float, int);
MULDREXGLOB_API int GlobalConnectToServer(const CKVXString& server, unsigned int port,
                                          const CKVXString& user);
MULDREXGLOB_API int GlobalShutDownConnection();
MULDREXGLOB_API int GlobalDatenGeladen();
MULDREXGLOB_API int GlobalGetStringListe(TOrbentaListID id, int source, CKVXStringArray& out);
MULDREXGLOB_API int GlobalGetIniString(const CKVXString& section, const CKVXString& key, CKVXString& out,
                                       const CKVXString& defaultValue);
// GlobalGetIniString with an empty default for several keys of one section;
// out is as long as keys.
MULDREXGLOB_API int GlobalGetIniStrings(const CKVXString& section, std::span<const CKVXString> keys,
                                        std::span<CKVXString> out);
MULDREXGLOB_API int GlobalGetIniStringBib(const CKVXString& section, const CKVXString& key, CKVXString& out,
                                          const CKVXString& defaultValue);
MULDREXGLOB_API int GlobalValueIsUsed(const CKVXString& key, CKVXString& value, CKVXString& out, int& result,
                                      int mode);
MULDREXGLOB_API int GlobalDeleteSection(const CKVXString& section, int flush);
MULDREXGLOB_API int GlobalDeleteKeyInSection(const CKVXString& key, const CKVXString& section, int flush);
MULDREXGLOB_API int GlobalDeleteValueInSection(const CKVXString& value, const CKVXString& section, int flush);
// stored: false when the store refused the write without a message.
MULDREXGLOB_API int GlobalWriteIniString(const CKVXString& section, const CKVXString& key,
                                         const CKVXString& value, int flush, bool& stored);
MULDREXGLOB_API int GlobalWriteIniValues(const CKVXString& target, const CKVXStringArray* sectionList,
                                         const CKVXStringArray* keyList, int flag);
MULDREXGLOB_API int GlobalGetValuesFromSection(const CKVXString& section, CKVXStringArray& out,
                                               int fromLibrary);
// The entries of a section of the user database: keys (lower case) and values.
MULDREXGLOB_API int GlobalGetEntriesFromSection(const CKVXString& section, CKVXStringArray& keys,
                                                CKVXStringArray& values);
MULDREXGLOB_API int GlobalAddValueToSection(const CKVXString& section, const CKVXString& prefix,
                                            const CKVXString& value, int flush, bool& stored);
MULDREXGLOB_API int GlobalGetBiboVersion(CKVXString& version);
MULDREXGLOB_API int GlobalGetVersionsInfo(const CKVXString& file, unsigned short& major,
                                          unsigned short& minor, unsigned short& build,
                                          unsigned short& revision);
MULDREXGLOB_API int GlobalMessageBox(const CKVXString& text, unsigned int captionId, unsigned int style,
                                     platform::Window* parent);
MULDREXGLOB_API int GlobalMessageBox(unsigned int textId, unsigned int captionId, unsigned int style,
                                     platform::Window* parent);
MULDREXGLOB_API int GlobalMessageBox(const CKVXString& text, const CKVXString& caption, unsigned int style,
                                     platform::Window* parent);
MULDREXGLOB_API int GlobalMessageBox(unsigned int textId, const CKVXString& caption, unsigned int style,
                                     platform::Window* parent);
MULDREXGLOB_API int GlobalIstBiboName(const CKVXString& name);
MULDREXGLOB_API int GlobalBeginTransaktion();
MULDREXGLOB_API int GlobalEndTransaktion(int keep);
