// random-walk: the whole program on the headless platform, driven by a seeded random walk of
// clicks, holds, drags, hovers and keys over every screen, checked as it goes:
//   - every action is taken: no loop polls without waiting (a poll budget between waits) and none
//     waits frames without end (a frame budget between waits for input);
//   - every few dozen actions, Esc after Esc leads back to the main screen, which then looks as
//     it did when the run began (apart from the list and the check marks) with the pointer shown;
//   - a run ends only normally (Esc or the exit button on the main screen; the walk starts the
//     program again), never through an error or an exception;
//   - in the sanitizer build, no read or write outside a buffer and no undefined behaviour.
//
//   random-walk SEED ACTIONS DATA_DIR [--script FILE]
//
// The walk runs in a scratch copy of DATA_DIR (the export writes there). With --script it also
// writes the actions as a kvelan-drive script, one program run after another, so that a fault
// can be replayed and cut down to a fixture.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/article_index.h"
#include "platform/headless.h"
#include "shell/lifecycle.h"
#include "tests/screen_points.h"

namespace {

namespace fs = std::filesystem;
using kvelan::platform::HeadlessPlatform;
using kvelan::testing::Point;

// A read budget between two waits, far beyond any loop that gives up the processor.
constexpr uint64_t kPollBudget = 5'000'000;
// Frames waited (scrolling paced by the retrace) between two waits for input.
constexpr uint64_t kFrameBudget = 100'000;
// Esc presses that must lead back to the main screen from anywhere.
constexpr int kMaxEscapes = 8;
constexpr int kSettlingEvents = 2;

struct WalkFault {
  std::string what;
};

// Places worth pressing on the program's screens; the walk also presses anywhere.
std::vector<Point> Hotspots() {
  using namespace kvelan::testing;
  std::vector<Point> p = {kListScrollDown,
                          kListScrollUp,
                          kAcceptedNamesBox,
                          kSynonymsBox,
                          kRussianNamesBox,
                          kArticleScrollUp,
                          kArticleScrollDown,
                          kArticlePrint,
                          kArticleLeave,
                          {89, 15},
                          // distribution map: sliders, diagram, exit, close box
                          {90, 382},
                          {550, 382},
                          {412, 432},
                          {521, 432},
                          {89, 35},
                          // territory: scroll, naming, export, diagram, exit, close box
                          {544, 201},
                          {544, 373},
                          {120, 424},
                          {180, 424},
                          {265, 424},
                          {374, 424},
                          {483, 424},
                          {93, 45},
                          // labels: scroll, close box
                          {530, 153},
                          {530, 360},
                          {108, 70},
                          // card: page buttons (print and leave are the viewer's), icon, map
                          {118, 456},
                          {212, 456},
                          {306, 456},
                          {185, 122},
                          {320, 190},
                          // print dialog: module boxes, printer type, start, cancel
                          {243, 159},
                          {243, 179},
                          {243, 199},
                          {243, 219},
                          {318, 300},
                          {387, 300},
                          {264, 339},
                          {373, 339}};
  for (int row = 1; row <= kVisibleListRows; ++row) p.push_back(ListRow(row));
  for (int row = 1; row <= 14; ++row) p.push_back({200, 183 + 16 * (row - 1)});
  for (int count : {4, 5}) {
    for (int a = 1; a <= count; ++a) p.push_back(ArticleButton(a, count));
    p.push_back(DistributionButton(count));
  }
  for (int k = 1; k <= 6; ++k) p.push_back(PictureButton(k));
  return p;
}

// The main screen outside the list's field and the check marks: the same on every return. A
// title wider than its button runs over the button's edges, and the caption of the pressed button
// one pixel further right leaves its own pixels there: beside such a button nothing is compared.
bool InMainScreenFrame(int x, int y, const std::vector<std::pair<int, int>>& wideCaptionRows) {
  if (x >= 308 && x <= 576 && y >= 60 && y <= 404) return false;
  if (x >= 386 && x <= 401 && y >= 415 && y <= 470) return false;
  for (const auto& [top, bottom] : wideCaptionRows)
    if (x < 308 && y >= top && y <= bottom) return false;
  return true;
}

std::vector<std::pair<int, int>> WideCaptionRows() {
  constexpr std::size_t kCaptionFits = 30;
  std::vector<std::pair<int, int>> rows;
  const int count = kvelan::catalogue::ArticleCount;
  for (int a = 1; a <= count; ++a) {
    if (kvelan::catalogue::Article(a).Title().size() <= kCaptionFits) continue;
    const int top = kvelan::testing::ColumnButtonTop(a, count);
    rows.push_back({top, top + 30});
  }
  return rows;
}

// What the walk keeps from one run of the program to the next.
struct WalkTotals {
  std::mt19937 random;
  uint64_t actionsLeft, actions = 0, checks = 0, printJobs = 0;
  std::map<int, uint64_t> escapesNeeded;  // checks by the Esc presses they needed
  std::ofstream* script;
};

// The platform of one run of the program: every run starts on a fresh one, with no keys or
// steps left over from the run before.
class Walk : public HeadlessPlatform {
 public:
  explicit Walk(WalkTotals& totals) : t_(totals), hotspots_(Hotspots()) {
    if (t_.script) *t_.script << "# a new run of the program\n";
  }
  // Esc presses sent since the screen last looked like the main screen; a run that ends with one
  // pending ended on a main screen that looked otherwise.
  bool Checking() const { return escapes_ > 0 && !ending_; }
  const std::string& Difference() const { return difference_; }

