// measure-startup: how long the program takes from process start to the main screen, without
// the splash pause. It runs the whole program (window or headless) with a pause of 0 and ends it
// at its first input poll, which is where the main screen is presented.
//
//   measure-startup window|headless DATA_DIR
//
// Prints the wall-clock time of that poll as nanoseconds since the epoch, so that a script can
// subtract the moment it started the process (scripts/measure-startup does).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/headless.h"
#include "platform/window.h"
#include "shell/lifecycle.h"

namespace {

using kvelan::platform::Platform;
using kvelan::platform::Surface;

// Passes everything to the real platform and asks to quit at the first poll after loading.
class FirstPollClock : public Platform {
 public:
  explicit FirstPollClock(Platform& inner) : inner_(inner) {}

  void AttachSurface(const Surface* s) override { inner_.AttachSurface(s); }
  void SurfaceChanged() override { inner_.SurfaceChanged(); }
  void EnterGraphicsMode() override { inner_.EnterGraphicsMode(); }
  void LeaveGraphicsMode() override { inner_.LeaveGraphicsMode(); }
  void WaitFrame() override { inner_.WaitFrame(); }
  void Pause(int ms) override { inner_.Pause(ms); }
  uint32_t Milliseconds() override { return inner_.Milliseconds(); }
  bool PointerReset() override { return inner_.PointerReset(); }
  void ShowPointer() override { inner_.ShowPointer(); }
  void HidePointer() override { inner_.HidePointer(); }
  bool PointerVisible() override { return inner_.PointerVisible(); }
  void PointerPosition(int& x, int& y) override { inner_.PointerPosition(x, y); }
  uint8_t PointerButtons() override {
    Note();
    return inner_.PointerButtons();
  }
  void SetPointerPosition(int x, int y) override { inner_.SetPointerPosition(x, y); }
  void LimitPointerX(int a, int b) override { inner_.LimitPointerX(a, b); }
  void LimitPointerY(int a, int b) override { inner_.LimitPointerY(a, b); }
  bool KeyAvailable() override {
    Note();
    return inner_.KeyAvailable();
  }
  uint8_t ReadKey() override { return inner_.ReadKey(); }
  bool QuitRequested() override { return noted_ || inner_.QuitRequested(); }
  void WriteConsoleLine(std::string_view line) override { static_cast<void>(line); }
  [[noreturn]] void Exit(int code) override {
    std::cout << firstPollNs_ << "\n";
    std::cout.flush();
    inner_.Exit(code);
    std::abort();  // the inner Exit does not return
  }
  bool DisplaySuitable() override { return inner_.DisplaySuitable(); }
  uint64_t AvailableMemory() override { return inner_.AvailableMemory(); }
  uint64_t FreeDiskSpace() override { return inner_.FreeDiskSpace(); }

 private:
  void Note() {
    if (noted_) return;
    inner_.SurfaceChanged();
    inner_.WaitFrame();  // the main screen is on the display once this frame is presented
    firstPollNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    noted_ = true;
  }

  Platform& inner_;
  bool noted_ = false;
  long long firstPollNs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: measure-startup window|headless DATA_DIR\n";
    return 2;
  }
  std::unique_ptr<Platform> inner;
  if (std::string(argv[1]) == "window") inner = kvelan::platform::CreateWindowPlatform();
  else inner = std::make_unique<kvelan::platform::HeadlessPlatform>();
  std::filesystem::current_path(argv[2]);
  FirstPollClock clock(*inner);
  kvelan::platform::SetCurrent(&clock);
  try {
    kvelan::shell::RunKvelan(0);
  } catch (const kvelan::platform::ProgramExit& exit) {
    return exit.code;
  }
}
