// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Tarif2.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Numerik.h"
#include "model/KomponentenHilfen.h"
#include "shared/store/IGlobal.h"
#include "shared/values/KVXKonstanten.h"

#include <cmath>
#include <exception>

namespace {

constexpr float kStundenProTag = 24.0f;
// Shares of the five working days and the two weekend days of a week.
constexpr float kAnteilWerktage = 0.714f;
constexpr float kAnteilWochenende = 0.286f;
// Blocking on all days counts 30 days a month; blocking on working days only counts 22 (see
// GetSperrStundenMonat).
constexpr float kTageProMonat = 30.0f;
constexpr float kWerktageProMonat = 22.0f;
constexpr unsigned int kMaxStunde = 24;
// A tariff-1 window shorter than this (after the blocking) has no share.
constexpr float kMinRestStunden = 0.05f;

// Accepts 0 to 24 inclusive; the cast runs only for non-negative hours, so -1 cannot wrap into
// range.
bool istStunde(int stunde)
{
    return stunde >= 0 && static_cast<unsigned int>(stunde) <= kMaxStunde;
}

// Picks the window hours of tariff 1 or of tariff 2 from the older-form record.
void fenster(bool tarif1, const CTarif2::TAlteSperrzeiten& z, unsigned int& tv, unsigned int& tb)
{
    tv = tarif1 ? z.von1 : z.von2;
    tb = tarif1 ? z.bis1 : z.bis2;
}

} // namespace

float CTarifBerechnung::GetSperrzeitFaktor(float sperrStundenProTag, bool anAllenTagen) const
{
    // The negated test also catches NaN, which fails every comparison; exactly 24 hours would
    // divide by zero below.
    if (!(sperrStundenProTag < kStundenProTag))
        ThrowFehler(0, nullptr);
    // E.g. 6 blocked hours: 24 / 18 = 1.333; on working days only 1.333 * 0.714 + 0.286 ≈ 1.238.
    const float faktor = kStundenProTag / (kStundenProTag - sperrStundenProTag);
    if (anAllenTagen)
        return faktor;
    return faktor * kAnteilWerktage + kAnteilWochenende;
}

float CTarifBerechnung::GetSperrzeitFaktor2(float sperrStundenProTag, bool anAllenTagen) const
{
    // Returns exactly what GetSperrzeitFaktor returns for the same arguments.
    return GetSperrzeitFaktor(sperrStundenProTag, anAllenTagen);
}

CTarif2::CTarif2()
{
    // Every month starts as a tariff-1 month, so an empty stored month list means all twelve
    // months.
    m_fTarif1Monate.fill(1.0f);
}

CTarif2::~CTarif2() = default;

void CTarif2::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    // The 22 value IDs of the record, the month list and the per-window blocking hours included.
    ids = {idBis1,     idBis2,    idPreis1,  idPreis2,  idPreis3,  idPreis4,      idPreis5,  idPreis6,
           idPreis7,   idPreis8,  idVon1,    idVon2,    idTarif1,  idTarif2,      idSperrZ1, idSperrZ2,
           idSZWoEnde, idP3wieWP, idP4wieWP, idP5wieWP, idP6wieWP, idTarif1Monate};
}

void CTarif2::init(const CKVXwerteListe& liste)
{
    try {
        if (liste.IsEmpty())
            ThrowFehler(3105, u"CTarif2::init(1)");
        m_WerteListe = liste;
        // Results kept by a live CWertePuffer are forgotten before the new values are read. The
        // window hours are checked before the older periods are converted, because the conversion
        // reads them.
        vergesseGelesenes();
        // A refilled record must not keep the months of the tariff it held before.
        m_fTarif1Monate.fill(1.0f);
        leseTarif1Monate();
        pruefeStunden();
        konvertiereAlteSperrzeiten();
    } catch (const std::exception&) {
        // Any std::exception raised by the steps above is reported as text 3101 naming the list.
        ThrowFehler(3101, liste.getName().m_str.c_str());
    }
}

