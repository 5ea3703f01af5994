// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/OptionenSeiten.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Optionen.h"
#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/process.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/GlobMeldung.h"
#include "ui/choosers.h"
#include "ui/data_exchange.h"
#include "ui/name_lists.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_180.h"
#include "ui_ids/vorlage_181.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

namespace {

// The text that reports a stored name the list lacks; FuelleListe formats it with the name for
// display.
constexpr unsigned int kTextFehlt = 7755;

CKVXString textOption(COptionsManager& optionen, std::uint16_t id)
{
    // Read through the manager, in contrast to gespeicherterText, which takes the option's own
    // stored string; ZeigePfade relies on this difference to show the expanded form.
    CKVXString wert;
    optionen.GetStringWert(id, wert);
    return wert;
}

// The option's text as stored, placeholders unexpanded.
CKVXString gespeicherterText(COptionsManager& optionen, std::uint16_t id)
{
    const COption* option = optionen.GetOption(id);
    return option ? option->GetStringWert() : CKVXString();
}

int ganzeOption(COptionsManager& optionen, std::uint16_t id)
{
    // As in the two helpers below, the getter's return value is the result, and the local only
    // serves as its out argument.
    int wert = 0;
    return optionen.GetIntOption(id, wert);
}

unsigned int vorzeichenloseOption(COptionsManager& optionen, std::uint16_t id)
{
    unsigned int wert = 0;
    return optionen.GetUIntOption(id, wert);
}

float gleitOption(COptionsManager& optionen, std::uint16_t id)
{
    float wert = 0.0f;
    return optionen.GetFloatWert(id, wert);
}

// A float shown with the decimals of its field (0.6 for 0.597 in a field of
// two). Reading back, a number the user left as shown keeps the value as it
// was, with all its places; a typed one is taken at the field's precision and
// must then lie within minimum to maximum.
void festeStellen(ui::DataExchange& dx, int control, float& wert, int stellen,
                  double minimum = -std::numeric_limits<double>::infinity(),
                  double maximum = std::numeric_limits<double>::infinity())
{
    const double faktor = std::pow(10.0, stellen);
    const double gezeigt = std::round(static_cast<double>(wert) * faktor) / faktor;
    double d = gezeigt;
    dx.number(control, d);
    // Returns when loading, when the field did not parse, or when the number is still the one
    // shown; in all three cases wert keeps every place it had.
    if (!dx.saving() || dx.failed() || d == gezeigt)
        return;
    const double getippt = std::round(d * faktor) / faktor;
    // The range check applies to the rounded number. Example: 10.004 typed into a two-place CO2
    // field becomes 10.0 and passes the maximum of 10.
    dx.range(control, getippt, minimum, maximum);
    // A number out of range leaves wert unchanged, so the failed exchange stores nothing.
    if (!dx.failed())
        wert = static_cast<float>(getippt);
}

// The CO2 emission factors in kg/kWh: no fuel emits more than about 1.2 kg
// per kWh (lignite), so 10 leaves room for any factor and refuses a typing
// slip of a few places.
constexpr double kHoechsterCO2Faktor = 10.0;

// The ids the pages of the sheet change, for Cancel.
constexpr std::uint16_t kSeitenOptionen[] = {
    1256, 1257, 1258, 1259, 1260, 1261, 1264, 1265, 1266, 1267, 1268, 1277, 1278, 1279, 1280, 1281, 1282,
    1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1291, 1293, 1294, 1295, 1296, 1299, 1300, 1301, 1302,
    1303, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1328, 1331, 1332, 1333, 1334, 1335,
    1336, 1339, 1340, 1341, 1346, 1347, 1348, 1350, 1352, 1353, 1354, 1357, 1358, 1359, 1360};

} // namespace

// ---- The base of the pages

COptsPageBasis::COptsPageBasis(std::uint32_t vorlage, unsigned int titelText, COptionsManager& optionen,
                               const COptionenUmfeld& umfeld, std::u16string_view hilfeThema)
    : ui::PropertyPage(vorlage, titelText), m_optionen(optionen), m_umfeld(umfeld)
{
    setHelpTopic(std::u16string(hilfeThema));
}

void COptsPageBasis::SetzeBeschriftungen(const std::vector<Beschriftung>& texte)
{
    // Group boxes get their title, padded with a blank on each side when the entry is marked as a
    // frame; any other control gets its "text" property.
    for (const Beschriftung& b : texte) {
        QWidget* c = control(b.control);
        const QString text = ui::tableText(b.textId);
        if (auto* rahmen = qobject_cast<QGroupBox*>(c))
            rahmen->setTitle(b.rahmen ? QStringLiteral(" ") + text + QStringLiteral(" ") : text);
        else
            c->setProperty("text", text);
    }
}

