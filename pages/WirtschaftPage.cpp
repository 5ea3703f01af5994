// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WirtschaftPage.h"

#include "core/Anwendung.h"
#include "core/Befehle.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "core/Optionen.h"
#include "document/OrbentaDoc.h"
#include "pages/BKVergleichPage.h"
#include "pages/DlgInvKosten.h"
#include "pages/KostenGrafik.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"
#include "ui/hint_look.h"
#include "ui/label_sentence.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_213.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// Fills and edits the economic comparison of the cost sheet. SetDaten loads the project's
// comparison inputs and the second heat generator's name. doDataExchange moves the period, rate
// and increases between the fields and m_Eingaben, and when showing it also writes the computed
// table cells. onSetActive and Speichere read the fields, then BerechneVergleich recomputes
// m_Vergleich, shows the note and the bars and tells the views. Speichere writes the inputs in one
// transaction and restores the in-memory project when that fails, while m_bUngespeichert tracks
// what is left unsaved and drives the recompute button.
constexpr unsigned int kTextTitel = 4919;
constexpr unsigned int kOptionNameZET = 1300;
constexpr unsigned int kFormatUInt = 3359;
// The views hear of changed cost data with this kind.
constexpr unsigned int kArtWirtschaft = 61;
namespace ids = vorlage213;
// The template's report button shares its id with the report command, so this assert stops the
// build if the two ids drift apart.
static_assert(ids::Report == BefehlsId(EBefehl::ReportErstellen));

} // namespace

CWirtschaftPage::CWirtschaftPage(COrbentaDoc& doc, const CBKVergleichPage* bk, const IKostenGrafik* grafik)
    : ui::PropertyPage(kVorlage, kTextTitel), m_doc(doc), m_pBKPage(bk), m_pGrafik(grafik)
{
    setHelpTopic(kHilfe);
}

CWirtschaftPage::~CWirtschaftPage() = default;

void CWirtschaftPage::SetDaten(const CKVXString& projektName, int betrWeise, int zweiterET, bool speicher)
{
    try {
        m_ProjektName = projektName;
        // The name is taken before the check, so after a mismatch the page holds the new name but
        // keeps its old inputs.
        if (m_ProjektName.m_str != m_doc.GetProjektName().m_str)
            ThrowFehler(0, u"CWirtschaftPage::SetDaten");
        m_Eingaben = GetWirtschaftEingaben(m_doc.GetProjekt(), betrWeise, zweiterET);
        m_Eingaben.speicher = speicher;
        RequireAnwendung(u"CWirtschaftPage::SetDaten")
            .GetOptionsManager()
            .GetStringWert(kOptionNameZET, m_NameZET);
    } catch (const std::exception&) {
        // Shown already; the page keeps what it had.
    }
}

void CWirtschaftPage::doDataExchange(ui::DataExchange& dx)
{
    dx.number(ids::Jahre, m_Eingaben.jahre);
    // The period is clamped to 1000 before the int cast so that a huge unsigned value cannot wrap
    // to a negative one. For example, 4000000000 becomes 1000 and still fails the 1 to 50 range.
    dx.range(ids::Jahre, static_cast<int>(std::min(m_Eingaben.jahre, 1000u)), 1, 50);
    dx.number(ids::Zins, m_Eingaben.zinsProzent);
    dx.range(ids::Zins, m_Eingaben.zinsProzent, 0.0, 25.0);
    for (std::size_t s = 0; s < kSteigerung.size(); ++s) {
        dx.number(kSteigerung[s], m_Eingaben.steigerungen[s]);
        dx.range(kSteigerung[s], m_Eingaben.steigerungen[s], 0.0, 50.0);
    }
    dx.text(ids::ZET, m_NameZET);
    // The cost cells are output only, so reading stops after the inputs.
    if (dx.saving())
        return;
    // A row inside the comparison shows its value formatted with text 3359, and a row outside it
    // shows the dash text.
    auto zelle = [&](int id, bool an, unsigned int wert) {
        CKVXString text;
        if (an)
            text.Format(kFormatUInt, wert);
        else
            text = GetStrichText();
        dx.text(id, text);
    };
    for (std::size_t s = 0; s < m_Vergleich.zeilen.size(); ++s) {
        const TWirtschaftZeile& z = m_Vergleich.zeilen[s];
        zelle(kBetrieb[s], z.imVergleich, z.betrieb);
        zelle(kWartung[s], z.imVergleich, z.wartung);
        zelle(kInvest[s], z.imVergleich, z.invest);
        zelle(kGesamt[s], z.imVergleich, z.gesamt);
    }
}

