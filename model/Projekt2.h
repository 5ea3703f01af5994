// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "model/KomponentenSatz.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXVariant.h"

#include <array>
#include <cstdint>
#include <vector>

// One investment entry of the economy comparison: a cost in whole currency
// units and a service life in years.
struct CKostenPosten
{
    unsigned int Kosten = 0;
    unsigned int LebensdauerJahre = 0;

    void Clear()
    {
        Kosten = 0;
        LebensdauerJahre = 0;
    }
    // Cost per year of service life; 0 without a life.
    double GetJahresAnteil() const
    {
        return LebensdauerJahre == 0 ? 0.0 : static_cast<double>(Kosten) / LebensdauerJahre;
    }
    // An entry with a cost but no service life would add nothing to the
    // yearly costs, as if it were free: the windows that edit the entries
    // refuse it. Stored entries keep loading as they are.
    bool FehltLebensdauer() const { return Kosten > 0 && LebensdauerJahre == 0; }
};

// The least service life an entry with a cost takes, in whole years; the
// life fields read any larger whole number.
inline constexpr unsigned int kKleinsteLebensdauerMitKosten = 1;

using TInvestKosten = std::array<CKostenPosten, 14>;
// The seven additional costs of one heating system.
using TZusatzKosten = std::array<int, 7>;
// The yes/no flags of the six heating systems in character order of value 487.
using THeizsystemJN = std::array<int, 6>;

// The record of one project: the names of its components, the settings of the
// calculations and the cost data of the six heating systems (0 heat pump,
// 1 oil, 2 gas, 3 night storage, 4 direct electric, 5 the user's own system).
// The characters of value 487 and the cost records of value 490 follow the
// order 0, 1, 2, 5, 3, 4.
class CProjekt2 : public CKomponentenSatz
{
public:
    static constexpr int kAnzahlHeizsysteme = 6;

    CProjekt2();
    ~CProjekt2() override;
    CProjekt2(const CProjekt2&) = delete;
    CProjekt2& operator=(const CProjekt2&) = delete;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    // Takes the list, completes a new project's defaults and components and
    // clears references to components that do not exist. A project that
    // holds stored values gets its missing defaults in memory only: filling
    // it never writes the user database.
    void init(const CKVXwerteListe& liste) override;
    // The project's own components that the last fill found missing or
    // named wrongly: for each one the user is asked whether a new one is
    // created and named in the project; only a "Yes" writes. Returns whether
    // anything was created.
    bool ErgaenzeKomponenten();
    // The investment data and the running-cost prices and efficiencies that
    // a fill took from the program options because the user database holds
    // none for the project (value 486 or 490 empty) become the project's own:
    // stored in one write, so that the project keeps them when the options
    // change. The document calls it when it opens the project; a new project
    // stored them at its fill already, a library project keeps them in
    // memory. Returns whether anything was stored; a write that fails throws
    // (its message shown) and stores neither.
    bool UebernimmKostenDaten();

    // Initialised, with heat source, house, heat pump and tariff named.
    bool IstVollstaendig() const;
    CKVXwert& get(TOrbentaDatenID id, bool silent = false) const;
    void set(TOrbentaDatenID id, const CKVXVariant& wert, int persist);
    void SaveDaten();
    void reset();

    bool HatHaus() const;
    bool HatWPumpe() const;
    bool HatWQuelle() const;
    bool HatTarif() const;
    bool HatSolarAnlage() const;
    bool HatPvAnlage() const;
    bool HatKuehlAnlage() const;
    bool HatLueftAnlage() const;
    bool HatWirtschaft() const;
    bool HatBKostenDaten() const;

    // False for a library project; with meldung the refusal is shown (text 4295).
    bool IstAenderbar(bool meldung) const;

    void GetInvestKosten(TInvestKosten& posten) const;
    void SetInvestKosten(const TInvestKosten& posten);
    // "cost#life#" per entry; at most 14 entries are read, missing ones are 0.
    static void ParseInvestKosten(const CKVXString& text, TInvestKosten& posten);
    static void FormatInvestKosten(const TInvestKosten& posten, CKVXString& text);

    void GetBKostenDaten(TBKostenListe& daten) const;
    void SetBKostenDaten(const TBKostenListe& daten);
    // "price#efficiency#" per record (price with one decimal); at most 6 records.
    static void ParseBKostenDaten(const CKVXString& text, TBKostenListe& daten);
    static void FormatBKostenDaten(const TBKostenListe& daten, CKVXString& text);

    bool HatDetaillierteZKosten(int system) const;
    // The system's own seven values, or those of its program options.
    void GetZusatzKosten(int system, TZusatzKosten& werte) const;
    void SetZusatzKosten(int system, const TZusatzKosten& werte);
    int GetZusatzKostenSumme(int system) const;

    bool GetHeizsystemJN(int system) const;
    void GetHeizsystemJN(THeizsystemJN& flags) const;
    void SetHeizsystemJN(const THeizsystemJN& flags);

    // Saves a copy of the values under the new name, with the project's own
    // components renamed after it; the record keeps its name and values.
    void SaveAs(const CKVXString& neuerName);
    // One report value, or the not-applicable text (3673) for a value of a
    // plug-in that is not loaded.
    void GetProjektReportDaten(TOrbentaDatenID id, CKVXVariant& wert) const;

private:
    bool hatText(TOrbentaDatenID id) const;
    // Whether the data files hold a text for the value (the user database,
    // or the library for a library project), not only the provider's values.
    bool istGespeichert(TOrbentaDatenID id) const;
    void ergaenzeProjekt();
    // Clears a reference that no list holds (message 3382) and creates the
    // project's own component when the reference is empty.
    void pruefeKomponente(TOrbentaListID liste, TOrbentaDatenID id, const CKVXString& suffix,
                          unsigned int komponentenArt);
    // False when the reference named something no list holds.
    bool pruefeReferenz(const CKVXStringArray& namen, TOrbentaDatenID id);
    void uebernehmeSteigerung();
    // One value of the completion: a user project stores it when it differs
    // (the file is written at the end), a library project takes it in memory.
    void ergaenze(TOrbentaDatenID id, const CKVXVariant& wert);

    // A component the project should have but does not: its value, the
    // name a new one gets, its kind, and the name stored in its place (empty
    // when none was).
    struct CFehlendeKomponente
    {
        TOrbentaDatenID id;
        CKVXString neuerName;
        unsigned int komponentenArt;
        CKVXString alterName;
    };

    // While completing: whether the project is the library's (read-only),
    // whether its name is one of the data file's own (its section is not its
    // own: nothing is stored there), whether it is new (its section holds no
    // values yet: its completion is stored), and whether a value was stored
    // that the file does not hold yet.
    bool m_bibliothek = false;
    bool m_reserviert = false;
    bool m_neu = false;
    bool m_ergaenzt = false;
    std::vector<CFehlendeKomponente> m_fehlendeKomponenten;
};
