// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/TarifPage.h"

#include "core/Anwendung.h"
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
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <exception>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned int kTitel = 3150;

// Controls of template 140.
constexpr int kIdcTag = vorlage140::id1057;
constexpr int kIdcNacht = vorlage140::id1058;
constexpr int kIdcVon1 = vorlage140::id1043;
constexpr int kIdcBis1 = vorlage140::id1046;
constexpr int kIdcPreis1 = vorlage140::id1048;
constexpr int kIdcVon2 = vorlage140::id1044;
constexpr int kIdcBis2 = vorlage140::id1050;
constexpr int kIdcPreis2 = vorlage140::id1052;
constexpr int kIdcSperrZ1 = vorlage140::id1680;
constexpr int kIdcSperrZ2 = vorlage140::id1681;
constexpr int kIdcMitWochenende = vorlage140::id1169;
constexpr int kIdcOhneWochenende = vorlage140::id1150;
constexpr int kIdcAuswahl = vorlage140::id1105;
constexpr int kIdcMonate = vorlage140::id1260;
constexpr int kIdcNeuerTarif = vorlage140::id3089;
constexpr int kIdHilfe = ui::kIdHelp;

// An hour edit with its up-down control.
struct SStunde
{
    int edit;
    int regler;
};
constexpr SStunde kStunden[] = {{kIdcVon1, vorlage140::id1045},
                                {kIdcBis1, vorlage140::id1047},
                                {kIdcVon2, vorlage140::id1049},
                                {kIdcBis2, vorlage140::id1051}};
constexpr int kMaxStunde = 23;

// The four price groups: heating rod in monoenergetic operation, reheating of
// hot water, defrosting, circulation pumps. The first button is the heat
// pump's price, the second the own price in the edit.
struct SPreisGruppe
{
    int wieWP;
    int eigener;
    int edit;
    TOrbentaDatenID wieWPId;
    TOrbentaDatenID preisId;
};
constexpr SPreisGruppe kPreisGruppen[] = {
    {vorlage140::id1339, vorlage140::id1340, vorlage140::id1103, idP3wieWP, idPreis3},
    {vorlage140::id1341, vorlage140::id1348, vorlage140::id1104, idP4wieWP, idPreis4},
    {vorlage140::id1349, vorlage140::id1350, vorlage140::id1059, idP5wieWP, idPreis5},
    {vorlage140::id1211, vorlage140::id1234, vorlage140::id1159, idP6wieWP, idPreis6},
};

// The price units beside the price fields.
constexpr int kEinheiten[] = {vorlage140::id1258, vorlage140::id1259, vorlage140::id1382,
                              vorlage140::id1390, vorlage140::id1391, vorlage140::id1392};

// The values of the tariff record the page edits.
const std::vector<TOrbentaDatenID> kTarifIds = {idTarif1,   idVon1,    idBis1,    idPreis1,  idTarif2,
                                                idVon2,     idBis2,    idPreis2,  idSperrZ1, idSperrZ2,
                                                idSZWoEnde, idPreis3,  idPreis4,  idPreis5,  idPreis6,
                                                idP3wieWP,  idP4wieWP, idP5wieWP, idP6wieWP, idTarif1Monate};

// The control texts from the text table; true: a blank before and after.
struct SControlText
{
    int control;
    unsigned int text;
    bool leer;
};
constexpr SControlText kControlTexte[] = {
    {vorlage140::id1996, 4881, true},  {vorlage140::id1057, 4882, false}, {vorlage140::id1997, 4883, false},
    {vorlage140::id1998, 4884, false}, {vorlage140::id1058, 4885, false}, {vorlage140::id2000, 4886, false},
    {vorlage140::id2001, 4887, false}, {vorlage140::id2004, 4894, false}, {vorlage140::id1150, 4904, false},
    {vorlage140::id1260, 4888, false}, {vorlage140::id3089, 5303, false}, {vorlage140::id1999, 4889, true},
    {vorlage140::id2157, 4890, false}, {vorlage140::id1339, 4891, false}, {vorlage140::id2003, 4892, false},
    {vorlage140::id1341, 4893, false}, {vorlage140::id1349, 4895, false}, {vorlage140::id2182, 4905, false},
    {vorlage140::id2005, 4896, true},  {vorlage140::id1211, 4897, false}, {vorlage140::id2158, 4898, true},
    {vorlage140::id2007, 4899, false}, {vorlage140::id2159, 4900, false}, {vorlage140::id2160, 4901, false},
    {vorlage140::id2161, 4902, false}, {vorlage140::id1169, 4903, false}, {ui::kIdCancel, 3717, false},
    {kIdHilfe, 5178, false},           {ui::kIdOk, 4378, false}};

CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// The length of a tariff window in hours: from and to equal is the whole day.
unsigned int FensterStunden(unsigned int von, unsigned int bis)
{
    const unsigned int stunden = (bis + 24 - von % 24) % 24;
    return stunden == 0 ? 24 : stunden;
}

} // namespace

CTarifPage::MonateWahl CTarifPage::ProgrammMonateWahl()
{
    return [](std::array<float, 12>& monate, QWidget* parent) { return WaehleTarifMonate(monate, parent); };
}

CTarifPage::CTarifPage(int wizard, MonateWahl wahl)
    : CNamenListenPage(kVorlage, wizard, kTitel, kIdcAuswahl), m_MonateWahl(std::move(wahl))
{
    setHelpTopic(kHilfe);
    m_nFrageTextID = 3232;
    m_nFrageTitelID = kTitel;
}

CTarifPage::~CTarifPage() = default;

void CTarifPage::ZeigeKomponente(const CKVXString& name, const CKVXString& text)
{
    LadeUndZeige(text, [&] {
        CTarif2 tarif;
        CKVXdatenProvider::get().fill(tarif, name);
        m_strTarif = name;
        m_SeitenWerte.Leeren();
    });
}

void CTarifPage::LadeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_strTarif, id);
    };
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
        m_Felder.preisWahl[i] = static_cast<int>(w(kPreisGruppen[i].wieWPId)) != 0 ? 0 : 1;
        m_Felder.preis[i] = w(kPreisGruppen[i].preisId);
    }
}

void CTarifPage::SchreibeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_strTarif, id); };
    // A copy takes a value only where it differs from the stored one, so
    // that a value the user left alone keeps its stored text.
    const auto setzeFlag = [&](TOrbentaDatenID id, bool neu) {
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
    if (!m_SeitenWerte.HatSection(m_strTarif))
        m_SeitenWerte.Lade(m_strTarif, kTarifIds);
    LadeFelder();
    if (widget()) {
        ZeigeFelder();
        UpdateSaveButton();
    }
}

void CTarifPage::doDataExchange(ui::DataExchange& dx)
{
    dx.check(kIdcTag, m_Felder.tarif1);
    dx.number(kIdcVon1, m_Felder.von1);
    dx.range(kIdcVon1, static_cast<int>(m_Felder.von1), 0, kMaxStunde);
    dx.number(kIdcBis1, m_Felder.bis1);
    dx.range(kIdcBis1, static_cast<int>(m_Felder.bis1), 0, kMaxStunde);
    dx.number(kIdcPreis1, m_Felder.preis1);
    dx.check(kIdcNacht, m_Felder.tarif2);
    dx.number(kIdcVon2, m_Felder.von2);
    dx.range(kIdcVon2, static_cast<int>(m_Felder.von2), 0, kMaxStunde);
    dx.number(kIdcBis2, m_Felder.bis2);
    dx.range(kIdcBis2, static_cast<int>(m_Felder.bis2), 0, kMaxStunde);
    dx.number(kIdcPreis2, m_Felder.preis2);
    dx.number(kIdcSperrZ1, m_Felder.sperrZ1);
    dx.range(kIdcSperrZ1, static_cast<double>(m_Felder.sperrZ1), 0.0, 10.0);
    dx.number(kIdcSperrZ2, m_Felder.sperrZ2);
    dx.range(kIdcSperrZ2, static_cast<double>(m_Felder.sperrZ2), 0.0, 10.0);
    // The two buttons of each option group are exclusive: choosing one clears
    // the other, and a group with none chosen stays so.
    const auto gruppe = [&](int erster, int zweiter, int& wahl) {
        auto* a = control<QAbstractButton>(erster);
        auto* b = control<QAbstractButton>(zweiter);
        if (!a || !b || dx.failed())
            return;
        if (dx.saving())
            wahl = b->isChecked() ? 1 : (a->isChecked() ? 0 : -1);
        else if (wahl == 0)
            a->setChecked(true);
        else if (wahl == 1)
            b->setChecked(true);
    };
    gruppe(kIdcMitWochenende, kIdcOhneWochenende, m_Felder.woEnde);
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i) {
        gruppe(kPreisGruppen[i].wieWP, kPreisGruppen[i].eigener, m_Felder.preisWahl[i]);
        dx.number(kPreisGruppen[i].edit, m_Felder.preis[i]);
    }
    if (dx.saving())
        m_bTransferFehler = dx.failed() ? 1 : 0;
}

