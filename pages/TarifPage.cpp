// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/TarifPage.h"

#include "core/Anwendung.h"
#include "core/BKostenPreis.h"
#include "core/Fehler.h"
#include "core/Numerik.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/Tarif2.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/FeldTrenner.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui/widget_window.h"
#include "ui_ids/vorlage_140.h"
#include "windows/MonateDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <exception>
#include <string_view>
#include <vector>

namespace {

// Text id of the page's title: the caption of its message boxes, of its page name (GetPageName)
// and of the question the constructor sets up.
constexpr unsigned int kTitel = 3150;

// An hour edit with its up-down control.
struct SStunde
{
    ui::ControlId<QLineEdit> edit;
    ui::ControlId<QScrollBar> regler;
};
// Order of the tariff windows' hours: day from and to, then night from and to. StundeVomRegler and
// ReglerVonStunden both walk this table to pair each edit with its slider.
constexpr SStunde kStunden[] = {{vorlage140::Von1, vorlage140::Von1Regler},
                                {vorlage140::Bis1, vorlage140::Bis1Regler},
                                {vorlage140::Von2, vorlage140::Von2Regler},
                                {vorlage140::Bis2, vorlage140::Bis2Regler}};
// Hours run from 0 to 23. That is also each slider's range, which is read the other way round:
// slider value 0 is hour 23.
constexpr int kMaxStunde = 23;

// The four price groups: heating rod in monoenergetic operation, reheating of
// hot water, defrosting, circulation pumps. The first button is the heat
// pump's price, the second the own price in the edit.
struct SPreisGruppe
{
    ui::ControlId<QRadioButton> wieWP;
    ui::ControlId<QRadioButton> eigener;
    ui::ControlId<QLineEdit> edit;
    // Stored flag: nonzero means the group uses the heat pump's price.
    TOrbentaDatenID wieWPId;
    // The group's own price, used when the flag is clear.
    TOrbentaDatenID preisId;
};
// The index of a group is also its index in m_Felder.preisWahl and m_Felder.preis, so LadeFelder,
// SchreibeFelder and doDataExchange rely on this order.
constexpr SPreisGruppe kPreisGruppen[] = {
    {vorlage140::MonoWieWP, vorlage140::MonoEigener, vorlage140::MonoPreis, idP3wieWP, idPreis3},
    {vorlage140::WaWaWieWP, vorlage140::WaWaEigener, vorlage140::WaWaPreis, idP4wieWP, idPreis4},
    {vorlage140::AbtauenWieWP, vorlage140::AbtauenEigener, vorlage140::AbtauenPreis, idP5wieWP, idPreis5},
    {vorlage140::PumpenWieWP, vorlage140::PumpenEigener, vorlage140::PumpenPreis, idP6wieWP, idPreis6},
};

// The price units beside the price fields.
constexpr ui::ControlId<QLabel> kEinheiten[] = {vorlage140::Einheit1, vorlage140::Einheit2,
                                                vorlage140::Einheit3, vorlage140::Einheit4,
                                                vorlage140::Einheit5, vorlage140::Einheit6};

// The values of the tariff record the page edits.
const std::vector<TOrbentaDatenID> kTarifIds = {idTarif1,   idVon1,    idBis1,    idPreis1,  idTarif2,
                                                idVon2,     idBis2,    idPreis2,  idSperrZ1, idSperrZ2,
                                                idSZWoEnde, idPreis3,  idPreis4,  idPreis5,  idPreis6,
                                                idP3wieWP,  idP4wieWP, idP5wieWP, idP6wieWP, idTarif1Monate};

// The control texts from the text table; true: a blank before and after.
constexpr ui::ControlText kControlTexte[] = {{vorlage140::ZeitenGruppe, 4881, true},
                                             {vorlage140::Tag, 4882, false},
                                             {vorlage140::Von1Label, 4883, false},
                                             {vorlage140::Bis1Label, 4884, false},
                                             {vorlage140::Nacht, 4885, false},
                                             {vorlage140::Von2Label, 4886, false},
                                             {vorlage140::Bis2Label, 4887, false},
                                             {vorlage140::AbtauenLabel, 4894, false},
                                             {vorlage140::OhneWochenende, 4904, false},
                                             {vorlage140::Monate, 4888, false},
                                             {vorlage140::NeuerTarif, 5303, false},
                                             {vorlage140::PreiseGruppe, 4889, true},
                                             {vorlage140::MonoLabel, 4890, false},
                                             {vorlage140::MonoWieWP, 4891, false},
                                             {vorlage140::WaWaLabel, 4892, false},
                                             {vorlage140::WaWaWieWP, 4893, false},
                                             {vorlage140::AbtauenWieWP, 4895, false},
                                             {vorlage140::PreisLabel, 4905, false},
                                             {vorlage140::PumpenGruppe, 4896, true},
                                             {vorlage140::PumpenWieWP, 4897, false},
                                             {vorlage140::SperrGruppe, 4898, true},
                                             {vorlage140::SperrZ1Label, 4899, false},
                                             {vorlage140::SperrZ2Label, 4900, false},
                                             {vorlage140::SperrZ1Einheit, 4901, false},
                                             {vorlage140::SperrZ2Einheit, 4902, false},
                                             {vorlage140::MitWochenende, 4903, false},
                                             {ui::kIdCancel, 3717, false},
                                             {ui::kIdHelp, 5178, false},
                                             {ui::kIdOk, 4378, false}};

// Loads a string from the text table by its id.
CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// A price per kWh: the range the running-cost prices of the options take.
// A field the page greys out (a window not ticked, the heat pump's price
// chosen) is carried through as stored: the user could not correct it.
void preis(ui::DataExchange& dx, QLineEdit* edit, int id, float& wert)
{
    dx.number(id, wert);
    if (edit && edit->isEnabled())
        dx.range(id, wert, 0.0, kBKostenHoechsterPreis);
}

// The length of a tariff window in hours: from and to equal is the whole day.
unsigned int FensterStunden(unsigned int von, unsigned int bis)
{
    // Hours from von to bis, wrapping past midnight. Example: von 22, bis 6 gives (6 + 24 - 22) %
    // 24 = 8. Von 6, bis 22 gives 40 % 24 = 16. Equal ends give 0, which the next line turns into
    // 24.
    const unsigned int stunden = (bis + 24 - von % 24) % 24;
    return stunden == 0 ? 24 : stunden;
}

} // namespace