  // --- Platform ----------------------------------------------------------------------------------
  void WaitForInputOrFrame() override {
    polls_ = 0;
    frames_ = 0;
    if (!reference_) TakeReference();
    if (ScriptDone()) Next();
    HeadlessPlatform::WaitForInputOrFrame();
  }
  void WaitFrame() override {
    if (++frames_ > kFrameBudget)
      throw WalkFault{"the program waits for frames without waiting for input"};
    HeadlessPlatform::WaitFrame();
  }
  void PointerPosition(int& x, int& y) override {
    Poll();
    HeadlessPlatform::PointerPosition(x, y);
  }
  uint8_t PointerButtons() override {
    Poll();
    return HeadlessPlatform::PointerButtons();
  }
  bool KeyAvailable() override {
    Poll();
    return HeadlessPlatform::KeyAvailable();
  }

 private:
  void Poll() {
    if (++polls_ > kPollBudget) throw WalkFault{"the program polls without waiting"};
  }

  void TakeReference() {
    reference_ = true;
    wideCaptionRows_ = WideCaptionRows();
    for (int y = 0; y < kvelan::platform::kScreenHeight; ++y)
      for (int x = 0; x < kvelan::platform::kScreenWidth; ++x)
        mainScreen_[static_cast<std::size_t>(y * kvelan::platform::kScreenWidth + x)] = Pixel(x, y);
  }
  bool OnMainScreen() {
    for (int y = 0; y < kvelan::platform::kScreenHeight; ++y) {
      for (int x = 0; x < kvelan::platform::kScreenWidth; ++x) {
        const uint8_t was =
            mainScreen_[static_cast<std::size_t>(y * kvelan::platform::kScreenWidth + x)];
        if (InMainScreenFrame(x, y, wideCaptionRows_) && was != Pixel(x, y)) {
          difference_ = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        std::to_string(Pixel(x, y)) + ", was " + std::to_string(was);
          return false;
        }
      }
    }
    return true;
  }

  // The script is used up: the next action, or the next step of a check.
  void Next() {
    if (escapes_ >= 0) return CheckStep();
    if (t_.actionsLeft == 0) {
      // Leave the way a check does, then Esc on the main screen ends the run.
      escapes_ = 0;
      ending_ = true;
      return CheckStep();
    }
    if (--untilCheck_ <= 0) {
      escapes_ = 0;
      return CheckStep();
    }
    RandomAction();
  }

