#include <cstdlib>

#include "platform/platform.h"

namespace kvelan::platform {

namespace {
Platform* current = nullptr;
}

Platform& Current() { return *current; }
Platform* CurrentOrNull() { return current; }
void SetCurrent(Platform* platform) { current = platform; }

void ExitProgram(int code) {
  current->Exit(code);
  std::abort();  // Exit does not return; this keeps the compiler sure of it
}

}  // namespace kvelan::platform
