// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the help pages into the manual, one PDF, with Qt's own rich text:
//
//   muldrex-handbuch <manual.pdf> <stylesheet.css> <page.htm>...
//
// The pages are printed in the order given, each from a new sheet. A page must
// carry its anchor (an element whose id is the page's name, which the help
// opens it at); links between pages become links inside the manual, and the
// pages' navigation bar (class "nawigacja") is left out. A missing or broken
// page stops the build with its file named.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

int fehler(const QString& text)
{
    std::fprintf(stderr, "muldrex-handbuch: %s\n", qPrintable(text));
    return 1;
}

std::optional<QString> lies(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

// The body of one page as it goes into the manual, or an error text.
struct Seite
{
    QString inhalt;
    QString fehler;
};

Seite seiteFuerHandbuch(const QString& datei, bool neuesBlatt)
{
    const std::optional<QString> text = lies(datei);
    if (!text)
        return {{}, QStringLiteral("%1: cannot be read").arg(datei)};
    static const QRegularExpression koerper(QStringLiteral("<body[^>]*>(.*)</body>"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = koerper.match(*text);
    if (!treffer.hasMatch())
        return {{}, QStringLiteral("%1: no <body>").arg(datei)};
    QString inhalt = treffer.captured(1);

    const QString name = QFileInfo(datei).completeBaseName();
    if (!inhalt.contains(QStringLiteral("id=\"%1\"").arg(name)))
        return {{}, QStringLiteral("%1: no element with id=\"%2\", the page's anchor").arg(datei, name)};

    static const QRegularExpression navigation(QStringLiteral("<div class=\"nawigacja\">.*?</div>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    inhalt.remove(navigation);
    // "page.htm#anker" and "page.htm" point into the manual: to the anchor, or
    // to the page's own anchor, its name.
    static const QRegularExpression mitAnker(
        QStringLiteral("href=\"[A-Za-z0-9_-]+\\.htm#([A-Za-z0-9_-]+)\""));
    inhalt.replace(mitAnker, QStringLiteral("href=\"#\\1\""));
    static const QRegularExpression ohneAnker(QStringLiteral("href=\"([A-Za-z0-9_-]+)\\.htm\""));
    inhalt.replace(ohneAnker, QStringLiteral("href=\"#\\1\""));
    if (neuesBlatt)
        inhalt = QStringLiteral("<div style=\"page-break-before: always\">%1</div>").arg(inhalt);
    return {inhalt, {}};
}

} // namespace

int main(int argc, char** argv)
{
    // No screen is needed: the pages are laid out for the printer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() < 4)
        return fehler(QStringLiteral("usage: muldrex-handbuch <manual.pdf> <stylesheet.css> <page.htm>..."));
    const QString ausgabe = argumente[1];

    const std::optional<QString> stil = lies(argumente[2]);
    if (!stil)
        return fehler(QStringLiteral("%1: cannot be read").arg(argumente[2]));

    QString html = QStringLiteral("<html><body>");
    for (qsizetype i = 3; i < argumente.size(); ++i) {
        const Seite seite = seiteFuerHandbuch(argumente[i], i > 3);
        if (!seite.fehler.isEmpty())
            return fehler(seite.fehler);
        html += seite.inhalt;
    }
    html += QStringLiteral("</body></html>");

    QTextDocument dokument;
    // The sheet's own margins frame the text on paper; the browser's margin of
    // the body would only narrow it.
    dokument.setDefaultStyleSheet(*stil + QStringLiteral("\nbody { margin: 0; }\n"));
    dokument.setHtml(html);

    // Written beside the manual and moved over it when complete, so a failed
    // run never leaves a manual that looks finished.
    const QString neu = ausgabe + QStringLiteral(".neu");
    {
        QPdfWriter pdf(neu);
        pdf.setTitle(QStringLiteral("Muldrex – podręcznik"));
        pdf.setCreator(QStringLiteral("Muldrex"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        dokument.print(&pdf);
    }
    QFile::remove(ausgabe);
    if (!QFile::rename(neu, ausgabe))
        return fehler(QStringLiteral("%1: cannot be written").arg(ausgabe));
    return 0;
}