void CTarifPage::ZeigeFelder()
{
    if (!widget())
        return;
    updateData(false);
    // The decimals as the fields show them: three for prices, one for hours.
    const auto zeige = [this](int id, float wert, int stellen) {
        if (auto* feld = control<QLineEdit>(id))
            feld->setText(QString::number(static_cast<double>(wert), 'f', stellen));
    };
    zeige(kIdcPreis1, m_Felder.preis1, 3);
    zeige(kIdcPreis2, m_Felder.preis2, 3);
    zeige(kIdcSperrZ1, m_Felder.sperrZ1, 1);
    zeige(kIdcSperrZ2, m_Felder.sperrZ2, 1);
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i)
        zeige(kPreisGruppen[i].edit, m_Felder.preis[i], 3);
    WaehleInAuswahl(m_strTarif);
    ReglerVonStunden();
}

void CTarifPage::ZeigeEinheiten()
{
    const QString einheit = ui::qtext(Text(PreisProKWhTextID(AktuellerMarkt())));
    for (const int id : kEinheiten)
        ui::setWidgetText(control(id), einheit);
}

void CTarifPage::FuelleAuswahl()
{
    if (!Auswahl())
        return;
    CKVXStringArray namen;
    RequireAnwendung(u"CTarifPage::FuelleAuswahl").GetTarifListe(namen, 1);
    FuelleNamenListe(namen, EOrdnung::Geliefert);
}

void CTarifPage::ZeigeTarifZustaende()
{
    const auto setze = [this](int box, std::initializer_list<int> ids) {
        auto* knopf = control<QAbstractButton>(box);
        const bool an = knopf && knopf->isChecked();
        for (const int id : ids)
            if (QWidget* c = control(id))
                c->setEnabled(an);
    };
    setze(kIdcTag, {kIdcVon1, vorlage140::id1045, kIdcBis1, vorlage140::id1047, kIdcPreis1});
    setze(kIdcNacht, {kIdcVon2, vorlage140::id1049, kIdcBis2, vorlage140::id1051, kIdcPreis2});
    // The months of the day tariff, through the application's chooser only.
    if (QWidget* monate = control(kIdcMonate)) {
        auto* tag = control<QAbstractButton>(kIdcTag);
        monate->setVisible(static_cast<bool>(m_MonateWahl));
        monate->setEnabled(tag && tag->isChecked());
    }
    ZeigeSchreibschutz();
}

void CTarifPage::ZeigeSperrZustaende()
{
    for (const auto& [box, feld] : {std::pair{kIdcTag, kIdcSperrZ1}, std::pair{kIdcNacht, kIdcSperrZ2}}) {
        auto* knopf = control<QAbstractButton>(box);
        if (QWidget* c = control(feld))
            c->setEnabled(knopf && knopf->isChecked());
    }
}

void CTarifPage::ZeigePreisZustaende()
{
    for (const SPreisGruppe& g : kPreisGruppen) {
        auto* eigener = control<QAbstractButton>(g.eigener);
        if (QWidget* feld = control(g.edit))
            feld->setEnabled(eigener && eigener->isChecked());
    }
}

void CTarifPage::ZeigeAlleZustaende()
{
    ZeigeTarifZustaende();
    ZeigeSperrZustaende();
    ZeigePreisZustaende();
}

void CTarifPage::ZeigeSchreibschutz()
{
    const bool geschuetzt = !PruefeBiboName(m_strTarif, true);
    for (const int id :
         {kIdcVon1, kIdcVon2, kIdcBis1, kIdcPreis1, kIdcBis2, kIdcPreis2, kIdcSperrZ1, kIdcSperrZ2,
          kPreisGruppen[0].edit, kPreisGruppen[1].edit, kPreisGruppen[2].edit, kPreisGruppen[3].edit})
        if (auto* feld = control<QLineEdit>(id))
            feld->setReadOnly(geschuetzt);
    if (geschuetzt)
        for (const SStunde& s : kStunden)
            if (QWidget* regler = control(s.regler))
                regler->setEnabled(false);
}

