// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/DlgBenutzer.h"

#include "core/Fehler.h"
#include "core/GlobalDB.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/choosers.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_5013.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {

struct Feld
{
    TOrbentaDatenID id;
    ui::ControlId<QLineEdit> edit;
};

// The values with their edits, in the order of the members.
constexpr std::array<Feld, CDlgBenutzer::kFelder> kFelderListe = {{
    {idFirma, vorlage5013::Firma},
    {idBenBearbeiter, vorlage5013::Bearbeiter},
    {idBenStrasse, vorlage5013::Strasse},
    {idBenOrt, vorlage5013::Ort},
    {idBenTel, vorlage5013::Telefon},
    {idBenFax, vorlage5013::Fax},
    {idBenEmail, vorlage5013::Email},
    {idBenInternet, vorlage5013::Internet},
}};

// The order in which OK writes the values: 677, 676, 678, 674, 673, 675, then
// the logo (679), 663, 680.
constexpr std::array<TOrbentaDatenID, 8> kSchreibFolge = {
    idBenEmail, idBenFax, idBenInternet, idBenOrt, idBenStrasse, idBenTel, idFirma, idBenBearbeiter};

constexpr std::uint16_t kStandardLogo = 5196;

CKVXString nichtEingegeben()
{
    return CKVXString(3719, nullptr);
}

// Where the logo's file chooser starts: in the folder of the logo shown, when
// that folder is there, else in the home folder, where the user's files are.
// A name without a folder (one of an earlier version on another system, say
// "C:\Firma\logo.bmp") counts only when its file is there.
QString startOrdner(const CKVXString& logo)
{
    if (!logo.m_str.empty()) {
        const QFileInfo datei(ui::qtext(logo));
        if (datei.exists() || (datei.path() != QLatin1String(".") && datei.dir().exists()))
            return datei.absolutePath();
    }
    return QDir::homePath();
}

} // namespace

CDlgBenutzer::CDlgBenutzer(QWidget* parent) : Dialog(kVorlage, parent)
{
    setHelpTopic(kHilfe);
    waehleDatei = [this](const QString& titel, const QString& start, const QString& filter) {
        return ui::chooseFileToOpen(widget(), titel, start, filter);
    };
}

void CDlgBenutzer::LadeWerte()
{
    const CGlobalDB db;
    const CKVXString fehlt = nichtEingegeben();
    for (std::size_t i = 0; i < kFelder; ++i) {
        CKVXString wert(db.GetBenutzerDaten(kFelderListe[i].id).GetStringVal());
        // The text of a missing value is shown as a hint, never as the value.
        if (wert.m_str == fehlt.m_str)
            wert = CKVXString();
        m_strWerte[i] = wert;
        m_strGeladen[i] = wert;
    }
    m_strLogo = CKVXString(db.GetBenutzerDaten(idBenLogo).GetStringVal());
    m_strLogoGeladen = m_strLogo;
}

void CDlgBenutzer::LadeLogo()
{
    if (!m_logo.control())
        return;
    m_bStandardLogo = m_strLogo.m_str.empty() || !IstDateiVorhanden(m_strLogo) ||
                      !m_logo.LoadFromFile(ui::qtext(m_strLogo));
    if (m_bStandardLogo)
        m_logo.LoadFromResource(kStandardLogo, QStringLiteral("BMP"));
    if (QWidget* bild = m_logo.control())
        bild->repaint();
}

bool CDlgBenutzer::onInitDialog()
{
    try {
        LadeWerte();
    } catch (const platform::UserException&) {
        // The loading ends silently; what was read stays.
    }
    QLabel* notiz = control(vorlage5013::Notiz);
    notiz->setTextFormat(Qt::RichText);
    notiz->setText(ui::tableText(4408));
    ui::showAsHint(notiz);
    m_logo.attach(control(vorlage5013::Logo));
    m_logo.SetSmooth(1);
    LadeLogo();
    widget()->setWindowTitle(ui::tableText(3085));
    static constexpr ui::ControlText kTexte[] = {
        {vorlage5013::TextFirma, 4326},       {vorlage5013::TextBearbeiter, 4397},
        {vorlage5013::TextStrasse, 4398},     {vorlage5013::TextOrt, 4401},
        {vorlage5013::TextTelefon, 4402},     {vorlage5013::TextFax, 4403},
        {vorlage5013::TextEmail, 4404},       {vorlage5013::TextInternet, 4405},
        {vorlage5013::LogoButton, 4407},      {vorlage5013::Adresse, 4305, true},
        {vorlage5013::LogoGruppe, 4406, true}};
    setControlTexts(kTexte);
    setStandardButtonTexts();
    const QString hinweis = ui::tableText(3719);
    for (const Feld& feld : kFelderListe)
        control(feld.edit)->setPlaceholderText(hinweis);
    Dialog::onInitDialog();
    connectOnce([this] {
        connect(control(vorlage5013::LogoButton), &QAbstractButton::clicked, this, [this] { OnLogoDatei(); });
    });
    return true;
}

void CDlgBenutzer::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < kFelder; ++i)
        dx.text(kFelderListe[i].edit, m_strWerte[i]);
}

void CDlgBenutzer::OnLogoDatei()
{
    try {
        const std::optional<QString> datei =
            waehleDatei ? waehleDatei(ui::tableText(3773), startOrdner(m_strLogo), ui::tableText(3173))
                        : std::nullopt;
        if (!datei) {
            if (ZeigeMeldung(5697u, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                             window()) == platform::msg::AnswerYes) {
                m_strLogo = CKVXString();
                LadeLogo();
            }
            return;
        }
        m_strLogo = ui::ktext(*datei);
        LadeLogo();
    } catch (const platform::UserException&) {
        // Reported where it arose.
    }
}

void CDlgBenutzer::onOk()
{
    if (!updateData(true))
        return;
    const CKVXString fehlt = nichtEingegeben();
    try {
        const CGlobalDB db;
        // The fields are one change of the store: the file gets them in one
        // write, and a write that fails puts the store back as the file
        // holds it, so that no later write of the file stores a part of the
        // refused OK.
        CTransaktion aenderung;
        auto schreibe = [&](TOrbentaDatenID id, const CKVXString& wert, const CKVXString& geladen) {
            // Unchanged values are left as stored (a logo path stays as the
            // user gave it, relative or not); the hint text is never a value.
            if (wert.m_str == geladen.m_str || wert.m_str == fehlt.m_str)
                return;
            db.SetBenutzerDaten(id, CKVXVariant(wert));
        };
        for (const TOrbentaDatenID id : kSchreibFolge) {
            if (id == idFirma)
                schreibe(idBenLogo, m_strLogo, m_strLogoGeladen);
            for (std::size_t i = 0; i < kFelder; ++i)
                if (kFelderListe[i].id == id)
                    schreibe(id, m_strWerte[i], m_strGeladen[i]);
        }
        aenderung.Commit();
    } catch (const platform::UserException&) {
        // The store has said why; the dialog stays open with what was typed,
        // for another OK once the file can be written.
        return;
    }
    endDialog(ui::kEndOk);
}
