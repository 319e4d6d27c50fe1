/*
 * Fills the card's list of finds by seeking to the species' own block in the points file and
 * checking its tags before and after the records.
 */
#include "card/localities.h"

#include "catalogue/catalogue.h"
#include "catalogue/framing.h"

namespace kvelan::card {

void LoadCardLocalities(int speciesIndex, CardLocalities& localities) {
  localities.count = 0;
  const int32_t offset = catalogue::Species(speciesIndex).pointsOffset;
  if (offset == catalogue::kNoPoints) return;
  catalogue::DataReader in(catalogue::StandardMessages(distribution::kLocalityFile));
  in.Seek(offset);
  in.ExpectTag(catalogue::kOpenTag);
  const uint8_t count = in.Byte(distribution::kPointCountMessage);
  if (count > kMaxCardLocalities) in.Invalid(distribution::kPointCountMessage);
  for (int i = 0; i < count; ++i)
    distribution::ReadLocalityPoint(in, localities.entries[i], kCardMapOrigin);
  // Set only after the loop, so the count does not cover entries that are still unread.
  localities.count = count;
  in.ExpectTag(catalogue::kCloseTag);
  in.Close();
}

}  // namespace kvelan::card
