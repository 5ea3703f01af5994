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

namespace {

constexpr unsigned int kTextTitel = 4919;
constexpr unsigned int kOptionNameZET = 1300;
constexpr unsigned int kFormatUInt = 3359;
// The views hear of changed cost data with this kind.
constexpr unsigned int kArtWirtschaft = 61;
constexpr int kIdHilfe = ui::kIdHelp;
constexpr int kIdReport = vorlage213::id40023;
constexpr int kIdcWaehrung = vorlage213::id1576;
constexpr int kIdcZET = vorlage213::id2168;
static_assert(kIdReport == BefehlsId(EBefehl::ReportErstellen));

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
    dx.number(kJahre, m_Eingaben.jahre);
    dx.range(kJahre, static_cast<int>(std::min(m_Eingaben.jahre, 1000u)), 1, 50);
    dx.number(kZins, m_Eingaben.zinsProzent);
    dx.range(kZins, m_Eingaben.zinsProzent, 0.0, 25.0);
    for (std::size_t s = 0; s < kSteigerung.size(); ++s) {
        dx.number(kSteigerung[s], m_Eingaben.steigerungen[s]);
        dx.range(kSteigerung[s], m_Eingaben.steigerungen[s], 0.0, 50.0);
    }
    dx.text(kIdcZET, m_NameZET);
    if (dx.saving())
        return;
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
        if (m_ProjektName.m_str.empty())
            ThrowFehler(0, u"CWirtschaftPage::OnInitDialog");
        if (auto* waehrung = control<QLabel>(kIdcWaehrung))
            waehrung->setText(ui::tableText(WaehrungTextID(AktuellerMarkt())));
        // "Wszystkie kwoty w", the currency, "na rok": one sentence.
        ui::layOutAsSentence(control(kIdcWaehrung));
        ui::showAsHint(control<QLabel>(kHinweis));
        ui::showAsHint(control<QLabel>(vorlage213::id1641));
        setCaption(ui::tableText(kTextTitel));
        const std::pair<int, unsigned int> texte[] = {{vorlage213::id2188, 4921},
                                                      {vorlage213::id2189, 4922},
                                                      {vorlage213::id2190, 4923},
                                                      {vorlage213::id2192, 4924},
                                                      {kInvestKosten, 4925},
                                                      {vorlage213::id1641, 4926},
                                                      {vorlage213::id2193, 4928},
                                                      {vorlage213::id2194, 4929},
                                                      {vorlage213::id2195, 4930},
                                                      {vorlage213::id2196, 4931},
                                                      {vorlage213::id2197, 4932},
                                                      {vorlage213::id2028, 4933},
                                                      {vorlage213::id2029, 4934},
                                                      {vorlage213::id2030, 4936},
                                                      {vorlage213::id2031, 4937},
                                                      {vorlage213::id2033, 5781},
                                                      {kNeuBerechnen, 4938},
                                                      {kIdReport, 4939},
                                                      {kGrafik, 4940},
                                                      {kIdHilfe, 5178}};
        for (const auto& [id, textId] : texte)
            if (QWidget* c = control(id))
                c->setProperty("text", ui::tableText(textId));
        for (const auto& [id, textId] :
             {std::pair<int, unsigned int>{vorlage213::id2186, 4920}, {vorlage213::id2191, 4927}})
            if (auto* rahmen = control<QGroupBox>(id))
                rahmen->setTitle(QStringLiteral(" ") + ui::tableText(textId) + QStringLiteral(" "));
        // The report is made by the document's own command; the chart needs
        // the program's chart window.
        if (QWidget* report = control(kIdReport))
            report->hide();
        if (QWidget* grafik = control(kGrafik))
            grafik->setVisible(m_pGrafik != nullptr);
    } catch (const platform::UserException&) {
        // Shown already; the page keeps its template's texts.
    }
    if (auto* neu = control<QAbstractButton>(kNeuBerechnen))
        connect(neu, &QAbstractButton::clicked, this, [this] { OnNeuBerechnen(); });
    if (auto* grafik = control<QAbstractButton>(kGrafik))
        connect(grafik, &QAbstractButton::clicked, this, [this] { OnGrafik(); });
    if (auto* invest = control<QAbstractButton>(kInvestKosten))
        connect(invest, &QAbstractButton::clicked, this, [this] { OnInvestKosten(); });
    std::array<int, 8> edits{kJahre, kZins};
    std::copy(kSteigerung.begin(), kSteigerung.end(), edits.begin() + 2);
    for (const int id : edits)
        if (auto* edit = control<QLineEdit>(id))
            connect(edit, &QLineEdit::textEdited, this, [this] { OnEditChange(); });
    updateData(false);
    return true;
}

