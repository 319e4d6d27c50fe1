// The sample picture generator, run as the build made it: the committed localities are what it
// writes now, every picture has its size and the 16 colours, and every locality lies on land of
// the map it drew, described by the district it lies in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png.h"

namespace kvelan::tools {
namespace {

namespace fs = std::filesystem;
using platform::IndexedPicture;

const fs::path kTool = fs::path(KVELAN_BINARY_DIR) / "tools/sample-pictures/make-sample-pictures";

// A file that can't be opened reads as empty text, so a picture missing from a second run shows up
// as a difference.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of this test's own: ctest runs the tests of this binary in parallel processes.
fs::path Scratch(const std::string& name) {
  // Emptied on each call, so files of an earlier run can't pass for new ones. Two folders needed
  // at once in a test must have different names, as "pictures" and "again" have.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(KVELAN_BINARY_DIR) / "samplepics-test" / test->name() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The arguments go to the shell as they are, so callers put their own quotes around paths. The
// tool's output is dropped and only its exit status counts.
bool RunGenerator(const std::string& arguments) {
  return std::system(("\"" + kTool.string() + "\" " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

fs::path Pictures() {
  const fs::path dir = Scratch("pictures");
  EXPECT_TRUE(fs::exists(kTool)) << kTool << " is built with the project";
  EXPECT_TRUE(RunGenerator("\"" + dir.string() + "\""));
  return dir;
}

// After a failed read the picture comes back without its contents and the test goes on, so callers
// that look at single pixels assert the size first.
IndexedPicture Read(const fs::path& path) {
  IndexedPicture picture;
  std::string error;
  EXPECT_TRUE(platform::ReadPng(path.string(), picture, error)) << path << ": " << error;
  return picture;
}

// RFC 4180: quoted fields with doubled quotes, commas and line breaks inside quotes.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  // There is a current row with a current field from the start, so rows.back().back() is valid at
  // each step, even for empty text.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes only a quote is special: a doubled one stands for itself and a single one
      // closes the field, so "a ""b""" gives a "b".
      if (c != '"') rows.back().back() += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') rows.back().back() += '"', ++i;
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\n') {
      // A new row begins with one empty field, for the same reason as the first row.
      rows.emplace_back(1);
    } else if (c != '\r') {
      rows.back().back() += c;
    }
  }
  // The line break at the end of the text opens one more row, which is dropped here. Without this
  // the last row would fail the check for ten fields.
  if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  return rows;
}

// Characters, not bytes: the fields' capacities count code page 866 characters.
std::vector<char32_t> Decode(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    // Unsigned, since a lead byte of 0x80 or more would compare as negative in a signed char and
    // pass for ASCII.
    const unsigned char c = utf8[i];
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For the letter А, bytes D0 90, that is 0x10, and with the six bits of the second byte 0x410.
    char32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      code = (code << 6) | (utf8[i + k] & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

// What code page 866 holds and the screen font shows: ASCII and Russian letters without Ё/ё.
bool Drawable(char32_t c) { return (c >= 0x20 && c < 0x7F) || (c >= U'А' && c <= U'я'); }

// Takes the last four digits that stand together, since later matches overwrite earlier ones:
// 12.05.1931 gives 1931, the day and month being too short to match. Without such a group the
// result is 0, which the date test counts as undated.
int YearOf(const std::string& date) {
  int year = 0;
  for (std::size_t i = 0; i + 4 <= date.size(); ++i)
    if (date.find_first_not_of("0123456789", i) >= i + 4) year = std::stoi(date.substr(i, 4));
  return year;
}

TEST(SamplePictures, CommittedLocalitiesAreWhatTheGeneratorWrites) {
  const fs::path file = Scratch("csv") / "localities.csv";
  ASSERT_TRUE(RunGenerator("--localities \"" + file.string() + "\""));
  EXPECT_EQ(ReadAll(file), ReadAll(fs::path(KVELAN_SOURCE_DIR) / "data/sample/localities.csv"))
      << "regenerate data/sample/localities.csv with make-sample-pictures --localities";
}

TEST(SamplePictures, TwoRunsWriteTheSameBytes) {
  const fs::path first = Pictures(), second = Scratch("again");
  ASSERT_TRUE(RunGenerator("\"" + second.string() + "\""));
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(first)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(second / fs::relative(entry.path(), first)))
        << entry.path();
  }
  // A picture and an icon for each of 30 species, 6 + 1 + 3 + 2 = 12 article pictures and 5
  // resource pictures: 77 files.
  EXPECT_EQ(files, 30 * 2 + 12 + 5);
}

TEST(SamplePictures, EveryPictureHasItsSizeOnItsBackground) {
  const fs::path out = Pictures();
  struct Case {
    std::string path;
    int width, height;
    uint8_t corner;  // the background the screens draw it on
  };
  std::vector<Case> cases{{"resources/map.png", 416, 310, 15},
                          {"resources/logo.png", 200, 180, 7},
                          {"resources/pictogram-1.png", 32, 32, 7},
                          {"resources/pictogram-2.png", 32, 32, 7},
                          {"resources/pictogram-3.png", 32, 32, 7}};
  for (int id = 1; id <= 30; ++id) {
    cases.push_back({"species/" + std::to_string(id) + "/picture.png", 320, 400, 15});
    cases.push_back({"species/" + std::to_string(id) + "/icon.png", 140, 175, 15});
  }
  // Pictures in articles 1 to 4; their sum is the 12 in the file count above.
  const int pictures[] = {6, 1, 3, 2};
  for (int article = 1; article <= 4; ++article)
    for (int k = 1; k <= pictures[article - 1]; ++k)
      cases.push_back(
          {"articles/" + std::to_string(article) + "/picture-" + std::to_string(k) + ".png", 256,
           175, 255});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const IndexedPicture picture = Read(out / c.path);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    // 255 lies outside the 16 colours and marks the article pictures, whose corner is left
    // unchecked.
    if (c.corner != 255) {
      EXPECT_EQ(picture.At(0, 0), c.corner);
    }
    const std::set<uint8_t> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GE(colours.size(), 3u) << "a picture, not a blank";
  }
}

TEST(SamplePictures, EverySpeciesHasAPlantOfItsOwn) {
  const fs::path out = Pictures();
  // Equal drawings fall together in a set, so 30 entries mean that no two species share one.
  std::set<std::vector<uint8_t>> icons, pictures;
  for (int id = 1; id <= 30; ++id) {
    const std::string folder = "species/" + std::to_string(id) + "/";
    icons.insert(Read(out / (folder + "icon.png")).pixels);
    pictures.insert(Read(out / (folder + "picture.png")).pixels);
  }
  EXPECT_EQ(icons.size(), 30u);
  EXPECT_EQ(pictures.size(), 30u);
}

class SampleLocalities : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reads the committed table, not a fresh one; CommittedLocalitiesAreWhatTheGeneratorWrites
    // ties the two together.
    rows = ParseCsv(ReadAll(fs::path(KVELAN_SOURCE_DIR) / "data/sample/localities.csv"));
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0], (std::vector<std::string>{"species", "x", "y", "place1", "place2", "place3",
                                                 "date", "herbarium", "collector", "number"}));
    // The header goes once its names are checked, so the tests can turn the number columns into
    // integers in every row. They index up to row[9], hence the check for ten fields.
    rows.erase(rows.begin());
    for (const auto& row : rows) ASSERT_EQ(row.size(), 10u);
  }
  std::vector<std::vector<std::string>> rows;
};

