// A download's finds added to those a folder's localities.csv already holds: every earlier find
// stays, a find of the download that is there already is not added again, and the new ones share
// the room that the limits leave.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "toolkit/source/text.h"

namespace kvelan::tools {

// A find as a row of localities.csv, in UTF-8: species, x, y, place1, place2, place3, date,
// herbarium, collector, number.
using FindRow = std::vector<std::string>;

// What tells a find from others, as localities.csv holds it (UTF-8).
struct FindLabel {
  int species = 0, x = 0, y = 0;
  std::string_view date, herbarium, collector, number;
};

inline const std::vector<std::string> kLocalitiesColumns = {
    "species", "x", "y", "place1", "place2", "place3", "date", "herbarium", "collector", "number"};

class EarlierFinds {
 public:
  // The rows of localities.csv as ParseCsv gives them.
  explicit EarlierFinds(const std::vector<CsvRecord>& rows);
  std::size_t Count() const { return rows_.size(); }
  // Whether the species (by its id) has finds here, so that a record of it may be one of them.
  bool HasSpecies(int id) const { return perSpecies_.contains(id); }
  // The same find: the same species, herbarium and number; or, where the number is empty, the
  // same pixel, date and collector. Blanks at the ends and runs of them do not count.
  bool Has(const FindLabel& find) const;
  bool Has(const FindRow& find) const { return Has(LabelOf(find)); }
  // A first look that needs only the number: false when no earlier find has it or, for a find
  // without one, its pixel.
  bool MayHave(int species, int x, int y, std::string_view number) const;
  // How many new finds each species (by id) may add: as many as it has, within the 50 a species
  // that its earlier finds leave room for and the 400 in all, shared fairly.
  std::vector<int> Quotas(const std::vector<int>& ids, const std::vector<uint64_t>& usable) const;
  // The table with the added finds (in catalogue order, each species' in its order): every earlier
  // row where it was, a species' added finds after its last earlier one, those of species without
  // earlier finds at the end.
  std::string Table(const std::vector<FindRow>& added) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  static int SpeciesOf(const FindRow& find);
  static FindLabel LabelOf(const FindRow& find);
  static void Key(const FindLabel& find, std::string& key);

  std::vector<FindRow> rows_;
  std::unordered_set<std::string, Hash, std::equal_to<>> keys_;
  std::unordered_set<std::string, Hash, std::equal_to<>> numbers_;
  std::unordered_set<uint64_t> pixels_;  // of the finds without a number
  mutable std::string key_;              // the one being looked up
  std::map<int, int> perSpecies_;        // earlier finds by species id
};

}  // namespace kvelan::tools
