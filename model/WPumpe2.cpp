// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WPumpe2.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Optionen.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// The valid rows of a table in their order. The performance calculation
// looks them up for every temperature class of every month: the usual table
// of up to twelve rows is kept without a heap allocation.
class GueltigeZeilen
{
public:
    void add(CWPLeistDaten* zeile)
    {
        // Once the vector is in use, every later row goes there too, so the order in which rows
        // were added stays intact.
        if (m_anzahl < m_puffer.size() && m_mehr.empty()) {
            m_puffer[m_anzahl++] = zeile;
            return;
        }
        // The buffer is copied into the vector just once, when the seventeenth row arrives.
        // Example: sixteen rows fill m_puffer; the seventeenth copies those sixteen into m_mehr
        // and appends itself, giving m_anzahl 17.
        if (m_mehr.empty())
            m_mehr.assign(m_puffer.begin(), m_puffer.begin() + static_cast<std::ptrdiff_t>(m_anzahl));
        m_mehr.push_back(zeile);
        // m_anzahl counts rows in both modes, but zeilen() reads it only while the fixed buffer is
        // in use.
        ++m_anzahl;
    }
    // The span points into this object's storage. It must not outlive the collection, and a later
    // add can move the vector's storage and leave an earlier span dangling.
    std::span<CWPLeistDaten* const> zeilen() const
    {
        return m_mehr.empty() ? std::span<CWPLeistDaten* const>(m_puffer.data(), m_anzahl)
                              : std::span<CWPLeistDaten* const>(m_mehr);
    }

private:
    std::array<CWPLeistDaten*, 16> m_puffer{};
    std::vector<CWPLeistDaten*> m_mehr;
    std::size_t m_anzahl = 0;
};

// Collects the valid rows of a performance table into sammlung and checks
// them: some rows, at least two valid, and for a fixed-speed unit no two at
// one source temperature. Gives the text of the first fault, 0 for none.
unsigned int zeilenFehler(const CWPDatenArray& zeilen, bool inverter, int typ, GueltigeZeilen& sammlung)
{
    // leer stays true only when every entry is null. This separates an empty table (3130) from one
    // that has entries but too few valid rows (3131).
    bool leer = true;
    for (CWPLeistDaten* zeile : zeilen) {
        if (!zeile)
            continue;
        leer = false;
        if (zeile->IstGueltig(inverter, typ))
            sammlung.add(zeile);
    }
    // sammlung holds the valid rows in table order even when a fault code is returned, because it
    // is filled before any check runs.
    const std::span<CWPLeistDaten* const> gueltige = sammlung.zeilen();
    if (leer)
        return 3130;
    // Every lookup interpolates between two rows, so a single valid row is not enough.
    if (gueltige.size() < 2)
        return 3131;
    // A fixed-speed unit has one row per source temperature; two rows at one
    // temperature leave the interpolation over the source temperature without
    // a step (the rows are stored with whole degrees).
    if (!inverter) {
        // Every pair of rows is compared, which is quadratic but cheap for tables of a dozen rows.
        for (std::size_t i = 0; i < gueltige.size(); ++i)
            for (std::size_t j = i + 1; j < gueltige.size(); ++j)
                if (std::fabs(gueltige[i]->GetQuellTemp() - gueltige[j]->GetQuellTemp()) < 0.001f)
                    return 3105;
    }
    return 0;
}

// Turns a fault code into an exception. Code 3105 is reported with the method name as context, and
// every other code with the unit's name.
void pruefeZeilen(const CWPumpe2& wp, const CWPDatenArray& zeilen, bool inverter, int typ,
                  GueltigeZeilen& sammlung)
{
    switch (const unsigned int fehler = zeilenFehler(zeilen, inverter, typ, sammlung)) {
    case 0:
        return;
    case 3105:
        ThrowFehler(fehler, u"CWPumpe2::PruefeLeistDaten");
    default:
        ThrowFehler(fehler, wp.getNameRef().m_str.c_str());
    }
}

// Option key that warnungErlaubt reads and that warnung sets to 0 when the user answers No.
constexpr std::uint16_t kOptionWarnQTemp1 = 1265;

