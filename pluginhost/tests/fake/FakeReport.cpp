// SPDX-License-Identifier: GPL-3.0-or-later
// A fake report plug-in for the host's tests: it answers every function code
// with a canned text that the test sets, keeps the settings it is given for
// its getter, and records what it was sent. Built with different version
// blocks and with or without its entry points, as the fake calculation plug-in.
#include "pluginhost/testing/FakeReport.h"

#include "platform/os/automation_variant.h"
#include "platform/os/export.h"
#include "platform/os/plugin_library.h"
#include "platform/os/window_messages.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/KVXVariant.h"

#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Aufruf
{
    int anzahl = 0;
    std::u16string in;
};

std::map<unsigned long, std::pair<int, std::u16string>> g_antworten;
std::map<unsigned long, Aufruf> g_aufrufe;
std::map<unsigned int, CKVXVariant> g_einstellungen;
std::vector<FakeReportWert> g_gesetzt;
std::vector<FakeReportWert> g_antwortWerte;
int g_getterErgebnis = 1;
int g_setterErgebnis = 1;
int g_antwortErgebnis = 1;
int g_typEin = -1;
int g_typAus = -1;
int g_typGetter = -1;
// What the worker of a run posts (when told to), and the worker itself,
// joined before the next run, at a reset and when the plug-in is unloaded.
bool g_posten = false;
std::vector<unsigned int> g_postAnfragen;
unsigned int g_postStatus = 0;
std::thread g_arbeiter;
struct ArbeiterEnde
{
    ~ArbeiterEnde()
    {
        if (g_arbeiter.joinable())
            g_arbeiter.join();
    }
} g_arbeiterEnde;

// The main window's handle from the last init call (function 151), its
// second field; like the real plug-in's, it outlives a reset of the fake.
platform::WindowHandle g_hauptfenster = 0;

platform::WindowHandle Hauptfenster(const std::u16string& in)
{
    const std::u16string& trenner = kstrFeldTrenner.m_str;
    const std::size_t erstes = in.find(trenner);
    if (erstes == std::u16string::npos)
        return 0;
    const std::size_t anfang = erstes + trenner.size();
    const std::size_t ende = in.find(trenner, anfang);
    platform::WindowHandle handle = 0;
    for (std::size_t i = anfang; i < (ende == std::u16string::npos ? in.size() : ende); ++i) {
        if (in[i] < u'0' || in[i] > u'9')
            return 0;
        handle = handle * 10 + static_cast<platform::WindowHandle>(in[i] - u'0');
    }
    return handle;
}

void StarteArbeiter()
{
    if (g_arbeiter.joinable())
        g_arbeiter.join();
    g_arbeiter = std::thread([anfragen = g_postAnfragen, status = g_postStatus, fenster = g_hauptfenster] {
        const unsigned int nachricht = platform::registerWindowMessage(u"KavexReportCommunication");
        for (unsigned int id : anfragen)
            platform::postWindowMessage(fenster, nachricht, id, 0);
        platform::postWindowMessage(fenster, nachricht, 0, static_cast<platform::MessageLParam>(status));
    });
}

FakeReportWert Wert(TOrbentaDatenID id, const CKVXVariant* wert)
{
    FakeReportWert w;
    w.id = id;
    if (!wert || wert->IsEmptyVal())
        return w;
    w.typ = wert->GetKVXType();
    w.text = wert->IsString() ? wert->GetStringVal().m_str : wert->toString(0).m_str;
    return w;
}

} // namespace

extern "C" MULDREXGLOB_API int DoFakeReport(unsigned long code, const CKVXVariant* in, CKVXVariant* out)
{
    g_typEin = in ? in->GetKVXType() : -1;
    g_typAus = out ? out->GetKVXType() : -1;
    if (!in || !out || !in->IsString() || !out->IsString())
        return 0;
    Aufruf& aufruf = g_aufrufe[code];
    ++aufruf.anzahl;
    aufruf.in = in->GetStringVal().m_str;
    if (code == 151)
        g_hauptfenster = Hauptfenster(aufruf.in);
    if (code == 159 && g_posten)
        StarteArbeiter();
    const auto antwort = g_antworten.find(code);
    if (antwort == g_antworten.end()) {
        *out = CKVXString();
        return 1;
    }
    *out = CKVXString(std::u16string_view(antwort->second.second));
    return antwort->second.first;
}

