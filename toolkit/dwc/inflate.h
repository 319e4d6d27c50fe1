// A zip entry's deflate stream inflated with Intel's ISA-L, several times faster than zlib on
// occurrence text, with the entry's CRC-32 and size checked at its end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/dwc/rows.h"

namespace kvelan::tools {

class InflateSource : public ByteSource {
 public:
  // packed gives the raw deflate stream; crc and size are what the zip records for the entry,
  // name how it is called in messages.
  InflateSource(std::unique_ptr<ByteSource> packed, uint32_t crc, uint64_t size, std::string name);
  ~InflateSource() override;
  InflateSource(const InflateSource&) = delete;
  InflateSource& operator=(const InflateSource&) = delete;

  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override;
  uint64_t Size() const override { return size_; }

 private:
  bool Fail(const std::string& what, std::string& error);
  bool Finish(std::string& error);

  struct State;
  std::unique_ptr<ByteSource> packed_;
  std::unique_ptr<State> state_;
  std::vector<uint8_t> input_;
  uint32_t crc_;
  uint64_t size_, inflated_ = 0;
  std::string name_;
  bool packedEnd_ = false, done_ = false;
};

}  // namespace kvelan::tools
