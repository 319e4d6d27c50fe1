#include "toolkit/import/merge.h"

#include <algorithm>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/import/fit.h"

namespace kvelan::tools {

namespace {

// Blanks at either end taken off and runs of them made one, as a curator does not see them.
std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string PixelText(const std::string& text) {
  int value = 0;
  return ParseNumber(Collapsed(text), 0, 65535, value) ? std::to_string(value) : Collapsed(text);
}

}  // namespace

EarlierFinds::EarlierFinds(const std::vector<CsvRecord>& rows) {
  for (const CsvRecord& r : rows) {
    rows_.push_back(r.fields);
    rows_.back().resize(kLocalitiesColumns.size());
    keys_.insert(Key(rows_.back()));
    ++perSpecies_[SpeciesOf(rows_.back())];
  }
}

int EarlierFinds::SpeciesOf(const FindRow& find) {
  int id = 0;
  return ParseNumber(Collapsed(find[0]), 1, 255, id) ? id : -1;
}

std::string EarlierFinds::Key(const FindRow& find) {
  constexpr char kApart = '\x1F';
  const std::string species = std::to_string(SpeciesOf(find)) + kApart;
  const std::string number = Collapsed(find[9]);
  if (!number.empty()) return species + "N" + kApart + Collapsed(find[7]) + kApart + number;
  return species + "P" + kApart + PixelText(find[1]) + kApart + PixelText(find[2]) + kApart +
         Collapsed(find[6]) + kApart + Collapsed(find[8]);
}

std::vector<int> EarlierFinds::Quotas(const std::vector<int>& ids,
                                      const std::vector<uint64_t>& usable) const {
  std::vector<uint64_t> wanted;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto earlier = perSpecies_.find(ids[i]);
    const int had = earlier == perSpecies_.end() ? 0 : earlier->second;
    const auto room = static_cast<uint64_t>(std::max(0, limits::kLocalitiesPerSpecies - had));
    wanted.push_back(std::min(usable[i], room));
  }
  const int room = std::max(0, limits::kLocalities - static_cast<int>(rows_.size()));
  return FairQuotas(wanted, limits::kLocalitiesPerSpecies, room);
}

std::string EarlierFinds::Table(const std::vector<FindRow>& added) const {
  std::map<int, std::size_t> last;  // each species' last earlier row
  for (std::size_t i = 0; i < rows_.size(); ++i) last[SpeciesOf(rows_[i])] = i;
  std::string table = CsvRow(kLocalitiesColumns) + "\n";
  const auto addedOf = [&](int id) {
    for (const FindRow& find : added)
      if (SpeciesOf(find) == id) table += CsvRow(find) + "\n";
  };
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    table += CsvRow(rows_[i]) + "\n";
    const int id = SpeciesOf(rows_[i]);
    if (id > 0 && last[id] == i) addedOf(id);
  }
  std::vector<int> others;
  for (const FindRow& find : added) {
    const int id = SpeciesOf(find);
    if (!last.contains(id) && std::find(others.begin(), others.end(), id) == others.end())
      others.push_back(id);
  }
  for (int id : others) addedOf(id);
  return table;
}

}  // namespace kvelan::tools
