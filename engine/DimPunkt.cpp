// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DimPunkt.h"

#include "core/Fehler.h"
#include "engine/DimAuswahl.h"
#include "engine/DimDokument.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXString.h"

#include <cmath>

namespace {

// Caption text ID of both messages in PruefeDimPunktTemp; KandidatenListe.cpp passes the same
// value, 3193, as a literal.
constexpr unsigned int kDoborCaption = 3193;
// A heat pump delivers no flow temperature from 66 °C on.
constexpr float kVorlaufGrenzeC = 66.0f;

} // namespace

int MinDimPunktTemp(IDimDokument& dokument, CDimPunktAuswahl& a)
{
    // NaN, infinities and magnitudes over 1e6 raise 3105 before the truncating cast, so the
    // conversion to int stays in range.
    if (!std::isfinite(a.normAussenTempC) || std::fabs(a.normAussenTempC) > 1.0e6f)
        ThrowFehler(3105, u"CDimPage::SetMinDimPunktTemp");
    // Truncation goes toward zero: -12.7 gives -12 and 3.9 gives 3.
    const int startC = static_cast<int>(std::trunc(a.normAussenTempC));
    // In a mode without a design point, or with no kind chosen (-1), the truncated norm
    // temperature is returned and the document is not asked.
    if (!CDimAuswahl::MitDimPunkt(a.betriebsweise) || a.wpTyp < 0)
        return startC;
    // The search rises one degree at a time. If startC is already above 12, the body never runs
    // and control falls through to the message.
    for (int t = startC; t <= kHoechsteDimPunktTempC; ++t) {
        float quellTempC = 0.0f;
        float vorlaufTempC = 0.0f;
        float leistungKW = 0.0f;
        // nurVorlauf is true, so only the flow temperature is computed here.
        dokument.GetDimWerte(CDimAuswahl::getIdxQME(a.wpTyp), t,
                             CDimAuswahl::IstMonoBiParallel(a.betriebsweise),
                             CDimAuswahl::IstMonoBiAlternativ(a.betriebsweise), a.anzahl, quellTempC,
                             vorlaufTempC, leistungKW, true);
        // With the flow temperature only, the computed source temperature is 0.
        if (a.wpTyp != 0 && a.wpTyp != 3)
            a.quellTempC = static_cast<int>(quellTempC);
        // This kind check comes after the document call and after the source-temperature store. A
        // kind above 3 is therefore still passed to the document once before 3162 is raised.
        if (a.wpTyp > 3)
            ThrowFehler(3162, u"CDimPage::SetMinDimPunktTemp");
        // Example: flow temperatures of 68, 67 and 65 °C at -12, -11 and -10 °C return -10.
        if (vorlaufTempC < kVorlaufGrenzeC)
            return t;
    }
    MsgBoxTextID(3821, kProgrammName, platform::msg::ButtonsOk);
    // Returns the larger of startC and 13: a startC of -12 gives 13, and a startC of 14 gives 14.
    return startC > kHoechsteDimPunktTempC ? startC : kHoechsteDimPunktTempC + 1;
}

bool PruefeDimPunktTemp(int betriebsweise, int minDimPunktTempC, int& dimPunktTempC)
{
    // A mode without a design point accepts any value and leaves it unchanged.
    if (!CDimAuswahl::MitDimPunkt(betriebsweise))
        return true;
    CKVXString text;
    // The lower bound is checked first. When the lowest temperature is itself above 12
    // (MinDimPunktTemp can return 13), a value below it is raised to it and the upper check is not
    // reached in this call.
    if (dimPunktTempC < minDimPunktTempC) {
        text.Format(3373, minDimPunktTempC);
        MsgBoxCaptionID(text, kDoborCaption, platform::msg::ButtonsOk);
        dimPunktTempC = minDimPunktTempC;
        return false;
    }
    if (dimPunktTempC > kHoechsteDimPunktTempC) {
        text.Format(3374, kHoechsteDimPunktTempC);
        MsgBoxCaptionID(text, kDoborCaption, platform::msg::ButtonsOk);
        dimPunktTempC = kHoechsteDimPunktTempC;
        return false;
    }
    return true;
}