void CTarifPage::StundeVomRegler(int regler)
{
    for (const SStunde& s : kStunden) {
        if (s.regler != regler)
            continue;
        auto* feld = control<QLineEdit>(s.edit);
        auto* bar = control<QScrollBar>(s.regler);
        if (!feld || !bar)
            return;
        // The bar's top is its minimum: the hour counts the other way, so
        // that the upper arrow raises it, as an up-down control does.
        feld->setText(QString::number(kMaxStunde - bar->value()));
        OnEingabeGeaendert();
        return;
    }
}

void CTarifPage::ReglerVonStunden()
{
    for (const SStunde& s : kStunden) {
        auto* feld = control<QLineEdit>(s.edit);
        auto* bar = control<QScrollBar>(s.regler);
        if (!feld || !bar)
            continue;
        bool zahl = false;
        const int stunde = feld->text().trimmed().toInt(&zahl);
        if (!zahl || stunde < 0 || stunde > kMaxStunde)
            continue;
        const QSignalBlocker still(bar);
        bar->setValue(kMaxStunde - stunde);
    }
}

bool CTarifPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        const std::array<int, 8> dezimal = {kIdcPreis1,
                                            kIdcPreis2,
                                            kPreisGruppen[0].edit,
                                            kPreisGruppen[1].edit,
                                            kPreisGruppen[2].edit,
                                            kPreisGruppen[3].edit,
                                            kIdcSperrZ1,
                                            kIdcSperrZ2};
        for (std::size_t i = 0; i < dezimal.size(); ++i) {
            m_FloatEdits[i] = std::make_unique<ui::CFloatEdit>();
            m_FloatEdits[i]->SetNachkommastellen(dezimal[i] == kIdcSperrZ1 || dezimal[i] == kIdcSperrZ2 ? 1
                                                                                                        : 3);
            m_FloatEdits[i]->attach(widget(), dezimal[i]);
        }
        ZeigeEinheiten();
        FuelleAuswahl();
        FillPageDaten(0);
        for (const SStunde& s : kStunden) {
            if (auto* bar = control<QScrollBar>(s.regler)) {
                bar->setRange(0, kMaxStunde);
                bar->setPageStep(1);
                connect(bar, &QScrollBar::valueChanged, this, [this, id = s.regler] { StundeVomRegler(id); });
            }
        }
        ReglerVonStunden();
        ZeigeAlleZustaende();
        if (QWidget* neu = control(kIdcNeuerTarif))
            neu->setVisible(m_bWizard != 0);
        UpdateSaveButton();
        ShowOkCancel(kIdHilfe);
        ZeigeFelder();
        widget()->setWindowTitle(ui::qtext(Text(4880)));
        for (const SControlText& t : kControlTexte)
            CKVXString::setItemText(window(), static_cast<unsigned int>(t.control), t.text, t.leer);

        VerbindeAuswahl();
        for (const int id : {kIdcTag, kIdcNacht})
            if (auto* box = control<QAbstractButton>(id))
                connect(box, &QAbstractButton::clicked, this, [this] { OnTarifCheck(); });
        for (const SPreisGruppe& g : kPreisGruppen)
            for (const int id : {g.wieWP, g.eigener})
                if (auto* knopf = control<QAbstractButton>(id))
                    connect(knopf, &QAbstractButton::clicked, this, [this] { OnPreisWahl(); });
        for (const int id :
             {kIdcVon1, kIdcVon2, kIdcBis1, kIdcPreis1, kIdcBis2, kIdcPreis2, kPreisGruppen[2].edit,
              kPreisGruppen[0].edit, kPreisGruppen[1].edit, kPreisGruppen[3].edit, kIdcSperrZ1, kIdcSperrZ2})
            if (auto* feld = control<QLineEdit>(id))
                connect(feld, &QLineEdit::textEdited, this, [this] {
                    ReglerVonStunden();
                    OnEingabeGeaendert();
                });
        for (const int id : {kIdcMitWochenende, kIdcOhneWochenende})
            if (auto* knopf = control<QAbstractButton>(id))
                connect(knopf, &QAbstractButton::clicked, this, [this] { OnEingabeGeaendert(); });
        if (auto* knopf = control<QAbstractButton>(kIdcNeuerTarif))
            connect(knopf, &QAbstractButton::clicked, this, [this] { OnNeuerTarif(); });
        if (auto* knopf = control<QAbstractButton>(kIdcMonate))
            connect(knopf, &QAbstractButton::clicked, this, [this] { OnMonate(); });
        if (auto* knopf = control<QAbstractButton>(ui::kIdOk))
            connect(knopf, &QAbstractButton::clicked, this, [this] { OnOK(); });
        if (auto* knopf = control<QAbstractButton>(ui::kIdCancel))
            connect(knopf, &QAbstractButton::clicked, this, [this] { CloseSheet(); });
        // The table's texts are longer than the template's: the page grows
        // to show them whole.
        widget()->setMinimumSize(widget()->minimumSizeHint());
    } catch (const std::exception&) {
        HideOkCancel(kIdHilfe);
    }
    return true;
}

