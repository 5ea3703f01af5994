// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/DatenProvider.h"

#include "platform/os/hooks.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SchreibFehler.h"
#include "shared/values/GlobMeldung.h"

namespace {

// The cache key of a record name: folded as the data files fold section names.
std::u16string cacheKey(const CKVXString& section)
{
    // The name is copied so the caller's string stays as given; "Kessel" and "KESSEL" both give
    // the key "kessel".
    CKVXString key(section);
    MakeStringLower(key);
    return key.m_str;
}

// A stored -2 reads as absent, like a missing key.
constexpr int kKeinMediumIdx = -2;

} // namespace

IDatenConsumer::IDatenConsumer() = default;

// The list never deletes its values, so the cache's values survive the record.
IDatenConsumer::~IDatenConsumer() = default;

const CKVXString& IDatenConsumer::getConsumerName() const
{
    return m_WerteListe.getName();
}

IDatenConsumer& IDatenConsumer::operator=(const IDatenConsumer& other)
{
    m_WerteListe = other.m_WerteListe;
    return *this;
}

CKVXdb::CKVXdb() = default;
CKVXdb::~CKVXdb() = default;

void CKVXdb::init() {}

void CKVXdb::readWert(const CKVXString& section, const CKVXString& key, CKVXwert& value) const
{
    IGlobal::readWert(section, key, value);
}

bool CKVXdb::writeWert(const CKVXString& section, const CKVXString& key, const CKVXwert& value,
                       int flush) const
{
    return IGlobal::writeWert(section, key, value, flush);
}

void CKVXdb::makePersistent() const
{
    IGlobal::saveToDisk(CKVXString(), nullptr, nullptr, 0);
}

CKVXdatenProvider* CKVXdatenProvider::m_pKVXdatenProvider = nullptr;

CKVXdatenProvider::CKVXdatenProvider() = default;

CKVXdatenProvider::~CKVXdatenProvider()
{
    freeWerteListen();
}

CKVXdatenProvider& CKVXdatenProvider::get()
{
    // The instance is made on the first call and kept until remove(); every later call returns
    // that same instance.
    if (m_pKVXdatenProvider)
        return *m_pKVXdatenProvider;
    m_pKVXdatenProvider = new CKVXdatenProvider();
    platform::noteHookState("CKVXdatenProvider", true);
    m_pKVXdatenProvider->init();
    return *m_pKVXdatenProvider;
}

void CKVXdatenProvider::remove()
{
    if (!m_pKVXdatenProvider)
        return;
    // Deleting runs the destructor, which frees every cached list through freeWerteListen() before
    // the pointer is cleared.
    delete m_pKVXdatenProvider;
    m_pKVXdatenProvider = nullptr;
    platform::noteHookState("CKVXdatenProvider", false);
}

void CKVXdatenProvider::vergiss(const CKVXString& section)
{
    // Works only on an existing instance and ignores an empty name, which fill() and
    // cachedWerteListe() never accept as a key.
    if (m_pKVXdatenProvider && !section.m_str.empty())
        m_pKVXdatenProvider->freeWerteListe(section);
}

void CKVXdatenProvider::init()
{
    m_WertFabrik.init();
    m_KVXdb.init();
}

void CKVXdatenProvider::initGlobalVars(TUserLangID language)
{
    // Unlike the init() run by get(), this sets the value factory up again for the given language.
    m_WertFabrik.init(language);
}

CKVXwerteListe* CKVXdatenProvider::findWerteListe(const CKVXString& section) const
{
    // Looks up by the folded name, so any casing finds the same list; unlike cachedWerteListe() it
    // returns null instead of creating an entry.
    const auto it = m_mapWerteListen.find(cacheKey(section));
    return it == m_mapWerteListen.end() ? nullptr : it->second.get();
}

void CKVXdatenProvider::fill(IDatenConsumer& consumer, const CKVXString& section)
{
    XAssert(!section.m_str.empty());
    // The record's identifiers become a temporary list of empty slots, which is then filled with
    // the cache's value objects and handed to the record. For example, ids {5, 7} under "Kessel"
    // give slots 5 and 7 that end up pointing at the cached values of "kessel".
    std::vector<std::uint16_t> ids;
    consumer.getDatenIDs(ids);
    CKVXwerteListe liste;
    liste.setName(section);
    createWerteListe(ids, liste);
    fillWerteListe(liste);
    // The temporary list only borrows the cache's values; it deletes none of them.
    consumer.init(liste);
}

void CKVXdatenProvider::createWerteListe(const std::vector<std::uint16_t>& ids, CKVXwerteListe& liste) const
{
    // Cleared first, so that a reused list keeps no slots from an earlier record.
    liste.clear();
    for (const std::uint16_t id : ids)
        liste.SetAt(id, nullptr);
}

