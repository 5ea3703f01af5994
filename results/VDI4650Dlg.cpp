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

// Inputs.
constexpr int kIdcTyp = vorlage258::id2283;
constexpr int kIdcWPumpe = vorlage258::id1100;
constexpr int kIdcWPName = vorlage258::id2315;
constexpr int kIdcLeistung = vorlage258::id2309;
constexpr int kIdcZwischenWT = vorlage258::id2294;
constexpr int kIdcBetrieb = vorlage258::id2306;
constexpr int kIdcWW = vorlage258::id2220;
constexpr int kIdcKunde = vorlage258::id2314;
constexpr int kIdcHeizAnteil = vorlage258::id1254;
constexpr int kIdcPumpe = vorlage258::id1253;
constexpr int kIdcVorplanung = vorlage258::id2322;
constexpr int kIdcCop1 = vorlage258::id2295;
constexpr int kIdcCop2 = vorlage258::id2296;
constexpr int kIdcCop3 = vorlage258::id2297;
constexpr int kIdcCop4 = vorlage258::id2303;
constexpr int kIdcDTPruef = vorlage258::id2298;
constexpr int kIdcDTBetrieb = vorlage258::id2299;
constexpr int kIdcQuelle = vorlage258::id2300;
constexpr int kIdcVorlauf = vorlage258::id2302;
constexpr int kIdcBivalenz = vorlage258::id2310;
constexpr int kIdcHeizgrenze = vorlage258::id2304;
constexpr int kIdcNat = vorlage258::id2307;
constexpr int kIdcWWPruef = vorlage258::id2311;
constexpr int kIdcBund = vorlage258::id2317;
constexpr int kIdcRegion = vorlage258::id2319;
// Results and buttons.
constexpr int kIdcJazHeizung = vorlage258::id2279;
constexpr int kIdcJazWW = vorlage258::id2268;
constexpr int kIdcJazGesamt = vorlage258::id2280;
constexpr int kIdcGesamtLabel = vorlage258::id2282;
constexpr int kIdcSchliessen = vorlage258::id2318;
constexpr int kIdcAktualisieren = vorlage258::id2275;
constexpr int kIdcReport = vorlage258::id2266;
constexpr int kIdcKorrektur = vorlage258::id2301;
constexpr int kIdcOptimieren = vorlage258::id2346;
constexpr int kIdcNatKnopf = vorlage258::id5391;
constexpr int kIdcCop2Label = vorlage258::id2239;

constexpr unsigned int kTitel = 5644;
constexpr unsigned int kFormatZwei = 3355;
constexpr unsigned int kTextKundeFehlt = 5742;
constexpr unsigned int kTextNichtInSimulation = 5896;
constexpr unsigned int kTextBivalenzStattVorlauf = 5891;
constexpr unsigned int kTextNatAusserhalbTabelle4 = 7465;
constexpr unsigned int kTextNatAusserhalb = 6495;
constexpr int kMaxKunde = 500;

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
    if (IstPolnischerMarkt())
        return {"-10 (D)",  "-12 (D)",  "-14 (D)",  "-16 (D)", "-16 (PL)",
                "-18 (PL)", "-20 (PL)", "-22 (PL)", "-24 (PL)"};
    return {"-10", "-12", "-14", "-16"};
}

// A float field: filled with its count of decimals, read as a number.
void Zahl(ui::DataExchange& dx, int id, float& wert, int stellen)
{
    if (dx.saving()) {
        dx.number(id, wert);
        return;
    }
    QString text = QString::number(static_cast<double>(wert), 'f', stellen);
    dx.text(id, text);
}

void Haken(ui::DataExchange& dx, int id, bool& wert)
{
    int zustand = wert ? 1 : 0;
    dx.check(id, zustand);
    wert = zustand == 1;
}

