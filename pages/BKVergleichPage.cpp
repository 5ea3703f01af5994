// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/BKVergleichPage.h"

#include "core/Anwendung.h"
#include "core/BKostenPreis.h"
#include "core/Befehle.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "core/NamenImText.h"
#include "core/Optionen.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "pages/DlgZKosten.h"
#include "pages/KostenGrafik.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_211.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace {

constexpr unsigned int kTextTitel = 4410;
constexpr unsigned int kOptionNameZET = 1300;
constexpr unsigned int kFormatUInt = 3359;
constexpr unsigned int kFormatInt = 3358;
// The views hear of changed cost data with this kind.
constexpr unsigned int kArtBKosten = 60;
namespace ids = vorlage211;
static_assert(ids::Report == BefehlsId(EBefehl::ReportErstellen));

} // namespace

CBKVergleichPage::CBKVergleichPage(COrbentaDoc& doc, const IKostenGrafik* grafik)
    : ui::PropertyPage(kVorlage, kTextTitel), m_doc(doc), m_pGrafik(grafik)
{
    setHelpTopic(kHilfe);
}

CBKVergleichPage::~CBKVergleichPage() = default;

void CBKVergleichPage::SetDaten(const THeizkostenVergleichDaten& daten)
{
    // Any std::exception below ends the copying where it is thrown: fields assigned before the
    // throw hold the new values, later ones keep their earlier values.
    try {
        m_ProjektName = daten.projektName;
        if (m_ProjektName.m_str != m_doc.GetProjektName().m_str)
            ThrowFehler(0, u"CBKVergleichPage::SetDaten");
        m_bHeizung = daten.heizung;
        m_bWarmwasser = daten.warmwasser;
        m_bSolar = daten.solar;
        m_MedienTyp = daten.medienTyp;
        m_bDirektVerdampfer = daten.direktVerdampfer;
        // The own carrier's name comes from the program options, not from daten. The ZET edit
        // shows it and takes it back.
        RequireAnwendung(u"CBKVergleichPage::SetDaten")
            .GetOptionsManager()
            .GetStringWert(kOptionNameZET, m_NameZET);
        // m_Eingaben keeps the figures as they were read. m_Preise and m_Wirkungsgrade are the
        // working copies that the edits exchange, and only GetEingaben puts them back together.
        m_Eingaben = GetBKVergleichEingaben(daten, m_doc.GetProjekt());
        m_Preise = m_Eingaben.preise;
        m_Wirkungsgrade = m_Eingaben.wirkungsgrade;
    } catch (const std::exception&) {
        // Shown already; the page keeps what it had.
    }
}

TBKVergleichEingaben CBKVergleichPage::GetEingaben() const
{
    TBKVergleichEingaben e = m_Eingaben;
    e.preise = m_Preise;
    e.wirkungsgrade = m_Wirkungsgrade;
    // Entry 0, the pumps' electricity, has no efficiency edit, so it is forced to 100 whatever the
    // array holds, as SpeichereEingaben also does.
    e.wirkungsgrade[0] = 100;
    return e;
}

void CBKVergleichPage::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < kPreisEdits.size(); ++i) {
        dx.number(kPreisEdits[i], m_Preise[i]);
        dx.range(kPreisEdits[i], m_Preise[i], 0.0, kBKostenHoechsterPreis, kBKostenPreisNachkommastellen);
        // Entry 0 stops after its price because kWirkungsgradEdits[0] is the id 0 and has no
        // control.
        if (i == 0)
            continue;
        dx.number(kWirkungsgradEdits[i], m_Wirkungsgrade[i]);
        // The value is capped at 1000 before the int cast, so a large unsigned number cannot wrap
        // to a negative int; for example, 4000000000 is checked as 1000.
        dx.range(kWirkungsgradEdits[i], static_cast<int>(std::min(m_Wirkungsgrade[i], 1000u)),
                 kBKostenKleinsterWirkungsgrad, kBKostenHoechsterWirkungsgrad);
    }
    dx.text(ids::ZET, m_NameZET);
    // The demand and the totals are only shown. When saving, the exchange stops here, so they are
    // never read back.
    if (dx.saving())
        return;
    unsigned int bedarf = m_Eingaben.bedarfKWh;
    dx.number(ids::Bedarf, bedarf);
    // A system out of the comparison shows a dash, as on the economic page,
    // not a total of 0 that reads like a free heating.
    for (std::size_t s = 0; s < kSummenEdits.size(); ++s) {
        CKVXString summe;
        // systeme[s] is 0 for a system left out of the comparison; any other value shows the
        // computed total.
        if (m_Eingaben.systeme[s] != 0)
            summe.Format(kFormatUInt, m_Summen.summen[s]);
        else
            summe = GetStrichText();
        dx.text(kSummenEdits[s], summe);
    }
}

