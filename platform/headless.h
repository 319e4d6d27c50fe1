// The headless platform: the same interface as the window, driven by a script applied
// deterministically as the program waits, with a virtual clock, injectable probe results,
// captured console lines and pixel access.
//
// Timing: every step carries a delay in milliseconds after the step before it was applied. Steps
// are applied only while the program waits for input, one input event per wait, so that the
// program sees each event of the script as it would in the window: a press before the release
// that follows it, a release before the next press. Reads never move the clock. A wait after
// drawing shows the frame: when the current 60 Hz frame has been shown already, the clock moves
// to the start of the next one; then a step that is due is applied. A wait with nothing drawn
// applies the next step, moving the clock straight to it when it is not due yet (as the window
// blocks on its event queue). WaitFrame moves the clock by one frame, Pause by its length,
// taking the snapshots due in it. When the script is used up, a wait with nothing to apply moves
// the clock by 100 ms and reports a quit request, once nothing is pending (or 10 s after the last
// step, for a program that never reads what is).
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input_state.h"
#include "platform/platform.h"

namespace kvelan::platform {

struct ScriptStep {
  enum class Kind { Move, Press, Release, Key, Snapshot, Quit, Wait };
  Kind kind = Kind::Wait;
  uint32_t delayMs = 0;          // after the previous step
  int x = 0, y = 0;              // Move
  uint8_t button = kLeftButton;  // Press, Release
  std::vector<uint8_t> codes;    // Key: one code, or 0 and a scan code
  std::string path;              // Snapshot: PNG file to write
};

// Thrown by Exit() so that a whole program run can end inside a test.
struct ProgramExit {
  int code;
};

// Where the headless printer fails. Write: the write that would take the job beyond the given
// number of bytes. NoQueue: there is no print queue at all, so a job cannot be opened either.
enum class PrinterFault { None, Open, Write, Close, NoQueue };

struct Probes {
  bool pointerPresent = true;
  bool displaySuitable = true;
  uint64_t availableMemory = 64ull << 20;
  uint64_t freeDiskSpace = 1ull << 30;
};

class HeadlessPlatform : public InputPlatform {
 public:
  HeadlessPlatform();

  // --- Test control ------------------------------------------------------------------------------
  void SetProbes(const Probes& probes) { probes_ = probes; }
  void Queue(const ScriptStep& step);
  void Move(int x, int y, uint32_t delayMs = 0);
  void Press(uint8_t button = kLeftButton, uint32_t delayMs = 0);
  void Release(uint8_t button = kLeftButton, uint32_t delayMs = 0);
  void Click(int x, int y);  // move, press, release
  void Key(uint8_t code, uint32_t delayMs = 0);
  void TwoCodeKey(uint8_t scanCode, uint32_t delayMs = 0);
  void Snapshot(const std::string& pngPath, uint32_t delayMs = 0);
  void RequestQuit(uint32_t delayMs = 0);
  bool ScriptDone() const { return script_.empty(); }

  const std::vector<std::string>& ConsoleLinesUtf8() const { return console_; }
  uint8_t Pixel(int x, int y) const;
  bool SavePng(const std::string& path) const;
  bool GraphicsMode() const { return graphics_; }
  int PointerHideCount() const { return Input().Pointer().HideCount(); }  // 0 when visible
  uint32_t InputWaits() const { return inputWaits_; }
  uint32_t FramesWaited() const { return framesWaited_; }

  // The printer records every job it took; told to, it fails instead. Or the jobs go to the
  // system's default print queue, as the window's do.
  void SetPrinterFault(PrinterFault fault, std::size_t afterBytes = 0);
  void UseSystemPrinter() { systemPrinter_ = true; }
  const std::vector<std::vector<uint8_t>>& PrintedJobs() const { return printedJobs_; }
  const std::vector<PrinterFormat>& PrintedFormats() const { return printedFormats_; }  // by job
  bool PrinterJobOpen() const { return printerOpen_; }

  // --- Platform
  // ------------------------------------------------------------------------------------
  void AttachSurface(const Surface* surface) override { surface_ = surface; }
  void SurfaceChanged() override { drewSinceWait_ = true; }
  void EnterGraphicsMode() override { graphics_ = true; }
  void LeaveGraphicsMode() override { graphics_ = false; }
  void WaitFrame() override;
  void Pause(int milliseconds) override;
  uint32_t Milliseconds() override { return static_cast<uint32_t>(clockUs_ / 1000); }
  void WaitForInputOrFrame() override;

  void WriteConsoleLine(std::string_view cp866) override;
  [[noreturn]] void Exit(int code) override;

  bool DisplaySuitable() override { return probes_.displaySuitable; }
  uint64_t AvailableMemory() override { return probes_.availableMemory; }
  uint64_t FreeDiskSpace() override { return probes_.freeDiskSpace; }

  bool OpenPrinter(std::string_view jobTitle, PrinterFormat format = PrinterFormat::Raw) override;
  bool WritePrinter(const uint8_t* bytes, std::size_t count) override;
  bool ClosePrinter() override;
  void AbandonPrinter() override;
  bool PrinterQueueExists() override;

 private:
  static constexpr uint64_t kFrameUs = 16667;  // one 60 Hz frame
  static constexpr uint64_t kIdleWaitUs = 100000;
  static constexpr uint64_t kGiveUpUs = 10000000;

  bool PointingDevicePresent() override { return probes_.pointerPresent; }

  void ShowFrame();
  bool ApplyDueSteps();
  void EndOfScript();
  void Apply(const ScriptStep& step);
  uint64_t NextStepDueUs() const { return lastStepUs_ + uint64_t{script_.front().delayMs} * 1000; }
  uint64_t FrameIndex() const { return clockUs_ / kFrameUs; }

  const Surface* surface_ = nullptr;
  Probes probes_;
  std::deque<ScriptStep> script_;
  uint64_t clockUs_ = 0;
  uint64_t lastStepUs_ = 0;  // when the previous step was applied
  bool drewSinceWait_ = false;
  bool framesShown_ = false;
  uint64_t shownFrame_ = 0;  // the frame of the latest showing, once there was one
  bool graphics_ = false;
  uint32_t inputWaits_ = 0;
  uint32_t framesWaited_ = 0;
  std::vector<std::string> console_;
  bool systemPrinter_ = false;
  PrinterFault printerFault_ = PrinterFault::None;
  std::size_t printerFaultAfter_ = 0;
  bool printerOpen_ = false;
  std::vector<uint8_t> printerJob_;
  PrinterFormat printerFormat_ = PrinterFormat::Raw;
  std::vector<std::vector<uint8_t>> printedJobs_;
  std::vector<PrinterFormat> printedFormats_;
};

}  // namespace kvelan::platform
