// The labels list of a species in a territory and the research-intensity diagram.
#include <gtest/gtest.h>

#include <array>

#include "distribution/diagram.h"
#include "distribution/labels.h"
#include "distribution/territory.h"
#include "distribution/time_axis.h"
#include "distribution_fixture.h"
#include "platform/cp866.h"
#include "platform/text.h"

namespace kvelan::distribution {
namespace {

using graphics::Rect;
using testing::DistributionScreen;
using testing::Find;
using testing::kAlba;
using testing::kBeta;

// The selection as the territory's window hands it on: localities 1..n in table order.
void SelectAll() {
  // The selection holds locality numbers counted from 1, hence i + 1 at index i.
  SelectedCount = LocalityCount;
  for (int i = 0; i < LocalityCount; ++i) SelectedLocalities[i] = static_cast<uint16_t>(i + 1);
}

// The stored lines are in code page 866 and filled with blanks to 50 characters. Both are undone
// so that the tests can compare with plain UTF-8 text.
std::string Line(int i) { return Utf8FromCp866(StripTrailingBlanks(LabelLines[i].text.View())); }

class Labels : public DistributionScreen {};

TEST_F(Labels, FiveToEightLinesAndNoFinalSeparator) {
  // Three finds are Alba's by the default id, and the second is Beta's, so Alba's numbering has to
  // pass over it. Between them they cover every field filled, none filled and only the number
  // filled.
  Start({{.x = 1,
          .date = "12.05.1985",
          .place1 = "Лес",
          .place2 = "у реки",
          .place3 = "обильно",
          .herbarium = "LE",
          .collector = "Иванов И.И.",
          .number = "15"},
         {.id = 3, .x = 2},
         {.x = 3, .date = "", .place1 = "Поле", .herbarium = "", .collector = "", .number = ""},
         {.x = 4, .date = "", .collector = "", .number = "7"}});
  OpenMapScreen();
  SelectAll();
  // The second argument is the number of labels, the "из 3" of each heading. The heading and the
  // three place lines stay even when blank, while date, number and collector lines appear only
  // when filled. That makes 8 + 5 + 5 = 18 lines, the last label having no separator.
  BuildLabelLines(kAlba, 3);
  const std::vector<std::string> expected = {
      "Этикетка #1 из 3;          Гербарий: LE",
      "Лес",
      "у реки",
      "обильно",
      "Дата: 12.05.1985",
      "Номер гербарного листа: 15",
      "Коллектор: Иванов И.И.",
      std::string(50, '-'),
      "Этикетка #2 из 3;          Гербарий:",  // without herbarium, date, number or collector
      "Поле",
      "",
      "",
      std::string(50, '-'),
      "Этикетка #3 из 3;          Гербарий: LE",
      "Place",
      "",
      "",
      "Номер гербарного листа: 7",
  };
  // Both sizes are asserted first, because the loop below indexes LabelLines by the expected
  // count.
  ASSERT_EQ(LabelLineCount, expected.size());
  ASSERT_EQ(LabelLines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Line(static_cast<int>(i)), expected[i]) << i;
    EXPECT_EQ(LabelLines[i].text.Length(), 50) << i;
  }
  // Heading 7, places 1, date, number and collector 9, separator 0.
  const uint8_t colours[] = {7, 1, 1, 1, 9, 9, 9, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(LabelLines[i].colour, colours[i]) << i;

  // Building again replaces the earlier lines and starts the numbering anew. Beta's one find has
  // every field, so it gives the full eight lines less the separator.
  BuildLabelLines(kBeta, 1);
  EXPECT_EQ(LabelLineCount, 7) << "a single label ends without its separator";
  EXPECT_EQ(Line(0), "Этикетка #1 из 1;          Гербарий: LE");
}

// Fifty finds of one species, all with every field, are 399 lines: all of them are kept.
TEST_F(Labels, AllFiftyLabelsOfASpecies) {
  std::vector<Find> finds(50, Find{.date = "1950"});
  // Different numbers, 1000 to 1049, show that the last label belongs to the last find and is no
  // repeat of an earlier one.
  for (int i = 0; i < 50; ++i) finds[i].number = std::to_string(1000 + i);
  Start(finds);
  OpenMapScreen();
  SelectAll();
  BuildLabelLines(kAlba, 50);
  ASSERT_EQ(LabelLineCount, 50 * 8 - 1);
  // With eight lines to a label the fiftieth starts at index 392, its number is at 397 and its
  // collector, the last line of all, at 398.
  EXPECT_EQ(Line(49 * 8), "Этикетка #50 из 50;          Гербарий: LE");
  EXPECT_EQ(Line(49 * 8 + 5), "Номер гербарного листа: 1049");
  EXPECT_EQ(Line(50 * 8 - 2), "Коллектор: Ivanov");
}

// These tests queue the whole script of input first and then call OpenSpeciesLabels, which plays
// it in its own loop. Each script therefore ends with something that closes the window.
class LabelsWindowLoop : public Labels {
 protected:
  // Two full labels and a bare one: 8 + 8 + 4 = 20 lines.
  void OpenTwentyLines() {
    // The herbarium stands in the heading, so leaving it blank takes no line away. The third label
    // is its heading and three places, with no separator after it.
    Start(
        {{.x = 1}, {.x = 2}, {.x = 3, .date = "", .herbarium = "", .collector = "", .number = ""}});
    OpenMapScreen();
    SelectAll();
    input::HidePointer();
  }
};

TEST_F(LabelsWindowLoop, ScrollingStopsAtTheLastSixteenLines) {
  OpenTwentyLines();
  platform_.Move(530, 360);  // scroll down, held for a second
  platform_.Press();
  // The button is held long enough to go well past the four steps there are, so the stop at the
  // end is really reached.
  platform_.Release(platform::kLeftButton, 1000);
  platform_.Snapshot((root / "end.png").string());
  platform_.Click(300, 250);  // inside, on no control: stays open
  platform_.Snapshot((root / "still.png").string());
  platform_.Click(20, 20);  // outside: closes like the close box
  OpenSpeciesLabels(kAlba, 3);
  // Twenty lines less the sixteen shown leave 4 as the last top line. LabelTop can still be read
  // after the window has closed.
  EXPECT_EQ(LabelTop, 4);
  EXPECT_GT(platform_.PointerHideCount(), 0);
  EXPECT_TRUE(LabelLines.empty()) << "released on closing";
  // Taken after the click inside and before the one outside, so it shows that the first did not
  // close the window.
  const platform::IndexedPicture still = Snapshot("still");
  EXPECT_EQ(still.At(300, 58), 0) << "the window's title bar is still there";
}

TEST_F(LabelsWindowLoop, SixteenLinesOrFewerDoNotScroll) {
  // Two full labels are 8 + 7 = 15 lines, one fewer than the window shows, so holding the button
  // must leave the top at 0.
  Start({{.x = 1}, {.x = 2}});
  OpenMapScreen();
  SelectAll();
  input::HidePointer();
  platform_.Move(530, 360);
  platform_.Press();
  platform_.Release(platform::kLeftButton, 500);
  platform_.Key(27);
  OpenSpeciesLabels(kAlba, 2);
  // The count outlasts the closing of the window, though the lines themselves are released.
  EXPECT_EQ(LabelLineCount, 15);
  EXPECT_EQ(LabelTop, 0);
}

// --- The diagram -------------------------------------------------------------------------------

TEST(BarUnit, AboutOneHundredNinetyPixelsNeverAboveTheChart) {
  // The unit is 190 divided by one more than the largest count, rounded. For 3 that is 47.5,
  // giving 48. For 41 it is about 4.5, but a unit of 5 would need 42 x 5 = 210 rows, so 4 is used.
  // The unit never falls below 1.
  const std::pair<int, int> cases[] = {
      {0, 190}, {1, 95},  {3, 48},  {9, 19},  {19, 10}, {75, 2},  // 47.5 and 9.5 and 2.5: even
      {41, 4},  {125, 1}, {126, 1}, {250, 1}, {400, 1},           // one less: at most 200 rows
  };
  for (const auto& [maxCount, unit] : cases) {
    EXPECT_EQ(BarUnitFor(maxCount), unit) << maxCount;
    // The one added is the grid line above the tallest bar. Counts over 199 are taken as 199, so
    // 400 finds at a unit of 1 need 200 rows.
    EXPECT_LE((std::min(maxCount, 199) + 1) * BarUnitFor(maxCount), kMaxChartHeight) << maxCount;
  }
}

class Diagram : public DistributionScreen {
 protected:
  // StaysInItsWindow takes any other colour outside the window as drawn by the diagram, so a test
  // fills the screen with this one just before DrawDiagram.
  static constexpr uint8_t kBackground = 2;
  static DiagramColumns Columns(int16_t min, int16_t max) {
    // ColumnsOfYears takes its range from these two shared variables, which lets a test try ranges
    // without building finds for them.
    MinYear = min;
    MaxYear = max;
    return ColumnsOfYears();
  }
  // True when nothing outside the diagram's window, title bar included, was drawn.
  static bool StaysInItsWindow() {
    const ui::Window& w = DiagramWindow;
    for (int y = 0; y <= graphics::kScreenBottom; ++y)
      for (int x = 0; x <= graphics::kScreenRight; ++x) {
        // The title bar lies above the window's own y, hence the 22 rows more at the top.
        const bool inside = x >= w.x && x < w.x + w.width && y >= w.y - 22 && y < w.y + w.height;
        if (!inside && At(x, y) != kBackground) return false;
      }
    return w.x >= 76 && w.x + w.width - 1 <= 563;  // within what the map redraws after it
  }
};

TEST_F(Diagram, ColumnsOfOneYearUpToTheLimit) {
  Start({});
  struct Case {
    int16_t min, max;
    int count, perColumn;
  };
  // Up to 145 years have a column each. One more year makes it two to a column, 146 / 2 = 73, and
  // 301 years at three to a column round up to 101. A minimum above the maximum means no columns,
  // still with one year to each.
  const Case cases[] = {{1900, 1995, 96, 1},  {1900, 2044, 145, 1}, {1900, 2045, 73, 2},
                        {1700, 2000, 101, 3}, {1985, 1985, 1, 1},   {3000, 0, 0, 1}};
  for (const Case& c : cases) {
    const DiagramColumns columns = Columns(c.min, c.max);
    EXPECT_EQ(columns.count, c.count) << c.min << ".." << c.max;
    EXPECT_EQ(columns.yearsPerColumn, c.perColumn);
  }
}

TEST_F(Diagram, CountsEveryDatedFindInTheRectangleWhateverThePeriod) {
  // The first two finds lie on opposite corners of the map, where the rectangle's edges must still
  // count. The fourth has no date and must be left out, and the last is of the other species and
  // must be counted.
  Start({{.x = 0, .y = 0, .date = "1900"},
         {.x = 415, .y = 309, .date = "1900"},
         {.x = 100, .y = 100, .date = "1903"},
         {.x = 100, .y = 100, .date = ""},
         {.id = 3, .x = 101, .y = 100, .date = "1905"}});
  OpenMapScreen();
  // A period of the single year 1903 would drop the other finds if the diagram heeded it.
  PeriodStart = PeriodEnd = 1903;
  CountYears(kMapRect);
  // The index is the year less MinYear, here 1900.
  EXPECT_EQ(YearCounts[0], 2);
  EXPECT_EQ(YearCounts[3], 1);
  EXPECT_EQ(YearCounts[5], 1);
  EXPECT_EQ(MaxYearCount, 2);
  // 190 / 3 is 63.3, rounded to 63.
  EXPECT_EQ(BarUnit, 63);
  // The map begins at (112, 54) on the screen, so the find at (100, 100) is at (212, 154). Beta's
  // find one pixel to the right falls outside, and the zeros show that each call counts afresh.
  CountYears({212, 154, 212, 154});  // a rectangle of one pixel, on the find of 1903
  EXPECT_EQ(YearCounts[0], 0);
  EXPECT_EQ(YearCounts[3], 1);
  EXPECT_EQ(YearCounts[5], 0);
}

// The window is 3 pixels for each column after the first and 50 more, centred; the chart starts
// 30 pixels in and its last bar ends 17 pixels before the right edge. A short range keeps the
// chart where that width puts it inside a window wide enough for the title.
TEST_F(Diagram, WindowAndChartPlacedByTheColumns) {
  struct Case {
    const char* what;
    const char *first, *last;
    std::array<int, 4> window;  // x, y, width, height
    int x0, columns;
  };
  // The left edge is (639 - width) / 2, rounded down. For 1900 to 1909 the width would be 3 x 9 +
  // 50 = 77, so x would be 281 and the chart starts at 311. The window itself is widened to 290
  // and so begins at 174.
  const Case cases[] = {
      {"95 years: 3 x 95 + 50", "1900", "1995", {152, 119, 335, 240}, 182, 96},
      {"9 years: wide enough for the title", "1900", "1909", {174, 119, 290, 240}, 311, 10},
      {"one year", "1985", "1985", {174, 119, 290, 240}, 324, 1},
      {"144 years: the widest", "1900", "2044", {78, 119, 482, 240}, 108, 145},
      {"300 years, 3 to a column: 3 x 100 + 50", "1700", "2000", {144, 119, 350, 240}, 174, 101},
  };
  for (const Case& c : cases) {
    Start({{.date = c.first}, {.date = c.last}});
    OpenMapScreen();
    CountYears(kMapRect);
    // Filled after the map is drawn and the years are counted, so that only the diagram's own
    // pixels differ from the background.
    graphics::dev::FillScreen(kBackground);
    DrawDiagram();
    const ui::Window& w = DiagramWindow;
    EXPECT_EQ((std::array<int, 4>{w.x, w.y, w.width, w.height}), c.window) << c.what;
    const int middle = w.y + w.height / 2, right = w.x + w.width - 1;
    EXPECT_EQ(At(w.x, middle), 0) << c.what << ": the frame's left column";
    EXPECT_EQ(At(right, middle), 0) << c.what << ": the frame's right column";
    EXPECT_EQ(At(w.x - 1, middle), kBackground) << c.what;
    EXPECT_EQ(At(right + 1, middle), kBackground) << c.what;
    // On the base line the bars' outlines run from X0 to the last bar's right side.
    const int base = w.y + 213, end = c.x0 + 3 * c.columns;
    // Each pair of neighbouring pixels fixes an edge exactly: white just outside the chart and
    // black on its outline.
    EXPECT_EQ(At(c.x0 - 1, base), 15) << c.what;
    EXPECT_EQ(At(c.x0, base), 0) << c.what << ": X0";
    EXPECT_EQ(At(end, base), 0) << c.what << ": the last bar's right side";
    EXPECT_EQ(At(end + 1, base), 15) << c.what;
    // A window widened for its title has more room on the right, so the margin of 17 holds only
    // for the wider ones.
    if (w.width > 290) {
      EXPECT_EQ(w.x + w.width - end, 17) << c.what;
    }
    EXPECT_TRUE(StaysInItsWindow()) << c.what;
    CloseMapScreen();
  }
}

// Nine finds in 1900, none in 1905: a unit of 19 and the top line 190 pixels up.
TEST_F(Diagram, GridDecadesAndBars) {
  // The largest count is 9, so the unit is 190 / 10 = 19 and the bar of 1900 is 9 x 19 = 171 rows
  // high. The find of 1909 stretches the range to ten columns.
  std::vector<Find> finds(9, Find{.date = "1900"});
  finds.push_back({.date = "1909"});
  Start(finds);
  OpenMapScreen();
  CountYears(kMapRect);
  ASSERT_EQ(BarUnit, 19);
  graphics::dev::FillScreen(kBackground);
  DrawDiagram();
  EXPECT_EQ(DiagramWindow.width, 290) << "wide enough for the title";
  EXPECT_EQ(DiagramWindow.x, 174);
  EXPECT_EQ(DiagramWindow.y, 119);
  // 281 + 30 = 311 for the chart, and the base line is 213 rows below the window's y of 119.
  const int x0 = 311, base = 332;  // where a window 3 x 9 + 50 wide puts the chart
  struct Pixel {
    int x, y;
    uint8_t colour;
    const char* what;
  };
  // Column i has its left side at x0 + 3i and its right side three pixels further on. The samples
  // at x0 + 16 are inside 1905, whose empty bar leaves the grid lines in view. Line k is 19k rows
  // above the base, and every fifth is darker.
  const Pixel table[] = {
      {x0 + 1, base - 100, 12, "the bar of 1900"},
      {x0 + 1, base - 171, 0, "its top"},
      {x0, base - 180, 8, "1900's decade line, MinYear itself"},
      {x0, base + 2, 8, "reaching below the base"},
      {x0 + 3, base + 2, 15, "1901: no decade"},
      {x0 + 3, base - 180, 7, "1901's grid line"},
      {x0 + 16, base - 19, 7, "k = 1"},
      {x0 + 16, base - 95, 8, "k = 5"},
      {x0 + 16, base - 190, 8, "k = 10, the top"},
      {x0 + 16, base - 191, 15, "nothing above"},
      {x0 + 16, base - 50, 15, "between the lines"},
      {x0 + 16, base, 0, "a bar of nothing is its outline on the base"},
      {x0 + 29, base - 10, 12, "the bar of 1909"},
      {x0 + 30, base - 10, 0, "the last bar's right side"},
      {x0 + 31, base - 10, 15, "right of the chart"},
  };
  for (const Pixel& p : table) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
  bool yearLabel = false, five = false;
  for (int y = base + 2; y <= base + 14; ++y)
    for (int x = x0 - 10; x <= x0 + 15; ++x) yearLabel |= At(x, y) == 8;
  // The line for k = 5 is 95 rows up, so its figure is looked for within five rows of that, left
  // of the chart. Any pixel of the text colour will do, whatever the shape of the font.
  for (int y = base - 100; y <= base - 90; ++y)
    for (int x = x0 - 13; x <= x0 - 5; ++x) five |= At(x, y) == 8;
  EXPECT_TRUE(yearLabel) << "1900 under its column";
  EXPECT_TRUE(five) << "5 beside its line";
  EXPECT_TRUE(StaysInItsWindow());
}

TEST_F(Diagram, StaysInItsWindowAtAnyRangeAndCount) {
  struct Case {
    const char* what;
    std::vector<Find> finds;
  };
  auto many = [](int n, const std::string& date) {
    return std::vector<Find>(n, Find{.date = date});
  };
  // The first list is taken by value, so adding to it leaves the caller's own untouched.
  auto with = [](std::vector<Find> a, const std::vector<Find>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"no year", many(3, "")},
      {"one year", many(3, "1985")},
      {"149 years", with(many(1, "1800"), many(1, "1949"))},
      {"301 years", with(many(1, "1700"), many(1, "2000"))},
      {"9999 years", with(many(1, "0001"), many(1, "9999"))},
      {"41 in a year", with(many(41, "1950"), many(1, "1990"))},
      {"125 in a year", with(many(125, "1950"), many(1, "1990"))},
      {"250 in a year", with(many(250, "1950"), many(1, "1990"))},
  };
  // This rewrites the source folder, so it has to come before Start, which builds the data files
  // from it.
  ManySpecies(std::vector<int>(8, 0));  // 50 finds at most to a species
  for (const Case& c : cases) {
    std::vector<Find> finds = c.finds;
    // Finds 0 to 49 go to species 1, the next fifty to species 2 and so on. The largest case has
    // 251 finds and reaches species 6. The diagram counts all species together, so the spread does
    // not change the bars.
    for (std::size_t i = 0; i < finds.size(); ++i) finds[i].id = static_cast<int>(1 + i / 50);
    Start(finds);
    OpenMapScreen();
    CountYears(kMapRect);
    graphics::dev::FillScreen(kBackground);
    DrawDiagram();
    EXPECT_TRUE(StaysInItsWindow()) << c.what;
    CloseMapScreen();
  }
}

// The map screen stays open over all three turns, so each opening also shows that the closing
// before it left things ready for another.
TEST_F(Diagram, ClosesByEscTheCloseBoxOrAClickOutside) {
  Start({{.date = "1900"}, {.date = "1950"}});
  OpenMapScreen();
  input::HidePointer();
  for (int how = 0; how < 3; ++how) {
    // Were this click to close the window, the closing input after it would be left in the queue
    // for the next turn.
    platform_.Click(320, 240);  // inside: nothing
    if (how == 0) platform_.Key(27);
    // Fifty years need only 3 x 50 + 50 = 200 pixels, so the window has its least width of 290.
    // The box is in the title bar, above the window's y of 119.
    if (how == 1) platform_.Click(192, 108);  // the close box of the 290-wide window at x 174
    if (how == 2) platform_.Click(600, 20);
    ShowTerritoryDiagram(kMapRect);
    // The pointer was hidden before the call and must be hidden again after it.
    EXPECT_GT(platform_.PointerHideCount(), 0) << how;
    EXPECT_EQ(At(615, 455), 7) << "the chart sign is gone";
  }
}

}  // namespace
}  // namespace kvelan::distribution
