// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikHausErgs.h"

#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "document/OrbentaErgebnisse.h"

#include <algorithm>
#include <exception>

namespace {

// The error every failing update step is turned into.
constexpr unsigned int kKeineErgebnisse = 3122;

// Wraps one update step so that any std::exception from it becomes error 3122 naming the step;
// SetDaten's handler then hides the chart.
template <typename F> void aktualisiere(const char16_t* name, F schritt)
{
    try {
        schritt();
    } catch (const std::exception&) {
        ThrowFehler(kKeineErgebnisse, name);
    }
}

// Gives the chart a document's figures through IHausErgsQuelle. It holds only a reference, so the
// document must outlive the chart's source.
class DokumentQuelle : public IHausErgsQuelle
{
public:
    explicit DokumentQuelle(COrbentaDoc& doc) : m_doc(doc) {}
    float MomentanerHeizbedarf(int monat) override
    {
        float kw = 0.0f;
        // Asks for the month's demand with the other arguments fixed; the result comes back
        // through kw.
        m_doc.MomentanerHeizbedarf(static_cast<std::uint16_t>(monat), kw, false, 0.0f, nullptr);
        return kw;
    }
    void MonatlicherWWbedarf(float (&bedarfKWh)[12]) override { m_doc.MonatlicherWWbedarf(bedarfKWh); }
    bool IstHausHOK() override { return m_doc.IstHausHOK(); }
    bool IstSolarProjekt() override { return m_doc.IstSolarProjekt(); }
    bool ProjMitKuehl() override { return m_doc.GetHaus().ProjMitKuehl(); }

private:
    COrbentaDoc& m_doc;
};

} // namespace

CGrafikHausErgs::CGrafikHausErgs(QWidget* parent) : CGrafik(parent) {}

CGrafikHausErgs::~CGrafikHausErgs() = default;

namespace {

// The document's figures, or the general failure without a document.
std::shared_ptr<IHausErgsQuelle> QuelleVon(COrbentaDoc* doc)
{
    if (!doc)
        ThrowFehler(0, nullptr);
    return std::make_shared<DokumentQuelle>(*doc);
}

} // namespace

