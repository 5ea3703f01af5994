// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/TemporaryFiles.h"
#include "windows/Grafik.h"

#include <QSize>

#include <array>

struct CPvErtragAnzeige;

// The monthly photovoltaic yield in three shares as vertical bars: the
// household's (dataset 0), the heat pump's (1) and the charging share (2),
// stacked on each other through overlapping bars.
class CGrafikPV : public CGrafik
{
    Q_OBJECT

public:
    using Monate = std::array<float, 12>;

    explicit CGrafikPV(QWidget* parent = nullptr);

    // Takes the place of the control of the id in parent and sets the look
    // from the options. False after a failure (the chart is hidden then).
    bool Init(int controlId, QWidget* parent);
    // The same look on a chart of its own at the size, never shown, to be
    // written into a picture file.
    bool InitBild(QSize groesse);
    // The three shares, twelve months each; false after a failure (the
    // chart is hidden then).
    bool SetDaten(const Monate& haushalt, const Monate& waermepumpe, const Monate& es);

    double GetMaxHH() const { return m_maxHH; }
    double GetMaxWP() const { return m_maxWP; }
    double GetMaxES() const { return m_maxES; }

private:
    // The look from the options, for the chart's size.
    bool Gestalte();
    void UpdateHHErtrag();
    void UpdateWPErtrag();
    void UpdateESErtrag();

    Monate m_HH{};
    Monate m_WP{};
    Monate m_ES{};
    double m_maxHH = 0;
    double m_maxWP = 0;
    double m_maxES = 0;
};

// The report's picture 700: the monthly yields in their shares (kWh, January
// first) drawn as the photovoltaics page draws them, written beside the
// report under the picture's name (GetReportBildNamen); bildName gets that
// name. 1 when written; 0 after any failure, with message 3286 shown. With
// the report's group (bilder) the picture waits there for the report's other
// files, and a picture that cannot be written is noted there.
int SpeicherePvBerichtsBild(const CPvErtragAnzeige& anzeige, const CKVXString& reportPfad,
                            CKVXString& bildName, temporary_files::ReplacementGroup* bilder = nullptr);
