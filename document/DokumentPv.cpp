// SPDX-License-Identifier: GPL-3.0-or-later
// The photovoltaic estimate of the project: yield and own consumption of the
// plant that the project names, stored with the plant through the PV plug-in.
#include "document/DokumentPv.h"

#include "document/OrbentaDoc.h"
#include "shared/values/GlobMeldung.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "document/PvErtragAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "shared/store/DatenProvider.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace {

// The message style of the incomplete-project notice 3260.
constexpr unsigned int kStilInfo = 64;

// The twelve months of a gain record, temperature 0.
void FuelleGewinne(CSolareGewinne& gewinne, const std::array<float, 12>& monate)
{
    // Sets months 0 to 11, each at temperature 0 with the fixed last argument 1.
    for (std::uint16_t m = 0; m < 12; ++m)
        gewinne.SetGewinn(m, 0.0f, monate[m], 1);
}

} // namespace

CPvErtragAnzeige PvErtragAnzeige(const TPvErgebnis& r)
{
    CPvErtragAnzeige anzeige;
    anzeige.ertragKWh = r.monatsErtrag;
    for (std::size_t m = 0; m < 12; ++m) {
        // The months' own consumptions are shares of yearly figures and can
        // exceed a weak month's yield: a bar never stacks above its yield.
        const float ertrag = std::max(0.0f, r.monatsErtrag[m]);
        // For example, a yield of 100 with a household share of 80 and a heat-pump share of 40
        // gives household 80, heat pump 20 and rest 0. A negative yield counts as 0, so all three
        // parts are 0.
        const float haushalt = std::clamp(r.evHaushaltMonate[m], 0.0f, ertrag);
        const float waermepumpe = std::clamp(r.evWPMonate[m], 0.0f, ertrag - haushalt);
        anzeige.haushaltKWh[m] = haushalt;
        anzeige.waermepumpeKWh[m] = waermepumpe;
        anzeige.restKWh[m] = ertrag - haushalt - waermepumpe;
    }
    return anzeige;
}

void CDokumentPv::FuellePvProjektEingaben(const CKVXString& modul, const CKVXString& ort, TPvEingaben& e)
{
    structKollDaten modulDaten;
    // The yield per kWp is read from the provider's collector data for the module.
    CKVXdatenProvider::get().getKollektorDatenPv(modul, modulDaten);
    e.ertragProKWp = modulDaten.fPvErtragKWhProKWp;
    // An empty ort falls back to the house's climate location.
    const CKVXString platz = ort.m_str.empty() ? m_Haus.get(idKlimaort).GetStringVal() : ort;
    CKVXdatenProvider::get().getPvDaten(platz, e.ortFaktor);
    CWQuelle2* quelle = m_doc.GetWQuelle(true);
    // A heating rod counts when the source is mono-energetic or the house's hot-water setting is
    // 2.
    e.mitHeizstab = quelle->IstMonoEnergetisch() || IntWert(m_Haus.get(idWWmitWP)) == 2;
    e.solarUndPv = m_Haus.ProjMitSolar() && m_Haus.ProjMitPv();
    e.wwProTag = UIntWert(m_Haus.get(idWWproTag));
    e.wwSpeicherVolumen = UIntWert(m_Haus.get(idWWSpeicherVolumen));
    // hpv is read only when the HPS setting is 1; otherwise it is 0.
    e.hpv = IntWert(m_Haus.get(idHPS)) == 1 ? FloatWert(m_Haus.get(idHPV)) : 0.0f;
    e.variante = RequireAnwendung(u"COrbentaDoc::BerechnePvEigenverbrauchProjekt").GetSprachCode();
}

bool CDokumentPv::BerechnePvEigenverbrauchProjekt(const TJahresAuswertung& auswerten, const CKVXString& modul,
                                                  const CKVXString& ort, TPvEingaben& e, TPvErgebnis& r,
                                                  bool still)
{
    // r is cleared first, so every false return leaves an empty result.
    r = TPvErgebnis{};
    // An incomplete project fails before any evaluation; still suppresses message 3260.
    if (!m_doc.IstProjektKomplett()) {
        if (!still)
            MsgBoxTextIDCaption(3260, m_doc.GetProjektName(), kStilInfo);
        return false;
    }
    try {
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        // The evaluation is whatever the caller passes. The overload without it passes the
        // document's yearly evaluation.
        auswerten(ergebnisse, daten);
        // The project inputs are added after the evaluation, on top of the plant fields already in
        // e.
        FuellePvProjektEingaben(modul, ort, e);
        ::BerechnePvEigenverbrauch(daten, ergebnisse, e, r);
        return true;
    } catch (const std::exception&) {
        if (!still)
            ZeigeFehler(3122, nullptr, kProgrammName);
        // r is cleared again because the calculation may have filled part of it before throwing.
        r = TPvErgebnis{};
        return false;
    }
}

