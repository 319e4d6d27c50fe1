// Text in another character encoding turned into UTF-8 as it streams by, through the C library's
// converters: any encoding they know by any of its names ("windows-1251", "CP1251", "latin1").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kvelan::platform {

class Utf8Converter {
 public:
  // A converter from the named encoding, or nullptr when the C library knows no such encoding.
  static std::unique_ptr<Utf8Converter> From(const std::string& encoding);
  ~Utf8Converter();
  Utf8Converter(const Utf8Converter&) = delete;
  Utf8Converter& operator=(const Utf8Converter&) = delete;

  // Converts in and appends the UTF-8 to out. A sequence cut at the end of in is left in in for
  // the next call (with at_end, it is taken as invalid); a byte the encoding does not define
  // becomes U+FFFD and is counted in invalid.
  void Convert(std::string_view& in, bool at_end, std::string& out, uint64_t& invalid);

 private:
  explicit Utf8Converter(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace kvelan::platform