  // Before each look at the screen the program takes two events that do nothing (the pointer
  // moved to where it is), so that it has finished what the action before began and waits again.
  void CheckStep() {
    if (settle_ > 0) {
      --settle_;
      int x = 0, y = 0;
      HeadlessPlatform::PointerPosition(x, y);
      return MoveTo({x, y}, 20);
    }
    settle_ = kSettlingEvents;
    if (OnMainScreen()) {
      if (PointerHideCount() != 0)
        throw WalkFault{"the pointer stays hidden on the main screen (hidden " +
                        std::to_string(PointerHideCount()) + " times)"};
      ++t_.escapesNeeded[escapes_];
      ++t_.checks;
      escapes_ = -1;
      untilCheck_ = static_cast<int>(Uniform(10, 120));
      if (ending_) Key(27, "key esc");
      else RandomAction();
      return;
    }
    if (escapes_ == kMaxEscapes)
      throw WalkFault{std::to_string(kMaxEscapes) +
                      " presses of Esc do not lead back to the main screen: " + difference_};
    ++escapes_;
    Key(27, "key esc");
  }

  // --- Actions -----------------------------------------------------------------------------------
  uint32_t Uniform(uint32_t lo, uint32_t hi) {
    return lo + static_cast<uint32_t>(t_.random() % (hi - lo + 1));
  }
  bool Chance(int percent) { return Uniform(1, 100) <= static_cast<uint32_t>(percent); }

  Point AnyPoint() {
    if (Chance(60)) {
      const Point p = hotspots_[Uniform(0, static_cast<uint32_t>(hotspots_.size() - 1))];
      return {std::clamp(p.x + static_cast<int>(Uniform(0, 6)) - 3, 0, 639),
              std::clamp(p.y + static_cast<int>(Uniform(0, 6)) - 3, 0, 479)};
    }
    return {static_cast<int>(Uniform(0, 639)), static_cast<int>(Uniform(0, 479))};
  }
  uint8_t AnyButton() {
    const uint32_t b = Uniform(1, 10);
    return b <= 8 ? kvelan::platform::kLeftButton
                  : (b == 9 ? kvelan::platform::kRightButton : kvelan::platform::kMiddleButton);
  }
  static const char* ButtonName(uint8_t b) {
    return b == kvelan::platform::kLeftButton
               ? "left"
               : (b == kvelan::platform::kRightButton ? "right" : "middle");
  }

