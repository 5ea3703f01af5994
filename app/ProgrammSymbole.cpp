// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgrammSymbole.h"

#include "app/Programm.h"

#include "platform/ui/pictures.h"

#include <QApplication>

#include <cstdio>
#include <utility>

bool SetzeProgrammSymbol()
{
    QString fehler;
    const QIcon symbol = platform::ui::loadIcon(kProgrammSymbolID, &fehler);
    if (symbol.isNull()) {
        std::fprintf(stderr, "muldrex: %s\n", qPrintable(fehler));
        return false;
    }
    QApplication::setWindowIcon(symbol);
    return true;
}

void MitProgrammSymbol(CProgrammOptionen& optionen)
{
    optionen.verbunden = [danach = std::move(optionen.verbunden)](CLaufendesProgramm& laufend) {
        SetzeProgrammSymbol();
        if (danach)
            danach(laufend);
    };
}

QIcon ProjektSymbol()
{
    return platform::ui::loadIcon(kProjektSymbolID);
}
