/*
 * Opens a download in whichever form it comes and gives its tables and data files through one
 * interface. Open looks at the path and passes it to the opener for a folder, a zip or a plain
 * table. ReadDescriptor or ReadHeader fills the table descriptions, which OpenData consults later
 * to choose an encoding, so they have to be filled first.
 */
#include "toolkit/dwc/archive.h"

#include <cctype>
#include <cstdio>

#include "toolkit/dwc/sources.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// The limit is tested after each chunk, so text can pass it by up to one chunk before the read
// fails. On failure text keeps the part read so far.
bool ReadAll(ByteSource& source, uint64_t limit, const std::string& name, std::string& text,
             std::string& error) {
  text.clear();
  char chunk[65536];
  for (;;) {
    std::size_t got = 0;
    if (!source.Read(chunk, sizeof chunk, got, error)) return false;
    if (got == 0) return true;
    text.append(chunk, got);
    if (text.size() > limit) {
      error = name + ": the file is larger than " + std::to_string(limit >> 20) + " MB";
      return false;
    }
  }
}

bool StartsAsZip(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char head[4] = {};
  const std::size_t got = std::fread(head, 1, 4, file);
  std::fclose(file);
  // A zip normally begins with PK and 3, the header of its first entry; an empty one begins with
  // PK and 5, its end record.
  return got == 4 && head[0] == 'P' && head[1] == 'K' && (head[2] == 3 || head[2] == 5);
}

}  // namespace

bool SafeLocation(const std::string& location, std::string& error) {
  const fs::path path(location);
  bool plain = !location.empty() && !path.is_absolute() && location.find('\\') == std::string::npos;
  // A path like "a/../b" fails at its middle part, and "a/" fails because the trailing slash
  // yields an empty last part.
  for (const auto& part : path) plain = plain && !part.empty() && part != "." && part != "..";
  if (!plain)
    error = "the location \"" + Shown(location) + "\" is not a plain name inside the archive";
  return plain;
}

bool DwcSource::ReadWhole(const std::string& location, std::string& text, std::string& error) {
  auto source = OpenBytes(location, error);  // meta.xml tells its own encoding to the parser
  return source && ReadAll(*source, zip_limits::kDescriptorBytes, NameOf(location), text, error);
}

bool DwcSource::ReadDescriptor(const std::string& name, std::string& error) {
  std::string text;
  if (!ReadWhole("meta.xml", text, error)) return false;
  return ParseMetaXml(text, name, core_, extensions_, error);
}

std::unique_ptr<TextSource> DwcSource::OpenData(const std::string& location, std::string& error) {
  auto bytes = OpenBytes(location, error);
  if (!bytes) return nullptr;
  std::string declared;
  // The core table's encoding comes first. An extension that names the same file is asked only
  // while none has been found, and an empty result leaves the choice to the given encoding.
  if (core_.location == location) declared = core_.encoding;
  for (const DwcTable& table : extensions_)
    if (table.location == location && declared.empty()) declared = table.encoding;
  return std::make_unique<TextSource>(std::move(bytes), NameOf(location),
                                      EncodingChoice{declared, givenEncoding_});
}

bool DwcSource::ReadHeader(std::unique_ptr<ByteSource> bytes, const std::string& name,
                           std::string& error) {
  // This text source ends with the call, so reading the rows needs the file opened again.
  TextSource text(std::move(bytes), name, {"", givenEncoding_});
  return TableFromFirstLine(text, name, core_, error);
}

std::unique_ptr<DwcSource> DwcSource::Open(const fs::path& path, const std::string& encoding,
                                           std::string& error) {
  std::error_code ec;
  // The error_code forms return false instead of throwing, so a path that cannot be examined ends
  // in the message about a missing file.
  if (fs::is_directory(path, ec)) {
    if (!fs::exists(path / "meta.xml", ec)) {
      error = path.string() + ": the folder has no meta.xml";
      return nullptr;
    }
    return OpenFolder(path, encoding, error);
  }
  if (!fs::is_regular_file(path, ec)) {
    error = path.string() + ": there is no such file or folder";
    return nullptr;
  }
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The name counts as well as the content, so a .zip file with a damaged start is still treated
  // as a zip and not read as a table.
  if (StartsAsZip(path) || extension == ".zip") return OpenZip(path, encoding, error);
  return OpenPlainTable(path, encoding, error);
}

}  // namespace kvelan::tools
