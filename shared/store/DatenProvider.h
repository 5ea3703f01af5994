// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXwert.h"
#include "shared/values/KVXwertFabrik.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The base of every component record: the record names the value identifiers
// it needs, and the data provider hands it a filled value list whose name is
// the record's name (its section in the data files).
class MULDREXGLOB_API IDatenConsumer
{
public:
    IDatenConsumer();
    // The values are not deleted: they belong to the provider's cache.
    virtual ~IDatenConsumer();

    // Empties the array and appends every identifier the record needs.
    virtual void getDatenIDs(std::vector<std::uint16_t>& ids) = 0;
    // Takes over the filled list (sharing its value objects).
    virtual void init(const CKVXwerteListe& liste) = 0;
    virtual const CKVXString& getConsumerName() const;

    // Shares the other record's value objects and takes its name.
    IDatenConsumer& operator=(const IDatenConsumer& other);

protected:
    CKVXwerteListe m_WerteListe;
};

// The four fields of a collector's or a photovoltaic module's data text.
struct MULDREXGLOB_API structKollDaten
{
    // From a solar collector's data text: its first and second field.
    float fKollWert1 = 0.0f;
    float fKollWert2 = 0.0f;
    // From a photovoltaic module's data text: the yearly yield per kWp and the
    // whole number that follows it.
    float fPvErtragKWhProKWp = 0.0f;
    std::uint32_t uiPvWert = 0;
};

// The value store behind the provider: every read and write goes through the
// shared library's static interface.
class MULDREXGLOB_API CKVXdb
{
public:
    CKVXdb();
    virtual ~CKVXdb();

    void init();
    // User database, then library, then the value's default.
    void readWert(const CKVXString& section, const CKVXString& key, CKVXwert& value) const;
    // False when the store refused the write without a message (a new library
    // section in the user database): nothing was saved.
    bool writeWert(const CKVXString& section, const CKVXString& key, const CKVXwert& value, int flush) const;
    // Writes the whole user database to its file.
    void makePersistent() const;
};

// The one gateway through which component records get and save their values,
// and through which the master-data lists, values and country questions are
// answered. One instance per process, shared by the program and the plug-ins.
//
// Each record name has one cached value list for the whole run; every record
// filled under that name shares its value objects. Names are matched as the
// data files match section names (A to Z and the umlauts without regard to
// case), so one record never has two value sets.
class MULDREXGLOB_API CKVXdatenProvider
{
public:
    static CKVXdatenProvider& get();
    // Frees every cached list and the instance; nothing without an instance.
    static void remove();
    // Drops the cached list of a record whose section was deleted, so that a new
    // record of that name starts from the data files. Creates no instance.
    static void vergiss(const CKVXString& section);

    void initGlobalVars(TUserLangID language);

    void fill(IDatenConsumer& consumer, const CKVXString& section);
    // Saves every value of the list; persistNow also writes the file.
    void save(const CKVXwerteListe& liste, int persistNow) const;
    void save(const CKVXString& section, TOrbentaDatenID id, CKVXwert& value, int persistNow) const;
    void persist() const;
    const CKVXwerteListe& getWerte(const CKVXString& section) const;
    void resetWerte(const CKVXString& section);
    void freeWerteListe(const CKVXString& section);
    // Only 261, the heat-source medium index: true when either file holds it.
    int istWertVorhanden(const CKVXString& section, TOrbentaDatenID id) const;

    // Master-data lists.
    void getListe(CKVXStringArray& out, TOrbentaListID id, int withLibrary, const CKVXStringArray* allowed,
                  int displayOnly) const;
    // digit 0 to 9 keeps the places whose first digit it is; any other digit keeps all.
    void getListe(CKVXStringArray& out, TOrbentaListID id, const CKVXString& country, int digit,
                  int withLibrary, const CKVXStringArray* allowed, int displayOnly) const;
    void getListe(CKVXStringArray& out, TOrbentaListID id, const CKVXString& country,
                  const CKVXString& postcode, int withLibrary, const CKVXStringArray* allowed,
                  int displayOnly) const;
    void addToListe(TOrbentaListID id, const CKVXString& name) const;
    void getKlimaLaender(CKVXStringArray& names, std::vector<std::uint32_t>& ids, CKVXStringArray& codes,
                         const CKVXStringArray* allowed) const;

    // Master-data values, read anew on every call and written to disk at once.
    CKVXwert getWert(const CKVXString& name, TOrbentaDatenID id) const;
    void saveWert(const CKVXString& name, TOrbentaDatenID id, CKVXwert& value) const;

    // Countries, cooling and solar factors of places.
    CKVXString getLandKuerzel(std::uint32_t countryId) const;
    CKVXString getLandKuerzel(const CKVXString& place) const;
    bool isInThisCountry(const CKVXString& place, std::uint32_t countryId) const;
    bool isNordicCountry(const CKVXString& place) const;
    bool isCoolingCountry(const CKVXString& place) const;
    CKVXString getKuehlortLand(const CKVXString& place) const;
    void getKuehlDaten(const CKVXString& place, float& tempC, unsigned int& stunden) const;
    bool getKuehlMonatsdaten(const CKVXString& place, float (&values)[12]) const;
    float getKuehlKorrekturStandort(const CKVXString& place);
    float getJahresKuehlStunden(const CKVXString& place);
    void getSolarDaten(const CKVXString& place, float& factor) const;
    void getPvDaten(const CKVXString& place, float& factor) const;
    void getKollektorDaten(const CKVXString& name, structKollDaten& daten) const;
    void getKollektorDatenPv(const CKVXString& name, structKollDaten& daten) const;
    bool getPLZvonOrt(const CKVXString& place, CKVXString& postcode) const;

private:
    CKVXdatenProvider();
    virtual ~CKVXdatenProvider();
    CKVXdatenProvider(const CKVXdatenProvider&) = delete;
    CKVXdatenProvider& operator=(const CKVXdatenProvider&) = delete;

    void init();
    void createWerteListe(const std::vector<std::uint16_t>& ids, CKVXwerteListe& liste) const;
    void fillWerteListe(CKVXwerteListe& liste);
    // The cached values of a record, made empty when first asked for.
    CKVXwerteListe& cachedWerteListe(const CKVXString& section);
    CKVXwert& getOrCreateWert(CKVXwerteListe& cache, const CKVXString& section, TOrbentaDatenID id);
    void freeWerteListen();
    CKVXwerteListe* findWerteListe(const CKVXString& section) const;

    // Record name folded to lower case -> its cached list (named as first asked for).
    std::unordered_map<std::u16string, std::unique_ptr<CKVXwerteListe>> m_mapWerteListen;
    CKVXwertFabrik m_WertFabrik;
    CKVXdb m_KVXdb;

    static CKVXdatenProvider* m_pKVXdatenProvider;
};
