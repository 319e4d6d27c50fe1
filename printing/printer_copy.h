// The copies of a finished print buffer (and of the laser soft font) to the printer device "PRN",
// each under its progress box. Every byte goes out as it stands. A print run's bytes travel as
// one job: a laser printer resets its font selection between jobs, so the soft font and the
// buffer that uses it must not be split.
//
// A printer that cannot be reached (no print server, no queue, a queue that rejects the job, a
// transfer that fails) is reported in the message box "Принтер Выключен, Или Отсутствует": the
// job is given up, the copy returns false and the program goes on; the buffer stays on disk.
// A failure of the buffer file or of KVELAN.LSF ends the program.
//
// Call them with the pointer shown or hidden once, as the runs have it; it is the same after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace kvelan::printing {

// The job of one print run: opened by the first copy into it, finished by the last.
class PrinterJob {
 public:
  PrinterJob() = default;
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;
  ~PrinterJob();  // gives up a job that was not finished

  // The job's title in the queue: "Kvelan" unless given.
  bool Open(platform::PrinterFormat format = platform::PrinterFormat::Raw,
            std::string_view title = {});
  bool IsOpen() const { return open_; }
  bool Write(const uint8_t* bytes, std::size_t count);
  bool Finish();  // closes "PRN": the job goes to the printer
  void Abandon();

 private:
  bool open_ = false;
};

// Dot-matrix runs: PRNBUFF.$$$ as a job of its own.
bool SendBufferToPrinter();

// Laser runs: KVELAN.LSF opens the job, PRNBUFF.$$$ follows in it and finishes it.
// SendToLaserPrinter does both; after a failed SendSoftFont the job is already given up.
bool SendSoftFont(PrinterJob& job);
bool SendBufferToLaser(PrinterJob& job);
bool SendToLaserPrinter();

// The message box of a printer out of reach.
void ReportPrinterUnreachable();

// PDF runs: the finished document as one PDF job. A file that cannot be read back is reported
// in a message box like a printer out of reach.
bool SendPdfToPrinter(const char* name);

}  // namespace kvelan::printing
