/*
 * Builds one list of 16-bit codes out of up to three kinds of names, sorts it by the text each
 * code stands for, and answers questions about the entry at a position. The list holds codes
 * alone, so text, colour and species are worked out from the catalogue tables at each call.
 * BuildSpeciesList must come before SortSpeciesList, since it refills the list in catalogue order.
 */
#include "catalogue/species_list.h"

#include <utility>

#include "catalogue/catalogue.h"

namespace kvelan::catalogue {

std::array<uint16_t, 255> SpeciesList;
uint16_t SpeciesListCount = 0;

namespace {

std::string CodeText(uint16_t code) {
  // The higher range is tested first, because Russian codes lie above 1000 too: 2003 is Russian
  // name 3, 1003 is synonym 3.
  if (code > kRussianCodes) return std::string(RussianNameOf(code - kRussianCodes).View());
  if (code > kSynonymCodes) {
    // Held padded with blanks: a text that fits in 32 characters has only blanks after them.
    const std::string_view synonym = Synonym(code - kSynonymCodes).synonym.View();
    // Index 32 is the 33rd character. A longer synonym keeps 31 characters and ends in "~", unless
    // its 32nd is a blank: then the first 32 stand unmarked.
    const bool cut = synonym.find_first_not_of(' ', kEntryTextLength) != std::string_view::npos;
    if (!cut || synonym[kEntryTextLength - 1] == ' ')
      return std::string(synonym.substr(0, kEntryTextLength));
    return std::string(synonym.substr(0, kEntryTextLength - 1)) + "~";
  }
  return std::string(Species(code).latinName.View());
}

void Append(uint16_t code) { SpeciesList[SpeciesListCount++] = code; }

}  // namespace

void BuildSpeciesList(const Selection& selection) {
  SpeciesListCount = 0;
  if (selection.acceptedNames)
    for (uint16_t n = 1; n <= SpeciesCount; ++n) Append(n);
  if (selection.synonyms)
    for (uint16_t k = 1; k <= SynonymCount; ++k) Append(kSynonymCodes + k);
  if (selection.russianNames)
    for (uint16_t n = 1; n <= SpeciesCount; ++n) Append(kRussianCodes + n);
}

// Exchange sort over the CP866 byte values; equal texts end in the order this produces.
void SortSpeciesList() {
  // std::string compares its bytes as unsigned values, so Cyrillic letters sort after Latin ones.
  for (int i = 1; i < SpeciesListCount; ++i)
    for (int j = i + 1; j <= SpeciesListCount; ++j)
      if (EntryText(i) > EntryText(j)) std::swap(SpeciesList[i - 1], SpeciesList[j - 1]);
}

std::string EntryText(int position) { return CodeText(SpeciesList[position - 1]); }

uint8_t EntryColour(int position) {
  const uint16_t code = SpeciesList[position - 1];
  return code > kRussianCodes ? 9 : code > kSynonymCodes ? 7 : 0;
}

int EntrySpecies(int position) {
  const uint16_t code = SpeciesList[position - 1];
  if (code > kRussianCodes) return code - kRussianCodes;
  if (code > kSynonymCodes) return Synonym(code - kSynonymCodes).speciesReference;
  return code;
}

uint8_t SynonymCountOf(int species) {
  uint8_t count = 0;
  for (int k = 1; k <= SynonymCount; ++k)
    if (Synonym(k).speciesReference == species) ++count;
  return count;
}

}  // namespace kvelan::catalogue