bool CWirtschaftPage::onSetActive()
{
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
    if (!updateData(true)) {
        m_bDatenFehler = false;
        return;
    }
    if (m_doc.IstProjektAenderbar(true)) {
        try {
            m_doc.SetProjektDaten2(idVergleichJahre, m_Eingaben.jahre, false);
            m_doc.SetProjektDaten4(idZinssatz, m_Eingaben.zinsProzent, false);
            for (int i = 0; i < kAnzahlVergleichsSysteme; ++i)
                m_doc.SetProjektDaten4(static_cast<TOrbentaDatenID>(idWIP1 + i),
                                       m_Eingaben.steigerungen[static_cast<std::size_t>(i)],
                                       i == kAnzahlVergleichsSysteme - 1);
        } catch (const platform::UserException&) {
            // Shown already.
        }
    }
    BerechneVergleich();
    updateData(false);
}

void CWirtschaftPage::BerechneVergleich()
{
    m_doc.GetHeizsystemJN(m_Eingaben.systeme);
    for (std::size_t s = 0; s < kSteigerung.size(); ++s)
        if (QWidget* edit = control(kSteigerung[s]))
            edit->setEnabled(m_Eingaben.systeme[s] != 0);
    try {
        TBKVergleichEingaben bk;
        if (m_pBKPage != nullptr)
            bk = m_pBKPage->GetEingaben();
        m_Vergleich = ::BerechneVergleich(m_Eingaben, m_pBKPage != nullptr ? &bk : nullptr,
                                          GetZusatzKostenProjekt(m_doc.GetProjekt()));
    } catch (const platform::UserException&) {
        // Shown already; the table stays.
        return;
    }
    const CKVXString zweiter = GetNameZweiterET(m_Eingaben.zweiterET, m_NameZET);
    if (auto* hinweis = control<QLabel>(kHinweis)) {
        CKVXString text;
        if (m_Vergleich.mitZweitemET)
            text.Format(3766u, zweiter);
        hinweis->setText(ui::qtext(text));
        hinweis->setVisible(!text.m_str.empty());
    }
    const bool warten = m_doc.IstWarteDlgSichtbar();
    if (m_Vergleich.negativ)
        MsgBoxTextID(6404, kProgrammName, platform::msg::IconInformation, nullptr);
    if (m_Vergleich.zweiterOhneInvest && !warten) {
        CKVXString text;
        text.Format(3767u, zweiter);
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, nullptr);
    }
    ZeigeBalken();
    m_doc.KomponenteGeaendert(kArtWirtschaft, CKVXString());
    if (QWidget* neu = control(kNeuBerechnen))
        neu->setEnabled(false);
}

void CWirtschaftPage::ZeigeBalken()
{
    unsigned int hoechste = 0;
    for (const TWirtschaftZeile& z : m_Vergleich.zeilen)
        hoechste = std::max(hoechste, z.gesamt);
    for (std::size_t s = 0; s < kBalken.size(); ++s) {
        if (auto* balken = control<QProgressBar>(kBalken[s])) {
            // A progress bar holds ints; the scale keeps the proportions.
            const double skala = hoechste > 1000000u ? 1000000.0 / hoechste : 1.0;
            balken->setRange(0, static_cast<int>(hoechste * skala));
            balken->setValue(static_cast<int>(m_Vergleich.zeilen[s].gesamt * skala));
        }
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
        const bool aenderbar =
            m_doc.IstProjektAenderbar(false) || (anwendung != nullptr && anwendung->IstBiboModus());
        const bool monoValent = !m_doc.HatWQuelle() || m_doc.GetKombiWQuelle().IstMonoValent();
        CDlgInvKosten dialog(m_Eingaben.posten, monoValent, aenderbar, m_NameZET, widget());
        if (dialog.exec() != ui::kEndOk)
            return;
        TInvestKosten posten = m_Eingaben.posten;
        dialog.GetInvKosten(posten);
        if (m_ProjektName.m_str != m_doc.GetProjektName().m_str)
            ThrowFehler(0, u"CWirtschaftPage::OnInvestKosten");
        m_doc.SetInvestKosten(posten);
        m_Eingaben.posten = posten;
    } catch (const std::exception&) {
        // Shown already; the project keeps its entries.
        return;
    }
    onSetActive();
}

void CWirtschaftPage::OnEditChange()
{
    if (QWidget* neu = control(kNeuBerechnen))
        neu->setEnabled(true);
}
