// SPDX-License-Identifier: GPL-3.0-or-later
// The program: Qt and the message boxes, then the program's run.
#include "app/Kommandozeile.h"
#include "app/Programm.h"
#include "app/ProgrammSymbole.h"

#include "windows/NameDlg.h"

#include "platform/os/hooks.h"
#include "platform/os/text.h"
#include "ui/qt_document_handler.h"
#include "ui/qt_message_service.h"
#include "ui/qt_text.h"
#include "ui/read_only_look.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // "--help" and "--version" answer on the terminal before any window.
    {
        std::vector<std::u16string> argumente;
        for (int i = 1; i < argc; ++i)
            argumente.push_back(platform::fromUtf8(argv[i]));
        if (const auto auskunft = KommandozeilenAuskunft(argumente)) {
            std::fputs(auskunft->c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    QApplication qtApp(argc, argv);
    // Numbers in files and the text table are written with a point whatever
    // the user's language; Qt has just set the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
    ui::installReadOnlyLook(qtApp);

    ui::QtMessageService meldungen(FrageNeuenNamen);
    platform::ScopedMessageService meldungenAktiv(&meldungen);
    // Reports are shown and printed through the desktop and Qt's print dialog.
    ui::QtDocumentHandler dokumente;
    platform::ScopedDocumentHandler dokumenteAktiv(&dokumente);

    std::vector<std::u16string> argumente;
    const QStringList qtArgumente = QApplication::arguments();
    for (qsizetype i = 1; i < qtArgumente.size(); ++i)
        argumente.push_back(ui::ktext(qtArgumente[i]).m_str);
    CProgrammOptionen optionen = CProgrammOptionen::Desktop();
    MitProgrammSymbol(optionen);
    return LaufeProgramm(std::move(argumente), std::move(optionen));
}