EPvErtrag CDokumentPv::GetPvErtragAnzeige(const COrbentaErgebnisse& ergebnisse, const CAuswertDaten& daten,
                                          CPvErtragAnzeige& anzeige)
{
    // The display is cleared first. Every result other than a computed one leaves it empty, and
    // the checks run in order: plug-in, plant name, completeness, module data, switch.
    anzeige = CPvErtragAnzeige{};
    if (!m_doc.GetUmgebung().Plugins().PvVerfuegbar())
        return EPvErtrag::OhneAnlage;
    try {
        const TPvAnlage anlage = LiesPvAnlage();
        if (anlage.name.m_str.empty())
            return EPvErtrag::OhneAnlage;
        if (!m_doc.IstProjektKomplett())
            return EPvErtrag::NichtBerechenbar;
        // A module without its yield data has nothing to show; the data
        // provider would report that, and the calculation itself does.
        if (anlage.modul.m_str.empty() ||
            CKVXdatenProvider::get().getWert(anlage.modul, iddatenpv).GetStringVal().m_str.empty())
            return EPvErtrag::OhneModulDaten;
        // Switched off, the calculation gives no yield.
        if (m_doc.IstPvBerechnungAus())
            return EPvErtrag::Berechnet;
        const bool solarUndPv = m_Haus.ProjMitSolar() && m_Haus.ProjMitPv();
        // The display always computes with both calculation flags on, whatever the plant stores.
        TPvEingaben e = PvEingaben(anlage, true, true, solarUndPv);
        FuellePvProjektEingaben(anlage.modul, CKVXString(), e);
        TPvErgebnis r;
        ::BerechnePvEigenverbrauch(daten, ergebnisse, e, r);
        anzeige = PvErtragAnzeige(r);
        return EPvErtrag::Berechnet;
    } catch (const std::exception&) {
        anzeige = CPvErtragAnzeige{};
        return EPvErtrag::NichtBerechenbar;
    }
}

TPvAnlage CDokumentPv::LiesPvAnlage()
{
    TPvAnlage anlage;
    m_doc.GetProjektString(idPhoto, anlage.name);
    m_doc.GetProjektString(idPVBez, anlage.modul);
    // The plug-in knows no plant without a name: asked for its values it
    // would report an error of its own.
    if (anlage.name.m_str.empty())
        return anlage;
    auto wert = [&](unsigned int id) { return m_doc.GetUmgebung().Plugins().GetPvWert(anlage.name, id); };
    anlage.neigung = FloatWert(wert(idPVNeigung));
    anlage.ausrichtung = IntWert(wert(idPVAusrichtung));
    anlage.leistung = FloatWert(wert(idPVLeistung));
    anlage.svHaushalt = UIntWert(wert(idSVHaushalt));
    anlage.evhh = UIntWert(wert(idEVHH));
    // The stored sum is split into halves, and an odd sum gives the extra unit to evwp2; for
    // example, 7 gives 3 and 4. SpeicherePvDaten adds the halves back.
    const unsigned int evwp = UIntWert(wert(idEVWP));
    anlage.evwp1 = evwp / 2;
    anlage.evwp2 = evwp - anlage.evwp1;
    anlage.pjg = UIntWert(wert(idPJG));
    anlage.dae = IntWert(wert(idDAE));
    anlage.dae2 = IntWert(wert(idDAE2));
    // amopv is kept as the raw value and written back unchanged.
    anlage.amopv = wert(idamopv);
    return anlage;
}

TPvEingaben CDokumentPv::PvEingaben(const TPvAnlage& anlage, bool berechnen, bool evAusErtrag,
                                    bool solarUndPv)
{
    TPvEingaben e;
    e.berechnen = berechnen;
    e.evAusErtrag = evAusErtrag;
    e.solarUndPv = solarUndPv;
    e.svHaushalt = anlage.svHaushalt;
    e.pvLeistung = anlage.leistung;
    // The correction factor comes from the plug-in, by module, tilt and orientation.
    e.korrFaktor =
        m_doc.GetUmgebung().Plugins().GetPvKorrFaktorNA(anlage.modul, anlage.neigung, anlage.ausrichtung);
    e.evhh = anlage.evhh;
    e.dae2 = anlage.dae2;
    return e;
}

bool CDokumentPv::BerechnePvDaten(bool berechnen, bool evAusErtrag, const CKVXString& ort, bool still,
                                  const TJahresAuswertung& auswerten)
{
    TPvAnlage anlage = LiesPvAnlage();
    CSolareGewinne haushalt(0);
    CSolareGewinne waermepumpe(0);
    // Slot 9 holds the household months and slot 10 the heat-pump months. PvDatenBerechnung fills
    // both records in place.
    m_doc.GetUmgebung().Plugins().GetPvGewinne(anlage.name, 9, haushalt);
    m_doc.GetUmgebung().Plugins().GetPvGewinne(anlage.name, 10, waermepumpe);
    const bool solarUndPv = m_Haus.ProjMitSolar() && m_Haus.ProjMitPv();
    return PvDatenBerechnung(anlage, haushalt, waermepumpe, berechnen, evAusErtrag, solarUndPv, ort, still,
                             auswerten);
}

