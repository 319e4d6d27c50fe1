/*
 * Streams a file from disk to the platform's printer in fixed-size chunks, moving a progress bar
 * as it goes. Raw copies are described by constant tables and share one loop, while the PDF has
 * its own loop because its file errors must not end the program. The job object carries the open
 * state between copies, which lets two files travel in one job. On a printer failure the job is
 * dropped before the message box appears, and false goes back to the caller.
 */
#include "printing/printer_copy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "catalogue/datafile_error.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "printing/print_buffer.h"
#include "ui/boxes.h"

namespace kvelan::printing {
namespace {

constexpr std::string_view kJobTitle = "Kvelan";
constexpr std::string_view kUnreachableTitle = "Печать"_cp;
constexpr std::string_view kUnreachableText = "Принтер Выключен, Или Отсутствует"_cp;
constexpr uint8_t kTitleColour = 12, kTextColour = 9, kStepColour = 9;

// One message for each way the file can fail, so that the shared loop reports in the words of the
// file it is reading.
struct Source {
  const char* name;
  std::string_view openFailure, sizeFailure, readFailure, closeFailure;
};

constexpr Source kBufferSource = {kPrintBufferName, "Невозможно Чтение Из Буфера Принтера"_cp,
                                  "Невозможно Чтение Из Буфера Принтера"_cp,
                                  "Error Reading From Printer Buffer",
                                  "Cannot Close Printer Buffer"};
constexpr Source kSoftFontSource = {
    "KVELAN.LSF", "Acces Denied To File <KVELAN.LSF>", "Error Reading From File <KVELAN.LSF>",
    "Error Reading From File <KVELAN.LSF>", "Cannot Close File <KVELAN.LSF>"};

// Holds its source by reference, so the source must outlive it; the constants below refer to
// constants.
struct Copy {
  const Source& source;
  std::string_view title, text;
  int step;  // bytes per progress step
};

// Also the size of the chunk array in CopyToPrinter: a Copy with a larger step would overrun it.
constexpr int kLargestStep = 400;
constexpr Copy kBufferToPrinter = {kBufferSource, "Печать"_cp, "Ждите Идет Печать"_cp, 200};
constexpr Copy kSoftFont = {kSoftFontSource, "Лазерный Принтер"_cp, "Ждите Идет Загрузка Шрифта"_cp,
                            200};
constexpr Copy kBufferToLaser = {kBufferSource, "Лазерый Принтер"_cp,
                                 "Ждите Идет Передача Данных"_cp, kLargestStep};

void CloseSource(platform::InputFile& file, const Source& source) {
  if (!file.Close()) catalogue::DataFileError(source.closeFailure);
}

// Returns false so that a caller can leave with it in one statement. A failed close ends the
// program before the box is shown.
bool GiveUp(PrinterJob& job, platform::InputFile& file, const Source& source) {
  job.Abandon();
  CloseSource(file, source);
  ReportPrinterUnreachable();
  return false;
}

// Counts whole steps only, matching the loops, which advance the bar only after a full chunk. 1000
// bytes at step 400 give width 2: chunks of 400, 400 and 200, with no advance for the last.
int16_t BarWidth(int64_t size, int step) {
  return static_cast<int16_t>(std::min<int64_t>(size / step, std::numeric_limits<int16_t>::max()));
}

// Opens the job unless an earlier copy of the run did; finishes it when asked to.
bool CopyToPrinter(const Copy& copy, PrinterJob& job, bool finishesJob) {
  const Source& source = copy.source;
  platform::InputFile file;
  if (!file.Open(source.name)) catalogue::DataFileError(source.openFailure);
  // The source is already open here, so a missing file ends the program before this copy opens a
  // job. A job left open by the soft font is reused.
  if (!job.IsOpen() && !job.Open()) return GiveUp(job, file, source);
  int64_t size = 0;
  if (!file.Size(size)) catalogue::DataFileError(source.sizeFailure);
  ui::ProgressBox(copy.title, copy.text, kTitleColour, kTextColour, BarWidth(size, copy.step));
  uint8_t chunk[kLargestStep];
  for (int64_t sent = 0; sent < size;) {
    const auto count = static_cast<std::size_t>(std::min<int64_t>(copy.step, size - sent));
    if (!file.Read(chunk, count)) catalogue::DataFileError(source.readFailure);
    if (!job.Write(chunk, count)) return GiveUp(job, file, source);
    sent += static_cast<int64_t>(count);
    if (count == static_cast<std::size_t>(copy.step)) ui::ProgressStep(kStepColour);
  }
  if (finishesJob && !job.Finish()) return GiveUp(job, file, source);
  CloseSource(file, source);
  return true;
}

// The step of the PDF job's progress box keeps its bar within a box that fits the screen.
constexpr int kPdfBarLimit = 300;
constexpr std::string_view kPdfReadFailure = "Невозможно Чтение Файла PDF"_cp;

// Adding 1 after the division keeps the bar below 300 steps: 1200000 bytes give step 4001 and
// width 299. Below 120000 bytes the step stays at 400.
int PdfStep(int64_t size) {
  return static_cast<int>(std::max<int64_t>(kLargestStep, size / kPdfBarLimit + 1));
}

// Works before the job is open too, since Abandon then only leaves the flag false.
bool GiveUpPdf(PrinterJob& job, std::string_view message) {
  job.Abandon();
  const bool shown = platform::Current().PointerVisible();
  if (shown) input::HidePointer();
  ui::MessageBox(kUnreachableTitle, message);
  if (shown) input::ShowPointer();
  return false;
}

}  // namespace

// The message box wants the pointer hidden and shows it while it waits.
void ReportPrinterUnreachable() {
  const bool shown = platform::Current().PointerVisible();
  if (shown) input::HidePointer();
  ui::MessageBox(kUnreachableTitle, kUnreachableText);
  if (shown) input::ShowPointer();
}

PrinterJob::~PrinterJob() { Abandon(); }

bool PrinterJob::Open(platform::PrinterFormat format, std::string_view title) {
  open_ = platform::Current().OpenPrinter(title.empty() ? kJobTitle : title, format);
  return open_;
}

// A failed write marks the job as closed, so a later Abandon makes no platform call.
bool PrinterJob::Write(const uint8_t* bytes, std::size_t count) {
  if (!open_) return false;
  open_ = platform::Current().WritePrinter(bytes, count);
  return open_;
}

bool PrinterJob::Finish() {
  if (!open_) return false;
  // Cleared before closing, so the destructor does not abandon the job even when the close fails.
  open_ = false;
  return platform::Current().ClosePrinter();
}

void PrinterJob::Abandon() {
  if (open_) platform::Current().AbandonPrinter();
  open_ = false;
}

bool SendBufferToPrinter() {
  PrinterJob job;
  return CopyToPrinter(kBufferToPrinter, job, true);
}

bool SendSoftFont(PrinterJob& job) { return CopyToPrinter(kSoftFont, job, false); }
bool SendBufferToLaser(PrinterJob& job) { return CopyToPrinter(kBufferToLaser, job, true); }

bool SendToLaserPrinter() {
  PrinterJob job;
  // The short circuit matters: after a failed font copy the job is closed, and the buffer copy
  // would open a new one without the font.
  return SendSoftFont(job) && SendBufferToLaser(job);
}

bool SendPdfToPrinter(const char* name) {
  PrinterJob job;
  platform::InputFile file;
  int64_t size = 0;
  if (!file.Open(name) || !file.Size(size)) return GiveUpPdf(job, kPdfReadFailure);
  if (!job.Open(platform::PrinterFormat::Pdf, name)) return GiveUpPdf(job, kUnreachableText);
  const int step = PdfStep(size);
  ui::ProgressBox(kBufferToPrinter.title, kBufferToPrinter.text, kTitleColour, kTextColour,
                  BarWidth(size, step));
  // On the heap because the step grows with the file and has no fixed upper limit.
  std::vector<uint8_t> chunk(static_cast<std::size_t>(step));
  for (int64_t sent = 0; sent < size;) {
    const auto count = static_cast<std::size_t>(std::min<int64_t>(step, size - sent));
    if (!file.Read(chunk.data(), count)) return GiveUpPdf(job, kPdfReadFailure);
    if (!job.Write(chunk.data(), count)) return GiveUpPdf(job, kUnreachableText);
    sent += static_cast<int64_t>(count);
    if (count == static_cast<std::size_t>(step)) ui::ProgressStep(kStepColour);
  }
  file.Close();
  return job.Finish() || GiveUpPdf(job, kUnreachableText);
}

}  // namespace kvelan::printing
