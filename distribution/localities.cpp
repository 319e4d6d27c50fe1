/*
 * Fills the shared table of localities from the data file and derives each one's year from its
 * date. LoadAllLocalities empties the table, appends the block of one species after another and
 * then runs ComputeYears, which also resets the chosen period to the full range of years found.
 * The table and the descriptions are parallel arrays joined by index, so an entry goes into both
 * before the count moves on.
 */
#include "distribution/localities.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "catalogue/datafile_error.h"

namespace kvelan::distribution {

std::array<MapLocality, kMaxLocalities> LocalityTable;
std::array<LocalityDescription, kMaxLocalities> LocalityDescriptions;
uint16_t LocalityCount = 0;
int16_t MinYear = 0, MaxYear = 0;
int16_t PeriodStart = 0, PeriodEnd = 0;

namespace {

constexpr int16_t kNoMinYear = 3000;

constexpr std::string_view kLineSizeMessages[3] = {
    "Error Reading Point Description First Line Size",
    "Error Reading Point Description Second Line Size",
    "Error Reading Point Description Third Line Size"};
constexpr std::string_view kLineMessages[3] = {"Error Reading Point Description First Line",
                                               "Error Reading Point Description Second Line",
                                               "Error Reading Point Description Third Line"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void TakeLocality(const LocalityPoint& point, int species) {
  // There is no bounds check here: AppendSpeciesLocalities has already made sure that the whole
  // block fits.
  MapLocality& entry = LocalityTable[LocalityCount];
  entry.x = point.x;
  entry.y = point.y;
  entry.species = static_cast<int16_t>(species);
  entry.date = point.date;
  entry.herbarium = point.herbarium;
  entry.collector = point.collector;
  entry.number = point.number;
  entry.year = 0;
  LocalityDescriptions[LocalityCount] = point.description;
  ++LocalityCount;
}

}  // namespace

// The reads follow the order of the fields in the file, so they cannot be rearranged on their own.
void ReadLocalityPoint(catalogue::DataReader& in, LocalityPoint& point, MapOrigin origin) {
  const uint16_t x = in.Word("Error Reading Point X-coord");
  const uint16_t y = in.Word("Error Reading Point Y-coord");
  for (int i = 0; i < 3; ++i) in.Text(point.description[i], kLineSizeMessages[i], kLineMessages[i]);
  in.Text(point.date, "Error Reading Point Date Size", "Error Reading Point Date");
  in.Text(point.herbarium, "Error Reading Point Herbarium Name Size",
          "Error Reading Point Herbarium Name");
  in.Text(point.collector, "Error Reading Point Collector Name Size",
          "Error Reading Point Collector Name");
  in.Text(point.number, "Error Reading Point Number Size", "Error Reading Point Number");
  point.x = static_cast<int16_t>(x + origin.x1);
  point.y = static_cast<int16_t>(y + origin.y1);
}

int16_t YearFromDate(std::string_view date) {
  int16_t year = 0;
  // The window moves one character at a time and a later match replaces an earlier one:
  // "12.05.1987" gives 1987, while five digits in a row, "19875", give 9875.
  for (std::size_t at = 0; at + 4 <= date.size(); ++at) {
    const std::string_view window = date.substr(at, 4);
    if (!std::all_of(window.begin(), window.end(), IsDigit)) continue;
    year = 0;
    for (char c : window) year = static_cast<int16_t>(10 * year + (c - '0'));
  }
  return year;
}

void AppendSpeciesLocalities(int species, MapOrigin map) {
  const int32_t offset = catalogue::Species(species).pointsOffset;
  if (offset == catalogue::kNoPoints) return;
  catalogue::DataReader in(catalogue::StandardMessages(kLocalityFile));
  in.Seek(offset);
  in.ExpectTag(catalogue::kOpenTag);
  const uint8_t count = in.Byte(kPointCountMessage);
  // Tested for the whole block before any of its records is stored; the sum is computed as int, so
  // it cannot wrap at 16 bits.
  if (LocalityCount + count > kMaxLocalities)
    catalogue::DataFileError("Too Many Points" + in.Messages().fileSuffix);
  LocalityPoint point;
  for (int i = 0; i < count; ++i) {
    ReadLocalityPoint(in, point, map);
    TakeLocality(point, species);
  }
  in.ExpectTag(catalogue::kCloseTag);
  in.Close();
}

void ComputeYears() {
  // Starting values for the search. If no date holds a year they remain, and a period from 3000 to
  // 0 admits no locality.
  MinYear = kNoMinYear;
  MaxYear = 0;
  for (int i = 0; i < LocalityCount; ++i) {
    MapLocality& entry = LocalityTable[i];
    entry.year = YearFromDate(entry.date.View());
    if (entry.year == 0) continue;
    MinYear = std::min(MinYear, entry.year);
    MaxYear = std::max(MaxYear, entry.year);
  }
  PeriodStart = MinYear;
  PeriodEnd = MaxYear;
}

void LoadAllLocalities(MapOrigin map) {
  LocalityCount = 0;
  // The years have to wait until this loop ends, because ComputeYears takes its limits over the
  // whole table.
  for (int s = 1; s <= catalogue::SpeciesCount; ++s) AppendSpeciesLocalities(s, map);
  ComputeYears();
}

}  // namespace kvelan::distribution
