/*
 * Shows the herbarium labels of one species in a marked territory as a scrolling list of coloured
 * lines. BuildLabelLines turns the matching localities into LabelLines, and DrawLabelLines paints
 * the part that starts at LabelTop. While the modal loop runs, LabelsClick passes the arrow
 * buttons to Scroll, which moves LabelTop within its limits and has the lines painted again.
 * SetUpLabelsWindow must have placed the window and its buttons before OpenSpeciesLabels draws
 * them.
 */
#include "distribution/labels.h"

#include <algorithm>
#include <string>

#include "catalogue/catalogue.h"
#include "distribution/localities.h"
#include "distribution/territory.h"
#include "distribution/text.h"
#include "graphics/colors.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "ui/bevels.h"
#include "ui/patterns.h"
#include "ui/style.h"

namespace kvelan::distribution {

std::vector<LabelLine> LabelLines;
uint16_t LabelLineCount = 0, LabelTop = 0;

ui::Window LabelsWindow;
ui::Button LabelsScrollUpButton, LabelsScrollDownButton;

namespace {

using namespace graphics::colors;
using graphics::Rect;
using ui::Hit;

constexpr uint8_t kHeadingColour = kLightGrey;
constexpr uint8_t kPlaceColour = kBlue;
constexpr uint8_t kDataColour = kLightBlue;
constexpr uint8_t kSeparatorColour = kBlack;
constexpr uint8_t kLinesBackground = kWhite;
constexpr uint8_t kSpeciesNameColour = kLightRed;
constexpr std::size_t kSpeciesNameLength = 60;

// Text beyond the line's capacity is cut, and shorter text is filled with blanks, so that each
// line painted while scrolling covers the whole of the one before it.
void Append(std::string_view text, uint8_t colour) {
  LabelLine line;
  line.text.Assign(text);
  line.text.PadWithBlanks();
  line.colour = colour;
  LabelLines.push_back(line);
}

// A label takes a heading, its place lines, up to three data lines for the fields that are filled,
// and a separator; its height therefore varies, and scrolling goes by lines, not by labels.
void AppendLabel(const MapLocality& l, const LocalityDescription& place, int k, int n) {
  Append(Join({"Этикетка #"_cp, Number(k), " из "_cp, Number(n), ";          Гербарий: "_cp,
               l.herbarium.View()}),
         kHeadingColour);
  for (const PlaceLine& line : place) Append(line.View(), kPlaceColour);
  if (!l.date.Empty()) Append(Join({"Дата: "_cp, l.date.View()}), kDataColour);
  if (!l.number.Empty())
    Append(Join({"Номер гербарного листа: "_cp, l.number.View()}), kDataColour);
  if (!l.collector.Empty()) Append(Join({"Коллектор: "_cp, l.collector.View()}), kDataColour);
  Append(std::string(kLabelWidth, '-'), kSeparatorColour);
}

// The whole window, title bar included: a click outside it closes it.
Rect WholeWindow() {
  const ui::Window& w = LabelsWindow;
  return {w.x, w.y - 22, w.x + w.width, w.y + w.height};
}

// The last top line that still fills the window; 0 when all lines fit, so that such a list does
// not scroll.
int MaxTop() { return std::max(0, LabelLineCount - kVisibleLabelLines); }

void Scroll(const ui::Button& button, int step) {
  ui::ScrollWhileHeld(
      button,
      [step] {
        const int top = LabelTop + step;
        if (top < 0 || top > MaxTop()) return false;
        LabelTop = static_cast<uint16_t>(top);
        return true;
      },
      DrawLabelLines);
}

Hit LabelsClick(int px, int py) {
  if (ui::ButtonHit(LabelsScrollDownButton, px, py)) {
    Scroll(LabelsScrollDownButton, +1);
    return Hit::Handled;
  }
  if (ui::ButtonHit(LabelsScrollUpButton, px, py)) {
    Scroll(LabelsScrollUpButton, -1);
    return Hit::Handled;
  }
  if (ui::CloseBoxHit(LabelsWindow.closeBox, px, py) || !ui::PointInRect(WholeWindow(), px, py)) {
    ui::PressCloseBox(LabelsWindow.closeBox, false);
    return Hit::Leave;
  }
  return Hit::Miss;
}

void DrawLabelsWindow(int species) {
  const int x = LabelsWindow.x, y = LabelsWindow.y;
  ui::DrawWindow(LabelsWindow);
  graphics::SolidRect(x + 8, y + 40, x + 421, y + 309, kLinesBackground);
  ui::DeepSunkenBevel({x + 6, y + 38, x + 423, y + 311});
  ui::DrawButtonRaised(LabelsScrollUpButton);
  ui::DrawButtonRaised(LabelsScrollDownButton);
  graphics::TextAt(x + 20, y + 28, "Вид:"_cp, kBlack);
  const catalogue::SpeciesRecord& record = catalogue::Species(species);
  std::string name =
      Join({StripTrailingBlanks(record.latinName.View()), " ", record.authorName.View()});
  // The code page has one byte per character, so cutting the string cannot split a letter.
  if (name.size() > kSpeciesNameLength) name.resize(kSpeciesNameLength);
  graphics::TextAt(x + 60, y + 28, name, kSpeciesNameColour);
}

}  // namespace

void SetUpLabelsWindow() {
  ui::InitWindow(LabelsWindow, 460, 319, "Список этикеток"_cp, kLightBlue, 1);
  ui::CentreWindow(LabelsWindow);
  const int x = LabelsWindow.x, y = LabelsWindow.y;
  ui::InitButton(LabelsScrollUpButton, 25, 65, "\x18", kBlack);
  ui::PlaceButton(LabelsScrollUpButton, x + 428, y + 40);
  ui::InitButton(LabelsScrollDownButton, 25, 65, "\x19", kBlack);
  ui::PlaceButton(LabelsScrollDownButton, x + 428, y + 246);
}

void BuildLabelLines(int species, int count) {
  LabelLines.clear();
  // Room for the longest possible labels, so the vector need not grow while it is filled. A
  // negative count is taken as 0, since the cast would make it an enormous size.
  LabelLines.reserve(static_cast<std::size_t>(std::max(count, 0)) * kMaxLinesPerLabel);
  int k = 0;
  for (int j = 0; j < SelectedCount; ++j) {
    const int i = SelectedLocalities[j];
    // count is only the total printed in the headings; which labels are listed depends on this
    // test alone.
    if (Locality(i).species != species) continue;
    AppendLabel(Locality(i), DescriptionOf(i), ++k, count);
  }
  // Each label ends with a separator; the one after the last label is dropped. Nothing is there to
  // drop when no locality matched.
  if (!LabelLines.empty()) LabelLines.pop_back();
  LabelLineCount = static_cast<uint16_t>(LabelLines.size());
}

void OpenSpeciesLabels(int species, int count) {
  BuildLabelLines(species, count);
  DrawLabelsWindow(species);
  // Set before the first painting, because the position left by an earlier, longer list could lie
  // beyond the end of this one.
  LabelTop = 0;
  DrawLabelLines();
  input::ShowPointer();
  if (ui::RunModalLoop(LabelsClick) == ui::LoopEnd::Escape) input::HidePointer();
  // The lines are needed only while the window is open; the next opening builds them anew.
  LabelLines = {};
}

void DrawLabelLines() {
  const int n = std::min<int>(kVisibleLabelLines, LabelLineCount);
  const int x = LabelsWindow.x, y = LabelsWindow.y;
  graphics::UseFillColor(kLinesBackground);
  // Opaque text paints its background in the fill colour set above, so old lines vanish without
  // the panel being cleared first. The mode is switched off again at the end for the drawing that
  // follows.
  graphics::SetTextOpaque(true);
  for (int r = 1; r <= n; ++r) {
    // Rows count from 1 and lines from 0: with LabelTop at 5, row 1 shows LabelLines[5] at y + 62.
    // Because LabelTop stays at or below MaxTop, the last row's index stays within the list.
    const LabelLine& line = LabelLines[static_cast<std::size_t>(r - 1 + LabelTop)];
    graphics::TextAt(x + 15, y + 46 + 16 * r, line.text.View(), line.colour);
  }
  graphics::SetTextOpaque(false);
}

}  // namespace kvelan::distribution
