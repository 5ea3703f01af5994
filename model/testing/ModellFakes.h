// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fakes of the models' calls upward (model/ProjektKontext.h), one for
// each interface. A test hands the project to the operations that take it
// and installs the others with the installers of model/ModellHooks.h.

#include "core/testing/KernFakes.h"
#include "model/ModellHooks.h"

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace testing_support {

// A project. By default no dimensioning runs, the heat pump gives 1 kW of
// every kind and the climate is 0 °C in every month. The calls that tests
// look at are recorded.
class FakeKontext : public IProjektKontext
{
public:
    bool IstDimensionierungAktiv() const override { return dimensionierung; }
    float WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art) override;
    void GetKlimaMonatsTemps(float (&tempsC)[12]) override;

    struct Abfrage
    {
        float quellenTempC;
        float vorlaufTempC;
        int art;
    };

    bool dimensionierung = false;
    // The heat pump's output (kW) by flow temperature and value type: 0 source
    // power, 1 heating output, 2 electric power.
    std::function<float(float, int)> leistung = [](float, int) { return 1.0f; };
    std::vector<Abfrage> abfragen;
    std::array<float, 12> klimaTempsC{};
};

// The program's listener to data changes: counts the notices.
class FakeDatenAenderung : public IDatenAenderung
{
public:
    void DatenGeaendert() override { ++datenGeaendert; }
    int datenGeaendert = 0;
};

// The plug-ins: solar and photovoltaics there, earth-air not loaded. The
// solar plant's collector area (value 20) and its gains of each kind per
// month; a month missing from a map has no record.
class FakePlugins : public IPluginDienste
{
public:
    bool SolarVerfuegbar() const override { return solar; }
    bool PvVerfuegbar() const override { return pv; }
    bool ErdluftGeladen() const override { return erdluft; }
    CKVXVariant GetSolarWert(const CKVXString& anlage, unsigned int id, bool anlageSelbst) override;
    void GetSolareGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) override;
    void GetKollektorErtraege(const CKVXString& anlage, unsigned int tempC,
                              CSolareGewinne& ertraege) override;
    float GetErdEinspeiseTemp(const CKVXString&, int monat) override
    {
        return erdEinspeiseTempsC.at(static_cast<std::size_t>(monat));
    }
    // Records its arguments and gives the mean of ground and air temperature.
    void KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12], const float (&luftTempsC)[12],
                               float (&korrigiertC)[12]) override;

    bool solar = true;
    bool pv = true;
    bool erdluft = false;
    float flaecheM2 = 10.0f;
    // kind -> month -> (temperature, gain per m²)
    std::map<int, std::map<int, std::pair<float, float>>> gewinneNachArt;
    // The collector's yield per m² by temperature (°C) and month; empty: the
    // plant gives no record. Every temperature asked for is recorded.
    std::function<float(unsigned int, int)> kollektorErtrag;
    std::vector<unsigned int> kollektorTemps;
    // The plant's ground feed temperature of each month (°C).
    std::array<float, 12> erdEinspeiseTempsC{};
    // The earth-air correction's calls: limit, ground and air temperatures (°C).
    struct ErdluftAufruf
    {
        float grenzTempC;
        std::array<float, 12> erdTempsC;
        std::array<float, 12> luftTempsC;
    };
    std::vector<ErdluftAufruf> erdluftAufrufe;
};

} // namespace testing_support
