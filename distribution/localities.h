// KVELAN.PNT, the herbarium localities: the record both the map screens and the species card
// read, the year written in a date, and the table of every species' localities that the
// distribution screens share.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/framing.h"
#include "platform/counted_string.h"

namespace kvelan::distribution {

inline constexpr int kMaxLocalities = 400;  // for all species together

using PlaceLine = CountedString<50>;
using LocalityDescription = std::array<PlaceLine, 3>;  // the three lines of place description

// One locality record as KVELAN.PNT holds it; once read, x and y are screen coordinates.
struct LocalityPoint {
  int16_t x = 0;
  int16_t y = 0;
  LocalityDescription description;
  CountedString<20> date;
  CountedString<10> herbarium;
  CountedString<20> collector;
  CountedString<10> number;
};

// The screen position of the region map's top-left corner, which the file's x and y count from.
struct MapOrigin {
  int16_t x1 = 0;
  int16_t y1 = 0;
};

inline constexpr char kLocalityFile[] = "KVELAN.PNT";
inline constexpr std::string_view kPointCountMessage = "Error Reading Point Count";

// Reads the next record of an open block field by field and moves it onto the screen.
void ReadLocalityPoint(catalogue::DataReader& in, LocalityPoint& point, MapOrigin origin);

// The year a date is written with: the last run of four digits, or 0 when there is none.
int16_t YearFromDate(std::string_view date);

// --- The distribution screens' table ---------------------------------------------------------

struct MapLocality {
  int16_t x = 0;
  int16_t y = 0;
  int16_t species = 0;  // position in the catalogue
  CountedString<20> date;
  CountedString<10> herbarium;
  CountedString<20> collector;
  CountedString<10> number;
  int16_t year = 0;  // 0 when the date holds no year
};

// Entry i at [i - 1]; entries 1..LocalityCount are valid, species by species in catalogue order.
extern std::array<MapLocality, kMaxLocalities> LocalityTable;
extern std::array<LocalityDescription, kMaxLocalities> LocalityDescriptions;
extern uint16_t LocalityCount;
extern int16_t MinYear, MaxYear;        // over the localities with a year; 3000 and 0 if none
extern int16_t PeriodStart, PeriodEnd;  // the period chosen on the map

inline const MapLocality& Locality(int i) { return LocalityTable[i - 1]; }
inline const LocalityDescription& DescriptionOf(int i) { return LocalityDescriptions[i - 1]; }

// Reads the blocks of every species of the catalogue, then the years. More than kMaxLocalities
// in all ends the program before the table would overflow.
void LoadAllLocalities(MapOrigin map);
void AppendSpeciesLocalities(int species, MapOrigin map);
void ComputeYears();

}  // namespace kvelan::distribution
