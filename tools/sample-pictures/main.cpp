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

bool Write(const std::filesystem::path& path, const Canvas& canvas) {
  std::error_code ignored;
  // A failure here is not reported, because saving into the missing folder then fails and gives
  // the message.
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::string error;
  if (canvas.Save(path.string(), error)) return true;
  std::cerr << "make-sample-pictures: " << path.string() << ": " << error << "\n";
  return false;
}

bool WriteAll(const std::filesystem::path& out) {
  bool ok = true;
  for (int id = 1; id <= kSpeciesCount; ++id) {
    const auto folder = out / "species" / std::to_string(id);
    // Write stands before "&& ok" so that it still runs after an earlier failure; the other way
    // round the first error would skip the remaining pictures.
    ok = Write(folder / "picture.png", SpeciesPicture(id)) && ok;
    ok = Write(folder / "icon.png", SpeciesIcon(id)) && ok;
  }
  // The 4 must match the length of kArticlePictureCounts, whose entries add up to 12 pictures.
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
  // Binary mode keeps the line ends as plain LF on Windows too.
  std::ofstream out(file, std::ios::binary);
  out << LocalitiesCsv();
  // Closing before the test flushes the buffer, so a full disk shows up as a failure and not as
  // success.
  out.close();
  if (out) return true;
  std::cerr << "make-sample-pictures: cannot write " << file << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: make-sample-pictures OUT_DIR | --localities FILE\n";
  if (argc == 3 && std::string(argv[1]) == "--localities") return WriteLocalities(argv[2]) ? 0 : 1;
  // A leading dash is refused as a folder name, so a mistyped option, or --localities without its
  // file, prints the usage and exits with 2. Failed writing exits with 1.
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << usage;
    return 2;
  }
  return WriteAll(argv[1]) ? 0 : 1;
}