bool CWirtschaftPage::onInitDialog()
{
    try {
        // SetDaten must have run first; with an empty project name the texts below are skipped and
        // only the connections and the field fill happen.
        if (m_ProjektName.m_str.empty())
            ThrowFehler(0, u"CWirtschaftPage::OnInitDialog");
        QLabel* waehrung = control(ids::Waehrung);
        waehrung->setText(ui::tableText(WaehrungTextID(AktuellerMarkt())));
        // "Wszystkie kwoty w", the currency, "na rok": one sentence.
        ui::layOutAsSentence(waehrung);
        ui::showAsHint(control(ids::Hinweis));
        ui::showAsHint(control(ids::InvestHinweis));
        setCaption(ui::tableText(kTextTitel));
        // Each control id is paired with its table text, which is set through the generic "text"
        // property so that labels and buttons share one loop.
        const std::pair<int, unsigned int> texte[] = {
            {ids::WPLabel, 4921},         {ids::OelLabel, 4922},      {ids::GasLabel, 4923},
            {ids::JahreLabel, 4924},      {ids::InvestKosten, 4925},  {ids::InvestHinweis, 4926},
            {ids::SystemLabel, 4928},     {ids::BetriebLabel, 4929},  {ids::InvestLabel, 4930},
            {ids::WartungLabel, 4931},    {ids::GesamtLabel, 4932},   {ids::VergleichLabel, 4933},
            {ids::SteigerungLabel, 4934}, {ids::SpeicherLabel, 4936}, {ids::DirektLabel, 4937},
            {ids::ZinsLabel, 5781},       {ids::NeuBerechnen, 4938},  {ids::Report, 4939},
            {ids::Grafik, 4940},          {ui::kIdHelp, 5178}};
        for (const auto& [id, textId] : texte)
            control(id)->setProperty("text", ui::tableText(textId));
        // Group-box titles get a space on each side of the text.
        const auto rahmen = [this](ui::ControlId<QGroupBox> id, unsigned int textId) {
            control(id)->setTitle(QStringLiteral(" ") + ui::tableText(textId) + QStringLiteral(" "));
        };
        rahmen(ids::DatenRahmen, 4920);
        rahmen(ids::KostenRahmen, 4927);
        // The report is made by the document's own command; the chart needs
        // the program's chart window.
        control(ids::Report)->hide();
        control(ids::Grafik)->setVisible(m_pGrafik != nullptr);
    } catch (const platform::UserException&) {
        // Shown already; the page keeps its template's texts.
    }
    connect(control(ids::NeuBerechnen), &QAbstractButton::clicked, this, [this] { OnNeuBerechnen(); });
    connect(control(ids::Grafik), &QAbstractButton::clicked, this, [this] { OnGrafik(); });
    connect(control(ids::InvestKosten), &QAbstractButton::clicked, this, [this] { OnInvestKosten(); });
    // The first two slots hold the period and the rate, and the six increase fields fill the
    // remaining slots from index 2.
    std::array<ui::ControlId<QLineEdit>, 8> edits{ids::Jahre, ids::Zins};
    std::copy(kSteigerung.begin(), kSteigerung.end(), edits.begin() + 2);
    for (const ui::ControlId<QLineEdit> id : edits)
        connect(control(id), &QLineEdit::textEdited, this, [this] { OnEditChange(); });
    // Fills the fields from m_Eingaben; the cost cells stay empty until a computation runs.
    updateData(false);
    return true;
}

