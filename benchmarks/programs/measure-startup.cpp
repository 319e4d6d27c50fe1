// measure-startup: how long the program takes from process start to the main screen, without
// the splash pause. It runs the whole program (window or headless) with a pause of 0 and ends it
// at its first wait for input, which is where the main screen is presented.
//
//   measure-startup window|headless DATA_DIR
//
// Prints the wall-clock time of that wait as nanoseconds since the epoch, so that a script can
// subtract the moment it started the process (scripts/measure-startup does).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/forwarding.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "shell/lifecycle.h"

namespace {

using kvelan::platform::Platform;

// The real platform, asked to quit once the main screen is on the display; the console stays
// quiet so that only the figure is printed.
class FirstWaitClock : public kvelan::platform::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  void WaitForInputOrFrame() override {
    Inner().WaitForInputOrFrame();  // shows what was drawn
    if (firstWaitNs_ == 0)
      firstWaitNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  }
  bool QuitRequested() override { return firstWaitNs_ != 0 || Inner().QuitRequested(); }
  void WriteConsoleLine(std::string_view) override {}
  [[noreturn]] void Exit(int code) override {
    std::cout << firstWaitNs_ << "\n";
    std::cout.flush();
    ForwardingPlatform::Exit(code);
  }

 private:
  long long firstWaitNs_ = 0;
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
  FirstWaitClock clock(*inner);
  kvelan::platform::SetCurrent(&clock);
  try {
    kvelan::shell::RunKvelan(0);
  } catch (const kvelan::platform::ProgramExit& exit) {
    return exit.code;
  }
}