// Rows loaded into a scratch array, deleted unless they were handed on.
class ZeilenHalter
{
public:
    // The scratch array gets kAnzahlZeilen slots before the data provider fills it.
    ZeilenHalter() { zeilen.SetSize(CWPumpe2::kAnzahlZeilen); }
    // ersetzeZeilen empties the array with RemoveAll after taking the pointers, so rows it handed
    // on are not deleted here. Only rows left behind when an exception skips that step are freed.
    ~ZeilenHalter() { zeilen.DeleteAll(); }
    ZeilenHalter(const ZeilenHalter&) = delete;
    ZeilenHalter& operator=(const ZeilenHalter&) = delete;
    CWPDatenArray zeilen;
};

// Sort key of a row: rows without a number as temperature go last.
float sortTemp(const CWPLeistDaten* zeile)
{
    const float t = zeile->GetQuellTemp();
    // Non-finite temperatures map to FLT_MAX. This keeps NaN out of the comparisons, which would
    // otherwise break the sort's ordering rule.
    return std::isfinite(t) ? t : FLT_MAX;
}

// The allowed ranges of the values that the calculations read; a stored value
// outside them (or no number) is replaced by the value's default.
constexpr Wertebereich kBereiche[] = {
    {idTempDiffVerdampf, 0.0, 50.0},  {idLeistungSP, 0.0, 100000.0},     {idLeistungUP, 0.0, 100000.0},
    {idMaxVorlaufTemp, 1.0, 150.0},   {idMinInterpolTempVL, 0.0, 100.0}, {idMaxInterpolTempSO, 0.0, 100.0},
    {idVolStromSole, 0.0, 1000000.0}, {idMinLuftTemp, -60.0, 40.0},      {idTempDiffVerfluess, 0.0, 50.0},
    {idZKWTverlust, 0.0, 50.0},       {idZKWTpumpe, 0.0, 100000.0},      {idMDV, -1.0e9, 1.0e9},
};

} // namespace

CWPumpe2::CWPumpe2()
{
    // The table starts as kAnzahlZeilen empty (null) slots.
    m_arLeistDaten.SetSize(kAnzahlZeilen);
}

// The copy constructor sizes the array first so that operator= has a valid, empty array to delete
// from before it copies.
CWPumpe2::CWPumpe2(const CWPumpe2& other) : CKomponentenSatz()
{
    m_arLeistDaten.SetSize(kAnzahlZeilen);
    *this = other;
}

CWPumpe2& CWPumpe2::operator=(const CWPumpe2& other)
{
    if (this == &other)
        return *this;
    // The buffer is dropped because it points at rows that are deleted below.
    m_Puffer.reset();
    // If the other list has no name, this list is cleared instead of copied.
    if (other.m_WerteListe.getName().m_str.empty())
        m_WerteListe.clear();
    else
        m_WerteListe = other.m_WerteListe;
    // The copies are built in a separate array before the own rows are deleted, so assigning an
    // object that shares nothing still works in one pass.
    CWPDatenArray kopie;
    // Null slots of the source stay null at the same index, and the table keeps at least
    // kAnzahlZeilen slots.
    kopie.SetSize(std::max(kAnzahlZeilen, other.m_arLeistDaten.GetSize()));
    for (int i = 0; i < other.m_arLeistDaten.GetSize(); ++i)
        if (const CWPLeistDaten* zeile = other.m_arLeistDaten.GetAt(i))
            kopie.SetAt(i, new CWPLeistDaten(*zeile));
    m_arLeistDaten.DeleteAll();
    // From here m_arLeistDaten owns the new copies, and the destructor's DeleteAll frees them.
    m_arLeistDaten = kopie;
    m_uiAnzahl = other.m_uiAnzahl;
    return *this;
}

CWPumpe2::~CWPumpe2()
{
    m_arLeistDaten.DeleteAll();
}

