// Windows with their grooved title bar, the main screen's title bar and the shared exit button.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/counted_string.h"
#include "ui/button.h"

namespace kvelan::ui {

// The body's top-left corner is (x, y); the title bar takes the 23 rows above it, y-22 to y.
struct Window {
  int x = 1000, y = 1000;  // until placed
  int width = 0, height = 0;
  CountedString<255> title;
  uint8_t titleColour = 0;
  uint8_t hasCloseBox = 0;
  Button closeBox;
};

void InitWindow(Window& window, int width, int height, std::string_view title, uint8_t titleColour,
                uint8_t hasCloseBox);
void PlaceWindow(Window& window, int x, int y);
void CentreWindow(Window& window);
void DrawWindow(const Window& window);
void DrawTitleBar(const Window& window);

// The 19 x 19 exit button at (15, 4), shared by every drawing of the screen title bar.
extern Button ExitButton;

// Draws the band across the top of the screen over what it shows, with the title and the exit
// button.
void DrawScreenTitleBar(std::string_view title);

// The toolkit's unit initialisation: creates the exit button.
void InitialiseToolkit();

}  // namespace kvelan::ui
