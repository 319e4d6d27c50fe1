// The program's entry and its three ways out.
#pragma once

namespace kvelan::shell {

// Runs the whole program on the current platform; pauseMs is the splash pause (1000 ms for
// kvelan, 216 ms for kvelan-b). Never returns: every run ends through the platform's Exit.
[[noreturn]] void RunKvelan(int pauseMs);

// Two console lines and exit code 0; the ending of the exit button, Esc and a quit request.
[[noreturn]] void NormalTermination();

}  // namespace kvelan::shell
