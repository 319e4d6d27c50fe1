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
  Outcome Import(const fs::path& input, bool allRecords = false) const {
    Outcome o;
    ImportOptions options;
    options.allRecords = allRecords;
    options.replace = true;  // the finds of the download alone
    o.errors = ImportDarwinCore(input, source, options, o.report);
    return o;
  }
  std::string Localities() const { return ReadText(source / "localities.csv"); }

  fs::path archive;
};

inline const char* const kLocalitiesHeader =
    "species,x,y,place1,place2,place3,date,herbarium,collector,number\n";

}  // namespace kvelan::tools::testing
