// The unpacking of run-length packed rows that every picture reader uses, against the data
// builder's packing: the case gives the block's geometry, then the packed bytes.
#include <algorithm>
#include <span>
#include <vector>

#include "graphics/resources.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/datafiles/pack.h"

using namespace kvelan;

namespace {

constexpr uint8_t kUntouched = 0xA5;
constexpr std::size_t kGeometryBytes = 5;
constexpr std::size_t kMaxBlock = 70000;
constexpr std::size_t kMaxRepacked = 16384;

struct Geometry {
  int n0;      // bytes per row of the block
  int width;   // pixels of the stored picture
  int height;  // pixel rows; 4 plane rows each
};

Geometry GeometryOf(const uint8_t* data) {
  return {1 + data[0] % 80, data[1] | (data[2] << 8), data[3] | (data[4] << 8)};
}

// The unpacked rows with the bytes around them as they were; false when the data was refused.
bool Unpack(std::span<const uint8_t> packed, std::vector<uint8_t>& block, std::size_t blockSize,
            const Geometry& g) {
  block.assign(blockSize, kUntouched);
  return graphics::UnpackRowsInto(packed.data(), packed.size(), block.data(), block.size(), g.n0,
                                  g.width, g.height);
}

// Bytes that no rule lets the unpacking write: the header, and what lies past the last row.
bool OutsideRowsUntouched(const std::vector<uint8_t>& block, std::size_t rowsEnd) {
  const auto untouched = [](uint8_t b) { return b == kUntouched; };
  return std::all_of(block.begin(), block.begin() + 8, untouched) &&
         std::all_of(block.begin() + static_cast<long>(std::min(rowsEnd, block.size())),
                     block.end(), untouched);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < kGeometryBytes) return 0;
  const Geometry g = GeometryOf(data);
  const std::size_t rowsEnd = 8 + 4 * static_cast<std::size_t>(g.height) * g.n0;
  if (rowsEnd > kMaxBlock) return 0;
  const std::span<const uint8_t> packed(data + kGeometryBytes, size - kGeometryBytes);
  // A block one row larger than the picture shows a row written beyond it.
  std::vector<uint8_t> block;
  Unpack(packed, block, rowsEnd + static_cast<std::size_t>(g.n0), g);
  fuzz::Require(OutsideRowsUntouched(block, rowsEnd), "nothing is written outside the rows");
  // In a block of the exact size, what unpacks the builder packs again into codes that unpack
  // to the same rows, and no longer (its packing takes long: small pictures only).
  const bool unpacked = Unpack(packed, block, rowsEnd, g);
  fuzz::Require(OutsideRowsUntouched(block, rowsEnd), "nothing is written outside the rows");
  if (!unpacked || g.width / 8 != g.n0 || rowsEnd > kMaxRepacked) return 0;
  const std::span<const uint8_t> rows(block.data() + 8, rowsEnd - 8);
  const std::vector<uint8_t> repacked = tools::PackRows(rows, static_cast<std::size_t>(g.n0));
  std::vector<uint8_t> again;
  fuzz::Require(Unpack(repacked, again, rowsEnd, g) && again == block,
                "packing the unpacked rows gives them back");
  fuzz::Require(repacked.size() <= packed.size(), "the builder packs no longer than the case");
  return 0;
}
