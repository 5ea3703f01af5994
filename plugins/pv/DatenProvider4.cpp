// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/pv/DatenProvider4.h"

#include "plugins/common/ModulRahmen.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SchreibFehler.h"
#include "shared/store/SolarGewinne.h"
#include "shared/store/Transaktion.h"

#include <array>
#include <exception>

namespace {

// These are the message numbers handed to ThrowModulFehler. 3103 takes the section name as its
// context, while the others take the method's name.
constexpr unsigned int kFehlerBeimSpeichern = 3103;
constexpr unsigned int kDatenFalsch = 3105;
constexpr unsigned int kDatenNichtGeladen = 3112;
constexpr unsigned int kNichtBerechenbar = 3122;
constexpr unsigned int kPvSystemAusDatenbank = 6519;
constexpr unsigned int kPvNichtInitialisiert = 6516;
constexpr std::uint16_t kMonate = 12;

// Months run from 0 to 11 without padding. With the prefix u"PvGewinnHH" and month 11 the key is
// "PvGewinnHH11".
CKVXString MonatsSchluessel(const char16_t* praefix, std::uint16_t monat)
{
    CKVXString schluessel;
    schluessel.Format(u"%s%i", praefix, static_cast<int>(monat));
    return schluessel;
}

} // namespace

CKVXdatenProvider4* CKVXdatenProvider4::s_instanz = nullptr;

CKVXdatenProvider4& CKVXdatenProvider4::get()
{
    // The instance is built on the first call. After remove(), the next get() builds a fresh one.
    if (!s_instanz)
        s_instanz = new CKVXdatenProvider4();
    return *s_instanz;
}

void CKVXdatenProvider4::remove()
{
    // Deleting a null pointer does nothing, so a second remove() in a row is harmless.
    delete s_instanz;
    s_instanz = nullptr;
}

CKVXdatenProvider4::~CKVXdatenProvider4() = default;

const char16_t* CKVXdatenProvider4::Praefix(unsigned long art, const char16_t* context)
{
    // Kind 9 gives the household prefix and kind 10 the heat pump prefix. Any other kind throws
    // 3162 with the caller's context, so callers never go on without a prefix.
    if (art == kPvGewinnHaushalt)
        return u"PvGewinnHH";
    if (art == kPvGewinnWaermepumpe)
        return u"PvGewinnWP";
    ThrowModulFehler(3162, context);
}

void CKVXdatenProvider4::GetPvGewinne(const CKVXString& section, unsigned long art,
                                      CSolareGewinne& gewinne) const
{
    constexpr const char16_t* wo = u"CKVXdatenProvider4::GetPvGewinne";
    // An empty section name is 3105, raised before any key is read.
    if (section.m_str.empty())
        ThrowModulFehler(kDatenFalsch, wo);
    const char16_t* praefix = Praefix(art, wo);
    try {
        // Every month is read, also after one without entry: the writer
        // stores all twelve, gaps as empty values.
        std::array<CKVXString, kMonate> texte;
        // All twelve texts are read into locals first. A read that throws is turned into 3122
        // before gewinne is touched.
        for (std::uint16_t monat = 0; monat < kMonate; ++monat)
            IGlobal::ReadIniString(section, MonatsSchluessel(praefix, monat), texte[monat], CKVXString());
        for (std::uint16_t monat = 0; monat < kMonate; ++monat)
            gewinne.SetGewinn(monat, texte[monat], 1);
    } catch (const std::exception&) {
        ThrowModulFehler(kNichtBerechenbar, wo);
    }
}

bool CKVXdatenProvider4::SavePvGewinne(const CKVXString& section, unsigned long art,
                                       const CSolareGewinne& gewinne, int persist) const
{
    constexpr const char16_t* wo = u"CKVXdatenProvider4::SavePvGewinne";
    if (section.m_str.empty())
        ThrowModulFehler(kDatenFalsch, wo);
    const char16_t* praefix = Praefix(art, wo);
    bool gespeichert = true;
    try {
        {
            // A refused write takes the months before it back with it.
            CTransaktion aenderung;
            // The loop stops at the first refused write. Later months are not tried, and Commit()
            // is reached only when all twelve writes were accepted.
            for (std::uint16_t monat = 0; monat < kMonate && gespeichert; ++monat) {
                CKVXString text;
                gewinne.GetDatenString(monat, text);
                gespeichert = IGlobal::WriteIniString(section, MonatsSchluessel(praefix, monat), text, 0);
            }
            if (gespeichert)
                aenderung.Commit();
        }
        // Saving the data file comes after the commit and only when asked for. SaveAs passes 0
        // here and writes the file once, after both records.
        if (gespeichert && persist != 0)
            CKVXdatenProvider::get().persist();
    } catch (const CSchreibFehler&) {
        // The data file was not written: that message says all.
        throw;
    } catch (const std::exception&) {
        // Any other failure becomes 3103, with the section's name as context.
        ThrowModulFehler(kFehlerBeimSpeichern, section.m_str.c_str());
    }
    return gespeichert;
}

void CKVXdatenProvider4::GetPvAnlagen(unsigned long auswahl, CKVXString& out) const
{
    try {
        // Any non-zero selector, for example 7, is passed on as 1.
        IGlobal::GetPvAnlagen(out, auswahl == 0 ? 0 : 1);
    } catch (const std::exception&) {
        // A failure becomes the two-part message 3112 plus the PV-specific text.
        ThrowModulFehler2(kDatenNichtGeladen, kPvNichtInitialisiert);
    }
}

void CKVXdatenProvider4::GetKollektorenPv(unsigned long auswahl, CKVXString& out) const
{
    try {
        IGlobal::GetKollektorenPv(out, auswahl == 0 ? 0 : 1);
    } catch (const std::exception&) {
        ThrowModulFehler2(kDatenNichtGeladen, kPvSystemAusDatenbank);
    }
}
