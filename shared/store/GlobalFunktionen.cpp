// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/GlobalFunktionen.h"

#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/SchreibFehler.h"
#include "shared/values/GlobMeldung.h"

#include <exception>

namespace {

// Runs the work; any exception is reported with text 4320 and the operation's
// name and becomes the answer 0, except a failed write of a data file, whose
// message is out already: raising it counted as a reported failure
// (platform::reportedFailuresRaised), by which the caller tells it apart. The
// work's own 0 is passed on unchanged.
template <typename Work> int guarded(const char16_t* operation, Work&& work)
{
    // The write-failure catch must stay ahead of the catch-all. Otherwise a failure the store has
    // already reported would get a second message, text 4320.
    try {
        // A 0 returned by the work itself leaves here with no message. On the IGlobal side,
        // ThrowGlobIfException then turns it into its own text.
        return work();
    } catch (const CSchreibFehler&) {
        return 0;
    } catch (...) {
        // Every function reports the same text id; only the operation name passed in tells the
        // reports apart.
        FehlerMeldung(4320, operation);
        return 0;
    }
}

// Each function fetches the application object through CKVXglobApp::get() on every call. This file
// keeps no state of its own.
CKVXglobApp& app()
{
    return CKVXglobApp::get();
}

} // namespace

int InitGlobalModul(const platform::ResourceLibrary* resources, platform::Window* mainWindow, int network,
                    int solar, int cooling, int report, int exhaustAir, int data, int photovoltaics)
{
    // The parameter order differs from IGlobal::InitInterface, which takes network first and
    // mainWindow second. The flags are handed to Init in the order Init declares them.
    return guarded(u"InitGlobalModul", [&] {
        return app().Init(resources, mainWindow, network, solar, cooling, report, exhaustAir, data,
                          photovoltaics);
    });
}

int GlobalIstInitialisiert()
{
    // Operation names are the application's method names, not these exported names. A report
    // therefore reads "IstInitialisiert", not "GlobalIstInitialisiert".
    return guarded(u"IstInitialisiert", [] { return app().IstInitialisiert(); });
}

int GlobalSetDatenDir(const CKVXString& folder)
{
    return guarded(u"SetDatenDir", [&] { return app().SetDatenDir(folder); });
}

int GlobalGetDatenDir(CKVXString& folder)
{
    return guarded(u"GetDatenDir", [&] { return app().GetDatenDir(folder); });
}

int GlobalSetDatenDatei(const CKVXString& path)
{
    return guarded(u"SetDatenDatei", [&] { return app().SetDatenDatei(path); });
}

int GlobalLoadDatenDatei(const CKVXString& path)
{
    return guarded(u"LoadDatenDatei", [&] { return app().LoadDatenDatei(path); });
}

int GlobalSetBiboDatei(const CKVXString& path, int libraryMode)
{
    return guarded(u"SetBiboDatei", [&] { return app().SetBiboDatei(path, libraryMode); });
}

int GlobalGetBiboDateiname(CKVXString& name)
{
    // GetBiboDateiname returns the name rather than a status, so success is the fixed 1. If the
    // call throws, name is left as the caller passed it.
    return guarded(u"GetBiboDateiname", [&] {
        name = app().GetBiboDateiname();
        return 1;
    });
}

int GlobalGetSolarErlaubt()
{
    // The application's own int is passed through. A refused feature answers 0, the same as a
    // caught exception, so a caller cannot tell the two apart by the answer.
    return guarded(u"IstSolarErlaubt", [] { return app().IstSolarErlaubt(); });
}

int GlobalGetPvErlaubt()
{
    return guarded(u"IstPvErlaubt", [] { return app().IstPvErlaubt(); });
}

int GlobalGetDatenErlaubt()
{
    return guarded(u"IstDatenErlaubt", [] { return app().IstDatenErlaubt(); });
}

int GlobalGetKuehlErlaubt()
{
    return guarded(u"IstKuehlErlaubt", [] { return app().IstKuehlErlaubt(); });
}

