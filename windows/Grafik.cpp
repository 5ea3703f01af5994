// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Grafik.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Kosten.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "shared/store/EnumTexte.h"
#include "ui/dialog_template.h"
#include "ui/qt_text.h"
#include "ui/replace_control.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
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

CGrafik::CGrafik(QWidget* parent) : CHMXChart(parent)
{
    // DrawLegend fits the texts by their height.
    SetLegendBreaking(false);
}

void CGrafik::Anhaengen(int controlId, QWidget* parent)
{
    if (!parent || !ui::findControl(parent, controlId))
        ThrowFehler(kKeinDiagramm, u"CGrafik::Init");
    ui::replaceControl(parent, controlId, this);
    // A window whose layout has not run yet has no height of its own; the
    // place keeps at least its minimum.
    m_bKlein = IstKleineGrafik(std::max(height(), minimumHeight()));
}

void CGrafik::SetzeBildGroesse(QSize groesse)
{
    resize(groesse);
    m_bKlein = IstKleineGrafik(groesse.height());
}

void CGrafik::SetzeTitel(unsigned int textId)
{
    SetTitle(m_bKlein ? CKVXString(u" ") : Text(textId));
}

void CGrafik::SetzeMonate()
{
    ClearXScaleLabels();
    for (unsigned short monat = 0; monat < 12; ++monat) {
        CKVXString name = Text(getMonatAbkIDS(monat));
        if (m_bKlein && name.m_str.size() > 1)
            name.m_str.resize(1);
        SetXScaleLabel(monat, name.m_str.c_str());
    }
}

void CGrafik::SetLegendFontHeight(int height)
{
    m_legendenHoehe = height;
    CHMXChart::SetLegendFontHeight(height);
}

namespace {

// The height at which the widest of the texts fits the width: the given
// height when it fits, else smaller in proportion, but not below 8 pixels.
// The text width grows with the height.
int passendeHoehe(ui::Painter& painter, int hoehe, int breite, const std::vector<QString>& texte)
{
    int breiteste = 0;
    {
        ui::PainterState zustand(painter);
        painter.setFont(ui::FontSpec{QStringLiteral("Arial"), hoehe, 400});
        for (const QString& text : texte)
            breiteste = std::max(breiteste, painter.textWidth(text));
    }
    if (breiteste <= breite || breite <= 0)
        return hoehe;
    return std::max(8, hoehe * breite / breiteste);
}

} // namespace

void CGrafik::DrawLegend(ui::Painter& painter)
{
    const int anzahl = GetMaxDataset();
    const Rect& band = GetLayout().legend;
    if (anzahl > 0) {
        // The chart control's own height when none is set.
        const int hoehe = m_legendenHoehe > 0 ? m_legendenHoehe : static_cast<int>(band.Height() / 1.5);
        std::vector<QString> texte;
        for (int n = 0; n < anzahl; ++n) {
            CKVXString legende;
            GetLegend(n, legende);
            texte.push_back(ui::qtext(legende));
        }
        CHMXChart::SetLegendFontHeight(passendeHoehe(painter, hoehe, band.Width() / anzahl - 8, texte));
    }
    CHMXChart::DrawLegend(painter);
}

void CGrafik::SetXScaleLabel(int index, const char16_t* label)
{
    CHMXChart::SetXScaleLabel(index, label);
    if (index >= 0) {
        if (static_cast<std::size_t>(index) >= m_kategorien.size())
            m_kategorien.resize(static_cast<std::size_t>(index) + 1);
        m_kategorien[static_cast<std::size_t>(index)] = ui::qtext(label);
    }
}

void CGrafik::ClearXScaleLabels()
{
    CHMXChart::ClearXScaleLabels();
    m_kategorien.clear();
}

void CGrafik::DrawXScale(ui::Painter& painter)
{
    if (IsVertical() && !m_kategorien.empty()) {
        // The chart control's height: at most 15 pixels, by the label band.
        const int hoehe = std::min(15, static_cast<int>(GetLayout().categoryLabels.Height() / 1.8));
        const int schlitz =
            GetLayout().plot.Width() * GetXLabelStep() / static_cast<int>(m_kategorien.size());
        SetXLabelFontHeight(passendeHoehe(painter, hoehe, schlitz - 4, m_kategorien));
    }
    CHMXChart::DrawXScale(painter);
}

void CGrafik::NachFehler()
{
    hide();
}

bool CGrafik::RichteFensterEin(int controlId, QWidget* parent, const std::function<void()>& einrichten)
{
    try {
        Anhaengen(controlId, parent);
        einrichten();
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}

bool CGrafik::RichteBildEin(QSize groesse, const std::function<void()>& einrichten)
{
    try {
        SetzeBildGroesse(groesse);
        einrichten();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CGrafik::PasseSkalaAn(double maximum)
{
    PasseSkalaAn(0.0, maximum);
}

void CGrafik::PasseSkalaAn(double minimum, double maximum)
{
    std::vector<double> ticks;
    const double oberesEnde = std::isfinite(maximum) ? maximum : 0.0;
    if (std::isfinite(minimum) && minimum < 0.0)
        BerechneAchsenTeilung(minimum, std::max(oberesEnde, 0.0), false, ticks);
    else
        BerechneAchsenTeilung(0.0, oberesEnde, true, ticks);
    if (ticks.size() >= 2 && !(ticks.back() - ticks.front() > kKleinsterBereich))
        BerechneAchsenTeilung(0.0, 0.0, true, ticks);
    CalcMinMax();
    if (ticks.size() < 2)
        return;
    double erster = ticks.front();
    const double letzter = ticks.back();
    double schritt = ticks[1] - ticks[0];
    int n = static_cast<int>(std::trunc((letzter - erster) / schritt));
    double oben = letzter;
    if (m_bKlein || (m_bHalbUnterEins && letzter < 1.0)) {
        // Every second tick stays, 0 among them: an odd count of steps
        // below 0 takes one step more at the bottom.
        const long unterNull = std::lround(-erster / schritt);
        if (unterNull % 2 != 0) {
            erster -= schritt;
            ++n;
        }
        if (n % 2 != 0)
            ++n;
        oben = erster + schritt * n;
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
    if (slot < 0 || slot > 5)
        ThrowFehler(0, nullptr);
    return GetHeizsystemKurzName(kKostenPosten[slot], CKVXString());
}
