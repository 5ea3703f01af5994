// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/HausPage.h"

#include "core/Anwendung.h"
#include "core/Befehle.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentDimensionierung.h"
#include "document/OrbentaDoc.h"
#include "model/Haus2.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "model/WQuelle2.h"
#include "pages/DlgHeizlast.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/main_window.h"
#include "ui/name_lists.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"
#include "ui/widget_window.h"
#include "ui_ids/vorlage_130.h"
#include "windows/KlimaDlg3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

// Text 3148 serves as the page title, as the title of the page's messages and as the page and
// component name.
constexpr unsigned int kTitel = 3148;

// Fields and buttons of template 130.
constexpr std::array<ui::ControlId<QCheckBox>, 3> kIdcHeizflaeche = {
    vorlage130::HeizflaecheFB, vorlage130::HeizflaecheRA, vorlage130::HeizflaecheWH};
// These three arrays share one index order with kIdHeizflaeche, kIdDeckung and kIdExponent, so
// index i pairs a control with its record value.
constexpr std::array<ui::ControlId<QLineEdit>, 3> kIdcDeckung = {vorlage130::DeckungFB, vorlage130::DeckungRA,
                                                                 vorlage130::DeckungWH};
constexpr std::array<ui::ControlId<QLineEdit>, 3> kIdcExponent = {
    vorlage130::ExponentFB, vorlage130::ExponentRA, vorlage130::ExponentWH};
// The yearly heating energy that the conversion takes: at most the largest
// design heat load (200 kW) through all 8760 hours of a year.
constexpr double kGroessteJahresEnergieKWh = 200.0 * 8760.0;

// The options command, which the page asks for when no external program is set.
constexpr int kBefehlOptionen = BefehlsId(EBefehl::Optionen);

// The conversion's message when there is no yearly energy to convert.
constexpr unsigned int kTextKeineJahresEnergie = 7660;

constexpr std::array<TOrbentaDatenID, 3> kIdHeizflaeche = {idFussbodenHeiz, idRadiatorenHeiz, idWandheizung};
constexpr std::array<TOrbentaDatenID, 3> kIdDeckung = {idDeckungFB, idDeckungRA, idDeckungWH};
constexpr std::array<TOrbentaDatenID, 3> kIdExponent = {idExponentFB, idExponentRA, idExponentWH};

// The values the page edits in the house's record.
const std::vector<TOrbentaDatenID> kHausIds = {
    idNormwaermeBedarf, idHeizVorlauf, idHeizRuecklauf, idFussbodenHeiz, idRadiatorenHeiz,
    idWandheizung,      idDeckungFB,   idDeckungRA,     idDeckungWH,     idExponentFB,
    idExponentRA,       idExponentWH,  idMittlRaumTemp, idGewinnIntern,  idGewinnSolar,
    idHeizGrenzTemp,    idMRU,         idNAT,           idWLF,           idSNK,
    idKlimaort,         idWetterort,   idSonnenort,     idHPS,           idProjMitSolar};

// Site values above this mean "not set".
constexpr float kNichtGesetzt = 999.0f;

// Loads one text of the text table by its id.
CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// The control texts from the text table; true: a blank before and after.
// The three emitter rows share one column head (DeckungKopfFB, text 4634);
// the labels DeckungKopfRA and DeckungKopfWH beside the other two rows would
// repeat it (4636, 4638), so the template keeps them hidden.
constexpr ui::ControlText kControlTexte[] = {{vorlage130::BedarfGruppe, 4618, true},
                                             {vorlage130::LeistungEinheit, 4619, false},
                                             {vorlage130::EnergieEinheit, 4620, false},
                                             {vorlage130::Umrechnen, 4621, false},
                                             {vorlage130::Schaetzen, 4622, false},
                                             {vorlage130::ExternesProgramm, 4623, false},
                                             {vorlage130::GewinnInternLabel, 4624, false},
                                             {vorlage130::GewinnSolarLabel, 5830, false},
                                             {vorlage130::TemperaturGruppe, 4627, true},
                                             {vorlage130::VorlaufLabel, 4628, false},
                                             {vorlage130::RuecklaufLabel, 4629, false},
                                             {vorlage130::OrtGruppe, 4630, true},
                                             {vorlage130::KlimaortLabel, 5701, false},
                                             {vorlage130::MRULabel, 5699, false},
                                             {vorlage130::HeizartGruppe, 4632, true},
                                             {vorlage130::HeizflaecheFB, 4633, false},
                                             {vorlage130::DeckungKopfFB, 4634, false},
                                             {vorlage130::HeizflaecheRA, 4635, false},
                                             {vorlage130::DeckungKopfRA, 4636, false},
                                             {vorlage130::HeizflaecheWH, 4637, false},
                                             {vorlage130::DeckungKopfWH, 4638, false},
                                             {vorlage130::NATLabel, 4640, false},
                                             {vorlage130::HeizGrenzTempLabel, 4641, false},
                                             {vorlage130::RaumTempLabel, 4642, false},
                                             {ui::kIdCancel, 3717, false},
                                             {ui::kIdHelp, 5178, false},
                                             {ui::kIdOk, 4378, false}};