void COptsPageBasis::MeldeAenderungen()
{
    // Without a built widget there are no children to connect.
    if (!widget())
        return;
    // Only user-driven signals are connected (textEdited, clicked, activated), so filling the
    // controls with updateData(false) does not mark the page. itemSelectionChanged also fires when
    // the selection is set in code, so the pages call this after their lists are filled.
    const auto geaendert = [this] { setModified(true); };
    for (auto* edit : widget()->findChildren<QLineEdit*>())
        if (!edit->isReadOnly())
            connect(edit, &QLineEdit::textEdited, this, geaendert);
    for (auto* knopf : widget()->findChildren<QAbstractButton*>())
        if (knopf->isCheckable())
            connect(knopf, &QAbstractButton::clicked, this, geaendert);
    for (auto* liste : widget()->findChildren<QComboBox*>())
        connect(liste, &QComboBox::activated, this, geaendert);
    for (auto* liste : widget()->findChildren<QListWidget*>())
        connect(liste, &QListWidget::itemSelectionChanged, this, geaendert);
}

// ---- General options

COptsPage1::COptsPage1(COptionsManager& optionen, const COptionenUmfeld& umfeld)
    : COptsPageBasis(kVorlage, 5179, optionen, umfeld, kHilfe)
{}

void COptsPage1::LadeWarnungen()
{
    // Loads the same twelve options that OnWarnungenZuruecksetzen resets, so the reset and a fresh
    // load cover the same fields.
    m_bWarnQTemp = ganzeOption(m_optionen, 1265);
    m_bWarnVorlauf = ganzeOption(m_optionen, 1266);
    m_bWarnSolar = ganzeOption(m_optionen, 1301);
    m_bWarnDVundSP = ganzeOption(m_optionen, 1267);
    m_uGrenzBT = vorzeichenloseOption(m_optionen, 1293);
    m_uGrenzErdT = vorzeichenloseOption(m_optionen, 1302);
    m_uGrenzEinT = vorzeichenloseOption(m_optionen, 1303);
    m_uLaufzeit = vorzeichenloseOption(m_optionen, 1314);
    m_fPEFaktor = gleitOption(m_optionen, 1341);
    m_fCO2Strom = gleitOption(m_optionen, 1357);
    m_fCO2Gas = gleitOption(m_optionen, 1358);
    m_fCO2Oel = gleitOption(m_optionen, 1359);
}

