/*
 * Runs the map screen: it loads the picture and the localities, draws them with the time axis, and
 * turns clicks into a marked territory, a slider drag, a diagram or the way out. PeriodStart and
 * PeriodEnd link the parts: a drag changes one of them, and the marks, their count and the period
 * text are then drawn anew from both. Drawing is done with the pointer hidden, and whoever
 * finishes a redraw shows it again. SetUpDistribution must have run first, since it places the
 * window and the axis that the other functions measure from.
 */
#include "distribution/map_screen.h"

#include <memory>
#include <string>

#include "distribution/diagram.h"
#include "distribution/follow_pointer.h"
#include "distribution/labels.h"
#include "distribution/localities.h"
#include "distribution/territory.h"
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

ui::Window MapWindow;
ui::Button MapExitButton, MapDiagramButton, StartSlider, EndSlider;
uint16_t DisplayedCount = 0;

namespace {

using namespace graphics::colors;
using graphics::Rect;
using ui::Hit;

// Added to the coordinates in the file: with the map's corner at 112, 54, a stored point 100, 50
// lands at 212, 104 on the screen.
constexpr MapOrigin kMapOrigin{static_cast<int16_t>(kMapRect.x1),
                               static_cast<int16_t>(kMapRect.y1)};
constexpr uint8_t kMarkColour = kLightCyan;
constexpr int kMarkRadius = 3;
constexpr uint8_t kMarginColour = kWhite;
constexpr uint8_t kTextColour = kDarkGrey;
constexpr uint8_t kPeriodColour = kLightBlue;
constexpr uint8_t kLiveYearColour = kLightRed;
constexpr uint8_t kDragOutlineColour = kWhite;  // under XOR: inverts what lies below

// "(" + start + " - " + end + ")": with four-digit years the start year's digits begin 8 pixels
// in, the end year's 64.
constexpr int kPeriodTextX = 268;
constexpr int kStartYearX = kPeriodTextX + 8, kEndYearX = kPeriodTextX + 64;
constexpr int kYearWidth = 32;
constexpr int kSliderWidth = 7, kSliderHeight = 20;
constexpr int kSliderCentre = 3;

// The region map, from the entry to the screen until it is left.
std::unique_ptr<uint8_t[]> MapPicture;

int TextBaseline() { return AxisY + 30; }

void PlaceSlider(ui::Button& slider, int centre) {
  // With a width of 7 and a height of 20 the button covers centre - 3 to centre + 3 and AxisY - 9
  // to AxisY + 10, the same pixels as SliderOutline.
  ui::PlaceButton(slider, centre - kSliderCentre, AxisY - 9);
}

// The rectangle a moving slider is shown as, around the pointer's x.
Rect SliderOutline(int px) {
  return {px - kSliderCentre, AxisY - 9, px + kSliderCentre, AxisY + 10};
}

// One slider's drag: the year it sets, the pointer's range and where its year is written.
struct SliderDrag {
  // References, so a drag changes the global slider and PeriodStart or PeriodEnd directly, even
  // through a const SliderDrag.
  ui::Button& slider;
  int16_t& year;
  int fromX, toX;
  int labelX;
};

void DrawLiveYear(const SliderDrag& d) {
  // The old digits are cleared first, because the new year is drawn in the same place.
  graphics::SolidRect(d.labelX, AxisY + 14, d.labelX + kYearWidth, TextBaseline(), ui::kFace);
  graphics::TextAt(d.labelX, TextBaseline(), Number(d.year), kLiveYearColour);
}

// Steps 1 to 6 of both drags: the pointer slides along the axis only; the slider follows as an
// XOR outline and the year as a live label. Leaves the slider at the last position, hidden.
void DragSlider(const SliderDrag& d) {
  // The pointer is brought to the slider's centre before its range is narrowed, so that the drag
  // starts from the slider and not from the spot that was clicked.
  input::SetPointerPosition(static_cast<int16_t>(d.slider.x + kSliderCentre),
                            static_cast<int16_t>(d.slider.y + 10));
  input::LimitPointer(static_cast<int16_t>(d.fromX), static_cast<int16_t>(AxisY),
                      static_cast<int16_t>(d.toX), static_cast<int16_t>(AxisY));
  int16_t px = 0, py = 0;
  input::GetPointerPosition(px, py);
  input::HidePointer();
  graphics::TextAt(d.labelX, TextBaseline(), Number(d.year), kLiveYearColour);
  // Under XOR a second drawing of the same outline restores what was below it, so the outline can
  // cross the axis without anything being saved.
  graphics::dev::SetRasterOp(graphics::kXor);
  graphics::OutlineRect(SliderOutline(px), kDragOutlineColour);
  FollowPointer(px, py, [&](int16_t nx, int16_t) {
    // Here px must still be the previous position: the first call removes the old outline and the
    // second draws the new one.
    graphics::OutlineRect(SliderOutline(px), kDragOutlineColour);
    graphics::OutlineRect(SliderOutline(nx), kDragOutlineColour);
    d.year = XToYear(nx);
    // The label needs plain drawing, since under XOR its background and digits would mix with the
    // old ones. XOR is set again for the next outline.
    graphics::dev::SetRasterOp(graphics::kReplace);
    DrawLiveYear(d);
    graphics::dev::SetRasterOp(graphics::kXor);
  });
  // Removes the last outline; this has to come before the raster operation is changed back.
  graphics::OutlineRect(SliderOutline(px), kDragOutlineColour);
  input::LimitPointer(0, 0, graphics::kScreenRight, graphics::kScreenBottom);
  graphics::dev::SetRasterOp(graphics::kReplace);
  // The slider still holds its old position here, so the button is erased where it was drawn.
  // Placing it first would leave the old picture on the axis.
  ui::EraseButton(d.slider);
  PlaceSlider(d.slider, px);
}

// --- The screen's loop ------------------------------------------------------------------------

void LeaveAnimation() {
  ui::PressFeedback(
      [] {
        // The close box and the exit button move together, whichever of them was clicked.
        ui::DrawCloseBoxPressed(MapWindow.closeBox);
        ui::DrawButtonPressed(MapExitButton);
      },
      [] {
        ui::DrawCloseBoxRaised(MapWindow.closeBox);
        ui::DrawButtonRaised(MapExitButton);
      });
}

Hit MapScreenClick(int px, int py) {
  if (ui::PointInRect(kMapRect, px, py)) {
    MarkTerritory(px, py);
    return Hit::Handled;
  }
  // Without a year the sliders have nothing to choose from and do not move.
  if (HaveYears() && ui::ButtonHit(StartSlider, px, py)) {
    DragStartSlider();
    return Hit::Handled;
  }
  if (HaveYears() && ui::ButtonHit(EndSlider, px, py)) {
    DragEndSlider();
    return Hit::Handled;
  }
  if (ui::ButtonHit(MapDiagramButton, px, py)) {
    ui::PressButton(MapDiagramButton, false);
    // The whole map serves as the territory. Afterwards only the map area and its marks are drawn
    // again, not the window or its buttons.
    ShowTerritoryDiagram(kMapRect);
    DrawMapArea();
    DrawLocalityMarks();
    input::ShowPointer();
    return Hit::Handled;
  }
  if (ui::CloseBoxHit(MapWindow.closeBox, px, py) || ui::ButtonHit(MapExitButton, px, py)) {
    LeaveAnimation();
    return Hit::Leave;
  }
  return Hit::Miss;
}

}  // namespace

