// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/AboutDlg.h"

#include "core/Anwendung.h"
#include "platform/os/message_service.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_132.h"
#include "ui_ids/vorlage_184.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

// A version line: "?.??" when unknown.
QString version(const CKVXString& v)
{
    // Only an empty string counts as unknown; any other text, even blanks, is shown as it is.
    return v.m_str.empty() ? QStringLiteral("?.??") : ui::qtext(v);
}

} // namespace

// ------------------------------------------------------------ the module list

CDlgModule::CDlgModule(CModulAnzeige anzeige, QWidget* parent)
    : Dialog(kVorlage, parent), m_anzeige(std::move(anzeige))
{}

// Fills the list from the dialog's own copy of CModulAnzeige in this order: paths, versions, one
// check box and version label per module, the photovoltaics pair hidden outside the Polish market,
// then the table texts; it always returns true.
bool CDlgModule::onInitDialog()
{
    // The files in use, shortened to their fields, whole in their tooltips.
    const std::pair<ui::ControlId<QLabel>, QString> pfade[] = {
        {vorlage184::DatenDatei,
         m_anzeige.datenDatei.m_str.empty() ? ui::tableText(3241) : ui::qtext(m_anzeige.datenDatei)},
        {vorlage184::BiboDatei,
         m_anzeige.biboDatei.m_str.empty() ? ui::tableText(3242) : ui::qtext(m_anzeige.biboDatei)},
    };
    // A missing file's table text goes through the same shortening as a real path, and the tooltip
    // keeps the text before shortening, so a long path can still be read in full.
    for (const auto& [id, pfad] : pfade) {
        QLabel* feld = control(id);
        feld->setText(ui::qtext(platform::messageService().compactPath(ui::ktext(pfad).m_str, nullptr)));
        feld->setToolTip(pfad);
        feld->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    const std::pair<ui::ControlId<QLabel>, QString> versionen[] = {
        {vorlage184::BiboVersion, version(m_anzeige.biboVersion)},
        {vorlage184::ProgrammVersion, version(m_anzeige.programmVersion)},
        {vorlage184::GlobVersion, version(m_anzeige.globVersion)},
        {vorlage184::SpracheVersion, version(m_anzeige.spracheVersion)},
    };
    for (const auto& [id, text] : versionen)
        control(id)->setText(text);
    // Each module is bound by reference into m_anzeige, which the dialog owns, so this local array
    // copies no module data.
    const struct
    {
        ui::ControlId<QCheckBox> check;
        ui::ControlId<QLabel> version;
        const CModulAnzeige::Modul& modul;
    } module[] = {
        {vorlage184::Erdluft, vorlage184::ErdluftVersion, m_anzeige.erdluft},
        {vorlage184::Solar, vorlage184::SolarVersion, m_anzeige.solar},
        {vorlage184::Pv, vorlage184::PvVersion, m_anzeige.pv},
        {vorlage184::Report, vorlage184::ReportVersion, m_anzeige.report},
    };
    for (const auto& m : module) {
        QCheckBox* box = control(m.check);
        box->setChecked(m.modul.geladen);
        // Shown only: a click of the user puts the tick back.
        box->setFocusPolicy(Qt::NoFocus);
        // The lambda captures the loaded flag by value and has the box as its context, so each
        // click restores the state set at opening, and the connection ends with the box.
        connect(box, &QAbstractButton::clicked, box,
                [box, geladen = m.modul.geladen] { box->setChecked(geladen); });
        control(m.version)->setText(m.modul.geladen ? ui::qtext(m.modul.version) : QString());
    }
    // Of the four modules, only the photovoltaics box gets no table text below; outside this
    // market both of its controls are hidden.
    if (MarktVonCode(m_anzeige.sprachCode) != EMarkt::Polen) {
        control(vorlage184::Pv)->setVisible(false);
        control(vorlage184::PvVersion)->setVisible(false);
    }
    widget()->setWindowTitle(ui::tableText(3086));
    setControlTexts({{vorlage184::TextDatenDatei, 4712},
                     {vorlage184::TextBiboDatei, 3116},
                     {vorlage184::TextVersion, 4714},
                     {vorlage184::TextProgramm, 7810},
                     {vorlage184::TextGlob, 7811},
                     {vorlage184::TextSprache, 7812},
                     {vorlage184::Erdluft, 4715},
                     {vorlage184::Solar, 4717},
                     {vorlage184::Report, 4718},
                     {ui::kIdOk, 5177}});
    return true;
}

// ------------------------------------------------------------ the about box

CAboutDlg::CAboutDlg(CModulAnzeige anzeige, QWidget* parent)
    : Dialog(kVorlage, parent), m_anzeige(std::move(anzeige))
{
    setHelpTopic(kHilfe);
}

// The version line starts as table text 3322 and is replaced by text 3324, formatted with the
// program version, only when that version is known.
bool CAboutDlg::onInitDialog()
{
    widget()->setWindowTitle(ui::tableText(4225));
    QString zeile = ui::tableText(3322);
    if (!m_anzeige.programmVersion.m_str.empty()) {
        CKVXString text;
        text.Format(3324u, m_anzeige.programmVersion);
        zeile = ui::qtext(text);
    }
    control(vorlage132::Version)->setText(zeile);
    setControlTexts({{vorlage132::Name, 4222},
                     {vorlage132::Lizenz, 5307},
                     {vorlage132::Diagramme, 4016},
                     {vorlage132::Oberflaeche, 4017},
                     {vorlage132::Mehr, 4022}});
    setStandardButtonTexts();
    // The program's icon as the program set it.
    control(vorlage132::Symbol)->setPixmap(QGuiApplication::windowIcon().pixmap(48, 48));
    // m_bild is a member, so the picture control lives as long as the dialog; it is attached to
    // the Bild label before its smoothing and bitmap resource are set.
    m_bild.attach(control(vorlage132::Bild));
    m_bild.SetSmooth(1);
    m_bild.LoadFromResource(160, QStringLiteral("BMP"));
    // Enter closes the box wherever the focus stands: OK is the default
    // button, and the other buttons do not take Enter over when they hold the
    // focus (the module list's button does after that list was closed).
    control(vorlage132::Mehr)->setAutoDefault(false);
    control<QPushButton>(ui::kIdHelp)->setAutoDefault(false);
    auto* ok = control<QPushButton>(ui::kIdOk);
    ok->setDefault(true);
    ok->setFocus();
    // The click handler has the dialog as its context and opens the module list modally.
    connectOnce([this] {
        connect(control(vorlage132::Mehr), &QAbstractButton::clicked, this,
                [this] { OnWeitereInformationen(); });
    });
    return true;
}

// Blocks in exec until the module list is closed; the list gets its own copy of the data and no
// parent widget.
void CAboutDlg::OnWeitereInformationen()
{
    CDlgModule module(m_anzeige);
    module.exec();
}
