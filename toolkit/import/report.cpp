/*
 * Turns the counts gathered during an import into the text shown to the user. ReportText prints
 * the totals, then passes one stream through the section functions, whose order is the order of
 * the text. Apart from the totals and the line of records set aside, a section or line with
 * nothing to tell is left out. Whether finds were merged and whether the catalogue is new change
 * the wording, not the counts.
 */
#include "toolkit/import/report.h"

#include <algorithm>
#include <sstream>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace {

// Indexed by Reason, so the order must follow that enum. A surplus text does not compile, but a
// missing one leaves a null pointer that would be streamed as a string.
constexpr const char* kReasonText[kReasons] = {"no coordinates",
                                               "coordinates that are not numbers",
                                               "outside the map",
                                               "a geodeticDatum that PROJ does not know",
                                               "not a preserved specimen",
                                               "no scientific name",
                                               "name not in the catalogue",
                                               "more fields than the header"};

// The basisOfRecord values set aside, the most frequent first.
void ReportKinds(std::ostringstream& r, const ImportReport& report) {
  std::vector<std::pair<std::string, uint64_t>> kinds(report.kindsAside.begin(),
                                                      report.kindsAside.end());
  std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) {
    // Equal counts fall back to the name, which keeps the order the same from run to run: b 5, a
    // 5, c 9 prints as c, a, b.
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  for (std::size_t i = 0; i < kinds.size() && i < 10; ++i)
    r << "    " << (kinds[i].first.empty() ? "(empty)" : Shown(kinds[i].first)) << ": "
      << kinds[i].second << "\n";
  // Ten are listed, so 13 kinds end with "and 3 more".
  if (kinds.size() > 10) r << "    and " << kinds.size() - 10 << " more\n";
}

void ReportSetAside(std::ostringstream& r, const ImportReport& report) {
  // Supposes that used never exceeds read. Records dropped later, as duplicates or for room, count
  // as used and are not in this number.
  r << "set aside: " << report.read - report.used << "\n";
  for (int k = 0; k < kReasons; ++k) {
    if (report.setAside[k].count == 0) continue;
    r << "  " << kReasonText[k] << ": " << report.setAside[k].count;
    // Only for these four reasons is the first case shown beside the count.
    if (k == kNotNumbers || k == kUnknownDatum || k == kNotSpecimen || k == kLongRow)
      r << " (first: " << report.setAside[k].first << ")";
    r << "\n";
    if (k == kNotSpecimen) ReportKinds(r, report);
  }
  if (report.overTracked)
    r << "  names beyond the first " << kTrackedNames << ": " << report.overTracked << "\n";
}

void ReportLimits(std::ostringstream& r, const ImportReport& report,
                  const std::vector<SpeciesShare>& species) {
  // Finds already in the table are taken off too, or they would be blamed on the limits: 120 used,
  // 90 written and 10 already there leave 20. ReportFiles prints the same difference as left out
  // for room, so the two must change together.
  const uint64_t overLimits = report.used - report.written - report.earlier.alreadyThere;
  if (!overLimits) return;
  r << "  over the limits (" << limits::kLocalitiesPerSpecies << " a species, "
    << limits::kLocalities << " in all";
  if (report.leftOutSpecies) r << ", " << limits::kSpecies << " species";
  r << "): " << overLimits << "\n";
  for (const SpeciesShare& s : species) {
    // Species whose usable finds all fit are not listed; a quota of 50 with 73 usable prints "50
    // of 73".
    if (static_cast<uint64_t>(s.quota) < s.usable)
      r << "    " << Shown(s.latin) << ": " << s.quota << " of " << s.usable
        << (report.earlier.merged ? " added\n" : " kept\n");
  }
  // Despite its name, leftOutSpecies is printed as a number of records, not of species.
  if (report.leftOutSpecies)
    r << "    species beyond the " << limits::kSpecies
      << " with most records: " << report.leftOutSpecies << " records\n";
}

void ReportNames(std::ostringstream& r, const ImportReport& report, bool newCatalogue) {
  if (report.unmatched.empty()) return;
  std::vector<std::pair<std::string, uint64_t>> names(report.unmatched.begin(),
                                                      report.unmatched.end());
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  r << (newCatalogue ? "most frequent names left out:\n"
                     : "most frequent names not in the catalogue:\n");
  // The list stops at ten without saying how many names follow, unlike ReportKinds.
  for (std::size_t i = 0; i < names.size() && i < 10; ++i)
    r << "  " << names[i].second << "  " << Shown(names[i].first) << "\n";
}

// The encodings read, the extension rows left out, and the earlier finds.
void ReportFiles(std::ostringstream& r, const ImportReport& report) {
  for (const FileEncoding& e : report.encodings) {
    r << "encoding of " << e.file << ": " << e.described;
    if (e.undefined) r << "; bytes it does not define, shown as \"?\": " << e.undefined;
    r << "\n";
  }
  if (report.longExtensionRows.count)
    r << "extension rows with more fields than the header, left out: "
      << report.longExtensionRows.count << " (first: " << report.longExtensionRows.first << ")\n";
  const EarlierFindsKept& earlier = report.earlier;
  // Added, already there and left out sum to the records used; the earlier finds are counted apart
  // from them.
  if (earlier.merged)
    r << "localities.csv: " << earlier.count << " earlier finds kept, " << report.written
      << " added, " << earlier.alreadyThere << " already there, "
      << report.used - report.written - earlier.alreadyThere << " left out for room\n";
  // Told only when something was written, so an import that adds no finds does not mention the
  // .bak file.
  if (earlier.keptAside && report.written > 0)
    r << "the earlier localities.csv (" << earlier.count
      << " finds) is kept as localities.csv.bak\n";
}

// These counts are of dates, fields and characters, not of records, so they do not enter the sums
// above.
void ReportWarnings(std::ostringstream& r, const ImportReport& report) {
  if (report.badDates.count)
    r << "dates that do not parse: " << report.badDates.count
      << " (first: " << report.badDates.first << ")\n";
  if (report.malformedUtf8.count)
    r << "fields that are not valid UTF-8 (bytes shown as \"?\"): " << report.malformedUtf8.count
      << " (first: " << report.malformedUtf8.first << ")\n";
  if (report.replaced)
    r << "characters code page 866 lacks, shown as \"?\": " << report.replaced << "\n";
  if (report.cuts) r << "fields cut to their width: " << report.cuts << "\n";
}

}  // namespace

std::string ReportText(const ImportReport& report, const std::vector<SpeciesShare>& species,
                       bool newCatalogue, std::size_t synonyms) {
  std::ostringstream r;
  r << "records read: " << report.read << "\n";
  r << "records used: " << report.used
    << (report.earlier.merged ? "; added to localities.csv: " : "; written to localities.csv: ")
    << report.written << "\n";
  ReportSetAside(r, report);
  ReportLimits(r, report, species);
  ReportNames(r, report, newCatalogue);
  ReportFiles(r, report);
  ReportWarnings(r, report);
  // The species list serves twice: its quotas explain the limits above, and its size is the number
  // of species in the new catalogue.
  if (newCatalogue && !species.empty())
    r << "catalogue made: " << species.size() << " species, " << synonyms
      << " synonyms; their descriptions and pictures are placeholders to replace\n";
  return r.str();
}

}  // namespace kvelan::tools
