/*
 * Proves the round trip in memory before it writes: the data files are decoded, encoded again and
 * compared byte for byte.
 */
#include "toolkit/commands/extract.h"

#include "toolkit/datafiles/files.h"
#include "toolkit/source/source.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

std::vector<std::string> ExtractDataFiles(const fs::path& data, const fs::path& source) {
  DataFiles files;
  std::vector<std::string> errors = ReadDataFiles(data, files);
  std::error_code ec;
  // A plain file at this path is refused like a filled folder, and the message joins those of the
  // read.
  if (fs::exists(source) && !(fs::is_directory(source) && fs::is_empty(source, ec)))
    errors.push_back(source.string() + ": the source folder must be new or empty");
  if (!errors.empty()) return errors;
  // Only what rebuilds into the very same files is written.
  Dataset dataset;
  FieldMap fields;
  std::string error;
  if (!DecodeDataFiles(files, dataset, fields, error)) return {error};
  DataFiles rebuilt;
  if (!EncodeDataFiles(dataset, rebuilt, errors)) return errors;
  // The spans recorded while decoding let the message name the differing field.
  error = FirstDifference(files, rebuilt, fields);
  if (error.empty() && WriteSource(dataset, source, error)) return {};
  return {error};
}

}  // namespace kvelan::tools