void CWPumpe2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    // The id list is replaced, not appended to.
    ids = {idLeistungSP,
           idLeistungUP,
           idMaxVorlaufTemp,
           idMedienTyp,
           idVolStromSole,
           idMinLuftTemp,
           idTempDiffVerdampf,
           idTempDiffVerfluess,
           idMinInterpolTempVL,
           idMaxInterpolTempSO,
           idAuslegung,
           idWaWaSommer,
           idZKWTverlust,
           idZKWTpumpe,
           idWPident,
           idWPdatei,
           idWPpreis,
           idAVE,
           idMDV,
           idVSE,
           idZWKWT,
           idPGS,
           idPHI,
           idPNO};
}

void CWPumpe2::init(const CKVXwerteListe& liste)
{
    // An empty list is refused before anything is changed.
    if (liste.IsEmpty())
        ThrowFehler(3105, u"CWPumpe2::init(1)");
    // Any platform::UserException raised inside the block, including the ones thrown for a missing
    // count, comes back out as code 3101 with the list's name.
    try {
        m_WerteListe = liste;
        korrigiereWerte();
        ZeilenHalter neue;
        // The maximum flow temperature passed to the provider is the value after korrigiereWerte
        // has clamped it.
        CKVXdatenProvider2::get().GetWPLeistDaten(getNameRef(), neue.zeilen,
                                                  m_WerteListe.get(idMaxVorlaufTemp).GetUIntVal());
        ersetzeZeilen(neue.zeilen);
        // init does not set m_uiAnzahl. The count comes from earlier state, and a count of 0 fails
        // the init.
        if (m_uiAnzahl == 0)
            ThrowFehler(3105, u"CWPumpe2::checkInit");
    } catch (const platform::UserException&) {
        ThrowFehler(3101, liste.getName().m_str.c_str());
    }
}

void CWPumpe2::korrigiereWerte()
{
    // The buffer is dropped because the values it cached may change below.
    m_Puffer.reset();
    for (const Wertebereich& b : kBereiche) {
        CKVXwert& w = m_WerteListe.get(b.id);
        double wert = 0.0;
        // Each value is read through its own type, so an unsigned value is compared as unsigned
        // and not as a reinterpreted int.
        switch (w.GetKVXType()) {
        case dtFloat:
            wert = static_cast<double>(w.GetFloatVal());
            break;
        case dtUInt:
            wert = static_cast<double>(w.GetUIntVal());
            break;
        default:
            wert = static_cast<double>(w.GetIntVal());
            break;
        }
        if (AusserhalbBereich(wert, b))
            w.init(w.getDefault());
    }
    // A loss of 0 K of the intermediate heat exchanger means "not entered".
    CKVXwert& verlust = m_WerteListe.get(idZKWTverlust);
    // Example: a stored loss of 0 becomes 3, while any value between 1 and 50 stays as it is.
    if (verlust.GetUIntVal() == 0)
        verlust.init(CKVXVariant(3u));
}

void CWPumpe2::ersetzeZeilen(CWPDatenArray& neue)
{
    // Null slots are skipped, so the rows end up packed at the front of the table.
    std::vector<CWPLeistDaten*> zeilen;
    for (CWPLeistDaten* zeile : neue)
        if (zeile)
            zeilen.push_back(zeile);
    // Stable: rows of one source temperature (the speed steps of a modulating
    // unit) keep their stored order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const CWPLeistDaten* a, const CWPLeistDaten* b) {
        // Example: rows at 10, -5, NaN, 0 and -5 °C become -5, -5, 0, 10, NaN, and the two -5 rows
        // keep their order.
        return sortTemp(a) < sortTemp(b);
    });
    // RemoveAll empties the scratch array without deleting the rows, so ZeilenHalter's destructor
    // leaves alone the rows now owned by m_arLeistDaten.
    neue.RemoveAll();
    // The rows a buffer holds go now.
    m_Puffer.reset();
    m_arLeistDaten.DeleteAll();
    // The table keeps at least kAnzahlZeilen slots. Slots after the last row stay null.
    m_arLeistDaten.SetSize(std::max(kAnzahlZeilen, static_cast<int>(zeilen.size())));
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        m_arLeistDaten.SetAt(static_cast<int>(i), zeilen[i]);
}

int CWPumpe2::medienTyp() const
{
    // While a buffer exists, its cached value is used instead of a list lookup.
    if (m_Puffer)
        return m_Puffer->medienTyp;
    return m_WerteListe.get(idMedienTyp).GetIntVal();
}

