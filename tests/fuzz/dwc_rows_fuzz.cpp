// The Darwin Core import's delimited row reader: the first byte chooses the separator, the quote
// and how many bytes the source gives at a time; the rest is the table. However the bytes come,
// the rows are the same.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/trickle_source.h"
#include "toolkit/dwc/rows.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

struct Read {
  std::vector<std::vector<std::string>> rows;
  std::vector<int64_t> lines;
  std::string error;
};

Read ReadAll(ByteSource& source, RowFormat format) {
  RowReader reader(source, format, "t.txt");
  Read read;
  for (;;) {
    const auto result = reader.Next();
    if (result == RowReader::Result::End) return read;
    if (result == RowReader::Result::Failed) return read.error = reader.Error(), read;
    fuzz::Require(!reader.Fields().empty(), "a row has a field");
    fuzz::Require(read.lines.empty() || reader.Line() > read.lines.back(),
                  "rows are numbered by the line they start on");
    read.rows.emplace_back(reader.Fields().begin(), reader.Fields().end());
    read.lines.push_back(reader.Line());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separators[] = {'\t', ',', ';', '|'};
  const RowFormat format{separators[data[0] & 3], (data[0] & 4) ? '"' : '\0'};
  const std::size_t step = 1 + (data[0] >> 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  MemorySource whole(text);
  testing::TrickleSource trickle(std::string(text), step);
  const Read a = ReadAll(whole, format), b = ReadAll(trickle, format);
  fuzz::Require(a.rows == b.rows && a.lines == b.lines && a.error == b.error,
                "the rows do not depend on how the bytes come");
  return 0;
}
