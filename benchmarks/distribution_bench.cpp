// The distribution screens on the sample data, headless: entering the map, the redraw after a
// slider drag, the whole map's territory and list, its diagram and its export.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "catalogue/catalogue.h"
#include "distribution/diagram.h"
#include "distribution/export.h"
#include "distribution/localities.h"
#include "distribution/map_screen.h"
#include "distribution/territory.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "platform/headless.h"
#include "tests/headless_start.h"

namespace kvelan::distribution {
namespace {

namespace fs = std::filesystem;

// The program's units started as the shell starts them, in the sample data's folder.
class SampleData {
 public:
  SampleData() {
    fs::current_path(fs::path(KVELAN_BINARY_DIR) / "data");
    platform::SetCurrent(&platform_);
    kvelan::testing::StartGraphicsWithPictograms();
    catalogue::ClearCatalogue();
    catalogue::ReadCatalogue();
    SetUpDistribution();
  }

 private:
  platform::HeadlessPlatform platform_;
};

void Start() { static SampleData data; }

void BM_EnterMapScreen(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    OpenMapScreen();
    CloseMapScreen();
  }
}
BENCHMARK(BM_EnterMapScreen)->Unit(benchmark::kMicrosecond);

// What the end of a start slider's drag draws: the map, its marks and the axis.
void BM_RedrawAfterSliderDrag(benchmark::State& state) {
  Start();
  OpenMapScreen();
  PeriodStart = 1930;
  for (auto _ : state) {
    DrawMapArea();
    DrawLocalityMarks();
    DrawTimeAxis();
  }
  benchmark::DoNotOptimize(DisplayedCount);
  CloseMapScreen();
}
BENCHMARK(BM_RedrawAfterSliderDrag)->Unit(benchmark::kMicrosecond);

void BM_WholeMapTerritoryList(benchmark::State& state) {
  Start();
  OpenMapScreen();
  for (auto _ : state) {
    SelectLocalities(kMapRect);
    ListTerritorySpecies();
    DrawTerritoryWindow();
    DrawTerritoryRows();
  }
  CloseMapScreen();
}
BENCHMARK(BM_WholeMapTerritoryList)->Unit(benchmark::kMicrosecond);

void BM_MapDiagram(benchmark::State& state) {
  Start();
  OpenMapScreen();
  for (auto _ : state) {
    CountYears(kMapRect);
    DrawDiagram();
  }
  CloseMapScreen();
}
BENCHMARK(BM_MapDiagram)->Unit(benchmark::kMicrosecond);

// Into a folder of its own, written and renamed as the button does it.
void BM_ExportWholeMap(benchmark::State& state) {
  Start();
  OpenMapScreen();
  SelectLocalities(kMapRect);
  ListTerritorySpecies();
  const fs::path data = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / "kvelan-export-bench";
  fs::create_directories(folder);
  fs::current_path(folder);
  for (auto _ : state)
    if (!WriteExportFile(ExportText())) state.SkipWithError("the export could not be written");
  fs::current_path(data);
  fs::remove_all(folder);
  CloseMapScreen();
}
BENCHMARK(BM_ExportWholeMap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvelan::distribution
