// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WP1Page.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/WPumpe2.h"
#include "pages/OBTDatenSheet.h"
#include "pages/WPumpenListe.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/FeldTrenner.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/hint_look.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_212.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <exception>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned int kTitel = 3716;
// The name of the one heat pump the user may change.
constexpr unsigned int kEigeneWPumpe = 4147;

// Always hidden: the article number, picture file, price and certificate
// with their labels and groups, the design release, the note.
constexpr int kVerborgen[] = {vorlage212::Ident,      vorlage212::Datei,         vorlage212::Preis,
                              vorlage212::PGS,        vorlage212::IdentLabel,    vorlage212::DateiLabel,
                              vorlage212::PreisLabel, vorlage212::ArtikelGruppe, vorlage212::AuslegungGruppe,
                              vorlage212::Auslegung,  vorlage212::ZusatzGruppe,  vorlage212::Zusatz,
                              vorlage212::Notiz};
// The edits that only the editable heat pump may change.
constexpr ui::ControlId<QLineEdit> kEditierbar[] = {vorlage212::MaxSO, vorlage212::MinVL,
                                                    vorlage212::Verdampf, vorlage212::Verfluess};
// The four explanations in their colours.
constexpr ui::ControlId<QLabel> kErklaerungen[] = {
    vorlage212::VerdampfErklaerung, vorlage212::MinVLErklaerung, vorlage212::VerfluessErklaerung,
    vorlage212::MaxSOErklaerung};

// The values of the heat pump the page loads: the edited ones and those it
// carries unchanged.
const std::vector<TOrbentaDatenID> kWPumpenIds = {idTempDiffVerdampf,
                                                  idTempDiffVerfluess,
                                                  idMinInterpolTempVL,
                                                  idMaxInterpolTempSO,
                                                  idWPident,
                                                  idWPdatei,
                                                  idWPpreis,
                                                  idPGS,
                                                  idAuslegung,
                                                  idWaWaSommer,
                                                  idPNO};

// The control texts from the text table; true: a blank before and after.
constexpr ui::ControlText kControlTexte[] = {{vorlage212::WaermetauscherGruppe, 4941, true},
                                             {vorlage212::VerdampfLabel, 4942, false},
                                             {vorlage212::VerfluessLabel, 4943, false},
                                             {vorlage212::VerdampfErklaerung, 4945, false},
                                             {vorlage212::VerfluessErklaerung, 4946, false},
                                             {vorlage212::InterpolGruppe, 4947, true},
                                             {vorlage212::MinVLLabel, 4948, false},
                                             {vorlage212::MaxSOLabel, 4949, false},
                                             {vorlage212::MinVLErklaerung, 4951, false},
                                             {vorlage212::MaxSOErklaerung, 4952, false},
                                             {vorlage212::AuslegungGruppe, 4953, true},
                                             {vorlage212::Auslegung, 4954, false},
                                             {vorlage212::ZweistufigGruppe, 4955, true},
                                             {vorlage212::WaWaSommerLabel, 4956, false},
                                             {vorlage212::IdentLabel, 4957, false},
                                             {vorlage212::DateiLabel, 5229, false},
                                             {vorlage212::PreisLabel, 5230, false},
                                             {vorlage212::AuswahlLabel, 4959, false},
                                             {ui::kIdCancel, 3717, false},
                                             {ui::kIdHelp, 5178, false},
                                             {ui::kIdOk, 4378, false}};

CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

} // namespace

CWP1Page::CWP1Page() : CNamenListenPage(kVorlage, 0, kTitel, vorlage212::Auswahl)
{
    setHelpTopic(kHilfe);
    m_nFrageTextID = 3177;
    m_nFrageTitelID = kTitel;
}

CWP1Page::~CWP1Page() = default;

void CWP1Page::ZeigeKomponente(const CKVXString& name, const CKVXString& text)
{
    LadeUndZeige(text, [&] {
        CWPumpe2 wpumpe;
        CKVXdatenProvider::get().fill(wpumpe, name);
        m_strWPumpe = name;
        m_SeitenWerte.Leeren();
    });
}

bool CWP1Page::IstAenderbar() const
{
    // Without regard to case, Polish letters included ("Ł" and "ł").
    return QString::compare(ui::qtext(m_strWPumpe), ui::qtext(Text(kEigeneWPumpe)), Qt::CaseInsensitive) == 0;
}

void CWP1Page::LadeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_strWPumpe, id);
    };
    m_Felder.tempDiffVerdampf = w(idTempDiffVerdampf);
    m_Felder.tempDiffVerfluess = w(idTempDiffVerfluess);
    m_Felder.minInterpolTempVL = w(idMinInterpolTempVL);
    m_Felder.maxInterpolTempSO = w(idMaxInterpolTempSO);
}