bool COptsPage1::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    const int dezimal[] = {vorlage179::PEFaktor, vorlage179::CO2Strom, vorlage179::CO2Gas,
                           vorlage179::CO2Oel};
    // The edits must be attached before updateData(false) fills them. Index 0 (PE factor) shows
    // one decimal and the CO2 factors show two, matching the places festeStellen rounds to in
    // doDataExchange.
    for (std::size_t i = 0; i < m_dezimal.size(); ++i) {
        m_dezimal[i] = std::make_unique<ui::CFloatEdit>();
        m_dezimal[i]->SetNachkommastellen(i == 0 ? 1 : 2);
        m_dezimal[i]->attach(widget(), dezimal[i]);
    }
    try {
        // The program paths are read as stored, placeholders unexpanded, so onApply writes them
        // back in that form. RDF and RDV go through the manager's text read.
        m_strBerechnungsProgramm = gespeicherterText(m_optionen, 1256);
        m_strSolarProgramm = gespeicherterText(m_optionen, 1291);
        m_bEuro = ganzeOption(m_optionen, 1268);
        m_bAskDS = ganzeOption(m_optionen, 1348);
        m_iAQT = ganzeOption(m_optionen, 1350);
        m_strRDF = textOption(m_optionen, 1352);
        m_strRDV = textOption(m_optionen, 1353);
        LadeWarnungen();
    } catch (const platform::UserException&) {
        // Shown already; the fields show what was read.
    }
    SetzeBeschriftungen({{vorlage179::TextBerechnungsProgramm, 5058},
                         {vorlage179::BerechnungsProgrammWaehlen, 5059},
                         {vorlage179::SolarProgrammWaehlen, 5061},
                         {vorlage179::WaehrungRahmen, 5062, true},
                         {vorlage179::Euro, 5063},
                         {vorlage179::WaehrungHinweis, 5064},
                         {vorlage179::TextPEFaktor, 5599},
                         {vorlage179::TextAQT, 6028},
                         {vorlage179::RohrRahmen, 6063, true},
                         {vorlage179::TextRDV, 6064},
                         {vorlage179::TextRDF, 6065},
                         {vorlage179::WarnungenRahmen, 5065, true},
                         {vorlage179::WarnQTemp, 5066},
                         {vorlage179::WarnVorlauf, 5067},
                         {vorlage179::WarnDVundSP, 5068},
                         {vorlage179::WarnSolar, 5845},
                         {vorlage179::TextGrenzErdT, 5070},
                         {vorlage179::EinheitGrenzErdT, 5071},
                         {vorlage179::TextGrenzEinT, 5072},
                         {vorlage179::EinheitGrenzEinT, 5073},
                         {vorlage179::TextGrenzBT, 5074},
                         {vorlage179::EinheitGrenzBT, 5075},
                         {vorlage179::TextLaufzeit, 5076},
                         {vorlage179::EinheitLaufzeit, 5077},
                         {vorlage179::WarnungenZuruecksetzen, 5078},
                         {vorlage179::AndereRahmen, 5808, true},
                         {vorlage179::AskDS, 5809},
                         {vorlage179::CO2Rahmen, 6135, true},
                         {vorlage179::TextCO2Strom, 6136},
                         {vorlage179::TextCO2Gas, 6137},
                         {vorlage179::TextCO2Oel, 6138}});
    // Only the German market shows the PE factor and only the Polish market shows the CO2 factors.
    // Hidden fields still take part in the data exchange and are stored on apply.
    const bool pe = MarktVonCode(m_umfeld.sprachCode) == EMarkt::Deutschland;
    const bool co2 = MarktVonCode(m_umfeld.sprachCode) == EMarkt::Polen;
    QWidget* const peFelder[] = {control(vorlage179::TextPEFaktor), control(vorlage179::PEFaktor)};
    for (QWidget* c : peFelder)
        c->setVisible(pe);
    QWidget* const co2Felder[] = {control(vorlage179::CO2Rahmen),  control(vorlage179::TextCO2Strom),
                                  control(vorlage179::TextCO2Gas), control(vorlage179::TextCO2Oel),
                                  control(vorlage179::CO2Strom),   control(vorlage179::CO2Gas),
                                  control(vorlage179::CO2Oel)};
    for (QWidget* c : co2Felder)
        c->setVisible(co2);
    connect(control(vorlage179::BerechnungsProgrammWaehlen), &QAbstractButton::clicked, this,
            [this] { WaehleProgramm(m_strBerechnungsProgramm, 3431); });
    connect(control(vorlage179::SolarProgrammWaehlen), &QAbstractButton::clicked, this,
            [this] { WaehleProgramm(m_strSolarProgramm, 3523); });
    connect(control(vorlage179::WarnungenZuruecksetzen), &QAbstractButton::clicked, this,
            [this] { OnWarnungenZuruecksetzen(); });
    // The paths are not part of doDataExchange, so ZeigePfade fills them separately;
    // MeldeAenderungen comes last so that this filling does not count as a change.
    updateData(false);
    ZeigePfade();
    MeldeAenderungen();
    return true;
}

void COptsPage1::ZeigePfade()
{
    control(vorlage179::BerechnungsProgramm)->setText(ui::qtext(m_strBerechnungsProgramm));
    control(vorlage179::SolarProgramm)->setText(ui::qtext(m_strSolarProgramm));
}

void COptsPage1::doDataExchange(ui::DataExchange& dx)
{
    // The PE factor is rounded to one place and then has to lie within 1 to 5. AQT has to lie
    // within -5 to 5, and each CO2 factor within 0 to kHoechsterCO2Faktor.
    dx.check(vorlage179::WarnQTemp, m_bWarnQTemp);
    dx.check(vorlage179::WarnVorlauf, m_bWarnVorlauf);
    dx.check(vorlage179::WarnSolar, m_bWarnSolar);
    dx.check(vorlage179::WarnDVundSP, m_bWarnDVundSP);
    dx.check(vorlage179::Euro, m_bEuro);
    dx.check(vorlage179::AskDS, m_bAskDS);
    dx.number(vorlage179::GrenzErdT, m_uGrenzErdT);
    dx.number(vorlage179::GrenzEinT, m_uGrenzEinT);
    dx.number(vorlage179::GrenzBT, m_uGrenzBT);
    dx.number(vorlage179::Laufzeit, m_uLaufzeit);
    festeStellen(dx, vorlage179::PEFaktor, m_fPEFaktor, 1);
    dx.range(vorlage179::PEFaktor, m_fPEFaktor, 1.0, 5.0);
    dx.number(vorlage179::AQT, m_iAQT);
    dx.range(vorlage179::AQT, m_iAQT, -5, 5);
    dx.text(vorlage179::RDV, m_strRDV);
    dx.text(vorlage179::RDF, m_strRDF);
    festeStellen(dx, vorlage179::CO2Strom, m_fCO2Strom, 2, 0.0, kHoechsterCO2Faktor);
    festeStellen(dx, vorlage179::CO2Gas, m_fCO2Gas, 2, 0.0, kHoechsterCO2Faktor);
    festeStellen(dx, vorlage179::CO2Oel, m_fCO2Oel, 2, 0.0, kHoechsterCO2Faktor);
}

