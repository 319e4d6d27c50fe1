/*
 * Times the raster modules that turn picture and icon blocks into printer data, for the dot-matrix
 * and the laser printer. Random blocks stand for the pictures, and a guard object moves the
 * process into the temporary directory while a benchmark runs. An iteration creates the print
 * buffer, runs one or two modules and closes the buffer, so the file work is part of the measured
 * time.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "graphics/unit.h"
#include "printing/print_buffer.h"
#include "printing/raster.h"

namespace kvelan::printing {
namespace {

// A block of random colours, as busy as a picture gets.
std::vector<uint8_t> RandomBlock(int x1, int y1, int x2, int y2) {
  // Both corners belong to the block: y from 35 to 434 makes 400 rows.
  const int rows = y2 - y1 + 1;
  std::vector<uint8_t> block(
      graphics::PictureBlockSize(rows, static_cast<int>(graphics::BlockBytesPerRow(x1, x2))));
  std::mt19937 random(866);
  for (uint8_t& byte : block) byte = static_cast<uint8_t>(random());
  // Set after the random fill, which runs over the whole block and would destroy the corners.
  graphics::SetBlockRect(block.data(), static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                         static_cast<int16_t>(x2), static_cast<int16_t>(y2));
  return block;
}

// The buffer is written where a print run writes it: PRNBUFF.$$$ of the current directory.
class InTemporaryDirectory {
 public:
  InTemporaryDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
  }
  ~InTemporaryDirectory() {
    // The buffer's name is relative, so it must be removed before the directory is changed back.
    std::filesystem::remove(kPrintBufferName);
    std::filesystem::current_path(previous_);
  }

 private:
  std::filesystem::path previous_;
};

// The module is a template argument, so one body serves both printers.
template <void (*Module)(const uint8_t*)>
void BM_PictureModule(benchmark::State& state) {
  const InTemporaryDirectory here;
  const std::vector<uint8_t> picture = RandomBlock(160, 35, 479, 434);
  for (auto _ : state) {
    CreatePrintBuffer(kBufferFailure);
    Module(picture.data());
    ClosePrintBuffer(kBufferFailure);
  }
}
BENCHMARK(BM_PictureModule<RasterPictureDotMatrix>)
    ->Name("BM_PictureModule/dot-matrix")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PictureModule<RasterPictureLaser>)
    ->Name("BM_PictureModule/laser")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Picture and icon with its lines: the two picture modules of one species run.
void BM_PictureAndIcon(benchmark::State& state) {
  const InTemporaryDirectory here;
  const std::vector<uint8_t> picture = RandomBlock(160, 35, 479, 434);
  // 140 x 175 pixels, beside the picture's 320 x 400.
  const std::vector<uint8_t> icon = RandomBlock(116, 35, 255, 209);
  const InformationLines lines = {"1", "2", "3", "4", "5", "6", "7"};
  const bool laser = state.range(0) != 0;
  for (auto _ : state) {
    CreatePrintBuffer(kBufferFailure);
    // Picture and icon go into the same open buffer, one after the other.
    if (laser) {
      RasterPictureLaser(picture.data());
      RasterIconLaser(icon.data(), lines, true);
    } else {
      RasterPictureDotMatrix(picture.data());
      RasterIconDotMatrix(icon.data(), lines);
    }
    ClosePrintBuffer(kBufferFailure);
  }
}
BENCHMARK(BM_PictureAndIcon)
    ->ArgName("laser")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kvelan::printing