int GlobalGetAbluftErlaubt()
{
    return guarded(u"IstAbluftErlaubt", [] { return app().IstAbluftErlaubt(); });
}

int GlobalGetReportErlaubt()
{
    return guarded(u"IstReportErlaubt", [] { return app().IstReportErlaubt(); });
}

// Heat-pump matching through a server: the system has none.
int GlobalGetIstPassendeWP(const CKVXString&, float&, int, int, int, bool, int, int, int, float, float, float,
                           float, float, float, int)
{
    // Always 0 with no message, and the float output is never written.
    return 0;
}

int GlobalGetPassendeWPs(std::map<std::u16string, float>&, int, int, int, bool, int, int, int, float, float,
                         float, float, float, float, int)
{
    // pumps is left exactly as the caller passed it.
    return 0;
}

int GlobalConnectToServer(const CKVXString& server, unsigned int port, const CKVXString& user)
{
    return guarded(u"ConnectToServer", [&] { return app().ConnectToServer(server, port, user); });
}

int GlobalShutDownConnection()
{
    return guarded(u"ShutDownConnection", [] { return app().ShutDownConnection(); });
}

int GlobalDatenGeladen()
{
    return guarded(u"DatenGeladen", [] { return app().DatenGeladen(); });
}

int GlobalGetStringListe(TOrbentaListID id, int source, CKVXStringArray& out)
{
    // IGlobal calls this with source 0 for the user database list and 1 for the combined list.
    return guarded(u"GetStringListe", [&] { return app().GetStringListe(id, source, out); });
}

int GlobalGetIniString(const CKVXString& section, const CKVXString& key, CKVXString& out,
                       const CKVXString& defaultValue)
{
    return guarded(u"GetIniString", [&] { return app().GetIniString(section, key, out, defaultValue); });
}

int GlobalGetIniStrings(const CKVXString& section, std::span<const CKVXString> keys,
                        std::span<CKVXString> out)
{
    // Reported under the name of the single read, whose work it does.
    return guarded(u"GetIniString", [&] { return app().GetIniStrings(section, keys, out); });
}

int GlobalGetIniStringBib(const CKVXString& section, const CKVXString& key, CKVXString& out,
                          const CKVXString& defaultValue)
{
    return guarded(u"GetIniStringBib",
                   [&] { return app().GetIniStringBib(section, key, out, defaultValue); });
}

int GlobalValueIsUsed(const CKVXString& key, CKVXString& value, CKVXString& out, int& result, int mode)
{
    return guarded(u"ValueIsUsed", [&] {
        // The store's answer goes into result, and the 1 only says nothing was thrown. After a
        // caught exception, result keeps the caller's value; IGlobal starts it at 0.
        result = app().GetAktiveDatei().ValueIsUsed(key, value, out, mode);
        return 1;
    });
}

int GlobalDeleteSection(const CKVXString& section, int flush)
{
    return guarded(u"DeleteSection", [&] {
        // The delete comes first, so a throwing delete skips vergiss and leaves the provider's
        // record as it was.
        app().GetAktiveDatei().DeleteSection(section, flush);
        // A later record of the same name must not inherit the deleted one's values.
        CKVXdatenProvider::vergiss(section);
        return 1;
    });
}

int GlobalDeleteKeyInSection(const CKVXString& key, const CKVXString& section, int flush)
{
    return guarded(u"DeleteKeyInSection", [&] {
        // Unlike DeleteSection, no provider record is forgotten here, so only whole-section
        // deletion clears the provider.
        app().GetAktiveDatei().DeleteKeyInSection(key, section, flush);
        return 1;
    });
}

int GlobalDeleteValueInSection(const CKVXString& value, const CKVXString& section, int flush)
{
    return guarded(u"DeleteValueInSection", [&] {
        app().GetAktiveDatei().DeleteValueInSection(value, section, flush);
        return 1;
    });
}

int GlobalWriteIniString(const CKVXString& section, const CKVXString& key, const CKVXString& value, int flush,
                         bool& stored)
{
    return guarded(u"WriteIniString", [&] {
        // A refused write comes back as stored false with the answer still 1. Only an exception
        // answers 0.
        stored = app().GetAktiveDatei().WriteIniString(section, key, value, flush);
        return 1;
    });
}

