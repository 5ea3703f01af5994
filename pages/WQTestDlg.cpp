// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WQTestDlg.h"

#include "core/Fehler.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_154.h"

#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

#include <utility>

namespace {

// The number format "%.1f".
constexpr unsigned int kFormatEine = 3354;
// Table text id of the dialog's title, which onInitDialog sets on the window.
constexpr unsigned int kTitel = 4972;
// The units of probes and of collectors.
constexpr unsigned int kEinheitLeistungSonde = 5972;
constexpr unsigned int kEinheitEnergieSonde = 5974;
constexpr unsigned int kEinheitLeistungKollektor = 5971;
constexpr unsigned int kEinheitEnergieKollektor = 5973;
// The design test is not there for air and for water sources.
constexpr unsigned int kKeinTestLuft = 3305;
constexpr unsigned int kKeinTestWasser = 3300;
// The verdicts: no data, too small, sufficient, sufficient only with the
// solar or cooling plant.
constexpr unsigned int kVerdiktKeineDaten = 3318;
constexpr unsigned int kVerdiktZuKlein = 3319;
constexpr unsigned int kVerdiktAusreichend = 3320;
constexpr unsigned int kVerdiktNurMitSolar = 3321;

// The source kinds that nArt takes; onInitDialog accepts only 0 to 6, treats 5 like 2 and treats 6
// like 0.
constexpr int kArtSonde = 0;
constexpr int kArtKollektor = 1;
constexpr int kArtLuft = 2;
constexpr int kArtWasser = 3;
constexpr int kArtFlaechenKollektor = 4;
constexpr int kArtLuft5 = 5;
constexpr int kArtSondenFeld = 6;

// Formats a value with one decimal through the table format, so 12.34 shows as "12.3".
CKVXString zahl(float wert)
{
    CKVXString text;
    text.Format(kFormatEine, static_cast<double>(wert));
    return text;
}

// The kinds whose design test gives a verdict: probes and collectors.
bool IstGetestet(int art)
{
    return art == kArtSonde || art == kArtKollektor || art == kArtFlaechenKollektor || art == kArtSondenFeld;
}

} // namespace

CWQTestDlg::CWQTestDlg(int nArt, int bAusreichend, float fLeistung, float fLeistungGrenze, float fEnergie,
                       float fEnergieGrenze, int bAusreichendSolar, float fEnergieSolar, int bSolar,
                       QWidget* pParent)
    : ui::Dialog(kVorlage, pParent), m_nArt(nArt), m_bAusreichend(bAusreichend), m_fLeistung(fLeistung),
      m_fLeistungGrenze(fLeistungGrenze), m_fEnergie(fEnergie), m_fEnergieGrenze(fEnergieGrenze),
      m_bAusreichendSolar(bAusreichendSolar), m_fEnergieSolar(fEnergieSolar), m_bSolar(bSolar),
      m_strLeistungEinheit(u"[??]"), m_strEnergieEinheit(u"[??]")
{
    setHelpTopic(kHilfe);
}

CWQTestDlg::~CWQTestDlg()
{
    // The window goes while the handlers' members still live.
    destroyWidget();
}

// Each string member pairs with one control; onInitDialog fills the members first and then moves
// them into the controls with updateData(false).
void CWQTestDlg::doDataExchange(ui::DataExchange& dx)
{
    dx.text(vorlage154::Leistung, m_strLeistung);
    dx.text(vorlage154::LeistungGrenze, m_strLeistungGrenze);
    dx.text(vorlage154::LeistungEinheit, m_strLeistungEinheit);
    dx.text(vorlage154::Energie, m_strEnergie);
    dx.text(vorlage154::EnergieSolar, m_strEnergieSolar);
    dx.text(vorlage154::EnergieGrenze, m_strEnergieGrenze);
    dx.text(vorlage154::EnergieGrenzeSolar, m_strEnergieGrenzeSolar);
    dx.text(vorlage154::EnergieEinheit, m_strEnergieEinheit);
    dx.text(vorlage154::Verdikt, m_strVerdikt);
}

