// kvelan-build --import-dwc on a generated occurrence download of a million rows (about 150 MB),
// as a plain table and zipped: megabytes of occurrence text a second, the process's peak memory
// during the import, and the same table read by Python's csv module as the baseline.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/png.h"
#include "toolkit/import/import.h"

namespace kvelan::tools {
namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::path(KVELAN_BINARY_DIR) / "dwc-bench";
constexpr int kRows = 1000000, kNames = 40;

std::string Name(int n) {
  return "Kvelania species" + std::string(1, char('a' + n % 26)) + std::to_string(n);
}

// An aggregator's download of the region and around it: a tenth outside the map, a few
// observations, forty names of which the catalogue holds thirty.
void WriteTable(const fs::path& path) {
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

bool WriteZip(const fs::path& zipPath, const fs::path& table) {
  int code = 0;
  zip_t* zip = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) return false;
  zip_source_t* source = zip_source_file(zip, table.c_str(), 0, -1);
  if (!source || zip_file_add(zip, "occurrence.txt", source, 0) < 0) return false;
  return zip_close(zip) == 0;
}

// The source folder: thirty of the names, a map of 0.01 degree pixels from 30 E, 61 N.
void WriteSource(const fs::path& source) {
  fs::create_directories(source / "resources");
  std::ofstream species(source / "species.csv");
  species << "id,latin,author,russian,importance,category\n";
  for (int n = 0; n < 30; ++n) species << n + 1 << "," << Name(n) << ",Zoryan.,,0,0\n";
  std::ofstream(source / "synonyms.csv") << "species,synonym,author\n";
  std::ofstream(source / "resources/map.pgw") << "0.01\n0\n0\n-0.01\n30.005\n60.995\n";
  std::string error;
  platform::WritePng((source / "resources/map.png").string(),
                     {416, 310, std::vector<uint8_t>(416 * 310, 7)}, error);
}

struct Files {
  fs::path table = kDir / "occurrence.txt", zip = kDir / "occurrence.zip", source = kDir / "source";
  Files() {
    fs::create_directories(kDir);
    if (!fs::exists(table)) WriteTable(table);
    if (!fs::exists(zip)) WriteZip(zip, table);
    WriteSource(source);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

// The largest resident size since the last reset, from the kernel's figures for this process.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Seconds Python's csv module takes over the table.
double PythonSeconds(const fs::path& table) {
  const std::string command =
      "python3 " + std::string(KVELAN_SOURCE_DIR) + "/scripts/csv-baseline.py " + table.string();
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  char text[64] = {};
  const bool got = std::fgets(text, sizeof text, pipe) != nullptr;
  pclose(pipe);
  return got ? std::atof(text) : 0;
}

void Import(benchmark::State& state, const fs::path& input) {
  const Files& files = TheFiles();
  const double megabytes = static_cast<double>(fs::file_size(files.table)) / 1e6;
  ResetPeak();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string report;
    const auto errors = ImportDarwinCore(input, files.source, {}, report);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
  }
  state.counters["MB_per_s"] = megabytes / seconds;
  state.counters["peak_MB"] = PeakMegabytes();
  const double python = PythonSeconds(files.table);
  state.counters["python_csv_MB_per_s"] = python > 0 ? megabytes / python : 0;
  state.counters["times_python"] = python > 0 ? python / seconds : 0;
}

void BM_ImportTable(benchmark::State& state) { Import(state, TheFiles().table); }
BENCHMARK(BM_ImportTable)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ImportZip(benchmark::State& state) { Import(state, TheFiles().zip); }
BENCHMARK(BM_ImportZip)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace kvelan::tools
