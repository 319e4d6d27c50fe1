// Little-endian integers, the byte order of every data file and of the PictureBlock header, and
// the packing of eight flags into one byte.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kvelan {

// The sizeof(T) bytes at `bytes`, lowest first.
template <std::integral T>
constexpr T ReadLe(const uint8_t* bytes) {
  using U = std::make_unsigned_t<T>;
  U value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<U>(value << 8 | bytes[i]);
  return static_cast<T>(value);
}

template <std::integral T>
constexpr void WriteLe(uint8_t* bytes, T value) {
  auto u = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i, u = static_cast<decltype(u)>(u >> 8))
    bytes[i] = static_cast<uint8_t>(u & 0xFF);
}

// The first flag becomes bit 7, the last bit 0 (a column of eight printer dots).
constexpr uint8_t PackFlags(bool b7, bool b6, bool b5, bool b4, bool b3, bool b2, bool b1,
                            bool b0) {
  const bool flags[] = {b7, b6, b5, b4, b3, b2, b1, b0};
  uint8_t byte = 0;
  for (bool flag : flags) byte = static_cast<uint8_t>(byte << 1 | (flag ? 1 : 0));
  return byte;
}

}  // namespace kvelan
