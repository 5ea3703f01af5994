// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/SolarGewinne.h"

#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

// "Required data missing or data wrong"
constexpr unsigned int kDatenFalsch = 3105;
// "Switch constant wrong"
constexpr unsigned int kFalscheKonstante = 3162;
// Months are indexed 0 to 11; every month argument is checked against this before an array is
// indexed.
constexpr std::uint16_t kMonate = 12;

// Defaults of a room; the same serve an absent field of its text form.
constexpr int kStdIndex = 0;
constexpr unsigned int kStdPersonen = 4;
constexpr float kStdFensterFlaecheM2 = 2.0f;
constexpr int kStdFensterRichtung = 4;
constexpr TSonnenschutz kStdBeschattung = TSonnenschutz(0);
constexpr float kStdDeckenFlaecheM2 = 20.0f;
// isValid accepts window directions 0 to 7 and shading kinds 0 to 3 by these two counts.
constexpr int kRichtungen = 8;
constexpr int kSonnenschutzArten = 4;

// Text ids of the room-kind names (index 0 names a new room), the window
// directions and the shading kinds. This edition has labels for none of them.
constexpr std::span<const unsigned int> kRaumNamenIDS{};
// With all three spans empty, findeLabel returns 0 for any value, so the three get…IDS functions
// throw and setNameIndex leaves every name empty.
constexpr std::span<const unsigned int> kRichtungIDS{};
constexpr std::span<const unsigned int> kSonnenschutzIDS{};

// The label of the value, or 0 when it has none.
unsigned int findeLabel(std::span<const unsigned int> labels, int value)
{
    // Negative values are caught before the cast, which would otherwise turn them into huge
    // indices.
    if (value < 0 || static_cast<std::size_t>(value) >= labels.size())
        return 0;
    return labels[static_cast<std::size_t>(value)];
}

// Takes the next field off the front of the rest: the text before the next
// separator. Without a separator there is no field and the rest stays.
std::optional<std::u16string_view> naechstesFeld(std::u16string_view& rest, std::u16string_view trenner)
{
    // Example: with rest "12.5#300#" the first call gives "12.5" and leaves "300#", the second
    // gives "300" and leaves an empty rest, and a third gives nullopt.
    const std::size_t pos = rest.find(trenner);
    if (pos == std::u16string_view::npos)
        return std::nullopt;
    const std::u16string_view feld = rest.substr(0, pos);
    rest.remove_prefix(pos + trenner.size());
    return feld;
}

} // namespace

// ---------------------------------------------------------------- CSolareGewinne

CSolareGewinne::CSolareGewinne(int proQm) : m_bProQm(proQm) {}

CSolareGewinne::~CSolareGewinne() = default;

void CSolareGewinne::SetGewinn(std::uint16_t month, float temp, float gewinn, int)
{
    CheckArgMonat(month, u"CSolareGewinne::SetGewinn(f,f)");
    // The record is created on the first write of the month and overwritten in place on later
    // ones.
    auto& record = m_arGewinne[month];
    if (!record)
        record = std::make_unique<TSolarerGewinn>();
    record->fTemp = temp;
    record->fGewinn = gewinn;
}

void CSolareGewinne::SetGewinn(std::uint16_t month, const CKVXString& text, int flag)
{
    CheckArgMonat(month, u"CSolareGewinne::SetGewinn(str)");
    const std::u16string_view trenner = kstrSolarTrenner.m_str;
    std::u16string_view rest = text.m_str;
    // A text without any separator, the empty text included, removes the month's record rather
    // than storing zeros.
    if (rest.find(trenner) == std::u16string_view::npos) {
        DeleteGewinn(month);
        return;
    }
    float werte[2] = {0.0f, 0.0f}; // temperature, gain
    for (float& wert : werte) {
        const auto feld = naechstesFeld(rest, trenner);
        if (!feld)
            break;
        // A field that does not read as a number gives 0.
        wert = LeseFloat(*feld).oder(0.0f);
    }
    // Example: "12.5#" sets temperature 12.5 and gain 0. The flag goes on to the other overload,
    // which ignores it.
    SetGewinn(month, werte[0], werte[1], flag);
}

