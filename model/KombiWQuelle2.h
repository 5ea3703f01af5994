// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/KomponentenSatz.h"
#include "model/WQuelle2.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The heat source a project names: one or two partial sources (CWQuelle2),
// the first and optionally a second ground-coupled one. Its own section holds
// the partial sources' section names, the combined name followed by "_(1)" and
// "_(2)" (values 295 and 355). In the older form the source's values lie in
// the combined section itself, which is then the only partial source.
class CKombiWQuelle2 : public CKomponentenSatz
{
public:
    CKombiWQuelle2();
    // Deletes the partial sources.
    ~CKombiWQuelle2() override;
    CKombiWQuelle2(const CKombiWQuelle2&) = delete;
    CKombiWQuelle2& operator=(const CKombiWQuelle2&) = delete;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    // Takes over the list and loads the partial sources; creates and saves the
    // first one when the section names none.
    void init(const CKVXwerteListe& liste) override;

    CKVXwert& get(TOrbentaDatenID id, bool silent = false);
    void set(TOrbentaDatenID id, const CKVXVariant& wert, int persist);

    bool HatWQuelle() const;
    bool HatZweiteWQuelle() const;
    int GetAnzahlWQuellen() const;
    bool IstAltesFormat() const;

    // Never null: a missing partial source raises text 3122.
    CWQuelle2* GetErsteWQuelle();
    CWQuelle2* GetZweiteWQuelle();

    bool ZweiteWQuelleMoeglich();
    // Adds the next partial source (the first when there is none) and saves
    // everything; a refusal or a fault shows text 3347 and raises.
    void AddZweiteWQuelle();
    // Removes the second partial source and its section; faults are swallowed.
    void DeleteZweiteWQuelle();

    void SaveDaten();
    void reset();
    // Writes the combined source and its partial sources under a new name. The
    // record in memory keeps its name, its values and its partial sources: the
    // copy shares none of them.
    void SaveAs(const CKVXString& name);

    // Questions answered by the first partial source.
    int GetDimPunktTemp();
    bool IstMonoEnergetisch();
    bool IstBiValent();
    bool IstMonoValent();
    bool IstMonoBiParallel();
    bool IstMonoBiAlternativ();
    bool IstMitRLanhebung();

    // Takes over a dimensioning result into the first partial source; only
    // while the project's dimensioning runs.
    void SetDimDaten(const IProjektKontext& projekt, int art, unsigned int sondenTiefeM,
                     unsigned int sondenAnzahl, float aussenDurchmesserMM, float flaecheM2, float rohrLaengeM,
                     int betrWeise, int dimPunktTempC, float deltaTK, float quellenLeistungKW,
                     float pumpenVolStromM3h, int medienTyp, int sondenart, bool speichern);

    // The first partial source's kind as text; empty without a source.
    CKVXString GetKurzInfo();

    // The name of partial source nummer (1 or 2; 0 the next one) of a combined
    // name, and the value id that holds it.
    void GetWQuellenName(const CKVXString& basis, int nummer, CKVXString& name, TOrbentaDatenID& id) const;

    // The names of partial sources the last fill found stored nowhere (the
    // record then holds a source of defaults, or the one of the usual name).
    const std::vector<CKVXString>& GetFehlendeTeilquellen() const { return m_fehlendeTeilquellen; }

private:
    void LoescheWQuellen();
    void LadeWQuellen();
    // Takes the partial sources stored under their usual names when the
    // combined source names none.
    void LadeGespeicherteWQuellen();
    // The first source whose name holds "_(nummer)".
    CWQuelle2* GetWQuelle(int nummer) const;

    std::vector<CKVXString> m_fehlendeTeilquellen;
    int m_altesFormat = 0;
    std::map<std::u16string, std::unique_ptr<CWQuelle2>> m_mapWQuellen;
};
