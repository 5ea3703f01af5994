// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KomponentenHilfen.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "model/ProjektKontext.h"
#include "platform/os/message_service.h"

#include <climits>

// Turns stored values into the numbers the calculations take, with out-of-range and non-finite
// inputs mapped to fixed answers instead of undefined casts, and checks values against ranges or
// for finiteness. It also loads texts by id and reaches the options, the change listener and the
// plug-in services through the running program. Each of these is null-checked, so without a
// program the helpers return empty, zero or false.
double AlsZahl(const CKVXVariant& wert)
{
    switch (wert.GetKVXType()) {
    case dtFloat:
        return wert.GetFloatVal();
    case dtUInt:
        return wert.GetUIntVal();
    case dtInt:
        return wert.GetIntVal();
    case dtBool:
        return wert.GetBoolVal() ? 1.0 : 0.0;
    case dtLong:
        return static_cast<double>(wert.GetLongVal());
    case dtUShort:
        return wert.GetUShortVal();
    case dtULong:
        return static_cast<double>(wert.GetULongVal());
    default:
        return 0.0;
    }
}

unsigned int GesaettigtUInt(double wert)
{
    // Written as a negated comparison so that not a number fails it too: -3.5 and NaN both give 0.
    if (!(wert >= 0.0))
        return 0;
    // UINT_MAX converts to double exactly, so 4294967295.0 and above, +infinity included, stop
    // here before a cast that would be undefined.
    if (wert >= static_cast<double>(UINT_MAX))
        return UINT_MAX;
    return static_cast<unsigned int>(wert);
}

bool AusserhalbBereich(double wert, const Wertebereich& bereich)
{
    // Not a number fails both comparisons, so only the finiteness test puts it outside the range.
    return !std::isfinite(wert) || wert < bereich.minimum || wert > bereich.maximum;
}

void PruefeEndlich(std::span<const float> werte, const char16_t* kontext)
{
    for (const float wert : werte) {
        if (!std::isfinite(wert))
            ThrowFehler(3105, kontext);
    }
}

CKVXString LadeText(unsigned int textId)
{
    return CKVXString(textId, nullptr);
}

CKVXString BiboName(unsigned int textId)
{
    CKVXString name = LadeText(textId);
    name.m_str += u"_";
    name += 3621u;
    return name;
}

CKVXString ReportNichtZutreffend()
{
    const CKVXString& text = GetNichtZutreffendText();
    return text.m_str.empty() ? LadeText(3673) : text;
}

COptionsManager* OptionenOderNull()
{
    IAnwendung* anwendung = GetAnwendung();
    return anwendung ? &anwendung->GetOptionsManager() : nullptr;
}

CKVXString StringOptionOderLeer(std::uint16_t id)
{
    CKVXString text;
    if (COptionsManager* opt = OptionenOderNull(); opt && opt->HasOption(id))
        opt->GetStringWert(id, text);
    return text;
}

int IntOptionOderNull(std::uint16_t id)
{
    int wert = 0;
    if (COptionsManager* opt = OptionenOderNull(); opt && opt->HasOption(id))
        opt->GetIntOption(id, wert);
    return wert;
}

void ZeigeHinweis(unsigned int textId)
{
    MsgBoxTextID(textId, kProgrammName, platform::msg::IconInformation);
}

void MeldeDatenGeaendert()
{
    if (IDatenAenderung* aenderung = GetDatenAenderung())
        aenderung->DatenGeaendert();
    // Runs whether or not a listener exists, and sets option 1362 to 1.
    if (COptionsManager* opt = OptionenOderNull()) {
        opt->ResetWarnungen();
        opt->SetLongWert(kOptionWarnKeinHeizen, 1);
    }
}

bool SolarGeladen()
{
    const IPluginDienste* dienste = GetPluginDienste();
    // Without plug-in services the plug-in counts as not loaded.
    return dienste && dienste->SolarVerfuegbar();
}

bool PvGeladen()
{
    const IPluginDienste* dienste = GetPluginDienste();
    return dienste && dienste->PvVerfuegbar();
}
