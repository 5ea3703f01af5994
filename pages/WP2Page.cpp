// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WP2Page.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/UpdateHinweise.h"
#include "document/OrbentaDoc.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/WPumpe2.h"
#include "pages/OBTDatenSheet.h"
#include "pages/WPumpenListe.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/FeldTrenner.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlLesen.h"
#include "shared/values/ZahlSpeichern.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/grid_control.h"
#include "ui/name_lists.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui/replace_control.h"
#include "ui/widget_window.h"
#include "ui_ids/vorlage_142.h"
#include "windows/WPLeistungsTabelle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int kTitel = 3149;

// The recommended source flow: brine or water, or for an air heat pump the
// air, of which a heat pump of up to 1000 kW (as its performance table
// allows) moves far less than 100,000 m³/h.
constexpr double kGroessterVolStromM3h = 100000.0;
constexpr int kIdGrid = 2002;

// The control texts from the text table.
constexpr ui::ControlText kControlTexte[] = {{vorlage142::TypLabel, 4960},
                                             {vorlage142::VolStromLabel, 4961},
                                             {vorlage142::MinLuftLabel, 4962},
                                             {vorlage142::MaxVorlaufLabel, 4963},
                                             {vorlage142::PumpeLabel, 4964},
                                             {vorlage142::PumpenLeistungLabel, 4965},
                                             {vorlage142::GradEinheit, 4966},
                                             {vorlage142::Aendern, 4967},
                                             {vorlage142::Speichern, 4968},
                                             {vorlage142::Abbrechen, 4969},
                                             {vorlage142::AuswahlLabel, 4971},
                                             {vorlage142::ZkwtVerlustLabel, 5227},
                                             {vorlage142::ZkwtPumpeLabel, 5228},
                                             {vorlage142::Ave, 5601},
                                             {vorlage142::Vse, 5603},
                                             {vorlage142::Phi, 6278},
                                             {ui::kIdCancel, 3717},
                                             {ui::kIdHelp, 5178},
                                             {ui::kIdOk, 4378}};

// The values of the heat-pump record the page edits.
const std::vector<TOrbentaDatenID> kWPumpenIds = {
    idMedienTyp,    idLeistungSP,  idLeistungUP,  idMaxVorlaufTemp,
    idVolStromSole, idMinLuftTemp, idZKWTverlust, idZKWTpumpe,
    idAVE,          idMDV,         idVSE,         idPHI};

// The grid columns of a row's fields 1 to 11, as the table shows them.
constexpr const auto& kFeldSpalte = CWPLeistungsTabelle::kFeldSpalte;
// What a typed value of each row field (1 to 11, in kFeldSpalte's order) may
// be, and the decimals the data file keeps of it: outputs and inputs in kW
// and the COPs with three, the flow temperatures and the step (compressor
// frequency or air volume flow) as whole numbers. The limits are what a heat
// pump of a building can have: up to 1000 kW, a COP up to 30, a flow
// temperature of water below its boiling point.
struct SZellGrenze
{
    double minimum;
    double maximum;
    int stellen;
};
constexpr SZellGrenze kLeistungsGrenze{0.0, 1000.0, 3};
constexpr SZellGrenze kTemperaturGrenze{0.0, 100.0, 0};
constexpr SZellGrenze kZahlGrenze{0.0, 30.0, 3};
constexpr SZellGrenze kStufenGrenze{0.0, 100000.0, 0};
constexpr SZellGrenze kZellGrenzen[] = {kLeistungsGrenze,  kLeistungsGrenze,  kLeistungsGrenze,
                                        kLeistungsGrenze,  kLeistungsGrenze,  kLeistungsGrenze,
                                        kTemperaturGrenze, kTemperaturGrenze, kZahlGrenze,
                                        kZahlGrenze,       kStufenGrenze};
static_assert(std::size(kZellGrenzen) == std::size(kFeldSpalte));
// A cell whose value lies outside its limits or loses a digit in the file:
// row, column, the text typed, the limits and the step the file keeps.
constexpr unsigned int kTextZelleNichtSpeicherbar = 7942;
// A row whose typed values contradict each other: row, flow temperature and
// the columns typed; and one from whose typed values a value follows that is
// 0 or below, with that value's column.
constexpr unsigned int kTextWiderspruch = 7990;
constexpr unsigned int kTextNichtPositiv = 7991;

CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// The text of a number cell: empty or only blanks.
bool IstLeer(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

CWP2Page::CWP2Page() : CNamenListenPage(kVorlage, 0, kTitel, vorlage142::Auswahl)
{
    setHelpTopic(kHilfe);
    m_nFrageTextID = 3177;
    m_nFrageTitelID = kTitel;
    m_Zeilen.SetSize(kZeilen);
}

CWP2Page::~CWP2Page()
{
    m_Zeilen.DeleteAll();
}

void CWP2Page::ZeigeKomponente(const CKVXString& name, const CKVXString& text)
{
    LadeUndZeige(text, [&] {
        CWPumpe2 wpumpe;
        CKVXdatenProvider::get().fill(wpumpe, name);
        m_strWPumpe = name;
        m_SeitenWerte.Leeren();
        m_SeitenWerte.Lade(m_strWPumpe, kWPumpenIds);
        const unsigned int maxVorlauf = m_SeitenWerte.Wert(m_strWPumpe, idMaxVorlaufTemp);
        CWPDatenArray zeilen;
        zeilen.SetSize(kZeilen);
        CKVXdatenProvider2::get().GetWPLeistDaten(name, zeilen, maxVorlauf);
        zeilen.SetSize(std::max(zeilen.GetSize(), kZeilen));
        m_Zeilen.DeleteAll();
        m_Zeilen = zeilen;
    });
}

void CWP2Page::LadeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_strWPumpe, id);
    };
    const CKVXwert& typ = w(idMedienTyp);
    m_Felder.medienTyp = typ.IsEmpty() ? -1 : static_cast<int>(typ);
    m_Felder.minLuftTemp = static_cast<int>(w(idMinLuftTemp));
    m_Felder.volStromSole = w(idVolStromSole);
    m_Felder.mdv = w(idMDV);
    m_Felder.maxVorlaufTemp = w(idMaxVorlaufTemp);
    m_Felder.leistungSP = w(idLeistungSP);
    m_Felder.leistungUP = w(idLeistungUP);
    m_Felder.zkwtVerlust = w(idZKWTverlust);
    m_Felder.zkwtPumpe = w(idZKWTpumpe);
    m_Felder.ave = static_cast<int>(w(idAVE)) != 0 ? 1 : 0;
    m_Felder.vse = static_cast<int>(w(idVSE)) != 0 ? 1 : 0;
    m_Felder.phi = static_cast<int>(w(idPHI)) != 0 ? 1 : 0;
}