CWPumpe2::CWertePuffer::CWertePuffer(CWPumpe2& wpumpe)
{
    // If a buffer already exists or the unit is not initialized, this returns before m_pWPumpe is
    // set. A nested puffer therefore leaves the outer one's buffer in place.
    if (wpumpe.m_Puffer || !wpumpe.IstInitialisiert())
        return;
    // Only values the list holds are taken: a missing one keeps the list's
    // own lookup with its report.
    const auto wert = [&wpumpe](TOrbentaDatenID id) -> const CKVXwert* {
        CKVXwert* w = nullptr;
        return wpumpe.m_WerteListe.Lookup(id, w) ? w : nullptr;
    };
    const CKVXwert* inverter = wert(idPHI);
    const CKVXwert* typ = wert(idMedienTyp);
    const CKVXwert* minVorlauf = wert(idMinInterpolTempVL);
    const CKVXwert* maxQuelle = wert(idMaxInterpolTempSO);
    const CKVXwert* spreizung = wert(idTempDiffVerfluess);
    // If any value is missing, no buffer is made, and every call keeps reading the list directly.
    if (!inverter || !typ || !minVorlauf || !maxQuelle || !spreizung)
        return;
    Kennwerte k;
    k.inverter = inverter->GetBoolVal();
    k.medienTyp = typ->GetIntVal();
    k.minInterpolVorlaufC = static_cast<float>(minVorlauf->GetUIntVal());
    k.maxInterpolQuellC = static_cast<float>(maxQuelle->GetUIntVal());
    k.spreizungTabelleK = spreizung->GetFloatVal();
    GueltigeZeilen sammlung;
    // A table that fails the check gets no buffer, so each later search runs the check again and
    // raises its fault there.
    if (zeilenFehler(wpumpe.m_arLeistDaten, k.inverter, k.medienTyp, sammlung) != 0)
        return;
    for (CWPLeistDaten* zeile : sammlung.zeilen())
        k.gueltige.Add(zeile);
    // The buffer's gueltige list holds pointers into m_arLeistDaten and owns none of them. Any
    // change that deletes those rows resets the buffer first.
    wpumpe.m_Puffer = std::move(k);
    // Only the puffer that created the buffer records the unit, so only that puffer clears the
    // buffer again.
    m_pWPumpe = &wpumpe;
}

CWPumpe2::CWertePuffer::~CWertePuffer()
{
    if (m_pWPumpe)
        m_pWPumpe->m_Puffer.reset();
}

bool CWPumpe2::zeilenImPuffer(const CWPDatenArray& zeilen) const
{
    // Only the buffer's own list and the member table count as checked. Any other array is checked
    // on each call.
    return m_Puffer && (&zeilen == &m_Puffer->gueltige || &zeilen == &m_arLeistDaten);
}

CKVXwert& CWPumpe2::get(TOrbentaDatenID id, bool silent)
{
    // Every read of idMaxVorlaufTemp recomputes the value from the current rows at the test-point
    // source temperature and stores it in the list before returning the list entry.
    if (id == idMaxVorlaufTemp) {
        // The test-point source temperature, but 0 °C for direct evaporation
        // and for a medium type outside the table.
        float quellTempC = 0.0f;
        const auto typ = AlsMedienTyp(medienTyp());
        if (typ && *typ != TMedienTyp::Direktverdampfung)
            quellTempC = static_cast<float>(PruefQuellenTempC(*typ, true));
        const unsigned int maxVorlaufC = GesaettigtUInt(getMVT(quellTempC));
        m_WerteListe.get(idMaxVorlaufTemp, silent) = maxVorlaufC;
    }
    return m_WerteListe.get(id, silent);
}

void CWPumpe2::SetAnzahl(unsigned int anzahl)
{
    pruefeInit(u"CWPumpe2::SetAnzahl");
    // The count multiplies every power that getTabellenWert returns, so 0 is refused.
    if (anzahl == 0)
        ThrowFehler(3105, u"CWPumpe2::SetAnzahl");
    m_uiAnzahl = anzahl;
}

const CWPDatenArray& CWPumpe2::GetLeistDaten() const
{
    pruefeInit(u"CWPumpe2::GetLeistDaten");
    return m_arLeistDaten;
}