// Posts a command to the main window, as a menu would send it once the
// current handler has returned; nothing without a main window.
void PosteBefehl(int befehl)
{
    // The main window is looked up from the application's main window handle; a widget of any
    // other type gives no command.
    auto* hauptfenster = dynamic_cast<ui::MainWindow*>(ui::widgetOf(GetAppMainWnd()));
    if (!hauptfenster)
        return;
    // A queued invocation runs the command only after the current handler has returned. The
    // QPointer skips it if the window was destroyed in between.
    QMetaObject::invokeMethod(
        hauptfenster,
        [fenster = QPointer<ui::MainWindow>(hauptfenster), befehl] {
            if (fenster)
                fenster->executeCommand(befehl);
        },
        Qt::QueuedConnection);
}

} // namespace

// Maps the start result to a message text: 0 for started, 3159 for not found, 3158 for not
// executable. Failed, NoProgram and AlreadyTold all fall through to the general text 3161.
unsigned int StartFehlerTextID(platform::StartResult ergebnis)
{
    switch (ergebnis) {
    case platform::StartResult::Started:
        return 0;
    case platform::StartResult::NotFound:
        return 3159;
    case platform::StartResult::NotExecutable:
        return 3158;
    case platform::StartResult::Failed:
    case platform::StartResult::NoProgram:
    case platform::StartResult::AlreadyTold:
        break;
    }
    return 3161;
}

bool StarteExternesProgramm(const std::filesystem::path& programm)
{
    std::error_code fehler;
    // The message names the absolute path when it can be formed, else the path as configured.
    std::filesystem::path voll = std::filesystem::absolute(programm, fehler);
    if (fehler)
        voll = programm;
    // A started program gives no message and true; any other result shows the formatted text with
    // the path and gives false.
    const unsigned int textId = StartFehlerTextID(platform::startProgram(voll, {}));
    if (textId == 0)
        return true;
    CKVXString meldung;
    meldung.Format(textId, CKVXString(voll.u16string()));
    MsgBoxText(meldung, Text(kProgrammName), platform::msg::IconExclamation);
    return false;
}

CHausPage::KlimaortWahl CHausPage::ProgrammKlimaortWahl()
{
    // The program's chooser forwards to WaehleKlimaort with the current place as the preset.
    return [](const CKVXString& vorgabe, QWidget* parent) { return WaehleKlimaort(vorgabe, parent); };
}

CHausPage::CHausPage(int wizard, std::uint32_t vorlage, KlimaortWahl wahl)
    : COBTDatenPage(vorlage, wizard, kTitel), m_KlimaortWahl(std::move(wahl))
{
    setHelpTopic(kHilfe);
    m_nFrageTextID = 3163;
    m_nFrageTitelID = kTitel;
}

CHausPage::~CHausPage() = default;

void CHausPage::ZeigeKomponente(const CKVXString& haus, const CKVXString& projekt)
{
    try {
        // Switches the page to a new house and project. Any exception on the way becomes error
        // 3092 with the page title.
        SetPageTitel(projekt);
        m_strHaus = haus;
        m_strProjekt = projekt;
        // The heat source's section: a combined source stores its medium in
        // its first partial source.
        // The heat source's section: the first source's record, which for a
        // combined source is its first partial source.
        m_strQuelle = CKVXString();
        if (sheet() && GetDatenSheet().HatDokument()) {
            COrbentaDoc& doc = GetDocument();
            if (doc.HatWQuelle())
                if (CWQuelle2* quelle = doc.GetWQuelle(true))
                    m_strQuelle = quelle->GetName();
        }
        // Emptying the page's copies makes FillPageDaten load the house's section afresh instead
        // of reusing old edits.
        m_SeitenWerte.Leeren();
        setModified(false);
        FillPageDaten(0);
    } catch (const std::exception&) {
        ThrowFehler2(3092, kTitel);
    }
}

void CHausPage::LadeFelder()
{
    // The fields are read from the page's copies, not from storage, so values written by
    // SchreibeFelder and not yet saved come back.
    const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_strHaus, id);
    };
    m_Felder.normwaermeBedarf = w(idNormwaermeBedarf);
    m_Felder.vorlauf = w(idHeizVorlauf);
    m_Felder.ruecklauf = w(idHeizRuecklauf);
    for (std::size_t i = 0; i < 3; ++i) {
        // Any stored value other than 0 counts as a checked heating surface, kept as 0 or 1.
        m_Felder.heizflaeche[i] = static_cast<int>(w(kIdHeizflaeche[i])) != 0 ? 1 : 0;
        m_Felder.deckung[i] = w(kIdDeckung[i]);
        m_Felder.exponent[i] = w(kIdExponent[i]);
    }
    m_Felder.raumTemp = w(idMittlRaumTemp);
    m_Felder.gewinnIntern = w(idGewinnIntern);
    m_Felder.gewinnSolar = w(idGewinnSolar);
    m_Felder.heizGrenzTemp = w(idHeizGrenzTemp);
    m_Felder.mru = w(idMRU);
    m_Felder.nat = w(idNAT);
    m_Felder.wlf = w(idWLF);
    m_Felder.snk = w(idSNK);
    // The yearly energy is not a record value and keeps whatever the user typed last.
    m_Felder.klimaort = w(idKlimaort).GetStringVal();
}

