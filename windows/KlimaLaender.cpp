// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/KlimaLaender.h"

#include "core/Anwendung.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "shared/store/IGlobal.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QVariant>

std::vector<CKlimaLand> AngeboteneKlimaLaender()
{
    CKVXStringArray namen;
    std::vector<std::uint32_t> ids;
    CKVXStringArray codes;
    GetKlimaLaender(namen, ids, codes);
    CKVXString angeboten;
    // Option 1340 holds the codes of the offered countries.
    RequireAnwendung(u"AngeboteneKlimaLaender").GetOptionsManager().GetStringWert(1340, angeboten);
    std::vector<CKlimaLand> laender;
    // The loop stops at the shorter of the name and id arrays.
    for (int i = 0; i < namen.GetSize() && static_cast<std::size_t>(i) < ids.size(); ++i) {
        CKVXString klammer;
        // Text 5354 formats the code in parentheses. A country is offered only when that formatted
        // text occurs in the option, and an empty result is never offered.
        klammer.Format(5354u, codes.GetAt(i));
        if (!klammer.m_str.empty() && angeboten.m_str.find(klammer.m_str) != std::u16string::npos)
            laender.push_back({namen.GetAt(i), ids[static_cast<std::size_t>(i)], codes.GetAt(i)});
    }
    return laender;
}

void FuelleLaenderListe(QComboBox& liste, std::uint32_t waehle)
{
    liste.clear();
    int gewaehlt = -1;
    for (const CKlimaLand& land : AngeboteneKlimaLaender()) {
        // Id 0 never selects a country, so it falls through to the entry for other places.
        if (land.id == waehle && waehle != 0)
            gewaehlt = liste.count();
        liste.addItem(ui::qtext(land.name), QVariant::fromValue(land.id));
    }
    liste.addItem(ui::qtext(CKVXString(3844, nullptr)), QVariant::fromValue(std::uint32_t{0}));
    // For example, with three offered countries and an id not among them, index 3 is selected,
    // which is the entry for other places.
    liste.setCurrentIndex(gewaehlt >= 0 ? gewaehlt : liste.count() - 1);
}

std::uint32_t LandVonOrt(const CKVXString& ort)
{
    CKVXStringArray namen;
    std::vector<std::uint32_t> ids;
    CKVXStringArray codes;
    GetKlimaLaender(namen, ids, codes);
    const int index = IGlobal::getLandVonOrt(ort, codes);
    // The index found among the codes is mapped to the matching id. A negative or too large index
    // yields 0.
    return index >= 0 && static_cast<std::size_t>(index) < ids.size() ? ids[static_cast<std::size_t>(index)]
                                                                      : 0;
}

std::uint32_t GewaehltesLand(const QComboBox& liste)
{
    // Without a selection, no item data is read.
    return liste.currentIndex() < 0 ? 0 : liste.currentData().value<std::uint32_t>();
}
