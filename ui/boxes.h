// Ready-made boxes: each a centred window without a close box, sized from its texts at 8 pixels
// per character.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvelan::ui {

// Modal: a title, one line of text and an "Ok" button. Called with the pointer hidden; returns
// after "Ok" or Esc with the box filled light grey and the pointer hidden.
void MessageBox(std::string_view title, std::string_view text);

// Drawn and left on screen until the caller erases it.
void InformationBox(std::string_view title, std::string_view line1, std::string_view line2,
                    uint8_t titleColour, uint8_t line1Colour, uint8_t line2Colour);

// The bar of the one progress box on screen: the next column to draw and the bar's limits.
struct ProgressState {
  int currentX = 0;
  int endX = 0;
  int topY = 0, bottomY = 0;
};
extern ProgressState Progress;

// Draws the box with an empty white bar and resets Progress to its left end.
void ProgressBox(std::string_view title, std::string_view text, uint8_t titleColour,
                 uint8_t textColour, int barWidth);
// Draws one column of the bar; once at the end it keeps redrawing the last column.
void ProgressStep(uint8_t colour);

}  // namespace kvelan::ui
