#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"

namespace kvelan::graphics {
namespace {

void StartDevice() {
  BindGraphicsDevice();
  EnterGraphics();
}

void BM_FillScreen(benchmark::State& state) {
  StartDevice();
  uint16_t colour = 0;
  for (auto _ : state) {
    dev::FillScreen(colour);
    colour = (colour + 1) & 15;
    benchmark::DoNotOptimize(Screen());
  }
}
BENCHMARK(BM_FillScreen);

void BM_FillBoxWholeScreen(benchmark::State& state) {
  StartDevice();
  uint8_t colour = 0;
  for (auto _ : state) {
    SolidRect(0, 0, 639, 479, colour);
    colour = (colour + 1) & 15;
    benchmark::DoNotOptimize(Screen());
  }
}
BENCHMARK(BM_FillBoxWholeScreen);

// A bar that does not span whole rows: masked edge bytes on every row.
void BM_FillBoxBar(benchmark::State& state) {
  StartDevice();
  uint8_t colour = 0;
  for (auto _ : state) {
    SolidRect(3, 0, 636, 479, colour);
    colour = (colour + 1) & 15;
    benchmark::DoNotOptimize(Screen());
  }
}
BENCHMARK(BM_FillBoxBar);

// The region map's size, at its place on the distribution screen; x1 not on a byte boundary.
void BM_DrawPicture416x310(benchmark::State& state) {
  StartDevice();
  const int16_t x1 = 3, y1 = 50, x2 = x1 + 415, y2 = y1 + 309;
  const std::size_t n = BlockBytesPerRow(x1, x2);
  std::vector<uint8_t> block(PictureBlockSize(310, static_cast<int>(n)));
  for (std::size_t i = 8; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 131);
  SetBlockRect(block.data(), x1, y1, x2, y2);
  for (auto _ : state) {
    DrawPicture(block.data());
    benchmark::DoNotOptimize(Screen());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (block.size() - 8)));
}
BENCHMARK(BM_DrawPicture416x310);

// One row of a scrolling text: 54 characters, opaque, at an unaligned column.
void BM_OpaqueTextAt54(benchmark::State& state) {
  StartDevice();
  static std::array<uint8_t, 4096> glyphs;
  for (std::size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = static_cast<uint8_t>(i * 29 + 7);
  dev::UseBitmapFont(16, glyphs.data());
  UseFillColor(15);
  SetTextOpaque(true);
  std::string line;
  for (int i = 0; i < 54; ++i) line += static_cast<char>(0x80 + i);
  for (auto _ : state) {
    TextAt(13, 200, line, 0);
    benchmark::DoNotOptimize(Screen());
  }
}
BENCHMARK(BM_OpaqueTextAt54);

}  // namespace
}  // namespace kvelan::graphics