void OpenMapScreen() {
  graphics::ShowPictogram(graphics::kWaitSign);
  input::ShowPointer();
  MapPicture = std::make_unique<uint8_t[]>(graphics::kMapBlockSize);
  graphics::LoadRegionMap(MapPicture.get(), static_cast<int16_t>(kMapRect.y1));
  // Loading sets the period to all the years found, so the sliders go back to the ends of the axis
  // to agree with it. Both must be done before the screen is drawn.
  LoadAllLocalities(kMapOrigin);
  PlaceSliders();
  input::HidePointer();
  DrawMapScreen();
  graphics::ClearPictogramArea();
  input::ShowPointer();
}

void CloseMapScreen() {
  // From here until the next OpenMapScreen there is no picture, so DrawMapArea must not be called.
  MapPicture.reset();
  input::HidePointer();
  const ui::Window& w = MapWindow;
  graphics::SolidRect(w.x, w.y - 22, w.x + w.width, w.y + w.height, ui::kFace);
}

void SetUpDistribution() {
  ui::InitWindow(MapWindow, 500, 406, "Местонахождения видов"_cp, kLightBlue, 1);
  ui::PlaceWindow(MapWindow, 70, 45);
  const int x = MapWindow.x, y = MapWindow.y, w = MapWindow.width, h = MapWindow.height;
  // The axis has to be known before PlaceSliders, which takes the position of both sliders from
  // it.
  AxisY = y + 336;
  AxisLeft = x + 20;
  AxisRight = x + w - 20;
  ui::InitButton(MapExitButton, 85, 25, "Выход"_cp, kBlack);
  ui::PlaceButton(MapExitButton, x + w - 91, y + h - 31);
  ui::InitButton(MapDiagramButton, 125, 25, "Диаграмма"_cp, kBlack);
  ui::PlaceButton(MapDiagramButton, x + 280, y + h - 31);
  ui::InitButton(StartSlider, kSliderWidth, kSliderHeight, {}, kBlack);
  ui::InitButton(EndSlider, kSliderWidth, kSliderHeight, {}, kBlack);
  PlaceSliders();
  SetUpTerritoryWindow();
  SetUpLabelsWindow();
}

