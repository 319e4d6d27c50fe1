// KVELAN.ICN and KVELAN.IMG: the icon and the large picture of one species, unpacked into the
// card's picture blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvelan::card {

// 4 x 176 rows of 18 bytes for the 140 x 175 icon at (116, 35); 4 x 400 rows of 40 bytes for the
// 320 x 400 picture at (160, 35). The card sets the headers and pre-fills the icon with white.
inline constexpr int kIconBytesPerRow = 18;
inline constexpr int kImageBytesPerRow = 40;
inline constexpr std::size_t kIconBlockSize = 12680;
inline constexpr std::size_t kImageBlockSize = 64008;

using IconBlock = std::array<uint8_t, kIconBlockSize>;
using ImageBlock = std::array<uint8_t, kImageBlockSize>;

// Unpack the species' entry into the block's rows, leaving its header as it is; return only on
// success. An entry wider or taller than the block, or with broken packed rows, ends the
// program before anything is written outside the block.
void LoadSpeciesImage(int speciesIndex, ImageBlock& imageBlock);
void LoadSpeciesIcon(int speciesIndex, IconBlock& iconBlock);

}  // namespace kvelan::card
