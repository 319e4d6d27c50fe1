// The distribution map screen: the time axis's arithmetic, the drawing of the map, its marks and
// its axis, the two slider drags and the screen's loop.
#include <gtest/gtest.h>

#include "distribution/map_screen.h"
#include "distribution/time_axis.h"
#include "distribution_fixture.h"

namespace kvelan::distribution {
namespace {

using testing::DistributionScreen;
using testing::Find;
using testing::kMapColour;

// Ties go to the even quotient on both sides of zero: 1/2 gives 0, 3/2 gives 2, 5/2 stays at 2,
// and -3/2 gives -2. The other rows are not ties and go to the nearest whole number, as -5/4 to -1
// and 8/3 to 3.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int64_t n, d;
    int rounded;
  };
  const Case cases[] = {{0, 4, 0},   {1, 2, 0},   {3, 2, 2}, {5, 2, 2}, {7, 2, 4},   {-1, 2, 0},
                        {-3, 2, -2}, {-5, 4, -1}, {7, 3, 2}, {8, 3, 3}, {-7, 3, -2}, {10, 5, 2}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.n, c.d), c.rounded) << c.n << "/" << c.d;
}

class TimeAxis : public ::testing::Test {
 protected:
  void SetUp() override { SetUpDistribution(); }
  static void Years(int16_t min, int16_t max) {
    MinYear = min;
    MaxYear = max;
  }
};

TEST_F(TimeAxis, PointToYearWithFortySixYears) {
  ASSERT_EQ(AxisLeft, 90);
  ASSERT_EQ(AxisRight, 550);
  // The axis is 460 pixels long, so 46 years make each year 10 pixels and each half year falls on
  // a whole pixel. Point 105 is 1.5 years in and rounds to 1902; point 115 is 2.5 years in and
  // rounds to 1902 too.
  Years(1900, 1946);  // exactly 10 pixels a year
  const std::pair<int, int> cases[] = {{90, 1900},  {95, 1900},  {100, 1901}, {105, 1902},
                                       {115, 1902}, {125, 1904}, {94, 1900},  {96, 1901},
                                       {545, 1946}, {550, 1946}};
  for (const auto& [x, year] : cases) EXPECT_EQ(XToYear(x), year) << x;
}

TEST_F(TimeAxis, BothEndsGiveTheRangeAtAnySpan) {
  // The spans lie on both sides of one pixel a year, which is 460. Beyond that, neighbouring
  // pixels may skip years, so the inner loop asks only that the year never falls as x grows.
  for (int span : {1, 2, 7, 46, 95, 149, 150, 460, 461, 5000}) {
    Years(1000, static_cast<int16_t>(1000 + span));
    EXPECT_EQ(XToYear(AxisLeft), MinYear) << span;
    EXPECT_EQ(XToYear(AxisRight), MaxYear) << span;
    EXPECT_EQ(YearX(0), AxisLeft) << span;
    EXPECT_EQ(YearX(span), AxisRight) << span;
    for (int x = AxisLeft; x < AxisRight; ++x)
      ASSERT_LE(XToYear(x), XToYear(x + 1)) << "never decreasing, span " << span;
  }
}

// With one year or none there is no scale: every point is MinYear, and nothing divides.
TEST_F(TimeAxis, NoScaleWithoutTwoYears) {
  Years(1985, 1985);
  EXPECT_EQ(YearSpan(), 0);
  EXPECT_EQ(XToYear(AxisLeft), 1985);
  EXPECT_EQ(XToYear(AxisRight), 1985);
  EXPECT_EQ(YearX(0), AxisLeft);
  // MinYear 3000 with MaxYear 0 is the state left when no find has a year. The span must then come
  // out as 0, not -3000.
  Years(3000, 0);
  EXPECT_FALSE(HaveYears());
  EXPECT_EQ(YearSpan(), 0);
  EXPECT_EQ(XToYear(300), 3000);
}

