// Opens the real window with a known picture and reports what the pointer and keyboard do, for
// the window test under Xvfb. With --idle SECONDS it polls like an idle screen loop for that long
// and reports the CPU time it used; with --paced it reports how many passes per second the two
// drawing loops of the program make (draw, poll and wait; wait for retrace, draw, poll and wait).
//
// Picture: colour c fills x 40c..40c+39 over the whole height. Output lines: "ready", then
// "press X Y BUTTONS" and "release" for the pointer, "key CODE" for each key code, "pointer on"
// after the key s shows the pointer, "quit" on a close or signal. Esc ends with a console line
// and exit code 0.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "input/input.h"
#include "platform/cp866.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace {

using namespace kvelan;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void FillBands(platform::Surface& surface) {
  for (int offset = 0; offset < platform::kPlaneBytes; ++offset) {
    const int colour = (offset % platform::kBytesPerRow) * 8 / 40;
    for (int plane = 0; plane < 4; ++plane)
      surface.planes[plane][offset] = (colour >> plane & 1) ? 0xFF : 0x00;
  }
}

void OnQuit() {
  Say("quit");
  platform::ExitProgram(0);
}

void ReportActions() {
  for (;; input::WaitForInputOrFrame()) {
    const unsigned buttons = platform::Current().PointerButtons();
    if (platform::Current().QuitRequested()) OnQuit();
    if (buttons != 0) {
      int16_t x = 0, y = 0;
      input::GetPointerPosition(x, y);
      Say("press " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons));
      input::WaitForRelease();
      Say("release");
    }
    if (input::KeyAvailable()) {
      const uint8_t code = input::ReadKey();
      Say("key " + std::to_string(code));
      if (code == input::kEscape) return;
      if (code == 's') {
        input::ShowPointer();
        Say("pointer on");
      }
    }
  }
}

double IdleCpuSeconds(int seconds) {
  input::ShowPointer();
  const uint32_t start = platform::Current().Milliseconds();
  const std::clock_t cpuStart = std::clock();
  while (platform::Current().Milliseconds() - start < static_cast<uint32_t>(seconds) * 1000) {
    if (input::ButtonDown()) input::WaitForRelease();
    if (input::KeyAvailable()) input::ReadKey();
    input::WaitForInputOrFrame();
  }
  return static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
}

// Each pass changes the picture a little, as a scrolling list does.
int PassesPerSecond(platform::Surface& surface, bool waitFrame) {
  platform::Platform& host = platform::Current();
  const uint32_t start = host.Milliseconds();
  int passes = 0;
  while (host.Milliseconds() - start < 1000) {
    if (waitFrame) host.WaitFrame();
    surface.planes[3][passes % platform::kPlaneBytes] ^= 0x01;
    host.SurfaceChanged();
    input::ButtonDown();
    input::WaitForInputOrFrame();
    ++passes;
  }
  return passes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool idle = argc == 3 && std::string(argv[1]) == "--idle";
  const bool paced = argc == 2 && std::string(argv[1]) == "--paced";
  const auto window = platform::CreateWindowPlatform();
  platform::SetCurrent(window.get());
  input::SetQuitHandler(OnQuit);
  if (!window->DisplaySuitable() || !input::MousePresent()) {
    Say("no display");
    platform::ExitProgram(2);
  }
  static platform::Surface surface;
  FillBands(surface);
  window->AttachSurface(&surface);
  window->EnterGraphicsMode();
  input::ResetMouse();
  window->SurfaceChanged();
  Say("ready");
  if (idle) {
    const int seconds = std::atoi(argv[2]);
    const double cpu = IdleCpuSeconds(seconds);
    Say("cpu " + std::to_string(cpu) + " s in " + std::to_string(seconds) +
        " s: " + std::to_string(100.0 * cpu / seconds) + " % of a core");
  } else if (paced) {
    Say("draw and poll: " + std::to_string(PassesPerSecond(surface, false)) + " passes/s");
    Say("retrace, draw and poll: " + std::to_string(PassesPerSecond(surface, true)) + " passes/s");
  } else {
    ReportActions();
    window->WriteConsoleLine(
        "       Нормальное завершение..."_cp);  // held until the window is gone
  }
  window->LeaveGraphicsMode();
  platform::ExitProgram(0);
}
