// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DimPage.h"

#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "pages/DimAbsorber.h"
#include "pages/OBTDatenSheet.h"
#include "pages/QtText.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <exception>
#include <string>

namespace {

constexpr unsigned int kTitel = 3675;
constexpr unsigned int kCaptionProgramm = 4221;
constexpr unsigned int kCaptionDoben = 3193;
constexpr int kMaxDimPunktTempC = 12;

constexpr int kIdcListe = 1201;
constexpr int kIdcDimDaten = 1206;
constexpr int kIdcWPName = 1207;
constexpr int kIdcWPTypText = 1208;
constexpr int kIdcGesamtLaenge = 1213;
constexpr int kIdcBohrtiefe = 1212;
constexpr int kIdcVolStrom = 1203;
constexpr int kIdcKollRohr = 1243;
constexpr int kIdcSondenRohr = 1254;
constexpr int kIdcGesamtFlaeche = 1202;
constexpr int kIdcSondenAnzahl = 1245;
constexpr int kIdcBetriebsweise = 1073;
constexpr int kIdcDimPunkt = 1181;
constexpr int kIdcDimPunktText = 1483;
constexpr int kIdcAnzahl = 1319;
constexpr int kIdcSondenTyp = 1074;
constexpr int kIdcQuellTemp = 1182;
constexpr int kIdcHybrid = 1075;
constexpr int kIdcTVT = 1204;
constexpr int kIdcTVTText = 1251;
constexpr int kIdcDimPunktKnopf = 1507;
constexpr int kIdcVolStromText = 1250;
constexpr int kIdHilfe = 57670;
constexpr int kIdcSonde = 1237;
constexpr int kIdcKollektor = 1238;
// The kinds' radios: brine, air, water, direct evaporation.
constexpr std::array<int, 4> kWPTypRadios = {1239, 1240, 1241, 1530};

// The collector controls that emptying the result disables.
constexpr std::array<int, 19> kAbsorberFelder = {1237, 1238, 1242, 1243, 1244, 1245, 1246, 1247, 1248, 1249,
                                                 1253, 1254, 1255, 1212, 1213, 1214, 1202, 1074, 1250};
constexpr std::array<int, 10> kSondenFelder = {1237, 1249, 1212, 1246, 1245, 1214, 1253, 1254, 1255, 1074};
constexpr std::array<int, 8> kKollektorFelder = {1238, 1248, 1213, 1247, 1243, 1244, 1242, 1202};

// The operating modes' texts in the order of combo 1073.
constexpr std::array<unsigned int, 7> kBetriebsweisen = {3635, 3636, 3637, 3638, 3639, 5788, 5789};
constexpr std::array<unsigned int, 3> kHybride = {6566, 6567, 6568};

struct SControlText
{
    int control;
    unsigned int text;
    bool rahmen;
};
constexpr SControlText kControlTexte[] = {
    {1821, 4588, true},  {1823, 4589, false}, {1483, 4590, false}, {1507, 5887, false}, {1825, 4592, true},
    {1239, 4593, false}, {1240, 4594, false}, {1241, 4595, false}, {1530, 4596, false}, {1826, 4597, true},
    {1250, 4598, false}, {1215, 5800, false}, {1827, 5812, true},  {1237, 4601, false}, {1238, 4605, false},
    {1249, 4602, false}, {1246, 4603, false}, {1214, 4604, false}, {1248, 4606, false}, {1247, 4607, false},
    {1244, 4608, false}, {1242, 4609, false}, {1385, 6024, false}, {1386, 4611, false}, {1255, 5934, false},
    {1253, 5935, false}, {2, 5176, false},    {1, 5177, false},    {57670, 5178, false}};

CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// The whole-number value of a text, 0 when it is empty or no number.
int GanzeZahl(const CKVXString& text)
{
    try {
        std::size_t ende = 0;
        const std::string s = QString::fromStdU16String(text.m_str).trimmed().toStdString();
        const int wert = std::stoi(s, &ende);
        return wert;
    } catch (const std::exception&) {
        return 0;
    }
}

void Meldung(unsigned int textId, unsigned int captionId)
{
    MsgBoxTextID(textId, captionId, platform::msg::ButtonsOk);
}

} // namespace

