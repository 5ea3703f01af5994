// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/pv/PvAnlage.h"

#include "platform/os/user_exception.h"
#include "plugins/common/ModulRahmen.h"
#include "plugins/pv/DatenProvider4.h"
#include "shared/store/Transaktion.h"
#include "shared/values/KVXDatenIDs.h"

#include <exception>

namespace {

// These are the message numbers used by the plant's operations. 3101 and 3105 come with the
// operation's name, and 3103 with the new name in SaveAs.
constexpr unsigned int kObjektNichtInitialisiert = 3101;
constexpr unsigned int kFehlerBeimSpeichern = 3103;
constexpr unsigned int kDatenFalsch = 3105;
constexpr unsigned int kFalscheKonstante = 3162;

} // namespace

CPvAnlage::CPvAnlage() : m_GewinneHaushalt(1), m_GewinneWaermepumpe(1) {}

CPvAnlage::~CPvAnlage() = default;

void CPvAnlage::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    // The vector is cleared first, so a reused one holds only these thirteen IDs.
    ids.clear();
    for (const TOrbentaDatenID id : {idPVLeistung, idPVNeigung, idPVAusrichtung, idSVHaushalt, idEVHH, idEVWP,
                                     idPJG, idDAE, idDAE2, idDAE3, idDAE4, idESA, idamopv})
        ids.push_back(static_cast<std::uint16_t>(id));
}

void CPvAnlage::init(const CKVXwerteListe& liste)
{
    // An empty list is 3105, raised before anything is taken over.
    if (liste.IsEmpty())
        ThrowModulFehler(kDatenFalsch, u"CPvAnlage::init(1)");
    try {
        // The list is taken over before the yields are read. If either read throws, the list stays
        // assigned and the error becomes 3101 with the plant's name.
        m_WerteListe = liste;
        const CKVXdatenProvider4& daten = CKVXdatenProvider4::get();
        daten.GetPvGewinne(liste.getName(), kPvGewinnHaushalt, m_GewinneHaushalt);
        daten.GetPvGewinne(liste.getName(), kPvGewinnWaermepumpe, m_GewinneWaermepumpe);
    } catch (const std::exception&) {
        ThrowModulFehler(kObjektNichtInitialisiert, liste.getName().m_str.c_str());
    }
}

CSolareGewinne& CPvAnlage::Gewinne(unsigned long art, const char16_t* context)
{
    // The non-const overload defers to the const one, so the kind check and its 3162 error live in
    // one place.
    return const_cast<CSolareGewinne&>(static_cast<const CPvAnlage*>(this)->Gewinne(art, context));
}

const CSolareGewinne& CPvAnlage::Gewinne(unsigned long art, const char16_t* context) const
{
    if (art == kPvGewinnHaushalt)
        return m_GewinneHaushalt;
    if (art == kPvGewinnWaermepumpe)
        return m_GewinneWaermepumpe;
    // Kinds other than 9 and 10 throw 3162 with the caller's context. For example, kind 11 in code
    // 1407 names "CPvAnlage::GetPvGewinn".
    ThrowModulFehler(kFalscheKonstante, context);
}

void CPvAnlage::GetPvGewinn(unsigned long art, std::uint16_t monat, CKVXString& text) const
{
    Gewinne(art, u"CPvAnlage::GetPvGewinn").GetDatenString(monat, text);
}

void CPvAnlage::SetPvGewinn(unsigned long art, std::uint16_t monat, const CKVXString& text)
{
    Gewinne(art, u"CPvAnlage::SetPvGewinn").SetGewinn(monat, text, 1);
}

void CPvAnlage::SavePvGewinne(unsigned long art)
{
    const CSolareGewinne& gewinne = Gewinne(art, u"CPvAnlage::SavePvGewinne");
    // The returned flag is dropped on purpose. A library plant's write is refused silently, the
    // record in memory keeps the new months, and the call counts as done. Persist 1 also writes
    // the data file.
    CKVXdatenProvider4::get().SavePvGewinne(getConsumerName(), art, gewinne, 1);
}

void CPvAnlage::SaveAs(const CKVXString& neuerName)
{
    constexpr const char16_t* wo = u"CPvAnlage::SaveAs";
    // The new name is checked first (3105), and only then whether the plant is loaded (3101).
    if (neuerName.m_str.empty())
        ThrowModulFehler(kDatenFalsch, wo);
    const CKVXString alterName = getConsumerName();
    if (alterName.m_str.empty() || m_WerteListe.IsEmpty())
        ThrowModulFehler(kObjektNichtInitialisiert, wo);
    bool gespeichert = false;
    try {
        {
            // A refused write takes the ones before it back with it.
            CTransaktion aenderung;
            // The inner try puts the plant's own name back before any exception leaves the
            // transaction block.
            try {
                // The list shares the cache's values; only this copy of it
                // takes the new name for as long as it is written.
                m_WerteListe.setName(neuerName);
                // The values are saved with persist 0. The data file is written only once, after
                // the commit below.
                CKVXdatenProvider::get().save(m_WerteListe, 0);
                const CKVXdatenProvider4& daten = CKVXdatenProvider4::get();
                // The values' writes are refused silently where the yields'
                // are: the yields tell whether the copy came about.
                gespeichert = daten.SavePvGewinne(neuerName, kPvGewinnHaushalt, m_GewinneHaushalt, 0) &&
                              daten.SavePvGewinne(neuerName, kPvGewinnWaermepumpe, m_GewinneWaermepumpe, 0);
            } catch (const std::exception&) {
                m_WerteListe.setName(alterName);
                throw;
            }
            // On the normal path the name goes back before the commit, so the plant never keeps
            // the new name.
            m_WerteListe.setName(alterName);
            if (gespeichert)
                aenderung.Commit();
        }
        if (gespeichert)
            CKVXdatenProvider::get().persist();
    } catch (const platform::UserException&) {
        // Its message was shown where it was raised.
        throw;
    } catch (const std::exception&) {
        gespeichert = false;
    }
    if (!gespeichert)
        ThrowModulFehler(kFehlerBeimSpeichern, neuerName.m_str.c_str());
}

void CPvAnlage::PruefeGeladen(const char16_t* wo) const
{
    // A plant counts as loaded only with both a name and a non-empty value list.
    if (getConsumerName().m_str.empty() || m_WerteListe.IsEmpty())
        ThrowModulFehler(kObjektNichtInitialisiert, wo);
}

void CPvAnlage::set(TOrbentaDatenID id, const CKVXVariant& wert, int persist)
{
    PruefeGeladen(u"CPvAnlage::set");
    // w refers into the plant's own list. The same object is assigned and then saved, which is why
    // the cached value equals the plant's in the tests.
    CKVXwert& w = m_WerteListe.get(id);
    w = wert;
    CKVXdatenProvider::get().save(getConsumerName(), id, w, persist);
}

// The temperature and month arguments are ignored. After the loaded check the answer is always 0.
float CPvAnlage::GetKollektorErtrag(std::uint16_t, std::uint16_t) const
{
    PruefeGeladen(u"CPvAnlage::GetKollektorErtrag");
    return 0.0f;
}

void CPvAnlage::ReloadKollektorErtraege()
{
    PruefeGeladen(u"CPvAnlage::ReloadKollektorErtraege");
}

float CPvAnlage::GetKollektorErtrag2(std::uint16_t, std::uint16_t) const
{
    PruefeGeladen(u"CPvAnlage::GetKollektorErtrag2");
    return 0.0f;
}
