// Choosing the finds that fit the data files: at most 50 a species and 400 in all, shared fairly,
// and within a species those that cover its range in space and time best. What is kept while
// reading is bounded whatever the number of records.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "toolkit/datafiles/dataset.h"

namespace kvelan::tools {

// What the choice asks of a record before its find is made.
struct Probe {
  int year = 0;  // as the program reads it from the date; 0 without
  uint16_t x = 0, y = 0;
};

struct Candidate {
  uint64_t order = 0;  // the record's place in the input
  int year = 0;        // as the program reads it from the date; 0 without
  Locality find;
};

// The usable records of one species as they come: the first 50 of them, the first in each cell of
// a grid over the map, one for each of up to 128 cells of space and time (the grid by the
// decade), and the oldest and the newest.
class SpeciesCandidates {
 public:
  // Counts a usable record and tells whether it is one to keep (its find is then made and
  // given to Keep); nothing else is kept of the others.
  bool Offer(const Probe& probe);
  void Keep(const Candidate& candidate);
  void Add(const Candidate& candidate) {
    if (Offer({candidate.year, candidate.find.x, candidate.find.y})) Keep(candidate);
  }
  uint64_t Usable() const { return usable_; }
  // quota finds in input order: all when there are no more, else the oldest and the newest, one
  // in each of as many cells of the map as there is room for, then in each cell of space and
  // time, then the rest. The same records always give the same choice.
  std::vector<Locality> Choose(int quota) const;

 private:
  std::vector<Candidate> first_;
  bool HasPlace(uint64_t cell) const;

  std::map<uint64_t, Candidate> byPlace_;  // by its cell of the map
  uint64_t places_ = 0;                    // the cells below 64 that byPlace_ holds
  std::map<uint64_t, Candidate> spread_;   // by the priority of its cell, the first record in it
  std::optional<Candidate> oldest_, newest_;
  uint64_t usable_ = 0;
};

// How many finds each species keeps: its usable records up to 50, and when they come to more
// than 400 the same for each species as far as it has them, the rest one by one in catalogue
// order.
std::vector<int> FairQuotas(const std::vector<uint64_t>& usable,
                            int perSpecies = limits::kLocalitiesPerSpecies,
                            int total = limits::kLocalities);

}  // namespace kvelan::tools
