// The card's readers: the description, the icon and the picture, and the localities of one
// species.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "card/description.h"
#include "card/localities.h"
#include "card/pictures.h"
#include "catalogue/catalogue.h"
#include "platform/cp866.h"
#include "reader_test_support.h"
#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"
#include "toolkit/datafiles/pack.h"

namespace kvelan::card {
namespace {

using testing::AddPointBlock;
using testing::Ending;
using testing::ErrorLine;
using testing::ExpectEveryCutNamesItsField;
using testing::FileImage;
using testing::PointFields;
using testing::ReadWith;
using testing::RunToEnd;
using testing::ScratchDirectory;
using Bytes = std::vector<uint8_t>;

// Every fixture block lies after three bytes of something else, so that the seek matters.
constexpr int32_t kAt = 3;
// Must be kAt bytes long, as every builder writes it first. Its letters come from the tags, yet a
// read from offset 0 fails in each file: the description and the finds open with "Gk", not "Xo",
// and a picture wants a blank where the 'G' stands.
const Bytes kBefore = {'X', 'o', 'G'};

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Works on its own copy, so one good block can serve a whole table of cases. The length stays the
// same, and `at` plus the new bytes must lie inside the block.
Bytes Patched(Bytes bytes, std::size_t at, std::initializer_list<uint8_t> with) {
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at));
  return bytes;
}

class CardReaderFixture : public ::testing::Test {
 protected:
  // The catalogue is cleared first, since the values set here must outlast the clearing. Table
  // entry 0 is the species that the loaders call number 1.
  void SetUp() override {
    catalogue::ClearCatalogue();
    catalogue::SpeciesCount = 1;
    catalogue::SpeciesTable[0].descriptionOffset = kAt;
    catalogue::SpeciesTable[0].iconOffset = kAt;
    catalogue::SpeciesTable[0].imageOffset = kAt;
    catalogue::SpeciesTable[0].pointsOffset = kAt;
  }
  // A negative offset makes the seek fail. A test that goes on to read good blocks must set kAt
  // again.
  static void AllOffsets(int32_t offset) {
    auto& s = catalogue::SpeciesTable[0];
    s.descriptionOffset = s.iconOffset = s.imageOffset = s.pointsOffset = offset;
  }
  ScratchDirectory dir_;
};

// --- Description -------------------------------------------------------------------------------

const std::string kDscIdRead = "Error Reading ID In File <KVELAN.DSC>";

struct Line {
  uint8_t colour;
  std::string text;
};

// With the default count the size byte is the true number of lines. Any other count is written as
// given, whatever lines follow, so a size of 201 can stand before no lines at all. Each field is
// stored with the message expected when the file ends inside it.
FileImage DescriptionBlock(const std::vector<Line>& lines, int count = -1) {
  FileImage f;
  // The leading bytes carry the tag's message too: a file cut inside them is expected to fail at
  // the first read of the tag, not at the seek.
  f.Raw(kBefore, kDscIdRead)
      .Tag("Gk", kDscIdRead)
      .Byte(static_cast<uint8_t>(count < 0 ? lines.size() : count),
            "Error Reading Description Size");
  // A text is two fields, its length and its characters, hence the two messages for one call.
  for (const Line& l : lines)
    f.Byte(l.colour, "Error Reading Description Line Color")
        .Text(l.text, "Error Reading Description Line Length", "Error Reading Description Line");
  // The tags stand the other way round from a picture entry, which opens with "Xo" and closes with
  // "Gk".
  return f.Tag("Xo", kDscIdRead);
}

// Covers a short line, an empty one and one of the full 54 characters. In code page 866 a Cyrillic
// letter is one byte, so the first line is 13 long.
const std::vector<Line> kThreeLines = {
    {12, std::string("Первая строка"_cp)}, {0, ""}, {9, std::string(54, 'x')}};