bool CBKVergleichPage::onInitDialog()
{
    try {
        // An empty name means SetDaten took nothing. The throw skips all text setup, but the
        // connections after the try are still made.
        if (m_ProjektName.m_str.empty())
            ThrowFehler(0, u"CBKVergleichPage::OnInitDialog");
        const unsigned int proJahr = WaehrungProJahrTextID(AktuellerMarkt());
        const unsigned int proKWh = PreisProKWhTextID(AktuellerMarkt());
        const std::pair<int, unsigned int> texte[] = {
            {ids::SummeEinheit, proJahr}, {ids::ZusatzEinheit, proJahr}, {ids::PreisEinheit, proKWh},
            {ids::SystemLabel, 4411},     {ids::PreisLabel, 4412},       {ids::WirkungsgradLabel, 4435},
            {ids::ZusatzLabel, 4436},     {ids::SummeLabel, 4437},       {ids::VergleichLabel, 4438},
            {ids::Solar, 4440},           {ids::OelLabel, 4451},         {ids::GasLabel, 4452},
            {ids::WPLabel, 4456},         {ids::PumpenLabel, 4457},      {ids::SpeicherLabel, 4458},
            {ids::DirektLabel, 4459},     {ids::NeuBerechnen, 4460},     {ids::Report, 4461},
            {ids::Grafik, 4462},          {ui::kIdHelp, 5178},           {ids::BedarfLabel, 4463},
            {ids::PreiseHinweis, 7360}};
        for (const auto& [id, textId] : texte)
            control(id)->setProperty("text", ui::tableText(textId));
        // The uses follow the demand's label in running text: written small.
        CKVXString bedarfText;
        // With both uses the label gets text 3363 with two names, with one use it gets 3364 with
        // one name, and with neither it stays empty.
        if (m_bHeizung && m_bWarmwasser) {
            bedarfText.Format(3363u, NameImText(CKVXString(3210u, nullptr)),
                              NameImText(CKVXString(3211u, nullptr)));
        } else if (m_bHeizung || m_bWarmwasser) {
            bedarfText.Format(3364u, NameImText(CKVXString(m_bHeizung ? 3210u : 3211u, nullptr)));
        }
        control(ids::BedarfText)->setText(ui::qtext(bedarfText));
        control(ids::Solar)->setVisible(m_bSolar);
        CKVXString pumpen;
        GetPumpenZusatztext(m_MedienTyp, m_Eingaben.betrWeise, m_Eingaben.zweiterET, pumpen);
        control(ids::PumpenText)->setText(ui::qtext(pumpen));
        for (std::size_t s = 0; s < kZusatzKnoepfe.size(); ++s) {
            CKVXString summe;
            // zusatzSummen is indexed by the system's kind from kArtDesSystems, not by the
            // button's position.
            summe.Format(kFormatInt, m_Eingaben.zusatzSummen[static_cast<std::size_t>(kArtDesSystems[s])]);
            QPushButton* knopf = control(kZusatzKnoepfe[s]);
            knopf->setText(ui::qtext(summe));
            // Only the library rule applies here. Each time the page is shown, AktiviereFelder
            // also disables the buttons of systems left out.
            knopf->setEnabled(!IstBibliothek());
        }
        QLabel* hinweis = control(ids::Hinweis);
        ui::showAsHint(hinweis);
        hinweis->hide();
        // The report is made by the document's own command; the chart needs
        // the program's chart window.
        control(ids::Report)->hide();
        control(ids::Grafik)->setVisible(m_pGrafik != nullptr);
    } catch (const platform::UserException&) {
        // Shown already; the page keeps its template's texts.
    }
    // These connections lie outside the try, so the buttons work even when setting the texts
    // failed.
    connect(control(ids::NeuBerechnen), &QAbstractButton::clicked, this, [this] { OnNeuBerechnen(); });
    connect(control(ids::Grafik), &QAbstractButton::clicked, this, [this] { OnGrafik(); });
    for (std::size_t s = 0; s < kZusatzKnoepfe.size(); ++s)
        connect(control(kZusatzKnoepfe[s]), &QAbstractButton::clicked, this,
                [this, s] { OnZusatzKosten(s); });
    for (std::size_t i = 0; i < kPreisEdits.size(); ++i) {
        // kWirkungsgradEdits[0] is the id 0 and has no control, which is why the id is checked.
        for (const ui::ControlId<QLineEdit> id : {kPreisEdits[i], kWirkungsgradEdits[i]})
            if (id != 0)
                connect(control(id), &QLineEdit::textEdited, this, [this] { OnEditChange(); });
    }
    for (const ui::ControlId<QLineEdit> id : kSummenEdits)
        control(id)->setReadOnly(true);
    updateData(false);
    return true;
}

