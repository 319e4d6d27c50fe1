// The bytes of the data files built from the small source folder.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/cp866.h"
#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"
#include "toolkit/datafiles/pack.h"
#include "tools/lsf/lsf.h"

namespace kvelan::tools {
namespace {

using testing::SourceFolder;
using Bytes = std::vector<uint8_t>;

// Appends bytes, counted CP866 strings and little-endian numbers, to spell expected files.
struct Spell {
  // Each method appends here and returns *this, so the order of calls in a chain is the order of
  // the bytes.
  Bytes bytes;
  Spell& operator()(std::initializer_list<uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  // Writes no length, which suits tags and padding.
  Spell& Ascii(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // The length is a single byte, so a text may have at most 255 bytes. It must already be in code
  // page 866, one byte per letter, for the count to match the file.
  Spell& Counted(std::string_view cp866) {
    bytes.push_back(static_cast<uint8_t>(cp866.size()));
    return Ascii(cp866);
  }
  // The low byte goes first and bits above the sixteenth are dropped: 600 (0258h) gives 58h, 02h.
  Spell& U16(unsigned v) {
    return (*this)({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
  }
  // The unsigned copy lets negative values be split by plain shifts: -255 is FFFFFF01h and gives
  // 01h, FFh, FFh, FFh.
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
  // The four offsets of a species are those of its icon, picture, description and localities.
  // Species 7 comes first in each of those files, hence four zeros; species 3 starts where the
  // blocks of species 7 end, and -255 says that it has no localities.
  Build();
  const Bytes expected = Spell()
                             .Ascii("Gk")
                             .U16(2)({7})
                             .Counted("Альба малая"_cp)
                             .Counted("Alba minor")
                             .Counted("L.")({1, 4})
                             .I32(0)
                             .I32(0)
                             .I32(0)
                             .I32(0)({3})
                             .Counted("Бета"_cp)
                             .Counted("Beta, major")
                             .Counted("Fisch.")({0, 0})
                             .I32(714)
                             .I32(1614)
                             .I32(21)
                             .I32(-255)({1})({2})
                             .Counted("Beta vulgaris")
                             .Counted("Mill.")
                             .Ascii("Xo")
                             .bytes;
  EXPECT_EQ(Output("KVELAN.DTB"), expected);
  const Bytes dtb = Output("KVELAN.DTB");
  // Counted from the end: closing tag 2, synonym 1 + 14 + 6, synonym count 1 and the offset itself
  // 4 make 28.
  EXPECT_EQ(Bytes(dtb.end() - 28, dtb.end() - 24), Bytes({0x01, 0xFF, 0xFF, 0xFF}))
      << "no localities";
}

// A line is stored as colour, length and text, so the first block takes 2 + 1 + 8 + 8 + 2 = 21
// bytes. Species 3 has no lines but still gets a block, with the count 0.
TEST_F(DataFilesTest, DescriptionsCarryTheColourOfEveryLine) {
  Build();
  const Bytes expected = Spell()
                             .Ascii("Gk")({2})({0})
                             .Counted("Первая"_cp)({12})
                             .Counted("Вторая"_cp)
                             .Ascii("Xo")
                             .Ascii("Gk")({0})
                             .Ascii("Xo")
                             .bytes;
  EXPECT_EQ(Output("KVELAN.DSC"), expected);
}

// An empty field still takes its length byte. Nothing follows the one block, as species 3 has no
// localities and gets no empty block, unlike in the description file.
TEST_F(DataFilesTest, LocalitiesOnlyForSpeciesThatHaveThem) {
  Build();
  const Bytes expected = Spell()
                             .Ascii("Gk")({1})
                             .U16(10)
                             .U16(20)
                             .Counted("Лес"_cp)
                             .Counted("у реки"_cp)
                             .Counted("")
                             .Counted("12.05.1985")
                             .Counted("LE")
                             .Counted("Иванов"_cp)
                             .Counted("15")
                             .Ascii("Xo")
                             .bytes;
  EXPECT_EQ(Output("KVELAN.PNT"), expected);
}

TEST_F(DataFilesTest, LocalitiesOfOneSpeciesKeepTheirOrderWhenRowsInterleave) {
  // The rows of species 3 stand around the row of species 7, so they must be gathered by species,
  // while the blocks follow the catalogue, 7 before 3.
  Write("localities.csv",
        "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
        "3,1,1,a,,,,,,\n7,2,2,b,,,,,,\n3,3,3,c,,,,,,\n");
  Build();
  // With a one-letter place the record takes 2 + 2 for the position, 2 for the place and 6 for the
  // empty fields: 12 bytes.
  auto record = [](Spell& s, int xy, const char* place) -> Spell& {
    return s.U16(xy)
        .U16(xy)
        .Counted(place)
        .Counted("")
        .Counted("")
        .Counted("")
        .Counted("")
        .Counted("")
        .Counted("");
  };
  Spell expected;
  record(expected.Ascii("Gk")({1}), 2, "b").Ascii("Xo");
  // The inner call runs first and returns the same Spell, so a stands before c under the single
  // count of 2.
  record(record(expected.Ascii("Gk")({2}), 1, "a"), 3, "c").Ascii("Xo");
  EXPECT_EQ(Output("KVELAN.PNT"), expected.bytes);
  // Species 3's Points offset lies after species 7's block of 2 + 1 + 12 + 2 bytes.
  const Bytes dtb = Output("KVELAN.DTB");
  // The synonyms are unchanged, so the offset still lies 28 bytes before the end.
  EXPECT_EQ(Bytes(dtb.end() - 28, dtb.end() - 24), Spell().I32(17).bytes);
}

// The range must lie inside the file: at + n may not exceed b.size().
Bytes Slice(const Bytes& b, std::size_t at, std::size_t n) {
  return Bytes(b.begin() + at, b.begin() + at + n);
}

// Planes follow one another whole, the highest bit of the colour index first: colour 14 (1110b) is
// FFh, FFh, FFh, 00h.
Bytes Planes(std::initializer_list<uint8_t> planeBytes, std::size_t bytesPerPlane) {
  Bytes planes;
  for (uint8_t b : planeBytes) planes.insert(planes.end(), bytesPerPlane, b);
  return planes;
}

// An entry is a length, a title of 50 bytes, the number of pictures and seven offsets, one for the
// text and six for pictures: 1 + 50 + 1 + 28 = 80. The length stays 11, the real title, though 39
// blanks follow. Picture 2 starts at 26 + 23 + 716 = 765, and unused offsets are 0.
TEST_F(DataFilesTest, ArticleIndexEntriesAre80BytesWithBlankPaddedTitles) {
  Build();
  // Text block 26 bytes; picture 1: 23 bytes of caption block and a 716-byte packed picture.
  const Bytes expected = Spell()
                             .Ascii("Gk")({1})
                             .Counted("О семействе"_cp)
                             .Ascii(std::string(39, ' '))({2})
                             .I32(0)
                             .I32(26)
                             .I32(765)
                             .I32(0)
                             .I32(0)
                             .I32(0)
                             .I32(0)
                             .Ascii("Xo")
                             .bytes;
  EXPECT_EQ(Output("KVELAN.ADX"), expected);
}

TEST_F(DataFilesTest, ArticleFileHoldsTextThenEachPictureWithItsCaption) {
  Build();
  const Bytes adt = Output("KVELAN.ADT");
  const Bytes text = Spell()
                         .Ascii("Gk")
                         .U16(2)({9})
                         .Counted("Заголовок"_cp)({0})
                         .Counted("{текст}"_cp)
                         .Ascii("Xo")
                         .bytes;
  EXPECT_EQ(Slice(adt, 0, 26), text);
  // Caption lines have no colour byte, and their count is one byte where the article text uses
  // two.
  const Bytes head = Spell()
                         .Ascii("Gk")({2})
                         .Counted("Рисунок 1"_cp)
                         .Counted("подпись"_cp)
                         .Ascii("Xo")
                         .Ascii("Xo ")
                         .U16(256)
                         .U16(175)
                         .U16(703)
                         .bytes;
  ASSERT_EQ(Slice(adt, 26, head.size()), head);
  Bytes planes;
  // A row of 256 pixels is 32 bytes, and 175 rows in 4 planes make 700. The value changes twice
  // between planes, so three rows need a two-byte run and 697 a one-byte repeat: 6 + 697 = 703.
  ASSERT_TRUE(UnpackRows(Slice(adt, 26 + head.size(), 703), 32, 700, planes));
  EXPECT_EQ(planes, Planes({0x00, 0x00, 0xFF, 0x00}, 175 * 32)) << "colour 2 is plane 1 alone";
  EXPECT_EQ(Slice(adt, 26 + head.size() + 703, 4), Spell().Ascii(" Gk ").bytes);
  EXPECT_EQ(Slice(adt, 765, 8), Spell().Ascii("Gk")({0}).Ascii("XoXo ").bytes) << "empty caption";
}

TEST_F(DataFilesTest, ResourceIndexPointsAtPictogramsMapAndLogo) {
  Build();
  const Bytes res = Output("KVELAN.RES");
  // Five offsets fill the first 20 bytes. A pictogram takes 11 + 512 = 523 bytes, which gives 543,
  // 1066 and 1589; the map adds 9 + 1242 + 4 and puts the logo at 2844.
  EXPECT_EQ(Slice(res, 0, 20), Spell().I32(20).I32(543).I32(1066).I32(1589).I32(2844).bytes);
  const Bytes pictogram = Spell().Ascii("Xo ").U16(600).U16(440).U16(631).U16(471).bytes;
  // Pictograms are stored unpacked and without a size field: 32 * 32 pixels in 4 planes are 512
  // bytes.
  for (std::size_t at : {20, 543, 1066}) {
    EXPECT_EQ(Slice(res, at, 11), pictogram);
    EXPECT_EQ(Slice(res, at + 11, 512), Planes({0xFF, 0xFF, 0xFF, 0x00}, 128)) << "colour 14";
  }
  EXPECT_EQ(Slice(res, 1589, 9), Spell().Ascii("Xo ").U16(416).U16(310).U16(1242).bytes);
  EXPECT_EQ(Slice(res, 2844, 9), Spell().Ascii("Xo ").U16(200).U16(180).U16(722).bytes);
  EXPECT_EQ(res.size(), 2844u + 9 + 722 + 4);
}

TEST_F(DataFilesTest, IconsAreStored144WideWithFourWhiteColumnsAtTheLeft) {
  // A black icon makes the added columns show; in a white one they could not be told from the
  // picture.
  WritePicture("species/7/icon.png", testing::SolidPicture(140, 175, 0));
  Build();
  const Bytes icn = Output("KVELAN.ICN");
  ASSERT_EQ(Slice(icn, 0, 7), Spell().Ascii("Xo ").U16(144).U16(175).bytes);
  const std::size_t size = icn[7] | (icn[8] << 8);
  Bytes planes;
  ASSERT_TRUE(UnpackRows(Slice(icn, 9, size), 18, 700, planes));
  Bytes row(18, 0x00);
  // In each plane the first four pixels are set, which is white (15), and the other 140 are clear.
  // One pattern therefore fits all 175 * 4 = 700 rows.
  row[0] = 0xF0;
  for (std::size_t r = 0; r < 700; ++r) ASSERT_EQ(Slice(planes, r * 18, 18), row) << "row " << r;
}

TEST_F(DataFilesTest, PrinterFontOfTheFolderIsCopiedVerbatim) {
  Build();
  EXPECT_EQ(Output("KVELAN.LSF"), testing::ReadBytes(source / "printer-font.lsf"));
}

TEST_F(DataFilesTest, WithoutAPrinterFontTheBuilderMakesOne) {
  // The font has to go before Build, which copies it when it is there.
  Remove("printer-font.lsf");
  Build();
  const Bytes lsf = Output("KVELAN.LSF");
  // Two empty results would also be equal, so the comparison alone would not prove that a font was
  // made.
  EXPECT_FALSE(lsf.empty());
  EXPECT_EQ(lsf, lsf::BuildLaserSoftFont());
}

}  // namespace
}  // namespace kvelan::tools
