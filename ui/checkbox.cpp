#include "ui/checkbox.h"

#include <algorithm>
#include <array>

#include "graphics/unit.h"
#include "ui/bevels.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kBoxFace = 15;
constexpr uint8_t kCaptionColour = 14;

// The cross: two diagonals, each thickened by a line on either side.
void DrawCross(int x, int y, uint8_t colour) {
  struct Segment {
    int x1, y1, x2, y2;
  };
  static constexpr Segment kCross[] = {{4, 4, 11, 11}, {4, 11, 11, 4}, {4, 5, 10, 11},
                                       {5, 4, 11, 10}, {4, 10, 10, 4}, {5, 11, 11, 5}};
  for (const Segment& s : kCross)
    graphics::LineBetween(I16(x + s.x1), I16(y + s.y1), I16(x + s.x2), I16(y + s.y2), colour);
}

}  // namespace

void InitCheckBox(CheckBox& box, int16_t x, int16_t y, std::string_view caption,
                  uint8_t markColour, uint8_t marked) {
  box.x = x;
  box.y = y;
  box.caption.Assign(caption);
  box.markColour = markColour;
  box.marked = marked;
}

void DrawCheckBox(const CheckBox& box) {
  graphics::SolidRect(I16(box.x + 2), I16(box.y + 2), I16(box.x + 13), I16(box.y + 13), kBoxFace);
  DeepSunkenBevel(box.x, box.y, I16(box.x + 15), I16(box.y + 15));
  std::array<char, 3 + decltype(box.caption)::kCapacity> text{' ', '-', ' '};
  const std::string_view caption = box.caption.View();
  std::copy(caption.begin(), caption.end(), text.begin() + 3);
  graphics::TextAt(I16(box.x + 19), I16(box.y + 16), {text.data(), 3 + caption.size()},
                   kCaptionColour);
  if (box.marked) DrawCross(box.x, box.y, box.markColour);
}

bool CheckBoxHit(const CheckBox& box, int16_t px, int16_t py) {
  return PointInRect(box.x, box.y, I16(box.x + 15), I16(box.y + 15), px, py);
}

}  // namespace kvelan::ui