class CardDescriptionReader : public CardReaderFixture {
 protected:
  // The result stays in text_ from one call to the next, which lets a test see whether a second
  // read clears what the first one left.
  Ending Read(const Bytes& bytes) {
    return ReadWith("KVELAN.DSC", bytes, [this] { LoadDescription(1, *text_); });
  }
  std::unique_ptr<DescriptionText> text_ = std::make_unique<DescriptionText>();
};

TEST_F(CardDescriptionReader, LinesArePaddedToTheirWidthAndKeepTheirColours) {
  // A longer text read before leaves nothing behind, and the top line starts at 0 again.
  ASSERT_EQ(
      Read(DescriptionBlock({{1, std::string(54, 'a')}, {1, std::string(54, 'b')}}).Bytes()).code,
      0);
  // A value other than 0, so that the check below can tell a reset from a field that was never
  // touched.
  text_->descriptionTop = 5;
  ASSERT_EQ(Read(DescriptionBlock(kThreeLines).Bytes()).code, 0);
  EXPECT_EQ(text_->descriptionCount, 3);
  EXPECT_EQ(text_->descriptionTop, 0);
  // 13 characters and 41 blanks make 54. The first read left 54 times 'a' here, so padding that
  // stopped early would show.
  EXPECT_EQ(text_->descriptionLines[0].View(),
            std::string("Первая строка"_cp) + std::string(41, ' '));
  // An empty line is stored as 54 blanks, not as a text of length 0.
  EXPECT_EQ(text_->descriptionLines[1].View(), std::string(54, ' '));
  EXPECT_EQ(text_->descriptionLines[2].View(), std::string(54, 'x'));
  EXPECT_EQ(text_->descriptionColours[0], 12);
  EXPECT_EQ(text_->descriptionColours[1], 0);
  EXPECT_EQ(text_->descriptionColours[2], 9);
}

TEST_F(CardDescriptionReader, EveryCutNamesItsField) {
  // The image goes in whole instead of its bytes, because the message kept with each field says
  // which error a cut there must give.
  ExpectEveryCutNamesItsField("KVELAN.DSC", DescriptionBlock(kThreeLines),
                              [this] { LoadDescription(1, *text_); });
}

TEST_F(CardDescriptionReader, MalformedBlocks) {
  const Bytes good = DescriptionBlock(kThreeLines).Bytes();
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // The patches hit the first byte of the opening tag, at kAt, and the last byte of the block. The
  // sizes are one past what is accepted: 200 lines and 54 characters still read. The 201 has no
  // lines behind it, so the count must be refused before any line is read.
  const std::vector<Case> cases = {
      {"open tag Xo", Patched(good, kAt, {'X', 'o'}), "Invalid ID In File <KVELAN.DSC>"},
      {"close tag Xk", Patched(good, good.size() - 1, {'k'}), "Invalid ID In File <KVELAN.DSC>"},
      {"201 lines", DescriptionBlock({}, 201).Bytes(),
       "Invalid Description Size In File <KVELAN.DSC>"},
      {"a line of 55", DescriptionBlock({{0, std::string(55, 'y')}}).Bytes(),
       "Invalid Description Line Length In File <KVELAN.DSC>"},
  };
  for (const Case& c : cases) {
    const Ending ending = Read(c.bytes);
    EXPECT_EQ(ending.code, 1) << c.what;
    EXPECT_EQ(ending.LastLine(), ErrorLine(c.message)) << c.what;
  }
  // The block itself is good, so the offset alone causes the error. It stays at -1 for the missing
  // file below, which shows that opening fails before the seek is tried.
  AllOffsets(-1);
  EXPECT_EQ(Read(good).LastLine(), ErrorLine("Error Seeking In File <KVELAN.DSC>"));
  std::filesystem::remove("KVELAN.DSC");
  // Calls the loader directly, since Read would put the file back.
  const Ending missing = RunToEnd([this] {
    graphics::BindGraphicsDevice();
    LoadDescription(1, *text_);
  });
  EXPECT_EQ(missing.LastLine(), ErrorLine("Acces Denied To File <KVELAN.DSC>"));
}