CTarifPage::MonateWahl CTarifPage::ProgrammMonateWahl()
{
    // The program's month chooser. OnMonate reads its result as whether the user confirmed the
    // months.
    return [](std::array<float, 12>& monate, QWidget* parent) { return WaehleTarifMonate(monate, parent); };
}

// The base page gets the template, the wizard flag, the title and the id of the selection list.
// Without a chooser (empty wahl), ZeigeTarifZustaende hides the months button.
CTarifPage::CTarifPage(int wizard, MonateWahl wahl)
    : CNamenListenPage(kVorlage, wizard, kTitel, vorlage140::Auswahl), m_MonateWahl(std::move(wahl))
{
    setHelpTopic(kHilfe);
    // Text and title of the page's question, kept for the base page.
    m_nFrageTextID = 3232;
    m_nFrageTitelID = kTitel;
}

CTarifPage::~CTarifPage() = default;

void CTarifPage::ZeigeKomponente(const CKVXString& name, const CKVXString& text)
{
    // The loader makes the tariff's name the page's own and empties the page's copies.
    // FillPageDaten then finds no section and loads this tariff's stored values afresh.
    LadeUndZeige(text, [&] {
        CTarif2 tarif;
        CKVXdatenProvider::get().fill(tarif, name);
        m_strTarif = name;
        m_SeitenWerte.Leeren();
    });
}

void CTarifPage::LadeFelder()
{
    // Every field reads from the page's copy of the tariff's section, not from the stored record.
    const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_strTarif, id);
    };
    // Flags become exactly 0 or 1, as the check boxes and radio groups expect.
    m_Felder.tarif1 = static_cast<int>(w(idTarif1)) != 0 ? 1 : 0;
    m_Felder.von1 = w(idVon1);
    m_Felder.bis1 = w(idBis1);
    m_Felder.preis1 = w(idPreis1);
    m_Felder.tarif2 = static_cast<int>(w(idTarif2)) != 0 ? 1 : 0;
    m_Felder.von2 = w(idVon2);
    m_Felder.bis2 = w(idBis2);
    m_Felder.preis2 = w(idPreis2);
    m_Felder.sperrZ1 = w(idSperrZ1);
    m_Felder.sperrZ2 = w(idSperrZ2);
    m_Felder.woEnde = static_cast<int>(w(idSZWoEnde)) != 0 ? 1 : 0;
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i) {
        // Stored flag set gives 0, the first button (the heat pump's price). Clear gives 1, the
        // own price. Loading never gives -1.
        m_Felder.preisWahl[i] = static_cast<int>(w(kPreisGruppen[i].wieWPId)) != 0 ? 0 : 1;
        m_Felder.preis[i] = w(kPreisGruppen[i].preisId);
    }
}

