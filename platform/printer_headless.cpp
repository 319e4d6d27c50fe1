#include "platform/headless.h"

namespace kvelan::platform {

void HeadlessPlatform::SetPrinterFault(PrinterFault fault, std::size_t afterBytes) {
  printerFault_ = fault;
  printerFaultAfter_ = afterBytes;
}

bool HeadlessPlatform::OpenPrinter(std::string_view jobTitle) {
  if (systemPrinter_) return Platform::OpenPrinter(jobTitle);
  AbandonPrinter();
  if (printerFault_ == PrinterFault::Open) return false;
  printerOpen_ = true;
  return true;
}

bool HeadlessPlatform::WritePrinter(const uint8_t* bytes, std::size_t count) {
  if (systemPrinter_) return Platform::WritePrinter(bytes, count);
  if (!printerOpen_) return false;
  if (printerFault_ == PrinterFault::Write && printerJob_.size() + count > printerFaultAfter_) {
    AbandonPrinter();
    return false;
  }
  printerJob_.insert(printerJob_.end(), bytes, bytes + count);
  return true;
}

bool HeadlessPlatform::ClosePrinter() {
  if (systemPrinter_) return Platform::ClosePrinter();
  if (!printerOpen_ || printerFault_ == PrinterFault::Close) {
    AbandonPrinter();
    return false;
  }
  printedJobs_.push_back(std::move(printerJob_));
  AbandonPrinter();
  return true;
}

void HeadlessPlatform::AbandonPrinter() {
  if (systemPrinter_) {
    Platform::AbandonPrinter();
    return;
  }
  printerOpen_ = false;
  printerJob_.clear();
}

}  // namespace kvelan::platform