// --- Icon and picture --------------------------------------------------------------------------

struct PictureFile {
  // Also serves as the key by which the fixture picks the block, so copies of a PictureFile must
  // keep this pointer.
  const char* name;
  std::string species;    // "Species Icon"
  // The rows are those of single planes, four for each picture row: 704 rows hold 176 picture
  // rows, and 1600 hold 400.
  int bytesPerRow, rows;  // of the block
  // The first width that needs one byte more than a block row has: 152 / 8 = 19 against 18 for the
  // icon, 328 / 8 = 41 against 40 for the picture.
  uint16_t widthTooLarge;
};

const PictureFile kIcon = {"KVELAN.ICN", "Species Icon", kIconBytesPerRow, 704, 152};
const PictureFile kImage = {"KVELAN.IMG", "Species Image", kImageBytesPerRow, 1600, 328};

// Both tags and the three blanks around them share this message.
std::string IdRead(const PictureFile& f) {
  return "Error Reading ID In File <" + std::string(f.name) + ">";
}
// `what` brings its own leading blank: " Width" gives "Invalid Species Icon Width In File
// <KVELAN.ICN>".
std::string Invalid(const PictureFile& f, const std::string& what) {
  return "Invalid " + f.species + what + " In File <" + f.name + ">";
}
// Packed rows that break the row rules fail the step that reads the packed data.
std::string BrokenRows(const PictureFile& f) { return "Error Reading " + f.species; }

// A picture entry of KVELAN.ICN or KVELAN.IMG, after three other bytes.
FileImage PictureEntry(const PictureFile& file, uint16_t width, uint16_t height,
                       const Bytes& packed) {
  const std::string id = IdRead(file), e = "Error Reading " + file.species;
  FileImage f;
  f.Raw(kBefore, id).Tag("Xo", id).Byte(' ', id);
  f.Word(width, e + " Width").Word(height, e + " Height");
  // The size counts packed bytes, not unpacked ones, and is a 16-bit word. The longest data used
  // here, for a picture 401 high, takes 2 + 1603 bytes.
  f.Word(static_cast<uint16_t>(packed.size()), e + " Size");
  if (!packed.empty()) f.Raw(packed, e);
  return f.Byte(' ', id).Tag("Gk", id).Byte(' ', id);
}

// 16 x 1: plane 3 AA AA, plane 2 the same row again, plane 1 01 02, plane 0 the same again.
const Bytes kSmallPacked = {2, 0xAA, 200, 102, 1, 2, 200};

// A row of `bytes` zero bytes, then 4 * height - 1 repeats.
Bytes ZeroRows(int bytes, int height) {
  // The first two bytes are a run that fills one plane row; each 200 after it repeats that row.
  // For 17 bytes and height 175 this is 17, 0 and then 699 repeats, 700 rows in all.
  Bytes packed = {static_cast<uint8_t>(bytes), 0};
  packed.insert(packed.end(), 4 * height - 1, 200);
  return packed;
}

