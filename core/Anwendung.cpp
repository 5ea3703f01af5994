// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Anwendung.h"

#include "core/Fehler.h"
#include "platform/os/paths.h"

IAnwendung& RequireAnwendung(const char16_t* context)
{
    IAnwendung* anwendung = GetAnwendung();
    // ThrowFehler shows text 3101 with the caller's context and throws, so the return below runs
    // only when an application is set.
    if (!anwendung)
        ThrowFehler(3101, context);
    return *anwendung;
}

EMarkt AktuellerMarkt()
{
    const IAnwendung* anwendung = GetAnwendung();
    return anwendung ? anwendung->GetMarkt() : EMarkt::Deutschland;
}

CKVXString GetProgrammPfad()
{
    std::u16string folder = platform::programFolder().u16string();
    // The separator is added once: "/opt/app" becomes "/opt/app/", while "/opt/app/" stays as it
    // is.
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    return CKVXString(std::u16string_view(folder));
}