bool CWirtschaftPage::onSetActive()
{
    // When a field is refused, the error flag is cleared and the page still activates, but the
    // table is not recomputed.
    if (!updateData(true)) {
        m_bDatenFehler = false;
        return ui::PropertyPage::onSetActive();
    }
    BerechneVergleich();
    updateData(false);
    return ui::PropertyPage::onSetActive();
}

void CWirtschaftPage::OnNeuBerechnen()
{
    Speichere();
}

bool CWirtschaftPage::Speichere()
{
    if (!updateData(true)) {
        m_bDatenFehler = false;
        return false;
    }
    bool gespeichert = true;
    // When the project cannot be changed, nothing is written, yet the values count as taken and
    // are only used for the computation.
    if (m_doc.IstProjektAenderbar(true)) {
        // The period, the rate and the increases are one write; when it
        // fails, the project keeps in memory what the file holds, or a later
        // save of the project would write them unasked.
        std::vector<TOrbentaDatenID> ids = {idVergleichJahre, idZinssatz};
        for (int i = 0; i < kAnzahlVergleichsSysteme; ++i)
            ids.push_back(static_cast<TOrbentaDatenID>(idWIP1 + i));
        // Snapshot of the stored values, restored one by one if the write below throws.
        std::vector<CKVXwert> vorher;
        for (const TOrbentaDatenID id : ids)
            vorher.push_back(m_doc.GetProjekt().get(id));
        try {
            CTransaktion aenderung;
            m_doc.SetProjektDaten2(idVergleichJahre, m_Eingaben.jahre, false);
            m_doc.SetProjektDaten4(idZinssatz, m_Eingaben.zinsProzent, false);
            for (int i = 0; i < kAnzahlVergleichsSysteme; ++i)
                m_doc.SetProjektDaten4(static_cast<TOrbentaDatenID>(idWIP1 + i),
                                       m_Eingaben.steigerungen[static_cast<std::size_t>(i)],
                                       i == kAnzahlVergleichsSysteme - 1);
            aenderung.Commit();
        } catch (const platform::UserException&) {
            // Shown already; the page keeps the values as unsaved.
            for (std::size_t i = 0; i < ids.size(); ++i)
                m_doc.GetProjekt().get(ids[i]) = vorher[i];
            gespeichert = false;
        }
    }
    // A failed write leaves the values marked unsaved, which keeps the recompute button enabled.
    m_bUngespeichert = !gespeichert;
    BerechneVergleich();
    updateData(false);
    return gespeichert;
}

void CWirtschaftPage::BerechneVergleich()
{
    // Refreshes which systems exist; the increase field of a system that is absent is disabled.
    m_doc.GetHeizsystemJN(m_Eingaben.systeme);
    for (std::size_t s = 0; s < kSteigerung.size(); ++s)
        control(kSteigerung[s])->setEnabled(m_Eingaben.systeme[s] != 0);
    try {
        TBKVergleichEingaben bk;
        // Without a running-cost page, the comparison is computed with a null pointer for its
        // inputs.
        if (m_pBKPage != nullptr)
            bk = m_pBKPage->GetEingaben();
        m_Vergleich = ::BerechneVergleich(m_Eingaben, m_pBKPage != nullptr ? &bk : nullptr,
                                          GetZusatzKostenProjekt(m_doc.GetProjekt()));
    } catch (const platform::UserException&) {
        // Shown already; the table stays.
        return;
    }
    const CKVXString zweiter = GetNameZweiterET(m_Eingaben.zweiterET, m_NameZET);
    QLabel* hinweis = control(ids::Hinweis);
    CKVXString hinweisText;
    // Note 3766 appears only when a second heat generator is in the comparison; an empty text
    // hides the label.
    if (m_Vergleich.mitZweitemET)
        hinweisText.Format(3766u, zweiter);
    hinweis->setText(ui::qtext(hinweisText));
    hinweis->setVisible(!hinweisText.m_str.empty());
    // Message 6404 always shows for a negative result, while message 3767 is held back while the
    // document's wait dialog is visible.
    const bool warten = m_doc.IstWarteDlgSichtbar();
    if (m_Vergleich.negativ)
        MsgBoxTextID(6404, kProgrammName, platform::msg::IconInformation, nullptr);
    if (m_Vergleich.zweiterOhneInvest && !warten) {
        CKVXString text;
        text.Format(3767u, zweiter);
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, nullptr);
    }
    ZeigeBalken();
    // The views are told of the new cost data with kind 61 and an empty name.
    m_doc.KomponenteGeaendert(kArtWirtschaft, CKVXString());
    // After a successful save the button goes grey; it returns with the next edit.
    control(ids::NeuBerechnen)->setEnabled(m_bUngespeichert);
}

