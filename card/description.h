// KVELAN.DSC: the description text of one species as the card holds it while it is open.
#pragma once

#include <array>
#include <cstdint>

#include "platform/counted_string.h"

namespace kvelan::card {

inline constexpr int kMaxDescriptionLines = 200;
inline constexpr int kDescriptionWidth = 54;

using DescriptionLine = CountedString<kDescriptionWidth>;

// Line i at [i - 1], every stored line padded with blanks to its full width.
struct DescriptionText {
  std::array<DescriptionLine, kMaxDescriptionLines> descriptionLines;
  std::array<uint8_t, kMaxDescriptionLines> descriptionColours{};
  uint8_t descriptionCount = 0;
  uint8_t descriptionTop = 0;  // lines scrolled off the top of the text area
};

// Reads the description block of the species at catalogue position speciesIndex; returns only
// on success. A block with more lines or longer lines than the text holds ends the program.
void LoadDescription(int speciesIndex, DescriptionText& text);

}  // namespace kvelan::card
