#include "ui/bevels.h"

#include "ui/style.h"

namespace kvelan::ui {
namespace {

namespace dev = graphics::dev;

// Left edge upwards, then the top edge to the right; the top-right corner stays undrawn.
void TopLeftLines(const Rect& r, uint8_t colour) {
  dev::SetDrawColor(colour);
  dev::SetPenPosition(r.x1, r.y2 - 1);
  dev::DrawLineTo(r.x1, r.y1);
  dev::DrawLineTo(r.x2 - 1, r.y1);
}

// Right edge downwards, then the bottom edge to the left; the bottom-left corner stays undrawn.
void BottomRightLines(const Rect& r, uint8_t colour) {
  dev::SetDrawColor(colour);
  dev::SetPenPosition(r.x2, r.y1 + 1);
  dev::DrawLineTo(r.x2, r.y2);
  dev::DrawLineTo(r.x1 + 1, r.y2);
}

}  // namespace

void RaisedBevel(const Rect& r) {
  TopLeftLines(r, kHighlight);
  BottomRightLines(r, kShadow);
}

void SunkenBevel(const Rect& r) {
  TopLeftLines(r, kShadow);
  BottomRightLines(r, kHighlight);
}

void DeepSunkenBevel(const Rect& r) {
  SunkenBevel(r);
  dev::SetDrawColor(kOutline);
  dev::SetPenPosition(r.x1 + 1, r.y2 - 1);
  dev::DrawLineTo(r.x1 + 1, r.y1 + 1);
  dev::DrawLineTo(r.x2 - 2, r.y1 + 1);
}

}  // namespace kvelan::ui
