// The localities of all species for the distribution screens: the table, the year rule and
// the year range.
#include <gtest/gtest.h>

#include <memory>

#include "card/localities.h"
#include "catalogue/catalogue.h"
#include "distribution/localities.h"
#include "platform/cp866.h"
#include "reader_test_support.h"
#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"

namespace kvelan::distribution {
namespace {

using testing::AddPointBlock;
using testing::Ending;
using testing::ErrorLine;
using testing::ExpectEveryCutNamesItsField;
using testing::FileImage;
using testing::PointFields;
using testing::ReadWith;
using testing::ScratchDirectory;
using Bytes = std::vector<uint8_t>;

// Origin the tests pass to the loader; it is added to a find's place on the map picture, so a find
// at (10, 20) is expected on the screen at (122, 74).
constexpr MapOrigin kMap{112, 54};

// The search works on runs of digits and not on a date format: the rightmost four adjacent digits
// are the year, whatever surrounds them. With no such run the result is 0, which the rest of the
// code takes as undated.
TEST(YearFromDate, LastFourDigitsInARow) {
  struct Case {
    std::string date;
    int16_t year;
  };
  // "19856" gives 9856 because the last four digits of a longer run count. In "12 1985 ab 34" the
  // final run is too short, so the search must go on to the left instead of giving up.
  const std::vector<Case> cases = {
      {"12.05.1985", 1985},
      {std::string("VI.1985 г."_cp), 1985},
      {"1985-1986", 1986},
      {"12.5.85", 0},
      {"", 0},
      {std::string("без даты"_cp), 0},
      {"19856", 9856},
      {std::string("1985, весна"_cp), 1985},  // at the start
      {std::string("лето 1985"_cp), 1985},    // at the end
      {"1985", 1985},
      {"198", 0},
      {"0001", 1},
      {"12 1985 ab 34", 1985},
  };
  for (const Case& c : cases) EXPECT_EQ(YearFromDate(c.date), c.year) << Utf8FromCp866(c.date);
}

// Loads hand-made KVELAN.PNT images without a catalogue file: a test sets the species' offsets
// with Catalogue, then Load runs the reader on the bytes. Both tables are globals, so what one
// test leaves there would reach the next without SetUp.
class LocalityTableReader : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue::ClearCatalogue();
    LocalityCount = 0;
  }
  // Species 1..n of the catalogue with these Points offsets.
  static void Catalogue(const std::vector<int32_t>& pointsOffsets) {
    // Just the count and the offsets are filled in. Element 0 of the vector belongs to species 1,
    // since species are numbered from 1 and the table is indexed from 0.
    catalogue::SpeciesCount = static_cast<uint16_t>(pointsOffsets.size());
    for (std::size_t i = 0; i < pointsOffsets.size(); ++i)
      catalogue::SpeciesTable[i].pointsOffset = pointsOffsets[i];
  }
  // Gives back how the reader ended, its code and last line, so that a refused file can be checked
  // like a good one: code 0 after a full load, 1 after an error.
  static Ending Load(const Bytes& bytes) {
    return ReadWith("KVELAN.PNT", bytes, [] { LoadAllLocalities(kMap); });
  }
  ScratchDirectory dir_;
};

PointFields Point(uint16_t x, uint16_t y, std::string date, std::string number = "") {
  PointFields p;
  p.x = x;
  p.y = y;
  p.lines[0] = "line " + std::to_string(x);
  p.date = std::move(date);
  p.herbarium = "LE";
  p.collector = "Ivanov";
  p.number = std::move(number);
  return p;
}

// Species 1 with two finds, species 2 with none (-255), species 3 with one, species 4 with an
// empty block whose tags are read all the same.
FileImage ThreeBlocks(int32_t& second, int32_t& third) {
  FileImage f;
  AddPointBlock(f, {Point(10, 20, "12.05.1985", "15"), Point(0, 0, std::string("без даты"_cp))});
  // The size before a block is appended is the offset at which that block will begin; taken after
  // the append it would point past it.
  second = static_cast<int32_t>(f.Bytes().size());
  AddPointBlock(f, {Point(415, 309, std::string("VI.1961 г."_cp))});
  third = static_cast<int32_t>(f.Bytes().size());
  return AddPointBlock(f, {});
}

