// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ProjektPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentTarifAnteile.h"
#include "document/OrbentaDoc.h"
#include "model/WQuelle2.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "ui/data_exchange.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_174.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <cmath>
#include <exception>
#include <initializer_list>
#include <vector>

namespace {

// These are text resources for the page title and leave question, the sum and under-20 checks of
// SaveModifiedData, the load and empty-section failures, and the failed split computation.
constexpr unsigned int kTextTitel = 3385;
constexpr unsigned int kTextFrage = 3408;
constexpr unsigned int kTextSumme = 3247;
constexpr unsigned int kTextUnter20 = 3248;
constexpr unsigned int kTextNichtInitialisiert = 3092;
constexpr unsigned int kTextLeer = 3101;
constexpr unsigned int kTextNichtBerechnet = 3122;
constexpr unsigned int kTextFormatU = 3359;

// Heat-pump kinds (value 388).
constexpr unsigned int kLuftWasser = 1;
constexpr unsigned int kWasserWasser = 2;
constexpr unsigned int kDirektVerdampfung = 3;
constexpr unsigned int kAbluft = 4;
// The label of the source drive's power for a water/water heat pump.
constexpr unsigned int kTextStudnienPumpe = 7440;

// These are the project record's values that the page loads and saves; the house record named by
// idHaus contributes only the three address values of kHausIds.
const std::vector<TOrbentaDatenID> kProjektIds = {idHaus,
                                                  idWQuelle,
                                                  idTarif,
                                                  idTAnteil1,
                                                  idTAnteil2,
                                                  idBerechneTAnteile,
                                                  idStromAbtauen,
                                                  idLaufzeitHUP,
                                                  idLeistungSP2,
                                                  idLeistungHUP2,
                                                  idTempDiffVerdampf2,
                                                  idTempDiffVerfluess2,
                                                  idZusPumpen,
                                                  idBerechAT,
                                                  idLeistHUPk,
                                                  idLaufHUPk,
                                                  idRleist,
                                                  idRlauf,
                                                  idZKWTV2,
                                                  idPEP};
const std::vector<TOrbentaDatenID> kHausIds = {idAdrName, idAdrStrasse, idAdrOrt};

// The result is plain decimal digits with no separators, so ParseStromAbtauen reads the text back
// to the same number.
CKVXString formatiereStrom(unsigned int wert)
{
    return ui::ktext(QString::number(wert));
}

} // namespace

// The question text and title ids are stored for the base page's prompt, and the title text names
// the page.
CProjektPage::CProjektPage(int wizard, std::uint32_t vorlage) : COBTDatenPage(vorlage, wizard, kTextTitel)
{
    setHelpTopic(kHilfe);
    m_nFrageTextID = kTextFrage;
    m_nFrageTitelID = kTextTitel;
}

// Reads the leading decimal digits and stops at the first other character: "120 kWh" gives 120,
// while "" or "x5" gives 0. A running value past 0xFFFFFFFF returns that maximum at once.
unsigned int CProjektPage::ParseStromAbtauen(const CKVXString& text)
{
    unsigned long wert = 0;
    for (const char16_t c : text.m_str) {
        if (c < u'0' || c > u'9')
            break;
        wert = wert * 10 + static_cast<unsigned long>(c - u'0');
        if (wert > 0xFFFFFFFFul)
            return 0xFFFFFFFFu;
    }
    return static_cast<unsigned int>(wert);
}

void CProjektPage::ZeigeKomponente(const CKVXString& projekt)
{
    // The title is set before the try, so it shows the name even when loading fails.
    SetPageTitel(projekt);
    try {
        m_projekt = projekt;
        // Leeren runs before Lade so that no values of a previously shown project remain among the
        // copies.
        m_SeitenWerte.Leeren();
        m_SeitenWerte.Lade(m_projekt, kProjektIds);
        m_haus = m_SeitenWerte.Wert(m_projekt, idHaus).GetStringVal();
        m_tarif = m_SeitenWerte.Wert(m_projekt, idTarif).GetStringVal();
        m_quelle = m_SeitenWerte.Wert(m_projekt, idWQuelle).GetStringVal();
        // The house name comes from the project just loaded, so the house is always loaded second.
        m_SeitenWerte.Lade(m_haus, kHausIds);
        // A tab switch or a reload never drops what the user typed.
        if (IstGeaendert() && widget())
            return;
        // Any failure in this block becomes the not-initialised error with the page title.
        FillPageDaten(0);
    } catch (const std::exception&) {
        ThrowFehler2(kTextNichtInitialisiert, kTextTitel);
    }
}