void CWP2Page::SchreibeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_strWPumpe, id); };
    // A copy takes a value only where it differs from the stored one, so
    // that a value the user left alone keeps its stored text.
    const auto setzeInt = [&](TOrbentaDatenID id, int neu) {
        if (static_cast<int>(w(id)) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    const auto setzeZahl = [&](TOrbentaDatenID id, unsigned int neu) {
        if (static_cast<unsigned int>(w(id)) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    const auto setzeFloat = [&](TOrbentaDatenID id, float neu) {
        if (static_cast<float>(w(id)) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    const auto setzeFlag = [&](TOrbentaDatenID id, bool neu) {
        if ((static_cast<int>(w(id)) != 0) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    setzeInt(idMedienTyp, m_Felder.medienTyp);
    setzeInt(idMinLuftTemp, m_Felder.minLuftTemp);
    setzeZahl(idLeistungSP, m_Felder.leistungSP);
    setzeZahl(idLeistungUP, m_Felder.leistungUP);
    setzeZahl(idMaxVorlaufTemp, m_Felder.maxVorlaufTemp);
    setzeZahl(idZKWTverlust, m_Felder.zkwtVerlust);
    setzeZahl(idZKWTpumpe, m_Felder.zkwtPumpe);
    setzeFloat(idVolStromSole, m_Felder.volStromSole);
    setzeFloat(idMDV, m_Felder.mdv);
    setzeFlag(idAVE, m_Felder.ave == 1);
    setzeFlag(idVSE, m_Felder.vse == 1);
    setzeFlag(idPHI, m_Felder.phi == 1);
}

void CWP2Page::FillPageDaten(int)
{
    if (!m_SeitenWerte.HatSection(m_strWPumpe))
        m_SeitenWerte.Lade(m_strWPumpe, kWPumpenIds);
    LadeFelder();
    if (widget()) {
        updateData(false);
        WaehleInAuswahl(m_strWPumpe);
    }
    FuelleTabelle();
    if (widget()) {
        ZeigeMedienTyp();
        UpdateSaveButton();
    }
}

void CWP2Page::doDataExchange(ui::DataExchange& dx)
{
    dx.index(vorlage142::Typ, m_Felder.medienTyp);
    dx.number(vorlage142::LeistungSP, m_Felder.leistungSP);
    dx.number(vorlage142::LeistungUP, m_Felder.leistungUP);
    dx.number(vorlage142::MaxVorlauf, m_Felder.maxVorlaufTemp);
    dx.number(vorlage142::VolStrom, m_Felder.volStromSole);
    dx.range(vorlage142::VolStrom, m_Felder.volStromSole, 0.0, kGroessterVolStromM3h);
    dx.number(vorlage142::MinLuft, m_Felder.minLuftTemp);
    dx.range(vorlage142::MinLuft, m_Felder.minLuftTemp, -30, 20);
    dx.number(vorlage142::ZkwtVerlust, m_Felder.zkwtVerlust);
    dx.number(vorlage142::ZkwtPumpe, m_Felder.zkwtPumpe);
    dx.check(vorlage142::Ave, m_Felder.ave);
    dx.check(vorlage142::Vse, m_Felder.vse);
    dx.check(vorlage142::Phi, m_Felder.phi);
    if (dx.saving())
        m_bTransferFehler = dx.failed() ? 1 : 0;
}

void CWP2Page::RichteGridEin()
{
    auto* grid = new ui::CGridCtrl;
    if (!ui::replaceControl(widget(), vorlage142::Rahmen, grid))
        ThrowFehler(3179, nullptr);
    m_pGrid = grid;
    grid->setObjectName(ui::controlName(kIdGrid));
    m_Tabelle =
        std::make_unique<CWPLeistungsTabelle>(*grid, widget()->font(), CWPLeistungsTabelle::LeseFarben());
    grid->show();
}

bool CWP2Page::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        RichteGridEin();
        m_VolStromEdit = std::make_unique<ui::CFloatEdit>();
        m_VolStromEdit->SetNachkommastellen(2);
        m_VolStromEdit->attach(widget(), vorlage142::VolStrom);
        {
            QComboBox* typ = control(vorlage142::Typ);
            const QSignalBlocker still(typ);
            typ->clear();
            for (const unsigned int id : {4449u, 5256u, 5300u, 5301u})
                typ->addItem(ui::qtext(Text(id)));
        }
        FuelleAuswahl();
        setControlTexts(kControlTexte);
        control(vorlage142::TypLabel)->setBuddy(control(vorlage142::Typ));
        widget()->setWindowTitle(ui::qtext(Text(kTitel)));
        ShowOkCancel(ui::kIdHelp);
        FillPageDaten(0);

        VerbindeAuswahl();
        connect(control(vorlage142::Typ), &QComboBox::activated, this, [this] { OnMedienTypChanged(); });
        for (const ui::ControlId<QLineEdit> id :
             {vorlage142::LeistungSP, vorlage142::LeistungUP, vorlage142::MaxVorlauf, vorlage142::MinLuft,
              vorlage142::VolStrom, vorlage142::ZkwtVerlust, vorlage142::ZkwtPumpe})
            connect(control(id), &QLineEdit::textEdited, this, [this] { OnEingabeGeaendert(); });
        for (const ui::ControlId<QCheckBox> id : {vorlage142::Ave, vorlage142::Vse, vorlage142::Phi})
            connect(control(id), &QAbstractButton::clicked, this, [this, id] {
                OnEingabeGeaendert();
                // The inverter flag decides the step column at once.
                if (id == vorlage142::Phi && isModified()) {
                    m_Felder.phi = control(vorlage142::Phi)->isChecked() ? 1 : 0;
                    ZeigeMedienTyp();
                }
            });
        const auto knopf = [this](QAbstractButton* k, auto handler) {
            connect(k, &QAbstractButton::clicked, this, handler);
        };
        knopf(control(vorlage142::Aendern), [this] { OnTabelleAendern(); });
        knopf(control(vorlage142::Speichern), [this] { OnTabelleSpeichern(); });
        knopf(control(vorlage142::Abbrechen), [this] { OnTabelleAbbrechen(); });
        knopf(control<QAbstractButton>(ui::kIdOk), [this] { OnOK(); });
        knopf(control<QAbstractButton>(ui::kIdCancel), [this] { OnCancel(); });
        widget()->setMinimumSize(widget()->minimumSizeHint());
    } catch (const std::exception&) {
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CWP2Page::onSetActive()
{
    try {
        FolgeOffenemProjekt(m_strWPumpe, [](COrbentaDoc& doc) {
            return doc.HatWPumpe() ? &doc.GetWPumpe().getNameRef() : nullptr;
        });
        if (!COBTDatenPage::onSetActive())
            return false;
        ZeigeTabellenKnoepfe();
        UpdateSaveButton();
        control(vorlage142::Auswahl)->setEnabled(m_bAuswahl != 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CWP2Page::OnOK()
{
    SaveModifiedData();
}

void CWP2Page::OnCancel()
{
    // The changes of a heat pump that may not be changed go without a question.
    if (!IstAenderbar()) {
        setModified(false);
        m_SeitenWerte.Verwerfen();
    }
    CloseSheet();
}

bool CWP2Page::IstAenderbar() const
{
    return OBTcompareNoCase(m_strWPumpe, Text(4147)) == 0;
}

bool CWP2Page::IstTabelleImEditModus() const
{
    return m_pGrid && m_pGrid->IsEditable();
}

bool CWP2Page::IstGeaendert()
{
    return COBTDatenPage::IstGeaendert() || IstTabelleImEditModus();
}

void CWP2Page::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    const bool aenderbar = IstAenderbar();
    QWidget* knopf = control(ui::kIdOk);
    knopf->setVisible(aenderbar && !IstTabelleImEditModus());
    knopf->setEnabled(isModified() || m_SeitenWerte.IstGeaendert());
    for (const ui::ControlId<QLineEdit> id :
         {vorlage142::MaxVorlauf, vorlage142::LeistungUP, vorlage142::LeistungSP, vorlage142::MinLuft,
          vorlage142::VolStrom, vorlage142::ZkwtVerlust, vorlage142::ZkwtPumpe})
        control(id)->setReadOnly(!aenderbar);
    for (const int id :
         std::initializer_list<int>{vorlage142::Ave, vorlage142::Vse, vorlage142::Phi, vorlage142::Typ})
        control(id)->setEnabled(aenderbar);
}

void CWP2Page::Markiere()
{
    setModified(true);
    UpdateSaveButton();
}

void CWP2Page::ZeigeTabellenKnoepfe()
{
    const bool aenderbar = IstAenderbar();
    const bool edit = IstTabelleImEditModus();
    control(vorlage142::Aendern)->setVisible(aenderbar && !edit);
    for (const ui::ControlId<QPushButton> id : {vorlage142::Speichern, vorlage142::Abbrechen})
        control(id)->setVisible(aenderbar && edit);
}

void CWP2Page::FuelleTabelle()
{
    if (!widget() || !m_Tabelle)
        return;
    m_Tabelle->Fuelle(m_Zeilen);
    // The grid cannot be typed in outside the edit mode: what it shows now
    // is what an edit starts from.
    for (int i = 0; i < kZeilen; ++i)
        for (int s = 0; s < kSpalten; ++s)
            m_Gezeigt[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)] =
                m_pGrid->item(kKopfZeilen + i, s)->text();
}

void CWP2Page::ZeigeMedienTyp()
{
    if (!widget() || !m_Tabelle)
        return;
    ZeigeTabellenKnoepfe();
    const int typ = m_Felder.medienTyp;
    if (typ < 0 || typ > 5)
        return;
    const bool edit = IstTabelleImEditModus();
    m_Tabelle->ZeigeMedienTyp(typ, m_Felder.phi == 1);
    unsigned int pumpenText = 0;
    if (typ == 0 || typ == 3)
        pumpenText = 3329;
    else if (typ == 1 || typ == 4)
        pumpenText = 3330;
    else if (typ == 2)
        pumpenText = 3331;
    ui::setWidgetText(control(vorlage142::PumpeLabel), pumpenText ? ui::qtext(Text(pumpenText)) : QString());
    // Direct evaporation has no source pump: its power is 0, in the field and
    // in its edit (the other edits keep what was typed).
    if (typ == 3) {
        m_Felder.leistungSP = 0;
        control(vorlage142::LeistungSP)->setText(QStringLiteral("0"));
    }
    const auto zeige = [this](int id, bool sichtbar) { control(id)->setVisible(sichtbar); };
    zeige(vorlage142::MinLuftLabel, typ == 1 && !edit);
    zeige(vorlage142::MinLuft, typ == 1 && !edit);
    for (const int id : {vorlage142::Ave, vorlage142::Vse})
        zeige(id, typ == 1 || typ == 4);
    for (const int id : std::initializer_list<int>{vorlage142::ZkwtVerlustLabel, vorlage142::ZkwtVerlust,
                                                   vorlage142::ZkwtPumpeLabel, vorlage142::ZkwtPumpe})
        zeige(id, typ == 2);
    ui::setWidgetText(control(vorlage142::VolStromLabel),
                      ui::qtext(Text(typ == 1 || typ == 4 ? 3443 : 3442)));
    for (const int id : std::initializer_list<int>{vorlage142::PumpeLabel, vorlage142::LeistungSP,
                                                   vorlage142::VolStromLabel, vorlage142::VolStrom})
        zeige(id, typ != 3 && typ != 5);
    zeige(vorlage142::Phi, typ != 3 && typ != 5);
    m_pGrid->viewport()->update();
}

void CWP2Page::OnEingabeGeaendert()
{
    if (m_bImHandler)
        return;
    m_bImHandler = true;
    try {
        if (widget()) {
            if (PruefeBiboName(m_strWPumpe, false))
                Markiere();
            else
                updateData(false);
        }
    } catch (const std::exception&) {
        // The page stays as it was.
    }
    m_bImHandler = false;
}

void CWP2Page::OnMedienTypChanged()
{
    try {
        if (!PruefeBiboName(m_strWPumpe, false)) {
            updateData(false);
            return;
        }
        m_bTransferFehler = 0;
        updateData(true);
        m_bTransferFehler = 0;
        OnEingabeGeaendert();
        ZeigeMedienTyp();
    } catch (const std::exception&) {
        MsgBoxTextID(3349, kTitel, platform::msg::IconExclamation, window());
    }
}

void CWP2Page::OnTabelleAendern()
{
    if (!m_pGrid)
        return;
    m_bTransferFehler = 0;
    updateData(true);
    m_bTransferFehler = 0;
    if (!PruefeBiboName(m_strWPumpe, false))
        return;
    // The list shows another heat pump than the page holds (a change that did
    // not go through): the list, the medium type and the table go back to the
    // page's heat pump before its table is edited.
    if (ui::currentName(*control(vorlage142::Auswahl)) != ui::qtext(m_strWPumpe)) {
        WaehleInAuswahl(m_strWPumpe);
        const CKVXwert& typ = m_SeitenWerte.Wert(m_strWPumpe, idMedienTyp);
        m_Felder.medienTyp = typ.IsEmpty() ? -1 : static_cast<int>(typ);
        updateData(false);
        FuelleTabelle();
        onSetActive();
    }
    MsgBoxTextID(4313, kProgrammName, platform::msg::IconInformation, window());
    m_pGrid->SetEditable(true);
    m_pGrid->setFocus();
    m_pGrid->setCurrentCell(kKopfZeilen, 0);
    ZeigeMedienTyp();
    UpdateSaveButton();
}

void CWP2Page::OnTabelleAbbrechen()
{
    if (!m_pGrid)
        return;
    m_pGrid->SetEditable(false);
    FuelleTabelle();
    ZeigeMedienTyp();
    UpdateSaveButton();
}

void CWP2Page::LeseTabelle(CWPDatenArray& zeilen)
{
    const QString keineDaten = ui::qtext(Text(3456));
    const auto spaltenName = [this](int s) { return ui::ktext(m_pGrid->item(1, s)->text()); };
    // A refused cell: text 3105 with text 7693 (not a whole number) or 7694
    // (not a number), which name its row and column.
    const auto verweigere = [&](unsigned int textId, int z, int s, const QString& text) {
        CKVXString kontext;
        kontext.Format(textId, z - kKopfZeilen + 1, spaltenName(s), ui::ktext(text));
        ThrowFehler(3105, kontext.m_str.c_str());
    };
    struct Eingabe
    {
        int quellTemp;
        int zeile;
    };
    std::vector<Eingabe> eingaben;
    for (int z = kKopfZeilen; z < kKopfZeilen + kZeilen; ++z) {
        const QString text = m_pGrid->item(z, 0)->text();
        if (IstLeer(text)) {
            // A row without its source temperature is dropped only when
            // nothing else is typed in it (the COPs are computed).
            for (int s = 1; s < kSpalten; ++s) {
                const QString zelle = m_pGrid->item(z, s)->text();
                if (s != 4 && s != 9 && !IstLeer(zelle) && zelle != keineDaten) {
                    CKVXString kontext;
                    kontext.Format(7695u, z - kKopfZeilen + 1, spaltenName(0));
                    ThrowFehler(3105, kontext.m_str.c_str());
                }
            }
            continue;
        }
        const std::u16string t = ui::ktext(text).m_str;
        const GeleseneZahl<double> zahl = LeseDouble(t);
        if (!zahl.istGanzerText(t) || zahl.wert != std::floor(zahl.wert) || std::fabs(zahl.wert) > 1.0e6)
            verweigere(7693, z, 0, text);
        const int temp = static_cast<int>(zahl.wert);
        if (temp < -20 || temp > 60) {
            CKVXString kontext;
            kontext.Format(3490u, -20, 60);
            ThrowFehler(3105, kontext.m_str.c_str());
        }
        eingaben.push_back({temp, z});
    }
    // Ascending source temperature, of equal ones the upper row first.
    std::stable_sort(eingaben.begin(), eingaben.end(),
                     [](const Eingabe& a, const Eingabe& b) { return a.quellTemp < b.quellTemp; });
    if (m_Felder.phi == 1 && m_strWPumpe.m_str.find(u"_VDI4650") == std::u16string::npos) {
        for (const Eingabe& e : eingaben) {
            const auto anzahl = std::count_if(eingaben.begin(), eingaben.end(),
                                              [&](const Eingabe& x) { return x.quellTemp == e.quellTemp; });
            if (anzahl < 2) {
                CKVXString kontext;
                kontext.Format(6565u, e.quellTemp);
                ThrowFehler(3105, kontext.m_str.c_str());
            }
        }
    }
    std::vector<std::unique_ptr<CWPLeistDaten>> neu;
    for (const Eingabe& e : eingaben)
        neu.push_back(LeseZeile(e.zeile, static_cast<float>(e.quellTemp)));
    zeilen.SetSize(kZeilen);
    for (std::size_t i = 0; i < neu.size(); ++i)
        zeilen.SetAt(static_cast<int>(i), neu[i].release());
}

std::unique_ptr<CWPLeistDaten> CWP2Page::LeseZeile(int zeile, float quellTempC)
{
    const int i = zeile - kKopfZeilen;
    const CWPLeistDaten* gespeichert = m_Zeilen.GetAt(i);
    const auto getippt = [&](int s) {
        return m_pGrid->item(zeile, s)->text() !=
               m_Gezeigt[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)];
    };
    bool beruehrt = false;
    for (int s = 0; s < kSpalten; ++s)
        beruehrt = beruehrt || getippt(s);
    // A row the edit left alone is the stored row, at full precision, not
    // the rounded texts the table shows of it.
    if (!beruehrt && gespeichert)
        return std::make_unique<CWPLeistDaten>(*gespeichert);

    const QString keineDaten = ui::qtext(Text(3456));
    const auto spaltenName = [this](int s) { return ui::ktext(m_pGrid->item(1, s)->text()); };
    const CWPLeistDaten leer;
    const CWPLeistDaten& alt = gespeichert ? *gespeichert : leer;
    // The stored values in the order of kFeldSpalte; typed cells replace them.
    std::array<float, 11> werte = {
        alt.GetHeizLeistung35(),   alt.GetHeizLeistung2(),   alt.GetElLeistung35(), alt.GetElLeistung2(),
        alt.GetKaelteLeistung35(), alt.GetKaelteLeistung2(), alt.GetVorlaufTemp2(), alt.GetMaxVorlaufTemp(),
        alt.GetLeistungszahl35(),  alt.GetLeistungszahl2(),  alt.GetStufe()};
    static_assert(std::size(kFeldSpalte) == 11);
    for (std::size_t f = 0; f < werte.size(); ++f) {
        const int s = kFeldSpalte[f];
        if (!getippt(s))
            continue;
        const QString text = m_pGrid->item(zeile, s)->text();
        // An emptied cell and "no data" are missing values, derived below.
        if (IstLeer(text) || text == keineDaten) {
            werte[f] = 0.0f;
            continue;
        }
        const std::u16string t = ui::ktext(text).m_str;
        const GeleseneZahl<float> zahl = LeseFloat(t);
        if (!zahl.istGanzerText(t) || !std::isfinite(zahl.wert)) {
            CKVXString kontext;
            kontext.Format(7694u, i + 1, spaltenName(s), ui::ktext(text));
            ThrowFehler(3105, kontext.m_str.c_str());
        }
        // The number as typed decides, exactly: the float that holds it
        // does not tell 1000.00001 from 1000.
        const SZellGrenze& grenze = kZellGrenzen[f];
        if (!IstSpeicherbar(LeseDouble(t).wert, grenze.minimum, grenze.maximum, grenze.stellen)) {
            CKVXString kontext;
            kontext.Format(kTextZelleNichtSpeicherbar, i + 1, spaltenName(s), ui::ktext(text),
                           static_cast<int>(grenze.minimum), static_cast<int>(grenze.maximum),
                           CKVXString(grenze.stellen == 0 ? u"1" : u"0,001"));
            ThrowFehler(3105, kontext.m_str.c_str());
        }
        werte[f] = zahl.wert;
    }
    auto neu = std::make_unique<CWPLeistDaten>(quellTempC, werte[0], werte[1], werte[2], werte[3], werte[4],
                                               werte[5], werte[6], werte[7], werte[8], werte[9], werte[10]);

    // The grid columns of each set's heating output, electric power, source
    // power and COP.
    constexpr int kSatzSpalten[2][4] = {{1, 2, 3, 4}, {6, 7, 8, 9}};
    SWPEingabe eingabe;
    for (std::size_t satz = 0; satz < 2; ++satz)
        for (std::size_t w = 0; w < 4; ++w)
            eingabe.getippt[satz][w] = getippt(kSatzSpalten[satz][w]);
    const SWPWiderspruch widerspruch = neu->GleicheEingabeAb(m_Felder.medienTyp, eingabe);
    if (widerspruch.Ist()) {
        const auto satz = static_cast<std::size_t>(widerspruch.satz);
        CKVXString spalten;
        for (std::size_t w = 0; w < 4; ++w) {
            if (!widerspruch.getippt[w])
                continue;
            if (!spalten.m_str.empty())
                spalten.m_str += u", ";
            spalten.m_str += u"„" + spaltenName(kSatzSpalten[satz][w]).m_str + u"”";
        }
        CKVXString vorlauf;
        vorlauf.Format(3353u, satz == 0 ? 35.0 : static_cast<double>(neu->GetVorlaufTemp2()));
        CKVXString kontext;
        if (widerspruch.nichtPositiv < 0)
            kontext.Format(kTextWiderspruch, i + 1, vorlauf, spalten);
        else
            kontext.Format(
                kTextNichtPositiv, i + 1, vorlauf, spalten,
                spaltenName(kSatzSpalten[satz][static_cast<std::size_t>(widerspruch.nichtPositiv)]));
        ThrowFehler(3105, kontext.m_str.c_str());
    }
    // What the edit left missing, as far as the other values give it.
    neu->ErgaenzeWerte(m_Felder.medienTyp, m_Felder.phi == 1);
    return neu;
}

bool CWP2Page::OnTabelleSpeichern()
{
    if (!m_pGrid || !PruefeBiboName(m_strWPumpe, false) || !NameIstFeldTauglich())
        return false;
    CWPDatenArray neu;
    try {
        m_bTransferFehler = 0;
        updateData(true);
        m_bTransferFehler = 0;
        LeseTabelle(neu);
        // The rows go to disk in one step; a failure puts the old rows
        // back in memory and leaves the page's rows as they were.
        try {
            CKVXdatenProvider2::get().SaveWPLeistDaten(m_strWPumpe, neu, 1);
        } catch (const std::exception&) {
            try {
                CKVXdatenProvider2::get().SaveWPLeistDaten(m_strWPumpe, m_Zeilen, 0);
            } catch (const std::exception&) {
                // Shown already.
            }
            throw;
        }
    } catch (const std::exception&) {
        // Told while the failure is handled, so that a data file that could
        // not be written stays its own one message.
        neu.DeleteAll();
        MsgBoxTextIDCaption(3094, Text(kTitel), platform::msg::IconExclamation, window());
        return false;
    }
    m_Zeilen.DeleteAll();
    m_Zeilen = neu;
    try {
        TrageWPumpeEin(m_strWPumpe);
    } catch (const std::exception&) {
        // Shown already; the rows are stored, and the next save enters the name.
    }
    MeldeDatenGeaendert();
    if (sheet())
        KomponenteGeaendert(4, m_strWPumpe);
    m_pGrid->SetEditable(false);
    FuelleTabelle();
    ZeigeMedienTyp();
    UpdateSaveButton();
    return true;
}

bool CWP2Page::NameIstFeldTauglich()
{
    // The host refuses to pass such a name to a plug-in: say so here,
    // before anything is written.
    if (feldtext::IstFeldTauglich(m_strWPumpe.m_str))
        return true;
    CKVXString text;
    text.Format(7013u, m_strWPumpe);
    MsgBoxCaptionID(text, kTitel, platform::msg::IconExclamation, window());
    return false;
}

int CWP2Page::SaveModifiedData()
{
    if (IstTabelleImEditModus()) {
        MsgBoxTextID(3176, kTitel, platform::msg::IconInformation, window());
        return 0;
    }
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
        if (!NameIstFeldTauglich())
            return 0;
        if (widget()) {
            m_bTransferFehler = 0;
            if (!updateData(true) || m_bTransferFehler) {
                m_bTransferFehler = 0;
                return 0;
            }
        }
        if (m_Felder.medienTyp < 0) {
            MsgBoxTextID(3178, kTitel, platform::msg::IconInformation, window());
            return 0;
        }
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

int CWP2Page::CancelModifiedData(bool fragen)
{
    const int ergebnis = COBTDatenPage::CancelModifiedData(fragen);
    if (ergebnis && IstTabelleImEditModus())
        OnTabelleAbbrechen();
    return ergebnis;
}

int CWP2Page::ChangeWPumpe(const CKVXString& name, int vomSheet)
{
    if (IstTabelleImEditModus())
        return 1;
    if (name.m_str == m_strWPumpe.m_str)
        return 1;
    if (!vomSheet && !CancelModifiedData(true))
        return 0;
    ZeigeKomponente(name, CKVXString());
    ZeigeMedienTyp();
    UpdateSaveButton();
    return 1;
}

void CWP2Page::OnWPumpeChanged()
{
    if (!Auswahl())
        return;
    const CKVXString alt = m_strWPumpe;
    const CKVXString neu = AuswahlText();
    if (neu.m_str.empty() || neu.m_str == alt.m_str)
        return;
    try {
        // The old heat pump's changes first: saved, dropped, or the choice is undone.
        if (!CancelModifiedData(true)) {
            WaehleInAuswahl(alt);
            return;
        }
        // The partner page shows the same heat pump; when it refuses, so does this one.
        if (auto* datenSheet = dynamic_cast<COBTDatenSheet*>(sheet());
            datenSheet && datenSheet->GetPageByID(kPageWP1, this) &&
            datenSheet->ChangeWPumpe(kPageWP1, neu) == 0) {
            WaehleInAuswahl(alt);
            return;
        }
        ZeigeKomponente(neu, CKVXString());
        ZeigeMedienTyp();
        UpdateSaveButton();
        if (!m_bWizard && sheet() && sheet()->activePage() == this)
            ZeigeTitel();
    } catch (const std::exception&) {
        OnCancel();
    }
}

void CWP2Page::FuelleAuswahl()
{
    if (!Auswahl())
        return;
    FuelleNamenListe(StammdatenWPumpen(RequireAnwendung(u"CWP2Page::FuelleAuswahl")), EOrdnung::Sortiert);
}

void CWP2Page::SetKomponente(const CKVXString& name)
{
    if (!Auswahl() || name.m_str.empty())
        return;
    WaehleOderFuegeAn(name, true);
    OnWPumpeChanged();
}

void CWP2Page::AddWPumpe(const CKVXString& name)
{
    if (!NimmNamenAuf(name, true, u"CWP2Page::AddWPumpe"))
        return;
    // The open project's views list the new heat pump too.
    if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung()) {
        CKVXStringArray namen;
        namen.Add(name);
        umgebung->NeueNamen(UpdateHinweis::kNeueWPumpe, namen);
    }
}

void CWP2Page::DeleteWPumpe(const CKVXString& name)
{
    if (NimmNamenHeraus(name, u"CWP2Page::DeleteWPumpe"))
        OnWPumpeChanged();
}

CKVXString CWP2Page::GetKomponentenName()
{
    return CKVXString(Text(3384).m_str + u" - " + m_strWPumpe.m_str);
}

void CWP2Page::OnSheetHinweis(int code)
{
    if (code != 49 || !m_Tabelle)
        return;
    m_Tabelle->SetzeFarben(CWPLeistungsTabelle::LeseFarben());
    ZeigeMedienTyp();
}