CKVXwert& CTarif2::get(TOrbentaDatenID id, bool silent) const
{
    return holeGeprueft(id, silent, u"CTarif2::get");
}

void CTarif2::set(TOrbentaDatenID id, const CKVXVariant& wert, int persist)
{
    // The kept reads are forgotten before the write, so a live buffer never returns a value from
    // before it.
    pruefeInit(u"CTarif2::set");
    vergesseGelesenes();
    speichereWert(id, wert, persist);
}

void CTarif2::SaveDaten()
{
    pruefeInit(u"CTarif2::SaveDaten");
    speichereWerte();
}

void CTarif2::reset()
{
    pruefeInit(u"CTarif2::reset");
    // Kept reads are forgotten, the values reset, and the month factors refilled with 1 and reread
    // from the reset text.
    vergesseGelesenes();
    m_WerteListe.reset();
    m_fTarif1Monate.fill(1.0f);
    leseTarif1Monate();
}

void CTarif2::leseTarif1Monate()
{
    try {
        const CKVXString text = m_WerteListe.get(idTarif1Monate).GetStringVal();
        // An empty text keeps the current factors; a parse that throws is reported as text 3122.
        if (!text.m_str.empty())
            StringToFloats(text, kstrWerteTrenner, m_fTarif1Monate);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"Tarif2::Tarif1Monate");
    }
}

// Window hours outside 0 to 24 (a negative number read as unsigned, a typing
// error) would give windows of thousands of hours and shares far above 100 %:
// they take their defaults.
void CTarif2::pruefeStunden()
{
    for (const TOrbentaDatenID id : {idVon1, idBis1, idVon2, idBis2}) {
        CKVXwert& wert = m_WerteListe.get(id);
        if (wert.GetUIntVal() > kMaxStunde)
            wert.defval();
    }
}

void CTarif2::konvertiereAlteSperrzeiten()
{
    // The raw file text of SperrZ1, not its parsed value, tells the older integer form apart from
    // one the program wrote.
    const CKVXString& section = m_WerteListe.getName();
    CKVXString roh;
    IGlobal::ReadIniString(section, CKVXwerteListe::getKey(idSperrZ1), roh, CKVXString());
    // Values written by the program ("%f") always hold a decimal mark.
    if (roh.m_str.find(u'.') != std::u16string::npos || roh.m_str.find(u',') != std::u16string::npos)
        return;

    // Reaching here means SperrZ1 has no decimal mark, so the blocked hours are rebuilt from up to
    // four older periods and the current window hours.
    TAlteSperrzeiten zeiten;
    zeiten.von1 = m_WerteListe.get(idVon1).GetUIntVal();
    zeiten.bis1 = m_WerteListe.get(idBis1).GetUIntVal();
    zeiten.von2 = m_WerteListe.get(idVon2).GetUIntVal();
    zeiten.bis2 = m_WerteListe.get(idBis2).GetUIntVal();
    // Periods run 1 to 4 with index n - 1; a key absent from the file reads as its default 0,
    // which leaves the period inactive.
    for (int n = 1; n <= 4; ++n) {
        CKVXString key;
        const auto i = static_cast<std::size_t>(n - 1);
        key.Format(u"SperrZ%i", n);
        zeiten.aktiv[i] = IGlobal::ReadIniInt(section, key, 0);
        key.Format(u"SZVon%i", n);
        const int von = IGlobal::ReadIniInt(section, key, 0);
        key.Format(u"SZBis%i", n);
        const int bis = IGlobal::ReadIniInt(section, key, 0);
        // A period with an hour outside the day cannot be placed: it is left out.
        if (!istStunde(von) || !istStunde(bis)) {
            zeiten.aktiv[i] = 0;
            continue;
        }
        zeiten.von[i] = static_cast<unsigned int>(von);
        zeiten.bis[i] = static_cast<unsigned int>(bis);
    }
    unsigned int summe1 = 0;
    unsigned int summe2 = 0;
    // Each tariff's blocked hours are the sum of the overlap of every period with its window; e.g.
    // window 6 to 22 and period 20 to 23 add 2 hours.
    for (int n = 1; n <= 4; ++n) {
        summe1 += GetSperrzeitWaehrendTarif(n, true, zeiten);
        summe2 += GetSperrzeitWaehrendTarif(n, false, zeiten);
    }
    // Taken in memory only: the older keys stay in the file until the user
    // saves the tariff, and a load never writes over a value the user has.
    m_WerteListe.get(idSperrZ1).init(CKVXVariant(static_cast<float>(summe1)));
    m_WerteListe.get(idSperrZ2).init(CKVXVariant(static_cast<float>(summe2)));
}

