/*
 * Checks how packed pictures are unpacked and how the resource file is read, both on bytes built
 * in memory. The unpacking tests hand short code streams to UnpackRowsInto and look at the block
 * and at the guard bytes behind it. The loading tests assemble a KVELAN.RES from small builders,
 * change it where an error is wanted, write it to a scratch folder and run the loaders in a fixed
 * order. The exit code and the last console line then tell how far loading came.
 */
#include "graphics/resources.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/unit.h"
#include "test_support.h"

namespace kvelan::graphics {
namespace {

using testing::Ending;
using testing::ErrorLine;
using testing::RunToEnd;
using testing::ScratchDirectory;

// A block of 4 planes x 1 row x 52 bytes with guard bytes after it.
struct MapRowBlock {
  // One plane row of a picture 416 pixels wide, at 8 pixels to the byte.
  static constexpr int kN0 = 52;
  // 8 bytes of placement, 4 x 52 = 208 of pixels and 16 of guard. Size() ends at 216, so a write
  // past the block shows as a guard byte that is no longer 0xEE.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(8 + 4 * kN0 + 16, 0xEE);
  std::size_t Size() const { return 8 + 4 * kN0; }
  const uint8_t* Row(int r) const { return bytes.data() + 8 + r * kN0; }
  bool GuardIntact() const {
    for (std::size_t i = Size(); i < bytes.size(); ++i)
      if (bytes[i] != 0xEE) return false;
    return true;
  }
};

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A run is a count and a value (52, 0), a literal is 100 plus its length and then its bytes (103,
// 1, 2, 3), and 200 copies the row before. With one row per plane, each copy here has to reach
// back into the plane before it.
TEST(UnpackRows, ExampleRowsAndPlaneBoundaryRepeat) {
  const std::vector<uint8_t> zeros = {52, 0};
  const std::vector<uint8_t> mixed = {103, 1, 2, 3, 49, 255};
  // plane 3: zeros; plane 2: repeats plane 3's last row; plane 1: mixed; plane 0: repeat.
  const auto data = Concat({zeros, {200}, mixed, {200}});
  MapRowBlock block;
  ASSERT_TRUE(
      UnpackRowsInto(data.data(), data.size(), block.bytes.data(), block.Size(), 52, 416, 1));
  for (int i = 0; i < 52; ++i) {
    EXPECT_EQ(block.Row(0)[i], 0);
    EXPECT_EQ(block.Row(1)[i], 0);
    const uint8_t expected = i < 3 ? static_cast<uint8_t>(i + 1) : uint8_t{255};
    EXPECT_EQ(block.Row(2)[i], expected);
    EXPECT_EQ(block.Row(3)[i], expected);
  }
  EXPECT_TRUE(block.GuardIntact());
}

// Each stream breaks one rule: a row is exactly 52 bytes, 200 stands only at a row's start with a
// row before it, and the data ends with the last row. The literal case, for example, has 51 + 2 =
// 53 bytes. Refusal alone is not enough, the guard must also be untouched.
TEST(UnpackRows, MalformedDataIsRejectedWithinTheBlock) {
  const std::vector<uint8_t> zeros = {52, 0};
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
  };
  const std::vector<Case> cases = {
      {"200 in the very first row", Concat({{200}, zeros, zeros, zeros})},
      {"run crossing the row end", Concat({{53, 0}, zeros, zeros, zeros})},
      {"literal crossing the row end", Concat({{51, 0, 102, 1, 2}, zeros, zeros, zeros})},
      {"code above 200", Concat({{201}, zeros, zeros, zeros})},
      {"200 inside a row", Concat({{50, 0, 200}, zeros, zeros, zeros})},
      {"data used up early", Concat({zeros, zeros, zeros, {51, 0}})},
      {"data left over", Concat({zeros, zeros, zeros, zeros, {1}})},
      {"literal beyond the data", Concat({zeros, zeros, zeros, {150, 1, 2}})},
  };
  for (const Case& c : cases) {
    MapRowBlock block;
    EXPECT_FALSE(
        UnpackRowsInto(c.data.data(), c.data.size(), block.bytes.data(), block.Size(), 52, 416, 1))
        << c.what;
    EXPECT_TRUE(block.GuardIntact()) << c.what;
  }
  MapRowBlock block;
  const auto data = Concat({zeros, zeros, zeros, zeros});
  // Two rows in four planes need 8 + 4 x 2 x 52 = 424 bytes, and the block is given as 216.
  EXPECT_FALSE(
      UnpackRowsInto(data.data(), data.size(), block.bytes.data(), block.Size(), 52, 416, 2))
      << "picture taller than its block";
}

// --- KVELAN.RES -------------------------------------------------------------------------------

void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  // Low byte first: 600 is 0x0258 and goes out as 0x58, 0x02.
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 3 bytes of tag, 8 of placement and 32 x 32 pixels in 4 planes (512 bytes) make the 523 that the
// offsets below count on.
std::vector<uint8_t> Pictogram() {
  std::vector<uint8_t> b = {'X', 'o', '?'};
  PutLe(b, 600, 2);
  PutLe(b, 440, 2);
  PutLe(b, 631, 2);
  PutLe(b, 471, 2);
  b.resize(b.size() + 512, 0x0F);
  return b;
}

// A packed picture whose every row is width / 8 bytes of `value` (the rows after the first
// repeat it).
std::vector<uint8_t> PackedPicture(uint16_t width, uint16_t height, uint8_t value) {
  // The count must stay a run code, which holds for the widths used here: 416 gives 52 and 200
  // gives 25.
  std::vector<uint8_t> packed = {static_cast<uint8_t>(width / 8), value};
  for (int r = 1; r < 4 * height; ++r) packed.push_back(200);
  std::vector<uint8_t> b = {'X', 'o', ' '};
  PutLe(b, width, 2);
  PutLe(b, height, 2);
  // The size field counts the packed bytes alone, without header or closing tag. The default logo
  // has 4 x 180 = 720 plane rows and so 2 + 719 = 721 bytes.
  PutLe(b, static_cast<uint32_t>(packed.size()), 2);
  b.insert(b.end(), packed.begin(), packed.end());
  b.insert(b.end(), {' ', 'G', 'k', ' '});
  return b;
}

std::vector<uint8_t> PackedLogo(uint8_t value, uint16_t width = 200, uint16_t height = 180) {
  return PackedPicture(width, height, value);
}

std::vector<uint8_t> PackedMap(uint8_t value, uint16_t width = 416, uint16_t height = 310) {
  return PackedPicture(width, height, value);
}

// Index, the three pictograms, the map, the logo.
constexpr std::size_t kMapAt = 20 + 3 * 523;

// The index is five 4-byte offsets, 20 bytes in all. The pictograms start at 20, 543 and 1066 and
// the map at 1589, which is kMapAt; the logo's offset follows from the map's real length, so a map
// of another size still leaves the logo where the index says.
std::vector<uint8_t> ResourceFile(const std::vector<uint8_t>& logo,
                                  const std::vector<uint8_t>& map = PackedMap(0x3C)) {
  std::vector<uint8_t> b;
  const uint32_t p1 = 20, p2 = p1 + 523, p3 = p2 + 523, mapAt = p3 + 523;
  const auto logoAt = static_cast<uint32_t>(mapAt + map.size());
  for (uint32_t v : {p1, p2, p3, mapAt, logoAt}) PutLe(b, v, 4);
  for (int i = 0; i < 3; ++i) {
    const auto p = Pictogram();
    b.insert(b.end(), p.begin(), p.end());
  }
  b.insert(b.end(), map.begin(), map.end());
  b.insert(b.end(), logo.begin(), logo.end());
  return b;
}

class ResourceTest : public ::testing::Test {
 protected:
  // The loaders end the program themselves on an error, so success is given an ending too: code 0
  // is reached only when all four calls have returned. The logo is read before the map although it
  // lies behind it, so a map error shows only with a good logo.
  Ending Load(const std::vector<uint8_t>& file) {
    ScratchDirectory::Write("KVELAN.RES", file);
    return RunToEnd([this] {
      ReadResourceIndex();
      LoadPictograms();
      LoadLogo(logo_.data());
      LoadRegionMap(map_.data(), 54);
      throw platform::ProgramExit{0};
    });
  }
  ScratchDirectory dir_;
  // Filled with a value that no test picture uses, so the checks of the last byte prove that the
  // block was written to its end.
  std::vector<uint8_t> logo_ = std::vector<uint8_t>(kLogoBlockSize, 0xAB);
  std::vector<uint8_t> map_ = std::vector<uint8_t>(kMapBlockSize, 0xAB);
};

TEST_F(ResourceTest, LoadsPictogramsLogoAndMapWithTheirPlacement) {
  const Ending ending = Load(ResourceFile(PackedLogo(0x5A)));
  ASSERT_EQ(ending.code, 0) << ending.LastLine();
  const BlockRect m = GetBlockRect(map_.data());
  // The corners are inclusive: 112 + 416 - 1 = 527 across, and 54 + 310 - 1 = 363 down from the
  // top row given to LoadRegionMap.
  EXPECT_EQ(m.x1, 112);
  EXPECT_EQ(m.y1, 54);
  EXPECT_EQ(m.x2, 527);
  EXPECT_EQ(m.y2, 363);
  EXPECT_EQ(map_[8], 0x3C);
  EXPECT_EQ(map_.back(), 0x3C);
  const BlockRect r = GetBlockRect(logo_.data());
  EXPECT_EQ(r.x1, 88);
  EXPECT_EQ(r.y1, 126);
  EXPECT_EQ(r.x2, 287);
  EXPECT_EQ(r.y2, 305);
  EXPECT_EQ(logo_[8], 0x5A);
  EXPECT_EQ(logo_.back(), 0x5A);
  const BlockRect p = GetBlockRect(PictogramTable[2].data());
  EXPECT_EQ(p.x1, 600);
  EXPECT_EQ(p.y2, 471);
}

TEST_F(ResourceTest, Messages) {
  auto bad = [](auto change) {
    auto f = ResourceFile(PackedLogo(1));
    change(f);
    return f;
  };
  // The fill value does not change the packed length, so this is the logo's place in each file
  // that bad() starts from.
  const std::size_t logoAt = kMapAt + PackedMap(0).size();
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::string message;
  };
  // The cuts leave one byte of the field named: width, height and size start 3, 5 and 7 bytes into
  // the picture and the packed rows 9 bytes in. The placement case turns the right edge 631
  // (0x0277) into 640 (0x0280).
  const std::vector<Case> cases = {
      {"index cut short", std::vector<uint8_t>(19, 0), "Error Initializing Resources"},
      {"pictogram tag Gk", bad([](auto& f) {
         f[20] = 'G';
         f[21] = 'k';
       }),
       "Invalid ID In File <KVELAN.RES>"},
      {"pictogram cut short", bad([&](auto& f) { f.resize(20 + 523 + 100); }),
       "Error Reading Pictogram Resource"},
      {"pictogram placement", bad([&](auto& f) { f[20 + 3 + 4] = 0x80; }),
       "Invalid Pictogram Resource In File <KVELAN.RES>"},
      {"logo tag Gk", bad([&](auto& f) {
         f[logoAt] = 'G';
         f[logoAt + 1] = 'k';
       }),
       "Invalid ID In File <KVELAN.RES>"},
      {"no blank after the logo tag", bad([&](auto& f) { f[logoAt + 2] = 'x'; }),
       "Invalid ID In File <KVELAN.RES>"},
      {"logo width cut", bad([&](auto& f) { f.resize(logoAt + 4); }), "Error Reading Logo Width"},
      {"logo height cut", bad([&](auto& f) { f.resize(logoAt + 6); }), "Error Reading Logo Height"},
      {"logo size cut", bad([&](auto& f) { f.resize(logoAt + 8); }), "Error Reading Logo Size"},
      {"logo rows cut", bad([&](auto& f) { f.resize(logoAt + 20); }), "Error Reading Logo"},
      {"logo rows broken", bad([&](auto& f) { f[logoAt + 9] = 199; }), "Error Reading Logo"},
      {"map rows broken", bad([&](auto& f) { f[kMapAt + 9] = 200; }), "Error Reading Map"},
      {"closing tag cut", bad([&](auto& f) { f.pop_back(); }),
       "Error Reading ID In File <KVELAN.RES>"},
      {"closing tag Gx", bad([&](auto& f) { f[f.size() - 2] = 'x'; }),
       "Invalid ID In File <KVELAN.RES>"},
      {"logo 208 wide", ResourceFile(PackedLogo(1, 208)),
       "Invalid Logo Width In File <KVELAN.RES>"},
      {"logo 192 wide", ResourceFile(PackedLogo(1, 192)),
       "Invalid Logo Width In File <KVELAN.RES>"},
      {"logo 179 high", ResourceFile(PackedLogo(1, 200, 179)),
       "Invalid Logo Height In File <KVELAN.RES>"},
      {"map 200 wide", ResourceFile(PackedLogo(1), PackedMap(1, 200)),
       "Invalid Map Width In File <KVELAN.RES>"},
      {"map 300 high", ResourceFile(PackedLogo(1), PackedMap(1, 416, 300)),
       "Invalid Map Height In File <KVELAN.RES>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ending ending = Load(c.file);
    EXPECT_EQ(ending.code, 1);
    EXPECT_EQ(ending.LastLine(), ErrorLine(c.message));
  }
}

}  // namespace
}  // namespace kvelan::graphics