void CWirtschaftPage::ZeigeBalken()
{
    unsigned int hoechste = 0;
    for (const TWirtschaftZeile& z : m_Vergleich.zeilen)
        hoechste = std::max(hoechste, z.gesamt);
    // Every bar gets the same range, the highest row total, so the bar lengths compare across
    // systems.
    for (std::size_t s = 0; s < kBalken.size(); ++s) {
        QProgressBar* balken = control(kBalken[s]);
        // A progress bar holds ints; the scale keeps the proportions.
        const double skala = hoechste > 1000000u ? 1000000.0 / hoechste : 1.0;
        balken->setRange(0, static_cast<int>(hoechste * skala));
        balken->setValue(static_cast<int>(m_Vergleich.zeilen[s].gesamt * skala));
    }
}

void CWirtschaftPage::OnGrafik()
{
    if (m_pGrafik != nullptr)
        m_pGrafik->ZeigeGrafik(IKostenGrafik::kWirtschaft, GetWIGrafikDaten(m_Vergleich, m_Eingaben.systeme),
                               widget());
}

void CWirtschaftPage::OnInvestKosten()
{
    try {
        IAnwendung* anwendung = GetAnwendung();
        // Entries can be changed when the project allows it or the application runs in library
        // mode.
        const bool aenderbar =
            m_doc.IstProjektAenderbar(false) || (anwendung != nullptr && anwendung->IstBiboModus());
        // The dialog is told the system is monovalent when there is no heat source or the combined
        // heat source is monovalent.
        const bool monoValent = !m_doc.HatWQuelle() || m_doc.GetKombiWQuelle().IstMonoValent();
        if (m_ProjektName.m_str != m_doc.GetProjektName().m_str)
            ThrowFehler(0, u"CWirtschaftPage::OnInvestKosten");
        CDlgInvKosten dialog(m_Eingaben.posten, monoValent, aenderbar, m_NameZET, widget());
        // Stored from the dialog's OK: a write that fails keeps the dialog
        // open with what was typed.
        dialog.SetSpeichern([&] {
            // Works on a copy so that a refused write leaves m_Eingaben.posten as it was.
            TInvestKosten posten = m_Eingaben.posten;
            dialog.GetInvKosten(posten);
            try {
                m_doc.SetInvestKosten(posten);
            } catch (const platform::UserException&) {
                return false;
            }
            m_Eingaben.posten = posten;
            return true;
        });
        // A cancelled dialog returns without recomputing.
        if (dialog.exec() != ui::kEndOk)
            return;
    } catch (const std::exception&) {
        // Shown already; the project keeps its entries.
        return;
    }
    // Re-reads the fields and recomputes with the stored entries, as activating the page would.
    onSetActive();
}

void CWirtschaftPage::OnEditChange()
{
    // Edits count as unsaved only when the project can take them, but the button is enabled either
    // way so the user can recompute.
    m_bUngespeichert = m_doc.IstProjektAenderbar(false);
    control(ids::NeuBerechnen)->setEnabled(true);
}
