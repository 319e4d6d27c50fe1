// make-sample-pictures OUT_DIR | --localities FILE
// Writes every picture of the sample dataset, or its localities table, always the same bytes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "localities.h"
#include "pictures.h"
#include "region.h"

namespace {

using namespace kvelan::tools::samplepics;

// Creates missing parent folders first. A failure there is ignored on purpose: Save's result
// decides, and its error text is what gets printed.
bool Write(const std::filesystem::path& path, const Canvas& canvas) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::string error;
  if (canvas.Save(path.string(), error)) return true;
  std::cerr << "make-sample-pictures: " << path.string() << ": " << error << "\n";
  return false;
}

// Tries every picture even after one fails, so a single run reports all failures; the result is
// true only if each Write succeeded.
bool WriteAll(const std::filesystem::path& out) {
  bool ok = true;
  for (int id = 1; id <= kSpeciesCount; ++id) {
    const auto folder = out / "species" / std::to_string(id);
    // Write stands left of && so that it still runs when ok is already false; swapped, the first
    // failure would skip the remaining files.
    ok = Write(folder / "picture.png", SpeciesPicture(id)) && ok;
    ok = Write(folder / "icon.png", SpeciesIcon(id)) && ok;
  }
  // The bound 4 must match the length of kArticlePictureCounts, which is indexed from 0: article 3
  // reads entry 2 and gets picture-1.png to picture-3.png.
  for (int article = 1; article <= 4; ++article)
    for (int k = 1; k <= kArticlePictureCounts[article - 1]; ++k)
      ok = Write(out / "articles" / std::to_string(article) /
                     ("picture-" + std::to_string(k) + ".png"),
                 ArticlePicture(article, k)) &&
           ok;
  const auto resources = out / "resources";
  ok = Write(resources / "map.png", DrawRegionMap()) && ok;
  ok = Write(resources / "logo.png", Logo()) && ok;
  for (int n = 1; n <= 3; ++n)
    ok = Write(resources / ("pictogram-" + std::to_string(n) + ".png"), Pictogram(n)) && ok;
  return ok;
}

bool WriteLocalities(const std::string& file) {
  // Binary mode keeps the table's LF line ends from becoming CRLF on Windows.
  std::ofstream out(file, std::ios::binary);
  out << LocalitiesCsv();
  // Closing flushes the buffer, so the test below also catches a late write error, as well as a
  // failed open.
  out.close();
  if (out) return true;
  std::cerr << "make-sample-pictures: cannot write " << file << "\n";
  return false;
}

const char* const kUsage = "usage: make-sample-pictures OUT_DIR | --localities FILE";

void PrintHelp() {
  std::cout
      << kUsage << "\n\n"
      << "  OUT_DIR        writes the species', articles' and resource pictures of the sample\n"
      << "                 dataset below OUT_DIR, as the sample source folder holds them\n"
      << "  --localities   writes the sample's localities table to FILE\n"
      << "\nThe same bytes on every run. Exit code 0 when every file is written, 1 when one "
         "could not be.\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h")) {
    PrintHelp();
    return 0;
  }
  if (argc == 3 && first == "--localities") return WriteLocalities(argv[2]) ? 0 : 1;
  // A lone argument with a leading dash is not taken as a folder, so a mistyped option creates
  // nothing.
  if (argc == 2 && !first.starts_with("-")) return WriteAll(argv[1]) ? 0 : 1;
  // "--foo" gives "unknown option --foo", while "--localities" without FILE falls through to
  // "wrong number of arguments".
  const std::string fault = first.starts_with("-") && first != "--localities"
                                ? "unknown option " + first
                            : argc < 2 ? "nothing to write"
                                       : "wrong number of arguments";
  std::cerr << "make-sample-pictures: " << fault << " (" << kUsage << ")\n";
  return 1;
}
