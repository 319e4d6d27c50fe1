// The import benchmark's download, shared by kvelan-benchmarks and scripts/import-vs-duckdb
// (through dwc-bench-files): a million generated occurrences as a tab-separated table and zipped,
// and the source folder they are imported into.
#pragma once

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/png.h"

namespace kvelan::tools::bench {

inline constexpr int kRows = 1000000, kNames = 40;

inline std::string Name(int n) {
  return "Kvelania species" + std::string(1, char('a' + n % 26)) + std::to_string(n);
}

// An aggregator's download of the region and around it: a tenth outside the map, a few
// observations, forty names of which the catalogue holds thirty.
inline void WriteTable(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "gbifID\tbasisOfRecord\tscientificName\tscientificNameAuthorship\tdecimalLatitude\t"
         "decimalLongitude\teventDate\tinstitutionCode\trecordedBy\tcatalogNumber\tlocality\t"
         "countryCode\n";
  std::mt19937 random(17);
  std::uniform_real_distribution<double> lat(57.7, 61.2), lon(29.8, 34.4);
  char line[512];
  for (int i = 0; i < kRows; ++i) {
    const int n = static_cast<int>(random() % kNames);
    const int year = 1850 + static_cast<int>(random() % 170);
    const char* basis = random() % 20 == 0 ? "HUMAN_OBSERVATION" : "PRESERVED_SPECIMEN";
    const int length = std::snprintf(
        line, sizeof line,
        "%d\t%s\t%s Zoryan.\tZoryan.\t%.6f\t%.6f\t%d-%02d-%02d\tLE\tИванов И.И.\tLE%07d\t"
        "дер. Горки, луг\tRU\n",
        4000000 + i, basis, Name(n).c_str(), lat(random), lon(random), year,
        1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28), i);
    out.write(line, length);
  }
}

inline bool WriteZip(const std::filesystem::path& zipPath, const std::filesystem::path& table) {
  int code = 0;
  zip_t* zip = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) return false;
  zip_source_t* source = zip_source_file(zip, table.c_str(), 0, -1);
  if (!source || zip_file_add(zip, "occurrence.txt", source, 0) < 0) return false;
  return zip_close(zip) == 0;
}

// The source folder, as new: thirty of the names, a map of 0.01 degree pixels from 30 E, 61 N.
inline void WriteSource(const std::filesystem::path& source) {
  std::filesystem::remove_all(source);  // an import's finds would be the next one's earlier finds
  std::filesystem::create_directories(source / "resources");
  std::ofstream species(source / "species.csv");
  species << "id,latin,author,russian,importance,category\n";
  for (int n = 0; n < 30; ++n) species << n + 1 << "," << Name(n) << ",Zoryan.,,0,0\n";
  std::ofstream(source / "synonyms.csv") << "species,synonym,author\n";
  std::ofstream(source / "resources/map.pgw") << "0.01\n0\n0\n-0.01\n30.005\n60.995\n";
  std::string error;
  platform::WritePng((source / "resources/map.png").string(),
                     {416, 310, std::vector<uint8_t>(416 * 310, 7)}, error);
}

}  // namespace kvelan::tools::bench