// A null document fails before any window work; the chart is hidden and false returned, as when
// placing it fails.
bool CGrafikHausErgs::Init(COrbentaDoc* doc, int controlId, QWidget* parent)
{
    std::shared_ptr<IHausErgsQuelle> quelle;
    try {
        quelle = QuelleVon(doc);
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
    return Init(std::move(quelle), controlId, parent);
}

bool CGrafikHausErgs::Init(std::shared_ptr<IHausErgsQuelle> quelle, int controlId, QWidget* parent)
{
    try {
        if (!quelle)
            ThrowFehler(0, nullptr);
        // Stored before placing, so the source is kept even when Anhaengen then fails.
        m_quelle = std::move(quelle);
        Anhaengen(controlId, parent);
        Einrichten();
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}

// The picture variant hides nothing on failure, since there is no window to hide.
bool CGrafikHausErgs::InitBild(QSize groesse, COrbentaDoc* doc)
{
    try {
        return InitBild(groesse, QuelleVon(doc));
    } catch (const std::exception&) {
        return false;
    }
}

bool CGrafikHausErgs::InitBild(QSize groesse, std::shared_ptr<IHausErgsQuelle> quelle)
{
    try {
        if (!quelle)
            ThrowFehler(0, nullptr);
        m_quelle = std::move(quelle);
        SetzeBildGroesse(groesse);
        Einrichten();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CGrafikHausErgs::Einrichten()
{
    SetBkColor(Farbe(1285));
    const bool grau = GrauModus();
    // Colours for datasets 0 to 3: heating, hot water and cooling as bars, the solar gain as a
    // line.
    const COLORREF farben[4] = {Farbe(1287), Farbe(1288), Farbe(1296), Farbe(1283)};
    const COLORREF grauwerte[4] = {0x808080, 0x000000, 0x505050, 0xC0C0C0};
    const int stile[4] = {CHMXDataset::kBalken, CHMXDataset::kBalken, CHMXDataset::kLinie,
                          CHMXDataset::kBalken};
    SetOverlapBars(false);
    SetMaxDataset(3);
    for (int n = 0; n < 4; ++n) {
        SetDatasetStyle(n, stile[n]);
        SetDatasetSize(n, 12);
        SetDatasetDrawSize(n, 5);
        SetDatasetPenColor(n, grau ? grauwerte[n] : farben[n]);
    }
    SetXLabelStep(1);
    SetzeMonate();
    SetRoundY(1000);
    SetValueGrid(true);
    SetzeTitel(3285);
    SetShowLegend(!m_bKlein);
}

bool CGrafikHausErgs::SetDaten(const COrbentaErgebnisse& ergebnisse, const Monate& heizung,
                               const Monate& warmwasser, std::uint8_t flags)
{
    try {
        if (!m_quelle)
            ThrowFehler(0, nullptr);
        m_heizung = heizung;
        m_warmwasser = warmwasser;
        m_flags = flags;
        // Heating must come first, since hot water stacks on m_heizung when bars overlap. The
        // solar step calls SkalenMaximum, so it needs both maxima set before it.
        UpdateMomentanerHeizbedarf();
        UpdateMonatlicherWWbedarf();
        UpdateMonatlicherSolarGewinn(ergebnisse);
        UpdateMonatlicherKuehlBedarf();
        // The scale takes the same maximum the solar line was scaled to, so the line's peak lands
        // at two thirds of it.
        PasseSkalaAn(SkalenMaximum());
        Redraw();
        return true;
    } catch (const std::exception&) {
        NachFehler();
        return false;
    }
}

void CGrafikHausErgs::UpdateMomentanerHeizbedarf()
{
    aktualisiere(u"UpdateMomentanerHeizbedarf", [this] {
        m_maxHeizung = 0;
        bool eines = false;
        for (int m = 0; m < 12; ++m) {
            const auto i = static_cast<std::size_t>(m);
            const float kw = m_quelle->MomentanerHeizbedarf(m);
            // A month at or below 0.01 stores 0 and is drawn as a gap.
            if (kw > 0.01f) {
                // Stored and drawn multiplied by 720, e.g. 2.0 becomes 1440.
                m_heizung[i] = kw * 720.0f;
                SetData(0, m, m_heizung[i]);
                m_maxHeizung = std::max(m_maxHeizung, static_cast<double>(m_heizung[i]));
                eines = true;
            } else {
                m_heizung[i] = 0.0f;
                SetData(0, m, kHMXUngueltig);
            }
        }
        // Legend only when at least one month has a value.
        if (eines)
            SetLegend(0, Text(3210));
    });
}

void CGrafikHausErgs::UpdateMonatlicherWWbedarf()
{
    aktualisiere(u"UpdateMonatlicherWWbedarf", [this] {
        float bedarf[12] = {};
        m_quelle->MonatlicherWWbedarf(bedarf);
        m_maxWarmwasser = 0;
        bool eines = false;
        for (int m = 0; m < 12; ++m) {
            const auto i = static_cast<std::size_t>(m);
            m_warmwasser[i] = bedarf[i];
            if (bedarf[i] > 0.01f) {
                // With overlapping bars the hot water bar reaches above the heating one, e.g. 1440
                // + 200 gives 1640; otherwise it stands alone.
                SetData(1, m, bedarf[i] + (GetOverlapBars() ? m_heizung[i] : 0.0f));
                m_maxWarmwasser = std::max(m_maxWarmwasser, static_cast<double>(bedarf[i]));
                eines = true;
            } else {
                SetData(1, m, kHMXUngueltig);
            }
        }
        if (eines)
            SetLegend(1, Text(3211));
    });
}

void CGrafikHausErgs::UpdateMonatlicherSolarGewinn(const COrbentaErgebnisse& ergebnisse)
{
    aktualisiere(u"UpdateMonatlicherSolarGewinn", [this, &ergebnisse] {
        using E = COrbentaErgebnisse;
        const bool hok = m_quelle->IstHausHOK();
        Monate q{};
        for (int m = 0; m < 12; ++m) {
            const auto i = static_cast<std::size_t>(m);
            // Houses with the HOK flag take the Reserve2 result. All others take the sum of the
            // five solar results.
            q[i] = hok ? ergebnisse.Wert(E::Reserve2, m)
                       : ergebnisse.Wert(E::SolarWWGenutzt, m) + ergebnisse.Wert(E::SolarHeizGenutzt, m) +
                             ergebnisse.Wert(E::SolarErdreich1, m) + ergebnisse.Wert(E::SolarErdreich2, m) +
                             ergebnisse.Wert(E::SolarWPGenutzt, m);
        }
        double groesster = 0;
        for (float wert : q)
            groesster = std::max(groesster, static_cast<double>(wert));
        // Only the maximum of the matching kind is kept and the other is set to 0, so
        // SkalenMaximum never counts both.
        m_maxGewinnHOK = hok ? groesster : 0.0;
        m_maxGewinnSolar = hok ? 0.0 : groesster;
        // The line peaks at two thirds of the scale. Without a gain there is
        // nothing to scale (and nothing to draw).
        const double faktor = groesster > 0.0 ? SkalenMaximum() / groesster * 2.0 / 3.0 : 0.0;
        bool eines = false;
        for (int m = 0; m < 12; ++m) {
            const auto i = static_cast<std::size_t>(m);
            // Gains at or below 0.1 are stored as 0 and drawn as gaps.
            if (q[i] > 0.1f) {
                m_gewinne[i] = q[i];
                // E.g. a scale maximum of 3000 and a largest gain of 600 give a factor of 3.33, so
                // 600 is drawn at 2000.
                SetData(2, m, q[i] * faktor);
                eines = true;
            } else {
                m_gewinne[i] = 0.0f;
                SetData(2, m, kHMXUngueltig);
            }
        }
        if (eines)
            SetLegend(2, Text(5817));
    });
}

void CGrafikHausErgs::UpdateMonatlicherKuehlBedarf()
{
    aktualisiere(u"UpdateMonatlicherKuehlBedarf", [this] {
        (void)m_quelle->ProjMitKuehl();
        // The cooling dataset is cleared to gaps for every month and contributes 0 to the scale.
        for (int m = 0; m < 12; ++m)
            SetData(3, m, kHMXUngueltig);
        m_maxKuehlung = 0;
    });
}

double CGrafikHausErgs::SkalenMaximum() const
{
    // Overlapping bars stack, so their maxima add; side by side only the larger counts. E.g. with
    // 1440 heating, 200 water and a solar gain of 600, overlapping gives 2240 and side by side
    // 1440.
    const bool ueberlappen = GetOverlapBars();
    auto dazu = [ueberlappen](double bisher, double wert) {
        return ueberlappen ? bisher + wert : std::max(bisher, wert);
    };
    double maximum = dazu(m_maxHeizung, m_maxWarmwasser);
    // The HOK check comes first, so a HOK house never adds the solar-project maximum.
    if (m_quelle->IstHausHOK())
        maximum = dazu(maximum, m_maxGewinnHOK);
    else if (m_quelle->IstSolarProjekt())
        maximum = dazu(maximum, m_maxGewinnSolar);
    return maximum;
}