void CTarifPage::SchreibeFelder()
{
    // Same lookup as in LadeFelder, but writable, so the assignments land in the page's copies.
    const auto w = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_strTarif, id); };
    // A copy takes a value only where it differs from the stored one, so
    // that a value the user left alone keeps its stored text.
    const auto setzeFlag = [&](TOrbentaDatenID id, bool neu) {
        // An empty value is always written, even when its reading already equals the new one. A
        // stored "1" with neu true stays untouched.
        if ((static_cast<int>(w(id)) != 0) != neu || w(id).IsEmpty())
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
    setzeFlag(idTarif1, m_Felder.tarif1 == 1);
    setzeFlag(idTarif2, m_Felder.tarif2 == 1);
    setzeZahl(idBis1, m_Felder.bis1);
    setzeZahl(idBis2, m_Felder.bis2);
    setzeFloat(idPreis1, m_Felder.preis1);
    setzeFloat(idPreis2, m_Felder.preis2);
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i) {
        setzeFloat(kPreisGruppen[i].preisId, m_Felder.preis[i]);
        // Choice 0 sets the flag. Choice 1 and choice -1 (no button chosen) both clear it.
        setzeFlag(kPreisGruppen[i].wieWPId, m_Felder.preisWahl[i] == 0);
    }
    setzeZahl(idVon1, m_Felder.von1);
    setzeZahl(idVon2, m_Felder.von2);
    setzeFloat(idSperrZ1, m_Felder.sperrZ1);
    setzeFloat(idSperrZ2, m_Felder.sperrZ2);
    setzeFlag(idSZWoEnde, m_Felder.woEnde == 1);
}

void CTarifPage::FillPageDaten(int)
{
    // The section is loaded only once. A later call keeps unsaved edits held in the copies, and
    // only emptying them (ZeigeKomponente, Verwerfen) forces a reload.
    if (!m_SeitenWerte.HatSection(m_strTarif))
        m_SeitenWerte.Lade(m_strTarif, kTarifIds);
    LadeFelder();
    // Without a built window only the members are filled.
    if (widget()) {
        ZeigeFelder();
        UpdateSaveButton();
    }
}

void CTarifPage::doDataExchange(ui::DataExchange& dx)
{
    dx.check(vorlage140::Tag, m_Felder.tarif1);
    dx.number(vorlage140::Von1, m_Felder.von1);
    // Each hour must lie from 0 to 23; a value outside fails the exchange on save.
    dx.range(vorlage140::Von1, static_cast<int>(m_Felder.von1), 0, kMaxStunde);
    dx.number(vorlage140::Bis1, m_Felder.bis1);
    dx.range(vorlage140::Bis1, static_cast<int>(m_Felder.bis1), 0, kMaxStunde);
    preis(dx, control(vorlage140::Preis1), vorlage140::Preis1, m_Felder.preis1);
    dx.check(vorlage140::Nacht, m_Felder.tarif2);
    dx.number(vorlage140::Von2, m_Felder.von2);
    dx.range(vorlage140::Von2, static_cast<int>(m_Felder.von2), 0, kMaxStunde);
    dx.number(vorlage140::Bis2, m_Felder.bis2);
    dx.range(vorlage140::Bis2, static_cast<int>(m_Felder.bis2), 0, kMaxStunde);
    preis(dx, control(vorlage140::Preis2), vorlage140::Preis2, m_Felder.preis2);
    dx.number(vorlage140::SperrZ1, m_Felder.sperrZ1);
    // A lock time takes 0 to 10 hours each. SaveModifiedData also asks when the two together
    // exceed 6.
    dx.range(vorlage140::SperrZ1, m_Felder.sperrZ1, 0.0, 10.0);
    dx.number(vorlage140::SperrZ2, m_Felder.sperrZ2);
    dx.range(vorlage140::SperrZ2, m_Felder.sperrZ2, 0.0, 10.0);
    // The two buttons of each option group are exclusive: choosing one clears
    // the other, and a group with none chosen stays so.
    const auto gruppe = [&](ui::ControlId<QRadioButton> erster, ui::ControlId<QRadioButton> zweiter,
                            int& wahl) {
        // Once an earlier field has failed, the groups are not exchanged, so their members keep
        // their values.
        if (dx.failed())
            return;
        QRadioButton* a = control(erster);
        QRadioButton* b = control(zweiter);
        // On save the second button wins. With neither checked the choice is -1. On load a -1
        // leaves both buttons as they are.
        if (dx.saving())
            wahl = b->isChecked() ? 1 : (a->isChecked() ? 0 : -1);
        else if (wahl == 0)
            a->setChecked(true);
        else if (wahl == 1)
            b->setChecked(true);
    };
    // Stored weekend flag set gives 1, which checks OhneWochenende, the second button.
    gruppe(vorlage140::MitWochenende, vorlage140::OhneWochenende, m_Felder.woEnde);
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i) {
        gruppe(kPreisGruppen[i].wieWP, kPreisGruppen[i].eigener, m_Felder.preisWahl[i]);
        preis(dx, control(kPreisGruppen[i].edit), kPreisGruppen[i].edit, m_Felder.preis[i]);
    }
    // Records whether any field failed, so SaveModifiedData can refuse the save even when
    // updateData's own result lets it pass.
    if (dx.saving())
        m_bTransferFehler = dx.failed() ? 1 : 0;
}

