/*
 * Times the conversion of a surface into the 32-bit frame, once alone and once with the pointer
 * drawn on top, so the difference between the two results is the cost of the pointer. Both fill
 * their surface from the same fixed seed and thus convert identical pixels in every run.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/frame.h"

namespace kvelan::platform {
namespace {

Surface RandomSurface() {
  Surface surface{};
  std::mt19937 random(866);
  for (auto& plane : surface.planes)
    for (uint8_t& byte : plane) byte = static_cast<uint8_t>(random());
  return surface;
}

// The whole 640 x 480 surface into the 32-bit frame that is uploaded to the texture.
void BM_ConvertSurface(benchmark::State& state) {
  static const Surface surface = RandomSurface();
  std::vector<uint32_t> frame(kFramePixels);
  for (auto _ : state) {
    ConvertSurface(surface, frame.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  // At 640 x 480 pixels of 4 bytes, one iteration counts as 1,228,800 bytes.
  state.SetBytesProcessed(state.iterations() * int64_t{kFramePixels} * 4);
}
BENCHMARK(BM_ConvertSurface)->Unit(benchmark::kMicrosecond);

void BM_ConvertSurfaceWithPointer(benchmark::State& state) {
  static const Surface surface = RandomSurface();
  std::vector<uint32_t> frame(kFramePixels);
  for (auto _ : state) {
    ConvertSurface(surface, frame.data());
    // Drawn after the conversion, which would otherwise overwrite the pointer.
    DrawPointer(frame.data(), 317, 233);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertSurfaceWithPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvelan::platform