  void MoveTo(Point p, uint32_t delay = 0) {
    Move(p.x, p.y, delay);
    Write(delay, "move " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  void PressButton(uint8_t b, uint32_t delay = 0) {
    Press(b, delay);
    Write(delay, std::string("press ") + ButtonName(b));
  }
  void ReleaseButton(uint8_t b, uint32_t delay = 0) {
    Release(b, delay);
    Write(delay, std::string("release ") + ButtonName(b));
  }
  void Key(uint8_t code, const std::string& line, uint32_t delay = 0) {
    HeadlessPlatform::Key(code, delay);
    Write(delay, line);
  }
  void Write(uint32_t delay, const std::string& line) {
    if (!t_.script) return;
    if (delay) *t_.script << "wait " << delay << "\n";
    *t_.script << line << "\n";
  }

  void RandomAction() {
    ++t_.actions;
    --t_.actionsLeft;
    const uint32_t kind = Uniform(1, 100);
    if (kind <= 40) {  // click
      const uint8_t b = AnyButton();
      MoveTo(AnyPoint(), Uniform(0, 50));
      PressButton(b);
      ReleaseButton(b, Uniform(0, 120));
    } else if (kind <= 55) {  // hold
      const uint8_t b = AnyButton();
      MoveTo(AnyPoint());
      PressButton(b);
      ReleaseButton(b, Uniform(100, 2500));
    } else if (kind <= 72) {  // drag
      const uint8_t b = AnyButton();
      MoveTo(AnyPoint());
      PressButton(b);
      for (uint32_t i = Uniform(1, 6); i > 0; --i) MoveTo(AnyPoint(), Uniform(0, 200));
      ReleaseButton(b, Uniform(0, 200));
    } else if (kind <= 80) {  // hover
      for (uint32_t i = Uniform(1, 8); i > 0; --i) MoveTo(AnyPoint(), Uniform(0, 300));
    } else if (kind <= 92) {  // a key acting as a click at the pointer
      MoveTo(AnyPoint());
      const uint8_t code = static_cast<uint8_t>(Uniform(1, 255));
      Key(code == 27 ? 13 : code, "key " + std::to_string(code == 27 ? 13 : code));
    } else if (kind <= 98) {  // a key without a character
      const auto scan = static_cast<uint8_t>(Uniform(1, 134));
      TwoCodeKey(scan);
      Write(0, "scan " + std::to_string(scan));
    } else {
      Key(27, "key esc");
    }
  }

  WalkTotals& t_;
  std::vector<Point> hotspots_;
  uint64_t polls_ = 0, frames_ = 0;
  int untilCheck_ = 20;
  int escapes_ = -1;  // Esc presses sent in the current check; -1 between checks
  int settle_ = kSettlingEvents;
  bool ending_ = false;
  bool reference_ = false;
  std::array<uint8_t, kvelan::platform::kScreenWidth * kvelan::platform::kScreenHeight>
      mainScreen_{};
  std::string difference_;  // the first pixel that kept the last check off the main screen
  std::vector<std::pair<int, int>> wideCaptionRows_;
};

fs::path ScratchCopy(const fs::path& data) {
  const fs::path scratch =
      fs::temp_directory_path() / ("kvelan-walk-" + std::to_string(std::random_device{}()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().rfind("KVELAN.", 0) == 0)
      fs::copy_file(entry.path(), scratch / entry.path().filename());
  return scratch;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--script")) {
    std::fprintf(stderr, "usage: random-walk SEED ACTIONS DATA_DIR [--script FILE]\n");
    return 2;
  }
  const auto seed = static_cast<uint32_t>(std::stoul(argv[1]));
  const uint64_t actions = std::stoull(argv[2]);
  std::ofstream scriptFile;
  if (argc == 6) scriptFile.open(argv[5]);
  const fs::path scratch = ScratchCopy(argv[3]);
  fs::current_path(scratch);

  WalkTotals totals{std::mt19937(seed), actions, 0, 0, 0, {}, argc == 6 ? &scriptFile : nullptr};
  int runs = 0, status = 0;
  while (totals.actionsLeft > 0 || runs == 0) {
    ++runs;
    Walk walk(totals);
    kvelan::platform::SetCurrent(&walk);
    const auto fault = [&](const std::string& what) {
      std::fprintf(stderr, "action %llu: %s\n", static_cast<unsigned long long>(totals.actions),
                   what.c_str());
      status = 1;
    };
    try {
      kvelan::shell::RunKvelan(0);
    } catch (const kvelan::platform::ProgramExit& exit) {
      const auto& console = walk.ConsoleLinesUtf8();
      if (exit.code != 0)
        fault("the run ended with exit code " + std::to_string(exit.code) + ": " +
              (console.empty() ? "" : console.back()));
      else if (walk.Checking())
        fault("Esc ended the run on a main screen that differs from the one it began with: " +
              walk.Difference());
      else if (console.size() != 2)
        fault("a normal end wrote " + std::to_string(console.size()) + " console lines");
    } catch (const WalkFault& f) {
      fault(f.what);
    } catch (const std::exception& e) {
      fault(std::string("the program threw ") + e.what());
    }
    totals.printJobs += walk.PrintedJobs().size();
    kvelan::platform::SetCurrent(nullptr);
    if (status) break;
  }
  std::printf(
      "seed %u: %llu actions in %d runs, %llu print jobs, %llu checks on the main screen "
      "(Esc presses needed:",
      seed, static_cast<unsigned long long>(totals.actions), runs,
      static_cast<unsigned long long>(totals.printJobs),
      static_cast<unsigned long long>(totals.checks));
  for (const auto& [escapes, count] : totals.escapesNeeded)
    std::printf(" %d: %llu", escapes, static_cast<unsigned long long>(count));
  std::printf(")%s\n", status ? ", FAULT" : "");
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
  return status;
}