void CTarifPage::ZeigeFelder()
{
    if (!widget())
        return;
    // Members go into the controls first. The float fields are then rewritten with fixed decimals,
    // so a price 0.25 shows "0.250" and a lock time 2 shows "2.0".
    updateData(false);
    // The decimals as the fields show them: three for prices, one for hours.
    const auto zeige = [this](ui::ControlId<QLineEdit> id, float wert, int stellen) {
        control(id)->setText(QString::number(static_cast<double>(wert), 'f', stellen));
    };
    zeige(vorlage140::Preis1, m_Felder.preis1, 3);
    zeige(vorlage140::Preis2, m_Felder.preis2, 3);
    zeige(vorlage140::SperrZ1, m_Felder.sperrZ1, 1);
    zeige(vorlage140::SperrZ2, m_Felder.sperrZ2, 1);
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i)
        zeige(kPreisGruppen[i].edit, m_Felder.preis[i], 3);
    // The list selects the shown tariff, and the sliders follow the hours just written.
    WaehleInAuswahl(m_strTarif);
    ReglerVonStunden();
}

void CTarifPage::ZeigeEinheiten()
{
    // The unit text depends on the current market, for example a currency per kWh.
    const QString einheit = ui::qtext(Text(PreisProKWhTextID(AktuellerMarkt())));
    for (const ui::ControlId<QLabel> id : kEinheiten)
        ui::setWidgetText(control(id), einheit);
}

void CTarifPage::FuelleAuswahl()
{
    // A page without its selection list has nothing to fill.
    if (!Auswahl())
        return;
    CKVXStringArray namen;
    // The application's tariff names, kept in the order it delivers them.
    RequireAnwendung(u"CTarifPage::FuelleAuswahl").GetTarifListe(namen, 1);
    FuelleNamenListe(namen, EOrdnung::Geliefert);
}

void CTarifPage::ZeigeTarifZustaende()
{
    // A ticked box enables its window's hours, sliders and price. An unticked box disables them.
    const auto setze = [this](ui::ControlId<QCheckBox> box, std::initializer_list<int> ids) {
        const bool an = control(box)->isChecked();
        for (const int id : ids)
            control(id)->setEnabled(an);
    };
    setze(vorlage140::Tag, {vorlage140::Von1, vorlage140::Von1Regler, vorlage140::Bis1,
                            vorlage140::Bis1Regler, vorlage140::Preis1});
    setze(vorlage140::Nacht, {vorlage140::Von2, vorlage140::Von2Regler, vorlage140::Bis2,
                              vorlage140::Bis2Regler, vorlage140::Preis2});
    // The months of the day tariff, through the application's chooser only.
    QPushButton* monate = control(vorlage140::Monate);
    // Shown only when a chooser was given. It can be used only while the day tariff is ticked.
    monate->setVisible(static_cast<bool>(m_MonateWahl));
    monate->setEnabled(control(vorlage140::Tag)->isChecked());
    // Runs last, so the sliders of a protected tariff end up disabled even after the enabling
    // above.
    ZeigeSchreibschutz();
}

void CTarifPage::ZeigeSperrZustaende()
{
    // Lock time 1 follows the day tariff, lock time 2 the night tariff.
    for (const auto& [box, feld] : {std::pair{vorlage140::Tag, vorlage140::SperrZ1},
                                    std::pair{vorlage140::Nacht, vorlage140::SperrZ2}}) {
        control(feld)->setEnabled(control(box)->isChecked());
    }
}

void CTarifPage::ZeigePreisZustaende()
{
    // The own-price edit is enabled only while "eigener" is chosen. A disabled price then skips
    // its range check in preis().
    for (const SPreisGruppe& g : kPreisGruppen)
        control(g.edit)->setEnabled(control(g.eigener)->isChecked());
}

