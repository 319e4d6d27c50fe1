// Files read and written whole: texts and the nine data files of a folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/datafiles/datafiles.h"

namespace kvelan::tools {

// The whole file; false when it does not open or cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);
// Writes the whole text to the file, making its folder; false with error naming the file.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text, std::string& error);

// Reads the nine files of a folder; one line per file that cannot be read.
std::vector<std::string> ReadDataFiles(const std::filesystem::path& data, DataFiles& files);
// Writes the nine files into out, made if need be. All nine go to temporary names first, so that
// a failure leaves no mix of old and new files; one line per problem.
std::vector<std::string> WriteDataFiles(const DataFiles& files, const std::filesystem::path& out);

}  // namespace kvelan::tools