void RunDistributionMap() {
  OpenMapScreen();
  ui::RunModalLoop(MapScreenClick);
  CloseMapScreen();
}

void DrawMapArea() {
  const int x = MapWindow.x, y = MapWindow.y, w = MapWindow.width;
  // The picture also wipes out the discs drawn earlier, which is why a changed period needs this
  // before DrawLocalityMarks. The strips left and right of it are then filled up to the frame.
  graphics::DrawPicture(MapPicture.get());
  graphics::SolidRect(x + 10, kMapRect.y1, kMapRect.x1, kMapRect.y2, kMarginColour);
  graphics::SolidRect(kMapRect.x2, kMapRect.y1, x + w - 11, kMapRect.y2, kMarginColour);
  graphics::OutlineRect(x + 10, y + 8, x + w - 11, y + 319, ui::kOutline);
  graphics::OutlineRect(x + 13, y + 11, x + w - 14, y + 316, ui::kOutline);
  ui::SunkenBevel({x + 6, y + 5, x + w - 7, AxisY + 33});
}

void DrawLocalityMarks() {
  graphics::UseFillColor(kMarkColour);
  graphics::dev::SetDrawColor(ui::kOutline);
  DisplayedCount = 0;
  for (int i = 1; i <= LocalityCount; ++i) {
    const MapLocality& l = Locality(i);
    // Both limits belong to the period. A locality without a year has 0 and falls below any
    // positive PeriodStart, so it is neither drawn nor counted.
    if (l.year < PeriodStart || l.year > PeriodEnd) continue;
    graphics::DrawDisc(l.x, l.y, kMarkRadius);
    ++DisplayedCount;
  }
  const int x = MapWindow.x, y = MapWindow.y, h = MapWindow.height;
  // Cleared first, or a shorter count would leave digits of a longer one behind.
  graphics::SolidRect(x + 10, y + h - 26, x + 270, y + h - 10, ui::kFace);
  graphics::TextAt(x + 10, y + h - 10,
                   std::string("Количество местонахождений: "_cp) + Number(DisplayedCount),
                   kTextColour);
}

void DrawTimeAxis() {
  const int baseline = TextBaseline();
  if (HaveYears()) {
    graphics::TextAt(AxisLeft - 8, baseline, Number(MinYear), kTextColour);
    graphics::TextAt(AxisRight - 24, baseline, Number(MaxYear), kTextColour);
    // Years of other lengths than four digits would leave parts of an earlier period text.
    graphics::SolidRect(kPeriodTextX, AxisY + 14, kPeriodTextX + 8 * 13, baseline, ui::kFace);
    graphics::TextAt(kPeriodTextX, baseline,
                     "(" + Number(PeriodStart) + " - " + Number(PeriodEnd) + ")", kPeriodColour);
  }
  ui::DeepSunkenBevel({AxisLeft, AxisY - 1, AxisRight, AxisY + 1});
  // A mark at every fifth step, none at the start: a span of 12 gives marks at 5 and 10.
  for (int q = 5; q <= YearSpan(); q += 5)
    graphics::VerticalLine(YearX(q), AxisY + 5, AxisY + 8, kTextColour);
  // The sliders come after the groove because they lie across it.
  ui::DrawButtonRaised(StartSlider);
  ui::DrawButtonRaised(EndSlider);
}

void DrawMapScreen() {
  ui::DrawWindow(MapWindow);
  DrawMapArea();
  DrawLocalityMarks();
  ui::DrawButtonRaised(MapExitButton);
  ui::DrawButtonRaised(MapDiagramButton);
  DrawTimeAxis();
}

void PlaceSliders() {
  PlaceSlider(StartSlider, AxisLeft);
  PlaceSlider(EndSlider, AxisRight);
}

void DragStartSlider() {
  // The limit keeps the sliders from overlapping. With the end slider's centre at 550 its x is
  // 547, so the start slider's centre stops at 543 and its right edge at 546.
  DragSlider({StartSlider, PeriodStart, AxisLeft, EndSlider.x - 4, kStartYearX});
  DrawMapArea();
  DrawLocalityMarks();
  DrawTimeAxis();
  input::ShowPointer();
}

void DragEndSlider() {
  // The same gap from the other side: a start slider centred at 100 has x 97, so this centre
  // cannot go below 107, where its left edge is 104 and the other's right edge 103.
  DragSlider({EndSlider, PeriodEnd, StartSlider.x + 10, AxisRight, kEndYearX});
  DrawTimeAxis();
  DrawMapArea();
  DrawLocalityMarks();
  input::ShowPointer();
}

}  // namespace kvelan::distribution
