// The kinds of download behind DwcSource::Open, and what they share.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "toolkit/dwc/archive.h"

namespace kvelan::tools {

// A file of the disk as bytes; nullptr with error (which names it as name) when it is missing or
// does not open.
std::unique_ptr<ByteSource> OpenFile(const std::filesystem::path& path, const std::string& name,
                                     std::string& error);
// The columns of a plain table from its first line; false with error naming it as name.
bool TableFromFirstLine(ByteSource& source, const std::string& name, DwcTable& table,
                        std::string& error);

// A folder that holds meta.xml, a zip, and a plain table; their data files read in the given
// encoding where meta.xml declares none (empty: the one their bytes show).
std::unique_ptr<DwcSource> OpenFolder(const std::filesystem::path& path,
                                      const std::string& encoding, std::string& error);
std::unique_ptr<DwcSource> OpenZip(const std::filesystem::path& path, const std::string& encoding,
                                   std::string& error);
std::unique_ptr<DwcSource> OpenPlainTable(const std::filesystem::path& path,
                                          const std::string& encoding, std::string& error);

}  // namespace kvelan::tools
