#include "catalogue/datafile_error.h"

#include "platform/platform.h"

namespace kvelan::catalogue {

namespace {
AbnormalEndHandler abnormalEnd = nullptr;
}  // namespace

void SetAbnormalEndHandler(AbnormalEndHandler handler) { abnormalEnd = handler; }

void DataFileError(std::string_view cp866Message) {
  if (abnormalEnd) abnormalEnd(cp866Message);
  platform::ExitProgram(1);  // no shell installed its ending: the exit code alone
}

}  // namespace kvelan::catalogue
