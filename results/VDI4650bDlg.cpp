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

namespace ids = vorlage5025;

// kFormatDrei is the format text that CKVXString::Format uses for the nine correction factors and
// the pump factor; kFormatZwei below serves the two table values, WwWP and WPAnteil.
constexpr unsigned int kFormatDrei = 5670;
constexpr unsigned int kFormatZwei = 3355;
// kGrau is handed to every control group at construction; kRot fills the background of each marked
// value label and of the note.
constexpr ui::ColorRef kGrau = 0xC0C0C0;
constexpr ui::ColorRef kRot = 0x0000FF;

// Indexes m_gruppen: one group for each source type, one for hot water and one each for the two
// table rows, with kAnzahl giving the count.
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

// setAutoFillBackground is needed because a QLabel does not paint its Window role by default, so
// the palette change alone would show nothing.
void SetzeHintergrund(QLabel* label, ui::ColorRef farbe)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ui::colorFromRef(farbe));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

} // namespace

// The range flags are kept for MarkiereFaktoren; a false flag marks that row when it applies.
CDlgVDI4650b::CDlgVDI4650b(const CVDI4650Bereiche& bereiche, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_bereiche(bereiche)
{
    setHelpTopic(kHilfe);
}

CDlgVDI4650b::~CDlgVDI4650b()
{
    destroyWidget();
}

// onInitDialog reads these members to fill the fields and choose the marked rows, so the values
// must be set before the dialog is initialised.
void CDlgVDI4650b::SetDaten(const CVDI4650Werte& werte, const CVDI4650Faktoren& faktoren)
{
    m_typ = werte.typ;
    m_betrieb = werte.betrieb;
    m_ww = werte.ww;
    m_zwischenWT = werte.zwischenWT;
    m_f = faktoren;
    m_pumpenfaktor = werte.pumpenfaktor;
}

// Runs a linear search over the ids that MarkiereFaktoren marked, so it returns false before that
// has run or when every applicable row is in range.
bool CDlgVDI4650b::IstMarkiert(int controlId) const
{
    return std::find(m_markiert.begin(), m_markiert.end(), controlId) != m_markiert.end();
}

bool CDlgVDI4650b::onInitDialog()
{
    // The groups are rebuilt so that a repeated initialisation does not stack a second set onto
    // m_gruppen.
    m_gruppen.clear();
    for (int i = 0; i < kAnzahl; ++i) {
        auto g = std::make_unique<ui::CEnablerDisabler>(kGrau, 0);
        g->SetDialog(widget());
        m_gruppen.push_back(std::move(g));
    }
    // Passes each id to AddEnable when freigeben is true, else to AddDisable.
    const auto fuelle = [this](EGruppe g, std::initializer_list<unsigned int> ids, bool freigeben) {
        for (const unsigned int id : ids) {
            if (freigeben)
                m_gruppen[g]->AddEnable(id);
            else
                m_gruppen[g]->AddDisable(id);
        }
    };
    // Each source group lists the rows of the other source types through AddDisable; brine, for
    // example, lists the water rows and the three air weights but not its own brine rows.
    fuelle(kSole,
           {ids::WasserHeizungLabel, ids::WasserHeizung, ids::GewichtW1Label, ids::GewichtW1,
            ids::GewichtW2Label, ids::GewichtW2, ids::GewichtW3Label, ids::GewichtW3, ids::WasserWWLabel,
            ids::WasserWW},
           false);
    fuelle(kLuft,
           {ids::SoleHeizungLabel, ids::SoleHeizung, ids::WasserHeizungLabel, ids::WasserHeizung,
            ids::SoleWWLabel, ids::SoleWW, ids::WasserWWLabel, ids::WasserWW, ids::PumpenfaktorLabel,
            ids::Pumpenfaktor},
           false);
    fuelle(kWasser,
           {ids::SoleHeizungLabel, ids::SoleHeizung, ids::GewichtW1Label, ids::GewichtW1, ids::GewichtW2Label,
            ids::GewichtW2, ids::GewichtW3Label, ids::GewichtW3, ids::SoleWWLabel, ids::SoleWW},
           false);
    fuelle(kDirekt,
           {ids::WasserHeizungLabel, ids::WasserHeizung, ids::GewichtW1Label, ids::GewichtW1,
            ids::GewichtW2Label, ids::GewichtW2, ids::GewichtW3Label, ids::GewichtW3, ids::WasserWWLabel,
            ids::WasserWW},
           false);
    // The hot-water group and the two table groups list their own rows through AddEnable.
    fuelle(
        kWW,
        {ids::SoleWWLabel, ids::SoleWW, ids::WasserWWLabel, ids::WasserWW, ids::DeltaTWWLabel, ids::DeltaTWW},
        true);
    fuelle(kTabelle7, {ids::WwWPLabel, ids::WwWP}, true);
    fuelle(kTabelle8, {ids::WPAnteilLabel, ids::WPAnteil}, true);

    // The pump factor shares the format of the factors and sits with them in one table, so each
    // value is written as text into its field by the same loop.
    const std::pair<int, float> drei[] = {{ids::DeltaTHeizung, m_f.kfDeltaTHeizung},
                                          {ids::SoleHeizung, m_f.kfSoleHeizung},
                                          {ids::WasserHeizung, m_f.kfWasserHeizung},
                                          {ids::GewichtW1, m_f.w1},
                                          {ids::GewichtW2, m_f.w2},
                                          {ids::GewichtW3, m_f.w3},
                                          {ids::DeltaTWW, m_f.kfDeltaTWW},
                                          {ids::SoleWW, m_f.kfSoleWW},
                                          {ids::WasserWW, m_f.kfWasserWW},
                                          {ids::Pumpenfaktor, m_pumpenfaktor}};
    for (const auto& [id, wert] : drei) {
        CKVXString text;
        text.Format(kFormatDrei, static_cast<double>(wert));
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), text.m_str.c_str(), false);
    }
    for (const auto& [id, wert] :
         {std::pair{ids::WwWP, m_f.kfWwWP}, std::pair{ids::WPAnteil, m_f.wpAnteil}}) {
        CKVXString text;
        text.Format(kFormatZwei, static_cast<double>(wert));
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), text.m_str.c_str(), false);
    }

    widget()->setWindowTitle(ui::tableText(5644));
    setControlTexts({{ids::Faktoren, 5669, true},
                     {ids::DeltaTHeizungLabel, 5654},
                     {ids::SoleHeizungLabel, 5655},
                     {ids::WasserHeizungLabel, 5656},
                     {ids::GewichtW1Label, 5657},
                     {ids::GewichtW2Label, 5683},
                     {ids::GewichtW3Label, 5684},
                     {ids::DeltaTWWLabel, 5724},
                     {ids::SoleWWLabel, 5718},
                     {ids::WasserWWLabel, 5719},
                     {ids::WwWPLabel, 5720},
                     {ids::WPAnteilLabel, 5721},
                     {ids::PumpenfaktorLabel, 5671},
                     {ids::Hinweis, 5744},
                     {ui::kIdOk, 3717},
                     {ui::kIdHelp, 5178}});
    MarkiereFaktoren();
    // Grows the minimum size to fit the texts just set, but never below the minimum the widget
    // already had.
    widget()->setMinimumSize(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
    return true;
}

