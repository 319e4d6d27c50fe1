// The whole program over the sample's data files with one of them replaced by the case: its first
// byte picks the file, the rest are the file's bytes. A short script visits every screen; the run
// ends normally or with a data-file error, and within a bounded stretch of the virtual clock.
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/data_files.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shell/lifecycle.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kvelan;

namespace {

constexpr int kSplashPauseMs = 20;
// The script takes a few virtual seconds; the platform asks the program to quit when it is done.
constexpr uint32_t kVirtualTimeLimitMs = 120000;

std::vector<uint8_t> ReadSampleFile(const char* name) {
  std::ifstream in(std::string(KVELAN_FUZZ_SAMPLE_DATA) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  fuzz::Require(!text.empty(), "the sample data files are in place");
  return {text.begin(), text.end()};
}

const std::array<std::vector<uint8_t>, catalogue::kDataFileCount>& SampleFiles() {
  static const auto files = [] {
    std::array<std::vector<uint8_t>, catalogue::kDataFileCount> all;
    for (int i = 0; i < catalogue::kDataFileCount; ++i)
      all[static_cast<std::size_t>(i)] = ReadSampleFile(catalogue::kDataFileNames[i]);
    return all;
  }();
  return files;
}

// A headless platform whose clock may not run away: a program that never ends would otherwise
// idle on its own virtual time for ever.
class BoundedPlatform : public platform::HeadlessPlatform {
 public:
  void WaitFrame() override {
    HeadlessPlatform::WaitFrame();
    CheckClock();
  }
  void Pause(int milliseconds) override {
    HeadlessPlatform::Pause(milliseconds);
    CheckClock();
  }
  void WaitForInputOrFrame() override {
    HeadlessPlatform::WaitForInputOrFrame();
    CheckClock();
  }

 private:
  void CheckClock() {
    fuzz::Require(Milliseconds() < kVirtualTimeLimitMs, "the program ends within its time limit");
  }
};

void Click(platform::HeadlessPlatform& p, int x, int y, uint32_t delayMs = 200) {
  p.Move(x, y, delayMs);
  p.Press();
  p.Release(platform::kLeftButton, 50);
}

void Drag(platform::HeadlessPlatform& p, int fromX, int fromY, int toX, int toY) {
  p.Move(fromX, fromY, 200);
  p.Press();
  p.Move((fromX + toX) / 2, (fromY + toY) / 2, 50);
  p.Move(toX, toY, 50);
  p.Release(platform::kLeftButton, 50);
}

// Every screen once: a card and its pages with the print dialog, an article and its pictures,
// the map with a period, a territory, its labels and both diagrams; then Esc to the end.
void QueueTour(platform::HeadlessPlatform& p) {
  Click(p, 400, 60 + 17 * 1 + 8);  // the first species' card
  Click(p, 118, 456);              // Описание
  Click(p, 212, 456);              // Рисунок
  Click(p, 306, 456);              // Находки
  Click(p, 400, 456);              // Печать
  Click(p, 245, 159);              // "Рисунок" in the dialog
  p.Key(27, 200);                  // cancels the dialog
  Click(p, 494, 456);              // Выход
  Click(p, 150, 285);              // the first article
  Click(p, 507, 200);              // its last picture
  Click(p, 400, 456);              // Печать
  p.Key(27, 200);
  p.Key(27, 200);
  Click(p, 150, 325);  // the second article
  p.Key(27, 200);
  Click(p, 150, 445);  // the distribution map
  Drag(p, 90, 381, 200, 381);
  Drag(p, 550, 381, 450, 381);
  Click(p, 410, 432);  // the map's diagram
  p.Key(27, 200);
  Drag(p, 150, 100, 300, 250);  // a territory and its species list
  Click(p, 300, 190);           // the first species' labels
  Click(p, 530, 360);           // scrolled
  p.Key(27, 200);
  Click(p, 360, 424);  // the territory's diagram
  p.Key(27, 200);
  p.Key(27, 200);
  p.Key(27, 200);
  p.Key(27, 200);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& samples = SampleFiles();
  const int mutated = data[0] % catalogue::kDataFileCount;
  platform::MemoryFileTable files;
  for (int i = 0; i < catalogue::kDataFileCount; ++i)
    files[catalogue::kDataFileNames[i]] = samples[static_cast<std::size_t>(i)];
  files[catalogue::kDataFileNames[mutated]] = std::span<const uint8_t>(data + 1, size - 1);

  BoundedPlatform platform;
  QueueTour(platform);
  platform::SetCurrent(&platform);
  platform::InstallMemoryFiles(&files);
  int code = -1;
  try {
    shell::RunKvelan(kSplashPauseMs);
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  platform::InstallMemoryFiles(nullptr);
  platform::SetCurrent(nullptr);

  const std::vector<std::string>& console = platform.ConsoleLinesUtf8();
  fuzz::Require(code == 0 || code == 1, "the program ends normally or with a data-file error");
  fuzz::Require(console.size() == (code == 0 ? 2u : 3u),
                "a normal ending writes two console lines, a data-file error three");
  fuzz::Require(code == 0 || console.back().size() > 7, "a data-file error names what failed");
  return 0;
}
