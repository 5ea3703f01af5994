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

} // namespace ui