bool CTarif2::SperrzeitWaehrendTarif(int n, bool tarif1, const TAlteSperrzeiten& zeiten)
{
    // n outside 1 to 4 raises text 3162 before any array is indexed.
    if (n < 1 || n > 4)
        ThrowFehler(3162, u"CTarif2::SperrzeitWaehrendTarif");
    const auto i = static_cast<std::size_t>(n - 1);
    if (zeiten.aktiv[i] == 0)
        return false;
    const unsigned int sv = zeiten.von[i];
    const unsigned int sb = zeiten.bis[i];
    unsigned int tv = 0;
    unsigned int tb = 0;
    fenster(tarif1, zeiten, tv, tb);
    // Equal or reversed window hours wrap past midnight by 24, so equal hours make a full-day
    // window in this test.
    if (tv >= tb)
        tb += 24;
    // A period that lies wholly before the window's start, in its plain or its wrapped form, does
    // not overlap; the next test does the same for a period wholly after the window's end.
    if (sb <= tv && (sv >= tb || sv <= sb))
        return false;
    if (sv >= tb && (sv <= sb || sb <= tv))
        return false;
    return true;
}

unsigned short CTarif2::GetSperrzeitWaehrendTarif(int n, bool tarif1, const TAlteSperrzeiten& zeiten)
{
    if (n < 1 || n > 4)
        ThrowFehler(3162, u"CTarif2::GetSperrzeitWaehrendTarif");
    // Non-overlapping periods return 0 here, so the arithmetic below only runs on periods that
    // touch the window.
    if (!SperrzeitWaehrendTarif(n, tarif1, zeiten))
        return 0;
    const auto i = static_cast<std::size_t>(n - 1);
    const int sv = static_cast<int>(zeiten.von[i]);
    int sb = static_cast<int>(zeiten.bis[i]);
    // A period from an hour to the same hour blocks nothing.
    if (sv == sb)
        return 0;
    unsigned int tvU = 0;
    unsigned int tbU = 0;
    fenster(tarif1, zeiten, tvU, tbU);
    const int tv = static_cast<int>(tvU);
    int tb = static_cast<int>(tbU);
    // Unlike the overlap test, equal window hours give a window of length 0 here.
    if (tv > tb)
        tb += 24;
    if (sv > sb)
        sb += 24;
    // h starts as the window length, then loses the part of the window after the period ends and
    // the part before it starts. E.g. window 6 to 22, period 20 to 23: h = 16; 22 - 23 < 0 leaves
    // it; 20 - 6 = 14 gives 2.
    int h = tb - tv;
    int d = tb - sb;
    if (d > 0 && d <= h)
        h -= d;
    d = sv - tv;
    if (d > 0 && d <= h)
        h -= d;
    return static_cast<unsigned short>(h);
}

void CTarif2::getTarif1Monate(std::array<float, 12>& faktoren) const
{
    pruefeInit(u"CTarif2::getTarif1Monate");
    faktoren = m_fTarif1Monate;
}

