// kvelan-build --import-dwc: a Darwin Core download placed on the folder's map and written as its
// localities.csv; for a folder without a catalogue, the catalogue too.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kvelan::tools {

struct ImportOptions {
  bool allRecords = false;           // keep every basisOfRecord, not only preserved specimens
  bool replace = false;              // the download's finds alone, the earlier file kept as .bak
  std::string encoding;              // of the files that declare none; empty: found from the bytes
  std::ostream* progress = nullptr;  // where progress on long inputs goes
  int threads = 0;                   // that read the table; 0: as many as the machine has
  std::size_t chunkBytes = 0;        // the pieces a table is cut into for them; 0: the usual
};

// Returns one line per problem; then nothing is written. report receives what was done.
std::vector<std::string> ImportDarwinCore(const std::filesystem::path& input,
                                          const std::filesystem::path& source,
                                          const ImportOptions& options, std::string& report);

}  // namespace kvelan::tools