TEST_F(LocalityTableReader, SpeciesFollowOneAnotherInCatalogueOrder) {
  int32_t second = 0, third = 0;
  const FileImage file = ThreeBlocks(second, third);
  // Species 2 has no block at all, while species 4 points to a block holding no finds. Neither may
  // add a record or shift the numbering, so the find of species 3 follows directly as locality 3.
  Catalogue({0, catalogue::kNoPoints, second, third});
  ASSERT_EQ(Load(file.Bytes()).code, 0);
  ASSERT_EQ(LocalityCount, 3);
  EXPECT_EQ(Locality(1).x, 122);
  EXPECT_EQ(Locality(1).y, 74);
  EXPECT_EQ(Locality(1).species, 1);
  EXPECT_EQ(Locality(1).date.View(), "12.05.1985");
  EXPECT_EQ(Locality(1).herbarium.View(), "LE");
  EXPECT_EQ(Locality(1).collector.View(), "Ivanov");
  EXPECT_EQ(Locality(1).number.View(), "15");
  EXPECT_EQ(Locality(1).year, 1985);
  EXPECT_EQ(DescriptionOf(1)[0].View(), "line 10");
  EXPECT_EQ(Locality(2).species, 1);
  EXPECT_EQ(Locality(2).year, 0);
  EXPECT_EQ(DescriptionOf(2)[0].View(), "line 0");
  EXPECT_EQ(Locality(3).species, 3);
  // Picture point (415, 309) lands on (527, 363), the last column and row of the map on the
  // screen.
  EXPECT_EQ(Locality(3).x, 112 + 415);
  EXPECT_EQ(Locality(3).y, 54 + 309);
  EXPECT_EQ(Locality(3).year, 1961);
  // The undated second find has year 0 and must not pull the minimum down to 0. The chosen period
  // starts out as the whole range.
  EXPECT_EQ(MinYear, 1961);
  EXPECT_EQ(MaxYear, 1985);
  EXPECT_EQ(PeriodStart, 1961);
  EXPECT_EQ(PeriodEnd, 1985);
  // Every entry reloads: the table is emptied first.
  ASSERT_EQ(Load(file.Bytes()).code, 0);
  // A reader that appended to the old table would give 6 here.
  EXPECT_EQ(LocalityCount, 3);
}

// The image has filled blocks and an empty one, so a cut can fall in the tags of a block without
// finds as well as inside a record.
TEST_F(LocalityTableReader, EveryCutNamesItsField) {
  int32_t second = 0, third = 0;
  const FileImage file = ThreeBlocks(second, third);
  Catalogue({0, catalogue::kNoPoints, second, third});
  ExpectEveryCutNamesItsField("KVELAN.PNT", file, [] { LoadAllLocalities(kMap); });
}

