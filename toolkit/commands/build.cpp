#include "toolkit/commands/build.h"

#include <fstream>
#include <functional>

#include "toolkit/datafiles/datafiles.h"
#include "toolkit/georef/world_file.h"
#include "toolkit/source/source.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// All nine go to temporary names first, so that a failure leaves no mix of old and new files.
std::vector<std::string> WriteDataFiles(const DataFiles& files, const fs::path& out) {
  std::error_code ec;
  fs::create_directories(out, ec);
  if (!fs::is_directory(out)) return {out.string() + ": the output folder cannot be made"};
  auto temporary = [&](int i) { return out / (std::string(kDataFileNames[i]) + ".part"); };
  for (int i = 0; i < kDataFileCount; ++i) {
    if (WriteBytes(temporary(i), files[i])) continue;
    for (int j = 0; j <= i; ++j) fs::remove(temporary(j), ec);
    return {(out / kDataFileNames[i]).string() + ": the file cannot be written"};
  }
  std::vector<std::string> errors;
  for (int i = 0; i < kDataFileCount; ++i) {
    fs::rename(temporary(i), out / kDataFileNames[i], ec);
    if (ec) errors.push_back((out / kDataFileNames[i]).string() + ": " + ec.message());
  }
  return errors;
}

bool ReadBytes(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  bytes.assign(text.begin(), text.end());
  return true;
}

}  // namespace

std::vector<std::string> BuildDataFiles(const fs::path& source, const fs::path& out,
                                        std::vector<std::string>& warnings,
                                        const ConversionSink& converted) {
  Dataset dataset;
  Problems problems;
  ReadSource(source, dataset, problems, converted);
  warnings = problems.Warnings();
  if (!problems.Empty()) return problems.Lines();
  DataFiles files;
  std::vector<std::string> errors;
  if (!EncodeDataFiles(dataset, files, errors)) return errors;
  return WriteDataFiles(files, out);
}

std::vector<std::string> BuildDataFiles(const fs::path& source, const fs::path& out,
                                        std::vector<std::string>& warnings) {
  return BuildDataFiles(source, out, warnings, {});
}

std::vector<std::string> BuildDataFiles(const fs::path& source, const fs::path& out) {
  std::vector<std::string> warnings;
  return BuildDataFiles(source, out, warnings);
}

std::string ConversionLine(const PictureConversion& c) {
  const ConvertedPicture& p = c.converted;
  std::string line = c.name + ": " + p.format + " " + std::to_string(p.sourceWidth) + " x " +
                     std::to_string(p.sourceHeight) + " converted to " +
                     std::to_string(p.picture.width) + " x " + std::to_string(p.picture.height) +
                     " in the 16 colours";
  if (p.scaled.width != p.picture.width || p.scaled.height != p.picture.height)
    line += " (the picture " + std::to_string(p.scaled.width) + " x " +
            std::to_string(p.scaled.height) + " on white)";
  if (p.lessDithered) line += ", dithered more coarsely to fit its data file";
  return line;
}

namespace {

// The preview's files go to temporary names first and take their own names only once every one is
// written, so that a write that fails (a full disk) leaves an earlier preview as it was.
class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles() {
    std::error_code ec;
    for (const fs::path& path : paths_) fs::remove(Part(path), ec);
  }

  bool Write(const fs::path& path, const std::function<bool(const fs::path&)>& write,
             std::vector<std::string>& failures) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    paths_.push_back(path);
    if (write(Part(path))) return true;
    failed_ = true;
    failures.push_back(path.string() + ": the file cannot be written");
    return false;
  }
  bool Failed() const { return failed_; }

  // Gives every file its name.
  void Commit(std::vector<std::string>& failures) {
    std::error_code ec;
    for (const fs::path& path : paths_) {
      fs::rename(Part(path), path, ec);
      if (ec) failures.push_back(path.string() + ": " + ec.message());
    }
    paths_.clear();
  }

 private:
  static fs::path Part(const fs::path& path) { return path.string() + ".part"; }
  std::vector<fs::path> paths_;
  bool failed_ = false;
};

// The map's world file as it fits the map converted to the screen's size.
void PreviewWorldFile(const fs::path& source, const fs::path& out, const ConvertedPicture& map,
                      StagedFiles& staged, std::vector<std::string>& failures) {
  const std::string name = "resources/map.pgw";
  if (!fs::exists(source / name)) return;
  std::vector<uint8_t> bytes;
  WorldFile world;
  std::string error;
  if (!ReadBytes(source / name, bytes)) {
    failures.push_back(name + ": the file cannot be read");
    return;
  }
  if (!ParseWorldFile(std::string(bytes.begin(), bytes.end()), name, world, error)) {
    failures.push_back(error);
    return;
  }
  const std::string text = WorldFileText(ScaleWorldFile(world, map.sourceWidth, map.sourceHeight,
                                                        map.picture.width, map.picture.height));
  staged.Write(
      out / name,
      [&](const fs::path& part) {
        return WriteBytes(part, std::vector<uint8_t>(text.begin(), text.end()));
      },
      failures);
}

}  // namespace

std::vector<std::string> PreviewPictures(const fs::path& source, const fs::path& out,
                                         std::vector<std::string>& warnings,
                                         const ConversionSink& written) {
  std::error_code ec;
  if (fs::exists(source) && fs::exists(out) && fs::equivalent(source, out, ec))
    return {out.string() + ": the preview goes to another folder than the source"};
  std::vector<std::string> failures;
  StagedFiles staged;
  auto write = [&](const PictureConversion& c) {
    if (staged.Failed()) return;
    const bool saved = staged.Write(
        out / c.screenName,
        [&](const fs::path& part) {
          std::string error;
          return platform::WritePng(part.string(), c.converted.picture, error);
        },
        failures);
    if (!saved) return;
    if (c.screenName == "resources/map.png")
      PreviewWorldFile(source, out, c.converted, staged, failures);
    if (written) written(c);
  };
  Dataset dataset;
  Problems problems;
  ReadSource(source, dataset, problems, write);
  if (!staged.Failed()) staged.Commit(failures);
  warnings = problems.Warnings();
  std::vector<std::string> lines = problems.Lines();
  lines.insert(lines.end(), failures.begin(), failures.end());
  return lines;
}

std::vector<std::string> ReadDataFiles(const fs::path& data, DataFiles& files) {
  std::vector<std::string> errors;
  for (int i = 0; i < kDataFileCount; ++i) {
    if (!ReadBytes(data / kDataFileNames[i], files[i]))
      errors.push_back((data / kDataFileNames[i]).string() + ": the file cannot be read");
  }
  return errors;
}

std::vector<std::string> ExtractDataFiles(const fs::path& data, const fs::path& source) {
  DataFiles files;
  std::vector<std::string> errors = ReadDataFiles(data, files);
  std::error_code ec;
  if (fs::exists(source) && !(fs::is_directory(source) && fs::is_empty(source, ec)))
    errors.push_back(source.string() + ": the source folder must be new or empty");
  if (!errors.empty()) return errors;
  // Only what rebuilds into the very same files is written.
  Dataset dataset;
  FieldMap fields;
  std::string error;
  if (!DecodeDataFiles(files, dataset, fields, error)) return {error};
  DataFiles rebuilt;
  if (!EncodeDataFiles(dataset, rebuilt, errors)) return errors;
  error = FirstDifference(files, rebuilt, fields);
  if (error.empty() && WriteSource(dataset, source, error)) return {};
  return {error};
}

}  // namespace kvelan::tools