// --- The screen --------------------------------------------------------------------------------

class MapScreen : public DistributionScreen {
 protected:
  static constexpr int kTickY = 386;  // AxisY + 5 .. AxisY + 8

  // x of every tick drawn between the sliders.
  static std::vector<int> Ticks() {
    std::vector<int> xs;
    // The range leaves out the sliders at the two ends of the axis. A column counts as a tick when
    // it is dark at rows 386 and 389 and background at 390, so anything dark that reaches further
    // down is not taken for one.
    for (int x = 94; x <= 543; ++x)
      if (At(x, kTickY) == 8 && At(x, kTickY + 3) == 8 && At(x, kTickY + 4) == 7) xs.push_back(x);
    return xs;
  }
  // Both corners are included. Asking for a single pixel of the colour shows that text was written
  // somewhere in the box without tying the test to the shapes of the letters.
  static bool AnyOf(int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (At(x, y) == colour) return true;
    return false;
  }
};

TEST_F(MapScreen, DrawsTheMapItsMarksAndTheAxis) {
  Open({{.x = 100, .y = 100, .date = "1900"},
        {.x = 200, .y = 200, .date = "без даты"},
        {.id = 3, .x = 300, .y = 50, .date = "VI.1946 г."}});
  // The find without a year is neither counted nor drawn. The map's corner is at (112, 54), so the
  // find at (100, 100) has its mark at (212, 154) and the undated one would have stood at (312,
  // 254).
  EXPECT_EQ(DisplayedCount, 2);
  struct Pixel {
    int x, y;
    uint8_t colour;
    const char* what;
  };
  const Pixel table[] = {
      {212, 154, 11, "mark of 1900, inside"},
      {215, 154, 0, "its outline"},
      {412, 104, 11, "mark of 1946"},
      {312, 254, kMapColour, "no mark without a year"},
      {81, 200, 15, "left margin"},
      {540, 200, 15, "right margin"},
      {300, 53, 0, "outer frame"},
      {300, 56, 0, "inner frame over the map's edge"},
      {300, 50, 8, "bevel, top"},
      {563, 200, 15, "bevel, right"},
      {300, 380, 8, "axis, shadow"},
      {300, 381, 0, "axis, deep line"},
      {300, 382, 15, "axis, highlight"},
      {87, 380, 0, "start slider at the left end"},
      {553, 380, 0, "end slider at the right end"},
      {400, 441, 7, "beside the count"},
      {600, 450, 7, "no wait sign left"},
  };
  for (const Pixel& p : table) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
  EXPECT_TRUE(AnyOf(80, 426, 330, 441, 8)) << "count line";
  EXPECT_TRUE(AnyOf(82, 396, 113, 411, 8)) << "MinYear";
  EXPECT_TRUE(AnyOf(526, 396, 557, 411, 8)) << "MaxYear";
  EXPECT_TRUE(AnyOf(268, 396, 370, 411, 9)) << "period";
  // Drawing must show the pointer as often as it hides it, or it would stay invisible on the
  // finished screen.
  EXPECT_EQ(platform_.PointerHideCount(), 0);
}

// Every fifth year from MinYear, not calendar multiples of five.
TEST_F(MapScreen, TicksCountFromMinYear) {
  Open({{.date = "1903"}, {.date = "1949"}});
  // From 1903 to 1949 is 46 years, 10 pixels each. The first tick is 1908 at 90 + 50 = 140 and the
  // last 1948 at 540; ticks on calendar fives would begin with 1905 at 110.
  const std::vector<int> expected = {140, 190, 240, 290, 340, 390, 440, 490, 540};
  EXPECT_EQ(Ticks(), expected);
}

