// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/HausErgebnisse.h"

#include "core/Fehler.h"
#include "core/KostenDaten.h"
#include "document/OrbentaDoc.h"
#include "shared/store/EnumTexte.h"

#include <exception>

namespace {

constexpr unsigned int kKeineErgebnisse = 3122;
constexpr unsigned int kMitVorlauf = 3536;
constexpr unsigned int kVorlaufErsetzt = 3537;
// An output this small (kW) is shown as none.
constexpr float kKeineLeistungKW = 0.01f;

} // namespace

void BerechneHausErgebnisse(COrbentaDoc& doc, CHausErgebnisWerte& w)
{
    // Reset before the evaluation, so that a failing year leaves jahreswerte false and every month
    // at 0 for the dialog.
    w.jahreswerte = false;
    w.heizleistungKW.fill(0.0f);
    w.vorlaufC.fill(0.0f);
    w.projektName = doc.GetProjektName();
    w.solarProjekt = doc.IstSolarProjekt();
    try {
        CAuswertDaten daten;
        float strom[12] = {};
        doc.GetJahresErgebnisse(w.ergebnisse, daten, strom, 0, 0.0f);
        w.waermeWPHeizungKWh = daten.Wert(7);
        w.waermeWPWWKWh = daten.Wert(8);
        w.zusatzHeizungKWh = daten.Wert(9);
        w.zusatzWWKWh = daten.Wert(10);
        w.solarHeizungKWh = daten.Wert(20);
        w.solarWWKWh = daten.Wert(21);
        // The ground's solar heat also takes the record's extra value at index kAnzahl, the heat
        // pump's use of solar heat.
        w.solarErdreichKWh = daten.Wert(22) + daten.Wert(CAuswertDaten::kAnzahl);
        w.jahreswerte = true;
    } catch (const std::exception&) {
        // The list and the chart stay empty: the year they come from failed.
        ZeigeFehler(kKeineErgebnisse, u"OrbentaViewDlg::Jahreswerte");
        // Returning here skips both month loops, so the list and the chart get no months and the
        // caller gets no exception.
        return;
    }
    try {
        // The twelve months, numbered 0 to 11, are asked one at a time; a throw in any month fails
        // the whole call.
        for (std::uint16_t m = 0; m < 12; ++m) {
            float kw = 0.0f;
            doc.MomentanerHeizbedarf(m, kw, false, 0.0f, nullptr);
            w.heizleistungKW[m] = kw;
        }
    } catch (const std::exception&) {
        // Unlike the year's failure, a month's failure is raised to the caller; months already
        // computed keep their values.
        ThrowFehler(kKeineErgebnisse, u"OrbentaViewDlg::MomentanerHeizbedarf");
    }
    try {
        for (std::uint16_t m = 0; m < 12; ++m)
            doc.MomentaneVorlaufTemp(m, w.vorlaufC[m]);
    } catch (const std::exception&) {
        ThrowFehler(kKeineErgebnisse, u"OrbentaViewDlg::MomentaneVorlaufTemp");
    }
}

CKVXString HausMonatsZeile(int monat, float heizleistungKW, float vorlaufC)
{
    // Clamps near-zero outputs: 0.005 kW shows as 0.0, while 0.02 kW shows as 0.0 too through %.1f
    // but is kept.
    const float kw = heizleistungKW <= kKeineLeistungKW ? 0.0f : heizleistungKW;
    CKVXString zeile;
    zeile.Format(u"%s\t%.1f", CKVXString(getMonatAbkIDS(static_cast<unsigned short>(monat)), nullptr),
                 static_cast<double>(kw));
    // When the line has a "(", text 3537 is formatted with only the part before it, so that part
    // is dropped.
    const std::size_t klammer = zeile.m_str.find(u'(');
    CKVXString neu;
    if (klammer == std::u16string::npos)
        neu.Format(kMitVorlauf, zeile, static_cast<double>(vorlaufC));
    else
        neu.Format(kVorlaufErsetzt, CKVXString(zeile.m_str.substr(0, klammer)),
                   static_cast<double>(vorlaufC));
    return neu;
}
