// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgQTemp.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/OrtWerteStellen.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/message_service.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_201.h"
#include "ui_ids/vorlage_5015.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace ids = vorlage5015;
// Index 0 is January, the same index as m_fMonat, m_fEingabe, kMonatLabel and kTexteMonatsnamen.
constexpr std::array<ui::ControlId<QLineEdit>, 12> kMonat = {
    ids::Januar, ids::Februar, ids::Maerz,     ids::April,   ids::Mai,      ids::Juni,
    ids::Juli,   ids::August,  ids::September, ids::Oktober, ids::November, ids::Dezember};
constexpr std::array<ui::ControlId<QLabel>, 12> kMonatLabel = {
    ids::JanuarLabel,    ids::FebruarLabel, ids::MaerzLabel,    ids::AprilLabel,
    ids::MaiLabel,       ids::JuniLabel,    ids::JuliLabel,     ids::AugustLabel,
    ids::SeptemberLabel, ids::OktoberLabel, ids::NovemberLabel, ids::DezemberLabel};
} // namespace

CDlgQTemp::CDlgQTemp(unsigned short modus, QWidget* parent) : Dialog(kVorlage, parent), m_wModus(modus)
{
    setHelpTopic(kHilfe);
}

// The name is stored even when no place is chosen; onInitDialog then disables OK.
bool CDlgQTemp::SetOrt(const CKVXString& name)
{
    m_strOrt = name;
    if (IstOrtGewaehlt(name))
        return true;
    // The page always names its heat source: no name is a fault of the caller.
    ZeigeFehler(0, u"CDlgQTemp::SetOrt");
    SetKeinOrtText(m_strOrt);
    return false;
}

void CDlgQTemp::doDataExchange(ui::DataExchange& dx)
{
    // Only the reading direction: FillMonatsTemps fills the fields, and each value must lie from
    // -30 to 50 with kMonatsWertNachkommastellen decimals.
    if (!dx.saving())
        return;
    for (std::size_t m = 0; m < 12; ++m) {
        dx.number(kMonat[m], m_fEingabe[m]);
        dx.range(kMonat[m], m_fEingabe[m], -30.0, 50.0, kMonatsWertNachkommastellen);
    }
}

bool CDlgQTemp::onInitDialog()
{
    for (std::size_t m = 0; m < 12; ++m) {
        // The field pointers are kept for FillMonatsTemps and for the change connections, so they
        // must be set before either.
        m_edtMonat[m] = control(kMonat[m]);
        setControlTexts({{kMonatLabel[m], kTexteMonatsnamen[m]}});
    }
    widget()->setWindowTitle(ui::qtext(CKVXString(5187u, nullptr)));
    constexpr ui::ControlText kTexte[] = {{ids::Temperaturen, 4813, true}, {ids::Hinweis, 4814}};
    setControlTexts(kTexte);
    setStandardButtonTexts();
    FillMonatsTemps();
    control<QPushButton>(ui::kIdOk)->setEnabled(IstOrtGewaehlt(m_strOrt));

    connectOnce([this] {
        for (QLineEdit* feld : m_edtMonat)
            connect(feld, &QLineEdit::textChanged, this, [this] { OnAenderung(); });
    });
    return true;
}

void CDlgQTemp::FillMonatsTemps()
{
    // Any mode other than 3 or 4 reports a fault, but the fields are filled all the same.
    if (m_wModus != 3 && m_wModus != 4)
        ZeigeFehler(3162, u"CDlgQTemp::FillMonatsTemps");
    m_bLaden = true;
    // One decimal, as the source keeps its temperatures.
    for (std::size_t m = 0; m < 12; ++m)
        m_edtMonat[m]->setText(QString::number(static_cast<double>(m_fMonat[m]), 'f', 1));
    m_bLaden = false;
    // Freshly filled fields count as unchanged.
    m_bModified = false;
}

bool CDlgQTemp::DarfSpeichern()
{
    // The callback is optional; without one only the library check can refuse.
    if (projektAenderbar && !projektAenderbar())
        return false;
    if (IGlobal::IstBiboName(m_strOrt) != 0) {
        MsgBoxTextID(4300, kProgrammName, platform::msg::IconInformation, window());
        return false;
    }
    return true;
}

// Returns 0 to keep the dialog open (refused field, wrong mode), kEndCancel to close without
// storing (nothing changed, question declined, storing not allowed), kEndOk after storing.
int CDlgQTemp::SaveMonatsTemps()
{
    if (!updateData(true))
        return 0;
    if (!m_bModified)
        return ui::kEndCancel;
    CKVXString frage;
    frage.Format(3299u, m_strOrt);
    if (MsgBoxCaptionID(frage, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                        window()) != platform::msg::AnswerYes)
        return ui::kEndCancel;
    if (m_wModus != 3 && m_wModus != 4) {
        ZeigeFehler(3094, u"DlgQTemp::MonatsTemps");
        return 0;
    }
    if (!DarfSpeichern())
        return ui::kEndCancel;
    // Stores only into m_fMonat; the caller takes the values from there.
    m_fMonat = m_fEingabe;
    m_bModified = false;
    return ui::kEndOk;
}

void CDlgQTemp::onOk()
{
    // An end code of 0 keeps the dialog open.
    if (const int ende = SaveMonatsTemps())
        endDialog(ende);
}

void CDlgQTemp::onCancel()
{
    // Cancel with changes and a chosen place goes through the same save question, so it can still
    // end with kEndOk.
    if (!m_bModified || !IstOrtGewaehlt(m_strOrt)) {
        endDialog(ui::kEndCancel);
        return;
    }
    if (const int ende = SaveMonatsTemps())
        endDialog(ende);
}

void CDlgQTemp::OnAenderung()
{
    if (!m_bLaden)
        m_bModified = true;
}

CDlgQMedium::CDlgQMedium(QWidget* parent) : Dialog(kVorlage, parent) {}

void CDlgQMedium::doDataExchange(ui::DataExchange& dx)
{
    // m_nMedium indexes the four radio buttons of the group that starts at Sonden.
    dx.radio(vorlage201::Sonden, 4, m_nMedium);
}

bool CDlgQMedium::onInitDialog()
{
    widget()->setWindowTitle(ui::qtext(CKVXString(4807u, nullptr)));
    setControlTexts({{vorlage201::Frage, 4808},
                     {vorlage201::Sonden, 4809},
                     {vorlage201::Flachkollektor, 4810},
                     {vorlage201::Luft, 4811},
                     {vorlage201::Wasser, 4812}});
    setStandardButtonTexts();
    return Dialog::onInitDialog();
}
