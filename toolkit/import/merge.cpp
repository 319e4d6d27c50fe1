/*
 * Indexes the rows of an existing localities table so that new finds can be checked against it,
 * given room and written in beside it. The constructor and the lookups normalise text the same
 * way, so blanks make no difference between them. MayHave rules a find out cheaply, and Has
 * decides with the full key. Both build their text in the one mutable key_, so even const calls on
 * one object must not overlap between threads.
 */
#include "toolkit/import/merge.h"

#include <algorithm>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/import/fit.h"

namespace kvelan::tools {

namespace {

constexpr char kApart = '\x1F';

// Appends the text with the blanks at either end taken off and runs of them made one, as a
// curator does not see them.
void AppendCollapsed(std::string_view text, std::string& out) {
  // Blanks are judged from here on, so one that opens the text is dropped even when out already
  // holds the earlier parts of a key.
  const std::size_t start = out.size();
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (out.size() == start || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (out.size() > start && out.back() == ' ') out.pop_back();
}

std::string Collapsed(std::string_view text) {
  std::string out;
  AppendCollapsed(text, out);
  return out;
}

uint64_t PixelKey(int species, int x, int y) {
  // Twenty bits a part. The -1 of an unreadable cell becomes 0xFFFFF, above the 65535 a pixel may
  // reach, so it never passes for a real one.
  const auto part = [](int n) { return static_cast<uint64_t>(static_cast<uint32_t>(n) & 0xFFFFF); };
  return part(species) << 40 | part(x) << 20 | part(y);
}

int Pixel(const std::string& text) {
  int value = 0;
  return ParseNumber(Collapsed(text), 0, 65535, value) ? value : -1;
}

}  // namespace

EarlierFinds::EarlierFinds(const std::vector<CsvRecord>& rows) {
  for (const CsvRecord& r : rows) {
    rows_.push_back(r.fields);
    // Short rows gain empty cells, since LabelOf reads up to find[9].
    rows_.back().resize(kLocalitiesColumns.size());
    const FindLabel label = LabelOf(rows_.back());
    std::string key;
    Key(label, key);
    keys_.insert(std::move(key));
    const std::string number = Collapsed(label.number);
    if (number.empty()) {
      pixels_.insert(PixelKey(label.species, label.x, label.y));
    } else {
      numbers_.insert(number);
    }
    ++perSpecies_[SpeciesOf(rows_.back())];
  }
}

int EarlierFinds::SpeciesOf(const FindRow& find) {
  int id = 0;
  return ParseNumber(Collapsed(find[0]), 1, 255, id) ? id : -1;
}

FindLabel EarlierFinds::LabelOf(const FindRow& find) {
  return {SpeciesOf(find), Pixel(find[1]), Pixel(find[2]), find[6], find[7], find[8], find[9]};
}

void EarlierFinds::Key(const FindLabel& find, std::string& key) {
  key = std::to_string(find.species);
  key += kApart;
  // Where the number starts, past the N and its separator. If the key ends there, the number was
  // blank and the key is cut back to the species: 7, N, 12, herbarium becomes 7, P, x, y, date,
  // collector.
  const std::size_t numberAt = key.size() + 2;
  key += "N";
  key += kApart;
  AppendCollapsed(find.number, key);
  if (key.size() > numberAt) {
    key += kApart;
    AppendCollapsed(find.herbarium, key);
    return;
  }
  key.resize(numberAt - 2);
  key += "P";
  key += kApart;
  key += std::to_string(find.x) + kApart + std::to_string(find.y) + kApart;
  AppendCollapsed(find.date, key);
  key += kApart;
  AppendCollapsed(find.collector, key);
}

bool EarlierFinds::MayHave(int species, int x, int y, std::string_view number) const {
  key_.clear();
  AppendCollapsed(number, key_);
  if (key_.empty()) return pixels_.contains(PixelKey(species, x, y));
  // The species is not looked at, so true may come from another species' number and Has must
  // confirm it.
  return numbers_.find(std::string_view(key_)) != numbers_.end();
}

bool EarlierFinds::Has(const FindLabel& find) const {
  Key(find, key_);
  return keys_.find(std::string_view(key_)) != keys_.end();
}

std::vector<int> EarlierFinds::Quotas(const std::vector<int>& ids,
                                      const std::vector<uint64_t>& usable) const {
  std::vector<uint64_t> wanted;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto earlier = perSpecies_.find(ids[i]);
    const int had = earlier == perSpecies_.end() ? 0 : earlier->second;
    // With a limit of 50, a species with 45 earlier finds and 20 usable wants 5. One past the
    // limit gets 0, as a negative number would turn huge in the cast.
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
    // Rows whose species does not parse share the id -1; they stay, but no added finds follow
    // them.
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
