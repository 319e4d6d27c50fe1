// The printer "PRN" in the browser. A printer job (the dot-matrix or the laser printer's bytes)
// is offered as a download of exactly those bytes, named after the job; a PDF job holds the
// print document of the PDF printer's pages (pdf_document_web.cpp), which the page hands to the
// browser's print dialog, where it prints or is saved as a PDF.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace kvelan::platform {
namespace {

// clang-format off
EM_JS(void, PageDownload, (const char* name, const uint8_t* bytes, size_t count), {
  Module.kvelan.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count));
});
EM_JS(void, PagePrint, (const uint8_t* bytes, size_t count), {
  Module.kvelan.print(HEAPU8.slice(bytes, bytes + count));
});
// clang-format on

struct Job {
  bool open = false;
  std::string title;
  PrinterFormat format = PrinterFormat::Raw;
  std::vector<uint8_t> bytes;
};

Job& PageJob() {
  static Job job;
  return job;
}

}  // namespace

bool Platform::OpenPrinter(std::string_view jobTitle, PrinterFormat format) {
  Job& job = PageJob();
  job = {true, std::string(jobTitle), format, {}};
  return true;
}

bool Platform::WritePrinter(const uint8_t* bytes, std::size_t count) {
  Job& job = PageJob();
  if (!job.open) return false;
  job.bytes.insert(job.bytes.end(), bytes, bytes + count);
  return true;
}

bool Platform::ClosePrinter() {
  Job& job = PageJob();
  if (!job.open) return false;
  if (job.format == PrinterFormat::Pdf) PagePrint(job.bytes.data(), job.bytes.size());
  else PageDownload((job.title + ".prn").c_str(), job.bytes.data(), job.bytes.size());
  job = {};
  return true;
}

void Platform::AbandonPrinter() { PageJob() = {}; }

// The browser's downloads and its print dialog are always there.
bool Platform::PrinterQueueExists() { return true; }

}  // namespace kvelan::platform
