// kvelan-b: the reference in its window, with the short splash pause (55/255 of kvelan's).
#include "platform/platform.h"
#include "platform/window.h"
#include "shell/lifecycle.h"

int main() {
  auto window = kvelan::platform::CreateWindowPlatform();
  kvelan::platform::SetCurrent(window.get());
  kvelan::shell::RunKvelan(216);
}
