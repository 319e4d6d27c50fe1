/*
 * Reads the whole source folder into a Dataset and holds the text side of FolderReader: loading
 * files, parsing tables, converting fields and checking numbers. The helpers report their own
 * failures, so a caller can read on with an empty or false result. ReadSource runs the tables,
 * articles, resources and printer font in turn over one FolderReader, which gathers their messages
 * in one Problems.
 */
#include "toolkit/datafiles/files.h"
#include "toolkit/datafiles/laser_font.h"
#include "toolkit/source/reading.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

bool FolderReader::Load(const std::string& name, std::string& text) {
  if (!fs::is_regular_file(root_ / name)) {
    p_.In(name, "the file is missing");
    return false;
  }
  if (!ReadTextFile(root_ / name, text)) {
    p_.In(name, "the file cannot be read");
    return false;
  }
  return true;
}

std::vector<CsvRecord> FolderReader::Table(const std::string& name,
                                           const std::vector<std::string>& header) {
  std::string text;
  // A table that cannot be loaded comes back without rows, so the callers' loops simply do not
  // run.
  if (!Load(name, text)) return {};
  return ParseCsv(text, name, header, p_);
}

std::string FolderReader::Text(const std::string& file, int line, const std::string& utf8,
                               int capacity, const std::string& what) {
  std::string cp866, problem;
  // cp866 is returned after a refusal too; the message in Problems, not the result, tells that the
  // field was bad.
  if (!ConvertText(utf8, capacity, what, cp866, problem)) p_.At(file, line, problem);
  return cp866;
}

bool FolderReader::Number(const std::string& file, int line, const std::string& text, int lo,
                          int hi, const std::string& what, int& value) {
  if (ParseNumber(text, lo, hi, value)) return true;
  p_.At(file, line,
        what + " is \"" + text + "\"; it must be a whole number " + std::to_string(lo) + ".." +
            std::to_string(hi));
  return false;
}

std::vector<TextLine> FolderReader::ColouredLines(const std::string& name, int maxLines) {
  std::string text;
  if (!Load(name, text)) return {};
  return ReadColouredLines(text, name, maxLines, p_);
}

namespace {

void ReadPrinterFont(FolderReader& folder, Dataset& dataset) {
  const std::string name = "printer-font.lsf";
  std::string text;
  // A font in the folder comes before the builder's own. The latter is tried only when the name
  // does not exist, so a file that is there but cannot be read is reported, not quietly replaced.
  if (fs::exists(folder.Root() / name)) {
    if (folder.Load(name, text)) dataset.printerFont.assign(text.begin(), text.end());
  } else if (!LaserSoftFont(dataset.printerFont)) {
    folder.problems().In(name,
                         "the file is missing, and this builder has no laser font of its own");
  }
}

}  // namespace

void ReadSource(const fs::path& root, Dataset& dataset, Problems& problems,
                const ConversionSink& sink) {
  // Cleared before the first check, so a dataset used again keeps nothing from an earlier read,
  // even when the root is missing.
  dataset = Dataset{};
  if (!fs::is_directory(root)) {
    problems.In(root.string(), "the source folder is missing");
    return;
  }
  // The reader keeps references to problems and sink, so it must not outlive this call's
  // arguments.
  FolderReader folder(root, problems, sink);
  ReadTables(folder, dataset);
  ReadArticles(folder, dataset);
  ReadResources(folder, dataset.resources);
  ReadPrinterFont(folder, dataset);
}

}  // namespace kvelan::tools
