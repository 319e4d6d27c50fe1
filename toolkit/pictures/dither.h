// Error diffusion of a true-colour picture to the 16 standard colours, in the Oklab colour space,
// where distances and averages follow what the eye sees.
#pragma once

#include <cstdint>
#include <span>

#include "platform/png.h"

namespace kvelan::tools {

// rgb holds width x height pixels of three 8-bit sRGB bytes, rows top first. diffusion is the share
// of each pixel's error passed on to its neighbours: 1 for the finest mix of colours, less for
// larger areas of one colour, which pack smaller; 0 gives each pixel its nearest colour.
platform::IndexedPicture DitherTo16Colours(std::span<const uint8_t> rgb, int width, int height,
                                           float diffusion = 1.0f);

}  // namespace kvelan::tools
