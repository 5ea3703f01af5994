// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/solar/KVXdatenProvider3.h"

#include "platform/os/user_exception.h"
#include "plugins/common/ModulRahmen.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SchreibFehler.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <exception>
#include <limits>

namespace {

// These are ids of message texts that are passed to ThrowModulFehler and ThrowModulFehler2.
constexpr unsigned int kTextSpeicherFehler = 3103;
constexpr unsigned int kTextDatenFalsch = 3105;
constexpr unsigned int kTextDatenNichtGeladen = 3112;
constexpr unsigned int kTextKeineErgebnisse = 3122;
constexpr unsigned int kTextFalscheKonstante = 3162;
constexpr unsigned int kTextSolarAnlagenDB = 3467;
constexpr unsigned int kTextKollektorenDB = 3560;
// "%s%hu": the key of a collector row, "KollErtrag" and its index.
constexpr unsigned int kTextKollErtragKey = 3535;

// Both a collector row and a list of solar gains hold one value per month.
constexpr std::uint16_t kMonate = 12;

} // namespace

// get creates the instance on first use, and remove deletes it. A get after remove builds a new
// instance.
CKVXdatenProvider3* CKVXdatenProvider3::m_pInstanz = nullptr;

CKVXdatenProvider3& CKVXdatenProvider3::get()
{
    if (!m_pInstanz)
        m_pInstanz = new CKVXdatenProvider3();
    return *m_pInstanz;
}

void CKVXdatenProvider3::remove()
{
    delete m_pInstanz;
    m_pInstanz = nullptr;
}

// The key is "KollErtrag" followed by n in decimal: n = 3 gives "KollErtrag3".
CKVXString CKVXdatenProvider3::KollektorErtragKey(std::uint16_t n)
{
    CKVXString key;
    key.Format(kTextKollErtragKey, CKVXString(u"KollErtrag"), n);
    // Without the format text the key must still be the one the files hold.
    if (key.m_str.empty())
        key.Format(u"%s%hu", CKVXString(u"KollErtrag"), n);
    return key;
}

// The text is the id, then twelve values. Each item, including the last value, ends with the
// separator. A thirteenth separator-ended value fails the row. In strict mode every number must
// fill its whole field and nothing may follow the twelfth separator. In lenient mode trailing
// characters after a number, or text after the last value, are tolerated.
bool CKVXdatenProvider3::ParseKollektorErtrag(const CKVXString& text, std::uint16_t& id, TErtragsWerte& werte,
                                              bool streng)
{
    const std::u16string_view trenner = kstrKollErtragTrenner.m_str;
    std::u16string_view rest = text.m_str;
    std::size_t pos = rest.find(trenner);
    if (pos == std::u16string_view::npos)
        return false;
    const auto gelesenId = LeseUInt(rest.substr(0, pos));
    // Ids above 65535 are rejected before the narrowing cast on assignment.
    if (!gelesenId.imBereich || gelesenId.wert > std::numeric_limits<std::uint16_t>::max())
        return false;
    if (streng && !gelesenId.istGanzerText(rest.substr(0, pos)))
        return false;
    rest.remove_prefix(pos + trenner.size());
    // Values are collected in a local array, so id and werte stay unchanged unless the whole row
    // parses.
    TErtragsWerte gelesen{};
    std::size_t anzahl = 0;
    while ((pos = rest.find(trenner)) != std::u16string_view::npos) {
        // A thirteenth value makes the row unreadable: a row holds twelve months.
        if (anzahl == kMonate)
            return false;
        const auto wert = LeseFloat(rest.substr(0, pos));
        if (!wert.imBereich || (streng && !wert.istGanzerText(rest.substr(0, pos))))
            return false;
        gelesen[anzahl++] = wert.wert;
        rest.remove_prefix(pos + trenner.size());
    }
    if (anzahl != kMonate || (streng && !rest.empty()))
        return false;
    id = static_cast<std::uint16_t>(gelesenId.wert);
    werte = gelesen;
    return true;
}

// Only row 0 is tried, so higher rows count only when row 0 reads.
bool CKVXdatenProvider3::HatKollektorErtraege(const CKVXString& section) const
{
    std::uint16_t id = 0;
    TErtragsWerte werte{};
    return ReadKollektorErtrag(section, 0, id, werte);
}

bool CKVXdatenProvider3::ReadKollektorErtrag(const CKVXString& section, std::uint16_t n, std::uint16_t& id,
                                             TErtragsWerte& werte) const
{
    // Every failure here returns false: an empty section, n at or past kMaxZeilen, a missing key,
    // unparsable text, or any std::exception from the store.
    if (section.m_str.empty() || n >= kMaxZeilen)
        return false;
    try {
        CKVXString text;
        IGlobal::ReadIniString(section, KollektorErtragKey(n), text, CKVXString());
        if (text.m_str.empty())
            return false;
        return ParseKollektorErtrag(text, id, werte);
    } catch (const std::exception&) {
        return false;
    }
}

