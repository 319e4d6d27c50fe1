// make-limit-dataset FOLDER: writes the source folder of the dataset at every limit, for
// kvelan-build FOLDER DATA_DIR.
#include <iostream>
#include <string>

#include "tools/limit-dataset/limit_dataset.h"

namespace {

const char* const kUsage = "usage: make-limit-dataset FOLDER";

void PrintHelp() {
  std::cout << kUsage << "\n\n"
            << "Writes the source folder of the dataset that fills every capacity of the data\n"
            << "files, for kvelan-build FOLDER DATA_DIR. Exit code 0 when the folder is written,\n"
            << "1 when it could not be.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // argv[1] is read only when it exists; otherwise the empty string matches no option below.
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h")) {
    PrintHelp();
    return 0;
  }
  // A leading dash is refused even when the count is right, so a folder named that way must be
  // given as ./-name.
  if (argc != 2 || first.starts_with("-")) {
    // The option fault comes before the count: "--help x" reports an unknown option, not a wrong
    // number of arguments.
    const std::string fault = first.starts_with("-") ? "unknown option " + first
                              : argc < 2             ? "no folder given"
                                                     : "wrong number of arguments";
    std::cerr << "make-limit-dataset: " << fault << " (" << kUsage << ")\n";
    return 1;
  }
  std::string error;
  // The dataset is a temporary that lives until the write has returned.
  if (kvelan::tools::WriteLimitSource(kvelan::tools::LimitDataset(), argv[1], error)) return 0;
  std::cerr << error << "\n";
  return 1;
}
