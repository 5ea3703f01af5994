// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"
#include "ui/painting_surface.h"
#include "windows/HMXDataset.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

// The program's chart window: up to six data series over categories, with a
// value scale, grids, zero line, legend, title and background colour, drawn as
// lines, vertical or horizontal bars and areas. It paints itself, renders the
// same picture off-screen for a file or the clipboard, and every drawing step
// goes through ui::Painter, so a test can record it.
class CHMXChart : public ui::PaintingSurface
{
    Q_OBJECT

public:
    static constexpr int kDatasets = 6;

    // A rectangle of the layout by its edges; right and bottom lie just
    // outside, so Width() and Height() are right - left and bottom - top.
    struct Rect
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int Width() const { return right - left; }
        int Height() const { return bottom - top; }
        QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
        bool operator==(const Rect&) const = default;
    };

    // The rectangles of the last layout.
    struct Layout
    {
        Rect client, inner, body, title, legend, categoryLabels, valueLabels, plot;
    };

    explicit CHMXChart(QWidget* parent = nullptr);
    ~CHMXChart() override;

    // Output. Without a path the user chooses the file (nothing on cancel).
    // The picture has the window's size: a BMP file when the name ends in
    // ".bmp", otherwise PNG. An empty path raises error 3105, a file that
    // cannot be written error 3429. With a group, the picture waits there for
    // the group's other files (see ui::saveImageReplacing).
    virtual void CopyToFile();
    virtual void CopyToFile(const CKVXString& path, temporary_files::ReplacementGroup* group = nullptr);
    virtual void CopyToClipboard();

    // Category labels; every step-th label and category grid line is drawn.
    virtual void SetXLabelStep(int step);
    virtual int GetXLabelStep() const { return m_labelStep; }
    virtual void SetXScaleLabel(int index, const char16_t* label);
    // An index outside the labels raises error 3429.
    virtual void GetXScaleLabel(int index, CKVXString& label) const;
    virtual void ClearXScaleLabels();
    virtual CHMXChart& SetXGrid(bool on);
    virtual bool GetXGrid() const { return m_categoryGrid; }
    virtual void SetXAxisLabel(const CKVXString& caption);
    virtual CKVXString GetXAxisLabel() const { return m_categoryCaption; }
    virtual void SetYAxisLabel(const CKVXString& caption);
    virtual CKVXString GetYAxisLabel() const { return m_valueCaption; }

    // The value step the automatic range is rounded to; also decides whether
    // value labels get a decimal. It must be above 0, else error 3429.
    virtual void SetRoundY(double roundY);
    virtual double GetRoundY() const { return m_roundY; }
    virtual CHMXChart& SetShowYScale(bool on);
    virtual CHMXChart& SetValueGrid(bool on);
    virtual bool GetValueGrid() const { return m_valueGrid; }
    virtual CHMXChart& SetZeroLine(bool on);
    virtual bool GetZeroLine() const { return m_zeroLine; }
    // Value intervals of the scale, 0 to 100; 0 draws no scale and no grid.
    virtual void SetYTickCount(int count);
    virtual int GetYTickCount() const { return m_yTickCount; }
    // A fixed range is used when its ends differ by more than 0.001. An end
    // that is no finite number raises error 3429.
    virtual void SetYMax(double max);
    virtual double GetYMax() const { return m_fixedMax; }
    virtual void SetYMin(double min);
    virtual double GetYMin() const { return m_fixedMin; }
    virtual CHMXChart& SetOverlapBars(bool on);
    virtual bool GetOverlapBars() const { return m_overlapBars; }
    // The range in use at the last layout.
    virtual double GetMinY() const { return m_min; }
    virtual double GetMaxY() const { return m_max; }
    // The automatic range into GetMinY()/GetMaxY(); false when every dataset
    // is empty.
    virtual bool CalcMinMax();

    virtual void SetTitle(const CKVXString& title);
    virtual CKVXString GetTitle() const { return m_title; }
    virtual void SetBkColor(COLORREF colour);
    // Lets the user choose the background colour, starting from the current one.
    virtual void ChooseBkColor();
    virtual COLORREF GetBkColor() const { return m_bkColour; }
    // Legend entries for datasets 0 .. count - 1; 0 to 5, else error 3429.
    virtual void SetMaxDataset(int count);
    virtual int GetMaxDataset() const { return m_maxDataset; }

    // Every dataset operation takes the dataset number 0 to 5 first; another
    // number raises error 3429.
    virtual void SetDatasetSize(int n, int count);
    virtual int GetDatasetSize(int n) const;
    virtual void SetDatasetPenColor(int n, COLORREF colour);
    virtual void GetDatasetPenColor(int n, COLORREF& colour) const;
    virtual void SetDatasetDrawSize(int n, int size);
    virtual void GetDatasetDrawSize(int n, int& size) const;
    // Style 3 turns the whole chart to horizontal orientation for good.
    virtual void SetDatasetStyle(int n, int style);
    virtual void GetDatasetStyle(int n, int& style) const;
    virtual void SetDatasetMarker(int n, int marker);
    virtual void GetDatasetMarker(int n, int& marker) const;
    virtual CHMXChart& SetShowLegend(bool on);
    virtual void SetLegend(int n, const CKVXString& legend);
    virtual void GetLegend(int n, CKVXString& legend) const;
    virtual void SetData(int n, int index, double value);
    virtual void SetData(int n, double value);
    virtual void GetData(int n, int index, double& value) const;
    virtual int CountBarDatasets() const;
    virtual int CountHBarDatasets() const;

    virtual void Redraw();
    virtual void DrawAll(ui::Painter& painter);
    // Pixel heights of the fonts; below 1 they are computed at the first
    // drawing that needs them and kept.
    virtual void SetLegendFontHeight(int height) { m_legendFontHeight = height; }
    virtual void SetTitleFontHeight(int height) { m_titleFontHeight = height; }
    virtual void SetXLabelFontHeight(int height) { m_xLabelFontHeight = height; }
    virtual void SetYLabelFontHeight(int height) { m_yLabelFontHeight = height; }
    // The layout and range for a window of the size; a range that cannot be
    // found (no valid value and no fixed range) raises the general failure.
    virtual void CalcLayout(ui::Painter& painter, QSize clientSize);

    bool IsVertical() const { return m_vertical; }
    int GetPointCount() const { return m_pointCount; }
    const Layout& GetLayout() const { return m_layout; }

    // How CopyToFile() and ChooseBkColor() ask the user; tests replace them,
    // and an empty chooser puts back the layer's file or colour chooser.
    // An empty answer: the user cancelled.
    using FileChooser = std::function<std::optional<QString>(QWidget* parent)>;
    using ColourChooser = std::function<std::optional<COLORREF>(QWidget* parent, COLORREF current)>;
    static void setFileChooser(FileChooser chooser);
    static void setColourChooser(ColourChooser chooser);