int GlobalWriteIniValues(const CKVXString& target, const CKVXStringArray* sectionList,
                         const CKVXStringArray* keyList, int flag)
{
    return guarded(u"WriteIniValues", [&] {
        // IGlobal::WriteIniValues reaches this with an empty target, two null lists and flag 0.
        // saveToDisk passes its arguments through.
        app().GetAktiveDatei().Flush(target, sectionList, keyList, flag);
        return 1;
    });
}

int GlobalGetValuesFromSection(const CKVXString& section, CKVXStringArray& out, int fromLibrary)
{
    return guarded(u"GetValuesFromSection", [&] {
        // Any nonzero fromLibrary reads the library file; only 0 reads the active user file.
        CIniFile& store = fromLibrary != 0 ? app().GetBiboDatei() : app().GetAktiveDatei();
        store.GetValuesFromSection(section, out);
        return 1;
    });
}

int GlobalGetEntriesFromSection(const CKVXString& section, CKVXStringArray& keys, CKVXStringArray& values)
{
    return guarded(u"GetEntriesFromSection", [&] {
        // There is no library choice here: entries always come from the active file.
        app().GetAktiveDatei().GetSectionEntries(section, keys, values);
        return 1;
    });
}

int GlobalAddValueToSection(const CKVXString& section, const CKVXString& prefix, const CKVXString& value,
                            int flush, bool& stored)
{
    return guarded(u"AddValueToSection", [&] {
        stored = app().GetAktiveDatei().AddValueToSection(section, prefix, value, flush);
        return 1;
    });
}

int GlobalGetBiboVersion(CKVXString& version)
{
    return guarded(u"GetBiboVersion", [&] {
        // The version is read from the library file, not the active one.
        app().GetBiboDatei().GetBiboVersion(version);
        return 1;
    });
}

int GlobalGetVersionsInfo(const CKVXString& file, unsigned short& major, unsigned short& minor,
                          unsigned short& build, unsigned short& revision)
{
    return guarded(u"GetVersionsInfo", [&] {
        // LeseDateiVersion fills the four parts. IGlobal::GetDateiVersionsInfo packs them into one
        // number.
        LeseDateiVersion(file, major, minor, build, revision);
        return 1;
    });
}

int GlobalMessageBox(const CKVXString& text, unsigned int captionId, unsigned int style,
                     platform::Window* parent)
{
    // The message-box functions are not guarded. An exception from ZeigeMeldung reaches the
    // caller, and the answer is the message box's own.
    return ZeigeMeldung(text, captionId, style, parent);
}

int GlobalMessageBox(unsigned int textId, unsigned int captionId, unsigned int style,
                     platform::Window* parent)
{
    return ZeigeMeldung(textId, captionId, style, parent);
}

int GlobalMessageBox(const CKVXString& text, const CKVXString& caption, unsigned int style,
                     platform::Window* parent)
{
    return ZeigeMeldung(text, caption, style, parent);
}

int GlobalMessageBox(unsigned int textId, const CKVXString& caption, unsigned int style,
                     platform::Window* parent)
{
    return ZeigeMeldung(textId, caption, style, parent);
}

int GlobalIstBiboName(const CKVXString& name)
{
    // The bool becomes exactly 1 or 0 for the exported interface; nothing is caught.
    return HatBiboKennung(name) ? 1 : 0;
}

int GlobalBeginTransaktion()
{
    return guarded(u"BeginTransaktion", [] {
        // Opens a change on the active file. EndTransaktion decides whether the change is kept.
        app().GetAktiveDatei().beginChange();
        return 1;
    });
}

int GlobalEndTransaktion(int keep)
{
    return guarded(u"EndTransaktion", [&] {
        // Any nonzero keep commits and 0 rolls back. IGlobal::EndTransaktion sends exactly 1 or 0.
        if (keep)
            app().GetAktiveDatei().commitChange();
        else
            app().GetAktiveDatei().rollbackChange();
        return 1;
    });
}
