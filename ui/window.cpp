/*
 * Sets up, positions and paints windows, and paints the band across the top of the screen. A
 * window goes through InitWindow, then PlaceWindow or CentreWindow, which also create its close
 * box, and only then DrawWindow. Moving a window repaints nothing. InitialiseToolkit has to run
 * before DrawScreenTitleBar, which draws the shared exit button.
 */
#include "ui/window.h"

#include "graphics/colors.h"
#include "graphics/unit.h"
#include "ui/bevels.h"
#include "ui/style.h"

namespace kvelan::ui {
namespace {

using graphics::kScreenBottom;
using graphics::kScreenRight;

constexpr uint8_t kGroove = kShadow;

void PlaceCloseBox(Window& w) {
  if (!w.hasCloseBox) return;
  InitButton(w.closeBox, kCloseBoxSize, kCloseBoxSize, {}, 0);
  PlaceButton(w.closeBox, w.x + 12, w.y - 17);
}

// Clears a gap in the grooves and writes the title there, counting 8 pixels per character. With x
// = 100, width = 200 and 5 characters, the middle is 200, the gap spans 170 to 230 and the text
// starts at 181.
void DrawTitle(const Window& w) {
  if (w.title.Empty()) return;
  const int n = w.title.Length();
  const int middle = w.x + w.width / 2;
  graphics::SolidRect(middle - 4 * n - 10, w.y - 19, middle + 4 * n + 10, w.y - 2, kFace);
  graphics::TextAt(middle - 4 * n + 1, w.y - 3, w.title.View(), w.titleColour);
}

}  // namespace

Button ExitButton;

void InitWindow(Window& window, int width, int height, std::string_view title, uint8_t titleColour,
                uint8_t hasCloseBox) {
  window.width = width;
  window.height = height;
  window.title.Assign(title);
  window.titleColour = titleColour;
  window.hasCloseBox = hasCloseBox;
  window.x = 1000;
  window.y = 1000;
}

void PlaceWindow(Window& window, int x, int y) {
  window.x = x;
  window.y = y;
  PlaceCloseBox(window);
}

// Centres the body alone; the title bar's rows above it are not counted.
void CentreWindow(Window& window) {
  window.x = (kScreenRight - window.width) / 2;
  window.y = (kScreenBottom - window.height) / 2;
  PlaceCloseBox(window);
}

void DrawWindow(const Window& w) {
  const Rect body{w.x, w.y, w.x + w.width - 1, w.y + w.height - 1};
  graphics::SolidRect(Inset(body, 2), kFace);
  RaisedBevel(Inset(body, 1));
  graphics::OutlineRect(body, kOutline);
  // Comes after the body because both outlines share row w.y.
  DrawTitleBar(w);
}

void DrawTitleBar(const Window& w) {
  const Rect bar{w.x, w.y - 22, w.x + w.width - 1, w.y};
  graphics::SolidRect(bar.x1 + 2, bar.y1 + 2, bar.x2 - 2, bar.y2 - 2, kFace);
  RaisedBevel(Inset(bar, 1));
  graphics::OutlineRect(bar, kOutline);
  // Six grooves, from w.y - 16 down to w.y - 6; the close box and title patches then cover parts
  // of them.
  for (int groove = 16; groove >= 6; groove -= 2)
    graphics::HorizontalLine(w.y - groove, bar.x1 + 3, bar.x2 - 3, kGroove);
  if (w.hasCloseBox) {
    graphics::SolidRect(w.x + 10, w.y - 19, w.x + 27, w.y - 2, kFace);
    DrawCloseBoxRaised(w.closeBox);
  }
  DrawTitle(w);
}

void DrawScreenTitleBar(std::string_view title) {
  const int n = static_cast<int>(title.size());
  RaisedBevel({0, 0, kScreenRight, 25});
  for (int y = 5; y <= 20; y += 3) graphics::HorizontalLine(y, 2, kScreenRight - 2, kGroove);
  // Centred on column 320: 10 characters clear 270 to 370, with text from 280.
  graphics::SolidRect(310 - 4 * n, 2, 330 + 4 * n, 24, kFace);
  graphics::TextAt(320 - 4 * n, 21, title, graphics::kBlack);
  graphics::HorizontalLine(26, 0, kScreenRight, kOutline);
  graphics::SolidRect(12, 4, 36, 23, kFace);
  DrawButtonRaised(ExitButton);
}

void InitialiseToolkit() {
  InitButton(ExitButton, 19, 19, {}, graphics::kBlue);
  PlaceButton(ExitButton, 15, 4);
}

}  // namespace kvelan::ui
