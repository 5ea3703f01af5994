// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DimAbsorber.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Optionen.h"
#include "document/OrbentaDimDokument.h"
#include "document/OrbentaDoc.h"
#include "engine/AbsorberDim.h"
#include "model/KomponentenHilfen.h"
#include "pages/DimPage.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/HerstellerDaten.h"
#include "ui/wait_cursor.h"
#include "ui_ids/vorlage_159.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>

namespace {

constexpr std::uint16_t kOptionGrenzBT = 1293;
constexpr std::uint16_t kOptionRDF = 1352;
constexpr std::uint16_t kOptionRDV = 1353;

// The depth limit per probe (option GrenzBT, 100 m without the program).
unsigned int GrenzTiefe()
{
    unsigned int grenze = 100;
    if (IAnwendung* anwendung = GetAnwendung())
        if (anwendung->GetOptionsManager().HasOption(kOptionGrenzBT))
            anwendung->GetOptionsManager().GetUIntOption(kOptionGrenzBT, grenze);
    return grenze;
}

CKVXString StringOption(std::uint16_t id, const CKVXString& standard)
{
    CKVXString wert = standard;
    if (IAnwendung* anwendung = GetAnwendung())
        if (anwendung->GetOptionsManager().HasOption(id))
            anwendung->GetOptionsManager().GetStringWert(id, wert);
    return wert;
}

// The leading whole number of a text, 0 for none.
int GanzeZahl(const CKVXString& text)
{
    long long wert = 0;
    std::size_t i = 0;
    const std::u16string& s = text.m_str;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negativ = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negativ = s[i++] == u'-';
    // Reading digits stops once the value reaches 1000000, which keeps it within int: "12345678"
    // gives 1234567, " -42 m" gives -42, and "abc" gives 0.
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && wert < 1000000)
        wert = wert * 10 + (s[i++] - u'0');
    return static_cast<int>(negativ ? -wert : wert);
}

// Brine and direct-evaporation heat pumps have probes to split.
bool HatSonden(int wpTyp)
{
    return wpTyp == 0 || wpTyp == 3;
}

} // namespace

void CDimAbsorber::Verbinde(CDimPage& page)
{
    CDimPage* seite = &page;
    // Each lambda holds a copy of the page pointer, and the page is also each connection's context
    // object.
    QObject::connect(page.control(vorlage159::SondenAnzahl), &QComboBox::activated, &page,
                     [seite] { OnSondenAnzahlChanged(*seite); });
    QObject::connect(page.control(vorlage159::KollRohr), &QComboBox::activated, &page,
                     [seite] { OnKollRohrChanged(*seite); });
    QObject::connect(page.control(vorlage159::SondenTyp), &QComboBox::activated, &page,
                     [seite] { OnSondenTypChanged(*seite); });
}

void CDimAbsorber::SchreibeFelder(CDimPage& page)
{
    // The list's signals are blocked while the fields are written, so filling it starts none of
    // its handlers; the blocker releases them on return.
    const QSignalBlocker still(page.control(vorlage159::Liste));
    page.SchreibeFelder();
}

void CDimAbsorber::ZeigeAbsorber(CDimPage& page)
{
    // A failed sizing shows its zeros, not a split of them.
    if (DimensioniereAbsorber(page))
        VerteileSonden(page);
    SchreibeFelder(page);
}

bool CDimAbsorber::DimensioniereAbsorber(CDimPage& page)
{
    // The wait cursor stays up until both the sizing and the copying back have ended.
    const ui::WaitCursor warten;
    COrbentaDoc& doc = page.GetDocument();
    CAbsorberErgebnis r;
    // A failed sizing keeps the area and the probe length as they were.
    r.flaecheM2 = page.m_nGesamtFlaeche;
    r.sondenLaengeM = page.m_fSondenLaenge;
    r.bohrtiefeM = page.m_nBohrtiefe;
    r.sondenAnzahl = page.m_sSondenAnzahl;
    r.kollektorLaengeM = page.m_nGesamtLaenge;
    r.kollRohr = page.m_sKollRohr;
    r.sondenRohr = page.m_sSondenRohr;
    try {
        CWQuelle2* quelle = doc.GetWQuelle(true);
        // A missing heat source is handled like any other failure: the catch below sets the failed
        // result.
        if (!quelle)
            ThrowFehler(3101, u"CDimPage::DimensioniereAbsorber");
        CHaus2& haus = doc.GetHaus();
        CAbsorberEingaben e;
        e.wpName = page.m_sWPAuswahl;
        e.anzahl = page.GetAnzahl();
        e.wpTyp = page.m_nWPTyp;
        e.betriebsweise = page.m_nBetriebsweise;
        e.dimPunktTempC = page.m_nDimPunktTemp;
        e.normAussenTempC = static_cast<float>(AlsZahl(haus.GetNormAussenTemp()));
        e.quellTempC = page.m_nQuellTemp;
        e.kollRohr = page.m_sKollRohr;
        e.sondenRohr = page.m_sSondenRohr;
        // The option replaces the input's own preset only where the application holds it.
        e.optionRDF = StringOption(kOptionRDF, e.optionRDF);
        e.optionRDV = StringOption(kOptionRDV, e.optionRDV);
        e.grenzTiefeM = GrenzTiefe();
        e.sondenTyp = page.m_nSondenTyp;
        e.auslegungsVorlaufC = haus.GetAuslegungsVorlaufTemp(true);
        e.auslegungsRuecklaufC = haus.GetAuslegungsRuecklaufTemp(true);
        e.ort = haus.get(idKlimaort).GetStringVal();
        COrbentaDimDokument dimDokument(doc);
        ::DimensioniereAbsorber(dimDokument, *quelle, e, r);
    } catch (const std::exception&) {
        // The failed result has selection text 3240 and zero depth, collector length and flow,
        // while the area, probe length, probe count and pipes keep their preset values.
        r.dimensioniert = false;
        // Shown where it was raised; the selection shows that it failed.
        r.wpName.LoadStringW(3240);
        r.wpTypText = CKVXString();
        r.bohrtiefeM = 0;
        r.kollektorLaengeM = 0;
        r.volStromM3h = 0.0f;
    }
    // The results are copied back to the page after success and failure alike.
    page.m_sWPName = r.wpName;
    page.m_sWPTyp = r.wpTypText;
    page.m_fVolStrom = r.volStromM3h;
    page.m_fSondenLaenge = r.sondenLaengeM;
    page.m_nBohrtiefe = r.bohrtiefeM;
    page.m_sSondenAnzahl = r.sondenAnzahl;
    page.m_nGesamtFlaeche = r.flaecheM2;
    page.m_nGesamtLaenge = r.kollektorLaengeM;
    page.m_sKollRohr = r.kollRohr;
    page.m_sSondenRohr = r.sondenRohr;
    return r.dimensioniert;
}

