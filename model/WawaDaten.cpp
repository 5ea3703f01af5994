// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WawaDaten.h"

// SpeicherTyp starts at -1 and Faktor at 1, while every other number starts at 0.
CWawaDaten::CWawaDaten()
    : QuellenTemp(0.0f), MaxVorlaufTemp(0), SpeicherTyp(-1), KaltWTemp(0), EintrittsTemp(0), LiterProTag(0),
      WWSollTemp(0), WWTVerluste(0), WWmitWP(0), Faktor(1.0f), ElEnergie(0.0f), RestEnergie(0.0f),
      QuellEnergie(0.0f), Laufzeit(0.0f), WWEnergieGesamt(0.0f)
{}

CWawaDaten::~CWawaDaten() = default;

// The inputs, Faktor included, stay as they are.
void CWawaDaten::ClearErgebnisse()
{
    ElEnergie = 0.0f;
    RestEnergie = 0.0f;
    QuellEnergie = 0.0f;
    Laufzeit = 0.0f;
    WWEnergieGesamt = 0.0f;
}
