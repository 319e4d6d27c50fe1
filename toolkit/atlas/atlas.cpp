/*
 * Builds a static web atlas from the data files and puts it on disk. WriteAtlas reads and decodes
 * the data, has MakeAtlas compose the pages and pictures in memory, and writes them to a staged
 * folder that takes the place of the target once all are written. MakeAtlas first loads the
 * program's global catalogue tables, because the page makers read names and list order from there.
 */
#include "toolkit/atlas/atlas.h"

#include <fstream>

#include "toolkit/atlas/pages.h"
#include "toolkit/datafiles/datafiles.h"
#include "toolkit/datafiles/files.h"
#include "toolkit/source/staging.h"

namespace kvelan::tools::atlas {

namespace fs = std::filesystem;

namespace {

// Closing before the test matters: buffered text may reach the disk only then, so a full disk
// shows up in the stream state. A failed open leaves the same failed state, so one test covers
// both.
bool WriteText(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return static_cast<bool>(out);
}

// An earlier atlas (or an empty folder) may be replaced; anything else is the user's.
bool Replaceable(const fs::path& out) {
  std::error_code ec;
  if (!fs::exists(out, ec)) return true;
  if (!fs::is_directory(out, ec)) return false;
  return fs::is_empty(out, ec) ||
         (fs::exists(out / "index.html", ec) && fs::exists(out / "atlas.js", ec));
}

// Stops at the first problem, so the result holds one line at most. Creating "img" also creates
// the folder above it, and the picture names already begin with "img/".
std::vector<std::string> WriteFiles(const AtlasFiles& files, const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder / "img", ec);
  if (ec) return {folder.string() + ": " + ec.message()};
  for (const auto& [name, text] : files.texts)
    if (!WriteText(folder / name, text)) return {(folder / name).string() + ": cannot be written"};
  for (const auto& [name, picture] : files.pictures) {
    std::string error;
    if (!platform::WritePng((folder / name).string(), picture, error))
      return {(folder / name).string() + ": " + error};
  }
  return {};
}

}  // namespace

AtlasFiles MakeAtlas(const Dataset& dataset, const PixelDegrees& georeference) {
  // Must come before the page makers: they take species names and the sorted list from these
  // tables, not from the dataset.
  LoadProgramTables(dataset);
  AtlasFiles files;
  files.texts["index.html"] = IndexPage(dataset);
  files.texts["map.html"] = MapPage(dataset);
  files.texts["atlas.js"] = kAtlasScript;
  files.texts["atlas.css"] = kAtlasStyles;
  files.pictures[kMapFile] = dataset.resources.map;
  files.pictures[kLogoFile] = dataset.resources.logo;
  for (std::size_t i = 0; i < dataset.species.size(); ++i) {
    // Pages, pictures and links count species from 1, the vector from 0.
    const int n = static_cast<int>(i) + 1;
    files.texts[SpeciesFile(n)] = SpeciesPage(dataset, n, georeference);
    files.pictures[IconFile(n)] = dataset.species[i].icon;
    files.pictures[PictureFile(n)] = dataset.species[i].picture;
  }
  for (std::size_t a = 0; a < dataset.articles.size(); ++a) {
    const int n = static_cast<int>(a) + 1;
    files.texts[ArticleFile(n)] = ArticlePage(dataset, n);
    for (std::size_t k = 0; k < dataset.articles[a].pictures.size(); ++k)
      files.pictures[ArticlePictureFile(n, static_cast<int>(k) + 1)] =
          dataset.articles[a].pictures[k].picture;
  }
  return files;
}

std::vector<std::string> WriteAtlas(const fs::path& data, const fs::path& given,
                                    std::string& report, const PixelDegrees& georeference) {
  // "atlas/" names the folder atlas: the new one is made beside it, not in it.
  std::error_code ec;
  // For "a/b/" the normal form still ends in a separator and has no file name; parent_path then
  // gives "a/b".
  fs::path out = fs::absolute(given, ec).lexically_normal();
  if (!out.has_filename()) out = out.parent_path();
  DataFiles bytes;
  std::vector<std::string> errors = ReadDataFiles(data, bytes);
  if (!errors.empty()) return errors;
  if (!Replaceable(out))
    return {given.string() +
            ": the folder holds other files than an atlas; name a new or empty one"};
  Dataset dataset;
  FieldMap fields;
  std::string error;
  if (!DecodeDataFiles(bytes, dataset, fields, error)) return {error};
  const AtlasFiles files = MakeAtlas(dataset, georeference);
  // CommitReplacing is reached only after the last file is written; a failure before it returns
  // without touching the target through this function.
  StagedFolder staged(out);
  if (!staged.Open(error)) return {error};
  errors = WriteFiles(files, staged.Path());
  if (!errors.empty()) return {staged.Shown(errors.front())};
  if (!staged.CommitReplacing(error)) return {error};
  // The texts also hold the script and the styles, hence the test for ".html". Two species and one
  // article give 5 pages: index, map, two species and the article.
  const std::size_t pages = static_cast<std::size_t>(
      std::count_if(files.texts.begin(), files.texts.end(),
                    [](const auto& f) { return f.first.ends_with(".html"); }));
  report = given.string() + ": " + std::to_string(pages) + " pages and " +
           std::to_string(files.pictures.size()) + " pictures of " +
           std::to_string(dataset.species.size()) + " species and " +
           std::to_string(dataset.articles.size()) + " articles";
  return {};
}

}  // namespace kvelan::tools::atlas
