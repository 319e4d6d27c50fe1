// The one fatal error path of the readers, the print buffer and the printer.
#pragma once

#include <string_view>

namespace kvelan::catalogue {

// Back to text through the handler below, three console lines, exit code 1. Usable before
// graphics is entered too.
[[noreturn]] void DataFileError(std::string_view cp866Message);

// Switches the display back to text mode before the lines are written: the shell installs the
// graphics unit's LeaveGraphics; without one the display is left as it is.
using LeaveGraphicsHandler = void (*)();
void SetLeaveGraphicsHandler(LeaveGraphicsHandler handler);

}  // namespace kvelan::catalogue
