// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/solar/Kollektor2.h"

#include "platform/os/user_exception.h"
#include "plugins/common/ModulRahmen.h"
#include "shared/store/SolarGewinne.h"

#include <exception>

namespace {

constexpr unsigned int kTextObjektNichtInitialisiert = 3101;
constexpr unsigned int kTextDatenFalsch = 3105;
constexpr unsigned int kTextGlobaleVariablen = 3303;
constexpr unsigned int kTextKeineSolarDaten = 3526;
constexpr unsigned int kTextZuWenigKollektorDaten = 3527;
constexpr unsigned int kTextKollektorOhneName = 3582;
constexpr unsigned int kTextKeineKollektorWerte = 3583;
constexpr unsigned int kTextTestKollektor = 3614;
constexpr unsigned int kTextBiboKennung = 3621;

constexpr std::uint16_t kMonate = 12;
constexpr float kFaktorWarschau = 0.926f;

CKVXString g_testKollektorName;

} // namespace

// ------------------------------------------------------------ CKollektorErtrag

CKollektorErtrag::CKollektorErtrag() : m_id(0)
{
    m_werte.fill(-1.0f);
}

CKollektorErtrag::CKollektorErtrag(std::uint16_t id, const TErtragsWerte& werte) : m_id(id), m_werte(werte)
{
    if (!IstGueltig())
        ThrowModulFehler(kTextObjektNichtInitialisiert, u"CKollektorErtrag::CKollektorErtrag");
}

bool CKollektorErtrag::IstGueltig() const
{
    if (m_id == 0)
        return false;
    for (const float wert : m_werte) {
        // Written so that a NaN is not valid either.
        if (!(wert >= 0.0f))
            return false;
    }
    return true;
}

float CKollektorErtrag::GetKollektorErtrag(std::uint16_t month) const
{
    if (month >= kMonate)
        ThrowModulFehler(kTextDatenFalsch, u"CKollektorErtrag::GetKollektorErtrag");
    return m_werte[month];
}

// ----------------------------------------------------------------- CKollektor2

void CKollektor2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    ids = {idDatenKNeigung, idDatenKAusrichtung, idKollektorTyp};
}

void CKollektor2::init(const CKVXwerteListe& liste)
{
    try {
        if (liste.IsEmpty())
            ThrowModulFehler(kTextDatenFalsch, u"CKollektor2::init(1)");
        m_WerteListe = liste;
        LoadErtraege();
        CheckErtraege();
    } catch (const std::exception&) {
        ThrowModulFehler(kTextObjektNichtInitialisiert, liste.getName().m_str.c_str());
    }
}

void CKollektor2::LoadErtraege()
{
    try {
        ReadErtraege();
        return;
    } catch (const platform::UserException&) {
        // Its message has been shown; the test collector stands in.
    }
    // Rows of the collector's own that were read before the failure go: the
    // test collector's rows alone must pass the checks.
    m_zeilen.clear();
    const CKVXString test = BaueTestKollektorName();
    if (!CKVXdatenProvider3::get().HatKollektorErtraege(test))
        ThrowModulFehler(kTextKeineKollektorWerte, test.m_str.c_str());
    LeseZeilen(test);
}

void CKollektor2::ReadErtraege()
{
    const CKVXString& name = getConsumerName();
    if (name.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, u"CKollektor2::ReadErtraege");
    m_zeilen.clear();
    if (!CKVXdatenProvider3::get().HatKollektorErtraege(name))
        ThrowModulFehler(kTextKeineKollektorWerte, name.m_str.c_str());
    LeseZeilen(name);
    CheckErtraege();
}

void CKollektor2::LeseZeilen(const CKVXString& section)
{
    const CKVXdatenProvider3& daten = CKVXdatenProvider3::get();
    for (std::uint16_t n = 0; n < CKVXdatenProvider3::kMaxZeilen; ++n) {
        std::uint16_t id = 0;
        TErtragsWerte werte{};
        if (!daten.ReadKollektorErtrag(section, n, id, werte))
            break;
        m_zeilen.push_back(std::make_unique<CKollektorErtrag>(id, werte));
    }
}