class CardPictureReader : public CardReaderFixture {
 protected:
  void SetUp() override {
    // The base sets the offsets and must run too, since this override replaces it. The fills are
    // neither zero nor equal to the test data, so bytes that a loader leaves alone can be
    // recognised.
    CardReaderFixture::SetUp();
    icon_->fill(0xFF);
    image_->fill(0xEE);
  }
  uint8_t* Block(const PictureFile& f) {
    // Compares pointers, not letters. The loops over {kIcon, kImage} copy the structs and with
    // them the pointer, so the match holds.
    return f.name == kIcon.name ? icon_->data() : image_->data();
  }
  std::size_t BlockSize(const PictureFile& f) {
    return f.name == kIcon.name ? icon_->size() : image_->size();
  }
  // The two blocks are of different types and have a loader each, so the choice is wrapped in one
  // callable. It refers to the fixture and must not outlive it.
  std::function<void()> Loader(const PictureFile& f) {
    if (f.name == kIcon.name) return [this] { LoadSpeciesIcon(1, *icon_); };
    return [this] { LoadSpeciesImage(1, *image_); };
  }
  Ending Read(const PictureFile& f, const Bytes& bytes) {
    return ReadWith(f.name, bytes, Loader(f));
  }
  // Rows start after the 8-byte header and are always a full block row apart, however narrow the
  // picture is. `r` counts plane rows: rows 0 to 3 are planes 3, 2, 1 and 0 of the top picture
  // row.
  const uint8_t* Row(const PictureFile& f, int r) { return Block(f) + 8 + r * f.bytesPerRow; }

  std::unique_ptr<IconBlock> icon_ = std::make_unique<IconBlock>();
  std::unique_ptr<ImageBlock> image_ = std::make_unique<ImageBlock>();
};

TEST_F(CardPictureReader, RowsGoToTheBlockRowsAndTheHeaderStays) {
  for (const PictureFile& f : {kIcon, kImage}) {
    uint8_t* block = Block(f);
    // The fill byte, 0xFF or 0xEE, taken from a row byte that a picture 16 wide does not reach.
    const uint8_t before = block[8 + 2];
    // Differs from both the fill and the packed data, so a loader that wrote or cleared the header
    // would be noticed.
    std::fill(block, block + 8, 0x11);
    ASSERT_EQ(Read(f, PictureEntry(f, 16, 1, kSmallPacked).Bytes()).code, 0) << f.name;
    EXPECT_EQ(Bytes(block, block + 8), Bytes(8, 0x11)) << f.name;
    // 16 columns take two bytes; the third byte of each row must still be the fill.
    const Bytes aa = {0xAA, 0xAA, before}, ones = {1, 2, before};
    for (int r = 0; r < 4; ++r) {
      const Bytes& expected = r < 2 ? aa : ones;
      EXPECT_EQ(Bytes(Row(f, r), Row(f, r) + 3), expected) << f.name << " row " << r;
    }
    EXPECT_EQ(Row(f, 4)[0], before) << f.name << ": rows beyond the picture stay";
  }
}

// An icon stored 140 wide writes 17 bytes a row; the 18th keeps the card's white.
TEST_F(CardPictureReader, IconOf140ColumnsLeavesTheLastByteOfEveryRowWhite) {
  // 140 / 8 is rounded down to 17 bytes, and 175 picture rows give 4 * 175 = 700 plane rows.
  ASSERT_EQ(Read(kIcon, PictureEntry(kIcon, 140, 175, ZeroRows(17, 175)).Bytes()).code, 0);
  for (int r = 0; r < 700; ++r) {
    ASSERT_EQ(Bytes(Row(kIcon, r), Row(kIcon, r) + 18), Concat(Bytes(17, 0), {0xFF}))
        << "row " << r;
  }
  // The block has room for 176 picture rows, so the last four plane rows are not written.
  for (int r = 700; r < 704; ++r) EXPECT_EQ(Row(kIcon, r)[0], 0xFF) << "row " << r;
}

TEST_F(CardPictureReader, EveryCutNamesItsField) {
  for (const PictureFile& f : {kIcon, kImage})
    ExpectEveryCutNamesItsField(f.name, PictureEntry(f, 16, 1, kSmallPacked), Loader(f));
}

