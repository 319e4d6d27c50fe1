// Files by bare name in the current directory, with the status of every step reported, as the
// readers and the print buffer need them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <string>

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
  bool IsOpen() const { return file_ != nullptr || memory_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  const std::span<const uint8_t>* memory_ = nullptr;  // a file of the installed table
  std::size_t position_ = 0;                          // in memory_, which it may lie beyond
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

// Files served from memory by name, so that a test can run a reader thousands of times a second:
// while a table is installed, the files opened for reading (InputFile, the presence test, PNG
// pictures) are the table's and no other name opens. The bytes and the table must stay in place
// until the table is taken away again with nullptr.
using MemoryFileTable = std::map<std::string, std::span<const uint8_t>, std::less<>>;
void InstallMemoryFiles(const MemoryFileTable* table);

// A stream of the named file for reading, from the installed table or the disk; null when the
// file does not open.
std::FILE* OpenForReading(const char* name);

// The start-up presence test: a regular file (or a link to one) that opens read-only and closes
// again.
bool FileOpensForReading(const char* name);

// Gives the file `from` the name `to` in one step, replacing a file of that name: a reader sees
// either the old file or the new one, never a part of it.
bool ReplaceFile(const char* from, const char* to);
// False when there was no such file or it could not be removed.
bool RemoveFile(const char* name);
// True when a file, folder or link of the name is there.
bool NameTaken(const char* name);
// Gives the file `from` the name `to` in one step, unless a file of that name is there already.
bool RenameNewFile(const char* from, const char* to);

// Swaps the names of two files or folders in one step: a reader sees either both as they were or
// both swapped. False when either is missing or the file system cannot swap names.
bool ExchangeNames(const char* a, const char* b);

// A write past the process's file size limit fails as on a full disk, instead of ending the
// process: the command-line tools then clean up and report it.
void TreatOversizeWritesAsErrors();

}  // namespace kvelan::platform
