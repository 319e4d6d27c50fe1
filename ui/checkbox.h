// The check box: a 16 x 16 white square with a yellow caption to its right and a cross in the
// mark colour when marked.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/counted_string.h"
#include "ui/bevels.h"

namespace kvelan::ui {

struct CheckBox {
  int x = 0, y = 0;
  CountedString<30> caption;
  uint8_t marked = 0;
  uint8_t markColour = 0;
};

void InitCheckBox(CheckBox& box, int x, int y, std::string_view caption, uint8_t markColour,
                  uint8_t marked);
// The 16 x 16 square, its frame included.
Rect CheckBoxRect(const CheckBox& box);
// Drawing unmarked paints the square white again, so it also removes an earlier cross.
void DrawCheckBox(const CheckBox& box);
bool CheckBoxHit(const CheckBox& box, int px, int py);

}  // namespace kvelan::ui