void CWP1Page::SchreibeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_strWPumpe, id); };
    // A copy takes a value only where it differs from the stored one, so
    // that a value the user left alone keeps its stored text; the carried
    // values (price, article number, picture, certificate, note, design
    // release, summer hot water) are never touched.
    const auto setzeZahl = [&](TOrbentaDatenID id, unsigned int neu) {
        if (static_cast<unsigned int>(w(id)) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    const auto setzeFloat = [&](TOrbentaDatenID id, float neu) {
        if (static_cast<float>(w(id)) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    setzeFloat(idTempDiffVerdampf, m_Felder.tempDiffVerdampf);
    setzeFloat(idTempDiffVerfluess, m_Felder.tempDiffVerfluess);
    setzeZahl(idMinInterpolTempVL, m_Felder.minInterpolTempVL);
    setzeZahl(idMaxInterpolTempSO, m_Felder.maxInterpolTempSO);
}

void CWP1Page::FillPageDaten(int)
{
    if (m_strWPumpe.m_str.empty())
        return;
    if (!m_SeitenWerte.HatSection(m_strWPumpe))
        m_SeitenWerte.Lade(m_strWPumpe, kWPumpenIds);
    LadeFelder();
    if (widget()) {
        ZeigeFelder();
        UpdateSaveButton();
    }
}

void CWP1Page::doDataExchange(ui::DataExchange& dx)
{
    dx.number(vorlage212::Verdampf, m_Felder.tempDiffVerdampf);
    dx.range(vorlage212::Verdampf, m_Felder.tempDiffVerdampf, 0.0, 30.0);
    dx.number(vorlage212::Verfluess, m_Felder.tempDiffVerfluess);
    dx.range(vorlage212::Verfluess, m_Felder.tempDiffVerfluess, 0.0, 30.0);
    dx.number(vorlage212::MinVL, m_Felder.minInterpolTempVL);
    dx.range(vorlage212::MinVL, static_cast<int>(m_Felder.minInterpolTempVL), 10, 50);
    dx.number(vorlage212::MaxSO, m_Felder.maxInterpolTempSO);
    dx.range(vorlage212::MaxSO, static_cast<int>(m_Felder.maxInterpolTempSO), 0, 50);
    if (dx.saving())
        m_bTransferFehler = dx.failed() ? 1 : 0;
}

void CWP1Page::ZeigeFelder()
{
    if (!widget())
        return;
    updateData(false);
    const auto zeige = [this](ui::ControlId<QLineEdit> id, float wert, int stellen) {
        control(id)->setText(QString::number(static_cast<double>(wert), 'f', stellen));
    };
    zeige(vorlage212::Verdampf, m_Felder.tempDiffVerdampf, 1);
    zeige(vorlage212::Verfluess, m_Felder.tempDiffVerfluess, 0);
    // The carried values in their hidden edits, as the template keeps them.
    const auto zeigeText = [this](ui::ControlId<QLineEdit> id, TOrbentaDatenID wert) {
        control(id)->setText(ui::qtext(m_SeitenWerte.Wert(m_strWPumpe, wert).GetStringVal()));
    };
    zeigeText(vorlage212::Ident, idWPident);
    zeigeText(vorlage212::Datei, idWPdatei);
    zeigeText(vorlage212::Preis, idWPpreis);
    zeigeText(vorlage212::PGS, idPGS);
    WaehleInAuswahl(m_strWPumpe);
}

void CWP1Page::FuelleAuswahl()
{
    if (!Auswahl())
        return;
    FuelleNamenListe(StammdatenWPumpen(RequireAnwendung(u"CWP1Page::FuelleAuswahl")),
                     EOrdnung::SortiertEinmal);
}

bool CWP1Page::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        for (const ui::ControlId<QLabel> id : kErklaerungen)
            ui::showAsHint(control(id));
        const std::array<int, 2> dezimal = {vorlage212::Verdampf, vorlage212::Verfluess};
        for (std::size_t i = 0; i < dezimal.size(); ++i) {
            m_FloatEdits[i] = std::make_unique<ui::CFloatEdit>();
            m_FloatEdits[i]->SetNachkommastellen(dezimal[i] == vorlage212::Verdampf ? 1 : 0);
            m_FloatEdits[i]->attach(widget(), dezimal[i]);
        }
        FuelleAuswahl();
        FillPageDaten(0);
        for (const int id : kVerborgen)
            control(id)->hide();
        control(vorlage212::PGS)->setReadOnly(true);
        ShowOkCancel(ui::kIdHelp);
        ZeigeFelder();
        UpdateSaveButton();
        widget()->setWindowTitle(ui::qtext(Text(kTitel)));
        setControlTexts(kControlTexte);

        VerbindeAuswahl();
        for (const ui::ControlId<QLineEdit> id :
             {vorlage212::Verdampf, vorlage212::Verfluess, vorlage212::MaxSO, vorlage212::MinVL,
              vorlage212::Ident, vorlage212::Datei, vorlage212::Preis, vorlage212::PGS})
            connect(control(id), &QLineEdit::textEdited, this, [this] { OnEingabeGeaendert(); });
        connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
        connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this,
                [this] { CloseSheet(); });
    } catch (const std::exception&) {
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CWP1Page::onSetActive()
{
    try {
        // A page that follows the open project shows that project's heat
        // pump, unless it holds unsaved changes of its own one.
        FolgeOffenemProjekt(m_strWPumpe, [](COrbentaDoc& doc) {
            return doc.HatWPumpe() ? &doc.GetWPumpe().getNameRef() : nullptr;
        });
        if (!COBTDatenPage::onSetActive())
            return false;
        control(vorlage212::Auswahl)->setEnabled(m_bAuswahl != 0);
        UpdateSaveButton();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CWP1Page::OnOK()
{
    SaveModifiedData();
}

void CWP1Page::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    const bool aenderbar = IstAenderbar();
    QWidget* knopf = control(ui::kIdOk);
    knopf->setVisible(aenderbar && !m_bWizard);
    knopf->setEnabled(isModified());
    for (const ui::ControlId<QLineEdit> id : kEditierbar)
        control(id)->setReadOnly(!aenderbar);
}

void CWP1Page::OnEingabeGeaendert()
{
    if (m_bImHandler || !widget())
        return;
    m_bImHandler = true;
    try {
        if (PruefeBiboName(m_strWPumpe, false)) {
            setModified(true);
            UpdateSaveButton();
        } else {
            ZeigeFelder();
        }
    } catch (const std::exception&) {
        // The page stays as it was.
    }
    m_bImHandler = false;
}

int CWP1Page::SaveModifiedData()
{
    if (!IstGeaendert())
        return 1;
    try {
        // A library heat pump keeps its stored values: the page's changes go.
        if (!PruefeBiboName(m_strWPumpe, false)) {
            m_SeitenWerte.Verwerfen();
            FillPageDaten(1);
            setModified(false);
            UpdateSaveButton();
            return 1;
        }
        // The host refuses to pass such a name to a plug-in: say so here,
        // before anything is written.
        if (!feldtext::IstFeldTauglich(m_strWPumpe.m_str)) {
            CKVXString text;
            text.Format(7013u, m_strWPumpe);
            MsgBoxCaptionID(text, kTitel, platform::msg::IconExclamation, window());
            return 0;
        }
        if (widget()) {
            m_bTransferFehler = 0;
            if (!updateData(true) || m_bTransferFehler) {
                m_bTransferFehler = 0;
                return 0;
            }
        }
        // The fields go into the page's copies, which are written in one
        // step with the file; a failure leaves memory and disk as they were.
        SchreibeFelder();
        if (!SpeichereSeitenWerte())
            return 0;
        TrageWPumpeEin(m_strWPumpe);
        MeldeDatenGeaendert();
        setModified(false);
        UpdateSaveButton();
        if (sheet())
            KomponenteGeaendert(4, m_strWPumpe);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void CWP1Page::OnWPumpeChanged()
{
    if (!Auswahl())
        return;
    const CKVXString alt = m_strWPumpe;
    const CKVXString neu = AuswahlText();
    if (neu.m_str.empty() || neu.m_str == alt.m_str)
        return;
    try {
        // This page's changes are resolved first: saved, dropped, or the
        // choice is undone before the performance page has moved. Only then
        // does the performance page switch, and this page follows only when
        // it did, so that both always show the same heat pump.
        if (!CancelModifiedData(true) || !GetDatenSheet().ChangeWPumpe(kPageWP2, neu)) {
            WaehleInAuswahl(alt);
            UpdateSaveButton();
            return;
        }
        if (ChangeWPumpe(neu, 0))
            onSetActive();
        else
            WaehleInAuswahl(m_strWPumpe);
        UpdateSaveButton();
    } catch (const std::exception&) {
        CloseSheet();
    }
}

int CWP1Page::ChangeWPumpe(const CKVXString& name, int vomSheet)
{
    if (name.m_str == m_strWPumpe.m_str)
        return 1;
    if (!CancelModifiedData(false)) {
        WaehleInAuswahl(m_strWPumpe);
        return 0;
    }
    if (vomSheet)
        AddWPumpe(name);
    ZeigeKomponente(name, CKVXString());
    UpdateSaveButton();
    return 1;
}

void CWP1Page::SetKomponente(const CKVXString& name)
{
    if (name.m_str.empty() || !Auswahl())
        return;
    AddWPumpe(name);
    WaehleInAuswahl(name);
    OnWPumpeChanged();
}

void CWP1Page::AddWPumpe(const CKVXString& name)
{
    NimmNamenAuf(name, true, u"CWP1Page::AddWPumpe");
}

void CWP1Page::DeleteWPumpe(const CKVXString& name)
{
    if (NimmNamenHeraus(name, u"CWP1Page::DeleteWPumpe"))
        OnWPumpeChanged();
}

CKVXString CWP1Page::GetKomponentenName()
{
    return CKVXString(Text(3384).m_str + u" - " + m_strWPumpe.m_str);
}
