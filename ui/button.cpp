#include "ui/button.h"

#include "graphics/unit.h"
#include "ui/bevels.h"

namespace kvelan::ui {
namespace {

namespace dev = graphics::dev;
using graphics::kLeaveOut;

constexpr uint8_t kFace = 7;
constexpr uint8_t kShadow = 8;
constexpr uint8_t kOutline = 0;

// A fill through the clip window leaves the drawing and fill colours as the caller set them.
void ClearToFace(int x1, int y1, int x2, int y2) {
  dev::SetClipWindow(I16(x1), I16(y1), I16(x2), I16(y2));
  dev::ClearClipWindow(kFace, kLeaveOut);
  dev::SetClipWindow(0, 0, 639, 479);
}

// Centred by character count, 4 pixels per half character; `shift` is the pressed offset.
void DrawCaption(const Button& b, int shift) {
  if (b.caption.Empty()) return;
  const int n = b.caption.Length();
  graphics::TextAt(I16(b.x + b.width / 2 - 4 * n + 1 + shift), I16(b.y + b.height / 2 + 8 + shift),
                   b.caption.View(), b.captionColour);
}

int Right(const Button& b) { return b.x + b.width - 1; }
int Bottom(const Button& b) { return b.y + b.height - 1; }

}  // namespace

void InitButton(Button& button, int16_t width, int16_t height, std::string_view caption,
                uint8_t captionColour) {
  button.width = width;
  button.height = height;
  button.caption.Assign(caption);
  button.captionColour = captionColour;
}

void PlaceButton(Button& button, int16_t x, int16_t y) {
  button.x = x;
  button.y = y;
}

void DrawButtonRaised(const Button& b) {
  ClearToFace(b.x, b.y, Right(b), Bottom(b));
  DrawCaption(b, 0);
  graphics::OutlineRect(b.x, b.y, I16(Right(b)), I16(Bottom(b)), kOutline);
  RaisedBevel(I16(b.x + 1), I16(b.y + 1), I16(Right(b) - 1), I16(Bottom(b) - 1));
}

void DrawButtonPressed(const Button& b) {
  ClearToFace(b.x + 1, b.y + 1, Right(b) - 1, Bottom(b) - 1);
  graphics::OutlineRect(b.x, b.y, I16(Right(b)), I16(Bottom(b)), kOutline);
  graphics::VerticalLine(I16(b.x + 1), I16(b.y + 1), I16(Bottom(b) - 1), kShadow);
  graphics::HorizontalLine(I16(b.y + 1), I16(b.x + 1), I16(Right(b) - 1), kShadow);
  DrawCaption(b, 1);
}

void EraseButton(const Button& b) { ClearToFace(b.x, b.y, Right(b), Bottom(b)); }

bool ButtonHit(const Button& b, int16_t px, int16_t py) {
  return PointInRect(b.x, b.y, I16(Right(b)), I16(Bottom(b)), px, py);
}

void DrawCloseBoxRaised(const Button& c) {
  graphics::SolidRect(I16(c.x + 1), I16(c.y + 1), I16(c.x + 12), I16(c.y + 12), kFace);
  graphics::OutlineRect(c.x, c.y, I16(c.x + 13), I16(c.y + 13), kOutline);
  RaisedBevel(I16(c.x + 1), I16(c.y + 1), I16(c.x + 12), I16(c.y + 12));
}

void DrawCloseBoxPressed(const Button& c) {
  graphics::SolidRect(I16(c.x + 1), I16(c.y + 1), I16(c.x + 12), I16(c.y + 12), kFace);
  graphics::OutlineRect(c.x, c.y, I16(c.x + 13), I16(c.y + 13), kOutline);
  graphics::HorizontalLine(I16(c.y + 1), I16(c.x + 1), I16(c.x + 12), kShadow);
  graphics::VerticalLine(I16(c.x + 1), I16(c.y + 1), I16(c.y + 12), kShadow);
}

bool CloseBoxHit(const Button& c, int16_t px, int16_t py) {
  return PointInRect(c.x, c.y, I16(c.x + kCloseBoxSize - 1), I16(c.y + kCloseBoxSize - 1), px, py);
}

}  // namespace kvelan::ui
