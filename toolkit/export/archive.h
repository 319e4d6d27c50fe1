// A Darwin Core Archive of a source folder's finds, as publishing tools and aggregators take it:
// a zip of meta.xml, the occurrence core occurrence.txt and the dataset's eml.xml.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/export/terms.h"
#include "toolkit/georef/georef.h"

namespace kvelan::tools {

// UTF-8, tab-separated, one header line of the term names, LF line ends, no quoting.
std::string OccurrenceText(const std::vector<OccurrenceRow>& rows);
// The descriptor of occurrence.txt.
std::string MetaXml();
// The dataset's title, description, creator and date (YYYY-MM-DD).
std::string EmlXml(const Dataset& dataset, const std::string& date);

// The moment an export is made: SOURCE_DATE_EPOCH when it is set, as for reproducible builds,
// otherwise now.
std::time_t ExportTime();

// Writes the archive under a temporary name beside it and gives it its name once complete; false
// with error, and an earlier archive of that name stays as it was.
bool WriteDarwinCoreArchive(const Dataset& dataset, Georeference& georeference,
                            const std::filesystem::path& archive, std::time_t when,
                            std::string& error);

// kvelan-build --export-dwc: the finds of a source folder, placed through its map's world file.
// One line per problem; otherwise report says what was written.
std::vector<std::string> ExportDarwinCore(const std::filesystem::path& source,
                                          const std::filesystem::path& archive,
                                          std::string& report);

}  // namespace kvelan::tools
