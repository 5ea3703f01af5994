// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/Grafik.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Kosten.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "shared/store/EnumTexte.h"
#include "ui/dialog_template.h"
#include "ui/replace_control.h"

#include <QWidget>

#include <cmath>
#include <vector>

namespace {

constexpr unsigned int kKeinDiagramm = 3284;
// Below this width the chart control takes a fixed range for none.
constexpr double kKleinsterBereich = 0.001;

COptionsManager& optionen()
{
    return RequireAnwendung(u"CGrafik").GetOptionsManager();
}

} // namespace

CGrafik::CGrafik(QWidget* parent) : CHMXChart(parent) {}

void CGrafik::Anhaengen(int controlId, QWidget* parent)
{
    if (!parent || !ui::findControl(parent, controlId))
        ThrowFehler(kKeinDiagramm, u"CGrafik::Init");
    ui::replaceControl(parent, controlId, this);
    // The small/large decision reads the height once the chart sits in the parent, so SetzeTitel
    // and SetzeMonate, which read m_bKlein, give the small form only when called after Anhaengen.
    m_bKlein = IstKleineGrafik(height());
}

void CGrafik::SetzeTitel(unsigned int textId)
{
    // A small chart gets a single blank as its title, which leaves the room a title takes empty.
    SetTitle(m_bKlein ? CKVXString(u" ") : Text(textId));
}

void CGrafik::SetzeMonate()
{
    ClearXScaleLabels();
    for (unsigned short monat = 0; monat < 12; ++monat) {
        CKVXString name = Text(getMonatAbkIDS(monat));
        // On a small chart each month keeps only its first letter.
        if (m_bKlein && name.m_str.size() > 1)
            name.m_str.resize(1);
        SetXScaleLabel(monat, name.m_str.c_str());
    }
}

void CGrafik::NachFehler()
{
    hide();
}

void CGrafik::PasseSkalaAn(double maximum)
{
    std::vector<double> ticks;
    // An infinite or NaN maximum is treated as 0.
    BerechneAchsenTeilung(0.0, std::isfinite(maximum) ? maximum : 0.0, true, ticks);
    // A span not above 0.001, a NaN span included since the negated comparison is then true, is
    // recomputed as the 0 to 0 division.
    if (ticks.size() >= 2 && !(ticks.back() - ticks.front() > kKleinsterBereich))
        BerechneAchsenTeilung(0.0, 0.0, true, ticks);
    CalcMinMax();
    // With fewer than two ticks the chart keeps the range CalcMinMax gave it.
    if (ticks.size() < 2)
        return;
    const double erster = ticks.front();
    const double letzter = ticks.back();
    double schritt = ticks[1] - ticks[0];
    int n = static_cast<int>(std::trunc((letzter - erster) / schritt));
    double oben = letzter;
    // Halves the tick count on small charts and on flagged scales below 1, e.g. ticks 0, 5, 10,
    // 15: step 5, n 3, made even to 4, top 20, step 10, n 2.
    if (m_bKlein || (m_bHalbUnterEins && letzter < 1.0)) {
        if (n % 2 != 0)
            ++n;
        oben = schritt * n;
        schritt *= 2.0;
        n /= 2;
    }
    SetYMin(erster);
    SetYMax(oben);
    SetRoundY(schritt);
    SetYTickCount(n);
}

COLORREF CGrafik::Farbe(std::uint16_t optionId)
{
    std::uint32_t farbe = 0;
    return optionen().GetColorOption(optionId, farbe);
}

bool CGrafik::GrauModus()
{
    int wert = 0;
    return optionen().GetIntOption(1355, wert) != 0;
}

bool CGrafik::QuerBalken()
{
    int wert = 0;
    return optionen().GetIntOption(1310, wert) != 0;
}

CKVXString CGrafik::Text(unsigned int textId)
{
    CKVXString text;
    text.LoadStringW(textId);
    return text;
}

CKVXString GrafikSystemName(int slot, std::size_t laenge)
{
    // Slot 5 is the name in option 1300, cut to laenge characters plus a dot: with laenge 8 a
    // 10-character name becomes 8 characters and ".".
    if (slot == 5) {
        CKVXString name;
        optionen().GetStringWert(1300, name);
        if (name.m_str.size() > laenge) {
            name.m_str.resize(laenge);
            name.m_str += u'.';
        }
        return name;
    }
    // The cost items number the own system 3 and put night storage and
    // electric heating after it.
    static constexpr int kKostenPosten[5] = {0, 1, 2, 4, 5};
    // Only slots 0 to 4 reach the table; slot 3, for example, asks for cost item 4.
    if (slot < 0 || slot > 5)
        ThrowFehler(0, nullptr);
    return GetHeizsystemKurzName(kKostenPosten[slot], CKVXString());
}