void CProjektPage::ladeWerte()
{
    // p reads the project's copies and h reads the house's; both return references into
    // m_SeitenWerte.
    const auto p = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_projekt, id);
    };
    const auto h = [this](TOrbentaDatenID id) -> const CKVXwert& { return m_SeitenWerte.Wert(m_haus, id); };
    Werte w;
    w.adrName = h(idAdrName).GetStringVal();
    w.adrStrasse = h(idAdrStrasse).GetStringVal();
    w.adrOrt = h(idAdrOrt).GetStringVal();
    // Booleans become 0/1 integers for the check boxes' exchange, and the defrost power becomes
    // text, because its field is exchanged as a string.
    w.berechneTAnteile = p(idBerechneTAnteile).GetBoolVal() ? 1 : 0;
    w.tAnteil1 = p(idTAnteil1).GetUIntVal();
    w.tAnteil2 = p(idTAnteil2).GetUIntVal();
    w.laufzeitHUP = p(idLaufzeitHUP).GetUIntVal();
    w.stromAbtauen = formatiereStrom(p(idStromAbtauen).GetUIntVal());
    w.leistungSP2 = p(idLeistungSP2).GetUIntVal();
    w.leistungHUP2 = p(idLeistungHUP2).GetUIntVal();
    w.zusPumpen = p(idZusPumpen).GetUIntVal();
    w.pep = p(idPEP).GetUIntVal();
    w.tempDiffVerdampf = p(idTempDiffVerdampf2).GetFloatVal();
    w.tempDiffVerfluess = p(idTempDiffVerfluess2).GetFloatVal();
    w.leistHUPk = p(idLeistHUPk).GetUIntVal();
    w.laufHUPk = p(idLaufHUPk).GetUIntVal();
    w.rleist = p(idRleist).GetUIntVal();
    w.rlauf = p(idRlauf).GetBoolVal() ? 1 : 0;
    w.zkwtv2 = p(idZKWTV2).GetUIntVal();
    w.berechAT = p(idBerechAT).GetBoolVal() ? 1 : 0;
    m_werte = w;
    // This is the baseline for SaveModifiedData, which recomputes the volume flows only when the
    // evaporator difference has moved by more than 0.01.
    m_tempDiffVerdampfGeladen = w.tempDiffVerdampf;
}

void CProjektPage::schreibeWerte()
{
    // Only the page's copies are written, never the records; SaveModifiedData calls this after all
    // checks have passed and then stores the copies in one step.
    const auto p = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_projekt, id); };
    const auto h = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_haus, id); };
    const Werte& w = m_werte;
    h(idAdrName) = w.adrName;
    h(idAdrStrasse) = w.adrStrasse;
    h(idAdrOrt) = w.adrOrt;
    p(idBerechneTAnteile) = w.berechneTAnteile != 0;
    p(idTAnteil1) = w.tAnteil1;
    p(idTAnteil2) = w.tAnteil2;
    p(idLaufzeitHUP) = w.laufzeitHUP;
    // The text field is parsed here, so only its leading digits reach the project.
    p(idStromAbtauen) = ParseStromAbtauen(w.stromAbtauen);
    p(idLeistungSP2) = w.leistungSP2;
    p(idLeistungHUP2) = w.leistungHUP2;
    p(idZusPumpen) = w.zusPumpen;
    p(idPEP) = w.pep;
    p(idTempDiffVerdampf2) = w.tempDiffVerdampf;
    p(idTempDiffVerfluess2) = w.tempDiffVerfluess;
    p(idLeistHUPk) = w.leistHUPk;
    p(idLaufHUPk) = w.laufHUPk;
    p(idRleist) = w.rleist;
    p(idRlauf) = w.rlauf != 0;
    p(idZKWTV2) = w.zkwtv2;
    p(idBerechAT) = w.berechAT != 0;
}

void CProjektPage::FillPageDaten(int)
{
    // A project section that was never loaded is the empty-data error, thrown before any member
    // changes.
    if (!m_SeitenWerte.HatSection(m_projekt))
        ThrowFehler(kTextLeer, u"CProjektPage::FillPageDaten");
    ladeWerte();
    // Without a window only the members are refreshed; the control states follow when onInitDialog
    // fills the page again.
    if (!widget())
        return;
    setzeTarifZustaende();
    zeigeFelder();
}

