// The print runs on the sample data: composing the buffer of a full species print (all four
// modules) on each printer and of the longest article; making the PDF of both; and, with a private
// print server, the time from "Начать" until the server's queue has passed the job on
// (scripts/measure-print).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "articles/article_file.h"
#include "articles/viewer.h"
#include "card/card.h"
#include "card/print_action.h"
#include "card/print_lines.h"
#include "catalogue/article_index.h"
#include "catalogue/catalogue.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/headless.h"
#include "printing/pdf_pages.h"
#include "printing/print_buffer.h"
#include "printing/print_runs.h"
#include "tests/headless_start.h"

namespace kvelan::printing {
namespace {

namespace fs = std::filesystem;

constexpr ModuleSettings kAllModules = {true, true, true, true};

// The current directory for a while: the data files are read in the sample's, the buffer is
// written in a temporary one.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& path) : previous_(fs::current_path()) {
    fs::current_path(path);
  }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

const fs::path kSampleData = fs::path(KVELAN_BINARY_DIR) / "data";

// A temporary directory with the soft font, removed at the end.
class Scratch {
 public:
  Scratch()
      : path_(fs::temp_directory_path() /
              ("kvelan-print-bench-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path_);
    fs::copy_file(kSampleData / "KVELAN.LSF", path_ / "KVELAN.LSF",
                  fs::copy_options::overwrite_existing);
  }
  ~Scratch() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& ScratchDirectory() {
  static const Scratch scratch;
  return scratch.Path();
}

std::uintmax_t BufferSize() { return fs::file_size(kPrintBufferName); }

// What was printed and the size of the buffer it left.
std::string Described(const std::string& what, int number) {
  return what + " " + std::to_string(number) + ", buffer of " + std::to_string(BufferSize()) +
         " bytes";
}

// The program's start-up as far as the card and the viewer need it, headless.
void StartUp(platform::HeadlessPlatform& host) {
  const InDirectory data(kSampleData);
  platform::SetCurrent(&host);
  kvelan::testing::StartGraphicsWithPictograms();
  catalogue::ClearCatalogue();
  catalogue::ClearArticleIndex();
  catalogue::ReadArticleIndex();
  catalogue::ReadCatalogue();
  card::InitSpeciesCard();
  articles::SetUpArticles();
  input::ResetMouse();
  input::ShowPointer();
}

// The card of `species` opened and left (Esc is waiting), its buffers kept with its lines.
void OpenCard(platform::HeadlessPlatform& host, int species) {
  const InDirectory data(kSampleData);
  host.Key(input::kEscape);
  card::OpenSpeciesCard(species);
  card::Card.printLines = card::BuildPrintLines(species);
}

// The sample species whose full print is the largest, open on the card.
int OpenFullestSpecies(platform::HeadlessPlatform& host) {
  int fullest = 1;
  std::uintmax_t largest = 0;
  for (int species = 1; species <= catalogue::SpeciesCount; ++species) {
    OpenCard(host, species);
    const InDirectory scratch(ScratchDirectory());
    ComposeSpeciesBuffer(PrinterType::DotMatrix, kAllModules, card::SpeciesForPrinting());
    if (BufferSize() > largest) {
      largest = BufferSize();
      fullest = species;
    }
  }
  OpenCard(host, fullest);
  return fullest;
}

// The sample article with the most lines, read into the viewer's table.
int ReadLongestArticle() {
  const InDirectory data(kSampleData);
  int longest = 1;
  uint16_t lines = 0;
  for (int article = 1; article <= catalogue::ArticleCount; ++article) {
    articles::LoadArticleText(article);
    if (articles::ArticleLineCount > lines) {
      lines = articles::ArticleLineCount;
      longest = article;
    }
  }
  articles::LoadArticleText(longest);
  articles::CurrentArticle = static_cast<uint8_t>(longest);
  return longest;
}

platform::HeadlessPlatform& ComposingHost() {
  static platform::HeadlessPlatform host;
  platform::SetCurrent(&host);
  return host;
}

PrinterType TypeOf(const benchmark::State& state) {
  return state.range(0) ? PrinterType::Laser : PrinterType::DotMatrix;
}

void BM_ComposeFullSpeciesPrint(benchmark::State& state) {
  platform::HeadlessPlatform& host = ComposingHost();
  StartUp(host);
  const int species = OpenFullestSpecies(host);
  const SpeciesPrintData& data = card::SpeciesForPrinting();
  const InDirectory scratch(ScratchDirectory());
  for (auto _ : state) ComposeSpeciesBuffer(TypeOf(state), kAllModules, data);
  state.SetLabel(Described("species", species));
}
BENCHMARK(BM_ComposeFullSpeciesPrint)
    ->ArgName("laser")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_ComposeLongestArticle(benchmark::State& state) {
  platform::HeadlessPlatform& host = ComposingHost();
  StartUp(host);
  const int article = ReadLongestArticle();
  const ArticlePrintData& data = articles::ArticleForPrinting();
  const InDirectory scratch(ScratchDirectory());
  for (auto _ : state) ComposeArticleBuffer(TypeOf(state), data);
  state.SetLabel(Described("article", article) + ", " + std::to_string(data.lineCount) + " lines");
}
BENCHMARK(BM_ComposeLongestArticle)
    ->ArgName("laser")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

constexpr const char* kBenchPdf = "bench.pdf";

// The pages laid out and drawn, the file written and closed: what the PDF printer does before
// it sends the file.
void MakePdf(benchmark::State& state, PdfPages& pages, const std::string& what) {
  for (auto _ : state)
    if (!WritePdfFile(kBenchPdf, pages, nullptr)) state.SkipWithError("the PDF was not written");
  state.SetLabel(what + ", " + std::to_string(pages.PageCount()) + " pages, " +
                 std::to_string(fs::file_size(kBenchPdf)) + " bytes");
}

void BM_MakeFullSpeciesPdf(benchmark::State& state) {
  platform::HeadlessPlatform& host = ComposingHost();
  StartUp(host);
  const int species = OpenFullestSpecies(host);
  const SpeciesPrintData& data = card::SpeciesForPrinting();
  const InDirectory scratch(ScratchDirectory());
  static PdfPages pages;
  pages.LayOutSpecies(kAllModules, data);
  MakePdf(state, pages, "species " + std::to_string(species));
}
BENCHMARK(BM_MakeFullSpeciesPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_MakeLongestArticlePdf(benchmark::State& state) {
  platform::HeadlessPlatform& host = ComposingHost();
  StartUp(host);
  const int article = ReadLongestArticle();
  const ArticlePrintData& data = articles::ArticleForPrinting();
  const InDirectory scratch(ScratchDirectory());
  static PdfPages pages;
  pages.LayOutArticle(data);
  MakePdf(state, pages, "article " + std::to_string(article));
}
BENCHMARK(BM_MakeLongestArticlePdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The system's print queue, counting the jobs it took.
class SystemPrinterHost : public platform::HeadlessPlatform {
 public:
  SystemPrinterHost() { UseSystemPrinter(); }
  bool ClosePrinter() override {
    const bool taken = HeadlessPlatform::ClosePrinter();
    jobsTaken += taken ? 1 : 0;
    return taken;
  }
  int64_t jobsTaken = 0;
};

// From "Начать" to the job passed on by the server's queue: the run with its boxes, the buffer
// composed, then sent (the soft font first on the laser printer) and watched until done. Only
// registered when scripts/measure-print has started its private server.
void BM_PrintToServer(benchmark::State& state) {
  static SystemPrinterHost host;
  StartUp(host);
  const int species = OpenFullestSpecies(host);
  const SpeciesPrintData& data = card::SpeciesForPrinting();
  const InDirectory scratch(ScratchDirectory());
  const int64_t before = host.jobsTaken;
  for (auto _ : state) {
    host.Key(input::kEscape);  // for the message box, should the printer be out of reach
    RunSpeciesPrint(TypeOf(state), kAllModules, data);
  }
  if (host.jobsTaken - before != state.iterations()) state.SkipWithError("a job was not taken");
  state.SetLabel(Described("species", species));
}

const bool kPrintServerRegistered = [] {
  if (!std::getenv("KVELAN_PRIVATE_PRINT_SERVER")) return false;
  benchmark::RegisterBenchmark("BM_PrintToServer", BM_PrintToServer)
      ->ArgName("laser")
      ->Arg(0)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  return true;
}();

}  // namespace
}  // namespace kvelan::printing
