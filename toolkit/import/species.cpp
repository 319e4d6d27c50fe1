/*
 * Each record is given a place in species_, found through byName_, which leads from Latin names
 * and catalogue synonyms to places. With a catalogue, ReadCatalogue fills both first and an
 * unknown name gives -1; without one, Uncached adds each new name as it comes, up to a bound.
 * SpeciesOf keeps its answers by the raw terms of the row. For a new catalogue, ChooseCatalogue
 * follows the last record, since it reorders species_, and Synonyms follows it, since it needs the
 * final ids.
 */
#include "toolkit/import/species.h"

#include <algorithm>

#include "platform/cp866.h"
#include "toolkit/datafiles/files.h"
#include "toolkit/dwc/fields.h"
#include "toolkit/dwc/names.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// The authorship of a name: its own term, or what follows the canonical name in scientificName.
std::string AuthorOf(std::string_view scientific, std::string_view authorship,
                     const std::string& canonical) {
  const std::string given = Collapsed(authorship);
  if (!given.empty()) return given;
  const std::string name = Collapsed(scientific);
  // The space keeps a longer word from matching: with canonical "Quercus robur", "Quercus robur
  // L." gives "L.", while "Quercus roburoides" gives nothing.
  if (!name.starts_with(canonical + " ")) return "";
  return name.substr(canonical.size() + 1);
}

}  // namespace

bool SpeciesNames::ReadCatalogue(const fs::path& source, Problems& problems) {
  const auto table = [&](const std::string& name, const std::vector<std::string>& header) {
    std::string text;
    ReadTextFile(source / name, text);  // a missing table is told apart before
    return ParseCsv(text, (source / name).string(), header, problems);
  };
  std::unordered_map<int, std::size_t> byId;
  for (const CsvRecord& r :
       table("species.csv", {"id", "latin", "author", "russian", "importance", "category"})) {
    int id = 0;
    // A bad or repeated id is reported and its row skipped, so the first species with an id keeps
    // it and the reading goes on to find further problems.
    if (!ParseNumber(r.fields[0], 1, 255, id) || byId.contains(id)) {
      problems.At((source / "species.csv").string(), r.line,
                  "id \"" + r.fields[0] + "\" is not a species id 1..255 of its own");
      continue;
    }
    byId[id] = species_.size();
    ImportedSpecies& s = species_.emplace_back();
    s.latin = Collapsed(r.fields[1]);
    s.id = id;
    // The value is the place in species_, not the id. emplace keeps the first entry, so neither a
    // later species nor a synonym read below takes over a Latin name already there.
    byName_.emplace(s.latin, species_.size() - 1);
  }
  if (fs::exists(source / "synonyms.csv")) {
    for (const CsvRecord& r : table("synonyms.csv", {"species", "synonym", "author"})) {
      int id = 0;
      // A synonym of an unknown species id is passed over without a message.
      if (ParseNumber(r.fields[0], 1, 255, id) && byId.contains(id))
        byName_.emplace(Collapsed(r.fields[1]), byId[id]);
    }
  }
  return problems.Empty();
}

// Remembered by the name's terms as they are written: a download repeats them.
int SpeciesNames::SpeciesOf(const TermRow& row, std::string& shown) {
  const std::string_view scientific = row[Term::kScientificName];
  const std::string_view authorship = row[Term::kScientificNameAuthorship];
  const std::string_view speciesColumn = row[Term::kSpecies];
  // The separator keeps the terms apart: without it "ab" with "c" and "a" with "bc" would share
  // one key.
  nameKey_.assign(scientific).append(1, '\x1F').append(authorship).append(1, '\x1F');
  nameKey_.append(speciesColumn);
  if (const auto found = nameCache_.find(nameKey_); found != nameCache_.end()) {
    shown = found->second.second;
    return found->second.first;
  }
  const int position = Uncached(scientific, authorship, speciesColumn, shown);
  // Emptied whole when full, which bounds the memory; names seen again are then worked out anew.
  if (nameCache_.size() >= kCountedNames) nameCache_.clear();
  nameCache_.emplace(nameKey_, std::pair{position, shown});
  return position;
}

std::string SpeciesNames::Accepted(std::string name) const {
  // One look-up, not a chain: the accepted name is returned as it stands in the map.
  if (const auto synonym = taxa_.synonymOf.find(name); synonym != taxa_.synonymOf.end())
    return synonym->second;
  return name;
}

int SpeciesNames::CatalogueSpeciesOf(std::string_view scientific, std::string_view authorship,
                                     std::string_view speciesColumn, std::string& shown) const {
  // The whole name last: a catalogue's Latin name may be one the parsing would cut.
  std::string names[4] = {CanonicalName(scientific, authorship), ParsedName(scientific),
                          Collapsed(speciesColumn), Collapsed(scientific)};
  shown.clear();
  for (std::string& name : names) {
    if (name.empty()) continue;
    name = Collapsed(name);
    // shown stays the first name that is not empty, even when a later one finds the species.
    if (shown.empty()) shown = name;
    // The download's synonyms are applied for an existing catalogue too, so a record under a
    // synonym unknown to the folder can still reach its species.
    if (const auto found = byName_.find(Accepted(name)); found != byName_.end())
      return static_cast<int>(found->second);
  }
  return -1;
}

