// SPDX-License-Identifier: GPL-3.0-or-later
// A fake calculation plug-in for the host's tests: it answers every function
// code with a canned text that the test sets, and records what it was sent.
// Built several times, with different version blocks and with or without its
// entry points, under the file names of the three real plug-ins.
#include "pluginhost/tests/fake/FakePlugin.h"

#include "platform/os/automation_variant.h"
#include "platform/os/export.h"
#include "platform/os/plugin_library.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXVariant.h"

#include <map>
#include <string>
#include <utility>

namespace {

struct Aufruf
{
    int anzahl = 0;
    std::u16string in;
};

std::map<unsigned long, std::pair<int, std::u16string>> g_antworten;
std::map<unsigned long, Aufruf> g_aufrufe;
int g_setzerErgebnis = 1;
int g_gesetzt = 0;
std::u16string g_gesetztIn;
unsigned int g_gesetztId = 0;
std::u16string g_gesetztWert;
int g_gesetztFlag = 0;

} // namespace

extern "C" MULDREXGLOB_API int DoFakeFunktion(unsigned long code, const platform::AutomationVariant* in,
                                              platform::AutomationVariant* out)
{
    Aufruf& aufruf = g_aufrufe[code];
    ++aufruf.anzahl;
    aufruf.in = in->text;
    const auto antwort = g_antworten.find(code);
    if (antwort == g_antworten.end()) {
        out->text.clear();
        return 1;
    }
    out->text = antwort->second.second;
    return antwort->second.first;
}

extern "C" MULDREXGLOB_API int GetFakeWert(const platform::AutomationVariant*, TOrbentaDatenID, CKVXVariant*)
{
    return 1;
}

extern "C" MULDREXGLOB_API int SetFakeWert(const platform::AutomationVariant* in, TOrbentaDatenID id,
                                           const CKVXVariant* wert, int flag)
{
    ++g_gesetzt;
    g_gesetztIn = in->text;
    g_gesetztId = id;
    g_gesetztWert = wert->GetStringVal().m_str;
    g_gesetztFlag = flag;
    return g_setzerErgebnis;
}

extern "C" MULDREXGLOB_API void FakeAntwort(unsigned long code, int ergebnis, const char16_t* out)
{
    g_antworten[code] = {ergebnis, out};
}

extern "C" MULDREXGLOB_API int FakeEingabe(unsigned long code, std::u16string* in)
{
    const Aufruf& aufruf = g_aufrufe[code];
    *in = aufruf.in;
    return aufruf.anzahl;
}

extern "C" MULDREXGLOB_API void FakeSetzer(int ergebnis)
{
    g_setzerErgebnis = ergebnis;
}

extern "C" MULDREXGLOB_API int FakeGesetzt(std::u16string* in, unsigned int* id, std::u16string* wert,
                                           int* flag)
{
    *in = g_gesetztIn;
    *id = g_gesetztId;
    *wert = g_gesetztWert;
    *flag = g_gesetztFlag;
    return g_gesetzt;
}

extern "C" MULDREXGLOB_API void FakeLeeren()
{
    g_antworten.clear();
    g_aufrufe.clear();
    g_setzerErgebnis = 1;
    g_gesetzt = 0;
    g_gesetztIn.clear();
    g_gesetztId = 0;
    g_gesetztWert.clear();
    g_gesetztFlag = 0;
}

#ifndef MULDREX_FAKE_OHNE_TABELLE
namespace {
const MuldrexOrdinalEntry eintraege[] = {
#ifndef MULDREX_FAKE_NUR_ORDINAL_2
    {1, reinterpret_cast<MuldrexEntryPoint>(&DoFakeFunktion)},
#endif
    {2, reinterpret_cast<MuldrexEntryPoint>(&GetFakeWert)},
#ifndef MULDREX_FAKE_NUR_ORDINAL_2
    {3, reinterpret_cast<MuldrexEntryPoint>(&SetFakeWert)},
#endif
    {kFakeAntwortOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeAntwort)},
    {kFakeEingabeOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeEingabe)},
    {kFakeSetzerOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeSetzer)},
    {kFakeGesetztOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeGesetzt)},
    {kFakeZuruecksetzenOrdinal, reinterpret_cast<MuldrexEntryPoint>(&FakeLeeren)},
};
} // namespace

extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {
    static_cast<std::uint32_t>(sizeof eintraege / sizeof eintraege[0]), eintraege};
#endif
