// Files by bare name in the current directory, with the status of every step reported, as the
// readers and the print buffer need them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kvelan::platform {

class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  bool Open(const char* name);                      // read-only
  bool Seek(int64_t offset);                        // absolute; a negative offset fails
  bool Read(void* destination, std::size_t count);  // false unless all count bytes arrive
  bool Size(int64_t& size);
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  bool Create(const char* name);  // creates or truncates
  bool Write(const void* source, std::size_t count);
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

// The start-up presence test: a regular file (or a link to one) that opens read-only and closes
// again.
bool FileOpensForReading(const char* name);

// Gives the file `from` the name `to` in one step, replacing a file of that name: a reader sees
// either the old file or the new one, never a part of it.
bool ReplaceFile(const char* from, const char* to);
// False when there was no such file or it could not be removed.
bool RemoveFile(const char* name);

}  // namespace kvelan::platform
