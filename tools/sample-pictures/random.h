// A small PRNG of our own: std:: distributions differ between library versions, and the sample
// data must come out byte for byte the same everywhere.
#pragma once

#include <cstdint>

namespace kvelan::tools::samplepics {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // lo .. hi inclusive
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // [0, 1)
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Roughly normal, mean 0, deviation 1 (sum of uniforms).
  double Bell() {
    double sum = 0;
    for (int i = 0; i < 6; ++i) sum += Unit();
    return (sum - 3.0) * 1.41421356;
  }

 private:
  uint64_t state_;
};

}  // namespace kvelan::tools::samplepics
