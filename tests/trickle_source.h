// A byte source that gives its bytes a few at a time, so that records and quoted fields cross the
// row reader's refills.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "toolkit/dwc/rows.h"

namespace kvelan::testing {

class TrickleSource : public tools::ByteSource {
 public:
  TrickleSource(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string&) override {
    got = std::min({capacity, step_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, got, buffer);
    at_ += got;
    return true;
  }

 private:
  std::string bytes_;
  std::size_t step_, at_ = 0;
};

}  // namespace kvelan::testing
