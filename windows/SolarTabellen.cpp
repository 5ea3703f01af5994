// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SolarTabellen.h"

#include "core/Fehler.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/EnumTexte.h"
#include "shared/store/ListIDs.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlLesen.h"
#include "ui/control_group.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QStringList>

#include <string>

namespace solartabelle {

bool LeseZelle(const QString& zelle, std::optional<float>& zahl)
{
    // The value is cleared first, so an empty cell or the no-data text gives true with no number,
    // and a refused text leaves no value behind.
    zahl.reset();
    QString text = zelle.trimmed();
    if (text.isEmpty() || text == ui::qtext(Text(3456)))
        return true;
    // A decimal comma becomes the point that LeseFloat reads: "2,5" turns into "2.5" and gives
    // 2.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::u16string u = ui::ktext(text).m_str;
    const GeleseneZahl<float> gelesen = LeseFloat(u);
    // A number followed by more text, such as "2.5 kW", is refused rather than read in part.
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

void FuelleKollektorListen(QComboBox& typ, QComboBox& name)
{
    typ.clear();
    for (int k = 0; k < 4; ++k)
        typ.addItem(ui::qtext(Text(getSolarkollektorIDS(k))));
    name.clear();
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidSolarKollektoren, 1, nullptr, 0);
    // The names are sorted by how they are shown before they are added, so the list's order
    // follows what the user reads.
    QStringList liste;
    for (const std::u16string& n : namen.items())
        liste << ui::qtext(n);
    ui::sortByShownName(liste);
    ui::addNames(name, liste);
}

void Zeige(QWidget* dialog, int id, bool an)
{
    ui::CEnablerDisabler::ShowItem(dialog, static_cast<unsigned int>(id),
                                   an ? ui::show_command::Show : ui::show_command::Hide);
}

void Enable(QWidget* dialog, int id, bool an)
{
    ui::CEnablerDisabler::EnableItem(dialog, static_cast<unsigned int>(id), an);
}

} // namespace solartabelle