void CDlgVDI4650b::MarkiereFaktoren()
{
    // All four source groups are switched off first, so the switch below leaves exactly one on for
    // a known m_typ and none for any other value.
    for (const EGruppe g : {kSole, kLuft, kWasser, kDirekt})
        m_gruppen[g]->Enable(false);
    // For example, m_ww == 4 enables both hot water and table 7, m_ww == 0 enables neither, and
    // m_betrieb == 1 disables table 8.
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
    // The three air weights share the single flag luftHeizung, so they are marked together.
    const std::pair<ui::ControlId<QLabel>, bool> werte[] = {{ids::DeltaTHeizung, m_bereiche.spreizung},
                                                            {ids::SoleHeizung, m_bereiche.soleHeizung},
                                                            {ids::WasserHeizung, m_bereiche.wasserHeizung},
                                                            {ids::GewichtW1, m_bereiche.luftHeizung},
                                                            {ids::GewichtW2, m_bereiche.luftHeizung},
                                                            {ids::GewichtW3, m_bereiche.luftHeizung},
                                                            {ids::DeltaTWW, m_bereiche.spreizungWW},
                                                            {ids::SoleWW, m_bereiche.soleWW},
                                                            {ids::WasserWW, m_bereiche.wasserWW},
                                                            {ids::WwWP, m_bereiche.tabelle7},
                                                            {ids::WPAnteil, m_bereiche.tabelle8}};
    // The enabled state tested below comes from the group switches above, so those switches must
    // run first.
    m_markiert.clear();
    for (const auto& [id, imBereich] : werte) {
        QLabel* label = control(id);
        // A greyed-out row does not apply: it is never marked.
        if (imBereich || !label->isEnabled())
            continue;
        SetzeHintergrund(label, kRot);
        m_markiert.push_back(id);
    }
    // The note is painted red as well and is shown only when at least one row is marked.
    QLabel* hinweis = control(ids::Hinweis);
    SetzeHintergrund(hinweis, kRot);
    hinweis->setVisible(!m_markiert.empty());
}