void CWPumpe2::SaveDaten()
{
    pruefeInit(u"CWPumpe2::SaveDaten");
    speichereWerte();
}

void CWPumpe2::SaveAs(const CKVXString& neuerName)
{
    // An empty name is shown to the user, not thrown, and nothing is saved.
    if (neuerName.m_str.empty()) {
        ZeigeFehler(3105, u"CWPumpe2::SaveAs");
        return;
    }
    if (!IstInitialisiert())
        return;
    // The values and rows are saved under the new name, but the object keeps its old name whether
    // the save succeeds or throws.
    const CKVXString alterName = getNameRef();
    m_WerteListe.setName(neuerName);
    try {
        speichereWerte();
        CKVXdatenProvider2::get().SaveWPLeistDaten(neuerName, m_arLeistDaten, 1);
    } catch (...) {
        m_WerteListe.setName(alterName);
        throw;
    }
    m_WerteListe.setName(alterName);
}

void CWPumpe2::SaveLeistDaten(const CWPDatenArray& zeilen)
{
    pruefeInit(u"CWPumpe2::SaveLeistDaten");
    try {
        // A fault in the table has already been shown and does not stop the save.
        PruefeLeistDaten(zeilen);
    } catch (const platform::UserException&) {
        // Shown already; incomplete tables may still be saved and completed later.
    }
    CKVXdatenProvider2::get().SaveWPLeistDaten(getNameRef(), zeilen, 1);

    try {
        // The fallback maximum flow temperature comes from the rows held so far;
        // a record that holds no usable table yet takes the stored value.
        CWPDatenArray gueltige;
        GetGueltigeLeistDaten(gueltige);
        // With fewer than two valid rows, getMVT could not search the table, so the stored value
        // is used instead.
        const unsigned int maxVorlaufC = gueltige.GetSize() >= 2
                                             ? get(idMaxVorlaufTemp).GetUIntVal()
                                             : m_WerteListe.get(idMaxVorlaufTemp).GetUIntVal();
        ZeilenHalter neue;
        CKVXdatenProvider2::get().GetWPLeistDaten(getNameRef(), neue.zeilen, maxVorlaufC);
        // On success the reloaded rows replace the table and the buffer. If an exception is
        // thrown, both the old rows and the buffer stay as they were.
        ersetzeZeilen(neue.zeilen);
    } catch (const platform::UserException&) {
        // The old rows stay.
    }
}

void CWPumpe2::GetGueltigeLeistDaten(CWPDatenArray& gueltige) const
{
    // With a buffer, the cached list is copied. When the target is the buffer's own list, it is
    // refilled from the table below, with the buffer's inverter flag and media type.
    if (m_Puffer && &gueltige != &m_Puffer->gueltige) {
        gueltige = m_Puffer->gueltige;
        return;
    }
    // Unlike zeilenFehler, no check runs here, so the result may hold fewer than two rows.
    gueltige.RemoveAll();
    const bool inverter = istInverterWP();
    const int typ = medienTyp();
    for (CWPLeistDaten* zeile : m_arLeistDaten)
        if (zeile && zeile->IstGueltig(inverter, typ))
            gueltige.Add(zeile);
}

void CWPumpe2::PruefeLeistDaten(const CWPDatenArray& zeilen) const
{
    // Rows the buffer already checked are not checked again.
    if (zeilenImPuffer(zeilen))
        return;
    GueltigeZeilen sammlung;
    pruefeZeilen(*this, zeilen, istInverterWP(), medienTyp(), sammlung);
}

bool CWPumpe2::warnungErlaubt() const
{
    IAnwendung* anwendung = GetAnwendung();
    // Without an application object, warnings are off.
    if (!anwendung)
        return false;
    std::uint32_t wert = 0;
    // The result is whether GetLongWert itself returns nonzero for the key; the read value is not
    // used.
    return anwendung->GetOptionsManager().GetLongWert(kOptionWarnQTemp1, wert) != 0;
}

