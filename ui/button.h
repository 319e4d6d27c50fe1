// Buttons and the close box: plain records that their screens own, drawn in a given state and
// hit-tested on request.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/counted_string.h"

namespace kvelan::ui {

struct Button {
  int16_t x = 0, y = 0;
  int16_t width = 0, height = 0;
  CountedString<255> caption;
  uint8_t captionColour = 0;
};

inline constexpr int16_t kCloseBoxSize = 14;

void InitButton(Button& button, int16_t width, int16_t height, std::string_view caption,
                uint8_t captionColour);
void PlaceButton(Button& button, int16_t x, int16_t y);
void DrawButtonRaised(const Button& button);
void DrawButtonPressed(const Button& button);
// Fills the button's rectangle light grey without touching the drawing and fill colours.
void EraseButton(const Button& button);
// Strictly inside the outline: the outline itself does not count.
bool ButtonHit(const Button& button, int16_t px, int16_t py);

// The close box is a 14 x 14 button with an empty caption; only its position is used.
void DrawCloseBoxRaised(const Button& closeBox);
void DrawCloseBoxPressed(const Button& closeBox);
bool CloseBoxHit(const Button& closeBox, int16_t px, int16_t py);

}  // namespace kvelan::ui
