// The finds of a download added to a folder's earlier ones: what counts as the same find, the room
// the limits leave, and where the added rows go.
#include <gtest/gtest.h>

#include "toolkit/import/merge.h"

namespace kvelan::tools {
namespace {

std::vector<CsvRecord> Records(const std::vector<FindRow>& rows) {
  std::vector<CsvRecord> records;
  for (const FindRow& r : rows) records.push_back({static_cast<int>(records.size()) + 2, r});
  return records;
}

TEST(DwcMerge, TheSameFindIsKnownByItsSheetOrElseItsPlaceDateAndCollector) {
  // One earlier find has a sheet number and one has none, so both ways of matching are reached.
  const EarlierFinds earlier(Records({
      {"7", "10", "20", "Лес", "", "", "12.05.1985", "LE", "Иванов", "15"},
      {"7", "30", "40", "Луг", "", "", "1931", "", "Петров П.", ""},
  }));
  struct Case {
    const char* name;
    FindRow find;
    bool there;
  } cases[] = {
      {"the same sheet, told otherwise",
       {"7", "11", "21", "Другое", "", "", "1985", "LE", "Ivanov", "15"},
       true},
      {"the same sheet with blanks", {"7", "1", "1", "", "", "", "", " LE", "", "15 "}, true},
      {"another herbarium's number", {"7", "10", "20", "", "", "", "", "MW", "", "15"}, false},
      {"another species' sheet", {"3", "10", "20", "", "", "", "", "LE", "", "15"}, false},
      {"no number: the same pixel, date and collector",
       {"7", "30", "40", "Опушка", "", "", "1931", "KW", "Петров  П.", ""},
       true},
      {"no number, another date",
       {"7", "30", "40", "", "", "", "1932", "", "Петров П.", ""},
       false},
      {"no number, another pixel",
       {"7", "31", "40", "", "", "", "1931", "", "Петров П.", ""},
       false},
      {"a number where the earlier find had none",
       {"7", "30", "40", "", "", "", "1931", "", "Петров П.", "9"},
       false},
  };
  // With a number, species, herbarium and number decide: " LE" and "15 " match once trimmed,
  // although pixel, date and collector differ. Without one, pixel, date and collector decide; a
  // different place or herbarium does not matter, nor does the double blank in the collector.
  for (const Case& c : cases) EXPECT_EQ(earlier.Has(c.find), c.there) << c.name;
  // Asking about a find does not add it: species 3 was in a case above but in no earlier find.
  EXPECT_TRUE(earlier.HasSpecies(7));
  EXPECT_FALSE(earlier.HasSpecies(3));
}

TEST(DwcMerge, NewFindsShareTheRoomTheEarlierOnesLeave) {
  // The running number goes into x, so no two finds of one call share a pixel.
  const auto finds = [](int species, int count) {
    std::vector<FindRow> rows;
    for (int i = 0; i < count; ++i)
      rows.push_back({std::to_string(species), std::to_string(i), "0", "", "", "", "", "", "", ""});
    return rows;
  };
  const auto plus = [](std::vector<FindRow> a, const std::vector<FindRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    std::vector<FindRow> earlier;
    std::vector<uint64_t> usable;  // of species 1, 2, 3
    std::vector<int> quotas;
  } cases[] = {
      {"room for all", finds(1, 5), {10, 20, 0}, {10, 20, 0}},
      {"a species' 50", finds(1, 45), {10, 60, 1}, {5, 50, 1}},
      {"a species full", finds(1, 50), {10, 3, 0}, {0, 3, 0}},
      {"the 400 in all, shared fairly",
       plus(finds(1, 40), plus(finds(3, 50), finds(4, 300))),
       {50, 50, 50},
       {5, 5, 0}},
      {"no room at all", plus(finds(4, 50), finds(5, 350)), {9, 9, 9}, {0, 0, 0}},
      // Finds of a species the catalogue does not have still take their room.
      {"earlier finds of no species", plus(finds(0, 390), finds(1, 2)), {50, 50, 0}, {4, 4, 0}},
  };
  // A species gets at most 50 less its earlier finds: 45 leave 5 of the 10 usable. In all, 40 + 50
  // + 300 = 390 earlier finds leave 10 of 400; species 3 is full, so 1 and 2 get 5 each. With 390
  // + 2 there are 8 left, 4 each.
  for (const Case& c : cases)
    EXPECT_EQ(EarlierFinds(Records(c.earlier)).Quotas({1, 2, 3}, c.usable), c.quotas) << c.name;
}

TEST(DwcMerge, AddedFindsFollowTheEarlierOnesOfTheirSpecies) {
  const EarlierFinds earlier(Records({
      {"7", "1", "1", "Лес, опушка", "", "", "", "", "", "1"},
      {"3", "2", "2", "", "", "", "", "", "", "2"},
      {"7", "3", "3", "", "", "", "", "", "", "3"},
      {"x", "4", "4", "", "", "", "", "", "", "4"},
  }));
  const std::string table = earlier.Table({
      {"3", "5", "5", "", "", "", "", "", "", "5"},
      {"7", "6", "6", "", "", "", "", "", "", "6"},
      {"7", "7", "7", "", "", "", "", "", "", "7"},
      {"9", "8", "8", "", "", "", "", "", "", "8"},
      {"2", "9", "9", "", "", "", "", "", "", "9"},
  });
  // An added row goes behind the last earlier row of its species, so 6 and 7 follow the second row
  // of species 7, not the first. Species 9 and 2 have no earlier row and close the table in the
  // order given, unsorted. The row of species x keeps its place.
  EXPECT_EQ(table,
            "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
            "7,1,1,\"Лес, опушка\",,,,,,1\n"
            "3,2,2,,,,,,,2\n"
            "3,5,5,,,,,,,5\n"
            "7,3,3,,,,,,,3\n"
            "7,6,6,,,,,,,6\n"
            "7,7,7,,,,,,,7\n"
            "x,4,4,,,,,,,4\n"
            "9,8,8,,,,,,,8\n"
            "2,9,9,,,,,,,9\n");
  // The header is written even with nothing below it.
  EXPECT_EQ(EarlierFinds(Records({})).Table({}),
            "species,x,y,place1,place2,place3,date,herbarium,collector,number\n");
}

}  // namespace
}  // namespace kvelan::tools
