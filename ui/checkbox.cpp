/*
 * Draws a check box in full on each call, from the square and its frame to the caption and the
 * cross. The mark is kept in the record and only read while drawing, so a changed mark shows after
 * the next redraw.
 */
#include "ui/checkbox.h"

#include <algorithm>
#include <array>

#include "graphics/colors.h"
#include "graphics/unit.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kBoxFace = graphics::kWhite;
constexpr uint8_t kCaptionColour = graphics::kYellow;

// The cross: two diagonals, each thickened by a line on either side.
void DrawCross(int x, int y, uint8_t colour) {
  struct Segment {
    int x1, y1, x2, y2;
  };
  // Offsets from the corner of the box; they stay within 4 to 11, clear of the frame.
  static constexpr Segment kCross[] = {{4, 4, 11, 11}, {4, 11, 11, 4}, {4, 5, 10, 11},
                                       {5, 4, 11, 10}, {4, 10, 10, 4}, {5, 11, 11, 5}};
  for (const Segment& s : kCross)
    graphics::LineBetween(x + s.x1, y + s.y1, x + s.x2, y + s.y2, colour);
}

}  // namespace

void InitCheckBox(CheckBox& box, int x, int y, std::string_view caption, uint8_t markColour,
                  uint8_t marked) {
  box.x = x;
  box.y = y;
  box.caption.Assign(caption);
  box.markColour = markColour;
  box.marked = marked;
}

Rect CheckBoxRect(const CheckBox& box) { return {box.x, box.y, box.x + 15, box.y + 15}; }

void DrawCheckBox(const CheckBox& box) {
  const Rect square = CheckBoxRect(box);
  graphics::SolidRect(Inset(square, 2), kBoxFace);
  DeepSunkenBevel(square);
  // Room for the prefix and the longest caption, 3 + 30 characters. No terminator is needed, since
  // the length is passed along.
  std::array<char, 3 + decltype(box.caption)::kCapacity> text{' ', '-', ' '};
  const std::string_view caption = box.caption.View();
  std::copy(caption.begin(), caption.end(), text.begin() + 3);
  graphics::TextAt(box.x + 19, box.y + 16, {text.data(), 3 + caption.size()}, kCaptionColour);
  // Comes after the white fill, which would otherwise cover the cross.
  if (box.marked) DrawCross(box.x, box.y, box.markColour);
}

bool CheckBoxHit(const CheckBox& box, int px, int py) {
  return PointInRect(CheckBoxRect(box), px, py);
}

}  // namespace kvelan::ui