CDimPage::CDimPage() : COBTDatenPage(kVorlage, 1, kTitel), m_pErgebnis(std::make_unique<SDimErgebnis>()) {}

CDimPage::~CDimPage() = default;

bool CDimPage::IstMonoEnergetisch(int b)
{
    return b == 0 || b == 3 || b == 5;
}

bool CDimPage::IstBiValent(int b)
{
    return b == 2 || b == 4 || b == 6;
}

bool CDimPage::IstMonoBiAlternativ(int b)
{
    return b == 3 || b == 4;
}

bool CDimPage::IstMonoBiParallel(int b)
{
    return b == 0 || b == 2 || b == 5 || b == 6;
}

bool CDimPage::IstVollParallel(int b)
{
    return b == 0 || b == 2;
}

int CDimPage::QuellenArt(int wpTyp)
{
    switch (wpTyp) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 5;
    default:
        ThrowFehler(3162, u"CDimPage::getIdxQME");
    }
}

void CDimPage::doDataExchange(ui::DataExchange& dx)
{
    COBTDatenPage::doDataExchange(dx);
    dx.text(kIdcDimDaten, m_sDimDaten);
    dx.text(kIdcWPName, m_sWPName);
    dx.text(kIdcWPTypText, m_sWPTyp);
    dx.number(kIdcGesamtLaenge, m_nGesamtLaenge);
    dx.number(kIdcBohrtiefe, m_nBohrtiefe);
    dx.number(kIdcVolStrom, m_fVolStrom);
    dx.number(kIdcGesamtFlaeche, m_nGesamtFlaeche);
    dx.index(kIdcBetriebsweise, m_nBetriebsweise);
    dx.number(kIdcDimPunkt, m_nDimPunktTemp);
    dx.index(kIdcAnzahl, m_nAnzahlIdx);
    dx.index(kIdcSondenTyp, m_nSondenTypIdx);
    dx.number(kIdcQuellTemp, m_nQuellTemp);
    dx.range(kIdcQuellTemp, m_nQuellTemp, -35, 25);
    dx.index(kIdcHybrid, m_nHybrid);
    dx.number(kIdcTVT, m_nTVT);
    dx.radio(kIdcSonde, 2, m_nAbsorber);
    // The pipe and probe combos hold text; a value not among the entries
    // stays in the member and the combo shows no selection.
    for (auto [id, wert] : {std::pair<int, CKVXString*>{kIdcKollRohr, &m_sKollRohr},
                            std::pair<int, CKVXString*>{kIdcSondenRohr, &m_sSondenRohr},
                            std::pair<int, CKVXString*>{kIdcSondenAnzahl, &m_sSondenAnzahl}}) {
        auto* box = control<QComboBox>(id);
        if (!box)
            continue;
        if (dx.saving()) {
            if (box->currentIndex() >= 0)
                *wert = ktext(box->currentText());
        } else {
            box->setCurrentIndex(box->findText(qtext(*wert)));
        }
    }
    // The kinds' radios: 1530 is not next to the others.
    for (std::size_t i = 0; i < kWPTypRadios.size(); ++i) {
        auto* knopf = control<QAbstractButton>(kWPTypRadios[i]);
        if (!knopf)
            continue;
        if (dx.saving()) {
            if (knopf->isChecked())
                m_nWPTyp = static_cast<int>(i);
        } else {
            knopf->setAutoExclusive(false);
            knopf->setChecked(m_nWPTyp == static_cast<int>(i));
            knopf->setAutoExclusive(true);
        }
    }
    if (auto* liste = control<QListWidget>(kIdcListe)) {
        if (dx.saving()) {
            const QListWidgetItem* gewaehlt = liste->currentItem();
            m_sWPAuswahl = gewaehlt && gewaehlt->isSelected() ? ktext(gewaehlt->text()) : CKVXString();
        } else {
            liste->clear();
            for (const CKVXString& name : m_Kandidaten)
                liste->addItem(qtext(name));
            const auto treffer = liste->findItems(qtext(m_sWPAuswahl), Qt::MatchExactly);
            if (!m_sWPAuswahl.m_str.empty() && !treffer.isEmpty())
                liste->setCurrentItem(treffer.front());
        }
    }
}

