// KVELAN.ICN and KVELAN.IMG: one species' icon and large picture, both read from the case.
#include <algorithm>

#include "card/pictures.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;
using namespace kvelan::card;

namespace {

constexpr uint8_t kHeader[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// The card's blocks: the sanitizer guards what lies around them.
IconBlock iconBlock;
ImageBlock imageBlock;

// The card has set the header before the read; the read leaves it so, whatever the data.
template <typename Block, typename Load>
void LoadInto(Block& block, const char* file, const uint8_t* data, std::size_t size, Load load) {
  std::copy(std::begin(kHeader), std::end(kHeader), block.begin());
  fuzz::ReadFile(file, data, size, [&] { load(1, block); });
  fuzz::Require(std::equal(std::begin(kHeader), std::end(kHeader), block.begin()),
                "the block's header stays as the card set it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::OneSpeciesAtStart();
  LoadInto(iconBlock, "KVELAN.ICN", data, size, LoadSpeciesIcon);
  LoadInto(imageBlock, "KVELAN.IMG", data, size, LoadSpeciesImage);
  return 0;
}
