// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.h"
#include "ui_ids/vorlage_208.h"
#include "ui_ids/vorlage_215.h"
#include "ui_ids/vorlage_5026.h"
#include "ui_ids/vorlage_5027.h"
#include "windows/GrafikEDE.h"
#include "windows/GrafikVergleich.h"

#include <cstdint>

class CHMXChart;

// Writes the chart as the report picture of the id beside the report
// (GetReportBildNamen: the report's folder and base name with the id's
// suffix); bildName gets the picture's file name. 1 when written; 0 after
// any failure (an empty report path included), with message 3286 shown.
// With the report's group (bilder) the picture waits there for the report's
// other files, and a picture that cannot be written is noted there.
int SpeichereBerichtsBild(CHMXChart* grafik, const CKVXString& reportPfad, int bildId, CKVXString& bildName,
                          temporary_files::ReplacementGroup* bilder = nullptr);

// Marks the constructor of a chart dialog that is made hidden, at once, so
// that its chart can be written as a report picture.
struct CVerborgen
{};

// A dialog that one chart fills: shown modally (exec) or made hidden for a
// report picture. The window's title is the active project's name.
class CGrafikDlg : public ui::Dialog
{
    Q_OBJECT

public:
    // The picture of the chart beside the report: 1 when written, else 0
    // (message 3286 shown).
    int SpeichereGrafik(const CKVXString& reportPfad, CKVXString& bildName);
    virtual int GetBildId() const = 0;
    virtual CHMXChart* GetGrafik() const = 0;

protected:
    CGrafikDlg(std::uint32_t vorlage, QWidget* parent);
    // Builds the window without showing it on the screen, its layout done.
    void ErzeugeVerborgen();
    bool onInitDialog() override;
    // Init and SetDaten of the chart on control 1542.
    virtual void FuelleGrafik() = 0;

    // Every chart dialog's template has the placeholder.
    static constexpr int kPlatzhalter = vorlage208::Platzhalter;
    static_assert(kPlatzhalter == vorlage215::Platzhalter && kPlatzhalter == vorlage5026::Platzhalter &&
                  kPlatzhalter == vorlage5027::Platzhalter);

private:
    void prepareModeless() override;
    bool m_verborgen = false;
};

// The running-cost comparison (template 208, picture 671).
class CDlgBKGrafik : public CGrafikDlg
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage208::kVorlage;

    using Werte = CVergleichsGrafik::Werte;
    using Flags = CVergleichsGrafik::Flags;

    CDlgBKGrafik(const Werte& kosten, const Flags& flags, unsigned int zusatz, QWidget* parent);
    CDlgBKGrafik(const Werte& kosten, const Flags& flags, unsigned int zusatz, CVerborgen);
    int GetBildId() const override { return 671; }
    CHMXChart* GetGrafik() const override { return m_grafik; }

protected:
    void FuelleGrafik() override;

private:
    Werte m_kosten;
    Flags m_flags;
    unsigned int m_zusatz;
    CGrafikBKV* m_grafik = nullptr;
};

// The economic comparison (template 215) of the sums of three cost parts:
// picture 672 under the title 3718, else 685.
class CDlgWiGrafik : public CGrafikDlg
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage215::kVorlage;

    using Werte = CVergleichsGrafik::Werte;
    using Flags = CVergleichsGrafik::Flags;

    CDlgWiGrafik(const Werte& a, const Werte& b, const Werte& c, const Flags& flags, unsigned int titelId,
                 QWidget* parent);
    CDlgWiGrafik(const Werte& a, const Werte& b, const Werte& c, const Flags& flags, unsigned int titelId,
                 CVerborgen);
    int GetBildId() const override { return m_titelId == 3718 ? 672 : 685; }
    CHMXChart* GetGrafik() const override { return m_grafik; }

protected:
    void FuelleGrafik() override;

private:
    Werte m_a, m_b, m_c, m_summe{};
    Flags m_flags;
    unsigned int m_titelId;
    CGrafikWIV* m_grafik = nullptr;
};

// The energy coverage over the outdoor-temperature classes (template 5026,
// picture 695).
class CDlgEdGrafik : public CGrafikDlg
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage5026::kVorlage;

    using Klassen = CGrafikEDE::Klassen;

    CDlgEdGrafik(unsigned int titelId, const Klassen& a, const Klassen& b, const Klassen& c, const Klassen& d,
                 int letzteTemp, int ersteTemp, float energie, QWidget* parent);
    CDlgEdGrafik(unsigned int titelId, const Klassen& a, const Klassen& b, const Klassen& c, const Klassen& d,
                 int letzteTemp, int ersteTemp, float energie, CVerborgen);
    int GetBildId() const override { return 695; }
    CHMXChart* GetGrafik() const override { return m_grafik; }

protected:
    void FuelleGrafik() override;

private:
    unsigned int m_titelId;
    Klassen m_a, m_b, m_c, m_d;
    int m_letzte;
    int m_erste;
    float m_energie;
    CGrafikEDE* m_grafik = nullptr;
};

// The CO2 comparison (template 5027): emissions (mode and picture 696) or
// savings (697). The extra amount is added to the first value.
class CDlgCo2Grafik : public CGrafikDlg
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage5027::kVorlage;

    using Werte = CVergleichsGrafik::Werte;
    using Flags = CVergleichsGrafik::Flags;

    CDlgCo2Grafik(const Werte& werte, const Flags& flags, unsigned int zusatz, unsigned int modus,
                  QWidget* parent);
    CDlgCo2Grafik(const Werte& werte, const Flags& flags, unsigned int zusatz, unsigned int modus,
                  CVerborgen);
    int GetBildId() const override { return static_cast<int>(m_modus); }
    CHMXChart* GetGrafik() const override { return m_grafik; }

protected:
    void FuelleGrafik() override;

private:
    Werte m_werte;
    Flags m_flags;
    unsigned int m_zusatz;
    unsigned int m_modus;
    CGrafikCO2* m_grafik = nullptr;
};
