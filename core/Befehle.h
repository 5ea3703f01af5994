// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's commands by name. The numbers are those of the menus, the
// accelerators, the dialog bar and the project view's buttons in the language
// library's resources, which send them; code names a command only through
// this enum. The window layer routes plain ints (BefehlsId turns a command into
// one); the main window's own commands (exit, status bar, cascade, tile,
// arrange) carry the numbers the window layer gives them.
enum class EBefehl : int
{
    // ---- File
    DateiNeu = 57600,
    DateiOeffnen = 57601,
    ProjektSchliessen = 57602,
    // The four recent projects, newest first.
    Zuletzt1 = 57616,
    Zuletzt2 = 57617,
    Zuletzt3 = 57618,
    Zuletzt4 = 57619,
    Beenden = 57665,
    // ---- Edit: in the menus and keys, carried out by no window of the program
    Ausschneiden = 57635,
    Kopieren = 57634,
    Einfuegen = 57637,
    NaechsterBereich = 57680,
    VorigerBereich = 57681,
    // ---- Project
    ProjektKopieren = 40006,
    DatenBearbeiten = 40007,
    ProjektDaten = 40008,
    HausDaten = 40009,
    WarmwasserDaten = 40010,
    SolarDaten = 40011,
    WQMedium = 40012,
    WQAbsorber = 40013,
    PvDaten = 32864,
    ProjektAnsicht = 40014,
    HausErgebnisse = 40015,
    QuellenErgebnisse = 40016,
    JahresErgebnisse = 40017,
    Aufwandszahl = 40018,
    Dimensionieren = 40021,
    HeizkostenVergleich = 40022,
    ReportErstellen = 40023,
    ReportAnzeigen = 40024,
    Energiedeckung = 40001,
    Co2Vergleich = 40003,
    JazVDI4650 = 32860,
    // The project view's hidden cooling-data button: never enabled.
    KuehlDaten = 32817,
    // ---- Master data and tools
    NeuerTarif = 32833,
    StammWPumpen = 32834,
    StammTarife = 32835,
    Bodenarten = 32836,
    Bodentemperaturen = 32837,
    Wetterdaten = 32838,
    Klimaorte = 32839,
    BenutzerDaten = 32843,
    Optionen = 40019,
    DatenSicherung = 40020,
    KomponentenLoeschen = 40025,
    // ---- View and Window
    Statusleiste = 59393,
    Ueberlappend = 57650,
    Nebeneinander = 57651,
    SymboleAnordnen = 57649,
    // ---- Help
    Hilfe = 57670,
    // Shift+F1: the framework's context help, which ends in the same help.
    KontextHilfe = 57669,
    HilfeSuchen = 40026,
    Handbuch = 32859,
    ProgrammInfo = 57664,
};

// The number the menus and the window layer's command routing carry.
constexpr int BefehlsId(EBefehl befehl)
{
    return static_cast<int>(befehl);
}