TEST_F(MapScreen, NoTicksNoYearsWithoutScale) {
  Open({{.date = "1985"}, {.date = "12.05.1985"}});
  EXPECT_TRUE(Ticks().empty());
  EXPECT_EQ(DisplayedCount, 2);
  CloseMapScreen();
  // Neither date holds four digits in a row, so there is no year at all. That differs from the
  // single year above, where both finds are still displayed although the axis has no scale.
  Open({{.date = ""}, {.date = "85"}});
  EXPECT_TRUE(Ticks().empty());
  EXPECT_EQ(DisplayedCount, 0);
  EXPECT_FALSE(AnyOf(82, 396, 557, 411, 8)) << "no year to write";
  EXPECT_FALSE(AnyOf(268, 396, 370, 411, 9)) << "no period";
}

TEST_F(MapScreen, StartSliderDragsAlongTheAxisOnly) {
  Open({{.x = 10, .y = 10, .date = "1900"}, {.x = 20, .y = 10, .date = "1946"}});
  // A slider's x is its left edge and its centre lies 3 pixels further right, so the start slider
  // at 87 is taken hold of at 90. Ending at 105 gives 1.5 years, rounded to 1902, and a left edge
  // of 102.
  PressAt(90, 381);
  QueueDrag({{100, 300}, {105, 381}}, "held");
  DragStartSlider();
  EXPECT_EQ(PeriodStart, 1902);
  EXPECT_EQ(PeriodEnd, 1946);
  EXPECT_EQ(StartSlider.x, 102);
  EXPECT_EQ(DisplayedCount, 1);
  EXPECT_EQ(At(122, 64), kMapColour) << "the find of 1900 is left out";
  EXPECT_EQ(At(132, 64), 11);
  EXPECT_EQ(At(87, 380), 7) << "the slider has left its old place";
  EXPECT_EQ(At(102, 380), 0) << "and stands at the new one";
  EXPECT_EQ(At(91, 381), 0) << "the axis under its old place is whole again";
  EXPECT_EQ(platform_.PointerHideCount(), 0);

  const platform::IndexedPicture held = Snapshot("held");
  // XOR with 15 turns the light grey 7 into 8. The outline already stands at the new place,
  // columns 102 to 108, while the real slider is still drawn at 87.
  EXPECT_EQ(held.At(102, 376), 8) << "the XOR outline inverts the face";
  EXPECT_EQ(held.At(108, 376), 8);
  EXPECT_EQ(held.At(105, 372), 8);
  EXPECT_EQ(held.At(87, 380), 0) << "the slider stays until the drag ends";
  bool liveYear = false;
  // Two rows of the year's text are searched across its width, so the check does not depend on
  // which digit has a pixel where.
  for (int x = 276; x <= 307; ++x) liveYear |= held.At(x, 405) == 12 || held.At(x, 400) == 12;
  EXPECT_TRUE(liveYear) << "the year follows in light red";

  // The pointer is free again once the drag is over.
  input::SetPointerPosition(10, 10);
  int16_t x = 0, y = 0;
  input::GetPointerPosition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
}

TEST_F(MapScreen, SlidersStopShortOfEachOther) {
  Open({{.date = "1900"}, {.date = "1946"}});
  PressAt(90, 381);
  QueueDrag({{600, 200}});
  DragStartSlider();
  // The end slider is at 547, so the start slider's centre is held at 543 and its left edge at
  // 540, however far right the pointer goes.
  EXPECT_EQ(StartSlider.x, 540) << "centre at the end slider's x - 4";
  EXPECT_EQ(PeriodStart, XToYear(543));
  PressAt(550, 381);
  QueueDrag({{0, 381}});
  DragEndSlider();
  // The start slider now stands at 540, which puts the lowest centre for the end slider at 550.
  // That is where it already is, so this drag cannot move it.
  EXPECT_EQ(EndSlider.x, 547) << "centre at the start slider's x + 10";
  EXPECT_EQ(PeriodEnd, XToYear(550));
  EXPECT_LE(PeriodStart, PeriodEnd);

  PressAt(550, 381);
  QueueDrag({{0, 381}, {70, 381}});
  DragEndSlider();
  EXPECT_EQ(EndSlider.x, 547);
}