COrbentaDoc* CProjektPage::dokument() const
{
    // The result is null on a sheet that is not a COBTDatenSheet or has no document, such as the
    // master-data sheet; every caller below checks for it.
    auto* datenSheet = dynamic_cast<COBTDatenSheet*>(sheet());
    return datenSheet && datenSheet->HatDokument() ? &datenSheet->GetDokument() : nullptr;
}

bool CProjektPage::hatTarif(TOrbentaDatenID id)
{
    try {
        // The store's tariff record is asked, not the page's copies; any failure counts as the
        // tariff lacking that part.
        return CKVXdatenProvider::get().getWerte(m_tarif).get(id).GetBoolVal();
    } catch (const std::exception&) {
        return false;
    }
}

unsigned int CProjektPage::wpMedienTyp()
{
    try {
        COrbentaDoc* doc = dokument();
        // A value of 0 stands for no known kind: no document, no heat pump, or a failure.
        if (!doc || !doc->HatWPumpe())
            return 0;
        return doc->GetWPumpe().get(idMedienTyp).GetUIntVal();
    } catch (const std::exception&) {
        return 0;
    }
}

void CProjektPage::setzeTarifZustaende()
{
    const bool tag = hatTarif(idTarif1);
    const bool nacht = hatTarif(idTarif2);
    const bool berechnen = m_werte.berechneTAnteile != 0;
    // A tariff part's field is editable only when the tariff has that part and the split is not
    // computed.
    control(vorlage174::Tag)->setEnabled(tag && !berechnen);
    control(vorlage174::Nacht)->setEnabled(nacht && !berechnen);
    // With no day part the whole share goes to night (0/100), and with no night part to day
    // (100/0). A tariff with neither ends at 100/0, because the second block runs last.
    if (!tag) {
        m_werte.tAnteil1 = 0;
        m_werte.tAnteil2 = 100;
    }
    if (!nacht) {
        m_werte.tAnteil1 = 100;
        m_werte.tAnteil2 = 0;
    }
    const unsigned int typ = wpMedienTyp();
    {
        CKVXString text;
        // Air/water and exhaust-air pumps use text 3330, water/water uses the well-pump text and
        // kind 0 uses text 6070; a kind above kAbluft leaves the label empty.
        if (typ == kLuftWasser || typ == kAbluft)
            text.LoadStringW(3330);
        else if (typ == kWasserWasser)
            // The source drive of a water/water heat pump is the well pump.
            text.LoadStringW(kTextStudnienPumpe);
        else if (typ <= kAbluft)
            text.LoadStringW(6070);
        control(vorlage174::SolePumpeLabel)->setText(ui::qtext(text));
    }
    // Direct evaporation has no source pump, so its power is zeroed in the members.
    if (typ == kDirektVerdampfung)
        m_werte.leistungSP2 = 0;
    bool zwischen = false;
    try {
        COrbentaDoc* doc = dokument();
        // The intermediate-exchanger hint shows only for a water/water pump whose first source has
        // idZwkWt set; any failure hides it.
        if (doc && typ == kWasserWasser && doc->HatWQuelle())
            if (CWQuelle2* quelle = doc->GetWQuelle(true))
                zwischen = quelle->get(idZwkWt).GetBoolVal();
    } catch (const std::exception&) {
        zwischen = false;
    }
    control(vorlage174::ZwischenHinweis)->setVisible(zwischen);
}

void CProjektPage::setzePufferZustaende()
{
    bool puffer = false;
    try {
        // The value is read from the stored house record, so a buffer set elsewhere shows up at
        // the next showing; a failure counts as no buffer.
        puffer = CKVXdatenProvider::get().getWerte(m_haus).get(idHPS).GetUIntVal() != 0;
    } catch (const std::exception&) {
        puffer = false;
    }
    // With a buffer the circulation-pump label uses text 6371, otherwise 4730, and the buffer
    // field is enabled only when there is a buffer.
    control(vorlage174::UmwaelzPumpeLabel)->setText(ui::qtext(CKVXString(puffer ? 6371 : 4730, nullptr)));
    control(vorlage174::PufferLabel)->setEnabled(puffer);
    control(vorlage174::Puffer)->setEnabled(puffer);
    bool verdampfer = false;
    try {
        const COrbentaDoc* doc = dokument();
        // The evaporator difference is editable only with a heat pump of a kind other than direct
        // evaporation.
        verdampfer = doc && doc->HatWPumpe() && wpMedienTyp() != kDirektVerdampfung;
    } catch (const std::exception&) {
        verdampfer = false;
    }
    control(vorlage174::Verdampf)->setEnabled(verdampfer);
    control(vorlage174::VerdampfLabel)->setEnabled(verdampfer);
}