TEST_F(LocalityTableReader, YearRangeIgnoresUndatedFinds) {
  struct Case {
    const char* what;
    std::vector<std::string> dates;
    int16_t minYear, maxYear;
  };
  // Without a single dated find the range stays at 3000 and 0, the start after the end. In the
  // first case "1900-1910" counts as 1910, and "12.5.85" has no four digits in a row and is left
  // out.
  const std::vector<Case> cases = {
      {"dated and undated", {"1990", "", "1900-1910", "12.5.85"}, 1910, 1990},
      {"none dated", {"", std::string("без даты"_cp)}, 3000, 0},
      {"no finds", {}, 3000, 0},
      {"one year", {"2001", "2001"}, 2001, 2001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is filled directly, with no file: ComputeYears needs just the count and the dates.
    // The cases run one after another, so it must also start its range afresh on each call, or
    // 1990 from the first case would survive into the second.
    LocalityCount = static_cast<uint16_t>(c.dates.size());
    for (std::size_t i = 0; i < c.dates.size(); ++i) LocalityTable[i].date.Assign(c.dates[i]);
    ComputeYears();
    EXPECT_EQ(MinYear, c.minYear);
    EXPECT_EQ(MaxYear, c.maxYear);
    EXPECT_EQ(PeriodStart, c.minYear);
    EXPECT_EQ(PeriodEnd, c.maxYear);
  }
}

// A block of `count` finds, all alike.
FileImage ManyFinds(int count) {
  FileImage f;
  return AddPointBlock(f, std::vector<PointFields>(count, Point(1, 2, "1950")));
}

// The limit holds for all species together: 200 and 200 finds fill the table exactly, while 200
// and 201 are refused although neither block alone exceeds 400.
TEST_F(LocalityTableReader, FourHundredFindsInAllAndNoMore) {
  const Bytes first = ManyFinds(200).Bytes();
  Bytes file = first;
  const Bytes second = ManyFinds(200).Bytes();
  file.insert(file.end(), second.begin(), second.end());
  Catalogue({0, static_cast<int32_t>(first.size())});
  ASSERT_EQ(Load(file).code, 0);
  EXPECT_EQ(LocalityCount, 400);
  EXPECT_EQ(Locality(400).species, 2);

  // The catalogue set above still fits, because the first block is unchanged and the second begins
  // at the same offset.
  file = first;
  const Bytes more = ManyFinds(201).Bytes();
  file.insert(file.end(), more.begin(), more.end());
  // Index 200 is the first record of the second block and still holds species 2 from the load
  // before. Zeroing it shows whether the reader stored anything there before it compared the
  // block's count with the room left.
  LocalityTable[200].species = 0;
  const Ending ending = Load(file);
  EXPECT_EQ(ending.code, 1);
  EXPECT_EQ(ending.LastLine(), ErrorLine("Too Many Points In File <KVELAN.PNT>"));
  EXPECT_EQ(LocalityTable[200].species, 0) << "refused before a record was read";
}

// The fields' capacities bind the card's reader and this one alike.
TEST_F(LocalityTableReader, MalformedBlocks) {
  Catalogue({0});
  const PointFields good = Point(1, 2, "1950");
  // Builds a block with one find that differs from a valid one just by the given change, so the
  // error can come from that field alone.
  auto with = [&](auto change) {
    PointFields p = good;
    change(p);
    FileImage f;
    return AddPointBlock(f, {p}).Bytes();
  };
  Bytes closeTag = with([](PointFields&) {});
  // The last byte of a block is the second letter of its closing tag.
  closeTag.back() = 'x';
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  const std::string suffix = " Size In File <KVELAN.PNT>";
  const std::string line = "Invalid Point Description ";
  // Each overlong text must be reported under its own field's name: 51 characters for a
  // description line, 21 for a date or collector, 11 for a herbarium or number. A wrong opening
  // tag and a wrong closing tag share one message.
  const std::vector<Case> cases = {
      {"open tag Xo", {'X', 'o', 0, 'X', 'o'}, "Invalid ID In File <KVELAN.PNT>"},
      {"close tag Xx", closeTag, "Invalid ID In File <KVELAN.PNT>"},
      {"a first line of 51", with([](PointFields& p) { p.lines[0] = std::string(51, 'a'); }),
       line + "First Line" + suffix},
      {"a second line of 51", with([](PointFields& p) { p.lines[1] = std::string(51, 'a'); }),
       line + "Second Line" + suffix},
      {"a third line of 51", with([](PointFields& p) { p.lines[2] = std::string(51, 'a'); }),
       line + "Third Line" + suffix},
      {"a date of 21", with([](PointFields& p) { p.date = std::string(21, '1'); }),
       "Invalid Point Date" + suffix},
      {"a herbarium of 11", with([](PointFields& p) { p.herbarium = std::string(11, 'H'); }),
       "Invalid Point Herbarium Name" + suffix},
      {"a collector of 21", with([](PointFields& p) { p.collector = std::string(21, 'c'); }),
       "Invalid Point Collector Name" + suffix},
      {"a number of 11", with([](PointFields& p) { p.number = std::string(11, '9'); }),
       "Invalid Point Number" + suffix},
  };
  for (const Case& c : cases) {
    const Ending ending = Load(c.bytes);
    EXPECT_EQ(ending.code, 1) << c.what;
    EXPECT_EQ(ending.LastLine(), ErrorLine(c.message)) << c.what;
  }
  // A negative offset other than kNoPoints is not skipped as "no finds" but used for the seek,
  // which fails. The block itself is valid, so the message can come from the seek alone.
  Catalogue({-3});
  EXPECT_EQ(Load(with([](PointFields&) {})).LastLine(),
            ErrorLine("Error Seeking In File <KVELAN.PNT>"));
}

// --- Built data at the limits, and the sample data ---------------------------------------------

class BuiltLocalityTable : public tools::testing::SourceFolder {
 protected:
  ScratchDirectory dir_;
};

// Eight species of 50 finds each fill the table; each card reads its own 50.
TEST_F(BuiltLocalityTable, FullTableAndFullCards) {
  std::string species = "id,latin,author,russian,importance,category\n";
  std::string localities = "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";
  for (int id = 1; id <= 8; ++id) {
    species += std::to_string(id) + ",Alba " + std::to_string(id) + ",L.,Альба,0,0\n";
    Write("species/" + std::to_string(id) + "/description.txt", "");
    WritePicture("species/" + std::to_string(id) + "/icon.png",
                 tools::testing::SolidPicture(140, 175, 15));
    WritePicture("species/" + std::to_string(id) + "/picture.png",
                 tools::testing::SolidPicture(320, 400, 15));
    // The find's index becomes x and the species id becomes y. The years of species n run from
    // 1900 + 10n to nine years later: 1910 to 1919 for the first and 1980 to 1989 for the eighth,
    // hence the range expected below.
    for (int i = 0; i < 50; ++i)
      localities += std::to_string(id) + "," + std::to_string(i) + "," + std::to_string(id) +
                    ",,,,VII." + std::to_string(1900 + 10 * id + i % 10) + ",,,\n";
  }
  Write("species.csv", species);
  Write("synonyms.csv", "species,synonym,author\n");
  Write("localities.csv", localities);
  const auto errors = tools::BuildDataFiles(source, out);
  // The message after << is evaluated just when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  testing::CopyDataFiles(out);
  catalogue::ClearCatalogue();
  catalogue::ReadCatalogue();
  LoadAllLocalities(kMap);
  ASSERT_EQ(LocalityCount, 400);
  EXPECT_EQ(Locality(400).species, 8);
  EXPECT_EQ(Locality(400).y, 54 + 8);
  EXPECT_EQ(MinYear, 1910);
  EXPECT_EQ(MaxYear, 1989);
  // One object serves all eight cards, so each load must replace the previous finds; adding to
  // them would give a count of 100 on the second card.
  auto card = std::make_unique<card::CardLocalities>();
  for (int s = 1; s <= 8; ++s) {
    card::LoadCardLocalities(s, *card);
    ASSERT_EQ(card->count, 50);
    // With 50 finds per species, the last find of species s is locality 50 * s: card 3 ends with
    // locality 150, dated VII.1939 in both.
    EXPECT_EQ(card->Entry(50).date.View(), Locality(50 * s).date.View());
    EXPECT_EQ(card->Entry(50).y, Locality(50 * s).y - 20) << "the card's map lies 20 rows higher";
  }
}

TEST(SampleLocalityTable, ReadsEveryFind) {
  ScratchDirectory dir;
  testing::CopyDataFiles(testing::kSampleData);
  catalogue::ClearCatalogue();
  catalogue::ReadCatalogue();
  LoadAllLocalities(kMap);
  EXPECT_EQ(LocalityCount, 378);
  EXPECT_EQ(MinYear, 1900);
  EXPECT_EQ(MaxYear, 1995);
  // Starting at 1, the lowest catalogue position, lets the first find pass the order check
  // whichever species it belongs to.
  int undated = 0, previousSpecies = 1;
  for (int i = 1; i <= LocalityCount; ++i) {
    undated += Locality(i).year == 0;
    ASSERT_GE(Locality(i).species, previousSpecies) << "species by species";
    previousSpecies = Locality(i).species;
    // A locality stores the species' position in the catalogue, not its id, so the id has to be
    // looked up before it is compared with 17.
    ASSERT_NE(catalogue::Species(Locality(i).species).idNum, 17) << "species 17 has no finds";
  }
  EXPECT_EQ(undated, 32);
}

}  // namespace
}  // namespace kvelan::distribution