// Unlike reading, a bad section or row number throws a module error.
bool CKVXdatenProvider3::WriteKollektorErtrag(const CKVXString& section, std::uint16_t n,
                                              const CKVXString& text, int flush) const
{
    if (section.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, u"CKVXdatenProvider3::WriteKollektorErtrag(P1)");
    if (n >= kMaxZeilen)
        ThrowModulFehler(kTextDatenFalsch, u"CKVXdatenProvider3::WriteKollektorErtrag(P2)");
    const CKVXString key = KollektorErtragKey(n);
    // An empty text deletes the key instead of storing an empty value, and returns true whatever
    // the delete did.
    if (text.m_str.empty()) {
        IGlobal::DeleteKeyInSection(key, section, flush);
        return true;
    }
    return IGlobal::WriteIniString(section, key, text, flush);
}

// Kinds 1 to 3 pick a key prefix. Any other kind gives nullptr, which both gain functions turn
// into the wrong-constant error.
const char16_t* CKVXdatenProvider3::GewinnPrefix(std::uint16_t kind)
{
    switch (kind) {
    case 1:
        return u"SolarGewinnW";
    case 2:
        return u"SolarGewinnH";
    case 3:
        return u"SolarGewinnE";
    default:
        return nullptr;
    }
}

// Keys are the prefix plus the month 0 to 11, from "SolarGewinnW0" to "SolarGewinnW11" for kind 1.
void CKVXdatenProvider3::GetSolareGewinne(const CKVXString& section, std::uint16_t kind,
                                          CSolareGewinne& gewinne) const
{
    constexpr const char16_t* kKontext = u"CKVXdatenProvider3::GetSolareGewinne";
    try {
        if (section.m_str.empty())
            ThrowModulFehler(kTextDatenFalsch, kKontext);
        const char16_t* prefix = GewinnPrefix(kind);
        if (!prefix)
            ThrowModulFehler(kTextFalscheKonstante, kKontext);
        // Every month is read on its own: an empty value is a month without
        // entry, and the months after it are read all the same.
        for (std::uint16_t month = 0; month < kMonate; ++month) {
            CKVXString key;
            key.Format(u"%s%hu", prefix, month);
            CKVXString text;
            IGlobal::ReadIniString(section, key, text, CKVXString());
            gewinne.SetGewinn(month, text, 0);
        }
    } catch (const std::exception&) {
        // Every std::exception, including the bad-section and bad-kind errors thrown above, is
        // replaced by the no-results error.
        ThrowModulFehler(kTextKeineErgebnisse, kKontext);
    }
}

void CKVXdatenProvider3::SaveSolareGewinne(const CKVXString& section, std::uint16_t kind,
                                           const CSolareGewinne& gewinne, int persist) const
{
    constexpr const char16_t* kKontext = u"CKVXdatenProvider3::SaveSolareGewinne";
    try {
        if (section.m_str.empty())
            ThrowModulFehler(kTextDatenFalsch, kKontext);
        const char16_t* prefix = GewinnPrefix(kind);
        if (!prefix)
            ThrowModulFehler(kTextFalscheKonstante, kKontext);
        // All twelve writes run inside AlsEinSchritt with flush 0. A refused write throws out of
        // it before the later months are written.
        AlsEinSchritt([&] {
            for (std::uint16_t month = 0; month < kMonate; ++month) {
                CKVXString text;
                gewinne.GetDatenString(month, text);
                CKVXString key;
                // For months 0 to 11, "%i" produces the same digits as the "%hu" used when
                // reading, so saved keys match the read keys.
                key.Format(u"%s%i", prefix, static_cast<int>(month));
                // A refused write (a library plant) would lose the gains
                // silently; it is the save's failure.
                if (!IGlobal::WriteIniString(section, key, text, 0))
                    platform::throwUserException();
            }
        });
        // The store is persisted once, after all twelve months have been written.
        if (persist != 0)
            CKVXdatenProvider::get().persist();
    } catch (const CSchreibFehler&) {
        // The data file was not written: that message says all.
        throw;
    } catch (const std::exception&) {
        // Any std::exception other than CSchreibFehler becomes the save error, with the section
        // name as context. This includes the bad-section and bad-kind errors and the user
        // exception from a refused write.
        ThrowModulFehler(kTextSpeicherFehler, section.m_str.c_str());
    }
}

namespace {

// On an exception from the store's list reader, out is cleared so no partial list is left. A
// not-loaded error naming the given database text is then thrown.
template <typename Liste> void LeseListe(Liste liste, CKVXString& out, int source, unsigned int kontextTextId)
{
    try {
        liste(out, source);
    } catch (const std::exception&) {
        out.m_str.clear();
        ThrowModulFehler2(kTextDatenNichtGeladen, kontextTextId);
    }
}

} // namespace

void CKVXdatenProvider3::GetSolarAnlagen(CKVXString& out, int source) const
{
    LeseListe(&IGlobal::GetSolarAnlagen, out, source, kTextSolarAnlagenDB);
}

void CKVXdatenProvider3::GetKollektoren(CKVXString& out, int source) const
{
    // GetKollektoren and GetKollektoren2 use the same database text, so their load errors read
    // alike.
    LeseListe(&IGlobal::GetKollektoren, out, source, kTextKollektorenDB);
}

void CKVXdatenProvider3::GetKollektoren2(CKVXString& out, int source) const
{
    LeseListe(&IGlobal::GetKollektoren2, out, source, kTextKollektorenDB);
}