void CProjektPage::doDataExchange(ui::DataExchange& dx)
{
    Werte& w = m_werte;
    // While the controls are being loaded, m_bSetzeFelder stays set so the textChanged handlers do
    // not mark the page modified; aus clears it again after the try.
    if (!dx.saving())
        m_bSetzeFelder = true;
    const auto aus = [&] {
        if (!dx.saving())
            m_bSetzeFelder = false;
    };
    try {
        dx.number(vorlage174::LeistHUPk, w.leistHUPk);
        dx.number(vorlage174::LaufHUPk, w.laufHUPk);
        dx.number(vorlage174::ZusPumpen, w.zusPumpen);
        dx.number(vorlage174::SolePumpe, w.leistungSP2);
        dx.number(vorlage174::UmwaelzPumpe, w.leistungHUP2);
        dx.number(vorlage174::Puffer, w.pep);
        // The shares go through int copies so the 0..100 range check works on them; the members
        // change only after the whole exchange has succeeded.
        int tag = static_cast<int>(w.tAnteil1), nacht = static_cast<int>(w.tAnteil2);
        dx.number(vorlage174::Tag, tag);
        dx.range(vorlage174::Tag, tag, 0, 100);
        dx.number(vorlage174::Nacht, nacht);
        dx.range(vorlage174::Nacht, nacht, 0, 100);
        dx.text(vorlage174::AdrName, w.adrName);
        // Each address line is limited to 40 characters.
        dx.maxChars(vorlage174::AdrName, w.adrName, 40);
        dx.text(vorlage174::AdrOrt, w.adrOrt);
        dx.maxChars(vorlage174::AdrOrt, w.adrOrt, 40);
        dx.text(vorlage174::AdrStrasse, w.adrStrasse);
        dx.maxChars(vorlage174::AdrStrasse, w.adrStrasse, 40);
        dx.check(vorlage174::Berechnen, w.berechneTAnteile);
        dx.check(vorlage174::AbtauenBerechnen, w.berechAT);
        dx.text(vorlage174::Abtauen, w.stromAbtauen);
        dx.number(vorlage174::LaufzeitHUP, w.laufzeitHUP);
        // Both differences are shown to one decimal: 7.25 becomes 7.3, since std::round(72.5) is
        // 73.
        float verdampf = std::round(w.tempDiffVerdampf * 10.0f) / 10.0f;
        float verfluess = std::round(w.tempDiffVerfluess * 10.0f) / 10.0f;
        if (dx.saving()) {
            // Saving reads the fields and range-checks them to 0..30; loading sets the text
            // directly so that exactly one decimal is shown.
            dx.number(vorlage174::Verdampf, verdampf);
            dx.range(vorlage174::Verdampf, verdampf, 0.0, 30.0);
            dx.number(vorlage174::Verfluess, verfluess);
            dx.range(vorlage174::Verfluess, verfluess, 0.0, 30.0);
        } else {
            // One decimal.
            control(vorlage174::Verdampf)->setText(QString::number(static_cast<double>(verdampf), 'f', 1));
            control(vorlage174::Verfluess)->setText(QString::number(static_cast<double>(verfluess), 'f', 1));
        }
        dx.number(vorlage174::Rleist, w.rleist);
        dx.check(vorlage174::Rlauf, w.rlauf);
        // Nothing is written back after a failed field, so the members keep their last good
        // values.
        if (dx.saving() && !dx.failed()) {
            w.tAnteil1 = static_cast<unsigned int>(tag);
            w.tAnteil2 = static_cast<unsigned int>(nacht);
            // A field left unchanged keeps the value as stored, not as shown.
            if (std::fabs(verdampf - std::round(w.tempDiffVerdampf * 10.0f) / 10.0f) > 1e-4f)
                w.tempDiffVerdampf = verdampf;
            // For example, a stored 7.26 shows as 7.3; if it is saved untouched, 7.3 equals the
            // rounded stored value and 7.26 stays, while a typed 7.4 replaces it.
            if (std::fabs(verfluess - std::round(w.tempDiffVerfluess * 10.0f) / 10.0f) > 1e-4f)
                w.tempDiffVerfluess = verfluess;
        }
        // This records whether the exchange failed; a UserException from a check counts as a
        // failure too.
        m_bTransferFehler = dx.failed() ? 1 : 0;
    } catch (const platform::UserException&) {
        m_bTransferFehler = 1;
    }
    aus();
}

