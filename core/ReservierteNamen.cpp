// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ReservierteNamen.h"

#include "core/Fehler.h"
#include "core/GlobalDB.h"
#include "core/GlobaleTexte.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXwert.h"

#include <array>
#include <exception>
#include <utility>
#include <vector>

namespace {

// "Projekt „%s” ma nazwę zarezerwowaną ... Zmienić nazwę projektu?"
constexpr unsigned int kTextProjektReserviert = 7971;
// "Projekt „%s” wskazuje element „%s” (%s) o nazwie zarezerwowanej ... Zmienić nazwę elementu?"
constexpr unsigned int kTextKomponenteReserviert = 7972;

// A component a project names: the project's value that names it, its kind
// (as AddNeuesObjekt numbers them), its list and the text of its kind.
struct Bezug
{
    TOrbentaDatenID id;
    unsigned int art;
    TOrbentaListID liste;
    unsigned int artText;
};

constexpr std::array<Bezug, 6> kBezuege = {{
    {idHaus, kaHaus, lidHaeuser, 3139},
    {idWQuelle, kaWQuelle, lidWQuellen, 3141},
    {idTarif, kaTarif, lidTarife, 3142},
    {idWPumpe, kaWPumpe, lidWPumpen, 3140},
    {idSolar, kaSolarAnlage, lidSolarAnlagen, 3469},
    {idPhoto, kaPvAnlage, lidPvAnlagen, 6517},
}};

struct Umbenennung
{
    unsigned int art;
    TOrbentaListID liste;
    unsigned int textId;
    CKVXString text;
    CKVXString name;
};

bool istReserviert(const CKVXString& name)
{
    return !name.m_str.empty() && !IGlobal::IstBiboName(name) && IstReservierterKomponentenName(name);
}

} // namespace

bool BenenneReservierteNamenUm(CKVXString& projekt)
{
    if (projekt.m_str.empty() || IGlobal::IstBiboName(projekt))
        return true;
    try {
        std::vector<Umbenennung> umbenennungen;
        if (istReserviert(projekt)) {
            CKVXString text;
            text.Format(kTextProjektReserviert, projekt);
            umbenennungen.push_back({kaProjekt, lidProjekte, kTextProjektReserviert, text, projekt});
        }
        for (const Bezug& bezug : kBezuege) {
            CKVXString name;
            IGlobal::ReadIniString(projekt, CKVXwerteListe::getKey(bezug.id), name, CKVXString());
            if (!istReserviert(name))
                continue;
            CKVXString text;
            text.Format(kTextKomponenteReserviert, projekt, name, CKVXString(bezug.artText, nullptr));
            umbenennungen.push_back({bezug.art, bezug.liste, kTextKomponenteReserviert, text, name});
        }
        if (umbenennungen.empty())
            return true;

        // One change for every name: declining one of them takes back the
        // ones before it, so the file is left as it was.
        CTransaktion aenderung;
        const CGlobalDB datenbank;
        CKVXString neuerProjektName = projekt;
        std::vector<std::pair<const Umbenennung*, CKVXString>> umbenannt;
        for (const Umbenennung& u : umbenennungen) {
            const int antwort = ZeigeMeldung(u.text, CKVXString(kProgrammName, nullptr),
                                             platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                                             GetAppMainWnd(), u.textId, nullptr);
            if (antwort != platform::msg::AnswerYes)
                return false;
            CKVXString neu;
            if (!AddNeuesObjekt(u.art, neu) || VerweigereReserviertenNamen(neu))
                return false;
            datenbank.BenenneKomponenteUm(u.liste, u.name, neu);
            umbenannt.emplace_back(&u, neu);
            if (u.art == kaProjekt)
                neuerProjektName = neu;
        }
        aenderung.Commit();
        for (const auto& [u, neu] : umbenannt)
            datenbank.BenenneStandardOptionenUm(u->liste, u->name, neu);
        projekt = neuerProjektName;
        return true;
    } catch (const std::exception& fehler) {
        // A user exception's message has been shown.
        if (!dynamic_cast<const platform::UserException*>(&fehler))
            ZeigeFehler(0, nullptr);
        return false;
    }
}
