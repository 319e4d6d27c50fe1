/*
 * Draws and hit-tests buttons and close boxes from the records passed in. The records hold no
 * pressed state, so the caller chooses the look and redraws when it changes. Drawing and hit tests
 * share one rectangle with inclusive corners, which keeps the visible and the clickable area in
 * step. A button needs both its size and its position set before it is drawn.
 */
#include "ui/button.h"

#include "graphics/unit.h"
#include "ui/style.h"

namespace kvelan::ui {
namespace {

namespace dev = graphics::dev;
using graphics::kLeaveOut;

// A fill through the clip window leaves the drawing and fill colours as the caller set them.
void ClearToFace(const Rect& r) {
  dev::SetClipWindow(r);
  dev::ClearClipWindow(kFace, kLeaveOut);
  // The clip window outlives this call, so without the reset later drawing would stay confined to
  // r. A narrower window set by a caller is not restored.
  dev::SetClipWindow(graphics::kWholeScreen);
}

// Centred by character count, 4 pixels per half character; `shift` is the pressed offset.
void DrawCaption(const Button& b, int shift) {
  if (b.caption.Empty()) return;
  const int n = b.caption.Length();
  // A two-character caption on an 80 x 25 button starts at x + 40 - 8 + 1 = x + 33, y + 20, and
  // moves to x + 34, y + 21 when pressed.
  graphics::TextAt(b.x + b.width / 2 - 4 * n + 1 + shift, b.y + b.height / 2 + 8 + shift,
                   b.caption.View(), b.captionColour);
}

Rect CloseBoxRect(const Button& c) {
  return {c.x, c.y, c.x + kCloseBoxSize - 1, c.y + kCloseBoxSize - 1};
}

}  // namespace

void InitButton(Button& button, int width, int height, std::string_view caption,
                uint8_t captionColour) {
  button.width = width;
  button.height = height;
  button.caption.Assign(caption);
  button.captionColour = captionColour;
}

void PlaceButton(Button& button, int x, int y) {
  button.x = x;
  button.y = y;
}

Rect ButtonRect(const Button& b) { return {b.x, b.y, b.x + b.width - 1, b.y + b.height - 1}; }

void DrawButtonRaised(const Button& b) {
  const Rect r = ButtonRect(b);
  ClearToFace(r);
  DrawCaption(b, 0);
  graphics::OutlineRect(r, kOutline);
  RaisedBevel(Inset(r, 1));
}

void DrawButtonPressed(const Button& b) {
  const Rect r = ButtonRect(b);
  const Rect inside = Inset(r, 1);
  // Clearing the inside removes the raised bevel and the unshifted caption before the pressed look
  // is drawn.
  ClearToFace(inside);
  graphics::OutlineRect(r, kOutline);
  graphics::VerticalLine(inside.x1, inside.y1, inside.y2, kShadow);
  graphics::HorizontalLine(inside.y1, inside.x1, inside.x2, kShadow);
  DrawCaption(b, 1);
}

void EraseButton(const Button& b) { ClearToFace(ButtonRect(b)); }

// A button 80 wide at x = 100 covers 100 to 179 and reacts from 101 to 178.
bool ButtonHit(const Button& b, int px, int py) { return PointInRect(ButtonRect(b), px, py); }

void DrawCloseBoxRaised(const Button& c) {
  const Rect r = CloseBoxRect(c);
  graphics::SolidRect(Inset(r, 1), kFace);
  graphics::OutlineRect(r, kOutline);
  RaisedBevel(Inset(r, 1));
}

void DrawCloseBoxPressed(const Button& c) {
  const Rect r = CloseBoxRect(c);
  const Rect inside = Inset(r, 1);
  graphics::SolidRect(inside, kFace);
  graphics::OutlineRect(r, kOutline);
  graphics::HorizontalLine(inside.y1, inside.x1, inside.x2, kShadow);
  graphics::VerticalLine(inside.x1, inside.y1, inside.y2, kShadow);
}

bool CloseBoxHit(const Button& c, int px, int py) { return PointInRect(CloseBoxRect(c), px, py); }

}  // namespace kvelan::ui