bool CDokumentPv::PvDatenBerechnung(TPvAnlage& anlage, CSolareGewinne& haushalt, CSolareGewinne& waermepumpe,
                                    bool berechnen, bool evAusErtrag, bool solarUndPv, const CKVXString& ort,
                                    bool still, const TJahresAuswertung& auswerten)
{
    // The derived figures are cleared on every path. While the calculation is switched off, the
    // function returns true without storing anything.
    anlage.evhh = 0;
    anlage.evwp1 = 0;
    anlage.evwp2 = 0;
    anlage.pjg = 0;
    if (m_doc.IstPvBerechnungAus())
        return true;
    try {
        if (!berechnen) {
            // The plant keeps its inputs, with no yield and empty months.
            const CSolareGewinne leer9(0);
            const CSolareGewinne leer10(0);
            SpeicherePvDaten(anlage, &leer9, &leer10);
            return true;
        }
        // The document is marked as changed before the plant is written.
        m_doc.GetUmgebung().DatenGeaendert();
        // The plant holds the current peak output, tilt and orientation
        // before the evaluation runs.
        SpeicherePvDaten(anlage, nullptr, nullptr);
        TPvEingaben e = PvEingaben(anlage, berechnen, evAusErtrag, solarUndPv);
        TPvErgebnis r;
        // A failure returns false, and the results are not stored; the plant keeps only the inputs
        // stored just above.
        if (!BerechnePvEigenverbrauchProjekt(auswerten, anlage.modul, ort, e, r, still))
            return false;
        FuelleGewinne(haushalt, r.evHaushaltMonate);
        FuelleGewinne(waermepumpe, r.evWPMonate);
        anlage.evhh = r.evhh;
        anlage.evwp1 = r.evwp1;
        anlage.evwp2 = r.evwp2;
        // pjg is saturated into the unsigned field.
        anlage.pjg = GesaettigtUInt(r.pjg);
        anlage.dae = r.dae;
        anlage.dae2 = r.dae2;
        // The final store writes both month records and every figure.
        SpeicherePvDaten(anlage, &haushalt, &waermepumpe);
        return true;
    } catch (const std::exception&) {
        // Any exception shows 3122, even when still is set.
        ZeigeFehler(3122, u"PV-Daten-Berechnung");
        return false;
    }
}

void CDokumentPv::SpeicherePvDaten(const TPvAnlage& anlage, const CSolareGewinne* haushalt,
                                   const CSolareGewinne* waermepumpe)
{
    // Without the plug-in, nothing is stored, not even the month records.
    if (!m_doc.GetUmgebung().Plugins().PvVerfuegbar())
        return;
    // A null record skips its slot; the store of inputs only uses this.
    if (haushalt != nullptr)
        m_doc.GetUmgebung().Plugins().SetPvGewinne(anlage.name, 9, *haushalt);
    if (waermepumpe != nullptr)
        m_doc.GetUmgebung().Plugins().SetPvGewinne(anlage.name, 10, *waermepumpe);
    // The heat pump's halves are stored as one sum, which saturates.
    const unsigned long long evwpSumme = static_cast<unsigned long long>(anlage.evwp1) + anlage.evwp2;
    // For example, halves of 3000000000 each give 6000000000, which is stored as UINT_MAX.
    const unsigned int evwp = evwpSumme > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(evwpSumme);
    auto setze = [&](unsigned int id, const CKVXVariant& wert) {
        m_doc.GetUmgebung().Plugins().SetPvWert(anlage.name, id, wert);
    };
    setze(idPVLeistung, CKVXVariant(anlage.leistung));
    setze(idPVNeigung, CKVXVariant(anlage.neigung));
    setze(idPVAusrichtung, CKVXVariant(anlage.ausrichtung));
    setze(idSVHaushalt, CKVXVariant(anlage.svHaushalt));
    setze(idEVHH, CKVXVariant(anlage.evhh));
    setze(idEVWP, CKVXVariant(evwp));
    setze(idPJG, CKVXVariant(anlage.pjg));
    setze(idDAE, CKVXVariant(anlage.dae));
    setze(idDAE2, CKVXVariant(anlage.dae2));
    // The shares are derived from the saturated sum, pjg and dae2, and stored with the plant.
    const TPvAnteile anteile = BerechnePvAnteile(evwp, anlage.pjg, anlage.dae2);
    setze(idDAE3, CKVXVariant(anteile.dae3));
    setze(idDAE4, CKVXVariant(anteile.dae4));
    setze(idESA, CKVXVariant(anteile.esa));
    setze(idamopv, anlage.amopv);
    // SavePvDaten runs last, after every value has been set.
    m_doc.GetUmgebung().Plugins().SavePvDaten(anlage.name);
}

bool CDokumentPv::BerechnePvDaten(bool berechnen, bool evAusErtrag, const CKVXString& ort, bool still)
{
    // The default evaluation is the document's yearly results; no central check runs here.
    return BerechnePvDaten(berechnen, evAusErtrag, ort, still,
                           [this](COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten) {
                               float strom[12] = {};
                               m_doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
                           });
}