void FuelleListe(QComboBox* liste, std::initializer_list<unsigned int> texte)
{
    if (!liste)
        return;
    liste->clear();
    for (const unsigned int t : texte)
        liste->addItem(Text(t));
}

} // namespace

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
    m_w.wwJazProjekt = RundeAufStellen(static_cast<float>(a.frei18), 2);
    m_w.cop4 = m_w.wwJazProjekt;
    m_w.heizAnteilProzent = a.heizAnteilProzent < 0 ? 0u : static_cast<unsigned int>(a.heizAnteilProzent);
    m_w.pumpeW = a.solePumpeW;
    m_w.leistungAuslegungKW = RundeAufStellen(a.leistungOhneKorrKW, 1);
    m_bErstePruefung = false;
    m_w.wwPruefTempC = a.wwPruefTempC;
    m_w.foerderBund = a.foerderBund;
    m_w.foerderRegion = a.foerderRegion;
    m_w.kunde = a.kunde;
    m_projekt.normWaermeBedarfKW = a.normWaermeBedarfKW;
    m_projekt.wwJanuarKWh = a.wwJanuarKWh;
    m_projekt.sperrStunden = a.sperrStunden;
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
    dx.index(kIdcTyp, m_w.typ);
    int wpIdx = -1;
    for (std::size_t i = 0; i < m_wpumpen.size(); ++i)
        if (m_wpumpen[i] == m_w.wpName)
            wpIdx = static_cast<int>(i);
    dx.index(kIdcWPumpe, wpIdx);
    if (dx.saving() && wpIdx >= 0 && wpIdx < static_cast<int>(m_wpumpen.size()))
        m_w.wpName = m_wpumpen[static_cast<std::size_t>(wpIdx)];
    Zahl(dx, kIdcLeistung, m_w.heizleistungKW, 1);
    Haken(dx, kIdcZwischenWT, m_w.zwischenWT);
    dx.index(kIdcBetrieb, m_w.betrieb);
    dx.index(kIdcWW, m_w.ww);
    dx.text(kIdcKunde, m_w.kunde);
    dx.maxChars(kIdcKunde, m_w.kunde, kMaxKunde);
    dx.number(kIdcHeizAnteil, m_w.heizAnteilProzent);
    dx.range(kIdcHeizAnteil, static_cast<int>(m_w.heizAnteilProzent), 0, 100);
    dx.number(kIdcPumpe, m_w.pumpeW);
    Haken(dx, kIdcVorplanung, m_w.vorplanung);
    Zahl(dx, kIdcCop1, m_w.cop1, 2);
    Zahl(dx, kIdcCop2, m_w.cop2, 2);
    Zahl(dx, kIdcCop3, m_w.cop3, 2);
    Zahl(dx, kIdcCop4, m_w.cop4, 2);
    Zahl(dx, kIdcDTPruef, m_w.dTPruef, 0);
    dx.range(kIdcDTPruef, static_cast<double>(m_w.dTPruef), 3.0, 10.0);
    Zahl(dx, kIdcDTBetrieb, m_w.dTBetrieb, 0);
    dx.range(kIdcDTBetrieb, static_cast<double>(m_w.dTBetrieb), 3.0, 10.0);
    Zahl(dx, kIdcQuelle, m_w.quellTempC, 1);
    Zahl(dx, kIdcVorlauf, m_w.vorlaufC, 0);
    dx.range(kIdcVorlauf, static_cast<double>(m_w.vorlaufC), 30.0, 55.0);
    dx.index(kIdcBivalenz, m_nBivalenzIdx);
    if (dx.saving() && m_nBivalenzIdx >= 0)
        m_w.bivalenzC = 2 - m_nBivalenzIdx;
    dx.index(kIdcHeizgrenze, m_nHeizgrenzeIdx);
    dx.index(kIdcNat, m_nNatIdx);
    Zahl(dx, kIdcWWPruef, m_w.wwPruefTempC, 0);
    dx.number(kIdcBund, m_w.foerderBund);
    dx.number(kIdcRegion, m_w.foerderRegion);
}

bool CDlgVDI4650::Lies()
{
    m_bFehler = !updateData(true);
    return !m_bFehler;
}

void CDlgVDI4650::Zeige()
{
    m_nBivalenzIdx = 2 - m_w.bivalenzC;
    m_bFuellt = true;
    updateData(false);
    m_bFuellt = false;
}

