// KVELAN.DSC: one species' description block.
#include <memory>

#include "card/description.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::card;

// Loads the description of species 1 from the case, checking the line count however the read ends
// and the lines only when it returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::OneSpeciesAtStart();
  const auto text = std::make_unique<DescriptionText>();
  // A non-zero start lets the last check prove that loading resets the top line.
  text->descriptionTop = 7;
  const fuzz::Outcome outcome =
      fuzz::ReadFile("KVELAN.DSC", data, size, [&] { LoadDescription(1, *text); });
  fuzz::Require(text->descriptionCount <= kMaxDescriptionLines, "the count stays within the text");
  if (!outcome.returned) return 0;
  for (int i = 0; i < text->descriptionCount; ++i)
    fuzz::Require(fuzz::Padded(text->descriptionLines[i]), "every line is padded to 54");
  fuzz::Require(text->descriptionTop == 0, "a loaded text shows from its first line");
  return 0;
}
