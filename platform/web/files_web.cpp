// The memory streams and the renames of the browser's file system (the page's memory). The program
// finishes a file it keeps for the user by replacing the one before it (the export): in the browser
// that file is offered as a download. The other renames stay in the page: the PDF's is printed from
// there.
#include <emscripten.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/files_host.h"

namespace kvelan::platform {

namespace {
// clang-format off
EM_JS(void, PageOfferFile, (const char* name), { Module.kvelan.offerFile(UTF8ToString(name)); });
// clang-format on
}  // namespace

// Read-only: the stream never writes to the bytes.
std::FILE* OpenMemoryStream(std::span<const uint8_t> bytes) {
  return fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
}

bool ReplaceFile(const char* from, const char* to) {
  if (std::rename(from, to) != 0) return false;
  PageOfferFile(to);
  return true;
}

// The page runs one thread: nothing can take the name between the look and the rename.
bool RenameNewFile(const char* from, const char* to) {
  return !NameTaken(to) && std::rename(from, to) == 0;
}

bool ExchangeNames(const char*, const char*) { return false; }

void TreatOversizeWritesAsErrors() {}

}  // namespace kvelan::platform
