#include "catalogue/datafile_error.h"

#include <string>

#include "platform/cp866.h"
#include "platform/platform.h"

namespace kvelan::catalogue {

namespace {
LeaveGraphicsHandler leaveGraphics = nullptr;
}  // namespace

void SetLeaveGraphicsHandler(LeaveGraphicsHandler handler) { leaveGraphics = handler; }

void DataFileError(std::string_view cp866Message) {
  if (leaveGraphics) leaveGraphics();
  auto& console = platform::Current();
  console.WriteConsoleLine("Квеланы Ларимовецкой Области:"_cp);
  console.WriteConsoleLine("       Ненормальное Завершение...."_cp);
  console.WriteConsoleLine("       " + std::string(cp866Message) + "....");
  platform::ExitProgram(1);
}

}  // namespace kvelan::catalogue
