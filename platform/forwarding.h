// A platform that passes every call on to another one. A tool or a test that watches or changes
// a few calls of a real platform derives from it and overrides only those.
#pragma once

#include <cstdlib>

#include "platform/platform.h"

namespace kvelan::platform {

// Each override makes the same call on the wrapped platform and hands back its result unchanged.
// Calls that the wrapped platform makes on itself do not come back through this object, so an
// override in a derived class sees only the calls made on the wrapper.
class ForwardingPlatform : public Platform {
 public:
  // Only a reference is kept: the wrapped platform must outlive this object and is not destroyed
  // with it.
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

  void AttachSurface(const Surface* surface) override { inner_.AttachSurface(surface); }
  void SurfaceChanged() override { inner_.SurfaceChanged(); }
  void EnterGraphicsMode() override { inner_.EnterGraphicsMode(); }
  void LeaveGraphicsMode() override { inner_.LeaveGraphicsMode(); }
  void WaitFrame() override { inner_.WaitFrame(); }
  void Pause(int milliseconds) override { inner_.Pause(milliseconds); }
  uint32_t Milliseconds() override { return inner_.Milliseconds(); }
  // The wait follows the wrapped platform's input. A derived class that supplies keys of its own
  // has to override this together with KeyAvailable and ReadKey, or the wait will not notice them.
  void WaitForInputOrFrame() override { inner_.WaitForInputOrFrame(); }

  bool PointerReset() override { return inner_.PointerReset(); }
  void ShowPointer() override { inner_.ShowPointer(); }
  void HidePointer() override { inner_.HidePointer(); }
  bool PointerVisible() override { return inner_.PointerVisible(); }
  void PointerPosition(int& x, int& y) override { inner_.PointerPosition(x, y); }
  uint8_t PointerButtons() override { return inner_.PointerButtons(); }
  void SetPointerPosition(int x, int y) override { inner_.SetPointerPosition(x, y); }
  void LimitPointerX(int x1, int x2) override { inner_.LimitPointerX(x1, x2); }
  void LimitPointerY(int y1, int y2) override { inner_.LimitPointerY(y1, y2); }

  bool KeyAvailable() override { return inner_.KeyAvailable(); }
  uint8_t ReadKey() override { return inner_.ReadKey(); }
  bool QuitRequested() override { return inner_.QuitRequested(); }

  void WriteConsoleLine(std::string_view cp866) override { inner_.WriteConsoleLine(cp866); }
  [[noreturn]] void Exit(int code) override {
    // An Exit that throws, as HeadlessPlatform's does, passes through here and never reaches the
    // abort.
    inner_.Exit(code);
    std::abort();  // Exit does not return; this keeps the compiler sure of it
  }

  bool DisplaySuitable() override { return inner_.DisplaySuitable(); }
  uint64_t AvailableMemory() override { return inner_.AvailableMemory(); }
  uint64_t FreeDiskSpace() override { return inner_.FreeDiskSpace(); }

  // Default arguments follow the static type of the call, so the default is repeated for calls
  // made through this class; the chosen format is then passed on explicitly.
  bool OpenPrinter(std::string_view jobTitle, PrinterFormat format = PrinterFormat::Raw) override {
    return inner_.OpenPrinter(jobTitle, format);
  }
  bool WritePrinter(const uint8_t* bytes, std::size_t count) override {
    return inner_.WritePrinter(bytes, count);
  }
  bool ClosePrinter() override { return inner_.ClosePrinter(); }
  void AbandonPrinter() override { inner_.AbandonPrinter(); }
  bool PrinterQueueExists() override { return inner_.PrinterQueueExists(); }

 protected:
  // An override reaches the original behaviour through this; calling its own method by plain name
  // would recurse.
  Platform& Inner() { return inner_; }

 private:
  Platform& inner_;
};

}  // namespace kvelan::platform
