#include "catalogue/datafile_error.h"

#include <string>

#include "graphics/unit.h"
#include "platform/cp866.h"
#include "platform/platform.h"

namespace kvelan::catalogue {

void DataFileError(std::string_view cp866Message) {
  graphics::LeaveGraphics();
  auto& console = platform::Current();
  console.WriteConsoleLine("Квеланы Ларимовецкой Области:"_cp);
  console.WriteConsoleLine("       Ненормальное Завершение...."_cp);
  console.WriteConsoleLine("       " + std::string(cp866Message) + "....");
  platform::ExitProgram(1);
}

}  // namespace kvelan::catalogue
