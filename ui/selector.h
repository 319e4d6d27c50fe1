// The selector: a white field showing one of two names (or three), with an arrow button beside
// it; a click on either part switches to the next name, after the last back to the first.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/counted_string.h"
#include "ui/button.h"

namespace kvelan::ui {

struct Selector {
  int x = 0, y = 0;
  uint8_t width = 0;
  CountedString<20> choice1, choice2;
  CountedString<20> choice3;  // empty for a selector of two choices
  Button arrowButton;
  uint8_t currentChoice = 1;  // 1, 2 or 3
};

void InitSelector(Selector& selector, uint8_t width, std::string_view choice1,
                  std::string_view choice2, uint8_t currentChoice);
// A third choice after the other two.
void AddSelectorChoice(Selector& selector, std::string_view choice3);
void PlaceSelector(Selector& selector, int x, int y);
void DrawSelector(const Selector& selector);
// Handles a click at (px, py) from the caller's loop: highlights the part hit until release,
// then switches the choice and redraws. False when the point is on neither part.
bool SelectorClick(Selector& selector, int px, int py);

}  // namespace kvelan::ui
