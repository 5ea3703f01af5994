// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgrammSymbole.h"

#include "app/Programm.h"

#include "ui/pictures.h"

#include <QApplication>

#include <cstdio>
#include <utility>

bool SetzeProgrammSymbol()
{
    QString fehler;
    const QIcon symbol = ui::loadIcon(kProgrammSymbolID, &fehler);
    if (symbol.isNull()) {
        std::fprintf(stderr, "muldrex: %s\n", qPrintable(fehler));
        return false;
    }
    QApplication::setWindowIcon(symbol);
    return true;
}

void MitProgrammSymbol(CProgrammOptionen& optionen)
{
    // As soon as the language library is open: the start-up's own messages
    // and the first start's data-folder dialog carry the icon too.
    optionen.spracheGeladen = [danach = std::move(optionen.spracheGeladen)] {
        SetzeProgrammSymbol();
        if (danach)
            danach();
    };
}

QIcon ProjektSymbol()
{
    return ui::loadIcon(kProjektSymbolID);
}