TEST_F(CardPictureReader, MalformedEntries) {
  for (const PictureFile& f : {kIcon, kImage}) {
    // The entry ends in blank, 'G', 'k', blank, which puts these at end - 4 to end - 1 for the
    // patches below.
    const Bytes good = PictureEntry(f, 16, 1, kSmallPacked).Bytes();
    const std::size_t end = good.size();
    const auto tallest = static_cast<uint16_t>(f.rows / 4);
    const std::string invalidId = "Invalid ID In File <" + std::string(f.name) + ">";
    struct Case {
      const char* what;
      Bytes bytes;
      std::string message;
    };
    // Each entry has one thing wrong. Width 7 gives 0 whole bytes. The data after code 201 would
    // be a good picture by itself. A run of 3 overruns a row of 2 bytes. Height 2 needs 8 plane
    // rows and gets 4, while the extra 200 would make a fifth row where 4 are wanted.
    const std::vector<Case> cases = {
        {"Gk first", Patched(good, kAt, {'G', 'k'}), invalidId},
        {"no blank after Xo", Patched(good, kAt + 2, {'x'}), invalidId},
        {"no blank after the rows", Patched(good, end - 4, {'x'}), invalidId},
        {"Gx last", Patched(good, end - 2, {'x'}), invalidId},
        {"no blank at the end", Patched(good, end - 1, {'x'}), invalidId},
        {"wider than the block", PictureEntry(f, f.widthTooLarge, 1, kSmallPacked).Bytes(),
         Invalid(f, " Width")},
        {"narrower than a byte", PictureEntry(f, 7, 1, kSmallPacked).Bytes(), Invalid(f, " Width")},
        {"height 0", PictureEntry(f, 16, 0, {}).Bytes(), Invalid(f, " Height")},
        {"taller than the block", PictureEntry(f, 16, tallest + 1, kSmallPacked).Bytes(),
         Invalid(f, " Height")},
        {"code above 200", PictureEntry(f, 16, 1, {201, 2, 0xAA, 200, 200, 200}).Bytes(),
         BrokenRows(f)},
        {"run across the row end", PictureEntry(f, 16, 1, {3, 0xAA, 200, 200, 200}).Bytes(),
         BrokenRows(f)},
        {"rows missing", PictureEntry(f, 16, 2, kSmallPacked).Bytes(), BrokenRows(f)},
        {"bytes left over", PictureEntry(f, 16, 1, Concat(kSmallPacked, {200})).Bytes(),
         BrokenRows(f)},
    };
    for (const Case& c : cases) {
      const Ending ending = Read(f, c.bytes);
      EXPECT_EQ(ending.code, 1) << f.name << ": " << c.what;
      EXPECT_EQ(ending.LastLine(), ErrorLine(c.message)) << f.name << ": " << c.what;
    }
    AllOffsets(-1);
    EXPECT_EQ(Read(f, good).LastLine(),
              ErrorLine("Error Seeking In File <" + std::string(f.name) + ">"));
    // The next file in the loop needs the good offset again, or each of its cases would end with
    // the seek error.
    AllOffsets(kAt);
  }
}

// An entry that does not fit is refused before a single row is written; the tallest that fits
// fills the block to its last byte.
TEST_F(CardPictureReader, OnlyEntriesThatFitAreUnpacked) {
  for (const PictureFile& f : {kIcon, kImage}) {
    // Copies the header along with the rows, so a refused entry must leave both as they were.
    const Bytes untouched(Block(f), Block(f) + BlockSize(f));
    const auto tallest = static_cast<uint16_t>(f.rows / 4);
    const auto widest = static_cast<uint16_t>(f.bytesPerRow * 8);
    // The packed data fits the stated size exactly, 177 or 401 picture rows, so only the height
    // can be the reason for the refusal.
    EXPECT_EQ(Read(f, PictureEntry(f, widest, static_cast<uint16_t>(tallest + 1),
                                   ZeroRows(f.bytesPerRow, tallest + 1))
                          .Bytes())
                  .code,
              1);
    // One byte more per row, again with matching data: 152 columns for the icon, 328 for the
    // picture.
    EXPECT_EQ(Read(f, PictureEntry(f, static_cast<uint16_t>(widest + 8), 1,
                                   ZeroRows(f.bytesPerRow + 1, 1))
                          .Bytes())
                  .code,
              1);
    EXPECT_EQ(Bytes(Block(f), Block(f) + BlockSize(f)), untouched) << f.name;
    ASSERT_EQ(
        Read(f, PictureEntry(f, widest, tallest, ZeroRows(f.bytesPerRow, tallest)).Bytes()).code,
        0);
    // Starts behind the header, which the loader does not write. For the icon this covers 704 * 18
    // = 12672 bytes, unpacked from only 705.
    EXPECT_TRUE(std::all_of(Block(f) + 8, Block(f) + BlockSize(f), [](uint8_t b) {
      return b == 0;
    })) << f.name;
  }
}

