// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/JahresErgebnisMeldung.h"

#include "core/Fehler.h"
#include "document/JahresKennzahlen.h"
#include "platform/os/message_service.h"

namespace {

constexpr unsigned int kTitelJahresErgebnisse = 3946;
// The lines of the message; each has one %s for its figure.
constexpr unsigned int kZeileProjekt = 7560;
constexpr unsigned int kZeileWaerme = 7561;
constexpr unsigned int kZeileStrom = 7562;
constexpr unsigned int kZeileZusatz = 7563;
constexpr unsigned int kZeileJaz = 7564;
constexpr unsigned int kZeileKosten = 7565;
// The number formats of the results dialog: "%.0f" and "%.2f".
constexpr unsigned int kFormatGanz = 3353;
constexpr unsigned int kFormatZwei = 3355;

// The float is widened to double, which is the type the numeric format receives.
CKVXString zahl(unsigned int formatId, float wert)
{
    CKVXString text;
    text.Format(formatId, static_cast<double>(wert));
    return text;
}

// Lines are joined by a newline, with none before the first.
void zeile(CKVXString& text, unsigned int zeilenId, const CKVXString& wert)
{
    CKVXString z;
    z.Format(zeilenId, wert);
    if (!text.m_str.empty())
        text.m_str += u"\n";
    text.m_str += z.m_str;
}

} // namespace

CKVXString JahresErgebnisText(const CJahresErgebnisAnzeige& anzeige, unsigned int waehrungProJahrTextId)
{
    const CJahresKennzahlen k = BerechneJahresKennzahlen(anzeige);
    CKVXString text;
    zeile(text, kZeileProjekt, anzeige.projektName);
    // This second newline leaves a blank line between the project's name and its figures.
    text.m_str += u"\n";
    zeile(text, kZeileWaerme, zahl(kFormatGanz, k.waermeWPKWh));
    zeile(text, kZeileStrom, zahl(kFormatGanz, k.stromWPKWh));
    zeile(text, kZeileZusatz, zahl(kFormatGanz, k.zusatzKWh));
    zeile(text, kZeileJaz, zahl(kFormatZwei, k.jaz));
    // The running cost is narrowed to float and shown with no decimals.
    CKVXString kosten = zahl(kFormatGanz, static_cast<float>(k.betriebsKosten));
    const CKVXString waehrung(waehrungProJahrTextId, nullptr);
    // A currency text is appended after one space only when it is not empty.
    if (!waehrung.m_str.empty())
        kosten.m_str += u" " + waehrung.m_str;
    zeile(text, kZeileKosten, kosten);
    return text;
}

void ZeigeJahresErgebnisMeldung(const CJahresErgebnisAnzeige& anzeige, unsigned int waehrungProJahrTextId)
{
    // Shows the built text under the caption text 3946 with the information icon.
    MsgBoxCaptionID(JahresErgebnisText(anzeige, waehrungProJahrTextId), kTitelJahresErgebnisse,
                    platform::msg::IconInformation);
}