bool CProjektPage::nimmFelder()
{
    // Without a window the members already are the current values, so there is nothing to take.
    if (!widget())
        return true;
    const bool ok = updateData(true);
    if (!ok)
        m_bTransferFehler = 1;
    return ok;
}

void CProjektPage::zeigeFelder()
{
    if (widget())
        updateData(false);
}

void CProjektPage::beiAenderung()
{
    // Changes the page makes itself while filling its controls are ignored.
    if (m_bSetzeFelder)
        return;
    setModified(true);
    UpdateSaveButton();
}

bool CProjektPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        // The info text is styled as a hint; FillPageDaten sets the members and tariff states
        // before the field rules below.
        ui::showAsHint(control(vorlage174::Info));
        FillPageDaten(0);
        const unsigned int typ = wpMedienTyp();
        // The defrost controls apply to air/water pumps only; the field itself also needs the
        // computed-defrost box to be unticked.
        for (const int id : std::initializer_list<int>{vorlage174::AbtauenGruppe, vorlage174::AbtauenLabel,
                                                       vorlage174::AbtauenBerechnen})
            control(id)->setEnabled(typ == kLuftWasser);
        control(vorlage174::Abtauen)->setEnabled(typ == kLuftWasser && m_werte.berechAT == 0);
        // The controller controls are always hidden; their values still pass through the exchange
        // and are saved.
        for (const int id : std::initializer_list<int>{vorlage174::ReglerGruppe, vorlage174::RleistLabel,
                                                       vorlage174::Rleist, vorlage174::Rlauf})
            control(id)->hide();
        // The condenser difference is carried through, not shown.
        control(vorlage174::Verfluess)->hide();
        control(vorlage174::VerfluessLabel)->hide();
        // The controls are filled again after the enable rules, and then the OK button follows the
        // modified state.
        zeigeFelder();
        UpdateSaveButton();
        ShowOkCancel(ui::kIdHelp);
        // When an air/water or exhaust-air pump has the ventilator flag, the source pump's field
        // gives way to the ventilator hint.
        bool vse = false;
        try {
            COrbentaDoc* doc = dokument();
            vse = doc && doc->HatWPumpe() && (typ == kLuftWasser || typ == kAbluft) &&
                  doc->GetWPumpe().get(idVSE).GetBoolVal();
        } catch (const std::exception&) {
            vse = false;
        }
        control(vorlage174::SolePumpeLabel)->setVisible(!vse);
        control(vorlage174::SolePumpe)->setVisible(!vse);
        control(vorlage174::VentilatorHinweis)->setVisible(vse);

    } catch (const platform::UserException&) {
        // A reported failure hides OK and Cancel, so a page that could not load offers no save.
        HideOkCancel(ui::kIdHelp);
    }
    // This runs on both paths, after the try.
    setzePufferZustaende();
    // The application's control group of this page (key 0) has the last word
    // on what is shown.
    if (IAnwendung* anwendung = GetAnwendung())
        anwendung->GetPropertyManager().ApplyGroup(0, *window());

    // The handlers are connected only after the first fill, so the initial texts never mark the
    // page modified.
    for (const ui::ControlId<QLineEdit> id :
         {vorlage174::Tag, vorlage174::Nacht, vorlage174::SolePumpe, vorlage174::UmwaelzPumpe,
          vorlage174::ZusPumpen, vorlage174::Puffer, vorlage174::Verdampf, vorlage174::Verfluess,
          vorlage174::LaufHUPk, vorlage174::Abtauen, vorlage174::LeistHUPk, vorlage174::Rleist,
          vorlage174::AdrName, vorlage174::AdrStrasse, vorlage174::AdrOrt, vorlage174::LaufzeitHUP})
        connect(control(id), &QLineEdit::textChanged, this, [this] { beiAenderung(); });
    connect(control(vorlage174::Rlauf), &QAbstractButton::clicked, this, [this] { beiAenderung(); });
    connect(control(vorlage174::Berechnen), &QAbstractButton::clicked, this, [this] { beiBerechnen(); });
    connect(control(vorlage174::AbtauenBerechnen), &QAbstractButton::clicked, this,
            [this] { beiAbtauenBerechnen(); });
    connect(control(vorlage174::Abtauen), &QLineEdit::editingFinished, this,
            [this] { beiAbtauenVerlassen(); });
    // OK saves through OnOK; Cancel closes the sheet through CloseSheet.
    connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
    connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this,
            [this] { CloseSheet(); });
    return true;
}