// --- Localities --------------------------------------------------------------------------------

const PointFields kFullPoint = {10,
                                20,
                                {std::string(50, 'a'), std::string("у реки"_cp), ""},
                                "12.05.1985",
                                std::string(10, 'H'),
                                std::string(20, 'c'),
                                std::string(10, '9')};
const PointFields kEmptyPoint = {0, 0, {"", "", ""}, "", "", "", ""};

// As with the description, a count other than the default replaces the true number, so that 51 can
// be stated without 51 records.
FileImage PointsFile(const std::vector<PointFields>& points, int count = -1) {
  FileImage f;
  f.Raw(kBefore, testing::kPointsIdRead);
  return AddPointBlock(f, points, count);
}

class CardLocalityReader : public CardReaderFixture {
 protected:
  Ending Read(const Bytes& bytes) {
    return ReadWith("KVELAN.PNT", bytes, [this] { LoadCardLocalities(1, *localities_); });
  }
  std::unique_ptr<CardLocalities> localities_ = std::make_unique<CardLocalities>();
};

// Stored positions are relative to the map and move by 112 and 34 on reading: 10, 20 becomes 122,
// 54. Entries are numbered from 1.
TEST_F(CardLocalityReader, RecordsAsStoredOnTheMiniMap) {
  ASSERT_EQ(Read(PointsFile({kFullPoint, kEmptyPoint}).Bytes()).code, 0);
  ASSERT_EQ(localities_->count, 2);
  const CardLocality& full = localities_->Entry(1);
  EXPECT_EQ(full.x, 122);
  EXPECT_EQ(full.y, 54);
  EXPECT_EQ(full.description[0].View(), std::string(50, 'a'));
  EXPECT_EQ(full.description[1].View(), "у реки"_cp);
  EXPECT_EQ(full.description[2].Length(), 0);
  EXPECT_EQ(full.date.View(), "12.05.1985");
  EXPECT_EQ(full.herbarium.View(), std::string(10, 'H'));
  EXPECT_EQ(full.collector.View(), std::string(20, 'c'));
  EXPECT_EQ(full.number.View(), std::string(10, '9'));
  // A record of zeros and empty texts is still a find. Its texts keep length 0; they are not
  // padded as description lines are.
  const CardLocality& empty = localities_->Entry(2);
  EXPECT_EQ(empty.x, 112);
  EXPECT_EQ(empty.y, 34);
  EXPECT_EQ(empty.number.Length(), 0);
}

TEST_F(CardLocalityReader, EveryCutNamesItsField) {
  // Two records, so that cuts also fall inside a record that follows another one.
  ExpectEveryCutNamesItsField("KVELAN.PNT", PointsFile({kFullPoint, kEmptyPoint}),
                              [this] { LoadCardLocalities(1, *localities_); });
}

// Points offset -255: no finds, and the file is not even opened (there is none here).
TEST_F(CardLocalityReader, NoFindsWithoutOpeningTheFile) {
  // A leftover count, so that the 0 checked below must come from the loader.
  localities_->count = 7;
  catalogue::SpeciesTable[0].pointsOffset = catalogue::kNoPoints;
  const Ending ending = RunToEnd([this] {
    graphics::BindGraphicsDevice();
    LoadCardLocalities(1, *localities_);
    // Reached only if the loader returns; a loader that ended with an error would give code 1
    // instead.
    throw platform::ProgramExit{0};
  });
  EXPECT_EQ(ending.code, 0) << ending.LastLine();
  EXPECT_EQ(localities_->count, 0);
}

