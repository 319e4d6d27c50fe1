// The picture modules: the species picture and the species icon as black dots, for a 9-pin
// dot-matrix printer (ESC/P, one pixel a dot position in up to two passes) and for a laser
// printer (PCL, one pixel a 2 x 2 cell), each colour by a fixed pattern. They take the
// PictureBlock the card holds and write into the open print buffer, one 8-line band or one line
// of dots at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvelan::printing {

// The seven lines beside the icon, whole as the card built them (with their ESC/P underline
// commands). The raw printers print the first 40 characters of each, the PDF printer all.
using InformationLines = std::array<std::string_view, 7>;
inline constexpr std::size_t kInformationLineWidth = 40;

// The picture is 320 x 400, the icon 144 x 175 (all 18 bytes of its rows, so also the 4 pixels
// left of what the screen shows). Pixels a block does not hold print as white: no dots.
void RasterPictureDotMatrix(const uint8_t* pictureBlock);  // adds 34 507 bytes
void RasterIconDotMatrix(const uint8_t* iconBlock, const InformationLines& lines);
void RasterPictureLaser(const uint8_t* pictureBlock);  // adds 68 824 bytes
// With the picture in the same run the icon goes to row 33, below it.
void RasterIconLaser(const uint8_t* iconBlock, const InformationLines& lines, bool withPicture);

}  // namespace kvelan::printing