void CProjektPage::beiBerechnen()
{
    // The fields are taken first so the box's new state is in m_werte; a failed field leaves
    // everything as it was.
    if (!nimmFelder())
        return;
    setModified(true);
    // Ticking the box computes the split at once and locks both share fields; unticking it unlocks
    // them and keeps the last shares.
    if (m_werte.berechneTAnteile) {
        RecalcTarifVerteilung(-1.0f);
        zeigeFelder();
        for (const ui::ControlId<QLineEdit> id : {vorlage174::Tag, vorlage174::Nacht})
            control(id)->setEnabled(false);
    } else {
        for (const ui::ControlId<QLineEdit> id : {vorlage174::Tag, vorlage174::Nacht})
            control(id)->setEnabled(true);
    }
    UpdateSaveButton();
}

void CProjektPage::beiAbtauenBerechnen()
{
    if (!nimmFelder())
        return;
    const bool berechnet = m_werte.berechAT != 0;
    if (berechnet) {
        // The program's defrost electricity of the project as it stands; the
        // evaluation counts its own share of the heat from now on, and the
        // field shows that figure instead of a typed one. The figure comes
        // from the saved project before the tick marks this page modified:
        // the central check asks about unsaved pages, and the tick alone is
        // none the figure depends on.
        if (COrbentaDoc* doc = dokument())
            m_werte.stromAbtauen = formatiereStrom(doc->BerechneStromAbtauen());
        zeigeFelder();
    }
    setModified(true);
    // The field is editable only with the box unticked and an air/water pump.
    control(vorlage174::Abtauen)->setEnabled(!berechnet && wpMedienTyp() == kLuftWasser);
    UpdateSaveButton();
}

void CProjektPage::beiAbtauenVerlassen()
{
    // Only the field's text is tidied: the number reaches the project when
    // the page is saved.
    QLineEdit* e = control(vorlage174::Abtauen);
    // For example, "0042 kWh" gives 42 and the field then shows "42"; a text without leading
    // digits becomes "0".
    const unsigned int wert = ParseStromAbtauen(ui::ktext(e->text()));
    m_werte.stromAbtauen = formatiereStrom(wert);
    const QString text = ui::qtext(m_werte.stromAbtauen);
    // The text is set only when it differs, because a changed text fires textChanged and so marks
    // the page modified.
    if (e->text() != text)
        e->setText(text);
}

std::optional<unsigned int> CProjektPage::berechneTagAnteil(float solarAnteilProzent, bool& gemeldet)
{
    // gemeldet is reset first, and CDokumentTarifAnteile sets it when it has reported the failure
    // itself. Without a document there is no split and nothing is reported.
    gemeldet = false;
    COrbentaDoc* doc = dokument();
    if (!doc)
        return std::nullopt;
    return CDokumentTarifAnteile(*doc).TagAnteilDesTarifs(solarAnteilProzent, &gemeldet);
}

void CProjektPage::RecalcTarifVerteilung(float solarAnteilProzent)
{
    // Only a computed split is touched; typed shares are left alone.
    if (m_werte.berechneTAnteile == 0)
        return;
    // Pending edits are taken first so that zeigeFelder below does not overwrite what was typed
    // into other fields; a failed field stops the recalculation.
    if (IstGeaendert() && !nimmFelder())
        return;
    bool gemeldet = false;
    const std::optional<unsigned int> tag = berechneTagAnteil(solarAnteilProzent, gemeldet);
    if (!tag) {
        // The shares stay as they were; nothing is written.
        if (!gemeldet)
            ZeigeFehler(kTextNichtBerechnet, u"CProjektPage::RecalcTarifVerteilung");
        return;
    }
    // An unchanged split, for example 65/35 against a computed 65, leaves the controls and the
    // button untouched.
    if (*tag == m_werte.tAnteil1 && 100 - *tag == m_werte.tAnteil2)
        return;
    // Shown and kept in the members; the document keeps the stored split in
    // step with the tariff, and a Save writes them with the page's other
    // values.
    m_werte.tAnteil1 = *tag;
    // Night takes the rest: a day share of 65 gives 35.
    m_werte.tAnteil2 = 100 - *tag;
    zeigeFelder();
    UpdateSaveButton();
}