bool CTarifPage::onSetActive()
{
    try {
        // A page that follows the open project shows that project's tariff,
        // unless it holds unsaved changes of its own tariff.
        if (FolgeOffenemProjekt(m_strTarif, [](COrbentaDoc& doc) {
                return doc.HatTarif() ? &doc.GetTarif().getNameRef() : nullptr;
            }))
            ZeigeAlleZustaende();
        if (!COBTDatenPage::onSetActive())
            return false;
        if (QWidget* auswahl = control(kIdcAuswahl))
            auswahl->setEnabled(m_bAuswahl != 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CTarifPage::OnOK()
{
    SaveModifiedData();
}

void CTarifPage::UpdateSaveButton()
{
    if (QWidget* knopf = control(ui::kIdOk))
        knopf->setEnabled(isModified());
}

void CTarifPage::Markiere()
{
    setModified(true);
    UpdateSaveButton();
}

void CTarifPage::OnEingabeGeaendert()
{
    if (m_bImHandler)
        return;
    m_bImHandler = true;
    try {
        if (widget()) {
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
    auto* tag = control<QAbstractButton>(kIdcTag);
    auto* nacht = control<QAbstractButton>(kIdcNacht);
    if (!tag || !nacht)
        return;
    if (!tag->isChecked() && !nacht->isChecked()) {
        MsgBoxTextID(3249, kTitel, platform::msg::IconInformation, window());
        tag->setChecked(true);
        nacht->setChecked(true);
    }
    m_Felder.tarif1 = tag->isChecked() ? 1 : 0;
    m_Felder.tarif2 = nacht->isChecked() ? 1 : 0;
    ZeigeTarifZustaende();
    Markiere();
}

void CTarifPage::OnMonate()
{
    if (!m_MonateWahl || !PruefeBiboName(m_strTarif, false))
        return;
    try {
        CKVXwert& wert = m_SeitenWerte.Wert(m_strTarif, idTarif1Monate);
        // A tariff without stored months offers its day tariff all year.
        std::array<float, 12> monate;
        monate.fill(1.0f);
        const CKVXString text = wert.GetStringVal();
        if (!text.m_str.empty())
            StringToFloats(text, kstrWerteTrenner, monate);
        const std::array<float, 12> vorher = monate;
        if (!m_MonateWahl(monate, widget()) || monate == vorher)
            return;
        CKVXString neu;
        FloatsToString(monate, kstrWerteTrenner, neu, 0);
        wert = CKVXwert(neu);
        Markiere();
    } catch (const std::exception&) {
        // Shown where it arose; the page keeps its months.
    }
}

void CTarifPage::OnPreisWahl()
{
    if (!PruefeBiboName(m_strTarif, false)) {
        ZeigeFelder();
        ZeigePreisZustaende();
        return;
    }
    for (std::size_t i = 0; i < std::size(kPreisGruppen); ++i) {
        auto* a = control<QAbstractButton>(kPreisGruppen[i].wieWP);
        auto* b = control<QAbstractButton>(kPreisGruppen[i].eigener);
        if (a && b)
            m_Felder.preisWahl[i] = b->isChecked() ? 1 : (a->isChecked() ? 0 : -1);
    }
    Markiere();
    ZeigePreisZustaende();
}

int CTarifPage::SaveModifiedData()
{
    if (!IstGeaendert())
        return 1;
    try {
        // The host refuses to pass such a name to a plug-in: say so here,
        // before anything is written.
        if (!feldtext::IstFeldTauglich(m_strTarif.m_str)) {
            CKVXString text;
            text.Format(7013u, m_strTarif);
            MsgBoxCaptionID(text, kTitel, platform::msg::IconExclamation, window());
            return 0;
        }
        CKVXString section;
        CKVXString prefix;
        CKVXString nutzKey;
        GetSectionAndKeys(lidTarife, section, prefix, nutzKey);
        CKVXString gefunden(m_strTarif);
        CKVXString nutzer;
        if (IGlobal::ValueIsUsed(nutzKey, gefunden, nutzer, 0) &&
            MsgBoxTextID(3818, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                         window()) == platform::msg::AnswerNo)
            return 0;
        // A library tariff keeps its stored values: the page's changes go.
        if (!PruefeBiboName(m_strTarif, false)) {
            m_SeitenWerte.Verwerfen();
            FillPageDaten(1);
            setModified(false);
            UpdateSaveButton();
            return 1;
        }
        if (widget()) {
            m_bTransferFehler = 0;
            if (!updateData(true) || m_bTransferFehler) {
                m_bTransferFehler = 0;
                return 0;
            }
        }
        const auto frage = [this](unsigned int textId) {
            return MsgBoxTextID(textId, kTitel, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                                window()) != platform::msg::AnswerNo;
        };
        if (m_Felder.sperrZ1 + m_Felder.sperrZ2 > 6.0f && !frage(3243))
            return 0;
        if (m_Felder.tarif1 && FensterStunden(m_Felder.von1, m_Felder.bis1) < 8 && !frage(3244))
            return 0;
        if (m_Felder.tarif2 && FensterStunden(m_Felder.von2, m_Felder.bis2) < 8 && !frage(3245))
            return 0;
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
        if (!SpeichereSeitenWerte())
            return 0;
        if (!m_bWizard) {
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
    m_SeitenWerte.Lade(projekt, {idTarif});
    m_SeitenWerte.Wert(projekt, idTarif) = name;
    if (!SpeichereSeitenWerte())
        platform::throwUserException();
}

void CTarifPage::OnTarifChanged()
{
    if (!Auswahl())
        return;
    const CKVXString alt = m_strTarif;
    const CKVXString neu = AuswahlText();
    if (neu.m_str.empty() || neu.m_str == alt.m_str)
        return;
    try {
        // The old tariff's changes first: saved, dropped, or the choice is undone.
        if (!CancelModifiedData(true)) {
            WaehleInAuswahl(alt);
            return;
        }
        ZeigeKomponente(neu, WizardTitel());
        if (m_bWizard)
            SetzeProjektTarif(neu);
        onSetActive();
        ZeigeAlleZustaende();
    } catch (const std::exception&) {
        CloseSheet();
    }
}

void CTarifPage::OnNeuerTarif()
{
    if (!m_bWizard)
        return;
    try {
        IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung();
        if (!umgebung || !CancelModifiedData(true))
            return;
        const CKVXString name = umgebung->AddStammDaten(3);
        if (name.m_str.empty())
            return;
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
    if (name.m_str.empty())
        return;
    if (!WaehleOderFuegeAn(name)) {
        ZeigeKomponente(name, CKVXString());
        return;
    }
    OnTarifChanged();
}

void CTarifPage::AddTarif(const CKVXString& name)
{
    NimmNamenAuf(name, false, u"CTarifPage::AddTarif");
}

void CTarifPage::DeleteTarif(const CKVXString& name)
{
    if (NimmNamenHeraus(name, u"CTarifPage::DeleteTarif"))
        OnTarifChanged();
}

void CTarifPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CTarifPage::GetKomponentenName()
{
    return CKVXString(Text(3384).m_str + u" - " + m_strTarif.m_str);
}

void CTarifPage::OnSheetHinweis(int code)
{
    if (code != 50 || !widget())
        return;
    ZeigeEinheiten();
    // The fields are shown again only where that overwrites no edit.
    if (!IstGeaendert())
        ZeigeFelder();
}
