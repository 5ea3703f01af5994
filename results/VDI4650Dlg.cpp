// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/VDI4650Dlg.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "engine/VDI4650.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "results/VDI4650bDlg.h"
#include "results/VDIoptDlg.h"
#include "shared/store/EnumTexte.h"
#include "shared/store/HerstellerDaten.h"
#include "shared/values/GlobMeldung.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_258.h"
#include "windows/KlimaDlg3.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The default climate place of the program options.
constexpr std::uint16_t kOptionDefKlimaort = 1261;

namespace ids = vorlage258;

constexpr unsigned int kTitel = 5644;
constexpr unsigned int kFormatZwei = 3355;
constexpr unsigned int kTextKundeFehlt = 5742;
constexpr unsigned int kTextNichtInSimulation = 5896;
constexpr unsigned int kTextBivalenzStattVorlauf = 5891;
constexpr unsigned int kTextNatAusserhalbTabelle4 = 7465;
constexpr unsigned int kTextNatAusserhalb = 6495;
// The label of the source pump's power: any source's, and a well's.
constexpr unsigned int kTextPumpe = 5748;
constexpr unsigned int kTextStudnienPumpe = 7440;
constexpr int kMaxKunde = 500;

// Index i of the limit-temperature list stands for kHeizgrenzen[i]: 0 is 10, 1 is 12, 2 is 15.
const int kHeizgrenzen[] = {10, 12, 15};

bool IstPolnischerMarkt()
{
    return AktuellerMarkt() == EMarkt::Polen;
}

QString Text(unsigned int id)
{
    return ui::qtext(CKVXString(id, nullptr));
}

// The entries of the design-temperature list, by market.
std::vector<QString> NatEintraege()
{
    // On the Polish market, the four German entries come first and the Polish ones after them. -16
    // therefore appears twice, at index 3 as "(D)" and at index 4 as "(PL)".
    if (IstPolnischerMarkt())
        return {"-10 (D)",  "-12 (D)",  "-14 (D)",  "-16 (D)", "-16 (PL)",
                "-18 (PL)", "-20 (PL)", "-22 (PL)", "-24 (PL)"};
    return {"-10", "-12", "-14", "-16"};
}

// A float field: filled with its count of decimals, read as a number.
void Zahl(ui::DataExchange& dx, int id, float& wert, int stellen)
{
    // When saving, the field is read as a number. When loading, it is written with a fixed count
    // of decimals; for example, 3.456 with 2 decimals shows "3.46".
    if (dx.saving()) {
        dx.number(id, wert);
        return;
    }
    QString text = QString::number(static_cast<double>(wert), 'f', stellen);
    dx.text(id, text);
}

void Haken(ui::DataExchange& dx, int id, bool& wert)
{
    // Check state 1 means ticked. After saving, wert is what the box shows; after loading, it is
    // read back unchanged from the state just written.
    int zustand = wert ? 1 : 0;
    dx.check(id, zustand);
    wert = zustand == 1;
}

// A null list is skipped. Otherwise the entries are replaced, so an entry's index is its position
// in texte.
void FuelleListe(QComboBox* liste, std::initializer_list<unsigned int> texte)
{
    if (!liste)
        return;
    liste->clear();
    for (const unsigned int t : texte)
        liste->addItem(Text(t));
}

} // namespace

