// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/testing/KernFakes.h"

#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"

#include <string>

namespace testing_support {

namespace {

// Shows a message as the program would, known by its text id only.
void zeige(unsigned int textId, unsigned int style)
{
    platform::Message message;
    // The text is only "Msg " and the id's digits (text 4295 gives "Msg 4295"), so a test matches
    // by textId rather than by wording.
    message.text = u"Msg " + platform::fromUtf8(std::to_string(textId));
    message.style = style;
    message.textId = textId;
    platform::messageService().show(message);
}

} // namespace

bool FakeDokument::IstProjektAenderbar(bool showMessage)
{
    // The message comes only when the project is not changeable and the caller asked for it; the
    // flag is returned either way.
    if (!aenderbar && showMessage)
        zeige(4295, platform::msg::IconInformation);
    return aenderbar;
}

bool FakeAnwendung::AddUniqueString(TOrbentaListID list, const CKVXString& name)
{
    bool frei = vergeben.count(name.m_str) == 0;
    // Only with listenFuehren is the provider's list also searched.
    if (frei && listenFuehren) {
        CKVXStringArray vorhanden;
        CKVXdatenProvider::get().getListe(vorhanden, list, 1, nullptr, 0);
        frei = !NameEnthalten(vorhanden, name);
    }
    // A refused name shows text 3277 and changes nothing.
    if (!frei) {
        zeige(3277, platform::msg::IconExclamation);
        return false;
    }
    if (listenFuehren)
        CKVXdatenProvider::get().addToListe(list, name);
    // Recorded only after acceptance, so a second call with the same name is refused.
    vergeben.insert(name.m_str);
    hinzugefuegt.emplace_back(list, name.m_str);
    return true;
}

IProjektDokument& FakeAnwendung::GetAktuellesDokument(bool silent)
{
    // Without a document this throws after the optional message, so the return below is reached
    // only with mitDokument.
    if (!mitDokument) {
        if (!silent)
            zeige(3091, platform::msg::IconExclamation);
        platform::throwUserException();
    }
    return dokument;
}

bool FakeAnwendung::GetStdFrostschutz(CKVXString& name)
{
    name = frostschutz;
    // The name is set even when empty, but the result is true only for a non-empty one.
    return !frostschutz.m_str.empty();
}

void FakeAnwendung::fuelleListe(CKVXStringArray& out, const std::vector<std::u16string>& namen)
{
    // Emptied first, so out holds exactly namen, in their order.
    out.RemoveAll();
    for (const auto& n : namen)
        out.Add(CKVXString(n));
}

} // namespace testing_support