void CSolareGewinne::DeleteGewinn(std::uint16_t month)
{
    CheckArgMonat(month, u"CSolareGewinne::DeleteGewinn()");
    m_arGewinne[month].reset();
}

void CSolareGewinne::GetDatenString(std::uint16_t month, CKVXString& out) const
{
    CheckArgMonat(month, u"CSolareGewinne::GetDatenString");
    const TSolarerGewinn* record = m_arGewinne[month].get();
    if (!record) {
        out.m_str.clear();
        return;
    }
    // Two decimals each, so temperature 12.5 and gain 300 become "12.50#300.00#", which
    // SetGewinn(month, text, flag) reads back to the same values.
    out.Format(u"%.2f%s%.2f%s", record->fTemp, kstrSolarTrenner, record->fGewinn, kstrSolarTrenner);
}

float CSolareGewinne::GetGewinnTemp(std::uint16_t month) const
{
    CheckArgMonat(month, u"CSolareGewinne::GetGewinnTemp");
    const TSolarerGewinn* record = m_arGewinne[month].get();
    return record ? record->fTemp : 0.0f;
}

float CSolareGewinne::GetGewinnWert(std::uint16_t month) const
{
    CheckArgMonat(month, u"CSolareGewinne::GetGewinnWert");
    const TSolarerGewinn* record = m_arGewinne[month].get();
    return record ? record->fGewinn : 0.0f;
}

bool CSolareGewinne::IstGewinnEingetragen(std::uint16_t month) const
{
    const TSolarerGewinn* record = GetGewinn(month);
    return record && record->fGewinn >= 0.0f;
}

bool CSolareGewinne::IstTempEingetragen(std::uint16_t month) const
{
    return GetGewinn(month) != nullptr;
}

void CSolareGewinne::CalcTotalGewinne(float flaeche)
{
    // Allowed only while the gains are per square metre. Afterwards m_bProQm is 0, so a second
    // call fails with 3105 instead of multiplying twice.
    CheckArgProQm(1, u"CSolareGewinne::CalcTotalGewinne");
    for (std::uint16_t month = 0; month < kMonate; ++month) {
        // Only months with a gain of at least 0 are scaled. A gain of 300 with an area of 2.5
        // becomes 750, while a negative gain and a month without a record stay as they are.
        if (IstGewinnEingetragen(month))
            m_arGewinne[month]->fGewinn *= flaeche;
    }
    m_bProQm = 0;
}

TSolarerGewinn* CSolareGewinne::GetGewinn(std::uint16_t month) const
{
    CheckArgMonat(month, u"CSolareGewinne::GetGewinn");
    return m_arGewinne[month].get();
}

void CSolareGewinne::CheckArgMonat(std::uint16_t month, const char16_t* where) const
{
    XAssertOrThrow(month < kMonate, kDatenFalsch, where);
}

void CSolareGewinne::CheckArgProQm(int expected, const char16_t* where) const
{
    // Compares truth values only, so any nonzero m_bProQm counts as per square metre.
    XAssertOrThrow((m_bProQm != 0) == (expected != 0), kDatenFalsch, where);
}

// ------------------------------------------------------------ CSolareEinspeisung

CSolareEinspeisung::CSolareEinspeisung()
{
    init();
}

CSolareEinspeisung::~CSolareEinspeisung()
{
    init();
}

void CSolareEinspeisung::init()
{
    // init may be called at any time; resetting an empty month does nothing.
    for (auto& record : m_arEinspeisung)
        record.reset();
}