void CDlgVDI4650::FuelleListen()
{
    if (auto* liste = control<QComboBox>(kIdcHeizgrenze)) {
        liste->clear();
        for (const int t : kHeizgrenzen)
            liste->addItem(QString::number(t));
    }
    if (auto* liste = control<QComboBox>(kIdcNat)) {
        liste->clear();
        for (const QString& t : NatEintraege())
            liste->addItem(t);
    }
    if (auto* liste = control<QComboBox>(kIdcBivalenz)) {
        liste->clear();
        for (int t = 2; t >= -10; --t)
            liste->addItem(QString::number(t));
    }
    FuelleListe(control<QComboBox>(kIdcTyp), {4449, 5256, 5300, 5301});
    FuelleListe(control<QComboBox>(kIdcWW), {4976, 5745, 4985, 5053, 5740});
    if (auto* liste = control<QComboBox>(kIdcBetrieb)) {
        liste->clear();
        for (int i = 0; i <= 6; ++i)
            liste->addItem(Text(getBetriebsweiseIDS(i)));
    }
}

void CDlgVDI4650::WaehleListenEintraege()
{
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
        if (eintraege[i] == grad || eintraege[i].startsWith(grad + ' ')) {
            if (erster < 0)
                erster = static_cast<int>(i);
            if (polnisch < 0 && eintraege[i].contains("(PL)"))
                polnisch = static_cast<int>(i);
        }
    }
    m_nNatIdx = m_w.natPolnisch && polnisch >= 0 ? polnisch : std::max(erster, 0);
    m_w.natPolnisch = eintraege[static_cast<std::size_t>(m_nNatIdx)].contains("(PL)");
}