void CDimPage::LiesFelder()
{
    if (widget())
        updateData(true);
}

void CDimPage::SchreibeFelder()
{
    if (widget())
        updateData(false);
}

void CDimPage::FuelleListen()
{
    if (auto* box = control<QComboBox>(kIdcBetriebsweise)) {
        box->clear();
        for (const unsigned int id : kBetriebsweisen)
            box->addItem(qtext(Text(id)));
    }
    if (auto* box = control<QComboBox>(kIdcHybrid)) {
        box->clear();
        for (const unsigned int id : kHybride)
            box->addItem(qtext(Text(id)));
    }
    // The probe types are offered only in another market.
    if (auto* box = control<QComboBox>(kIdcSondenTyp)) {
        box->clear();
        box->addItem(qtext(Text(5798)));
        box->setVisible(false);
    }
    if (auto* box = control<QComboBox>(kIdcAnzahl)) {
        box->clear();
        for (int i = 1; i <= 9; ++i)
            box->addItem(QString::number(i));
    }
    if (auto* box = control<QComboBox>(kIdcSondenAnzahl)) {
        box->clear();
        for (int i = 1; i <= 20; ++i)
            box->addItem(QString::number(i));
        for (int i = 30; i <= 100; i += 10)
            box->addItem(QString::number(i));
    }
    for (const int id : {kIdcKollRohr, kIdcSondenRohr})
        if (auto* box = control<QComboBox>(id)) {
            box->clear();
            for (const int mm : {20, 25, 32, 40})
                box->addItem(QString::number(mm));
        }
}

bool CDimPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        COrbentaDoc& doc = GetDocument();
        if (!doc.HatHaus())
            ThrowFehler(3101, u"CDimPage::OnInitDialog(Haus)");
        if (!doc.HatTarif())
            ThrowFehler(3101, u"CDimPage::OnInitDialog(Tarif)");
        if (!doc.HatWQuelle())
            ThrowFehler(3101, u"CDimPage::OnInitDialog(WQuelle)");
        FuelleListen();
        m_nBetriebsweise = 5;
        m_nAnzahlIdx = 0;
        m_nMinDimPunktTemp = Ganzzahl<int>(AlsZahl(doc.GetHaus().GetNormAussenTemp()));
        m_nDimPunktTemp = m_nMinDimPunktTemp;
        m_nSondenTypIdx = 0;
        m_nSondenTyp = 0;
        m_sSondenRohr = CKVXString(u"32");
        PruefeDimPunktTemp();
        ZeigeDimPunktFelder();
        for (const SControlText& t : kControlTexte)
            CKVXString::setItemText(window(), static_cast<unsigned int>(t.control), t.text, t.rahmen);
        LeereErgebnis();
        AktualisiereFelder();
        UpdateSaveButton();
        ShowOkCancel(kIdHilfe);

        for (const int id : kWPTypRadios)
            if (auto* knopf = control<QAbstractButton>(id))
                connect(knopf, &QAbstractButton::clicked, this, [this] { OnWPTypChanged(); });
        for (const int id : {kIdcSonde, kIdcKollektor})
            if (auto* knopf = control<QAbstractButton>(id))
                connect(knopf, &QAbstractButton::clicked, this, [this] { OnAbsorberChanged(); });
        if (auto* liste = control<QListWidget>(kIdcListe))
            connect(liste, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeWPListe(); });
        if (auto* box = control<QComboBox>(kIdcBetriebsweise))
            connect(box, &QComboBox::activated, this, [this] { OnBetriebsweiseChanged(); });
        if (auto* box = control<QComboBox>(kIdcAnzahl))
            connect(box, &QComboBox::activated, this, [this] { OnAnzahlChanged(); });
        if (auto* knopf = control<QAbstractButton>(kIdcDimPunktKnopf))
            connect(knopf, &QAbstractButton::clicked, this, [this] { OnDimPunktBerechnen(); });
        if (auto* knopf = control<QAbstractButton>(kIdHilfe))
            connect(knopf, &QAbstractButton::clicked, this, [this] { ZeigeHilfe(); });
        CDimAbsorber::Verbinde(*this);
        SchreibeFelder();
    } catch (const std::exception&) {
        // Shown where it was raised (or by the store's report).
        HideOkCancel(kIdHilfe);
    }
    return true;
}