void CTarifPage::ZeigeAlleZustaende()
{
    ZeigeTarifZustaende();
    ZeigeSperrZustaende();
    ZeigePreisZustaende();
}

void CTarifPage::ZeigeSchreibschutz()
{
    // PruefeBiboName false means the tariff may not be changed. Its edits turn read-only but stay
    // enabled.
    const bool geschuetzt = !PruefeBiboName(m_strTarif, true);
    for (const ui::ControlId<QLineEdit> id :
         {vorlage140::Von1, vorlage140::Von2, vorlage140::Bis1, vorlage140::Preis1, vorlage140::Bis2,
          vorlage140::Preis2, vorlage140::SperrZ1, vorlage140::SperrZ2, kPreisGruppen[0].edit,
          kPreisGruppen[1].edit, kPreisGruppen[2].edit, kPreisGruppen[3].edit})
        control(id)->setReadOnly(geschuetzt);
    // For a tariff that may be changed, the sliders keep the states ZeigeTarifZustaende gave them.
    if (geschuetzt)
        for (const SStunde& s : kStunden)
            control(s.regler)->setEnabled(false);
}

void CTarifPage::StundeVomRegler(int regler)
{
    // Finds the edit that belongs to the slider that moved.
    for (const SStunde& s : kStunden) {
        if (s.regler != regler)
            continue;
        QLineEdit* feld = control(s.edit);
        QScrollBar* bar = control(s.regler);
        // The bar's top is its minimum: the hour counts the other way, so
        // that the upper arrow raises it, as an up-down control does.
        feld->setText(QString::number(kMaxStunde - bar->value()));
        // A slider move counts as an edit, just as typing does.
        OnEingabeGeaendert();
        return;
    }
}

void CTarifPage::ReglerVonStunden()
{
    for (const SStunde& s : kStunden) {
        QLineEdit* feld = control(s.edit);
        QScrollBar* bar = control(s.regler);
        bool zahl = false;
        // Text that is no number or lies outside 0 to 23 leaves its slider where it is.
        const int stunde = feld->text().trimmed().toInt(&zahl);
        if (!zahl || stunde < 0 || stunde > kMaxStunde)
            continue;
        // Blocks valueChanged, so setting the slider does not call StundeVomRegler back and mark
        // the page changed.
        const QSignalBlocker still(bar);
        bar->setValue(kMaxStunde - stunde);
    }
}