int SpeciesNames::Uncached(std::string_view scientific, std::string_view authorship,
                           std::string_view speciesColumn, std::string& shown) {
  const int position = CatalogueSpeciesOf(scientific, authorship, speciesColumn, shown);
  // An existing catalogue is not added to, and a record without any name has nothing to add.
  if (position >= 0 || !new_ || shown.empty()) return position;
  const std::string name = Accepted(shown);
  // Checked after the look-up, so names already tracked go on being found once the bound is
  // reached.
  if (species_.size() >= kTrackedNames) return -2;
  ImportedSpecies& s = species_.emplace_back();
  s.latin = name;
  // When the accepted name has replaced the one shown, the record's authorship belongs to the
  // synonym, so the author is left empty.
  s.author = name == shown ? AuthorOf(scientific, authorship, name) : "";
  if (const auto ru = taxa_.russianOfName.find(name); ru != taxa_.russianOfName.end())
    s.russian = ru->second;
  byName_.emplace(name, species_.size() - 1);
  return static_cast<int>(species_.size() - 1);
}

// position must be a real place, not -1 or -2, as it indexes species_ directly. A Russian name
// already set is kept.
void SpeciesNames::TakeRussianOfId(int position, const TermRow& row) {
  if (!new_ || taxa_.russianOfId.empty() || !row.HasId()) return;
  const auto ru = taxa_.russianOfId.find(std::string(row.Id()));
  ImportedSpecies& s = species_[static_cast<std::size_t>(position)];
  if (ru != taxa_.russianOfId.end() && s.russian.empty()) s.russian = ru->second;
}

bool SpeciesNames::ChooseCatalogue(const std::string& coreName, ImportReport& report,
                                   std::string& error) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < species_.size(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Equal counts are settled by Latin name, so which species fall past the limit does not hang
    // on the order of the records.
    if (species_[a].candidates.Usable() != species_[b].candidates.Usable())
      return species_[a].candidates.Usable() > species_[b].candidates.Usable();
    return species_[a].latin < species_[b].latin;
  });
  if (order.empty()) {
    error = coreName + ": no record could be used, so there is no catalogue to make";
    return false;
  }
  if (order.size() > static_cast<std::size_t>(limits::kSpecies)) {
    for (std::size_t k = limits::kSpecies; k < order.size(); ++k) {
      const ImportedSpecies& s = species_[order[k]];
      report.leftOutSpecies += s.candidates.Usable();
      // Added to directly, not through Unmatched, so the species' whole count goes in at once and
      // the bound on counted names does not apply.
      report.unmatched[s.latin] += s.candidates.Usable();
    }
    order.resize(limits::kSpecies);
  }
  // The first order picked the species; this one puts those picked in Latin order, from which the
  // ids 1, 2, 3 follow.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return species_[a].latin < species_[b].latin; });
  std::vector<ImportedSpecies> chosen;
  for (std::size_t k = 0; k < order.size(); ++k) {
    chosen.push_back(std::move(species_[order[k]]));
    chosen.back().id = static_cast<int>(k + 1);
  }
  // Places given out by SpeciesOf refer to the old order and do not hold after this.
  species_ = std::move(chosen);
  return true;
}

std::vector<NewSynonym> SpeciesNames::Synonyms() const {
  std::vector<NewSynonym> synonyms;
  for (const auto& [name, accepted] : taxa_.synonymOf) {
    for (const ImportedSpecies& s : species_) {
      // Synonyms whose accepted name was not chosen match no species and drop out.
      if (s.latin != accepted || synonyms.size() >= limits::kSynonyms) continue;
      // at() throws on a missing key; it relies on the taxa reader entering each synonym in both
      // maps together.
      synonyms.push_back({s.id, FittedName(name, limits::kSynonym),
                          FittedName(taxa_.synonymAuthor.at(name), limits::kSynonymAuthor)});
    }
  }
  std::sort(synonyms.begin(), synonyms.end(), [](const NewSynonym& a, const NewSynonym& b) {
    return a.species != b.species ? a.species < b.species : a.name < b.name;
  });
  return synonyms;
}

// The cut is made in code page 866, where a character is one byte, so width counts characters and
// no UTF-8 sequence is split. The counts of replacements and cuts are dropped here.
std::string FittedName(const std::string& utf8, int width) {
  int replaced = 0, malformed = 0, cuts = 0;
  return Utf8FromCp866(
      Cut(Cp866Text(utf8, replaced, malformed), static_cast<std::size_t>(width), cuts));
}

}  // namespace kvelan::tools