bool CWQTestDlg::onInitDialog()
{
    m_strEnergie = zahl(m_fEnergie);
    m_strEnergieSolar = zahl(m_fEnergieSolar);
    m_strEnergieGrenze = zahl(m_fEnergieGrenze);
    m_strEnergieGrenzeSolar = zahl(m_fEnergieGrenze);
    m_strLeistung = zahl(m_fLeistung);
    m_strLeistungGrenze = zahl(m_fLeistungGrenze);

    // An unknown kind raises 3162 before any text is loaded, so the switch below sees only listed
    // kinds.
    if (m_nArt < 0 || m_nArt > kArtSondenFeld)
        ThrowFehler(3162, u"CWQTestDlg::OnInitDialog");

    switch (m_nArt) {
    case kArtSonde:
    case kArtSondenFeld:
        m_strLeistungEinheit.LoadStringW(kEinheitLeistungSonde);
        m_strEnergieEinheit.LoadStringW(kEinheitEnergieSonde);
        break;
    case kArtKollektor:
    case kArtFlaechenKollektor:
        m_strLeistungEinheit.LoadStringW(kEinheitLeistungKollektor);
        m_strEnergieEinheit.LoadStringW(kEinheitEnergieKollektor);
        break;
    // Air sources (both kinds) and water sources get an information box at once and the no-data
    // verdict, which stands because IstGetestet rejects them below.
    case kArtLuft:
    case kArtLuft5:
        MsgBoxTextID(kKeinTestLuft, kProgrammName, platform::msg::IconInformation, window());
        m_strVerdikt.LoadStringW(kVerdiktKeineDaten);
        break;
    case kArtWasser:
        MsgBoxTextID(kKeinTestWasser, kProgrammName, platform::msg::IconInformation, window());
        m_strVerdikt.LoadStringW(kVerdiktKeineDaten);
        break;
    default:
        break;
    }
    // Sufficient alone wins; otherwise the flag for sufficiency with the solar or cooling plant
    // picks that verdict, else too small, so bAusreichend 0 with bAusreichendSolar 1 gives the
    // solar verdict.
    if (IstGetestet(m_nArt)) {
        if (m_bAusreichend)
            m_strVerdikt.LoadStringW(kVerdiktAusreichend);
        else if (m_bAusreichendSolar)
            m_strVerdikt.LoadStringW(kVerdiktNurMitSolar);
        else
            m_strVerdikt.LoadStringW(kVerdiktZuKlein);
    }
    // Without a solar plant both solar columns show "--" in place of the numbers formatted above.
    if (!m_bSolar) {
        m_strEnergieSolar = CKVXString(u"--");
        m_strEnergieGrenzeSolar = CKVXString(u"--");
    }

    // The title, group box captions and label texts come from the text table by id; they do not
    // depend on the kind.
    widget()->setWindowTitle(ui::tableText(kTitel));
    CKVXString::setItemText(window(), vorlage154::LeistungBox, 4973, true);
    CKVXString::setItemText(window(), vorlage154::EnergieBox, 4977, true);
    setControlTexts({{vorlage154::LeistungLabel, 4974},
                     {vorlage154::LeistungGrenzeLabel, 4975},
                     {vorlage154::SolarLabel, 5843},
                     {vorlage154::OhneSolarLabel, 4979},
                     {vorlage154::MitSolarLabel, 4980},
                     {vorlage154::EnergieLabel, 4981},
                     {vorlage154::EnergieGrenzeLabel, 4982},
                     {vorlage154::VerdiktLabel, 4984},
                     {ui::kIdHelp, 5178},
                     {ui::kIdOk, 5177}});
    // Writes the members into the controls; the colour is set after that, on the filled verdict
    // label.
    updateData(false);
    FaerbeVerdikt();
    return true;
}

void CWQTestDlg::FaerbeVerdikt()
{
    QLabel* verdikt = control(vorlage154::Verdikt);
    // A tested source that does not pass without solar feed-in: red on white.
    // A kind without a test has no verdict to warn with.
    if (IstGetestet(m_nArt) && !m_bAusreichend) {
        // Both the too-small and the only-with-solar verdicts are red on white, and the background
        // fill must be on for the white to show.
        QPalette palette = verdikt->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        palette.setColor(QPalette::Window, QColor(255, 255, 255));
        verdikt->setPalette(palette);
        verdikt->setAutoFillBackground(true);
    } else {
        // Every other case goes back to a default palette without fill, so a passing or untested
        // verdict keeps the normal look.
        verdikt->setPalette(QPalette());
        verdikt->setAutoFillBackground(false);
    }
}

void ZeigeWQTest(const CWQTestAnzeige& anzeige, QWidget* parent)
{
    // Maps the summary onto the constructor's positional arguments in its order; mitZusatz becomes
    // the int flag 1 or 0.
    CWQTestDlg dialog(anzeige.art, anzeige.ausreichend, anzeige.mse, anzeige.mseGrenze, anzeige.eje,
                      anzeige.ejeGrenze, anzeige.ausreichendKorr, anzeige.ejeKorr, anzeige.mitZusatz ? 1 : 0,
                      parent);
    // Runs modally; the result is not used, and the dialog is destroyed when the function returns.
    dialog.exec();
}