extern "C" MULDREXGLOB_API int GetFakeReportWert(TOrbentaDatenID id, CKVXVariant* wert)
{
    g_typGetter = wert->GetKVXType();
    const auto gefunden = g_einstellungen.find(id);
    if (gefunden == g_einstellungen.end())
        wert->Clear();
    else
        wert->set(gefunden->second);
    return g_getterErgebnis;
}

extern "C" MULDREXGLOB_API int SetFakeReportWert(TOrbentaDatenID id, const CKVXVariant* wert)
{
    g_gesetzt.push_back(Wert(id, wert));
    if (g_setterErgebnis != 0)
        g_einstellungen[id].set(*wert);
    return g_setterErgebnis;
}

extern "C" MULDREXGLOB_API int SetFakeReportDaten(TOrbentaDatenID id, const CKVXVariant* wert)
{
    g_antwortWerte.push_back(Wert(id, wert));
    return g_antwortErgebnis;
}

extern "C" MULDREXGLOB_API void FakeReportAntwort(unsigned long code, int ergebnis, const char16_t* out)
{
    g_antworten[code] = {ergebnis, out};
}

extern "C" MULDREXGLOB_API int FakeReportEingabe(unsigned long code, std::u16string* in)
{
    const Aufruf& aufruf = g_aufrufe[code];
    *in = aufruf.in;
    return aufruf.anzahl;
}

extern "C" MULDREXGLOB_API void FakeReportLeeren()
{
    if (g_arbeiter.joinable())
        g_arbeiter.join();
    g_posten = false;
    g_postAnfragen.clear();
    g_postStatus = 0;
    g_antworten.clear();
    g_aufrufe.clear();
    g_einstellungen.clear();
    g_gesetzt.clear();
    g_antwortWerte.clear();
    g_getterErgebnis = 1;
    g_setterErgebnis = 1;
    g_antwortErgebnis = 1;
    g_typEin = g_typAus = g_typGetter = -1;
}

extern "C" MULDREXGLOB_API void FakeReportSetzeErgebnisse(int getter, int setter, int antwort)
{
    g_getterErgebnis = getter;
    g_setterErgebnis = setter;
    g_antwortErgebnis = antwort;
}

extern "C" MULDREXGLOB_API void FakeReportLiesGesendet(std::vector<FakeReportWert>* gesetzt,
                                                       std::vector<FakeReportWert>* antworten)
{
    *gesetzt = g_gesetzt;
    *antworten = g_antwortWerte;
}

extern "C" MULDREXGLOB_API void FakeReportLiesTypen(int* ein, int* aus, int* getter)
{
    *ein = g_typEin;
    *aus = g_typAus;
    *getter = g_typGetter;
}

extern "C" MULDREXGLOB_API void FakeReportPosten(const unsigned int* ids, int anzahl, unsigned int status)
{
    g_posten = true;
    g_postAnfragen.assign(ids, ids + anzahl);
    g_postStatus = status;
}

#ifndef MULDREX_FAKE_OHNE_TABELLE
namespace {
const MuldrexOrdinalEntry eintraege[] = {
#ifndef MULDREX_FAKE_NUR_ORDINAL_2
    {1, reinterpret_cast<MuldrexEntryPoint>(&DoFakeReport)},
#endif
    {2, reinterpret_cast<MuldrexEntryPoint>(&GetFakeReportWert)},
#ifndef MULDREX_FAKE_NUR_ORDINAL_2
    {3, reinterpret_cast<MuldrexEntryPoint>(&SetFakeReportWert)},
#ifndef MULDREX_FAKE_OHNE_ORDINAL_4
    {4, reinterpret_cast<MuldrexEntryPoint>(&SetFakeReportDaten)},
#endif
#endif
    {kFakeReportAntwortOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeReportAntwort)},
    {kFakeReportEingabeOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeReportEingabe)},
    {kFakeReportZuruecksetzenOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeReportLeeren)},
    {kFakeReportErgebnisseOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeReportSetzeErgebnisse)},
    {kFakeReportGesendetOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeReportLiesGesendet)},
    {kFakeReportTypenOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeReportLiesTypen)},
    {kFakeReportPostenOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeReportPosten)},
};
} // namespace

extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {
    static_cast<std::uint32_t>(sizeof eintraege / sizeof eintraege[0]), eintraege};
#endif