void CWPumpe2::warnung(unsigned int textId, float a, float b, float c) const
{
    if (!warnungErlaubt())
        return;
    CKVXString text;
    text.Format(textId, a, b, c);
    CKVXString titel;
    titel.LoadStringW(kProgrammName);
    const int antwort =
        ZeigeMeldung(text, titel, platform::msg::ButtonsYesNo | platform::msg::IconExclamation,
                     GetAppMainWnd(), textId, nullptr);
    // Answering No stores 0 under the option key.
    if (antwort == platform::msg::AnswerNo)
        GetAnwendung()->GetOptionsManager().SetLongOption(kOptionWarnQTemp1, 0);
}

// Finds the two rows that bracket quellTempC. unten is the last valid row at or below it, and oben
// is the first at or above it, which relies on the rows being in ascending order, as ersetzeZeilen
// leaves them. Example: rows at -5, 0 and 10 °C with a query of 3 give unten 0 and oben 10; a
// query of exactly 0 gives the same row for both.
bool CWPumpe2::SucheLeistDaten(float& quellTempC, const CWPDatenArray& zeilen, CWPLeistDaten*& unten,
                               CWPLeistDaten*& oben) const
{
    // The rows checked are the rows searched: one pass collects both. The
    // buffer's rows passed the check when it took them.
    GueltigeZeilen sammlung;
    // This span points either into the buffer or into the local sammlung, so it must not be used
    // after this call.
    std::span<CWPLeistDaten* const> gueltige;
    if (zeilenImPuffer(zeilen)) {
        gueltige = std::span<CWPLeistDaten* const>(m_Puffer->gueltige.begin(), m_Puffer->gueltige.end());
    } else {
        pruefeZeilen(*this, zeilen, istInverterWP(), medienTyp(), sammlung);
        gueltige = sammlung.zeilen();
    }

    unten = nullptr;
    oben = nullptr;
    for (CWPLeistDaten* zeile : gueltige)
        if (zeile->GetQuellTemp() <= quellTempC)
            unten = zeile;
    // Below the first row, untersteZeilen sets both rows and warns. Oben is then already set, so
    // the search below is skipped.
    if (!unten)
        untersteZeilen(gueltige, quellTempC, unten, oben);
    if (!oben) {
        for (CWPLeistDaten* zeile : gueltige)
            if (zeile->GetQuellTemp() >= quellTempC) {
                oben = zeile;
                break;
            }
    }
    // Example: a query of 12 °C with rows up to 10 °C and a limit of 10 moves the query to 10 and
    // returns false, so the caller searches again.
    if (!oben && !obersteZeilen(gueltige, quellTempC, unten, oben))
        return false;
    if (!unten || !oben)
        ThrowFehler(0, nullptr);
    return true;
}

void CWPumpe2::untersteZeilen(std::span<CWPLeistDaten* const> zeilen, float quellTempC, CWPLeistDaten*& unten,
                              CWPLeistDaten*& oben) const
{
    // Taking the two lowest rows relies on ascending order and at least two rows.
    if (zeilen.size() < 2)
        ThrowFehler(0, nullptr);
    unten = zeilen[0];
    oben = zeilen[1];
    // The warning shows the query and the two source temperatures used in its place.
    warnung(3127, quellTempC, unten->GetQuellTemp(), oben->GetQuellTemp());
}

bool CWPumpe2::obersteZeilen(std::span<CWPLeistDaten* const> zeilen, float& quellTempC, CWPLeistDaten*& unten,
                             CWPLeistDaten*& oben) const
{
    if (zeilen.size() < 2)
        ThrowFehler(0, nullptr);
    oben = zeilen[zeilen.size() - 1];
    unten = zeilen[zeilen.size() - 2];
    // The limit comes from the buffer when one exists, otherwise from the list.
    const float grenzeC = m_Puffer ? m_Puffer->maxInterpolQuellC
                                   : static_cast<float>(m_WerteListe.get(idMaxInterpolTempSO).GetUIntVal());
    // Queries up to 0.1 K above the limit are not moved to it. Above that, the query is moved to
    // the limit and false asks the caller to search again.
    if (grenzeC + 0.1f < quellTempC) {
        warnung(3128, quellTempC, oben->GetQuellTemp(), grenzeC);
        quellTempC = grenzeC;
        return false;
    }
    // Within the limit, the two highest rows are used beyond the table's end, with a warning.
    warnung(3129, quellTempC, oben->GetQuellTemp(), unten->GetQuellTemp());
    return true;
}

