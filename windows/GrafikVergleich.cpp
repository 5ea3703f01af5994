// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikVergleich.h"

#include "core/Anwendung.h"

#include <algorithm>
#include <exception>

namespace {

// The currency per year of the market: zloty in the Polish one, else euro.
unsigned int waehrungProJahr()
{
    return RequireAnwendung(u"CVergleichsGrafik").GetWaehrungProJahrTextID();
}

} // namespace

CVergleichsGrafik::CVergleichsGrafik(QWidget* parent) : CGrafik(parent) {}

void CVergleichsGrafik::Einrichten(std::uint16_t hintergrund, int datasets, bool ueberlappen,
                                   const COLORREF* farben, const COLORREF* grau, unsigned int achsenText,
                                   unsigned int titel)
{
    SetBkColor(Farbe(hintergrund));
    // A horizontal style also turns the whole chart horizontal, because SetDatasetStyle clears the
    // vertical flag for it.
    const int stil = QuerBalken() ? CHMXDataset::kQuerbalken : CHMXDataset::kBalken;
    // Grey is used only when a grey table is given. CGrafikWIV passes nullptr, so its bar keeps
    // the option colour even in grey mode.
    const bool grauModus = grau && GrauModus();
    SetOverlapBars(ueberlappen);
    SetMaxDataset(datasets);
    for (int n = 0; n < datasets; ++n) {
        SetDatasetStyle(n, stil);
        SetDatasetDrawSize(n, 5);
        // Both tables must hold at least datasets entries.
        SetDatasetPenColor(n, grauModus ? grau[n] : farben[n]);
    }
    SetXLabelStep(1);
    // A small chart gets no axis caption.
    if (!m_bKlein)
        SetYAxisLabel(Text(achsenText));
    SetRoundY(1000);
    SetValueGrid(true);
    SetzeTitel(titel);
    // Off here; CGrafikBKV turns the legend back on after this call when it needs one.
    SetShowLegend(false);
}

void CVergleichsGrafik::Fuellen(const Werte& werte, const Flags& flags, unsigned int zusatz, bool mitZusatz,
                                bool zusatzImMaximum, std::size_t namensLaenge)
{
    m_werte = werte;
    m_flags = flags;
    m_zusatz = zusatz;
    m_anzahl = 0;
    // Slots that are not present are zeroed, so they count neither towards the scale's bounds
    // below nor as bars.
    for (std::size_t s = 0; s < 6; ++s) {
        if (m_flags[s])
            ++m_anzahl;
        else
            m_werte[s] = 0.0f;
    }
    ClearXScaleLabels();
    SetDatasetSize(0, m_anzahl);
    if (mitZusatz)
        SetDatasetSize(1, m_anzahl);
    int r = 0;
    for (int s = 0; s < 6; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (!m_flags[i])
            continue;
        // r counts only the present systems. For example, flags {1,0,1,0,0,1} put slots 0, 2 and 5
        // at positions 0, 1 and 2.
        SetXScaleLabel(r, GrafikSystemName(s, namensLaenge).m_str.c_str());
        SetData(0, r, m_werte[i]);
        if (mitZusatz)
            SetData(1, r, s == 0 ? static_cast<double>(zusatz) + m_werte[0] : 0.0);
        ++r;
    }
    // The heat pump's bar counts with its second source only when zusatzImMaximum is set. The
    // maximum never falls below 0.
    double maximum = std::max((zusatzImMaximum ? static_cast<double>(zusatz) : 0.0) + m_werte[0], 0.0);
    double minimum = 0.0;
    for (std::size_t s = 0; s < 6; ++s) {
        if (s > 0)
            maximum = std::max(maximum, static_cast<double>(m_werte[s]));
        minimum = std::min(minimum, static_cast<double>(m_werte[s]));
    }
    // A saving that is none (more CO2 than the heat pump's) is a bar below
    // 0: the scale reaches down to it and the zero line shows where it starts.
    PasseSkalaAn(minimum, maximum);
    SetZeroLine(minimum < 0.0);
    Redraw();
}

// ------------------------------------------------------------ running costs

CGrafikBKV::CGrafikBKV(QWidget* parent) : CVergleichsGrafik(parent) {}

bool CGrafikBKV::Init(int controlId, QWidget* parent)
{
    return RichteFensterEin(controlId, parent, [&] { Einrichten(); });
}

bool CGrafikBKV::InitBild(QSize groesse)
{
    return RichteBildEin(groesse, [&] { Einrichten(); });
}

void CGrafikBKV::Einrichten()
{
    const COLORREF farben[2] = {Farbe(1309), Farbe(1346)};
    const COLORREF grau[2] = {0x808080, 0x000000};
    CVergleichsGrafik::Einrichten(1307, 2, true, farben, grau, waehrungProJahr(), 3682);
    SetLegend(1, Text(4467));
    SetShowLegend(m_zusatz != 0 && !m_bKlein);
    SetLegendFontHeight(14);
}

bool CGrafikBKV::SetDaten(const Werte& kosten, const Flags& flags, unsigned int zusatz)
{
    try {
        // Names are cut to 4 characters on a small chart and to 8 otherwise.
        Fuellen(kosten, flags, zusatz, true, true, m_bKlein ? 4 : 8);
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}

// ------------------------------------------------------------ CO2

CGrafikCO2::CGrafikCO2(QWidget* parent) : CVergleichsGrafik(parent) {}

bool CGrafikCO2::Init(int controlId, unsigned int modus, QWidget* parent)
{
    return RichteFensterEin(controlId, parent, [&] { Einrichten(modus); });
}

bool CGrafikCO2::InitBild(QSize groesse, unsigned int modus)
{
    return RichteBildEin(groesse, [&] { Einrichten(modus); });
}

void CGrafikCO2::Einrichten(unsigned int modus)
{
    const COLORREF farben[1] = {Farbe(1309)};
    const COLORREF grau[1] = {0x808080};
    CVergleichsGrafik::Einrichten(1307, 1, false, farben, grau, 6139, modus == kEmission ? 6132 : 6145);
}

bool CGrafikCO2::SetDaten(const Werte& werte, const Flags& flags, unsigned int zahl)
{
    try {
        // The number is passed as zusatz but is neither drawn nor counted in the maximum.
        Fuellen(werte, flags, zahl, false, false, 8);
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}

// ------------------------------------------------------------ economics

CGrafikWIV::CGrafikWIV(QWidget* parent) : CVergleichsGrafik(parent) {}

bool CGrafikWIV::Init(int controlId, unsigned int titelId, QWidget* parent)
{
    return RichteFensterEin(controlId, parent, [&] { Einrichten(titelId); });
}

bool CGrafikWIV::InitBild(QSize groesse, unsigned int titelId)
{
    return RichteBildEin(groesse, [&] { Einrichten(titelId); });
}

void CGrafikWIV::Einrichten(unsigned int titelId)
{
    const COLORREF farben[1] = {Farbe(1308)};
    CVergleichsGrafik::Einrichten(1306, 1, false, farben, nullptr, waehrungProJahr(), titelId);
}

bool CGrafikWIV::SetDaten(const Werte& kosten, const Flags& flags, unsigned int zusatz, const Werte& a,
                          const Werte& b, const Werte& c)
{
    try {
        m_a = a;
        m_b = b;
        m_c = c;
        // zusatz is counted in the maximum even though no dataset 1 draws it.
        Fuellen(kosten, flags, zusatz, false, true, 8);
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}
