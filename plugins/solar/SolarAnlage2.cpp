// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/solar/SolarAnlage2.h"

#include "plugins/common/ModulRahmen.h"
#include "plugins/solar/KVXdatenProvider3.h"
#include "shared/store/IGlobal.h"

#include <exception>

namespace {

// Text ids raised through ThrowModulFehler: 3101 when the plant is not set up or its init fails,
// 3105 for missing or wrong input, 3162 for a gain kind outside 1 to 3.
constexpr unsigned int kTextObjektNichtInitialisiert = 3101;
constexpr unsigned int kTextDatenFalsch = 3105;
constexpr unsigned int kTextFalscheKonstante = 3162;

// The gain kinds that init loads and SaveAs writes; each must be a case of Gewinne, which maps 1,
// 2 and 3 to m_gewinneW, m_gewinneH and m_gewinneE.
constexpr std::uint16_t kGewinnArten[] = {1, 2, 3};

} // namespace

CSolarAnlage2::CSolarAnlage2() = default;

void CSolarAnlage2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    // The fifteen value ids of a plant; idSolKollBez among them names the collector that init and
    // set fill m_kollektor from.
    ids = {idKonfiguration,     idKFlaeche,    idKNeigung,         idKAusrichtung,     idPufferVolumen,
           idPufferUeTemp,      idSolSollTemp, idSolTauschVerlust, idSolSollTempH,     idSolTauschVerlustH,
           idSolTauschVerlustE, idSolKollBez,  idSolStdErtragWawa, idSolStdErtragHeiz, idSolStdErtragErde};
}

void CSolarAnlage2::init(const CKVXwerteListe& liste)
{
    // A std::exception raised by any step below is reported as 3101 with the name of the list
    // passed in, not with the step's own error.
    try {
        // An empty list is refused before anything is copied, so m_WerteListe stays as it was.
        if (liste.IsEmpty())
            ThrowModulFehler(kTextDatenFalsch, u"CSolarAnlage2::init(1)");
        m_WerteListe = liste;
        const CKVXdatenProvider3& daten = CKVXdatenProvider3::get();
        for (const std::uint16_t kind : kGewinnArten)
            daten.GetSolareGewinne(getConsumerName(), kind, Gewinne(kind, u"CSolarAnlage2::init"));
        CKVXwert& kollektor = m_WerteListe.get(idSolKollBez);
        if (kollektor.GetStringVal().m_str.empty()) {
            // In memory only: the data file keeps the plant without a collector.
            kollektor = GetTestKollektorName();
        }
        // Must come after the substitution above, so an unnamed plant is filled with the test
        // collector's rows.
        FuelleKollektor();
    } catch (const std::exception&) {
        ThrowModulFehler(kTextObjektNichtInitialisiert, liste.getName().m_str.c_str());
    }
}

void CSolarAnlage2::FuelleKollektor()
{
    CKVXdatenProvider::get().fill(m_kollektor, m_WerteListe.get(idSolKollBez).GetStringVal());
}

bool CSolarAnlage2::IstGueltig() const
{
    // Needs both a consumer name and values; SaveAs and, through PruefeGueltig, the yield calls
    // rely on this check.
    return !getConsumerName().m_str.empty() && !m_WerteListe.IsEmpty();
}

void CSolarAnlage2::SaveDaten()
{
    // Saves with persist flag 1, while SaveAs saves with 0 and calls persist once after everything
    // is written.
    CKVXdatenProvider::get().save(m_WerteListe, 1);
}

void CSolarAnlage2::SaveAs(const CKVXString& neuerName)
{
    constexpr const char16_t* kKontext = u"CSolarAnlage2::SaveAs";
    if (neuerName.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, kKontext);
    if (!IstGueltig())
        ThrowModulFehler(kTextObjektNichtInitialisiert, kKontext);

    // The list's name decides where save writes. It is switched to the new name and restored on
    // both the success and the failure path, so the plant in memory keeps its own name.
    const CKVXString alterName = getConsumerName();
    try {
        m_WerteListe.setName(neuerName);
        const CKVXdatenProvider3& daten = CKVXdatenProvider3::get();
        // Values and gains go into the user database together or not at all.
        AlsEinSchritt([&] {
            CKVXdatenProvider::get().save(m_WerteListe, 0);
            for (const std::uint16_t kind : kGewinnArten)
                daten.SaveSolareGewinne(neuerName, kind, Gewinne(kind, kKontext), 0);
        });
        m_WerteListe.setName(alterName);
    } catch (...) {
        m_WerteListe.setName(alterName);
        throw;
    }
    // Reached only when the step above did not throw, so a failed copy is never persisted.
    CKVXdatenProvider::get().persist();
}