void CBKVergleichPage::LeseHeizsysteme()
{
    // The systems in the comparison belong to the document and are read again every time the page
    // is shown.
    m_doc.GetHeizsystemJN(m_Eingaben.systeme);
}

void CBKVergleichPage::AktiviereFelder()
{
    // The loop starts at 1: entry 0's price edit, the pumps, is enabled at the end by a rule of
    // its own.
    for (std::size_t s = 1; s < kPreisEdits.size(); ++s) {
        const bool an = m_Eingaben.systeme[s] != 0;
        for (const ui::ControlId<QLineEdit> id : {kPreisEdits[s], kWirkungsgradEdits[s]})
            control(id)->setEnabled(an);
    }
    // A library project keeps its additional costs.
    const bool bibliothek = IstBibliothek();
    for (std::size_t s = 0; s < kZusatzKnoepfe.size(); ++s)
        control(kZusatzKnoepfe[s])->setEnabled(m_Eingaben.systeme[s] != 0 && !bibliothek);
    // The circulation pumps run with a boiler: oil, gas, the own carrier.
    control(ids::PumpenPreis)
        ->setEnabled(m_Eingaben.systeme[1] || m_Eingaben.systeme[2] || m_Eingaben.systeme[3]);
}

void CBKVergleichPage::ZeigeHinweis()
{
    QLabel* hinweis = control(ids::Hinweis);
    CKVXString text;
    // The hint appears only when system 0 is 1 and the operating mode is bivalent. Otherwise the
    // text stays empty and the label is hidden.
    if (m_Eingaben.systeme[0] == 1 && IstBivalenterBetrieb(m_Eingaben.betrWeise))
        text.Format(3768u, GetNameZweiterET(m_Eingaben.zweiterET, m_NameZET));
    hinweis->setText(ui::qtext(text));
    hinweis->setVisible(!text.m_str.empty());
}

bool CBKVergleichPage::onSetActive()
{
    LeseHeizsysteme();
    AktiviereFelder();
    // If the exchange refuses an edit, the activation ends without recomputing or writing back,
    // and the typed text stays in place.
    if (!updateData(true)) {
        m_bDatenFehler = false;
        return ui::PropertyPage::onSetActive();
    }
    ZeigeHinweis();
    BerechneKosten();
    updateData(false);
    return ui::PropertyPage::onSetActive();
}

void CBKVergleichPage::OnNeuBerechnen()
{
    Speichere();
}

bool CBKVergleichPage::Speichere()
{
    if (!updateData(true)) {
        m_bDatenFehler = false;
        return false;
    }
    const bool gespeichert = SpeichereEingaben();
    // The totals are recomputed even when the store failed, so they show the typed prices; the
    // returned flag tells the caller about the store only.
    BerechneKosten();
    updateData(false);
    return gespeichert;
}

bool CBKVergleichPage::SpeichereEingaben()
{
    // A library project is never written, so its prices count as saved and the sheet asks nothing
    // when it closes.
    if (IstBibliothek()) {
        m_bUngespeichert = false;
        return true;
    }
    try {
        TBKostenListe kosten{};
        for (std::size_t i = 0; i < kosten.size(); ++i) {
            kosten[i].Preis = m_Preise[i];
            kosten[i].Wirkungsgrad = i == 0 ? 100u : m_Wirkungsgrade[i];
        }
        m_doc.SetBKostenDaten(kosten);
    } catch (const platform::UserException&) {
        // Shown already; the page keeps the prices as unsaved.
        m_bUngespeichert = true;
        return false;
    }
    m_bUngespeichert = false;
    return true;
}

bool CBKVergleichPage::IstBibliothek()
{
    IAnwendung* anwendung = GetAnwendung();
    // This is true only when the project may not be changed and there is either no application or
    // the application is not in library mode; a changeable project never counts as a library here.
    return !m_doc.IstProjektAenderbar(false) && (anwendung == nullptr || !anwendung->IstBiboModus());
}

