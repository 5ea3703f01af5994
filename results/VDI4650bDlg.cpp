// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/VDI4650bDlg.h"

#include "engine/VDI4650.h"
#include "shared/values/KVXString.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_5025.h"

#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kIdcHinweis = vorlage5025::id2263;
constexpr int kIdcPumpenfaktor = vorlage5025::id2324;
constexpr unsigned int kFormatDrei = 5670;
constexpr unsigned int kFormatZwei = 3355;
constexpr ui::ColorRef kGrau = 0xC0C0C0;
constexpr ui::ColorRef kRot = 0x0000FF;

enum EGruppe
{
    kSole,
    kLuft,
    kWasser,
    kDirekt,
    kWW,
    kTabelle7,
    kTabelle8,
    kAnzahl
};

void SetzeHintergrund(QLabel* label, ui::ColorRef farbe)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ui::colorFromRef(farbe));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

} // namespace

CDlgVDI4650b::CDlgVDI4650b(const CVDI4650Bereiche& bereiche, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_bereiche(bereiche)
{
    setHelpTopic(kHilfe);
}

CDlgVDI4650b::~CDlgVDI4650b()
{
    destroyWidget();
}

void CDlgVDI4650b::SetDaten(const CVDI4650Werte& werte, const CVDI4650Faktoren& faktoren)
{
    m_typ = werte.typ;
    m_betrieb = werte.betrieb;
    m_ww = werte.ww;
    m_zwischenWT = werte.zwischenWT;
    m_f = faktoren;
    m_pumpenfaktor = werte.pumpenfaktor;
}

bool CDlgVDI4650b::IstMarkiert(int controlId) const
{
    return std::find(m_markiert.begin(), m_markiert.end(), controlId) != m_markiert.end();
}

bool CDlgVDI4650b::onInitDialog()
{
    if (!m_bVerbunden) {
        m_bVerbunden = true;
    }
    m_gruppen.clear();
    for (int i = 0; i < kAnzahl; ++i) {
        auto g = std::make_unique<ui::CEnablerDisabler>(kGrau, 0);
        g->SetDialog(widget());
        m_gruppen.push_back(std::move(g));
    }
    const auto fuelle = [this](EGruppe g, std::initializer_list<unsigned int> ids, bool freigeben) {
        for (const unsigned int id : ids) {
            if (freigeben)
                m_gruppen[g]->AddEnable(id);
            else
                m_gruppen[g]->AddDisable(id);
        }
    };
    fuelle(kSole,
           {vorlage5025::id2256, vorlage5025::id2260, vorlage5025::id2257, vorlage5025::id2261,
            vorlage5025::id2317, vorlage5025::id2276, vorlage5025::id2253, vorlage5025::id2278,
            vorlage5025::id2286, vorlage5025::id2287},
           false);
    fuelle(kLuft,
           {vorlage5025::id2255, vorlage5025::id2259, vorlage5025::id2256, vorlage5025::id2260,
            vorlage5025::id2284, vorlage5025::id2285, vorlage5025::id2286, vorlage5025::id2287,
            vorlage5025::id2274, vorlage5025::id2324},
           false);
    fuelle(kWasser,
           {vorlage5025::id2255, vorlage5025::id2259, vorlage5025::id2257, vorlage5025::id2261,
            vorlage5025::id2317, vorlage5025::id2276, vorlage5025::id2253, vorlage5025::id2278,
            vorlage5025::id2284, vorlage5025::id2285},
           false);
    fuelle(kDirekt,
           {vorlage5025::id2256, vorlage5025::id2260, vorlage5025::id2257, vorlage5025::id2261,
            vorlage5025::id2317, vorlage5025::id2276, vorlage5025::id2253, vorlage5025::id2278,
            vorlage5025::id2286, vorlage5025::id2287},
           false);
    fuelle(kWW,
           {vorlage5025::id2284, vorlage5025::id2285, vorlage5025::id2286, vorlage5025::id2287,
            vorlage5025::id2292, vorlage5025::id2293},
           true);
    fuelle(kTabelle7, {vorlage5025::id2288, vorlage5025::id2289}, true);
    fuelle(kTabelle8, {vorlage5025::id2290, vorlage5025::id2291}, true);

    const std::pair<int, float> drei[] = {{vorlage5025::id2258, m_f.kfDeltaTHeizung},
                                          {vorlage5025::id2259, m_f.kfSoleHeizung},
                                          {vorlage5025::id2260, m_f.kfWasserHeizung},
                                          {vorlage5025::id2261, m_f.w1},
                                          {vorlage5025::id2276, m_f.w2},
                                          {vorlage5025::id2278, m_f.w3},
                                          {vorlage5025::id2293, m_f.kfDeltaTWW},
                                          {vorlage5025::id2285, m_f.kfSoleWW},
                                          {vorlage5025::id2287, m_f.kfWasserWW},
                                          {kIdcPumpenfaktor, m_pumpenfaktor}};
    for (const auto& [id, wert] : drei) {
        CKVXString text;
        text.Format(kFormatDrei, static_cast<double>(wert));
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), text.m_str.c_str(), false);
    }
    for (const auto& [id, wert] :
         {std::pair{vorlage5025::id2289, m_f.kfWwWP}, std::pair{vorlage5025::id2291, m_f.wpAnteil}}) {
        CKVXString text;
        text.Format(kFormatZwei, static_cast<double>(wert));
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), text.m_str.c_str(), false);
    }

    widget()->setWindowTitle(ui::tableText(5644));
    CKVXString::setItemText(window(), vorlage5025::id2273, 5669, true);
    setControlTexts({{vorlage5025::id2254, 5654},
                     {vorlage5025::id2255, 5655},
                     {vorlage5025::id2256, 5656},
                     {vorlage5025::id2257, 5657},
                     {vorlage5025::id2317, 5683},
                     {vorlage5025::id2253, 5684},
                     {vorlage5025::id2292, 5724},
                     {vorlage5025::id2284, 5718},
                     {vorlage5025::id2286, 5719},
                     {vorlage5025::id2288, 5720},
                     {vorlage5025::id2290, 5721},
                     {vorlage5025::id2274, 5671},
                     {kIdcHinweis, 5744},
                     {ui::kIdOk, 3717},
                     {ui::kIdHelp, 5178}});
    MarkiereFaktoren();
    widget()->setMinimumSize(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
    return true;
}