void CKVXdatenProvider::fillWerteListe(CKVXwerteListe& liste)
{
    // An empty list returns before any cache entry is made for its name.
    if (liste.IsEmpty())
        return;
    // The identifiers are gathered first, so that the loop below does not write into the list it
    // is iterating.
    std::vector<std::uint16_t> ids;
    ids.reserve(static_cast<std::size_t>(liste.GetCount()));
    for (const auto& entry : liste)
        ids.push_back(entry.first);
    // The record's cache is looked up once for all its values: folding and
    // hashing the name for each value made up much of filling a record.
    CKVXwerteListe& cache = cachedWerteListe(liste.getName());
    // Each value comes from the cache, and only the first request for an identifier creates it and
    // reads it from the store.
    for (const std::uint16_t id : ids)
        liste.SetAt(id, &getOrCreateWert(cache, liste.getName(), static_cast<TOrbentaDatenID>(id)));
}

CKVXwerteListe& CKVXdatenProvider::cachedWerteListe(const CKVXString& section)
{
    XAssert(!section.m_str.empty());
    // operator[] inserts an empty pointer for a new key; the list is made under the name as first
    // given, and later casings reuse it.
    auto& slot = m_mapWerteListen[cacheKey(section)];
    if (!slot)
        slot = std::make_unique<CKVXwerteListe>(section);
    return *slot;
}

CKVXwert& CKVXdatenProvider::getOrCreateWert(CKVXwerteListe& cache, const CKVXString& section,
                                             TOrbentaDatenID id)
{
    CKVXwert* cached = nullptr;
    // A slot that holds a null pointer counts as missing, and a value is made for it.
    if (cache.Lookup(id, cached) && cached)
        return *cached;

    // The unique_ptr owns the new value until the cache takes it, so an exception from readWert
    // deletes it.
    std::unique_ptr<CKVXwert> value(&CKVXwertFabrik::createWert(id));
    // Values that are not persistent keep the factory's defaults and are never read from the
    // store.
    if (value->isPersistent())
        m_KVXdb.readWert(section, CKVXwerteListe::getKey(id), *value);
    CKVXwert& result = *value;
    // The cache owns the value from here on; free() in freeWerteListe() and freeWerteListen()
    // releases it.
    cache.SetAt(id, value.release());
    return result;
}

void CKVXdatenProvider::save(const CKVXwerteListe& liste, int persistNow) const
{
    try {
        XAssert(!liste.getName().m_str.empty());
        // Each value is saved with persistNow 0, so the file is written at most once, after the
        // loop.
        for (const auto& [id, value] : liste) {
            XAssert(value != nullptr);
            save(liste.getName(), static_cast<TOrbentaDatenID>(id), *value, 0);
        }
        if (persistNow != 0)
            persist();
    } catch (const CSchreibFehler&) {
        // The file was not written, and the write said so.
        throw;
    } catch (const platform::UserException&) {
        // Any other user exception becomes message 3094, while a CSchreibFehler is passed on
        // unchanged.
        ThrowFehlerMeldung(3094, u"CKVXdatenProvider::save");
    }
}

void CKVXdatenProvider::save(const CKVXString& section, TOrbentaDatenID id, CKVXwert& value,
                             int persistNow) const
{
    try {
        if (!value.isPersistent()) {
            value.change();
            return;
        }
        XAssert(!section.m_str.empty());
        // A write the store refused (a library record's new section in the user
        // database) saved nothing, so the edit stays pending.
        if (m_KVXdb.writeWert(section, CKVXwerteListe::getKey(id), value, 0))
            value.change();
        // The file is written whenever persistNow is set, even after a refused write.
        if (persistNow != 0)
            persist();
    } catch (const CSchreibFehler&) {
        // The file was not written, and the write said so.
        throw;
    } catch (const platform::UserException&) {
        ThrowFehlerMeldung(3094, u"CKVXdatenProvider::save");
    }
}

void CKVXdatenProvider::persist() const
{
    m_KVXdb.makePersistent();
}

const CKVXwerteListe& CKVXdatenProvider::getWerte(const CKVXString& section) const
{
    const CKVXwerteListe* liste = findWerteListe(section);
    // The record must already have been filled; nothing is created here.
    XAssert(liste != nullptr);
    return *liste;
}

void CKVXdatenProvider::resetWerte(const CKVXString& section)
{
    CKVXwerteListe* liste = findWerteListe(section);
    XAssert(liste != nullptr);
    liste->reset();
}

void CKVXdatenProvider::freeWerteListe(const CKVXString& section)
{
    const auto it = m_mapWerteListen.find(cacheKey(section));
    if (it == m_mapWerteListen.end())
        return;
    it->second->free();
    m_mapWerteListen.erase(it);
}

void CKVXdatenProvider::freeWerteListen()
{
    for (auto& [key, liste] : m_mapWerteListen)
        liste->free();
    m_mapWerteListen.clear();
}

int CKVXdatenProvider::istWertVorhanden(const CKVXString& section, TOrbentaDatenID id) const
{
    // Only the medium index is supported; any other identifier throws message 3162.
    if (id != idQuellMediumIdx)
        ThrowFehlerMeldung(3162, u"CKVXdatenProvider::istWertVorhanden");
    // A missing key reads as the default -2 and gives 0; a stored 3 gives 1; a stored -2 also
    // gives 0.
    return IGlobal::ReadIniInt(section, CKVXwerteListe::getKey(id), kKeinMediumIdx) != kKeinMediumIdx ? 1 : 0;
}
