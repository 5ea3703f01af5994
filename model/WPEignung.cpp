// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WPEignung.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/WPumpe2.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/HerstellerDaten.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// Whether a heat-source kind (value 261 of the heat source, 0 to 6) takes a
// heat pump of the medium type; a medium type outside the table fits nothing.
bool artAkzeptiert(TQuellMedium quellenArt, int medienTyp)
{
    const auto typ = AlsMedienTyp(medienTyp);
    return typ && QuellMediumNimmt(quellenArt, *typ);
}

// The first of the project's source kinds that does not take a heat pump of
// the medium type; nothing when every kind takes it.
std::optional<TQuellMedium> verweigerndeArt(TQuellMedium art1, std::optional<TQuellMedium> art2,
                                            int medienTyp)
{
    if (!artAkzeptiert(art1, medienTyp))
        return art1;
    if (art2 && !artAkzeptiert(*art2, medienTyp))
        return art2;
    return std::nullopt;
}

// The names in the message of a heat pump that does not suit its source: the
// medium types 0 to 4 and the source kinds 0 to 6. Kinds 4 and 6 have no name
// of their own (the heat-source page offers neither); both are ground.
constexpr unsigned int kMedienTypNamen[] = {7401, 7402, 7403, 7404, 7405};
constexpr unsigned int kQuellenArtNamen[] = {7406, 7407, 7408, 7409, 7410, 7411, 7410};
constexpr unsigned int kUnbekannterTyp = 7412;
// "%s lub %s": two names of which either suits.
constexpr unsigned int kOderText = 7413;
constexpr unsigned int kNichtPassendText = 7400;

CKVXString textVon(unsigned int textId)
{
    CKVXString text;
    text.LoadStringW(textId);
    return text;
}

// The maximum flow temperature is compared in whole degrees plus half a kelvin.
bool erreichtVorlauf(float maxVorlaufC, float verlangtC)
{
    return std::trunc(maxVorlaufC) + 0.5f >= verlangtC;
}

} // namespace

bool CWPumpe2::PasstZuQuellenMedium(int quellenArt1, int quellenArt2)
{
    try {
        const auto art1 = AlsQuellMedium(quellenArt1);
        if (!art1)
            ThrowFehler(3162, u"CWPumpe2::PasstZuQuellenMedium1");
        std::optional<TQuellMedium> art2;
        if (quellenArt2 >= -1) {
            art2 = AlsQuellMedium(quellenArt2);
            if (!art2)
                ThrowFehler(3162, u"CWPumpe2::PasstZuQuellenMedium2");
        }
        return !verweigerndeArt(*art1, art2, medienTyp());
    } catch (const platform::UserException&) {
        ZeigeFehler(3113, u"WPumpe2::PasstZuQuellenMedium");
        return false;
    }
}

CKVXString CWPumpe2::WarumNichtPassend(int quellenArt1, int quellenArt2) const
{
    const auto art1 = AlsQuellMedium(quellenArt1);
    if (!art1)
        return {};
    std::optional<TQuellMedium> art2;
    if (quellenArt2 >= -1) {
        art2 = AlsQuellMedium(quellenArt2);
        if (!art2)
            return {};
    }
    const int typ = medienTyp();
    const std::optional<TQuellMedium> verweigert = verweigerndeArt(*art1, art2, typ);
    if (!verweigert)
        return {};
    CKVXString passende;
    for (const unsigned int t : {0u, 1u, 2u, 3u, 4u}) {
        if (!QuellMediumNimmt(*verweigert, static_cast<TMedienTyp>(t)))
            continue;
        const CKVXString name = textVon(kMedienTypNamen[t]);
        if (passende.m_str.empty()) {
            passende = name;
        } else {
            CKVXString beide;
            beide.Format(kOderText, passende, name);
            passende = beide;
        }
    }
    const auto wpTyp = AlsMedienTyp(typ);
    const CKVXString typName =
        textVon(wpTyp ? kMedienTypNamen[static_cast<std::size_t>(Zahl(*wpTyp))] : kUnbekannterTyp);
    CKVXString meldung;
    meldung.Format(kNichtPassendText, getNameRef(), typName,
                   textVon(kQuellenArtNamen[static_cast<std::size_t>(Zahl(*verweigert))]), passende);
    return meldung;
}

bool CWPumpe2::IstWWSonderModell() const
{
    return ::IstWWSonderModell(getNameRef());
}

bool PasstWPzuAuslegung(const CKVXString& wpName, float& heizLeistungKW, int medienTyp, int /*ohneWirkung*/,
                        int luftTemp1C, int ohneTempTest, int auslegungsArt, int zweiterPunkt, int luftTemp2C,
                        float quellTempC, float vorlaufTemp2C, float vorlaufTempC, float ruecklaufTempC,
                        float heizLastKW, int mitZwischenWT, float abluftVolumenstrom, int hybridModus)
{
    heizLeistungKW = 0.0f;
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, wpName);

    if (!wp.get(idAuslegung).GetBoolVal())
        return false;
    if (medienTyp < 0)
        return true;
    if (IstHybridWP(wpName) != (hybridModus != 0))
        return false;
    if (medienTyp == Zahl(TMedienTyp::Wasser) && COstrevikDaten::istWPmitZWT(wpName) != (mitZwischenWT != 0))
        return false;
    if (wp.get(idMedienTyp).GetIntVal() != medienTyp)
        return false;
    if (hybridModus != 0)
        return true;

    if (medienTyp == Zahl(TMedienTyp::Luft)) {
        const int minLuftTempC = wp.get(idMinLuftTemp).GetIntVal();
        if (luftTemp1C < minLuftTempC)
            return false;
        if (zweiterPunkt != 0 && luftTemp2C < minLuftTempC)
            return false;
    }
    if (ohneTempTest == 0) {
        if (auslegungsArt == 1 || zweiterPunkt != 0) {
            const float tempC =
                medienTyp == Zahl(TMedienTyp::Luft) ? static_cast<float>(luftTemp2C) : quellTempC;
            if (!erreichtVorlauf(wp.getMVT(tempC), vorlaufTemp2C))
                return false;
        }
        if (!erreichtVorlauf(wp.getMVT(quellTempC), vorlaufTempC))
            return false;
    }

    wp.Leistung(wlaHeizLeistung, quellTempC, vorlaufTempC, vorlaufTempC, ruecklaufTempC, heizLeistungKW,
                abluftVolumenstrom, heizLastKW);
    return heizLeistungKW >= heizLastKW;
}

bool IstWWSonderModell(const CKVXString& /*modell*/)
{
    return false;
}

unsigned int GetWWSonderSpeicherTyp()
{
    return 5;
}
