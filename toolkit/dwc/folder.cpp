/*
 * Opens occurrence data lying on disk, either an unpacked archive folder described by its meta.xml
 * or a single table file with a header line. OpenFolder and OpenPlainTable build the source and
 * run its Init, returning null with the error text set when that fails. Both kinds get their bytes
 * through OpenFile, which wraps a C file handle in a FileSource.
 */
#include <cstdio>

#include "toolkit/dwc/sources.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// Owns the file handle and closes it when destroyed; copying is disabled because two owners would
// close it twice.
class FileSource : public ByteSource {
 public:
  FileSource(std::FILE* file, std::string name, uint64_t size)
      : file_(file), name_(std::move(name)), size_(size) {}
  ~FileSource() override { std::fclose(file_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  bool Read(char* buffer, std::size_t capacity, std::size_t& got, std::string& error) override {
    got = std::fread(buffer, 1, capacity, file_);
    // An error after some bytes were read still delivers those bytes. The stream keeps its error
    // flag, so a later read that gets nothing reports it.
    if (got == 0 && std::ferror(file_)) {
      error = name_ + ": the file cannot be read";
      return false;
    }
    return true;
  }
  uint64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  std::string name_;
  uint64_t size_;
};

// --- an unpacked archive -------------------------------------------------------------------------
class FolderArchive : public DwcSource {
 public:
  FolderArchive(const fs::path& root, const std::string& encoding)
      : DwcSource(encoding), root_(root) {}
  // Kept apart from the constructor so that a failure can be returned as text; it must succeed
  // before the source is used.
  bool Init(std::string& error) { return ReadDescriptor(NameOf("meta.xml"), error); }

  // The location is checked by SafeLocation, then walked from the root one part at a time, so that
  // a link in any folder on the way is refused as well as one at the end. The root itself is not
  // tested and may be a link. A part that does not exist passes the walk and is reported by
  // OpenFile.
  std::unique_ptr<ByteSource> OpenBytes(const std::string& location, std::string& error) override {
    if (!SafeLocation(location, error)) {
      error = NameOf("meta.xml") + ": " + error;
      return nullptr;
    }
    fs::path path = root_;
    std::error_code ec;
    for (const auto& part : fs::path(location)) {
      path /= part;
      // symlink_status looks at the link itself, where status would look at its target.
      if (fs::is_symlink(fs::symlink_status(path, ec))) {
        error = NameOf(location) + ": a symbolic link, which is not followed";
        return nullptr;
      }
    }
    return OpenFile(path, NameOf(location), error);
  }
  std::string NameOf(const std::string& location) const override {
    return (root_ / Shown(location, 1000)).string();
  }

 private:
  fs::path root_;
};

// There is just one file, so the location passed to OpenBytes and NameOf is ignored. Each
// OpenBytes opens the file anew, from its first byte.
class PlainTable : public DwcSource {
 public:
  PlainTable(const fs::path& path, const std::string& encoding)
      : DwcSource(encoding), path_(path) {}
  bool Init(std::string& error) {
    auto source = OpenFile(path_, path_.string(), error);
    if (!source || !ReadHeader(std::move(source), path_.string(), error)) return false;
    core_.location = path_.filename().string();
    return true;
  }
  std::unique_ptr<ByteSource> OpenBytes(const std::string&, std::string& error) override {
    return OpenFile(path_, path_.string(), error);
  }
  std::string NameOf(const std::string&) const override { return path_.string(); }

 private:
  fs::path path_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFile(const fs::path& path, const std::string& name,
                                     std::string& error) {
  std::error_code ec;
  // This is false for a folder or a failed lookup too, so those also come out as missing.
  if (!fs::is_regular_file(path, ec)) {
    error = name + ": the file is missing";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = name + ": the file cannot be read";
    return nullptr;
  }
  const uint64_t size = fs::file_size(path, ec);
  // The size is 0 when it cannot be found, so 0 does not prove the file empty.
  return std::make_unique<FileSource>(file, name, ec ? 0 : size);
}

// Takes the column names from the first row. The source must stand at its start, and is read from
// here.
bool TableFromFirstLine(ByteSource& source, const std::string& name, DwcTable& table,
                        std::string& error) {
  RowReader reader(source, {'\n', 0}, name);
  if (reader.Next() != RowReader::Result::Row) {
    // The reader leaves its error empty when it simply ran out of data, which tells an empty file
    // from a failed read.
    error = reader.Error().empty() ? name + ": the file is empty" : reader.Error();
    return false;
  }
  return TableFromHeader(reader.Fields().front(), name, table, error);
}

std::unique_ptr<DwcSource> OpenFolder(const fs::path& path, const std::string& encoding,
                                      std::string& error) {
  auto archive = std::make_unique<FolderArchive>(path, encoding);
  if (!archive->Init(error)) return nullptr;
  return archive;
}

std::unique_ptr<DwcSource> OpenPlainTable(const fs::path& path, const std::string& encoding,
                                          std::string& error) {
  auto table = std::make_unique<PlainTable>(path, encoding);
  if (!table->Init(error)) return nullptr;
  return table;
}

}  // namespace kvelan::tools