void COptsPage1::WaehleProgramm(CKVXString& pfad, unsigned int titel)
{
    // Takes what was typed into the members first, because updateData(false) below rewrites every
    // control from them; if a field fails its check, no chooser opens.
    if (!updateData(true))
        return;
    const std::optional<QString> datei =
        ui::chooseFileToOpen(widget(), ui::tableText(titel), QDir::rootPath(), ui::tableText(3170));
    if (!datei)
        return;
    // Cancel in the chooser leaves the path and the modified flag untouched.
    pfad = ui::ktext(*datei);
    setModified(true);
    updateData(false);
    ZeigePfade();
}

void COptsPage1::OnWarnungenZuruecksetzen()
{
    // Nothing changes unless the user answers Yes.
    if (MsgBoxTextID(3093, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion) !=
        platform::msg::AnswerYes)
        return;
    // The library's values where it has them, the program's defaults
    // otherwise.
    COptionsManager standard;
    // A fresh manager holding only the defaults; an id it lacks gives 0. Only the warning fields
    // are reset, and nothing is stored until Apply.
    standard.ErzeugeStandardWerte();
    const auto zahl = [&standard](std::uint16_t id) {
        const COption* o = standard.GetOption(id);
        return o ? o->GetLongWert() : 0L;
    };
    const auto gleit = [&standard](std::uint16_t id) {
        const COption* o = standard.GetOption(id);
        return o ? o->GetFloatWert() : 0.0f;
    };
    m_bWarnQTemp = static_cast<int>(zahl(1265));
    m_bWarnVorlauf = static_cast<int>(zahl(1266));
    m_bWarnSolar = static_cast<int>(zahl(1301));
    m_bWarnDVundSP = static_cast<int>(zahl(1267));
    m_uGrenzBT = static_cast<unsigned int>(zahl(1293));
    m_uGrenzErdT = static_cast<unsigned int>(zahl(1302));
    m_uGrenzEinT = static_cast<unsigned int>(zahl(1303));
    m_uLaufzeit = static_cast<unsigned int>(zahl(1314));
    m_fPEFaktor = gleit(1341);
    m_fCO2Strom = gleit(1357);
    m_fCO2Gas = gleit(1358);
    m_fCO2Oel = gleit(1359);
    setModified(true);
    // Shows the reset values; the paths and other fields keep what the members hold.
    updateData(false);
}

bool COptsPage1::onApply()
{
    // A field that fails its check stops the apply before any option is written.
    if (!updateData(true))
        return false;
    m_optionen.SetStringWert(1256, m_strBerechnungsProgramm);
    m_optionen.SetStringWert(1291, m_strSolarProgramm);
    m_optionen.SetLongWert(1265, m_bWarnQTemp);
    m_optionen.SetLongWert(1266, m_bWarnVorlauf);
    m_optionen.SetLongWert(1301, m_bWarnSolar);
    m_optionen.SetLongWert(1267, m_bWarnDVundSP);
    m_optionen.SetLongWert(1268, m_bEuro);
    m_optionen.SetLongWert(1293, static_cast<long>(m_uGrenzBT));
    m_optionen.SetLongWert(1302, static_cast<long>(m_uGrenzErdT));
    m_optionen.SetLongWert(1303, static_cast<long>(m_uGrenzEinT));
    m_optionen.SetFloatWert(1341, m_fPEFaktor);
    m_optionen.SetLongWert(1348, m_bAskDS);
    m_optionen.SetLongWert(1350, m_iAQT);
    m_optionen.SetStringWert(1352, m_strRDF);
    m_optionen.SetStringWert(1353, m_strRDV);
    m_optionen.SetFloatWert(1357, m_fCO2Strom);
    m_optionen.SetFloatWert(1358, m_fCO2Gas);
    m_optionen.SetFloatWert(1359, m_fCO2Oel);
    m_optionen.SetLongWert(1314, static_cast<long>(m_uLaufzeit));
    // Hint 50, the one StelleWiederHer sends for options that are not colours or costs.
    if (m_umfeld.alleDokumente)
        m_umfeld.alleDokumente(50);
    return ui::PropertyPage::onApply();
}

// ---- Places, climate and tariff

COptsPage2::COptsPage2(COptionsManager& optionen, const COptionenUmfeld& umfeld)
    : COptsPageBasis(kVorlage, 5180, optionen, umfeld, kHilfe)
{}

