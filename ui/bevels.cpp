#include "ui/bevels.h"

#include "graphics/unit.h"

namespace kvelan::ui {
namespace {

namespace dev = graphics::dev;

constexpr uint8_t kWhite = 15;
constexpr uint8_t kDarkGrey = 8;
constexpr uint8_t kBlack = 0;

// Left edge upwards, then the top edge to the right; the top-right corner stays undrawn.
void TopLeftLines(int x1, int y1, int x2, int y2, uint8_t colour) {
  dev::SetDrawColor(colour);
  dev::SetPenPosition(I16(x1), I16(y2 - 1));
  dev::DrawLineTo(I16(x1), I16(y1));
  dev::DrawLineTo(I16(x2 - 1), I16(y1));
}

// Right edge downwards, then the bottom edge to the left; the bottom-left corner stays undrawn.
void BottomRightLines(int x1, int y1, int x2, int y2, uint8_t colour) {
  dev::SetDrawColor(colour);
  dev::SetPenPosition(I16(x2), I16(y1 + 1));
  dev::DrawLineTo(I16(x2), I16(y2));
  dev::DrawLineTo(I16(x1 + 1), I16(y2));
}

}  // namespace

void RaisedBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  TopLeftLines(x1, y1, x2, y2, kWhite);
  BottomRightLines(x1, y1, x2, y2, kDarkGrey);
}

void SunkenBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  TopLeftLines(x1, y1, x2, y2, kDarkGrey);
  BottomRightLines(x1, y1, x2, y2, kWhite);
}

void DeepSunkenBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SunkenBevel(x1, y1, x2, y2);
  dev::SetDrawColor(kBlack);
  dev::SetPenPosition(I16(x1 + 1), I16(y2 - 1));
  dev::DrawLineTo(I16(x1 + 1), I16(y1 + 1));
  dev::DrawLineTo(I16(x2 - 2), I16(y1 + 1));
}

}  // namespace kvelan::ui
