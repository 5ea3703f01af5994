// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/Grafik.h"

#include <QSize>

#include <array>

// The energy split of the heat demand over the outdoor-temperature classes
// -50 °C to +12 °C (index = temperature + 50) as three areas: the drive
// energy (dataset 0) in front of the environmental energy (1) in front of
// the additional energy (2).
class CGrafikEDE : public CGrafik
{
    Q_OBJECT

public:
    static constexpr int kKlassen = 63;
    using Klassen = std::array<float, kKlassen>;

    explicit CGrafikEDE(QWidget* parent = nullptr);

    bool Init(int controlId, unsigned int titelId, QWidget* parent);
    // The same look on a chart of its own at the size, never shown, to be
    // written into a picture file.
    bool InitBild(QSize groesse, unsigned int titelId);
    // The classes from first to last temperature; a temperature outside the
    // classes fails (error 3105).
    bool SetDaten(int ersteTemp, int letzteTemp, float energie, const Klassen& a, const Klassen& b,
                  const Klassen& c, const Klassen& d);

private:
    // The look from the options, for the chart's size.
    void Einrichten(unsigned int titelId);

    Klassen m_a{};
    Klassen m_b{};
    Klassen m_c{};
    Klassen m_d{};
    int m_erste = 0;
    int m_letzte = 0;
    float m_energie = 0.0f;
};
