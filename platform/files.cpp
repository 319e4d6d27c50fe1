// The file functions common to every host; files_posix.cpp, win32/files.cpp and
// web/files_web.cpp hold the rest.
#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files_host.h"

namespace kvelan::platform {

namespace {

// Borrowed, not owned; while it is null, names go to the disk.
const MemoryFileTable* memoryFiles = nullptr;

// Uses the table without a null check, so callers test memoryFiles first. The result points into
// the map's own entry and lasts only as long as that entry.
const std::span<const uint8_t>* MemoryFile(const char* name) {
  const auto found = memoryFiles->find(std::string_view(name));
  return found == memoryFiles->end() ? nullptr : &found->second;
}

}  // namespace

void InstallMemoryFiles(const MemoryFileTable* table) { memoryFiles = table; }

std::FILE* OpenForReading(const char* name) {
  if (!memoryFiles) return std::fopen(name, "rb");
  const std::span<const uint8_t>* bytes = MemoryFile(name);
  if (!bytes) return nullptr;
  return OpenMemoryStream(*bytes);
}

InputFile::~InputFile() {
  if (IsOpen()) Close();
}

bool InputFile::Open(const char* name) {
  // An open file is refused rather than replaced, so its handle is not lost.
  if (IsOpen()) return false;
  if (memoryFiles) {
    memory_ = MemoryFile(name);
    position_ = 0;
    return memory_ != nullptr;
  }
  file_ = std::fopen(name, "rb");
  return file_ != nullptr;
}

// A memory file behaves as a disk file does: a seek beyond the end succeeds, the reads there fail.
bool InputFile::Seek(int64_t offset) {
  if (!IsOpen() || offset < 0) return false;
  if (memory_) {
    position_ = static_cast<std::size_t>(offset);
    return true;
  }
  return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

bool InputFile::Read(void* destination, std::size_t count) {
  if (!IsOpen()) return false;
  if (memory_) {
    // position_ may lie past the end, and the clamp keeps the unsigned subtraction from wrapping:
    // 10 bytes at position 15 give 10 - 10 = 0 available.
    const std::size_t available = memory_->size() - std::min(position_, memory_->size());
    const std::size_t n = std::min(count, available);
    if (n > 0) std::memcpy(destination, memory_->data() + position_, n);
    // A short read still advances by what it copied: 8 bytes asked at position 6 of 10 copy 4,
    // move to 10 and return false.
    position_ += n;
    return n == count;
  }
  return std::fread(destination, 1, count, file_) == count;
}

bool InputFile::Size(int64_t& size) {
  if (!IsOpen()) return false;
  if (memory_) {
    size = static_cast<int64_t>(memory_->size());
    return true;
  }
  // The length is found by seeking to the end, so the old position is restored before size is set;
  // the next Read continues where it was.
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return false;
  const long end = std::ftell(file_);
  if (end < 0 || std::fseek(file_, here, SEEK_SET) != 0) return false;
  size = end;
  return true;
}

bool InputFile::Close() {
  if (!IsOpen()) return false;
  // Each exchange clears its member first, so the object counts as closed even when fclose fails
  // and the destructor cannot close it twice.
  if (std::exchange(memory_, nullptr)) return true;
  return std::fclose(std::exchange(file_, nullptr)) == 0;
}

OutputFile::~OutputFile() {
  if (file_) Close();
}

bool OutputFile::Create(const char* name) {
  if (file_) return false;
  file_ = std::fopen(name, "wb");
  return file_ != nullptr;
}

bool OutputFile::Write(const void* source, std::size_t count) {
  if (!file_) return false;
  return std::fwrite(source, 1, count, file_) == count;
}

bool OutputFile::Close() {
  if (!file_) return false;
  // fclose writes out what is still buffered, so a full disk may show only here. The destructor
  // drops this result; a caller that needs it calls Close itself.
  return std::fclose(std::exchange(file_, nullptr)) == 0;
}

bool FileOpensForReading(const char* name) {
  if (memoryFiles) return MemoryFile(name) != nullptr;
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return false;  // a folder opens as well
  InputFile file;
  return file.Open(name) && file.Close();
}

bool RemoveFile(const char* name) { return std::remove(name) == 0; }

bool NameTaken(const char* name) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as taken.
  return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

}  // namespace kvelan::platform
