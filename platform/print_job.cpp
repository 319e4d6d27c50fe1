/*
 * Forwards Platform's default printer calls to the host's one job, so the calls from opening to
 * closing or abandoning all reach the same object.
 */
#include "platform/print_job.h"

namespace kvelan::platform {

bool Platform::OpenPrinter(std::string_view jobTitle, PrinterFormat format) {
  return SystemPrintJob().Open(jobTitle, format);
}
bool Platform::WritePrinter(const uint8_t* bytes, std::size_t count) {
  return SystemPrintJob().Write(bytes, count);
}
bool Platform::ClosePrinter() { return SystemPrintJob().Close(); }
void Platform::AbandonPrinter() { SystemPrintJob().Abandon(); }

}  // namespace kvelan::platform
