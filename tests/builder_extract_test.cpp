// Extracting the data files gives a source folder that builds into the very same bytes, or
// nothing and a message that names the file, the byte and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/cp866.h"
#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"
#include "toolkit/commands/extract.h"
#include "toolkit/datafiles/datafiles.h"

namespace kvelan::tools {
namespace {

using testing::ReadBytes;
using testing::ReadText;
using testing::SourceFolder;
namespace fs = std::filesystem;

// Checks the extractor as the inverse of the builder: a source folder is built into data files,
// these are extracted into a second folder, and a rebuild of that folder must match the first
// output byte for byte. The parameterized tests change one built file between build and
// extraction, and expect either one exact message with nothing written or an identical rebuild of
// the changed files. The directories source, out, extracted and rebuilt are shared state: a test
// edits source before Build and changes data files only after it.
class ExtractTest : public SourceFolder {
 protected:
  // Only names the two directories and does not create them: extraction wants a new or empty
  // target, and the mutation tests check that extracted does not exist after a refusal.
  void SetUp() override {
    SourceFolder::SetUp();
    extracted = root / "extracted";
    rebuilt = root / "rebuilt";
  }
  // Builds the source folder as it stands, so Write and WritePicture have to come first.
  // errors.front() is evaluated only when the assertion fails, and then the list has an entry.
  void Build() {
    const auto errors = BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  fs::path extracted, rebuilt;
};

// Fills the picture with colour indices 0 to 15 in steps 3 pixels wide and 5 rows high; x = 10, y
// = 6 gives (3 + 7) % 16 = 10. Steps of 3 do not line up with the 8 pixels of a plane byte, and
// equal rows come in groups of five, so the packed rows hold both varied bytes and repeats.
platform::IndexedPicture Pattern(int width, int height) {
  platform::IndexedPicture p = testing::SolidPicture(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.pixels[y * width + x] = static_cast<uint8_t>((x / 3 + y / 5 * 7) % 16);
  return p;
}

// Uses values that are easily lost on the way: varied pixels, quoted commas, doubled quotes, empty
// fields, Cyrillic text and the corners 0,0 and 415,309 of the 416 by 310 map. Data files are
// compared, not source texts, because extraction may spell a text differently, for example without
// a needless colour prefix.
TEST_F(ExtractTest, ExtractedFolderBuildsIntoIdenticalFiles) {
  WritePicture("species/7/picture.png", Pattern(320, 400));
  WritePicture("species/3/icon.png", Pattern(140, 175));
  WritePicture("resources/map.png", Pattern(416, 310));
  WritePicture("resources/pictogram-2.png", Pattern(32, 32));
  Write("synonyms.csv",
        "species,synonym,author\n3,Beta vulgaris,Mill.\n7,\"Alba \"\"nana\"\"\",auct.\n3,B. "
        "minor,L.\n");
  Write("localities.csv",
        "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
        "3,415,309,\"Луг, у дороги\",,,VI.1985 г.,MW,Петров,1\n"
        "7,0,0,Лес,,,,,,\n3,1,2,a,b,c,1985-1986,LE,Сидоров,2а\n");
  Build();
  ASSERT_EQ(ExtractDataFiles(out, extracted), std::vector<std::string>{});
  ASSERT_EQ(BuildDataFiles(extracted, rebuilt), std::vector<std::string>{});
  for (const char* name : kDataFileNames)
    EXPECT_EQ(ReadBytes(rebuilt / name), ReadBytes(out / name)) << name;
}

// A line without a prefix takes the colour of the line before, and the first line starts at 0. So
// {0}a loses its prefix, c inherits 12 from b, and {0}e needs its own to get back from 12. {12}{d
// keeps a prefix although the colour stays the same, because its text begins with a brace.
TEST_F(ExtractTest, TextsGetColourPrefixesOnlyWhereNeeded) {
  Write("species/7/description.txt", "{0}a\n{12}b\nc\n{12}{d\n\n{0}e\n");
  Build();
  ASSERT_EQ(ExtractDataFiles(out, extracted), std::vector<std::string>{});
  EXPECT_EQ(ReadText(extracted / "species/7/description.txt"), "a\n{12}b\nc\n{12}{d\n\n{0}e\n");
  EXPECT_EQ(ReadText(extracted / "articles/1/text.txt"), "{9}Заголовок\n{0}{текст}\n");
  // Caption lines are stored without a colour byte, so they never need a prefix.
  EXPECT_EQ(ReadText(extracted / "articles/1/picture-1.txt"), "Рисунок 1\nподпись\n");
  // Rows keep the catalogue order, 7 before 3, and the Latin name that holds a comma is quoted.
  EXPECT_EQ(ReadText(extracted / "species.csv"),
            "id,latin,author,russian,importance,category\n"
            "7,Alba minor,L.,Альба малая,1,4\n"
            "3,\"Beta, major\",Fisch.,Бета,0,0\n");
}

// The source folder itself serves as a target that already holds files.
TEST_F(ExtractTest, RefusesAFolderThatIsNotEmpty) {
  Build();
  const auto errors = ExtractDataFiles(out, source);
  EXPECT_EQ(errors,
            std::vector<std::string>{source.string() + ": the source folder must be new or empty"});
}

using Bytes = std::vector<uint8_t>;

// Where a text first stands in a file; the text is code page 866.
std::size_t Find(const Bytes& bytes, std::string_view text) {
  // The cast makes both sides unsigned: code page 866 letters lie at 80h and above and would be
  // negative in a signed char.
  const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                              [](uint8_t b, char c) { return b == static_cast<uint8_t>(c); });
  // A missing text is reported but does not stop the function. The result is then the file size,
  // so at() in SetIn throws instead of writing past the end.
  EXPECT_NE(at, bytes.end()) << text;
  return static_cast<std::size_t>(at - bytes.begin());
}

// Returns the change instead of making it, because the case table is set up before any data file
// is built.
std::function<void(Bytes&)> Set(std::size_t at, uint8_t value) {
  return [=](Bytes& b) { b.at(at) = value; };
}

// Searches when the mutation runs, so the position follows the text. "Alba minor" starts at byte
// 18 of KVELAN.DTB, so offset 4 hits byte 22.
std::function<void(Bytes&)> SetIn(std::string_view text, std::size_t offset, uint8_t value) {
  return [=](Bytes& b) { b.at(Find(b, text) + offset) = value; };
}

std::function<void(Bytes&)> Append(std::size_t count) {
  return [=](Bytes& b) { b.insert(b.end(), count, 'x'); };
}

// The first row of the logo, a run of 25 bytes, as a run of 24 and a run of 1: the same pixels
// packed otherwise. The logo is the last entry of the resource file.
void PackLogoOtherwise(Bytes& b) {
  // A three-byte tag, the width and the height come first, so the size field lies at offset 7 and
  // the row codes at 9.
  constexpr std::size_t kLogo = 2844, kSize = kLogo + 7, kCodes = kLogo + 9;
  // One plane row of the 200-pixel logo is 25 bytes; another value here means that the layout has
  // moved and the fixed offsets no longer fit.
  ASSERT_EQ(b.at(kCodes), 25);
  b[kCodes] = 24;
  // The codes 25, v become 24, v, 1, v; the rows after them keep their codes.
  b.insert(b.begin() + kCodes + 2, {1, b[kCodes + 1]});
  // The size grows from 722 (2D2h) to 724 (2D4h), so adding to the low byte is enough, with no
  // carry. As nothing follows the logo, no offset in the index has to move.
  b[kSize] += 2;
}

// A mutation of one data file, and either the one message that refuses the extraction or, when
// message is empty, a source folder that rebuilds the mutated files exactly.
struct MutationCase {
  // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Also serves as the index into kDataFileNames.
  DataFile file;
  std::function<void(Bytes&)> mutate;
  std::string message;
};
// GoogleTest finds this by its name and prints the case with it; otherwise it would dump the raw
// bytes of the struct.
void PrintTo(const MutationCase& c, std::ostream* os) { *os << c.name; }

class ExtractMutated : public ExtractTest, public ::testing::WithParamInterface<MutationCase> {
 protected:
  void Mutate() {
    const fs::path path = out / kDataFileNames[GetParam().file];
    Bytes bytes = ReadBytes(path);
    const Bytes before = bytes;
    GetParam().mutate(bytes);
    // Catches a mutation that writes the value already there, which would make the case prove
    // nothing.
    ASSERT_NE(bytes, before);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before extraction reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_P(ExtractMutated, IsRefusedWithFileByteAndFieldOrRebuildsIdentically) {
  Build();
  Mutate();
  const auto errors = ExtractDataFiles(out, extracted);
  if (!GetParam().message.empty()) {
    EXPECT_EQ(errors, std::vector<std::string>{GetParam().message});
    EXPECT_FALSE(fs::exists(extracted)) << "nothing is written";
    return;
  }
  ASSERT_EQ(errors, std::vector<std::string>{});
  ASSERT_EQ(BuildDataFiles(extracted, rebuilt), std::vector<std::string>{});
  // The files in out include the mutated one, so a rebuild that put the usual value back would
  // fail here.
  for (const char* name : kDataFileNames)
    EXPECT_EQ(ReadBytes(rebuilt / name), ReadBytes(out / name)) << name;
}

// Fixed positions depend on the small source folder and shift when it changes. In KVELAN.RES, 20 +
// 4 is the high byte of the first pictogram's left edge: 600 (0258h) becomes 344 (0158h), reported
// at byte 23, where the field starts. In KVELAN.ICN, byte 10 is the value of the first run: F7h
// leaves the four hidden columns white, 7Fh clears column 0. In KVELAN.ADX the entry starts at
// byte 3 with picture offsets from 56 on, so 64 is the third, unused by an article with two
// pictures.
INSTANTIATE_TEST_SUITE_P(
    Files, ExtractMutated,
    ::testing::Values(
        // What a source folder holds comes back as it was.
        MutationCase{"LetterOfAName", kDtb, SetIn("Alba minor", 0, 'O'), ""},
        MutationCase{"ColourOfALine", kDsc, Set(3, 5), ""},
        MutationCase{"PixelsOfAPictogram", kRes, Set(20 + 11, 0x0F), ""},
        MutationCase{"VisiblePixelsOfAnIcon", kIcn, Set(10, 0xF7), ""},
        // Control bytes: a source folder cannot hold them.
        MutationCase{"TabInAName", kDtb, SetIn("Alba minor", 4, 0x09),
                     "KVELAN.DTB: byte 22: species 7 Latin name holds the control byte 09h, which "
                     "a source folder cannot hold"},
        MutationCase{"NulInASynonym", kDtb, SetIn("Beta vulgaris", 0, 0x00),
                     "KVELAN.DTB: byte 95: synonym holds the control byte 00h, which a source "
                     "folder cannot hold"},
        MutationCase{"DeleteInALocalityField", kPnt, SetIn("LE", 1, 0x7F),
                     "KVELAN.PNT: byte 32: species 7 localities herbarium holds the control byte "
                     "7Fh, which a source folder cannot hold"},
        MutationCase{"LineFeedInADescriptionLine", kDsc, Set(7, '\n'),
                     "KVELAN.DSC: byte 7: species 7 description line holds the control byte 0Ah, "
                     "which a source folder cannot hold"},
        MutationCase{"CarriageReturnInAnArticleLine", kAdt, SetIn("Заголовок"_cp, 8, '\r'),
                     "KVELAN.ADT: byte 14: article 1 text line holds the control byte 0Dh, which "
                     "a source folder cannot hold"},
        MutationCase{"ControlByteInACaption", kAdt, SetIn("подпись"_cp, 2, 0x1F),
                     "KVELAN.ADT: byte 42: article 1 picture 1 caption line holds the control "
                     "byte 1Fh, which a source folder cannot hold"},
        MutationCase{"ControlByteInATitle", kAdx, Set(4, 0x01),
                     "KVELAN.ADX: byte 4: article 1 title holds the control byte 01h, which a "
                     "source folder cannot hold"},
        // What the builder always writes the same way.
        MutationCase{"PictogramPlacedElsewhere", kRes, Set(20 + 4, 0x01),
                     "KVELAN.RES: byte 23: pictogram 1 is placed at (344, 440)-(631, 471); a "
                     "rebuild places it at (600, 440)-(631, 471)"},
        MutationCase{"ByteAfterAPictogramTag", kRes, Set(543 + 2, 'A'),
                     "KVELAN.RES: byte 545: pictogram 2: the byte after its tag is 41h; a "
                     "rebuild writes a blank (20h)"},
        MutationCase{"IconHiddenColumnsNotWhite", kIcn, Set(10, 0x7F),
                     "KVELAN.ICN: byte 9: species 7 icon is not white in its hidden columns 0..3 "
                     "on pixel row 0; a rebuild makes them white"},
        MutationCase{"ByteAfterTheCatalogue", kDtb, Append(1),
                     "KVELAN.DTB: byte 116: 1 byte follows the closing tag; a rebuild leaves it "
                     "out"},
        MutationCase{"BytesAfterTheArticleIndex", kAdx, Append(3),
                     "KVELAN.ADX: byte 85: 3 bytes follow the closing tag; a rebuild leaves them "
                     "out"},
        // Anything else that a rebuild would not give back, found by rebuilding.
        MutationCase{"BytesAfterTheLastDescription", kDsc, Append(2),
                     "KVELAN.DSC: byte 26: the file goes on after its last block; a rebuild ends "
                     "here"},
        MutationCase{"TitlePaddingNotBlank", kAdx, Set(20, 'A'),
                     "KVELAN.ADX: byte 20: article 1 title padding: the file holds 41h, a rebuild "
                     "writes 20h"},
        MutationCase{"OffsetOfAMissingPicture", kAdx, Set(3 + 64, 5),
                     "KVELAN.ADX: byte 67: article 1 picture offsets: the file holds 05h, a "
                     "rebuild writes 00h"},
        MutationCase{"TwoSpeciesShareADescription", kDtb, Set(84, 0),
                     "KVELAN.DTB: byte 84: species 3 offsets: the file holds 00h, a rebuild "
                     "writes 15h"},
        MutationCase{"RowsPackedOtherwise", kRes, PackLogoOtherwise,
                     "KVELAN.RES: byte 2851: logo size: the file holds D4h, a rebuild writes D2h"},
        // Broken files.
        MutationCase{"WrongOpenTag", kDtb, Set(0, 'X'),
                     "KVELAN.DTB: byte 0: \"Gk\" expected (open tag)"},
        MutationCase{"CutShort", kDsc, [](Bytes& b) { b.pop_back(); },
                     "KVELAN.DSC: byte 24: the file ends inside species 3 description"},
        MutationCase{"BrokenRowCodes", kIcn, Set(9, 201),
                     "KVELAN.ICN: byte 9: species 7 icon has broken row codes"},
        MutationCase{
            "LengthBeyondCapacity", kPnt, Set(7, 51),
            "KVELAN.PNT: byte 7: species 7 localities place line has length 51; at most 50 fit"},
        MutationCase{"OffsetOutsideFile", kAdx,
                     [](Bytes& b) { b[3 + 56] = 0xFF, b[3 + 57] = 0xFF; },
                     "KVELAN.ADT: offset 65535 of article 1 picture 1 lies outside the file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight species with 50 localities each fill a source folder; a ninth pointed at the block of
// the first would make 450.
TEST_F(ExtractTest, RefusesMoreLocalitiesThanASourceFolderHolds) {
  std::string species = "id,latin,author,russian,importance,category\n",
              localities = "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";
  for (int id = 1; id <= 9; ++id) {
    const std::string dir = "species/" + std::to_string(id) + "/";
    species += std::to_string(id) + ",L" + std::to_string(id) + ",A.,Р,0,0\n";
    Write(dir + "description.txt", "");
    WritePicture(dir + "icon.png", testing::SolidPicture(140, 175, 15));
    WritePicture(dir + "picture.png", testing::SolidPicture(320, 400, 15));
    // The ninth species gets no rows, so its localities offset holds the marker for none.
    for (int k = 0; id <= 8 && k < 50; ++k) localities += std::to_string(id) + ",1,1,,,,,,,\n";
  }
  Write("species.csv", species);
  Write("synonyms.csv", "species,synonym,author\n");
  Write("localities.csv", localities);
  Build();
  Bytes dtb = ReadBytes(out / "KVELAN.DTB");
  const std::size_t ninthPoints = dtb.size() - 3 - 4;  // before the synonym count and "Xo"
  // The marker is -255 in little-endian order; finding it proves the position before it is
  // overwritten.
  ASSERT_EQ(Bytes(dtb.begin() + ninthPoints, dtb.begin() + ninthPoints + 4),
            Bytes({0x01, 0xFF, 0xFF, 0xFF}));
  // Offset 0 is the block of species 1, whose 50 localities now count twice: 8 * 50 + 50 = 450.
  std::fill_n(dtb.begin() + ninthPoints, 4, 0);
  std::ofstream(out / "KVELAN.DTB", std::ios::binary)
      .write(reinterpret_cast<const char*>(dtb.data()), static_cast<std::streamsize>(dtb.size()));
  // Byte 2 is the count in the shared block, just after its two-byte open tag.
  EXPECT_EQ(ExtractDataFiles(out, extracted),
            std::vector<std::string>{"KVELAN.PNT: byte 2: species 9 localities make 450 in all; "
                                     "a source folder holds at most 400"});
}

}  // namespace
}  // namespace kvelan::tools
