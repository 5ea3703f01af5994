// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/OrtsNamen.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "windows/KlimaLaender.h"
#include "windows/NameDlg.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {
// The index of the all-postcodes entry after the ten digits, the same value as
// COrtsFilter::kPLZAlle.
constexpr int kPLZAlle = 10;
constexpr unsigned int kTextKollision = 7762;

bool gleichOhneFall(std::u16string_view a, std::u16string_view b)
{
    // Lengths are compared first, so only equal-length texts reach OBTcompareNoCase.
    return a.size() == b.size() && OBTcompareNoCase(CKVXString(a), CKVXString(b)) == 0;
}

// The text id of the kind's name in the prompt.
unsigned int artText(unsigned int art)
{
    switch (art) {
    case kaBodenort:
        return 3143;
    case kaKlimaort:
        return 3144;
    case kaWetterort:
        return 3145;
    case kaSonnenort:
        return 3712;
    default:
        // Unknown kinds are prompted with the weather place's text.
        return 3145;
    }
}
} // namespace

void FuellePLZListe(QComboBox* liste)
{
    if (!liste)
        return;
    const QSignalBlocker block(liste);
    liste->clear();
    // Entries 0 to 9 are "0..." to "9...", then text 4564 at index 10, which is selected.
    for (int z = 0; z < 10; ++z)
        liste->addItem(QString::number(z) + QStringLiteral("..."));
    liste->addItem(ui::qtext(CKVXString(4564, nullptr)));
    liste->setCurrentIndex(kPLZAlle);
}

void SortiereOrtsNamen(std::vector<std::u16string>& namen)
{
    // stable_sort keeps names that shownNameBefore does not order in the order they came.
    std::stable_sort(namen.begin(), namen.end(), [](const std::u16string& a, const std::u16string& b) {
        return ui::shownNameBefore(ui::qtext(a), ui::qtext(b));
    });
}

void FuelleOrtsListe(QComboBox* liste, const CKVXStringArray& orte)
{
    if (!liste)
        return;
    std::vector<std::u16string> v = orte.items();
    SortiereOrtsNamen(v);
    const QSignalBlocker block(liste);
    liste->clear();
    for (const auto& ort : v)
        ui::addName(*liste, ui::qtext(ort));
    liste->setCurrentIndex(-1);
}

CKVXString OrtsNameMitLand(const CKVXString& name, std::uint32_t land)
{
    // Unchanged for other places (0) or when the name already carries a country code; an empty
    // code also leaves it as it is.
    if (land == 0 || LandVonOrt(name) != 0)
        return name;
    const CKVXString kuerzel = CKVXdatenProvider::get().getLandKuerzel(land);
    if (kuerzel.m_str.empty())
        return name;
    CKVXString klammer;
    klammer.Format(5354u, kuerzel);
    return CKVXString(name.m_str + u" " + klammer.m_str);
}

bool FrageNeuenOrtsNamen(unsigned int art, TOrbentaListID liste,
                         std::initializer_list<std::u16string_view> suffixe, CKVXString& name,
                         platform::Window* parent, std::uint32_t land)
{
    const std::optional<CKVXString> eingabe = FrageKomponentenNamen(art, artText(art), parent);
    if (!eingabe)
        return false;
    name = *eingabe;
    // Blanks and tabs are cut from both ends; a name of blanks only ends with false and no
    // message.
    while (!name.m_str.empty() && (name.m_str.back() == u' ' || name.m_str.back() == u'\t'))
        name.m_str.pop_back();
    while (!name.m_str.empty() && (name.m_str.front() == u' ' || name.m_str.front() == u'\t'))
        name.m_str.erase(0, 1);
    if (name.m_str.empty())
        return false;
    // The country code is added before the checks, so duplicates are compared in that form across
    // the whole list, not just one country.
    name = OrtsNameMitLand(name, land);
    CKVXStringArray alle;
    CKVXdatenProvider::get().getListe(alle, liste, 1, nullptr, 0);
    if (NameEnthalten(alle, name)) {
        CKVXString text;
        text.Format(3277u, name);
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, parent);
        return false;
    }
    // A name that is an existing name plus a suffix, or the reverse, is refused, ignoring case.
    // With suffix "-2", existing "Lodz" and new "lodz-2": 6 = 4 + 2, "lodz" matches "Lodz" and the
    // tail matches, so message 7762 names both.
    const std::u16string_view neu = name.m_str;
    for (const auto& ort : alle.items()) {
        const std::u16string_view alt = ort;
        for (const std::u16string_view s : suffixe) {
            const bool neuIstAltPlus = neu.size() == alt.size() + s.size() &&
                                       gleichOhneFall(neu.substr(0, alt.size()), alt) &&
                                       gleichOhneFall(neu.substr(alt.size()), s);
            const bool altIstNeuPlus = alt.size() == neu.size() + s.size() &&
                                       gleichOhneFall(alt.substr(0, neu.size()), neu) &&
                                       gleichOhneFall(alt.substr(neu.size()), s);
            if (neuIstAltPlus || altIstNeuPlus) {
                CKVXString text;
                text.Format(kTextKollision, name, CKVXString(alt));
                MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, parent);
                return false;
            }
        }
    }
    // True leaves name trimmed and, where a country was given, with its code.
    return true;
}