// Project mode holds only for flag 0; any other flag opens without the project even when
// mitProjekt is true.
CDlgVDI4650::CDlgVDI4650(int flag, bool mitProjekt, QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_nFlag(flag), m_bMitProjekt(mitProjekt && flag == 0)
{
    setHelpTopic(kHilfe);
    m_w.mitProjekt = m_bMitProjekt;
}

CDlgVDI4650::~CDlgVDI4650()
{
    destroyWidget();
}

bool CDlgVDI4650::SetDaten(const CVDI4650Anzeige& a)
{
    m_w.cop1 = RundeAufStellen(a.cop1, 2);
    m_w.cop2 = RundeAufStellen(a.cop2, 2);
    m_w.cop3 = RundeAufStellen(a.cop3, 2);
    m_w.dTPruef = RundeAufStellen(a.dTPruefK, 0);
    m_w.dTBetrieb = RundeAufStellen(a.dTBetriebK, 0);
    m_w.quellTempC = RundeAufStellen(a.quellTempC, 1);
    m_w.vorlaufC = RundeAufStellen(a.vorlaufC, 0);
    m_w.heizgrenzeC = static_cast<int>(a.heizgrenzeC);
    m_w.typ = a.typ;
    m_w.zwischenWT = a.zwischenWT;
    m_w.betrieb = a.betrWeise;
    m_w.ww = a.wwMitWP;
    m_w.natC = a.natC;
    m_w.natPolnisch = a.natPolnisch;
    m_w.heizleistungKW = RundeAufStellen(a.heizleistungKW, 1);
    m_w.bivalenzC = VDI4650Dialog::RundeBivalenz(a.bivalenzC);
    m_w.wpName = a.wpName;
    m_w.anzahl = a.anzahl;
    // The project's hot-water seasonal factor comes from frei18 and also serves as the fourth COP.
    m_w.wwJazProjekt = RundeAufStellen(static_cast<float>(a.frei18), 2);
    m_w.cop4 = m_w.wwJazProjekt;
    // A negative heating share is clamped to 0 before it becomes unsigned.
    m_w.heizAnteilProzent = a.heizAnteilProzent < 0 ? 0u : static_cast<unsigned int>(a.heizAnteilProzent);
    m_w.pumpeW = a.solePumpeW;
    m_w.leistungAuslegungKW = RundeAufStellen(a.leistungOhneKorrKW, 1);
    // With this false, the first Berechne in onInitDialog skips the plausibility messages for the
    // project's values.
    m_bErstePruefung = false;
    m_w.wwPruefTempC = a.wwPruefTempC;
    m_w.foerderBund = a.foerderBund;
    m_w.foerderRegion = a.foerderRegion;
    m_w.kunde = a.kunde;
    m_projekt.normWaermeBedarfKW = a.normWaermeBedarfKW;
    m_projekt.wwJanuarKWh = a.wwJanuarKWh;
    m_projekt.sperrStunden = a.sperrStunden;
    // When Normalisiere fails, the caller gets false, and ZeigeVDI4650Dialog then does not open
    // the dialog at all.
    if (!VDI4650Dialog::Normalisiere(m_w)) {
        // No entry of the list holds the design temperature: the air heat
        // pumps' table names its range and the temperature; the others the range.
        if (m_w.typ == kVDI4650Luft) {
            CKVXString text;
            text.Format(kTextNatAusserhalbTabelle4, VDI4650::kTabelle4NatMin, VDI4650::kTabelle4NatMax,
                        static_cast<double>(a.natC));
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
        } else {
            MsgBoxTextID(kTextNatAusserhalb, kProgrammName, platform::msg::IconInformation);
        }
        return false;
    }
    return true;
}

void CDlgVDI4650::doDataExchange(ui::DataExchange& dx)
{
    dx.index(ids::Typ, m_w.typ);
    // wpIdx is the last list position holding the current name, or -1 when the name is not
    // offered. A saved index copies its name back only when it lies inside the list.
    int wpIdx = -1;
    for (std::size_t i = 0; i < m_wpumpen.size(); ++i)
        if (m_wpumpen[i] == m_w.wpName)
            wpIdx = static_cast<int>(i);
    dx.index(ids::WPumpe, wpIdx);
    if (dx.saving() && wpIdx >= 0 && wpIdx < static_cast<int>(m_wpumpen.size()))
        m_w.wpName = m_wpumpen[static_cast<std::size_t>(wpIdx)];
    Zahl(dx, ids::Leistung, m_w.heizleistungKW, 1);
    Haken(dx, ids::ZwischenWT, m_w.zwischenWT);
    dx.index(ids::Betrieb, m_w.betrieb);
    dx.index(ids::WW, m_w.ww);
    dx.text(ids::Kunde, m_w.kunde);
    dx.maxChars(ids::Kunde, m_w.kunde, kMaxKunde);
    dx.number(ids::HeizAnteil, m_w.heizAnteilProzent);
    dx.range(ids::HeizAnteil, static_cast<int>(m_w.heizAnteilProzent), 0, 100);
    dx.number(ids::Pumpe, m_w.pumpeW);
    Haken(dx, ids::Vorplanung, m_w.vorplanung);
    Zahl(dx, ids::Cop1, m_w.cop1, 2);
    Zahl(dx, ids::Cop2, m_w.cop2, 2);
    Zahl(dx, ids::Cop3, m_w.cop3, 2);
    Zahl(dx, ids::Cop4, m_w.cop4, 2);
    Zahl(dx, ids::DTPruef, m_w.dTPruef, 0);
    dx.range(ids::DTPruef, m_w.dTPruef, 3.0, 10.0);
    Zahl(dx, ids::DTBetrieb, m_w.dTBetrieb, 0);
    dx.range(ids::DTBetrieb, m_w.dTBetrieb, 3.0, 10.0);
    Zahl(dx, ids::Quelle, m_w.quellTempC, 1);
    Zahl(dx, ids::Vorlauf, m_w.vorlaufC, 0);
    dx.range(ids::Vorlauf, m_w.vorlaufC, 30.0, 55.0);
    // The bivalence list runs from 2 down to -10, so index i stands for 2 - i; for example, index
    // 5 is -3 °C. Without a selection, the bivalence temperature stays as it was.
    dx.index(ids::Bivalenz, m_nBivalenzIdx);
    if (dx.saving() && m_nBivalenzIdx >= 0)
        m_w.bivalenzC = 2 - m_nBivalenzIdx;
    dx.index(ids::Heizgrenze, m_nHeizgrenzeIdx);
    dx.index(ids::Nat, m_nNatIdx);
    Zahl(dx, ids::WWPruef, m_w.wwPruefTempC, 0);
    dx.number(ids::Bund, m_w.foerderBund);
    dx.number(ids::Region, m_w.foerderRegion);
}

bool CDlgVDI4650::Lies()
{
    // m_bFehler keeps whether the last read of the controls failed.
    m_bFehler = !updateData(true);
    return !m_bFehler;
}

void CDlgVDI4650::Zeige()
{
    m_nBivalenzIdx = 2 - m_w.bivalenzC;
    // m_bFuellt is set while the controls are filled, so their textChanged handlers neither clear
    // the results nor recompute the pump factor.
    m_bFuellt = true;
    updateData(false);
    m_bFuellt = false;
}

void CDlgVDI4650::FuelleListen()
{
    QComboBox* heizgrenze = control(ids::Heizgrenze);
    heizgrenze->clear();
    for (const int t : kHeizgrenzen)
        heizgrenze->addItem(QString::number(t));
    QComboBox* nat = control(ids::Nat);
    nat->clear();
    for (const QString& t : NatEintraege())
        nat->addItem(t);
    QComboBox* bivalenz = control(ids::Bivalenz);
    bivalenz->clear();
    // Thirteen entries, from 2 down to -10; Zeige and doDataExchange depend on this order for the
    // 2 - index mapping.
    for (int t = 2; t >= -10; --t)
        bivalenz->addItem(QString::number(t));
    FuelleListe(control(ids::Typ), {4449, 5256, 5300, 5301});
    FuelleListe(control(ids::WW), {4976, 5745, 4985, 5053, 5740});
    QComboBox* betrieb = control(ids::Betrieb);
    betrieb->clear();
    // Seven operating modes, 0 to 6, so the list index is the mode itself.
    for (int i = 0; i <= 6; ++i)
        betrieb->addItem(Text(getBetriebsweiseIDS(i)));
}

void CDlgVDI4650::WaehleListenEintraege()
{
    // A limit temperature that is not in kHeizgrenzen selects the first entry.
    m_nHeizgrenzeIdx = 0;
    for (int i = 0; i < 3; ++i)
        if (kHeizgrenzen[i] == m_w.heizgrenzeC)
            m_nHeizgrenzeIdx = i;
    // The entry of the degree: the Polish one for a Polish place's design
    // temperature, else the first; its market mark says which table row it
    // stands for.
    const std::vector<QString> eintraege = NatEintraege();
    const QString grad = QString::number(m_w.natC);
    int erster = -1;
    int polnisch = -1;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        // On the Polish market, "-16" matches both "-16 (D)" and "-16 (PL)"; the German list is
        // matched exactly. When nothing matches, index 0 is chosen.
        if (eintraege[i] == grad || eintraege[i].startsWith(grad + ' ')) {
            if (erster < 0)
                erster = static_cast<int>(i);
            if (polnisch < 0 && eintraege[i].contains("(PL)"))
                polnisch = static_cast<int>(i);
        }
    }
    // For example, natC -16 with natPolnisch on the Polish market gives erster 3 and polnisch 4,
    // so index 4 is chosen. natPolnisch is then set again from the chosen entry, so it always ends
    // up false on the German market.
    m_nNatIdx = m_w.natPolnisch && polnisch >= 0 ? polnisch : std::max(erster, 0);
    m_w.natPolnisch = eintraege[static_cast<std::size_t>(m_nNatIdx)].contains("(PL)");
}

