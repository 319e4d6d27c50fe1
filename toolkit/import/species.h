// The species a record belongs to: a name of the folder's catalogue (its Latin names and their
// synonyms), or, for a folder without one, one of the names the download brings, tracked as they
// come until the catalogue is chosen from them.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/import/catalogue.h"
#include "toolkit/import/fit.h"
#include "toolkit/import/report.h"
#include "toolkit/import/taxa.h"
#include "toolkit/import/terms.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

struct ImportedSpecies {
  std::string latin, author, russian;  // UTF-8
  int id = 0;
  SpeciesCandidates candidates;
};

class SpeciesNames {
 public:
  // newCatalogue: the folder has no catalogue, so the names found make one.
  SpeciesNames(const TaxonNames& taxa, bool newCatalogue) : taxa_(taxa), new_(newCatalogue) {}

  // The species and synonyms of the folder's catalogue; false with one message per problem.
  bool ReadCatalogue(const std::filesystem::path& source, Problems& problems);

  // The record's species as its place in Species(), -1 when it is set aside, -2 when it is of a
  // name beyond the first kTrackedNames; shown is the name tried first, for the report.
  int SpeciesOf(const TermRow& row, std::string& shown);
  // The species of the folder's catalogue a record names, -1 when none; it depends on nothing but
  // the record, so that threads may ask it at once. shown as SpeciesOf gives it.
  int CatalogueSpeciesOf(std::string_view scientific, std::string_view authorship,
                         std::string_view speciesColumn, std::string& shown) const;
  bool NewCatalogue() const { return new_; }
  // For a new catalogue, a Russian name the download gives by the record's id.
  void TakeRussianOfId(int position, const TermRow& row);

  // A new catalogue: the species with most usable records, at most 30, in Latin order with ids
  // from 1; the records of the others are counted in the report. False with error when there are
  // none.
  bool ChooseCatalogue(const std::string& coreName, ImportReport& report, std::string& error);
  // A new catalogue's synonyms, from the download's taxa, in catalogue order.
  std::vector<NewSynonym> Synonyms() const;

  std::vector<ImportedSpecies>& Species() { return species_; }
  const std::vector<ImportedSpecies>& Species() const { return species_; }

 private:
  int Uncached(std::string_view scientific, std::string_view authorship,
               std::string_view speciesColumn, std::string& shown);
  std::string Accepted(std::string name) const;  // a synonym's accepted name

  const TaxonNames& taxa_;
  bool new_;
  std::vector<ImportedSpecies> species_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::unordered_map<std::string, std::pair<int, std::string>> nameCache_;
  std::string nameKey_;
};

// A catalogue's name as the data files hold it: in code page 866 and cut to width, back in UTF-8.
std::string FittedName(const std::string& utf8, int width);

}  // namespace kvelan::tools
