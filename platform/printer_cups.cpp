// The printer "PRN" of the real program: the system's default print queue (the PRINTER and LPDEST
// variables and lpoptions choose it as for any CUPS client), one raw job from open to close. The
// connection is our own so that a failure at close is seen; the default connection hides it.
#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/print_job.h"

namespace kvelan::platform {
namespace {

// A closed job is watched until the queue has passed it to the printer or failed it. One still
// waiting after this long (a busy or a slow printer) stays queued and counts as taken.
constexpr auto kDeliveryWait = std::chrono::seconds(10);
constexpr auto kDeliveryPoll = std::chrono::milliseconds(20);
constexpr int kConnectTimeoutMs = 30000;

http_t* Connect() {
  return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                      kConnectTimeoutMs, nullptr);
}

// A queue the user named, whether or not the server knows it.
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Failed: the job ended without reaching the printer. Held: it waits on a stopped queue and
// would print whenever someone starts the queue again.
bool Stopped(const cups_dest_t& dest) {
  const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
  return state && std::atoi(state) == IPP_PSTATE_STOPPED;
}

enum class Delivery { Delivered, Failed, Held, Waiting };

class CupsJob final : public PrintJob {
 public:
  ~CupsJob() override { Release(); }

  bool Open(std::string_view title, PrinterFormat format) override {
    Abandon();
    const std::string name(title);
    http_ = Connect();  // null: no print server
    if (!http_) return false;
    dest_ = cupsGetNamedDest(http_, nullptr, nullptr);  // null: no default queue
    if (!dest_) return Fail();
    if (Stopped(*dest_)) return Fail();  // a disabled queue would only hold the job
    job_ = cupsCreateJob(http_, dest_->name, name.c_str(), 0, nullptr);  // 0: refused
    if (job_ == 0) return Fail();
    const char* mimeType = format == PrinterFormat::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
    if (cupsStartDocument(http_, dest_->name, job_, name.c_str(), mimeType, 1) !=
        HTTP_STATUS_CONTINUE)
      return Fail();
    return true;
  }

  bool Write(const uint8_t* bytes, std::size_t count) override {
    if (job_ == 0) return false;
    if (count == 0) return true;
    if (cupsWriteRequestData(http_, reinterpret_cast<const char*>(bytes), count) !=
        HTTP_STATUS_CONTINUE)
      return Fail();
    return true;
  }

  bool Close() override {
    if (job_ == 0) return false;
    const ipp_status_t status = cupsFinishDocument(http_, dest_->name);
    // A server that went away mid-job can still leave an OK status; the connection tells.
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE || httpGetStatus(http_) != HTTP_STATUS_OK ||
        httpError(http_) != 0)
      return Fail();
    const Delivery delivery = AwaitDelivery();
    if (delivery == Delivery::Held) return Fail();
    Release();
    return delivery != Delivery::Failed;
  }

  // A job given up is cancelled, or it would linger as pending; the connection may be in the
  // middle of a request, so the cancel takes a fresh one.
  void Abandon() override {
    if (job_ != 0) {
      httpClose(http_);
      http_ = Connect();
      if (http_) cupsCancelJob2(http_, dest_->name, job_, 0);
    }
    Release();
  }

 private:
  void Release() {
    if (dest_) cupsFreeDests(1, dest_);
    if (http_) httpClose(http_);
    dest_ = nullptr;
    http_ = nullptr;
    job_ = 0;
  }

  Delivery AwaitDelivery() {
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryWait;
    for (;;) {
      const Delivery delivery = JobDelivery();
      if (delivery != Delivery::Waiting) return delivery;
      if (std::chrono::steady_clock::now() >= deadline) return Delivery::Waiting;
      std::this_thread::sleep_for(kDeliveryPoll);
    }
  }

  // Completed: the backend passed every byte on. Aborted, cancelled or stopped: it did not. On a
  // stopped queue (disabled, or its backend failed under the stop-printer policy) it is held.
  Delivery JobDelivery() {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", job_);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char* const kAttributes[] = {"job-state", "job-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  kAttributes);
    ipp_t* response = cupsDoRequest(http_, request, "/");  // frees the request
    if (!response) return Delivery::Held;                  // the server went away: give the job up
    const int state = ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0);
    const bool stopped =
        ippContainsString(ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD),
                          "printer-stopped") != 0;
    const bool answered = ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    if (!answered) return Delivery::Held;
    if (state == IPP_JSTATE_COMPLETED) return Delivery::Delivered;
    if (state >= IPP_JSTATE_STOPPED) return Delivery::Failed;
    if (stopped) return Delivery::Held;
    return Delivery::Waiting;
  }

  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  int job_ = 0;
};

}  // namespace

PrintJob& SystemPrintJob() {
  static CupsJob job;
  return job;
}

bool Platform::PrinterQueueExists() {
  if (Named("PRINTER") || Named("LPDEST")) return true;
  http_t* http = Connect();
  if (!http) return false;
  cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
  const bool exists = dest != nullptr;
  if (dest) cupsFreeDests(1, dest);
  httpClose(http);
  return exists;
}

}  // namespace kvelan::platform
