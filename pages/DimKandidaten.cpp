// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DimKandidaten.h"

#include "core/Anwendung.h"
#include "document/OrbentaDimDokument.h"
#include "document/OrbentaDoc.h"
#include "engine/KandidatenListe.h"
#include "engine/WPHybrid.h"
#include "model/KomponentenHilfen.h"
#include "pages/DlgCalcDPT.h"
#include "pages/KandidatenSuche.h"
#include "ui_ids/vorlage_159.h"

#include <QListWidget>
#include <QSignalBlocker>

// Fills in the page's two outside steps. SucheWaermepumpen gathers the page's choices and the
// house's design values into the search's inputs. It runs the candidate search with the list's
// signals blocked, then writes the found design output, design data, source temperature and, for a
// hybrid, the design point back to the page. BerechneDimPunkt runs the design-point dialog and
// returns its end code, temperature, kind and heat-pump name. Each call builds a fresh
// COrbentaDimDokument over the page's document.
std::vector<CKVXString> CProgrammKandidaten::SucheWaermepumpen(CDimPage& page)
{
    COrbentaDoc& doc = page.GetDocument();
    CHaus2& haus = doc.GetHaus();
    CKVXStringArray namen;
    // Without an application the name list stays empty and the search gets no names to go through.
    if (IAnwendung* anwendung = GetAnwendung())
        anwendung->GetWPumpenListe(namen, 1);
    CKandidatenListeEingaben e;
    e.auswahl.wpTyp = page.GetWPTyp();
    e.auswahl.betriebsweise = page.GetBetriebsweise();
    e.auswahl.dimPunktTempC = page.GetDimPunktTemp();
    e.auswahl.minDimPunktTempC = page.GetMinDimPunktTemp();
    e.auswahl.hybrid = page.GetHybrid();
    if (CWQuelle2* quelle = doc.GetWQuelle(true))
        e.auswahl.zwischenWT = IntWert(quelle->get(idZwkWt));
    e.auswahl.abluftVolumenstrom = haus.GetAbluftVolumenstrom();
    e.auswahl.normWaermeBedarfKW = static_cast<float>(AlsZahl(haus.get(idNormwaermeBedarf)));
    e.anzahl = page.GetAnzahl();
    e.normAussenTempC = static_cast<float>(AlsZahl(haus.GetNormAussenTemp()));
    e.quellTempC = page.GetQuellTemp();
    e.heizVorlaufC = static_cast<float>(AlsZahl(haus.get(idHeizVorlauf)));
    e.heizRuecklaufC = static_cast<float>(AlsZahl(haus.get(idHeizRuecklauf)));
    COrbentaDimDokument dimDokument(doc);
    CKandidatenListe liste;
    QListWidget* box = page.control(vorlage159::Liste);
    // A hybrid search lists every heat pump that covers the design output
    // alone somewhere; its test moves the design point to where it does.
    int dimPunktTempC = page.GetDimPunktTemp();
    CHybridPruefung hybrid(dimDokument, page.GetHybrid(), page.GetMinDimPunktTemp(), page.GetAnzahl(),
                           dimPunktTempC);
    // Nothing is found until SucheKandidaten reports otherwise.
    bool gefunden = false;
    {
        // The page chooses the first candidate itself once the search is over.
        const QSignalBlocker still(box);
        gefunden = SucheKandidaten(page.widget(), dimDokument, namen, e,
                                   page.GetHybrid() != 0 ? &hybrid : nullptr, box, liste);
    }
    // A cancelled search hands nothing back: the design output stays.
    if (liste.dimDaten.m_str.empty())
        return {};
    // Only a search that produced design data gets here. The output, data and source temperature
    // are written back even when gefunden is false; only the names are then withheld.
    page.SetDimLeistung(liste.punkt.leistungKW);
    page.SetDimDaten(liste.dimDaten);
    // e.quellTempC goes back to the page after the search, so whatever the search leaves in it
    // becomes the page's source temperature.
    page.SetQuellTemp(e.quellTempC);
    // The design point moved by the hybrid test is taken only in a hybrid search.
    if (page.GetHybrid() != 0)
        page.SetDimPunktTemp(dimPunktTempC);
    return gefunden ? liste.ergebnis.namen : std::vector<CKVXString>();
}

IDimKandidaten::DimPunkt CProgrammKandidaten::BerechneDimPunkt(CDimPage& page)
{
    COrbentaDimDokument dimDokument(page.GetDocument());
    const int b = page.GetBetriebsweise();
    CDlgCalcDPT dialog(dimDokument, page.GetMinDimPunktTemp(), CDimPage::IstMonoBiParallel(b),
                       CDimPage::IstMonoBiAlternativ(b), page.GetAnzahl(), page.GetWPTyp(), page.widget());
    DimPunkt punkt;
    punkt.ergebnis = dialog.exec();
    // kEndWP ends with a heat pump chosen and takes the dialog's mono temperature; any other end
    // takes its design point, which the page uses only for kEndDimPunkt.
    punkt.dimPunktTempC = punkt.ergebnis == CDlgCalcDPT::kEndWP ? dialog.GetMonoTemp() : dialog.GetDimPunkt();
    punkt.wpTyp = dialog.GetWPTyp();
    punkt.wpName = dialog.GetWPName();
    return punkt;
}