protected:
    void draw(ui::Painter& painter, QSize size) override;

    virtual void DrawBackground(ui::Painter& painter);
    virtual void DrawTitle(ui::Painter& painter);
    virtual void DrawGrid(ui::Painter& painter);
    virtual void DrawAxis(ui::Painter& painter);
    virtual void DrawValueGrid(ui::Painter& painter);
    virtual void DrawXGrid(ui::Painter& painter);
    virtual void DrawZeroLine(ui::Painter& painter);
    virtual void DrawXScale(ui::Painter& painter);
    virtual void DrawYScale(ui::Painter& painter);
    virtual void DrawLegend(ui::Painter& painter);
    virtual void DrawDataset(ui::Painter& painter, int n);
    virtual void DrawDatasets(ui::Painter& painter);

    // A chart that fits its legend texts by their font height itself (the
    // result charts) turns off the breaking of a text too wide for its cell.
    void SetLegendBreaking(bool on) { m_legendBreaking = on; }

private:
    CHMXDataset& dataset(int n, const char16_t* context);
    const CHMXDataset& dataset(int n, const char16_t* context) const;
    // The fraction of the value between min and max (0 at min, 1 at max).
    double fraction(double value) const;
    int categoryFontHeight();
    void drawLineDataset(ui::Painter& painter, const CHMXDataset& series);
    void drawBarDataset(ui::Painter& painter, const CHMXDataset& series, int n);
    void drawHorizontalBarDataset(ui::Painter& painter, const CHMXDataset& series, int n);
    void drawAreaDataset(ui::Painter& painter, const CHMXDataset& series);

    CKVXStringArray m_labels;
    bool m_vertical = true;
    int m_labelStep = 1;
    double m_roundY = 10.0;
    bool m_showYScale = true;
    bool m_valueGrid = false;
    bool m_categoryGrid = false;
    bool m_zeroLine = false;
    bool m_legend = true;
    int m_yTickCount = 0;
    double m_fixedMin = 0;
    double m_fixedMax = 0;
    int m_pointCount = 0;
    double m_max = 0;
    double m_min = 0;
    std::array<CHMXDataset, kDatasets> m_datasets;
    int m_maxDataset = -1;
    CKVXString m_title;
    CKVXString m_valueCaption;
    CKVXString m_categoryCaption;
    Layout m_layout;
    COLORREF m_bkColour = 0xFFFFC8;
    bool m_overlapBars = false;
    int m_legendFontHeight = 0;
    bool m_legendBreaking = true;
    int m_titleFontHeight = 0;
    int m_xLabelFontHeight = 0;
    int m_yLabelFontHeight = 0;
};