// Unlike SchreibeFelder, this writes every value unconditionally, into a separate list used only
// for the house calculations. The weather and sun places are derived from the climate place.
void CHausPage::SchreibeFelderInListe(CKVXwerteListe& liste) const
{
    liste.get(idNormwaermeBedarf) = m_Felder.normwaermeBedarf;
    liste.get(idHeizVorlauf) = m_Felder.vorlauf;
    liste.get(idHeizRuecklauf) = m_Felder.ruecklauf;
    for (std::size_t i = 0; i < 3; ++i) {
        liste.get(kIdHeizflaeche[i]) = m_Felder.heizflaeche[i] != 0;
        liste.get(kIdDeckung[i]) = m_Felder.deckung[i];
        liste.get(kIdExponent[i]) = m_Felder.exponent[i];
    }
    liste.get(idMittlRaumTemp) = m_Felder.raumTemp;
    liste.get(idNAT) = m_Felder.nat;
    liste.get(idWLF) = m_Felder.wlf;
    liste.get(idSNK) = m_Felder.snk;
    liste.get(idGewinnIntern) = m_Felder.gewinnIntern;
    liste.get(idGewinnSolar) = m_Felder.gewinnSolar;
    liste.get(idHeizGrenzTemp) = m_Felder.heizGrenzTemp;
    liste.get(idMRU) = m_Felder.mru;
    liste.get(idKlimaort) = m_Felder.klimaort;
    const CKVXdatenProvider2& provider2 = CKVXdatenProvider2::get();
    liste.get(idWetterort) = provider2.GetWetterort(m_Felder.klimaort);
    liste.get(idSonnenort) = provider2.GetSonnenort(m_Felder.klimaort);
}

