// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QTranslator* installQtTranslation(const QString& language)
{
    auto* app = QCoreApplication::instance();
    // Without an application there is nothing to own or install the translator, so null is
    // returned, the same answer as a missing translation.
    if (!app)
        return nullptr;
    // Owned by the application, which removes it when it goes.
    auto* translator = new QTranslator(app);
    // If loading or installing fails, the translator is deleted at once instead of staying on the
    // application as an unused child until it ends.
    if (!translator->load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void useLanguageLocaleWithoutRegionalSettings(const QString& language)
{
    // Only the C locale counts as no regional settings; any other system language leaves Qt's
    // default locale as the environment set it.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(language));
}

} // namespace ui
