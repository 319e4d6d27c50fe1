// KVELAN.PNT as the species card reads it: the one block of the open species.
#include <memory>

#include "card/localities.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::card;

// Loads the card table of species 1 from the case's bytes and checks it in two stages. The count
// is checked even after a read that ended the program, because it bounds every later walk over the
// table. The entries are checked only after a full read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::OneSpeciesAtStart();
  const auto localities = std::make_unique<CardLocalities>();
  const fuzz::Outcome outcome =
      fuzz::ReadFile("KVELAN.PNT", data, size, [&] { LoadCardLocalities(1, *localities); });
  fuzz::Require(localities->count <= kMaxCardLocalities, "the count stays within the table");
  if (!outcome.returned) return 0;
  // Entries are numbered from 1, so a count of 0 checks nothing.
  for (int i = 1; i <= localities->count; ++i) {
    const CardLocality& l = localities->Entry(i);
    for (const auto& line : l.description)
      fuzz::Require(fuzz::Fits(line), "a place line fits its field");
    fuzz::Require(fuzz::Fits(l.date) && fuzz::Fits(l.herbarium) && fuzz::Fits(l.collector) &&
                      fuzz::Fits(l.number),
                  "the date, herbarium, collector and number fit their fields");
  }
  return 0;
}
