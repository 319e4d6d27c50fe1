// kvelan-build SOURCE_DIR OUT_DIR            writes the nine data files
// kvelan-build --extract DATA_DIR SOURCE_DIR  turns them back into a source folder
// kvelan-build --atlas DATA_DIR OUT_DIR       writes the reference as a static web atlas
#include <cstring>
#include <iostream>

#include "tools/data-builder/atlas.h"
#include "tools/data-builder/builder.h"

int main(int argc, char** argv) {
  std::vector<std::string> errors, warnings;
  std::string report;
  if (argc == 4 && std::strcmp(argv[1], "--extract") == 0) {
    errors = kvelan::tools::ExtractDataFiles(argv[2], argv[3]);
  } else if (argc == 4 && std::strcmp(argv[1], "--atlas") == 0) {
    errors = kvelan::tools::atlas::WriteAtlas(argv[2], argv[3], report);
  } else if (argc == 3 && argv[1][0] != '-') {
    errors = kvelan::tools::BuildDataFiles(argv[1], argv[2], warnings);
  } else {
    std::cerr << "usage: kvelan-build SOURCE_DIR OUT_DIR\n"
                 "       kvelan-build --extract DATA_DIR SOURCE_DIR\n"
                 "       kvelan-build --atlas DATA_DIR OUT_DIR\n";
    return 1;
  }
  for (const auto& line : warnings) std::cerr << line << '\n';
  for (const auto& line : errors) std::cerr << line << '\n';
  if (errors.empty() && !report.empty()) std::cout << report << '\n';
  return errors.empty() ? 0 : 1;
}
