// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shipped library from its checked source tables through the
// system's own store, so the file is in the library's exact format.
#pragma once

#include "data/tools/BibQuellen.h"

#include <filesystem>
#include <string>

namespace bibgen {

// The names the library gives its records: the base name, then the library
// marker (text 3621 of the loaded text table). Climate places, tariffs and
// heat pumps join it with a blank, the places of weather days, ground and
// sunshine and the soils, media and materials with "_", as the program's own
// default names do.
std::u16string Bibliotheksmarke();
std::u16string KlimaortName(const Klimaort& ort);
std::u16string NebenortName(const Klimaort& ort);
std::u16string SatzName(const std::string& name, const char16_t* verbinder);
// A heat pump's name: the model with the marker; the VDI 4650 reference twin
// of a modulating unit is the unit's name followed by "_VDI4650", as the
// program looks it up; the sample record (text 3612, muster) is joined by "_".
std::u16string WaermepumpenName(const std::string& name, const std::u16string& muster);

// Writes the library to ziel. The store is the shared library's user-database
// store, named after a new file beside ziel (a name without ".dat", so the
// list sections are written bare, as in every library); the flushed file then
// replaces ziel. The shared library must be initialised with its text table
// and hold no user database yet. On any failure the new file is removed and
// ziel left as it was.
void SchreibeBibliothek(const Bibliothek& bib, const std::filesystem::path& ziel);

// The tool: reads every table of the source folder, then writes ziel. Returns
// the process exit code; faults go to standard error, naming file and line.
int Generiere(const std::filesystem::path& quellOrdner, const std::filesystem::path& ziel);

} // namespace bibgen