void COptsPage2::FuelleListe(ui::ControlId<QComboBox> id, const CKVXStringArray& namen,
                             const CKVXString& gespeichert)
{
    // Each listed name carries item data true. A stored name that is not listed is put on top with
    // data false, shown through kTextFehlt, and selected. An empty stored name that is not listed
    // leaves no selection (index -1).
    QComboBox* liste = control(id);
    liste->clear();
    int gewaehlt = -1;
    for (int i = 0; i < namen.GetSize(); ++i) {
        // The entry's data says that the name is listed in the data files.
        ui::addName(*liste, ui::qtext(namen.GetAt(i)));
        liste->setItemData(liste->count() - 1, true);
        // Only the first match is taken when a name appears twice.
        if (gewaehlt < 0 && namen.GetAt(i).m_str == gespeichert.m_str)
            gewaehlt = i;
    }
    if (gewaehlt < 0 && !gespeichert.m_str.empty()) {
        CKVXString fehlt;
        fehlt.Format(kTextFehlt, BiboAnzeigeName(gespeichert).m_str.c_str());
        liste->insertItem(0, ui::qtext(fehlt), false);
        gewaehlt = 0;
    }
    liste->setCurrentIndex(gewaehlt);
}

CKVXString COptsPage2::GewaehlterName(ui::ControlId<QComboBox> id, const CKVXString& gespeichert) const
{
    const QComboBox* liste = control(id);
    // With no selection, or with the missing-name entry selected, the stored name is returned, so
    // applying keeps the option as it was.
    if (liste->currentIndex() < 0)
        return gespeichert;
    if (!liste->currentData().toBool())
        return gespeichert;
    return ui::ktext(ui::currentName(*liste));
}

bool COptsPage2::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    CKVXStringArray orte;
    CKVXStringArray tarife;
    CKVXStringArray laender;
    long land = 0;
    CKVXString anzeige;
    try {
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        // A failure in any of these reads leaves the later lists and values empty or zero, and the
        // controls are filled from whatever was read.
        provider.getListe(orte, lidKlimaorte, 1, nullptr, 1);
        provider.getListe(tarife, lidTarife, 1, nullptr, 0);
        m_strKlimaort = gespeicherterText(m_optionen, 1261);
        m_strTarif = gespeicherterText(m_optionen, 1294);
        land = ganzeOption(m_optionen, 1339);
        anzeige = gespeicherterText(m_optionen, 1340);
        // Fills the country names, m_landIds and m_landCodes as parallel lists by index.
        provider.getKlimaLaender(laender, m_landIds, m_landCodes, nullptr);
    } catch (const platform::UserException&) {
        // Shown already; the lists show what was read.
    }
    FuelleListe(vorlage180::Klimaort, orte, m_strKlimaort);
    FuelleListe(vorlage180::Tarif, tarife, m_strTarif);
    QComboBox* land1 = control(vorlage180::Land);
    QListWidget* land2 = control(vorlage180::Laender);
    land2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Bounded by both the names and the ids. A country beyond the end of m_landCodes gets an empty
    // code and is never preselected.
    for (int i = 0; i < laender.GetSize() && i < static_cast<int>(m_landIds.size()); ++i) {
        const QString name = ui::qtext(laender.GetAt(i));
        land1->addItem(name, static_cast<unsigned int>(m_landIds[static_cast<std::size_t>(i)]));
        auto* eintrag = new QListWidgetItem(name, land2);
        eintrag->setData(Qt::UserRole, static_cast<unsigned int>(m_landIds[static_cast<std::size_t>(i)]));
        CKVXString code;
        if (i < m_landCodes.GetSize())
            code.Format(5354u, m_landCodes.GetAt(i).m_str.c_str());
        // A country is preselected when its code, formatted with text 5354, occurs anywhere in the
        // stored display string.
        eintrag->setSelected(!code.m_str.empty() && anzeige.m_str.find(code.m_str) != std::u16string::npos);
    }
    // Sorting the model keeps each item's data with its item, so the search below goes by country
    // id, not by position. When the stored id is not found, the first country after sorting is
    // chosen; an empty list shows nothing.
    land1->model()->sort(0);
    int index = 0;
    for (int i = 0; i < land1->count(); ++i)
        if (land1->itemData(i).toLongLong() == land)
            index = i;
    land1->setCurrentIndex(land1->count() > 0 ? index : -1);
    // The selection set above stays with its items through the sort.
    land2->sortItems();
    SetzeBeschriftungen({{vorlage180::TextKlimaort, 5079},
                         {vorlage180::TextTarif, 5083},
                         {vorlage180::HinweisNeueProjekte, 5084},
                         {vorlage180::TextLand, 5103},
                         {vorlage180::HinweisLand, 5689},
                         {vorlage180::TextLaender, 5137},
                         {vorlage180::HinweisLaender, 5147}});
    // Called after the country selection is set, since itemSelectionChanged would otherwise mark
    // the page as changed.
    MeldeAenderungen();
    return true;
}