void CDimAbsorber::VerteileSonden(CDimPage& page)
{
    if (!HatSonden(page.m_nWPTyp))
        return;
    try {
        // The total depth is split by the per-probe limit; the page gets the depth per probe, and
        // the probe count as text.
        const CSondenVerteilung v = ::VerteileSonden(page.m_nBohrtiefe, GrenzTiefe());
        page.m_nBohrtiefe = v.tiefeM;
        page.m_sSondenAnzahl.Format(3359u, v.anzahl);
        PruefeSchichtTiefe(page);
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
}

void CDimAbsorber::BerechneKollektorLaenge(CDimPage& page)
{
    const CKVXString ort = page.GetDocument().GetHaus().get(idKlimaort).GetStringVal();
    // The collector pipe enters as the leading number of its text, together with whether the type
    // is 3 and the climate site's country code.
    page.m_nGesamtLaenge =
        ::BerechneKollektorLaenge(page.m_nGesamtFlaeche, static_cast<float>(GanzeZahl(page.m_sKollRohr)),
                                  page.m_nWPTyp == 3, CKVXdatenProvider::get().getLandKuerzel(ort));
}

void CDimAbsorber::PruefeSchichtTiefe(CDimPage& page)
{
    // Only absorber 0 is checked, and only when there is a heat source whose QIG is 1.
    if (page.m_nAbsorber != 0)
        return;
    CWQuelle2* quelle = page.GetDocument().GetWQuelle(true);
    if (!quelle)
        return;
    const int qig = IntWert(quelle->get(idQIG));
    if (qig != 1)
        return;
    ::PruefeSchichtTiefe(page.m_nAbsorber, qig, page.m_nBohrtiefe, quelle->GetMaxSchichtTiefe());
}

void CDimAbsorber::OnSondenAnzahlChanged(CDimPage& page)
{
    try {
        page.LiesFelder();
        // The depth is worked out from the probe length and the typed probe count.
        page.m_nBohrtiefe =
            SondenTiefeVonHand(page.m_fSondenLaenge, GanzeZahl(page.m_sSondenAnzahl), GrenzTiefe());
        page.MitWizardWerten([&page] { PruefeSchichtTiefe(page); });
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    // The fields are written back even after an exception.
    SchreibeFelder(page);
}

void CDimAbsorber::OnKollRohrChanged(CDimPage& page)
{
    try {
        page.LiesFelder();
        page.MitWizardWerten([&page] { BerechneKollektorLaenge(page); });
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    SchreibeFelder(page);
}

void CDimAbsorber::OnSondenTypChanged(CDimPage& page)
{
    page.LiesFelder();
    page.SetGeaendert();
    // Index 1 maps to kuiSondentyp1URohr; other indices are used as they are, and a negative index
    // becomes 0.
    page.m_nSondenTyp = page.m_nSondenTypIdx == 1
                            ? COstrevikDaten::kuiSondentyp1URohr
                            : static_cast<unsigned int>(std::max(0, page.m_nSondenTypIdx));
    try {
        page.MitWizardWerten([&page] {
            // A new probe type triggers a new sizing, and the probes are split only after a sizing
            // that succeeded.
            if (DimensioniereAbsorber(page))
                VerteileSonden(page);
        });
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    SchreibeFelder(page);
}

void CDimAbsorber::OnAbsorberChanged(CDimPage& page)
{
    try {
        // Only absorbers 0 and 1 are accepted; any other value raises error 3162.
        if (page.m_nAbsorber != 0 && page.m_nAbsorber != 1)
            ThrowFehler(3162, u"CDimPage::OnAbsorberChanged");
        PruefeSchichtTiefe(page);
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
}