TEST_F(CardLocalityReader, MalformedBlocks) {
  const Bytes good = PointsFile({kFullPoint}).Bytes();
  PointFields longDate = kEmptyPoint;
  longDate.date = std::string(21, '1');
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // 51 is one more than the 50 finds that still read in the test of built data.
  const std::vector<Case> cases = {
      {"open tag Xo", Patched(good, kAt, {'X', 'o'}), "Invalid ID In File <KVELAN.PNT>"},
      {"close tag Xk", Patched(good, good.size() - 1, {'k'}), "Invalid ID In File <KVELAN.PNT>"},
      {"51 localities", PointsFile({}, 51).Bytes(), "Invalid Point Count In File <KVELAN.PNT>"},
      {"a date of 21", PointsFile({longDate}).Bytes(),
       "Invalid Point Date Size In File <KVELAN.PNT>"},
  };
  for (const Case& c : cases) {
    const Ending ending = Read(c.bytes);
    EXPECT_EQ(ending.code, 1) << c.what;
    EXPECT_EQ(ending.LastLine(), ErrorLine(c.message)) << c.what;
  }
  // Negative, but not kNoPoints: only that one value means "no finds", and other negative offsets
  // go on to the seek and fail there.
  AllOffsets(-2);
  EXPECT_EQ(Read(good).LastLine(), ErrorLine("Error Seeking In File <KVELAN.PNT>"));
}

// --- Built data at the limits, and the sample data ---------------------------------------------

class BuiltCardData : public tools::testing::SourceFolder {
 protected:
  void BuildAndReadCatalogue() {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    const auto errors = tools::BuildDataFiles(source, out);
    ASSERT_TRUE(errors.empty()) << errors.front();
    testing::CopyDataFiles(out);
    // The built files must be in place before the catalogue is read, and the old entries gone, as
    // the offsets used by the loaders come from these files.
    catalogue::ClearCatalogue();
    catalogue::ReadCatalogue();
  }
  ScratchDirectory dir_;
};

TEST_F(BuiltCardData, TwoHundredLinesAndFiftyLocalities) {
  std::string description,
      localities = "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";
  // The number in braces is the line's colour and not part of its text. 50 letters and the four
  // digits of 1001 to 1200 fill the line to exactly 54.
  for (int i = 1; i <= 200; ++i)
    description +=
        "{" + std::to_string(i % 16) + "}" + std::string(50, 'a') + std::to_string(1000 + i) + "\n";
  // x runs from 0 to 49. The five commas after 309 skip the three places and the date, so the year
  // lands in the herbarium column.
  for (int i = 0; i < 50; ++i)
    localities += "7," + std::to_string(i) + ",309,,,,," + std::to_string(1900 + i) + ",,\n";
  Write("species/7/description.txt", description);
  Write("localities.csv", localities);
  BuildAndReadCatalogue();
  auto text = std::make_unique<DescriptionText>();
  auto points = std::make_unique<CardLocalities>();
  // The loaders take the position in the catalogue, not the species' own number: species 7 stands
  // at position 1 here.
  LoadDescription(1, *text);
  LoadCardLocalities(1, *points);
  ASSERT_EQ(text->descriptionCount, 200);
  EXPECT_EQ(text->descriptionLines[199].View(), std::string(50, 'a') + "1200");
  EXPECT_EQ(text->descriptionColours[199], 200 % 16);
  ASSERT_EQ(points->count, 50);
  // Entry 50 comes from i = 49, hence x = 112 + 49 and herbarium 1949.
  EXPECT_EQ(points->Entry(50).x, 112 + 49);
  EXPECT_EQ(points->Entry(50).y, 34 + 309);
  EXPECT_EQ(points->Entry(50).herbarium.View(), "1949");
  // The same objects, still holding 200 lines and 50 finds, are read into again, so the zeros show
  // that a species without either resets both counts.
  LoadDescription(2, *text);
  LoadCardLocalities(2, *points);
  EXPECT_EQ(text->descriptionCount, 0);
  EXPECT_EQ(points->count, 0);
}

