// The species catalogue KVELAN.DTB: species, Russian names and synonyms, read once at loading;
// and the catalogue's fixed vocabularies.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/data_files.h"
#include "platform/counted_string.h"

namespace kvelan::catalogue {

inline constexpr int kMaxSpecies = 30;
inline constexpr int kMaxSynonyms = 50;

struct SpeciesRecord {
  uint8_t idNum = 0;
  CountedString<32> latinName;  // padded with blanks to 32
  CountedString<25> authorName;
  uint8_t practicalImportance = 0;
  uint8_t securityStatus = 0;
  int32_t iconOffset = 0;
  int32_t imageOffset = 0;
  int32_t descriptionOffset = 0;
  int32_t pointsOffset = 0;
};

using RussianName = CountedString<32>;  // padded with blanks to 32

struct SynonymRecord {
  uint8_t speciesReference = 0;  // position n of its species
  CountedString<43> synonym;     // padded with blanks to 43
  CountedString<21> authorName;
};

// Indexed from 1 through the accessors below.
extern std::array<SpeciesRecord, kMaxSpecies> SpeciesTable;
extern std::array<RussianName, kMaxSpecies> RussianNameTable;
extern std::array<SynonymRecord, kMaxSynonyms> SynonymTable;
extern uint16_t SpeciesCount;
extern uint8_t SynonymCount;

inline const SpeciesRecord& Species(int n) { return SpeciesTable[n - 1]; }
inline const RussianName& RussianNameOf(int n) { return RussianNameTable[n - 1]; }
inline const SynonymRecord& Synonym(int k) { return SynonymTable[k - 1]; }

// Empties the tables (static initialisation and normal termination).
void ClearCatalogue();

// Reads KVELAN.DTB into the tables; returns only on success.
void ReadCatalogue();

// Practical importance names 0..3 (capacity 28), protection category names 0..7 (capacity 44)
// and the short category labels 0..7 (exactly 19 characters), all CP866.
std::string_view ImportanceName(uint8_t value);
std::string_view CategoryName(uint8_t value);
std::string_view CategoryLabel(uint8_t value);

}  // namespace kvelan::catalogue
