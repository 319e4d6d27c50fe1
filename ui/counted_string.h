// A counted string of fixed capacity: a length and up to Capacity characters of code page 866,
// held in place so that records keep no heap storage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvelan::ui {

template <std::size_t Capacity>
class CountedString {
  static_assert(Capacity >= 1 && Capacity <= 255, "the length is one byte");

 public:
  constexpr CountedString() = default;
  // Implicit, so that records can be filled from literals and views alike.
  constexpr CountedString(std::string_view text) { Assign(text); }

  // Text beyond the capacity is cut off, as a counted-string assignment does.
  constexpr void Assign(std::string_view text) {
    length_ = static_cast<uint8_t>(text.size() < Capacity ? text.size() : Capacity);
    for (std::size_t i = 0; i < length_; ++i) chars_[i] = text[i];
  }

  constexpr std::string_view View() const { return {chars_.data(), length_}; }
  constexpr uint8_t Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  static constexpr std::size_t kCapacity = Capacity;

  friend constexpr bool operator==(const CountedString& a, std::string_view b) {
    return a.View() == b;
  }

 private:
  uint8_t length_ = 0;
  std::array<char, Capacity> chars_{};
};

}  // namespace kvelan::ui