float CWPumpe2::getMVT(float quellTempC)
{
    pruefeInit(u"CWPumpe2::getMVT");
    // A non-finite query would match no row in the comparisons, so it is refused at once.
    if (!std::isfinite(quellTempC))
        ThrowFehler(3105, u"CWPumpe2::getMVT");
    CWPLeistDaten* unten = nullptr;
    CWPLeistDaten* oben = nullptr;
    float tempC = quellTempC;
    // A clamped answer repeats once with value 387, which then lies within
    // 0.1 K of itself and is never clamped again.
    if (!SucheLeistDaten(tempC, m_arLeistDaten, unten, oben) &&
        !SucheLeistDaten(tempC, m_arLeistDaten, unten, oben))
        ThrowFehler(0, nullptr);
    // The same row is returned when the query equals a row's source temperature.
    if (unten == oben)
        return unten->GetMaxVorlaufTemp();
    if (std::fabs(oben->GetQuellTemp() - unten->GetQuellTemp()) >= 0.001f)
        return interpoliere(unten->GetQuellTemp(), oben->GetQuellTemp(), tempC, unten->GetMaxVorlaufTemp(),
                            oben->GetMaxVorlaufTemp());
    // Two distinct rows at one temperature, such as the speed steps of a modulating unit, give the
    // larger maximum flow temperature.
    return std::max(unten->GetMaxVorlaufTemp(), oben->GetMaxVorlaufTemp());
}

int CWPumpe2::getAPQ() const
{
    pruefeInit(u"CWPumpe2::getAPQ");
    const auto typ = AlsMedienTyp(medienTyp());
    // A media type outside the enumeration has no test-point temperature, so it raises 3162.
    if (!typ)
        ThrowFehler(3162, u"CWPumpe2::getAPQ");
    return PruefQuellenTempC(*typ, true);
}

float CWPumpe2::getAPV() const
{
    pruefeInit(u"CWPumpe2::getAPV");
    // Returns a fixed 35 °C once the unit is initialized.
    return 35.0f;
}

bool CWPumpe2::getTabellenWert(int art, float quellTempC, float vorlaufTempC, float& wert) const
{
    wert = 0.0f;
    if (art != wlaQuellLeistung && art != wlaHeizLeistung && art != wlaElLeistung && art != wlaLeistungszahl)
        ThrowFehler(3162, u"CWPumpe2::getTabellenWert");
    // A flow temperature within 0.1 K of 35 °C reads the 35 °C columns. Any other flow temperature
    // needs a row whose second flow temperature matches it.
    const bool satz35 = vorlaufTempC > 34.9f && vorlaufTempC < 35.1f;
    for (const CWPLeistDaten* zeile : m_arLeistDaten) {
        if (!zeile || !(std::fabs(zeile->GetQuellTemp() - quellTempC) < 0.1f))
            continue;
        const bool satz2 = !satz35 && zeile->GetVorlaufTemp2() > 0.0f &&
                           std::fabs(zeile->GetVorlaufTemp2() - vorlaufTempC) < 0.1f;
        // A row at the right source temperature but with another second flow temperature is
        // skipped, and the search goes on to later rows.
        if (!satz35 && !satz2)
            continue;
        switch (art) {
        case wlaQuellLeistung:
            wert = satz35 ? zeile->GetKaelteLeistung35() : zeile->GetKaelteLeistung2();
            break;
        case wlaHeizLeistung:
            wert = satz35 ? zeile->GetHeizLeistung35() : zeile->GetHeizLeistung2();
            break;
        case wlaElLeistung:
            wert = satz35 ? zeile->GetElLeistung35() : zeile->GetElLeistung2();
            break;
        default:
            wert = satz35 ? zeile->GetLeistungszahl35() : zeile->GetLeistungszahl2();
            break;
        }
        // Powers are scaled by the unit count, but the performance figure is not. Example: a heat
        // output of 8.2 at 35 °C with a count of 2 gives 16.4, and the result is true.
        if (art != wlaLeistungszahl)
            wert *= static_cast<float>(m_uiAnzahl);
        // The first matching row decides. Values of 0.01 or less count as no table entry.
        return wert > 0.01f;
    }
    return false;
}