bool CProjektPage::onSetActive()
{
    if (!COBTDatenPage::onSetActive())
        return false;
    // A split the project computes is stored as its tariff gives it now: the
    // tariff or the house may have changed while the project was closed. A
    // write of it that failed is not tried again at every showing.
    if (COrbentaDoc* doc = dokument(); doc && !m_bWizard && doc->GetProjektName().m_str == m_projekt.m_str) {
        // This applies only to the document's own project, outside a wizard.
        try {
            CDokumentTarifAnteile(*doc).AktualisiereTarifAnteileUngefragt();
        } catch (const std::exception&) {
            // Shown by the store; the page shows the computed split all the same.
        }
    }
    try {
        // Another page may have changed the stored values: they are shown
        // only while the page holds no edits of its own.
        if (!IstGeaendert()) {
            // Verwerfen drops the copies so that FillPageDaten reloads them from the records.
            m_SeitenWerte.Verwerfen();
            FillPageDaten(0);
        }
        // The split is recomputed after the reload, so a computed split replaces the stored one in
        // the members.
        RecalcTarifVerteilung(-1.0f);
        setzePufferZustaende();
    } catch (const std::exception&) {
        // The page stays as it was.
    }
    // The split's write may just have failed, or have succeeded at last.
    UpdateSaveButton();
    return true;
}

void CProjektPage::OnOK()
{
    // The result is not used; a refused save leaves the page's state as the save left it.
    SaveModifiedData();
}

void CProjektPage::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    // OK is enabled for edits, and also for a computed split the file lacks, which
    // SaveModifiedData then stores.
    control(ui::kIdOk)->setEnabled(IstGeaendert() || ZeigtNichtGespeichertenSplit());
}

bool CProjektPage::ZeigtNichtGespeichertenSplit()
{
    // This holds only outside a wizard, with a computed split, and only for the document's own
    // project.
    if (m_bWizard || m_werte.berechneTAnteile == 0)
        return false;
    COrbentaDoc* doc = dokument();
    if (!doc || doc->GetProjektName().m_str != m_projekt.m_str)
        return false;
    const std::optional<unsigned int> tag = CDokumentTarifAnteile(*doc).NichtGespeicherterTagAnteil();
    // The result is true only when the document's unsaved day share matches what the page shows,
    // for example 65 against 65/35.
    return tag && *tag == m_werte.tAnteil1 && 100 - *tag == m_werte.tAnteil2;
}

int CProjektPage::SaveModifiedData()
{
    try {
        // Without an edit there is still the split the file lacks: it is
        // stored as an edit of the page would be, with the same checks.
        if (!IstGeaendert() && !ZeigtNichtGespeichertenSplit())
            return 1;
        // A field that fails its check stops the save with a result of 0.
        if (!nimmFelder()) {
            m_bTransferFehler = 0;
            return 0;
        }
        // A computed split is stored as the tariff gives it now, not as the
        // page computed it when it was shown.
        RecalcTarifVerteilung(-1.0f);
        // For example, typed shares of 60 and 30 make 90: the sum message is shown and nothing is
        // saved.
        if (m_werte.tAnteil1 + m_werte.tAnteil2 != 100) {
            MsgBoxTextID(kTextSumme, kTextTitel, platform::msg::IconInformation);
            return 0;
        }
        // A tariff part under 20 percent, such as a day share of 15, needs a Yes; any other answer
        // stops the save with 0.
        if ((hatTarif(idTarif1) && m_werte.tAnteil1 < 20) || (hatTarif(idTarif2) && m_werte.tAnteil2 < 20)) {
            if (MsgBoxTextID(kTextUnter20, kTextTitel,
                             platform::msg::ButtonsYesNo | platform::msg::IconQuestion) !=
                platform::msg::AnswerYes)
                return 0;
        }
        // The write permission is checked after all the value checks.
        if (!IstProjektAenderbar())
            return 0;
        // The members reach the page's copies only now, and the copies reach
        // the records in one step: a refused save leaves memory and disk.
        schreibeWerte();
        // The value is compared against the one loaded or last saved, before the baseline moves
        // on.
        const bool verdampfGeaendert =
            std::fabs(m_werte.tempDiffVerdampf - m_tempDiffVerdampfGeladen) > 0.01f;
        if (!SpeichereSeitenWerte()) {
            // The copies keep the edits for another try; the records are untouched.
            setModified(true);
            UpdateSaveButton();
            return 0;
        }
        // The baseline moves only after a successful store.
        m_tempDiffVerdampfGeladen = m_werte.tempDiffVerdampf;
        COrbentaDoc* doc = dokument();
        if (doc) {
            // The document notes the split as saved before it hears of the changed data.
            CDokumentTarifAnteile(*doc).MerkeGespeichert();
            doc->DatenGeaendert();
            // The volume flows follow the evaporator difference only outside a wizard.
            if (verdampfGeaendert && !m_bWizard)
                berechneVolStroeme();
        }
        setModified(false);
        UpdateSaveButton();
        if (doc) {
            // The notices with kinds 8 and 7 go out after the modified flag is cleared, and only
            // when there is a document.
            KomponenteGeaendert(8, m_projekt);
            KomponenteGeaendert(7, m_projekt);
        }
        return 1;
    } catch (const std::exception&) {
        // Any failure in the checks or in the store gives 0 without a message here.
        return 0;
    }
}

