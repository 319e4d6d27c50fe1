/*
 * Counts the dated localities of a rectangle by year and shows the counts as bars in a modal
 * window. CountYears has to run before DrawDiagram, because the chart takes its heights from
 * YearCounts, MaxYearCount and BarUnit. Counting and drawing both ask ColumnsOfYears how the years
 * are divided, so a bar stands for the same years in both.
 */
#include "distribution/diagram.h"

#include <algorithm>

#include "distribution/localities.h"
#include "distribution/text.h"
#include "distribution/time_axis.h"
#include "graphics/colors.h"
#include "graphics/resources.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "ui/bevels.h"
#include "ui/patterns.h"
#include "ui/style.h"

namespace kvelan::distribution {

std::array<uint16_t, kMaxDiagramColumns> YearCounts;
uint16_t MaxYearCount = 0;
// 0 until CountYears has run, at least 1 afterwards.
uint8_t BarUnit = 0;
ui::Window DiagramWindow;

namespace {

using namespace graphics::colors;
using graphics::Rect;
using ui::Hit;

constexpr int kColumnWidth = 3;
constexpr int kWindowHeight = 240;
constexpr int kGridHeight = 190;
// The title's panel clears the close box from this width on.
constexpr int kMinWindowWidth = 290;
constexpr uint8_t kGridColour = kLightGrey;
constexpr uint8_t kDecadeColour = kDarkGrey;
constexpr uint8_t kBarColour = kLightRed;
constexpr uint8_t kChartColour = kWhite;
constexpr int kNumberedEvery = 5;

// 3 pixels for each column after the first and 50 more: the chart starts 30 pixels in and its
// last bar ends 17 pixels before the right edge.
int ChartWidth(const DiagramColumns& c) { return kColumnWidth * (c.count - 1) + 50; }

// Where a window of the chart's own width, centred, puts the chart; a window widened for the
// title keeps the chart there.
int ChartLeft(const DiagramColumns& c) { return (graphics::kScreenRight - ChartWidth(c)) / 2 + 30; }

// The year written under column d: the multiple of ten (of ten columns' years when a column
// holds several) among the column's years, or 0.
int DecadeOfColumn(const DiagramColumns& c, int d) {
  // Rounds the column's first year up to a multiple of step and keeps it if it is still inside the
  // column. From 1953 with one year a column, column 7 gives 1960, while column 6 (1959) also
  // rounds to 1960, which is past its end, and gives 0. With two years a column the step is 20.
  const int first = MinYear + c.yearsPerColumn * d;
  const int step = 10 * c.yearsPerColumn;
  const int decade = (first + step - 1) / step * step;
  return decade < first + c.yearsPerColumn ? decade : 0;
}

int Height(int finds) { return std::min(finds * BarUnit, kMaxChartHeight); }

// Needs the results of CountYears: the number of horizontal lines is a division by BarUnit, which
// must not be 0 here.
void DrawChart(const DiagramColumns& c, int x0, int base) {
  const int top = base - Height(MaxYearCount + 1);
  const int right = x0 + kColumnWidth * c.count;
  auto columnX = [x0](int d) { return x0 + kColumnWidth * d; };
  // Horizontal lines k = 1 .. MaxYearCount + 1, as far as the chart reaches.
  const int lines = std::min(MaxYearCount + 1, kMaxChartHeight / BarUnit);
  // Light grid lines come first, the darker decade and numbered lines over them, and the bars
  // last, so each layer stays visible where they cross. The loops run to c.count inclusive,
  // because the last column needs a line at its right edge too.
  for (int d = 0; d <= c.count; ++d) graphics::VerticalLine(columnX(d), top, base, kGridColour);
  for (int d = 0; d <= c.count; ++d)
    if (const int decade = DecadeOfColumn(c, d))
      graphics::TextAt(columnX(d) - 10, base + 10, Number(decade), kDecadeColour);
  for (int k = 1; k <= lines; ++k)
    graphics::HorizontalLine(base - k * BarUnit, x0, right, kGridColour);
  for (int d = 0; d <= c.count; ++d)
    if (DecadeOfColumn(c, d)) graphics::VerticalLine(columnX(d), top, base + 2, kDecadeColour);
  for (int k = kNumberedEvery; k <= lines; k += kNumberedEvery)
    graphics::HorizontalLine(base - k * BarUnit, x0, right, kDecadeColour);
  for (int k = kNumberedEvery; k <= lines; k += kNumberedEvery)
    graphics::TextAt(x0 - 13, base + 3 - k * BarUnit, Number(k), kDecadeColour);
  // Stops one short of the line loops: there is one column fewer than there are vertical lines.
  for (int d = 0; d < c.count; ++d) {
    const Rect bar{columnX(d), base - Height(YearCounts[static_cast<std::size_t>(d)]),
                   columnX(d) + kColumnWidth, base};
    graphics::SolidRect(bar, kBarColour);
    graphics::OutlineRect(bar, ui::kOutline);
  }
}

Rect WholeWindow() {
  const ui::Window& w = DiagramWindow;
  return {w.x, w.y - 22, w.x + w.width, w.y + w.height};
}

// A click beside the window counts as one on the close box; a click elsewhere inside it is a Miss
// and leaves the diagram open.
Hit DiagramClick(int px, int py) {
  if (ui::CloseBoxHit(DiagramWindow.closeBox, px, py) || !ui::PointInRect(WholeWindow(), px, py)) {
    ui::PressCloseBox(DiagramWindow.closeBox, false);
    return Hit::Leave;
  }
  return Hit::Miss;
}

}  // namespace

DiagramColumns ColumnsOfYears() {
  if (!HaveYears()) return {0, 1};
  const int years = MaxYear - MinYear + 1;
  // Both divisions round up, so that no year is left without a column. 1850 to 2000 is 151 years:
  // 2 years a column, and 76 columns.
  const int perColumn = (years + kMaxDiagramColumns - 1) / kMaxDiagramColumns;
  return {(years + perColumn - 1) / perColumn, perColumn};
}

uint8_t BarUnitFor(int maxYearCount) {
  const int lines = maxYearCount + 1;
  // Rounding up can carry the grid past the chart: 54 lines give 190 / 54 = 3.5, so 4, and 216
  // rows; the loop takes it to 3 and 162 rows. From 380 lines on the quotient rounds to 0, which
  // the final max raises to 1.
  int unit = RoundHalfEven(kGridHeight, lines);
  while (unit > 1 && lines * unit > kMaxChartHeight) --unit;
  return static_cast<uint8_t>(std::max(unit, 1));
}

void CountYears(const Rect& r) {
  const DiagramColumns c = ColumnsOfYears();
  YearCounts.fill(0);
  for (int i = 1; i <= LocalityCount; ++i) {
    const MapLocality& l = Locality(i);
    // Year 0 marks a locality without a date; it has no column and would give a negative index.
    if (l.year == 0 || l.x < r.x1 || l.x > r.x2 || l.y < r.y1 || l.y > r.y2) continue;
    // With 1850 as MinYear and two years a column, 1975 goes to column 62.
    ++YearCounts[static_cast<std::size_t>((l.year - MinYear) / c.yearsPerColumn)];
  }
  MaxYearCount = *std::max_element(YearCounts.begin(), YearCounts.end());
  BarUnit = BarUnitFor(MaxYearCount);
}

void DrawDiagram() {
  const DiagramColumns c = ColumnsOfYears();
  ui::InitWindow(DiagramWindow, std::max(ChartWidth(c), kMinWindowWidth), kWindowHeight,
                 "Интенсивность исследований"_cp, kLightBlue, 1);
  ui::CentreWindow(DiagramWindow);
  const int x = DiagramWindow.x, y = DiagramWindow.y, w = DiagramWindow.width, h = kWindowHeight;
  ui::DrawWindow(DiagramWindow);
  SelectSmallStrokeFont();
  ui::SunkenBevel({x + 6, y + 6, x + w - 7, y + h - 7});
  graphics::SolidRect(x + 10, y + 10, x + w - 11, y + h - 11, kChartColour);
  graphics::OutlineRect(x + 9, y + 9, x + w - 10, y + h - 10, ui::kOutline);
  graphics::OutlineRect(x + 11, y + 11, x + w - 12, y + h - 12, ui::kOutline);
  // The base line leaves room for the full 200 rows: the highest bar ends at y + 13, just inside
  // the inner outline. Without dated localities the window keeps its empty white panel.
  if (c.count > 0) DrawChart(c, ChartLeft(c), y + 213);
  SelectScreenFont();
}

void ShowTerritoryDiagram(const Rect& territory) {
  graphics::ShowPictogram(graphics::kChartSign);
  input::ShowPointer();
  CountYears(territory);
  input::HidePointer();
  DrawDiagram();
  graphics::ClearPictogramArea();
  input::ShowPointer();
  // After Escape the pointer is hidden here, as the caller expects to get it back hidden however
  // the window was closed.
  if (ui::RunModalLoop(DiagramClick) == ui::LoopEnd::Escape) input::HidePointer();
}

}  // namespace kvelan::distribution
