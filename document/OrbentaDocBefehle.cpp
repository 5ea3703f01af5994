// SPDX-License-Identifier: GPL-3.0-or-later
// The result commands of the heating-cost comparison, the energy-coverage and
// CO2 charts, and the PV calculation as the document's own commands start it:
// each checks the project, evaluates its year, computes the figures and hands
// them to the window.
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/KostenGrafikAnzeige.h"
#include "model/ModellHooks.h"
#include "platform/os/message_service.h"

#include <exception>

namespace {

// The central check as the result commands run it: sheets hidden, with its
// messages.
bool ProjektPruefen(COrbentaDoc& doc)
{
    int quelleOK = 1;
    return doc.CheckProjektDaten(quelleOK, true, false);
}

// Whether a picture mode of the heating-cost comparison shows a chart alone
// on the screen: -1 the running costs, -2 the economy.
bool IstFensterModus(int modus)
{
    return modus == -1 || modus == -2;
}

// The report picture of a picture mode written into a file: 1 the running
// costs (671), 2 the economy's total yearly costs (672), 3 the economy's
// investment costs (685); 0 for any other mode.
unsigned int BildIdDesModus(int modus)
{
    switch (modus) {
    case kKostenGrafikBetrieb:
        return 671;
    case kKostenGrafikWirtschaft:
        return 672;
    case kKostenGrafikInvest:
        return 685;
    default:
        return 0;
    }
}

} // namespace

void COrbentaDoc::OnHeizkostenVergleich()
{
    CKVXString ausgabe;
    ZeigeHeizkostenVergleich(CKVXString(), ausgabe, 1);
}

void COrbentaDoc::ZeigeHeizkostenVergleich(const CKVXString& bild, CKVXString& ausgabe, int modus)
{
    try {
        if (!ProjektPruefen(*this))
            return;
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        THeizkostenVergleichDaten vergleich;
        GetHeizkostenVergleichDaten(daten, vergleich);
        if (!bild.m_str.empty() && !IstFensterModus(modus)) {
            // A picture beside the report bild, drawn from the figures the
            // page would show; a mode that names no chart writes nothing.
            const unsigned int bildId = BildIdDesModus(modus);
            IReportUmgebung* report = ReportUmgebung();
            if (bildId == 0 || report == nullptr)
                return;
            bool negativ = false;
            const CKostenGrafikAnzeige grafik{modus,
                                              BerechneKostenGrafik(vergleich, m_Projekt, modus, negativ)};
            if (negativ)
                MsgBoxTextID(6404, 4221, platform::msg::IconInformation);
            CKVXString datei;
            if (report->SchreibeBild(*this, bildId, bild, grafik, datei))
                ausgabe = datei;
            return;
        }
        const CKVXString geschrieben =
            m_fenster.ZeigeFenster(CHeizkostenVergleichAnzeige{vergleich, bild, modus});
        if (!geschrieben.m_str.empty())
            ausgabe = geschrieben;
    } catch (const std::exception&) {
        ZeigeFehler(3430, nullptr);
    }
}

void COrbentaDoc::OnEnergiedeckung()
{
    try {
        if (!ProjektPruefen(*this))
            return;
        const unsigned int titelId = GetEnergiedeckungTitelId();
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        // The design output per heat-pump unit at each outdoor temperature,
        // with the full design (not only the flow temperature).
        auto auslegung = [this](int aussenTempC) {
            float quellTempC = 0.0f;
            float vorlaufC = 0.0f;
            float leistungKW = 0.0f;
            GetDimWerteWQ1(aussenTempC, quellTempC, vorlaufC, leistungKW, false, 0);
            return leistungKW;
        };
        TEnergiedeckungDaten d;
        if (getEnergiedeckungDaten(ergebnisse, daten, auslegung, d))
            m_fenster.ZeigeFenster(CEnergiedeckungAnzeige{titelId, d});
    } catch (const std::exception&) {
        // The failing step has shown its message.
    }
}

void COrbentaDoc::OnCo2Vergleich()
{
    ZeigeCo2Vergleich(kCo2Absolut);
}

void COrbentaDoc::ZeigeCo2Vergleich(unsigned int modus)
{
    try {
        if (!ProjektPruefen(*this))
            return;
        CAuswertDaten daten;
        try {
            COrbentaErgebnisse ergebnisse;
            float strom[12] = {};
            GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        } catch (const std::exception&) {
            ZeigeFehler(modus == kCo2Absolut ? 6134 : 6146, nullptr);
            return;
        }
        TCo2VergleichDaten d;
        if (GetCo2VergleichDaten(daten, d, modus))
            m_fenster.ZeigeFenster(CCo2VergleichAnzeige{d, modus});
    } catch (const std::exception&) {
        // The failing step has shown its message.
    }
}

bool COrbentaDoc::BerechnePvDaten(bool berechnen, bool evAusErtrag, const CKVXString& ort, bool still)
{
    return BerechnePvDaten(berechnen, evAusErtrag, ort, still,
                           [this](COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten) {
                               float strom[12] = {};
                               GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
                           });
}