void CSolareEinspeisung::SetEinspeisung(std::uint16_t month, float wert)
{
    CheckArgMonat(month, u"CSolareEinspeisung::SetEinspeisung()");
    auto& record = m_arEinspeisung[month];
    // Created on the first write of the month; later writes change the value in place.
    if (!record)
        record = std::make_unique<TSolareEinspeisung>();
    record->fWert = wert;
}

void CSolareEinspeisung::DeleteEinspeisung(std::uint16_t month)
{
    CheckArgMonat(month, u"CSolareEinspeisung::DeleteEinspeisung()");
    m_arEinspeisung[month].reset();
}

float CSolareEinspeisung::GetEinspeisung(std::uint16_t month) const
{
    CheckArgMonat(month, u"CSolareEinspeisung::GetEinspeisung");
    const TSolareEinspeisung* record = m_arEinspeisung[month].get();
    return record ? record->fWert : 0.0f;
}

bool CSolareEinspeisung::IstEinspeisungEingetragen(std::uint16_t month) const
{
    CheckArgMonat(month, u"CSolareEinspeisung::IstEinspeisungEingetragen");
    const TSolareEinspeisung* record = m_arEinspeisung[month].get();
    // Negative values are held but do not count as entered, as with the gains.
    return record && record->fWert >= 0.0f;
}

void CSolareEinspeisung::CheckArgMonat(std::uint16_t month, const char16_t* where) const
{
    XAssertOrThrow(month < kMonate, kDatenFalsch, where);
}

// --------------------------------------------------------------------- CHausRaum

CHausRaum::CHausRaum()
    : m_iIndex(kStdIndex), m_uiPersonen(kStdPersonen), m_fFensterFlaeche(kStdFensterFlaecheM2),
      m_fDeckenFlaeche(kStdDeckenFlaecheM2), m_iFensterRichtung(kStdFensterRichtung),
      m_eBeschattung(kStdBeschattung)
{
    // Derives m_sName from the default index; with no room-kind labels the name starts empty.
    setNameIndex(kStdIndex);
}

CHausRaum::~CHausRaum() = default;

void CHausRaum::setDaten(int nameIndex, unsigned int personen, float fensterFlaeche, int fensterRichtung,
                         TSonnenschutz beschattung, float deckenFlaeche)
{
    setNameIndex(nameIndex);
    m_uiPersonen = personen;
    m_fFensterFlaeche = fensterFlaeche;
    m_iFensterRichtung = fensterRichtung;
    m_eBeschattung = beschattung;
    m_fDeckenFlaeche = deckenFlaeche;
}

void CHausRaum::setDaten(const CKVXString& text)
{
    // Example: "1#2#3.5#" gives index 1, 2 persons and 3.5 m² of window. The three missing fields
    // take direction 4, shading 0 and a ceiling of 20 m².
    const std::u16string_view trenner = kstrWerteTrenner.m_str;
    std::u16string_view rest = text.m_str;
    // Fields in the order of the text form, not of the members.
    auto feld = naechstesFeld(rest, trenner);
    // A number out of range is wrong data and gives the field's default.
    setNameIndex(feld && !feld->empty() ? LeseInt(*feld).oder(kStdIndex) : kStdIndex);
    feld = naechstesFeld(rest, trenner);
    m_uiPersonen = feld && !feld->empty() ? LeseUInt(*feld).oder(kStdPersonen) : kStdPersonen;
    // Once a separator is missing, every later field is missing too, since naechstesFeld leaves
    // the rest unchanged and finds no separator again.
    feld = naechstesFeld(rest, trenner);
    m_fFensterFlaeche =
        feld && !feld->empty() ? LeseFloat(*feld).oder(kStdFensterFlaecheM2) : kStdFensterFlaecheM2;
    // An empty direction reads as 0, not as the default.
    feld = naechstesFeld(rest, trenner);
    m_iFensterRichtung = feld ? LeseInt(*feld).oder(kStdFensterRichtung) : kStdFensterRichtung;
    feld = naechstesFeld(rest, trenner);
    m_eBeschattung =
        feld && !feld->empty() ? TSonnenschutz(LeseInt(*feld).oder(kStdBeschattung)) : kStdBeschattung;
    feld = naechstesFeld(rest, trenner);
    m_fDeckenFlaeche =
        feld && !feld->empty() ? LeseFloat(*feld).oder(kStdDeckenFlaecheM2) : kStdDeckenFlaecheM2;
}

