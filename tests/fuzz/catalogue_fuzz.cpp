// KVELAN.DTB: the species and synonym tables.
#include "catalogue/catalogue.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::catalogue;

// Reads the case into the global species and synonym tables, which outlive a call and are
// therefore cleared first. The counts must hold even when the read ends in a data-file error; the
// rows are examined only after it returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ClearCatalogue();
  const fuzz::Outcome outcome = fuzz::ReadFile("KVELAN.DTB", data, size, ReadCatalogue);
  fuzz::Require(SpeciesCount <= kMaxSpecies && SynonymCount <= kMaxSynonyms,
                "the counts stay within the tables");
  if (!outcome.returned) return 0;
  for (int n = 1; n <= SpeciesCount; ++n) {
    fuzz::Require(fuzz::Padded(Species(n).latinName) && fuzz::Padded(RussianNameOf(n)),
                  "the Latin and Russian names are padded to their full width");
    fuzz::Require(fuzz::Fits(Species(n).authorName), "an author's name fits its field");
  }
  for (int k = 1; k <= SynonymCount; ++k) {
    fuzz::Require(fuzz::Padded(Synonym(k).synonym) && fuzz::Fits(Synonym(k).authorName),
                  "a synonym is padded and its author's name fits");
    // References count from 1: with three species, 1 to 3 pass and 0 or 4 fails.
    fuzz::Require(Synonym(k).speciesReference >= 1 && Synonym(k).speciesReference <= SpeciesCount,
                  "a synonym belongs to a species of the table");
  }
  return 0;
}
