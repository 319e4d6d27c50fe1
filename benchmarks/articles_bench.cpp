#include <benchmark/benchmark.h>

#include <filesystem>

#include "articles/article_file.h"
#include "articles/viewer.h"
#include "catalogue/article_index.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/headless_start.h"

namespace kvelan::articles {
namespace {

// The sample data's first article: 62 lines and six pictures, on a headless screen.
platform::HeadlessPlatform& ViewerReady() {
  static platform::HeadlessPlatform host;
  static const bool ready = [] {
    std::filesystem::current_path(std::filesystem::path(KVELAN_BINARY_DIR) / "data");
    platform::SetCurrent(&host);
    kvelan::testing::StartGraphicsWithPictograms();
    catalogue::ReadArticleIndex();
    SetUpArticles();
    return true;
  }();
  benchmark::DoNotOptimize(ready);
  return host;
}

// The whole opening: text and picture 1 read, the window drawn; Esc is waiting, so the loop
// leaves at its first poll and the area is cleared.
void BM_OpenArticle(benchmark::State& state) {
  platform::HeadlessPlatform& host = ViewerReady();
  for (auto _ : state) {
    host.Key(27);
    OpenArticle(1);
    benchmark::DoNotOptimize(graphics::Screen());
  }
}
BENCHMARK(BM_OpenArticle)->Unit(benchmark::kMicrosecond);

// A picture change: the picture read and unpacked, drawn with its caption and the two buttons.
void BM_SwitchPicture(benchmark::State& state) {
  platform::HeadlessPlatform& host = ViewerReady();
  host.Key(27);
  OpenArticle(1);
  int picture = 6;
  for (auto _ : state) {
    ShowPicture(picture);
    picture = picture == 6 ? 5 : 6;
    benchmark::DoNotOptimize(graphics::Screen());
  }
}
BENCHMARK(BM_SwitchPicture)->Unit(benchmark::kMicrosecond);

// One step of a held scroll button: the ten visible lines drawn again one line further on.
void BM_ScrollStep(benchmark::State& state) {
  platform::HeadlessPlatform& host = ViewerReady();
  host.Key(27);
  OpenArticle(1);
  const int lastTop = ArticleLineCount - kTextRows;
  for (auto _ : state) {
    ArticleTop = static_cast<uint16_t>(ArticleTop == lastTop ? 0 : ArticleTop + 1);
    DrawArticleText();
    benchmark::DoNotOptimize(graphics::Screen());
  }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvelan::articles