bool CDlgVDI4650::UebernimmWPDaten()
{
    try {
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
    const auto knopf = [this](int id, void (CDlgVDI4650::*handler)()) {
        if (auto* b = control<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    knopf(kIdcSchliessen, &CDlgVDI4650::OnSchliessen);
    knopf(kIdcAktualisieren, &CDlgVDI4650::OnAktualisieren);
    knopf(kIdcKorrektur, &CDlgVDI4650::OnKorrekturfaktoren);
    knopf(kIdcReport, &CDlgVDI4650::OnReport);
    knopf(kIdcOptimieren, &CDlgVDI4650::OnOptimieren);
    knopf(kIdcZwischenWT, &CDlgVDI4650::OnZwischenWT);
    knopf(kIdcVorplanung, &CDlgVDI4650::OnVorplanung);
    knopf(kIdcNatKnopf, &CDlgVDI4650::OnNormAussenTempOrt);
    const auto liste = [this](int id, void (CDlgVDI4650::*handler)()) {
        if (auto* c = control<QComboBox>(id))
            connect(c, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
    };
    liste(kIdcTyp, &CDlgVDI4650::OnTyp);
    liste(kIdcBetrieb, &CDlgVDI4650::OnBetrieb);
    liste(kIdcWW, &CDlgVDI4650::OnWarmwasser);
    liste(kIdcHeizgrenze, &CDlgVDI4650::OnHeizgrenze);
    liste(kIdcNat, &CDlgVDI4650::OnNormAussenTemp);
    liste(kIdcBivalenz, &CDlgVDI4650::OnBivalenz);
    liste(kIdcWPumpe, &CDlgVDI4650::OnWPumpe);
    // A value the user changes clears the results until they are computed again.
    for (const int id : {kIdcWWPruef, kIdcDTBetrieb, kIdcHeizAnteil, kIdcVorlauf, kIdcQuelle, kIdcDTPruef,
                         kIdcCop1, kIdcCop2, kIdcCop3, kIdcCop4})
        if (auto* e = control<QLineEdit>(id))
            connect(e, &QLineEdit::textChanged, this, [this] {
                if (!m_bFuellt)
                    LoescheErgebnisse();
            });
    for (const int id : {kIdcLeistung, kIdcPumpe})
        if (auto* e = control<QLineEdit>(id))
            connect(e, &QLineEdit::textChanged, this, [this] {
                if (!m_bFuellt)
                    OnLeistungGeaendert();
            });
}

bool CDlgVDI4650::onInitDialog()
{
    try {
        if (!m_bVerbunden) {
            Verbinde();
            m_bVerbunden = true;
        }
        if (auto* gesamt = control<QLabel>(kIdcGesamtLabel)) {
            QFont f = gesamt->font();
            f.setBold(true);
            gesamt->setFont(f);
            if (auto* wert = control<QLabel>(kIdcJazGesamt))
                wert->setFont(f);
        }
        const std::pair<int, int> stellen[] = {
            {kIdcLeistung, 1}, {kIdcCop1, 2},      {kIdcCop2, 2},   {kIdcCop3, 2},    {kIdcCop4, 2},
            {kIdcDTPruef, 0},  {kIdcDTBetrieb, 0}, {kIdcQuelle, 1}, {kIdcVorlauf, 0}, {kIdcWWPruef, 0}};
        m_floatEdits.clear();
        for (const auto& [id, n] : stellen) {
            auto edit = std::make_unique<ui::CFloatEdit>();
            edit->SetNachkommastellen(static_cast<std::uint16_t>(n));
            edit->attach(widget(), id);
            m_floatEdits.push_back(std::move(edit));
        }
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
        if (auto* liste = control<QComboBox>(kIdcWPumpe)) {
            liste->clear();
            for (const CKVXString& n : m_wpumpen)
                ui::addName(*liste, ui::qtext(n));
        }
        if (m_w.wpName.m_str.empty()) {
            try {
                m_w.wpName = VDI4650Dialog::ErsteSoleWPumpe(m_wpumpen);
            } catch (const platform::UserException&) {
                // The heat pump that could not be read has said why.
            }
        }
        if (!UebernimmWPDaten())
            m_w.wpName = CKVXString();

        // The groups of controls that go together.
        m_gruppen.clear();
        for (int i = 0; i < kAnzahlGruppen; ++i) {
            auto g = std::make_unique<ui::CEnablerDisabler>(0xC0C0C0, 0);
            g->SetDialog(widget());
            m_gruppen.push_back(std::move(g));
        }
        auto& sole = *m_gruppen[kSole];
        sole.AddEnable(vorlage258::id2294);
        for (const unsigned int id :
             {vorlage258::id2228, vorlage258::id2295, vorlage258::id2240, vorlage258::id2297,
              vorlage258::id2264, vorlage258::id2265, vorlage258::id2250, vorlage258::id2304,
              vorlage258::id2214, vorlage258::id5391, vorlage258::id2307})
            sole.AddDisable(id);
        for (const unsigned int id : {vorlage258::id5393, vorlage258::id1253, vorlage258::id2294,
                                      vorlage258::id2248, vorlage258::id2300, vorlage258::id2322})
            m_gruppen[kLuft]->AddDisable(id);
        for (const unsigned int id :
             {vorlage258::id2228, vorlage258::id2295, vorlage258::id2239, vorlage258::id2296,
              vorlage258::id2264, vorlage258::id2265, vorlage258::id2250, vorlage258::id2304,
              vorlage258::id2214, vorlage258::id5391, vorlage258::id2307})
            m_gruppen[kWasser]->AddDisable(id);
        for (const unsigned int id :
             {vorlage258::id2228, vorlage258::id2295, vorlage258::id2240, vorlage258::id2297,
              vorlage258::id2264, vorlage258::id2265, vorlage258::id2294, vorlage258::id2322,
              vorlage258::id2250, vorlage258::id2304, vorlage258::id2214, vorlage258::id5391,
              vorlage258::id2307})
            m_gruppen[kDirekt]->AddDisable(id);
        m_gruppen[kWW]->AddEnable(vorlage258::id2267);
        m_gruppen[kWW]->AddEnable(vorlage258::id2268);
        for (const unsigned int id : {vorlage258::id2283, vorlage258::id2294, vorlage258::id2220,
                                      vorlage258::id2304, vorlage258::id1100})
            m_gruppen[kProjekt]->AddDisable(id);
        for (const unsigned int id : {vorlage258::id2309, vorlage258::id1254, vorlage258::id2295,
                                      vorlage258::id2296, vorlage258::id2297, vorlage258::id2303,
                                      vorlage258::id2298, vorlage258::id2299, vorlage258::id1253})
            m_gruppen[kProjekt]->AddReadOnly(id);
        m_gruppen[kBivalenz]->AddEnable(vorlage258::id2216);
        m_gruppen[kBivalenz]->AddEnable(vorlage258::id2310);
        m_gruppen[kWPListe]->AddDisable(vorlage258::id2283);
        m_gruppen[kWPListe]->AddShow(vorlage258::id1100);
        m_gruppen[kWPListe]->AddHide(kIdcWPName);
        for (const unsigned int id : {vorlage258::id2309, vorlage258::id2295, vorlage258::id2296,
                                      vorlage258::id2297, vorlage258::id2298})
            m_gruppen[kWPListe]->AddReadOnly(id);
        for (const unsigned int id :
             {vorlage258::id2215, vorlage258::id2311, vorlage258::id2217, vorlage258::id2303})
            m_gruppen[kWWWP]->AddShow(id);

        m_w.pumpenfaktor = VDI4650Dialog::Pumpenfaktor(m_w);
        if (m_w.kunde.m_str.empty())
            m_w.kunde = CKVXString(kTextKundeFehlt, nullptr);

        widget()->setWindowTitle(Text(kTitel));
        for (const auto& [id, text] :
             std::initializer_list<std::pair<int, unsigned int>>{{vorlage258::id2270, 5666},
                                                                 {vorlage258::id2271, 5667},
                                                                 {vorlage258::id2272, 5668},
                                                                 {vorlage258::id2273, 5669},
                                                                 {vorlage258::id2281, 5715},
                                                                 {vorlage258::id2305, 5739},
                                                                 {vorlage258::id2312, 5735},
                                                                 {vorlage258::id2284, 5805}})
            CKVXString::setItemText(window(), static_cast<unsigned int>(id), text, true);
        setControlTexts({{kIdcReport, 5660},         {kIdcAktualisieren, 5672},  {kIdcKorrektur, 5738},
                         {kIdcOptimieren, 5945},     {ui::kIdHelp, 5178},        {kIdcSchliessen, 3717},
                         {vorlage258::id2228, 5645}, {vorlage258::id2240, 5647}, {vorlage258::id2217, 5741},
                         {vorlage258::id2244, 5649}, {vorlage258::id2245, 5650}, {vorlage258::id2248, 5651},
                         {vorlage258::id2249, 5652}, {vorlage258::id2250, 5653}, {vorlage258::id2262, 5658},
                         {vorlage258::id2264, 5659}, {vorlage258::id2267, 5664}, {vorlage258::id5393, 5748},
                         {vorlage258::id2282, 5716}, {vorlage258::id2214, 5717}, {kIdcNatKnopf, 5717},
                         {vorlage258::id2223, 5728}, {vorlage258::id2219, 5729}, {vorlage258::id2308, 5730},
                         {vorlage258::id2216, 5733}, {vorlage258::id2215, 5734}, {vorlage258::id2313, 5736},
                         {vorlage258::id2316, 5737}, {vorlage258::id3099, 5746}, {vorlage258::id2294, 5725},
                         {vorlage258::id2322, 5749}});
        if (IstPolnischerMarkt())
            for (const unsigned int id : {vorlage258::id2284, vorlage258::id2251, vorlage258::id2252,
                                          vorlage258::id2317, vorlage258::id2319})
                ui::CEnablerDisabler::ShowItem(widget(), id, ui::show_command::Hide);
        ui::CEnablerDisabler::EnableItem(widget(), kIdcReport, static_cast<bool>(reportHandler));

        AktualisiereSteuerelemente();
        Zeige();
        Berechne(m_bErstePruefung);
        Zeige();
    } catch (const platform::UserException&) {
        // The failing step has shown its message; the dialog opens.
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
    }
    widget()->setMinimumSize(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
    if (m_bMitProjekt)
        MsgBoxTextID(kTextNichtInSimulation, kProgrammName, platform::msg::IconInformation, window());
    return true;
}

void CDlgVDI4650::AktualisiereSteuerelemente()
{
    if (m_gruppen.size() != kAnzahlGruppen)
        return;
    unsigned int cop2Text = 5646;
    if (m_w.typ == kVDI4650Luft)
        cop2Text = 5648;
    else if (m_w.typ == kVDI4650Direktverdampfung)
        cop2Text = 5723;
    CKVXString::setItemText(window(), kIdcCop2Label, cop2Text, false);
    for (const EGruppe g : {kSole, kLuft, kWasser, kDirekt})
        m_gruppen[g]->Enable(false);
    m_gruppen[kProjekt]->Enable(m_bMitProjekt);
    m_gruppen[kProjekt]->SetReadOnly(m_bMitProjekt);
    m_gruppen[kWPListe]->Show(true);
    m_gruppen[kWPListe]->Enable(true);
    m_gruppen[kWPListe]->SetReadOnly(true);
    m_gruppen[kWW]->Enable(m_w.ww == 1 || m_w.ww == 4);
    m_gruppen[kWWWP]->Show(m_w.ww == 4 && !m_bMitProjekt);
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
    ui::CEnablerDisabler::EnableItem(widget(), kIdcPumpe, !m_w.vorplanung);
    if (COstrevikDaten::istSoleWPmitZWT(m_w.wpName))
        ui::CEnablerDisabler::EnableItem(widget(), kIdcZwischenWT, false);
    // A place's design temperature: with the heat pump's flag, and only where
    // the program gave the dialog its place chooser.
    ui::CEnablerDisabler::EnableItem(widget(), kIdcNatKnopf, m_bNatKnopf && klimaortWahl != nullptr);
}

bool CDlgVDI4650::Berechne(bool pruefen)
{
    if (pruefen) {
        const std::vector<unsigned int> fehler = VDI4650Dialog::Pruefe(m_w);
        for (const unsigned int text : fehler)
            MsgBoxTextID(text, kProgrammName, platform::msg::IconExclamation, window());
        if (!fehler.empty() && !VDI4650::AktuellerModus().erweitert)
            return false;
    }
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
    CKVXString::setItemText(window(), kIdcJazHeizung, text.m_str.c_str(), false);
    text.Format(kFormatZwei, static_cast<double>(m_f.jazWW));
    CKVXString::setItemText(window(), kIdcJazWW, text.m_str.c_str(), false);
    text.Format(kFormatZwei, static_cast<double>(m_f.jazGesamt));
    CKVXString::setItemText(window(), kIdcJazGesamt, text.m_str.c_str(), false);
    ui::CEnablerDisabler::EnableItem(widget(), kIdcAktualisieren, false);
    return true;
}

void CDlgVDI4650::LoescheErgebnisse()
{
    m_f.jazHeizung = m_f.jazWW = m_f.jazGesamt = 0.0f;
    for (const int id : {kIdcJazHeizung, kIdcJazWW, kIdcJazGesamt})
        if (auto* l = control<QLabel>(id))
            l->clear();
    ui::CEnablerDisabler::EnableItem(widget(), kIdcAktualisieren, true);
}

void CDlgVDI4650::onOk() {}

void CDlgVDI4650::OnSchliessen()
{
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
    if (!klimaortWahl || !Lies())
        return;
    CKVXString vorgabe;
    if (COptionsManager* optionen = OptionenOderNull()) {
        const COption* option = optionen->GetOption(kOptionDefKlimaort);
        if (option && option->GetVarType() == platform::AutomationVariant::Text)
            vorgabe = option->GetStringWert();
    }
    const std::optional<CKVXString> ort = klimaortWahl(vorgabe, widget());
    if (!ort)
        return;
    try {
        const double nat = AlsZahl(CKVXdatenProvider2::get().getNormAussenTemp(*ort));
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
    if (!Lies())
        return;
    m_w.pumpenfaktor = VDI4650Dialog::AktualisierterPumpenfaktor(m_w);
    LoescheErgebnisse();
}

void ZeigeVDI4650Dialog(const CVDI4650Anzeige* anzeige, QWidget* parent,
                        std::function<void(const CVDI4650Werte& werte)> speichern,
                        std::function<void(const CVDI4650Report& report)> report)
{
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
    VDI4650::SetBerechnungsModus(false, false);
    if (!anzeige)
        VDI4650::SetMitZwischenWT(false);
    CDlgVDI4650 dialog(0, anzeige != nullptr, parent);
    if (anzeige && !dialog.SetDaten(*anzeige))
        return;
    dialog.speichern = std::move(speichern);
    dialog.klimaortWahl = std::move(klimaortWahl);
    dialog.reportHandler = std::move(report);
    dialog.exec();
}
