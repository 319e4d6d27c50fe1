// A counted string: one length byte, then up to Capacity characters of code page 866, held in
// place so that records keep no heap storage.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvelan {

template <std::size_t Capacity>
struct CountedString {
  static_assert(Capacity >= 1 && Capacity <= 255, "the length is one byte");
  static constexpr std::size_t kCapacity = Capacity;

  uint8_t length = 0;
  std::array<char, Capacity> chars{};

  constexpr CountedString() = default;
  // Implicit, so that a record's text field can be given a literal directly.
  constexpr CountedString(std::string_view text) { Assign(text); }  // NOLINT

  // Text beyond the capacity is cut off, as a counted-string assignment does.
  constexpr void Assign(std::string_view text) {
    length = static_cast<uint8_t>(std::min(text.size(), Capacity));
    std::copy_n(text.data(), length, chars.data());
  }

  // Blanks up to the full capacity, so that a redraw covers what was there before.
  constexpr void PadWithBlanks() {
    std::fill(chars.begin() + length, chars.end(), ' ');
    length = static_cast<uint8_t>(Capacity);
  }

  constexpr std::string_view View() const { return {chars.data(), length}; }
  constexpr uint8_t Length() const { return length; }
  constexpr bool Empty() const { return length == 0; }

  friend constexpr bool operator==(const CountedString& a, std::string_view b) {
    return a.View() == b;
  }
};

}  // namespace kvelan
