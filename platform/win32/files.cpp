// The file functions that Windows gives: renames that replace or never replace, in one step.
#include <windows.h>
#undef ReplaceFile  // the program's own name, not Windows' A/W pair

#include <cstdio>

#include "platform/files.h"
#include "platform/files_host.h"

namespace kvelan::platform {

// Windows has no stream over memory: a temporary file holds a copy of the bytes.
std::FILE* OpenMemoryStream(std::span<const uint8_t> bytes) {
  std::FILE* stream = std::tmpfile();
  if (!stream) return nullptr;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() ||
      std::fseek(stream, 0, SEEK_SET) != 0) {
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

bool ReplaceFile(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Without MOVEFILE_REPLACE_EXISTING a rename fails when the name is taken.
bool RenameNewFile(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_WRITE_THROUGH) != 0;
}

// Windows cannot swap two names in one step.
bool ExchangeNames(const char*, const char*) { return false; }

// A write beyond a size limit fails on Windows as on a full disk already.
void TreatOversizeWritesAsErrors() {}

}  // namespace kvelan::platform
