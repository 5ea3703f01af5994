// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/PluginDienste.h"

#include "core/Fehler.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"
#include "shared/store/DatenProvider.h"

#include <cstdint>
#include <vector>

namespace {

// One value of a collector's record, through the data provider's cache of
// that record (the solar plug-in shares it), read from the data files when
// nobody asked for the record before.
class CKollektorWert : public IDatenConsumer
{
public:
    explicit CKollektorWert(std::uint16_t id) : m_id(id) {}
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids.assign(1, m_id); }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    CKVXVariant Wert() const { return m_WerteListe.get(static_cast<TOrbentaDatenID>(m_id)); }

private:
    std::uint16_t m_id;
};

// A gains kind as the wrapper takes it; the plug-in refuses the kinds it does not know.
std::uint16_t Art(int art, const char16_t* kontext)
{
    if (art < 0 || art > 0xffff)
        ThrowFehler(3162, kontext);
    return static_cast<std::uint16_t>(art);
}

} // namespace

bool CPluginDienste::SolarVerfuegbar() const
{
    return ISolar::IstVerfuegbar();
}

bool CPluginDienste::PvVerfuegbar() const
{
    return IPv::IstVerfuegbar();
}

bool CPluginDienste::ErdluftGeladen() const
{
    return IErdluft::IstGeladen();
}

CKVXVariant CPluginDienste::GetSolarWert(const CKVXString& anlage, unsigned int id, bool anlageSelbst)
{
    if (id > 0xffff)
        ThrowFehler(3162, u"CPluginDienste::GetSolarWert");
    if (anlageSelbst)
        return ISolar::get(anlage, static_cast<TOrbentaDatenID>(id), 0);
    const CKVXString kollektor = ISolar::get(anlage, idSolKollBez, 0).GetStringVal();
    if (kollektor.m_str.empty())
        ThrowFehler(3105, u"CPluginDienste::GetSolarWert");
    CKollektorWert wert(static_cast<std::uint16_t>(id));
    CKVXdatenProvider::get().fill(wert, kollektor);
    return wert.Wert();
}

void CPluginDienste::GetSolareGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne)
{
    ISolar::GetSolareGewinne(anlage, Art(art, u"CPluginDienste::GetSolareGewinne"), gewinne);
}

void CPluginDienste::GetKollektorErtraege(const CKVXString& anlage, unsigned int tempC,
                                          CSolareGewinne& ertraege)
{
    ISolar::GetKollektorErtraege(anlage, static_cast<unsigned long>(tempC), ertraege);
}

float CPluginDienste::GetErdEinspeiseTemp(const CKVXString& anlage, int monat)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"ISolar::GetErdEinspeiseTemp(P1)");
    return static_cast<float>(ISolar::GetErdEinspeiseTemp(anlage, static_cast<std::uint16_t>(monat)));
}

void CPluginDienste::KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12],
                                           const float (&luftTempsC)[12], float (&korrigiertC)[12])
{
    IErdluft::KorrigiereMonatsTemps(grenzTempC, erdTempsC, luftTempsC, korrigiertC);
}
