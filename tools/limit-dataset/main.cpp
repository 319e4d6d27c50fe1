// make-limit-dataset FOLDER: writes the source folder of the dataset at every limit, for
// kvelan-build FOLDER DATA_DIR.
#include <iostream>

#include "tools/limit-dataset/limit_dataset.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-limit-dataset FOLDER\n";
    return 2;
  }
  std::string error;
  if (kvelan::tools::WriteLimitSource(kvelan::tools::LimitDataset(), argv[1], error)) return 0;
  std::cerr << error << "\n";
  return 1;
}
