// The data builder's CSV tables: the first byte of the case chooses the table's header, the rest
// is the file.
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "toolkit/source/text.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

const std::vector<std::string> kHeaders[] = {
    {"id", "latin", "author", "russian", "importance", "category"},
    {"species", "synonym", "author"},
    {"species", "x", "y", "place1", "place2", "place3", "date", "herbarium", "collector", "number"},
    {"number", "title"}};

// The records written out as a table again.
std::string TableOf(const std::vector<std::string>& header, const std::vector<CsvRecord>& records) {
  std::string text = CsvRow(header) + "\r\n";
  for (const CsvRecord& r : records) text += CsvRow(r.fields) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string>& header = kHeaders[data[0] % std::size(kHeaders)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Problems problems;
  const std::vector<CsvRecord> records = ParseCsv(text, "table.csv", header, problems);
  int previousLine = 1;
  for (const CsvRecord& r : records) {
    fuzz::Require(r.fields.size() == header.size(), "a record has the header's field count");
    fuzz::Require(r.line > previousLine, "records are numbered by the line they start on");
    previousLine = r.line;
  }
  // Whatever was read, written out as a table, reads back the same without a problem.
  Problems again;
  const std::vector<CsvRecord> reread =
      ParseCsv(TableOf(header, records), "table.csv", header, again);
  fuzz::Require(again.Empty() && reread.size() == records.size(), "the records read back whole");
  for (std::size_t i = 0; i < records.size(); ++i)
    fuzz::Require(reread[i].fields == records[i].fields, "every field reads back the same");
  return 0;
}
