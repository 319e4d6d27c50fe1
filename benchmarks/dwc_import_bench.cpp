// kvelan-build --import-dwc on a generated occurrence download of a million rows (about 150 MB),
// as a plain table and zipped: megabytes of occurrence text a second, the process's peak memory
// during the import, and the same table read by Python's csv module as the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "benchmarks/dwc_bench_files.h"
#include "toolkit/import/import.h"

namespace kvelan::tools {
namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::path(KVELAN_BINARY_DIR) / "dwc-bench";
struct Files {
  fs::path table = kDir / "occurrence.txt", zip = kDir / "occurrence.zip", source = kDir / "source";
  Files() {
    fs::create_directories(kDir);
    if (!fs::exists(table)) bench::WriteTable(table);
    if (!fs::exists(zip)) bench::WriteZip(zip, table);
    bench::WriteSource(source);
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
    bench::WriteSource(files.source);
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
