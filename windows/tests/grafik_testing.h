// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the result charts' tests: the program options the charts
// read, the shipped texts, a dialog with a placeholder control of a given
// size, and the bars a recording painter saw.
#pragma once

#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "core/testing/KernFakes.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/painting_surface.h"
#include "ui_ids/vorlage_208.h"
#include "windows/HMXChart.h"

#include <QFrame>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grafik_testing {

using testing_support::messages;
using ui::RecordingPainter;

// The chart dialogs' placeholder, which the test dialogs give their frame.
inline constexpr int kPlatzhalter = vorlage208::Platzhalter;

// The colour options with their program defaults, the switches off.
class GrafikAnwendung : public testing_support::FakeAnwendung
{
public:
    GrafikAnwendung()
    {
        struct Farbe
        {
            std::uint16_t id;
            const char16_t* key;
            long wert;
        };
        const Farbe farben[] = {
            {1283, u"ColorSTemp", 0x0000FF},       {1285, u"ColorBkgndHaus", 0xFFFFFF},
            {1287, u"ColorHeizBedarf", 0x0000FF},  {1288, u"ColorWaWaBedarf", 0xFF0000},
            {1296, u"ColorSolarGewinn", 0x00FF00}, {1306, u"ColorBkgndWIV", 0xF0F0F0},
            {1307, u"ColorBkgndBKV", 0xE0E0E0},    {1308, u"ColorWIV", 0x00FFFF},
            {1309, u"ColorBKV", 0x0000FF},         {1310, u"KVhorizontal", 0},
            {1346, u"ColorBKV2", 0xFF0000},        {1355, u"GSW", 0},
        };
        for (const Farbe& f : farben)
            optionen.AddLongOption(f.id, CKVXString(f.key), f.wert, 1);
        optionen.AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(u"Pellet"), 1);
    }
    void setze(std::uint16_t id, long wert) { optionen.SetLongWert(id, wert); }
};

class GrafikTest : public ::testing::Test
{
protected:
    GrafikTest() : m_hook(&m_anwendung) {}

    // A dialog of the size with the placeholder control 1542 filling it but
    // for a margin of 5 pixels.
    QWidget& dialog(int breite, int hoehe)
    {
        m_dialog = std::make_unique<QWidget>();
        m_dialog->resize(breite, hoehe);
        auto* rahmen = new QFrame(m_dialog.get());
        rahmen->setObjectName(QStringLiteral("id%1").arg(kPlatzhalter));
        rahmen->setGeometry(5, 5, breite - 10, hoehe - 10);
        return *m_dialog;
    }

    // The filled rectangles drawn in the colour.
    static std::vector<QRect> balken(const RecordingPainter& painter, COLORREF farbe)
    {
        const QColor colour(static_cast<int>(farbe & 0xFF), static_cast<int>((farbe >> 8) & 0xFF),
                            static_cast<int>((farbe >> 16) & 0xFF));
        std::vector<QRect> result;
        for (const RecordingPainter::Item& item : painter.itemsOf(RecordingPainter::Kind::Rectangle))
            if (item.brush && *item.brush == colour && item.penColour == colour)
                result.push_back(item.box);
        return result;
    }

    // The pixel row of the value on the chart's last layout.
    static int zeile(const CHMXChart& chart, double wert)
    {
        const CHMXChart::Rect& plot = chart.GetLayout().plot;
        const double anteil = (wert - chart.GetMinY()) / (chart.GetMaxY() - chart.GetMinY());
        return plot.bottom - static_cast<int>(plot.Height() * anteil);
    }

    static std::u16string label(const CHMXChart& chart, int index)
    {
        CKVXString text;
        chart.GetXScaleLabel(index, text);
        return text.m_str;
    }

    static double wert(const CHMXChart& chart, int n, int index)
    {
        double v = 0;
        chart.GetData(n, index, v);
        return v;
    }

    static COLORREF farbe(const CHMXChart& chart, int n)
    {
        COLORREF c = 0;
        chart.GetDatasetPenColor(n, c);
        return c;
    }

    static int stil(const CHMXChart& chart, int n)
    {
        int s = 0;
        chart.GetDatasetStyle(n, s);
        return s;
    }

    static std::u16string legende(const CHMXChart& chart, int n)
    {
        CKVXString text;
        chart.GetLegend(n, text);
        return text.m_str;
    }

    testing_support::ShippedTexts m_texts;
    GrafikAnwendung m_anwendung;
    CSetzeAnwendung m_hook;
    std::unique_ptr<QWidget> m_dialog;
};

} // namespace grafik_testing