bool CTarifPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        // Eight decimal fields. m_FloatEdits[i] belongs to dezimal[i].
        const std::array<ui::ControlId<QLineEdit>, 8> dezimal = {
            vorlage140::Preis1,    vorlage140::Preis2,    kPreisGruppen[0].edit, kPreisGruppen[1].edit,
            kPreisGruppen[2].edit, kPreisGruppen[3].edit, vorlage140::SperrZ1,   vorlage140::SperrZ2};
        for (std::size_t i = 0; i < dezimal.size(); ++i) {
            m_FloatEdits[i] = std::make_unique<ui::CFloatEdit>();
            m_FloatEdits[i]->SetNachkommastellen(
                dezimal[i] == vorlage140::SperrZ1 || dezimal[i] == vorlage140::SperrZ2 ? 1 : 3);
            m_FloatEdits[i]->attach(widget(), dezimal[i]);
        }
        ZeigeEinheiten();
        FuelleAuswahl();
        // The list is filled first, so ZeigeFelder inside this call can select the tariff in it.
        FillPageDaten(0);
        for (const SStunde& s : kStunden) {
            QScrollBar* bar = control(s.regler);
            // Page step 1: clicking the slider's track moves one hour.
            bar->setRange(0, kMaxStunde);
            bar->setPageStep(1);
            connect(bar, &QScrollBar::valueChanged, this, [this, id = s.regler] { StundeVomRegler(id); });
        }
        // Again, now that the ranges are set. The call inside FillPageDaten ran before they were.
        ReglerVonStunden();
        ZeigeAlleZustaende();
        // New tariffs can be made only in the wizard (see OnNeuerTarif).
        control(vorlage140::NeuerTarif)->setVisible(m_bWizard != 0);
        UpdateSaveButton();
        ShowOkCancel(ui::kIdHelp);
        ZeigeFelder();
        widget()->setWindowTitle(ui::qtext(Text(4880)));
        setControlTexts(kControlTexte);

        VerbindeAuswahl();
        for (const ui::ControlId<QCheckBox> id : {vorlage140::Tag, vorlage140::Nacht})
            connect(control(id), &QAbstractButton::clicked, this, [this] { OnTarifCheck(); });
        for (const SPreisGruppe& g : kPreisGruppen)
            for (const ui::ControlId<QRadioButton> id : {g.wieWP, g.eigener})
                connect(control(id), &QAbstractButton::clicked, this, [this] { OnPreisWahl(); });
        for (const ui::ControlId<QLineEdit> id :
             {vorlage140::Von1, vorlage140::Von2, vorlage140::Bis1, vorlage140::Preis1, vorlage140::Bis2,
              vorlage140::Preis2, kPreisGruppen[2].edit, kPreisGruppen[0].edit, kPreisGruppen[1].edit,
              kPreisGruppen[3].edit, vorlage140::SperrZ1, vorlage140::SperrZ2})
            connect(control(id), &QLineEdit::textEdited, this, [this] {
                ReglerVonStunden();
                OnEingabeGeaendert();
            });
        for (const ui::ControlId<QRadioButton> id : {vorlage140::MitWochenende, vorlage140::OhneWochenende})
            connect(control(id), &QAbstractButton::clicked, this, [this] { OnEingabeGeaendert(); });
        connect(control(vorlage140::NeuerTarif), &QAbstractButton::clicked, this, [this] { OnNeuerTarif(); });
        connect(control(vorlage140::Monate), &QAbstractButton::clicked, this, [this] { OnMonate(); });
        connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
        connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this,
                [this] { CloseSheet(); });
        // The table's texts are longer than the template's: the page grows
        // to show them whole.
        widget()->setMinimumSize(widget()->minimumSizeHint());
    } catch (const std::exception&) {
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CTarifPage::onSetActive()
{
    try {
        // A page that follows the open project shows that project's tariff,
        // unless it holds unsaved changes of its own tariff.
        if (FolgeOffenemProjekt(m_strTarif, [](COrbentaDoc& doc) {
                // The document's tariff name, or null when the document has none.
                return doc.HatTarif() ? &doc.GetTarif().getNameRef() : nullptr;
            }))
            ZeigeAlleZustaende();
        if (!COBTDatenPage::onSetActive())
            return false;
        // The selection list takes the page's m_bAuswahl state on every activation.
        control(vorlage140::Auswahl)->setEnabled(m_bAuswahl != 0);
        return true;
    } catch (const std::exception&) {
        // A failure keeps the page from becoming active.
        return false;
    }
}

void CTarifPage::OnOK()
{
    SaveModifiedData();
}

void CTarifPage::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    // OK is enabled only while the page holds unsaved changes.
    control(ui::kIdOk)->setEnabled(isModified());
}

void CTarifPage::Markiere()
{
    setModified(true);
    UpdateSaveButton();
}

void CTarifPage::OnEingabeGeaendert()
{
    // m_bImHandler stops a nested call while one is running.
    if (m_bImHandler)
        return;
    m_bImHandler = true;
    try {
        if (widget()) {
            // A tariff that may not be changed loses the edit: the fields are shown again from the
            // members.
            if (PruefeBiboName(m_strTarif, false))
                Markiere();
            else
                ZeigeFelder();
        }
    } catch (const std::exception&) {
        // The page stays as it was.
    }
    m_bImHandler = false;
}

void CTarifPage::OnTarifCheck()
{
    if (!PruefeBiboName(m_strTarif, false)) {
        ZeigeFelder();
        return;
    }
    QCheckBox* tag = control(vorlage140::Tag);
    QCheckBox* nacht = control(vorlage140::Nacht);
    // At least one window must stay on. With both unticked, text 3249 is shown and both boxes are
    // ticked again.
    if (!tag->isChecked() && !nacht->isChecked()) {
        MsgBoxTextID(3249, kTitel, platform::msg::IconInformation, window());
        tag->setChecked(true);
        nacht->setChecked(true);
    }
    // The members follow the boxes directly, without a data exchange.
    m_Felder.tarif1 = tag->isChecked() ? 1 : 0;
    m_Felder.tarif2 = nacht->isChecked() ? 1 : 0;
    ZeigeTarifZustaende();
    Markiere();
}

void CTarifPage::OnMonate()
{
    // Does nothing without a chooser or for a tariff that may not be changed.
    if (!m_MonateWahl || !PruefeBiboName(m_strTarif, false))
        return;
    try {
        CKVXwert& wert = m_SeitenWerte.Wert(m_strTarif, idTarif1Monate);
        // A tariff without stored months offers its day tariff all year.
        std::array<float, 12> monate;
        monate.fill(1.0f);
        const CKVXString text = wert.GetStringVal();
        // Parses the stored text, split at the value separator, into the twelve monthly values.
        if (!text.m_str.empty())
            StringToFloats(text, kstrWerteTrenner, monate);
        const std::array<float, 12> vorher = monate;
        // A cancelled choice or unchanged months leaves the page unmarked.
        if (!m_MonateWahl(monate, widget()) || monate == vorher)
            return;
        CKVXString neu;
        FloatsToString(monate, kstrWerteTrenner, neu, 0);
        // Written straight into the page's copy. SchreibeFelder never touches this value, and the
        // page's save writes it with the rest.
        wert = CKVXwert(neu);
        Markiere();
    } catch (const std::exception&) {
        // Shown where it arose; the page keeps its months.
    }
}