void CBKVergleichPage::OnZusatzKosten(std::size_t system)
{
    try {
        // The page's figures must belong to the document's current project. A mismatch ends in the
        // handler below.
        if (m_ProjektName.m_str != m_doc.GetProjektName().m_str)
            ThrowFehler(0, u"CBKVergleichPage::OnZusatzKosten");
        if (system >= kZusatzKnoepfe.size() || IstBibliothek())
            return;
        const int art = kArtDesSystems[system];
        // summe is a reference into m_Eingaben, so the sum written after OK is what later
        // computations and the button use.
        int& summe = m_Eingaben.zusatzSummen[static_cast<std::size_t>(art)];
        TZusatzKosten werte{};
        m_doc.GetProjekt().GetZusatzKosten(art, werte);
        CDlgZKosten dialog(art, werte, summe, m_NameZET, widget());
        // Stored from the dialog's OK: a write that fails keeps the dialog
        // open with what was typed.
        dialog.SetSpeichern([&] {
            try {
                // The lambda holds art and the dialog by reference; both outlive it, because exec
                // returns before this function ends.
                m_doc.GetProjekt().SetZusatzKosten(art, dialog.GetKosten());
            } catch (const platform::UserException&) {
                return false;
            }
            return true;
        });
        if (dialog.exec() != ui::kEndOk)
            return;
        summe = dialog.GetSumme();
        CKVXString text;
        text.Format(kFormatInt, summe);
        control(kZusatzKnoepfe[system])->setText(ui::qtext(text));
        // OnNeuBerechnen also reads and stores the price edits before recomputing with the new
        // sum.
        OnNeuBerechnen();
    } catch (const std::exception&) {
        // Shown already; the project keeps what it had.
    }
}

void CBKVergleichPage::BerechneKosten()
{
    // The computation writes into a copy, so an exception leaves m_Summen as it was.
    TBKVergleichSummen neu = m_Summen;
    bool ok = false;
    try {
        ok = ::BerechneKosten(GetEingaben(), m_Eingaben.betriebsKostenWP, m_Eingaben.kostenZweiterET,
                              m_Preise, neu);
    } catch (const platform::UserException&) {
        // Shown already; the totals stay.
        return;
    }
    m_Summen = neu;
    // On failure, message 6404 is shown and the bars are redrawn, but the document is not told and
    // the button's state is left as it is.
    if (!ok) {
        MsgBoxTextID(6404, kProgrammName, platform::msg::IconInformation, nullptr);
        ZeigeBalken();
        return;
    }
    // Once while the sheet is open, however often the page is shown again.
    if (m_Summen.zweiterOhneZusatz && !m_bZusatzMeldungGezeigt && !m_doc.IstWarteDlgSichtbar()) {
        m_bZusatzMeldungGezeigt = true;
        CKVXString text;
        text.Format(3765u, GetNameZweiterET(m_Eingaben.zweiterET, m_NameZET));
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, nullptr);
    }
    ZeigeBalken();
    m_doc.KomponenteGeaendert(kArtBKosten, CKVXString());
    // After a successful store m_bUngespeichert is false, so the button stays disabled until the
    // next edit.
    control(ids::NeuBerechnen)->setEnabled(m_bUngespeichert);
}

void CBKVergleichPage::ZeigeBalken()
{
    const unsigned int hoechste = *std::max_element(m_Summen.summen.begin(), m_Summen.summen.end());
    for (std::size_t s = 0; s < kBalken.size(); ++s) {
        QProgressBar* balken = control(kBalken[s]);
        // A progress bar holds ints; the scale keeps the proportions.
        const double skala = hoechste > 1000000u ? 1000000.0 / hoechste : 1.0;
        balken->setRange(0, static_cast<int>(hoechste * skala));
        balken->setValue(static_cast<int>(m_Summen.summen[s] * skala));
    }
}

void CBKVergleichPage::OnGrafik()
{
    if (m_pGrafik != nullptr)
        m_pGrafik->ZeigeGrafik(IKostenGrafik::kBetriebsKosten, GetBKGrafikDaten(m_Summen, m_Eingaben.systeme),
                               widget());
}

void CBKVergleichPage::OnEditChange()
{
    // In a library project typing does not count as unsaved, because nothing is stored there, yet
    // the button is still enabled so the typed values can be recomputed.
    m_bUngespeichert = !IstBibliothek();
    control(ids::NeuBerechnen)->setEnabled(true);
}
