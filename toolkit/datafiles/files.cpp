/*
 * Moves whole files between disk and memory in binary mode, so line ends and byte values stay as
 * they are. The two text functions handle one file each. WriteDataFiles builds on WriteTextFile in
 * two passes, first writing temporary files and then renaming them, and ReadDataFiles calls
 * ReadTextFile for each name.
 */
#include "toolkit/datafiles/files.h"

#include <fstream>
#include <sstream>

namespace kvelan::tools {

namespace fs = std::filesystem;

bool ReadTextFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // An empty file sets the fail state of s, not of in, so it still counts as read and gives an
  // empty text.
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a write that fails late, as on a full disk, shows in the test
  // below.
  out.close();
  if (out) return true;
  error = path.string() + ": the file cannot be written";
  return false;
}

std::vector<std::string> WriteDataFiles(const DataFiles& files, const fs::path& out) {
  std::error_code ec;
  fs::create_directories(out, ec);
  // The result of making the folder is not looked at; what matters is that a folder is there now.
  if (!fs::is_directory(out)) return {out.string() + ": the output folder cannot be made"};
  auto temporary = [&](int i) { return out / (std::string(kDataFileNames[i]) + ".part"); };
  for (int i = 0; i < kDataFileCount; ++i) {
    const std::string_view bytes(reinterpret_cast<const char*>(files[i].data()), files[i].size());
    std::string error;
    if (WriteTextFile(temporary(i), bytes, error)) continue;
    // Includes file i itself, which may be partly written. The files under their final names have
    // not been touched yet.
    for (int j = 0; j <= i; ++j) fs::remove(temporary(j), ec);
    // The message names the final file rather than the temporary one that WriteTextFile reported.
    return {(out / kDataFileNames[i]).string() + ": the file cannot be written"};
  }
  std::vector<std::string> errors;
  for (int i = 0; i < kDataFileCount; ++i) {
    fs::rename(temporary(i), out / kDataFileNames[i], ec);
    if (ec) errors.push_back((out / kDataFileNames[i]).string() + ": " + ec.message());
  }
  return errors;
}

std::vector<std::string> ReadDataFiles(const fs::path& data, DataFiles& files) {
  std::vector<std::string> errors;
  for (int i = 0; i < kDataFileCount; ++i) {
    std::string text;
    // A file that cannot be read leaves its old bytes in files[i], and the loop goes on to the
    // next.
    if (ReadTextFile(data / kDataFileNames[i], text)) files[i].assign(text.begin(), text.end());
    else errors.push_back((data / kDataFileNames[i]).string() + ": the file cannot be read");
  }
  return errors;
}

}  // namespace kvelan::tools