void CTarif2::setTarif1Monate(const std::array<float, 12>& faktoren)
{
    pruefeInit(u"CTarif2::setTarif1Monate");
    try {
        // Non-finite factors are rejected before anything changes; the factors are then kept,
        // written as separator-joined text and set with persist 1, which also writes the file.
        PruefeEndlich(faktoren, u"CTarif2::setTarif1Monate");
        m_fTarif1Monate = faktoren;
        CKVXString text;
        FloatsToString(m_fTarif1Monate, kstrWerteTrenner, text, 0);
        set(idTarif1Monate, CKVXVariant(text), 1);
    } catch (const std::exception&) {
        // Any std::exception from checking, formatting or saving is reported as text 3103.
        ThrowFehler(3103, u"Tarif2::Tarif1Monate");
    }
}

unsigned short CTarif2::AnzahlTarif1Monate() const
{
    unsigned short anzahl = 0;
    for (const float f : m_fTarif1Monate) {
        // The default factor 1 counts, 0 does not; with the defaults all twelve months count.
        if (f > 0.5f)
            ++anzahl;
    }
    return anzahl;
}

float CTarif2::floatWert(TOrbentaDatenID id) const
{
    const CKVXwert& wert = get(id);
    const float f = wert.GetFloatVal();
    // A stored value that is NaN or infinite falls back to the value's default.
    return std::isfinite(f) ? f : wert.getDefault().GetFloatVal();
}

float CTarif2::sperrStunden(TOrbentaDatenID id) const
{
    const float stunden = get(id).GetFloatVal();
    // Negative, zero or non-finite hours count as 0, so a bad entry can never lower the sum.
    return std::isfinite(stunden) && stunden > 0.0f ? stunden : 0.0f;
}

CTarif2::CWertePuffer::CWertePuffer(CTarif2& tarif)
{
    // Only the outermost buffer creates the storage and records the tariff; an inner one leaves
    // m_pTarif null, so its destructor does nothing.
    if (tarif.m_Puffer)
        return;
    tarif.m_Puffer.emplace();
    m_pTarif = &tarif;
}

CTarif2::CWertePuffer::~CWertePuffer()
{
    if (m_pTarif)
        m_pTarif->m_Puffer.reset();
}

void CTarif2::vergesseGelesenes()
{
    if (m_Puffer)
        *m_Puffer = Gelesenes{};
}

float CTarif2::GetSummeSperrzeit() const
{
    // With a buffer, the first call computes and keeps the sum and later calls return it until a
    // write forgets it.
    if (m_Puffer && m_Puffer->summeSperrzeit)
        return *m_Puffer->summeSperrzeit;
    float summe = 0.0f;
    // Only windows that are switched on add their blocked hours, e.g. 2 and 1.5 give 3.5.
    if (get(idTarif1).GetBoolVal())
        summe += sperrStunden(idSperrZ1);
    if (get(idTarif2).GetBoolVal())
        summe += sperrStunden(idSperrZ2);
    if (m_Puffer)
        m_Puffer->summeSperrzeit = summe;
    return summe;
}

float CTarif2::GetSperrStundenMonat() const
{
    // E.g. 2 blocked hours a day on working days only: 2 * 22 = 44 hours.
    return GetSummeSperrzeit() * (SperrzeitAnAllenTagen() ? kTageProMonat : kWerktageProMonat);
}

bool CTarif2::SperrzeitAnAllenTagen() const
{
    if (m_Puffer && m_Puffer->anAllenTagen)
        return *m_Puffer->anAllenTagen;
    // A set SZWoEnde flag means not all days, so its negation is kept.
    const bool anAllenTagen = !get(idSZWoEnde).GetBoolVal();
    if (m_Puffer)
        m_Puffer->anAllenTagen = anAllenTagen;
    return anAllenTagen;
}

float CTarif2::SperrzeitFaktor(float) const
{
    // The argument is ignored; the factor uses the kept sum and day rule.
    return m_TarifBerechnung.GetSperrzeitFaktor(GetSummeSperrzeit(), SperrzeitAnAllenTagen());
}

float CTarif2::SperrzeitFaktor2(float) const
{
    return m_TarifBerechnung.GetSperrzeitFaktor2(GetSummeSperrzeit(), SperrzeitAnAllenTagen());
}

