// Darwin Core downloads made for the tests: archives as folders or zips, plain tables, and the
// source folder's map with its world file.
#pragma once

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "tests/builder_fixture.h"
#include "toolkit/import/import.h"

namespace kvelan::tools::testing {

// Files of an archive by name.
using ArchiveFiles = std::map<std::string, std::string>;

inline bool WriteZip(const fs::path& path, const ArchiveFiles& files) {
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) return false;
  for (const auto& [name, content] : files) {
    void* copy = std::malloc(content.size() + 1);
    std::memcpy(copy, content.data(), content.size());
    zip_source_t* source = zip_source_buffer(zip, copy, content.size(), 1);
    if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) return false;
  }
  return zip_close(zip) == 0;
}

// The point at the centre of a map pixel of the degrees world file below.
struct Degrees {
  double latitude, longitude;
};
inline Degrees PixelCentre(int x, int y) { return {60.995 - 0.01 * y, 30.005 + 0.01 * x}; }
inline std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", value);
  return text;
}

// The builder's fixture folder (species 7 "Alba minor" L., 3 "Beta, major" Fisch. with the
// synonym "Beta vulgaris") on a map of 0.01 degree pixels from 30 E, 61 N.
class DwcFolder : public SourceFolder {
 protected:
  void SetUp() override {
    SourceFolder::SetUp();
    Write("resources/map.pgw", "0.01\n0\n0\n-0.01\n30.005\n60.995\n");
    archive = root / "dwc";
  }

 public:
  void WriteArchive(const ArchiveFiles& files) const {
    for (const auto& [name, content] : files) {
      fs::create_directories((archive / name).parent_path());
      std::ofstream(archive / name, std::ios::binary) << content;
    }
  }
  struct Outcome {
    std::vector<std::string> errors;
    std::string report;
    bool Has(const std::string& line) const {
      return report.find(line + "\n") != std::string::npos;
    }
  };
  // The import on four threads, the table cut into small chunks; the same import on one thread,
  // into a copy of the folder, must give the same files, report and errors.
  Outcome Import(const fs::path& input, bool allRecords = false) const {
    ImportOptions options;
    options.allRecords = allRecords;
    options.replace = true;  // the finds of the download alone
    const fs::path alone = root / "source-one-thread";
    fs::remove_all(alone);
    if (fs::exists(source))
      fs::copy(source, alone, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const Outcome one = Run(input, fs::exists(source) ? alone : source, options, 1);
    const Outcome many = Run(input, source, options, 4);
    if (fs::exists(alone)) {
      EXPECT_EQ(FilesOf(alone), FilesOf(source)) << input << " on one thread and on four";
      fs::remove_all(alone);
    }
    EXPECT_EQ(one.report, many.report) << input << " on one thread and on four";
    std::vector<std::string> errors;
    for (std::string e : one.errors) {
      for (std::size_t at; (at = e.find(alone.string())) != std::string::npos;)
        e.replace(at, alone.string().size(), source.string());
      errors.push_back(e);
    }
    EXPECT_EQ(errors, many.errors) << input << " on one thread and on four";
    return many;
  }
  std::string Localities() const { return ReadText(source / "localities.csv"); }

  fs::path archive;

 private:
  Outcome Run(const fs::path& input, const fs::path& folder, ImportOptions options,
              int threads) const {
    Outcome o;
    options.threads = threads;
    options.chunkBytes = threads > 1 ? 61 : 0;
    o.errors = ImportDarwinCore(input, folder, options, o.report);
    return o;
  }
  // Every file under a folder by its path there, with its bytes.
  static std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      files[fs::relative(entry.path(), folder).string()] =
          entry.is_symlink()        ? "(a link to " + fs::read_symlink(entry.path()).string() + ")"
          : entry.is_regular_file() ? ReadText(entry.path())
                                    : "(a folder)";
    return files;
  }

 public:
};

inline const char* const kLocalitiesHeader =
    "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";

}  // namespace kvelan::tools::testing