bool COptsPage2::onApply()
{
    // This page applies without a data exchange, and the lists are read directly.
    m_optionen.SetStringWert(1261, GewaehlterName(vorlage180::Klimaort, m_strKlimaort));
    m_optionen.SetStringWert(1294, GewaehlterName(vorlage180::Tarif, m_strTarif));
    // The country option is written only when a country is selected.
    if (const QComboBox* land1 = control(vorlage180::Land); land1->currentIndex() >= 0)
        m_optionen.SetLongWert(1339, static_cast<long>(land1->currentData().toUInt()));
    const QListWidget* land2 = control(vorlage180::Laender);
    CKVXString anzeige;
    // Rebuilds the display string from the selected countries in list order, each code taken from
    // the data provider and formatted with text 5354. With none selected, an empty string is
    // stored.
    for (int i = 0; i < land2->count(); ++i) {
        const QListWidgetItem* eintrag = land2->item(i);
        if (!eintrag->isSelected())
            continue;
        const CKVXString code = CKVXdatenProvider::get().getLandKuerzel(eintrag->data(Qt::UserRole).toUInt());
        CKVXString teil;
        teil.Format(5354u, code.m_str.c_str());
        anzeige.m_str += teil.m_str;
    }
    m_optionen.SetStringWert(1340, anzeige);
    return ui::PropertyPage::onApply();
}

// ---- Report options

COptsPage3::COptsPage3(COptionsManager& optionen, const COptionenUmfeld& umfeld)
    : COptsPageBasis(kVorlage, 5181, optionen, umfeld, kHilfe)
{}

bool COptsPage3::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    try {
        m_strVorlagen = gespeicherterText(m_optionen, 1257);
        m_strReports = gespeicherterText(m_optionen, 1258);
        m_strAnzeige = gespeicherterText(m_optionen, 1259);
        m_strStandard = gespeicherterText(m_optionen, 1260);
        m_bSpeichern = ganzeOption(m_optionen, 1295);
        m_uRand = vorzeichenloseOption(m_optionen, 1347);
        m_bDrucken = ganzeOption(m_optionen, 1264);
        // The viewer choice maps to the two radio buttons: 1 only when the option is exactly 1,
        // any other value 0.
        m_iProgramm = ganzeOption(m_optionen, 1354) == 1 ? 1 : 0;
    } catch (const platform::UserException&) {
        // Shown already.
    }
    SetzeBeschriftungen({{vorlage181::ReportRahmen, 5085, true},
                         {vorlage181::TextVorlagen, 5086},
                         {vorlage181::VorlagenWaehlen, 5087},
                         {vorlage181::TextAnzeige, 5088},
                         {vorlage181::AnzeigeWaehlen, 5089},
                         {vorlage181::HinweisAnzeige, 6074},
                         {vorlage181::TextReports, 5091},
                         {vorlage181::ReportsWaehlen, 5092},
                         {vorlage181::TextStandard, 5093},
                         {vorlage181::StandardWaehlen, 5094},
                         {vorlage181::HinweisStandard, 5095},
                         {vorlage181::Drucken, 5096},
                         {vorlage181::Speichern, 5097},
                         {vorlage181::ProgrammBrowser, 6072},
                         {vorlage181::ProgrammEditor, 6073},
                         {vorlage181::TextRand, 5804}});
    // Each chooser button with the member that handles it; the lambda keeps its own copy of the
    // member pointer.
    const std::pair<ui::ControlId<QPushButton>, void (COptsPage3::*)()> knoepfe[] = {
        {vorlage181::VorlagenWaehlen, &COptsPage3::OnVorlagenOrdner},
        {vorlage181::ReportsWaehlen, &COptsPage3::OnReportOrdner},
        {vorlage181::AnzeigeWaehlen, &COptsPage3::OnAnzeigeProgramm},
        {vorlage181::StandardWaehlen, &COptsPage3::OnStandardVorlage}};
    for (const auto& [id, handler] : knoepfe)
        connect(control(id), &QAbstractButton::clicked, this, [this, h = handler] { (this->*h)(); });
    // The paths are filled before the data exchange, which does not cover them.
    ZeigePfade();
    updateData(false);
    MeldeAenderungen();
    return true;
}

