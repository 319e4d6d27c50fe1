// Small helpers for the program's texts: names without the blanks that pad them, and numbers
// as the labels and lists write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvelan {

// A text of blanks only becomes empty.
inline std::string StripTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

// The decimal digits of the number taken as unsigned, without padding.
inline std::string UnsignedToText(uint16_t value) { return std::to_string(value); }

}  // namespace kvelan
