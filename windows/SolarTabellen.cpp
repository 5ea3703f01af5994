// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SolarTabellen.h"

#include "core/Fehler.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlLesen.h"
#include "ui/qt_text.h"

#include <string>

namespace solartabelle {

bool LeseZelle(const QString& zelle, std::optional<float>& zahl)
{
    zahl.reset();
    QString text = zelle.trimmed();
    if (text.isEmpty() || text == ui::qtext(Text(3456)))
        return true;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::u16string u = ui::ktext(text).m_str;
    const GeleseneZahl<float> gelesen = LeseFloat(u);
    if (!gelesen.istGanzerText(u))
        return false;
    zahl = gelesen.wert;
    return true;
}

void MeldeZelle(unsigned int textId, int zeile, int spalte)
{
    CKVXString ort;
    ort.Format(3538u, static_cast<unsigned int>(zeile), static_cast<unsigned int>(spalte));
    ZeigeFehler(textId, ort.m_str.c_str(), kProgrammName);
}

} // namespace solartabelle
