#include "ui/window.h"

#include "graphics/unit.h"
#include "ui/bevels.h"

namespace kvelan::ui {
namespace {

constexpr uint8_t kFace = 7;
constexpr uint8_t kGroove = 8;
constexpr uint8_t kOutline = 0;

void PlaceCloseBox(Window& w) {
  if (!w.hasCloseBox) return;
  InitButton(w.closeBox, kCloseBoxSize, kCloseBoxSize, {}, 0);
  PlaceButton(w.closeBox, I16(w.x + 12), I16(w.y - 17));
}

void DrawTitle(const Window& w) {
  if (w.title.Empty()) return;
  const int n = w.title.Length();
  const int middle = w.x + w.width / 2;
  graphics::SolidRect(I16(middle - 4 * n - 10), I16(w.y - 19), I16(middle + 4 * n + 10),
                      I16(w.y - 2), kFace);
  graphics::TextAt(I16(middle - 4 * n + 1), I16(w.y - 3), w.title.View(), w.titleColour);
}

}  // namespace

Button ExitButton;

void InitWindow(Window& window, int16_t width, int16_t height, std::string_view title,
                uint8_t titleColour, uint8_t hasCloseBox) {
  window.width = width;
  window.height = height;
  window.title.Assign(title);
  window.titleColour = titleColour;
  window.hasCloseBox = hasCloseBox;
  window.x = 1000;
  window.y = 1000;
}

void PlaceWindow(Window& window, int16_t x, int16_t y) {
  window.x = x;
  window.y = y;
  PlaceCloseBox(window);
}

void CentreWindow(Window& window) {
  window.x = I16((639 - window.width) / 2);
  window.y = I16((479 - window.height) / 2);
  PlaceCloseBox(window);
}

void DrawWindow(const Window& w) {
  const int right = w.x + w.width - 1;
  const int bottom = w.y + w.height - 1;
  graphics::SolidRect(I16(w.x + 2), I16(w.y + 2), I16(right - 2), I16(bottom - 2), kFace);
  RaisedBevel(I16(w.x + 1), I16(w.y + 1), I16(right - 1), I16(bottom - 1));
  graphics::OutlineRect(w.x, w.y, I16(right), I16(bottom), kOutline);
  DrawTitleBar(w);
}

void DrawTitleBar(const Window& w) {
  const int right = w.x + w.width - 1;
  graphics::SolidRect(I16(w.x + 2), I16(w.y - 20), I16(right - 2), I16(w.y - 2), kFace);
  RaisedBevel(I16(w.x + 1), I16(w.y - 21), I16(right - 1), I16(w.y - 1));
  graphics::OutlineRect(w.x, I16(w.y - 22), I16(right), w.y, kOutline);
  for (int groove = 16; groove >= 6; groove -= 2)
    graphics::HorizontalLine(I16(w.y - groove), I16(w.x + 3), I16(right - 3), kGroove);
  if (w.hasCloseBox) {
    graphics::SolidRect(I16(w.x + 10), I16(w.y - 19), I16(w.x + 27), I16(w.y - 2), kFace);
    DrawCloseBoxRaised(w.closeBox);
  }
  DrawTitle(w);
}

void DrawScreenTitleBar(std::string_view title) {
  const int n = static_cast<int>(title.size());
  RaisedBevel(0, 0, 639, 25);
  for (int y = 5; y <= 20; y += 3) graphics::HorizontalLine(I16(y), 2, 637, kGroove);
  graphics::SolidRect(I16(310 - 4 * n), 2, I16(330 + 4 * n), 24, kFace);
  graphics::TextAt(I16(320 - 4 * n), 21, title, kOutline);
  graphics::HorizontalLine(26, 0, 639, kOutline);
  graphics::SolidRect(12, 4, 36, 23, kFace);
  DrawButtonRaised(ExitButton);
}

void InitialiseToolkit() {
  InitButton(ExitButton, 19, 19, {}, 1);
  PlaceButton(ExitButton, 15, 4);
}

}  // namespace kvelan::ui
