// The printer "PRN" in the browser. A printer job (the dot-matrix or the laser printer's bytes)
// is offered as a download of exactly those bytes, named after the job; a PDF job holds the
// print document of the PDF printer's pages (pdf_document_web.cpp), which the page hands to the
// browser's print dialog, where it prints or is saved as a PDF.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/print_job.h"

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

class PageJob final : public PrintJob {
 public:
  bool Open(std::string_view title, PrinterFormat format) override {
    job_ = {true, std::string(title), format, {}};
    return true;
  }

  bool Write(const uint8_t* bytes, std::size_t count) override {
    if (!job_.open) return false;
    job_.bytes.insert(job_.bytes.end(), bytes, bytes + count);
    return true;
  }

  bool Close() override {
    if (!job_.open) return false;
    if (job_.format == PrinterFormat::Pdf) PagePrint(job_.bytes.data(), job_.bytes.size());
    else PageDownload((job_.title + ".prn").c_str(), job_.bytes.data(), job_.bytes.size());
    job_ = {};
    return true;
  }

  void Abandon() override { job_ = {}; }

 private:
  struct Job {
    bool open = false;
    std::string title;
    PrinterFormat format = PrinterFormat::Raw;
    std::vector<uint8_t> bytes;
  } job_;
};

}  // namespace

PrintJob& SystemPrintJob() {
  static PageJob job;
  return job;
}

// The browser's downloads and its print dialog are always there.
bool Platform::PrinterQueueExists() { return true; }

}  // namespace kvelan::platform