TEST_F(SampleLocalities, CountsPerSpeciesFitTheDataset) {
  EXPECT_GE(rows.size(), 350u);
  EXPECT_LE(rows.size(), 400u);  // the distribution table's room for all species together
  // Indexed by the species number itself, with entry 0 unused.
  std::vector<int> counts(31, 0);
  int previous = 1;
  for (const auto& row : rows) {
    const int species = std::stoi(row[0]);
    ASSERT_GE(species, 1);
    ASSERT_LE(species, 30);
    EXPECT_GE(species, previous) << "one block per species, in catalogue order";
    previous = species;
    ++counts[species];
  }
  for (int species = 1; species <= 30; ++species) {
    SCOPED_TRACE(species);
    // Two species are special cases of the sample: 17 has no locality at all and 23 has exactly
    // one. The others have 3 to 30.
    const int wanted_min = species == 17 ? 0 : species == 23 ? 1 : 3;
    const int wanted_max = species == 17 ? 0 : species == 23 ? 1 : 30;
    EXPECT_GE(counts[species], wanted_min);
    EXPECT_LE(counts[species], wanted_max);
  }
}

TEST_F(SampleLocalities, FieldsFitTheirCapacitiesAndTheScreenFont) {
  // The first three columns are numbers and have no capacity here; the loop starts at column 3.
  const std::size_t capacity[10] = {0, 0, 0, 50, 50, 50, 20, 10, 20, 10};
  for (const auto& row : rows)
    for (int field = 3; field < 10; ++field) {
      // Counted in bytes, a Russian text would come out about twice as long, its letters taking
      // two bytes each in UTF-8.
      const std::vector<char32_t> text = Decode(row[field]);
      EXPECT_LE(text.size(), capacity[field]) << row[field];
      for (char32_t c : text) EXPECT_TRUE(Drawable(c)) << row[field];
    }
}