bool CDlgVDI4650::UebernimmWPDaten()
{
    try {
        // This also sets m_bNatKnopf. A UserException gives false with no further message; any
        // other exception shows the error first.
        return VDI4650Dialog::UebernimmWPDaten(m_w, m_bNatKnopf);
    } catch (const platform::UserException&) {
        return false;
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
        return false;
    }
}

void CDlgVDI4650::Verbinde()
{
    // Each button and list is tied to a member handler through a pointer to that member; lists
    // react to activated, which fires on the user's choice.
    const auto knopf = [this](int id, void (CDlgVDI4650::*handler)()) {
        connect(control<QAbstractButton>(id), &QAbstractButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    knopf(ids::Schliessen, &CDlgVDI4650::OnSchliessen);
    knopf(ids::Aktualisieren, &CDlgVDI4650::OnAktualisieren);
    knopf(ids::Korrektur, &CDlgVDI4650::OnKorrekturfaktoren);
    knopf(ids::Report, &CDlgVDI4650::OnReport);
    knopf(ids::Optimieren, &CDlgVDI4650::OnOptimieren);
    knopf(ids::ZwischenWT, &CDlgVDI4650::OnZwischenWT);
    knopf(ids::Vorplanung, &CDlgVDI4650::OnVorplanung);
    knopf(ids::NatKnopf, &CDlgVDI4650::OnNormAussenTempOrt);
    const auto liste = [this](int id, void (CDlgVDI4650::*handler)()) {
        connect(control<QComboBox>(id), &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
    };
    liste(ids::Typ, &CDlgVDI4650::OnTyp);
    liste(ids::Betrieb, &CDlgVDI4650::OnBetrieb);
    liste(ids::WW, &CDlgVDI4650::OnWarmwasser);
    liste(ids::Heizgrenze, &CDlgVDI4650::OnHeizgrenze);
    liste(ids::Nat, &CDlgVDI4650::OnNormAussenTemp);
    liste(ids::Bivalenz, &CDlgVDI4650::OnBivalenz);
    liste(ids::WPumpe, &CDlgVDI4650::OnWPumpe);
    // A value the user changes clears the results until they are computed again.
    for (const auto id : {ids::WWPruef, ids::DTBetrieb, ids::HeizAnteil, ids::Vorlauf, ids::Quelle,
                          ids::DTPruef, ids::Cop1, ids::Cop2, ids::Cop3, ids::Cop4})
        connect(control(id), &QLineEdit::textChanged, this, [this] {
            if (!m_bFuellt)
                LoescheErgebnisse();
        });
    // A change of output or pump power recomputes the pump factor and clears the results, through
    // OnLeistungGeaendert.
    for (const auto id : {ids::Leistung, ids::Pumpe})
        connect(control(id), &QLineEdit::textChanged, this, [this] {
            if (!m_bFuellt)
                OnLeistungGeaendert();
        });
}

bool CDlgVDI4650::onInitDialog()
{
    try {
        connectOnce([this] { Verbinde(); });
        QLabel* gesamt = control(ids::GesamtLabel);
        QFont f = gesamt->font();
        f.setBold(true);
        gesamt->setFont(f);
        control(ids::JazGesamt)->setFont(f);
        // Each edit's count of decimals matches the one Zahl uses for the same id in
        // doDataExchange.
        const std::pair<int, int> stellen[] = {
            {ids::Leistung, 1}, {ids::Cop1, 2},      {ids::Cop2, 2},   {ids::Cop3, 2},    {ids::Cop4, 2},
            {ids::DTPruef, 0},  {ids::DTBetrieb, 0}, {ids::Quelle, 1}, {ids::Vorlauf, 0}, {ids::WWPruef, 0}};
        m_floatEdits.clear();
        for (const auto& [id, n] : stellen) {
            auto edit = std::make_unique<ui::CFloatEdit>();
            edit->SetNachkommastellen(static_cast<std::uint16_t>(n));
            edit->attach(widget(), id);
            // The float edits are held in m_floatEdits, so they live as long as the dialog does.
            m_floatEdits.push_back(std::move(edit));
        }
        // The lists must be filled before WaehleListenEintraege picks their indices and before
        // Zeige writes them.
        FuelleListen();
        WaehleListenEintraege();

        // The heat pumps: the project's alone, else the program's without the
        // reference records; without a preset name the first brine one.
        CKVXStringArray namen;
        if (m_bMitProjekt)
            namen.Add(m_w.wpName);
        else if (IAnwendung* anwendung = GetAnwendung())
            anwendung->GetWPumpenListe(namen, 1);
        m_wpumpen = VDI4650Dialog::AngeboteneWPumpen(namen);
        QComboBox* liste = control(ids::WPumpe);
        liste->clear();
        for (const CKVXString& n : m_wpumpen)
            ui::addName(*liste, ui::qtext(n));
        // Without a preset name, the first brine heat pump is taken. A UserException from reading
        // it leaves the name empty.
        if (m_w.wpName.m_str.empty()) {
            try {
                m_w.wpName = VDI4650Dialog::ErsteSoleWPumpe(m_wpumpen);
            } catch (const platform::UserException&) {
                // The heat pump that could not be read has said why.
            }
        }
        // A heat pump whose data cannot be taken over is cleared from the values.
        if (!UebernimmWPDaten())
            m_w.wpName = CKVXString();

        // The groups of controls that go together.
        m_gruppen.clear();
        // AktualisiereSteuerelemente does nothing unless all kAnzahlGruppen groups exist. A
        // failure before this point therefore leaves the controls' states as the template has
        // them.
        for (int i = 0; i < kAnzahlGruppen; ++i) {
            auto g = std::make_unique<ui::CEnablerDisabler>(0xC0C0C0, 0);
            g->SetDialog(widget());
            m_gruppen.push_back(std::move(g));
        }
        auto& sole = *m_gruppen[kSole];
        sole.AddEnable(ids::ZwischenWT);
        for (const unsigned int id : std::initializer_list<unsigned int>{
                 ids::Cop1Label, ids::Cop1, ids::Cop3Label, ids::Cop3, ids::KlimaortLabel, ids::Klimaort,
                 ids::HeizgrenzeLabel, ids::Heizgrenze, ids::NatLabel, ids::NatKnopf, ids::Nat})
            sole.AddDisable(id);
        for (const unsigned int id :
             std::initializer_list<unsigned int>{ids::PumpeLabel, ids::Pumpe, ids::ZwischenWT,
                                                 ids::QuelleLabel, ids::Quelle, ids::Vorplanung})
            m_gruppen[kLuft]->AddDisable(id);
        for (const unsigned int id : std::initializer_list<unsigned int>{
                 ids::Cop1Label, ids::Cop1, ids::Cop2Label, ids::Cop2, ids::KlimaortLabel, ids::Klimaort,
                 ids::HeizgrenzeLabel, ids::Heizgrenze, ids::NatLabel, ids::NatKnopf, ids::Nat})
            m_gruppen[kWasser]->AddDisable(id);
        for (const unsigned int id : std::initializer_list<unsigned int>{
                 ids::Cop1Label, ids::Cop1, ids::Cop3Label, ids::Cop3, ids::KlimaortLabel, ids::Klimaort,
                 ids::ZwischenWT, ids::Vorplanung, ids::HeizgrenzeLabel, ids::Heizgrenze, ids::NatLabel,
                 ids::NatKnopf, ids::Nat})
            m_gruppen[kDirekt]->AddDisable(id);
        m_gruppen[kWW]->AddEnable(ids::JazWWLabel);
        m_gruppen[kWW]->AddEnable(ids::JazWW);
        for (const unsigned int id : std::initializer_list<unsigned int>{ids::Typ, ids::ZwischenWT, ids::WW,
                                                                         ids::Heizgrenze, ids::WPumpe})
            m_gruppen[kProjekt]->AddDisable(id);
        for (const unsigned int id : std::initializer_list<unsigned int>{
                 ids::Leistung, ids::HeizAnteil, ids::Cop1, ids::Cop2, ids::Cop3, ids::Cop4, ids::DTPruef,
                 ids::DTBetrieb, ids::Pumpe})
            m_gruppen[kProjekt]->AddReadOnly(id);
        m_gruppen[kBivalenz]->AddEnable(ids::BivalenzLabel);
        m_gruppen[kBivalenz]->AddEnable(ids::Bivalenz);
        m_gruppen[kWPListe]->AddDisable(ids::Typ);
        m_gruppen[kWPListe]->AddShow(ids::WPumpe);
        m_gruppen[kWPListe]->AddHide(ids::WPName);
        for (const unsigned int id : std::initializer_list<unsigned int>{ids::Leistung, ids::Cop1, ids::Cop2,
                                                                         ids::Cop3, ids::DTPruef})
            m_gruppen[kWPListe]->AddReadOnly(id);
        for (const unsigned int id :
             std::initializer_list<unsigned int>{ids::WWPruefLabel, ids::WWPruef, ids::Cop4Label, ids::Cop4})
            m_gruppen[kWWWP]->AddShow(id);

        // The pump factor is derived once the heat pump's data are in the values.
        m_w.pumpenfaktor = VDI4650Dialog::Pumpenfaktor(m_w);
        // An empty customer name is filled with text kTextKundeFehlt.
        if (m_w.kunde.m_str.empty())
            m_w.kunde = CKVXString(kTextKundeFehlt, nullptr);

        widget()->setWindowTitle(Text(kTitel));
        // The group boxes' titles are padded: the frame would touch them.
        constexpr ui::ControlText kRahmen[] = {
            {ids::WPBox, 5666, true},        {ids::CopBox, 5667, true},    {ids::TemperaturBox, 5668, true},
            {ids::KorrekturBox, 5669, true}, {ids::JazBox, 5715, true},    {ids::WWBox, 5739, true},
            {ids::KundeBox, 5735, true},     {ids::FoerderBox, 5805, true}};
        setControlTexts(kRahmen);
        setControlTexts(
            {{ids::Report, 5660},        {ids::Aktualisieren, 5672},   {ids::Korrektur, 5738},
             {ids::Optimieren, 5945},    {ui::kIdHelp, 5178},          {ids::Schliessen, 3717},
             {ids::Cop1Label, 5645},     {ids::Cop3Label, 5647},       {ids::Cop4Label, 5741},
             {ids::DTPruefLabel, 5649},  {ids::DTBetriebLabel, 5650},  {ids::QuelleLabel, 5651},
             {ids::VorlaufLabel, 5652},  {ids::HeizgrenzeLabel, 5653}, {ids::JazHeizungLabel, 5658},
             {ids::KlimaortLabel, 5659}, {ids::JazWWLabel, 5664},      {ids::PumpeLabel, kTextPumpe},
             {ids::GesamtLabel, 5716},   {ids::NatLabel, 5717},        {ids::NatKnopf, 5717},
             {ids::TypLabel, 5728},      {ids::LeistungLabel, 5729},   {ids::BetriebLabel, 5730},
             {ids::BivalenzLabel, 5733}, {ids::WWPruefLabel, 5734},    {ids::KundeLabel, 5736},
             {ids::WPumpeLabel, 5737},   {ids::HeizAnteilLabel, 5746}, {ids::ZwischenWT, 5725},
             {ids::Vorplanung, 5749}});
        // On the Polish market, the subsidy box, its labels and its fields are hidden.
        if (IstPolnischerMarkt())
            for (const unsigned int id : std::initializer_list<unsigned int>{
                     ids::FoerderBox, ids::BundLabel, ids::RegionLabel, ids::Bund, ids::Region})
                ui::CEnablerDisabler::ShowItem(widget(), id, ui::show_command::Hide);
        // The report button is enabled only when a report callback was set. ZeigeVDI4650Dialog
        // sets the callbacks before exec, so they are there at this point.
        ui::CEnablerDisabler::EnableItem(widget(), ids::Report, static_cast<bool>(reportHandler));

        // Control states first, then the values, then one computation, which checks only when
        // m_bErstePruefung is set. The values are shown again after that computation.
        AktualisiereSteuerelemente();
        Zeige();
        Berechne(m_bErstePruefung);
        Zeige();
    } catch (const platform::UserException&) {
        // The failing step has shown its message; the dialog opens.
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
    }
    // The window is never allowed below what its layout needs, nor below a minimum it already has.
    widget()->setMinimumSize(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
    if (m_bMitProjekt)
        MsgBoxTextID(kTextNichtInSimulation, kProgrammName, platform::msg::IconInformation, window());
    return true;
}

void CDlgVDI4650::AktualisiereSteuerelemente()
{
    // Without all the groups, nothing is switched at all.
    if (m_gruppen.size() != kAnzahlGruppen)
        return;
    unsigned int cop2Text = 5646;
    if (m_w.typ == kVDI4650Luft)
        cop2Text = 5648;
    else if (m_w.typ == kVDI4650Direktverdampfung)
        cop2Text = 5723;
    CKVXString::setItemText(window(), ids::Cop2Label, cop2Text, false);
    // The source pump of a water/water heat pump is the well pump.
    CKVXString::setItemText(window(), ids::PumpeLabel,
                            m_w.typ == kVDI4650Wasser ? kTextStudnienPumpe : kTextPumpe, false);
    // All four type groups are switched off first, then only the current type's group is switched
    // on. A change of type therefore leaves no earlier type's setting behind.
    for (const EGruppe g : {kSole, kLuft, kWasser, kDirekt})
        m_gruppen[g]->Enable(false);
    m_gruppen[kProjekt]->Enable(m_bMitProjekt);
    m_gruppen[kProjekt]->SetReadOnly(m_bMitProjekt);
    m_gruppen[kWPListe]->Show(true);
    m_gruppen[kWPListe]->Enable(true);
    m_gruppen[kWPListe]->SetReadOnly(true);
    // The hot-water factor fields are enabled for hot-water modes 1 and 4. The extra hot-water
    // fields are shown only for mode 4, and only outside project mode.
    m_gruppen[kWW]->Enable(m_w.ww == 1 || m_w.ww == 4);
    m_gruppen[kWWWP]->Show(m_w.ww == 4 && !m_bMitProjekt);
    // The bivalence list is enabled for every operating mode except 1.
    m_gruppen[kBivalenz]->Enable(m_w.betrieb != 1);
    switch (m_w.typ) {
    case kVDI4650Sole:
        m_gruppen[kSole]->Enable(true);
        break;
    case kVDI4650Luft:
        m_gruppen[kLuft]->Enable(true);
        break;
    case kVDI4650Wasser:
        m_gruppen[kWasser]->Enable(true);
        break;
    case kVDI4650Direktverdampfung:
        m_gruppen[kDirekt]->Enable(true);
        break;
    default:
        break;
    }
    // The pump power can be typed only without the preliminary-planning box.
    ui::CEnablerDisabler::EnableItem(widget(), ids::Pumpe, !m_w.vorplanung);
    // When istSoleWPmitZWT holds for the chosen heat pump, the intermediate heat exchanger box is
    // disabled whatever the type group set.
    if (COstrevikDaten::istSoleWPmitZWT(m_w.wpName))
        ui::CEnablerDisabler::EnableItem(widget(), ids::ZwischenWT, false);
    // A place's design temperature: with the heat pump's flag, and only where
    // the program gave the dialog its place chooser.
    ui::CEnablerDisabler::EnableItem(widget(), ids::NatKnopf, m_bNatKnopf && klimaortWahl != nullptr);
}

bool CDlgVDI4650::Berechne(bool pruefen)
{
    // Each error text is shown in turn. Any error stops the computation, except in the extended
    // mode.
    if (pruefen) {
        const std::vector<unsigned int> fehler = VDI4650Dialog::Pruefe(m_w);
        for (const unsigned int text : fehler)
            MsgBoxTextID(text, kProgrammName, platform::msg::IconExclamation, window());
        if (!fehler.empty() && !VDI4650::AktuellerModus().erweitert)
            return false;
    }
    // The factors are reset first, so a UserException from the engine leaves them empty.
    m_f = CVDI4650Faktoren();
    try {
        m_f = VDI4650Dialog::Berechne(m_w);
    } catch (const platform::UserException&) {
        // The engine has shown why; the results stay empty.
        LoescheErgebnisse();
        return false;
    }
    CKVXString text;
    text.Format(kFormatZwei, static_cast<double>(m_f.jazHeizung));
    CKVXString::setItemText(window(), ids::JazHeizung, text.m_str.c_str(), false);
    text.Format(kFormatZwei, static_cast<double>(m_f.jazWW));
    CKVXString::setItemText(window(), ids::JazWW, text.m_str.c_str(), false);
    text.Format(kFormatZwei, static_cast<double>(m_f.jazGesamt));
    CKVXString::setItemText(window(), ids::JazGesamt, text.m_str.c_str(), false);
    ZeigeGesamtHinweis(VDI4650Dialog::GesamtHinweis(m_w, m_f));
    // With results up to date, the update button is disabled; LoescheErgebnisse enables it again.
    ui::CEnablerDisabler::EnableItem(widget(), ids::Aktualisieren, false);
    return true;
}

void CDlgVDI4650::ZeigeGesamtHinweis(const CKVXString& hinweis)
{
    QLabel* label = control(ids::GesamtHinweis);
    label->setText(ui::qtext(hinweis));
    // An empty hint hides its label.
    label->setVisible(!hinweis.m_str.empty());
}

void CDlgVDI4650::LoescheErgebnisse()
{
    // Clears the three seasonal factors, their fields and the hint, and enables the update button
    // so the user can compute again.
    m_f.jazHeizung = m_f.jazWW = m_f.jazGesamt = 0.0f;
    for (const auto id : {ids::JazHeizung, ids::JazWW, ids::JazGesamt})
        control(id)->clear();
    ZeigeGesamtHinweis(CKVXString());
    ui::CEnablerDisabler::EnableItem(widget(), ids::Aktualisieren, true);
}

// Accepting does nothing here. OnSchliessen is the path that reads, saves and ends with kEndOk.
void CDlgVDI4650::onOk() {}

void CDlgVDI4650::OnSchliessen()
{
    // Input that cannot be read keeps the dialog open. Values go back only in project mode, and
    // only through a set callback.
    if (!Lies())
        return;
    if (m_bMitProjekt && speichern)
        speichern(m_w);
    endDialog(ui::kEndOk);
}

void CDlgVDI4650::OnAktualisieren()
{
    if (!Lies())
        return;
    Berechne(true);
    Zeige();
}

void CDlgVDI4650::OnKorrekturfaktoren()
{
    if (!Lies())
        return;
    // The correction-factor dialog opens only after a successful computation, and it is given the
    // current values and factors.
    if (!Berechne(true))
        return;
    Zeige();
    CDlgVDI4650b dialog(VDI4650Dialog::Bereiche(m_w), widget());
    dialog.SetDaten(m_w, m_f);
    dialog.exec();
}

void CDlgVDI4650::OnReport()
{
    if (!reportHandler)
        return;
    try {
        // Reading and computing must both succeed before anything is saved or reported.
        if (!Lies() || !Berechne(true))
            return;
        // The project's values are written back as on closing.
        if (m_bMitProjekt && speichern)
            speichern(m_w);
        Zeige();
        reportHandler(VDI4650Dialog::Report(m_w, m_f));
    } catch (const platform::UserException&) {
        // Said where it was raised, or the user cancelled.
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
    }
}

void CDlgVDI4650::OnOptimieren()
{
    // No computation runs first; the bivalence proposal works from the values as read.
    if (!Lies())
        return;
    const CVDIoptBivalenz bivalenz = VDI4650Dialog::BivalenzVorschlag(m_w, m_projekt);
    if (bivalenz.meldung != 0)
        MsgBoxTextID(bivalenz.meldung, kProgrammName, platform::msg::IconInformation, window());
    CDlgVDIopt dialog(VDI4650Dialog::Vorschlaege(m_w, bivalenz, VDI4650::AktuellerModus().zwischenWT),
                      widget());
    dialog.exec();
}

void CDlgVDI4650::OnZwischenWT()
{
    // The read's result is not checked here, so the computation runs on whatever could be taken
    // over. The intermediate heat exchanger mode holds only for brine heat pumps.
    Lies();
    VDI4650::SetMitZwischenWT(m_w.typ == kVDI4650Sole && m_w.zwischenWT);
    m_w.pumpenfaktor = VDI4650Dialog::AktualisierterPumpenfaktor(m_w);
    Berechne(true);
    Zeige();
}

void CDlgVDI4650::OnVorplanung()
{
    Lies();
    m_w.pumpenfaktor = VDI4650Dialog::Pumpenfaktor(m_w);
    Berechne(true);
    AktualisiereSteuerelemente();
    Zeige();
}

void CDlgVDI4650::OnTyp()
{
    const int vorher = m_w.typ;
    Lies();
    // Source-temperature defaults on a change of type: water 10 °C, direct evaporation -1 °C.
    // Leaving either of those sets 0 °C, while a switch between brine and air keeps the
    // temperature.
    if (m_w.typ != vorher) {
        if (m_w.typ == kVDI4650Wasser)
            m_w.quellTempC = 10.0f;
        else if (m_w.typ == kVDI4650Direktverdampfung)
            m_w.quellTempC = -1.0f;
        else if (vorher == kVDI4650Wasser || vorher == kVDI4650Direktverdampfung)
            m_w.quellTempC = 0.0f;
    }
    VDI4650::SetMitZwischenWT(m_w.typ == kVDI4650Sole && m_w.zwischenWT);
    AktualisiereSteuerelemente();
    LoescheErgebnisse();
    m_w.pumpenfaktor = VDI4650Dialog::Pumpenfaktor(m_w);
    Zeige();
}

void CDlgVDI4650::OnBetrieb()
{
    Lies();
    AktualisiereSteuerelemente();
    LoescheErgebnisse();
    // Operating modes 3 to 6 bring an information message, text kTextBivalenzStattVorlauf.
    if (m_w.betrieb >= 3 && m_w.betrieb <= 6)
        MsgBoxTextID(kTextBivalenzStattVorlauf, kProgrammName, platform::msg::IconInformation, window());
}

void CDlgVDI4650::OnWarmwasser()
{
    Lies();
    AktualisiereSteuerelemente();
    LoescheErgebnisse();
}

void CDlgVDI4650::OnHeizgrenze()
{
    Lies();
    // An index outside the three entries keeps the earlier limit temperature.
    if (m_nHeizgrenzeIdx >= 0 && m_nHeizgrenzeIdx < 3)
        m_w.heizgrenzeC = kHeizgrenzen[m_nHeizgrenzeIdx];
    Berechne(true);
    Zeige();
}

void CDlgVDI4650::OnNormAussenTemp()
{
    Lies();
    const std::vector<QString> eintraege = NatEintraege();
    if (m_nNatIdx >= 0 && m_nNatIdx < static_cast<int>(eintraege.size())) {
        const QString& eintrag = eintraege[static_cast<std::size_t>(m_nNatIdx)];
        // The first word of the entry is the degree: for example, "-18 (PL)" gives -18 with the
        // Polish flag set.
        m_w.natC = eintrag.section(' ', 0, 0).toInt();
        m_w.natPolnisch = eintrag.contains("(PL)");
    }
    Berechne(true);
    Zeige();
}

// The design temperature of a place chosen in the place chooser, preset with
// the options' default climate place; truncated toward zero and put on the
// list's grid. Cancel changes nothing.
void CDlgVDI4650::OnNormAussenTempOrt()
{
    // Nothing happens without a place chooser, or when the controls cannot be read.
    if (!klimaortWahl || !Lies())
        return;
    CKVXString vorgabe;
    if (COptionsManager* optionen = OptionenOderNull()) {
        const COption* option = optionen->GetOption(kOptionDefKlimaort);
        // The options' place is used as the preset only when it is a text option.
        if (option && option->GetVarType() == platform::AutomationVariant::Text)
            vorgabe = option->GetStringWert();
    }
    const std::optional<CKVXString> ort = klimaortWahl(vorgabe, widget());
    // Cancel in the chooser returns no place, and nothing changes.
    if (!ort)
        return;
    try {
        const double nat = AlsZahl(CKVXdatenProvider2::get().getNormAussenTemp(*ort));
        // The cast truncates toward zero before RundeNormAussenTemp; for example, -15.7 becomes
        // -15.
        m_w.natC = VDI4650Dialog::RundeNormAussenTemp(static_cast<int>(nat));
        if (!VDI4650::IstNormAussenTempGueltigInt(m_w.natC)) {
            ZeigeFehler(0, nullptr);
            return;
        }
        // The place's country chooses between the German and the Polish
        // entry of the degree, as the project's place does.
        m_w.natPolnisch = VDI4650Dialog::IstPolnischeNormAussenTemp(m_w.natC, *ort);
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
        return;
    }
    // The list entries are chosen again from the new degree and flag.
    WaehleListenEintraege();
    Berechne(true);
    Zeige();
}

void CDlgVDI4650::OnBivalenz()
{
    Lies();
    Berechne(true);
    Zeige();
}

void CDlgVDI4650::OnWPumpe()
{
    const CKVXString vorher = m_w.wpName;
    Lies();
    // A heat pump whose data cannot be taken over gives way to the one chosen before.
    if (UebernimmWPDaten()) {
        m_w.pumpenfaktor = VDI4650Dialog::Pumpenfaktor(m_w);
        Berechne(true);
    } else {
        m_w.wpName = vorher;
    }
    AktualisiereSteuerelemente();
    Zeige();
}

void CDlgVDI4650::OnLeistungGeaendert()
{
    // Input that cannot be read leaves the pump factor and the results as they were.
    if (!Lies())
        return;
    m_w.pumpenfaktor = VDI4650Dialog::AktualisierterPumpenfaktor(m_w);
    LoescheErgebnisse();
}

void ZeigeVDI4650Dialog(const CVDI4650Anzeige* anzeige, QWidget* parent,
                        std::function<void(const CVDI4650Werte& werte)> speichern,
                        std::function<void(const CVDI4650Report& report)> report)
{
    // The default place chooser is WaehleKlimaort.
    VDI4650KlimaortWahl wahl = [](const CKVXString& vorgabe, QWidget* ueber) {
        return WaehleKlimaort(vorgabe, ueber);
    };
    ZeigeVDI4650Dialog(anzeige, parent, std::move(speichern), std::move(report), std::move(wahl));
}

void ZeigeVDI4650Dialog(const CVDI4650Anzeige* anzeige, QWidget* parent,
                        std::function<void(const CVDI4650Werte& werte)> speichern,
                        std::function<void(const CVDI4650Report& report)> report,
                        VDI4650KlimaortWahl klimaortWahl)
{
    // The calculation modes are set anew for each opening; without a project, the intermediate
    // heat exchanger mode is switched off.
    VDI4650::SetBerechnungsModus(false, false);
    if (!anzeige)
        VDI4650::SetMitZwischenWT(false);
    CDlgVDI4650 dialog(0, anzeige != nullptr, parent);
    // Project values that fail SetDaten end here, after its message, without showing the dialog.
    if (anzeige && !dialog.SetDaten(*anzeige))
        return;
    // The callbacks are set before exec, because onInitDialog already reads reportHandler and
    // klimaortWahl.
    dialog.speichern = std::move(speichern);
    dialog.klimaortWahl = std::move(klimaortWahl);
    dialog.reportHandler = std::move(report);
    dialog.exec();
}
