// The localities of the open species, read from its block of KVELAN.PNT when the card opens.
#pragma once

#include <array>
#include <cstdint>

#include "distribution/localities.h"

namespace kvelan::card {

inline constexpr int kMaxCardLocalities = 50;

// The card's mini-map lies at (112, 34)-(527, 343); a locality's x and y are made screen
// coordinates from its top-left corner.
inline constexpr distribution::MapOrigin kCardMapOrigin{112, 34};

// Every field of one record in file order, x and y on the screen.
using CardLocality = distribution::LocalityPoint;

struct CardLocalities {
  std::array<CardLocality, kMaxCardLocalities> entries;  // locality i at [i - 1]
  uint8_t count = 0;

  const CardLocality& Entry(int i) const { return entries[i - 1]; }
};

// Fills the localities of the species at catalogue position speciesIndex; a species whose
// Points offset marks it as without finds gets none, and the file is not opened. More than
// kMaxCardLocalities ends the program before any record is read.
void LoadCardLocalities(int speciesIndex, CardLocalities& localities);

}  // namespace kvelan::card
