// The nine data files as bytes, made from a dataset and read back into one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/data_files.h"
#include "tools/build/dataset.h"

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

// Follows the offsets of the catalogue, the article index and the resource index; error names
// the file, the byte position and what is wrong there.
bool DecodeDataFiles(const DataFiles& files, Dataset& dataset, std::string& error);

}  // namespace kvelan::tools
