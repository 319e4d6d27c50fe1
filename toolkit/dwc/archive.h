// A Darwin Core download as the import reads it: an archive (a zip or its unpacked folder)
// described by its meta.xml, or a plain delimited table whose header names the terms.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/dwc/encoding.h"
#include "toolkit/dwc/meta.h"
#include "toolkit/dwc/rows.h"

namespace kvelan::tools {

// Limits on what a zip entry may inflate to: a real download of a few gigabytes goes through,
// a zip bomb stops early (deflate reaches about 1000:1 on zeros; occurrence text about 10:1).
namespace zip_limits {
inline constexpr uint64_t kEntryBytes = 16ull << 30, kTotalBytes = 64ull << 30;
inline constexpr uint64_t kRatio = 100, kRatioFreeBytes = 64ull << 20;
inline constexpr uint64_t kDescriptorBytes = 4 << 20;  // meta.xml, eml.xml
}  // namespace zip_limits

class DwcSource {
 public:
  // A zip (by its content, whatever its name), a folder with meta.xml, or a plain table. A zip
  // without meta.xml that holds one file is that file as a plain table.
  // Its data files are read in the encoding meta.xml declares, else in the given one (empty for
  // none), else in the one their bytes show.
  static std::unique_ptr<DwcSource> Open(const std::filesystem::path& path,
                                         const std::string& encoding, std::string& error);
  static std::unique_ptr<DwcSource> Open(const std::filesystem::path& path, std::string& error) {
    return Open(path, "", error);
  }
  // A zip held in memory (which must outlive the source).
  static std::unique_ptr<DwcSource> OpenZipBytes(std::string_view bytes, const std::string& name,
                                                 std::string& error);
  virtual ~DwcSource() = default;

  const DwcTable& Core() const { return core_; }
  const std::vector<DwcTable>& Extensions() const { return extensions_; }
  // The text of a data file named by the descriptor, in UTF-8: looked up inside the archive or
  // folder, never a path out of it.
  std::unique_ptr<TextSource> OpenData(const std::string& location, std::string& error);
  // How the data file is called in messages: "ARCHIVE/occurrence.txt" or the table's path.
  virtual std::string NameOf(const std::string& location) const = 0;

 protected:
  explicit DwcSource(std::string encoding = "") : givenEncoding_(std::move(encoding)) {}
  bool ReadDescriptor(const std::string& name, std::string& error);
  virtual bool ReadWhole(const std::string& location, std::string& text, std::string& error);
  // The bytes of a data file as they are stored.
  virtual std::unique_ptr<ByteSource> OpenBytes(const std::string& location,
                                                std::string& error) = 0;
  // A plain table's columns from the first line of its bytes.
  bool ReadHeader(std::unique_ptr<ByteSource> bytes, const std::string& name, std::string& error);

  std::string givenEncoding_;

  DwcTable core_;
  std::vector<DwcTable> extensions_;
};

// A location as meta.xml gives it: a relative path of plain parts, without "..", "." or an
// empty part; false with the reason in error.
bool SafeLocation(const std::string& location, std::string& error);

}  // namespace kvelan::tools
