// The keyboard buffer: pending key codes, fixed capacity like the PC's; codes that do not fit
// are lost, as there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvelan::platform {

class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 32;

  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  void Clear() { head_ = count_ = 0; }

  // Adds a key's codes only when all of them fit, so a two-code key is never split.
  bool Push(const uint8_t* codes, std::size_t n) {
    if (count_ + n > kCapacity) return false;
    for (std::size_t i = 0; i < n; ++i) codes_[(head_ + count_++) % kCapacity] = codes[i];
    return true;
  }
  bool Push(uint8_t code) { return Push(&code, 1); }

  uint8_t Pop() {
    const uint8_t code = codes_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return code;
  }

 private:
  std::array<uint8_t, kCapacity> codes_{};
  std::size_t head_ = 0, count_ = 0;
};

}  // namespace kvelan::platform
