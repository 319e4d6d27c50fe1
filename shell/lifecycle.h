// The program's entry and its three ways out.
#pragma once

#include <string_view>

namespace kvelan::shell {

// Runs the whole program on the current platform; pauseMs is the splash pause (1000 ms for
// kvelan, 216 ms for kvelan-b). Never returns: every run ends through the platform's Exit.
[[noreturn]] void RunKvelan(int pauseMs);

// Every ending leaves graphics and writes the program's title and its own lines to the console.

// Two console lines and exit code 0; the ending of the exit button, Esc and a quit request.
[[noreturn]] void NormalTermination();

// Three console lines naming the failed read, and exit code 1: the ending of a data-file error,
// ready to be installed as the readers' fatal error path.
[[noreturn]] void AbnormalTermination(std::string_view cp866Message);

}  // namespace kvelan::shell
