/*
 * Builds the strings the distribution screens show and switches the device between two fonts.
 */
#include "distribution/text.h"

#include "graphics/fonts.h"
#include "graphics/unit.h"

namespace kvelan::distribution {

namespace {
// The device takes a slant only when it is 0 or 1, so this value keeps the current one.
constexpr uint8_t kSlantUnchanged = 255;
constexpr uint16_t kScreenFontHeight = 16;
}  // namespace

std::string Number(int value) { return std::to_string(value); }

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

void SelectSmallStrokeFont() {
  graphics::dev::SetTextStyle(0, 0, graphics::kKeepAngle, kSlantUnchanged,
                              graphics::SmallStrokeFont);
}

void SelectScreenFont() { graphics::dev::UseBitmapFont(kScreenFontHeight, graphics::ScreenFont); }

}  // namespace kvelan::distribution