bool CProjektPage::IstProjektAenderbar()
{
    // ChangeBiboKomponente asks the application's active project, which may
    // be another one while this sheet is in front: it would then let the
    // library project through to an internal error, or refuse it for want of
    // an active project. The sheet's own document answers for its project.
    COrbentaDoc* doc = dokument();
    if (!doc || doc->GetProjektName().m_str != m_projekt.m_str)
        return ChangeBiboKomponente(kaProjekt, m_projekt);
    // A project whose name is not a library name may always be changed here; a library project may
    // be changed in the application's library mode, and otherwise the document decides.
    if (!IGlobal::IstBiboName(m_projekt))
        return true;
    if (const IAnwendung* anwendung = GetAnwendung(); anwendung && anwendung->IstBiboModus())
        return true;
    return doc->IstProjektAenderbar(true);
}

void CProjektPage::berechneVolStroeme()
{
    COrbentaDoc& doc = GetDocument();
    // Nothing is written without a source or without a first source record.
    if (!doc.HatWQuelle())
        return;
    CWQuelle2* erste = doc.GetWQuelle(true);
    if (!erste)
        return;
    std::vector<SWertAenderung> aenderungen;
    const auto setze = [&](CWQuelle2& quelle, float wert) {
        CKVXwert neu = quelle.get(idVolStrom);
        neu = wert;
        aenderungen.push_back({quelle.GetName(), idVolStrom, neu});
    };
    // A source computes its flow only when idBerechneVolStrom is set; x stays 1 when the first
    // source does not compute.
    const bool ersteRechnet = erste->get(idBerechneVolStrom).GetBoolVal();
    float x = 1.0f;
    if (ersteRechnet) {
        x = CDokumentAuslegungswerte(doc).GetMinVolStromSole(true);
        setze(*erste, x);
    }
    // With two sources and a computing first one, the first source's single entry is replaced by
    // two halves: a minimum of 4.0 gives 2.0 each.
    if (doc.HatZweiWQuellen()) {
        CWQuelle2* zweite = doc.GetWQuelle(false);
        if (zweite && ersteRechnet) {
            aenderungen.clear();
            setze(*erste, x / 2.0f);
            setze(*zweite, x / 2.0f);
        } else if (zweite && zweite->get(idBerechneVolStrom).GetBoolVal()) {
            // What the first source's flow leaves, in tenths, at least 0.1.
            const double zehntel =
                std::round(static_cast<double>(CDokumentAuslegungswerte(doc).GetMinVolStromSole(false)) *
                           10.0) -
                std::round(static_cast<double>(erste->get(idVolStrom).GetFloatVal()) * 10.0);
            // For example, a minimum of 3.0 and a first flow of 2.5 give 30 - 25 = 5 tenths, so
            // 0.5; a first flow of 3.2 gives -2, raised to 1 tenth, so 0.1.
            setze(*zweite, static_cast<float>(std::max(zehntel, 1.0) / 10.0));
        }
    }
    // All changes are written together, and nothing is written when no source computes its flow.
    if (!aenderungen.empty())
        SchreibeWertAenderungen(aenderungen);
}

void CProjektPage::GetPageName(CKVXString& name)
{
    // The page name, like the component name below, is the title text.
    name.LoadStringW(kTextTitel);
}

CKVXString CProjektPage::GetKomponentenName()
{
    CKVXString name;
    name.LoadStringW(kTextTitel);
    return name;
}

int CProjektPage::UpdatePageDaten2(int)
{
    // Reloads nothing: the page's edits stay until Save or discard.
    return 0;
}
