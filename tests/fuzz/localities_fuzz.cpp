// KVELAN.PNT as the distribution screens read it: every species' block into the one table, then
// the years. The case opens with the catalogue's part, a species count byte and each species'
// Points offset (4 bytes), and goes on with the file.
#include <algorithm>

#include "catalogue/catalogue.h"
#include "distribution/localities.h"
#include "platform/bytes.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::distribution;

namespace {

constexpr MapOrigin kMap{112, 54};

// The catalogue's offsets; the bytes that follow them are the file.
std::size_t TakeCatalogue(const uint8_t* data, std::size_t size) {
  catalogue::ClearCatalogue();
  if (size == 0) return 0;
  const int count = std::min<int>(data[0], catalogue::kMaxSpecies);
  std::size_t at = 1;
  for (int n = 0; n < count && at + 4 <= size; ++n, at += 4) {
    catalogue::SpeciesTable[n].pointsOffset = ReadLe<int32_t>(data + at);
    catalogue::SpeciesCount = static_cast<uint16_t>(n + 1);
  }
  return at;
}

bool EntryFits(const MapLocality& l, const LocalityDescription& description) {
  return std::all_of(description.begin(), description.end(),
                     [](const PlaceLine& line) { return fuzz::Fits(line); }) &&
         fuzz::Fits(l.date) && fuzz::Fits(l.herbarium) && fuzz::Fits(l.collector) &&
         fuzz::Fits(l.number);
}

// The period slider runs over MinYear..MaxYear: every dated locality must lie on it.
void CheckYears() {
  for (int i = 1; i <= LocalityCount; ++i) {
    const int16_t year = Locality(i).year;
    fuzz::Require(year >= 0, "a year is 0 or a date's four digits");
    if (year != 0)
      fuzz::Require(year >= MinYear && year <= MaxYear, "every year lies in the years' range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::size_t fileStart = TakeCatalogue(data, size);
  LocalityCount = 0;
  const fuzz::Outcome outcome = fuzz::ReadFile(kLocalityFile, data + fileStart, size - fileStart,
                                               [] { LoadAllLocalities(kMap); });
  fuzz::Require(LocalityCount <= kMaxLocalities, "the count stays within the table");
  if (!outcome.returned) return 0;
  int16_t previousSpecies = 1;
  for (int i = 1; i <= LocalityCount; ++i) {
    const MapLocality& l = Locality(i);
    fuzz::Require(l.species >= previousSpecies && l.species <= catalogue::SpeciesCount,
                  "the table goes species by species in catalogue order");
    previousSpecies = l.species;
    fuzz::Require(EntryFits(l, DescriptionOf(i)), "every text fits its field");
  }
  CheckYears();
  return 0;
}
