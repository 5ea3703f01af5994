// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// The names of the text table start with a capital, as the labels that show
// them alone do. Joined into running text (a list in brackets behind a label)
// a name is written with a small first letter, as Polish writes a noun inside
// a sentence: "(w tym: pompa obiegowa c.o., pompa w obiegu solanki)". A name
// that starts with an abbreviation ("CO2", "PV") keeps its capitals.
CKVXString NameImText(const CKVXString& name);

// Each name of a list joined with ", " written as NameImText writes it.
CKVXString NamenImText(const CKVXString& liste);
