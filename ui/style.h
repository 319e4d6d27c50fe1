// The one visual style of every control, by the role each colour plays.
#pragma once

#include <cstdint>

#include "graphics/colors.h"

namespace kvelan::ui {

inline constexpr uint8_t kFace = graphics::kLightGrey;
inline constexpr uint8_t kHighlight = graphics::kWhite;
inline constexpr uint8_t kShadow = graphics::kDarkGrey;
inline constexpr uint8_t kOutline = graphics::kBlack;
inline constexpr uint8_t kHeld = graphics::kLightRed;  // around a control while it is held

}  // namespace kvelan::ui
