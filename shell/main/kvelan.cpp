// kvelan: the reference in its window.
#include "platform/platform.h"
#include "platform/window.h"
#include "shell/lifecycle.h"

int main() {
  auto window = kvelan::platform::CreateWindowPlatform();
  kvelan::platform::SetCurrent(window.get());
  kvelan::shell::RunKvelan(1000);
}
