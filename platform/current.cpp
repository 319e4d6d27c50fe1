#include "platform/platform.h"

namespace kvelan::platform {

namespace {
Platform* current = nullptr;
}

Platform& Current() { return *current; }
Platform* CurrentOrNull() { return current; }
void SetCurrent(Platform* platform) { current = platform; }

}  // namespace kvelan::platform