void CDlgVDI4650b::MarkiereFaktoren()
{
    for (const EGruppe g : {kSole, kLuft, kWasser, kDirekt})
        m_gruppen[g]->Enable(false);
    m_gruppen[kWW]->Enable(m_ww != 0);
    m_gruppen[kTabelle7]->Enable(m_ww == 4);
    m_gruppen[kTabelle8]->Enable(m_betrieb != 1);
    switch (m_typ) {
    case kVDI4650Sole:
        m_gruppen[kSole]->Enable(true);
        break;
    case kVDI4650Luft:
        m_gruppen[kLuft]->Enable(true);
        break;
    case kVDI4650Wasser:
        m_gruppen[kWasser]->Enable(true);
        break;
    case kVDI4650Direktverdampfung:
        m_gruppen[kDirekt]->Enable(true);
        break;
    default:
        break;
    }
    const std::pair<int, bool> werte[] = {
        {vorlage5025::id2258, m_bereiche.spreizung},     {vorlage5025::id2259, m_bereiche.soleHeizung},
        {vorlage5025::id2260, m_bereiche.wasserHeizung}, {vorlage5025::id2261, m_bereiche.luftHeizung},
        {vorlage5025::id2276, m_bereiche.luftHeizung},   {vorlage5025::id2278, m_bereiche.luftHeizung},
        {vorlage5025::id2293, m_bereiche.spreizungWW},   {vorlage5025::id2285, m_bereiche.soleWW},
        {vorlage5025::id2287, m_bereiche.wasserWW},      {vorlage5025::id2289, m_bereiche.tabelle7},
        {vorlage5025::id2291, m_bereiche.tabelle8}};
    m_markiert.clear();
    for (const auto& [id, imBereich] : werte) {
        auto* label = control<QLabel>(id);
        // A greyed-out row does not apply: it is never marked.
        if (!label || imBereich || !label->isEnabled())
            continue;
        SetzeHintergrund(label, kRot);
        m_markiert.push_back(id);
    }
    if (auto* hinweis = control<QLabel>(kIdcHinweis)) {
        SetzeHintergrund(hinweis, kRot);
        hinweis->setVisible(!m_markiert.empty());
    }
}