void CHausPage::SchreibeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_strHaus, id); };
    // A copy takes a value only where it differs from the stored one, so
    // that a value the user left alone keeps its stored text.
    for (std::size_t i = 0; i < 3; ++i) {
        // Compares as flags, so a stored 2 and a checked box count as equal and the stored value
        // stays.
        if ((static_cast<int>(w(kIdHeizflaeche[i])) != 0) != (m_Felder.heizflaeche[i] != 0))
            w(kIdHeizflaeche[i]) = m_Felder.heizflaeche[i] != 0;
        if (static_cast<unsigned int>(w(kIdDeckung[i])) != m_Felder.deckung[i])
            w(kIdDeckung[i]) = m_Felder.deckung[i];
        if (static_cast<float>(w(kIdExponent[i])) != m_Felder.exponent[i])
            w(kIdExponent[i]) = m_Felder.exponent[i];
    }
    const auto setzeZahl = [&](TOrbentaDatenID id, unsigned int neu) {
        // Also writes when the stored value is empty, because an empty value converts to the same
        // number as a new 0 and would otherwise stay empty.
        if (static_cast<unsigned int>(w(id)) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    const auto setzeFloat = [&](TOrbentaDatenID id, float neu) {
        if (static_cast<float>(w(id)) != neu || w(id).IsEmpty())
            w(id) = neu;
    };
    setzeFloat(idNormwaermeBedarf, m_Felder.normwaermeBedarf);
    setzeFloat(idHeizVorlauf, m_Felder.vorlauf);
    setzeFloat(idHeizRuecklauf, m_Felder.ruecklauf);
    setzeZahl(idMittlRaumTemp, m_Felder.raumTemp);
    setzeFloat(idNAT, m_Felder.nat);
    setzeFloat(idWLF, m_Felder.wlf);
    setzeFloat(idSNK, m_Felder.snk);
    setzeZahl(idGewinnIntern, m_Felder.gewinnIntern);
    setzeZahl(idGewinnSolar, m_Felder.gewinnSolar);
    setzeZahl(idHeizGrenzTemp, m_Felder.heizGrenzTemp);
    setzeZahl(idMRU, m_Felder.mru);
    const CKVXdatenProvider2& provider2 = CKVXdatenProvider2::get();
    // Places are compared as raw strings; the same text leaves the stored value and its form
    // alone.
    const auto setzeText = [&](CKVXwert& wert, const CKVXString& neu) {
        if (wert.GetStringVal().m_str != neu.m_str)
            wert = neu;
    };
    setzeText(w(idKlimaort), m_Felder.klimaort);
    setzeText(w(idWetterort), provider2.GetWetterort(m_Felder.klimaort));
    setzeText(w(idSonnenort), provider2.GetSonnenort(m_Felder.klimaort));
    // The heat source's ground place follows the climate place, but only when the heat source's
    // section could be loaded.
    if (!m_strQuelle.m_str.empty())
        setzeText(m_SeitenWerte.Wert(m_strQuelle, idWQuelleOrt), provider2.GetBodenort(m_Felder.klimaort));
}

void CHausPage::FillPageDaten(int)
{
    // Loads only when the house's section is missing, so a refill over existing copies keeps edits
    // already written into them.
    if (!m_SeitenWerte.HatSection(m_strHaus)) {
        m_SeitenWerte.Lade(m_strHaus, kHausIds);
        if (!m_strQuelle.m_str.empty()) {
            try {
                // Only the heat source's place is loaded, as a section of its own next to the
                // house.
                m_SeitenWerte.Lade(m_strQuelle, {idWQuelleOrt});
            } catch (const std::exception&) {
                // A heat source no record has loaded: its place stays as stored.
                m_strQuelle = CKVXString();
            }
        }
    }
    LadeFelder();
    // In the wizard a page with a window always counts as changed, so that its values are saved
    // when the wizard goes on.
    if (m_bWizard && widget())
        setModified(true);
    // The flow temperature as loaded, truncated to whole degrees. SaveModifiedData compares
    // against it to decide on the solar notice.
    m_nVorlaufAlt = static_cast<unsigned int>(m_Felder.vorlauf);
    // Without a window only the members are filled; the controls are shown when the page is built.
    if (widget()) {
        updateData(false);
        ZeigeKlimaort();
        UpdateSaveButton();
    }
}

void CHausPage::ZeigeKlimaort()
{
    control(vorlage130::Klimaort)->setText(ui::shownName(ui::qtext(m_Felder.klimaort)));
}

int CHausPage::HPS() const
{
    // Read from the page's copies. A value of 2 raises the minimum MRU to 35 in onSetActive, and
    // it is passed to the MRU check on save.
    return static_cast<int>(m_SeitenWerte.Wert(m_strHaus, idHPS));
}

void CHausPage::Markiere()
{
    // Marks the page changed and enables OK.
    setModified(true);
    UpdateSaveButton();
}

void CHausPage::doDataExchange(ui::DataExchange& dx)
{
    // The range is checked only for positive energies, so 0 passes here and OnUmrechnen refuses it
    // with its own message.
    dx.number(vorlage130::JahresEnergie, m_Felder.jahresEnergie);
    // No energy at all is the conversion's own refusal (text 7660).
    if (m_Felder.jahresEnergie > 0.0f)
        dx.range(vorlage130::JahresEnergie, m_Felder.jahresEnergie, 0.0, kGroessteJahresEnergieKWh);
    dx.number(vorlage130::NormwaermeBedarf, m_Felder.normwaermeBedarf);
    dx.range(vorlage130::NormwaermeBedarf, m_Felder.normwaermeBedarf, 0.0, 200.0);
    dx.number(vorlage130::Ruecklauf, m_Felder.ruecklauf);
    dx.range(vorlage130::Ruecklauf, m_Felder.ruecklauf, 10.0, 80.0);
    dx.number(vorlage130::Vorlauf, m_Felder.vorlauf);
    dx.range(vorlage130::Vorlauf, m_Felder.vorlauf, 20.0, 90.0);
    for (std::size_t i = 0; i < 3; ++i)
        dx.check(kIdcHeizflaeche[i], m_Felder.heizflaeche[i]);
    for (std::size_t i = 0; i < 3; ++i)
        dx.number(kIdcDeckung[i], m_Felder.deckung[i]);
    dx.number(vorlage130::NAT, m_Felder.nat);
    dx.range(vorlage130::NAT, m_Felder.nat, -50.0, 20.0);
    for (std::size_t i = 0; i < 3; ++i) {
        dx.number(kIdcExponent[i], m_Felder.exponent[i]);
        dx.range(kIdcExponent[i], m_Felder.exponent[i], 0.0, 2.0);
    }
    dx.number(vorlage130::RaumTemp, m_Felder.raumTemp);
    // The unsigned field is range-checked as int, so 10 to 30 holds inclusive.
    dx.range(vorlage130::RaumTemp, static_cast<int>(m_Felder.raumTemp), 10, 30);
    dx.number(vorlage130::GewinnIntern, m_Felder.gewinnIntern);
    dx.number(vorlage130::GewinnSolar, m_Felder.gewinnSolar);
    dx.number(vorlage130::HeizGrenzTemp, m_Felder.heizGrenzTemp);
    dx.range(vorlage130::HeizGrenzTemp, static_cast<int>(m_Felder.heizGrenzTemp), 0, 30);
    dx.number(vorlage130::MRU, m_Felder.mru);
    // The flag lets SaveModifiedData notice a failed read even when updateData itself reports
    // success.
    if (dx.saving() && dx.failed())
        m_bTransferFehler = 1;
    // When showing, the decimal fields are overwritten after dx.number so that they always display
    // a fixed number of decimals.
    if (!dx.saving()) {
        // The decimal fields show one decimal, the yearly energy none.
        const auto zeige = [this](ui::ControlId<QLineEdit> id, float wert, int stellen) {
            control(id)->setText(QString::number(static_cast<double>(wert), 'f', stellen));
        };
        zeige(vorlage130::JahresEnergie, m_Felder.jahresEnergie, 0);
        zeige(vorlage130::NormwaermeBedarf, m_Felder.normwaermeBedarf, 1);
        zeige(vorlage130::Vorlauf, m_Felder.vorlauf, 1);
        zeige(vorlage130::Ruecklauf, m_Felder.ruecklauf, 1);
        zeige(vorlage130::NAT, m_Felder.nat, 1);
        for (std::size_t i = 0; i < 3; ++i)
            zeige(kIdcExponent[i], m_Felder.exponent[i], 1);
    }
}

bool CHausPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        // The decimal fields: one decimal, the yearly energy none.
        const std::array<ui::ControlId<QLineEdit>, 8> dezimal = {vorlage130::NormwaermeBedarf,
                                                                 vorlage130::Vorlauf,
                                                                 vorlage130::Ruecklauf,
                                                                 vorlage130::NAT,
                                                                 kIdcExponent[0],
                                                                 kIdcExponent[1],
                                                                 kIdcExponent[2],
                                                                 vorlage130::JahresEnergie};
        // Eight float edits in the order of dezimal; m_FloatEdits must hold at least eight
        // entries. Only the yearly energy gets 0 decimals.
        for (std::size_t i = 0; i < dezimal.size(); ++i) {
            m_FloatEdits[i] = std::make_unique<ui::CFloatEdit>();
            m_FloatEdits[i]->SetNachkommastellen(dezimal[i] == vorlage130::JahresEnergie ? 0 : 1);
            m_FloatEdits[i]->attach(widget(), dezimal[i]);
        }
        setControlTexts(kControlTexte);
        // The table's texts are longer than the template's: the page and its
        // sheet grow to show them whole.
        widget()->setMinimumSize(widget()->minimumSizeHint());
        if (sheet() && sheet()->widget())
            sheet()->widget()->adjustSize();
        const bool dimensionierung = GetDatenSheet().HatDokument() && GetDocument().IstDimensionierungAktiv();
        // MRU is hidden during sizing and in the wizard, the same cases in which SaveModifiedData
        // skips the MRU check.
        control(vorlage130::MRULabel)->setVisible(!dimensionierung && !m_bWizard);
        control(vorlage130::MRU)->setVisible(!dimensionierung && !m_bWizard);
        // The climate-place chooser is there when the program gave the page one.
        control(vorlage130::Klimaort)->setEnabled(static_cast<bool>(m_KlimaortWahl));

        // Filled only after the float edits are attached and the texts set, so that updateData
        // shows the values in the finished controls.
        FillPageDaten(0);

        // textEdited fires for user typing only, not for setText, so filling the page does not
        // mark it changed.
        for (const ui::ControlId<QLineEdit> id :
             {vorlage130::NormwaermeBedarf, vorlage130::Vorlauf, vorlage130::Ruecklauf, kIdcDeckung[0],
              kIdcDeckung[1], kIdcDeckung[2], vorlage130::NAT, kIdcExponent[0], kIdcExponent[1],
              kIdcExponent[2], vorlage130::RaumTemp, vorlage130::HeizGrenzTemp, vorlage130::GewinnIntern,
              vorlage130::GewinnSolar, vorlage130::MRU})
            connect(control(id), &QLineEdit::textEdited, this, [this] { Markiere(); });
        for (const ui::ControlId<QCheckBox> id : kIdcHeizflaeche)
            connect(control(id), &QAbstractButton::clicked, this, [this] { Markiere(); });
        connect(control(vorlage130::Umrechnen), &QAbstractButton::clicked, this, [this] { OnUmrechnen(); });
        connect(control(vorlage130::ExternesProgramm), &QAbstractButton::clicked, this,
                [this] { OnExternesProgramm(); });
        connect(control(vorlage130::Klimaort), &QAbstractButton::clicked, this, [this] { OnKlimaort(); });
        connect(control(vorlage130::Schaetzen), &QAbstractButton::clicked, this, [this] { OnSchaetzen(); });
        // OK saves and leaves the sheet open; Cancel closes the sheet.
        connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
        connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this,
                [this] { CloseSheet(); });
        if (m_bWizard)
            setModified(true);
        UpdateSaveButton();
        ShowOkCancel(ui::kIdHelp);
    } catch (const std::exception&) {
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CHausPage::onSetActive()
{
    if (!COBTDatenPage::onSetActive())
        return false;
    try {
        // A tab switch never refills over the user's edits.
        FuelleWennUngeaendert(0);
        // A house without a climate place gets the program's default one,
        // and site values not set are fetched from the place. These go into
        // the page's copies only: they are saved with the page.
        const CKVXdatenProvider2& provider2 = CKVXdatenProvider2::get();
        bool geaendert = false;
        // An empty place takes option 1261, and design outside temperature, WLF and SNK are all
        // taken from that place.
        if (m_Felder.klimaort.m_str.empty()) {
            if (IAnwendung* anwendung = GetAnwendung())
                anwendung->GetOptionsManager().GetStringWert(1261, m_Felder.klimaort);
            m_Felder.nat = provider2.getNormAussenTemp(m_Felder.klimaort);
            m_Felder.wlf = provider2.getStandortWLF(m_Felder.klimaort);
            m_Felder.snk = provider2.getStandortSNK(m_Felder.klimaort);
            geaendert = true;
        }
        // A value above 999 counts as not set and is taken from the current place; each of the
        // three is checked on its own.
        if (m_Felder.nat > kNichtGesetzt) {
            m_Felder.nat = provider2.getNormAussenTemp(m_Felder.klimaort);
            geaendert = true;
        }
        if (m_Felder.wlf > kNichtGesetzt) {
            m_Felder.wlf = provider2.getStandortWLF(m_Felder.klimaort);
            geaendert = true;
        }
        if (m_Felder.snk > kNichtGesetzt) {
            m_Felder.snk = provider2.getStandortSNK(m_Felder.klimaort);
            geaendert = true;
        }
        // MRU is raised to at least 35 when HPS is 2, else to the house's standard minimum. These
        // adjusted values are shown, but the page is not marked changed here.
        const unsigned int mindestMRU = HPS() == 2 ? 35u : CHaus2::GetStandardMRU();
        if (m_Felder.mru < mindestMRU) {
            m_Felder.mru = mindestMRU;
            geaendert = true;
        }
        if (geaendert && widget()) {
            updateData(false);
            ZeigeKlimaort();
        }
    } catch (const std::exception&) {
        // The activation goes on with the values as they were.
    }
    return true;
}

void CHausPage::onCancel()
{
    // In the wizard, cancelling the page also cancels the running sizing before the base page
    // handles Cancel.
    if (m_bWizard && GetDatenSheet().HatDokument())
        CDokumentDimensionierung(GetDocument()).DimensionierungAbbrechen();
    COBTDatenPage::onCancel();
}

void CHausPage::OnOK()
{
    SaveModifiedData();
}

void CHausPage::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    control(ui::kIdOk)->setEnabled(isModified());
}

