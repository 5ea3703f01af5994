// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

class QComboBox;

// A page's list of component names (tariffs, heat pumps), kept in step with
// the names added to and deleted from the store. Both change the list
// without its signals.

// Adds the name: in sorted lists at its place in the Polish alphabet with
// numbers by their value, else at the end. False when it was listed already;
// error 3403 when the list does not take it.
bool FuegeNamenEin(QComboBox& liste, const CKVXString& name, bool sortiert);

// Removes the name and selects the list's first entry. False when the list
// is empty then; error 3405 when the name stays listed.
bool EntferneNamen(QComboBox& liste, const CKVXString& name);