void CKollektor2::CheckErtraege() const
{
    const CKVXString& name = getConsumerName();
    if (name.m_str.empty())
        ThrowModulFehler(kTextKollektorOhneName, nullptr);
    if (m_zeilen.empty())
        ThrowModulFehler(kTextKeineSolarDaten, name.m_str.c_str());
    if (m_zeilen.size() < 2)
        ThrowModulFehler(kTextZuWenigKollektorDaten, name.m_str.c_str());
    // The interpolation needs rows of strictly ascending temperatures: two rows
    // of one temperature or a row out of order would give no line to follow.
    for (std::size_t i = 1; i < m_zeilen.size(); ++i) {
        if (m_zeilen[i]->GetId() <= m_zeilen[i - 1]->GetId())
            ThrowModulFehler(kTextDatenFalsch, name.m_str.c_str());
    }
}

float CKollektor2::GetErtrag(std::uint16_t tempC, std::uint16_t month) const
{
    if (month >= kMonate)
        ThrowModulFehler(kTextDatenFalsch, u"CKollektor2::GetErtrag");
    if (tempC < 1)
        return 0.0f;
    CheckErtraege();

    // The rows ascend, so the lower row is the last at or below the
    // temperature and the upper row the first at or above it.
    const std::size_t anzahl = m_zeilen.size();
    std::size_t oben = 0;
    while (oben < anzahl && m_zeilen[oben]->GetId() < tempC)
        ++oben;
    std::size_t unten = 0;
    std::size_t oben2 = 0;
    if (oben == 0) {
        // Below every row: along the first two rows.
        unten = 0;
        oben2 = 1;
    } else if (oben == anzahl) {
        // Above every row: along the last two rows.
        unten = anzahl - 2;
        oben2 = anzahl - 1;
    } else if (m_zeilen[oben]->GetId() == tempC) {
        unten = oben;
        oben2 = oben;
    } else {
        unten = oben - 1;
        oben2 = oben;
    }
    const CKollektorErtrag& p = *m_zeilen[unten];
    const CKollektorErtrag& q = *m_zeilen[oben2];
    float ertrag = p.GetKollektorErtrag(month);
    if (unten != oben2) {
        ertrag = InterpoliereLinear(static_cast<float>(p.GetId()), static_cast<float>(q.GetId()),
                                    static_cast<float>(tempC), p.GetKollektorErtrag(month),
                                    q.GetKollektorErtrag(month));
    }
    ertrag *= NamensFaktor(getConsumerName());
    // Extrapolated beyond the hottest row the line falls below 0; a collector
    // then delivers nothing, it does not take energy. (Also maps a NaN to 0.)
    return ertrag > 0.0f ? ertrag : 0.0f;
}

bool CKollektor2::GetErtragsZeile(std::uint16_t index, std::uint16_t& id, TErtragsWerte& werte) const
{
    if (index >= m_zeilen.size())
        return false;
    id = m_zeilen[index]->GetId();
    werte = m_zeilen[index]->GetWerte();
    return true;
}

void CKollektor2::set(TOrbentaDatenID id, const CKVXVariant& value, int persist)
{
    CKVXwert& wert = m_WerteListe.get(id);
    wert = value;
    CKVXdatenProvider::get().save(getConsumerName(), id, wert, persist);
}

bool CKollektor2::IstGueltig() const
{
    return !getConsumerName().m_str.empty() && !m_WerteListe.IsEmpty();
}

void CKollektor2::SaveDaten()
{
    CKVXdatenProvider::get().save(m_WerteListe, 1);
}

float CKollektor2::NamensFaktor(const CKVXString& name)
{
    const std::u16string& n = name.m_str;
    if (n.find(u"Warszawa") != std::u16string::npos || n.find(u"Warschau") != std::u16string::npos)
        return kFaktorWarschau;
    return 1.0f;
}

// ------------------------------------------------------------ test collector

CKVXString BaueTestKollektorName()
{
    CKVXString name;
    name.LoadStringW(kTextTestKollektor);
    CKVXString bibo;
    bibo.LoadStringW(kTextBiboKennung);
    name.m_str += u"_";
    name.m_str += bibo.m_str;
    return name;
}

void InitTestKollektorName()
{
    CKVXString text;
    if (!text.LoadStringW(kTextTestKollektor))
        ThrowModulFehler(kTextGlobaleVariablen, nullptr);
    g_testKollektorName = BaueTestKollektorName();
}

const CKVXString& GetTestKollektorName()
{
    return g_testKollektorName;
}
