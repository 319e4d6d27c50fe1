// kvelan-build SOURCE_DIR OUT_DIR            writes the nine data files
// kvelan-build --preview SOURCE_DIR OUT_DIR  writes the converted pictures as the screen shows them
// kvelan-build --extract DATA_DIR SOURCE_DIR  turns them back into a source folder
#include <cstring>
#include <iostream>

#include "tools/data-builder/builder.h"

int main(int argc, char** argv) {
  std::vector<std::string> errors, warnings;
  auto report = [](const kvelan::tools::PictureConversion& c) {
    std::cout << kvelan::tools::ConversionLine(c) << std::endl;
  };
  if (argc == 4 && std::strcmp(argv[1], "--extract") == 0) {
    errors = kvelan::tools::ExtractDataFiles(argv[2], argv[3]);
  } else if (argc == 4 && std::strcmp(argv[1], "--preview") == 0) {
    errors = kvelan::tools::PreviewPictures(argv[2], argv[3], warnings, report);
  } else if (argc == 3 && argv[1][0] != '-') {
    errors = kvelan::tools::BuildDataFiles(argv[1], argv[2], warnings, report);
  } else {
    std::cerr << "usage: kvelan-build SOURCE_DIR OUT_DIR\n"
                 "       kvelan-build --preview SOURCE_DIR OUT_DIR\n"
                 "       kvelan-build --extract DATA_DIR SOURCE_DIR\n";
    return 1;
  }
  for (const auto& line : warnings) std::cerr << line << '\n';
  for (const auto& line : errors) std::cerr << line << '\n';
  return errors.empty() ? 0 : 1;
}
