// The catalogue the import makes for a new source folder: the species with most usable records,
// their synonyms, and a placeholder description and pictures for each, which the curator
// replaces later. The folder builds at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvelan::tools {

struct NewSpecies {
  std::string latin, author, russian;  // UTF-8
};

struct NewSynonym {
  int species = 0;  // its place in the list of species, from 1 (also its id)
  std::string name, author;
};

// Writes species.csv, synonyms.csv and species/<id>/ (ids 1, 2, ... in the order given) into
// staging, and articles.csv when the folder has none (withArticles); false with error.
bool WriteNewCatalogue(const std::filesystem::path& staging, const std::vector<NewSpecies>& species,
                       const std::vector<NewSynonym>& synonyms, bool withArticles,
                       std::string& error);

}  // namespace kvelan::tools