bool CDimPage::onSetActive()
{
    if (!COBTDatenPage::onSetActive())
        return false;
    try {
        COrbentaDoc& doc = GetDocument();
        if (CWQuelle2* quelle = doc.GetWQuelle(true)) {
            const int betrieb = IntWert(quelle->get(idBetrWeiseIdx));
            if (betrieb >= 0 && betrieb < static_cast<int>(kBetriebsweisen.size()))
                m_nBetriebsweise = betrieb;
            m_nDimPunktTemp = IntWert(quelle->get(idDimPunktTemp));
            if (m_nDimPunktTemp < m_nMinDimPunktTemp)
                m_nDimPunktTemp = m_nMinDimPunktTemp;
        }
        ZeigeDimPunktFelder();
        SchreibeFelder();
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    return true;
}

int CDimPage::onWizardBack()
{
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    LeereErgebnis();
    return PropertyPage::onWizardBack();
}

void CDimPage::ZeigeDimPunktFelder()
{
    const bool sichtbar = HatDimPunkt(m_nBetriebsweise);
    for (const int id : {kIdcDimPunktText, kIdcDimPunkt, kIdcDimPunktKnopf})
        if (QWidget* feld = control(id))
            feld->setVisible(sichtbar);
}

bool CDimPage::PruefeDimPunktTemp()
{
    if (!HatDimPunkt(m_nBetriebsweise))
        return true;
    if (m_nDimPunktTemp < m_nMinDimPunktTemp) {
        CKVXString text;
        text.Format(3373u, m_nMinDimPunktTemp);
        MsgBoxCaptionID(text, kCaptionDoben, platform::msg::ButtonsOk);
        LeereErgebnis();
        m_nDimPunktTemp = m_nMinDimPunktTemp;
        return false;
    }
    if (m_nDimPunktTemp > kMaxDimPunktTempC) {
        CKVXString text;
        text.Format(3374u, kMaxDimPunktTempC);
        MsgBoxCaptionID(text, kCaptionDoben, platform::msg::ButtonsOk);
        LeereErgebnis();
        m_nDimPunktTemp = kMaxDimPunktTempC;
        return false;
    }
    return true;
}

void CDimPage::LeereErgebnis()
{
    m_sWPAuswahl = CKVXString();
    m_sDimDaten = CKVXString();
    m_sWPName = CKVXString();
    m_sWPTyp = CKVXString();
    m_sKollRohr = CKVXString();
    m_sSondenRohr = CKVXString();
    m_nGesamtLaenge = 0;
    m_nGesamtFlaeche = 0;
    m_nBohrtiefe = 0;
    m_fVolStrom = 0.0f;
    m_fSondenLaenge = 0.0f;
    m_Kandidaten.clear();
    m_bErgebnis = false;
    if (!widget())
        return;
    for (const int id : kAbsorberFelder)
        if (QWidget* feld = control(id))
            feld->setEnabled(false);
    for (const int id : {kIdcVolStromText, kIdcVolStrom})
        if (QWidget* feld = control(id))
            feld->setVisible(true);
    SchreibeFelder();
}

void CDimPage::AktualisiereFelder()
{
    if (!widget())
        return;
    const bool gewaehlt = !m_sWPAuswahl.m_str.empty();
    if (QWidget* feld = control(kIdcQuellTemp))
        feld->setEnabled(m_nWPTyp == 0 || m_nWPTyp == -1);
    if (m_nWPTyp == 0 || m_nWPTyp == 3) {
        for (const int id : kSondenFelder)
            if (QWidget* feld = control(id))
                feld->setEnabled(gewaehlt && (id != kIdcSondenTyp || m_nWPTyp == 0));
        for (const int id : kKollektorFelder)
            if (QWidget* feld = control(id))
                feld->setEnabled(gewaehlt);
    }
    if (QWidget* feld = control(kIdcVolStromText))
        feld->setEnabled(gewaehlt && m_nWPTyp != 3);
    const bool hybrid = m_nHybrid != 0;
    for (const int id : {kIdcTVTText, kIdcTVT})
        if (QWidget* feld = control(id))
            feld->setVisible(hybrid);
    if (QWidget* feld = control(kIdcDimPunkt))
        feld->setEnabled(!hybrid);
    if (QWidget* feld = control(kIdcBetriebsweise))
        feld->setEnabled(!hybrid);
}

void CDimPage::SetGeaendert()
{
    if (!widget())
        return;
    setModified(true);
    UpdateSaveButton();
}

void CDimPage::UpdateSaveButton()
{
    if (QWidget* ok = control(ui::kIdOk))
        ok->setEnabled(isModified());
}

void CDimPage::FillPageDaten(int)
{
    m_Kandidaten.clear();
    if (m_pKandidaten && m_nWPTyp >= 0)
        m_Kandidaten = m_pKandidaten->SucheWaermepumpen(*this);
    SchreibeFelder();
}

void CDimPage::OnWPTypChanged()
{
    const int alt = m_nWPTyp;
    LiesFelder();
    if (!PruefeDimPunktTemp()) {
        SchreibeFelder();
        return;
    }
    m_sKollRohr = CKVXString(m_nWPTyp == 3 ? u"15" : u"32");
    m_sSondenRohr = m_sKollRohr;
    if (alt != 0 && alt != 3 && (m_nWPTyp == 0 || m_nWPTyp == 3))
        m_nQuellTemp = 0;
    m_sWPAuswahl = CKVXString();
    FillPageDaten(0);
    AktualisiereFelder();
}

void CDimPage::OnSelChangeWPListe()
{
    LiesFelder();
    SetGeaendert();
    m_sWPName = m_sWPAuswahl;
    if (CWQuelle2* quelle = GetDocument().GetWQuelle(true))
        quelle->get(idDimPunktTemp) = CKVXVariant(m_nDimPunktTemp);
    if (!m_sWPAuswahl.m_str.empty())
        CDimAbsorber::ZeigeAbsorber(*this);
    AktualisiereFelder();
    if (auto* name = control(kIdcWPName))
        name->setProperty("text", qtext(m_sWPName));
}

void CDimPage::OnAbsorberChanged()
{
    LiesFelder();
    SetGeaendert();
    CDimAbsorber::OnAbsorberChanged(*this);
}

void CDimPage::OnBetriebsweiseChanged()
{
    LiesFelder();
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    m_nAnzahlIdx = 0;
    LeereErgebnis();
    if (m_nDimPunktTemp < m_nMinDimPunktTemp)
        m_nDimPunktTemp = m_nMinDimPunktTemp;
    ZeigeDimPunktFelder();
    AktualisiereFelder();
    SchreibeFelder();
}

void CDimPage::OnAnzahlChanged()
{
    const int alt = m_nAnzahlIdx;
    LiesFelder();
    if (m_nWPTyp < 0)
        return;
    if (PruefeDimPunktTemp()) {
        FillPageDaten(0);
        AktualisiereFelder();
    } else {
        m_nAnzahlIdx = alt;
        SchreibeFelder();
    }
}

void CDimPage::OnDimPunktBerechnen()
{
    LiesFelder();
    if (!m_pKandidaten)
        return;
    const IDimKandidaten::DimPunkt punkt = m_pKandidaten->BerechneDimPunkt(*this);
    if (punkt.ergebnis != 2198 && punkt.ergebnis != 2197)
        return;
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    LeereErgebnis();
    m_nDimPunktTemp = punkt.dimPunktTempC;
    if (!PruefeDimPunktTemp()) {
        SchreibeFelder();
        return;
    }
    if (punkt.ergebnis == 2197) {
        m_nWPTyp = punkt.wpTyp;
        m_sWPAuswahl = punkt.wpName;
        m_Kandidaten = {punkt.wpName};
        m_sWPName = punkt.wpName;
        SetGeaendert();
    }
    AktualisiereFelder();
    SchreibeFelder();
}

bool CDimPage::PruefeUndBaueErgebnis()
{
    m_bErgebnis = false;
    LiesFelder();
    COrbentaDoc& doc = GetDocument();
    if (m_nAnzahlIdx < 0) {
        Meldung(3386, kCaptionDoben);
        return false;
    }
    if (m_sWPAuswahl.m_str.empty()) {
        Meldung(4107, kCaptionDoben);
        return false;
    }
    const int wwMitWP = IntWert(doc.GetHaus().get(idWWmitWP));
    if (wwMitWP == 3 && !IstBiValent(m_nBetriebsweise)) {
        Meldung(5617, kCaptionDoben);
        return false;
    }
    const double normBedarf = AlsZahl(doc.GetHaus().get(idNormwaermeBedarf));
    if (normBedarf < 0.1 &&
        (wwMitWP == 0 || wwMitWP == 2 || wwMitWP == 3 || (wwMitWP == 1 && m_nBetriebsweise != 1))) {
        Meldung(5617, kCaptionDoben);
        return false;
    }
    int art = -1;
    switch (m_nWPTyp) {
    case 0:
    case 3:
        if (m_nAbsorber < 0) {
            Meldung(3230, kCaptionDoben);
            return false;
        }
        art = m_nAbsorber;
        break;
    case 1:
        art = m_nAbsorber = 2;
        break;
    case 2:
        art = m_nAbsorber = 3;
        break;
    default:
        Meldung(3231, kCaptionDoben);
        return false;
    }
    if (m_nHybrid != 0) {
        const QWidget* tvt = control(kIdcTVT);
        if (tvt && !tvt->isEnabled()) {
            MsgBoxTextID(6573, kCaptionProgramm, platform::msg::IconInformation);
            return false;
        }
    }
    if (m_nAbsorber == 0)
        m_sKollRohr = m_sSondenRohr;
    if (m_nSondenTypIdx < 0)
        m_nSondenTypIdx = 0;

    SDimErgebnis& e = *m_pErgebnis;
    e.heizbedarfKW = m_fDimLeistung;
    e.wpName = m_sWPAuswahl;
    e.anzahl = GetAnzahl();
    e.art = art;
    e.sondenTiefeM = m_nBohrtiefe;
    e.sondenAnzahl = static_cast<unsigned int>(std::max(0, GanzeZahl(m_sSondenAnzahl)));
    e.rohrDurchmesserMM = static_cast<float>(GanzeZahl(m_sKollRohr));
    e.flaecheM2 = static_cast<float>(m_nGesamtFlaeche);
    e.rohrLaengeM = static_cast<float>(m_nGesamtLaenge);
    e.betrWeise = m_nBetriebsweise;
    e.dimPunktTempC = m_nDimPunktTemp;
    e.tvtC = m_nTVT;
    // Entry 1 is the single U-pipe (type 2); every other the general type.
    e.sondenart = m_nSondenTypIdx == 1 ? 2 : 0;
    m_bErgebnis = true;
    return true;
}

void CDimPage::OnOK()
{
    PruefeUndBaueErgebnis();
}

bool CDimPage::onWizardFinish()
{
    if (!PropertyPage::onWizardFinish() || !PruefeUndBaueErgebnis())
        return false;
    CWizardWerte* wizard = m_SeitenWerte.GetWizardWerte();
    const bool uebernommen = GetDocument().DimensionierungUebernehmen(
        *m_pErgebnis, [wizard] { return !wizard || wizard->InSpeicherUebernehmen(); },
        wizard ? wizard->GetSections() : std::vector<CKVXString>());
    if (!uebernommen)
        return false;
    if (wizard)
        wizard->Verwerfen();
    setModified(false);
    m_bWizard = 0;
    return true;
}

void CDimPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CDimPage::GetKomponentenName()
{
    return Text(kTitel);
}

void CDimPage::SetPageTitel(const CKVXString& name)
{
    COBTDatenPage::SetPageTitel(name);
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    LeereErgebnis();
}

void CDimPage::ZeigeHilfe()
{
    if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung())
        umgebung->ZeigeHilfe(u"datendim");
}
