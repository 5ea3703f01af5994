// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The update hints the document and the application hand to the data pages,
// the master-data pages and the views (UpdateAllViews, UpdatePageDaten,
// UpdateStammBearbeiten): what changed, so that each page and view refreshes
// only what shows it. The numbers are those of the page and view contracts.
namespace UpdateHinweis {

// The project's house was filled anew.
inline constexpr unsigned int kHaus = 19;
// The tariff of the project, or of the master data.
inline constexpr unsigned int kTarif = 20;
// The project's combined heat source.
inline constexpr unsigned int kWQuelle = 21;
// The heat pump of the project, or of the master data.
inline constexpr unsigned int kWPumpe = 22;
// The name of the project's solar collector or photovoltaic plant.
inline constexpr unsigned int kAnlagenName = 23;
// The project's notes.
inline constexpr unsigned int kNotiz = 24;
// The heat pump's unit count.
inline constexpr unsigned int kAnzahlWP = 35;
// A new tariff, heat pump or soil type was created (its name comes along).
inline constexpr unsigned int kNeuerTarif = 39;
inline constexpr unsigned int kNeueWPumpe = 40;
inline constexpr unsigned int kNeueBodenart = 41;
// The colour options changed: every window repaints.
inline constexpr unsigned int kFarben = 49;
// The expert mode was switched.
inline constexpr unsigned int kExpertenModus = 50;
// Everything: pages built or filled anew.
inline constexpr unsigned int kAlles = 70;

} // namespace UpdateHinweis