TEST_F(MapScreen, BothEndsGiveTheWholeRange) {
  Open({{.date = "1900"}, {.date = "1946"}, {.date = "1923"}});
  PressAt(90, 381);
  // The two drags narrow the period to 1921 to 1931, leaving only the find of 1923. Going back to
  // the ends must restore exactly 1900 and 1946, with no rounding loss from the positions in
  // between.
  QueueDrag({{300, 381}});
  DragStartSlider();
  PressAt(550, 381);
  QueueDrag({{400, 381}});
  DragEndSlider();
  EXPECT_EQ(DisplayedCount, 1);
  PressAt(StartSlider.x + 3, 381);
  QueueDrag({{0, 381}});
  DragStartSlider();
  PressAt(EndSlider.x + 3, 381);
  QueueDrag({{639, 381}});
  DragEndSlider();
  EXPECT_EQ(PeriodStart, 1900);
  EXPECT_EQ(PeriodEnd, 1946);
  EXPECT_EQ(DisplayedCount, 3);
}

// --- The loop ----------------------------------------------------------------------------------

class MapScreenLoop : public MapScreen {
 protected:
  // The input has to be queued before this call, since the loop returns only once the script
  // reaches a way out.
  void Run() {
    input::HidePointer();  // as the main screen leaves it
    RunDistributionMap();
  }
};

TEST_F(MapScreenLoop, LeavesByEscExitCloseBoxOrAKeyOverThem) {
  struct Case {
    const char* how;
    std::function<void(platform::HeadlessPlatform&)> script;
  };
  const Case cases[] = {
      {"Esc", [](auto& p) { p.Key(27); }},
      {"exit button", [](auto& p) { p.Click(520, 432); }},
      {"close box", [](auto& p) { p.Click(88, 35); }},
      {"a key over the exit button",
       [](auto& p) {
         // The key is not Esc, so it is the pointer's position over the button that makes it
         // leave.
         p.Move(520, 432);
         p.Key('a');
       }},
  };
  Start({{.date = "1900"}, {.date = "1946"}});
  for (const Case& c : cases) {
    c.script(platform_);
    Run();
    EXPECT_TRUE(AllOf(70, 23, 570, 451, 7)) << c.how << ": the whole window is light grey";
    EXPECT_GT(platform_.PointerHideCount(), 0) << c.how;
    // The loop hands the pointer back hidden. One hide is taken back here because the next Run
    // hides it again.
    input::ShowPointer();
  }
}

// Every entry reads the localities again and starts with the whole period.
TEST_F(MapScreenLoop, EveryEntryResetsThePeriod) {
  Start({{.date = "1900"}, {.date = "1946"}});
  platform_.Move(90, 381);
  platform_.Press();
  platform_.Move(300, 381);
  platform_.Release();
  platform_.Key(27);
  Run();
  // Shows that the drag really changed the period; otherwise the reset checked after the second
  // entry would prove nothing.
  EXPECT_NE(PeriodStart, 1900);
  platform_.Key(27);
  Run();
  EXPECT_EQ(PeriodStart, 1900);
  EXPECT_EQ(PeriodEnd, 1946);
  EXPECT_EQ(StartSlider.x, 87);
  EXPECT_EQ(EndSlider.x, 547);
}

TEST_F(MapScreenLoop, SlidersDoNotMoveWithoutYears) {
  Start({{.date = ""}});
  platform_.Move(90, 381);
  platform_.Press();
  platform_.Move(300, 381);
  platform_.Release();
  platform_.Key(27);
  Run();
  EXPECT_EQ(StartSlider.x, 87);
  // With no dated find the period keeps the starting value of MinYear, and the same drag that
  // moves the slider in the test above leaves it at 87.
  EXPECT_EQ(PeriodStart, 3000);
}

}  // namespace
}  // namespace kvelan::distribution