bool CWPumpe2::getTabellenLeistungszahl(float quellTempC, float vorlaufTempC, float& leistungszahl) const
{
    return getTabellenWert(wlaLeistungszahl, quellTempC, vorlaufTempC, leistungszahl);
}

CKVXString CWPumpe2::getQFN() const
{
    const auto typ = AlsMedienTyp(medienTyp());
    if (!typ)
        ThrowFehler(3162, u"CWPumpe2::getQFN");
    // Each enumerated media type sets its text below. The preset only covers a case the switch
    // does not name.
    unsigned int textId = 3212;
    switch (*typ) {
    case TMedienTyp::Sole:
    case TMedienTyp::Direktverdampfung:
        textId = 3212;
        break;
    case TMedienTyp::Luft:
    case TMedienTyp::Abluft:
        textId = 3314;
        break;
    case TMedienTyp::Wasser:
        textId = 3213;
        break;
    }
    CKVXString name;
    name.LoadStringW(textId);
    return name;
}

int CWPumpe2::getQuellenMedium(int medienTypWP)
{
    // Static mapping from a media-type number to the index of its source medium.
    const auto typ = AlsMedienTyp(medienTypWP);
    if (!typ)
        ThrowFehler(3162, u"CWPumpe2::getQuellenMedium()");
    return Zahl(QuellMediumDesTyps(*typ));
}

int CWPumpe2::getQuellenMediumIdx() const
{
    return getQuellenMedium(medienTyp());
}

void CWPumpe2::GetWPumpeReportDaten(TOrbentaDatenID id, CKVXVariant& wert)
{
    pruefeInit(u"CWPumpe2::GetWPumpeReportDaten(v)");
    const int typ = medienTyp();
    // The source power, the brine flow and the source-fluid name do not apply to direct
    // evaporation, and the minimum air temperature applies only to air units. All of these get the
    // text 3673 instead of a value.
    const bool nichtZutreffend = ((id == idLeistungSP || id == idVolStromSole || id == 395) &&
                                  typ == Zahl(TMedienTyp::Direktverdampfung)) ||
                                 (id == idMinLuftTemp && typ != Zahl(TMedienTyp::Luft));
    if (nichtZutreffend) {
        CKVXString text;
        text.LoadStringW(3673);
        wert = text;
        return;
    }
    switch (static_cast<int>(id)) {
    case 391:
        wert = getAPQ();
        break;
    case 392:
        wert = getAPV();
        break;
    case 393:
        wert = getTHL();
        break;
    case 394:
        wert = getELL();
        break;
    case 395:
        wert = getQFN();
        break;
    default:
        // Other ids are read through get in silent mode, so idMaxVorlaufTemp is recomputed from
        // the table first.
        wert.set(static_cast<const CKVXVariant&>(get(id, true)));
        break;
    }
}

void CWPumpe2::reset()
{
    // Throws on every call.
    ThrowFehlerText(CKVXString(u"CWPumpe2::reset() nicht implementiert !"), nullptr);
}

bool CWPumpe2::istInverterWP() const
{
    // Same buffer precedence as medienTyp: the cached flag wins over the list.
    if (m_Puffer)
        return m_Puffer->inverter;
    return m_WerteListe.get(idPHI).GetBoolVal();
}

bool CWPumpe2::IstLuftWasserWP() const
{
    return medienTyp() == Zahl(TMedienTyp::Luft);
}

bool CWPumpe2::IstSoleWasserWP() const
{
    return medienTyp() == Zahl(TMedienTyp::Sole);
}

bool CWPumpe2::IstWasserWasserWP() const
{
    return medienTyp() == Zahl(TMedienTyp::Wasser);
}

bool CWPumpe2::IstDirektVerdampferWP() const
{
    return medienTyp() == Zahl(TMedienTyp::Direktverdampfung);
}

bool CWPumpe2::IstAbluftWP() const
{
    return medienTyp() == Zahl(TMedienTyp::Abluft);
}