void COptsPage3::ZeigePfade()
{
    // The edits show the paths as the program uses them; the options keep
    // what was entered.
    COption* o = nullptr;
    // Swaps the member's text into the option, reads the option back through the manager to get
    // its expanded form, and puts the old stored text back, so the option itself is left as it
    // was. Without the option, the text is shown raw.
    const auto expandiert = [this, &o](std::uint16_t id, const CKVXString& wert) {
        o = m_optionen.GetOption(id);
        if (!o)
            return ui::qtext(wert);
        const CKVXString alt = o->GetStringWert();
        o->SetStringWert(wert);
        const QString anzeige = ui::qtext(textOption(m_optionen, id));
        o->SetStringWert(alt);
        return anzeige;
    };
    m_anzeigeVorlagen = expandiert(1257, m_strVorlagen);
    m_anzeigeReports = expandiert(1258, m_strReports);
    // An empty viewer setting stays empty in the field instead of being expanded.
    m_anzeigeProgramm = m_strAnzeige.m_str.empty() ? QString() : expandiert(1259, m_strAnzeige);
    m_anzeigeStandard = expandiert(1260, m_strStandard);
    const std::pair<ui::ControlId<QLineEdit>, const QString*> felder[] = {
        {vorlage181::Vorlagen, &m_anzeigeVorlagen},
        {vorlage181::Reports, &m_anzeigeReports},
        {vorlage181::Anzeige, &m_anzeigeProgramm},
        {vorlage181::Standard, &m_anzeigeStandard}};
    // The shown texts are also kept in the members, because the folder and template choosers start
    // from them.
    for (const auto& [id, text] : felder)
        control(id)->setText(*text);
}

void COptsPage3::doDataExchange(ui::DataExchange& dx)
{
    dx.check(vorlage181::Drucken, m_bDrucken);
    dx.check(vorlage181::Speichern, m_bSpeichern);
    dx.number(vorlage181::Rand, m_uRand);
    // Two radio buttons starting at ProgrammBrowser: index 0 is the browser, 1 the editor.
    dx.radio(vorlage181::ProgrammBrowser, 2, m_iProgramm);
}

void COptsPage3::OnVorlagenOrdner()
{
    // Starts at the folder as shown (expanded); the folder picked is stored as it was chosen.
    const std::optional<QString> ordner = ui::chooseFolder(widget(), ui::tableText(3435), m_anzeigeVorlagen);
    if (!ordner)
        return;
    m_strVorlagen = ui::ktext(*ordner);
    setModified(true);
    ZeigePfade();
}

void COptsPage3::OnReportOrdner()
{
    const std::optional<QString> ordner = ui::chooseFolder(widget(), ui::tableText(3433), m_anzeigeReports);
    if (!ordner)
        return;
    // The folder must take files: a test file of a name of its own, made and
    // removed at once, so that no file left in the folder refuses it.
    const std::optional<std::filesystem::path> pfad = platform::pathFromText(ui::ktext(*ordner).m_str);
    // A path that cannot be converted, or a folder in which the test file cannot be made, is
    // reported with text 5555, and the old folder stays.
    if (!pfad || temporary_files::probeFolder(*pfad, kReportTestDatei) != 0) {
        MsgBoxTextID(5555, kProgrammName, platform::msg::IconInformation);
        return;
    }
    m_strReports = ui::ktext(*ordner);
    setModified(true);
    ZeigePfade();
}

void COptsPage3::OnAnzeigeProgramm()
{
    // Yes stores the {DocApp} placeholder instead of a file; No lets the user pick a program.
    if (MsgBoxTextID(5982, 3432, platform::msg::ButtonsYesNo | platform::msg::IconQuestion) ==
        platform::msg::AnswerYes) {
        m_strAnzeige = CKVXString(u"{DocApp}");
    } else {
        const std::optional<QString> datei =
            ui::chooseFileToOpen(widget(), ui::tableText(3432), QDir::rootPath(), ui::tableText(3170));
        // Cancel in the chooser leaves the viewer setting and the modified flag as they were.
        if (!datei)
            return;
        // Kept as a command line, as the report starts it: a path with
        // blanks is quoted.
        m_strAnzeige = CKVXString(std::u16string_view(platform::quoteCommandWord(ui::ktext(*datei).m_str)));
    }
    setModified(true);
    ZeigePfade();
}

void COptsPage3::OnStandardVorlage()
{
    const std::optional<QString> datei =
        ui::chooseFileToOpen(widget(), ui::tableText(3434), m_anzeigeVorlagen, ui::tableText(3172));
    if (!datei)
        return;
    m_strStandard = ui::ktext(*datei);
    setModified(true);
    ZeigePfade();
}

bool COptsPage3::onApply()
{
    // A failed check stops the apply before anything is written.
    if (!updateData(true))
        return false;
    // An emptied viewer or template edit empties its option; other typing
    // is not taken: the paths change through the buttons.
    if (control(vorlage181::Anzeige)->text().isEmpty())
        m_strAnzeige = CKVXString();
    if (control(vorlage181::Standard)->text().isEmpty())
        m_strStandard = CKVXString();
    m_optionen.SetStringWert(1257, m_strVorlagen);
    m_optionen.SetStringWert(1258, m_strReports);
    m_optionen.SetStringWert(1259, m_strAnzeige);
    m_optionen.SetStringWert(1260, m_strStandard);
    m_optionen.SetLongWert(1295, m_bSpeichern);
    m_optionen.SetLongWert(1347, static_cast<long>(m_uRand));
    m_optionen.SetLongWert(1264, m_bDrucken);
    m_optionen.SetLongWert(1354, m_iProgramm);
    // Refreshes the fields, so an emptied setting shows as empty and the others show expanded
    // again.
    ZeigePfade();
    return ui::PropertyPage::onApply();
}

