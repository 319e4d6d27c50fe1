// A counted string: one length byte, then up to Capacity characters of code page 866, held in a
// fixed field.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvelan {

template <std::size_t Capacity>
struct CountedString {
  static_assert(Capacity <= 255);
  static constexpr std::size_t kCapacity = Capacity;

  uint8_t length = 0;
  std::array<char, Capacity> chars{};

  std::string_view View() const { return {chars.data(), length}; }

  // Keeps at most Capacity characters.
  void Assign(std::string_view text) {
    length = static_cast<uint8_t>(std::min(text.size(), Capacity));
    std::copy_n(text.data(), length, chars.data());
  }

  // Blanks up to the full capacity, so that a redraw covers what was there before.
  void PadWithBlanks() {
    std::fill(chars.begin() + length, chars.end(), ' ');
    length = static_cast<uint8_t>(Capacity);
  }
};

}  // namespace kvelan
