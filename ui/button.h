// Buttons and the close box: plain records that their screens own, drawn in a given state and
// hit-tested on request.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/counted_string.h"
#include "ui/bevels.h"

namespace kvelan::ui {

struct Button {
  int x = 0, y = 0;
  int width = 0, height = 0;
  CountedString<255> caption;
  uint8_t captionColour = 0;
};

inline constexpr int kCloseBoxSize = 14;

void InitButton(Button& button, int width, int height, std::string_view caption,
                uint8_t captionColour);
void PlaceButton(Button& button, int x, int y);
// The rectangle the button covers, its outline included.
Rect ButtonRect(const Button& button);
void DrawButtonRaised(const Button& button);
void DrawButtonPressed(const Button& button);
// Fills the button's rectangle light grey without touching the drawing and fill colours.
void EraseButton(const Button& button);
// Strictly inside the outline: the outline itself does not count.
bool ButtonHit(const Button& button, int px, int py);

// The close box is a 14 x 14 button with an empty caption; only its position is used.
void DrawCloseBoxRaised(const Button& closeBox);
void DrawCloseBoxPressed(const Button& closeBox);
bool CloseBoxHit(const Button& closeBox, int px, int py);

}  // namespace kvelan::ui