int CTarif2::ProzentTarif1(float prozent) const
{
    try {
        // Tariff 1 off gives 0; tariff 1 alone, with tariff 2 off, gives 100.
        if (!get(idTarif1).GetBoolVal())
            return 0;
        if (!get(idTarif2).GetBoolVal())
            return 100;
        // Window length from whole hours; equal hours give 0, which the wrap below raises to 24.
        int stunden = static_cast<int>(get(idBis1).GetUIntVal()) - static_cast<int>(get(idVon1).GetUIntVal());
        // A window over midnight.
        if (stunden < 1)
            stunden += 24;
        const float rest = static_cast<float>(stunden) - sperrStunden(idSperrZ1);
        if (rest <= kMinRestStunden)
            return 0;
        const float gesperrt = GetSummeSperrzeit();
        if (gesperrt >= kStundenProTag)
            return 0;
        const float monate = static_cast<float>(AnzahlTarif1Monate());
        // E.g. window 22 to 6 (8 h), 2 h blocked there, 4 h blocked in all, 12 months, prozent 20:
        // 80 * (12 * 6 / 20 / 12) = 24.
        const float anteil = (100.0f - prozent) * (monate * rest / (kStundenProTag - gesperrt) / 12.0f);
        // More blocking in tariff 2 than its window holds, or a part above 100 %,
        // would give shares outside 0 to 100: the share is a percentage.
        if (!(anteil > 0.0f))
            return 0;
        if (anteil >= 100.0f)
            return 100;
        return static_cast<int>(anteil);
    } catch (const std::exception&) {
        // Any std::exception from the reads is reported as text 3122.
        ThrowFehler(3122, u"CTarif2::ProzentTarif1");
    }
}

void CTarif2::GetPreisDaten(TTarifPreise& preise) const
{
    pruefeInit(u"CTarif2::GetPreisDaten");
    preise.Preis1 = floatWert(idPreis1);
    preise.Preis2 = floatWert(idPreis2);
    preise.Preis3 = floatWert(idPreis3);
    preise.Preis4 = floatWert(idPreis4);
    preise.Preis5 = floatWert(idPreis5);
    preise.Preis6 = floatWert(idPreis6);
    preise.Preis7 = floatWert(idPreis7);
    preise.Preis8 = floatWert(idPreis8);
    // Preis6Kopie always carries the same value as Preis6.
    preise.Preis6Kopie = preise.Preis6;
    preise.P3wieWP = get(idP3wieWP).GetBoolVal() ? 1 : 0;
    preise.P4wieWP = get(idP4wieWP).GetBoolVal() ? 1 : 0;
    preise.P5wieWP = get(idP5wieWP).GetBoolVal() ? 1 : 0;
    preise.P6wieWP = get(idP6wieWP).GetBoolVal() ? 1 : 0;
}

void CTarif2::GetTarifReportDaten(TOrbentaDatenID id, CKVXVariant& wert) const
{
    pruefeInit(u"CTarif2::GetTarifReportDaten");
    bool zutreffend = true;
    // Window values and prices of a switched-off tariff, and prices 3 to 6 whose wieWP flag is
    // set, are not applicable; any other ID is reported as it stands.
    switch (id) {
    case idVon1:
    case idBis1:
    case idPreis1:
    case idSperrZ1:
        zutreffend = get(idTarif1).GetBoolVal();
        break;
    case idVon2:
    case idBis2:
    case idPreis2:
    case idSperrZ2:
        zutreffend = get(idTarif2).GetBoolVal();
        break;
    case idPreis3:
        zutreffend = !get(idP3wieWP).GetBoolVal();
        break;
    case idPreis4:
        zutreffend = !get(idP4wieWP).GetBoolVal();
        break;
    case idPreis5:
        zutreffend = !get(idP5wieWP).GetBoolVal();
        break;
    case idPreis6:
        zutreffend = !get(idP6wieWP).GetBoolVal();
        break;
    default:
        break;
    }
    if (zutreffend)
        wert.set(get(id, true));
    else
        wert = ReportNichtZutreffend();
}