// Maps a kind to its gains. Any other kind raises 3162 with the caller's context: kind 4 through
// GetSolarenGewinn reports 3162 with CSolarAnlage2::GetSolarenGewinn.
CSolareGewinne& CSolarAnlage2::Gewinne(std::uint16_t kind, const char16_t* kontext)
{
    switch (kind) {
    case 1:
        return m_gewinneW;
    case 2:
        return m_gewinneH;
    case 3:
        return m_gewinneE;
    default:
        ThrowModulFehler(kTextFalscheKonstante, kontext);
    }
}

const CSolareGewinne& CSolarAnlage2::Gewinne(std::uint16_t kind, const char16_t* kontext) const
{
    // The const overload reuses the non-const mapping; the cast only selects a member and changes
    // nothing.
    return const_cast<CSolarAnlage2*>(this)->Gewinne(kind, kontext);
}

void CSolarAnlage2::GetSolarenGewinn(std::uint16_t kind, std::uint16_t month, CKVXString& out) const
{
    Gewinne(kind, u"CSolarAnlage2::GetSolarenGewinn").GetDatenString(month, out);
}

void CSolarAnlage2::SetSolarenGewinn(std::uint16_t kind, std::uint16_t month, const CKVXString& text)
{
    // Persist flag 0: the change stays in memory until SaveSolareGewinne or SaveAs writes it.
    Gewinne(kind, u"CSolarAnlage2::SetSolarenGewinn").SetGewinn(month, text, 0);
}

void CSolarAnlage2::SaveSolareGewinne(std::uint16_t kind)
{
    const CSolareGewinne& gewinne = Gewinne(kind, u"CSolarAnlage2::SaveSolareGewinne");
    // Writes under the plant's own name with persist flag 1.
    CKVXdatenProvider3::get().SaveSolareGewinne(getConsumerName(), kind, gewinne, 1);
}

void CSolarAnlage2::PruefeGueltig(const char16_t* kontext) const
{
    if (!IstGueltig())
        ThrowModulFehler(kTextObjektNichtInitialisiert, kontext);
}

float CSolarAnlage2::GetKollektorErtrag(std::uint16_t tempC, std::uint16_t month) const
{
    PruefeGueltig(u"CSolarAnlage2::GetKollektorErtrag");
    // PruefeGueltig comes first, so a plant without a name or values raises 3101 instead of
    // reading an unfilled collector.
    return m_kollektor.GetErtrag(tempC, month);
}

bool CSolarAnlage2::GetKollektorErtrag2(std::uint16_t index, std::uint16_t& id, TErtragsWerte& werte) const
{
    PruefeGueltig(u"CSolarAnlage2::GetKollektorErtrag2");
    return m_kollektor.GetErtragsZeile(index, id, werte);
}

void CSolarAnlage2::ReloadKollektorErtraege()
{
    PruefeGueltig(u"CSolarAnlage2::ReloadKollektorErtraege");
    m_kollektor.ReadErtraege();
}

void CSolarAnlage2::set(TOrbentaDatenID id, const CKVXVariant& value, int persist)
{
    // The value is stored in memory first, then saved under the plant's name with the caller's
    // persist flag.
    CKVXwert& wert = m_WerteListe.get(id);
    wert = value;
    CKVXdatenProvider::get().save(getConsumerName(), id, wert, persist);
    // Only a new collector name refills m_kollektor; setting the name it already has, or setting
    // any other id, keeps the loaded rows.
    if (id == idSolKollBez && wert.GetStringVal().m_str != GetKollektorName().m_str)
        FuelleKollektor();
}