// ---- The sheet

int OptionenStartSeite(int startSeite, int seiten)
{
    // Any start page outside 0 to seiten - 1 falls back to the first. With 6 pages, 3 stays 3,
    // while 6 and -1 both give 0.
    return startSeite >= 0 && startSeite < seiten ? startSeite : 0;
}

// Pages are added in the order 1, 2, 3, 4, 7, 5, and the start page counts in that order. The
// constructor then records the value of each id in kSeitenOptionen before any page can apply, so
// StelleWiederHer can return to it. Options the manager lacks are skipped.
COptionenSheet::COptionenSheet(COptionsManager& optionen, const COptionenUmfeld& umfeld, QWidget* parent,
                               int startSeite)
    : ui::PropertySheet(3463, parent, OptionenStartSeite(startSeite, 6)), m_optionen(optionen),
      m_umfeld(umfeld), m_seite1(optionen, umfeld), m_seite2(optionen, umfeld), m_seite3(optionen, umfeld),
      m_seite4(optionen, umfeld), m_seite7(optionen, umfeld), m_seite5(optionen, umfeld)
{
    // F1 opens the active page's topic, as the sheet's Help does.
    setHelpKey(true);
    addPage(&m_seite1);
    addPage(&m_seite2);
    addPage(&m_seite3);
    addPage(&m_seite4);
    addPage(&m_seite7);
    addPage(&m_seite5);
    for (const std::uint16_t id : kSeitenOptionen) {
        const COption* o = m_optionen.GetOption(id);
        if (!o)
            continue;
        Stand s{id, 0, 0.0f, CKVXString()};
        // Each record keeps only the field matching the option's variant type; the others stay at
        // zero or empty.
        switch (o->GetVarType()) {
        case platform::AutomationVariant::Int32:
            s.zahl = o->GetLongWert();
            break;
        case platform::AutomationVariant::Float32:
            s.gleitzahl = o->GetFloatWert();
            break;
        default:
            s.text = o->GetStringWert();
        }
        m_stand.push_back(s);
    }
}

COptionenSheet::~COptionenSheet()
{
    // Runs in the body, before the page members are destroyed, so the sheet's widget goes while
    // its pages still exist.
    destroyWidget();
}

bool COptionenSheet::onOkApplied()
{
    // Saving happens only after OK has applied the pages; its result is returned to the caller.
    return m_optionen.SaveOptions();
}

int COptionenSheet::Zeige()
{
    // Any end other than OK restores the recorded values, including those already applied with
    // Apply.
    const int ende = exec();
    if (ende != ui::kEndOk)
        StelleWiederHer();
    return ende;
}

void COptionenSheet::StelleWiederHer()
{
    // The hint of the page that owns an option: colours 49, running costs
    // 51, investment costs 52, everything else 50.
    const auto hinweisVon = [](std::uint16_t id) {
        if ((id >= 1282 && id <= 1290) || id == 1296 || (id >= 1306 && id <= 1309) || id == 1312 ||
            id == 1313 || id == 1328 || id == 1346)
            return 49;
        if ((id >= 1277 && id <= 1281) || id == 1299 || id == 1300 || id == 1310 || id == 1311 ||
            (id >= 1331 && id <= 1336))
            return 51;
        if (id == 1305 || id == 1360)
            return 52;
        return 50;
    };
    // One flag for each hint from 49 to 52, so each changed group is reported only once.
    std::array<bool, 4> geaendert{};
    for (const Stand& s : m_stand) {
        COption* o = m_optionen.GetOption(s.id);
        if (!o)
            continue;
        bool anders = false;
        // Compares the option's value with the recorded one for its variant type and writes the
        // recorded value back in either case.
        switch (o->GetVarType()) {
        case platform::AutomationVariant::Int32:
            anders = o->GetLongWert() != s.zahl;
            o->SetLongWert(s.zahl);
            break;
        case platform::AutomationVariant::Float32:
            anders = o->GetFloatWert() != s.gleitzahl;
            o->SetFloatWert(s.gleitzahl);
            break;
        default:
            anders = o->GetStringWert().m_str != s.text.m_str;
            o->SetStringWert(s.text);
        }
        if (anders)
            geaendert[static_cast<std::size_t>(hinweisVon(s.id) - 49)] = true;
    }
    // Sends each marked hint once, and only when the surroundings provide the callback.
    for (std::size_t i = 0; i < geaendert.size(); ++i)
        if (geaendert[i] && m_umfeld.alleDokumente)
            m_umfeld.alleDokumente(49 + static_cast<int>(i));
}
