// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WPumpenListe.h"

#include "core/Anwendung.h"
#include "core/UpdateHinweise.h"
#include "engine/WPKandidaten.h"
#include "model/KVXcompManager.h"
#include "pages/OBTDatenPage.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/ListIDs.h"

namespace {

// The kind of the component registry whose list holds the heat pumps.
constexpr unsigned int kArtWPumpe = 1;

} // namespace

// Loads text 4147 anew on each call, so the name follows the loaded texts. When that text is
// missing the name is empty, and StammdatenWPumpen then adds nothing for it.
CKVXString EigeneWPumpe()
{
    CKVXString name;
    name.LoadStringW(4147);
    return name;
}

CKVXStringArray StammdatenWPumpen(IAnwendung& anwendung)
{
    CKVXStringArray alle;
    anwendung.GetWPumpenListe(alle, 1);
    CKVXStringArray namen;
    // Keeps the application's order and drops every name that IstKeinKandidat refuses.
    for (const std::u16string& name : alle.items())
        if (!IstKeinKandidat(CKVXString(name)))
            namen.Add(CKVXString(name));
    const CKVXString eigene = EigeneWPumpe();
    // The user's own heat pump goes last, and only once. After its first save the application's
    // list already holds it and it is not appended again.
    if (!eigene.m_str.empty() && !NameEnthalten(namen, eigene))
        namen.Add(eigene);
    return namen;
}

bool TrageWPumpeEin(const CKVXString& name)
{
    // An empty name is never entered and gives false.
    if (name.m_str.empty())
        return false;
    CKVXStringArray eingetragen;
    // The registered list is read from the data provider on each call. A name saved earlier is
    // found and gives false, so later saves add no second entry.
    CKVXdatenProvider::get().getListe(eingetragen, lidWPumpen, 0, nullptr, 0);
    if (NameEnthalten(eingetragen, name))
        return false;
    // The entry is made even when no data-page environment exists. In that case only the views'
    // notice is skipped, and the result is still true.
    CKVXcompManager::add(kArtWPumpe, name);
    if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung()) {
        CKVXStringArray namen;
        namen.Add(name);
        umgebung->NeueNamen(UpdateHinweis::kNeueWPumpe, namen);
    }
    return true;
}