void CTarifPage::OnPreisWahl()
{
    // For a protected tariff the buttons and their edits are shown again as the members hold them.
    if (!PruefeBiboName(m_strTarif, false)) {
        ZeigeFelder();
        ZeigePreisZustaende();
        return;
    }
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i) {
        const QRadioButton* a = control(kPreisGruppen[i].wieWP);
        const QRadioButton* b = control(kPreisGruppen[i].eigener);
        // -1 when neither button of the group is checked.
        m_Felder.preisWahl[i] = b->isChecked() ? 1 : (a->isChecked() ? 0 : -1);
    }
    Markiere();
    ZeigePreisZustaende();
}

int CTarifPage::SaveModifiedData()
{
    // Nothing changed counts as a successful save.
    if (!IstGeaendert())
        return 1;
    try {
        // The host refuses to pass such a name to a plug-in: say so here,
        // before anything is written.
        if (!feldtext::IstFeldTauglich(m_strTarif.m_str)) {
            CKVXString text;
            // Text 7013 with the tariff's name put in.
            text.Format(7013u, m_strTarif);
            MsgBoxCaptionID(text, kTitel, platform::msg::IconExclamation, window());
            return 0;
        }
        CKVXString section;
        CKVXString prefix;
        CKVXString nutzKey;
        // The key under which use of tariffs is recorded. If another record uses this tariff,
        // question 3818 asks first, and No ends the save.
        GetSectionAndKeys(lidTarife, section, prefix, nutzKey);
        CKVXString gefunden(m_strTarif);
        CKVXString nutzer;
        if (IGlobal::ValueIsUsed(nutzKey, gefunden, nutzer, 0) &&
            MsgBoxTextID(3818, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                         window()) == platform::msg::AnswerNo)
            return 0;
        // A library tariff keeps its stored values: the page's changes go.
        if (!PruefeBiboName(m_strTarif, false)) {
            // Drops the page's copies. FillPageDaten(1) then reloads the stored values, since the
            // section is gone.
            m_SeitenWerte.Verwerfen();
            FillPageDaten(1);
            setModified(false);
            UpdateSaveButton();
            return 1;
        }
        if (widget()) {
            m_bTransferFehler = 0;
            // Reads the controls into the members. Any failed or out-of-range field ends the save
            // with 0, and the flag is reset for the next try.
            if (!updateData(true) || m_bTransferFehler) {
                m_bTransferFehler = 0;
                return 0;
            }
        }
        const auto frage = [this](unsigned int textId) {
            return MsgBoxTextID(textId, kTitel, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                                window()) != platform::msg::AnswerNo;
        };
        // Example: lock times 4 and 3 make 7 > 6, so question 3243 is asked. No ends the save.
        if (m_Felder.sperrZ1 + m_Felder.sperrZ2 > 6.0f && !frage(3243))
            return 0;
        // Example: a day window from 22 to 5 is 7 hours, below 8, so question 3244 is asked.
        if (m_Felder.tarif1 && FensterStunden(m_Felder.von1, m_Felder.bis1) < 8 && !frage(3244))
            return 0;
        if (m_Felder.tarif2 && FensterStunden(m_Felder.von2, m_Felder.bis2) < 8 && !frage(3245))
            return 0;
        // The windows must cover the whole day. With both on, night must start where day ends and
        // end where day starts, as day 6–22 and night 22–6. A single window must run from an hour
        // to the same hour.
        bool ganzerTag = true;
        if (m_Felder.tarif1 && m_Felder.tarif2)
            ganzerTag = m_Felder.von2 == m_Felder.bis1 && m_Felder.bis2 == m_Felder.von1;
        else if (m_Felder.tarif1)
            ganzerTag = m_Felder.von1 == m_Felder.bis1;
        else if (m_Felder.tarif2)
            ganzerTag = m_Felder.von2 == m_Felder.bis2;
        if (!ganzerTag) {
            MsgBoxTextID(3246, kTitel, platform::msg::IconInformation, window());
            return 0;
        }
        // The members go into the page's copies, which are written in one
        // step (in the wizard: handed to its collection); a failure leaves
        // memory and disk as they were.
        SchreibeFelder();
        // A failed write keeps the page marked as changed.
        if (!SpeichereSeitenWerte())
            return 0;
        if (!m_bWizard) {
            // Outside the wizard the program learns of the change, and the sheet is told that the
            // component of this name changed.
            MeldeDatenGeaendert();
            if (sheet())
                KomponenteGeaendert(2, m_strTarif);
        }
        setModified(false);
        UpdateSaveButton();
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

CKVXString CTarifPage::WizardTitel() const
{
    // A caption only in the wizard: the project's name when the sheet holds a document, otherwise
    // empty.
    if (!m_bWizard || !sheet())
        return CKVXString();
    const auto* datenSheet = dynamic_cast<const COBTDatenSheet*>(sheet());
    return datenSheet && datenSheet->HatDokument() ? datenSheet->GetDokument().GetProjektName()
                                                   : CKVXString();
}

void CTarifPage::SetzeProjektTarif(const CKVXString& name)
{
    COrbentaDoc& doc = GetDocument();
    const CKVXString projekt = doc.GetProjekt().GetName();
    // Only the project's tariff value is loaded into its section, then set to the name and
    // written. A failed write raises a user exception.
    m_SeitenWerte.Lade(projekt, {idTarif});
    m_SeitenWerte.Wert(projekt, idTarif) = name;
    if (!SpeichereSeitenWerte())
        platform::throwUserException();
}

void CTarifPage::OnTarifChanged()
{
    // Without a selection list no choice can change.
    if (!Auswahl())
        return;
    const CKVXString alt = m_strTarif;
    const CKVXString neu = AuswahlText();
    // An empty or unchanged selection does nothing.
    if (neu.m_str.empty() || neu.m_str == alt.m_str)
        return;
    try {
        // The old tariff's changes first: saved, dropped, or the choice is undone.
        if (!CancelModifiedData(true)) {
            WaehleInAuswahl(alt);
            return;
        }
        ZeigeKomponente(neu, WizardTitel());
        // In the wizard the chosen tariff also becomes the project's tariff.
        if (m_bWizard)
            SetzeProjektTarif(neu);
        // Activation runs again, so the page follows the project and the selection takes its
        // enabled state.
        onSetActive();
        ZeigeAlleZustaende();
    } catch (const std::exception&) {
        // Any failure while switching closes the sheet.
        CloseSheet();
    }
}

void CTarifPage::OnNeuerTarif()
{
    // Only the wizard makes new tariffs from this page.
    if (!m_bWizard)
        return;
    try {
        IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung();
        if (!umgebung || !CancelModifiedData(true))
            return;
        // The environment makes the new record. An empty name means none was made.
        const CKVXString name = umgebung->AddStammDaten(3);
        if (name.m_str.empty())
            return;
        // The list is filled again so that it holds the new name before the page shows it.
        FuelleAuswahl();
        ZeigeKomponente(name, WizardTitel());
        ZeigeAlleZustaende();
        SetzeProjektTarif(name);
    } catch (const std::exception&) {
        // Shown where it failed; the page shows what it showed.
    }
}

void CTarifPage::SetKomponente(const CKVXString& name)
{
    // An empty name is ignored.
    if (name.m_str.empty())
        return;
    if (!WaehleOderFuegeAn(name)) {
        // If the name cannot be selected in the list, the tariff is shown directly, without the
        // save question or the wizard's project tariff.
        ZeigeKomponente(name, CKVXString());
        return;
    }
    OnTarifChanged();
}

void CTarifPage::AddTarif(const CKVXString& name)
{
    // Adds the name to the selection list without selecting it.
    NimmNamenAuf(name, false, u"CTarifPage::AddTarif");
}

void CTarifPage::DeleteTarif(const CKVXString& name)
{
    // Only when the name was in the list does the page switch to whatever the list now selects.
    if (NimmNamenHeraus(name, u"CTarifPage::DeleteTarif"))
        OnTarifChanged();
}

void CTarifPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CTarifPage::GetKomponentenName()
{
    // Text 3384, then " - " and the tariff's name.
    return CKVXString(Text(3384).m_str + u" - " + m_strTarif.m_str);
}

void CTarifPage::OnSheetHinweis(int code)
{
    // Acts only on code 50 and only when the window is built. The price units are shown again for
    // the current market.
    if (code != 50 || !widget())
        return;
    ZeigeEinheiten();
    // The fields are shown again only where that overwrites no edit.
    if (!IstGeaendert())
        ZeigeFelder();
}
