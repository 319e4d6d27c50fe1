/*
 * Reads a source folder into a dataset, encodes that in memory and writes the data files last.
 * Each step runs only if the one before it reported no problem, so a faulty source leaves the
 * output folder untouched.
 */
#include "toolkit/commands/build.h"

#include "toolkit/datafiles/files.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

std::vector<std::string> BuildDataFiles(const fs::path& source, const fs::path& out,
                                        std::vector<std::string>& warnings,
                                        const ConversionSink& converted) {
  Dataset dataset;
  Problems problems;
  ReadSource(source, dataset, problems, converted);
  // Copied before the early return, so that the caller gets the warnings of a failed build too.
  warnings = problems.Warnings();
  if (!problems.Empty()) return problems.Lines();
  DataFiles files;
  std::vector<std::string> errors;
  if (!EncodeDataFiles(dataset, files, errors)) return errors;
  return WriteDataFiles(files, out);
}

std::vector<std::string> BuildDataFiles(const fs::path& source, const fs::path& out,
                                        std::vector<std::string>& warnings) {
  // The empty sink means that nobody is told of the conversions.
  return BuildDataFiles(source, out, warnings, {});
}

std::vector<std::string> BuildDataFiles(const fs::path& source, const fs::path& out) {
  std::vector<std::string> warnings;
  return BuildDataFiles(source, out, warnings);
}

std::string ConversionLine(const PictureConversion& c) {
  const ConvertedPicture& p = c.converted;
  std::string line = c.name + ": " + p.format + " " + std::to_string(p.sourceWidth) + " x " +
                     std::to_string(p.sourceHeight) + " converted to " +
                     std::to_string(p.picture.width) + " x " + std::to_string(p.picture.height) +
                     " in the 16 colours";
  // The note appears only when white was added around the scaled picture, as when one of 100 x 175
  // is set in an icon of 140 x 175.
  if (p.scaled.width != p.picture.width || p.scaled.height != p.picture.height)
    line += " (the picture " + std::to_string(p.scaled.width) + " x " +
            std::to_string(p.scaled.height) + " on white)";
  if (p.lessDithered) line += ", dithered more coarsely to fit its data file";
  return line;
}

}  // namespace kvelan::tools