void CHausPage::CheckVorlaufTemp()
{
    // The flow must be at least 2.9 K above the return. For example, 35 and 32.5 differ by 2.5 and
    // raise error 3120.
    if (m_Felder.vorlauf - m_Felder.ruecklauf < 2.9f)
        ThrowFehler(3120, nullptr, kTitel);
    if (!GetDatenSheet().HatDokument())
        return;
    COrbentaDoc& doc = GetDocument();
    // The heat pump's largest flow temperature is checked only outside the wizard and sizing, with
    // a heat pump, and not for a monoenergetic or bivalent source.
    if (m_bWizard || doc.IstDimensionierungAktiv() || !doc.HatWPumpe())
        return;
    if (doc.HatWQuelle() &&
        (doc.GetKombiWQuelle().IstMonoEnergetisch() || doc.GetKombiWQuelle().IstBiValent()))
        return;
    unsigned int maxVorlauf = 0;
    try {
        // The largest flow comes from the pump at the design source temperature of the first
        // source, truncated to whole degrees. Any failure becomes error 3113.
        const float quellTemp = CDokumentAuslegungswerte(doc).GetDimQuellenTempWQ1();
        maxVorlauf = static_cast<unsigned int>(doc.GetWPumpe().getMVT(quellTemp));
    } catch (const std::exception&) {
        ThrowFehler(3113, u"HausPage::CheckVorlaufTemp");
    }
    // A half degree of tolerance: with a maximum of 55, a flow of 55.5 passes and 55.6 is refused
    // with text 3121.
    if (m_Felder.vorlauf > static_cast<float>(maxVorlauf) + 0.5f) {
        CKVXString text;
        text.Format(3121u, maxVorlauf);
        ThrowFehlerText(text, nullptr, kTitel);
    }
}

