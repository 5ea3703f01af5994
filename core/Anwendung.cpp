// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Anwendung.h"

#include "core/Fehler.h"
#include "platform/os/paths.h"

namespace {
IAnwendung* g_anwendung = nullptr;
}

IAnwendung* GetAnwendung()
{
    return g_anwendung;
}

void SetAnwendung(IAnwendung* anwendung)
{
    g_anwendung = anwendung;
}

IAnwendung& RequireAnwendung(const char16_t* context)
{
    if (!g_anwendung)
        ThrowFehler(3101, context);
    return *g_anwendung;
}

CKVXString GetProgrammPfad()
{
    std::u16string folder = platform::programFolder().u16string();
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    return CKVXString(std::u16string_view(folder));
}
