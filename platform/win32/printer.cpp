// The printer "PRN" on Windows: the default printer, or the one the PRINTER variable names, one
// RAW job through the spooler from open to close, so the bytes reach the printer unchanged.
#include <windows.h>
#include <winspool.h>
#undef OpenPrinter  // the sink's own names, not the spooler's A/W pair

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/print_job.h"
#include "platform/win32/printers.h"
#include "platform/win32/wide.h"

namespace kvelan::platform {
namespace {

class SpoolerJob final : public PrintJob {
 public:
  ~SpoolerJob() override { Abandon(); }

  bool Open(std::string_view title, PrinterFormat format) override {
    Abandon();
    if (format != PrinterFormat::Raw) return false;  // the PDF pages go through GDI instead
    std::wstring printer = ChosenPrinter();
    if (printer.empty() || !::OpenPrinterW(printer.data(), &printer_, nullptr)) return Fail();
    std::wstring name = WideFromCp866(title);
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W document{name.data(), nullptr, dataType};
    job_ = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&document));
    if (job_ == 0) return Fail();
    return true;
  }

  bool Write(const uint8_t* bytes, std::size_t count) override {
    if (job_ == 0) return false;
    while (count > 0) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 20));
      DWORD written = 0;
      if (!::WritePrinter(printer_, const_cast<uint8_t*>(bytes), chunk, &written) ||
          written != chunk)
        return Fail();
      bytes += chunk;
      count -= chunk;
    }
    return true;
  }

  bool Close() override {
    if (job_ == 0) return false;
    job_ = 0;
    const bool ended = EndDocPrinter(printer_) != 0;
    const bool closed = ::ClosePrinter(std::exchange(printer_, nullptr)) != 0;
    return ended && closed;
  }

  // A job given up is deleted from the queue rather than printed in part.
  void Abandon() override {
    if (job_ != 0) {
      SetJobW(printer_, job_, 0, nullptr, JOB_CONTROL_DELETE);
      EndDocPrinter(printer_);
    }
    Release();
  }

 private:
  void Release() {
    if (printer_) ::ClosePrinter(printer_);
    printer_ = nullptr;
    job_ = 0;
  }

  HANDLE printer_ = nullptr;
  DWORD job_ = 0;  // the spooler's number of the open job
};

}  // namespace

PrintJob& SystemPrintJob() {
  static SpoolerJob job;
  return job;
}

std::wstring ChosenPrinter() {
  if (const wchar_t* named = _wgetenv(L"PRINTER"); named && *named) return named;
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(size > 0 ? size - 1 : 0);  // without the terminating zero
  return name;
}

bool Platform::PrinterQueueExists() { return !ChosenPrinter().empty(); }

}  // namespace kvelan::platform