void CHausRaum::getDaten(CKVXString& out) const
{
    const CKVXString& t = kstrWerteTrenner;
    // Areas are written with one decimal, so a window area of 2.04 comes back from setDaten as
    // 2.0. The field order matches setDaten(text).
    out.Format(u"%i%s%u%s%.1f%s%i%s%i%s%.1f%s", m_iIndex, t, m_uiPersonen, t, m_fFensterFlaeche, t,
               m_iFensterRichtung, t, static_cast<int>(m_eBeschattung), t, m_fDeckenFlaeche, t);
}

bool CHausRaum::isValid() const
{
    // The person count is unsigned and is not checked.
    return m_iIndex >= 0 && m_fFensterFlaeche >= 0.0f && m_fDeckenFlaeche >= 0.0f &&
           m_iFensterRichtung >= 0 && m_iFensterRichtung < kRichtungen && m_eBeschattung >= 0 &&
           m_eBeschattung < kSonnenschutzArten;
}

unsigned int CHausRaum::getNameIDS(int index)
{
    // An index without a label is an error here, unlike in setNameIndex.
    const unsigned int id = findeLabel(kRaumNamenIDS, index);
    if (id == 0)
        ThrowFehlerMeldung(kFalscheKonstante, u"CHausRaum::getNameIDS");
    return id;
}

unsigned int CHausRaum::getRichtungIDS(int richtung)
{
    const unsigned int id = findeLabel(kRichtungIDS, richtung);
    if (id == 0)
        ThrowFehlerMeldung(kFalscheKonstante, u"CHausRaum::getRichtungIDS");
    return id;
}

unsigned int CHausRaum::getSonnenschutzIDS(TSonnenschutz beschattung)
{
    const unsigned int id = findeLabel(kSonnenschutzIDS, beschattung);
    if (id == 0)
        ThrowFehlerMeldung(kFalscheKonstante, u"CHausRaum::getSonnenschutzIDS");
    return id;
}

// The name is looked up without getNameIDS, so that a room kind without a
// name gives an empty name instead of an error: a room must be constructible
// and loadable from its text form whatever its index.
void CHausRaum::setNameIndex(int index)
{
    m_iIndex = index;
    m_sName = CKVXString();
    // The name is cleared first, so an index without a label does not keep the previous room's
    // name.
    if (const unsigned int id = findeLabel(kRaumNamenIDS, index); id != 0)
        m_sName.LoadStringW(id);
}

// ------------------------------------------------------------ InterpoliereLinear

float InterpoliereLinear(float x1, float x2, float x, float y1, float y2)
{
    // Example: through (0, 10) and (10, 30) the slope is 2 and the intercept 10, so x = 5 gives
    // 20, and x = 20, beyond the points, gives 50.
    if (std::fabs(x2 - x1) >= 0.00001) {
        const float steigung = (y2 - y1) / (x2 - x1);
        const float achsenabschnitt = y1 - steigung * x1;
        return steigung * x + achsenabschnitt;
    }
    // The two points lie on one vertical: the first point's value is the best
    // answer; when the two values disagree the user is told that no line
    // could be drawn.
    if (std::fabs(y2 - y1) > 0.0001)
        ZeigeMeldung(3296u, kProgrammName, platform::msg::ButtonsOk | platform::msg::IconInformation,
                     nullptr);
    // Whether or not the message was shown, the call still returns y1, so the caller always gets a
    // value.
    return y1;
}
