// The printer "PRN" of the Platform interface, written once over the host's print job: the CUPS
// queue on Linux (printer_cups.cpp), the Windows spooler (win32/printer.cpp), the browser's
// download or print dialog (web/printer_web.cpp). Each host gives its one job and its answer to
// PrinterQueueExists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace kvelan::platform {

// One job from open to close; opening gives up a job still open.
class PrintJob {
 public:
  PrintJob() = default;
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  virtual ~PrintJob() = default;

  virtual bool Open(std::string_view title, PrinterFormat format) = 0;
  virtual bool Write(const uint8_t* bytes, std::size_t count) = 0;
  virtual bool Close() = 0;  // true once the queue has taken the job
  virtual void Abandon() = 0;

 protected:
  // Gives the job up after a failure: the answer of the call that failed.
  bool Fail() {
    Abandon();
    return false;
  }
};

// The host's job, which every Platform's printer calls reach.
PrintJob& SystemPrintJob();

}  // namespace kvelan::platform
