// Writing what the import chose: the finds each species keeps as the folder's localities.csv,
// and for a folder without a catalogue the new catalogue, all taking their names at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/import/catalogue.h"
#include "toolkit/import/merge.h"
#include "toolkit/import/species.h"

namespace kvelan::tools {

// localities.csv with the finds each species keeps by its quota, added to the earlier finds when
// there are any (not null); counts them in written.
std::string LocalitiesTable(const std::vector<ImportedSpecies>& species,
                            const std::vector<int>& quotas, const EarlierFinds* earlier,
                            uint64_t& written);

// A new catalogue's species as the data files hold their names.
std::vector<NewSpecies> NewCatalogueSpecies(const std::vector<ImportedSpecies>& species);

// Writes localities.csv into the source folder, and with a new catalogue (newSpecies not null)
// species.csv, synonyms.csv, species/ and, when the folder has none, articles.csv. Everything goes
// into a hidden folder first; the files take their names only when all are written. Into a folder
// with a catalogue only localities.csv changes, in one rename; a folder without one is made anew
// beside it and the two swap names in one step. keepEarlier keeps the folder's localities.csv as
// localities.csv.bak.
bool WriteImport(const std::filesystem::path& source, const std::string& localities,
                 const std::vector<NewSpecies>* newSpecies, const std::vector<NewSynonym>& synonyms,
                 bool keepEarlier, std::string& error);

}  // namespace kvelan::tools
