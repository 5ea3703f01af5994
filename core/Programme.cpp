// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Programme.h"

#include "core/Fehler.h"
#include "platform/os/process.h"
#include "platform/os/text.h"

bool StarteProgramm(const CKVXString& programm, const std::vector<CKVXString>& parameter)
{
    // Each parameter becomes its own UTF-8 argument, in order, so a value holding blanks stays one
    // argument.
    std::vector<std::string> argumente;
    argumente.reserve(parameter.size());
    for (const CKVXString& p : parameter)
        argumente.push_back(platform::toUtf8(p.m_str));
    const platform::StartResult result =
        platform::startProgram(std::filesystem::path(programm.m_str), argumente);
    unsigned int textId = 0;
    // Only Started gives true. AlreadyTold gives false without a message here; every other result
    // picks a text and falls through to the shared message below.
    switch (result) {
    case platform::StartResult::Started:
        return true;
    case platform::StartResult::AlreadyTold:
        return false;
    case platform::StartResult::NotFound:
        textId = 3159;
        break;
    case platform::StartResult::NotExecutable:
        textId = 3158;
        break;
    case platform::StartResult::Failed:
    // Failed and NoProgram share one text.
    case platform::StartResult::NoProgram:
        textId = 3161;
        break;
    }
    CKVXString text;
    // The chosen text is filled with the program's path.
    text.Format(textId, programm);
    ZeigeFehlerText(text, nullptr);
    return false;
}
