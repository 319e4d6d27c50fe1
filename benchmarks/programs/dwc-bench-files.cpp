// dwc-bench-files DIR: writes the import benchmark's download into DIR (occurrence.txt and
// occurrence.zip, kept when they are there) and its source folder (DIR/source), for the scripts
// that time the import against other readers.
#include <filesystem>
#include <iostream>

#include "benchmarks/dwc_bench_files.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  namespace bench = kvelan::tools::bench;
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: dwc-bench-files DIR\n";
    return argc == 2 ? 0 : 1;
  }
  const fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path table = dir / "occurrence.txt", zip = dir / "occurrence.zip";
  if (!fs::exists(table)) bench::WriteTable(table);
  if (!fs::exists(zip) && !bench::WriteZip(zip, table)) {
    std::cerr << "dwc-bench-files: " << zip.string() << ": the zip cannot be written\n";
    return 1;
  }
  bench::WriteSource(dir / "source");
  return 0;
}
