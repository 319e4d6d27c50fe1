/*
 * Collects print jobs in memory, or passes the printer calls to the base Platform while
 * systemPrinter_ is set. A job runs from OpenPrinter through its WritePrinter calls to
 * ClosePrinter, which files bytes and format at the same index of two lists. The fault set
 * beforehand decides which of these steps fails.
 */
#include "platform/headless.h"

namespace kvelan::platform {

void HeadlessPlatform::SetPrinterFault(PrinterFault fault, std::size_t afterBytes) {
  printerFault_ = fault;
  printerFaultAfter_ = afterBytes;
}

bool HeadlessPlatform::OpenPrinter(std::string_view jobTitle, PrinterFormat format) {
  if (systemPrinter_) return Platform::OpenPrinter(jobTitle, format);
  // A job still open is dropped here, so its bytes cannot run into the new one.
  AbandonPrinter();
  if (printerFault_ == PrinterFault::Open || printerFault_ == PrinterFault::NoQueue) return false;
  printerOpen_ = true;
  printerFormat_ = format;
  return true;
}

bool HeadlessPlatform::WritePrinter(const uint8_t* bytes, std::size_t count) {
  if (systemPrinter_) return Platform::WritePrinter(bytes, count);
  if (!printerOpen_) return false;
  // With a limit of 100 and 90 bytes held, 10 more are taken, but 11 drop the whole job.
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
  printedFormats_.push_back(printerFormat_);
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

bool HeadlessPlatform::PrinterQueueExists() {
  if (systemPrinter_) return Platform::PrinterQueueExists();
  return printerFault_ != PrinterFault::NoQueue;
}

}  // namespace kvelan::platform
