// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/AboutDlg.h"

#include "platform/os/message_service.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

constexpr int kIdVersion = 1254;
constexpr int kIdMehr = 1383;

QString qt(const CKVXString& text)
{
    return QString::fromStdU16String(text.m_str);
}

QString ausTabelle(unsigned int id)
{
    return qt(CKVXString(id, nullptr));
}

// A version line: "?.??" when unknown.
QString version(const CKVXString& v)
{
    return v.m_str.empty() ? QStringLiteral("?.??") : qt(v);
}

} // namespace

// ------------------------------------------------------------ the module list

CDlgModule::CDlgModule(CModulAnzeige anzeige, QWidget* parent)
    : Dialog(184, parent), m_anzeige(std::move(anzeige))
{}

bool CDlgModule::onInitDialog()
{
    // The files in use, shortened to their fields, whole in their tooltips.
    const std::pair<int, QString> pfade[] = {
        {1266, m_anzeige.datenDatei.m_str.empty() ? ausTabelle(3241) : qt(m_anzeige.datenDatei)},
        {1294, m_anzeige.biboDatei.m_str.empty() ? ausTabelle(3242) : qt(m_anzeige.biboDatei)},
    };
    for (const auto& [id, pfad] : pfade) {
        if (auto* feld = control<QLabel>(id)) {
            feld->setText(QString::fromStdU16String(
                platform::messageService().compactPath(pfad.toStdU16String(), nullptr)));
            feld->setToolTip(pfad);
            feld->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
    }
    const std::pair<int, QString> versionen[] = {
        {1318, version(m_anzeige.biboVersion)},
        {7813, version(m_anzeige.programmVersion)},
        {7814, version(m_anzeige.globVersion)},
        {7815, version(m_anzeige.spracheVersion)},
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
        {1397, 1193, m_anzeige.erdluft},
        {1399, 1320, m_anzeige.solar},
        {1401, 1195, m_anzeige.pv},
        {1400, 1321, m_anzeige.report},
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
            feld->setText(m.modul.geladen ? qt(m.modul.version) : QString());
    }
    if (m_anzeige.sprachCode != 13)
        for (const int id : {1401, 1195})
            if (QWidget* c = control(id))
                c->setVisible(false);
    widget()->setWindowTitle(ausTabelle(3086));
    setControlTexts({{1915, 4712},
                     {1916, 3116},
                     {1917, 4714},
                     {7810, 7810},
                     {7811, 7811},
                     {7812, 7812},
                     {1397, 4715},
                     {1399, 4717},
                     {1400, 4718},
                     {ui::kIdOk, 5177}});
    return true;
}

// ------------------------------------------------------------ the about box

CAboutDlg::CAboutDlg(CModulAnzeige anzeige, QWidget* parent)
    : Dialog(132, parent), m_anzeige(std::move(anzeige))
{}

bool CAboutDlg::onInitDialog()
{
    widget()->setWindowTitle(ausTabelle(4225));
    QString zeile = ausTabelle(3322);
    if (!m_anzeige.programmVersion.m_str.empty()) {
        CKVXString text;
        text.Format(3324u, m_anzeige.programmVersion);
        zeile = qt(text);
    }
    if (auto* feld = control<QLabel>(kIdVersion))
        feld->setText(zeile);
    setControlTexts({{1298, 4222}, {1299, 5307}, {2167, 4016}, {1566, 4017}, {kIdMehr, 4022}});
    setStandardButtonTexts();
    // The program's icon as the program set it.
    if (auto* symbol = control<QLabel>(128))
        symbol->setPixmap(QGuiApplication::windowIcon().pixmap(48, 48));
    if (QWidget* bild = control(160)) {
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
        if (auto* hilfe = control<QAbstractButton>(ui::kIdHelp))
            connect(hilfe, &QAbstractButton::clicked, this, [this] { ZeigeHilfe(); });
    }
    return true;
}

void CAboutDlg::OnWeitereInformationen()
{
    CDlgModule module(m_anzeige);
    module.exec();
}

void CAboutDlg::ZeigeHilfe()
{
    if (helpHandler)
        helpHandler(u"kontakt");
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ZeigeHilfe();
        return true;
    }
    return ui::Dialog::eventFilter(watched, event);
}
