// The main screen's mixed, sorted list of accepted names, synonyms and Russian names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kvelan::catalogue {

// Which names the list holds.
struct Selection {
  bool acceptedNames = true;
  bool synonyms = false;
  bool russianNames = false;
};

// List entry codes: n an accepted name, 1000 + k synonym k, 2000 + n a Russian name.
inline constexpr uint16_t kSynonymCodes = 1000;
inline constexpr uint16_t kRussianCodes = 2000;
inline constexpr int kEntryTextLength = 32;

extern std::array<uint16_t, 255> SpeciesList;  // position p at [p - 1]
extern uint16_t SpeciesListCount;

void BuildSpeciesList(const Selection& selection);
void SortSpeciesList();

std::string EntryText(int position);  // exactly 32 characters
uint8_t EntryColour(int position);
int EntrySpecies(int position);
uint8_t SynonymCountOf(int species);

}  // namespace kvelan::catalogue
