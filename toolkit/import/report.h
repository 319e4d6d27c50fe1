// What an import did, gathered as it goes: the records read, used and written, those set aside
// by reason with the first of each, and the texts it had to change; and that record as the
// report the curator reads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvelan::tools {

// Why a record is set aside, in the order the report lists them.
enum Reason {
  kNoCoordinates,
  kNotNumbers,
  kOutside,
  kUnknownDatum,
  kNotSpecimen,
  kNoName,
  kNotInCatalogue,
  kLongRow,
  kReasons
};

struct Tally {
  uint64_t count = 0;
  std::string first;  // "FILE:LINE: detail" of the first one
  void Add(const std::string& file, int64_t line, const std::string& detail) {
    if (count++ == 0) first = file + ":" + std::to_string(line) + ": " + detail;
  }
};

// Bounds on what is kept while reading, whatever the input holds.
constexpr std::size_t kTrackedNames = 2000;     // names with candidates, for a new catalogue
constexpr std::size_t kCountedNames = 100000;   // names whose records are counted
constexpr std::size_t kExtensionRows = 200000;  // taxa and Russian names kept from extensions
constexpr std::size_t kCountedKinds = 1000;     // basisOfRecord values counted

// A data file read in an encoding other than UTF-8.
struct FileEncoding {
  std::string file, described;  // "windows-1251 (found from the bytes)"
  uint64_t undefined = 0;       // bytes the encoding does not define
};

// What became of the finds a folder's localities.csv held.
struct EarlierFindsKept {
  bool merged = false;        // the download's finds were added to them
  bool keptAside = false;     // the earlier file was kept as localities.csv.bak
  std::size_t count = 0;      // finds the earlier file held
  uint64_t alreadyThere = 0;  // records of the download that were one of them
};

struct ImportReport {
  uint64_t read = 0, used = 0, written = 0;
  uint64_t overTracked = 0;     // records of names beyond the first kTrackedNames
  uint64_t leftOutSpecies = 0;  // records of the species a new catalogue leaves out
  Tally setAside[kReasons], badDates, malformedUtf8;
  int replaced = 0, cuts = 0;  // characters code page 866 lacks; fields cut to their width
  // Records by the name left out, looked up by any text without a copy of it.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, uint64_t, NameHash, std::equal_to<>> unmatched;
  std::unordered_map<std::string, uint64_t> kindsAside;  // records by the basisOfRecord set aside
  std::vector<FileEncoding> encodings;
  Tally longExtensionRows;
  EarlierFindsKept earlier;

  // Counts a record of a name that is left out, as far as names are counted.
  void Unmatched(std::string_view name) {
    if (const auto found = unmatched.find(name); found != unmatched.end()) {
      ++found->second;
    } else if (unmatched.size() < kCountedNames) {
      unmatched.emplace(name, 1);
    }
  }
  // Counts a record set aside for its basisOfRecord, as far as values are counted.
  void KindAside(const std::string& kind) {
    if (kindsAside.size() < kCountedKinds || kindsAside.contains(kind)) ++kindsAside[kind];
  }
};

// One species of the catalogue as the fitting left it: its usable records and how many it keeps.
struct SpeciesShare {
  std::string latin;  // UTF-8
  uint64_t usable = 0;
  int quota = 0;
};

// The report's text, one line a count; newCatalogue when the import made the catalogue, with
// its synonyms.
std::string ReportText(const ImportReport& report, const std::vector<SpeciesShare>& species,
                       bool newCatalogue, std::size_t synonyms);

}  // namespace kvelan::tools
