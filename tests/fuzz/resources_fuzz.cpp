// KVELAN.RES: the resource index, the pictograms, the logo and the region map, each read after a
// good index as the program reads them.
#include <algorithm>
#include <vector>

#include "graphics/resources.h"
#include "graphics/unit.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::graphics;

namespace {

constexpr uint8_t kUntouched = 0xA5;

// A block of exactly the picture's size, so that the sanitizer sees any byte beyond it.
std::vector<uint8_t> FreshBlock(std::size_t size) { return std::vector<uint8_t>(size, kUntouched); }

bool HeaderUntouched(const std::vector<uint8_t>& block) {
  return std::all_of(block.begin(), block.begin() + 8, [](uint8_t b) { return b == kUntouched; });
}

bool RectIs(const std::vector<uint8_t>& block, BlockRect expected) {
  const BlockRect r = GetBlockRect(block.data());
  return r.x1 == expected.x1 && r.y1 == expected.y1 && r.x2 == expected.x2 && r.y2 == expected.y2;
}

// A pictogram that loads is drawn from a copy of exactly its 520 bytes.
void DrawEachPictogram() {
  for (const auto& pictogram : PictogramTable) {
    const std::vector<uint8_t> copy(pictogram.begin(), pictogram.end());
    DrawPicture(copy.data());
  }
}

template <typename Load>
void LoadPicture(const platform::MemoryFileTable& files, std::size_t blockSize, BlockRect rect,
                 Load load) {
  std::vector<uint8_t> block = FreshBlock(blockSize);
  const fuzz::Outcome outcome = fuzz::ReadFiles(files, [&] { load(block.data()); });
  if (outcome.returned)
    fuzz::Require(RectIs(block, rect), "a picture that loads is placed at its rectangle");
  else fuzz::Require(HeaderUntouched(block), "a picture that fails leaves its header as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool bound = (BindGraphicsDevice(), EnterGraphics(), true);
  (void)bound;
  const platform::MemoryFileTable files = {{"KVELAN.RES", {data, size}}};
  if (!fuzz::ReadFiles(files, ReadResourceIndex).returned) return 0;
  if (fuzz::ReadFiles(files, LoadPictograms).returned) DrawEachPictogram();
  LoadPicture(files, kLogoBlockSize, {88, 126, 287, 305}, LoadLogo);
  LoadPicture(files, kMapBlockSize, {112, 54, 527, 363},
              [](uint8_t* block) { LoadRegionMap(block, 54); });
  return 0;
}