// The source folders are named by idNum, not by catalogue position. A failed read is reported, but
// the picture is returned all the same and the comparison goes on.
platform::IndexedPicture SourcePicture(int idNum, const char* name) {
  platform::IndexedPicture picture;
  std::string error;
  const auto path = testing::kSampleSource / "species" / std::to_string(idNum) / name;
  EXPECT_TRUE(platform::ReadPng(path.string(), picture, error)) << error;
  return picture;
}

// Every card of the sample reads, and its pictures unpack to the pixels they were drawn with.
TEST(SampleCardData, AllThirtySpeciesRead) {
  ScratchDirectory dir;
  testing::CopyDataFiles(testing::kSampleData);
  catalogue::ClearCatalogue();
  catalogue::ReadCatalogue();
  ASSERT_EQ(catalogue::SpeciesCount, 30);
  auto text = std::make_unique<DescriptionText>();
  auto icon = std::make_unique<IconBlock>();
  auto image = std::make_unique<ImageBlock>();
  auto points = std::make_unique<CardLocalities>();
  int finds = 0;
  for (int n = 1; n <= 30; ++n) {
    const uint8_t idNum = catalogue::Species(n).idNum;
    LoadDescription(n, *text);
    EXPECT_GT(text->descriptionCount, 0) << "species " << n;
    for (int i = 0; i < text->descriptionCount; ++i)
      ASSERT_EQ(text->descriptionLines[i].Length(), 54) << "species " << n << " line " << i + 1;
    // Needed afresh for each card: an icon 140 wide leaves the 18th byte of every row alone, and
    // those bytes are among the ones turned back into pixels below.
    icon->fill(0xFF);
    LoadSpeciesIcon(n, *icon);
    LoadSpeciesImage(n, *image);
    // Skips the header and takes 175 picture rows of four planes at 18 bytes, 12600 bytes; the
    // block's 176th picture row is left out.
    const auto iconPixels =
        tools::PictureFromPlanes({icon->data() + 8, 4 * 175 * 18}, 144, 175, 4, 140);
    const auto imagePixels =
        tools::PictureFromPlanes({image->data() + 8, 4 * 400 * 40}, 320, 400, 0, 320);
    EXPECT_EQ(iconPixels.pixels, SourcePicture(idNum, "icon.png").pixels) << "species " << n;
    EXPECT_EQ(imagePixels.pixels, SourcePicture(idNum, "picture.png").pixels) << "species " << n;
    LoadCardLocalities(n, *points);
    finds += points->count;
    // The object still holds the finds of the card before, so 0 must have been set by this read.
    if (idNum == 17) {
      EXPECT_EQ(points->count, 0) << "species 17 has no finds";
    }
    if (idNum == 23) {
      EXPECT_EQ(points->count, 1) << "species 23 has one";
    }
    // The limits are the map's offsets plus the stored range: x from 0 to 415 gives 112 to 527, y
    // from 0 to 309 gives 34 to 343.
    for (int i = 1; i <= points->count; ++i) {
      ASSERT_GE(points->Entry(i).x, 112);
      ASSERT_LE(points->Entry(i).x, 527);
      ASSERT_GE(points->Entry(i).y, 34);
      ASSERT_LE(points->Entry(i).y, 343);
    }
  }
  // The sum over all cards catches finds lost or counted twice, which the range checks on single
  // entries would let through.
  EXPECT_EQ(finds, 378);
}

}  // namespace
}  // namespace kvelan::card
