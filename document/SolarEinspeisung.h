// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/OrbentaErgebnisse.h"
#include "model/ModellHooks.h"
#include "model/ProjektKontext.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class COrbentaDoc;

// The three feed-in levels of the twelve months (index 0 = January), codes
// 0 none, 1 hot water, 2 heating, 3 heat pump or ground.
using TSolarStufen = std::array<std::vector<unsigned int>, 3>;

// Copies every month of the gains (temperature, value, and whether there is a
// record at all).
void KopiereSolareGewinne(const CSolareGewinne& von, CSolareGewinne& nach);

// The order of destinations for one month from the monthly totals (kWh) of
// the four orders A (heating, hot water, ground), B (hot water, heating,
// ground), C (ground, heating, hot water) and D (ground, hot water, heating).
// w is 1 when the heat pump makes the hot water, else 0; g is 3 when the heat
// pump is a brine/water one, else 0. The smallest total wins; equal totals go
// to B, then A, then C, then D.
std::array<std::uint16_t, 3> WaehleSolarReihenfolge(float a, float b, float c, float d, std::uint16_t w,
                                                    std::uint16_t g);

// The calculation plug-ins with one plant's three kinds of gains replaced by
// a trial's: what a trial sets is read back from here, everything else from
// the plug-ins underneath.
class CSolarVersuchsDienste : public IPluginDienste
{
public:
    CSolarVersuchsDienste(IPluginDienste& basis, const CKVXString& anlage);

    void SetGewinne(int art, const CSolareGewinne& gewinne);

    bool SolarVerfuegbar() const override;
    bool PvVerfuegbar() const override;
    bool ErdluftGeladen() const override;
    CKVXVariant GetSolarWert(const CKVXString& anlage, unsigned int id, bool anlageSelbst) override;
    void GetSolareGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) override;
    void GetKollektorErtraege(const CKVXString& anlage, unsigned int tempC,
                              CSolareGewinne& ertraege) override;
    float GetErdEinspeiseTemp(const CKVXString& anlage, int monat) override;
    void KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12], const float (&luftTempsC)[12],
                               float (&korrigiertC)[12]) override;

private:
    IPluginDienste& m_basis;
    CKVXString m_anlage;
    // Kinds 1 to 3; null: not set by the trial.
    std::array<std::unique_ptr<CSolareGewinne>, 3> m_gewinne;
};

// A trial of the solar feed-in on a copy. While it lives the project's
// evaluation reads the trial's levels (the house's levels in memory) and the
// trial's gains of the plant; neither the house's stored values, nor the
// plug-in, nor the data file see any of it. When it goes, the house's levels
// are as before and the evaluation is outdated.
class CSolarVersuch
{
public:
    CSolarVersuch(COrbentaDoc& doc, const CKVXString& anlage);
    ~CSolarVersuch();
    CSolarVersuch(const CSolarVersuch&) = delete;
    CSolarVersuch& operator=(const CSolarVersuch&) = delete;

    void SetStufen(const TSolarStufen& stufen);
    void SetGewinne(int art, const CSolareGewinne& gewinne);

private:
    COrbentaDoc& m_doc;
    TSolarStufen m_alteStufen;
    CSolarVersuchsDienste m_dienste;
    std::optional<CSetzePluginDienste> m_installiert;
};

// What one calculation run leaves: the three gains records it made, the
// evaluation's results and the monthly totals (kWh), and whether the ground
// temperatures were raised.
struct SSolarLauf
{
    CSolareGewinne heizung{1};
    CSolareGewinne warmwasser{1};
    CSolareGewinne erdreich{1};
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float summenKWh[12] = {};
    bool angehoben = false;
    // The yearly evaluations of the run with the solar-optimisation pass (1 or 2).
    int durchgaenge = 0;
};

// One calculation run with the levels, on the trial: the document distributes
// the plant's gains over the destinations, the trial takes them (heating, hot
// water, ground), and the evaluation runs with its solar-optimisation pass.
// When the evaluation asks for it, the ground temperatures are raised by its
// surplus plus the ground exchanger's loss; a run makes at most two passes. A
// failing evaluation is swallowed (the run reads what it left); any other
// failure throws.
void SolarEinspeisungsLauf(COrbentaDoc& doc, CSolarVersuch& versuch, const CKVXString& anlage,
                           const TSolarStufen& stufen, SSolarLauf& lauf);

// The optimisation of the feed-in: four runs with the fixed orders A to D on
// one trial, then month by month the order whose total is smallest, with the
// gains that order produced. Run it in steps (Schritt 0 to 3, then Waehle) so
// that a window can show progress between them; nothing is written.
class CSolarOptimierung
{
public:
    static constexpr int kReihenfolgen = 4;

    // Reads whether hot water (house value 188) and the ground (brine/water
    // heat pump) are usable and the plant's stored ground gains.
    CSolarOptimierung(COrbentaDoc& doc, const CKVXString& anlage);

    // The three codes of order 0 to 3 (A to D).
    std::array<std::uint16_t, 3> Reihenfolge(int index) const;
    // Runs order 0 to 3 on the trial; afterwards the trial's ground gains are
    // the stored ones again.
    void Schritt(int index);
    // After the four runs: each month's levels and the final records.
    void Waehle();

    const TSolarStufen& GetStufen() const { return m_stufen; }
    const CSolareGewinne& GetHeizung() const { return m_heizung; }
    const CSolareGewinne& GetWarmwasser() const { return m_warmwasser; }
    const CSolareGewinne& GetErdreich() const { return m_erdreich; }
    float Summe(int index, int monat) const;
    // Some run raised the ground temperatures.
    bool IstAngehoben() const { return m_angehoben; }
    // The yearly evaluations of the runs so far (4 to 8 after the four).
    int Auswertungen() const;
    std::uint16_t GetW() const { return m_w; }
    std::uint16_t GetG() const { return m_g; }

private:
    COrbentaDoc& m_doc;
    CKVXString m_anlage;
    std::uint16_t m_w = 0;
    std::uint16_t m_g = 0;
    CSolareGewinne m_startErdreich{1};
    CSolarVersuch m_versuch;
    std::array<SSolarLauf, kReihenfolgen> m_laeufe;
    TSolarStufen m_stufen;
    CSolareGewinne m_heizung{1};
    CSolareGewinne m_warmwasser{1};
    CSolareGewinne m_erdreich{1};
    bool m_angehoben = false;
};
