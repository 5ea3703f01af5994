// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTranslator;

namespace ui {

// Loads Qt's own translation of the language ("pl": qtbase_pl.qm from Qt's
// translations folder, Debian package qt6-translations-l10n) into the
// application, so that what Qt itself writes speaks the program's language:
// the Yes/No/OK/Cancel buttons of message boxes and questions, the file and
// folder choosers, the context menus of edit fields. The translation stays
// installed until the application ends or the translator returned is
// deleted. Null when Qt has no translation of that language here: Qt's texts
// then stay English.
QTranslator* installQtTranslation(const QString& language);

// Makes the locale of the language ("pl": Polish) Qt's default locale when the
// environment names no regional settings (the C or POSIX locale, where Qt
// would write dates the English way, "15 Dec 2026"); regional settings that
// the user chose stay in force, as dates in the report follow them. Only
// what the windows write through Qt changes: the C library's numbers keep
// the LC_NUMERIC the program set, so data files and formatted texts keep
// their ".".
void useLanguageLocaleWithoutRegionalSettings(const QString& language);

} // namespace ui
