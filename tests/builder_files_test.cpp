// The bytes of the data files built from the small source folder.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/cp866.h"
#include "tests/builder_fixture.h"
#include "tools/build/builder.h"
#include "tools/build/pack.h"

namespace kvelan::tools {
namespace {

using testing::SourceFolder;
using Bytes = std::vector<uint8_t>;

// Appends bytes, counted CP866 strings and little-endian numbers, to spell expected files.
struct Spell {
  Bytes bytes;
  Spell& operator()(std::initializer_list<uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  Spell& Ascii(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Spell& Counted(std::string_view cp866) {
    bytes.push_back(static_cast<uint8_t>(cp866.size()));
    return Ascii(cp866);
  }
  Spell& U16(unsigned v) { return (*this)({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
  Spell& I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return U16(u & 0xFFFF).U16(u >> 16);
  }
};

class DataFilesTest : public SourceFolder {
 protected:
  void Build() {
    const auto errors = BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
};

// A white icon packs to 18 x FF and 699 repeated rows: 701 bytes, 714 with its framing; a white
// picture to 40 x FF and 1599 repeats: 1614 in all. The description block of species 7 is 21 bytes.
TEST_F(DataFilesTest, CatalogueHoldsNamesCodesAndOffsetsInCatalogueOrder) {
  Build();
  const Bytes expected = Spell()
                             .Ascii("Gk").U16(2)
                             ({7}).Counted("Альба малая"_cp).Counted("Alba minor").Counted("L.")({1, 4})
                             .I32(0).I32(0).I32(0).I32(0)
                             ({3}).Counted("Бета"_cp).Counted("Beta, major").Counted("Fisch.")({0, 0})
                             .I32(714).I32(1614).I32(21).I32(-255)
                             ({1})({2}).Counted("Beta vulgaris").Counted("Mill.")
                             .Ascii("Xo")
                             .bytes;
  EXPECT_EQ(Output("KVELAN.DTB"), expected);
  const Bytes dtb = Output("KVELAN.DTB");
  EXPECT_EQ(Bytes(dtb.end() - 28, dtb.end() - 24), Bytes({0x01, 0xFF, 0xFF, 0xFF})) << "no localities";
}

TEST_F(DataFilesTest, DescriptionsCarryTheColourOfEveryLine) {
  Build();
  const Bytes expected = Spell()
                             .Ascii("Gk")({2})({0}).Counted("Первая"_cp)({12}).Counted("Вторая"_cp).Ascii("Xo")
                             .Ascii("Gk")({0}).Ascii("Xo")
                             .bytes;
  EXPECT_EQ(Output("KVELAN.DSC"), expected);
}

TEST_F(DataFilesTest, LocalitiesOnlyForSpeciesThatHaveThem) {
  Build();
  const Bytes expected = Spell()
                             .Ascii("Gk")({1})
                             .U16(10).U16(20).Counted("Лес"_cp).Counted("у реки"_cp).Counted("")
                             .Counted("12.05.1985").Counted("LE").Counted("Иванов"_cp).Counted("15")
                             .Ascii("Xo")
                             .bytes;
  EXPECT_EQ(Output("KVELAN.PNT"), expected);
}

TEST_F(DataFilesTest, LocalitiesOfOneSpeciesKeepTheirOrderWhenRowsInterleave) {
  Write("localities.csv",
        "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
        "3,1,1,a,,,,,,\n7,2,2,b,,,,,,\n3,3,3,c,,,,,,\n");
  Build();
  auto record = [](Spell& s, int xy, const char* place) -> Spell& {
    return s.U16(xy).U16(xy).Counted(place).Counted("").Counted("").Counted("").Counted("")
        .Counted("").Counted("");
  };
  Spell expected;
  record(expected.Ascii("Gk")({1}), 2, "b").Ascii("Xo");
  record(record(expected.Ascii("Gk")({2}), 1, "a"), 3, "c").Ascii("Xo");
  EXPECT_EQ(Output("KVELAN.PNT"), expected.bytes);
  // Species 3's Points offset lies after species 7's block of 2 + 1 + 12 + 2 bytes.
  const Bytes dtb = Output("KVELAN.DTB");
  EXPECT_EQ(Bytes(dtb.end() - 28, dtb.end() - 24), Spell().I32(17).bytes);
}

}  // namespace
}  // namespace kvelan::tools
