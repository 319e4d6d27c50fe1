// The nine data files as bytes, made from a dataset and read back into one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/data_files.h"
#include "toolkit/datafiles/dataset.h"

namespace kvelan::tools {

using catalogue::DataFile;
using enum catalogue::DataFile;
using catalogue::kDataFileNames;

// A stored picture's framing around its size fields and packed data.
inline const std::string kPictureHead = std::string(catalogue::kCloseTag) + " ";
inline const std::string kPictureTail = " " + std::string(catalogue::kOpenTag) + " ";

using DataFiles = std::array<std::vector<uint8_t>, kDataFileCount>;

// Blocks are laid out in catalogue and article order. Fails, with one line per picture, when a
// picture packs to more bytes than its size field or its reader allows.
bool EncodeDataFiles(const Dataset& dataset, DataFiles& files, std::vector<std::string>& errors);

// What was read at each stretch of one file, to name the field at a byte position.
struct FieldSpan {
  std::size_t start, length;
  std::string what;
};
using FieldMap = std::array<std::vector<FieldSpan>, kDataFileCount>;

// Follows the offsets of the catalogue, the article index and the resource index; error names
// the file, the byte position and what is wrong there. Fails as well on what a source folder
// cannot hold: control bytes in texts, pictograms placed elsewhere, hidden icon columns that
// are not white, bytes after the closing tag of the catalogue or the article index.
bool DecodeDataFiles(const DataFiles& files, Dataset& dataset, FieldMap& fields,
                     std::string& error);

// The first byte where rebuilt differs from files, as "FILE: byte N: field: ...", or empty.
std::string FirstDifference(const DataFiles& files, const DataFiles& rebuilt,
                            const FieldMap& fields);

}  // namespace kvelan::tools
