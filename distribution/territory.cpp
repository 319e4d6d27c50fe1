/*
 * Lets the user draw a rectangle on the map and lists the species found in it within the chosen
 * period. MarkTerritory follows the pointer and hands the rectangle to SelectTerritory, which
 * gathers the matching localities, groups them by species and runs the list window until it is
 * left. The labels, the diagram and the export are reached from that window. The selection lives
 * in shared arrays that the next territory overwrites, so they describe only the latest one. The
 * rows are drawn separately from the window, so that scrolling and a change of names need not
 * redraw the rest.
 */
#include "distribution/territory.h"

#include <algorithm>
#include <string>

#include "distribution/diagram.h"
#include "distribution/export.h"
#include "distribution/follow_pointer.h"
#include "distribution/labels.h"
#include "distribution/map_screen.h"
#include "distribution/text.h"
#include "graphics/colors.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "ui/bevels.h"
#include "ui/patterns.h"
#include "ui/style.h"

namespace kvelan::distribution {

// Holds entry numbers from 1, as Locality() takes them, not array indexes. The first SelectedCount
// elements are valid.
std::array<uint16_t, kMaxLocalities> SelectedLocalities;
uint16_t SelectedCount = 0;
std::array<TerritoryEntry, catalogue::kMaxSpecies> TerritorySpecies;
uint8_t TerritorySpeciesCount = 0, ProtectedSpeciesCount = 0;
// The number of species scrolled off above: row r, counted from 1, shows TerritorySpecies[r - 1 +
// TerritoryListTop].
uint16_t TerritoryListTop = 0;
uint8_t NamingMode = kRussianNames;

ui::Window SpeciesListWindow;
ui::Button ListScrollUpButton, ListScrollDownButton, ListExitButton, TerritoryDiagramButton,
    ExportButton;
ui::Selector NamingSwitch;

namespace {

using namespace graphics::colors;
using graphics::Rect;
using ui::Hit;

constexpr uint8_t kBandColour = kWhite;  // under XOR: inverts what lies below
constexpr uint8_t kListColour = kWhite;
constexpr uint8_t kStatisticsColour = kLightBlue;
constexpr uint8_t kHeaderColour = kYellow;
constexpr uint8_t kNameColour = kBlack;
constexpr uint8_t kCountColour = kBlack;
constexpr uint8_t kRegionalCategoryColour = kLightGrey;  // categories 6 and 7
constexpr uint8_t kCategoryColour = kLightRed;
constexpr uint8_t kFirstRegionalCategory = 6;
constexpr int kRowPitch = 16;
// Wide enough for any count and its blank, so that a shorter count covers a longer one.
constexpr std::size_t kCountCells = 4;

// Offsets in the window body.
int WindowX() { return SpeciesListWindow.x; }
int WindowY() { return SpeciesListWindow.y; }
// Both the background that is filled and the area in which a click counts as a click on a row.
Rect ListArea() { return {WindowX() + 8, WindowY() + 116, WindowX() + 450, WindowY() + 349}; }
int RowBaseline(int r) { return WindowY() + 120 + kRowPitch * r; }

// "Название", "Статус" and "Кол-во" begin at character positions 1, 43 and 65.
std::string HeaderLine(std::string_view first, std::string_view second, std::string_view third) {
  std::string line(first);
  line.resize(42, ' ');
  line += second;
  line.resize(64, ' ');
  return line += third;
}

// Both ends count. A year of 0, meaning no year in the date, is outside any period that starts
// above 0.
bool InPeriod(const MapLocality& l) { return PeriodStart <= l.year && l.year <= PeriodEnd; }
bool Inside(const Rect& r, const MapLocality& l) {
  // The edges belong to the territory. The corners must be in order, x1 <= x2 and y1 <= y2, or
  // nothing can lie inside.
  return r.x1 <= l.x && l.x <= r.x2 && r.y1 <= l.y && l.y <= r.y2;
}

void DrawStatistics() {
  const int x = WindowX() + 90, y = WindowY();
  auto line = [x](int baseline, std::string_view label, const std::string& value) {
    graphics::TextAt(x, baseline, std::string(label) + value, kStatisticsColour);
  };
  line(y + 25, "Количество видов: "_cp, Number(TerritorySpeciesCount));
  line(y + 41, "Из них охраняемых: "_cp, Number(ProtectedSpeciesCount));
  line(y + 57, "Общее количество местонахождений: "_cp, Number(SelectedCount));
  line(y + 73, "Период: "_cp,
       Number(PeriodStart) + " - " + Number(PeriodEnd) + std::string(" гг."_cp));
}

// The subtraction is done in int, so a list shorter than the window gives a negative number and
// then 0. With three species more than rows, the top can go from 0 to 3.
int MaxListTop() { return std::max(0, TerritorySpeciesCount - kVisibleSpeciesRows); }

void ScrollList(const ui::Button& button, int step) {
  ui::ScrollWhileHeld(
      button,
      [step] {
        // Kept as int until it has been checked: one step up from 0 gives -1, which as uint16_t
        // would be 65535 and would pass for a position far down the list.
        const int top = TerritoryListTop + step;
        if (top < 0 || top > MaxListTop()) return false;
        TerritoryListTop = static_cast<uint16_t>(top);
        return true;
      },
      DrawTerritoryRows);
}

void SwitchNaming() {
  // A click on the name already chosen changes nothing, so the rows are left alone.
  if (NamingSwitch.currentChoice == NamingMode) return;
  NamingMode = NamingSwitch.currentChoice;
  input::HidePointer();
  DrawTerritoryRows();
  input::ShowPointer();
}

void LeaveAnimation() {
  ui::PressFeedback(
      [] {
        ui::DrawCloseBoxPressed(SpeciesListWindow.closeBox);
        ui::DrawButtonPressed(ListExitButton);
      },
      [] {
        ui::DrawCloseBoxRaised(SpeciesListWindow.closeBox);
        ui::DrawButtonRaised(ListExitButton);
      },
      false);
}

// A click on row r opens the labels of its species; below the last row it does nothing.
Hit RowClick(int py) {
  // Row 1 starts at y + 120 but the area at y + 116; for those four pixels the division truncates
  // to 0 and they count as row 1. A click at y + 140 gives 20 / 16 + 1 = 2.
  const int r = (py - (WindowY() + 120)) / kRowPitch + 1;
  // The area reaches below the last possible row and a short list leaves it partly empty, so r
  // must be checked before it is used as an index.
  if (r > std::min<int>(kVisibleSpeciesRows, TerritorySpeciesCount)) return Hit::Miss;
  const int x = WindowX(), y = WindowY();
  ui::PressFeedback(
      [&] {
        graphics::OutlineRect(x + 10, y + 104 + kRowPitch * r, x + 440, y + 120 + kRowPitch * r,
                              ui::kHeld);
      },
      [] {}, false);
  const TerritoryEntry& e = TerritorySpecies[r - 1 + TerritoryListTop];
  // The count is the number of this species' entries in SelectedLocalities, which is what
  // OpenSpeciesLabels asks for.
  OpenSpeciesLabels(e.species, e.count);
  // The labels cover this window, so it is drawn again in full. TerritoryListTop is unchanged, and
  // the list stands where it was.
  DrawTerritoryWindow();
  DrawTerritoryRows();
  input::ShowPointer();
  return Hit::Handled;
}

Hit TerritoryClick(int px, int py, const Rect& territory) {
  if (ui::ButtonHit(ListScrollDownButton, px, py)) {
    ScrollList(ListScrollDownButton, +1);
    return Hit::Handled;
  }
  if (ui::ButtonHit(ListScrollUpButton, px, py)) {
    ScrollList(ListScrollUpButton, -1);
    return Hit::Handled;
  }
  if (ui::ButtonHit(TerritoryDiagramButton, px, py)) {
    ui::PressButton(TerritoryDiagramButton, false);
    ShowTerritoryDiagram(territory);
    DrawTerritoryWindow();
    DrawTerritoryRows();
    input::ShowPointer();
    return Hit::Handled;
  }
  if (ui::ButtonHit(ExportButton, px, py)) {
    // Only a false result leads to a redraw and a shown pointer here; after a true one this
    // function touches neither.
    if (!ExportTerritory()) {
      DrawTerritoryWindow();
      DrawTerritoryRows();
      input::ShowPointer();
    }
    return Hit::Handled;
  }
  if (ui::SelectorClick(NamingSwitch, px, py)) {
    SwitchNaming();
    return Hit::Handled;
  }
  if (ui::PointInRect(ListArea(), px, py)) return RowClick(py);
  if (ui::CloseBoxHit(SpeciesListWindow.closeBox, px, py) ||
      ui::ButtonHit(ListExitButton, px, py)) {
    LeaveAnimation();
    return Hit::Leave;
  }
  return Hit::Miss;
}

}  // namespace

void SetUpTerritoryWindow() {
  ui::InitWindow(SpeciesListWindow, 490, 388, "Список видов для отмеченной территории"_cp,
                 kLightRed, 1);
  ui::PlaceWindow(SpeciesListWindow, 74, 55);
  const int x = WindowX(), y = WindowY(), h = SpeciesListWindow.height;
  ui::InitButton(ListScrollUpButton, 25, 65, "\x18", kBlack);
  ui::PlaceButton(ListScrollUpButton, x + 458, y + 114);
  ui::InitButton(ListScrollDownButton, 25, 65, "\x19", kBlack);
  // With a window height of 388 the button starts at y + 286 and, being 65 high, ends at y + 351,
  // level with the lower edge of the list's frame.
  ui::PlaceButton(ListScrollDownButton, x + 458, y + h - 102);
  ui::InitButton(ListExitButton, 85, 25, "Выход"_cp, kBlack);
  ui::PlaceButton(ListExitButton, x + 367, y + h - 31);
  ui::InitButton(TerritoryDiagramButton, 125, 25, "Диаграмма"_cp, kBlack);
  ui::PlaceButton(TerritoryDiagramButton, x + 238, y + h - 31);
  ui::InitButton(ExportButton, 85, 25, "Экспорт"_cp, kBlack);
  ui::PlaceButton(ExportButton, x + 149, y + h - 31);
  ui::InitSelector(NamingSwitch, 80, "Русский"_cp, "Латинский"_cp, kRussianNames);
  ui::PlaceSelector(NamingSwitch, x + 6, y + h - 32);
}

void MarkTerritory(int x0, int y0) {
  input::HidePointer();
  graphics::dev::SetRasterOp(graphics::kXor);
  // The pointer cannot leave the map during the drag, so the moving corner stays on the picture.
  input::LimitPointer(static_cast<int16_t>(kMapRect.x1), static_cast<int16_t>(kMapRect.y1),
                      static_cast<int16_t>(kMapRect.x2), static_cast<int16_t>(kMapRect.y2));
  int16_t cx = 0, cy = 0;
  input::GetPointerPosition(cx, cy);
  graphics::OutlineRect(x0, y0, cx, cy, kBandColour);
  FollowPointer(cx, cy, [&](int16_t nx, int16_t ny) {
    // As with the sliders, drawing the old frame again under XOR removes it. This relies on cx and
    // cy still holding the previous position.
    graphics::OutlineRect(x0, y0, cx, cy, kBandColour);
    graphics::OutlineRect(x0, y0, nx, ny, kBandColour);
  });
  graphics::OutlineRect(x0, y0, cx, cy, kBandColour);
  // Plain drawing and the full pointer range must be back before any way out, including the early
  // return below.
  graphics::dev::SetRasterOp(graphics::kReplace);
  input::LimitPointer(0, 0, graphics::kScreenRight, graphics::kScreenBottom);
  // A click without a drag, or a drag along one line, encloses no area. The XOR frame has already
  // removed itself, so the map needs no redraw.
  if (cx == x0 || cy == y0) {
    input::ShowPointer();
    return;
  }
  // The drag may go in any direction, so the corners are sorted: from 300, 200 to 250, 260 gives
  // 250, 200, 300, 260.
  SelectTerritory(
      {std::min<int>(x0, cx), std::min<int>(y0, cy), std::max<int>(x0, cx), std::max<int>(y0, cy)});
  // The list window lay over the map, so everything beneath it is drawn again.
  DrawMapScreen();
  input::ShowPointer();
}

void SelectTerritory(const Rect& territory) {
  // Repeated here for a rectangle that does not come from MarkTerritory.
  if (territory.x1 == territory.x2 || territory.y1 == territory.y2) return;
  SelectLocalities(territory);
  RunTerritorySpecies(territory);
}

void SelectLocalities(const Rect& territory) {
  SelectedCount = 0;
  // Each entry is taken at most once and the array is as long as the table, so it cannot overflow.
  // The selection keeps the order of the table, species by species.
  for (int i = 1; i <= LocalityCount; ++i) {
    const MapLocality& l = Locality(i);
    if (Inside(territory, l) && InPeriod(l))
      SelectedLocalities[SelectedCount++] = static_cast<uint16_t>(i);
  }
}

uint16_t CountSelectedOfSpecies(int species) {
  uint16_t count = 0;
  for (int j = 0; j < SelectedCount; ++j)
    if (Locality(SelectedLocalities[j]).species == species) ++count;
  return count;
}

void ListTerritorySpecies() {
  TerritorySpeciesCount = 0;
  ProtectedSpeciesCount = 0;
  // Each species is added at most once, in catalogue order, and those without a selected locality
  // are passed over.
  for (int s = 1; s <= catalogue::SpeciesCount; ++s) {
    const uint16_t count = CountSelectedOfSpecies(s);
    if (count == 0) continue;
    TerritorySpecies[TerritorySpeciesCount++] = {static_cast<int16_t>(s), count};
    // Any category other than 0 counts as protected, the regional ones included.
    if (catalogue::Species(s).securityStatus != 0) ++ProtectedSpeciesCount;
  }
}

void RunTerritorySpecies(const Rect& territory) {
  // Taken from the switch, which keeps its position between openings, so the names appear as last
  // chosen.
  NamingMode = NamingSwitch.currentChoice;
  // Must come before the window is drawn, because the statistics there show these counts.
  ListTerritorySpecies();
  DrawTerritoryWindow();
  // A position left from a longer list could point past the end of this one.
  TerritoryListTop = 0;
  DrawTerritoryRows();
  input::ShowPointer();
  const ui::LoopEnd end =
      ui::RunModalLoop([&territory](int px, int py) { return TerritoryClick(px, py, territory); });
  // After Escape the pointer is still shown. The callers draw the map next and expect it hidden.
  if (end == ui::LoopEnd::Escape) input::HidePointer();
}

void DrawTerritoryWindow() {
  const int x = WindowX(), y = WindowY(), w = SpeciesListWindow.width;
  ui::DrawWindow(SpeciesListWindow);
  graphics::SolidRect(ListArea(), kListColour);
  ui::DeepSunkenBevel({x + 6, y + 114, x + 452, y + 351});
  for (const ui::Button* b : {&ListScrollUpButton, &ListScrollDownButton, &ListExitButton,
                              &TerritoryDiagramButton, &ExportButton})
    ui::DrawButtonRaised(*b);
  ui::DrawSelector(NamingSwitch);
  DrawStatistics();
  graphics::HorizontalLine(y + 80, x + 4, x + w - 5, ui::kShadow);
  graphics::HorizontalLine(y + 81, x + 4, x + w - 5, ui::kHighlight);
  // The small font is for these two header lines only; the screen font must be back before the
  // rows are drawn.
  SelectSmallStrokeFont();
  graphics::TextAt(x + 20, y + 95, HeaderLine("Название"_cp, "Статус"_cp, "Кол-во"_cp),
                   kHeaderColour);
  graphics::TextAt(x + 20, y + 105, HeaderLine("Вида"_cp, "Охраны"_cp, "Находок"_cp),
                   kHeaderColour);
  SelectScreenFont();
}

void DrawTerritoryRows() {
  const int n = std::min<int>(kVisibleSpeciesRows, TerritorySpeciesCount);
  const int x = WindowX();
  graphics::UseFillColor(kListColour);
  // The rows are drawn straight over the old ones without clearing the area, so each character has
  // to bring its own background.
  graphics::SetTextOpaque(true);
  for (int r = 1; r <= n; ++r) {
    // Always within the list: with the top at its maximum, the last row shown is the last species.
    const TerritoryEntry& e = TerritorySpecies[r - 1 + TerritoryListTop];
    const uint8_t category = catalogue::Species(e.species).securityStatus;
    std::string count = Number(e.count);
    // "7" becomes "7" and three blanks, which covers the digits of a "123" that stood there before
    // scrolling.
    count.resize(std::max(count.size() + 1, kCountCells), ' ');
    graphics::TextAt(x + 12, RowBaseline(r), ListedName(e.species, NamingMode), kNameColour);
    graphics::TextAt(
        x + 262, RowBaseline(r), catalogue::CategoryLabel(category),
        category >= kFirstRegionalCategory ? kRegionalCategoryColour : kCategoryColour);
    graphics::TextAt(x + 423, RowBaseline(r), count, kCountColour);
  }
  // Set back because the other texts are drawn on their background without a box of their own.
  graphics::SetTextOpaque(false);
}

std::string_view ListedName(int species, uint8_t namingMode) {
  // Any mode other than kRussianNames gives the Latin name.
  return namingMode == kRussianNames ? catalogue::RussianNameOf(species).View()
                                     : catalogue::Species(species).latinName.View();
}

}  // namespace kvelan::distribution