int CHausPage::SaveModifiedData()
{
    // An unchanged page counts as saved, without any of the checks below.
    if (!IstGeaendert())
        return 1;
    try {
        if (widget()) {
            m_bTransferFehler = 0;
            // A conversion error keeps the page open with the values as typed; the flag is reset
            // for the next attempt.
            if (!updateData(true) || m_bTransferFehler) {
                m_bTransferFehler = 0;
                return 0;
            }
        }
        // Only checked rows count, and their coverages must add up to exactly 100. For example,
        // floor 60 checked and radiators 40 unchecked give 60, which shows message 3164.
        unsigned int summe = 0;
        for (std::size_t i = 0; i < 3; ++i)
            if (m_Felder.heizflaeche[i])
                summe += m_Felder.deckung[i];
        if (summe != 100) {
            MsgBoxTextID(3164, kTitel, platform::msg::IconInformation, window());
            return 0;
        }
        CheckVorlaufTemp();
        const bool dimensionierung = GetDatenSheet().HatDokument() && GetDocument().IstDimensionierungAktiv();
        // Skipped in the same cases in which the MRU field is hidden.
        if (!dimensionierung && !m_bWizard &&
            !CHaus2::MRUOK(m_Felder.mru, m_Felder.raumTemp, m_Felder.vorlauf, HPS(), m_Felder.ruecklauf)) {
            MsgBoxTextID(5700, kTitel, platform::msg::IconInformation, window());
            return 0;
        }
        if (!IstOrtGewaehlt(m_Felder.klimaort)) {
            MsgBoxTextID(3165, kTitel, platform::msg::IconInformation, window());
            return 0;
        }
        // A refused change returns 0 without a message of its own here.
        if (!AenderungErlaubt(kaHaus, m_strHaus))
            return 0;
        // The members go into the page's copies, which are written in one
        // step with the solar plant's heating target; a failure leaves memory
        // and disk as they were.
        SchreibeFelder();
        const auto vorlaufC = static_cast<unsigned int>(m_Felder.vorlauf);
        CKVXString anlage;
        // Decided before saving, while m_nVorlaufAlt still holds the old value. It compares whole
        // degrees, so 45.2 to 45.8 is no change, and it needs the project's solar flag and a found
        // plant.
        const bool solarHinweis = !m_bWizard && vorlaufC != m_nVorlaufAlt &&
                                  static_cast<int>(m_SeitenWerte.Wert(m_strHaus, idProjMitSolar)) != 0 &&
                                  GetSolarAnlage(anlage);
        // The whole-degree flow becomes the solar plant's heating target in the same store as the
        // house values.
        if (!SpeichereMitSolarWert(idSolSollTempH, vorlaufC))
            return 0;
        if (!m_bWizard)
            MeldeDatenGeaendert();
        m_nVorlaufAlt = vorlaufC;
        setModified(false);
        UpdateSaveButton();
        // Said once the flow temperature is saved, not before a save that
        // might still fail.
        if (solarHinweis)
            MsgBoxTextID(5820, kTitel, platform::msg::IconInformation, window());
        // Outside the wizard, a save also recalculates the project page's tariff distribution and
        // reports the house as a changed component.
        if (!m_bWizard && sheet()) {
            COBTDatenSheet& datenSheet = GetDatenSheet();
            datenSheet.RecalcTarifVerteilung(kPageProjekt);
            if (datenSheet.HatDokument())
                KomponenteGeaendert(1, m_strHaus);
        }
        // 1 means saved or nothing to save; 0 keeps the page open.
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void CHausPage::OnUmrechnen()
{
    try {
        if (!updateData(true))
            return;
        // The house's search gives 0 for no energy, which would be no heat
        // load at all: the page keeps its heat load and asks for the energy.
        if (!(m_Felder.jahresEnergie > 0.0f)) {
            MsgBoxTextID(kTextKeineJahresEnergie, kTitel, platform::msg::IconInformation, window());
            return;
        }
        float last = 0.0f;
        // A copy of the stored house values, overlaid with the page's fields, lets the calculation
        // use the edited values without touching storage. It is freed on both paths, since the
        // catch rethrows.
        CKVXwerteListe kopie(m_strHaus);
        kopie.copy(CKVXdatenProvider::get().getWerte(m_strHaus));
        try {
            SchreibeFelderInListe(kopie);
            CHaus2 haus;
            haus.init(kopie);
            const ui::WaitCursor warten;
            last = haus.BerechneNormwaermeBedarf(m_Felder.jahresEnergie);
        } catch (...) {
            kopie.free();
            throw;
        }
        kopie.free();
        // 0 for an energy the search cannot reach (a place without heating
        // months): the house has said why, and the heat load stays.
        if (!(last > 0.0f))
            return;
        // Only the heat load changes; the page is marked changed and shows the new value.
        m_Felder.normwaermeBedarf = last;
        updateData(false);
        Markiere();
    } catch (const std::exception&) {
        // The fields stay as they were.
    }
}

void CHausPage::OnKlimaort()
{
    if (!m_KlimaortWahl)
        return;
    // An empty result means the user cancelled the choice, and nothing changes.
    const std::optional<CKVXString> ort = m_KlimaortWahl(m_Felder.klimaort, widget());
    if (!ort)
        return;
    // Reads the typed fields first so that updateData(false) below does not overwrite them with
    // old members. A failed read is not checked.
    updateData(true);
    m_Felder.klimaort = *ort;
    try {
        CKVXdatenProvider2& provider2 = CKVXdatenProvider2::get();
        // A new place replaces design outside temperature, WLF and SNK, even when the user had set
        // them.
        m_Felder.nat = provider2.getNormAussenTemp(m_Felder.klimaort);
        m_Felder.wlf = provider2.getStandortWLF(m_Felder.klimaort);
        m_Felder.snk = provider2.getStandortSNK(m_Felder.klimaort);
    } catch (const std::exception&) {
        // Reported where it arose; the page keeps the values it had.
    }
    Markiere();
    updateData(false);
    ZeigeKlimaort();
}

void CHausPage::OnSchaetzen()
{
    try {
        const bool mitDokument = sheet() && GetDatenSheet().HatDokument();
        // A project that may not change ends the estimate before any dialog opens.
        if (mitDokument && !GetDocument().IstProjektAenderbar(true))
            return;
        if (!updateData(true))
            return;
        // The project's former oil consumption and boiler efficiency are
        // edited in the page's copies, written with the page on Save.
        CKVXString projekt;
        TBKostenListe kosten{};
        if (mitDokument) {
            projekt = GetDocument().GetProjekt().GetName();
            GetDocument().GetProjekt().GetBKostenDaten(kosten);
            // The project's two values are loaded into the page's copies only once, so later
            // estimates see earlier edits.
            if (!m_SeitenWerte.HatSection(projekt))
                m_SeitenWerte.Lade(projekt, {idVOV, idKWG});
        }
        CKVXwerteListe kopie(m_strHaus);
        kopie.copy(CKVXdatenProvider::get().getWerte(m_strHaus));
        std::optional<float> last;
        try {
            SchreibeFelderInListe(kopie);
            CHaus2 haus;
            haus.init(kopie);
            // The dialog turns a yearly energy into a heat load through the house built from the
            // page's current fields.
            CDlgHeizlast dialog(widget(), [&haus](float energieKWh) {
                const ui::WaitCursor warten;
                return haus.BerechneNormwaermeBedarf(energieKWh);
            });
            // The estimate starts with 150 m² at 50 W/m².
            dialog.m_Eingabe.flaecheM2 = 150;
            dialog.m_Eingabe.spezLastWm2 = 50;
            if (!projekt.m_str.empty()) {
                dialog.m_Eingabe.oelL = static_cast<unsigned int>(m_SeitenWerte.Wert(projekt, idVOV));
                const auto kwg = static_cast<unsigned int>(m_SeitenWerte.Wert(projekt, idKWG));
                // A stored efficiency of 0 keeps the dialog's own default.
                if (kwg > 0)
                    dialog.m_Eingabe.wirkungsgradProzent = kwg;
            }
            dialog.m_Kosten = kosten;
            // The boiler efficiency entry is offered only on the Danish market.
            dialog.m_bKesselWirkungsgrad = AktuellerMarkt() == EMarkt::Daenemark;
            if (dialog.exec() == ui::kEndOk) {
                last = dialog.m_fHeizlast;
                if (!projekt.m_str.empty()) {
                    // The project's values are written back only when they changed, so unchanged
                    // ones keep their stored form.
                    CKVXwert& vov = m_SeitenWerte.Wert(projekt, idVOV);
                    if (static_cast<unsigned int>(vov) != dialog.m_Eingabe.oelL)
                        vov = dialog.m_Eingabe.oelL;
                    CKVXwert& kwg = m_SeitenWerte.Wert(projekt, idKWG);
                    if (static_cast<unsigned int>(kwg) != dialog.m_Eingabe.wirkungsgradProzent)
                        kwg = dialog.m_Eingabe.wirkungsgradProzent;
                }
            }
        } catch (...) {
            kopie.free();
            throw;
        }
        kopie.free();
        if (!last)
            return;
        // The estimate itself, as the dialog computed it.
        m_Felder.normwaermeBedarf = *last;
        if (AktuellerMarkt() == EMarkt::Polen) {
            // 500 kWh per year and kW of internal and of solar gains; an
            // estimate of a huge building (which the heat load's range then
            // refuses) gives the largest number the gain fields hold.
            const auto gewinn = Ganzzahl<unsigned int>(m_Felder.normwaermeBedarf * 2000.0f * 0.25f);
            m_Felder.gewinnIntern = gewinn;
            m_Felder.gewinnSolar = gewinn;
        }
        Markiere();
        updateData(false);
    } catch (const std::exception&) {
        // The fields stay as they were.
    }
}

void CHausPage::OnExternesProgramm()
{
    try {
        CKVXString programm;
        if (IAnwendung* anwendung = GetAnwendung())
            anwendung->GetOptionsManager().GetStringWert(1256, programm);
        // With no program configured, message 3525 is shown and the options command is posted, to
        // run after this handler.
        if (programm.m_str.empty()) {
            MsgBoxTextID(3525, kProgrammName, platform::msg::IconInformation, window());
            // The options, where the program is named.
            PosteBefehl(kBefehlOptionen);
            return;
        }
        // The result is ignored, since StarteExternesProgramm shows its own message on failure.
        StarteExternesProgramm(std::filesystem::path(programm.m_str));
    } catch (const std::exception&) {
        // Any exception shows error 3276.
        ZeigeFehler(3276, nullptr);
    }
}

void CHausPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CHausPage::GetKomponentenName()
{
    return Text(kTitel);
}

void CHausPage::UpdatePageDaten(int hint)
{
    // Only hint 1 refills the page, and only when it is unchanged; a failed refill leaves the
    // fields as they were.
    if (hint != 1)
        return;
    try {
        FuelleWennUngeaendert(0);
    } catch (const std::exception&) {
    }
}
