/*
 * Saves the converted pictures of a source folder as PNG files while ReadSource is still running.
 * ReadSource calls the sink with each conversion, and the sink writes it through StagedFiles under
 * a temporary name. The final names are given in one pass after the read, unless a write has
 * failed. Problems in the source itself do not hold the files back.
 */
#include "toolkit/commands/preview.h"

#include <functional>

#include "toolkit/datafiles/files.h"
#include "toolkit/georef/world_file.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

// The preview's files go to temporary names first and take their own names only once every one is
// written, so that a write that fails (a full disk) leaves an earlier preview as it was.
class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  // Cleans up a preview that was not committed; after Commit the list is empty and nothing is
  // removed. The error code form is used because a file system error must not leave a destructor
  // as an exception.
  ~StagedFiles() {
    std::error_code ec;
    for (const fs::path& path : paths_) fs::remove(Part(path), ec);
  }

  bool Write(const fs::path& path, const std::function<bool(const fs::path&)>& write,
             std::vector<std::string>& failures) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Listed before the write, so that the destructor also removes a file that was only half
    // written.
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
      // A rename replaces the earlier preview's file of that name; if one fails, it is reported
      // and the rest still go on.
      fs::rename(Part(path), path, ec);
      if (ec) failures.push_back(path.string() + ": " + ec.message());
    }
    paths_.clear();
  }

 private:
  // The suffix follows the whole name, so icon.png is staged as icon.png.part in the same folder.
  static fs::path Part(const fs::path& path) { return path.string() + ".part"; }
  std::vector<fs::path> paths_;
  bool failed_ = false;
};

// The map's world file as it fits the map converted to the screen's size.
void PreviewWorldFile(const fs::path& source, const fs::path& out, const ConvertedPicture& map,
                      StagedFiles& staged, std::vector<std::string>& failures) {
  const std::string name = "resources/map.pgw";
  // The world file is optional; a source without one is no problem.
  if (!fs::exists(source / name)) return;
  std::string bytes;
  WorldFile world;
  std::string error;
  if (!ReadTextFile(source / name, bytes)) {
    failures.push_back(name + ": the file cannot be read");
    return;
  }
  if (!ParseWorldFile(bytes, name, world, error)) {
    failures.push_back(error);
    return;
  }
  // When a map of 832 x 620 becomes 416 x 310, each pixel covers twice the ground in both
  // directions, so the source's world file would no longer fit.
  const std::string text = WorldFileText(ScaleWorldFile(world, map.sourceWidth, map.sourceHeight,
                                                        map.picture.width, map.picture.height));
  staged.Write(
      out / name,
      [&](const fs::path& part) {
        std::string unused;
        return WriteTextFile(part, text, unused);
      },
      failures);
}

}  // namespace

std::vector<std::string> PreviewPictures(const fs::path& source, const fs::path& out,
                                         std::vector<std::string>& warnings,
                                         const ConversionSink& written) {
  std::error_code ec;
  // In the source folder itself the results would overwrite pictures that are already PNG files.
  // An output folder that does not exist yet cannot be the source, so it needs no comparison.
  if (fs::exists(source) && fs::exists(out) && fs::equivalent(source, out, ec))
    return {out.string() + ": the preview goes to another folder than the source"};
  std::vector<std::string> failures;
  StagedFiles staged;
  auto write = [&](const PictureConversion& c) {
    // After a failed write nothing will be committed, so further pictures are skipped, while
    // ReadSource goes on collecting the folder's problems.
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
  // A world file that cannot be read or parsed adds to failures without setting Failed, so the
  // pictures still get their names.
  if (!staged.Failed()) staged.Commit(failures);
  warnings = problems.Warnings();
  std::vector<std::string> lines = problems.Lines();
  lines.insert(lines.end(), failures.begin(), failures.end());
  return lines;
}

}  // namespace kvelan::tools
