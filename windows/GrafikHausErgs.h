// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/Grafik.h"

#include <QSize>

#include <array>
#include <cstdint>
#include <memory>

class COrbentaDoc;
class COrbentaErgebnisse;

// What the house chart asks of the project document.
class IHausErgsQuelle
{
public:
    virtual ~IHausErgsQuelle() = default;
    // The month's mean heat demand with gains, kW.
    virtual float MomentanerHeizbedarf(int monat) = 0;
    virtual void MonatlicherWWbedarf(float (&bedarfKWh)[12]) = 0;
    virtual bool IstHausHOK() = 0;
    virtual bool IstSolarProjekt() = 0;
    virtual bool ProjMitKuehl() = 0;
};

// The house's monthly heat demand (bars, dataset 0), hot-water demand (bars,
// 1, stacked on the heat) and energy gains (a line, 2, scaled to peak at two
// thirds of the scale); dataset 3 (cooling) stays empty.
class CGrafikHausErgs : public CGrafik
{
    Q_OBJECT

public:
    using Monate = std::array<float, 12>;

    explicit CGrafikHausErgs(QWidget* parent = nullptr);
    ~CGrafikHausErgs() override;

    // A missing document fails with the general failure.
    bool Init(COrbentaDoc* doc, int controlId, QWidget* parent);
    bool Init(std::shared_ptr<IHausErgsQuelle> quelle, int controlId, QWidget* parent);
    // The chart drawn without a window around it, at the size of a picture.
    bool InitBild(QSize groesse, COrbentaDoc* doc);
    bool InitBild(QSize groesse, std::shared_ptr<IHausErgsQuelle> quelle);
    // The first two arrays are replaced by the document's values.
    bool SetDaten(const COrbentaErgebnisse& ergebnisse, const Monate& heizung, const Monate& warmwasser,
                  std::uint8_t flags);

    const Monate& GetHeizung() const { return m_heizung; }
    const Monate& GetWarmwasser() const { return m_warmwasser; }
    const Monate& GetGewinne() const { return m_gewinne; }

private:
    void Einrichten();
    void UpdateMomentanerHeizbedarf();
    void UpdateMonatlicherWWbedarf();
    void UpdateMonatlicherSolarGewinn(const COrbentaErgebnisse& ergebnisse);
    void UpdateMonatlicherKuehlBedarf();
    double SkalenMaximum() const;

    std::shared_ptr<IHausErgsQuelle> m_quelle;
    Monate m_heizung{};
    Monate m_warmwasser{};
    Monate m_gewinne{};
    double m_maxHeizung = 0;
    double m_maxWarmwasser = 0;
    double m_maxGewinnHOK = 0;
    double m_maxGewinnSolar = 0;
    double m_maxKuehlung = 0;
    std::uint8_t m_flags = 0;
};
