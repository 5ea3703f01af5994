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

// Controls of template 212.
constexpr int kIdcVerdampf = vorlage212::id1126;
constexpr int kIdcVerfluess = vorlage212::id1127;
constexpr int kIdcMinVL = vorlage212::id1070;
constexpr int kIdcMaxSO = vorlage212::id1185;
constexpr int kIdcIdent = vorlage212::id2201;
constexpr int kIdcDatei = vorlage212::id2203;
constexpr int kIdcPreis = vorlage212::id1187;
constexpr int kIdcPGS = vorlage212::id2204;
constexpr int kIdcAuswahl = vorlage212::id1100;
constexpr int kIdHilfe = ui::kIdHelp;

// Always hidden: the article number, picture file, price and certificate
// with their labels and groups, the design release, the note.
constexpr int kVerborgen[] = {kIdcIdent,          kIdcDatei,          kIdcPreis,          kIdcPGS,
                              vorlage212::id2037, vorlage212::id2039, vorlage212::id2044, vorlage212::id2202,
                              vorlage212::id1684, vorlage212::id1685, vorlage212::id2457, vorlage212::id2458,
                              vorlage212::id2439};
// The edits that only the editable heat pump may change.
constexpr int kEditierbar[] = {kIdcMaxSO, kIdcMinVL, kIdcVerdampf, kIdcVerfluess};
// The four explanations in their colours.
constexpr int kErklaerungen[] = {vorlage212::id1569, vorlage212::id1570, vorlage212::id1571,
                                 vorlage212::id1572};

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
struct SControlText
{
    int control;
    unsigned int text;
    bool leer;
};
constexpr SControlText kControlTexte[] = {
    {vorlage212::id2035, 4941, true},  {vorlage212::id1462, 4942, false}, {vorlage212::id1464, 4943, false},
    {vorlage212::id1569, 4945, false}, {vorlage212::id1571, 4946, false}, {vorlage212::id2036, 4947, true},
    {vorlage212::id1459, 4948, false}, {vorlage212::id1451, 4949, false}, {vorlage212::id1570, 4951, false},
    {vorlage212::id1572, 4952, false}, {vorlage212::id1684, 4953, true},  {vorlage212::id1685, 4954, false},
    {vorlage212::id1687, 4955, true},  {vorlage212::id1688, 4956, false}, {vorlage212::id2037, 4957, false},
    {vorlage212::id2039, 5229, false}, {vorlage212::id2044, 5230, false}, {vorlage212::id2038, 4959, false},
    {ui::kIdCancel, 3717, false},      {kIdHilfe, 5178, false},           {ui::kIdOk, 4378, false}};

CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

} // namespace

CWP1Page::CWP1Page() : CNamenListenPage(kVorlage, 0, kTitel, kIdcAuswahl)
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
    if (control(ui::kIdOk)) {
        ZeigeFelder();
        UpdateSaveButton();
    }
}

void CWP1Page::doDataExchange(ui::DataExchange& dx)
{
    dx.number(kIdcVerdampf, m_Felder.tempDiffVerdampf);
    dx.range(kIdcVerdampf, static_cast<double>(m_Felder.tempDiffVerdampf), 0.0, 30.0);
    dx.number(kIdcVerfluess, m_Felder.tempDiffVerfluess);
    dx.range(kIdcVerfluess, static_cast<double>(m_Felder.tempDiffVerfluess), 0.0, 30.0);
    dx.number(kIdcMinVL, m_Felder.minInterpolTempVL);
    dx.range(kIdcMinVL, static_cast<int>(m_Felder.minInterpolTempVL), 10, 50);
    dx.number(kIdcMaxSO, m_Felder.maxInterpolTempSO);
    dx.range(kIdcMaxSO, static_cast<int>(m_Felder.maxInterpolTempSO), 0, 50);
    if (dx.saving())
        m_bTransferFehler = dx.failed() ? 1 : 0;
}

void CWP1Page::ZeigeFelder()
{
    if (!widget())
        return;
    updateData(false);
    const auto zeige = [this](int id, float wert, int stellen) {
        if (auto* feld = control<QLineEdit>(id))
            feld->setText(QString::number(static_cast<double>(wert), 'f', stellen));
    };
    zeige(kIdcVerdampf, m_Felder.tempDiffVerdampf, 1);
    zeige(kIdcVerfluess, m_Felder.tempDiffVerfluess, 0);
    // The carried values in their hidden edits, as the template keeps them.
    const auto zeigeText = [this](int id, TOrbentaDatenID wert) {
        if (auto* feld = control<QLineEdit>(id))
            feld->setText(ui::qtext(m_SeitenWerte.Wert(m_strWPumpe, wert).GetStringVal()));
    };
    zeigeText(kIdcIdent, idWPident);
    zeigeText(kIdcDatei, idWPdatei);
    zeigeText(kIdcPreis, idWPpreis);
    zeigeText(kIdcPGS, idPGS);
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
        for (const int id : kErklaerungen)
            ui::showAsHint(control<QLabel>(id));
        const std::array<int, 2> dezimal = {kIdcVerdampf, kIdcVerfluess};
        for (std::size_t i = 0; i < dezimal.size(); ++i) {
            m_FloatEdits[i] = std::make_unique<ui::CFloatEdit>();
            m_FloatEdits[i]->SetNachkommastellen(dezimal[i] == kIdcVerdampf ? 1 : 0);
            m_FloatEdits[i]->attach(widget(), dezimal[i]);
        }
        FuelleAuswahl();
        FillPageDaten(0);
        for (const int id : kVerborgen)
            if (QWidget* c = control(id))
                c->hide();
        if (auto* pgs = control<QLineEdit>(kIdcPGS))
            pgs->setReadOnly(true);
        ShowOkCancel(kIdHilfe);
        ZeigeFelder();
        UpdateSaveButton();
        widget()->setWindowTitle(ui::qtext(Text(kTitel)));
        for (const SControlText& t : kControlTexte)
            CKVXString::setItemText(window(), static_cast<unsigned int>(t.control), t.text, t.leer);

        VerbindeAuswahl();
        for (const int id :
             {kIdcVerdampf, kIdcVerfluess, kIdcMaxSO, kIdcMinVL, kIdcIdent, kIdcDatei, kIdcPreis, kIdcPGS})
            if (auto* feld = control<QLineEdit>(id))
                connect(feld, &QLineEdit::textEdited, this, [this] { OnEingabeGeaendert(); });
        if (auto* knopf = control<QAbstractButton>(ui::kIdOk))
            connect(knopf, &QAbstractButton::clicked, this, [this] { OnOK(); });
        if (auto* knopf = control<QAbstractButton>(ui::kIdCancel))
            connect(knopf, &QAbstractButton::clicked, this, [this] { CloseSheet(); });
    } catch (const std::exception&) {
        HideOkCancel(kIdHilfe);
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
        if (QWidget* auswahl = control(kIdcAuswahl))
            auswahl->setEnabled(m_bAuswahl != 0);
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
    const bool aenderbar = IstAenderbar();
    if (QWidget* knopf = control(ui::kIdOk)) {
        knopf->setVisible(aenderbar && !m_bWizard);
        knopf->setEnabled(isModified());
    }
    for (const int id : kEditierbar)
        if (auto* feld = control<QLineEdit>(id))
            feld->setReadOnly(!aenderbar);
}

void CWP1Page::OnEingabeGeaendert()
{
    if (m_bImHandler || !control(ui::kIdOk))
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
