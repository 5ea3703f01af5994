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

constexpr int kIdVersion = vorlage132::id1254;
constexpr int kIdMehr = vorlage132::id1383;

// A version line: "?.??" when unknown.
QString version(const CKVXString& v)
{
    return v.m_str.empty() ? QStringLiteral("?.??") : ui::qtext(v);
}

} // namespace

// ------------------------------------------------------------ the module list

CDlgModule::CDlgModule(CModulAnzeige anzeige, QWidget* parent)
    : Dialog(kVorlage, parent), m_anzeige(std::move(anzeige))
{}

bool CDlgModule::onInitDialog()
{
    // The files in use, shortened to their fields, whole in their tooltips.
    const std::pair<int, QString> pfade[] = {
        {vorlage184::id1266,
         m_anzeige.datenDatei.m_str.empty() ? ui::tableText(3241) : ui::qtext(m_anzeige.datenDatei)},
        {vorlage184::id1294,
         m_anzeige.biboDatei.m_str.empty() ? ui::tableText(3242) : ui::qtext(m_anzeige.biboDatei)},
    };
    for (const auto& [id, pfad] : pfade) {
        if (auto* feld = control<QLabel>(id)) {
            feld->setText(ui::qtext(platform::messageService().compactPath(ui::ktext(pfad).m_str, nullptr)));
            feld->setToolTip(pfad);
            feld->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
    }
    const std::pair<int, QString> versionen[] = {
        {vorlage184::id1318, version(m_anzeige.biboVersion)},
        {vorlage184::id7813, version(m_anzeige.programmVersion)},
        {vorlage184::id7814, version(m_anzeige.globVersion)},
        {vorlage184::id7815, version(m_anzeige.spracheVersion)},
    };
    for (const auto& [id, text] : versionen)
        if (auto* feld = control<QLabel>(id))
            feld->setText(text);
    const struct
    {
        int check;
        int version;
        const CModulAnzeige::Modul& modul;
    } module[] = {
        {vorlage184::id1397, vorlage184::id1193, m_anzeige.erdluft},
        {vorlage184::id1399, vorlage184::id1320, m_anzeige.solar},
        {vorlage184::id1401, vorlage184::id1195, m_anzeige.pv},
        {vorlage184::id1400, vorlage184::id1321, m_anzeige.report},
    };
    for (const auto& m : module) {
        if (auto* box = control<QCheckBox>(m.check)) {
            box->setChecked(m.modul.geladen);
            // Shown only: a click of the user puts the tick back.
            box->setFocusPolicy(Qt::NoFocus);
            connect(box, &QAbstractButton::clicked, box,
                    [box, geladen = m.modul.geladen] { box->setChecked(geladen); });
        }
        if (auto* feld = control<QLabel>(m.version))
            feld->setText(m.modul.geladen ? ui::qtext(m.modul.version) : QString());
    }
    if (MarktVonCode(m_anzeige.sprachCode) != EMarkt::Polen)
        for (const int id : {vorlage184::id1401, vorlage184::id1195})
            if (QWidget* c = control(id))
                c->setVisible(false);
    widget()->setWindowTitle(ui::tableText(3086));
    setControlTexts({{vorlage184::id1915, 4712},
                     {vorlage184::id1916, 3116},
                     {vorlage184::id1917, 4714},
                     {vorlage184::id7810, 7810},
                     {vorlage184::id7811, 7811},
                     {vorlage184::id7812, 7812},
                     {vorlage184::id1397, 4715},
                     {vorlage184::id1399, 4717},
                     {vorlage184::id1400, 4718},
                     {ui::kIdOk, 5177}});
    return true;
}

// ------------------------------------------------------------ the about box

CAboutDlg::CAboutDlg(CModulAnzeige anzeige, QWidget* parent)
    : Dialog(kVorlage, parent), m_anzeige(std::move(anzeige))
{
    setHelpTopic(kHilfe);
}

bool CAboutDlg::onInitDialog()
{
    widget()->setWindowTitle(ui::tableText(4225));
    QString zeile = ui::tableText(3322);
    if (!m_anzeige.programmVersion.m_str.empty()) {
        CKVXString text;
        text.Format(3324u, m_anzeige.programmVersion);
        zeile = ui::qtext(text);
    }
    if (auto* feld = control<QLabel>(kIdVersion))
        feld->setText(zeile);
    setControlTexts({{vorlage132::id1298, 4222},
                     {vorlage132::id1299, 5307},
                     {vorlage132::id2167, 4016},
                     {vorlage132::id1566, 4017},
                     {kIdMehr, 4022}});
    setStandardButtonTexts();
    // The program's icon as the program set it.
    if (auto* symbol = control<QLabel>(vorlage132::id128))
        symbol->setPixmap(QGuiApplication::windowIcon().pixmap(48, 48));
    if (QWidget* bild = control(vorlage132::id160)) {
        m_bild.attach(bild);
        m_bild.SetSmooth(1);
        m_bild.LoadFromResource(160, QStringLiteral("BMP"));
    }
    // Enter closes the box wherever the focus stands: OK is the default
    // button, and the other buttons do not take Enter over when they hold the
    // focus (the module list's button does after that list was closed).
    for (const int id : {kIdMehr, static_cast<int>(ui::kIdHelp)})
        if (auto* knopf = control<QPushButton>(id))
            knopf->setAutoDefault(false);
    if (auto* ok = control<QPushButton>(ui::kIdOk)) {
        ok->setDefault(true);
        ok->setFocus();
    }
    if (!m_bVerbunden) {
        m_bVerbunden = true;
        if (auto* mehr = control<QAbstractButton>(kIdMehr))
            connect(mehr, &QAbstractButton::clicked, this, [this] { OnWeitereInformationen(); });
    }
    return true;
}

void CAboutDlg::OnWeitereInformationen()
{
    CDlgModule module(m_anzeige);
    module.exec();
}
