// The file functions of the Linux host: fmemopen gives a stream over memory; renameat2 names a
// file in one step without replacing another, or swaps two names.
#include <fcntl.h>  // AT_FDCWD
#include <stdio.h>  // fmemopen, renameat2
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/files.h"
#include "platform/files_host.h"

namespace kvelan::platform {

// Read-only: the stream never writes to the bytes.
std::FILE* OpenMemoryStream(std::span<const uint8_t> bytes) {
  return fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
}

bool ReplaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

// Where the file system cannot rename without replacing, a second link does the same.
bool RenameNewFile(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  return link(from, to) == 0 && unlink(from) == 0;
}

bool ExchangeNames(const char* a, const char* b) {
  return renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) == 0;
}

void TreatOversizeWritesAsErrors() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kvelan::platform