TEST_F(SampleLocalities, EveryMarkLiesOnLandOfTheMap) {
  // The map is drawn anew while the localities are the committed ones, so a change to the map that
  // leaves an old locality in water fails here.
  const IndexedPicture map = Read(Pictures() / "resources/map.png");
  ASSERT_EQ(map.width, 416);
  for (const auto& row : rows) {
    const int x = std::stoi(row[1]), y = std::stoi(row[2]);
    SCOPED_TRACE(row[0] + ": " + row[1] + "," + row[2]);
    // The mark reaches 3 pixels to each side of its point, so x may run from 3 to 412 and y from 3
    // to 306. The check also keeps At() inside the picture.
    ASSERT_TRUE(x >= 3 && y >= 3 && x <= 415 - 3 && y <= 309 - 3)
        << "the 7 x 7 mark stays on the map";
    EXPECT_EQ(map.At(x, y), 14) << "land colour, not water, border, town or outside";
  }
}

TEST_F(SampleLocalities, FirstLineNamesTheDistrictAndItsTown) {
  const std::vector<std::pair<std::string, std::string>> districts{
      {"Ларимовецкий", "Ларимовец"},     {"Озерский", "Озерск"},   {"Бережанский", "Бережаны"},
      {"Сосновский", "Сосновка"},        {"Каменский", "Каменка"}, {"Приречный", "Приречье"},
      {"Верхнедольский", "Верхний Дол"}, {"Туманский", "Туманово"}};
  std::set<std::string> seen;
  for (const auto& row : rows) {
    bool named = false;
    // rfind from position 0 matches only at the start of the text, so a district named later in
    // the line does not count.
    for (const auto& [district, town] : districts)
      if (row[3].rfind(district + " р-н, ", 0) == 0) {
        named = true;
        seen.insert(district);
        EXPECT_NE(row[3].find("г. " + town), std::string::npos) << row[3];
      }
    EXPECT_TRUE(named) << row[3];
  }
  EXPECT_EQ(seen.size(), districts.size()) << "every district has finds";
}

TEST_F(SampleLocalities, DatesSpanTheCenturyAndSomeHaveNoYear) {
  // The starting values lie outside the allowed years, so a table without any dated row fails the
  // two checks on the span.
  int undated = 0, earliest = 3000, latest = 0;
  for (const auto& row : rows) {
    const int year = YearOf(row[6]);
    if (year == 0) {
      ++undated;
      continue;
    }
    EXPECT_TRUE(year >= 1900 && year <= 1995) << row[6];
    earliest = std::min(earliest, year), latest = std::max(latest, year);
  }
  EXPECT_LE(earliest, 1905);
  EXPECT_GE(latest, 1990);
  EXPECT_GT(undated, 0);
  // Fewer than a fifth, in whole numbers: with 350 rows at most 69 may lack a year.
  EXPECT_LT(undated, static_cast<int>(rows.size()) / 5);
}

}  // namespace
}  // namespace kvelan::tools
