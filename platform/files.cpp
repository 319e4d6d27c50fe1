#include "platform/files.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace kvelan::platform {

InputFile::~InputFile() {
  if (file_) Close();
}

bool InputFile::Open(const char* name) {
  if (file_) return false;
  file_ = std::fopen(name, "rb");
  return file_ != nullptr;
}

bool InputFile::Seek(int64_t offset) {
  if (!file_ || offset < 0) return false;
  return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

bool InputFile::Read(void* destination, std::size_t count) {
  if (!file_) return false;
  return std::fread(destination, 1, count, file_) == count;
}

bool InputFile::Size(int64_t& size) {
  if (!file_) return false;
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return false;
  const long end = std::ftell(file_);
  if (end < 0 || std::fseek(file_, here, SEEK_SET) != 0) return false;
  size = end;
  return true;
}

bool InputFile::Close() {
  if (!file_) return false;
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
  return std::fclose(std::exchange(file_, nullptr)) == 0;
}

bool FileOpensForReading(const char* name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return false;  // a folder opens as well
  InputFile file;
  return file.Open(name) && file.Close();
}

bool ReplaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool RemoveFile(const char* name) { return std::remove(name) == 0; }

}  // namespace kvelan::platform
