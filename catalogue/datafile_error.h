// The one fatal error path of the readers, the print buffer and the printer.
#pragma once

#include <string_view>

namespace kvelan::catalogue {

// Ends the program through the abnormal ending the shell installs (back to text mode, the
// console lines, exit code 1). Usable before graphics is entered too.
[[noreturn]] void DataFileError(std::string_view cp866Message);

using AbnormalEndHandler = void (*)(std::string_view cp866Message);
void SetAbnormalEndHandler(AbnormalEndHandler handler);

}  // namespace kvelan::catalogue
