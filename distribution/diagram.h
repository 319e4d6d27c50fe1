// The research-intensity diagram: the number of dated localities in a rectangle for every year
// from MinYear to MaxYear, as bars over a grid.
//
// A year is a 3-pixel column. The window is 3 pixels for each column after the first and 50
// more wide, and never narrower than its title needs. It must lie within what the screens below
// redraw when it closes, so at most kMaxDiagramColumns columns are drawn; a longer range gives
// each column as many years as it takes. The grid rises about 190 pixels, and never above the
// chart's 200 rows: a unit that would carry it higher is one pixel less, and with more than 199
// finds in a year the bars are cut at the chart's top.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/unit.h"
#include "ui/window.h"

namespace kvelan::distribution {

inline constexpr int kMaxDiagramColumns = 145;
inline constexpr int kMaxChartHeight = 200;

// Column d at [d]: the finds of its years.
extern std::array<uint16_t, kMaxDiagramColumns> YearCounts;
extern uint16_t MaxYearCount;
extern uint8_t BarUnit;  // pixels per find

struct DiagramColumns {
  int count = 0;           // 0 when no locality has a year
  int yearsPerColumn = 1;  // 1 unless the years are more than the columns
};

// The columns that MinYear..MaxYear take.
DiagramColumns ColumnsOfYears();
// The unit for a largest count: 190 / (count + 1), halves to the even neighbour, kept within
// the chart.
uint8_t BarUnitFor(int maxYearCount);
// Fills YearCounts, MaxYearCount and BarUnit for the localities in the rectangle, edges
// included, whatever the period chosen on the map.
void CountYears(const graphics::Rect& territory);

// The diagram in its window; returns when it is closed, with the pointer hidden.
void ShowTerritoryDiagram(const graphics::Rect& territory);
// Built anew for each diagram, as wide as its columns and its title need, centred.
extern ui::Window DiagramWindow;
// The window and the chart of the counts.
void DrawDiagram();

}  // namespace kvelan::distribution
