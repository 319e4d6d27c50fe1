#include <benchmark/benchmark.h>

#include <filesystem>

#include "card/card.h"
#include "card/information_page.h"
#include "card/localities_page.h"
#include "catalogue/catalogue.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/headless.h"
#include "tests/headless_start.h"

namespace kvelan::card {
namespace {

// The program's start-up as far as the card needs it, on the sample data, headless.
platform::HeadlessPlatform& StartUp() {
  static platform::HeadlessPlatform platform;
  static const bool started = [] {
    std::filesystem::current_path(std::filesystem::path(KVELAN_BINARY_DIR) / "data");
    platform::SetCurrent(&platform);
    kvelan::testing::StartGraphicsWithPictograms();
    catalogue::ReadCatalogue();
    InitSpeciesCard();
    input::ResetMouse();
    input::ShowPointer();
    return true;
  }();
  benchmark::DoNotOptimize(started);
  return platform;
}

// A click on a name until the card is fully drawn: the wait sign, the four reads, the window
// and the Information page; then Esc, waiting in the queue, closes it (one fill more).
void BM_OpenCard(benchmark::State& state) {
  platform::HeadlessPlatform& platform = StartUp();
  int species = 0;
  for (auto _ : state) {
    platform.Key(27);
    OpenSpeciesCard(species + 1);
    species = (species + 1) % catalogue::SpeciesCount;
    benchmark::DoNotOptimize(graphics::Screen());
  }
}
BENCHMARK(BM_OpenCard)->Repetitions(9)->ReportAggregatesOnly(true);

// One step of the held scroll button: the ten rows drawn again, one line further.
void BM_DescriptionScrollStep(benchmark::State& state) {
  StartUp();
  LoadDescription(1, Card.description);
  int step = 1;
  for (auto _ : state) {
    if (!ScrollDescription(Card.description, step)) {
      step = -step;
      ScrollDescription(Card.description, step);
    }
    input::HidePointer();
    DrawDescriptionLines(Card.description);
    input::ShowPointer();
    benchmark::DoNotOptimize(graphics::Screen());
  }
}
BENCHMARK(BM_DescriptionScrollStep)->Repetitions(9)->ReportAggregatesOnly(true);

// One pass of the hover test that moves the selection to another mark: the scan of the finds,
// two marks and the label panel drawn.
void BM_LocalitiesHoverStep(benchmark::State& state) {
  StartUp();
  LoadCardLocalities(22, Card.localities);  // 17 finds
  const CardLocality& a = Card.localities.Entry(3);
  const CardLocality& b = Card.localities.Entry(Card.localities.count);
  SelectedLocality = 0;
  bool onA = false;
  for (auto _ : state) {
    onA = !onA;
    SelectLocalitiesAt(onA ? a.x : b.x, onA ? a.y : b.y);
    benchmark::DoNotOptimize(SelectedLocality);
  }
}
BENCHMARK(BM_LocalitiesHoverStep)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kvelan::card
