// The printer that the Windows printer sink and the GDI pages print on.
#pragma once

#include <string>

namespace kvelan::platform {

// The printer the PRINTER variable names, else Windows' default printer; empty when there is none.
std::wstring ChosenPrinter();

}  // namespace kvelan::platform
