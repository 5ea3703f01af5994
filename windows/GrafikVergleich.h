// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/Grafik.h"

#include <array>

// The comparison charts of up to six heating systems in the slots 0 heat
// pump, 1 oil, 2 gas, 3 night storage, 4 electric, 5 the user's own system:
// one bar per present system, in slot order, vertical or (option 1310)
// horizontal.
class CVergleichsGrafik : public CGrafik
{
    Q_OBJECT

public:
    using Werte = std::array<float, 6>;
    using Flags = std::array<int, 6>;

    explicit CVergleichsGrafik(QWidget* parent = nullptr);

    int GetAnzahlSysteme() const { return m_anzahl; }

protected:
    // The common steps of Init after the chart took its place: background,
    // the bar datasets, colours (grey in grey mode when given), captions.
    void Einrichten(std::uint16_t hintergrund, int datasets, bool ueberlappen, const COLORREF* farben,
                    const COLORREF* grau, unsigned int achsenText, unsigned int titel);
    // Copies the input, fills labels and values of the present systems
    // (dataset 1 with the second source on the heat pump's bar when
    // mitZusatz) and fits the scale to the maximum.
    void Fuellen(const Werte& werte, const Flags& flags, unsigned int zusatz, bool mitZusatz,
                 bool zusatzImMaximum, std::size_t namensLaenge);

    Werte m_werte{};
    Flags m_flags{};
    unsigned int m_zusatz = 0;
    int m_anzahl = 0;
};

// The running-cost comparison (title 3682), the heat pump's bar topped by
// the cost of its second heat source (dataset 1).
class CGrafikBKV : public CVergleichsGrafik
{
    Q_OBJECT

public:
    explicit CGrafikBKV(QWidget* parent = nullptr);
    bool Init(int controlId, QWidget* parent);
    // The same chart as a picture of the size, without a window around it.
    bool InitBild(QSize groesse);
    bool SetDaten(const Werte& kosten, const Flags& flags, unsigned int zusatz);

private:
    void Einrichten();
};

// The CO2 comparison: emissions (mode 696, title 6132) or savings (title
// 6145), in kg a year.
class CGrafikCO2 : public CVergleichsGrafik
{
    Q_OBJECT

public:
    static constexpr unsigned int kEmission = 696;

    explicit CGrafikCO2(QWidget* parent = nullptr);
    bool Init(int controlId, unsigned int modus, QWidget* parent);
    // The same look on a chart of its own at the size, never shown, to be
    // written into a picture file.
    bool InitBild(QSize groesse, unsigned int modus);
    // The number is kept and not used.
    bool SetDaten(const Werte& werte, const Flags& flags, unsigned int zahl);

private:
    void Einrichten(unsigned int modus);
};

// The economic comparison under the given title; the three cost parts are
// kept and not drawn.
class CGrafikWIV : public CVergleichsGrafik
{
    Q_OBJECT

public:
    explicit CGrafikWIV(QWidget* parent = nullptr);
    bool Init(int controlId, unsigned int titelId, QWidget* parent);
    // The same chart as a picture of the size, without a window around it.
    bool InitBild(QSize groesse, unsigned int titelId);
    bool SetDaten(const Werte& kosten, const Flags& flags, unsigned int zusatz, const Werte& a,
                  const Werte& b, const Werte& c);

private:
    void Einrichten(unsigned int titelId);

    Werte m_a{};
    Werte m_b{};
    Werte m_c{};
};
