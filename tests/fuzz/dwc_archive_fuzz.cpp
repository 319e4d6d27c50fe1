// The Darwin Core import as a whole on a mutated download: the first byte chooses a zip read
// from memory or an unpacked archive whose meta.xml and core are the two parts of the rest
// (cut at "@@CORE@@"). The import either refuses with a message or writes a localities.csv that
// the builder reads without a problem.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/png.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/dwc/archive.h"
#include "toolkit/import/import.h"
#include "toolkit/source/text.h"

using namespace kvelan;
using namespace kvelan::tools;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A source folder of two species on a map of 0.01 degree pixels, made once a run.
struct Scratch {
  fs::path root, source, archive, zip;
  Scratch() {
    root =
        fs::temp_directory_path() / ("kvelan-fuzz-dwc-" + std::to_string(std::random_device{}()));
    source = root / "source", archive = root / "archive", zip = root / "download.zip";
    fs::create_directories(source / "resources");
    fs::create_directories(archive);
    WriteFile(source / "species.csv",
              "id,latin,author,russian,importance,category\n1,Alba minor,L.,,0,0\n"
              "2,Beta major,,,0,0\n");
    WriteFile(source / "synonyms.csv", "species,synonym,author\n2,Beta vulgaris,Mill.\n");
    WriteFile(source / "resources/map.pgw", "0.01\n0\n0\n-0.01\n30.005\n60.995\n");
    std::string error;
    platform::IndexedPicture map{416, 310, std::vector<uint8_t>(416 * 310, 7)};
    platform::WritePng((source / "resources/map.png").string(), map, error);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Scratch scratch;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  fs::path input;
  if (data[0] & 1) {
    WriteFile(scratch.zip, rest);
    input = scratch.zip;
  } else {
    const std::size_t cut = rest.find("@@CORE@@");
    WriteFile(scratch.archive / "meta.xml", rest.substr(0, cut));
    WriteFile(scratch.archive / "occurrence.txt",
              cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 8));
    input = scratch.archive;
  }
  // The zip read from memory on its own, as a stream of its core's rows.
  if (data[0] & 1) {
    std::string error;
    if (auto source = DwcSource::OpenZipBytes(rest, "download.zip", error)) {
      if (auto core = source->OpenData(source->Core().location, error)) {
        RowReader reader(*core, source->Core().format, "core");
        for (int n = 0; n < 10000 && reader.Next() == RowReader::Result::Row; ++n) {
        }
      }
    }
  }
  std::error_code ec;
  fs::remove(scratch.source / "localities.csv", ec);
  std::string report;
  const auto errors = ImportDarwinCore(input, scratch.source, ImportOptions{}, report);
  if (!errors.empty()) {
    fuzz::Require(!fs::exists(scratch.source / "localities.csv"), "nothing written on failure");
    return 0;
  }
  std::ifstream in(scratch.source / "localities.csv", std::ios::binary);
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Problems problems;
  const auto rows = ParseCsv(table, "localities.csv",
                             {"species", "x", "y", "place1", "place2", "place3", "date",
                              "herbarium", "collector", "number"},
                             problems);
  fuzz::Require(problems.Empty(), "the written table reads back");
  fuzz::Require(rows.size() <= 400, "at most 400 finds");
  const int widths[] = {50, 50, 50, 20, 10, 20, 10};
  for (const auto& r : rows) {
    for (std::size_t f = 3; f < r.fields.size(); ++f) {
      std::string cp866, problem;
      fuzz::Require(ConvertText(r.fields[f], widths[f - 3], "field", cp866, problem),
                    "every text is one the builder takes");
    }
  }
  return 0;
}
